// Lifting computations of a functor with only a Bind record (no unit, no Monad) through the
// transformers: effects and values kept, environment and state untouched, output `mempty`.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "LoggingMonad.hpp"
#include "Recording.hpp"
#include "Stitchwork/Functor/Bind/Trans.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/NonEmpty.hpp"

namespace stitchwork_test::bind_trans_test {

namespace Trans = Stitchwork::Functor::Bind::Trans;
using platform::NonEmpty;

// Guards the premise of the tests below: if Rec_<0> gained an applicative record, a lift that
// builds a unit could compile and they would no longer show that Bind is enough.
static_assert(!platform::IsApplicative<Rec_<0>>);  // nothing can make a unit of it
static_assert(std::is_same_v<Trans::BindTrans<Trans::ReaderT_<int>>::MonadTrans<platform::Maybe_>,
                             platform::MonadTrans<platform::ReaderT_<int, platform::Maybe_>>>);
// The trait has to answer false here rather than fail to compile, so that other code can branch on
// it.
static_assert(!Trans::IsBindTrans<Trans::lazy::WriterT_<int>>);  // no Monoid of int

// Shared by most tests. The single label makes added steps visible: a log of just "m" means that
// the lift never mapped the computation.
const Rec<int> m{7, {"m"}};

// Puts head and tail into one vector, so that results can be compared with an ordinary list of
// expected values.
template <class T>
std::vector<T> elements(const NonEmpty<T>& xs) {
  return platform::toVector(platform::toList(xs));
}

TEST(BindTrans, IdentityTAndReaderTKeepTheComputation) {
  const auto same = Trans::liftB<Trans::IdentityT_, Rec_<0>>(m).runIdentityT;
  EXPECT_EQ(same.value, 7);
  // No fmap is logged, so the lift wraps the computation as it is, without touching its value.
  EXPECT_EQ(same.log, Log{"m"});
  const auto read = Trans::liftB<Trans::ReaderT_<std::string>, Rec_<0>>(m);
  // The same lifted reader is run with two environments, twice for each, and gives the same value
  // and the same one-label log every time.
  for (const std::string env : {"", "any"}) {
    EXPECT_EQ(read.runReaderT(env).value, 7);
    EXPECT_EQ(read.runReaderT(env).log, Log{"m"});
  }
}

// Each value of m paired with the state as it is, over both StateTs.
template <class T>
void checkStateT() {
  // Two values show that the state is paired with each of them and not threaded from one to the
  // next: state 5 gives (1, 5) and (2, 5).
  const auto lifted = Trans::liftB<T>(NonEmpty<int>{1, platform::fromVector(std::vector<int>{2})});
  EXPECT_EQ(elements(lifted.runStateT(5)), (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}}));
  const auto logged = Trans::liftB<T, Rec_<0>>(m).runStateT(3);
  EXPECT_EQ(logged.value, std::pair(7, 3));
  // The single fmap is the pairing of 7 with the state. Mapping is all that is needed, so no unit
  // is called for.
  EXPECT_EQ(logged.log, (Log{"m", "fmap"}));
}

TEST(BindTrans, StateTLeavesTheStateUnchanged) {
  checkStateT<Trans::lazy::StateT_<int>>();
  checkStateT<Trans::strict::StateT_<int>>();
}

// Shared by the lazy and strict writers, which must agree on both the value and the log.
template <class T>
void checkWriterT() {
  const auto lifted = Trans::liftB<T, Rec_<0>>(m).runWriterT;
  EXPECT_EQ(lifted.value, std::pair(7, std::string()));
  EXPECT_EQ(lifted.log, (Log{"m", "fmap"}));
}

TEST(BindTrans, WriterTOutputsMempty) {
  checkWriterT<Trans::lazy::WriterT_<std::string>>();
  checkWriterT<Trans::strict::WriterT_<std::string>>();
  // The cps writer appends mempty to the output so far, in a second map.
  const auto cps = Trans::liftB<Trans::cps::WriterT_<std::string>, Rec_<0>>(m).run("t");
  // Starting from a visible output shows that the lift keeps what was already written: "t" with
  // mempty appended is still "t".
  EXPECT_EQ(cps.value, std::pair(7, std::string("t")));
  EXPECT_EQ(cps.log, (Log{"m", "fmap", "fmap"}));
}

