// Apply and Bind records of the monad transformers, over a logging state-like inner monad and
// with text output: effect order, short-circuits, output order, the environment and state each
// operand sees, and that no record reaches the inner `then`, `before`, `liftF2` or `join`
// (they mark the log).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "LoggingMonad.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"

namespace stitchwork_test::transformer_apply_test {

namespace C = Stitchwork::Functor::Bind::Class;
using platform::Either;
using platform::Maybe;
using platform::Nothing;
using Fn = std::function<int(int)>;

// Subtraction makes a swap of the operands visible: over 110 and 1 the right order gives 109, the
// wrong one -109.
const auto minus = [](int a, int b) { return a - b; };

// The value and log of running each slot over l (a function yielding computation) and r.
template <class Result>
struct Slots {
  // One Result type serves the four fields, since `ap`, `then`, `before` and `liftF2` each end in
  // a computation of an int here. A field holds what `run` returned, so value and log are compared
  // together.
  Result ap, then, before, liftF2;
};

// `l` yields an Fn and `r` an int. `run` strips the transformer and executes the inner
// computation; it is called once for each of the four combinations, so a computation passed in
// must give the same result each time it is run, and one run's log must not leak into the next.
template <class Tag, class L, class R, class Run>
auto runSlots(const L& l, const R& r, Run run) {
  // `then`, `before` and `liftF2` want a plain value on the left, so the function is applied to
  // 100 beforehand. The result, 110, differs from what the callers' `r` yields, which tells a kept
  // left value from a kept right one. The mapping must leave no log entry, as the expected logs
  // list just the operands' own steps.
  const auto lv = platform::Functor<Tag>::fmap([](const Fn& g) { return g(100); }, l);  // 100 + 10 = 110
  // The tag is spelled out in each call, so these go through the records of the transformer under
  // test and not through those of its inner monad.
  return Slots<decltype(run(r))>{run(C::ap<Tag>(l, r)), run(C::then<Tag>(lv, r)), run(C::before<Tag>(lv, r)),
                                 run(C::liftF2<Tag>(minus, lv, r))};
}

TEST(TransformerApply, IdentityTPassesTheInnerApAndBindThrough) {
  using T = platform::IdentityT_<Logged_>;
  // `step` is given Fn explicitly: a bare lambda would otherwise fix the value type to its own
  // closure type, which is not the type this IdentityT holds.
  const platform::IdentityT<Logged_, Fn> l{step<Fn>("l", [](int x) { return x + 10; })};
  const platform::IdentityT<Logged_, int> r{step("r", 1)};
  // The expected values follow from l = +10 and r = 1: `ap` gives 1 + 10 = 11, `then` keeps 1,
  // `before` keeps 110 and `liftF2` gives 110 - 1 = 109.
  const auto slots = runSlots<T>(l, r, [](const auto& x) { return runLogged(x.runIdentityT); });
  EXPECT_EQ(slots.ap, std::pair(Maybe<int>(11), Log{"l", "r"}));
  EXPECT_EQ(slots.then, std::pair(Maybe<int>(1), Log{"l", "r"}));
  EXPECT_EQ(slots.before, std::pair(Maybe<int>(110), Log{"l", "r"}));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<int>(109), Log{"l", "r"}));

  // r yields 1 and the bound function doubles it to 2. Its step "k" can be logged only after r has
  // produced that 1, hence the order r, k.
  const auto bound = C::bind<T>(r, [](int x) { return platform::IdentityT<Logged_, int>{step("k", x * 2)}; });
  EXPECT_EQ(runLogged(bound.runIdentityT), std::pair(Maybe<int>(2), Log{"r", "k"}));
  // The outer step's value is the computation r itself, so `join` has to run the outer layer to
  // get hold of r, and then run r.
  const platform::IdentityT<Logged_, platform::IdentityT<Logged_, int>> nested{step("outer", r)};
  const auto joined = C::join<T>(nested);
  EXPECT_EQ(runLogged(joined.runIdentityT), std::pair(Maybe<int>(1), Log{"outer", "r"}));
}

