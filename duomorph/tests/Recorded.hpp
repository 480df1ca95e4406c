// A two-parameter type whose records log every call, for tests of the routes wrappers take
// through the records of the types they wrap.
//
// `Recorded<A, B>` is a pair (fields `first`, `second`) with the tag `Recorded_<>`; its
// Bifunctor, Bifoldable, Bifoldable1, Bitraversable, Biapplicative and Swap records behave as
// the pair's and append the slot's name to `recordedCalls()` on each call.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Biapplicative.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Hkt.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Swap.hpp"

namespace duomorph_test {

// Being an inline function, it gives every source file that includes this header the same static
// log. The reference is open to change, which is how entries are added and taken.
inline std::vector<std::string>& recordedCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// The calls logged since the last `takeRecordedCalls`.
inline std::vector<std::string> takeRecordedCalls() {
  std::vector<std::string> calls;
  // Swapping with an empty vector clears the shared log as it hands the entries over, so a second
  // take straight afterwards returns nothing.
  calls.swap(recordedCalls());
  return calls;
}

// An aggregate with plain, non-lazy fields. A slot that builds one therefore runs its functions at
// once, and any delay seen in a test comes from the wrapper around it.
template <class A, class B>
struct Recorded {
  using first_type = A;
  using second_type = B;
  A first;
  B second;
  friend bool operator==(const Recorded&, const Recorded&) = default;
};

// Only the form with no fixed parameter is defined below, so the type offers its two-parameter
// view and no one-parameter records.
template <class... Fixed>
struct Recorded_;

template <>
struct Recorded_<> {
  template <class A, class B>
  using apply = Recorded<A, B>;
  template <class FAB>
  using arg1 = typename FAB::first_type;
  template <class FAB>
  using arg2 = typename FAB::second_type;
};

// The slots call this before running the functions they were given, so entries made from inside
// those functions come after the slot's own.
inline void record(const char* slot) { recordedCalls().emplace_back(slot); }

}  // namespace duomorph_test

// Ties the value type to its tag, so that the right record can be found from a value alone.
template <class A, class B>
struct platform::Tag2OfImpl<duomorph_test::Recorded<A, B>> {
  using type = duomorph_test::Recorded_<>;
};

namespace platform {

// first and second do their own work instead of going through bimap. The log then names exactly
// the slot that was called, with no extra bimap entry.
template <>
struct Bifunctor<duomorph_test::Recorded_<>> {
  template <class F, class G, class A, class B>
  static duomorph_test::Recorded<ResultOf<F, A>, ResultOf<G, B>> bimap(F f, G g, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("bimap");
    return {f(x.first), g(x.second)};
  }
  template <class F, class A, class B>
  static duomorph_test::Recorded<ResultOf<F, A>, B> first(F f, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("first");
    return {f(x.first), x.second};
  }
  template <class G, class A, class B>
  static duomorph_test::Recorded<A, ResultOf<G, B>> second(G g, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("second");
    return {x.first, g(x.second)};
  }
};

template <>
struct Bifoldable<duomorph_test::Recorded_<>> : BifoldableDefaults<Bifoldable<duomorph_test::Recorded_<>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("bifoldMap");
    // Storing this result first makes f run before g, and its type selects the monoid that joins
    // the two.
    auto left = f(x.first);
    return Monoid<decltype(left)>::mappend(left, g(x.second));
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("bifoldr");
    // Only the logging is added here. The base is named in full because this member hides the
    // inherited one, and a bare call would come back to it. bifoldl below works the same way.
    return BifoldableDefaults<Bifoldable>::bifoldr(std::move(f), std::move(g), std::move(z), x);
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("bifoldl");
    return BifoldableDefaults<Bifoldable>::bifoldl(std::move(f), std::move(g), std::move(z), x);
  }
};

template <>
struct Bifoldable1<duomorph_test::Recorded_<>>
    : Bifoldable1Defaults<Bifoldable1<duomorph_test::Recorded_<>>, duomorph_test::Recorded_<>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap1(F f, G g, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("bifoldMap1");
    // Two values are always present, so joining them needs a semigroup and no empty element.
    // Strings "a" and "b" give "ab".
    auto left = f(x.first);
    return Semigroup<decltype(left)>::append(left, g(x.second));
  }
};

template <>
struct Bitraversable<duomorph_test::Recorded_<>> {
  using Bifunctor = platform::Bifunctor<duomorph_test::Recorded_<>>;
  using Bifoldable = platform::Bifoldable<duomorph_test::Recorded_<>>;

