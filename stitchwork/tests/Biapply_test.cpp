// Biapply records: tuples combine their leading components, the wrappers delegate to the
// wrapped type's `biap` and never to its own `bithen`/`bibefore` or the functors' `then`/`before`.
#include <gtest/gtest.h>

#include <string>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "Data/Duomorph/Biff.hpp"
#include "Data/Duomorph/Clown.hpp"
#include "Data/Duomorph/Flip.hpp"
#include "Data/Duomorph/Joker.hpp"
#include "Data/Duomorph/Product.hpp"
#include "Data/Duomorph/Tannen.hpp"
#include "Data/Duomorph/Wrapped.hpp"
#include "Recording.hpp"
#include "Stitchwork/Bifunctor/Apply.hpp"
#include "Support.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Identity.hpp"
#include "platform/Lazy.hpp"
#include "platform/Functors/Tagged.hpp"

namespace stitchwork_test::biapply_test {

namespace C = Stitchwork::Functor::Bind::Class;

// Doubling and inc agree on 1, where both give 2, so with the input (1, 2) it is the second slot
// that shows which function ran there: 4 from doubling, 3 had the two been swapped. It is named
// because each lambda expression has a type of its own, and the tests need decltype(dbl) to match
// the value they store.
const auto dbl = [](int x) { return x * 2; };

// Covers two, one and three leading components. These are strings because appending does not
// commute, so a reversed combination would show up as "ca" instead of "ac".
TEST(TupleBiapply, LeadingComponentsCombineInOrder) {
  using T4 = std::tuple<std::string, std::string, int, int>;
  // The type is spelled out because deduction would make the two literals const char pointers, not
  // strings that can be appended.
  const auto fs = std::tuple<std::string, std::string, decltype(inc), decltype(dbl)>{"a", "b", inc, dbl};
  EXPECT_EQ(C::biap(fs, T4{"c", "d", 1, 2}), (T4{"ac", "bd", 2, 4}));
  EXPECT_EQ(C::bithen(T4{"a", "b", 1, 2}, T4{"c", "d", 3, 4}), (T4{"ac", "bd", 3, 4}));
  // bibefore drops only the right operand's last two values. Its leading strings are still
  // appended on the right, so the result starts "ac", "bd" and not "a", "b".
  EXPECT_EQ(C::bibefore(T4{"a", "b", 1, 2}, T4{"c", "d", 3, 4}), (T4{"ac", "bd", 1, 2}));
  using T3 = std::tuple<std::string, int, int>;
  EXPECT_EQ(C::bithen(T3{"x", 1, 2}, T3{"y", 3, 4}), (T3{"xy", 3, 4}));
  using T5 = std::tuple<std::string, std::string, std::string, int, int>;
  EXPECT_EQ(C::bibefore(T5{"1", "2", "3", 1, 2}, T5{"4", "5", "6", 3, 4}), (T5{"14", "25", "36", 1, 2}));
}

TEST(PlainBiapply, PairsArgConstTagged) {
  EXPECT_EQ(C::biap(std::pair{inc, dbl}, std::pair{1, 2}), (std::pair{2, 4}));
  EXPECT_EQ(C::bithen(std::pair{1, 2}, std::pair{3, 4}), (std::pair{3, 4}));
  EXPECT_EQ(C::bibefore(std::pair{1, 2}, std::pair{3, 4}), (std::pair{1, 2}));

  using platform::semigroup::Arg;
  // With both fields read separately, the key shows inc applied to 1 and the value shows dbl
  // applied to 2.
  const auto args = C::biap(Arg<decltype(inc), decltype(dbl)>{inc, dbl}, Arg<int, int>{1, 2});
  EXPECT_EQ(args.key, 2);
  EXPECT_EQ(args.value, 4);
  EXPECT_EQ(C::bithen(Arg<int, int>{1, 2}, Arg<int, int>{3, 4}).key, 3);
  EXPECT_EQ(C::bibefore(Arg<int, int>{1, 2}, Arg<int, int>{3, 4}).key, 1);

  // Const stores only its first parameter, so inc runs on 5 and gives 6, while the second function
  // exists in the type alone. Tagged on the next line stores only the second, so dbl gives 10.
  EXPECT_EQ((C::biap(platform::Const<decltype(inc), decltype(dbl)>{inc}, platform::Const<int, int>{5}).getConst), 6);
  EXPECT_EQ((C::biap(platform::Tagged<decltype(inc), decltype(dbl)>{dbl}, platform::Tagged<int, int>{5}).unTagged), 10);
  EXPECT_EQ((C::bithen(platform::Const<int, int>{1}, platform::Const<int, int>{2}).getConst), 2);
  EXPECT_EQ((C::bibefore(platform::Tagged<int, int>{1}, platform::Tagged<int, int>{2}).unTagged), 1);
}

// A pair whose own bithen/bibefore give something else: the wrappers must not reach them.
struct OddPair_ : platform::Pair_<> {};

}  // namespace stitchwork_test::biapply_test

