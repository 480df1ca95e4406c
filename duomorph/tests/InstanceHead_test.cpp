// The instance head and its checks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Support.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace duomorph_test {
namespace instance_head_test {

using th::Cxt;

// The same character goes on both sides of a quoted name. The tests compare whole strings, so
// changing it here changes the expected text of three of the four message helpers.
const std::string quote = "\u2018";

// The class is given as text and the type by its base name; the literal "..." stands where the
// parameters would be, so the message is the same for T with no parameter and for T with a badly
// kinded one.
std::string kindMessage(const std::string& className, const std::string& typeName) {
  return "Cannot derive well-kinded instance of form " + quote + className + " (" + typeName + " ...)" + quote +
         "\n\tClass " + className + " expects an argument of kind * -> * -> *";
}
// No class name appears in this text, so the expected message does not depend on the class being
// derived.
std::string typeDataMessage(const std::string& typeName) {
  return "Cannot derive instance for " + quote + typeName + quote + ", which is a " + quote + "type data" + quote +
         " declaration";
}
// The two arguments differ on purpose: head is the printed instance head, in which a global name
// carries its module, while typeName is the bare base name.
std::string dataContextMessage(const std::string& head, const std::string& typeName) {
  return "Can't make a derived instance of " + quote + head + quote + ":\n\tData type " + quote + typeName + quote +
         " must not have a class context involving the last type argument(s)";
}
// Unlike the other messages this one puts no quotes around the head, and the space before the line
// break is part of the compared text.
std::string etaMessage(const std::string& head) {
  return "Cannot eta-reduce to an instance of form \n\tinstance (...) => " + head;
}

Type bifunctorOf(Type type) { return app(th::ConT{I::bifunctorTypeName()}, std::move(type)); }
Type functorOf(const char* variable) { return app(th::ConT{I::functorTypeName()}, var(variable)); }

// A remaining parameter of this kind earns a constraint of the one-argument class, such as Functor
// f. The two-argument kind below earns one of the derived class itself, such as Bifunctor p.
const Type starToStar = arrow(star(), star());
const Type starToStarToStar = arrow(star(), arrow(star(), star()));

// type KindSyn = * -> *     type Id x = x     type Pair = (,)
th::InMemoryQuasi synonymModule() {
  const th::TyVarBndr<platform::Unit> x = th::PlainTV<platform::Unit>{n("x"), platform::unit};
  // KindSyn stands for a kind and Id for its own argument. Pair takes no parameters, so applying
  // it to a expands to (,) a, which still lacks its second argument.
  return th::InMemoryQuasi({
      th::TySynD{n("KindSyn"), {}, starToStar},
      th::TySynD{n("Id"), {x}, var("x")},
      th::TySynD{n("Pair"), {}, con("(,)")},
  });
}

// The arguments of buildInstanceHead apart from the class, in the order the tables below fill them
// in. The order of the fields matters, since the cases use positional braces.
struct Declared {
  Name name;
  Cxt context;
  // The last two entries are the parameters the instance drops; those before them stay as
  // arguments in the head. Fewer than two entries is a case the kind message covers.
  std::vector<Type> instanceTypes;
  // The default lets cases about ordinary data types leave the variant out.
  D::DatatypeVariant variant = D::Datatype;
};

// The computation is returned rather than run, so a test can choose the module it runs against,
// plain or wrapped in a recorder, and can expect either a head or a failure.
th::Q<std::pair<Cxt, Type>> headOf(const Declared& type, TH::BiClass biClass = TH::Bifunctor) {
  return TH::buildInstanceHead(biClass, type.name, type.context, type.instanceTypes, type.variant);
}

TEST(InstanceHead, Examples) {
  struct Case {
    const char* what;
    Declared type;
    Cxt context;
    Type head;
  };
  const Name t = n("T");
  const Name f = n("F");
  // For T (f :: * -> *) a b, the last two types are dropped, f remains, its kind * -> * gives the
  // constraint Functor f, and the head is Bifunctor (T f). An ordinary type loses the outer
  // signature in the head, while a data family instance keeps it. Kind variables are replaced by *
  // first, so F (f :: k -> *) (a :: k) b yields the head argument f :: * -> *.
  const std::vector<Case> cases = {
      {"T a b", {t, {}, {var("a"), var("b")}}, {}, bifunctorOf(con("T"))},
      {"T x a b", {t, {}, {var("x"), var("a"), var("b")}}, {}, bifunctorOf(app(con("T"), var("x")))},
      {"T (x :: *) a b", {t, {}, {sig(var("x"), star()), var("a"), var("b")}}, {}, bifunctorOf(app(con("T"), var("x")))},
      {"T (f :: * -> *) a b",
       {t, {}, {sig(var("f"), starToStar), var("a"), var("b")}},
       {functorOf("f")},
       bifunctorOf(app(con("T"), var("f")))},
      {"T (p :: * -> * -> *) a b",
       {t, {}, {sig(var("p"), starToStarToStar), var("a"), var("b")}},
       {bifunctorOf(var("p"))},
       bifunctorOf(app(con("T"), var("p")))},
      {"T (f :: k -> *) (a :: k) b",
       {t, {}, {sig(var("f"), arrow(var("k"), star())), sig(var("a"), var("k")), var("b")}},
       {functorOf("f")},
       bifunctorOf(app(con("T"), var("f")))},
      {"data family instance F Int a b",
       {f, {}, {con("Int"), var("a"), var("b")}, D::DataInstance},
       {},
       bifunctorOf(app(con("F"), con("Int")))},
      {"T (g :: * -> * -> * -> *) a b: no class",
       {t, {}, {sig(var("g"), arrow(star(), starToStarToStar)), var("a"), var("b")}},
       {},
       bifunctorOf(app(con("T"), var("g")))},
      {"T (g :: k1 -> k2 -> *) a b: two arguments with kind variables",
       {t, {}, {sig(var("g"), arrow(var("k1"), arrow(var("k2"), star()))), var("a"), var("b")}},
       {bifunctorOf(var("g"))},
       bifunctorOf(app(con("T"), var("g")))},
      {"T (g :: Maybe * -> *) a b: parts must be * or variables",
       {t, {}, {sig(var("g"), arrow(app(con("Maybe"), star()), star())), var("a"), var("b")}},
       {},
       bifunctorOf(app(con("T"), var("g")))},
      {"T f p a b: the context follows the remaining types",
       {t, {}, {sig(var("p"), starToStarToStar), sig(var("f"), starToStar), var("a"), var("b")}},
       {bifunctorOf(var("p")), functorOf("f")},
       bifunctorOf(app(con("T"), var("p"), var("f")))},
      {"a kind variable of the last parameter becomes * in the remaining kinds and the head",
       {t, {}, {sig(var("x"), var("k")), sig(var("f"), arrow(var("k"), star())), var("a"), sig(var("b"), var("k"))}},
       {functorOf("f")},
       bifunctorOf(app(con("T"), var("x"), var("f")))},
      {"a data family instance keeps the outer signatures",
       {f, {}, {sig(var("f"), arrow(var("k"), star())), sig(var("a"), var("k")), var("b")}, D::NewtypeInstance},
       {functorOf("f")},
       bifunctorOf(app(con("F"), sig(var("f"), starToStar)))},
      {"a kind variable of a remaining parameter becomes * in the head",
       {f, {}, {sig(var("f"), arrow(var("j"), star())), var("a"), var("b")}, D::DataInstance},
       {functorOf("f")},
       bifunctorOf(app(con("F"), sig(var("f"), starToStar)))},
      {"a declared context on the remaining parameters is accepted",
       {t, {app(con("Show"), app(var("f"), con("Int")))}, {sig(var("f"), starToStar), var("a"), var("b")}},
       {functorOf("f")},
       bifunctorOf(app(con("T"), var("f")))},
  };
  for (const Case& c : cases) {
    // An empty module is enough because the head is built from the arguments alone: T and F are
    // not declared here, and none of these types needs a synonym expanded.
    th::InMemoryQuasi module({});
    const auto [context, head] = headOf(c.type).run(module);
    // The expected constraints are written in parameter order. For p followed by f that is
    // Bifunctor p, then Functor f, even though the table elsewhere lists Functor alone.
    EXPECT_EQ(context, c.context) << c.what;
    EXPECT_EQ(head, c.head) << c.what;
  }
}

// One type with both an f of kind * -> * and a p of kind * -> * -> * shows both constraints at
// once, so a class paired with the wrong one-argument class would show up in the context.
TEST(InstanceHead, ClassesOfTheContextFollowTheDerivedClass) {
  const Declared type{n("T"), {}, {sig(var("f"), starToStar), sig(var("p"), starToStarToStar), var("a"), var("b")}};
  struct Case {
    TH::BiClass biClass;
    const Name& headClass;
    const Name& oneArgument;
  };
  const std::vector<Case> cases = {
      {TH::Bifunctor, I::bifunctorTypeName(), I::functorTypeName()},
      {TH::Bifoldable, I::bifoldableTypeName(), I::foldableTypeName()},
      {TH::Bitraversable, I::bitraversableTypeName(), I::traversableTypeName()},
  };
  for (const Case& c : cases) {
    th::InMemoryQuasi module({});
    const auto [context, head] = headOf(type, c.biClass).run(module);
    // For Bitraversable this is Traversable f, Bitraversable p: the one-argument class goes to f,
    // and the class being derived goes to p and to the head.
    const Cxt expected{app(th::ConT{c.oneArgument}, var("f")), app(th::ConT{c.headClass}, var("p"))};
    EXPECT_EQ(context, expected) << th::nameBase(c.headClass);
    EXPECT_EQ(head, app(th::ConT{c.headClass}, app(con("T"), var("f"), var("p")))) << th::nameBase(c.headClass);
  }
}

TEST(InstanceHead, SynonymsAreExpandedForTheChecksButNotInTheHead) {
  struct Case {
    const char* what;
    Declared type;
    Cxt context;
    Type head;
  };
  // KindSyn has to be expanded to * -> * before f can earn Functor f, yet the data family head
  // still shows KindSyn as written. Likewise Id a counts as the variable a when it is dropped,
  // while Id x, which remains, goes into the head unexpanded.
  const std::vector<Case> cases = {
      {"a synonym kind of a remaining parameter",
       {n("T"), {}, {sig(var("f"), con("KindSyn")), var("a"), var("b")}},
       {functorOf("f")},
       bifunctorOf(app(con("T"), var("f")))},
      {"the same in a data family instance keeps the signature as written",
       {n("F"), {}, {sig(var("f"), con("KindSyn")), var("a"), var("b")}, D::DataInstance},
       {functorOf("f")},
       bifunctorOf(app(con("F"), sig(var("f"), con("KindSyn"))))},
      {"a synonym of a variable among the last two",
       {n("T"), {}, {app(con("Id"), var("x")), app(con("Id"), var("a")), var("b")}},
       {},
       bifunctorOf(app(con("T"), app(con("Id"), var("x"))))},
  };
  for (const Case& c : cases) {
    th::InMemoryQuasi module = synonymModule();
    const auto [context, head] = headOf(c.type).run(module);
    EXPECT_EQ(context, c.context) << c.what;
    EXPECT_EQ(head, c.head) << c.what;
  }
}

TEST(InstanceHead, Messages) {
  struct Case {
    const char* what;
    Declared type;
    std::string message;
  };
  // The heads are printed with pprint instead of being spelled out, so these cases test which
  // message is chosen and not how a type is printed.
  const std::string tHead = th::pprint(bifunctorOf(con("T")));
  const std::string fHead = th::pprint(bifunctorOf(con("F")));
  // The kind message covers too few parameters and last two types that are not of kind *. Int
  // without a signature gets it too, whereas Maybe a signed with * passes that check and fails
  // later, at eta-reduction, for not being a variable. Eta-reduction also fails when the two
  // dropped variables are the same, as in F a a, or when one still occurs in the head, as b does
  // in F (Maybe b) a b.
  const std::vector<Case> cases = {
      {"T a", {n("T"), {}, {var("a")}}, kindMessage("Bifunctor", "T")},
      {"T", {n("T"), {}, {}}, kindMessage("Bifunctor", "T")},
      {"T a (b :: * -> *)", {n("T"), {}, {var("a"), sig(var("b"), starToStar)}}, kindMessage("Bifunctor", "T")},
      {"T (a :: * -> *) b", {n("T"), {}, {sig(var("a"), starToStar), var("b")}}, kindMessage("Bifunctor", "T")},
      {"T Int b", {n("T"), {}, {con("Int"), var("b")}}, kindMessage("Bifunctor", "T")},
      {"T (Maybe a :: *) b: the kind checks look at the signature alone",
       {n("T"), {}, {sig(app(con("Maybe"), var("a")), star()), var("b")}}, etaMessage(tHead)},
      {"T (a :: k) k: the kind variable is the other parameter", {n("T"), {}, {sig(var("a"), var("k")), var("k")}},
       kindMessage("Bifunctor", "T")},
      {"a synonym of a higher kind among the last two", {n("T"), {}, {var("a"), sig(var("b"), con("KindSyn"))}},
       kindMessage("Bifunctor", "T")},
      {"type data T a b", {n("T"), {}, {var("a"), var("b")}, D::TypeData}, typeDataMessage("T")},
      {"T a b with Show b", {n("T"), {app(con("Show"), var("b"))}, {var("a"), var("b")}},
       dataContextMessage(tHead, "T")},
      {"a context mentioning a dropped variable deep inside",
       {n("T"), {app(con("C"), app(con("Maybe"), app(con("Either"), con("Int"), var("a"))))}, {var("a"), var("b")}},
       dataContextMessage(tHead, "T")},
      {"data family instance F a a", {n("F"), {}, {var("a"), var("a")}, D::DataInstance}, etaMessage(fHead)},
      {"data family instance F (Maybe b) a b",
       {n("F"), {}, {app(con("Maybe"), var("b")), var("a"), var("b")}, D::DataInstance},
       etaMessage(th::pprint(bifunctorOf(app(con("F"), app(con("Maybe"), var("b"))))))},
  };
  for (const Case& c : cases) {
    // The module with the synonyms is needed for the KindSyn case; the other cases do not mention
    // a synonym.
    th::InMemoryQuasi module = synonymModule();
    EXPECT_EQ(failureOf(headOf(c.type), module), c.message) << c.what;
  }
}

TEST(InstanceHead, MessagesNameTheClassAndTheBaseName) {
  // A global name with a module part, so the tests can tell a message that uses the base name from
  // one that prints the full name.
  const Name global = th::mkNameG_tc("main", "Some.Module", "Pair");
  // A single parameter is one too few, which brings out the kind message whichever class is asked
  // for.
  const Declared type{global, {}, {var("a")}};
  struct Case {
    TH::BiClass biClass;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{TH::Bifunctor, "Bifunctor"},
                                         {TH::Bifoldable, "Bifoldable"},
                                         {TH::Bitraversable, "Bitraversable"}}) {
    th::InMemoryQuasi module({});
    EXPECT_EQ(failureOf(headOf(type, c.biClass), module), kindMessage(c.text, "Pair")) << c.text;
  }
  th::InMemoryQuasi module({});
  EXPECT_EQ(failureOf(headOf({global, {}, {var("a"), var("b")}, D::TypeData}), module), typeDataMessage("Pair"));
  // The head is printed in full: global names with their module.
  EXPECT_EQ(failureOf(headOf({global, {app(con("Show"), var("a"))}, {var("a"), var("b")}}), module),
            dataContextMessage("Data.Bifunctor.Bifunctor Some.Module.Pair", "Pair"));
}

