// Module Daru.VovoRuz.Ezurezez.Array: the small immutable boxed arrays of the hash trie.
//
// `Array<T>` is an immutable array of a fixed length; copying the handle shares the storage (an
// atomic reference count). `MArray<T>` is the same storage while one computation fills it: it
// is written only between its allocation and its freezing, and never again afterwards.
//
// Guarantees:
// - An operation that yields an `Array` allocates a new one of exactly the needed length (no
//   spare capacity) and leaves its inputs untouched. `unsafeFreeze`, `unsafeThaw` and `run`
//   never copy; `write`, `copy`, `copyM`, `shrink` and `unsafeUpdateM` write in place and are
//   for arrays no one else holds yet.
// - Every operation that takes a caller's index, offset, count or length checks it, and raises
//   platform::ErrorCall "Daru.VovoRuz.Ezurezez.Array.<operation>: index out of range" (or
//   "...: negative length", "...: list longer than the length") instead of touching memory
//   outside the array. A length too large to allocate throws std::bad_alloc.
// - A slot of a fresh array made without an initial element holds the filler `undefinedElem`
//   until it is written; reading it raises "Daru.VovoRuz.Ezurezez.Array: Undefined element"
//   with its call site. Elements come back evaluated in C++, so the error is raised when such a
//   slot is read (or copied into a node's array, which cannot hold the filler).
// - Elements are stored as given. Where an element is said to be evaluated (`index`,
//   `fromListP`, `mapP`, `updateWithP`, `traverseP`) and the element type is a deferred
//   `platform::Lazy<X>`, it is forced; every other operation leaves deferred elements alone.
//
// Names: `index#` is `indexH`, `delete` is `delete_`, and a trailing prime becomes `P`
// (`updateWithP`, `mapP`, `fromListP`, `foldlP`, `foldrP`, `traverseP`); `new` and `new_` are the
// two arities of `new_`. `STA` keeps its field name `_runSTA`.
//
// Records: `Show` (the elements as a list, by the element type's list printer, whatever the
// precedence), `NFData` (`rnfArray`) and `NFData1` of the tag `Array_` (`liftRnfArray`), and the
// compile-time `Lift`: the expression `fromList' n [e0, …]`, with `fromList'` the global name of
// this module in package "hashtrie" and each element lifted by its own record.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/Unit.hpp"
#include "platform/Containers/ArrayStorage.hpp"

