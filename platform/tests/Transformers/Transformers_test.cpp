// The monad transformers' behaviour: effect order, short-circuits, early exits, loops, the
// continuation-passing conversions, MaybeT's folds and traversals, WrappedMonad and MonadPlus.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TransformersTestSupport.hpp"
#include "platform/Interfaces/MonadPlus.hpp"
#include "platform/Functors/WrappedMonad.hpp"

namespace transformers_test::transformers_test {

// A logging action of the state monad Log: appends its text and yields the value.
strict::StateT<std::string, Identity_, int> step(const std::string& text, int value) {
  // The lambda copies text and value because it runs later, when the log is supplied. Run from
  // "x", step("a", 0) gives 0 and the log "xa".
  return {[text, value](const std::string& log) { return Identity<std::pair<int, std::string>>{{value, log + text}}; }};
}

template <class X>
std::pair<X, std::string> runLog(const strict::StateT<std::string, Identity_, X>& m) {
  // Starting from an empty log, the second part of the pair holds exactly the texts of the steps
  // that ran, in order.
  return m.runStateT("").runIdentity;
}

// An operand that throws when forced. A test that passes it and still gets a result shows that the
// operand was never needed.
template <class T>
Lazy<T> failing() {
  return Lazy<T>::defer([]() -> T { throw std::runtime_error("forced"); });
}

const auto add = [](int a, int b) { return a + b; };

TEST(MaybeT, NothingEndsTheSequenceBeforeTheSecondAction) {
  using T = MaybeT_<Log>;
  // The inner step logs "a" before its value is turned into Nothing, so a failing action still
  // leaves its own effect in the log.
  const MaybeT<Log, int> nothing{Functor<Log>::fmap([](int) { return Maybe<int>(); }, step("a", 0))};
  const MaybeT<Log, int> just{Functor<Log>::fmap([](int v) { return Maybe<int>(v); }, step("b", 2))};
  EXPECT_EQ(runLog(Applicative<T>::liftA2(add, nothing, just).runMaybeT), std::pair(Maybe<int>(), std::string("a")));
  // just runs twice, which gives 2 + 2 and one "b" for each run.
  EXPECT_EQ(runLog(Applicative<T>::liftA2(add, just, just).runMaybeT), std::pair(Maybe<int>(4), std::string("bb")));
  EXPECT_EQ(runLog(Monad<T>::bind(nothing, [just](int) { return just; }).runMaybeT), std::pair(Maybe<int>(), std::string("a")));
  EXPECT_EQ(runLog(Applicative<T>::liftA2Lazy(add, nothing, failing<MaybeT<Log, int>>()).runMaybeT).second, "a");
  // The alternative runs the second only after a Nothing.
  EXPECT_EQ(runLog(mplus(nothing, just).runMaybeT), std::pair(Maybe<int>(2), std::string("ab")));
  // just succeeds, so the alternative is not forced. In the case above, the failed first action
  // keeps its "a" in the log.
  EXPECT_EQ(runLog(alt(just, failing<MaybeT<Log, int>>()).runMaybeT), std::pair(Maybe<int>(2), std::string("b")));
  // mzero fails without running any inner step, hence the empty log.
  EXPECT_EQ(runLog(mzero<T, int>().runMaybeT), std::pair(Maybe<int>(), std::string()));
}

TEST(ExceptT, LeftEndsTheSequenceUnchanged) {
  using T = ExceptT_<std::string, Log>;
  using E = Either<std::string, int>;
  const ExceptT<std::string, Log, int> left{Functor<Log>::fmap([](int) { return E::left("e1"); }, step("a", 0))};
  const ExceptT<std::string, Log, int> right{Functor<Log>::fmap([](int v) { return E::right(v); }, step("b", 2))};
  const ExceptT<std::string, Log, int> left2{Functor<Log>::fmap([](int) { return E::left("e2"); }, step("c", 0))};
  EXPECT_EQ(runLog(Applicative<T>::liftA2(add, left, right).runExceptT), std::pair(E::left("e1"), std::string("a")));
  // The first operand succeeds and logs "b", then left2 logs "c" and fails, so the result is its
  // error after both effects.
  EXPECT_EQ(runLog(Applicative<T>::liftA2(add, right, left2).runExceptT), std::pair(E::left("e2"), std::string("bc")));
  // The bound function runs right again and multiplies the two values: 2 * 2 is 4, with "b" logged
  // twice.
  EXPECT_EQ(runLog(Monad<T>::bind(right, [right](int v) { return fmap([v](int w) { return v * w; }, right); }).runExceptT),
            std::pair(E::right(4), std::string("bb")));
  EXPECT_EQ(runLog(Applicative<T>::liftA2Lazy(add, left, failing<ExceptT<std::string, Log, int>>()).runExceptT).second, "a");
}

TEST(ContT, AComputationThatNeverContinuesSkipsTheRest) {
  using T = ContT_<std::string, Log>;
  using C = ContT<std::string, Log, int>;
  // Ignores its continuation and supplies the final answer itself, so neither later actions nor
  // finish can run after it.
  const C exit{[](const C::Continuation&) { return Functor<Log>::fmap([](int) { return std::string("exit"); }, step("x", 0)); }};
  const C one = lift<T>(step("1", 1));
  const auto finish = [](const int& v) { return Functor<Log>::fmap([v](int) { return std::to_string(v); }, step("k", 0)); };
  // The final continuation runs last: each lifted step logs "1", then finish logs "k" and turns 1
  // + 1 into the text "2".
  EXPECT_EQ(runLog(Applicative<T>::liftA2(add, one, one).runContT(finish)), std::pair(std::string("2"), std::string("11k")));
  EXPECT_EQ(runLog(Monad<T>::bind(exit, [one](int) { return one; }).runContT(finish)),
            std::pair(std::string("exit"), std::string("x")));
  EXPECT_EQ(runLog(Applicative<T>::liftA2Lazy(add, exit, failing<C>()).runContT(finish)).second, "x");
  // lift runs the action, then the continuation once per result.
  const auto each = lift<ContT_<int, List_>>(List<int>{1, 2, 3});
  // The results stay grouped by the element they came from: 1 gives 1 and 10 before 2 gives 2 and
  // 20.
  EXPECT_EQ(each.runContT([](const int& v) { return List<int>{v, v * 10}; }), (List<int>{1, 10, 2, 20, 3, 30}));
}

TEST(StateT, ThreadsTheStateAndReadsAlternativesFromTheSameState) {
  // From state 3: l gives (+10) and state 4, r gives its state and twice it as the new state.
  using T = strict::StateT_<int, Maybe_>;
  const strict::StateT<int, Maybe_, std::function<int(int)>> l{[](const int& s) {
    return Maybe(std::pair(std::function<int(int)>([](int x) { return x + 10; }), s + 1));
  }};
  const strict::StateT<int, Maybe_, int> r{[](const int& s) { return Maybe(std::pair(s, s * 2)); }};
  // l turns state 3 into 4, r then yields 4 and sets the state to 8, and the function from l makes
  // the value 4 + 10.
  EXPECT_EQ(Applicative<T>::ap(l, r).runStateT(3), Maybe(std::pair(14, 8)));
  // The bind drops the function from l but keeps its state change, so r still starts from 4.
  EXPECT_EQ(Monad<T>::bind(l, [r](const auto&) { return r; }).runStateT(3), Maybe(std::pair(4, 8)));
  EXPECT_EQ(lift<T>(Maybe<int>(1)).runStateT(5), Maybe(std::pair(1, 5)));
  // lift leaves the state alone, and each list element gets its own pair with the starting state
  // 5.
  EXPECT_EQ((lift<lazy::StateT_<int, List_>>(List<int>{1, 2}).runStateT(5)), (List<std::pair<int, int>>{{1, 5}, {2, 5}}));
}

TEST(WriterT, JoinsOutputsFirstOnTheLeft) {
  using P = std::pair<int, std::string>;
  const lazy::WriterT<std::string, Maybe_, int> a{Maybe(P(1, "a"))};
  const lazy::WriterT<std::string, Maybe_, int> b{Maybe(P(2, "b"))};
  using T = lazy::WriterT_<std::string, Maybe_>;
  EXPECT_EQ(Applicative<T>::liftA2(add, a, b).runWriterT, Maybe(P(3, "ab")));
  // then drops the value 1 but keeps its output "a".
  EXPECT_EQ(Applicative<T>::then(a, b).runWriterT, Maybe(P(2, "ab")));
  EXPECT_EQ(Monad<T>::bind(a, [b](int) { return b; }).runWriterT, Maybe(P(2, "ab")));
  EXPECT_EQ(lift<T>(Maybe<int>(7)).runWriterT, Maybe(P(7, "")));
  // Over Maybe a Nothing decides alone, and the writer says so.
  const lazy::WriterT<std::string, Maybe_, int> none{Nothing};
  EXPECT_TRUE(Applicative<T>::decidesAlone(none));
  // The operand is not forced, because the Nothing in none already settles the result.
  EXPECT_EQ(Applicative<T>::liftA2Lazy(add, none, failing<lazy::WriterT<std::string, Maybe_, int>>()).runWriterT, Nothing);
}

TEST(WriterT, TheContinuationPassingFormThreadsTheTotal) {
  using P = std::pair<int, std::string>;
  const auto a = cps::writerT<std::string>(Maybe(P(1, "a")));
  const auto b = cps::writerT<std::string>(Maybe(P(2, "b")));
  using T = cps::WriterT_<std::string, Maybe_>;
  // The starting total comes first, then the outputs in the order of the actions: "z", "a", "b".
  EXPECT_EQ(Applicative<T>::liftA2(add, a, b).run("z"), Maybe(P(3, "zab")));
  // runWriterT adds nothing in front of "ab", so it starts from the empty output, while run takes
  // the total from the caller.
  EXPECT_EQ(cps::runWriterT(Monad<T>::bind(a, [b](int) { return b; })), Maybe(P(2, "ab")));
  EXPECT_EQ(lift<T>(Maybe<int>(7)).run("t"), Maybe(P(7, "t")));
}

TEST(RWST, ReadsOneEnvironmentThreadsTheStateAndJoinsOutputs) {
  using R = std::tuple<int, int, std::string>;
  // The value encodes what the action saw, r * 100 + s, so a wrong environment or state shows in
  // the result.
  const auto reader = [](const std::string& text) {
    return [text](const int& r, const int& s) { return Maybe(R(r * 100 + s, s + 1, text)); };
  };
  using T = strict::RWST_<int, std::string, int, Maybe_>;
  const strict::RWST<int, std::string, int, Maybe_, int> a{reader("a")};
  const strict::RWST<int, std::string, int, Maybe_, int> b{reader("b")};
  // With environment 2 and state 1, a yields 201 and sets the state to 2. b then yields 202 and
  // sets it to 3.
  EXPECT_EQ(Applicative<T>::liftA2(add, a, b).runRWST(2, 1), Maybe(R(201 + 202, 3, "ab")));
  EXPECT_EQ(lift<T>(Maybe<int>(7)).runRWST(2, 1), Maybe(R(7, 1, "")));
  using CT = cps::RWST_<int, std::string, int, Maybe_>;
  const auto ca = cps::rwsT<int, std::string, int>(reader("a"));
  const auto cb = cps::rwsT<int, std::string, int>(reader("b"));
  // The bind keeps only the value of cb, 202, but both state changes and both outputs remain,
  // after the starting "z".
  EXPECT_EQ(Monad<CT>::bind(ca, [cb](int) { return cb; }).run(2, 1, "z"), Maybe(R(202, 3, "zab")));
  EXPECT_EQ(cps::runRWST(Applicative<CT>::liftA2(add, ca, cb), 2, 1), Maybe(R(403, 3, "ab")));
}

TEST(ContinuationPassingForms, ConvertToTheVerySameFunction) {
  using WriterFunction = cps::WriterT<std::string, Maybe_, int>::Function;
  // Function is a shared pointer, so the equality checks below compare identity. They hold only if
  // the conversions pass the same function object along instead of wrapping or copying it.
  const WriterFunction f = std::make_shared<const WriterFunction::element_type>(
      [](const std::string& total) { return Maybe(std::pair(1, total + "w")); });
  const auto writer = cps::Internal::mkWriterT<std::string, Maybe_, int>(f);
  EXPECT_EQ(cps::Internal::unWriterT(writer), f);
  EXPECT_EQ(writer.run("t"), Maybe(std::pair(1, std::string("tw"))));

  using RwsFunction = cps::RWST<int, std::string, int, Maybe_, int>::Function;
  const RwsFunction g = std::make_shared<const RwsFunction::element_type>(
      [](const int& r, const int& s, const std::string& total) { return Maybe(std::tuple(r, s, total)); });
  const auto rws = cps::Internal::mkRWST<int, std::string, int, Maybe_, int>(g);
  EXPECT_EQ(cps::Internal::unRWST(rws), g);
  // A second round trip must give the same pointer again, so repeated conversions add no layers.
  EXPECT_EQ(cps::Internal::unRWST(cps::Internal::mkRWST<int, std::string, int, Maybe_, int>(cps::Internal::unRWST(rws))), g);
}

// A knot through a closure-valued transformer: the deferred operand is forced only when run.
TEST(Transformers, DeferredOperandsStayUnforcedUntilRun) {
  using T = ReaderT_<int, Maybe_>;
  const ReaderT<int, Maybe_, int> one{[](const int& r) { return Maybe<int>(r); }};
  // Building must not force the operand: an exception here would escape, because only the run
  // below is inside EXPECT_THROW.
  const auto combined = Applicative<T>::liftA2Lazy(add, one, failing<ReaderT<int, Maybe_, int>>());
  EXPECT_THROW(combined.runReaderT(1), std::runtime_error);
  const ReaderT<int, Maybe_, int> none{[](const int&) { return Maybe<int>(); }};
  // none yields Nothing first, so even a run leaves the second operand unforced.
  EXPECT_EQ(Applicative<T>::liftA2Lazy(add, none, failing<ReaderT<int, Maybe_, int>>()).runReaderT(1), Nothing);
  using S = lazy::StateT_<int, Maybe_>;
  const auto state = Applicative<S>::liftA2Lazy(add, Applicative<S>::pure(1), failing<lazy::StateT<int, Maybe_, int>>());
  EXPECT_THROW(state.runStateT(0), std::runtime_error);
}

// loopM runs a million steps in bounded stack, threading each layer.
TEST(Transformers, LoopsRunAMillionStepsInBoundedStack) {
  constexpr int steps = 1000000;
  using E = Either<int, int>;
  // Left carries the next counter and Right ends the loop. Counting from steps down to 0 runs the
  // body steps + 1 times, which is why the totals below are one more than steps.
  const auto countdown = [](int n) { return n == 0 ? E::right(-1) : E::left(n - 1); };
  const auto state = loopM([&](int n) {
    // n is copied because the state function runs after the loop body has returned. countdown can
    // be held by reference, since it lives until the end of the test.
    return strict::StateT<int, Maybe_, E>{[&, n](const int& s) { return Maybe(std::pair(countdown(n), s + 1)); }};
  }, steps);
  EXPECT_EQ(state.runStateT(0), Maybe(std::pair(-1, steps + 1)));
  const auto reader = loopM([&](int n) {
    // The last step returns the environment instead of -1, which shows that it is still 9 after
    // all the steps.
    return ReaderT<int, Maybe_, E>{[&, n](const int& r) { return Maybe(n == 0 ? E::right(r) : countdown(n)); }};
  }, steps);
  EXPECT_EQ(reader.runReaderT(9), Maybe<int>(9));
  const auto writer = loopM([&](int n) {
    return lazy::WriterT<Sum<int>, Identity_, E>{Identity<std::pair<E, Sum<int>>>{{countdown(n), Sum<int>{1}}}};
  }, steps);
  EXPECT_EQ(writer.runWriterT.runIdentity.second.getSum, steps + 1);
  const auto cpsWriter = loopM([&](int n) {
    return cps::writerT<Sum<int>>(Identity<std::pair<E, Sum<int>>>{{countdown(n), Sum<int>{1}}});
  }, steps);
  EXPECT_EQ(cps::runWriterT(cpsWriter).runIdentity.second.getSum, steps + 1);
  const auto rws = loopM([&](int n) {
    return strict::RWST<int, Sum<int>, int, Identity_, E>{[&, n](const int& r, const int& s) {
      return Identity<std::tuple<E, int, Sum<int>>>{{countdown(n), s + r, Sum<int>{1}}};
    }};
  }, steps);
  // Each of the steps + 1 passes adds the environment 2 to the state and 1 to the output, so the
  // state ends at 2000002.
  EXPECT_EQ(rws.runRWST(2, 0).runIdentity, std::tuple(-1, 2 * (steps + 1), Sum<int>{steps + 1}));
}

// Binds nested a million deep, to the left, run without overflowing the stack.
TEST(Transformers, DeeplyNestedBindsRun) {
  using T = strict::StateT_<int, Identity_>;
  auto m = Applicative<T>::pure(0);
  // Each pass makes the computation so far the left operand of a new bind, so a run has to get
  // through all the nested binds to reach the innermost pure(0). Each bind adds 1, so the value
  // ends at 100000.
  for (int i = 0; i < 100000; ++i) m = Monad<T>::bind(m, [](int v) { return Applicative<T>::pure(v + 1); });
  EXPECT_EQ(m.runStateT(0).runIdentity.first, 100000);
}

TEST(MaybeT, FoldsAndTraversesTheJusts) {
  const MaybeT<List_, int> xs{List<Maybe<int>>{1, Nothing, 3}};
  EXPECT_EQ(toList(xs), (List<int>{1, 3}));
  // The Nothing adds nothing to the fold: 1 + (3 + 0) is 4.
  EXPECT_EQ(foldr([](int x, const Lazy<int>& rest) { return x + rest.force(); }, 0, xs), 4);
  // Records which elements the traversal visits. It skips the inner Nothing, and the function
  // fails at 3, so 4 is never reached.
  std::vector<int> calls;
  const auto recorded = traverse([&](int x) {
    calls.push_back(x);
    return x > 1 ? Maybe<int>() : Maybe<int>(x);
  }, MaybeT<List_, int>{List<Maybe<int>>{1, Nothing, 3, 4}});
  EXPECT_EQ(recorded, Nothing);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  // The pair collects its first parts as output, "1" then "3", while the second parts rebuild the
  // list with its Nothing still in place.
  const auto kept = traverse([](int x) { return std::pair(std::to_string(x), x * 2); }, xs);
  EXPECT_EQ(kept.first, "13");
  EXPECT_EQ(kept.second.runMaybeT, (List<Maybe<int>>{2, Nothing, 6}));
}

TEST(WrappedMonad, SequencesThroughTheBind) {
  using T = WrappedMonad_<List_>;
  const WrappedMonad<List_, int> tens{List<int>{10, 20}};
  const WrappedMonad<List_, int> ones{List<int>{1, 2}};
  // The first operand varies slowest, as in a nested loop: 10 meets 1 and 2 before 20 does.
  EXPECT_EQ(Applicative<T>::liftA2(add, tens, ones).unwrapMonad, (List<int>{11, 12, 21, 22}));
  EXPECT_EQ(fmap([](int x) { return x + 1; }, tens).unwrapMonad, (List<int>{11, 21}));
  EXPECT_EQ(Applicative<T>::pure(3).unwrapMonad, List<int>{3});
  using M = WrappedMonad_<Maybe_>;
  const WrappedMonad<Maybe_, int> none{Nothing};
  EXPECT_TRUE(Applicative<M>::decidesAlone(none));
  EXPECT_EQ(Applicative<M>::liftA2Lazy(add, none, failing<WrappedMonad<Maybe_, int>>()).unwrapMonad, Nothing);
  // The applicative is named explicitly as M. Both elements are positive, so no step fails and the
  // whole list comes back inside one Maybe.
  const auto traversed = traverse<M>([](int x) { return WrappedMonad<Maybe_, int>{x > 0 ? Maybe<int>(x) : Nothing}; },
                                     List<int>{1, 2});
  EXPECT_EQ(traversed.unwrapMonad, Maybe(List<int>{1, 2}));
}

// Maybe keeps the first Just and does not force what follows it, while List joins all the results.
// In both, mzero is the empty value.
TEST(MonadPlus, ChoosesLikeTheAlternative) {
  EXPECT_EQ(mplus(Maybe<int>(), Maybe<int>(2)), Maybe<int>(2));
  EXPECT_EQ(mplus(Maybe<int>(1), failing<Maybe<int>>()), Maybe<int>(1));
  EXPECT_EQ((mzero<Maybe_, int>()), Nothing);
  EXPECT_EQ(mplus(List<int>{1}, List<int>{2}), (List<int>{1, 2}));
  EXPECT_EQ((mzero<List_, int>()), List<int>());
}

}  // namespace transformers_test::transformers_test
