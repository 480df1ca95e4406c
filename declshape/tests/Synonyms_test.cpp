// Synonym resolution and the decompositions of applications and function types.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace declshape_test {
namespace synonyms_test {

using D::TANormal;
using D::TyArg;

// Checks that type synonyms are replaced by their right-hand sides, and that applications and
// function types come apart into the expected pieces. The resolution tests look names up in a
// small in-memory set of declarations, built anew for each run, so no lookup can affect a later
// one. Their results are judged by value, by node identity, by the sequence of lookups made, and
// on very deep types. The decomposition tests are plain calls on a type and need no declarations.
th::Dec synonym(const char* name, std::vector<th::TyVarBndr<Unit>> params, Type rhs) {
  return th::TySynD{n(name), std::move(params), std::move(rhs)};
}

//   type T a = Maybe a     type F = Either     type U = T     type K = *     type Zero = Maybe
//   type Capture a = forall b. Either a b      type a :+: b = Either a b     data D a = D a
// Maybe, Either, Int, Bool and Char are not declared: reifying them fails.
th::InMemoryQuasi sampleModule() {
  // The parameter counts matter to the tests: F, U, K and Zero take none, so whatever they are
  // applied to is left over for the expansion, while T and Capture need one argument before they
  // expand. D is a data type, which gives the tests a name that is declared but has nothing to
  // expand to.
  return th::InMemoryQuasi({
      synonym("T", {param("a")}, app(con("Maybe"), var("a"))),
      synonym("F", {}, con("Either")),
      synonym("U", {}, con("T")),
      synonym("K", {}, star()),
      synonym("Zero", {}, con("Maybe")),
      synonym("Capture", {param("a")}, forall({plain("b")}, {}, app(con("Either"), var("a"), var("b")))),
      synonym(":+:", {param("a"), param("b")}, app(con("Either"), var("a"), var("b"))),
      th::DataD{{}, n("D"), {param("a")}, platform::Nothing, {th::Con(th::NormalC{n("D"), {}})}, {}},
  });
}

// Builds a new module for each call, so the cases of a table are independent of one another and of
// their order.
Type resolve(const Type& type) {
  th::InMemoryQuasi module = sampleModule();
  return D::resolveTypeSynonyms(type).run(module);
}

TEST(Synonyms, Expansion) {
  const Type maybeInt = app(con("Maybe"), con("Int"));
  struct Case {
    const char* what;
    Type type;
    Type expected;
  };
  // In the case with U, `U Int` first becomes `T Int`, as U has no parameters, and then `Maybe
  // Int`, so one step is not enough. In the Capture case the argument is a free `b` while the
  // synonym binds its own `b`; the binder comes out as `fb`, giving `forall fb. Either b fb`,
  // because keeping the name would turn the argument into the bound variable. In the Zero case the
  // operands Int and Bool vanish and only the outer Char is applied to Maybe.
  const std::vector<Case> cases = {
      {"applied to its parameters", app(con("T"), con("Int")), maybeInt},
      {"extra arguments are applied to the expansion", app(con("F"), con("Int"), con("Bool")),
       app(con("Either"), con("Int"), con("Bool"))},
      {"repeated expansion", app(con("U"), con("Int")), maybeInt},
      {"arguments are resolved after substitution", app(con("T"), app(con("T"), con("Int"))), app(con("Maybe"), maybeInt)},
      {"kind arguments of an expansion are dropped", app(th::AppKindT{con("T"), con("K")}, con("Int")), maybeInt},
      {"parentheses are dropped", th::ParensT{con("Int")}, con("Int")},
      {"parentheses around a head are dropped", app(th::ParensT{con("T")}, con("Int")), maybeInt},
      {"a variable head keeps its place", app(var("f"), app(con("T"), con("Int"))), app(var("f"), maybeInt)},
      {"kind arguments of a variable are resolved", th::AppKindT{var("f"), con("K")}, th::AppKindT{var("f"), star()}},
      {"signatures", sig(app(con("T"), con("Int")), con("K")), sig(maybeInt, star())},
      {"foralls resolve binder kinds, context and body",
       forall({kinded("a", con("K"))}, {app(con("C"), app(con("T"), var("a")))}, app(con("T"), var("a"))),
       forall({kinded("a", star())}, {app(con("C"), app(con("Maybe"), var("a")))}, app(con("Maybe"), var("a")))},
      {"binders inside a synonym do not capture its arguments", app(con("Capture"), var("b")),
       forall({plain("fb")}, {}, app(con("Either"), var("b"), var("fb")))},
      {"a forall at the head drops its arguments",
       app(th::ParensT{forall({plain("a")}, {}, app(con("T"), var("a")))}, con("Int")),
       forall({plain("a")}, {}, app(con("Maybe"), var("a")))},
      {"operands of an infix synonym are resolved, the operator is not expanded",
       th::InfixT{app(con("T"), con("Int")), n(":+:"), con("Bool")}, th::InfixT{maybeInt, n(":+:"), con("Bool")}},
      {"an infix synonym expands from the outer arguments alone",
       app(th::InfixT{con("Int"), n("Zero"), con("Bool")}, con("Char")), app(con("Maybe"), con("Char"))},
      {"promoted infix forms resolve their operands only",
       th::PromotedInfixT{app(con("T"), con("Int")), n("T"), con("Bool")}, th::PromotedInfixT{maybeInt, n("T"), con("Bool")}},
      {"implicit parameters", th::ImplicitParamT{"x", app(con("T"), con("Int"))}, th::ImplicitParamT{"x", maybeInt}},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve(c.type), c.expected) << c.what;
}

// Equality would also accept a rebuilt copy, so the check is `sameNode`: a type in which nothing
// expands has to be handed back as it came, including foralls, infix forms and signatures.
TEST(Synonyms, UnexpandedTypesComeBackAsTheSameNode) {
  const std::vector<Type> unchanged = {
      con("T"),  // fewer arguments than parameters
      app(con("D"), con("Int")),
      app(con("Either"), con("Int"), con("Bool")),
      forall({kinded("a", star())}, {app(con("C"), var("a"))}, app(var("a"), con("Int"))),
      th::InfixT{con("Int"), n(":+:"), con("Bool")},
      sig(var("a"), star()),
  };
  for (const Type& type : unchanged) EXPECT_TRUE(resolve(type).sameNode(type)) << th::pprint(type);

  // Here only the argument `T Bool` changes, so the outer application has to be rebuilt, but its
  // function part `Either Int` must still be the original node. The part is kept in a variable to
  // have something to compare identity with.
  const Type untouched = app(con("Either"), con("Int"));
  const Type result = resolve(app(untouched, app(con("T"), con("Bool"))));
  EXPECT_TRUE(std::get<th::AppT>(result.variant()).function.sameNode(untouched));
}

// Pins the order of lookups as well as the result. T is looked up and expanded to `Maybe (F Int)`,
// then the new head Maybe is tried, and only then the argument, where F gives Either and Int comes
// last. Resolving arguments before the head would put F ahead of Maybe.
TEST(Synonyms, EveryHeadIsReifiedUnderRecoveryInOrder) {
  th::InMemoryQuasi module = sampleModule();
  th::RecordingQuasi recording(module);
  const Type resolved = D::resolveKindSynonyms(app(con("T"), app(con("F"), con("Int")))).run(recording);
  EXPECT_EQ(resolved, app(con("Maybe"), app(con("Either"), con("Int"))));
  std::vector<std::string> reified;
  for (const auto& call : recording.calls()) {
    if (call.operation == "qReify") reified.push_back(call.argument);
  }
  EXPECT_EQ(reified, (std::vector<std::string>{"T", "Maybe", "F", "Either", "Int"}));
  // Five heads give five pairs: each `qReify` comes directly after its own `qRecover`, so a failed
  // lookup ends only that one attempt.
  EXPECT_EQ(recording.operations(),
            (std::vector<std::string>{"qRecover", "qReify", "qRecover", "qReify", "qRecover", "qReify", "qRecover",
                                      "qReify", "qRecover", "qReify"}));
  // Maybe, Either and Int fail to reify, yet those failures must leave no message behind in the
  // module.
  EXPECT_TRUE(module.reports().empty());
}

TEST(Decomposition, TypeApplications) {
  const D::TypeApplicationSplit split = D::splitTypeApplication(app(th::AppKindT{app(var("f"), var("a")), var("k")}, var("b")));
  EXPECT_EQ(split.head, var("f"));
  EXPECT_EQ(split.arguments, (std::vector<D::TypeArg>{TANormal{var("a")}, TyArg{var("k")}, TANormal{var("b")}}));
  // Rebuilding from the head and the arguments restores the type, with the kind argument back
  // between the two ordinary ones.
  EXPECT_EQ(D::rebuildTypeApplication(split.head, split.arguments),
            app(th::AppKindT{app(var("f"), var("a")), var("k")}, var("b")));

  // Parentheses around the inner application are looked through, so `(f a) b` splits just like `f
  // a b`.
  const D::TypeApplicationSplit parenthesised = D::splitTypeApplication(app(th::ParensT{app(var("f"), var("a"))}, var("b")));
  EXPECT_EQ(parenthesised.head, var("f"));
  EXPECT_EQ(parenthesised.arguments, (std::vector<D::TypeArg>{TANormal{var("a")}, TANormal{var("b")}}));

  const D::TypeApplicationSplit bare = D::splitTypeApplication(con("Int"));
  EXPECT_EQ(bare.head, con("Int"));
  EXPECT_TRUE(bare.arguments.empty());

  EXPECT_EQ(D::applyTypeHead(con("T"), {var("a"), var("b")}), app(con("T"), var("a"), var("b")));
  EXPECT_EQ(D::applyTypeHead(con("T"), {}), con("T"));
}

TEST(Decomposition, FunctionTypes) {
  struct Case {
    Type type;
    std::vector<th::TyVarBndr<th::Specificity>> binders;
    th::Cxt context;
    std::vector<Type> arguments;
    Type result;
  };
  const Type showA = app(con("Show"), var("a"));
  // In the third case the forall stands to the right of an arrow: `a -> forall b. b -> c` yields
  // binder `b`, arguments `a` and `b`, and result `c`. Binders from inside the type are thus
  // collected into the same list as outer ones, and the split does not record where they stood.
  const std::vector<Case> cases = {
      {arrow(var("a"), arrow(var("b"), var("c"))), {}, {}, {var("a"), var("b")}, var("c")},
      {forall({plain("a")}, {showA}, arrow(var("a"), con("String"))), {plain("a")}, {showA}, {var("a")}, con("String")},
      {arrow(var("a"), forall({plain("b")}, {}, arrow(var("b"), var("c")))), {plain("b")}, {}, {var("a"), var("b")},
       var("c")},
      // Parentheses and signatures are not looked through.
      {th::ParensT{arrow(var("a"), var("b"))}, {}, {}, {}, th::ParensT{arrow(var("a"), var("b"))}},
      {arrow(var("a"), sig(arrow(var("b"), var("c")), star())), {}, {}, {var("a")}, sig(arrow(var("b"), var("c")), star())},
      {con("Int"), {}, {}, {}, con("Int")},
  };
  for (const Case& c : cases) {
    const D::FunctionTypeSplit split = D::splitFunctionType(c.type);
    EXPECT_EQ(split.binders, c.binders) << th::pprint(c.type);
    EXPECT_EQ(split.context, c.context) << th::pprint(c.type);
    EXPECT_EQ(split.arguments, c.arguments) << th::pprint(c.type);
    EXPECT_EQ(split.result, c.result) << th::pprint(c.type);
  }
}

// Resolution on types nested `deepNesting` levels, on a small stack (see Support.hpp).
TEST(Synonyms, DeepTypes) {
  // The table of cases lives inside this lambda so that its deep types are also destroyed on the
  // small stack.
  withSmallStack([] {
    const Type maybeA = app(con("Maybe"), var("a"));
    struct Case {
      Type type;
      Type expected;
    };
    // Each case is deep in a different direction: along the results of arrows, along arguments,
    // along arguments with two expansions per level (U to T to Maybe), and along the function side
    // of applications. In the last, F takes no parameters, so all `deepNesting` arguments are
    // carried over to Either.
    const std::vector<Case> cases = {
        {deepArrows(deepNesting, app(con("T"), var("a")), var("a")), deepArrows(deepNesting, maybeA, var("a"))},
        {deepNest(deepNesting, con("T"), con("Int")), deepNest(deepNesting, con("Maybe"), con("Int"))},
        {deepNest(deepNesting, con("U"), con("Int")), deepNest(deepNesting, con("Maybe"), con("Int"))},
        {deepApplications(deepNesting, con("F"), var("a")), deepApplications(deepNesting, con("Either"), var("a"))},
    };
    for (const Case& c : cases) {
      th::InMemoryQuasi module = sampleModule();
      // The optional lets the lambda hand its result out, so the comparison can follow once the
      // resolution has finished.
      std::optional<Type> result;
      withSmallStack([&] { result = D::resolveTypeSynonyms(c.type).run(module); });
      EXPECT_TRUE(*result == c.expected);  // (a failure would print both types in full)
    }
  });
}

}  // namespace synonyms_test
}  // namespace declshape_test