namespace Daru::VovoRuz::Ezurezez::Array {

using platform::Int;
using platform::Lazy;
using platform::List;

template <class T>
class Array;
template <class T>
class MArray;

namespace detail {

// The storage is the platform's (shared with its `Vector`).
using platform::arraystorage::allocate;
using platform::arraystorage::allocateOwner;
using platform::arraystorage::allocateUnset;
using platform::arraystorage::Block;
using platform::arraystorage::Body;
using platform::arraystorage::Counted;
using platform::arraystorage::destroyOwner;
using platform::arraystorage::Handle;
using platform::arraystorage::Sink;

struct Access {
  template <class T>
  static const Handle<T>& handle(const Array<T>& a) noexcept {
    return a.handle_;
  }
  template <class T>
  static const Handle<T>& handle(const MArray<T>& a) noexcept {
    return a.handle_;
  }
  template <class T>
  static Array<T> array(Handle<T> h) noexcept {
    return Array<T>(std::move(h));
  }
  template <class T>
  static MArray<T> marray(Handle<T> h) noexcept {
    return MArray<T>(std::move(h));
  }
};

// Raise platform::ErrorCall "Daru.VovoRuz.Ezurezez.Array.<operation>: <problem>".
[[noreturn]] void raiseOutOfRange(const char* operation);
[[noreturn]] void raiseNegativeLength(const char* operation);
[[noreturn]] void raiseListTooLong(const char* operation);

inline void checkIndex(Int i, Int length, const char* operation) {
  if (i < 0 || i >= length) raiseOutOfRange(operation);
}
inline void checkRange(Int offset, Int count, Int length, const char* operation) {
  if (offset < 0 || count < 0 || offset > length - count) raiseOutOfRange(operation);
}
inline void checkLength(Int n, const char* operation) {
  if (n < 0) raiseNegativeLength(operation);
}

// An element that the operation evaluates: a deferred element is forced.
template <class T>
const T& evaluate(const T& x) {
  if constexpr (platform::isLazy<T>) x.force();
  return x;
}

}  // namespace detail

// The filler of fresh slots. Evaluating it (calling it) raises
// "Daru.VovoRuz.Ezurezez.Array: Undefined element" with its call site.
[[noreturn]] void undefinedElem();

namespace detail {

template <class T>
const T& readSlot(const Handle<T>& h, Int i) {
  if (h.isUnset(i)) undefinedElem();
  return h.elements()[i];
}

template <class T, class X>
void writeSlot(const Handle<T>& h, Int i, X&& x) {
  T* slot = h.elements() + i;
  if (h.isUnset(i)) {
    ::new (static_cast<void*>(slot)) T(std::forward<X>(x));
    h.block()->unset[static_cast<std::size_t>(i)] = false;
  } else {
    *slot = std::forward<X>(x);
  }
}

// Puts the filler back into a slot (copying a filler slot copies the filler).
template <class T>
void unsetSlot(const Handle<T>& h, Int i) {
  Block<T>* block = h.block();
  if (!block) undefinedElem();  // a node's inline array cannot hold the filler
  if (h.isUnset(i)) return;
  if (block->unset.empty()) block->unset.assign(static_cast<std::size_t>(h.length()), false);
  std::destroy_at(h.elements() + i);
  block->unset[static_cast<std::size_t>(i)] = true;
}

// Copies n slots, filler included, in the order that is safe when both ranges share storage.
template <class T>
void copySlots(const Handle<T>& from, Int fromOffset, const Handle<T>& to, Int toOffset, Int n) {
  const bool backwards = from.body() == to.body() && toOffset > fromOffset;
  for (Int step = 0; step < n; ++step) {
    const Int k = backwards ? n - 1 - step : step;
    if (from.isUnset(fromOffset + k)) {
      unsetSlot(to, toOffset + k);
    } else {
      writeSlot(to, toOffset + k, from.elements()[fromOffset + k]);
    }
  }
}

// A copy of n slots of h from offset, filler included.
template <class T>
Handle<T> copyOf(const Handle<T>& h, Int offset, Int n) {
  if (!h.block() || h.block()->unset.empty()) {
    return allocate<T>(n, [&](Sink<T>& out) { out.pushRange(h.elements() + offset, n); });
  }
  Handle<T> result = allocateUnset<T>(n);
  copySlots(h, offset, result, 0, n);
  return result;
}

// A fresh array of length n built from slot ranges of h and new elements by `layout`, which
// gets a function `take(from, count)` copying slots of h and a sink for new elements.
template <class T, class Layout>
Handle<T> rebuild(const Handle<T>& h, Int n, Layout layout) {
  if (!h.block() || h.block()->unset.empty()) {
    return allocate<T>(n, [&](Sink<T>& out) {
      layout([&](Int from, Int count) { out.pushRange(h.elements() + from, count); },
             [&](auto&& x) { out.emplace(std::forward<decltype(x)>(x)); });
    });
  }
  Handle<T> result = allocateUnset<T>(n);
  Int next = 0;
  layout([&](Int from, Int count) { copySlots(h, from, result, std::exchange(next, next + count), count); },
         [&](auto&& x) { writeSlot(result, next++, std::forward<decltype(x)>(x)); });
  return result;
}

}  // namespace detail

// An immutable array. The default value is the empty array.
template <class T>
class Array {
 public:
  using value_type = T;
  Array() noexcept = default;

 private:
  friend struct detail::Access;
  explicit Array(detail::Handle<T> h) noexcept : handle_(std::move(h)) {}
  detail::Handle<T> handle_;
};

// An array being filled. Copies of an MArray are the same array.
template <class T>
class MArray {
 public:
  using value_type = T;