TEST(InstanceHead, TheFirstFailingCheckWins) {
  struct Case {
    const char* what;
    Declared type;
    std::string message;
  };
  const Cxt showB{app(con("Show"), var("b"))};
  // Each case breaks at least two rules, and the expected message tells which check comes first.
  // Together they fix the order: kinds, then type data, then the data context, then eta-reduction.
  // In the last one F b b would fail eta-reduction for its repeated variable, but Show b mentions
  // a dropped variable and is reported before that.
  const std::vector<Case> cases = {
      {"type data with one parameter gets the kind message", {n("T"), showB, {var("b")}, D::TypeData},
       kindMessage("Bifunctor", "T")},
      {"type data with a bad last kind gets the kind message",
       {n("T"), showB, {var("a"), sig(var("b"), starToStar)}, D::TypeData}, kindMessage("Bifunctor", "T")},
      {"type data before the data context", {n("T"), showB, {var("a"), var("b")}, D::TypeData}, typeDataMessage("T")},
      {"the data context before eta-reduction", {n("F"), showB, {var("b"), var("b")}, D::DataInstance},
       dataContextMessage(th::pprint(bifunctorOf(con("F"))), "F")},
  };
  for (const Case& c : cases) {
    th::InMemoryQuasi module({});
    EXPECT_EQ(failureOf(headOf(c.type), module), c.message) << c.what;
  }
}

