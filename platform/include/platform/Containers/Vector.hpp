// Boxed immutable arrays: `Vector<A>`, an array seen through an offset and a length, its
// building token `VectorBuilder<A>`, and its operations in namespace `platform::vector`.
// (`platform/Containers/StdVector.hpp` is another matter: the records of `std::vector` as a list.)
//
// A vector views `length()` consecutive elements of an immutable array kept in the platform's
// array storage (ArrayStorage.hpp, which the hash trie's child arrays use too). Copying a
// vector or taking a `slice` shares that array (an atomic count) and copies no element.
// Elements are evaluated values, as a `List`'s are. Reading element i is O(1) and checked: `v[i]`
// raises "platform.Vector.index: index <i> out of bounds for length <n>" outside 0 to n - 1.
//
// Building. An array is written only by the `VectorBuilder` that allocated it: the builder is
// the ownership token of an array being filled. It is move-only, appends at the end, and
// `freeze()` hands the array out as a vector and leaves the builder empty, so no vector ever
// sees an array that is still being written. Three routes:
// - a known length: `VectorBuilder(n)` and n pushes, or `generate(n, f)`: one allocation;
// - a list of unknown length, `fromList`: the capacity starts at 0 and grows to 1, then 2, then
//   doubles, the elements so far moved into each new array;
// - a list with a stated length, `fromListN(n, xs)`: one allocation of n slots, filled until n
//   elements are stored or the list ends (its tail after the n-th element is not demanded).
// A frozen vector views the filled front of its array; the slots beyond are never read.
//
// Records here, for `Vector_`:
// - Functor: one pass into one new array;
// - Foldable: the elements in order; `toList` and `foldr` produce on demand, the strict folds
//   loop; `length` and `null` are O(1);
// - Traversable: f on the elements from first to last, combined as the list traversal does (so
//   f is not called after an effect that decides alone, such as Nothing), then rebuilt with
//   `fromListN` of the length;
// - Applicative, Monad: every element against every element, the first operand outermost;
//   `pure` is the one-element vector; `bind` concatenates the vectors k(x) into one array;
// - equality, lexicographic ordering (the operators), and printing: "fromList [1,2,3]",
//   parenthesised at precedence 11 and above.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Containers/ArrayStorage.hpp"

namespace platform {

template <class A>
class Vector;

namespace detail {

struct VectorAccess {
  template <class A>
  static Vector<A> adopt(arraystorage::Handle<A> array) noexcept {
    return Vector<A>(std::move(array));
  }
  template <class A>
  static Vector<A> view(const Vector<A>& v, Int offset, Int length) noexcept {
    return Vector<A>(v.array_, v.data_ + offset, length);
  }
};

// Raise "platform.Vector.index: index <i> out of bounds for length <n>",
// "platform.Vector.slice: slice <i> <n> out of bounds for length <length>" and
// "platform.VectorBuilder: negative capacity <capacity>".
[[noreturn]] void raiseVectorIndex(Int i, Int n);
[[noreturn]] void raiseVectorSlice(Int i, Int n, Int length);
[[noreturn]] void raiseNegativeCapacity(Int capacity);

}  // namespace detail

template <class A>
class Vector {
 public:
  using value_type = A;
  using const_iterator = const A*;
  using iterator = const A*;

  // The empty vector (no array).
  Vector() noexcept = default;

  Int length() const noexcept { return length_; }
  bool null() const noexcept { return length_ == 0; }

  // Element i, counted from 0 at the vector's first element.
  const A& operator[](Int i) const {
    if (static_cast<Word>(i) >= static_cast<Word>(length_)) [[unlikely]] detail::raiseVectorIndex(i, length_);
    return data_[i];
  }

  const A* begin() const noexcept { return data_; }
  const A* end() const noexcept { return data_ + length_; }

