// Generated values for the interface tests.
//
// Every value is built from a short random list of small integers ("seeds") by `Sample<T>`, so
// the properties draw only one kind of value from rapidcheck (cheap to compile) and still meet
// every shape: empty and failing values, one element, several.
#pragma once

#include <rapidcheck.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Ordering.hpp"
#include "platform/Unit.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace interfaces_test {

using namespace platform;

inline std::vector<int> drawSeeds() {
  return *rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::inRange(-50, 51)));
}

inline int drawInt(int low, int high) { return *rc::gen::inRange(low, high + 1); }

// x -> x * c + d: enough different functions to tell orders of application apart.
inline std::function<int(int)> affine(int c, int d) {
  return [c, d](int x) { return x * c + d; };
}

inline std::function<int(int)> anyFn() { return affine(drawInt(-3, 3), drawInt(-3, 3)); }

// Sample<T>::from(seeds): a value of T made from the seeds.
template <class T>
struct Sample;

template <>
struct Sample<int> {
  static int from(const std::vector<int>& seeds) { return seeds.empty() ? 0 : seeds.front(); }
};

// Spread over the whole range, so wrapping arithmetic is exercised.
template <>
struct Sample<Int> {
  static Int from(const std::vector<int>& seeds) {
    return wrapMul(Sample<int>::from(seeds), static_cast<Int>(0x9E3779B97F4A7C15ULL));
  }
};

template <>
struct Sample<std::string> {
  static std::string from(const std::vector<int>& seeds) {
    std::string s;
    for (int seed : seeds) s += static_cast<char>('a' + (seed + 50) % 5);
    return s;
  }
};

template <>
struct Sample<Ordering> {
  static Ordering from(const std::vector<int>& seeds) {
    return static_cast<Ordering>((Sample<int>::from(seeds) + 51) % 3 - 1);
  }
};

template <>
struct Sample<Unit> {
  static Unit from(const std::vector<int>&) { return unit; }
};

template <>
struct Sample<All> {
  static All from(const std::vector<int>& seeds) { return {Sample<int>::from(seeds) % 2 == 0}; }
};

template <>
struct Sample<Any> {
  static Any from(const std::vector<int>& seeds) { return {Sample<int>::from(seeds) % 2 != 0}; }
};

template <class T>
struct Sample<List<T>> {
  static List<T> from(const std::vector<int>& seeds) {
    std::vector<T> elements;
    for (int seed : seeds) elements.push_back(Sample<T>::from({seed}));
    return fromVector(std::move(elements));
  }
};

template <class T>
struct Sample<NonEmpty<T>> {
  static NonEmpty<T> from(const std::vector<int>& seeds) {
    if (seeds.empty()) return {Sample<T>::from({}), List<T>()};
    return {Sample<T>::from({seeds.front()}), Sample<List<T>>::from({seeds.begin() + 1, seeds.end()})};
  }
};

// Nothing for an empty or odd-length seed list.
template <class T>
struct Sample<Maybe<T>> {
  static Maybe<T> from(const std::vector<int>& seeds) {
    if (seeds.size() % 2 == 1 || seeds.empty()) return Nothing;
    return Sample<T>::from(seeds);
  }
};

// Left for an odd-length seed list.
template <class L, class R>
struct Sample<Either<L, R>> {
  static Either<L, R> from(const std::vector<int>& seeds) {
    if (seeds.size() % 2 == 1) return Either<L, R>::left(Sample<L>::from(seeds));
    return Either<L, R>::right(Sample<R>::from(seeds));
  }
};

// The second component from the first seed, the first from the rest.
template <class A, class B>
struct Sample<std::pair<A, B>> {
  static std::pair<A, B> from(const std::vector<int>& seeds) {
    if (seeds.empty()) return {Sample<A>::from({}), Sample<B>::from({})};
    return {Sample<A>::from({seeds.begin() + 1, seeds.end()}), Sample<B>::from({seeds.front()})};
  }
};

template <class C, class A>
struct Sample<Const<C, A>> {
  static Const<C, A> from(const std::vector<int>& seeds) { return {Sample<C>::from(seeds)}; }
};

// The one-field wrappers (Identity, Sum …).
template <template <class> class W, class A>
  requires Wrapper<W<A>>
struct Sample<W<A>> {
  static W<A> from(const std::vector<int>& seeds) { return {Sample<A>::from(seeds)}; }
};

template <class T>
T any() {
  return Sample<T>::from(drawSeeds());
}

}  // namespace interfaces_test
