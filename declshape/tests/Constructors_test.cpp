// The constructor normaliser: ordinary, quantified and GADT constructors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NormalizeSupport.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace declshape_test {
namespace constructors_test {

using D::ConstructorInfo;

const D::ConstructorVariant infix = D::InfixConstructor{};

// The fresh name `qNewName` of an in-memory module hands out as its `unique`-th.
Name fresh(const std::string& base, std::uint64_t unique) { return th::mkNameU(base, unique); }
Type freshVar(const std::string& base, std::uint64_t unique) { return th::VarT{fresh(base, unique)}; }

// The data type a constructor is normalised for.
struct Data {
  std::string name;
  std::vector<th::TyVarBndr<Unit>> vars;
  // What a GADT result type is matched against, one entry per argument. It can be shorter than
  // vars: dataP has the variables k and a but the single entry a :: k, so k is reached only
  // through the kind.
  std::vector<Type> instTypes;
};
const Data dataT{"T", params({"a"}), {var("a")}};
const Data dataT2{"T2", params({"a1", "a2"}), {var("a1"), var("a2")}};
// data P (a :: k)
const Data dataP{"P", {param("k"), kindedParam("a", var("k"))}, {sig(var("a"), var("k"))}};

// Returns the computation without running it, so a test can choose the module, record the calls or
// wrap it in recover.
th::Q<std::vector<ConstructorInfo>> normalize(const Data& data, const Con& constructor, bool reified = false) {
  return D::normalizeConFor(reified, n(data.name), data.vars, data.instTypes, constructor);
}

// Starts from a new module without declarations, so fresh names count from 1 in every run and a
// lookup of T or of a fixity finds nothing.
std::vector<ConstructorInfo> run(const Data& data, const Con& constructor, bool reified = false) {
  th::InMemoryQuasi module({});
  return normalize(data, constructor, reified).run(module);
}

// Outside quantifiers the variant follows from the form of the constructor alone: infixC gives
// infix, and normalC gives normal even for :+, so there is no fixity to ask for.
TEST(Constructors, OrdinaryFormsMakeNoCompileTimeCall) {
  struct Case {
    const char* what;
    Con constructor;
    ConstructorInfo expected;
  };
  const Type intT = con("Int");
  const std::vector<Case> cases = {
      {"normal, annotations mapped field by field",
       normalC("K", {field(intT), field(var("a"), {th::SourceUnpack, th::SourceStrict}),
                     field(intT, {th::SourceNoUnpack, th::SourceLazy})}),
       {n("K"), {}, {}, {intT, var("a"), intT}, {D::notStrictAnnot, D::unpackedAnnot, {D::NoUnpack, D::Lazy}}, normal}},
      {"an operator name outside quantifiers stays normal", normalC(":+", {field(intT), field(intT)}),
       {n(":+"), {}, {}, {intT, intT}, lazyFields(2), normal}},
      {"record",
       recC("R", {recordField("x", intT, {th::NoSourceUnpackedness, th::SourceStrict}), recordField("y", var("a"))}),
       {n("R"), {}, {}, {intT, var("a")}, {D::isStrictAnnot, D::notStrictAnnot}, D::RecordConstructor{names({"x", "y"})}}},
      {"record without fields", recC("E", {}), {n("E"), {}, {}, {}, {}, D::RecordConstructor{}}},
      {"infix", infixC(intT, ":*:", var("a")), {n(":*:"), {}, {}, {intT, var("a")}, lazyFields(2), infix}},
  };
  for (const Case& c : cases) {
    th::InMemoryQuasi module({});
    // Keeps the list of calls made through it; a new pair for each case keeps one case's calls out
    // of the next one's check.
    th::RecordingQuasi recording(module);
    EXPECT_EQ(D::normalizeCon(n("T"), params({"a"}), {var("a")}, D::Datatype, c.constructor).run(recording),
              std::vector<ConstructorInfo>{c.expected})
        << c.what;
    EXPECT_TRUE(recording.calls().empty()) << c.what;
  }
}

// Each row expected to be normal breaks exactly one of the three conditions and keeps the other
// two, so no condition can be dropped unnoticed.
TEST(Constructors, UnderAQuantifierAnOperatorWithTwoFieldsAndAFixityIsInfix) {
  const Type intT = con("Int");
  const std::vector<Dec> declarations = {
      dataD("Op", {}, {infixC(intT, ":*", intT), infixC(intT, ":-", intT), normalC("Plain", {field(intT), field(intT)})}),
      th::InfixD{th::Fixity{5, th::InfixR}, n(":*")},
      th::InfixD{th::Fixity{5, th::InfixR}, n("Plain")},
  };
  struct Case {
    const char* name;
    std::size_t fields;
    D::ConstructorVariant expected;
  };
  const std::vector<Case> cases = {
      {":*", 2, infix},
      {":*", 3, normal},     // three fields
      {":-", 2, normal},     // no declared fixity
      {"Plain", 2, normal},  // not an operator
      {":?", 2, normal},     // unknown: the failed query counts as no fixity
  };
  for (const Case& c : cases) {
    th::InMemoryQuasi module(declarations);
    th::RecordingQuasi recording(module);
    std::vector<th::BangType> fields(c.fields, field(intT));
    // A quantifier with no variables and no context is enough to switch to the fixity rule.
    const auto result = normalize(dataT, forallC({}, {}, normalC(c.name, fields))).run(recording);
    // Stops the test here on a wrong size, because result[0] below would read past the end of an
    // empty vector.
    ASSERT_EQ(result.size(), 1U);
    EXPECT_EQ(result[0].constructorVariant, c.expected) << c.name << " with " << c.fields;
    // The same two calls are expected for all rows, so the fixity is asked for even when the name
    // or the field count already rules infix out.
    EXPECT_EQ(recording.operations(), (std::vector<std::string>{"qRecover", "qReifyFixity"})) << c.name;
    // For :? the lookup fails inside qRecover, and that failure must leave no message behind in
    // the module.
    EXPECT_TRUE(module.reports().empty()) << c.name;
  }
}

TEST(Constructors, NestedQuantifiersListTheInnermostFirst) {
  // The inner quantifier brings b and D b, the outer one a and C a, so b and D b are expected
  // first. The k in the kind of b is bound by neither and is not added to the variables.
  const Con constructor =
      forallC({plain("a")}, {app(con("C"), var("a"))},
              forallC({kinded("b", var("k"))}, {app(con("D"), var("b"))}, normalC("K", {field(var("a")), field(var("b"))})));
  const ConstructorInfo expected{n("K"),
                                 {kindedParam("b", var("k")), param("a")},
                                 {app(con("D"), var("b")), app(con("C"), var("a"))},
                                 {var("a"), var("b")},
                                 lazyFields(2),
                                 normal};
  EXPECT_EQ(run(dataT, constructor), std::vector<ConstructorInfo>{expected});

  // Only the binder without a kind changes when reified is true: a becomes a :: *, while b keeps
  // its kind k.
  ConstructorInfo reified = expected;
  reified.constructorVars = {kindedParam("b", var("k")), kindedParam("a", star())};
  EXPECT_EQ(run(dataT, constructor, true), std::vector<ConstructorInfo>{reified});
}

// Arguments of the result type are matched with instTypes. A constructor variable that meets a
// parameter is replaced by it, so T b with a field b gives a field a and no constraint. An
// argument such as Int gives a ~ Int instead, and constructor variables that were not replaced
// stay existential under their fresh names.
TEST(Constructors, GadtResultTypes) {
  struct Case {
    const char* what;
    Data data;
    Con constructor;
    ConstructorInfo expected;
  };
  const Type intT = con("Int");
  // Against (Int, Int) both positions give a ~ Int, which is how the duplicate constraint below
  // arises.
  const Type pairOfA = app(th::TupleT{2}, var("a"), var("a"));
  // For T2 b b the last position turns b into a2, so the first compares a1 with a2 and gives a1 ~
  // a2; matching from the front would make the field a1 instead. For P b, replacing b by a also
  // matches their kinds: j is simply replaced by k, while Bool is no variable and gives k ~ Bool.
  const std::vector<Case> cases = {
      {"a renamed parameter leaves no constraint and no existential", dataT,
       forallC({plain("b")}, {}, gadtC({n("MkT")}, {var("b")}, app(con("T"), var("b")))),
       {n("MkT"), {}, {}, {var("a")}, lazyFields(1), normal}},
      {"implicit variables are renamed too", dataT, gadtC({n("MkT")}, {var("b")}, app(con("T"), var("b"))),
       {n("MkT"), {}, {}, {var("a")}, lazyFields(1), normal}},
      {"another argument gives an equality; the variable stays existential", dataT,
       gadtC({n("MkInt")}, {var("b")}, app(con("T"), intT)),
       {n("MkInt"), {B::plainTVInvis(fresh("b", 1))}, {equal(var("a"), intT)}, {freshVar("b", 1)}, lazyFields(1), normal}},
      {"the last position is matched first", dataT2, gadtC({n("MkT2")}, {var("b")}, app(con("T2"), var("b"), var("b"))),
       {n("MkT2"), {}, {equal(var("a1"), var("a2"))}, {var("a2")}, lazyFields(1), normal}},
      {"a constraint found twice is listed once", Data{"F", params({"a"}), {pairOfA}},
       gadtC({n("MkF")}, {}, app(con("F"), app(th::TupleT{2}, intT, intT))),
       {n("MkF"), {}, {equal(var("a"), intT)}, {}, {}, normal}},
      {"declared constraints follow the computed ones", dataT,
       forallC({plain("b")}, {app(con("Show"), var("b"))}, gadtC({n("MkS")}, {var("b")}, app(con("T"), intT))),
       {n("MkS"),
        {B::plainTVInvis(fresh("b", 1))},
        {equal(var("a"), intT), app(con("Show"), freshVar("b", 1))},
        {freshVar("b", 1)},
        lazyFields(1),
        normal}},
      {"kind variables of renamed parameters are identified", dataP,
       forallC({plain("j"), kinded("b", var("j"))}, {}, gadtC({n("MkP")}, {app(con("Proxy"), var("b"))}, app(con("P"), var("b")))),
       {n("MkP"), {}, {}, {app(con("Proxy"), var("a"))}, lazyFields(1), normal}},
      {"a kind that is no renaming gives a kind equality", dataP,
       forallC({kinded("b", con("Bool"))}, {}, gadtC({n("MkQ")}, {}, app(con("P"), var("b")))),
       {n("MkQ"), {}, {equal(var("k"), con("Bool"))}, {}, {}, normal}},
      {"a record GADT", dataT,
       forallC({plain("b")}, {}, th::RecGadtC{{n("MkR")}, {recordField("x", var("b"))}, app(con("T"), var("b"))}),
       {n("MkR"), {}, {}, {var("a")}, lazyFields(1), D::RecordConstructor{names({"x"})}}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.data, c.constructor), std::vector<ConstructorInfo>{c.expected}) << c.what;
}

TEST(Constructors, GadtWithSeveralNamesGivesOneRecordPerName) {
  th::InMemoryQuasi module({});
  th::RecordingQuasi recording(module);
  // This a belongs to the constructor although it is spelled like the parameter. It first gets a
  // fresh name and is then matched back to the parameter, so no constraint or existential remains.
  const auto result = normalize(dataT, gadtC(names({"MkA", "MkB"}), {con("Int")}, app(con("T"), var("a")))).run(recording);
  const ConstructorInfo shared{n("MkA"), {}, {}, {con("Int")}, lazyFields(1), normal};
  ConstructorInfo second = shared;
  second.constructorName = n("MkB");
  EXPECT_EQ(result, (std::vector<ConstructorInfo>{shared, second}));
  // One fresh name and one lookup of T serve both constructors; only the fixity query is repeated,
  // in the order of the names.
  EXPECT_EQ(callsOf(recording), (std::vector<std::string>{"qNewName a", "qRecover", "qReify T", "qRecover",
                                                          "qReifyFixity MkA", "qRecover", "qReifyFixity MkB"}));
}

TEST(Constructors, GadtOperatorsWithAFixityAreInfix) {
  const Con twoFields = gadtC({n(":&&")}, {var("a"), var("a")}, app(con("T"), var("a")));
  const Con threeFields = gadtC({n(":&&")}, {var("a"), var("a"), var("a")}, app(con("T"), var("a")));
  // The fixity has to be declared here: without it two fields would be normal too, and the check
  // with three fields would say nothing about the count.
  const std::vector<Dec> module = {dataD("T", params({"a"}), {twoFields}), th::InfixD{th::Fixity{3, th::InfixR}, n(":&&")}};
  th::InMemoryQuasi first(module);
  EXPECT_EQ(normalize(dataT, twoFields).run(first).at(0).constructorVariant, infix);
  th::InMemoryQuasi second(module);
  EXPECT_EQ(normalize(dataT, threeFields).run(second).at(0).constructorVariant, normal);
}

TEST(Constructors, GadtResultMustApplyTheDataTypeAfterSynonyms) {
  const std::vector<Dec> synonyms = {
      th::TySynD{n("Alias"), {}, con("T")},
      th::TySynD{n("Other"), {}, con("Maybe")},
  };
  th::InMemoryQuasi module(synonyms);
  // Alias Int becomes T Int before its head is checked, so it is accepted and gives the same
  // equality as T Int written directly.
  const auto aliased = normalize(dataT, gadtC({n("K")}, {}, app(con("Alias"), con("Int")))).run(module);
  EXPECT_EQ(aliased.at(0).constructorContext, (th::Cxt{equal(var("a"), con("Int"))}));

  // In turn: a synonym for another type constructor, that constructor itself, a variable as the
  // head, and a variable applied to nothing.
  const std::vector<Type> wrongResults = {app(con("Other"), var("b")), app(con("Maybe"), var("b")),
                                          app(var("f"), var("b")), var("b")};
  for (const Type& result : wrongResults) {
    th::InMemoryQuasi fresh(synonyms);
    // The text starts with "fail", an ordinary failure of the computation, unlike the "error" that
    // a forall in a binder kind gives in a later test and that recover does not catch.
    EXPECT_EQ(outcome(normalize(dataT, gadtC({n("K")}, {var("b")}, result)), fresh),
              "fail: normalizeGadtC: Expected type constructor application")
        << th::pprint(result);
  }
}

TEST(Constructors, ReifiedExistentialsAreKindedStar) {
  // T Int leaves b unmatched, so it stays existential, and with reified set its binder gets the
  // kind * although none was written.
  const auto result = run(dataT, gadtC({n("MkInt")}, {var("b")}, app(con("T"), con("Int"))), true);
  EXPECT_EQ(result.at(0).constructorVars, (std::vector<th::TyVarBndr<Unit>>{B::kindedTVInvis(fresh("b", 1), star())}));
}

TEST(Constructors, GadtCallsComeInOrder) {
  // Fresh names in ascending name order, then the result's synonyms, then one fixity per name.
  th::InMemoryQuasi module({th::TySynD{n("Syn"), {}, con("T")}});
  th::RecordingQuasi recording(module);
  // The quantifier's order c, a, b differs from the name order, so the test can tell the two
  // apart: the fresh names are numbered a 1, b 2 and c 3, yet the remaining binders are listed as
  // c, then a.
  const Con constructor = forallC({plain("c"), plain("a"), plain("b")}, {},
                                  gadtC(names({"K1", "K2"}), {var("c"), var("a")}, app(con("Syn"), var("b"))));
  const auto result = normalize(dataT, constructor).run(recording);
  EXPECT_EQ(callsOf(recording),
            (std::vector<std::string>{"qNewName a", "qNewName b", "qNewName c", "qRecover", "qReify Syn", "qRecover",
                                      "qReify T", "qRecover", "qReifyFixity K1", "qRecover", "qReifyFixity K2"}));
  // b is the parameter; c and a stay existential, in the quantifier's order.
  EXPECT_EQ(result.at(0).constructorVars,
            (std::vector<th::TyVarBndr<Unit>>{B::plainTVInvis(fresh("c", 3)), B::plainTVInvis(fresh("a", 1))}));
  // The fields must use the same fresh names as the binders above, or their variables would be
  // left unbound.
  EXPECT_EQ(result.at(0).constructorFields, (std::vector<Type>{freshVar("c", 3), freshVar("a", 1)}));
}

TEST(Constructors, AForallInABinderKindIsAProgramErrorOnlyWhenKindsAreMatched) {
  // The parameter has the kind forall j. j, which is read only once a constructor variable is
  // replaced by a, since only then are the kinds of the two compared.
  const Data data{"T", {kindedParam("a", forall({plain("j")}, {}, var("j")))}, {var("a")}};
  th::InMemoryQuasi module({});
  const auto renaming = normalize(data, gadtC({n("K")}, {}, app(con("T"), var("b"))));
  EXPECT_EQ(outcome(renaming, module), "error: `forall` type used in data family pattern");
  // Recovery does not catch a program error.
  using Result = std::vector<ConstructorInfo>;
  // The handler would give an empty list, so the error text shows that recover let the error
  // through.
  EXPECT_EQ(outcome(th::recover(th::Q<Result>::pure({}), renaming), module),
            "error: `forall` type used in data family pattern");
  // No renamed parameter: the kinds are never read.
  const auto result = run(data, gadtC({n("K")}, {}, app(con("T"), con("Int"))));
  EXPECT_EQ(result.at(0).constructorContext, (th::Cxt{equal(var("a"), con("Int"))}));
}

TEST(Constructors, SelfReferentialKindsTerminate) {
  // data S (a :: a) where MkS :: forall (b :: b). S b
  const Data selfKinded{"S", {kindedParam("a", var("a"))}, {sig(var("a"), var("a"))}};
  // Replacing b by a leads to their kinds, which are b and a again. The matching has to notice
  // that nothing new was learned, or it would never end.
  const auto single = run(selfKinded, forallC({kinded("b", var("b"))}, {}, gadtC({n("MkS")}, {}, app(con("S"), var("b")))));
  EXPECT_EQ(single, (std::vector<ConstructorInfo>{{n("MkS"), {}, {}, {}, {}, normal}}));

  // Two kinds that refer to each other: the matching comes back to its first map after two levels.
  const Data mutual{"C", {kindedParam("a", var("d")), kindedParam("d", var("a"))}, {sig(var("a"), var("d"))}};
  const auto cycle = run(mutual, forallC({kinded("b", var("c")), kinded("c", var("b"))}, {},
                                         gadtC({n("MkC")}, {var("c")}, app(con("C"), var("b")))));
  // C b pairs b with a, their kinds pair c with d, and the kinds of those pair b with a once more.
  // The field c therefore comes out as d, although c appears in the result type only through the
  // kind of b.
  EXPECT_EQ(cycle, (std::vector<ConstructorInfo>{{n("MkC"), {}, {}, {var("d")}, lazyFields(1), normal}}));
}

}  // namespace constructors_test
}  // namespace declshape_test
