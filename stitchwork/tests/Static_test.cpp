// Static arrows: composition order and effects, apply, alternative, extension and the arrow
// records.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Recording.hpp"
#include "Stitchwork/Semigroupoid/Static.hpp"
#include "Support.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::static_test {

namespace C = Stitchwork::Functor::Bind::Class;
using Stitchwork::Semigroupoid::Static::Static;
using Stitchwork::Semigroupoid::Static::Static_;
using platform::List;
using platform::Maybe;

using IntFn = std::function<int(int)>;
using MaybeStatic = Static<platform::Maybe_, int, int>;
using ListStatic = Static<platform::List_, int, int>;

const IntFn plusOne = [](int x) { return x + 1; };
const IntFn twice = [](int x) { return x * 2; };
// Throws if it is called, so a test that passes with it shows that only its place in the structure
// counted. Within this namespace the name hides the helper template `failing` from Support.hpp.
const IntFn failing = [](int) -> int { throw std::runtime_error("never called"); };

// Runs the functions in list order at one argument, so the vector shows both how many functions
// the structure holds and how they are ordered. The list must be finite, and a throwing function
// in it makes the whole call throw.
std::vector<int> resultsAt(const ListStatic& s, int x) {
  std::vector<int> out;
  for (const IntFn& f : platform::toVector(s.runStatic)) out.push_back(f(x));
  return out;
}

TEST(StaticComposition, SecondArgumentsFunctionRunsFirstEffectsFirstOnTheLeft) {
  namespace S = Stitchwork::Semigroupoid;
  using Category = platform::Category<Static_<platform::Maybe_>>;
  const MaybeStatic p{Maybe<IntFn>(plusOne)};
  const MaybeStatic q{Maybe<IntFn>(twice)};
  const MaybeStatic none{Maybe<IntFn>()};
  // p comes after q: 5 doubles to 10 and then becomes 11. With the operands swapped, 5 becomes 6
  // and then 12, so the two orders cannot be confused.
  EXPECT_EQ((*S::o(p, q).runStatic)(5), 11);
  EXPECT_EQ((*Category::compose(p, q).runStatic)(5), 11);
  EXPECT_EQ((*S::o(q, p).runStatic)(5), 12);
  // A missing function on the right, on the left and on both sides: one is enough to leave the
  // composite empty.
  for (const auto& [f, g] : std::vector<std::pair<MaybeStatic, MaybeStatic>>{{p, none}, {none, q}, {none, none}}) {
    EXPECT_FALSE(S::o(f, g).runStatic.has_value());
    EXPECT_FALSE(Category::compose(f, g).runStatic.has_value());
  }

  // Over lists the first argument's functions vary slowest.
  const ListStatic ps{listOf<IntFn>({plusOne, twice})};
  const ListStatic qs{listOf<IntFn>({[](int x) { return x * 10; }, [](int x) { return x - 1; }})};
  // At 3, plusOne meets both of qs first, giving 30 + 1 and 2 + 1, and then twice gives 60 and 4.
  // Were qs to vary slowest, the order would be 31, 60, 3, 4.
  EXPECT_EQ(resultsAt(S::o(ps, qs), 3), (std::vector<int>{31, 3, 60, 4}));

  // Over a recording functor: the first field mapped, then the inner `ap` with the second.
  using R = Static<Rec_<2>, int, int>;
  const R left{Rec<IntFn>{plusOne, {"left"}}};
  const R right{Rec<IntFn>{twice, {"right"}}};
  // Left's log stands before right's although right's function is called first: 4 doubles to 8 and
  // then becomes 9.
  const R composed = S::o(left, right);
  EXPECT_EQ(composed.runStatic.log, (Log{"left", "fmap", "right", "ap"}));
  EXPECT_EQ(composed.runStatic.value(4), 9);

  // The identity, built once per type (the same list cells each time), composes away on
  // either side.
  using ListCategory = platform::Category<Static_<platform::List_>>;
  EXPECT_TRUE(ListCategory::id<int>().runStatic.begin() == ListCategory::id<int>().runStatic.begin());
  // std::function values cannot be compared with each other, so the identity law is checked on the
  // results at 3.
  EXPECT_EQ(resultsAt(ListCategory::compose(ListCategory::id<int>(), ps), 3), resultsAt(ps, 3));
  EXPECT_EQ(resultsAt(ListCategory::compose(ps, ListCategory::id<int>()), 3), resultsAt(ps, 3));
}