 private:
  friend struct detail::Access;
  explicit MArray(detail::Handle<T> h) noexcept : handle_(std::move(h)) {}
  detail::Handle<T> handle_;
};

// A filling step kept as a value: given a fresh MArray, it fills it and yields the frozen array.
template <class T>
struct STA {
  std::function<Array<T>(MArray<T>)> _runSTA;
};

// ---- Immutable arrays ------------------------------------------------------------------

template <class T>
Int length(const Array<T>& a) noexcept {
  return detail::Access::handle(a).length();
}

// The element at i, evaluated.
template <class T>
const T& index(const Array<T>& a, Int i) {
  const auto& h = detail::Access::handle(a);
  detail::checkIndex(i, h.length(), "index");
  return detail::evaluate(detail::readSlot(h, i));
}

// The element at i as stored.
template <class T>
const T& indexH(const Array<T>& a, Int i) {
  const auto& h = detail::Access::handle(a);
  detail::checkIndex(i, h.length(), "index#");
  return detail::readSlot(h, i);
}

template <class T>
Array<T> singleton(T x) {
  return detail::Access::array(detail::allocate<T>(1, [&](detail::Sink<T>& out) { out.push(std::move(x)); }));
}

template <class T>
Array<T> pair(T x, T y) {
  return detail::Access::array(detail::allocate<T>(2, [&](detail::Sink<T>& out) {
    out.push(std::move(x));
    out.push(std::move(y));
  }));
}

// The n elements, then x at position n.
template <class T>
Array<T> snoc(const Array<T>& a, std::type_identity_t<T> x) {
  const auto& h = detail::Access::handle(a);
  const Int n = h.length();
  return detail::Access::array(detail::rebuild(h, n + 1, [&](auto take, auto put) {
    take(0, n);
    put(std::move(x));
  }));
}

// x at position i (0 <= i <= length), the elements from i one position further on.
template <class T>
Array<T> insert(const Array<T>& a, Int i, std::type_identity_t<T> x) {
  const auto& h = detail::Access::handle(a);
  const Int n = h.length();
  if (i < 0 || i > n) detail::raiseOutOfRange("insert");
  return detail::Access::array(detail::rebuild(h, n + 1, [&](auto take, auto put) {
    take(0, i);
    put(std::move(x));
    take(i, n - i);
  }));
}

// The elements without the one at i, in their order.
template <class T>
Array<T> delete_(const Array<T>& a, Int i) {
  const auto& h = detail::Access::handle(a);
  const Int n = h.length();
  detail::checkIndex(i, n, "delete");
  return detail::Access::array(detail::rebuild(h, n - 1, [&](auto take, auto) {
    take(0, i);
    take(i + 1, n - i - 1);
  }));
}

// A copy with position i holding x, stored as given.
template <class T>
Array<T> update(const Array<T>& a, Int i, std::type_identity_t<T> x) {
  const auto& h = detail::Access::handle(a);
  const Int n = h.length();
  detail::checkIndex(i, n, "update");
  return detail::Access::array(detail::rebuild(h, n, [&](auto take, auto put) {
    take(0, i);
    put(std::move(x));
    take(i + 1, n - i - 1);
  }));
}

// A copy with position i holding f of the old element; the new element is evaluated before
// the copy is made.
template <class T, class F>
Array<T> updateWithP(const Array<T>& a, Int i, F f) {
  const auto& h = detail::Access::handle(a);
  detail::checkIndex(i, h.length(), "updateWith'");
  T x = T(std::invoke(f, detail::readSlot(h, i)));
  detail::evaluate(x);
  return update(a, i, std::move(x));
}

// Element i of the result is the deferred f(element i); f is not called here.
template <class F, class T, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
Array<Lazy<U>> map(F f, const Array<T>& a) {
  const Array<T> source = a;
  auto shared = std::make_shared<F>(std::move(f));
  return detail::Access::array(detail::allocate<Lazy<U>>(length(a), [&](detail::Sink<Lazy<U>>& out) {
    for (Int i = 0; i < length(a); ++i) {
      out.emplace(Lazy<U>::defer([shared, source, i] { return std::invoke(*shared, indexH(source, i)); }));
    }
  }));
}

// Element i of the result is f(element i), evaluated, in index order.
template <class F, class T, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
Array<U> mapP(F f, const Array<T>& a) {
  const auto& h = detail::Access::handle(a);
  return detail::Access::array(detail::allocate<U>(h.length(), [&](detail::Sink<U>& out) {
    for (Int i = 0; i < h.length(); ++i) {
      U y = U(std::invoke(f, detail::readSlot(h, i)));
      detail::evaluate(y);
      out.push(std::move(y));
    }
  }));
}

namespace detail {
template <class T>
Array<T> fromListWith(Int n, const List<T>& xs, const char* operation, bool evaluateElements) {
  checkLength(n, operation);
  Handle<T> result = allocateUnset<T>(n);
  Int i = 0;
  for (const T& x : xs) {
    if (i == n) raiseListTooLong(operation);
    if (evaluateElements) evaluate(x);
    writeSlot(result, i++, x);
  }
  return Access::array(std::move(result));
}
}  // namespace detail

// Length n, the list's elements from position 0, as given. A shorter list leaves the filler in
// the last slots; a longer one raises "Daru.VovoRuz.Ezurezez.Array.fromList: list longer than
// the length".
template <class T>
Array<T> fromList(Int n, const List<T>& xs) {
  return detail::fromListWith(n, xs, "fromList", false);
}

// As fromList, each element evaluated before it is stored.
template <class T>
Array<T> fromListP(Int n, const List<T>& xs) {
  return detail::fromListWith(n, xs, "fromList'", true);
}

namespace detail {
template <class T>
List<T> toListFrom(const Array<T>& a, Int i) {
  if (i == length(a)) return List<T>();
  return List<T>::cons(indexH(a, i), Lazy<List<T>>::defer([a, i] { return toListFrom(a, i + 1); }));
}
}  // namespace detail

// The elements in index order, one list cell per demand.
template <class T>
List<T> toList(const Array<T>& a) {
  return detail::toListFrom(a, 0);
}

// f(f(... f(z, e0) ..., e(n-2)), e(n-1)); f gets every accumulator deferred:
// f(Lazy<B> accumulator, const T& element) -> B. z (a B or a Lazy<B>) is demanded only for the
// empty array or by f.
template <class F, class Z, class T>
platform::Accumulator<Z> foldl(F f, Z z, const Array<T>& a) {
  using B = platform::Accumulator<Z>;
  struct Step {
    static Lazy<B> upTo(const std::shared_ptr<F>& f, const Lazy<B>& z, const Array<T>& a, Int n) {
      if (n == 0) return z;
      return Lazy<B>::defer([f, z, a, n] { return B(std::invoke(*f, upTo(f, z, a, n - 1), indexH(a, n - 1))); });
    }
  };
  const Lazy<B> initial = platform::deferredInitial(std::move(z));
  const Int n = length(a);
  if (n == 0) return initial.force();
  auto shared = std::make_shared<F>(std::move(f));
  return B(std::invoke(*shared, Step::upTo(shared, initial, a, n - 1), indexH(a, n - 1)));
}

// f(e0, f(e1, ... f(e(n-1), z))); f gets the rest deferred: f(const T& element, Lazy<B> rest) -> B.
template <class F, class Z, class T>
platform::Accumulator<Z> foldr(F f, Z z, const Array<T>& a) {
  using B = platform::Accumulator<Z>;
  struct Step {
    static Lazy<B> from(const std::shared_ptr<F>& f, const Lazy<B>& z, const Array<T>& a, Int i) {
      if (i == length(a)) return z;
      return Lazy<B>::defer([f, z, a, i] { return B(std::invoke(*f, indexH(a, i), from(f, z, a, i + 1))); });
    }
  };
  const Lazy<B> initial = platform::deferredInitial(std::move(z));
  if (length(a) == 0) return initial.force();
  auto shared = std::make_shared<F>(std::move(f));
  return B(std::invoke(*shared, indexH(a, 0), Step::from(shared, initial, a, 1)));
}

// Strict left fold: z first, then accumulator = f(accumulator, e_i) for i from 0 upward.
template <class F, class Z, class T>
platform::Accumulator<Z> foldlP(F f, Z z, const Array<T>& a) {
  platform::Accumulator<Z> acc = platform::evaluatedInitial(std::move(z));
  for (Int i = 0; i < length(a); ++i) acc = std::invoke(f, std::move(acc), indexH(a, i));
  return acc;
}

// Strict right fold: z first, then accumulator = f(e_i, accumulator) for i from n-1 down.
template <class F, class Z, class T>
platform::Accumulator<Z> foldrP(F f, Z z, const Array<T>& a) {
  platform::Accumulator<Z> acc = platform::evaluatedInitial(std::move(z));
  for (Int i = length(a); i-- > 0;) acc = std::invoke(f, indexH(a, i), std::move(acc));
  return acc;
}

// f(e0) <> (f(e1) <> (... <> f(e(n-1)))) with the monoid of f's results; mempty only for the
// empty array.
template <class F, class T, class M = std::decay_t<std::invoke_result_t<F&, const T&>>>
M foldMap(F f, const Array<T>& a) {
  using Monoid = platform::Monoid<M>;
  const Int n = length(a);
  if (n == 0) return Monoid::mempty();
  M result = M(std::invoke(f, indexH(a, n - 1)));
  for (Int i = n - 1; i-- > 0;) result = Monoid::mappend(M(std::invoke(f, indexH(a, i))), result);
  return result;
}

// True when p holds for every element, tested from position 0 up to the first false.
template <class P, class T>
bool all(P p, const Array<T>& a) {
  for (Int i = 0; i < length(a); ++i) {
    if (!std::invoke(p, indexH(a, i))) return false;
  }
  return true;
}

// Same length and rel(first[i], second[i]) for each i, from 0 up to the first false.
template <class R, class T, class U>
bool sameArray1(R rel, const Array<T>& first, const Array<U>& second) {
  const Int n = length(first);
  if (n != length(second)) return false;
  for (Int i = 0; i < n; ++i) {
    if (!std::invoke(rel, indexH(first, i), indexH(second, i))) return false;
  }
  return true;
}

// True when both are the same array object.
template <class T>
bool unsafeSameArray(const Array<T>& a, const Array<T>& b) noexcept {
  return detail::Access::handle(a).body() == detail::Access::handle(b).body();
}

// Applies the element forcing function to every element in index order.
template <class F, class T>
platform::Unit liftRnfArray(F forceElement, const Array<T>& a) {
  for (Int i = 0; i < length(a); ++i) std::invoke(forceElement, indexH(a, i));
  return platform::unit;
}

// Deep evaluation of every element, in index order.
template <class T>
platform::Unit rnfArray(const Array<T>& a) {
  return liftRnfArray([](const T& x) { platform::NFData<T>::rnf(x); }, a);
}

// ---- Filling steps -------------------------------------------------------------------

// n slots, each holding x.
template <class T>
MArray<T> new_(Int n, const std::type_identity_t<T>& x) {
  detail::checkLength(n, "new");
  return detail::Access::marray(detail::allocate<T>(n, [&](detail::Sink<T>& out) {
    for (Int i = 0; i < n; ++i) out.push(x);
  }));
}

// n slots, each holding the filler.
template <class T>
MArray<T> new_(Int n) {
  detail::checkLength(n, "new_");
  return detail::Access::marray(detail::allocateUnset<T>(n));
}

template <class T>
Int lengthM(const MArray<T>& ma) noexcept {
  return detail::Access::handle(ma).length();
}

template <class T>
const T& read(const MArray<T>& ma, Int i) {
  const auto& h = detail::Access::handle(ma);
  detail::checkIndex(i, h.length(), "read");
  return detail::readSlot(h, i);
}

template <class T>
platform::Unit write(const MArray<T>& ma, Int i, std::type_identity_t<T> x) {
  const auto& h = detail::Access::handle(ma);
  detail::checkIndex(i, h.length(), "write");
  detail::writeSlot(h, i, std::move(x));
  return platform::unit;
}

template <class T>
const T& indexM(const Array<T>& a, Int i) {
  const auto& h = detail::Access::handle(a);
  detail::checkIndex(i, h.length(), "indexM");
  return detail::readSlot(h, i);
}

// Copies n elements of `from` starting at fromOffset into `to` starting at toOffset, in place.
template <class T>
platform::Unit copy(const Array<T>& from, Int fromOffset, const MArray<T>& to, Int toOffset, Int n) {
  const auto& source = detail::Access::handle(from);
  const auto& target = detail::Access::handle(to);
  detail::checkRange(fromOffset, n, source.length(), "copy");
  detail::checkRange(toOffset, n, target.length(), "copy");
  detail::copySlots(source, fromOffset, target, toOffset, n);
  return platform::unit;
}

// The same from a mutable source (which may be the target itself).
template <class T>
platform::Unit copyM(const MArray<T>& from, Int fromOffset, const MArray<T>& to, Int toOffset, Int n) {
  const auto& source = detail::Access::handle(from);
  const auto& target = detail::Access::handle(to);
  detail::checkRange(fromOffset, n, source.length(), "copyM");
  detail::checkRange(toOffset, n, target.length(), "copyM");
  detail::copySlots(source, fromOffset, target, toOffset, n);
  return platform::unit;
}

// A new mutable array holding a copy of n elements of a starting at offset.
template <class T>
MArray<T> thaw(const Array<T>& a, Int offset, Int n) {
  const auto& h = detail::Access::handle(a);
  detail::checkRange(offset, n, h.length(), "thaw");
  return detail::Access::marray(detail::copyOf(h, offset, n));
}

template <class T>
MArray<T> cloneM(const MArray<T>& ma, Int offset, Int n) {
  const auto& h = detail::Access::handle(ma);
  detail::checkRange(offset, n, h.length(), "cloneM");
  return detail::Access::marray(detail::copyOf(h, offset, n));
}

// The same array, shortened in place to its first n slots.
template <class T>
MArray<T> shrink(const MArray<T>& ma, Int n) {
  const auto& h = detail::Access::handle(ma);
  detail::checkRange(0, n, h.length(), "shrink");
  for (Int i = n; i < h.length(); ++i) {
    if (!h.isUnset(i)) std::destroy_at(h.elements() + i);
  }
  if (detail::Block<T>* block = h.block(); block && !block->unset.empty()) {
    block->unset.resize(static_cast<std::size_t>(n));
  }
  if (h.body()) h.body()->length = n;
  return ma;
}

// As insert and singleton, as steps of a filling sequence.
template <class T>
Array<T> insertM(const Array<T>& a, Int i, std::type_identity_t<T> x) {
  return insert(a, i, std::move(x));
}
template <class T>
Array<T> singletonM(T x) {
  return singleton(std::move(x));
}

// The same storage viewed as immutable (no copy).
template <class T>
Array<T> unsafeFreeze(const MArray<T>& ma) noexcept {
  return detail::Access::array(detail::Access::handle(ma));
}

// The same storage viewed as mutable (no copy); only for arrays no one else holds yet.
template <class T>
MArray<T> unsafeThaw(const Array<T>& a) noexcept {
  return detail::Access::marray(detail::Access::handle(a));
}

// Runs a filling step and freezes the array it yields, without copying.
template <class Step, class T = typename std::invoke_result_t<Step&>::value_type>
Array<T> run(Step step) {
  return unsafeFreeze(std::invoke(step));
}

// Writes x at i into an existing array in place; only for arrays no one else holds yet.
template <class T>
platform::Unit unsafeUpdateM(const Array<T>& a, Int i, std::type_identity_t<T> x) {
  const auto& h = detail::Access::handle(a);
  detail::checkIndex(i, h.length(), "unsafeUpdateM");
  detail::writeSlot(h, i, std::move(x));
  return platform::unit;
}

// Allocates the result, then for i from 0 up runs the effectful f on element i and stores its
// result as given. In C++ an action is a call, so the state-thread and input-output forms are
// the same.
template <class F, class T, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
Array<U> traverseIO(F f, const Array<T>& a) {
  const Int n = length(a);
  MArray<U> result = new_<U>(n);
  for (Int i = 0; i < n; ++i) write(result, i, std::invoke(f, indexH(a, i)));
  return unsafeFreeze(result);
}
template <class F, class T>
auto traverseST(F f, const Array<T>& a) {
  return traverseIO(std::move(f), a);
}

namespace detail {

// The effectful map of traverse and traverseP: the actions f(e0), f(e1), ... are made in index
// order and combined right-nested, liftA2(g0, f(e0), liftA2(g1, f(e1), ... pure(final))), where
// g_i stores its element at i and runs the rest; the array is allocated and filled by the step
// that the functor's map runs at the end. After an action that decides the combination alone
// (`decidesAlone`: Nothing, Left) f is called on no further element: the combination is that
// action's, and the final step never runs.
template <class ApTag, class U, class F, class T>
auto traverseArray(F& f, const Array<T>& a, bool evaluateElements) {
  using Applicative = platform::Applicative<ApTag>;
  using Step = STA<U>;
  const Int n = length(a);
  std::vector<decltype(std::invoke(f, indexH(a, 0)))> actions;
  actions.reserve(static_cast<std::size_t>(n));
  for (Int i = 0; i < n; ++i) {
    actions.push_back(std::invoke(f, indexH(a, i)));
    if (platform::decidesAlone<ApTag>(actions.back())) break;
  }

  auto rest = Applicative::pure(Step{[](MArray<U> ma) { return unsafeFreeze(ma); }});
  for (Int i = static_cast<Int>(actions.size()); i-- > 0;) {
    auto store = [i, evaluateElements](const U& y, const Step& next) {
      return Step{[i, evaluateElements, y, next](MArray<U> ma) {
        if (evaluateElements) evaluate(y);
        write(ma, i, y);
        return next._runSTA(ma);
      }};
    };
    rest = Applicative::liftA2(store, std::move(actions[static_cast<std::size_t>(i)]), std::move(rest));
  }
  return platform::Functor<ApTag>::fmap([n](const Step& step) { return step._runSTA(new_<U>(n)); }, rest);
}

}  // namespace detail

// Effectful map in the applicative of f's actions: effects in index order, nested to the right
// and closed by pure; an empty array gives pure of an empty array.
template <class F, class T, class Action = std::decay_t<std::invoke_result_t<F&, const T&>>,
          class ApTag = platform::TagOf<Action>>
auto traverse(F f, const Array<T>& a) {
  return detail::traverseArray<ApTag, platform::Arg<ApTag, Action>>(f, a, false);
}

// As traverse, each new element evaluated when it is stored.
template <class F, class T, class Action = std::decay_t<std::invoke_result_t<F&, const T&>>,
          class ApTag = platform::TagOf<Action>>
auto traverseP(F f, const Array<T>& a) {
  return detail::traverseArray<ApTag, platform::Arg<ApTag, Action>>(f, a, true);
}

}  // namespace Daru::VovoRuz::Ezurezez::Array