TEST(TransformerApply, ReaderTRunsBothOperandsAtTheOneEnvironment) {
  using T = platform::ReaderT_<std::string, Logged_>;
  using RF = platform::ReaderT<std::string, Logged_, Fn>;
  using RI = platform::ReaderT<std::string, Logged_, int>;
  // The environment is written into the log label, so the log alone shows which environment an
  // operand was given, even where its value is thrown away.
  const RF l{[](const std::string& e) { return step<Fn>("l@" + e, [](int x) { return x + 10; }); }};
  // The value is the length of the environment, which ties the results to it as well: "env" has 3
  // characters, so `ap` gives 13 and `liftF2` gives 110 - 3 = 107.
  const RI r{[](const std::string& e) { return step("r@" + e, static_cast<int>(e.size())); }};
  const auto slots = runSlots<T>(l, r, [](const auto& x) { return runLogged(x.runReaderT("env")); });
  const Log both{"l@env", "r@env"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<int>(13), both));
  EXPECT_EQ(slots.then, std::pair(Maybe<int>(3), both));
  EXPECT_EQ(slots.before, std::pair(Maybe<int>(110), both));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<int>(107), both));

  // The computation returned by k is a reader too and must be run at the same "ab" as r. r yields
  // the length 2, and k passes it on under the label "k@ab".
  const auto k = [](int x) { return RI{[x](const std::string& e) { return step("k@" + e, x); }}; };
  EXPECT_EQ(runLogged(C::bind<T>(r, k).runReaderT("ab")), std::pair(Maybe<int>(2), Log{"r@ab", "k@ab"}));
  // The outer reader ignores nothing: it logs its environment and returns r, which `join` then has
  // to run at that same environment, giving "r@ab" and 2.
  const platform::ReaderT<std::string, Logged_, RI> nested{[r](const std::string& e) { return step("outer@" + e, r); }};
  EXPECT_EQ(runLogged(C::join<T>(nested).runReaderT("ab")), std::pair(Maybe<int>(2), Log{"outer@ab", "r@ab"}));
}

// l adds 10 and moves the state from 3 to 4; r returns its state and doubles it.
template <class T>
void checkStateT() {
  using SF = platform::Ap<T, Fn>;
  using SI = platform::Ap<T, int>;
  using P = std::pair<int, int>;
  // The inner pair is the value first, then the new state. The incoming state goes into the label,
  // so the log shows where each computation started.
  const SF l{[](const int& s) { return step("l" + std::to_string(s), std::pair(Fn([](int x) { return x + 10; }), s + 1)); }};
  const SI r{[](const int& s) { return step("r" + std::to_string(s), std::pair(s, 2 * s)); }};
  const auto slots = runSlots<T>(l, r, [](const auto& x) { return runLogged(x.runStateT(3)); });
  // "r4" is the telling entry: r starts from the state l left behind. From 3, l leaves 4; r then
  // yields 4 and leaves 8, so `ap` gives (14, 8) and `liftF2` gives 110 - 4 = 106. Had both
  // started from 3, the entry would read "r3" and the final state would be 6.
  const Log order{"l3", "r4"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<P>(P(14, 8)), order));
  // `then` drops l's value but not its state change, and `before` on the next line keeps 110 yet
  // still ends in r's state 8. Discarding a value must never discard the state that came with it.
  EXPECT_EQ(slots.then, std::pair(Maybe<P>(P(4, 8)), order));
  EXPECT_EQ(slots.before, std::pair(Maybe<P>(P(110, 8)), order));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<P>(P(106, 8)), order));

  // The bound function's computation runs from the state the first returned.
  const auto bound = C::bind<T>(l, [r](const Fn&) { return r; });
  EXPECT_EQ(runLogged(bound.runStateT(3)), std::pair(Maybe<P>(P(4, 8)), order));
  // Here the state passes through the nesting: run from 1, the outer layer leaves 1 + 2 = 3, and
  // the r it returned starts there, yielding 3 and leaving 6.
  const platform::Ap<T, SI> nested{[r](const int& s) { return step("outer", std::pair(r, s + 2)); }};
  EXPECT_EQ(runLogged(C::join<T>(nested).runStateT(1)), std::pair(Maybe<P>(P(3, 6)), (Log{"outer", "r3"})));
  // A failing first computation ends the inner bind: the second never runs.
  const SF failed{[](const int&) { return failure<std::pair<Fn, int>>("fails"); }};
  // The expected Maybe<P> is empty as a whole: a failure in the inner monad leaves neither a value
  // nor a state for r to start from. If r had run, its "r" entry would follow "fails".
  EXPECT_EQ(runLogged(C::ap<T>(failed, r).runStateT(0)), std::pair(Maybe<P>(), Log{"fails"}));
}

