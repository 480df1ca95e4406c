// Deep recursion, stack-safe loops, caller chains, kinds, printing prefixes and traversals that
// stop: the facilities recursive and streaming libraries lean on.
#include <gtest/gtest.h>

#include "testing/SmallStack.hpp"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/DeepRecursion.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadLoop.hpp"
#include "platform/Text/Read.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace recursion_test {

using namespace platform;

// A million levels: far beyond any thread's stack at one frame per level.
constexpr Int deep = 1'000'000;

// A chain of n deferred values, each computed from the one before (a lazy left fold of 1..n).
Lazy<Int> sumChain(Int n) {
  Lazy<Int> acc(Int{0});
  for (Int i = 1; i <= n; ++i) acc = Lazy<Int>::defer([previous = acc, i] { return previous.force() + i; });
  return acc;
}

Int triangle(Int n) { return n * (n + 1) / 2; }

TEST(DeepRecursion, ChainOfDeferredValuesIsForcedAndFreed) {
  Lazy<Int> chain = sumChain(deep);
  EXPECT_EQ(chain.force(), triangle(deep));
  EXPECT_EQ(sumChain(3).force(), 6);
}

TEST(DeepRecursion, UnforcedChainIsFreedInALoop) {
  for (int round = 0; round < 2; ++round) {
    Lazy<Int> chain = sumChain(deep);
    EXPECT_FALSE(chain.isEvaluated());
  }
}

Maybe<Int> countDownInMaybe(Int n) {
  if (n == 0) return Just(Int{0});
  return platform::bind(Maybe<Int>(n), [](Int k) { return countDownInMaybe(k - 1); });
}

TEST(DeepRecursion, NestedBindsInMaybe) { EXPECT_EQ(countDownInMaybe(deep), Just(Int{0})); }

TEST(DeepRecursion, RightFoldWhoseFunctionDemandsTheRest) {
  const List<Int> xs = take(deep, iterate([](Int x) { return x + 1; }, Int{1}));
  const Int total = foldr([](Int x, const Lazy<Int>& rest) { return x + rest.force(); }, Int{0}, xs);
  EXPECT_EQ(total, triangle(deep));
}

// Recursion with large frames through withStackRoom: reaching the bottom needs fresh segments.
template <class F>
[[gnu::noinline]] Int descend(int levels, const F& atBottom) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(levels);
  if (levels == 0) return atBottom() + frame[0];
  return withStackRoom([&] { return descend(levels - 1, atBottom); }) + frame[0] - frame[0];
}

TEST(DeepRecursion, ReenteringACellFromAnotherSegmentIsALoop) {
  // 20000 frames of 4 KiB are far more than a thread's own stack.
  auto self = std::make_shared<Lazy<Int>>(Int{0});
  *self = Lazy<Int>::defer([weak = std::weak_ptr<Lazy<Int>>(self)] {
    return descend(20000, [&] { return weak.lock()->force(); });
  });
  EXPECT_THROW(self->force(), NonTermination);
}

TEST(DeepRecursion, ErrorsRaisedOnASegmentReachTheCaller) {
  const auto fail = [] () -> Int { raise("at the bottom"); };
  try {
    descend(20000, fail);
    FAIL() << "no error";
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "at the bottom");
  }
}

TEST(DeepRecursion, RunsOnOtherThreads) {
  Int result = 0;
  std::thread worker([&] { result = sumChain(1'000'000).force(); });
  worker.join();
  EXPECT_EQ(result, triangle(1'000'000));
}

TEST(DeepRecursion, WithoutSegmentsAnInterruptedCellStaysUnevaluated) {
  const std::size_t usual = maxStackSegments();
  Lazy<Int> chain = sumChain(1'000'000);
  setMaxStackSegments(0);
  try {
    chain.force();
    setMaxStackSegments(usual);
    FAIL() << "no error";
  } catch (const ErrorCall& e) {
    setMaxStackSegments(usual);
    EXPECT_STREQ(e.what(), stackExhaustedMessage);
    EXPECT_STREQ(e.what(), "stack overflow: no memory left for a further stack segment");
  }
  EXPECT_FALSE(chain.isEvaluated());
  EXPECT_EQ(chain.force(), triangle(1'000'000));
}

