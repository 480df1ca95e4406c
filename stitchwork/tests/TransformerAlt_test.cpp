// Alt and Plus records of the monad transformers and the functor combinators: what each
// alternative sees, which runs, in what order, and the empty alternative.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "LoggingMonad.hpp"
#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "Support.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::transformer_alt_test {

namespace Alt = Stitchwork::Functor::Alt;
namespace Plus = Stitchwork::Functor::Plus;
using platform::Either;
using platform::List;
using platform::Maybe;
using platform::Nothing;

// T is the transformer with its state and base already fixed, and Ap supplies the result type, so
// one body serves the lazy and the strict variant. It needs an int state over Maybe, because the
// alternatives are built from functions of an int that return a Maybe of the result and the new
// state.
template <class T>
void checkStateTOverMaybe() {
  using P = std::pair<int, int>;
  using S = platform::Ap<T, int>;
  const S nothing{[](const int&) { return Maybe<P>(); }};
  // Each succeeding alternative has its own result and its own step of the state, so the returned
  // pair tells which one ran and from where: at 0, next gives (1, 1) and other would give (2, 10).
  const S next{[](const int& s) { return Maybe<P>(P(1, s + 1)); }};
  const S other{[](const int& s) { return Maybe<P>(P(2, s + 10)); }};
  // The second alternative starts from the state the first was given.
  EXPECT_EQ(Alt::alt(nothing, next).runStateT(0), Maybe<P>(P(1, 1)));
  EXPECT_EQ(Alt::alt(next, other).runStateT(0), Maybe<P>(P(1, 1)));
  // The second operand throws when forced, so getting (1, 6) shows that a success in the first
  // leaves it untouched.
  EXPECT_EQ(Alt::alt(next, failing<S>()).runStateT(5), Maybe<P>(P(1, 6)));
  EXPECT_EQ((Plus::zero<T, int>().runStateT(3)), Maybe<P>());
  // The fold passes over the failure and runs other from the original 1, so the new state is 1 +
  // 10.
  EXPECT_EQ(Plus::psum(List<S>::cons(nothing, List<S>::cons(other, List<S>()))).runStateT(1), Maybe<P>(P(2, 11)));
}

TEST(TransformerAlt, StateTGivesBothAlternativesTheSameState) {
  checkStateTOverMaybe<platform::lazy::StateT_<int, platform::Maybe_>>();
  checkStateTOverMaybe<platform::strict::StateT_<int, platform::Maybe_>>();
  using T = platform::strict::StateT_<int, platform::List_>;
  EXPECT_TRUE((Plus::zero<T, int>().runStateT(7).null()));
}