TEST(TransformerApply, StateTThreadsTheStateFromTheFirstComputationIntoTheSecond) {
  // The lazy and the strict variant are held to the same values and logs, so a change to one of
  // them that alters effect order or state passing shows up here.
  checkStateT<platform::lazy::StateT_<int, Logged_>>();
  checkStateT<platform::strict::StateT_<int, Logged_>>();
}

// l outputs "a", r outputs "b".
template <class T>
void checkWriterT() {
  using P = std::pair<int, std::string>;
  // The pair inside a WriterT is the value, then the output. Joining strings does not commute, so
  // "ab" in the results proves that l's output stands on the left; "ba" would mean swapped
  // operands.
  const platform::Ap<T, Fn> l{step("l", std::pair(Fn([](int x) { return x + 10; }), std::string("a")))};
  const platform::Ap<T, int> r{step("r", P(1, "b"))};
  const auto slots = runSlots<T>(l, r, [](const auto& x) { return runLogged(x.runWriterT); });
  const Log order{"l", "r"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<P>(P(11, "ab")), order));
  // l's value is unused here, but its output "a" must survive; likewise `before` must still append
  // r's "b" although it drops r's 1.
  EXPECT_EQ(slots.then, std::pair(Maybe<P>(P(1, "ab")), order));
  EXPECT_EQ(slots.before, std::pair(Maybe<P>(P(110, "ab")), order));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<P>(P(109, "ab")), order));

  // The bound function ignores its argument and returns r, so this must match `then`: value 1,
  // both outputs joined to "ab", and the same log.
  const auto bound = C::bind<T>(l, [r](const Fn&) { return r; });
  EXPECT_EQ(runLogged(bound.runWriterT), std::pair(Maybe<P>(P(1, "ab")), order));
  // The outer layer carries its own output "o" besides the computation r. `join` puts the outer
  // output ahead of the inner one, giving "ob".
  const platform::Ap<T, platform::Ap<T, int>> nested{step("outer", std::pair(r, std::string("o")))};
  EXPECT_EQ(runLogged(C::join<T>(nested).runWriterT), std::pair(Maybe<P>(P(1, "ob")), (Log{"outer", "r"})));
}

TEST(TransformerApply, WriterTJoinsOutputsFirstOnLeft) {
  checkWriterT<platform::lazy::WriterT_<std::string, Logged_>>();
  checkWriterT<platform::strict::WriterT_<std::string, Logged_>>();
}

// The output so far is threaded: the second computation starts from the first's total.
TEST(TransformerApply, CpsWriterTThreadsTheOutputSoFar) {
  using T = platform::cps::WriterT_<std::string, Logged_>;
  using P = std::pair<int, std::string>;
  // `writerT` takes a step that yields a value with just its own output; running it adds that
  // output behind the total it was started with, so from "t" the total becomes "ta".
  const auto l = platform::cps::writerT<std::string>(step("l", std::pair(Fn([](int x) { return x + 10; }), std::string("a"))));
  // A function given to `fromFunction` receives the total so far and returns the new total, not
  // merely its own addition. It must therefore build on `total`: returning a bare "b" would lose
  // what was written before it.
  const auto seen = platform::cps::detail::fromFunction<std::string, Logged_>(
      [](const std::string& total) { return step("r saw " + total, P(1, total + "b")); });
  // Starting from "t" rather than from an empty output shows that the start value reaches the
  // first operand and stays in front: "t", then "ta", then "tab". The label "r saw ta" records the
  // middle stage.
  const auto slots = runSlots<T>(l, seen, [](const auto& x) { return runLogged(x.run("t")); });
  const Log order{"l", "r saw ta"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<P>(P(11, "tab")), order));
  EXPECT_EQ(slots.then, std::pair(Maybe<P>(P(1, "tab")), order));
  EXPECT_EQ(slots.before, std::pair(Maybe<P>(P(110, "tab")), order));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<P>(P(109, "tab")), order));
  const auto bound = C::bind<T>(l, [seen](const Fn&) { return seen; });
  EXPECT_EQ(runLogged(bound.run("t")), std::pair(Maybe<P>(P(1, "tab")), order));
  const auto nested = platform::cps::writerT<std::string>(step("outer", std::pair(seen, std::string("o"))));
  // From an empty start the outer layer makes the total "o", which is what `seen` logs before
  // extending it to "ob".
  EXPECT_EQ(runLogged(C::join<T>(nested).run("")), std::pair(Maybe<P>(P(1, "ob")), (Log{"outer", "r saw o"})));
}

