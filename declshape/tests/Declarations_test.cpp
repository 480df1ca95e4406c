// The declaration normaliser: each declaration form, kind signatures, the reified flag and the
// repair of reified instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NormalizeSupport.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace declshape_test {
namespace declarations_test {

using D::ConstructorInfo;
using D::DatatypeInfo;
using Binders = std::vector<th::TyVarBndr<Unit>>;

// Runs the declaration normaliser on hand-built declarations and compares the resulting
// description, or the failure text, with literal expectations. The two helpers below give each run
// its own empty in-memory module, so names drawn in one run cannot shift those of another. Tests
// that need a type synonym build their own module, and tests about the order of monadic calls wrap
// it in a RecordingQuasi. Unique numbers are part of a name, so an expected x_1 or x_2 also fixes
// how many names were drawn before it.
DatatypeInfo normalize(const Dec& declaration, bool reified = false) {
  th::InMemoryQuasi module({});
  return D::normalizeDecFor(reified, declaration).run(module);
}

// Reduces a run to "ok" or its failure text and drops the description, for tests that care only
// whether and how normalising fails.
std::string outcomeOf(const Dec& declaration, bool reified = false) {
  th::InMemoryQuasi module({});
  return outcome(D::normalizeDecFor(reified, declaration), module);
}

Type arrowKind(Type from, Type to) { return arrow(std::move(from), std::move(to)); }

TEST(Declarations, DataWithoutKindSignature) {
  // data Ctx a => T a (b :: k) = forall c. K a b c
  const Dec declaration = dataD("T", {param("a"), kindedParam("b", var("k"))},
                                {forallC({plain("c")}, {}, normalC("K", {field(var("a")), field(var("b")), field(var("c"))}))},
                                platform::Nothing, {app(con("Ctx"), var("a"))});
  // Only c is listed as the constructor's own variable: a and b also occur in the fields, but they
  // belong to the declaration.
  const ConstructorInfo constructor{n("K"), {param("c")}, {}, {var("a"), var("b"), var("c")},
                                    std::vector<D::FieldStrictness>(3, D::notStrictAnnot), normal};
  // The kind variable k has no binder in the declaration. It is added just before b, whose kind
  // mentions it, so each variable is bound ahead of its use. It gets no entry among the instance
  // types, which follow the two declared parameters.
  const DatatypeInfo expected{{app(con("Ctx"), var("a"))},
                              n("T"),
                              {param("a"), param("k"), kindedParam("b", var("k"))},
                              {var("a"), sig(var("b"), var("k"))},
                              D::Datatype,
                              {constructor}};
  th::InMemoryQuasi module({});
  EXPECT_EQ(D::normalizeDec(declaration).run(module), expected);

  // Reified: plain binders and bare variables get the star kind, here and in the constructor.
  DatatypeInfo reified = expected;
  // b already carries the kind k and keeps it; the added binder k is bare, so it gets the star
  // kind like a.
  reified.datatypeVars = {kindedParam("a", star()), kindedParam("k", star()), kindedParam("b", var("k"))};
  reified.datatypeInstTypes = {sig(var("a"), star()), sig(var("b"), var("k"))};
  reified.datatypeCons[0].constructorVars = {kindedParam("c", star())};
  EXPECT_EQ(normalize(declaration, true), reified);
}

// Each argument of the declared kind must become one extra binder after the declared ones, with a
// matching instance type. For * -> * -> * the two arguments give x_1 and x_2, and the final *
// gives nothing.
TEST(Declarations, KindSignaturesAddBindersNamedX) {
  struct Case {
    const char* what;
    Binders binders;
    Type kind;
    Binders vars;
    std::vector<Type> instTypes;
  };
  // The in-memory module numbers fresh names from 1, so these are the first and second names drawn
  // in a new module.
  const Name x1 = th::mkNameU("x", 1);
  const Name x2 = th::mkNameU("x", 2);
  const std::vector<Case> cases = {
      {"two arguments", {}, arrowKind(star(), arrowKind(star(), star())),
       {B::kindedTVInvis(x1, star()), B::kindedTVInvis(x2, star())},
       {sig(th::VarT{x1}, star()), sig(th::VarT{x2}, star())}},
      {"after the declared binders", params({"a"}), arrowKind(var("k"), star()),
       {param("a"), param("k"), B::kindedTVInvis(x1, var("k"))},
       {var("a"), sig(th::VarT{x1}, var("k"))}},
      {"a synonym for an arrow kind is expanded first", {}, con("K2"), {B::kindedTVInvis(x1, star())},
       {sig(th::VarT{x1}, star())}},
      {"the star kind adds none", params({"a"}), star(), params({"a"}), {var("a")}},
  };
  for (const Case& c : cases) {
    // A new module per case restarts the numbering, which lets each case expect x_1 first. K2 has
    // to be declared in it so that the synonym case can be expanded.
    th::InMemoryQuasi module({th::TySynD{n("K2"), {}, arrowKind(star(), star())}});
    const DatatypeInfo info = D::normalizeDec(dataD("T", c.binders, {}, c.kind)).run(module);
    EXPECT_EQ(info.datatypeVars, c.vars) << c.what;
    EXPECT_EQ(info.datatypeInstTypes, c.instTypes) << c.what;
  }

  th::InMemoryQuasi module({});
  th::RecordingQuasi recording(module);
  // Names are drawn from left to right: for j -> k -> * the binder of kind j is x_1 and that of
  // kind k is x_2.
  EXPECT_EQ(D::kindArityBinders(arrowKind(var("j"), arrowKind(var("k"), star()))).run(recording),
            (Binders{B::kindedTVInvis(x1, var("j")), B::kindedTVInvis(x2, var("k"))}));
  EXPECT_EQ(callsOf(recording), (std::vector<std::string>{"qNewName x", "qNewName x"}));
  // With no kind signature there is nothing to count, so the result is empty.
  EXPECT_TRUE(D::kindArityBinders(platform::Nothing).run(recording).empty());
}

TEST(Declarations, NewtypeAndTypeData) {
  const Con wrap = normalC("W", {field(var("a"))});
  const DatatypeInfo newtype =
      normalize(th::NewtypeD{{app(con("C"), var("a"))}, n("N"), params({"a"}), platform::Nothing, wrap, {}});
  EXPECT_EQ(newtype.datatypeVariant, D::Newtype);
  EXPECT_EQ(newtype.datatypeContext, (th::Cxt{app(con("C"), var("a"))}));
  EXPECT_EQ(newtype.datatypeCons.size(), 1U);

  const DatatypeInfo typeData = normalize(th::TypeDataD{n("TD"), params({"a"}), platform::Nothing, {wrap, normalC("V", {})}});
  EXPECT_EQ(typeData.datatypeVariant, D::TypeData);
  // TypeDataD is built without a context, so the description has to supply an empty one.
  EXPECT_TRUE(typeData.datatypeContext.empty());
  EXPECT_EQ(typeData.datatypeVars, params({"a"}));
  EXPECT_EQ(typeData.datatypeCons.size(), 2U);
}

TEST(Declarations, Instances) {
  const Con constructor = normalC("MkF", {field(var("a"))});
  // data instance Ctx a => F a Int
  const DatatypeInfo plain = normalize(th::DataInstD{{app(con("Ctx"), var("a"))}, platform::Nothing,
                                                     app(con("F"), var("a"), con("Int")), platform::Nothing, {constructor}, {}});
  EXPECT_EQ(plain.datatypeName, n("F"));
  EXPECT_EQ(plain.datatypeContext, (th::Cxt{app(con("Ctx"), var("a"))}));
  // The instance types are the head's arguments in order, a and Int, but Int holds no variable, so
  // a is the single binder.
  EXPECT_EQ(plain.datatypeVars, params({"a"}));
  EXPECT_EQ(plain.datatypeInstTypes, (std::vector<Type>{var("a"), con("Int")}));
  EXPECT_EQ(plain.datatypeVariant, D::DataInstance);

  // Kind arguments of the head are dropped.
  const DatatypeInfo kindApplied = normalize(th::NewtypeInstD{
      {}, platform::Nothing, app(th::AppKindT{con("F"), var("k")}, var("a")), platform::Nothing, constructor, {}});
  EXPECT_EQ(kindApplied.datatypeInstTypes, (std::vector<Type>{var("a")}));
  // k occurs nowhere but in the dropped kind argument, so it must not turn up as a variable
  // either.
  EXPECT_EQ(kindApplied.datatypeVars, params({"a"}));
  EXPECT_EQ(kindApplied.datatypeVariant, D::NewtypeInstance);

  // An explicit binder list is the variables in scope, as given.
  const DatatypeInfo explicitBinders = normalize(th::DataInstD{
      {}, Binders{param("b"), param("a")}, app(con("F"), var("a")), platform::Nothing, {constructor}, {}});
  // b is kept although the head never mentions it, and the order b, a is not rearranged to follow
  // the head.
  EXPECT_EQ(explicitBinders.datatypeVars, params({"b", "a"}));
}

// A head must be a named constructor applied to arguments; a variable or the built-in list type in
// that position is refused.
TEST(Declarations, RejectedInstanceHeadsFailBeforeAnyCall) {
  struct Case {
    Dec declaration;
    const char* message;
  };
  // The first case also has the kind * -> *, which would draw a fresh x if the head were checked
  // later.
  const Con constructor = normalC("K", {});
  const std::vector<Case> cases = {
      {th::DataInstD{{}, platform::Nothing, app(var("f"), var("a")), arrowKind(star(), star()), {constructor}, {}},
       "Unexpected data instance head: f a"},
      {th::NewtypeInstD{{}, platform::Nothing, app(th::ListT{}, var("a")), platform::Nothing, constructor, {}},
       "Unexpected newtype instance head: [a]"},
  };
  for (const Case& c : cases) {
    th::InMemoryQuasi module({});
    th::RecordingQuasi recording(module);
    EXPECT_EQ(outcome(D::normalizeDecFor(true, c.declaration), recording), std::string("fail: ") + c.message);
    // The recorder sees the failure and nothing else, which proves that the head is checked before
    // any name is drawn or looked up.
    EXPECT_EQ(recording.operations(), (std::vector<std::string>{"fail"}));
  }
}

TEST(Declarations, OtherDeclarationsFail) {
  const std::vector<Dec> others = {
      th::TySynD{n("S"), {}, con("Int")},
      th::ClassD{{}, n("C"), params({"a"}), {}, {}},
      th::SigD{n("f"), con("Int")},
      th::DataFamilyD{n("F"), params({"a"}), platform::Nothing},
  };
  for (const Dec& declaration : others) {
    // One message serves all the refused forms, so the printed declaration is what tells which one
    // broke the expectation.
    EXPECT_EQ(outcomeOf(declaration), "fail: normalizeDecFor: DataD or NewtypeD required") << th::pprint(declaration);
  }
}

TEST(Declarations, ReifiedInstancesUseTheirOwnVariables) {
  // newtype instance F a_5 = MkF a, with `a` a different name of the same base text.
  const Name bound = th::mkNameU("a", 5);
  // Builds an instance whose head always uses a_5, while the binders and field types vary; a
  // mismatch between the two sides is what the cases below exercise.
  const auto instance = [&](Binders binders, std::vector<Type> fields) -> Dec {
    std::vector<th::BangType> bangs;
    for (Type& type : fields) bangs.push_back(field(std::move(type)));
    return th::NewtypeInstD{{}, std::move(binders), app(con("F"), th::VarT{bound}), platform::Nothing,
                            normalC("MkF", std::move(bangs)), {}};
  };
  // The field says plain a and the head says a_5: the same base text, but two unequal names.
  const Dec mismatched = instance({B::plainTVInvis(bound)}, {var("a")});

  // The repair looks up the field's free variable by base text among the instance's variables, so
  // a finds a_5 and is replaced by it.
  const DatatypeInfo repaired = normalize(mismatched, true);
  EXPECT_EQ(repaired.datatypeCons.at(0).constructorFields, (std::vector<Type>{th::VarT{bound}}));
  EXPECT_EQ(repaired.datatypeVars, (Binders{B::kindedTVInvis(bound, star())}));
  EXPECT_EQ(repaired.datatypeInstTypes, (std::vector<Type>{sig(th::VarT{bound}, star())}));
  // Not reified: nothing is repaired.
  EXPECT_EQ(normalize(mismatched).datatypeCons.at(0).constructorFields, (std::vector<Type>{var("a")}));

  // With both a_5 and a_6 bound, the base text a has two candidates, so the repair fails instead
  // of picking one.
  EXPECT_EQ(outcomeOf(instance({B::plainTVInvis(bound), B::plainTVInvis(th::mkNameU("a", 6))}, {var("a")}), true),
            "fail: Ambiguous free variable: a");
  // The first failing name in name order, not in order of appearance.
  EXPECT_EQ(outcomeOf(instance({B::plainTVInvis(bound)}, {var("z"), var("y")}), true),
            "fail: Impossible free variable: y");
  // No bound variable has the base text q. The message shows the full name, unique number
  // included.
  EXPECT_EQ(outcomeOf(instance({B::plainTVInvis(bound)}, {th::VarT{th::mkNameU("q", 9)}}), true),
            "fail: Impossible free variable: q_9");
  // Only instances are repaired.
  EXPECT_EQ(outcomeOf(dataD("T", {}, {normalC("K", {field(var("z"))})}), true), "ok");
}

// Pins the whole sequence of calls, since a changed order would also change the numbers given to
// fresh names.
TEST(Declarations, CallsComeInOrder) {
  // data T a :: K2 where { forall. a :% a; G :: b -> T a b }, with K2 a synonym of * -> *.
  th::InMemoryQuasi module({th::TySynD{n("K2"), {}, arrowKind(star(), star())}});
  th::RecordingQuasi recording(module);
  const Dec declaration =
      dataD("T", params({"a"}),
            {forallC({}, {}, normalC(":%", {field(var("a")), field(var("a"))})),
             gadtC({n("G")}, {var("b")}, app(con("T"), var("a"), var("b")))},
            con("K2"));
  const DatatypeInfo info = D::normalizeDec(declaration).run(recording);
  // The kind comes first: K2 is looked up and expanded, then x is drawn for its one argument. The
  // constructors follow in declaration order, with the fixity query for :% before the work on G,
  // which draws names, looks up T and ends with its own fixity query.
  EXPECT_EQ(callsOf(recording),
            (std::vector<std::string>{"qRecover", "qReify K2", "qNewName x", "qRecover", "qReifyFixity :%",
                                      "qNewName a", "qNewName b", "qRecover", "qReify T", "qRecover", "qReifyFixity G"}));
  // The GADT constructor's variables are the declaration's: a and the kind-arity x.
  EXPECT_EQ(info.datatypeCons.at(1).constructorFields, (std::vector<Type>{th::VarT{th::mkNameU("x", 1)}}));
  // G's result T a b is matched against the declaration's a and x_1, so b becomes x_1 and no
  // variable is left for the constructor to bind.
  EXPECT_TRUE(info.datatypeCons.at(1).constructorVars.empty());
}

}  // namespace declarations_test
}  // namespace declshape_test