TEST(StaticApply, PointwiseThroughTheInnerAp) {
  const ListStatic ps{listOf<IntFn>({plusOne, twice})};
  const ListStatic qs{listOf<IntFn>({[](int x) { return x * 10; }})};
  // The first's functions are never called by `then`, but its structure is combined.
  const ListStatic fails{listOf<IntFn>({failing, failing})};
  // Two functions on the left and one on the right make two results, each 3 * 10.
  EXPECT_EQ(resultsAt(C::then(fails, qs), 3), (std::vector<int>{30, 30}));
  // The mirror case: ps supplies 4 and 6, and the throwing function on the right adds only its one
  // place.
  EXPECT_EQ(resultsAt(C::before(ps, Static<platform::List_, int, int>{listOf<IntFn>({failing})}), 3), (std::vector<int>{4, 6}));
  const auto sums = C::liftF2([](int a, int b) { return a + b; }, ps, qs);
  // Both sides receive the same 3: ps gives 4 and 6, and each is added to the 30 from qs.
  EXPECT_EQ(resultsAt(sums, 3), (std::vector<int>{34, 36}));
  const Static<platform::List_, int, IntFn> adders{listOf<std::function<IntFn(int)>>({[](int y) { return IntFn([y](int v) { return v + y; }); }})};
  // The argument 3 is used twice, once to build the adder and once by ps, so 4 and 6 each gain 3.
  EXPECT_EQ(resultsAt(C::ap(adders, ps), 3), (std::vector<int>{7, 9}));

  using R = Static<Rec_<2>, int, int>;
  const auto both = C::liftF2([](int a, int b) { return a * 100 + b; }, R{Rec<IntFn>{plusOne, {"l"}}}, R{Rec<IntFn>{twice, {"r"}}});
  EXPECT_EQ(both.runStatic.value(3), 406);
  EXPECT_EQ(both.runStatic.log, (Log{"l", "fmap", "fmap", "r", "ap"}));

  // The platform's Applicative: `pure` is the constant function; `replace` calls no function.
  using Applicative = platform::Applicative<Static_<platform::Maybe_, int>>;
  EXPECT_EQ((*Applicative::pure(7).runStatic)(100), 7);
  // Both functions get 5 itself, not each other's result: 6 - 10 is -4. Subtraction would expose
  // swapped operands.
  EXPECT_EQ((*Applicative::liftA2([](int a, int b) { return a - b; }, MaybeStatic{Maybe<IntFn>(plusOne)}, MaybeStatic{Maybe<IntFn>(twice)}).runStatic)(5), -4);
  EXPECT_EQ((*platform::Functor<Static_<platform::Maybe_, int>>::replace(std::string("x"), MaybeStatic{Maybe<IntFn>(failing)}).runStatic)(1), "x");
  // The mapped function runs last: 1 becomes 2 and then 4. The other way round it would give 3.
  EXPECT_EQ((*platform::Functor<Static_<platform::Maybe_, int>>::fmap(twice, MaybeStatic{Maybe<IntFn>(plusOne)}).runStatic)(1), 4);
}

TEST(StaticAltPlus, TheFieldsAlternatives) {
  namespace Alt = Stitchwork::Functor::Alt;
  namespace Plus = Stitchwork::Functor::Plus;
  const MaybeStatic none{Maybe<IntFn>()};
  const MaybeStatic p{Maybe<IntFn>(plusOne)};
  EXPECT_EQ((*Alt::alt(none, p).runStatic)(1), 2);
  // Both hold a function, so the left one is kept: 6, where twice would give 10.
  EXPECT_EQ((*Alt::alt(p, MaybeStatic{Maybe<IntFn>(twice)}).runStatic)(5), 6);
  EXPECT_FALSE((Plus::zero<Static_<platform::Maybe_, int>, int>()).runStatic.has_value());
  // `many` over a field that fails at once: the empty list, through Static's own Applicative.
  const auto many = Alt::many(none);
  // Stops the test before the dereference below if the field is empty. `some` needs at least one
  // success, so it stays empty where `many` does not.
  ASSERT_TRUE(many.runStatic.has_value());
  EXPECT_TRUE((*many.runStatic)(1).null());
  EXPECT_FALSE(Alt::some(none).runStatic.has_value());
}