// l: adds 10, state 3 -> 4, output "a"; r: its state as its value, the state doubled, output
// "b"; both log the environment they read.
template <class T, class Make, class Run>
void checkRWST(Make make, Run run) {
  using Triple = std::tuple<int, int, std::string>;
  // `make` turns a function of environment and state into the RWST under test, and `run` executes
  // one at environment "e" and state 3. Passing both in lets the same expectations cover types
  // that are built and run in different ways. The inner tuple is value, state, output.
  const auto l = make([](const std::string& e, int s) {
    return step("l@" + e + std::to_string(s), std::tuple(Fn([](int x) { return x + 10; }), s + 1, std::string("a")));
  });
  const auto r = make([](const std::string& e, int s) { return step("r@" + e + std::to_string(s), Triple(s, 2 * s, "b")); });
  const auto slots = runSlots<T>(l, r, run);
  // The labels join environment and state: "l@e3" and "r@e4" share the "e", while the state has
  // moved from 3 to 4. r then yields 4, leaves 8 and outputs "b", so `ap` gives (14, 8, "ab").
  const Log order{"l@e3", "r@e4"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<Triple>(Triple(14, 8, "ab")), order));
  EXPECT_EQ(slots.then, std::pair(Maybe<Triple>(Triple(4, 8, "ab")), order));
  EXPECT_EQ(slots.before, std::pair(Maybe<Triple>(Triple(110, 8, "ab")), order));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<Triple>(Triple(106, 8, "ab")), order));
  const auto bound = C::bind<T>(l, [r](const Fn&) { return r; });
  EXPECT_EQ(run(bound), std::pair(Maybe<Triple>(Triple(4, 8, "ab")), order));
  // The outer layer moves the state from 3 to 5 and outputs "o". r then starts at 5, yields 5 and
  // leaves 10, and its "b" goes behind the "o".
  const auto nested = make([r](const std::string& e, int s) { return step("outer@" + e, std::tuple(r, s + 2, std::string("o"))); });
  EXPECT_EQ(run(C::join<T>(nested)), std::pair(Maybe<Triple>(Triple(5, 10, "ob")), (Log{"outer@e", "r@e5"})));
}

template <platform::Strictness K>
void checkPlainRWST() {
  using T = platform::RWST_<K, std::string, std::string, int, Logged_>;
  // The strictness, environment, output and state types and the inner monad are fixed here, so
  // `checkRWST` can hand over bare lambdas.
  const auto make = [](auto f) { return platform::rwsT<K, std::string, std::string, int, Logged_>(f); };
  checkRWST<T>(make, [](const auto& x) { return runLogged(x.runRWST("e", 3)); });
}

TEST(TransformerApply, RWSTSharesTheEnvironmentThreadsTheStateAndJoinsOutputs) {
  checkPlainRWST<platform::Strictness::lazy>();
  checkPlainRWST<platform::Strictness::strict>();
  const auto cps = [](auto f) { return platform::cps::rwsT<std::string, std::string, int>(f); };
  // The cps form needs a starting output. It is the empty string, the unit of joining text, so the
  // triples equal those of the plain forms; another start would appear in front of "ab".
  checkRWST<platform::cps::RWST_<std::string, std::string, int, Logged_>>(
      cps, [](const auto& x) { return runLogged(x.run("e", 3, "")); });
}

