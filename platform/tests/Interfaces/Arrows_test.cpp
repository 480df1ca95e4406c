// Kleisli arrows, the choice of plain functions, and the applicative and alternative of an
// arrow's results (WrappedArrow).
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Functors/WrappedArrow.hpp"
#include "testing/Laws.hpp"

namespace interfaces_test::arrows_test {

using Fn = std::function<int(int)>;
using Pair = std::pair<int, int>;
using E = Either<int, int>;

// Negative, zero and positive inputs of both parities. They cover each residue modulo 2, 3 and 4,
// so a Maybe arrow that fails on a residue class is seen failing as well as succeeding.
const std::vector<int> samples = {-9, -4, -1, 0, 1, 2, 3, 7, 12};

// The two components differ for each sample, as x = 3 - x has no integer solution, so a law that
// mixed them up would show. For example, -9 gives (-9, 12).
std::vector<Pair> pairSamples() {
  std::vector<Pair> pairs;
  for (int x : samples) pairs.emplace_back(x, 3 - x);
  return pairs;
}

// Even samples go left and odd ones right, so both sides occur: -4 becomes left(-4) and -9 becomes
// right(-9). Comparing the remainder with 0 also works for negative odd numbers, whose remainder
// is -1.
std::vector<E> eitherSamples() {
  std::vector<E> sides;
  for (int x : samples) sides.push_back(x % 2 == 0 ? E::left(x) : E::right(x));
  return sides;
}

// Arrows are compared by running them on sample inputs.
template <class In, class F, class G>
bool agreeOn(const std::vector<In>& inputs, const F& f, const G& g) {
  // Whole results are compared, effects included: for Maybe a failure must match a failure, and
  // for lists the order and number of results must match too.
  for (const In& x : inputs) {
    if (!(f(x) == g(x))) return false;
  }
  return true;
}

// A random arrow from int to int of each tag: for Maybe it fails on a residue class, for lists
// it gives zero to two results.
template <class Tag>
Ap<Tag, int, int> anyArrow();

template <>
Fn anyArrow<Function_<>>() {
  return anyFn();
}

template <>
Kleisli<Maybe_, int, int> anyArrow<Kleisli_<Maybe_>>() {
  const Fn f = anyFn();
  // When r is at least m, no residue equals it and the arrow succeeds on all inputs; m = 2 with r
  // = 3 is such a case. Arrows that never fail are therefore part of the mix.
  const int m = drawInt(2, 4), r = drawInt(0, 3);
  return {[f, m, r](int x) -> Maybe<int> {
    // The remainder of a negative number is negative or zero in C++, so m is added before the
    // second remainder. For x = -4 and m = 3: -1, then 2, then 2.
    if (((x % m) + m) % m == r) return Nothing;
    return f(x);
  }};
}

template <>
Kleisli<List_, int, int> anyArrow<Kleisli_<List_>>() {
  const Fn f = anyFn();
  const int n = drawInt(0, 2);
  return {[f, n](int x) {
    std::vector<int> results;
    // Adding i keeps the results of one input apart, so a changed order is visible: with n = 2 and
    // f(x) = 5 they are 5 and 6. With n = 0 the arrow gives the empty list for all inputs.
    for (int i = 0; i < n; ++i) results.push_back(f(x) + i);
    return fromVector(results);
  }};
}

template <class Tag>
void checkArrowLaws() {
  using Cat = Category<Tag>;
  using Arr = Arrow<Tag>;
  using Choice = ArrowChoice<Tag>;
  // `f`, `g` and `h` are drawn separately, and the laws below are checked on the same three
  // arrows. In `compose(g, f)`, `f` runs first.
  const auto f = anyArrow<Tag>(), g = anyArrow<Tag>(), h = anyArrow<Tag>();
  const Fn p = anyFn(), q = anyFn();
  const auto identity = Cat::template id<int>();

  RC_ASSERT(agreeOn(samples, Cat::compose(identity, f), f));
  RC_ASSERT(agreeOn(samples, Cat::compose(f, identity), f));
  RC_ASSERT(agreeOn(samples, Cat::compose(h, Cat::compose(g, f)), Cat::compose(Cat::compose(h, g), f)));

  RC_ASSERT(agreeOn(samples, Arr::template arr<int>([](int x) { return x; }), identity));
  // `arr` must carry composition over from functions to arrows. `p` is applied first, so it stands
  // as the second argument of `compose`.
  RC_ASSERT(agreeOn(samples, Arr::template arr<int>([p, q](int x) { return q(p(x)); }),
                    Cat::compose(Arr::template arr<int>(q), Arr::template arr<int>(p))));
  // The plain-function model of `first`: it changes the first component and carries the second
  // along untouched.
  const auto firstOfP = [p](const Pair& x) { return Pair(p(x.first), x.second); };
  RC_ASSERT(agreeOn(pairSamples(), Arr::template first<int>(Arr::template arr<int>(p)), Arr::template arr<Pair>(firstOfP)));
  RC_ASSERT(agreeOn(pairSamples(), Arr::template first<int>(Cat::compose(g, f)),
                    Cat::compose(Arr::template first<int>(g), Arr::template first<int>(f))));
  // Dropping the carried component after `first(f)` must equal dropping it before `f`. This fails
  // if `first` adds, loses or reorders effects of `f`.
  const auto fst = Arr::template arr<Pair>([](const Pair& x) { return x.first; });
  RC_ASSERT(agreeOn(pairSamples(), Cat::compose(fst, Arr::template first<int>(f)), Cat::compose(f, fst)));
  // Fixes the effect order of `split`: `f` acts on the first component before `g` acts on the
  // second. For lists this makes the results of `f` vary slowest.
  RC_ASSERT(agreeOn(pairSamples(), Arr::split(f, g), Cat::compose(Arr::template second<int>(g), Arr::template first<int>(f))));
  // `fanout` feeds one input to both arrows, which is the same as copying it and then splitting: 3
  // becomes (3, 3), then `f` gets one copy and `g` the other.
  const auto duplicate = Arr::template arr<int>([](int x) { return Pair(x, x); });
  RC_ASSERT(agreeOn(samples, Arr::fanout(f, g), Cat::compose(Arr::split(f, g), duplicate)));

  // The plain-function model of `left`: a left value goes through `p`, a right value comes back as
  // it was.
  const auto leftOfP = [p](const E& e) { return e.isLeft() ? E::left(p(e.fromLeft())) : e; };
  RC_ASSERT(agreeOn(eitherSamples(), Choice::template left<int>(Arr::template arr<int>(p)), Arr::template arr<E>(leftOfP)));
  RC_ASSERT(agreeOn(eitherSamples(), Choice::template left<int>(Cat::compose(g, f)),
                    Cat::compose(Choice::template left<int>(g), Choice::template left<int>(f))));
  // An input that is known to be left must be treated by `left(f)` as `f` alone would treat it,
  // with the result tagged left again.
  const auto toLeft = Arr::template arr<int>([](int x) { return E::left(x); });
  RC_ASSERT(agreeOn(samples, Cat::compose(Choice::template left<int>(f), toLeft), Cat::compose(toLeft, f)));
  RC_ASSERT(agreeOn(eitherSamples(), Choice::choose(f, g),
                    Cat::compose(Choice::template right<int>(g), Choice::template left<int>(f))));
  // Both sides hold an int here, so the tag can be dropped. `fanin` must then equal `choose`
  // followed by this merge.
  const auto untag = Arr::template arr<E>([](const E& e) { return e.isLeft() ? e.fromLeft() : e.fromRight(); });
  RC_ASSERT(agreeOn(eitherSamples(), Choice::fanin(f, g), Cat::compose(untag, Choice::choose(f, g))));
}

RC_GTEST_PROP(Arrows, FunctionLaws, ()) { checkArrowLaws<Function_<>>(); }
RC_GTEST_PROP(Arrows, KleisliMaybeLaws, ()) { checkArrowLaws<Kleisli_<Maybe_>>(); }
RC_GTEST_PROP(Arrows, KleisliListLaws, ()) { checkArrowLaws<Kleisli_<List_>>(); }

// The monoid of <+> with zeroArrow as its unit; zeroArrow absorbs composition on either side;
// first distributes over <+>.
template <class Tag>
void checkArrowPlusLaws() {
  using Cat = Category<Tag>;
  using Arr = Arrow<Tag>;
  using Plus = ArrowPlus<Tag>;
  const auto f = anyArrow<Tag>(), g = anyArrow<Tag>(), h = anyArrow<Tag>();
  // `zeroArrow` takes no value from which its types could be deduced, so input and result are
  // spelled out. It gives Nothing or the empty list whatever the input.
  const auto zero = Plus::ArrowZero::template zeroArrow<int, int>();

  RC_ASSERT(agreeOn(samples, Plus::plus(zero, f), f));
  RC_ASSERT(agreeOn(samples, Plus::plus(f, zero), f));
  RC_ASSERT(agreeOn(samples, Plus::plus(Plus::plus(f, g), h), Plus::plus(f, Plus::plus(g, h))));
  // With `zero` running first, `f` receives no value to work on; in the next check `f` runs first
  // and its results are discarded. Both must equal `zero` itself.
  RC_ASSERT(agreeOn(samples, Cat::compose(f, zero), zero));
  RC_ASSERT(agreeOn(samples, Cat::compose(zero, f), zero));
  // Trying two arrows on the first component must match trying two arrows that each carry the
  // second component along.
  RC_ASSERT(agreeOn(pairSamples(), Arr::template first<int>(Plus::plus(f, g)),
                    Plus::plus(Arr::template first<int>(f), Arr::template first<int>(g))));
}

// Composition distributes over <+>: for lists on the left, (f <+> g) >>> h = (f >>> h) <+>
// (g >>> h), the results of f's alternative first; for Maybe on the right, h >>> (f <+> g) =
// (h >>> f) <+> (h >>> g), the first success kept.
RC_GTEST_PROP(Arrows, KleisliListPlusLaws, ()) {
  checkArrowPlusLaws<Kleisli_<List_>>();
  using Cat = Category<Kleisli_<List_>>;
  using Plus = ArrowPlus<Kleisli_<List_>>;
  const auto f = anyArrow<Kleisli_<List_>>(), g = anyArrow<Kleisli_<List_>>(), h = anyArrow<Kleisli_<List_>>();
  // `h` runs last here. The law would not hold for Maybe: if `f` gives 1, `h` fails on 1 and `g`
  // gives 2, the left side has already settled on 1 and fails, while the right side still tries
  // `g` and can succeed with h(2).
  RC_ASSERT(agreeOn(samples, Cat::compose(h, Plus::plus(f, g)), Plus::plus(Cat::compose(h, f), Cat::compose(h, g))));
}

RC_GTEST_PROP(Arrows, KleisliMaybePlusLaws, ()) {
  checkArrowPlusLaws<Kleisli_<Maybe_>>();
  using Cat = Category<Kleisli_<Maybe_>>;
  using Plus = ArrowPlus<Kleisli_<Maybe_>>;
  const auto f = anyArrow<Kleisli_<Maybe_>>(), g = anyArrow<Kleisli_<Maybe_>>(), h = anyArrow<Kleisli_<Maybe_>>();
  // `h` runs first here. The law would not hold for lists in this order: if `h` gives a and b, the
  // left side lists f(a), g(a), f(b), g(b), the right side f(a), f(b), g(a), g(b).
  RC_ASSERT(agreeOn(samples, Cat::compose(Plus::plus(f, g), h), Plus::plus(Cat::compose(f, h), Cat::compose(g, h))));
}

// <+> of Maybe arrows runs the second only where the first fails; of list arrows, it gives the
// first's results, then the second's.
TEST(Arrows, KleisliPlusRunsTheAlternativeOnlyWhenNeeded) {
  using K = Kleisli<Maybe_, int, int>;
  using Plus = ArrowPlus<Kleisli_<Maybe_>>;
  const K positive{[](int x) -> Maybe<int> {
    if (x > 0) return x;
    return Nothing;
  }};
  int calls = 0;
  // Counts its own runs through a reference, since the result alone would not reveal a needless
  // call whose value was thrown away.
  const K counted{[&calls](int x) -> Maybe<int> {
    ++calls;
    return -x;
  }};
  EXPECT_EQ(Plus::plus(positive, counted)(5), Maybe<int>(5));
  EXPECT_EQ(calls, 0);
  // `positive` fails on -5, so `counted` runs once and gives -(-5) = 5.
  EXPECT_EQ(Plus::plus(positive, counted)(-5), Maybe<int>(5));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ((Plus::ArrowZero::zeroArrow<int, int>()(5)), Nothing);

  using L = Kleisli<List_, int, int>;
  const L twoWays{[](int x) { return List<int>{x, -x}; }};
  const L tenMore{[](int x) { return List<int>{x + 10}; }};
  // For the input 2, the left arrow gives 2 and -2 and the right one 12. Unlike Maybe, the list
  // keeps the right arrow's results although the left one succeeded.
  EXPECT_EQ(ArrowPlus<Kleisli_<List_>>::plus(twoWays, tenMore)(2), (List<int>{2, -2, 12}));
  EXPECT_EQ((ArrowZero<Kleisli_<List_>>::zeroArrow<int, int>()(2)), List<int>());
}

// A long chain of <+> runs without exhausting the stack.
TEST(Arrows, KleisliPlusLongChains) {
  using K = Kleisli<Maybe_, int, int>;
  using Plus = ArrowPlus<Kleisli_<Maybe_>>;
  K chain = Plus::ArrowZero::zeroArrow<int, int>();
  // All these links fail and the chain nests to the left, so a run has to pass through 100000
  // alternatives before it reaches the succeeding one added last.
  for (int i = 0; i < 100000; ++i) chain = Plus::plus(chain, Plus::ArrowZero::zeroArrow<int, int>());
  chain = Plus::plus(chain, K{[](int x) -> Maybe<int> { return x + 1; }});
  EXPECT_EQ(chain(1), Maybe<int>(2));
}

TEST(Arrows, KleisliEffects) {
  using K = Kleisli<List_, int, int>;
  const K twoWays{[](int x) { return List<int>{x, -x}; }};
  // Applied after `twoWays` to the input 2, this arrow sees 2 and then -2: 2 gives 3 and 12, -2
  // gives -1 and 8.
  const K plusOneOrTen{[](int x) { return List<int>{x + 1, x + 10}; }};
  using Cat = Category<Kleisli_<List_>>;
  using Arr = Arrow<Kleisli_<List_>>;
  // compose runs its second argument first.
  EXPECT_EQ(Cat::compose(plusOneOrTen, twoWays)(2), (List<int>{3, 12, -1, 8}));
  // `twoWays` turns 1 into 1 and -1, `plusOneOrTen` turns 5 into 6 and 15. The first component
  // varies slowest because its arrow runs first.
  EXPECT_EQ(Arr::split(twoWays, plusOneOrTen)(Pair(1, 5)), (List<Pair>{{1, 6}, {1, 15}, {-1, 6}, {-1, 15}}));

  // Only the arrow of the input's side runs; the other side's value passes through.
  const Kleisli<Maybe_, int, int> fails{[](int) -> Maybe<int> { return Nothing; }};
  using Choice = ArrowChoice<Kleisli_<Maybe_>>;
  // `fails` rejects all inputs, so a success here proves that it was not run for a right value.
  EXPECT_EQ(Choice::left<int>(fails)(E::right(4)), Maybe<E>(E::right(4)));
  EXPECT_EQ(Choice::left<int>(fails)(E::left(4)), Nothing);

  using Apply = ArrowApply<Kleisli_<List_>>;
  // `app` takes the arrow itself as part of the input: it receives `twoWays` together with 3 and
  // runs the one on the other.
  EXPECT_EQ((Apply::app<int, int>()({twoWays, 3})), (List<int>{3, -3}));
}

// Long chains of compositions run without exhausting the stack.
TEST(Arrows, KleisliLongChains) {
  using K = Kleisli<Maybe_, int, int>;
  using Cat = Category<Kleisli_<Maybe_>>;
  const K next{[](int x) -> Maybe<int> { return x + 1; }};
  K chain = Cat::id<int>();
  // The chain goes in as the second argument, so it runs first and the new `next` last. Each link
  // adds one, which takes 0 to 100000.
  for (int i = 0; i < 100000; ++i) chain = Cat::compose(next, chain);
  EXPECT_EQ(chain(0), Maybe<int>(100000));
}

TEST(Arrows, FunctionChoiceCallsOneSide) {
  using Choice = ArrowChoice<Function_<>>;
  // This arrow throws when called, so each check below also proves that only the arrow of the
  // input's side was called.
  const Fn fails = [](int) -> int { throw std::logic_error("the other side ran"); };
  const Fn doubled = [](int x) { return 2 * x; };
  EXPECT_EQ(Choice::choose(doubled, fails)(E::left(4)), E::left(8));
  EXPECT_EQ(Choice::fanin(fails, doubled)(E::right(4)), 8);
  EXPECT_EQ(Choice::right<int>(fails)(E::left(4)), E::left(4));
}

// ---- WrappedArrow ----

template <class Tag, class C>
using Wrapped = WrappedArrow<Tag, int, C>;

template <class Tag>
Wrapped<Tag, int> anyWrapped() {
  // Wraps a random arrow of the same tag, so the WrappedArrow laws run on the kinds of arrows
  // already used for the arrow laws.
  return WrapArrow(anyArrow<Tag>());
}

// An arrow whose results are functions: affine functions whose slope the input picks.
template <class Tag>
Wrapped<Tag, Fn> anyWrappedFunction() {
  const int d = drawInt(-3, 3);
  // The function is mapped over the results of a random arrow, so that arrow's result, not the raw
  // input, sets the slope. A result of 5 gives slope 2 and -4 gives -1; slopes stay between -2 and
  // 2.
  const auto fns = [d](int x) { return affine(x % 3, d); };
  return Functor<WrappedArrow_<Tag, int>>::fmap(fns, anyWrapped<Tag>());
}

template <class Tag, class C>
bool agree(const Wrapped<Tag, C>& u, const Wrapped<Tag, C>& v) {
  // Wrapped arrows count as equal when the arrows inside agree on the samples, so the result type
  // `C` needs `==`.
  return agreeOn(samples, u.unwrapArrow, v.unwrapArrow);
}

template <class Tag>
void checkApplicativeLaws() {
  const auto v = anyWrapped<Tag>();
  const auto v2 = anyWrapped<Tag>();
  const auto u = anyWrappedFunction<Tag>();
  const auto w = anyWrappedFunction<Tag>();
  const Fn f = anyFn();
  const int x = drawInt(-9, 9);
  // A generic lambda, so that the shared law check can hand over the wrapped arrows it builds
  // without naming their types.
  const auto same = [](const auto& a, const auto& b) { return agree(a, b); };
  // The namespace must be spelled out: this function has the same name as the shared one and would
  // hide it.
  testing_support::checkApplicativeLaws<WrappedArrow_<Tag, int>>(v, v2, u, w, f, x, same);
}

RC_GTEST_PROP(WrappedArrow, FunctionApplicativeLaws, ()) { checkApplicativeLaws<Function_<>>(); }
RC_GTEST_PROP(WrappedArrow, KleisliMaybeApplicativeLaws, ()) { checkApplicativeLaws<Kleisli_<Maybe_>>(); }

// alt(empty, v) = v = alt(v, empty); alt is associative; alt of two arrows is their <+>.
template <class Tag>
void checkAlternativeLaws() {
  using W = Wrapped<Tag, int>;
  const W u = anyWrapped<Tag>(), v = anyWrapped<Tag>(), w = anyWrapped<Tag>();
  // `empty` takes no argument, so the functor and the element type can't be deduced and are given
  // explicitly.
  const W none = empty<WrappedArrow_<Tag, int>, int>();
  RC_ASSERT(agree(alt(none, v), v));
  RC_ASSERT(agree(alt(v, none), v));
  RC_ASSERT(agree(alt(alt(u, v), w), alt(u, alt(v, w))));
  // Ties `alt` to `ArrowPlus`: the two must not only obey the same laws but choose the same
  // results in the same order.
  RC_ASSERT(agreeOn(samples, alt(u, v).unwrapArrow, ArrowPlus<Tag>::plus(u.unwrapArrow, v.unwrapArrow)));
}

// For lists, the left arrow's results, then the right one's.
RC_GTEST_PROP(WrappedArrow, KleisliListAlternativeLaws, ()) {
  checkAlternativeLaws<Kleisli_<List_>>();
  const auto u = anyWrapped<Kleisli_<List_>>(), v = anyWrapped<Kleisli_<List_>>();
  // `append` takes its right operand deferred, so the second arrow's results are wrapped in a
  // `Lazy`, here from a value that is already computed.
  for (int x : samples) RC_ASSERT(alt(u, v).unwrapArrow(x) == append(u.unwrapArrow(x), Lazy<List<int>>(v.unwrapArrow(x))));
}

// For Maybe, the left arrow's result where it has one.
RC_GTEST_PROP(WrappedArrow, KleisliMaybeAlternativeLaws, ()) {
  checkAlternativeLaws<Kleisli_<Maybe_>>();
  const auto u = anyWrapped<Kleisli_<Maybe_>>(), v = anyWrapped<Kleisli_<Maybe_>>();
  // The Maybe is tested for presence, not for its value, so a left result of 0 still wins over the
  // right arrow.
  for (int x : samples) RC_ASSERT(alt(u, v).unwrapArrow(x) == (u.unwrapArrow(x) ? u.unwrapArrow(x) : v.unwrapArrow(x)));
}

TEST(WrappedArrow, RunsBothArrowsOnOneInput) {
  const auto u = WrapArrow(Fn([](int x) { return x + 1; }));
  const auto v = WrapArrow(Fn([](int x) { return x * 10; }));
  // Both arrows receive the same input and their results are paired: 3 gives 3 + 1 = 4 on the left
  // and 3 * 10 = 30 on the right.
  const auto both = liftA2([](int a, int b) { return Pair(a, b); }, u, v);
  EXPECT_EQ(both.unwrapArrow(3), Pair(4, 30));
  EXPECT_EQ(fmap([](int a) { return -a; }, u).unwrapArrow(3), -4);
  // Pins the types that `WrapArrow` deduces from a `std::function`. The `const` belongs to the
  // variable `u`, which `decltype` reports along with its type.
  static_assert(std::is_same_v<decltype(u), const WrappedArrow<Function_<>, int, int>>);
}

}  // namespace interfaces_test::arrows_test