TEST(StaticExtend, TheOuterArgumentOnTheLeft) {
  using M = std::string;
  using S = Static<platform::Identity_, M, M>;
  // The text between the brackets is exactly the argument echo was finally called with, which
  // makes the order of joining visible.
  const S echo{platform::Identity<std::function<M(M)>>{[](const M& y) { return "<" + y + ">"; }}};
  // At m, the part whose function at y reads the argument's at m followed by y.
  const auto parts = Stitchwork::Functor::Extend::duplicated(echo);
  EXPECT_EQ(parts.runStatic.runIdentity("m").runStatic.runIdentity("y"), "<my>");
  // The consumer reads each part at k. The part at m puts m on the left, so echo is called with
  // mk.
  const auto read = Stitchwork::Functor::Extend::extended([](const S& s) { return s.runStatic.runIdentity("k"); }, echo);
  EXPECT_EQ(read.runStatic.runIdentity("m"), "<mk>");

  using Comonad = Control::Cofocus::Comonad<Static_<platform::Identity_, M>>;
  EXPECT_EQ(Comonad::extract(echo), "<>");
  // Extending with extract gives back echo's own reading: the part at m is read with nothing added
  // after the m.
  EXPECT_EQ(Comonad::extend([](const S& s) { return Comonad::extract(s); }, echo).runStatic.runIdentity("m"), "<m>");
  EXPECT_EQ(Comonad::duplicate(echo).runStatic.runIdentity("a").runStatic.runIdentity("b"), "<ab>");
}

TEST(StaticArrow, ThePlainFunctionsOperationsOnEachFunction) {
  using Arrow = platform::Arrow<Static_<platform::Maybe_>>;
  using Choice = platform::ArrowChoice<Static_<platform::Maybe_>>;
  const MaybeStatic p{Maybe<IntFn>(plusOne)};
  const MaybeStatic q{Maybe<IntFn>(twice)};
  EXPECT_EQ((*Arrow::arr<int>(twice).runStatic)(4), 8);
  EXPECT_EQ((*Arrow::first<std::string>(p).runStatic)(std::pair<int, std::string>{1, "a"}), (std::pair<int, std::string>{2, "a"}));
  EXPECT_EQ((*Arrow::second<std::string>(p).runStatic)(std::pair<std::string, int>{"a", 1}), (std::pair<std::string, int>{"a", 2}));
  // split sends each component to its own arrow, 1 + 1 and 1 * 2, whereas fanout hands the same 3
  // to both.
  EXPECT_EQ((*Arrow::split(p, q).runStatic)(std::pair{1, 1}), (std::pair{2, 2}));
  EXPECT_EQ((*Arrow::fanout(p, q).runStatic)(3), (std::pair{4, 6}));
  EXPECT_FALSE(Arrow::fanout(p, MaybeStatic{Maybe<IntFn>()}).runStatic.has_value());

  using E = platform::Either<int, std::string>;
  const auto left = Choice::left<std::string>(p);
  // Only a left value goes through p; a right value passes unchanged.
  EXPECT_EQ((*left.runStatic)(E::left(1)), (E::left(2)));
  EXPECT_EQ((*left.runStatic)(E::right("r")), (E::right("r")));
  EXPECT_EQ((*Choice::right<std::string>(p).runStatic)(platform::Either<std::string, int>::right(1)), (platform::Either<std::string, int>::right(2)));
  using EI = platform::Either<int, int>;
  // The side picks the arrow: a right 5 goes to q and stays on the right as 10. fanin picks
  // likewise but drops the Either, so a left 5 comes out of p as a plain 6.
  EXPECT_EQ((*Choice::choose(p, q).runStatic)(EI::right(5)), EI::right(10));
  EXPECT_EQ((*Choice::fanin(p, q).runStatic)(EI::left(5)), 6);

  using ListArrows = platform::ArrowPlus<Static_<platform::List_>>;
  const ListStatic ps{listOf<IntFn>({plusOne})};
  const ListStatic qs{listOf<IntFn>({twice})};
  // The lists are joined, not composed: both functions get 5, and the left one's result comes
  // first.
  EXPECT_EQ(resultsAt(ListArrows::plus(ps, qs), 5), (std::vector<int>{6, 10}));
  EXPECT_TRUE((platform::ArrowZero<Static_<platform::List_>>::zeroArrow<int, int>()).runStatic.null());
}

}  // namespace stitchwork_test::static_test
