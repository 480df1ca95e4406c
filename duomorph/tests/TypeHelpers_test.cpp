// The generator's type helpers: kinds, applications, arrows, variables, the eta check, type
// family applications, fresh names and the list helpers.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <set>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace duomorph_test {
namespace type_helpers_test {

using I::IsKindVar;
using I::KindStar;
using I::NotKindStar;
using I::StarKindStatus;
using platform::Maybe;
using platform::Nothing;

// Both queries run on the same rows so that they stay consistent: hasKindStar is true exactly
// where canRealizeKindStar gives KindStar. A kind that is a bare variable gives IsKindVar and
// false, because k only becomes * after a substitution.
TEST(Kinds, Classification) {
  struct Case {
    // Streamed into each failure message, since all rows share the same assertions and a failing
    // one could not be told apart otherwise.
    const char* what;
    Type type;
    StarKindStatus status;
    bool hasKindStar;
  };
  // The answer comes from the written form alone. A bare variable has no signature and counts as
  // *, while Int is rejected although its real kind is *, because nothing looks the constructor
  // up. A kind variable must stand directly under the signature: in a :: (k :: *) the inner
  // signature hides it.
  const std::vector<Case> cases = {
      {"a variable", var("a"), KindStar{}, true},
      {"a :: *", sig(var("a"), star()), KindStar{}, true},
      {"a :: k", sig(var("a"), var("k")), IsKindVar{n("k")}, false},
      {"a :: * -> *", sig(var("a"), arrow(star(), star())), NotKindStar{}, false},
      {"a :: (k :: *)", sig(var("a"), sig(var("k"), star())), NotKindStar{}, false},
      {"Int", con("Int"), NotKindStar{}, false},
      {"only the outer signature counts", sig(sig(var("a"), arrow(star(), star())), star()), KindStar{}, true},
      {"a :: Maybe k", sig(var("a"), app(con("Maybe"), var("k"))), NotKindStar{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(I::canRealizeKindStar(c.type), c.status) << c.what;
    EXPECT_EQ(I::hasKindStar(c.type), c.hasKindStar) << c.what;
  }
  // IsKindVar is the one status that carries a name. catKindVarNames keeps those names in input
  // order and skips the rest, so k1, *, not *, k2 gives k1, k2.
  EXPECT_EQ(I::starKindStatusToName(IsKindVar{n("k")}), platform::Just(n("k")));
  EXPECT_EQ(I::starKindStatusToName(KindStar{}), Nothing);
  EXPECT_EQ(I::starKindStatusToName(NotKindStar{}), Nothing);
  EXPECT_EQ(I::catKindVarNames({IsKindVar{n("k1")}, KindStar{}, NotKindStar{}, IsKindVar{n("k2")}}), names({"k1", "k2"}));
  // Equality has to compare the carried name as well as the alternative. If it did not, the table
  // above would accept a status that names the wrong variable.
  EXPECT_NE(StarKindStatus(IsKindVar{n("k1")}), StarKindStatus(IsKindVar{n("k2")}));
}

// isStarOrVar judges the outermost form, so k :: * fails although both of its halves would pass.
// tyKind reads the outermost signature and falls back to * when there is none.
TEST(Kinds, StarOrVariableAndTheKindOfAType) {
  EXPECT_TRUE(I::isStarOrVar(star()));
  EXPECT_TRUE(I::isStarOrVar(var("k")));
  EXPECT_FALSE(I::isStarOrVar(sig(var("k"), star())));
  EXPECT_FALSE(I::isStarOrVar(arrow(star(), star())));
  EXPECT_EQ(I::tyKind(var("a")), star());
  EXPECT_EQ(I::tyKind(sig(var("a"), var("k"))), var("k"));
  EXPECT_EQ(I::tyKind(sig(sig(var("a"), var("k")), star())), star());
}

// The kind is split at its top-level arrows and must give exactly one part more than the count,
// each part being * or a variable. The result holds the variables that were met.
TEST(Kinds, VariableChains) {
  struct Case {
    const char* what;
    platform::Int arrows;
    Type type;
    // An empty vector and Nothing mean different things: the first says that the chain fits but
    // has no kind variables, the second that it does not fit.
    Maybe<std::vector<Name>> expected;
  };
  const Type k = var("k");
  // For k1 -> * -> k1 with count 2 the parts are k1, * and k1, and the repeated variable is
  // reported once. For * -> * -> * with count 1 there is an arrow left over, so the answer is
  // Nothing. An unsigned variable has kind *, which fits count 0 and no other.
  const std::vector<Case> cases = {
      {"no signature, no arrow", 0, var("a"), std::vector<Name>{}},
      {"no signature, one arrow", 1, var("a"), Nothing},
      {"k -> *", 1, sig(var("a"), arrow(k, star())), names({"k"})},
      {"* -> *", 1, sig(var("a"), arrow(star(), star())), std::vector<Name>{}},
      {"* -> Maybe k", 1, sig(var("a"), arrow(star(), app(con("Maybe"), k))), Nothing},
      {"k1 -> * -> k1", 2, sig(var("a"), arrow(var("k1"), arrow(star(), var("k1")))), names({"k1"})},
      {"k2 -> k1 -> *", 2, sig(var("a"), arrow(var("k2"), arrow(var("k1"), star()))), names({"k2", "k1"})},
      {"too many arrows", 1, sig(var("a"), arrow(star(), arrow(star(), star()))), Nothing},
      {"a negative count", -1, var("a"), Nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(I::hasKindVarChain(c.arrows, c.type), c.expected) << c.what;
}

TEST(Kinds, Substitution) {
  const Type aK = sig(var("a"), var("k"));
  EXPECT_EQ(I::substNamesWithKindStar(names({"k"}), aK), sig(var("a"), star()));
  // With no names to replace, the very same node must come back. This is stricter than equality,
  // which a rebuilt copy would also pass.
  EXPECT_TRUE(I::substNamesWithKindStar({}, aK).sameNode(aK));
  EXPECT_EQ(I::substNamesWithKindStar(names({"k1", "k2"}), arrow(var("k1"), var("k2"))), arrow(star(), star()));
  // The name and kind are given first and yield a function that is then applied to the type.
  EXPECT_EQ(I::substNameWithKind(n("k"), arrow(star(), star()))(aK), sig(var("a"), arrow(star(), star())));
  // One substitution reaches both sides of the signature: a becomes Int in the type and k becomes
  // * in the kind.
  EXPECT_EQ(I::applySubstitutionKind({{n("k"), star()}, {n("a"), con("Int")}}, aK), sig(con("Int"), star()));
  // Bound variables are left alone.
  const Type bound = th::ForallT{{th::PlainTV<th::Specificity>{n("k"), th::SpecifiedSpec}}, {}, var("k")};
  // The k in the body belongs to the forall, not to the k being replaced. Substituting it would
  // leave a binder that its body no longer uses.
  EXPECT_EQ(I::substNamesWithKindStar(names({"k"}), bound), bound);
}

// applyClass takes the argument as a name and wraps it as a variable, while the other two take
// finished types. Arguments are applied from the left, and an empty list returns the bare head
// with no application node.
TEST(Types, BuildingApplications) {
  EXPECT_EQ(I::applyClass(n("Show"), n("a")), app(con("Show"), var("a")));
  EXPECT_EQ(I::applyTy(var("f"), {}), var("f"));
  EXPECT_EQ(I::applyTy(var("f"), {var("a"), var("b")}), app(var("f"), var("a"), var("b")));
  EXPECT_EQ(I::applyTyCon(n("T"), {con("Int")}), app(con("T"), con("Int")));
  EXPECT_EQ(I::applyTyCon(n("T"), {}), con("T"));
}

// The walk goes from the outermost application inwards, and what matters is where a wrapper sits.
// Around an application, a signature or parentheses are dropped so that the walk can go on; around
// the head they are kept, because no application lies beneath them.
TEST(Types, Unapplying) {
  struct Case {
    const char* what;
    Type type;
    Type head;
    std::vector<Type> arguments;
  };
  const Type f = var("f");
  // An infix form counts as its operator applied to two operands, so applying l op r to x gives op
  // with l, r, x in that order. The unresolved form is returned whole with no arguments: its
  // grouping is not settled yet, so its operands cannot be relied on.
  const std::vector<Case> cases = {
      {"Either Int Char", app(con("Either"), con("Int"), con("Char")), con("Either"), {con("Int"), con("Char")}},
      {"not an application", var("a"), var("a"), {}},
      {"a signature around the head stays", app(sig(f, var("k")), var("a")), sig(f, var("k")), {var("a")}},
      {"a signature around the application goes", sig(app(f, var("a")), var("k")), f, {var("a")}},
      {"parentheses around the application go", parens(app(f, var("a"))), f, {var("a")}},
      {"parentheses around the head stay", app(parens(f), var("a")), parens(f), {var("a")}},
      {"an infix application", th::InfixT{var("l"), n("op"), var("r")}, con("op"), {var("l"), var("r")}},
      {"an infix head applied further", app(th::InfixT{var("l"), n("op"), var("r")}, var("x")), con("op"),
       {var("l"), var("r"), var("x")}},
      {"an unresolved infix ends the walk", th::UInfixT{var("l"), n("op"), var("r")},
       th::UInfixT{var("l"), n("op"), var("r")}, {}},
  };
  for (const Case& c : cases) {
    const auto [head, arguments] = I::unapplyTy(c.type);
    EXPECT_EQ(head, c.head) << c.what;
    EXPECT_EQ(arguments, c.arguments) << c.what;
  }
}

// The last part is the result type and the ones before it are the parameters, so a type without
// arrows still gives one part.
TEST(Types, Uncurrying) {
  struct Case {
    const char* what;
    Type type;
    th::Cxt context;
    std::vector<Type> parts;
  };
  const Type unitType = con("()");
  const Type showA = app(con("Show"), var("a"));
  const Type eqB = app(con("Eq"), var("b"));
  // Wraps a body in a forall with a single unkinded binder. The context and the body are taken by
  // value and moved into the node.
  const auto forall = [](const char* binder, th::Cxt context, Type body) {
    return Type(th::ForallT{{th::PlainTV<th::Specificity>{n(binder), th::SpecifiedSpec}}, std::move(context),
                            std::move(body)});
  };
  const Type intToInt = arrow(con("Int"), con("Int"));
  // In forall a. Show a => a -> (forall b. Eq b => b) the walk goes on into the result position,
  // so the contexts join outermost first as Show a, Eq b and the parts are a, b. An arrow on the
  // argument side is not opened, and parentheses stop the walk even in result position. An arrow
  // with one operand has no result to split off and stays a single part.
  const std::vector<Case> cases = {
      {"forall a. Show a => a -> Int -> ()", forall("a", {showA}, arrow(var("a"), arrow(con("Int"), unitType))),
       {showA}, {var("a"), con("Int"), unitType}},
      {"no arrows", con("Int"), {}, {con("Int")}},
      {"parentheses end the split", parens(intToInt), {}, {parens(intToInt)}},
      {"an arrow argument stays whole", arrow(intToInt, con("Int")), {}, {intToInt, con("Int")}},
      {"signatures are looked through", sig(arrow(var("a"), sig(arrow(var("b"), var("c")), star())), star()), {},
       {var("a"), var("b"), var("c")}},
      {"contexts of inner foralls follow", forall("a", {showA}, arrow(var("a"), forall("b", {eqB}, var("b")))),
       {showA, eqB}, {var("a"), var("b")}},
      {"an unapplied arrow is a part", app(th::ArrowT{}, con("Int")), {}, {app(th::ArrowT{}, con("Int"))}},
  };
  for (const Case& c : cases) {
    const auto [context, parts] = I::uncurryTy(c.type);
    EXPECT_EQ(context, c.context) << c.what;
    EXPECT_EQ(parts, c.parts) << c.what;
  }
  // The kind version returns just the parts, with no context beside them.
  EXPECT_EQ(I::uncurryKind(arrow(var("k"), star())), (std::vector<Type>{var("k"), star()}));
}

// Exactly one signature is removed, so a doubly signed type keeps its inner one. Compare the
// variable helpers below, which look through every layer.
TEST(Types, Signatures) {
  const Type inner = sig(var("a"), var("k1"));
  EXPECT_EQ(I::unSigT(sig(inner, var("k2"))), inner);
  EXPECT_EQ(I::unSigT(var("a")), var("a"));
}

// Signatures are transparent at any depth here, but parentheses are not: (a) is not taken for a
// variable, although unapplyTy does drop parentheses around an application.
TEST(Variables, ThroughSignatures) {
  const Type twice = sig(sig(var("a"), var("k1")), var("k2"));
  EXPECT_TRUE(I::isTyVar(twice));
  EXPECT_EQ(I::varTToName_maybe(twice), platform::Just(n("a")));
  EXPECT_EQ(I::varTToName(twice), n("a"));
  EXPECT_FALSE(I::isTyVar(con("Int")));
  EXPECT_FALSE(I::isTyVar(parens(var("a"))));
  EXPECT_EQ(I::varTToName_maybe(sig(con("Int"), star())), Nothing);
}

// varTToName raises where varTToName_maybe would give Nothing. The reported call site is part of
// the expected behaviour, so the module, path and position must match as well as the message.
TEST(Variables, ANonVariableRaisesWithItsCallSite) {
  const platform::CallSite site{
      "error", "duomorph", "Data.Duomorph.TH.Internal", "src/Data/Duomorph/TH/Internal", 216, 25, 216, 30};
  try {
    I::varTToName(con("Int"));
    // Without this, a call that returned normally would skip both checks in the handler and the
    // test would pass.
    ADD_FAILURE() << "no error";
  } catch (const platform::ErrorCall& error) {
    EXPECT_EQ(error.message(), "Not a type variable!");
    EXPECT_EQ(error.callStack(), platform::CallStack{site});
  }
}

// The repeated x in x, y, x is not adjacent, so comparing neighbours would miss it. The check
// works on names and on plain integers alike.
TEST(Checks, AllDistinct) {
  EXPECT_TRUE(I::allDistinct(std::vector<Name>{}));
  EXPECT_TRUE(I::allDistinct(names({"x"})));
  EXPECT_TRUE(I::allDistinct(names({"x", "y", "z"})));
  EXPECT_FALSE(I::allDistinct(names({"x", "y", "x"})));
  EXPECT_FALSE(I::allDistinct(std::vector<int>{1, 2, 2, 3}));
}

// The search follows applications and the types and kinds of signatures, and stops at parentheses,
// foralls and infix forms even when a listed name occurs inside. A match must be a variable: a
// constructor spelled a does not count. The predicate version has to agree on every row.
TEST(Checks, MentionsName) {
  struct Case {
    const char* what;
    Type type;
    bool mentions;
  };
  const std::vector<Name> ab = names({"a", "b"});
  const std::vector<Case> cases = {
      {"a variable", var("a"), true},
      {"another variable", var("c"), false},
      {"in an argument", app(con("Maybe"), var("b")), true},
      {"in a function part", app(var("a"), con("Int")), true},
      {"in a kind", sig(var("c"), var("b")), true},
      {"not inside parentheses", app(con("Maybe"), parens(var("a"))), false},
      {"not inside a forall", th::ForallT{{}, {}, var("a")}, false},
      {"not inside an infix form", th::InfixT{var("a"), n("op"), var("b")}, false},
      {"a constructor of that name", con("a"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(I::mentionsName(c.type, ab), c.mentions) << c.what;
    EXPECT_EQ(I::predMentionsName(c.type, ab), c.mentions) << c.what;
  }
  EXPECT_FALSE(I::mentionsName(var("a"), {}));
}

// A search that recursed once per level could exhaust the stack on 100000 nested applications.
// Looking for b matters as much as looking for a, because a miss has to visit the whole type.
TEST(Checks, MentionsNameInADeepType) {
  Type deep = var("a");
  for (int i = 0; i < 100000; ++i) deep = app(con("Maybe"), deep);
  EXPECT_TRUE(I::mentionsName(deep, names({"a"})));
  EXPECT_FALSE(I::mentionsName(deep, names({"b"})));
  // Destroy the chain from the outside without deep recursion in the test's own frame.
  while (const auto* application = deep.get_if<th::AppT>()) {
    // The argument is held in its own variable before deep is overwritten, because application
    // points into the node that deep refers to.
    Type inner = application->argument;
    deep = inner;
  }
}

// Dropping trailing arguments is allowed if each one is a variable, possibly signed, no two are
// the same, and none occurs in what remains.
TEST(Checks, EtaReduction) {
  struct Case {
    const char* what;
    std::vector<Type> remaining;
    std::vector<Type> dropped;
    bool reducible;
  };
  // With f :: c remaining and b, c dropped, the types are distinct variables, yet c still occurs
  // in the kind of f, so the answer is false. An empty dropped list meets the conditions
  // trivially. The last row puts the non-variable second, so a check of the first element alone
  // would fail.
  const std::vector<Case> cases = {
      {"distinct, unmentioned", {con("T"), var("a")}, {var("b")}, true},
      {"mentioned by a remaining type", {con("T"), var("b")}, {var("b")}, false},
      {"not distinct", {}, {var("b"), var("b")}, false},
      {"not a variable", {}, {con("Int")}, false},
      {"nothing dropped", {var("x")}, {}, true},
      {"variables under signatures", {app(con("Maybe"), var("a"))}, {sig(var("b"), star()), var("c")}, true},
      {"mentioned inside a kind", {sig(var("f"), var("c"))}, {var("b"), var("c")}, false},
      {"a non-variable after a variable", {}, {var("a"), app(con("Maybe"), var("b"))}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(I::canEtaReduce(c.remaining, c.dropped), c.reducible) << c.what;
}

// Builds a family declaration whose parameters have no kinds and whose result has no signature.
// The number of parameters is what the tests below depend on. The head is moved into whichever of
// the two declarations is returned.
th::Dec typeFamily(const char* name, std::vector<const char*> parameters, bool closed) {
  std::vector<th::TyVarBndr<platform::Unit>> binders;
  for (const char* parameter : parameters) binders.push_back(th::PlainTV<platform::Unit>{n(parameter), platform::unit});
  th::TypeFamilyHead head{n(name), std::move(binders), th::NoSig{}, Nothing};
  if (closed) return th::ClosedTypeFamilyD{std::move(head), {}};
  return th::OpenTypeFamilyD{std::move(head)};
}

//   type family Open x        type family Closed x y where {}        type family Zero
//   data family DataFam x     type Syn x = Maybe x                   data Plain x = Plain x
th::InMemoryQuasi familyModule() {
  return th::InMemoryQuasi({
      typeFamily("Open", {"x"}, false),
      typeFamily("Closed", {"x", "y"}, true),
      typeFamily("Zero", {}, false),
      th::DataFamilyD{n("DataFam"), {th::PlainTV<platform::Unit>{n("x"), platform::unit}}, Nothing},
      th::TySynD{n("Syn"), {th::PlainTV<platform::Unit>{n("x"), platform::unit}}, app(con("Maybe"), var("x"))},
      th::DataD{{}, n("Plain"), {th::PlainTV<platform::Unit>{n("x"), platform::unit}}, Nothing, {}, {}},
  });
}

// The head is looked up, and if it is a type family, as many arguments as it has parameters are
// searched for the names. Open has one parameter, so in Open a b the a counts and the b does not.
// Zero has none, so nothing counts, while Closed given one argument of its two is searched as far
// as it goes. Data families, synonyms and data types give false whatever their arguments mention.
TEST(TypeFamilies, OnlyTheDeclaredArgumentsOfATypeFamilyCount) {
  struct Case {
    const char* what;
    std::vector<Name> names;
    Type head;
    std::vector<Type> arguments;
    bool inApplication;
  };
  const std::vector<Type> ab = {var("a"), var("b")};
  const std::vector<Case> cases = {
      {"open family, declared argument", names({"a"}), con("Open"), ab, true},
      {"open family, extra argument", names({"b"}), con("Open"), ab, false},
      {"closed family", names({"b"}), con("Closed"), ab, true},
      {"closed family, fewer arguments than parameters", names({"a"}), con("Closed"), {var("a")}, true},
      {"inside an argument", names({"c"}), con("Open"), {app(con("Maybe"), var("c"))}, true},
      {"any of the names", names({"z", "a"}), con("Open"), ab, true},
      {"no parameters", names({"a"}), con("Zero"), ab, false},
      {"a data family", names({"a"}), con("DataFam"), ab, false},
      {"a type synonym", names({"a"}), con("Syn"), ab, false},
      {"a data type", names({"a"}), con("Plain"), ab, false},
  };
  for (const Case& c : cases) {
    // A new module for each row keeps any state left by one run out of the next.
    th::InMemoryQuasi module = familyModule();
    EXPECT_EQ(I::isInTypeFamilyApp(c.names, c.head, c.arguments).run(module), c.inApplication) << c.what;
  }
}

// The recorder sits in front of the module and logs each request. A head that is a variable, or
// that is still an application, answers false without a lookup, so callers have to split off the
// arguments first.
TEST(TypeFamilies, OnlyAConstructorHeadIsReified) {
  th::InMemoryQuasi module = familyModule();
  th::RecordingQuasi recording(module);
  EXPECT_FALSE(I::isInTypeFamilyApp(names({"a"}), var("f"), {var("a")}).run(recording));
  EXPECT_FALSE(I::isInTypeFamilyApp(names({"a"}), app(con("Open"), var("a")), {var("a")}).run(recording));
  // This must come before the next call, because the log keeps growing and that call adds the one
  // qReify entry expected at the end.
  EXPECT_TRUE(recording.calls().empty());
  EXPECT_TRUE(I::isInTypeFamilyApp(names({"a"}), con("Open"), {var("a")}).run(recording));
  EXPECT_EQ(recording.calls(), (std::vector<th::RecordingQuasi::Call>{{"qReify", "Open"}}));
}

// An unknown constructor must not be reported as "not a type family": the failure reaches the
// caller instead of becoming false.
TEST(TypeFamilies, AFailedReificationPassesThrough) {
  th::InMemoryQuasi module = familyModule();
  EXPECT_THROW(I::isInTypeFamilyApp(names({"a"}), con("Unknown"), {var("a")}).run(module), th::Failure);
}

// Numbering starts at 1 and follows request order, with one qNewName for each name.
TEST(FreshNames, PrefixedAndNumberedInOrder) {
  th::InMemoryQuasi module({});
  th::RecordingQuasi recording(module);
  const std::vector<Name> made = I::newNameList("a", 3).run(recording);
  // An assertion rather than an expectation, because the lines below index the vector and must not
  // run if it is too short.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(th::nameBase(made[0]), "a1");
  EXPECT_EQ(th::nameBase(made[1]), "a2");
  EXPECT_EQ(th::nameBase(made[2]), "a3");
  EXPECT_TRUE(I::allDistinct(made));
  EXPECT_EQ(recording.operations(), (std::vector<std::string>{"qNewName", "qNewName", "qNewName"}));
  // Emptying the log lets the final check cover just the two calls that follow, which show that a
  // zero or negative count requests no name at all.
  recording.clear();
  EXPECT_TRUE(I::newNameList("a", 0).run(recording).empty());
  EXPECT_TRUE(I::newNameList("a", -1).run(recording).empty());
  EXPECT_TRUE(recording.calls().empty());
}

TEST(Lists, Helpers) {
  using Ints = std::vector<int>;
  // Flags and items are paired by position and the shorter list ends the walk. The third flag has
  // no item here, and in the next case the items 2 and 3 have no flag and are dropped.
  EXPECT_EQ(I::filterByList({true, false, true}, Ints{1, 2}), Ints{1});
  EXPECT_EQ(I::filterByList({true}, Ints{1, 2, 3}), Ints{1});
  EXPECT_EQ(I::filterByLists({true, false}, Ints{1, 2}, Ints{3, 4}), (Ints{1, 4}));
  // The third flag selects from the first list, where 5 is present, but the second list has
  // already ended, so the walk stops after 1, 4.
  EXPECT_EQ(I::filterByLists({true, false, true}, Ints{1, 2, 5}, Ints{3, 4}), (Ints{1, 4}));
  // The 4 has no flag, so it lands in neither half.
  EXPECT_EQ(I::partitionByList({true, false, true}, Ints{1, 2, 3, 4}), (std::pair<Ints, Ints>{{1, 3}, {2}}));
  EXPECT_EQ(I::partitionByList({}, Ints{1}), (std::pair<Ints, Ints>{}));
  EXPECT_EQ(I::thd3(std::tuple<int, char, std::string>{1, 'x', "third"}), "third");
  EXPECT_EQ(I::unsnoc(Ints{7}), (std::pair<Ints, int>{{}, 7}));
  EXPECT_EQ(I::unsnoc(Ints{1, 2, 3}), (std::pair<Ints, int>{{1, 2}, 3}));
  // An empty list has no last element, so the result is optional.
  EXPECT_EQ(I::unsnoc(Ints{}), Nothing);
}

// The generated lists vary in length independently, which exercises the stopping rules beyond the
// fixed cases above.
RC_GTEST_PROP(Lists, AgreeWithAnIndexedModel, (const std::vector<bool>& flags, const std::vector<int>& xs,
                                              const std::vector<int>& ys)) {
  std::vector<int> atTrue;
  std::vector<int> atFalse;
  std::vector<int> chosen;
  // The conditional picks the vector to append to, so both halves of the partition come from one
  // pass and keep their input order.
  for (std::size_t i = 0; i < flags.size() && i < xs.size(); ++i) (flags[i] ? atTrue : atFalse).push_back(xs[i]);
  // The bound includes ys even where a flag selects from xs, matching the rule that the shortest
  // of the three lists ends the walk.
  for (std::size_t i = 0; i < flags.size() && i < xs.size() && i < ys.size(); ++i) {
    chosen.push_back(flags[i] ? xs[i] : ys[i]);
  }
  RC_ASSERT(I::filterByList(flags, xs) == atTrue);
  RC_ASSERT(I::partitionByList(flags, xs) == std::make_pair(atTrue, atFalse));
  RC_ASSERT(I::filterByLists(flags, xs, ys) == chosen);
  // A set drops repeats, so its size equals the list's size exactly when all the elements differ.
  RC_ASSERT(I::allDistinct(xs) == (std::set<int>(xs.begin(), xs.end()).size() == xs.size()));
}

}  // namespace type_helpers_test
}  // namespace duomorph_test