// Over the logging monad: the first alternative fails after logging what it saw; the second
// logs what it saw, from the log the first left.
TEST(TransformerAlt, LayersHandTheSameArgumentsToBothAlternatives) {
  using R = platform::ReaderT<std::string, Logged_, int>;
  // The environment goes into the log entry, so the log shows what each alternative was given,
  // even the one that fails and returns no value.
  const R rFirst{[](const std::string& e) { return failure<int>("a@" + e); }};
  const R rSecond{[](const std::string& e) { return step("b@" + e, 2); }};
  // runLogged returns the outcome beside the log. The failed first alternative's entry stays in
  // front of the second's: failing does not roll the log back.
  EXPECT_EQ(runLogged(Alt::alt(rFirst, rSecond).runReaderT("e")), std::pair(Maybe<int>(2), (Log{"a@e", "b@e"})));

  using P = std::pair<int, std::string>;
  // total is the output accumulated so far. A success appends its name to it, so the result also
  // shows which output the alternative started from.
  const auto seen = [](std::string name, bool fails) {
    return platform::cps::detail::fromFunction<std::string, Logged_>([name, fails](const std::string& total) {
      return fails ? failure<P>(name + " saw " + total) : step(name + " saw " + total, P(1, total + name));
    });
  };
  EXPECT_EQ(runLogged(Alt::alt(seen("a", true), seen("b", false)).run("t")), std::pair(Maybe<P>(P(1, "tb")), (Log{"a saw t", "b saw t"})));

  using Triple = std::tuple<int, int, std::string>;
  // The result is the environment, the new state is one higher and the output is the name, so b
  // run at 1 and 2 gives (1, 3, b).
  const auto rws = [](std::string name, bool fails) {
    return platform::lazy::RWST<int, std::string, int, Logged_, int>{[name, fails](const int& e, const int& s) {
      const auto seenHere = name + "@" + std::to_string(e) + "," + std::to_string(s);
      return fails ? failure<Triple>(seenHere) : step(seenHere, Triple(e, s + 1, name));
    }};
  };
  EXPECT_EQ(runLogged(Alt::alt(rws("a", true), rws("b", false)).runRWST(1, 2)),
            std::pair(Maybe<Triple>(Triple(1, 3, "b")), (Log{"a@1,2", "b@1,2"})));
  // Here the accumulated output w is a third argument and is logged too, so the trailing t in both
  // entries shows that it reaches both alternatives. The state is passed on unchanged, which is
  // why the result keeps the 2.
  const auto cpsRws = [](std::string name, bool fails) {
    return platform::cps::detail::rwsFromFunction<int, std::string, int, Logged_>(
        [name, fails](const int& e, const int& s, const std::string& w) {
          const auto seenHere = name + "@" + std::to_string(e) + "," + std::to_string(s) + "," + w;
          return fails ? failure<Triple>(seenHere) : step(seenHere, Triple(e, s, w + name));
        });
  };
  EXPECT_EQ(runLogged(Alt::alt(cpsRws("a", true), cpsRws("b", false)).run(1, 2, "t")),
            std::pair(Maybe<Triple>(Triple(1, 2, "tb")), (Log{"a@1,2,t", "b@1,2,t"})));

  // A writer's alternatives keep their own outputs; the succeeding one's is the result's.
  using W = platform::strict::WriterT<std::string, Logged_, int>;
  EXPECT_EQ(runLogged(Alt::alt(W{failure<P>("a")}, W{step("b", P(2, "out b"))}).runWriterT),
            std::pair(Maybe<P>(P(2, "out b")), (Log{"a", "b"})));
}

TEST(TransformerAlt, MaybeTRunsTheSecondOnlyAfterNothing) {
  using M = platform::MaybeT<Logged_, int>;
  // The results below have two layers of Maybe: the outer one is the logging monad's own success,
  // the inner one is MaybeT's. These steps all succeed in the outer layer, so only the inner one
  // decides whether the second alternative runs.
  const M just{step("just", Maybe<int>(1))};
  const M nothing{step("nothing", Maybe<int>())};
  const M second{step("second", Maybe<int>(2))};
  EXPECT_EQ(runLogged(Alt::alt(just, second).runMaybeT), std::pair(Maybe<Maybe<int>>(1), Log{"just"}));
  EXPECT_EQ(runLogged(Alt::alt(nothing, second).runMaybeT), std::pair(Maybe<Maybe<int>>(2), (Log{"nothing", "second"})));
  // Both fail in the inner layer only, so the outer Maybe is present and holds an empty one.
  EXPECT_EQ(runLogged(Alt::alt(nothing, nothing).runMaybeT), std::pair(Maybe<Maybe<int>>(Maybe<int>()), (Log{"nothing", "nothing"})));
  EXPECT_EQ(runLogged(Plus::zero<platform::MaybeT_<Logged_>, int>().runMaybeT), std::pair(Maybe<Maybe<int>>(Maybe<int>()), Log{}));
}