  // The effect type is taken from what f returns unless ApTag names it, and g must return the same
  // kind of effect for the two to be joined.
  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("bitraverse");
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    // The parameters arrive as const references, so their types are decayed to let the new pair
    // own copies of both values.
    const auto build = [](const auto& c, const auto& d) {
      return duomorph_test::Recorded<std::decay_t<decltype(c)>, std::decay_t<decltype(d)>>{c, d};
    };
    // Both functions are called before the effects are joined, so g runs even if f's result is
    // empty.
    return Applicative<T>::liftA2(build, f(x.first), g(x.second));
  }
};

template <>
struct Swap<duomorph_test::Recorded_<>> {
  template <class A, class B>
  static duomorph_test::Recorded<B, A> swap(const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("swap");
    return {x.second, x.first};
  }
};

template <>
struct Eq2<duomorph_test::Recorded_<>> {
  template <class F, class G, class A, class B, class C, class D>
  static bool liftEq2(F f, G g, const duomorph_test::Recorded<A, B>& x, const duomorph_test::Recorded<C, D>& y) {
    duomorph_test::record("liftEq2");
    // g is not called when the first components already differ.
    return f(x.first, y.first) && g(x.second, y.second);
  }
};

template <>
struct Ord2<duomorph_test::Recorded_<>> {
  using Eq2 = platform::Eq2<duomorph_test::Recorded_<>>;

  template <class F, class G, class A, class B, class C, class D>
  static Ordering liftCompare2(F f, G g, const duomorph_test::Recorded<A, B>& x, const duomorph_test::Recorded<C, D>& y) {
    duomorph_test::record("liftCompare2");
    // Comparing {1, 2} with {9, 2} gives LT from the first components alone, and g is consulted
    // only when they are equal.
    const Ordering first = f(x.first, y.first);
    return first != Ordering::EQ ? first : g(x.second, y.second);
  }
};

// Ignores the precedence and prints both components at 0, so {1, 2} comes out as <1|2> without
// parentheses at any level.
template <>
struct Show2<duomorph_test::Recorded_<>> : Show2Defaults<Show2<duomorph_test::Recorded_<>>> {
  template <class SP1, class SL1, class SP2, class SL2, class A, class B>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, int,
                             const duomorph_test::Recorded<A, B>& x, std::string& out) {
    duomorph_test::record("liftShowsPrec2");
    out.append("<");
    sp1(0, x.first, out);
    out.append("|");
    sp2(0, x.second, out);
    out.append(">");
  }
};

}  // namespace platform

// Slots that have defaults are written out here with their own entries. A wrapper that used a
// half's biliftA2, bithen or bibefore would be seen by that name, instead of by the slots a
// default would go through.
template <>
struct Data::Duomorph::Biapplicative::Biapplicative<duomorph_test::Recorded_<>>
    : BiapplicativeDefaults<Biapplicative<duomorph_test::Recorded_<>>, duomorph_test::Recorded_<>> {
  template <class A, class B>
  static duomorph_test::Recorded<A, B> bipure(A a, B b) {
    duomorph_test::record("bipure");
    return {std::move(a), std::move(b)};
  }
  template <class F, class G, class A, class B>
  static auto biap(const duomorph_test::Recorded<F, G>& ff, const duomorph_test::Recorded<A, B>& x) {
    duomorph_test::record("biap");
    // Applies the functions by position, the first to the first component and the second to the
    // second, and does so at once.
    return duomorph_test::Recorded<platform::ResultOf<F, A>, platform::ResultOf<G, B>>{ff.first(x.first), ff.second(x.second)};
  }
  template <class F, class G, class A, class B, class C, class D>
  static auto biliftA2(F f, G g, const duomorph_test::Recorded<A, B>& x, const duomorph_test::Recorded<C, D>& y) {
    duomorph_test::record("biliftA2");
    return duomorph_test::Recorded<platform::ResultOf<F, A, C>, platform::ResultOf<G, B, D>>{f(x.first, y.first),
                                                                                            g(x.second, y.second)};
  }
  // The first argument is not looked at, yet the call is still logged. bibefore mirrors this and
  // returns a copy of its first argument.
  template <class X, class Y>
  static Y bithen(const X&, const Y& y) {
    duomorph_test::record("bithen");
    return y;
  }
  template <class X, class Y>
  static X bibefore(const X& x, const Y&) {
    duomorph_test::record("bibefore");
    return x;
  }
};
