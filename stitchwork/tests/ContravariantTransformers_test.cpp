// Divise, Decide and Conclude of the monad transformers over a recording inner consumer: an Op
// into text that shows every value it consumed, so each test sees what reached each consumer,
// with which environment, state and output, and how often the caller's split and choice ran.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "Stitchwork/Contravariant/Conclude.hpp"
#include "Stitchwork/Contravariant/Decide.hpp"
#include "Stitchwork/Contravariant/Divise.hpp"
#include "Support.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::contravariant_transformers_test {

// Op into text whose Divisible counts the builds of its `conquer`.
struct CountedOp_ {
  // Gives the same consumer type as the plain Op tag. Only the tag is new, so records can be
  // specialised for it without touching those of Op.
  template <class A>
  using apply = platform::Op<std::string, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// Shared by the whole test program and not reset anywhere here. A check of its exact value
// therefore depends on which other tests build a `conquer` for this tag.
inline int conquerBuilds = 0;

}  // namespace stitchwork_test::contravariant_transformers_test

// Specialisations of platform templates cannot stand inside the test namespace, so it is closed
// here and opened again below. Inheriting takes over Op's contramap unchanged.
template <>
struct platform::Contravariant<stitchwork_test::contravariant_transformers_test::CountedOp_> : platform::Contravariant<platform::Op_<std::string>> {};

template <>
struct platform::Divisible<stitchwork_test::contravariant_transformers_test::CountedOp_> : platform::Divisible<platform::Op_<std::string>> {
  // Hides the inherited `conquer`, counts the build and then hands on to Op's own, so the consumer
  // behaves as before.
  template <class A>
  static Op<std::string, A> conquer() {
    ++stitchwork_test::contravariant_transformers_test::conquerBuilds;
    return platform::Divisible<platform::Op_<std::string>>::conquer<A>();
  }
};

// The Divise record is also looked up by tag, so the new tag needs one of its own. It takes
// everything from Op's record.
template <>
struct Stitchwork::Contravariant::Divise::Divise<stitchwork_test::contravariant_transformers_test::CountedOp_> : Divise<platform::Op_<std::string>> {};