TEST(PausableRun, PausesAndResumesWhereItPaused) {
  std::vector<int> steps;
  std::unique_ptr<PausableRun> run;
  run = std::make_unique<PausableRun>([&] {
    for (int i = 0; i < 3; ++i) {
      steps.push_back(i);
      run->pause();
    }
    // Deep recursion inside the body still moves to fresh segments.
    steps.push_back(static_cast<int>(descend(20000, [] { return Int{7}; })));
  });
  EXPECT_FALSE(run->paused());
  EXPECT_FALSE(run->resume());
  EXPECT_TRUE(run->paused());
  EXPECT_EQ(steps, (std::vector<int>{0}));
  EXPECT_FALSE(run->resume());
  std::thread other([&] { EXPECT_FALSE(run->resume()); });  // resumed on another thread
  other.join();
  EXPECT_TRUE(run->resume());
  EXPECT_FALSE(run->paused());
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 7}));
  EXPECT_TRUE(run->resume());

  PausableRun failing([] { raise("in the body"); });
  EXPECT_THROW(failing.resume(), ErrorCall);
  EXPECT_TRUE(failing.resume());
}

// Chains the platform builds itself, on a small stack. They also complete at 10^7 links in the
// release build; a right fold that demands the rest holds one frame per element (about 560
// bytes), so 10^7 of them take some 5.6 GB of stack segments: too much for a unit test.
constexpr Int long_ = 1'000'000;

List<Int> upTo(Int n) { return take(n, iterate([](Int x) { return x + 1; }, Int{1})); }

TEST(DeepChains, LazyLeftFoldForcedAndReleased) {
  testing_support::runOnSmallStack([] {
    const auto sum = [](const Lazy<Int>& acc, Int x) { return acc.force() + x; };
    EXPECT_EQ(foldl(sum, Int{0}, upTo(long_)), triangle(long_));
    // The last element: the chain of deferred accumulators before it is freed unforced.
    EXPECT_EQ(foldl([](const Lazy<Int>&, Int x) { return x; }, Int{0}, upTo(long_)), long_);
  });
}

TEST(DeepChains, RightFoldDemandingTheRest) {
  testing_support::runOnSmallStack([] {
    const Int total = foldr([](Int x, const Lazy<Int>& rest) { return x + rest.force(); }, Int{0}, upTo(long_));
    EXPECT_EQ(total, triangle(long_));
  });
}

TEST(DeepChains, DeferredValuesAndAppendedLists) {
  testing_support::runOnSmallStack([] {
    EXPECT_EQ(sumChain(long_).force(), triangle(long_));
    { const Lazy<Int> unforced = sumChain(long_); }
    // Appends nested in one another, none forced, freed (forcing left-nested appends takes
    // time quadratic in their number, so a short one is forced).
    List<Int> xs;
    for (Int i = 0; i < long_; ++i) xs = append(xs, List<Int>::cons(i, List<Int>()));
    List<Int> ys;
    for (Int i = 0; i < 3000; ++i) ys = append(ys, List<Int>::cons(i, List<Int>()));
    EXPECT_EQ(length(ys), 3000);
  });
}

TEST(DeepChains, RoseTrees) {
  testing_support::runOnSmallStack([] {
    constexpr Int nodes = 1'000'000;
    platform::Tree<Int> chain(0);
    for (Int i = 1; i < nodes; ++i) chain = platform::Tree<Int>(i, List<platform::Tree<Int>>::cons(std::move(chain), {}));
    EXPECT_EQ(length(chain), nodes);
    EXPECT_TRUE(chain == chain);
    std::vector<platform::Tree<Int>> leaves;
    for (Int i = 0; i < nodes; ++i) leaves.emplace_back(i);
    const platform::Tree<Int> wide(0, fromVector(std::move(leaves)));
    EXPECT_EQ(length(wide), nodes + 1);
  });
}