TEST(TransformerAlt, ExceptTJoinsTheErrorsOfFailingAlternativesLeftToRight) {
  using E = Either<std::string, int>;
  using X = platform::ExceptT<std::string, Logged_, int>;
  // The error is the bare letter while the log entry has the word left before it, so joined errors
  // and the order of runs can be read separately.
  const auto left = [](std::string e) { return X{step("left " + e, E::left(e))}; };
  const X right{step("right", E::right(1))};
  EXPECT_EQ(runLogged(Alt::alt(left("a"), left("b")).runExceptT), std::pair(Maybe<E>(E::left("ab")), (Log{"left a", "left b"})));
  // A later success drops the error already collected. With the success first, the other
  // alternative does not run and leaves no log entry.
  EXPECT_EQ(runLogged(Alt::alt(left("a"), right).runExceptT), std::pair(Maybe<E>(E::right(1)), (Log{"left a", "right"})));
  EXPECT_EQ(runLogged(Alt::alt(right, left("b")).runExceptT), std::pair(Maybe<E>(E::right(1)), Log{"right"}));
  // Joining strings is associative, so both groupings must give abc, with the same order of runs.
  const auto leftNested = Alt::alt(Alt::alt(left("a"), left("b")), left("c"));
  const auto rightNested = Alt::alt(left("a"), Alt::alt(left("b"), left("c")));
  const Log all{"left a", "left b", "left c"};
  EXPECT_EQ(runLogged(leftNested.runExceptT), std::pair(Maybe<E>(E::left("abc")), all));
  EXPECT_EQ(runLogged(rightNested.runExceptT), std::pair(Maybe<E>(E::left("abc")), all));
  // zero over Maybe with a list error type: Just (Left []).
  using L = Either<List<int>, int>;
  // The base Maybe succeeds and the failure lies inside it. Its presence is asserted first because
  // the checks after it dereference zero.
  const auto zero = Plus::zero<platform::ExceptT_<List<int>, platform::Maybe_>, int>().runExceptT;
  ASSERT_TRUE(zero.has_value());
  EXPECT_TRUE(zero->isLeft());
  EXPECT_TRUE(zero->fromLeft().null());
  static_assert(std::is_same_v<decltype(zero), const Maybe<L>>);
}

TEST(TransformerAlt, LiftDecidesByConstructors) {
  using L = platform::Lift<platform::List_, int>;
  const L pure1 = platform::liftPure<platform::List_>(1);
  EXPECT_EQ(Alt::alt(pure1, failing<L>()), pure1);
  // A pure value on the right beats the list on the left, so the 1 is dropped rather than joined.
  EXPECT_EQ(Alt::alt(platform::liftOther(list({1})), platform::liftPure<platform::List_>(2)), platform::liftPure<platform::List_>(2));
  // With neither side pure, the inner alternative decides, and for lists that is joining in order.
  EXPECT_EQ(Alt::alt(platform::liftOther(list({1})), platform::liftOther(list({2}))), platform::liftOther(list({1, 2})));
  EXPECT_EQ((Plus::zero<platform::Lift_<platform::List_>, int>()), platform::liftOther(List<int>()));
}

TEST(TransformerAlt, ProductCombinesSideBySideAndForcesBothOperands) {
  using P = platform::functor::Product<platform::Maybe_, platform::List_, int>;
  const P a{Maybe<int>(), list({1})};
  const P b{Maybe<int>(2), list({3})};
  // Each component uses its own alternative: the Maybe side skips the empty one and takes 2, the
  // list side joins 1 and 3.
  EXPECT_EQ(Alt::alt(a, b), (P{Maybe<int>(2), list({1, 3})}));
  // Building both components takes a part from each operand, so a throwing operand is felt on
  // either side, unlike in the transformers that can stop at a first success.
  EXPECT_THROW((void)Alt::alt(a, failing<P>()), std::runtime_error);
  EXPECT_THROW((void)Alt::alt(failing<P>(), b), std::runtime_error);
  EXPECT_EQ((Plus::zero<platform::functor::Product_<platform::Maybe_, platform::List_>, int>()), (P{Nothing, List<int>()}));
}