TEST(BindTrans, RWSTIgnoresTheEnvironmentKeepsTheStateAndOutputsMempty) {
  using Triple = std::tuple<int, int, std::string>;
  for (const int env : {0, 9}) {
    const auto lazyRun = Trans::liftB<Trans::lazy::RWST_<int, std::string, int>, Rec_<0>>(m).runRWST(env, 4);
    const auto strictRun = Trans::liftB<Trans::strict::RWST_<int, std::string, int>, Rec_<0>>(m).runRWST(env, 4);
    // Unlike the other two, the cps form takes the output so far as a third argument and returns
    // it as part of the triple.
    const auto cpsRun = Trans::liftB<Trans::cps::RWST_<int, std::string, int>, Rec_<0>>(m).run(env, 4, "t");
    EXPECT_EQ(lazyRun.value, Triple(7, 4, ""));
    EXPECT_EQ(strictRun.value, Triple(7, 4, ""));
    EXPECT_EQ(cpsRun.value, Triple(7, 4, "t"));
    EXPECT_EQ(lazyRun.log, (Log{"m", "fmap"}));
    EXPECT_EQ(cpsRun.log, (Log{"m", "fmap", "fmap"}));
  }
}

// m's effects, then the continuation for each of m's values in the order of m's bind.
TEST(BindTrans, ContTBindsTheComputationToTheContinuation) {
  const auto lifted = Trans::liftB<Trans::ContT_<int>>(NonEmpty<int>{1, platform::fromVector(std::vector<int>{2})});
  const auto twice = [](const int& x) { return NonEmpty<int>{10 * x, platform::fromVector(std::vector<int>{10 * x + 1})}; };
  // The continuation turns 1 into 10, 11 and 2 into 20, 21. The results are joined in that order,
  // so all of the first value's results precede the second's.
  EXPECT_EQ(elements(lifted.runContT(twice)), (std::vector<int>{10, 11, 20, 21}));
  // Uses the logging monad to show the order of effects: "m" runs and yields 3, then the
  // continuation logs "c" and yields 4.
  const auto logged = Trans::liftB<Trans::ContT_<int>>(step("m", 3)).runContT([](const int& x) { return step("c", x + 1); });
  EXPECT_EQ(runLogged(logged), std::pair(platform::Maybe<int>(4), (Log{"m", "c"})));
}

// No liftB demands a value of m.
TEST(BindTrans, ValuesAreNeverForced) {
  using L = platform::Lazy<int>;
  // The effect is ordinary and only the value throws when forced, so a lift may run and log the
  // computation freely as long as it passes the value on unread.
  const Rec<L> undefined{L::defer([]() -> int { throw std::runtime_error("undefined"); }), {"m"}};
  // The function-like transformers are also run, because their mapping happens only then; lifting
  // alone would not show that the pairing leaves the value unforced.
  const auto liftAll = [&] {
    (void)Trans::liftB<Trans::IdentityT_, Rec_<0>>(undefined);
    (void)Trans::liftB<Trans::ReaderT_<int>, Rec_<0>>(undefined).runReaderT(0);
    (void)Trans::liftB<Trans::lazy::StateT_<int>, Rec_<0>>(undefined).runStateT(0);
    (void)Trans::liftB<Trans::strict::WriterT_<std::string>, Rec_<0>>(undefined).runWriterT;
    (void)Trans::liftB<Trans::cps::WriterT_<std::string>, Rec_<0>>(undefined).run("");
    (void)Trans::liftB<Trans::strict::RWST_<int, std::string, int>, Rec_<0>>(undefined).runRWST(0, 0);
    (void)Trans::liftB<Trans::cps::RWST_<int, std::string, int>, Rec_<0>>(undefined).run(0, 0, "");
  };
  EXPECT_NO_THROW(liftAll());
}

}  // namespace stitchwork_test::bind_trans_test
