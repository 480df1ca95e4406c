// The types and records, and the operations against a std::vector model with random skips.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Support.hpp"
#include "platform/Identity.hpp"
#include "platform/Sanitizers.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/SmallStack.hpp"

namespace flowfuse_test::properties_test {

using F::Box;
using F::Box_;

TEST(Types, StepTagsAndFunctor) {
  using St = F::Step<Int, Int>;
  const St yield(F::Yield<Int, Int>{4, 1}), skip(F::Skip<Int>{2}), done(F::Done{});
  EXPECT_EQ(yield.tag(), 1);
  EXPECT_EQ(skip.tag(), 2);
  EXPECT_EQ(done.tag(), 3);
  EXPECT_THROW((void)done.next(), std::bad_variant_access);
  const auto twice = [](Int x) { return x * 2; };
  using Fn = platform::Functor<F::Step_<Int>>;
  EXPECT_EQ(Fn::fmap(twice, yield), St(F::Yield<Int, Int>{8, 1}));
  EXPECT_EQ(Fn::fmap(twice, skip), skip);
  EXPECT_EQ(Fn::fmap(twice, done), done);
  EXPECT_EQ(Fn::replace(Int{0}, skip), skip);
  EXPECT_EQ((F::DropWhile<Int, Int>(F::DropWhile_Yield<Int, Int>{1, 2}).tag()), 2);
}

TEST(Types, BoxRecords) {
  EXPECT_EQ(platform::Functor<Box_>::fmap([](Int x) { return x + 1; }, Box<Int>{1}), Box<Int>{2});
  EXPECT_EQ(platform::Applicative<Box_>::pure(Int{3}), Box<Int>{3});
  EXPECT_EQ(platform::Applicative<Box_>::liftA2(std::plus<Int>(), Box<Int>{1}, Box<Int>{2}), Box<Int>{3});
  EXPECT_EQ(platform::Applicative<Box_>::before(Box<Int>{1}, Box<Int>{2}), Box<Int>{1});
  EXPECT_EQ(platform::Monad<Box_>::bind(Box<Int>{5}, [](Int x) { return Box<Int>{x * x}; }), Box<Int>{25});
  EXPECT_EQ(platform::Monad<Box_>::then(Box<Int>{5}, Box<Int>{6}), Box<Int>{6});
  EXPECT_EQ(F::unBox(Box<Int>{7}), 7);
  EXPECT_EQ(F::liftBox<platform::Maybe_>(Box<Int>{7}), platform::Just(Int{7}));
}

TEST(Types, Representations) {
  EXPECT_EQ((platform::typeRep<F::Step<Int, bool>>().show()), "Step Int Bool");
  EXPECT_EQ((platform::typeRep<F::Stream<Box_, Int>>().show()), "Stream Box Int");
  EXPECT_EQ((platform::typeRep<F::Box<Int>>().show()), "Box Int");
  EXPECT_EQ((platform::typeRep<F::DropWhile<Int, bool>>().show()), "DropWhile Int Bool");
  EXPECT_EQ(F::tyCon(F::TypeConstructor::Stream).kind().show(), "(Type -> Type) -> Type -> Type");
  EXPECT_EQ(F::tyCon(F::TypeConstructor::Step).module(), "Data.Flowfuse.Monadic");
  EXPECT_EQ(F::tyCon(F::TypeConstructor::Box).package(), "flowfuse");
  const std::pair<F::DataConstructor, const char*> constructors[] = {
      {F::DataConstructor::Stream, "'Stream"}, {F::DataConstructor::Yield, "'Yield"},
      {F::DataConstructor::Skip, "'Skip"},     {F::DataConstructor::Done, "'Done"},
      {F::DataConstructor::Box, "'Box"},       {F::DataConstructor::DropWhile_Drop, "'DropWhile_Drop"},
      {F::DataConstructor::DropWhile_Yield, "'DropWhile_Yield"}, {F::DataConstructor::DropWhile_Next, "'DropWhile_Next"},
  };
  for (const auto& [constructor, name] : constructors) EXPECT_EQ(platform::TypeRep(F::tyCon(constructor)).show(), name);
  EXPECT_EQ(F::tyCon(F::DataConstructor::Yield).kind().show(), "k1 -> k0 -> Step k0 k1");
}

// Erased streams over states held in place (a word), in a shared box (a pair holding an erased
// state, a string) and over erased streams in turn: the same elements on every run, states that
// outlive the stream that made them, and a foreign state refused.
TEST(Types, ErasedStatesOfEveryKind) {
  using Erased = F::Stream<Box_, Int>;
  const Erased counted = F::generate<Box_>(6, [](Int i) { return i * i; });
  const Erased taken = F::take(4, F::map([](Int x) { return x + 1; }, counted));
  using Text = F::Step<std::string, Int>;
  const Erased lengths = F::makeStream<Box_>(
      [](const std::string& text) {
        return Box<Text>{text.size() < 3 ? Text(F::Yield<Int, std::string>{Int(text.size()), text + "x"}) : Text(F::Done{})};
      },
      std::string());
  const Erased zipped = F::zipWith(std::plus<Int>(), taken, lengths);
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(boxed(counted), (std::vector<Int>{0, 1, 4, 9, 16, 25}));
    EXPECT_EQ(boxed(taken), (std::vector<Int>{1, 2, 5, 10}));
    EXPECT_EQ(boxed(lengths), (std::vector<Int>{0, 1, 2}));
    EXPECT_EQ(boxed(zipped), (std::vector<Int>{1, 3, 7}));
  }
  // A state kept after its stream and its copies are gone still steps.
  F::HiddenState kept;
  {
    const Erased copy = zipped;
    kept = copy.step(copy.initial).unBox.next();
  }
  F::HiddenState copied = kept;
  EXPECT_EQ(zipped.step(copied).unBox.tag(), 1);
  EXPECT_THROW((void)zipped.step(counted.initial), std::bad_any_cast);
  EXPECT_THROW((void)counted.step(F::HiddenState()), std::bad_any_cast);
}

