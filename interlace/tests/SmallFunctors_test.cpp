// Aligning Maybe, Identity, Tagged, Proxy and functions: tables of cases and the relations.
#include "Data/Interlace/Internal.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/Identity.hpp"
#include "platform/Maybe.hpp"
#include "platform/Proxy.hpp"
#include "platform/Functors/Tagged.hpp"

namespace interlace_test::small_functors_test {

namespace I = Data::Interlace::Internal;
using Davu::Duvar::These;
using platform::Identity;
using platform::Just;
using platform::Maybe;
using platform::Nothing;
using platform::Proxy;
using platform::Tagged;
using platform::Unit;

using TIC = These<int, char>;

// A tag for Tagged. It appears only as a type argument below, and no value of it is built.
struct Phantom {};

TEST(MaybeAlignment, TableOfCases) {
  EXPECT_EQ(I::align(Just(1), Maybe<char>()), Just(TIC::this_(1)));
  EXPECT_EQ(I::align(Maybe<int>(), Just('b')), Just(TIC::that('b')));
  EXPECT_EQ(I::align(Just(1), Just('b')), Just(TIC(1, 'b')));
  EXPECT_EQ(I::align(Maybe<int>(), Maybe<char>()), Maybe<TIC>());
  // Splitting gives each side its own Maybe, so a side the element lacks comes back as Nothing:
  // that(2) becomes (Nothing, Just 2).
  EXPECT_EQ(I::unalign(Just(These<int, int>::that(2))), (std::pair(Maybe<int>(), Just(2))));
  EXPECT_EQ(I::unalign(Just(These<int, int>(1, 2))), (std::pair(Just(1), Just(2))));
  EXPECT_EQ(I::unalign(Maybe<These<int, int>>()), (std::pair(Maybe<int>(), Maybe<int>())));
  // Unlike align, zip needs both sides. One Nothing is enough to make the result Nothing, even
  // though 'x' is there.
  EXPECT_EQ(I::zip(Maybe<int>(), Just('x')), (Maybe<std::pair<int, char>>()));
  EXPECT_EQ(I::zip(Just(1), Just('x')), Just(std::pair(1, 'x')));
  EXPECT_EQ(I::repeat<platform::Maybe_>(3), Just(3));
  EXPECT_EQ((I::nil<platform::Maybe_, int>()), Maybe<int>());
  EXPECT_EQ(I::unzip(Just(std::pair(1, 'x'))), (std::pair(Just(1), Just('x'))));
  EXPECT_EQ(I::unzip(Maybe<std::pair<int, char>>()), (std::pair(Maybe<int>(), Maybe<char>())));
  // A Maybe has at most one position, so its index carries no information and the callback takes a
  // Unit.
  EXPECT_EQ(I::irepeat<platform::Maybe_>([](Unit) { return 7; }), Just(7));
  EXPECT_EQ(I::izipWith([](Unit, int a, int b) { return a * b; }, Just(3), Just(4)), Just(12));
  // index() numbers the cases: 0 for the first side only, 1 for the second only, 2 for both. Only
  // Just(3) is present here, so the result is Just(0).
  EXPECT_EQ(I::ialignWith([](Unit, const TIC& t) { return int(t.index()); }, Just(3), Maybe<char>()), Just(0));
}

RC_GTEST_PROP(MaybeAlignment, KeepsTheRelations, (bool hasM, int mValue, bool hasN, int nValue)) {
  // The flags and values are drawn separately, so all four mixes of present and absent can come
  // up.
  const Maybe<int> m = hasM ? Just(mValue) : Maybe<int>(), n = hasN ? Just(nValue) : Maybe<int>();
  const auto describe = [](const These<int, int>& t) { return std::to_string(t.index()); };
  RC_ASSERT(I::alignWith(describe, m, n) == platform::Functor<platform::Maybe_>::fmap(describe, I::align(m, n)));
  // Halving before subtracting keeps the result inside int for any drawn pair. The extremes give
  // -1073741824 - 1073741823 = -2147483647, where a plain a - b would overflow.
  RC_ASSERT(I::zipWith([](int a, int b) { return a / 2 - b / 2; }, m, n) ==
            platform::Functor<platform::Maybe_>::fmap([](const std::pair<int, int>& p) { return p.first / 2 - p.second / 2; }, I::zip(m, n)));
  const auto split = [](const These<int, int>& t) { return t; };
  // With a split that returns its argument, unalignWith has to undo align exactly, including when
  // m, n or both are Nothing.
  RC_ASSERT(I::unalignWith(split, I::align(m, n)) == std::pair(m, n));
  // Zipping m with itself loses nothing. If m is Nothing, the zip is Nothing and unzip turns that
  // into two Nothings.
  RC_ASSERT(I::unzip(I::zip(m, m)) == (m ? std::pair(m, m) : std::pair(Maybe<int>(), Maybe<int>())));
}

TEST(IdentityAndTagged, AlwaysHaveTheirPosition) {
  // Both operands hold exactly one value, so align can only give the case with both sides.
  EXPECT_EQ(I::align(Identity<int>{1}, Identity<char>{'x'}), Identity<TIC>{TIC(1, 'x')});
  EXPECT_EQ(I::zipWith([](int a, int b) { return a + b; }, Identity<int>{1}, Identity<int>{2}), Identity<int>{3});
  EXPECT_EQ(I::repeat<platform::Identity_>(5), Identity<int>{5});
  EXPECT_EQ(I::unzip(Identity<std::pair<int, char>>{{1, 'x'}}), (std::pair(Identity<int>{1}, Identity<char>{'x'})));
  EXPECT_EQ(I::izipWith([](Unit, int a, int b) { return a * b; }, Identity<int>{2}, Identity<int>{5}), Identity<int>{10});
  using T1 = Tagged<Phantom, int>;
  EXPECT_EQ(I::align(T1{1}, Tagged<Phantom, char>{'x'}), (Tagged<Phantom, TIC>{TIC(1, 'x')}));
  EXPECT_EQ(I::zip(T1{1}, T1{2}), (Tagged<Phantom, std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(I::repeat<platform::Tagged_<Phantom>>(4), T1{4});
  // The callback runs once per element and its pair is split over two containers: 1 gives (1, 2),
  // hence T1{1} and T1{2}.
  EXPECT_EQ(I::unzipWith([](int x) { return std::pair(x, x + 1); }, T1{1}), (std::pair(T1{1}, T1{2})));
  EXPECT_EQ(I::irepeat<platform::Tagged_<Phantom>>([](Unit) { return 9; }), T1{9});
  // The expected 2 is the index of the both-sides case. It only happens to equal the second
  // operand's value.
  EXPECT_EQ(I::ialignWith([](Unit, const These<int, int>& t) { return int(t.index()); }, T1{1}, T1{2}), T1{2});
}

TEST(ProxyAlignment, LooksAtNothing) {
  // This accepts any number of arguments, so one callback fits every call below, and its declared
  // int result fixes the type as Proxy<int>. A Proxy has no element to pass, so a single call
  // would throw and fail the test.
  const auto never = [](const auto&...) -> int { throw std::logic_error("called"); };
  EXPECT_EQ(I::alignWith(never, Proxy<int>(), Proxy<char>()), Proxy<int>());
  EXPECT_EQ(I::zipWith(never, Proxy<int>(), Proxy<char>()), Proxy<int>());
  EXPECT_EQ(I::ialignWith(never, Proxy<int>(), Proxy<char>()), Proxy<int>());
  EXPECT_EQ(I::izipWith(never, Proxy<int>(), Proxy<char>()), Proxy<int>());
  EXPECT_EQ(I::irepeat<platform::Proxy_>(never), Proxy<int>());
  EXPECT_EQ(I::repeat<platform::Proxy_>(1), Proxy<int>());
  EXPECT_EQ((I::nil<platform::Proxy_, int>()), Proxy<int>());
  EXPECT_EQ(I::unalign(Proxy<These<int, char>>()), (std::pair(Proxy<int>(), Proxy<char>())));
  EXPECT_EQ(I::unzip(Proxy<std::pair<int, char>>()), (std::pair(Proxy<int>(), Proxy<char>())));
}

TEST(FunctionAlignment, CombinesAtEachArgument) {
  const std::function<int(int)> successor = [](int x) { return x + 1; };
  const std::function<int(int)> doubled = [](int x) { return x * 2; };
  // Each argument is a position that both functions have, so the result has both sides: at 3 they
  // give 4 and 6.
  EXPECT_EQ(I::align(successor, doubled)(3), (These<int, int>(4, 6)));
  EXPECT_EQ(I::zip(successor, doubled)(3), std::pair(4, 6));
  const std::function<int(int)> identity = [](int x) { return x; };
  // The index handed to the callback is the argument itself, so at 10 the sum is 10 + 10 + 10 =
  // 30.
  EXPECT_EQ(I::izipWith([](int i, int a, int b) { return i + a + b; }, identity, identity)(10), 30);
  // At 3 the index adds 3 * 100 and here() is the successor, 4, which makes 304.
  EXPECT_EQ(I::ialignWith([](int i, const These<int, int>& t) { return i * 100 + t.here(); }, successor, doubled)(3), 304);
  // Repeating a value over functions gives a constant function, so the string passed in makes no
  // difference.
  EXPECT_EQ(I::repeat<platform::Function_<std::string>>(7)("anything"), 7);
  const auto squared = I::irepeat<platform::Function_<int>>([](int x) { return x * x; });
  EXPECT_EQ(squared(9), 81);
  // At 5 the sides are 6 and 10, so the difference is -4. Swapped sides would give 4.
  EXPECT_EQ(I::alignWith([](const These<int, int>& t) { return t.here() - t.there(); }, successor, doubled)(5), -4);
}

}  // namespace interlace_test::small_functors_test