// The cps RWST threads the output so far: the second computation starts from the first's.
TEST(TransformerApply, CpsRWSTThreadsTheOutputSoFar) {
  using T = platform::cps::RWST_<int, std::string, int, Logged_>;
  // The functions given to `rwsFromFunction` also receive the output so far, `w`, and return the
  // whole new output. l leaves the state alone and negates, so its effect on the value is easy to
  // tell apart.
  const auto l = platform::cps::detail::rwsFromFunction<int, std::string, int, Logged_>(
      [](const int&, const int& s, const std::string& w) { return step("l saw " + w, std::tuple(Fn([](int x) { return -x; }), s, w + "a")); });
  const auto r = platform::cps::detail::rwsFromFunction<int, std::string, int, Logged_>(
      [](const int& e, const int& s, const std::string& w) { return step("r saw " + w, std::tuple(e + s, s, w + "b")); });
  using Triple = std::tuple<int, int, std::string>;
  // Run at environment 1, state 2 and output "t": l extends the output to "ta", r yields 1 + 2 = 3
  // and extends it to "tab", and l's function turns 3 into -3.
  EXPECT_EQ(runLogged(C::ap<T>(l, r).run(1, 2, "t")), std::pair(Maybe<Triple>(Triple(-3, 2, "tab")), (Log{"l saw t", "r saw ta"})));
}

TEST(TransformerApply, MaybeTNothingRunsNoneOfTheSecondComputation) {
  using T = platform::MaybeT_<Logged_>;
  using MF = platform::MaybeT<Logged_, Fn>;
  using MI = platform::MaybeT<Logged_, int>;
  // Two layers of Maybe meet in the results below: the outer one comes from the logging monad, the
  // inner one is the value that MaybeT itself looks at.
  const MF l{step("l", Maybe<Fn>([](int x) { return x + 10; }))};
  const MF none{step("none", Maybe<Fn>())};
  const MI r{step("r", Maybe<int>(1))};
  const MI rNone{step("r none", Maybe<int>())};
  const auto slots = runSlots<T>(l, r, [](const auto& x) { return runLogged(x.runMaybeT); });
  const Log order{"l", "r"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<Maybe<int>>(11), order));
  EXPECT_EQ(slots.then, std::pair(Maybe<Maybe<int>>(1), order));
  EXPECT_EQ(slots.before, std::pair(Maybe<Maybe<int>>(110), order));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<Maybe<int>>(109), order));
  // Mapping over `none` in `runSlots` finds no function to apply and leaves a Nothing, so the left
  // operand decides in `then`, `before` and `liftF2` just as it does in `ap`.
  const auto noneSlots = runSlots<T>(none, r, [](const auto& x) { return runLogged(x.runMaybeT); });
  for (const auto& result : {noneSlots.ap, noneSlots.then, noneSlots.before, noneSlots.liftF2}) {
    // The outer Maybe is present and the inner one empty: the logging monad succeeded, and its
    // value is Nothing. Writing Maybe<int>() explicitly keeps this apart from an empty outer
    // Maybe, which would mean that the inner monad failed.
    EXPECT_EQ(result, std::pair(Maybe<Maybe<int>>(Maybe<int>()), Log{"none"}));
  }
  // A Nothing on the right comes too late to skip anything: l has run already, so both steps are
  // logged and only the result is lost.
  EXPECT_EQ(runLogged(C::ap<T>(l, rNone).runMaybeT), std::pair(Maybe<Maybe<int>>(Maybe<int>()), (Log{"l", "r none"})));
  const auto k = [](int x) { return MI{step("k", Maybe<int>(x * 2))}; };
  EXPECT_EQ(runLogged(C::bind<T>(r, k).runMaybeT), std::pair(Maybe<Maybe<int>>(2), (Log{"r", "k"})));
  // rNone has no value to pass to k, so k is never called and its step is missing from the log.
  EXPECT_EQ(runLogged(C::bind<T>(rNone, k).runMaybeT), std::pair(Maybe<Maybe<int>>(Maybe<int>()), Log{"r none"}));
  const platform::MaybeT<Logged_, MI> nested{step("outer", Maybe<MI>(r))};
  EXPECT_EQ(runLogged(C::join<T>(nested).runMaybeT), std::pair(Maybe<Maybe<int>>(1), (Log{"outer", "r"})));
}