// Erased streams built in a loop, each on the one before, stepped, folded and freed on a small
// stack; and states nested in states, as deep as memory allows, freed there.
TEST(Types, ErasedStreamsNestWithoutExhaustingTheStack) {
  testing_support::runOnSmallStack([] {
    using Erased = F::Stream<Box_, Int>;
    constexpr Int maps = 20'000;
    Erased mapped = F::singleton<Box_>(Int{0});
    for (Int i = 0; i < maps; ++i) mapped = F::map([](Int x) { return x + 1; }, mapped);
    EXPECT_EQ(boxed(mapped), std::vector<Int>{maps});
    EXPECT_EQ(F::foldlP(std::plus<Int>(), Int{0}, mapped).unBox, maps);
    // Each element steps through every layer above it (its state nests as deep): few layers,
    // fewer still in the sanitizer build, where a step's frames are several times larger.
#ifdef PLATFORM_ADDRESS_SANITIZER
    constexpr Int layers = 500;
#else
    constexpr Int layers = 2'000;
#endif
    Erased consed = F::empty<Box_, Int>();
    Erased appended = F::empty<Box_, Int>();
    std::vector<Int> descending;
    for (Int i = 0; i < layers; ++i) {
      consed = F::cons(i, consed);
      appended = F::append(F::singleton<Box_>(i), appended);
      descending.insert(descending.begin(), i);
    }
    EXPECT_EQ(boxed(consed), descending);
    EXPECT_EQ(F::foldlP([](Int n, Int) { return n + 1; }, Int{0}, appended).unBox, layers);
    EXPECT_EQ(boxed(appended), descending);
    F::HiddenState nested;
    for (Int i = 0; i < 100'000; ++i) nested = F::HiddenState(std::pair<F::HiddenState, Int>(nested, i));
  });
}

// A scripted stream in Box: -1 is a Skip.
auto boxScript(std::vector<Int> script) {
  using R = F::Step<Int, Int>;
  return F::makeStream<Box_>(
      [script = std::move(script)](const Int& i) {
        if (i >= static_cast<Int>(script.size())) return Box<R>{R(F::Done{})};
        const Int x = script[static_cast<std::size_t>(i)];
        return Box<R>{x < 0 ? R(F::Skip<Int>{i + 1}) : R(F::Yield<Int, Int>{x, i + 1})};
      },
      Int{0});
}

std::vector<Int> model(const std::vector<Int>& script) {
  std::vector<Int> out;
  std::copy_if(script.begin(), script.end(), std::back_inserter(out), [](Int x) { return x >= 0; });
  return out;
}

rc::Gen<std::vector<Int>> scripts() { return rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-1, 50)); }

