// The defaults of Apply, Bind and Biapply and the derived operators: which slots they go
// through and in which order the operands' effects come.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Recording.hpp"
#include "Stitchwork/Bifunctor/Apply.hpp"
#include "Stitchwork/Functor/Apply.hpp"
#include "Stitchwork/Functor/Bind.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::interfaces_test {

namespace C = Stitchwork::Functor::Bind::Class;

// Kind does not affect the returned value or its type. It merely shows at the call which Rec_ tag
// the operand is meant for, and the tag that takes effect is the one given to the C:: function.
template <int Kind>
Rec<int> rec(int v, std::string name) {
  return {v, {std::move(name)}};
}

TEST(ApplyDefaults, EachOfApAndLiftF2IsTheOthersDefault) {
  // Subtraction is not commutative, so 7 also proves the operand order; swapped operands would
  // give -7.
  const auto minus = [](int a, int b) { return a - b; };
  const auto apOnly = C::liftF2<Rec_<0>>(minus, rec<0>(10, "a"), rec<0>(3, "b"));
  EXPECT_EQ(apOnly.value, 7);
  // The default liftF2 maps the function over the left operand and then applies the result to the
  // right one, hence fmap between a and b.
  EXPECT_EQ(apOnly.log, (Log{"a", "fmap", "b", "ap"}));

  const auto negate = [](int x) { return -x; };
  const auto liftOnly = C::ap<Rec_<1>>(Rec<decltype(negate)>{negate, {"f"}}, rec<1>(4, "x"));
  EXPECT_EQ(liftOnly.value, -4);
  // There is no fmap entry: the default ap hands the function and its argument straight to liftF2.
  EXPECT_EQ(liftOnly.log, (Log{"f", "x", "liftF2"}));
}

TEST(ApplyDefaults, ThenAndBeforeGoThroughApNeverLiftF2) {
  // Rec_<0> gives only ap: then/before map the left operand, then ap; its effects first.
  const auto t0 = C::then<Rec_<0>>(rec<0>(1, "a"), rec<0>(2, "b"));
  const auto b0 = C::before<Rec_<0>>(rec<0>(1, "a"), rec<0>(2, "b"));
  EXPECT_EQ(t0.value, 2);
  EXPECT_EQ(b0.value, 1);
  EXPECT_EQ(t0.log, (Log{"a", "fmap", "b", "ap"}));
  // The log equals that of then. The two differ in which value they keep, not in the order of
  // effects.
  EXPECT_EQ(b0.log, (Log{"a", "fmap", "b", "ap"}));
  // Rec_<1> gives only liftF2: then reaches it only through the default ap.
  const auto t1 = C::then<Rec_<1>>(rec<1>(1, "a"), rec<1>(2, "b"));
  EXPECT_EQ(t1.value, 2);
  EXPECT_EQ(t1.log, (Log{"a", "fmap", "b", "liftF2"}));
}

TEST(BindDefaults, EachOfBindAndJoinIsTheOthersDefault) {
  const Rec<Rec<int>> nested{{5, {"inner"}}, {"outer"}};
  const auto joined0 = C::join<Rec_<0>>(nested);
  EXPECT_EQ(joined0.value, 5);
  // Joining by way of bind runs the outer computation, then the inner one it yielded, with no
  // separate mapping step.
  EXPECT_EQ(joined0.log, (Log{"outer", "inner", "bind"}));

  const auto bound1 = C::bind<Rec_<1>>(rec<1>(3, "m"), [](int x) { return Rec<int>{x * 2, {"k"}}; });
  EXPECT_EQ(bound1.value, 6);
  // Here bind first maps the function over m, giving a nested computation, and join then flattens
  // it. 3 doubled is 6.
  EXPECT_EQ(bound1.log, (Log{"m", "fmap", "k", "join"}));
}

TEST(DerivedOperators, ApplyAndBindOperators) {
  namespace A = Stitchwork::Functor::Apply;
  namespace B = Stitchwork::Functor::Bind;
  // <..>: values on the left, functions on the right, the left effects first.
  const auto neg = [](int x) { return -x; };
  const auto flipped = A::apFlipped<Rec_<2>>(rec<2>(4, "x"), Rec<decltype(neg)>{neg, {"f"}});
  EXPECT_EQ(flipped.value, -4);
  EXPECT_EQ(flipped.log, (Log{"x", "f", "liftF2"}));
  // liftF3 goes through fmap and ap only.
  const auto three = A::liftF3<Rec_<2>>([](int a, int b, int c) { return a * 100 + b * 10 + c; }, rec<2>(1, "a"),
                                        rec<2>(2, "b"), rec<2>(3, "c"));
  EXPECT_EQ(three.value, 123);
  EXPECT_EQ(three.log, (Log{"a", "fmap", "b", "ap", "c", "ap"}));

  // half fails on odd numbers and dec on numbers below 1, so the order of composition shows in the
  // results that follow.
  const auto half = [](int x) { return x % 2 == 0 ? platform::Maybe<int>(x / 2) : platform::Nothing; };
  const auto dec = [](int x) { return x > 0 ? platform::Maybe<int>(x - 1) : platform::Nothing; };
  EXPECT_EQ(B::bindFlipped(half, platform::Maybe<int>(8)), platform::Maybe<int>(4));
  // 8 is halved to 4 and then lowered to 3.
  EXPECT_EQ(B::kleisliLR(half, dec, 8), platform::Maybe<int>(3));   // half, then dec
  // The same two arguments run from right to left: 9 is lowered to 8 and then halved to 4. Running
  // half first would fail, as the next check shows.
  EXPECT_EQ(B::kleisliRL(half, dec, 9), platform::Maybe<int>(4));   // dec, then half
  EXPECT_EQ(B::kleisliLR(half, dec, 9), platform::Maybe<int>());
  // The value comes first and the function second, and 2 becomes 3.
  EXPECT_EQ(C::returning(platform::Maybe<int>(2), [](int x) { return x + 1; }), platform::Maybe<int>(3));
  EXPECT_EQ(C::apDefault(platform::Maybe<decltype(neg)>(neg), platform::Maybe<int>(5)), platform::Maybe<int>(-5));
}

TEST(DerivedOperators, BiapplyOperators) {
  namespace BA = Stitchwork::Bifunctor::Apply;
  // Each function works on its own component: 1 + 10 is 11 and 2 * 20 is 40.
  const auto both = BA::bilift2([](int a, int b) { return a + b; }, [](int a, int b) { return a * b; },
                                std::pair{1, 2}, std::pair{10, 20});
  EXPECT_EQ(both, (std::pair{11, 40}));
  const auto three = BA::bilift3([](int a, int b, int c) { return a + b + c; }, [](int a, int b, int c) { return a * b * c; },
                                 std::pair{1, 2}, std::pair{10, 3}, std::pair{100, 4});
  // The sums stay in the first component, 1 + 10 + 100, and the products in the second, 2 * 3 * 4.
  EXPECT_EQ(three, (std::pair{111, 24}));
  const auto inc = [](int x) { return x + 1; };
  const auto dbl = [](int x) { return x * 2; };
  // The values stand on the left and the functions on the right, matched by position: inc turns 3
  // into 4 and dbl turns 4 into 8.
  EXPECT_EQ(BA::biapFlipped(std::pair{3, 4}, std::pair{inc, dbl}), (std::pair{4, 8}));
}

}  // namespace stitchwork_test::interfaces_test
