// Functions as a functor and applicative, the arrow interfaces of plain functions, leftApp,
// Distributive and FunctorWithIndex.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Interfaces/Distributive.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"

namespace interfaces_test::function_arrow_test {

using Fn = std::function<int(int)>;
using FnApp = Applicative<Function_<int>>;
using Cat = Category<Function_<>>;
using Arr = Arrow<Function_<>>;

// Functions are compared at sample arguments.
const std::vector<int> samples = {-7, -1, 0, 1, 2, 5, 40};

// Functions have no equality of their own, so results are compared at each sample and the first
// difference ends the check. The result types may be anything that == accepts, such as strings or
// lists.
template <class F, class G>
bool agree(const F& f, const G& g) {
  for (int x : samples) {
    if (!(f(x) == g(x))) return false;
  }
  return true;
}

RC_GTEST_PROP(FunctionFunctor, Laws, ()) {
  const Fn x = anyFn(), f = anyFn(), g = anyFn();
  RC_ASSERT(agree(fmap([](int v) { return v; }, x), x));
  // Mapping g after f in one step has to match two maps in the same order. Since x runs first,
  // both sides compute g(f(x(v))).
  RC_ASSERT(agree(fmap([&](int v) { return g(f(v)); }, x), fmap(g, fmap(f, x))));
  RC_ASSERT(agree(replace(7, x), [](int) { return 7; }));
}

RC_GTEST_PROP(FunctionApplicative, Laws, ()) {
  using Curried = std::function<Fn(int)>;
  // Builds r -> (b -> c * b + r): the drawn c is the slope and the shared argument r the offset.
  // With c = 2, r = 5 and b = 3 the result is 11.
  const auto curriedAt = [](int c) { return Curried([c](int r) { return affine(c, r); }); };
  const Curried u = curriedAt(drawInt(-3, 3)), v = curriedAt(drawInt(-3, 3));
  const Fn w = anyFn();
  const int y = drawInt(-20, 20);
  const Fn f = anyFn();
  // The four checks are identity, homomorphism, interchange and composition, in that order. Each
  // compares two functions of the shared argument through agree.
  RC_ASSERT(agree(FnApp::ap(FnApp::pure(Fn([](int a) { return a; })), w), w));
  RC_ASSERT(agree(FnApp::ap(FnApp::pure(f), FnApp::pure(y)), FnApp::pure(f(y))));
  RC_ASSERT(agree(FnApp::ap(u, FnApp::pure(y)), FnApp::ap(FnApp::pure(std::function<int(Fn)>([y](Fn h) { return h(y); })), u)));
  using Compose = std::function<std::function<Fn(Fn)>(Fn)>;
  // Composition in curried form, because each ap supplies a single argument. At argument r the
  // chain below computes u(r)(v(r)(w(r))), the same as the nested form on the right.
  const Compose compose = [](Fn h) { return [h](Fn k) { return Fn([h, k](int x) { return h(k(x)); }); }; };
  RC_ASSERT(agree(FnApp::ap(FnApp::ap(FnApp::ap(FnApp::pure(compose), u), v), w), FnApp::ap(u, FnApp::ap(v, w))));
  const Fn x = anyFn();
  const auto combine = [](int a, int b) { return a * 3 - b; };
  // combine is not symmetric, so swapping x and w would show. Both functions receive the same r.
  RC_ASSERT(agree(FnApp::liftA2(combine, x, w), [&](int r) { return combine(x(r), w(r)); }));
}

TEST(FunctionApplicative, ApAppliesTheFirstResultToTheSecondAtOneArgument) {
  const std::function<Fn(int)> adder = [](int r) { return Fn([r](int b) { return r * 100 + b; }); };
  const Fn squared = [](int r) { return r * r; };
  // Both functions get 3: adder(3) adds 300 to its argument and squared(3) is 9, hence 309.
  EXPECT_EQ(FnApp::ap(adder, squared)(3), 309);
}

TEST(FunctionApplicative, ThenAndBeforeNeverCallTheOtherFunction) {
  int calls = 0;
  // Counts its own runs. The result stays correct if it is called needlessly, so calls is what
  // proves that then and before skip the function whose result they drop.
  const Fn counted = [&calls](int r) { return ++calls + r; };
  const Fn doubled = [](int r) { return 2 * r; };
  EXPECT_EQ(FnApp::then(counted, doubled)(4), 8);
  EXPECT_EQ(FnApp::before(doubled, counted)(4), 8);
  EXPECT_EQ(calls, 0);
}

// ---- Category and Arrow of plain functions ----

RC_GTEST_PROP(FunctionCategory, Laws, ()) {
  const Fn f = anyFn(), g = anyFn(), h = anyFn();
  RC_ASSERT(agree(Cat::compose(Cat::id<int>(), f), f));
  RC_ASSERT(agree(Cat::compose(f, Cat::id<int>()), f));
  RC_ASSERT(agree(Cat::compose(f, Cat::compose(g, h)), Cat::compose(Cat::compose(f, g), h)));
}

RC_GTEST_PROP(FunctionArrow, Laws, ()) {
  using P = std::pair<int, int>;
  const Fn f = anyFn(), g = anyFn();
  const int x = drawInt(-20, 20), d = drawInt(-20, 20);
  const P p{x, d};
  // Used for the law that dropping the second component after first(f) equals dropping it before
  // f. Both routes end at f(x).
  const auto fst = Arr::arr<P>([](const P& q) { return q.first; });
  // arr id = id; arr (g . f) = arr f >>> arr g
  RC_ASSERT(Arr::arr<int>([](int v) { return v; })(x) == x);
  RC_ASSERT(Arr::arr<int>([&](int v) { return g(f(v)); })(x) == Cat::compose(Arr::arr<int>(g), Arr::arr<int>(f))(x));
  // first (arr f) = arr (first f); first (f >>> g) = first f >>> first g
  RC_ASSERT(Arr::first<int>(Arr::arr<int>(f))(p) == P(f(x), d));
  // compose takes the later step first, so f >>> g from the law is written compose(g, f).
  RC_ASSERT(Arr::first<int>(Cat::compose(g, f))(p) == Cat::compose(Arr::first<int>(g), Arr::first<int>(f))(p));
  // first f >>> arr fst = arr fst >>> f
  RC_ASSERT(Cat::compose(fst, Arr::first<int>(f))(p) == Cat::compose(f, fst)(p));
  // second, *** and &&& agree with the host's definitions
  RC_ASSERT(Arr::second<int>(f)(p) == P(x, f(d)));
  // split sends each component to its own function, while fanout below gives the one input x to
  // both.
  RC_ASSERT(Arr::split(f, g)(p) == P(f(x), g(d)));
  RC_ASSERT(Arr::fanout(f, g)(x) == P(f(x), g(x)));
}

// An arrow record that defines only `arr` and `first` and takes `second`, `***` and `&&&` from
// the defaults.
struct MinimalArrow : ArrowDefaults<MinimalArrow, Function_<>> {
  template <class B, class F>
  static auto arr(F f) {
    // arr and first both delegate to the function record, so a mismatch in the next test would
    // point to the definitions taken from the defaults.
    return Arrow<Function_<>>::arr<B>(std::move(f));
  }
  // D is the type of the component that is carried along unchanged. The caller names it, because
  // the arrow f says nothing about it.
  template <class D, class AB>
  static auto first(const AB& f) {
    return Arrow<Function_<>>::first<D>(f);
  }
};

RC_GTEST_PROP(ArrowDefaults, AgreeWithTheFunctionRecord, ()) {
  using P = std::pair<int, int>;
  const Fn f = anyFn(), g = anyFn();
  const P p{drawInt(-20, 20), drawInt(-20, 20)};
  RC_ASSERT(MinimalArrow::second<int>(f)(p) == Arr::second<int>(f)(p));
  RC_ASSERT(MinimalArrow::split(f, g)(p) == Arr::split(f, g)(p));
  // fanout takes a single input and not a pair, so only the first component is passed.
  RC_ASSERT(MinimalArrow::fanout(f, g)(p.first) == Arr::fanout(f, g)(p.first));
}

// ---- leftApp, and the choice defaults over it ----

struct FunctionChoice : ArrowChoiceDefaults<FunctionChoice, Function_<>> {
  // The one operation supplied here. right, choose and fanin come from the defaults, and D is the
  // type of the Right value that passes through.
  template <class D, class AB>
  static auto left(const AB& f) {
    return leftApp<Function_<>, D>(f);
  }
};

TEST(LeftApp, RunsTheArrowOnLeftAndPassesRightThrough) {
  using E = Either<int, std::string>;
  int calls = 0;
  // The counter separates a Right that bypasses f from one where f ran and its result was thrown
  // away.
  const Fn f = [&calls](int x) {
    ++calls;
    return x * 10;
  };
  const auto left = leftApp<Function_<>, std::string>(f);
  EXPECT_EQ(left(E::left(4)), (Either<int, std::string>::left(40)));
  EXPECT_EQ(calls, 1);
  // The count stays at 1 after this call, so the Right value went through without running the
  // arrow.
  EXPECT_EQ(left(E::right("kept")), (Either<int, std::string>::right("kept")));
  EXPECT_EQ(calls, 1);
}

TEST(ArrowChoiceDefaults, RightChooseAndFaninFollowFromLeft) {
  using E = Either<int, int>;
  const Fn f = affine(2, 1), g = affine(-1, 0);
  // right is the mirror image of left: a Left passes unchanged, and only a Right goes through g,
  // turning 3 into -3.
  EXPECT_EQ(FunctionChoice::right<int>(g)(E::left(3)), E::left(3));
  EXPECT_EQ(FunctionChoice::right<int>(g)(E::right(3)), E::right(-3));
  // f gives 2 * 3 + 1 = 7 on the Left side and g gives -3 on the Right. choose keeps the side,
  // while fanin below returns the bare number.
  EXPECT_EQ(FunctionChoice::choose(f, g)(E::left(3)), E::left(7));
  EXPECT_EQ(FunctionChoice::choose(f, g)(E::right(3)), E::right(-3));
  EXPECT_EQ(FunctionChoice::fanin(f, g)(E::left(3)), 7);
  EXPECT_EQ(FunctionChoice::fanin(f, g)(E::right(3)), -3);
}

TEST(ArrowApply, AppRunsTheArrowOfThePair) {
  const auto app = ArrowApply<Function_<>>::app<int, int>();
  // The pair holds both the function and its argument: 3 * 5 + 0 = 15.
  EXPECT_EQ(app({affine(3, 0), 5}), 15);
}

// ---- Distributive ----

TEST(Distributive, AListOfFunctionsBecomesAFunctionOfLists) {
  const List<Fn> functions{affine(1, 0), affine(2, 0), affine(0, 9)};
  // One argument is handed to all the functions in the list: 5 gives 1 * 5, 2 * 5 and 0 * 5 + 9,
  // in list order.
  const std::function<List<int>(int)> together = distribute(functions);
  EXPECT_EQ(together(5), (List<int>{5, 10, 9}));
  EXPECT_EQ(together(-1), (List<int>{-1, -2, 9}));
}

TEST(Distributive, CollectMapsThenDistributes) {
  using D = Distributive<Function_<int>>;
  // Each number first becomes a function and the list of functions is then turned inside out, so
  // 10 gives 1 * 10 + 1, 2 * 10 + 1 and 3 * 10 + 1.
  const auto together = D::collect([](int c) { return affine(c, 1); }, List<int>{1, 2, 3});
  EXPECT_EQ(together(10), (List<int>{11, 21, 31}));
  const auto monadic = D::collectM([](int c) { return affine(c, 0); }, Maybe<int>(4));
  EXPECT_EQ(monadic(3), Maybe<int>(12));
  // With no function inside, the result can still be called, and it returns an empty Maybe.
  EXPECT_EQ(D::distributeM(Maybe<Fn>())(3), Maybe<int>());
}

TEST(Distributive, IdentityUnwrapsInsideTheOuterFunctor) {
  using D = Distributive<Identity_>;
  const List<Identity<int>> boxes{{1}, {2}};
  // The list of boxes becomes one box around the list, with the elements in their original order.
  EXPECT_EQ(D::distribute(boxes), (Identity<List<int>>{{1, 2}}));
  EXPECT_EQ(D::collect([](int x) { return Identity<int>{x + 1}; }, Maybe<int>(1)), Identity<Maybe<int>>{Maybe<int>(2)});
}

// ---- FunctorWithIndex ----

TEST(FunctorWithIndex, PositionsCountFromZero) {
  const auto pairUp = [](Int i, const std::string& s) { return std::to_string(i) + s; };
  EXPECT_EQ(imap(pairUp, List<std::string>{"a", "b", "c"}), (List<std::string>{"0a", "1b", "2c"}));
  EXPECT_EQ(imap(pairUp, List<std::string>{}), List<std::string>{});
  // The head has position 0, so the tail's first element is numbered 1 and does not start again
  // from 0.
  const NonEmpty<std::string> xs{"x", List<std::string>{"y"}};
  EXPECT_EQ(imap(pairUp, xs), (NonEmpty<std::string>{"0x", List<std::string>{"1y"}}));
  EXPECT_EQ(imap([](Unit, int x) { return x + 1; }, Identity<int>{1}), Identity<int>{2});
  static_assert(std::is_same_v<FunctorWithIndex<List_>::Index, Int>);
  static_assert(std::is_same_v<FunctorWithIndex<Identity_>::Index, Unit>);
}

TEST(FunctorWithIndex, ListIsMappedOnDemand) {
  const List<Int> naturals = iterate([](Int n) { return n + 1; }, Int{0});
  // The source is unbounded, so imap has to return before reaching its end. Each value equals its
  // position, which makes the sums 0, 2, 4, 6.
  const List<Int> sums = imap([](Int i, Int n) { return i + n; }, naturals);
  EXPECT_EQ(toVector(take(4, sums)), (std::vector<Int>{0, 2, 4, 6}));
}

TEST(FunctorWithIndex, FunctionsIndexByTheirArgument) {
  const std::function<int(int)> square = [](int r) { return r * r; };
  // For a function the index is the argument it is called with. At 3 the callback receives 3 and
  // square(3) = 9.
  const auto withArgument = imap([](int r, int y) { return std::to_string(r) + ":" + std::to_string(y); }, square);
  EXPECT_EQ(withArgument(3), "3:9");
  EXPECT_EQ(withArgument(-2), "-2:4");
  static_assert(std::is_same_v<FunctorWithIndex<Function_<int>>::Index, int>);
}

RC_GTEST_PROP(FunctorWithIndex, IgnoringTheIndexIsFmap, ()) {
  const auto xs = any<List<int>>();
  const Fn f = anyFn();
  // The index is dropped, so what remains has to be the plain map over the same list.
  RC_ASSERT(imap([&](Int, int x) { return f(x); }, xs) == fmap(f, xs));
}

}  // namespace interfaces_test::function_arrow_test