RC_GTEST_PROP(Model, TransformersAgreeWithVectors, ()) {
  const auto a = *scripts();
  const auto b = *scripts();
  const Int n = *rc::gen::inRange<Int>(-2, 20);
  const Int i = *rc::gen::inRange<Int>(-2, 20);
  const auto xs = model(a), ys = model(b);
  const F::Stream<Box_, Int> erased = boxScript(a);
  RC_ASSERT(boxed(erased) == xs);
  std::vector<Int> mapped;
  for (Int x : xs) mapped.push_back(x * 3);
  RC_ASSERT(boxed(F::map([](Int x) { return x * 3; }, boxScript(a))) == mapped);
  std::vector<Int> joined = xs;
  joined.insert(joined.end(), ys.begin(), ys.end());
  RC_ASSERT(boxed(F::append(boxScript(a), boxScript(b))) == joined);
  const auto clamp = [&](Int k) { return static_cast<std::size_t>(std::clamp<Int>(k, 0, static_cast<Int>(xs.size()))); };
  RC_ASSERT(boxed(F::take(n, boxScript(a))) == std::vector<Int>(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(clamp(n))));
  const std::size_t from = clamp(i);
  const std::size_t to = std::max(from, clamp(std::max<Int>(i, 0) + std::max<Int>(n, 0)));
  RC_ASSERT(boxed(F::slice(i, n, boxScript(a))) == std::vector<Int>(xs.begin() + static_cast<std::ptrdiff_t>(from), xs.begin() + static_cast<std::ptrdiff_t>(to)));
  std::vector<Int> zipped;
  for (std::size_t k = 0; k < std::min(xs.size(), ys.size()); ++k) zipped.push_back(xs[k] - ys[k]);
  RC_ASSERT(boxed(F::zipWith(std::minus<Int>(), boxScript(a), boxScript(b))) == zipped);
  std::vector<Int> consed{7};
  consed.insert(consed.end(), xs.begin(), xs.end());
  RC_ASSERT(boxed(F::cons(Int{7}, boxScript(a))) == consed);
  std::vector<Int> snoced = xs;
  snoced.push_back(7);
  RC_ASSERT(boxed(F::snoc(boxScript(a), Int{7})) == snoced);
  RC_ASSERT(boxed(F::fromList<Box_>(platform::fromVector(xs))) == xs);
}

RC_GTEST_PROP(Model, FoldsAgreeWithVectors, ()) {
  const auto a = *scripts();
  const auto xs = model(a);
  Int sum = 0, alternating = 0;
  for (Int x : xs) sum += x;
  for (auto x = xs.rbegin(); x != xs.rend(); ++x) alternating = *x - alternating;
  RC_ASSERT(F::foldlP(std::plus<Int>(), Int{0}, boxScript(a)).unBox == sum);
  RC_ASSERT(F::foldl([](const platform::Lazy<Int>& z, Int x) { return z.force() + x; }, Int{0}, boxScript(a)).unBox.force() == sum);
  RC_ASSERT(F::foldrM([](Int x, Int z) { return Box<Int>{x - z}; }, Int{0}, boxScript(a)).unBox == alternating);
  RC_ASSERT(F::length(boxScript(a)).unBox == static_cast<Int>(xs.size()));
  RC_ASSERT(toVector(F::toList(boxScript(a)).unBox) == xs);
  RC_ASSERT(F::null(boxScript(a)).unBox == xs.empty());
  if (!xs.empty()) RC_ASSERT(F::foldl1MP([](Int z, Int x) { return Box<Int>{std::max(z, x)}; }, boxScript(a)).unBox == *std::max_element(xs.begin(), xs.end()));
}