namespace stitchwork_test::contravariant_transformers_test {

namespace Dv = Stitchwork::Contravariant::Divise;
namespace Dc = Stitchwork::Contravariant::Decide;
namespace Cl = Stitchwork::Contravariant::Conclude;
using platform::Either;
using platform::Maybe;
using platform::Void;
using Text = platform::Op_<std::string>;
template <class A>
using Shows = platform::Op<std::string, A>;
using Digits = std::pair<int, int>;
using Choice = Either<int, int>;

// The overloads call one another for nested values. For int and standard types the templates find
// only overloads declared before them, so a new one has to stand above the templates that need it.
std::string show(int n) {
  return std::to_string(n);
}
std::string show(const std::string& s) {
  return s;
}
template <class A, class B>
std::string show(const std::pair<A, B>& p) {
  return "(" + show(p.first) + "," + show(p.second) + ")";
}
template <class A, class B, class C>
std::string show(const std::tuple<A, B, C>& t) {
  return "(" + show(std::get<0>(t)) + "," + show(std::get<1>(t)) + "," + show(std::get<2>(t)) + ")";
}
// The prefix keeps a present value apart from a missing one: 4 becomes "J4" and an empty Maybe
// becomes "N".
template <class A>
std::string show(const Maybe<A>& m) {
  return m ? "J" + show(*m) : "N";
}
// The side is part of the text, so a value on the wrong side would not pass: Left "oops" gives
// "Loops" and Right 4 gives "R4".
template <class E, class A>
std::string show(const Either<E, A>& e) {
  return e.isLeft() ? "L" + show(e.fromLeft()) : "R" + show(e.fromRight());
}

// The recording consumer: name, what it was built with, what it consumed.
template <class A>
Shows<A> recorder(const std::string& name) {
  // The closing space separates the texts when two consumers' results are joined, as in "x4 y2 ".
  // The name is captured by value because the consumer outlives this call.
  return {[name](const A& a) { return name + show(a) + " "; }};
}

// Splits a number into its tens and units, and classifies even numbers Left (halved), counting.
struct Counted {
  int splits = 0;
  int choices = 0;
  // The returned function holds a pointer to this object, so the object must outlive every
  // consumer built from it. In return, all copies of the function share one count.
  auto split() {
    return [this](int a) {
      ++splits;
      return Digits(a / 10, a % 10);
    };
  }
  auto choice() {
    return [this](int a) {
      ++choices;
      // 4 goes Left as 2 and 3 goes Right as 3. Halving shows that the consumer got the value from
      // the choice and not the original input.
      return a % 2 == 0 ? Choice::left(a / 2) : Choice::right(a);
    };
  }
};

TEST(ContravariantTransformers, ReaderTHandsBothActionsTheSameEnvironment) {
  using T = platform::ReaderT_<std::string, Text>;
  // The name is joined with the environment at run time, so the text tells which environment each
  // action was given.
  const auto action = [](const std::string& name) {
    return platform::ReaderT<std::string, Text, int>{[name](const std::string& e) { return recorder<int>(name + e + ":"); }};
  };
  Counted counted;
  const auto divided = Dv::divise<int>(counted.split(), action("x"), action("y"));
  // 42 splits into 4 and 2. Both parts carry the same "e", and x's text comes before y's.
  EXPECT_EQ(divided.runReaderT("e")(42), "xe:4 ye:2 ");
  const auto chosen = Dc::Decide<T>::decide<int>(counted.choice(), action("x"), action("y"));
  EXPECT_EQ(chosen.runReaderT("e")(4), "xe:2 ");
  EXPECT_EQ(chosen.runReaderT("f")(3), "yf:3 ");
  // Building the consumers calls neither function. The totals match the runs: one divided value
  // and two chosen ones.
  EXPECT_EQ(counted.splits, 1);
  EXPECT_EQ(counted.choices, 2);
  const auto concluded = Cl::conclude<T, int>(unreachable);
  // A concluded consumer has nothing to do but pass its input to the function that cannot return,
  // so the 7 must arrive there.
  EXPECT_EQ(reachedWith([&] { concluded.runReaderT("e")(7); }), 7);
}

// Both strictness forms of the state and writer transformers, and the reader-writer-state one.
template <class T>
class ContravariantPairTransformers : public testing::Test {};

// Gives the typed tests one interface for both strictness forms. Together with WriterForm it lets
// one test body serve transformers whose run functions differ.
template <platform::Strictness K>
struct StateForm {
  template <class A>
  using Action = platform::StateT<K, int, Text, A>;
  using Tag = platform::StateT_<K, int, Text>;
  // The inner consumer an action gives for state s.
  template <class A>
  static Shows<std::pair<A, int>> run(const Action<A>& x, int s) {
    // The state is supplied first, and what comes back is the consumer of the result pair.
    return x.runStateT(s);
  }
  // How the action's recorder shows the state it was run with.
  static std::string shownState(int s) {
    return show(s);
  }
  static Action<int> action(const std::string& name) {
    // The state goes into the recorder's name, so the text shows the state at the start as well as
    // the pair consumed, such as "x5:(4,9) ".
    return platform::stateT<K, int, Text>([name](int s) { return recorder<std::pair<int, int>>(name + show(s) + ":"); });
  }
};

template <platform::Strictness K>
struct WriterForm {
  template <class A>
  using Action = platform::WriterT<K, int, Text, A>;
  using Tag = platform::WriterT_<K, int, Text>;
  // The wrapped consumer is used directly. The state argument is ignored and is there only to
  // match the signature in StateForm.
  template <class A>
  static Shows<std::pair<A, int>> run(const Action<A>& x, int) {
    return x.runWriterT;
  }
  // A writer action is built without a state, so its recorder has none to show.
  static std::string shownState(int) {
    return "";
  }
  static Action<int> action(const std::string& name) {
    return {recorder<std::pair<int, int>>(name + ":")};
  }
};

using Forms = testing::Types<StateForm<platform::Strictness::lazy>, StateForm<platform::Strictness::strict>,
                             WriterForm<platform::Strictness::lazy>, WriterForm<platform::Strictness::strict>>;
// Runs each typed test once for every form in the list, with TypeParam set to that form.
TYPED_TEST_SUITE(ContravariantPairTransformers, Forms);

TYPED_TEST(ContravariantPairTransformers, SplitTheResultsValueOnceAndKeepTheRest) {
  using Form = TypeParam;
  const std::string s = Form::shownState(5);
  Counted counted;
  const auto divided = Dv::divise<int>(counted.split(), Form::action("x"), Form::action("y"));
  // Only the 42 is split. The 9 beside it is the new state or the output, and both halves receive
  // it unchanged. For state 5 the left text is "x5:(4,9) ".
  EXPECT_EQ(Form::run(divided, 5)({42, 9}), "x" + s + ":(4,9) y" + s + ":(2,9) ");
  EXPECT_EQ(counted.splits, 1);
  const auto chosen = Dc::decide<int>(counted.choice(), Form::action("x"), Form::action("y"));
  // Only the chosen side consumes anything: 4 is halved and goes to x with its 9, and y leaves no
  // text.
  EXPECT_EQ(Form::run(chosen, 5)({4, 9}), "x" + s + ":(2,9) ");
  EXPECT_EQ(Form::run(chosen, 5)({3, 8}), "y" + s + ":(3,8) ");
  EXPECT_EQ(counted.choices, 2);
  const auto concluded = Cl::conclude<typename Form::Tag, int>(unreachable);
  // The pair's first component reaches the function that cannot return, and the 1 beside it plays
  // no part.
  EXPECT_EQ(reachedWith([&] { Form::run(concluded, 5)({6, 1}); }), 6);
}

// A template function stands in for a typed suite, since the two forms differ only in K. The
// triple holds the value and two further parts that have to pass through unchanged.
template <platform::Strictness K>
void expectRwsSplitsTriples() {
  using T = platform::RWST_<K, std::string, int, int, Text>;
  using Triple = std::tuple<int, int, int>;
  const auto action = [](const std::string& name) {
    return platform::rwsT<K, std::string, int, int, Text>(
        [name](const std::string& e, int s) { return recorder<Triple>(name + e + show(s) + ":"); });
  };
  Counted counted;
  const auto divided = Dv::divise<int>(counted.split(), action("x"), action("y"));
  // Each side gets the environment "e" and state 5, then its half of 42 with the same 6 and 7.
  EXPECT_EQ(divided.runRWST("e", 5)({42, 6, 7}), "xe5:(4,6,7) ye5:(2,6,7) ");
  EXPECT_EQ(counted.splits, 1);
  const auto chosen = Dc::decide<int>(counted.choice(), action("x"), action("y"));
  // 4 is halved for x and the odd 3 below goes to y as it is. In both cases 6 and 7 stay with the
  // value.
  EXPECT_EQ(chosen.runRWST("e", 5)({4, 6, 7}), "xe5:(2,6,7) ");
  EXPECT_EQ(chosen.runRWST("e", 5)({3, 6, 7}), "ye5:(3,6,7) ");
  EXPECT_EQ(counted.choices, 2);
  const auto concluded = Cl::conclude<T, int>(unreachable);
  EXPECT_EQ(reachedWith([&] { concluded.runRWST("e", 5)({8, 6, 7}); }), 8);
}

TEST(ContravariantTransformers, RwsTSplitsResultTriplesInBothForms) {
  expectRwsSplitsTriples<platform::Strictness::lazy>();
  expectRwsSplitsTriples<platform::Strictness::strict>();
}

// The fanouts turn one pair into two: the first component is split and the second is copied to
// each half. The lazy and strict forms must agree on the result.
TEST(ContravariantTransformers, FanoutsCallSplitOnceAndPairEachHalfWithTheRest) {
  int splits = 0;
  const auto split = [&splits](const std::string& s) {
    ++splits;
    return std::pair<char, std::string>(s.front(), s.substr(1));
  };
  const std::pair<std::pair<char, std::string>, std::pair<std::string, std::string>> expected{{'a', "w"}, {"bc", "w"}};
  EXPECT_EQ(Dv::lazyFanout(split, std::pair<std::string, std::string>("abc", "w")), expected);
  EXPECT_EQ(Dv::strictFanout(split, std::pair<std::string, std::string>("abc", "w")), expected);
  // One split for each of the two fanouts. Splitting separately for each half would give four.
  EXPECT_EQ(splits, 2);
  EXPECT_EQ(Cl::lazyFst(std::pair<int, std::string>(3, "w")), 3);
}

TEST(ContravariantTransformers, MaybeTHandsNothingToBothSidesWithoutSplitting) {
  using T = platform::MaybeT_<Text>;
  const platform::MaybeT<Text, int> x{recorder<Maybe<int>>("x")}, y{recorder<Maybe<int>>("y")};
  Counted counted;
  const auto divided = Dv::divise<int>(counted.split(), x, y).runMaybeT;
  // With no value there is nothing to split, but both inner consumers still run, each on an empty
  // Maybe.
  EXPECT_EQ(divided(platform::Nothing), "xN yN ");
  EXPECT_EQ(counted.splits, 0);
  EXPECT_EQ(divided(Maybe<int>(42)), "xJ4 yJ2 ");
  EXPECT_EQ(counted.splits, 1);
  // decide: the side not chosen sees Nothing, as both do for a Nothing.
  const auto chosen = Dc::Decide<T>::decide<int>(counted.choice(), x, y).runMaybeT;
  EXPECT_EQ(chosen(platform::Nothing), "xN yN ");
  EXPECT_EQ(counted.choices, 0);
  // The inner consumers are combined by dividing, so both always run. The side not chosen must be
  // given something, and an empty Maybe is the one value available without an input.
  EXPECT_EQ(chosen(Maybe<int>(4)), "xJ2 yN ");
  EXPECT_EQ(chosen(Maybe<int>(3)), "xN yJ3 ");
  EXPECT_EQ(counted.choices, 2);
}

TEST(ContravariantTransformers, MaybeTConcludesWithTheInnerConquerBuiltOnce) {
  using T = platform::MaybeT_<CountedOp_>;
  // The function would count and then throw if it were ever called, so a stray call could not go
  // unnoticed.
  int calls = 0;
  const auto counting = [&calls](const int& a) -> Void {
    ++calls;
    throw Reached{a};
  };
  const auto first = Cl::conclude<T, int>(counting).runMaybeT;
  const auto second = Cl::conclude<T, int>(unreachable).runMaybeT;
  // The inner `conquer` ignores its input. A present 1 therefore never reaches `counting`, unlike
  // in the transformers above, where the value does arrive.
  EXPECT_EQ(first(Maybe<int>(1)), "");
  EXPECT_EQ(second(platform::Nothing), "");
  (void)Cl::conclude<T, int>(counting);
  EXPECT_EQ(calls, 0);
  // Three conclusions were made from two different functions, yet only one build was counted: the
  // consumer is shared and does not depend on the function.
  EXPECT_EQ(conquerBuilds, 1);
  // Its Decide is MaybeT's over the inner Divise.
  Counted counted;
  const platform::MaybeT<CountedOp_, int> x{recorder<Maybe<int>>("x")}, y{recorder<Maybe<int>>("y")};
  // 6 is even and goes Left as 3, so x sees the 3 and y an empty Maybe, the same pattern as with
  // plain MaybeT.
  EXPECT_EQ((Cl::Conclude<T>::Decide::decide<int>(counted.choice(), x, y).runMaybeT(Maybe<int>(6))), "xJ3 yN ");
}

// A Left carries no value to split, so it goes unchanged to both consumers. Only a Right calls the
// split.
TEST(ContravariantTransformers, ExceptTHandsTheSameLeftToBothSides) {
  using E = platform::Either<std::string, int>;
  const platform::ExceptT<std::string, Text, int> x{recorder<E>("x")}, y{recorder<E>("y")};
  Counted counted;
  const auto divided = Dv::divise<int>(counted.split(), x, y).runExceptT;
  EXPECT_EQ(divided(E::left("oops")), "xLoops yLoops ");
  EXPECT_EQ(counted.splits, 0);
  // Each half is wrapped as a Right again before it reaches its consumer, which the "R" in both
  // texts shows.
  EXPECT_EQ(divided(E::right(42)), "xR4 yR2 ");
  EXPECT_EQ(counted.splits, 1);
}

// Neither wrapper adds anything of its own, so the texts are those of the bare recorders. One
// Counted object serves both.
TEST(ContravariantTransformers, IdentityTAndWrappedDivisibleOverTheRecorder) {
  const platform::IdentityT<Text, int> x{recorder<int>("x")}, y{recorder<int>("y")};
  Counted counted;
  EXPECT_EQ(Dv::divise<int>(counted.split(), x, y).runIdentityT(42), "x4 y2 ");
  EXPECT_EQ(Dc::decide<int>(counted.choice(), x, y).runIdentityT(4), "x2 ");
  // The platform's Divisible and Decidable of Op over a monoid, wrapped.
  const auto wx = Dv::WrapDivisible(recorder<int>("x")), wy = Dv::WrapDivisible(recorder<int>("y"));
  EXPECT_EQ(Dv::divise<int>(counted.split(), wx, wy).unwrapDivisible(42), "x4 y2 ");
  // The odd 3 goes Right unchanged, so the wrapped record sends it to y alone.
  EXPECT_EQ(Dc::decide<int>(counted.choice(), wx, wy).unwrapDivisible(3), "y3 ");
  // One split and one choice came from each wrapper, which makes two of each.
  EXPECT_EQ(counted.splits, 2);
  EXPECT_EQ(counted.choices, 2);
}

}  // namespace stitchwork_test::contravariant_transformers_test