TEST(TransformerAlt, WrappersKeepTheLeftAlternativeFirst) {
  using platform::List_;
  const auto one = list({1});
  const auto two = list({2});
  const auto both = std::vector<int>{1, 2};
  // Neither Backwards nor Reverse swaps the alternatives, whatever the names suggest: the left
  // list's element comes first.
  EXPECT_EQ(platform::toVector(Alt::alt(platform::Backwards<List_, int>{one}, platform::Backwards<List_, int>{two}).forwards), both);
  EXPECT_EQ(platform::toVector(Alt::alt(platform::Reverse<List_, int>{one}, platform::Reverse<List_, int>{two}).getReverse), both);
  EXPECT_EQ(platform::toVector(Alt::alt(platform::IdentityT<List_, int>{one}, platform::IdentityT<List_, int>{two}).runIdentityT), both);
  using C = platform::Compose<List_, List_, int>;
  // Only the outer lists are joined, so the result is [[1], [2]] and not [[1, 2]]. Its length is
  // asserted before the two cells are read.
  const auto composed = Alt::alt(C{List<List<int>>::cons(one, {})}, C{List<List<int>>::cons(two, {})}).getCompose;
  ASSERT_EQ(platform::length(composed), 2);
  EXPECT_EQ(platform::toVector(composed.head()), std::vector<int>{1});
  EXPECT_EQ(platform::toVector(composed.tail().head()), std::vector<int>{2});
  // The wrapped values are taken out only when the inner alt demands them.
  using I = platform::IdentityT<platform::Maybe_, int>;
  EXPECT_EQ(Alt::alt(I{Maybe<int>(1)}, failing<I>()).runIdentityT, Maybe<int>(1));
  EXPECT_TRUE((Plus::zero<platform::Backwards_<List_>, int>().forwards.null()));
  EXPECT_TRUE((Plus::zero<platform::Reverse_<List_>, int>().getReverse.null()));
  EXPECT_TRUE((Plus::zero<platform::IdentityT_<List_>, int>().runIdentityT.null()));
  EXPECT_TRUE((Plus::zero<platform::Compose_<List_, List_>, int>().getCompose.null()));
  EXPECT_TRUE((Plus::zero<platform::lazy::WriterT_<std::string, List_>, int>().runWriterT.null()));
  // From here on the empty alternative is mostly a function, so it has to be run with arguments
  // before the inner empty list can be seen.
  EXPECT_TRUE((Plus::zero<platform::ReaderT_<int, List_>, int>().runReaderT(1).null()));
  EXPECT_TRUE((Plus::zero<platform::cps::WriterT_<std::string, List_>, int>().run("t").null()));
  EXPECT_TRUE((Plus::zero<platform::strict::RWST_<int, std::string, int, List_>, int>().runRWST(1, 2).null()));
  EXPECT_TRUE((Plus::zero<platform::cps::RWST_<int, std::string, int, List_>, int>().run(1, 2, "t").null()));
}

// The counter is the log's length: a tick succeeds while fewer than three were logged.
TEST(TransformerAlt, SomeAndManyOfMaybeTOverAStateMonad) {
  using M = platform::MaybeT<Logged_, int>;
  using T = platform::MaybeT_<Logged_>;
  const auto token = std::make_shared<int>(0);  // held by tick: every copy of it counts
  const M tick{Logged<Maybe<int>>{[token](Log log) {
    // n is read before the entry is added, so the ticks return 0, 1 and 2, and a fourth attempt
    // finds three entries.
    const int n = static_cast<int>(log.size());
    // The failure goes into the inner Maybe, where it ends the repetition; the outer one stays
    // present. The log is handed back unchanged, so the failed attempt leaves no fourth entry.
    if (n >= 3) return std::pair(Maybe<Maybe<int>>(Maybe<int>()), std::move(log));
    log.push_back("tick");
    return std::pair(Maybe<Maybe<int>>(n), std::move(log));
  }}};
  const auto some = runLogged(Alt::some<T>(tick).runMaybeT);
  // Both layers are checked because the next check dereferences both.
  ASSERT_TRUE(some.first && *some.first);
  EXPECT_EQ(platform::toVector(**some.first), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(some.second, (Log{"tick", "tick", "tick"}));
  // The repetitions are a chain built one per run, not a cycle: nothing is left behind.
  {
    // The block ends run's life before the owners are counted, so copies of tick that it
    // legitimately holds do not add to the count.
    const auto run = Alt::many<T>(tick);
    // If the inner Maybe were empty, the default list would make the size check fail instead of
    // dereferencing nothing.
    EXPECT_EQ(platform::toVector(runLogged(run.runMaybeT).first->value_or(List<int>())).size(), 3u);
  }
  EXPECT_EQ(token.use_count(), 2);  // token and tick's own copy
  const M never{step("never", Maybe<int>())};
  // `many` accepts zero repetitions, so it succeeds with an empty list; `some` needs one, so its
  // inner Maybe is empty.
  EXPECT_EQ(runLogged(Alt::many<T>(never).runMaybeT).first, Maybe<Maybe<List<int>>>(List<int>()));
  EXPECT_EQ(runLogged(Alt::some<T>(never).runMaybeT).first, Maybe<Maybe<List<int>>>(Maybe<List<int>>()));
}

}  // namespace stitchwork_test::transformer_alt_test