RC_GTEST_PROP(Model, FunctorLawsAndRerunning, ()) {
  const auto a = *scripts();
  using Fn = platform::Functor<F::Stream_<Box_>>;
  const F::Stream<Box_, Int> s = boxScript(a);
  const auto f = [](Int x) { return x + 1; };
  const auto g = [](Int x) { return x * 2; };
  RC_ASSERT(run(F::map([](Int x) { return x; }, scripted("a", a))).kinds == run(scripted("a", a)).kinds);
  RC_ASSERT(boxed(Fn::fmap([](Int x) { return x; }, s)) == boxed(s));
  RC_ASSERT(boxed(Fn::fmap([&](Int x) { return f(g(x)); }, s)) == boxed(Fn::fmap(f, Fn::fmap(g, s))));
  RC_ASSERT(boxed(Fn::replace(Int{0}, s)) == std::vector<Int>(model(a).size(), 0));
  // A second run starts again from the initial state and repeats the step actions.
  const auto logged = F::mapM([](Int x) { return flowfuse_test::logged("f ", x); }, scripted("a", a));
  const auto first = run(logged), second = run(logged);
  RC_ASSERT(first.log == second.log);
  RC_ASSERT(first.elements == second.elements);
}

RC_GTEST_PROP(Model, FiltersAgreeWithVectors, ()) {
  const auto a = *scripts();
  const Int limit = *rc::gen::inRange<Int>(0, 50);
  const auto xs = model(a);
  const auto small = [limit](Int x) { return x < limit; };
  std::vector<Int> kept, mapped, prefix, rest, runs;
  std::copy_if(xs.begin(), xs.end(), std::back_inserter(kept), small);
  for (Int x : xs) if (x % 3 != 0) mapped.push_back(x * 2);
  const auto firstFail = std::find_if_not(xs.begin(), xs.end(), small);
  prefix.assign(xs.begin(), firstFail);
  rest.assign(firstFail, xs.end());
  std::unique_copy(xs.begin(), xs.end(), std::back_inserter(runs));
  const auto thirds = [](Int x) { return x % 3 != 0 ? platform::Just(x * 2) : platform::Maybe<Int>(); };
  const auto boxedTest = [small](Int x) { return Box<bool>{small(x)}; };
  RC_ASSERT(boxed(F::filter(small, boxScript(a))) == kept);
  RC_ASSERT(boxed(F::filterM(boxedTest, boxScript(a))) == kept);
  RC_ASSERT(boxed(F::mapMaybe(thirds, boxScript(a))) == mapped);
  RC_ASSERT(boxed(F::catMaybes(F::map(thirds, boxScript(a)))) == mapped);
  RC_ASSERT(boxed(F::takeWhile(small, boxScript(a))) == prefix);
  RC_ASSERT(boxed(F::takeWhileM(boxedTest, boxScript(a))) == prefix);
  RC_ASSERT(boxed(F::dropWhile(small, boxScript(a))) == rest);
  RC_ASSERT(boxed(F::dropWhileM(boxedTest, boxScript(a))) == rest);
  std::vector<Int> tens, tenRuns;
  for (Int x : xs) tens.push_back(x / 10);
  std::unique_copy(tens.begin(), tens.end(), std::back_inserter(tenRuns));
  RC_ASSERT(boxed(F::uniq(F::map([](Int x) { return x / 10; }, boxScript(a)))) == tenRuns);
  RC_ASSERT(boxed(F::uniq(boxScript(a))) == runs);
}