TEST(InstanceHead, ExpandsEachTypeInTurnBeforeAnyCheck) {
  th::InMemoryQuasi module = synonymModule();
  th::RecordingQuasi recording(module);
  // Id x expands to the variable x and would pass, but Pair a becomes (,) a, which is neither a
  // variable nor signed with *, so the kind check fails.
  const Declared type{n("T"), {}, {app(con("Id"), var("x")), app(con("Pair"), var("a"))}};
  EXPECT_EQ(failureOf(headOf(type), recording), kindMessage("Bifunctor", "T"));
  // A lookup is a qRecover followed by a qReify. Pair is looked up, and then its expansion (,) in
  // turn, because the result of an expansion is expanded again. The failure comes after the last
  // lookup, which shows that both types are expanded before the kinds are checked.
  const std::vector<th::RecordingQuasi::Call> expected = {
      {"qRecover", ""}, {"qReify", "Id"},   {"qRecover", ""},
      {"qReify", "Pair"}, {"qRecover", ""}, {"qReify", "(,)"},
      {"fail", kindMessage("Bifunctor", "T")},
  };
  EXPECT_EQ(recording.calls(), expected);
}

TEST(InstanceHead, ASuccessfulHeadMakesNoOtherCalls) {
  th::InMemoryQuasi module = synonymModule();
  th::RecordingQuasi recording(module);
  // Plain variables contain no constructor that could be a synonym, so there is nothing to look
  // up, and T itself is not reified either. The synonyms in the module make no difference.
  const Declared type{n("T"), {}, {var("x"), var("a"), var("b")}};
  // The head is dropped on purpose; the test is about the calls left in the recorder.
  headOf(type).run(recording);
  EXPECT_TRUE(recording.calls().empty());
}

}  // namespace instance_head_test
}  // namespace duomorph_test