TEST(TransformerApply, ExceptTLeftIsReturnedAndTheSecondNeverRuns) {
  using E = Either<std::string, int>;
  using EF = Either<std::string, Fn>;
  using T = platform::ExceptT_<std::string, Logged_>;
  using XF = platform::ExceptT<std::string, Logged_, Fn>;
  using XI = platform::ExceptT<std::string, Logged_, int>;
  const XF l{step("l", EF::right([](int x) { return x + 10; }))};
  // The left value carries "e1", while rLeft below carries "e2", so a result shows which operand's
  // error was returned.
  const XF left{step("left", EF::left("e1"))};
  const XI r{step("r", E::right(1))};
  const XI rLeft{step("r left", E::left("e2"))};
  const auto slots = runSlots<T>(l, r, [](const auto& x) { return runLogged(x.runExceptT); });
  const Log order{"l", "r"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<E>(E::right(11)), order));
  EXPECT_EQ(slots.then, std::pair(Maybe<E>(E::right(1)), order));
  EXPECT_EQ(slots.before, std::pair(Maybe<E>(E::right(110)), order));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<E>(E::right(109)), order));
  // Mapping over a left leaves the error in place, so the four combinations return "e1" with the
  // single entry "left", although the result type has changed from Fn to int.
  const auto leftSlots = runSlots<T>(left, r, [](const auto& x) { return runLogged(x.runExceptT); });
  for (const auto& result : {leftSlots.ap, leftSlots.then, leftSlots.before, leftSlots.liftF2}) {
    EXPECT_EQ(result, std::pair(Maybe<E>(E::left("e1")), Log{"left"}));
  }
  // With a right on the left side both computations run, and the error comes from the second one:
  // "e2", after both log entries.
  EXPECT_EQ(runLogged(C::ap<T>(l, rLeft).runExceptT), std::pair(Maybe<E>(E::left("e2")), (Log{"l", "r left"})));
  const auto k = [](int x) { return XI{step("k", E::right(x * 2))}; };
  EXPECT_EQ(runLogged(C::bind<T>(r, k).runExceptT), std::pair(Maybe<E>(E::right(2)), (Log{"r", "k"})));
  EXPECT_EQ(runLogged(C::bind<T>(rLeft, k).runExceptT), std::pair(Maybe<E>(E::left("e2")), Log{"r left"}));
  const platform::ExceptT<std::string, Logged_, XI> nested{step("outer", Either<std::string, XI>::right(r))};
  EXPECT_EQ(runLogged(C::join<T>(nested).runExceptT), std::pair(Maybe<E>(E::right(1)), (Log{"outer", "r"})));
}

// A ContT computation logs through the continuation's Logged result.
TEST(TransformerApply, ContTArrangesContinuationsAndAnEarlyExitSkipsTheRest) {
  using T = platform::ContT_<int, Logged_>;
  using KF = platform::ContT<int, Logged_, Fn>;
  using KI = platform::ContT<int, Logged_, int>;
  // Builds a computation that logs `name` and then hands `value` to its continuation. The type A
  // follows from the argument, which is why l passes an Fn and not a bare lambda.
  const auto emitting = [](std::string name, auto value) {
    using A = decltype(value);
    return platform::ContT<int, Logged_, A>{[name, value](const typename platform::ContT<int, Logged_, A>::Continuation& c) {
      // The 0 is a dummy that the bound function ignores; the step is there for its log entry.
      // Binding it before c(value) puts the entry ahead of whatever the rest of the computation
      // logs.
      return C::bind<Logged_>(step(name, 0), [c, value](int) { return c(value); });
    }};
  };
  const KF l = emitting("l", Fn([](int x) { return x + 10; }));
  const KI r = emitting("r", 1);
  // The final continuation logs "c", so the log also proves that the end was reached, and reached
  // once.
  const auto finish = [](const int& x) { return step("c", x); };
  const auto slots = runSlots<T>(l, r, [finish](const auto& x) { return runLogged(x.runContT(finish)); });
  const Log order{"l", "r", "c"};
  EXPECT_EQ(slots.ap, std::pair(Maybe<int>(11), order));
  EXPECT_EQ(slots.then, std::pair(Maybe<int>(1), order));
  EXPECT_EQ(slots.before, std::pair(Maybe<int>(110), order));
  EXPECT_EQ(slots.liftF2, std::pair(Maybe<int>(109), order));
  // `exit` never calls its continuation, and everything after it lives in there: neither r nor
  // `finish` runs, and -1 becomes the result of the whole computation.
  const KF exit{[](const KF::Continuation&) { return step("exit", -1); }};
  EXPECT_EQ(runLogged(C::ap<T>(exit, r).runContT(finish)), std::pair(Maybe<int>(-1), Log{"exit"}));
  EXPECT_EQ(runLogged(C::bind<T>(r, [emitting](int x) { return emitting("k", x * 2); }).runContT(finish)),
            std::pair(Maybe<int>(2), (Log{"r", "k", "c"})));
  const platform::ContT<int, Logged_, KI> nested = emitting("outer", r);
  EXPECT_EQ(runLogged(C::join<T>(nested).runContT(finish)), std::pair(Maybe<int>(1), (Log{"outer", "r", "c"})));
}