RC_GTEST_PROP(Model, ScansAgreeWithVectors, ()) {
  const auto a = *scripts();
  const Int seed = *rc::gen::inRange<Int>(-5, 5);
  const auto xs = model(a);
  const auto f = [](Int acc, Int x) { return (acc * 3 - x) % 1000003; };
  const auto fM = [f](Int acc, Int x) { return Box<Int>{f(acc, x)}; };
  std::vector<Int> post, pre, full{seed}, first;
  Int acc = seed;
  for (Int x : xs) {
    pre.push_back(acc);
    acc = f(acc, x);
    post.push_back(acc);
    full.push_back(acc);
  }
  for (std::size_t i = 0; i < xs.size(); ++i) first.push_back(i == 0 ? xs[0] : f(first.back(), xs[i]));
  const auto s = [&] { return boxScript(a); };
  for (const auto& result : {boxed(F::postscanl(f, seed, s())), boxed(F::postscanlP(f, seed, s())), boxed(F::postscanlM(fM, seed, s())),
                             boxed(F::postscanlMP(fM, seed, s()))}) {
    RC_ASSERT(result == post);
  }
  for (const auto& result : {boxed(F::prescanl(f, seed, s())), boxed(F::prescanlP(f, seed, s())), boxed(F::prescanlM(fM, seed, s())),
                             boxed(F::prescanlMP(fM, seed, s()))}) {
    RC_ASSERT(result == pre);
  }
  for (const auto& result : {boxed(F::scanl(f, seed, s())), boxed(F::scanlP(f, seed, s())), boxed(F::scanlM(fM, seed, s())),
                             boxed(F::scanlMP(fM, seed, s()))}) {
    RC_ASSERT(result == full);
  }
  for (const auto& result : {boxed(F::scanl1(f, s())), boxed(F::scanl1P(f, s())), boxed(F::scanl1M(fM, s())), boxed(F::scanl1MP(fM, s()))}) {
    RC_ASSERT(result == first);
  }
}

RC_GTEST_PROP(Model, NestingAndSubstreamsAgreeWithVectors, ()) {
  const auto a = *scripts();
  const Int n = *rc::gen::inRange<Int>(-2, 20);
  const auto xs = model(a);
  std::vector<Int> expanded;
  for (Int x : xs) expanded.insert(expanded.end(), static_cast<std::size_t>(x % 4), x);
  const auto copies = [](Int x) { return F::replicate<Box_>(x % 4, x); };
  RC_ASSERT(boxed(F::concatMap(copies, boxScript(a))) == expanded);
  RC_ASSERT(boxed(F::concatMapM([copies](Int x) { return Box<decltype(copies(x))>{copies(x)}; }, boxScript(a))) == expanded);
  const auto countDown = [](const Int& t) {
    using R = F::Step<Int, Int>;
    return Box<R>{t > 0 ? R(F::Yield<Int, Int>{t, t - 1}) : R(F::Done{})};
  };
  std::vector<Int> counted;
  for (Int x : xs) {
    for (Int t = x % 4; t > 0; --t) counted.push_back(t);
  }
  RC_ASSERT(boxed(F::flatten([](Int x) { return Box<Int>{x % 4}; }, countDown, boxScript(a))) == counted);
  const std::size_t dropped = static_cast<std::size_t>(std::clamp<Int>(n, 0, static_cast<Int>(xs.size())));
  RC_ASSERT(boxed(F::drop(n, boxScript(a))) == std::vector<Int>(xs.begin() + static_cast<std::ptrdiff_t>(dropped), xs.end()));
  const auto at = F::atMaybe(boxScript(a), n).unBox;
  RC_ASSERT(at == (n >= 0 && n < static_cast<Int>(xs.size()) ? platform::Just(xs[static_cast<std::size_t>(n)]) : platform::Maybe<Int>()));
  if (xs.empty()) return;
  RC_ASSERT(boxed(F::init(boxScript(a))) == std::vector<Int>(xs.begin(), xs.end() - 1));
  RC_ASSERT(boxed(F::tail(boxScript(a))) == std::vector<Int>(xs.begin() + 1, xs.end()));
  RC_ASSERT(F::head(boxScript(a)).unBox == xs.front());
  RC_ASSERT(F::last(boxScript(a)).unBox == xs.back());
}

// The combining function of the fold checks below, logging each element it is given.
auto loggedCombine(std::vector<std::string>& log) {
  return [&log](Int acc, Int y) {
    log.push_back("c" + std::to_string(y));
    return (acc * 31 + y) % 1000003;
  };
}

// The left fold of s by stepping it in Box, seeded by the first element when `seeded`; Nothing
// when that is missing.
template <class S, class C>
platform::Maybe<Int> foldByStepping(const S& s, const C& combine, bool seeded) {
  platform::Maybe<Int> acc = seeded ? platform::Maybe<Int>() : platform::Just(Int{0});
  for (auto state = s.initial;;) {
    const auto step = s.step(state).unBox;
    if (step.isDone()) return acc;
    if (step.isYield()) acc = acc ? combine(*acc, step.element()) : step.element();
    state = step.next();
  }
}