// Functions each built from the one before and calling it: copying one copies one handle, and
// a call runs through every level, on a small stack. (10^5 levels: a level's call takes a few
// frames, each searched by the sanitizer build's detection of stack use after return, which
// makes 10^6 levels take half a minute there.)
TEST(DeepChains, SharedFunctions) {
  // A captured value that counts its copies.
  struct Counted {
    Int* copies;
    explicit Counted(Int* counter) : copies(counter) {}
    Counted(const Counted& other) : copies(other.copies) { ++*copies; }
  };
  Int copies = 0;
  const auto counting = shareFunction([counted = Counted(&copies)](Int x) { return x + 1; });
  copies = 0;
  const std::function<Int(Int)> copied = counting;
  const auto copiedAgain = counting;
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(copied(1) + copiedAgain(2), 5);

  testing_support::runOnSmallStack([] {
    std::function<Int(Int)> chain = [](Int x) { return x; };
    constexpr Int levels = 100'000;
    for (Int i = 0; i < levels; ++i) chain = shareFunction([previous = chain](Int x) { return previous(x) + 1; });
    const std::function<Int(Int)> copy = chain;
    EXPECT_EQ(chain(0), levels);
    chain = nullptr;
    EXPECT_EQ(copy(1), levels + 1);
  });
}

// Lists in lists as deep as the text, "[[[]]]": the number of lists down the first elements.
struct Brackets {
  std::shared_ptr<const Brackets> first;
  // Lets the chain go one level at a time, as the platform's own chains do.
  ~Brackets() {
    for (std::shared_ptr<const Brackets> next = std::move(first); next && next.use_count() == 1;) next = next->first;
  }
  Int depth() const {
    Int n = 1;
    for (const Brackets* b = this; b->first; b = b->first.get()) ++n;
    return n;
  }
};

}  // namespace recursion_test

template <>
struct platform::Read<recursion_test::Brackets>
    : ReadDefaults<Read<recursion_test::Brackets>, recursion_test::Brackets> {
  using Brackets = recursion_test::Brackets;
  static ReadPrec<Brackets> readPrec() {
    return list(readPrecOf<Brackets>()).map([](const List<Brackets>& xs) {
      return xs.null() ? Brackets{} : Brackets{std::make_shared<const Brackets>(xs.head())};
    });
  }
};