  friend bool operator==(const Vector& a, const Vector& b)
    requires std::equality_comparable<A>
  {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

  // Lexicographic: the first differing element decides; a proper prefix orders first.
  template <class U = A>
    requires std::three_way_comparable<U>
  friend std::compare_three_way_result_t<U> operator<=>(const Vector& a, const Vector& b) {
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  friend struct detail::VectorAccess;
  explicit Vector(arraystorage::Handle<A> array) noexcept
      : array_(std::move(array)), data_(array_.elements()), length_(array_.length()) {}
  Vector(arraystorage::Handle<A> array, const A* data, Int length) noexcept
      : array_(std::move(array)), data_(data), length_(length) {}

  arraystorage::Handle<A> array_;
  const A* data_ = nullptr;
  Int length_ = 0;
};

// The ownership token of an array being filled (see the top of this header).
template <class A>
class VectorBuilder {
 public:
  // Room for `capacity` elements, allocated at once (nothing for 0). Raises
  // "platform.VectorBuilder: negative capacity <capacity>" for a negative capacity.
  explicit VectorBuilder(Int capacity = 0) : capacity_(capacity) {
    if (capacity < 0) detail::raiseNegativeCapacity(capacity);
    if (capacity > 0) array_ = arraystorage::allocate<A>(capacity, [](arraystorage::Sink<A>&) {});
  }
  VectorBuilder(VectorBuilder&& other) noexcept
      : array_(std::move(other.array_)), capacity_(std::exchange(other.capacity_, 0)) {}
  VectorBuilder& operator=(VectorBuilder&& other) noexcept {
    array_ = std::move(other.array_);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }
  VectorBuilder(const VectorBuilder&) = delete;
  VectorBuilder& operator=(const VectorBuilder&) = delete;

  Int length() const noexcept { return array_.length(); }
  Int capacity() const noexcept { return capacity_; }

  // Appends x. A full array is first replaced by one of twice the capacity (1 for capacity 0)
  // that the elements so far are moved into.
  void push(A x) {
    if (length() == capacity_) grow();
    arraystorage::emplaceBack(*array_.body(), std::move(x));
  }

  // The elements pushed, as a vector over this builder's array; the builder is left empty.
  Vector<A> freeze() && {
    capacity_ = 0;
    return detail::VectorAccess::adopt(std::move(array_));
  }

 private:
  void grow() {
    if (capacity_ > std::numeric_limits<Int>::max() / 2) throw std::bad_array_new_length();
    const Int larger = capacity_ == 0 ? 1 : capacity_ * 2;
    const Int n = length();
    A* old = array_.elements();
    array_ = arraystorage::allocate<A>(larger, [&](arraystorage::Sink<A>& out) {
      for (Int i = 0; i < n; ++i) out.emplace(std::move_if_noexcept(old[i]));
    });
    capacity_ = larger;
  }

  arraystorage::Handle<A> array_;
  Int capacity_;
};

struct Vector_ {
  template <class A>
  using apply = Vector<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Vector<A>> {
  using type = Vector_;
};

namespace detail {

// A vector of n elements that `fill(sink)` constructs in order: one allocation (none for 0).
template <class B, class Fill>
Vector<B> buildVector(Int n, Fill&& fill) {
  if (n <= 0) return Vector<B>();
  return VectorAccess::adopt(arraystorage::allocate<B>(n, std::forward<Fill>(fill)));
}

template <class A>
List<A> vectorElementsFrom(const Vector<A>& v, Int i) {
  if (i == v.length()) return List<A>();
  return List<A>::cons(v.begin()[i], Lazy<List<A>>::defer([v, i] { return vectorElementsFrom(v, i + 1); }));
}

}  // namespace detail

}  // namespace platform

namespace platform::vector {

// The one-element vector.
template <class A>
Vector<A> singleton(A x) {
  return detail::buildVector<A>(1, [&](arraystorage::Sink<A>& out) { out.push(std::move(x)); });
}

// f(0), f(1), …, f(n - 1), called in that order, in one allocation; empty when n <= 0.
template <class F>
Vector<ResultOf<F, Int>> generate(Int n, F f) {
  using B = ResultOf<F, Int>;
  return detail::buildVector<B>(n, [&f, n](arraystorage::Sink<B>& out) {
    const Int count = n;  // a local: the stores into the array cannot change it
    for (Int i = 0; i < count; ++i) out.emplace(f(i));
  });
}

// The elements of a finite list, in order, growing the array as they come (see the top of this
// header). Does not return on an infinite list.
template <class A>
Vector<A> fromList(const List<A>& xs) {
  VectorBuilder<A> builder;
  for (const A& x : xs) builder.push(x);
  return std::move(builder).freeze();
}

// The first n elements of xs (all of them when it is shorter), in one allocation of n slots;
// empty when n <= 0.
template <class A>
Vector<A> fromListN(Int n, const List<A>& xs) {
  VectorBuilder<A> builder(std::max<Int>(n, 0));
  for (List<A> rest = xs; builder.length() < n && !rest.null();) {
    builder.push(rest.head());
    if (builder.length() < n) rest = rest.tail();
  }
  return std::move(builder).freeze();
}

// The elements in order, one list cell per demand.
template <class A>
List<A> toList(const Vector<A>& v) {
  return detail::vectorElementsFrom(v, 0);
}

// The n elements from position i, sharing v's array. Raises "platform.Vector.slice: slice <i>
// <n> out of bounds for length <length>" unless 0 <= i, 0 <= n and i + n <= length.
template <class A>
Vector<A> slice(Int i, Int n, const Vector<A>& v) {
  if (i < 0 || n < 0 || i > v.length() - n) detail::raiseVectorSlice(i, n, v.length());
  return detail::VectorAccess::view(v, i, n);
}

}  // namespace platform::vector

namespace platform {

template <>
struct Functor<Vector_> : FunctorDefaults<Functor<Vector_>> {
  template <class F, class A>
  static Vector<ResultOf<F, A>> fmap(F f, const Vector<A>& v) {
    using B = ResultOf<F, A>;
    return detail::buildVector<B>(v.length(), [&](arraystorage::Sink<B>& out) {
      for (const A& x : v) out.emplace(f(x));
    });
  }
};

template <>
struct Foldable<Vector_> : FoldableDefaults<Foldable<Vector_>> {
  template <class F, class A>
  static auto foldMap(F f, const Vector<A>& v) {
    using M = ResultOf<F, A>;
    M result = Monoid<M>::mempty();
    for (const A& x : v) result = Monoid<M>::mappend(result, f(x));
    return result;
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Vector<A>& v) {
    return foldrList(f, deferredInitial(std::move(z)), vector::toList(v));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldrP(F f, Z z, const Vector<A>& v) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    for (const A* x = v.end(); x != v.begin();) result = f(*--x, std::move(result));
    return result;
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldlP(F f, Z z, const Vector<A>& v) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    for (const A& x : v) result = f(std::move(result), x);
    return result;
  }
  template <class A>
  static List<A> toList(const Vector<A>& v) {
    return vector::toList(v);
  }
  template <class A>
  static bool null(const Vector<A>& v) {
    return v.null();
  }
  template <class A>
  static Int length(const Vector<A>& v) {
    return v.length();
  }
  template <class A>
  static bool elem(const A& sought, const Vector<A>& v) {
    return std::any_of(v.begin(), v.end(), [&](const A& x) { return Eq<A>::eq(sought, x); });
  }
};

template <>
struct Traversable<Vector_> : TraversableDefaults<Traversable<Vector_>, Vector_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Vector<A>& v) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    return platform::Functor<T>::fmap([n = v.length()](const List<B>& bs) { return vector::fromListN(n, bs); },
                                      Traversable<List_>::traverse<T>(std::move(f), vector::toList(v)));
  }
};

template <>
struct Applicative<Vector_> : ApplicativeDefaults<Applicative<Vector_>, Vector_> {
  template <class A>
  static Vector<A> pure(A a) {
    return vector::singleton(std::move(a));
  }
  template <class F, class A, class B>
  static Vector<ResultOf<F, A, B>> liftA2(F f, const Vector<A>& as, const Vector<B>& bs) {
    using C = ResultOf<F, A, B>;
    Int n;
    if (__builtin_mul_overflow(as.length(), bs.length(), &n)) throw std::bad_array_new_length();
    return detail::buildVector<C>(n, [&](arraystorage::Sink<C>& out) {
      for (const A& a : as) {
        for (const B& b : bs) out.emplace(f(a, b));
      }
    });
  }
};

template <>
struct Monad<Vector_> : MonadDefaults<Monad<Vector_>, Vector_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Vector<A>& v, F f) {
    using B = typename ResultOf<F, A>::value_type;
    std::vector<ResultOf<F, A>> parts;
    parts.reserve(static_cast<std::size_t>(v.length()));
    Int total = 0;
    for (const A& x : v) {
      parts.push_back(withStackRoom([&] { return f(x); }));
      if (__builtin_add_overflow(total, parts.back().length(), &total)) throw std::bad_array_new_length();
    }
    return detail::buildVector<B>(total, [&](arraystorage::Sink<B>& out) {
      for (const auto& part : parts) {
        for (const B& y : part) out.push(y);
      }
    });
  }
};

// "fromList [x,y]", parenthesised when d > 10; the elements by the list printer.
template <>
struct Show1<Vector_> : Show1Defaults<Show1<Vector_>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL& sl, int d, const Vector<A>& v, std::string& out) {
    showParen(d > 10, out, [&] {
      out.append("fromList ");
      sl(v, out);
    });
  }
};
template <IsShow A>
struct Show<Vector<A>> : LiftedShow<Vector_, A> {};

}  // namespace platform