// foldl' and foldl1' of s give what stepping it gives, logging the same calls in the same order.
template <class S>
void checkFoldsCallAsSteppingDoes(const S& s, std::vector<std::string>& log) {
  const auto combine = loggedCombine(log);
  log.clear();
  const auto expected = foldByStepping(s, combine, false);
  const auto steppedLog = log;
  log.clear();
  RC_ASSERT(F::foldlP(combine, Int{0}, s).unBox == *expected);
  RC_ASSERT(log == steppedLog);
  log.clear();
  const auto seededExpected = foldByStepping(s, combine, true);
  const auto seededLog = log;
  if (!seededExpected) return;
  log.clear();
  RC_ASSERT(F::foldl1P(combine, s).unBox == *seededExpected);
  RC_ASSERT(log == seededLog);
}

// The left folds of a nesting in Box and Identity run it as nested loops: they must call the step
// functions, the nesting's function and the combining function as stepping it does, in the same
// order, whatever state they start in (foldl1' goes on from the state after the first element),
// however deep the nesting, and inside a zip.
RC_GTEST_PROP(Model, FoldsOfNestingsAndZipsCallAsSteppingDoes, ()) {
  const auto a = *scripts();
  std::vector<std::string> log;
  const auto countDown = [&log](Int x) {
    return F::makeStream<Box_>(
        [&log](const Int& t) {
          using R = F::Step<Int, Int>;
          log.push_back("i" + std::to_string(t));
          return Box<R>{t > 0 ? R(F::Yield<Int, Int>{t, t - 1}) : R(F::Done{})};
        },
        x % 4);
  };
  const auto expand = [&log, countDown](Int x) {
    log.push_back("f" + std::to_string(x));
    return countDown(x);
  };
  const auto check = [&log](const auto& nesting) { checkFoldsCallAsSteppingDoes(nesting, log); };
  check(F::concatMap(expand, boxScript(a)));
  check(F::concatMap([&](Int x) { return F::concatMap(expand, countDown(x + 1)); }, boxScript(a)));
  check(F::flatten([](Int x) { return Box<Int>{x % 4}; }, [&](const Int& t) { return countDown(t + 1).step(t); }, boxScript(a)));
  const auto difference = [&log](Int x, Int y) {
    log.push_back("z" + std::to_string(x) + "-" + std::to_string(y));
    return x - y;
  };
  const Int length = *rc::gen::inRange<Int>(0, 30);
  check(F::zipWith(difference, F::concatMap(expand, boxScript(a)), countDown(length)));
  check(F::zipWith(difference, countDown(length), F::concatMap(expand, boxScript(a))));
  Int sum = 0;
  for (Int x : model(a)) sum += x % 4 * (x % 4 + 1) / 2;
  using platform::Identity_;
  const auto upTo = [](Int x) { return F::enumFromTo_int<Identity_>(0, x % 4); };
  RC_ASSERT(F::foldlP(std::plus<Int>(), Int{0}, F::concatMap(upTo, F::fromList<Identity_>(platform::fromVector(model(a))))).runIdentity == sum);
}

// The left folds of erased streams in Box run the typed loops behind them: the same calls in the
// same order as stepping, from the initial state and from a state inside the stream (foldl1' goes
// on after the first element), over states in place, boxed, erased in turn and nested; on a
// second thread too, whose spare boxes go with it.
RC_GTEST_PROP(Model, FoldsOfErasedStreamsCallAsSteppingDoes, ()) {
  using Erased = F::Stream<Box_, Int>;
  const auto a = *scripts();
  const Int n = *rc::gen::inRange<Int>(0, 40);
  std::vector<std::string> log;
  const auto loggedScript = [&log](const std::vector<Int>& script) -> Erased {
    using R = F::Step<Int, Int>;
    return F::makeStream<Box_>(
        [&log, script](const Int& i) {
          log.push_back("s" + std::to_string(i));
          if (i >= static_cast<Int>(script.size())) return Box<R>{R(F::Done{})};
          const Int x = script[static_cast<std::size_t>(i)];
          return Box<R>{x < 0 ? R(F::Skip<Int>{i + 1}) : R(F::Yield<Int, Int>{x, i + 1})};
        },
        Int{0});
  };
  const auto combine = loggedCombine(log);
  const Erased plain = loggedScript(a);
  const Erased taken = F::take(n, F::map([](Int x) { return x + 1; }, plain));
  const Erased nested = F::concatMap([&](Int x) -> Erased { return F::take(x % 4, loggedScript({x, -1, x + 1, x + 2})); }, taken);
  const Erased zipped = F::zipWith(std::minus<Int>(), nested, taken);
  for (const Erased* s : {&plain, &taken, &nested, &zipped}) checkFoldsCallAsSteppingDoes(*s, log);
  Int threadSum = 0;
  std::thread([&] { threadSum = F::foldlP(combine, Int{0}, zipped).unBox; }).join();
  RC_ASSERT(threadSum == *foldByStepping(zipped, combine, false));
}

