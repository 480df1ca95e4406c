// Enumerations: streams of consecutive values. None of them ever skips; the monad is a template
// argument (`enumFromTo_int<Box_>(1, 10)`).
#pragma once

#include <utility>

#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Numbers/Enum.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Numbers/Numeric.hpp"

namespace Data::Flowfuse::Monadic {

// x, x + y, (x + y) + y, …: n elements (none when n ≤ 0), sums by T's `Num` record. The sum
// after the last element is never computed. The state is (next value, count still to yield).
template <class M, class T>
  requires platform::IsNum<T>
auto enumFromStepN(T x, T y, Int n) {
  using State = std::pair<T, Int>;
  using R = Step<State, T>;
  return makeStream<M>(
      [y = std::move(y)](const State& state) {
        const auto& [w, count] = state;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        const Int rest = count - 1;
        return detail::returnM<M>(R(Yield<T, State>{w, State(rest > 0 ? platform::Num<T>::add(w, y) : w, rest)}));
      },
      State(std::move(x), n));
}

namespace detail {

// The cells of the list that `build` makes at the first step of each run, one cell per step.
// The state is Nothing before the first step, then the rest of the list.
template <class M, class A, class Build>
auto enumerationList(Build build) {
  using State = platform::Maybe<platform::Lazy<platform::List<A>>>;
  using R = Step<State, A>;
  return makeStream<M>(
      [build = std::move(build)](const State& state) {
        const platform::List<A> rest = state ? state->force() : build();
        if (rest.null()) return returnM<M>(R(Done{}));
        return returnM<M>(R(Yield<A, State>{rest.head(), State(rest.lazyTail())}));
      },
      State());
}

}  // namespace detail

// Exactly the values of the `Enum` record's own `enumFromTo(x, y)`, built at the first step of a
// run (building the stream evaluates nothing) and walked one list cell per step.
template <class M, class A>
  requires platform::IsEnum<A>
auto enumFromTo(A x, A y) {
  return detail::enumerationList<M, A>([x = std::move(x), y = std::move(y)] { return platform::Enum<A>::enumFromTo(x, y); });
}

// Exactly the values of the `Enum` record's own `enumFromThenTo(x, x2, y)`, as enumFromTo.
template <class M, class A>
  requires platform::IsEnum<A>
auto enumFromThenTo(A x, A x2, A y) {
  return detail::enumerationList<M, A>([x = std::move(x), x2 = std::move(x2), y = std::move(y)] {
    return platform::Enum<A>::enumFromThenTo(x, x2, y);
  });
}

namespace detail {

// x, x + 1, … up to y inclusive (none when x > y), through T's `Integral` record: `==` of its
// Eq, `<` of its Ord, `+` and `fromInteger` of its Num. y is compared for equality first, so
// the value after y is never computed and a range ending at a type's largest value never
// overflows. The state is (the next value, false once y has been yielded): a word-wide flag rather
// than an optional value, so the state has no padding and stays in registers (Types.hpp, Flag).
template <class M, class T>
  requires platform::IsIntegral<T>
auto enumFromToIntegral(T x, T y) {
  using Real = typename platform::Integral<T>::Real;
  using Ord = typename Real::Ord;
  using Num = typename Real::Num;
  using Eq = typename Ord::Eq;
  using State = std::pair<T, Flag>;
  using R = Step<State, T>;
  return makeStream<M>(
      [y = std::move(y), one = Num::fromInteger(platform::Integer(1))](const State& state) {
        const auto& [v, more] = state;
        if (!more) return returnM<M>(R(Done{}));
        if (Eq::eq(v, y)) return returnM<M>(R(Yield<T, State>{v, State(v, false)}));
        if (Ord::lt(v, y)) return returnM<M>(R(Yield<T, State>{v, State(Num::add(v, one), true)}));
        return returnM<M>(R(Done{}));
      },
      State(std::move(x), true));
}

}  // namespace detail

// The four ranges over an `Integral` type are one algorithm under four names.
template <class M, class T>
auto enumFromTo_small(T x, T y) {
  return detail::enumFromToIntegral<M>(std::move(x), std::move(y));
}
template <class M, class T>
auto enumFromTo_intlike(T x, T y) {
  return detail::enumFromToIntegral<M>(std::move(x), std::move(y));
}
template <class M, class T>
auto enumFromTo_big_int(T x, T y) {
  return detail::enumFromToIntegral<M>(std::move(x), std::move(y));
}
template <class M, class T>
auto enumFromTo_big_word(T x, T y) {
  return detail::enumFromToIntegral<M>(std::move(x), std::move(y));
}

// x … y on plain Ints, inclusive; y is compared for equality first, so a range ending at the
// largest Int never overflows. The state is (the next value, false once y has been yielded).
template <class M>
auto enumFromTo_int(Int x, Int y) {
  using State = std::pair<Int, detail::Flag>;
  using R = Step<State, Int>;
  return makeStream<M>(
      [y](const State& state) {
        const auto [v, more] = state;
        if (!more) return detail::returnM<M>(R(Done{}));
        if (v == y) return detail::returnM<M>(R(Yield<Int, State>{v, State(v, false)}));
        if (v < y) return detail::returnM<M>(R(Yield<Int, State>{v, State(v + 1, true)}));
        return detail::returnM<M>(R(Done{}));
      },
      State(x, true));
}

// The characters x … y inclusive, counted by code point. The state is the next code point.
template <class M>
auto enumFromTo_char(char32_t x, char32_t y) {
  using R = Step<Int, char32_t>;
  return makeStream<M>(
      [last = static_cast<Int>(y)](const Int& c) {
        if (c > last) return detail::returnM<M>(R(Done{}));
        return detail::returnM<M>(R(Yield<char32_t, Int>{static_cast<char32_t>(c), c + 1}));
      },
      static_cast<Int>(x));
}

// x + k for k = 0, 1, 2, … while x + k ≤ y + 1/2, each element computed from its offset k (not by
// adding to the previous element), through T's `Ord` (`<=`, and `==` of its Eq) and `RealFrac`
// (`+` and `fromInteger` of Num, `/` of Fractional) records. A NaN bound gives nothing. The range
// also ends after the element whose offset no longer grows (k + 1 == k, as for a float from 2^24
// on), instead of yielding that element for ever. The state is Just the offset, or Nothing after
// that last element.
template <class M, class T>
  requires platform::IsRealFrac<T>
auto enumFromTo_double(T x, T y) {
  using Num = typename platform::RealFrac<T>::Real::Num;
  using Fractional = typename platform::RealFrac<T>::Fractional;
  using Ord = platform::Ord<T>;
  using Eq = typename Ord::Eq;
  using State = platform::Maybe<T>;
  using R = Step<State, T>;
  const auto integer = [](long n) { return Num::fromInteger(platform::Integer(n)); };
  T limit = Num::add(y, Fractional::divide(integer(1), integer(2)));
  return makeStream<M>(
      [x = std::move(x), limit = std::move(limit), one = integer(1)](const State& state) {
        if (!state) return detail::returnM<M>(R(Done{}));
        const T& k = *state;
        T v = Num::add(k, x);
        if (!Ord::le(v, limit)) return detail::returnM<M>(R(Done{}));
        T next = Num::add(k, one);
        return detail::returnM<M>(R(Yield<T, State>{std::move(v), Eq::eq(next, k) ? State() : State(std::move(next))}));
      },
      State(integer(0)));
}

}  // namespace Data::Flowfuse::Monadic
