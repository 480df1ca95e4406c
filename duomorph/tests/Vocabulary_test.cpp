// The generator's options, its class and method tables, the quoted names of generated code and
// the constant functions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/InMemoryQuasi.hpp"

namespace duomorph_test {
namespace vocabulary_test {

using TH::Options;

// The printing and reading tests share these two texts, so both directions are held to the same
// spelling and spacing.
const std::string falseText = "Options {emptyCaseBehavior = False}";
const std::string trueText = "Options {emptyCaseBehavior = True}";

// showsPrec appends to the string it is given. Starting from an empty one for each call lets the
// result be compared directly.
std::string showsPrecOf(int d, const Options& options) {
  std::string out;
  platform::showsPrec(d, options, out);
  return out;
}

TEST(Options, DefaultsToFalse) {
  EXPECT_FALSE(TH::defaultOptions.emptyCaseBehavior);
  EXPECT_EQ(TH::defaultOptions, Options{false});
}

// The order is that of the flag, with false before true.
TEST(Options, EqualityAndOrderAreTheFlags) {
  EXPECT_TRUE(platform::eq(Options{true}, Options{true}));
  EXPECT_FALSE(platform::eq(Options{false}, Options{true}));
  EXPECT_EQ(platform::compare(Options{false}, Options{true}), platform::Ordering::LT);
  EXPECT_EQ(platform::compare(Options{true}, Options{false}), platform::Ordering::GT);
  EXPECT_EQ(platform::compare(Options{true}, Options{true}), platform::Ordering::EQ);
}

// The parentheses appear between precedence 10 and 11, so both sides of that step are tested. List
// elements print without them and are separated by a comma with no space.
TEST(Options, PrintsAsARecordParenthesisedFromPrecedenceEleven) {
  EXPECT_EQ(platform::show(TH::defaultOptions), falseText);
  EXPECT_EQ(platform::show(Options{true}), trueText);
  EXPECT_EQ(showsPrecOf(10, TH::defaultOptions), falseText);
  EXPECT_EQ(showsPrecOf(11, TH::defaultOptions), "(" + falseText + ")");
  const platform::List<Options> both = platform::fromVector(std::vector<Options>{Options{false}, Options{true}});
  EXPECT_EQ(platform::show(both), "[" + falseText + "," + trueText + "]");
}

// Reading works on tokens, so spaces are optional and parentheses may surround the whole record or
// just the field value. The field is required even though a default exists, and it must be named,
// so both an empty record and a positional value are rejected. The misspelled field and the
// missing closing brace give Nothing as well.
TEST(Options, ReadsTheRecordFormWithAnyParentheses) {
  struct Case {
    std::string text;
    platform::Maybe<Options> expected;
  };
  const std::vector<Case> cases = {
      {falseText, Options{false}},
      {trueText, Options{true}},
      {"(" + falseText + ")", Options{false}},
      {" ((" + trueText + ")) ", Options{true}},
      {"Options{emptyCaseBehavior=True}", Options{true}},
      {"Options {emptyCaseBehavior = (True)}", Options{true}},
      {"Options {}", platform::Nothing},
      {"Options False", platform::Nothing},
      {"Options {emptyCaseBehavior = False", platform::Nothing},
      {"Options {emptyCaseBehaviour = False}", platform::Nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::readMaybe<Options>(c.text), c.expected) << c.text;
  const auto both = platform::readMaybe<platform::List<Options>>("[" + falseText + "," + trueText + "]");
  // Must stop the test on failure, because the next line dereferences the result.
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(platform::toVector(*both), (std::vector<Options>{Options{false}, Options{true}}));
}

// readsPrec returns a list of parses, so one entry means success and none means failure. At 12 the
// bare record no longer fits, but parentheses reset the precedence inside them and it reads again.
// Printing already adds parentheses at 11, where reading still accepts the bare form.
TEST(Options, TheBareFormReadsUpToPrecedenceEleven) {
  EXPECT_EQ(platform::readsPrec<Options>(11, falseText).size(), 1u);
  EXPECT_TRUE(platform::readsPrec<Options>(12, falseText).empty());
  EXPECT_EQ(platform::readsPrec<Options>(12, "(" + falseText + ")").size(), 1u);
}

TEST(Options, PrintedFormsReadBack) {
  for (const Options options : {Options{false}, Options{true}}) {
    // Precedence 0 gives the bare text and 11 the parenthesised one, so both printed shapes are
    // read back for both flag values.
    for (const int d : {0, 11}) EXPECT_EQ(platform::read<Options>(showsPrecOf(d, options)), options) << d;
  }
}

// The vectors are compared in order, so Bifoldr has to come before BifoldMap. Bifoldable is the
// one class here with two methods.
TEST(Tables, ClassesAndTheirMethods) {
  EXPECT_EQ(TH::classMethods(TH::Bifunctor), std::vector<TH::BiFun>{TH::Bimap});
  EXPECT_EQ(TH::classMethods(TH::Bifoldable), (std::vector<TH::BiFun>{TH::Bifoldr, TH::BifoldMap}));
  EXPECT_EQ(TH::classMethods(TH::Bitraversable), std::vector<TH::BiFun>{TH::Bitraverse});
  EXPECT_EQ(TH::classTypeName(TH::Bifunctor), I::bifunctorTypeName());
  EXPECT_EQ(TH::classTypeName(TH::Bifoldable), I::bifoldableTypeName());
  EXPECT_EQ(TH::classTypeName(TH::Bitraversable), I::bitraversableTypeName());
}

// Every row ties a method to its class and to the functions used for one and two type arguments.
// For Bimap, arity 1 gives fmap and arity 2 gives bimap, the method's own name.
TEST(Tables, MethodProperties) {
  struct Case {
    TH::BiFun method;
    TH::BiClass biClass;
    // These fields are references, so the rows must be filled from functions that return a
    // reference to a lasting constant. A name returned by value would be gone once the table was
    // built.
    const Name& name;
    const Name& forOneArgument;
  };
  const std::vector<Case> cases = {
      {TH::Bimap, TH::Bifunctor, I::bimapValName(), I::fmapValName()},
      {TH::Bifoldr, TH::Bifoldable, I::bifoldrValName(), I::foldrValName()},
      {TH::BifoldMap, TH::Bifoldable, I::bifoldMapValName(), I::foldMapValName()},
      {TH::Bitraverse, TH::Bitraversable, I::bitraverseValName(), I::traverseValName()},
  };
  for (const Case& c : cases) {
    const std::string what = th::nameBase(c.name);
    EXPECT_EQ(TH::methodClass(c.method), c.biClass) << what;
    EXPECT_EQ(TH::methodName(c.method), c.name) << what;
    EXPECT_EQ(TH::methodFunctionForArity(c.method, 1), c.forOneArgument) << what;
    EXPECT_EQ(TH::methodFunctionForArity(c.method, 2), c.name) << what;
  }
}

// The values lie on both sides of the supported 1 and 2, and one is negative, so its sign has to
// show in the message: "Unsupported arity: -1". All three report the same call site.
TEST(Tables, AnyOtherArityRaisesWithItsCallSite) {
  const platform::CallSite site{"error", "duomorph", "Data.Duomorph.TH", "src/Data/Duomorph/TH", 1009, 14, 1009, 19};
  for (const platform::Int arity : {platform::Int(0), platform::Int(3), platform::Int(-1)}) {
    try {
      TH::methodFunctionForArity(TH::Bifoldr, arity);
      // A normal return would bypass the handler's checks, so it has to be recorded as a failure
      // here.
      ADD_FAILURE() << "no error for arity " << arity;
    } catch (const platform::ErrorCall& error) {
      EXPECT_EQ(error.message(), "Unsupported arity: " + std::to_string(arity));
      EXPECT_EQ(error.callStack(), platform::CallStack{site});
    }
  }
}

// The constructor is built with its package and module, yet the message must show MkT alone. The
// template argument just fixes the result type of the computation, which fails before giving any
// expression.
TEST(Tables, OutOfPlaceFailureNamesTheConstructorByItsBaseName) {
  th::InMemoryQuasi module({});
  const Name constructor = th::mkNameG_d("main", "Main", "MkT");
  EXPECT_EQ(failureOf(TH::outOfPlaceTypeVariableError<th::Exp>(constructor), module),
            "Constructor \u2018MkT\u2018 must only use its last two type variable(s) within the last two argument(s) of "
            "a data type");
}

TEST(QuotedNames, EachHasItsOccurrenceNameSpacePackageAndModule) {
  struct Case {
    // The function is stored rather than its result, so that the loop can call it twice and
    // compare the addresses it returns.
    const Name& (*name)();
    th::NameSpace space;
    const char* occurrence;
    const char* package;
    const char* module;
  };
  const char* internal = "Data.Duomorph.TH.Internal";
  // The module recorded is the one that defines the entity, which can differ from the one people
  // import. For example, coerce is usually imported from Data.Coerce but is recorded under
  // GHC.Prim. The name space separates variables, data constructors, and types or classes, so Endo
  // and appEndo belong to different ones.
  const std::vector<Case> cases = {
      {I::bimapConstValName, th::VarName, "bimapConst", "duomorph", internal},
      {I::bifoldrConstValName, th::VarName, "bifoldrConst", "duomorph", internal},
      {I::bifoldMapConstValName, th::VarName, "bifoldMapConst", "duomorph", internal},
      {I::bitraverseConstValName, th::VarName, "bitraverseConst", "duomorph", internal},
      {I::bimapValName, th::VarName, "bimap", "base", "Data.Bifunctor"},
      {I::bifoldrValName, th::VarName, "bifoldr", "base", "Data.Bifoldable"},
      {I::bifoldMapValName, th::VarName, "bifoldMap", "base", "Data.Bifoldable"},
      {I::bitraverseValName, th::VarName, "bitraverse", "base", "Data.Bitraversable"},
      {I::fmapValName, th::VarName, "fmap", "base", "GHC.Base"},
      {I::foldrValName, th::VarName, "foldr", "base", "Data.Foldable"},
      {I::foldMapValName, th::VarName, "foldMap", "base", "Data.Foldable"},
      {I::traverseValName, th::VarName, "traverse", "base", "Data.Traversable"},
      {I::pureValName, th::VarName, "pure", "base", "GHC.Base"},
      {I::apValName, th::VarName, "<*>", "base", "GHC.Base"},
      {I::liftA2ValName, th::VarName, "liftA2", "base", "GHC.Base"},
      {I::memptyValName, th::VarName, "mempty", "base", "GHC.Base"},
      {I::mappendValName, th::VarName, "mappend", "base", "GHC.Base"},
      {I::coerceValName, th::VarName, "coerce", "ghc-prim", "GHC.Prim"},
      {I::seqValName, th::VarName, "seq", "ghc-prim", "GHC.Prim"},
      {I::errorValName, th::VarName, "error", "base", "GHC.Err"},
      {I::idValName, th::VarName, "id", "base", "GHC.Base"},
      {I::composeValName, th::VarName, ".", "base", "GHC.Base"},
      {I::flipValName, th::VarName, "flip", "base", "GHC.Base"},
      {I::appEndoValName, th::VarName, "appEndo", "base", "Data.Semigroup.Internal"},
      {I::getDualValName, th::VarName, "getDual", "base", "Data.Semigroup.Internal"},
      {I::unwrapMonadValName, th::VarName, "unwrapMonad", "base", "Control.Applicative"},
      {I::dualDataName, th::DataName, "Dual", "base", "Data.Semigroup.Internal"},
      {I::endoDataName, th::DataName, "Endo", "base", "Data.Semigroup.Internal"},
      {I::wrapMonadDataName, th::DataName, "WrapMonad", "base", "Control.Applicative"},
      {I::functorTypeName, th::TcClsName, "Functor", "base", "GHC.Base"},
      {I::foldableTypeName, th::TcClsName, "Foldable", "base", "Data.Foldable"},
      {I::traversableTypeName, th::TcClsName, "Traversable", "base", "Data.Traversable"},
      {I::bifunctorTypeName, th::TcClsName, "Bifunctor", "base", "Data.Bifunctor"},
      {I::bifoldableTypeName, th::TcClsName, "Bifoldable", "base", "Data.Bifoldable"},
      {I::bitraversableTypeName, th::TcClsName, "Bitraversable", "base", "Data.Bitraversable"},
  };
  for (const Case& c : cases) {
    const Name& name = c.name();
    // Compares the whole name first. The checks after it take the parts one by one, so a failure
    // shows which part is wrong.
    EXPECT_EQ(name, th::mkNameG(c.space, c.package, c.module, c.occurrence)) << c.occurrence;
    EXPECT_EQ(th::nameBase(name), c.occurrence);
    EXPECT_EQ(th::nameSpace(name), platform::Just(c.space)) << c.occurrence;
    EXPECT_EQ(th::namePackage(name), platform::Just(std::string(c.package))) << c.occurrence;
    EXPECT_EQ(th::nameModule(name), platform::Just(std::string(c.module))) << c.occurrence;
    // Built once: every use gets the same constant.
    EXPECT_EQ(&c.name(), &name) << c.occurrence;
  }
}

TEST(QuotedNames, AreNotTheNamesInScopeWhereCodeIsSpliced) {
  // A module with its own `fmap`: the quoted name still denotes the standard one.
  EXPECT_NE(I::fmapValName(), n("fmap"));
  // The spelling and name space agree here, so it is the package and module that keep the two
  // names apart.
  EXPECT_NE(I::fmapValName(), th::mkNameG_v("main", "Main", "fmap"));
  EXPECT_EQ(th::pprint(I::fmapValName()), "GHC.Base.fmap");
}

// The ignored arguments throw if they are forced, so reaching the end already shows that none was
// needed. The same deferred value goes into all four calls, which lets one check of isEvaluated
// cover them all.
TEST(ConstantFunctions, GiveTheirFirstArgumentAndEvaluateNothingElse) {
  const platform::Lazy<int> failing = platform::Lazy<int>::defer([]() -> int { throw std::runtime_error("forced"); });
  EXPECT_EQ(I::bimapConst(7, failing, failing, failing), 7);
  EXPECT_EQ(I::bifoldrConst(std::string("body"), failing, failing, failing, failing), "body");
  EXPECT_EQ(I::bifoldMapConst(8, failing, failing, failing), 8);
  EXPECT_EQ(I::bitraverseConst(9, failing, failing, failing), 9);
  EXPECT_FALSE(failing.isEvaluated());
  // Plain integers in place of deferred values are accepted, and the call must be usable in a
  // constant expression. If either stopped being true, this line would not compile.
  static_assert(I::bimapConst(1, 2, 3, 4) == 1);
}

}  // namespace vocabulary_test
}  // namespace duomorph_test