// What a run shows: its result, or the message of what it threw, and the calls it logged.
template <class Run>
std::pair<std::string, std::vector<std::string>> observe(std::vector<std::string>& log, Run run) {
  log.clear();
  try {
    return {run(), log};
  } catch (const std::exception& e) {
    return {std::string("threw ") + e.what(), log};
  }
}

// Left folds in Box push the elements through the stages (map applies its function, take stops
// after its count, a zip steps its second input for each element of its first, a nesting pushes
// each inner stream), typed or erased:
// the same calls in the same order as stepping, nothing stepped once take has its count, and an
// exception from any call (a step, the map's, the zip's or the fold's function) leaving the fold
// after the same calls as stepping.
RC_GTEST_PROP(Model, PushedFoldsCallAndThrowAsSteppingDoes, ()) {
  using Erased = F::Stream<Box_, Int>;
  const auto a = *scripts();
  const auto b = *scripts();
  const Int n = *rc::gen::inRange<Int>(0, 40);
  const int failing = *rc::gen::inRange(0, 120);  // the call that throws (none when there are fewer)
  std::vector<std::string> log;
  const auto record = [&log, failing](std::string entry) {
    log.push_back(entry);
    if (static_cast<int>(log.size()) == failing + 1) throw std::runtime_error(entry);
  };
  const auto script = [&record](std::string name, std::vector<Int> entries) {
    using R = F::Step<Int, Int>;
    return F::makeStream<Box_>(
        [&record, name, entries](const Int& i) {
          record(name + std::to_string(i));
          if (i >= static_cast<Int>(entries.size())) return Box<R>{R(F::Done{})};
          const Int x = entries[static_cast<std::size_t>(i)];
          return Box<R>{x < 0 ? R(F::Skip<Int>{i + 1}) : R(F::Yield<Int, Int>{x, i + 1})};
        },
        Int{0});
  };
  const auto f = [&record](Int x) {
    record("f" + std::to_string(x));
    return x + 1;
  };
  const auto g = [&record](Int x, Int y) {
    record("g" + std::to_string(x) + "," + std::to_string(y));
    return x - y;
  };
  const auto combine = [&record](Int acc, Int y) {
    record("c" + std::to_string(y));
    return (acc * 31 + y) % 1000003;
  };
  const auto shown = [](const platform::Maybe<Int>& acc) { return acc ? std::to_string(*acc) : std::string("none"); };
  const auto check = [&](const auto& s) {
    const auto stepped = observe(log, [&] { return shown(foldByStepping(s, combine, false)); });
    RC_ASSERT(observe(log, [&] { return std::to_string(F::foldlP(combine, Int{0}, s).unBox); }) == stepped);
    const auto seeded = observe(log, [&] { return shown(foldByStepping(s, combine, true)); });
    if (seeded.first == "none") return;
    RC_ASSERT(observe(log, [&] { return std::to_string(F::foldl1P(combine, s).unBox); }) == seeded);
  };
  const auto typed = F::take(n, F::map(f, script("a", a)));
  const Erased erased = F::take(n, Erased(F::map(f, Erased(script("a", a)))));
  check(typed);
  check(erased);
  check(F::zipWith(g, typed, F::map(f, script("b", b))));
  check(F::zipWith(g, script("b", b), typed));
  check(Erased(F::zipWith(g, erased, Erased(script("b", b)))));
  check(Erased(F::zipWith(g, Erased(script("b", b)), erased)));
  // zips of streams that count their elements (generate, map and take over it) run one counted
  // loop: the same calls, also where one input is longer (its next element made and dropped),
  // where a take stops the zip, and from the state after the first step (an element pending)
  const auto counted = [&record](std::string name, Int length) {
    return F::generate<Box_>(length, [&record, name](Int i) {
      record(name + std::to_string(i));
      return i * 7 % 11;
    });
  };
  const auto checkAfterFirstStep = [&](const auto& s) {
    std::optional<std::decay_t<decltype(s.initial)>> next;
    log.clear();
    try {
      const auto first = s.step(s.initial).unBox;
      if (!first.isDone()) next = first.next();
    } catch (const std::runtime_error&) {
      return;  // the first step threw
    }
    if (next) check(F::makeStream<Box_>(s.step, *next));
  };
  const Int lengthA = *rc::gen::inRange<Int>(0, 30);
  const Int lengthB = *rc::gen::inRange<Int>(0, 30);
  const Int cut = *rc::gen::inRange<Int>(0, 30);
  const auto countedA = F::take(n, F::map(f, counted("a", lengthA)));
  const auto checkCountedZip = [&](const auto& s) {
    check(s);
    checkAfterFirstStep(s);
    check(F::take(cut, s));
    check(Erased(s));
  };
  checkCountedZip(F::zipWith(g, countedA, counted("b", lengthB)));
  checkCountedZip(F::zipWith(g, counted("b", lengthB), countedA));
  check(F::zipWith(g, countedA, script("b", b)));
  check(F::zipWith(g, script("b", b), countedA));
  checkAfterFirstStep(F::zipWith(g, typed, F::map(f, script("b", b))));
  // take stopping a nesting inside an inner stream
  const auto expand = [&record, &script](Int x) -> Erased {
    record("e" + std::to_string(x));
    return F::take(x % 3, script("i", {x, -1, x + 1}));
  };
  check(F::take(n, F::concatMap(expand, script("a", a))));
  check(Erased(F::take(n, Erased(F::concatMap(expand, erased)))));
}