// A specialization matches the exact type only, so deriving OddPair_ from Pair_<> does not give it
// the pair's records; each one has to be forwarded by inheritance. It must also sit in a namespace
// that encloses the primary template, which is why the test namespace is closed above and reopened
// below.
template <>
struct platform::Bifunctor<stitchwork_test::biapply_test::OddPair_> : platform::Bifunctor<platform::Pair_<>> {};

// biap is inherited from the pair's record, while the two functions below hide the inherited ones.
// The hiding is by name and not virtual: it takes effect only for calls made through this record.
template <>
struct Stitchwork::Functor::Bind::Class::Biapply<stitchwork_test::biapply_test::OddPair_> : Biapply<platform::Pair_<>> {
  template <class A, class B, class Cc, class D>
  static std::pair<Cc, D> bithen(const std::pair<A, B>&, const std::pair<Cc, D>&) {
    // Throwing is easier to notice than a wrong value: a wrapper that reaches this function ends
    // its test with an uncaught exception, whichever operands it was given.
    throw std::logic_error("own bithen");
  }
  template <class A, class B, class Cc, class D>
  static std::pair<A, B> bibefore(const std::pair<A, B>&, const std::pair<Cc, D>&) {
    throw std::logic_error("own bibefore");
  }
};

namespace stitchwork_test::biapply_test {

TEST(WrapperBiapply, WrappedBifunctorDelegatesToBiapOnly) {
  using W = Data::Duomorph::Wrapped::WrappedBifunctor<OddPair_, int, int>;
  // Getting (3, 4) without an exception shows that the result was built from biap, since
  // OddPair_'s own bithen can only throw.
  EXPECT_EQ(C::bithen(W{{1, 2}}, W{{3, 4}}).unwrapBifunctor, (std::pair{3, 4}));
  EXPECT_EQ(C::bibefore(W{{1, 2}}, W{{3, 4}}).unwrapBifunctor, (std::pair{1, 2}));
  using WF = Data::Duomorph::Wrapped::WrappedBifunctor<OddPair_, decltype(inc), decltype(dbl)>;
  // The operands are different instantiations of the wrapper, functions on the left and plain ints
  // on the right, and the result takes its types from what the functions return.
  EXPECT_EQ(C::biap(WF{{inc, dbl}}, W{{1, 2}}).unwrapBifunctor, (std::pair{2, 4}));
}

TEST(WrapperBiapply, BiffGoesThroughTheFunctorsAp) {
  // Biff over pairs of recorded functors whose own then/before throw-log differently.
  using B = Data::Duomorph::Biff::Biff<OddPair_, Rec_<2>, Rec_<2>, int, int>;
  // Each field carries its own label, so a log shows which operand's effect ran and when.
  const B x{{Rec<int>{1, {"x1"}}, Rec<int>{2, {"x2"}}}};
  const B y{{Rec<int>{3, {"y1"}}, Rec<int>{4, {"y2"}}}};
  const auto kept = C::bithen(x, y).runBiff;
  EXPECT_EQ(kept.first.value, 3);
  EXPECT_EQ(kept.second.value, 4);
  // The left field is logged first and mapped to a function, then the right field's effect follows
  // and ap joins them. The value 3 comes from the right, yet the left effect x1 is kept.
  EXPECT_EQ(kept.first.log, (Log{"x1", "fmap", "y1", "ap"}));
  const auto left = C::bibefore(x, y).runBiff;
  // The bithen checks read the first field's log and these read the second's, so between them both
  // fields of the pair are covered.
  EXPECT_EQ(left.second.value, 2);
  EXPECT_EQ(left.second.log, (Log{"x2", "fmap", "y2", "ap"}));
}

// Clown and Joker over a recorded functor whose own then/before log themselves: the wrappers
// map the left field with fmap and combine with ap.
TEST(WrapperBiapply, ClownAndJokerGoThroughTheFunctorsAp) {
  using Cl = Data::Duomorph::Clown::Clown<Rec_<2>, int, int>;
  const Cl cx{Rec<int>{1, {"x"}}};
  const Cl cy{Rec<int>{2, {"y"}}};
  const auto clownThen = C::bithen(cx, cy).runClown;
  EXPECT_EQ(clownThen.value, 2);
  EXPECT_EQ(clownThen.log, (Log{"x", "fmap", "y", "ap"}));
  const auto clownBefore = C::bibefore(cx, cy).runClown;
  // The log is the same as for bithen. Only the function mapped over the left field differs, and
  // it decides whether 1 or 2 survives.
  EXPECT_EQ(clownBefore.value, 1);
  EXPECT_EQ(clownBefore.log, (Log{"x", "fmap", "y", "ap"}));
  using ClF = Data::Duomorph::Clown::Clown<Rec_<2>, decltype(inc), decltype(dbl)>;
  const auto clownAp = C::biap(ClF{Rec<decltype(inc)>{inc, {"f"}}}, cy).runClown;
  EXPECT_EQ(clownAp.value, 3);
  // No fmap appears here because the left field already holds a function, so ap can use it
  // directly: inc on 2 gives 3.
  EXPECT_EQ(clownAp.log, (Log{"f", "y", "ap"}));

  using Jk = Data::Duomorph::Joker::Joker<Rec_<2>, int, int>;
  const Jk jx{Rec<int>{1, {"x"}}};
  const Jk jy{Rec<int>{2, {"y"}}};
  const auto jokerThen = C::bithen(jx, jy).runJoker;
  EXPECT_EQ(jokerThen.value, 2);
  EXPECT_EQ(jokerThen.log, (Log{"x", "fmap", "y", "ap"}));
  EXPECT_EQ(C::bibefore(jx, jy).runJoker.value, 1);
  using JkF = Data::Duomorph::Joker::Joker<Rec_<2>, decltype(inc), decltype(dbl)>;
  // Joker holds the second parameter, so the stored function is dbl and 2 becomes 4. In the Clown
  // case above it was inc, from the first parameter.
  EXPECT_EQ(C::biap(JkF{Rec<decltype(dbl)>{dbl, {"g"}}}, jy).runJoker.value, 4);
}

TEST(WrapperBiapply, FlipDelegatesToBiapOnly) {
  using Fl = Data::Duomorph::Flip::Flip<OddPair_, int, std::string>;
  // Flip<OddPair_, int, std::string> stores a pair of string and int, in the reverse order of its
  // parameters, so the string comes first in the initializer.
  const Fl x{{"a", 1}};
  const Fl y{{"b", 2}};
  EXPECT_EQ(C::bithen(x, y).runFlip, (std::pair<std::string, int>{"b", 2}));
  EXPECT_EQ(C::bibefore(x, y).runFlip, (std::pair<std::string, int>{"a", 1}));
  const auto twice = [](const std::string& s) { return s + s; };
  using FlF = Data::Duomorph::Flip::Flip<OddPair_, decltype(inc), decltype(twice)>;
  // The functions are stored in the same reversed order: twice meets "b" and gives "bb", inc meets
  // 2 and gives 3.
  EXPECT_EQ(C::biap(FlF{{twice, inc}}, y).runFlip, (std::pair<std::string, int>{"bb", 3}));
}

// Product: each half through its own `biap`, deferred, so a failing half of the left operand
// fails only when that half of the result is demanded.
TEST(WrapperBiapply, ProductCombinesHalfByHalfOnDemand) {
  using Pr = Data::Duomorph::Product::Product<OddPair_, OddPair_, int, int>;
  using Half = std::pair<int, int>;
  // Nothing is thrown here, since the body runs only when the value is forced. That lets x be
  // built and combined before any failure.
  const auto failing = platform::Lazy<Half>::defer([]() -> Half { throw std::runtime_error("left half"); });
  const Pr x{platform::Lazy<Half>(Half{1, 2}), failing};
  const Pr y{platform::Lazy<Half>(Half{3, 4}), platform::Lazy<Half>(Half{5, 6})};
  const auto kept = C::bithen(x, y);
  EXPECT_EQ(kept.first.force(), (Half{3, 4}));
  // The surviving values would be y's (5, 6), but biap needs the left pair for its functions, so
  // forcing this half still forces the failing one.
  EXPECT_THROW(kept.second.force(), std::runtime_error);
  // The operands change places so that the failing half is now on the right. bibefore would keep
  // y's values, yet demanding the second half fails all the same.
  const auto left = C::bibefore(y, x);
  EXPECT_EQ(left.first.force(), (Half{3, 4}));
  EXPECT_THROW(left.second.force(), std::runtime_error);

  using Fs = std::pair<decltype(inc), decltype(dbl)>;
  using PrF = Data::Duomorph::Product::Product<OddPair_, OddPair_, decltype(inc), decltype(dbl)>;
  const PrF fs{platform::Lazy<Fs>(Fs{inc, dbl}), platform::Lazy<Fs>(Fs{inc, dbl})};
  const auto applied = C::biap(fs, y);
  // The first half maps (3, 4) to (4, 8) and the second maps (5, 6) to (6, 12), so neither half
  // takes its input from the other.
  EXPECT_EQ(applied.first.force(), (Half{4, 8}));
  EXPECT_EQ(applied.second.force(), (Half{6, 12}));
}

// Tannen: the left operand mapped (bimap, then p's biap partly applied), then f's `ap`.
TEST(WrapperBiapply, TannenMapsThenAppliesTheFunctor) {
  using Tn = Data::Duomorph::Tannen::Tannen<Rec_<2>, OddPair_, int, int>;
  const Tn x{Rec<std::pair<int, int>>{{1, 2}, {"x"}}};
  const Tn y{Rec<std::pair<int, int>>{{3, 4}, {"y"}}};
  const auto kept = C::bithen(x, y).runTannen;
  EXPECT_EQ(kept.value, (std::pair{3, 4}));
  // The two fmap entries are the two mapping steps on the left operand, logged before y's effect.
  // Merging them into one would change this log though not the value.
  EXPECT_EQ(kept.log, (Log{"x", "fmap", "fmap", "y", "ap"}));
  const auto left = C::bibefore(x, y).runTannen;
  EXPECT_EQ(left.value, (std::pair{1, 2}));
  EXPECT_EQ(left.log, (Log{"x", "fmap", "fmap", "y", "ap"}));
  using TnF = Data::Duomorph::Tannen::Tannen<Rec_<2>, OddPair_, decltype(inc), decltype(dbl)>;
  const auto applied = C::biap(TnF{Rec<std::pair<decltype(inc), decltype(dbl)>>{{inc, dbl}, {"f"}}}, y).runTannen;
  EXPECT_EQ(applied.value, (std::pair{4, 8}));
  // One fmap fewer than above: the left operand already holds functions, so the bimap step is not
  // needed and only the partial application of biap is mapped.
  EXPECT_EQ(applied.log, (Log{"f", "fmap", "y", "ap"}));
}

}  // namespace stitchwork_test::biapply_test