// Over a text writer (pairs with a text first component) the inner outputs come in effect order.
TEST(TransformerApply, OverATextWriterTheInnerOutputsComeInEffectOrder) {
  using TW = platform::Pair_<std::string>;
  const Fn plus10 = [](int x) { return x + 10; };
  using S = platform::strict::StateT_<int, TW>;
  // The inner monad is now a pair whose text grows with each effect. From state 3, sl writes "l"
  // and leaves 4, so sr writes "r4", yields 4 and leaves 8: text "lr4", value 14.
  const platform::Ap<S, Fn> sl{[plus10](const int& s) { return std::pair(std::string("l"), std::pair(plus10, s + 1)); }};
  const platform::Ap<S, int> sr{[](const int& s) { return std::pair("r" + std::to_string(s), std::pair(s, 2 * s)); }};
  EXPECT_EQ(C::ap<S>(sl, sr).runStateT(3), std::pair(std::string("lr4"), std::pair(14, 8)));
  // The state doubles three times, 1, 2, 4, 8, and the text records the start of each run. `then`
  // keeps the second value, 2, and `before` keeps that 2 over the third value, 4.
  EXPECT_EQ(C::before<S>(C::then<S>(sr, sr), sr).runStateT(1), std::pair(std::string("r1r2r4"), std::pair(2, 8)));

  using R = platform::ReaderT_<char, TW>;
  // The braces list two characters, so with environment '!' the text is "l!".
  const platform::Ap<R, Fn> rl{[plus10](const char& e) { return std::pair(std::string{'l', e}, plus10); }};
  const platform::Ap<R, int> rr{[](const char& e) { return std::pair(std::string{'r', e}, 1); }};
  EXPECT_EQ(C::ap<R>(rl, rr).runReaderT('!'), std::pair(std::string("l!r!"), 11));

  using W = platform::lazy::WriterT_<std::string, TW>;
  const platform::Ap<W, Fn> wl{std::pair(std::string("l"), std::pair(plus10, std::string("a")))};
  const platform::Ap<W, int> wr{std::pair(std::string("r"), std::pair(1, std::string("b")))};
  // Two texts are joined independently: "lr" belongs to the inner pairs and "ab" to the WriterT's
  // own output. Mixing up the layers would put letters in the wrong one.
  EXPECT_EQ(C::ap<W>(wl, wr).runWriterT, std::pair(std::string("lr"), std::pair(11, std::string("ab"))));

  using M = platform::MaybeT_<TW>;
  const platform::Ap<M, Fn> none{std::pair(std::string("none"), Maybe<Fn>())};
  const platform::Ap<M, int> mr{std::pair(std::string("r"), Maybe<int>(1))};
  // The text stays "none": since the second computation is skipped, its "r" must not be joined on
  // either.
  EXPECT_EQ(C::then<M>(none, mr).runMaybeT, std::pair(std::string("none"), Maybe<int>()));
}

}  // namespace stitchwork_test::transformer_apply_test