namespace recursion_test {

// A hundred thousand nested list brackets read on a small stack: each level of reading goes
// through the deep-recursion facility, and nesting has no limit but the text's.
TEST(DeepChains, NestedListBracketsRead) {
  testing_support::runOnSmallStack([] {
    constexpr std::size_t levels = 100'000;
    const Maybe<Brackets> nested = readMaybe<Brackets>(std::string(levels, '[') + std::string(levels, ']'));
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(nested->depth(), Int(levels));
  });
}

// ---------------------------------------------------------------------------------------------
// loopM against its definition, f(a) >>= either(loop, return), as nested binds.

template <class Tag, class B, class A, class F>
Ap<Tag, B> nestedLoop(const F& f, const A& a) {
  return Monad<Tag>::bind(f(a), [&f](const Either<A, B>& step) -> Ap<Tag, B> {
    if (step.isLeft()) return nestedLoop<Tag, B>(f, step.fromLeft());
    return Monad<Tag>::return_(step.fromRight());
  });
}

TEST(MonadLoop, IdentityMaybeAndEitherMatchNestedBinds) {
  std::vector<Int> calls, nestedCalls;
  const auto stepIdentity = [](std::vector<Int>& log) {
    return [&log](Int n) {
      log.push_back(n);
      return Identity<Either<Int, Int>>{n > 0 ? Either<Int, Int>(Left(n - 1)) : Either<Int, Int>(Right(Int{42}))};
    };
  };
  EXPECT_EQ(loopM(stepIdentity(calls), Int{5}).runIdentity, (nestedLoop<Identity_, Int>(stepIdentity(nestedCalls), Int{5}).runIdentity));
  EXPECT_EQ(calls, nestedCalls);

  for (Int stop : {Int{-1}, Int{3}}) {
    calls.clear();
    nestedCalls.clear();
    const auto stepMaybe = [stop](std::vector<Int>& log) {
      return [&log, stop](Int n) -> Maybe<Either<Int, std::string>> {
        log.push_back(n);
        if (n == stop) return Nothing;
        if (n == 0) return Either<Int, std::string>(Right(std::string("done")));
        return Either<Int, std::string>(Left(n - 1));
      };
    };
    EXPECT_EQ(loopM(stepMaybe(calls), Int{6}), (nestedLoop<Maybe_, std::string>(stepMaybe(nestedCalls), Int{6})));
    EXPECT_EQ(calls, nestedCalls);

    calls.clear();
    nestedCalls.clear();
    const auto stepEither = [stop](std::vector<Int>& log) {
      return [&log, stop](Int n) -> Either<std::string, Either<Int, Int>> {
        log.push_back(n);
        if (n == stop) return Left(std::string("stopped"));
        return Right(n == 0 ? Either<Int, Int>(Right(Int{7})) : Either<Int, Int>(Left(n - 1)));
      };
    };
    EXPECT_EQ(loopM(stepEither(calls), Int{6}), (nestedLoop<Either_<std::string>, Int>(stepEither(nestedCalls), Int{6})));
    EXPECT_EQ(calls, nestedCalls);
  }
}

TEST(MonadLoop, WriterLogsAsNestedBinds) {
  const auto step = [](Int n) {
    const std::string log = "<" + std::to_string(n) + ">";
    return std::pair<std::string, Either<Int, Int>>(
        log, n > 0 ? Either<Int, Int>(Left(n - 1)) : Either<Int, Int>(Right(Int{-1})));
  };
  const auto looped = loopM(step, Int{4});
  EXPECT_EQ(looped, (nestedLoop<Pair_<std::string>, Int>(step, Int{4})));
  EXPECT_EQ(looped.first, "<4><3><2><1><0>");
}

TEST(MonadLoop, ListGivesEveryResultInNestedOrder) {
  // From n: go on with n-1 and n-2, and give n itself in between.
  const auto step = [](Int n) {
    std::vector<Either<Int, Int>> next;
    if (n >= 1) next.push_back(Left(n - 1));
    next.push_back(Right(n * 10));
    if (n >= 2) next.push_back(Left(n - 2));
    return fromVector(next);
  };
  EXPECT_EQ(toVector(loopM(step, Int{5})), toVector(nestedLoop<List_, Int>(step, Int{5})));
  // An endless search still gives its first results on demand.
  const auto endless = [](Int n) { return List<Either<Int, Int>>{Right(n), Left(n + 1)}; };
  EXPECT_EQ(toVector(take(3, loopM(endless, Int{0}))), (std::vector<Int>{0, 1, 2}));
}

TEST(MonadLoop, TenMillionIterationsInConstantStack) {
  constexpr Int n = 10'000'000;
  const auto count = [](Int k) { return k == 0 ? Either<Int, Int>(Right(Int{0})) : Either<Int, Int>(Left(k - 1)); };
  EXPECT_EQ(loopM([&](Int k) { return Identity<Either<Int, Int>>{count(k)}; }, n).runIdentity, 0);
  EXPECT_EQ(loopM([&](Int k) { return Maybe<Either<Int, Int>>(count(k)); }, n), Just(Int{0}));
  EXPECT_EQ(loopM([&](Int k) { return Either<Unit, Either<Int, Int>>(Right(count(k))); }, n).fromRight(), 0);
  const auto counted = loopM([&](Int k) { return std::pair<Sum<Int>, Either<Int, Int>>(Sum<Int>{1}, count(k)); }, n);
  EXPECT_EQ(counted.first.getSum, n + 1);
  EXPECT_EQ(length(loopM([&](Int k) { return List<Either<Int, Int>>{count(k)}; }, n)), 1);
  static_assert(IsMonadLoop<Maybe_> && !IsMonadLoop<Proxy_>);
}

// ---------------------------------------------------------------------------------------------
// Caller chains

const CallSite errorSite{"error", "platform", "Test.Chains", "tests/Chains", 10, 5, 10, 10};

[[noreturn]] void innerOperation(const CallChain& chain) {
  raise("failed", pushCallStack(errorSite, chain).entries());
}
[[noreturn]] void outerOperation(const CallChain& chain) {
  innerOperation(pushCallStack(CallSite{"innerOperation", "platform", "Test.Chains", "tests/Chains", 20, 3, 20, 17}, chain));
}

CallStack raisedChain(const CallChain& chain) {
  try {
    outerOperation(chain);
  } catch (const ErrorCall& e) {
    return e.callStack();
  }
  return {};
}

TEST(CallChain, FrozenChainPassesThroughUnchanged) {
  const CallChain mine(CallStack{CallSite{"mine", "main", "Main", "Main.hs", 1, 1, 1, 5}});
  const CallChain frozen = freezeCallStack(mine);
  EXPECT_TRUE(frozen.frozen());
  EXPECT_EQ(pushCallStack(errorSite, frozen), frozen);
  EXPECT_EQ(raisedChain(frozen), mine.entries());

  const CallStack extended = raisedChain(mine);
  ASSERT_EQ(extended.size(), 3u);
  EXPECT_EQ(extended[0], errorSite);
  EXPECT_EQ(extended[1].function, "innerOperation");
  EXPECT_EQ(extended[2], mine.entries()[0]);
}

TEST(CallChain, DefaultChainHoldsTheCallersEntry) {
  const int line = __LINE__ + 1;
  const CallChain chain = CallChain::caller("outerOperation");
  ASSERT_EQ(chain.entries().size(), 1u);
  const CallSite& entry = chain.entries()[0];
  EXPECT_EQ(entry.function, "outerOperation");
  EXPECT_EQ(entry.package, "main");
  EXPECT_EQ(entry.startLine, line);
  EXPECT_NE(entry.file.find("Recursion_test.cpp"), std::string::npos);
  EXPECT_FALSE(chain.frozen());
}

// ---------------------------------------------------------------------------------------------
// Kinds and promoted constructors

TEST(Kinds, NamesKindsAndVariables) {
  const Kind type = Kind::type();
  const Kind typeToType = Kind::arrow(type, type);
  const TyCon fix("knotwork", "Knotwork", "Fix", Kind::arrow(typeToType, type));
  const TyCon nu("knotwork", "Knotwork", "Nu", Kind::arrow(typeToType, type));
  const Kind f = Kind::variable(0), a = Kind::variable(1);
  const Kind fixF = Kind::constructor(fix, {f});
  const TyCon fixConstructor = promotedTyCon("knotwork", "Knotwork", "Fix", Kind::arrow(Kind::apply(f, fixF), fixF), 1);
  const TyCon nuConstructor = promotedTyCon(
      "knotwork", "Knotwork", "Nu",
      Kind::arrow(Kind::arrow(a, Kind::apply(f, a)), Kind::arrow(a, Kind::constructor(nu, {f}))), 2);

  struct Case {
    const TyCon& con;
    const char* name;
    const char* kind;
    int arity;
    int kindVariables;
  };
  const Case cases[] = {
      {fix, "Fix", "(Type -> Type) -> Type", 1, 0},
      {nu, "Nu", "(Type -> Type) -> Type", 1, 0},
      {fixConstructor, "'Fix", "k0 (Fix k0) -> Fix k0", 1, 1},
      {nuConstructor, "'Nu", "(k1 -> k0 k1) -> k1 -> Nu k0", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.con.name(), c.name);
    EXPECT_EQ(c.con.kind().show(), c.kind);
    EXPECT_EQ(c.con.arity(), c.arity) << c.name;
    EXPECT_EQ(c.con.kindVariables(), c.kindVariables);
    EXPECT_EQ(c.con.module(), "Knotwork");
    for (const Case& other : cases) EXPECT_EQ(&c == &other, c.con.fingerprint() == other.con.fingerprint());
  }
  EXPECT_EQ(TypeRep(promotedTyCon("flowfuse", "Data.Flowfuse.Monadic", "Yield", Kind::arrow(a, Kind::arrow(Kind::variable(0), Kind::type())), 2)).show(), "'Yield");
  EXPECT_EQ(TyCon("p", "M", "Either", 2).kind().show(), "Type -> Type -> Type");
  EXPECT_EQ(TyCon("p", "M", "Int", 0).kind(), Kind::type());
}

// ---------------------------------------------------------------------------------------------
// Printing a prefix

// A value nested without end, printed "Nest (Nest (…))": each layer checks the bound.
struct Nest {
  std::shared_ptr<const Nest> inner() const { return std::make_shared<const Nest>(); }
};

}  // namespace recursion_test

