// Typed-code conversion, the quote and splice helpers, and the quotation-only adapter.
#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <functional>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "Quoteshim/Syntax.hpp"
#include "platform/Error.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/RecordingQuasi.hpp"
#include "testing/Errors.hpp"

namespace syntax_test {

using namespace platform::th;
using namespace Quoteshim::Syntax;
using platform::Maybe;
using platform::Unit;
using platform::unit;

// A quotation monad that offers fresh names and nothing else, and records the texts asked for.
class RecordingQuote : public Quote {
 public:
  // The text is stored before the size is read, so uniques start at 1: asking for "a" and then "b"
  // gives "a" with 1 and "b" with 2. The unique counts requests on this object whatever their
  // text, which lets the tests read the order of effects from it.
  Name newName(const std::string& base) override {
    asked.push_back(base);
    return mkNameU(base, asked.size());
  }
  // Texts in the order of the requests, repeats included. The size doubles as the latest unique,
  // so removing entries would make uniques repeat.
  std::vector<std::string> asked;
};

// What an action yields on a fresh recording quotation object, and the names it asked for.
template <class I, class T>
  requires std::derived_from<RecordingQuote, I>
std::pair<T, std::vector<std::string>> runFresh(const Action<I, T>& action) {
  // A new object for each call restarts the uniques at 1, so two runs of the same action can be
  // compared for equality.
  RecordingQuote on;
  // The action has to run before `asked` is read for the pair, since running it is what fills the
  // list.
  T result = action.run(on);
  return {std::move(result), on.asked};
}

// Typed code whose action makes a fresh name and yields the variable of that name.
template <class I>
Code<I, int> freshVariable(std::string base) {
  // The name is made when the action runs, not when the code is built. The lambda keeps its own
  // `base` and does not change it, so each run asks for the same text again.
  return liftCode(Action<I, TExp<int>>([base = std::move(base)](I& on) { return TExp<int>{VarE{on.newName(base)}}; }));
}

// `unique` is the place of the request on its object: `variable("b", 2)` is the result when "b" is
// the second name asked for.
Exp variable(const std::string& base, std::uint64_t unique) { return VarE{mkNameU(base, unique)}; }

// ---------------------------------------------------------------------------------------------
// Typed-code conversion

TEST(IsCode, TypedCodeConvertsToItselfBothWays) {
  const Code<RecordingQuote, int> code = freshVariable<RecordingQuote>("x");
  const auto expected = runFresh(examineCode(code));

  const auto there = toCode<RecordingQuote, int>(code);
  const auto back = fromCode<Code<RecordingQuote, int>>(there);
  // Code is compared by running it: equal pairs mean the same expression and the same requests, so
  // a conversion that ran the action twice would show as a longer list.
  EXPECT_EQ(runFresh(examineCode(there)), expected);
  EXPECT_EQ(runFresh(examineCode(back)), expected);
  EXPECT_EQ(runFresh(examineCode(toCode<RecordingQuote, int>(fromCode<Code<RecordingQuote, int>>(code)))), expected);
}

TEST(IsCode, AQActionYieldingATypedExpressionIsTypedCodeOverQuasi) {
  static_assert(HasIsCode<Quasi, int, Q<TExp<int>>>);
  static_assert(!HasIsCode<Quasi, int, Q<TExp<bool>>>);  // the types must agree
  // The record for `Q` exists for `Quasi` alone. Elsewhere the primary template stays incomplete,
  // `sizeof` of it is ill-formed, and the concept is false instead of the build failing.
  static_assert(!HasIsCode<RecordingQuote, int, Q<TExp<int>>>);

  const Q<TExp<int>> action = newName("x").fmap([](const Name& x) { return TExp<int>{VarE{x}}; });
  const Code<Quasi, int> code = toCode<Quasi, int>(action);
  const Q<TExp<int>> back = fromCode<Q<TExp<int>>>(code);
  const Code<Quasi, int> again = toCode<Quasi, int>(back);

  // The list holds the original action, its converted form and both steps of the round trip. The
  // objects are built inside the loop, so each pass expects "x" with unique 1.
  for (const Q<TExp<int>>& each : {action, examineCode(code), back, examineCode(again)}) {
    InMemoryQuasi answering({});
    RecordingQuasi on(answering);
    EXPECT_EQ(each.run(on).unType, variable("x", 1));
    EXPECT_EQ(on.operations(), std::vector<std::string>{"qNewName"});
  }
}

// ---------------------------------------------------------------------------------------------
// Quote helpers

// The helpers that lift a value give the platform's expressions, and the typed ones, taken
// apart, the same expression; `liftTypedFromUntypedSplice` gives it too.
template <class T>
void expectLiftsAgree(const T& value) {
  // The trace shows the printed expression, so a failure in this shared template can be matched to
  // the value that caused it.
  SCOPED_TRACE(pprint(runFresh(lift(value)).first));
  const auto expected = runFresh(lift(value));
  EXPECT_EQ(runFresh(liftQuote<RecordingQuote>(value)), expected);
  EXPECT_EQ(runFresh(unTypeSplice(liftTypedQuote<RecordingQuote>(value))), expected);
  EXPECT_EQ(runFresh(unTypeSplice(liftTypedFromUntypedSplice<RecordingQuote>(value))), expected);
  // With no interface named, the code is over `Quote`. `runFresh` accepts it because
  // `RecordingQuote` derives from `Quote`.
  EXPECT_EQ(runFresh(unTypeSplice(liftTypedFromUntypedSplice(value))), expected);  // over Quote
}

// The helpers are measured against `lift` itself, so these cases check agreement and do not pin
// the shape of any expression. The values cover plain, nested, paired and non-ASCII data.
TEST(QuoteHelpers, LiftedExpressionsAgree) {
  expectLiftsAgree(42);
  expectLiftsAgree(std::string("a\"b"));
  expectLiftsAgree(Maybe<std::vector<bool>>(std::vector<bool>{true, false}));
  expectLiftsAgree(std::make_pair(platform::Integer(-7), char32_t{U'λ'}));
  expectLiftsAgree(std::make_tuple(unit, 1u, std::string()));
}

TEST(QuoteHelpers, LiftStringGivesAStringLiteral) {
  // The expected literal holds the same non-ASCII text, so a helper that escaped or altered it
  // would fail here.
  EXPECT_EQ(runFresh(liftStringQuote<RecordingQuote>("héllo")).first, Exp(LitE{StringL{"héllo"}}));
  EXPECT_EQ(runFresh(liftStringQuote("")).first, Exp(LitE{StringL{""}}));
}

TEST(QuoteHelpers, TypingAndUntypingKeepTheExpressionAndTheEffects) {
  const Action<RecordingQuote, Exp> untyped = unTypeCode(freshVariable<RecordingQuote>("y"));
  // The code was typed as `int` and is now taken as `bool`. The coercion is unchecked, so this is
  // accepted, and what must survive is the expression and the one request for "y".
  const Action<RecordingQuote, TExp<bool>> typed = unsafeTExpCoerceQuote<bool>(untyped);
  const std::pair<Exp, std::vector<std::string>> expected{variable("y", 1), {"y"}};

  EXPECT_EQ(runFresh(unTypeQQuote(typed)), expected);
  // This result is a `TExp<bool>`, while `expected` holds an `Exp`, so the two halves are compared
  // separately after taking the typed expression apart.
  const auto [typedResult, asked] = runFresh(typed);
  EXPECT_EQ(typedResult.unType, expected.first);
  EXPECT_EQ(asked, expected.second);
  EXPECT_EQ(runFresh(unTypeSplice(unsafeSpliceCoerce<bool>(untyped))), expected);
}

// ---------------------------------------------------------------------------------------------
// Splice helpers

TEST(SpliceHelpers, BindAndJoinRunTheirPartsInOrder) {
  using I = RecordingQuote;
  const Action<I, Name> first = Action<I, Name>([](I& on) { return on.newName("a"); });
  // `first` runs before this function is called, so "a" has unique 1 and "b" gets 2. The inner
  // lambda copies `a` because it runs later, after this function has returned its code.
  const auto bound = bindSplice(first, [](const Name& a) {
    return liftCode(examineCode(freshVariable<I>("b")).fmap([a](const TExp<int>& b) {
      return TExp<int>{AppE{VarE{a}, b.unType}};
    }));
  });
  static_assert(std::is_same_v<decltype(bound), const Code<I, int>>);
  EXPECT_EQ(runFresh(unTypeSplice(bound)),
            (std::pair<Exp, std::vector<std::string>>{AppE{variable("a", 1), variable("b", 2)}, {"a", "b"}}));

  // The result of `first` is dropped but its effect is not: "a" still uses up unique 1, so the
  // variable yielded is "c" with 2.
  const Code<I, int> sequenced = bindSplice_(first, freshVariable<I>("c"));
  EXPECT_EQ(runFresh(unTypeSplice(sequenced)),
            (std::pair<Exp, std::vector<std::string>>{variable("c", 2), {"a", "c"}}));

  // Running this action by itself would ask for "a" and yield code that has not run. `joinSplice`
  // also runs that code on the same object, which is why "d" gets 2.
  const Action<I, Code<I, int>> makesCode = first.fmap([](const Name&) { return freshVariable<I>("d"); });
  EXPECT_EQ(runFresh(unTypeSplice(joinSplice(makesCode))),
            (std::pair<Exp, std::vector<std::string>>{variable("d", 2), {"a", "d"}}));
}

TEST(SpliceHelpers, LiftAndExamineAreInverse) {
  const Action<RecordingQuote, TExp<int>> action = examineCode(freshVariable<RecordingQuote>("x"));
  const auto expected = runFresh(action);
  EXPECT_EQ(runFresh(examineSplice(liftSplice(action))), expected);
}

TEST(SpliceHelpers, ExpToSpliceYieldsItsExpressionWithNoEffect) {
  // The name is made with `mkName`, so the expression can be built with no quotation object and no
  // request.
  const TExp<int> typed{AppE{VarE{mkName("negate")}, LitE{IntegerL{platform::Integer(3)}}}};
  EXPECT_EQ(runFresh(examineSplice(expToSplice<RecordingQuote>(typed))),
            (std::pair<TExp<int>, std::vector<std::string>>{typed, {}}));

  InMemoryQuasi answering({});
  RecordingQuasi on(answering);
  EXPECT_EQ(examineSplice(expToSplice<Quasi>(typed)).run(on), typed);
  // An empty log shows that the action called no operation of the full interface, not merely that
  // it made no names.
  EXPECT_TRUE(on.calls().empty());
}

TEST(SpliceHelpers, HoistAppliesOnlyTheTransformation) {
  // Two counters keep hoisting apart from running: the first counts uses of the transformation,
  // the second counts runs of the code's action.
  int transformations = 0;
  int runs = 0;
  const Code<RecordingQuote, int> code = liftCode(Action<RecordingQuote, TExp<int>>([&runs](RecordingQuote& on) {
    ++runs;
    return TExp<int>{VarE{on.newName("x")}};
  }));
  // The parameter is generic because a transformation must accept an action of any result type.
  // Returning the action as it stands makes the hoisted code comparable with the original.
  const auto identity = [&transformations](const auto& action) {
    ++transformations;
    return action;
  };
  const Code<RecordingQuote, int> hoisted = hoistSplice(identity, code);
  EXPECT_EQ(transformations, 1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(runFresh(examineSplice(hoisted)), runFresh(examineSplice(code)));
  // The comparison above ran the hoisted code once and the original once. Both reach the same
  // counting lambda, so the total is 2.
  EXPECT_EQ(runs, 2);
  // Still 1 after the runs: the transformation was applied while hoisting and is not repeated when
  // the hoisted code runs.
  EXPECT_EQ(transformations, 1);
}

TEST(SpliceHelpers, HoistMovesCodeToAnotherMonad) {
  // Typed code over the full interface, moved to a quotation monad through the adapter.
  const Code<Quasi, int> overQ = liftCode(newName("z").fmap([](const Name& z) { return TExp<int>{VarE{z}}; }));
  // The transformation turns a `Q` action into one over `RecordingQuote`, so the monad in the
  // code's type changes with it. The name "z" then reaches the recording object through the
  // adapter and gets unique 1.
  const Code<RecordingQuote, int> overQuote =
      hoistSplice([](const auto& action) { return unsafeQToQuote<RecordingQuote>(action); }, overQ);
  EXPECT_EQ(runFresh(unTypeSplice(overQuote)), (std::pair<Exp, std::vector<std::string>>{variable("z", 1), {"z"}}));
}

// ---------------------------------------------------------------------------------------------
// Quotation-only adapter

// Two fresh names and an expression built from them.
Q<Exp> twoNamesAndALambda() {
  // `f` is copied into the inner lambda, which runs only after the second name is made. The
  // explicit `Exp` result makes the action yield the general expression type and not a bare
  // `LamE`.
  return newName("f").bind([](const Name& f) {
    return newName("x").fmap([f](const Name& x) -> Exp { return LamE{{VarP{f}, VarP{x}}, AppE{VarE{f}, VarE{x}}}; });
  });
}

TEST(Adapter, FreshNamesComeFromTheQuotationObject) {
  const Exp expected = LamE{{VarP{mkNameU("f", 1)}, VarP{mkNameU("x", 2)}}, AppE{variable("f", 1), variable("x", 2)}};
  EXPECT_EQ(runFresh(unsafeQToQuote<RecordingQuote>(twoNamesAndALambda())),
            (std::pair<Exp, std::vector<std::string>>{expected, {"f", "x"}}));

  // Over a full compile-time interface, too, only its fresh names are used.
  InMemoryQuasi answering({});
  RecordingQuasi on(answering);
  // `Quasi` is itself a quotation interface, so it may serve as the object underneath. The adapter
  // calls its `newName`, and the log below shows these requests arriving as `qNewName`.
  EXPECT_EQ(unsafeQToQuote<Quasi>(twoNamesAndALambda()).run(on), expected);
  EXPECT_EQ(on.calls(), (std::vector<RecordingQuasi::Call>{{"qNewName", "f"}, {"qNewName", "x"}}));
}

TEST(Adapter, AnActionReachingNoRaisingOperationRunsToItsValue) {
  EXPECT_EQ(runFresh(unsafeQToQuote<RecordingQuote>(Q<int>::pure(7))),
            (std::pair<int, std::vector<std::string>>{7, {}}));

  // Names, lifted values and syntax: everything a quotation monad offers.
  const Q<Exp> applied = newName("f").bind([](const Name& f) {
    return lift(3).fmap([f](const Exp& three) { return Exp(AppE{VarE{f}, three}); });
  });
  // Lifting 3 gives an integer literal and needs no name, so "f" is the single request and has
  // unique 1.
  EXPECT_EQ(
      runFresh(unsafeQToQuote<RecordingQuote>(applied)),
      (std::pair<Exp, std::vector<std::string>>{AppE{variable("f", 1), LitE{IntegerL{platform::Integer(3)}}}, {"f"}}));
}

// One case of the table below: the name the error text must end with, and a call that reaches the
// operation on a given object.
struct RaisingEntry {
  std::string name;
  std::function<void(RecordingQuote&)> run;
};

// Hides the result type, so that actions yielding different types fit in one table; a result would
// be dropped. The captured action is copied at each call, so an entry can be run again.
template <class T>
std::function<void(RecordingQuote&)> through(Q<T> action) {
  return [action = std::move(action)](RecordingQuote& on) { unsafeQToQuote<RecordingQuote>(action).run(on); };
}

// Must match the text in `qtqError` exactly, including the space at the end, since the tests
// append the operation's name directly.
const std::string adapterError = "`unsafeQToQuote` does not support code that uses ";

TEST(Adapter, EveryOtherOperationRaisesNamingItselfFromOneCallSite) {
  // No action handed to an operation runs.
  bool ranSomething = false;
  // `marks` serves the operations that take input/output and `marksWhenRun` those that take a `Q`
  // action. Both set the one flag that is checked after the loop.
  const auto marks = [&ranSomething] { ranSomething = true; };
  const Q<Unit> marksWhenRun([&ranSomething](Quasi&) {
    ranSomething = true;
    return unit;
  });
  const Name name = mkName("T");
  // Each row pairs the name in the error with a platform function that leads to it, and the two
  // can differ: `reportWarning` arrives at `qReport` and `lookupValueName` at `qLookupName`.
  const std::vector<RaisingEntry> entries = {
      {"MonadFail.fail", through(fail<int>("a message that is dropped"))},
      {"liftIO", through(platform::th::liftIO(marks))},
      {"qReport", through(reportWarning("w"))},
      {"qRecover", through(recover(marksWhenRun, marksWhenRun))},
      {"qLookupName", through(lookupValueName("x"))},
      {"qReify", through(reify(name))},
      {"qReifyFixity", through(reifyFixity(name))},
      {"qReifyType", through(reifyType(name))},
      {"qReifyInstances", through(reifyInstances(name, {}))},
      {"qReifyRoles", through(reifyRoles(name))},
      {"qReifyAnnotations", through(reifyAnnotations<int>(AnnLookupName{name}))},
      {"qReifyModule", through(reifyModule(Module{"p", "M"}))},
      {"qReifyConStrictness", through(reifyConStrictness(name))},
      {"qLocation", through(location())},
      {"qRunIO", through(runIO(marks))},
      {"qGetPackageRoot", through(getPackageRoot())},
      {"qAddDependentFile", through(addDependentFile("f"))},
      {"qAddTempFile", through(addTempFile(".c"))},
      {"qAddTopDecls", through(addTopDecls({}))},
      {"qAddForeignFilePath", through(addForeignFilePath(LangC, "f.c"))},
      {"qAddModFinalizer", through(addModFinalizer(marksWhenRun))},
      {"qAddCorePlugin", through(addCorePlugin("P"))},
      {"qGetQ", through(getQ<int>())},
      {"qPutQ", through(putQ(1))},
      {"qIsExtEnabled", through(isExtEnabled(Extension{"GADTs"}))},
      {"qExtsEnabled", through(extsEnabled())},
      {"qPutDoc", through(putDoc(ModuleDoc{}, "doc"))},
      {"qGetDoc", through(getDoc(ModuleDoc{}))},
  };
  // The adapter overrides 29 operations, and `qNewName` is the one that does not raise, which
  // leaves 28. A further raising override needs a row and a new count here.
  ASSERT_EQ(entries.size(), 28u);

  platform::CallStack site;
  try {
    // A direct call, with no adapter involved, supplies the reference call stack that the errors
    // of all the entries must equal.
    qtqError("something");
  } catch (const platform::ErrorCall& e) {
    EXPECT_EQ(e.message(), adapterError + "something");
    site = e.callStack();
  }
  // This must stop the test when it fails, because the checks below index the first entry.
  ASSERT_EQ(site.size(), 1u);
  EXPECT_EQ(site[0].function, "error");
  EXPECT_EQ(site[0].package, "quoteshim");
  EXPECT_EQ(site[0].module, "Quoteshim.Syntax");
  EXPECT_EQ(site[0].file, "src/Quoteshim/Syntax.cpp");
  // The line is only required to be positive, as its exact number moves whenever the source above
  // it is edited.
  EXPECT_GT(site[0].startLine, 0);

  for (const RaisingEntry& entry : entries) {
    // Names made before the raising operation stay made; nothing after it runs.
    RecordingQuote on;
    try {
      // This name goes through an adapter of its own over the same object, which gives the entry
      // an earlier effect that must outlast its error.
      unsafeQToQuote<RecordingQuote>(Q<Name>(newName("before"))).run(on);
      entry.run(on);
      // Reached only when an entry returns without raising; the checks in the handler would
      // otherwise be skipped and the case would pass.
      ADD_FAILURE() << entry.name << " returned";
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(e.message(), adapterError + entry.name);
      EXPECT_EQ(e.callStack(), site) << entry.name;
    }
    EXPECT_EQ(on.asked, std::vector<std::string>{"before"}) << entry.name;
  }
  EXPECT_FALSE(ranSomething);
}

TEST(Adapter, RaisesBeforeRecoveryCanCatchAndAfterEarlierEffects) {
  // `recover` over the adapter raises even for an action that would succeed, and the error is a
  // programming error, not the monad's failure, so no outer recovery of the caller catches it.
  const Q<int> action = newName("a").then(recover(Q<int>::pure(1), Q<int>::pure(2)));
  RecordingQuote on;
  // "a" is made and recorded first. `recover` then calls the adapter's `qRecover`, which raises
  // before either `pure(1)` or `pure(2)` is run.
  EXPECT_EQ(testing_support::errorText([&] { unsafeQToQuote<RecordingQuote>(action).run(on); }),
            adapterError + "qRecover");
  EXPECT_EQ(on.asked, std::vector<std::string>{"a"});
}

TEST(Adapter, BuildingItRaisesNothing) {
  RecordingQuote on;
  QuoteToQuasiAdapter adapter(on);
  const Q<int> failing = fail<int>("m");  // built, not run
  // Wrapping only stores the failing action. The error appears at the last line of the test, when
  // `adapted` runs and reaches `fail`.
  const Action<RecordingQuote, int> adapted = unsafeQToQuote<RecordingQuote>(failing);
  EXPECT_EQ(adapter.qNewName("n"), mkNameU("n", 1));
  // `newName` on the adapter ends at the same object as `qNewName`, so the numbering carries on:
  // "n" took 1 and "m" gets 2.
  EXPECT_EQ(adapter.newName("m"), mkNameU("m", 2));
  EXPECT_EQ(testing_support::errorText([&] { adapted.run(on); }), adapterError + "MonadFail.fail");
}

// ---------------------------------------------------------------------------------------------
// The wrapper

TEST(QuoteToQuasi, WrappingChangesNothing) {
  using I = RecordingQuote;
  const Action<I, Exp> action = examineCode(freshVariable<I>("w")).fmap([](const TExp<int>& t) { return t.unType; });
  EXPECT_EQ(runFresh(unQTQ(QTQ(action))), runFresh(action));
  // The tag is what selects the functor, applicative and monad specialisations, so a wrapper that
  // mapped to another tag would not find them.
  static_assert(std::is_same_v<platform::TagOf<QuoteToQuasi<I, int>>, QuoteToQuasi_<I>>);
}

TEST(QuoteToQuasi, InterfacesAreThoseOfTheQuotationMonad) {
  using I = RecordingQuote;
  using Tag = QuoteToQuasi_<I>;
  // Builds a wrapped computation that asks for one name. The text is captured by value because the
  // action runs after this call has ended.
  const auto name = [](std::string base) { return QTQ(Action<I, Name>([base](I& on) { return on.newName(base); })); };
  const auto baseText = [](const Name& n) { return nameBase(n); };

  EXPECT_EQ(runFresh(unQTQ(platform::Functor<Tag>::fmap(baseText, name("a")))).first, "a");
  // The result becomes 5, yet "a" is still asked for: replacing a result does not remove the
  // effect.
  EXPECT_EQ(runFresh(unQTQ(platform::Functor<Tag>::replace(5, name("a")))),
            (std::pair<int, std::vector<std::string>>{5, {"a"}}));

  using Applicative = platform::Applicative<Tag>;
  EXPECT_EQ(runFresh(unQTQ(Applicative::pure(3))), (std::pair<int, std::vector<std::string>>{3, {}}));
  const auto both =
      Applicative::liftA2([](const Name& a, const Name& b) { return nameBase(a) + nameBase(b); }, name("a"), name("b"));
  // The texts are joined in argument order and the requests follow the same order, so swapped
  // effects would fail even with the right text.
  EXPECT_EQ(runFresh(unQTQ(both)), (std::pair<std::string, std::vector<std::string>>{"ab", {"a", "b"}}));
  const auto applied = Applicative::ap(Applicative::pure(std::function<std::string(const Name&)>(baseText)), name("c"));
  EXPECT_EQ(runFresh(unQTQ(applied)).first, "c");
  // The second result is kept, and its unique 2 shows that the first computation ran before it.
  EXPECT_EQ(runFresh(unQTQ(Applicative::then(name("a"), name("b")))).first, mkNameU("b", 2));
  // Here the first result is kept, while the list shows that the second computation still ran.
  EXPECT_EQ(runFresh(unQTQ(Applicative::before(name("a"), name("b")))),
            (std::pair<Name, std::vector<std::string>>{mkNameU("a", 1), {"a", "b"}}));

  using Monad = platform::Monad<Tag>;
  // The continuation returns a wrapper and not a bare action; `bind` takes the action out of it
  // before handing it to the inner monad. `name` is copied so that it can be called at that point.
  const auto chained = Monad::bind(name("a"), [name](const Name& a) {
    return platform::Functor<Tag>::fmap([a](const Name& b) { return nameBase(a) + nameBase(b); }, name("b"));
  });
  EXPECT_EQ(runFresh(unQTQ(chained)), (std::pair<std::string, std::vector<std::string>>{"ab", {"a", "b"}}));
  EXPECT_EQ(runFresh(unQTQ(Monad::then(name("a"), name("b")))).second, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(runFresh(unQTQ(Monad::return_(8))).first, 8);
}

}  // namespace syntax_test