namespace Daru::VovoRuz::Ezurezez::Array {

// The tag of Array, for the lifted records.
struct Array_ {
  template <class T>
  using apply = Array<T>;
  template <class FA>
  using arg = typename FA::value_type;
};

namespace detail {
// The global variable name `fromList'` of this module.
const platform::th::Name& fromListPName();
}  // namespace detail

}  // namespace Daru::VovoRuz::Ezurezez::Array

template <class T>
struct platform::TagOfImpl<Daru::VovoRuz::Ezurezez::Array::Array<T>> {
  using type = Daru::VovoRuz::Ezurezez::Array::Array_;
};

// Prints as the list of the elements; the precedence plays no part.
template <platform::IsShow T>
struct platform::Show<Daru::VovoRuz::Ezurezez::Array::Array<T>>
    : platform::ShowDefaults<platform::Show<Daru::VovoRuz::Ezurezez::Array::Array<T>>,
                             Daru::VovoRuz::Ezurezez::Array::Array<T>> {
  static void showsPrec(int, const Daru::VovoRuz::Ezurezez::Array::Array<T>& a, std::string& out) {
    platform::Show<T>::showList(Daru::VovoRuz::Ezurezez::Array::toList(a), out);
  }
};

template <platform::IsNFData T>
struct platform::NFData<Daru::VovoRuz::Ezurezez::Array::Array<T>> {
  static void rnf(const Daru::VovoRuz::Ezurezez::Array::Array<T>& a) { Daru::VovoRuz::Ezurezez::Array::rnfArray(a); }
};

template <>
struct platform::NFData1<Daru::VovoRuz::Ezurezez::Array::Array_> {
  template <class R, class T>
  static void liftRnf(R r, const Daru::VovoRuz::Ezurezez::Array::Array<T>& a) {
    Daru::VovoRuz::Ezurezez::Array::liftRnfArray(std::move(r), a);
  }
};

// `fromList' n [e0, …]`: the length's literal, then the elements lifted in index order.
template <platform::th::IsLift T>
struct platform::th::Lift<Daru::VovoRuz::Ezurezez::Array::Array<T>>
    : platform::th::LiftDefaults<platform::th::Lift<Daru::VovoRuz::Ezurezez::Array::Array<T>>,
                                 Daru::VovoRuz::Ezurezez::Array::Array<T>> {
  static Action<Quote, Exp> lift(const Daru::VovoRuz::Ezurezez::Array::Array<T>& a) {
    namespace A = Daru::VovoRuz::Ezurezez::Array;
    return Action<Quote, Exp>([a](Quote& on) {
      Exp length = liftNow(A::length(a), on);
      Exp elements = liftNow(A::toList(a), on);
      return Exp(AppE{AppE{VarE{A::detail::fromListPName()}, length}, elements});
    });
  }
};