template <>
struct platform::Show<recursion_test::Nest> : ShowDefaults<Show<recursion_test::Nest>, recursion_test::Nest> {
  using Nest = recursion_test::Nest;
  static void showsPrec(int d, const Nest& n, std::string& out) {
    if (showStopped(out)) return;
    showParen(d > 10, out, [&] {
      out.append("Nest ");
      withStackRoom([&] { showsPrec(11, *n.inner(), out); });
    });
  }
};

namespace recursion_test {

TEST(ShowPrefix, InfiniteValues) {
  EXPECT_EQ(showPrefix(10, repeat(Int{12})), "[12,12,12,");
  EXPECT_EQ(showPrefix(6, cycle(List<char32_t>{U'a', U'\n'})), "\"a\\na\\");
  EXPECT_EQ(showPrefix(12, Nest{}), "Nest (Nest (");
  const std::string deepPrefix = showPrefix(1'000'000, Nest{});
  EXPECT_EQ(deepPrefix.size(), 1'000'000u);
  EXPECT_EQ(deepPrefix.substr(999'996), "Nest");
  EXPECT_EQ(showPrefix(100, Just(List<Int>{1, 2})), "Just [1,2]");
  EXPECT_EQ(showPrefix(0, Just(Int{1})), "");
  std::string out = "x = ";
  showPrefix(8, 11, Just(repeat(Int{1})), out);
  EXPECT_EQ(out, "x = (Just [1");
}

// ---------------------------------------------------------------------------------------------
// Traversals that stop

TEST(Traversals, StopAtTheFirstDecidingEffect) {
  const List<Int> xs = take(1'000'000, iterate([](Int x) { return x + 1; }, Int{1}));
  int calls = 0;
  const auto failAtThree = [&calls](Int x) {
    ++calls;
    return x == 3 ? Maybe<Int>() : Maybe<Int>(x);
  };
  EXPECT_EQ(traverse(failAtThree, xs), Nothing);
  EXPECT_EQ(calls, 3);

  calls = 0;
  const auto leftAtThree = [&calls](Int x) {
    ++calls;
    return x >= 3 ? Either<Int, Int>(Left(x)) : Either<Int, Int>(Right(x));
  };
  EXPECT_EQ(mapM(leftAtThree, xs), (Either<Int, List<Int>>(Left(Int{3}))));
  EXPECT_EQ(calls, 3);

  // Stops also on an endless list; succeeds unchanged when nothing fails.
  EXPECT_EQ(sequenceA(cons(Just(Int{1}), repeat(Maybe<Int>()))), Nothing);
  EXPECT_EQ(traverse([](Int x) { return Just(x * 2); }, List<Int>{1, 2, 3}), Just(List<Int>{2, 4, 6}));
  calls = 0;
  EXPECT_EQ(traverse(failAtThree, NonEmpty<Int>{3, List<Int>{4, 5}}), Nothing);
  EXPECT_EQ(calls, 1);
}

}  // namespace recursion_test