RC_GTEST_PROP(Model, SearchesAndComparisonsAgreeWithVectors, ()) {
  const auto a = *scripts();
  const auto b = *rc::gen::element(a, *scripts());
  const Int v = *rc::gen::inRange<Int>(0, 50);
  const auto xs = model(a), ys = model(b);
  const auto above = [v](Int x) { return x > v; };
  const auto found = std::find_if(xs.begin(), xs.end(), above);
  RC_ASSERT(F::elem(v, boxScript(a)).unBox == (std::find(xs.begin(), xs.end(), v) != xs.end()));
  RC_ASSERT(F::notElem(v, boxScript(a)).unBox == (std::find(xs.begin(), xs.end(), v) == xs.end()));
  RC_ASSERT(F::find(above, boxScript(a)).unBox == (found != xs.end() ? platform::Just(*found) : platform::Maybe<Int>()));
  RC_ASSERT(F::findM([above](Int x) { return Box<bool>{above(x)}; }, boxScript(a)).unBox == F::find(above, boxScript(a)).unBox);
  RC_ASSERT(F::findIndex(above, boxScript(a)).unBox ==
            (found != xs.end() ? platform::Just(Int(found - xs.begin())) : platform::Maybe<Int>()));
  RC_ASSERT(F::findIndexM([above](Int x) { return Box<bool>{above(x)}; }, boxScript(a)).unBox == F::findIndex(above, boxScript(a)).unBox);
  RC_ASSERT(F::eqBy(std::equal_to<Int>(), boxScript(a), boxScript(b)).unBox == std::ranges::equal(xs, ys));
  const auto order = F::cmpBy([](Int x, Int y) { return platform::compare(x, y); }, boxScript(a), boxScript(b)).unBox;
  const bool less = std::lexicographical_compare(xs.begin(), xs.end(), ys.begin(), ys.end());
  const bool greater = std::lexicographical_compare(ys.begin(), ys.end(), xs.begin(), xs.end());
  RC_ASSERT(order == (less ? platform::Ordering::LT : greater ? platform::Ordering::GT : platform::Ordering::EQ));
}

}  // namespace flowfuse_test::properties_test
