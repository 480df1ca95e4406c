// Storage of immutable boxed arrays: reference-counted owners with their elements inline.
//
// An array's elements live right after a `Body` (the length) inside one allocation, the
// owner. The owner is either a standalone `Block` or an object of a library that keeps an array
// inline (a hash trie node holds its child or pair array, so node and array are one object); a
// `Handle` names both the owner it keeps alive and the body it reads. Every owner starts with a
// `Counted` head (its reference count, Shared.hpp, and its kind: 0 for a block, any other value
// the library's own). Owners other than blocks say how they are destroyed by specialising
// `InlineOwner<T>`.
//
// A block may be allocated with more room than it holds: its length counts the elements
// constructed, from the front, and `emplaceBack` constructs the next one in the spare room while
// the block is still being built. Only the code that allocated a block writes to it, before any
// other handle to it exists; afterwards it is immutable.
//
// Used by the platform's `Vector` and by libraries that keep arrays inline in their nodes (the
// hash trie's child and pair arrays).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Containers/Shared.hpp"

namespace platform::arraystorage {

// The head of every owner: its reference count and its kind.
struct Counted : RefCounted {
  explicit constexpr Counted(std::uint8_t k) noexcept : kind(k) {}

  const std::uint8_t kind;
};

inline constexpr std::uint8_t blockKind = 0;

// The length of an array; its elements follow it in memory.
template <class T>
struct alignas(T) alignas(Int) Body {
  Int length = 0;

  T* elements() noexcept { return std::launder(reinterpret_cast<T*>(this + 1)); }
  const T* elements() const noexcept { return std::launder(reinterpret_cast<const T*>(this + 1)); }
};

// A standalone array. `unset` has a bit per slot, set while the slot holds a filler that stands
// for a missing element (the trie's `MArray` slots before they are written); it is empty for
// arrays that were never given the filler.
template <class T>
struct Block : Counted {
  Block() noexcept : Counted(blockKind) {}

  std::vector<bool> unset;
  Body<T> body;
};

// Specialised by node types that keep an array of T inline: `static void destroy(const Counted*)`.
template <class T>
struct InlineOwner {};

inline void* allocateBytes(std::size_t size, std::size_t alignment) {
  if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(size, std::align_val_t(alignment));
  return ::operator new(size);
}

inline void freeBytes(void* p, std::size_t alignment) noexcept {
  if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    ::operator delete(p, std::align_val_t(alignment));
  } else {
    ::operator delete(p);
  }
}

// Constructs the elements of a fresh array in order, counting them, so that a failure half way
// destroys exactly the ones built.
template <class T>
class Sink {
 public:
  explicit Sink(T* slots) noexcept : slots_(slots) {}

  template <class... A>
  void emplace(A&&... args) {
    ::new (static_cast<void*>(slots_ + count_)) T(std::forward<A>(args)...);
    ++count_;
  }
  void push(const T& x) { emplace(x); }
  void push(T&& x) { emplace(std::move(x)); }
  void pushRange(const T* first, Int n) {
    for (Int i = 0; i < n; ++i) emplace(first[i]);
  }
  Int count() const noexcept { return count_; }
  void destroyAll() noexcept { std::destroy_n(slots_, count_); }

 private:
  T* slots_;
  Int count_ = 0;
};

// Allocates an owner with room for `capacity` elements after its `body`, constructs the owner
// from `args`, and lets `fill(Sink<T>&)` construct the elements (at most `capacity`). The
// body's length is the number constructed. Frees everything when `fill` throws.
template <class Owner, class T, class Fill, class... Args>
Owner* allocateOwner(Int capacity, Fill&& fill, Args&&... args) {
  // A byte size that does not fit in a size_t would wrap into a small block.
  constexpr std::size_t maxCapacity = (std::numeric_limits<std::size_t>::max() - sizeof(Owner)) / sizeof(T);
  if (capacity < 0 || static_cast<std::size_t>(capacity) > maxCapacity) throw std::bad_array_new_length();
  const std::size_t bytes = sizeof(Owner) + static_cast<std::size_t>(capacity) * sizeof(T);
  void* raw = allocateBytes(bytes, alignof(Owner));
  Owner* owner;
  try {
    owner = ::new (raw) Owner(std::forward<Args>(args)...);
  } catch (...) {
    freeBytes(raw, alignof(Owner));
    throw;
  }
  Sink<T> sink(owner->body.elements());
  try {
    std::forward<Fill>(fill)(sink);
  } catch (...) {
    sink.destroyAll();
    owner->~Owner();
    freeBytes(raw, alignof(Owner));
    throw;
  }
  owner->body.length = sink.count();
  return owner;
}

// Destroys an owner made by allocateOwner whose elements are all constructed.
template <class Owner, class T>
void destroyOwner(Owner* owner) noexcept {
  std::destroy_n(owner->body.elements(), owner->body.length);
  owner->~Owner();
  freeBytes(owner, alignof(Owner));
}

template <class T>
void destroyBlock(Block<T>* block) noexcept {
  T* elements = block->body.elements();
  const std::vector<bool>& unset = block->unset;
  for (Int i = 0; i < block->body.length; ++i) {
    if (unset.empty() || !unset[static_cast<std::size_t>(i)]) std::destroy_at(elements + i);
  }
  block->~Block();
  freeBytes(block, alignof(Block<T>));
}

template <class T>
void destroy(const Counted* owner) noexcept {
  if (owner->kind == blockKind) {
    destroyBlock(static_cast<Block<T>*>(const_cast<Counted*>(owner)));
  } else if constexpr (requires { InlineOwner<T>::destroy(owner); }) {
    InlineOwner<T>::destroy(owner);
  }
}

// How a handle frees an owner whose last reference it dropped.
template <class T>
struct ReleaseOwner {
  static void release(const Counted* owner) noexcept { destroy<T>(owner); }
};

// One reference to an array: the owner it keeps alive and the body it reads. The handle behind
// both `Array` and `MArray`; a default handle is an empty array without storage.
template <class T>
class Handle {
 public:
  Handle() noexcept = default;
  // Adopts one reference to `owner`.
  Handle(const Counted* owner, Body<T>* body) noexcept : owner_(Owner::adopt(owner)), body_(body) {}
  static Handle share(const Counted* owner, Body<T>* body) noexcept { return Handle(Owner::share(owner), body); }

  Handle(const Handle& other) noexcept = default;
  Handle(Handle&& other) noexcept : owner_(std::move(other.owner_)), body_(std::exchange(other.body_, nullptr)) {}
  Handle& operator=(Handle other) noexcept {
    std::swap(owner_, other.owner_);
    std::swap(body_, other.body_);
    return *this;
  }

  const Counted* owner() const noexcept { return owner_.get(); }
  Body<T>* body() const noexcept { return body_; }
  Int length() const noexcept { return body_ ? body_->length : 0; }
  T* elements() const noexcept { return body_ ? body_->elements() : nullptr; }

  // The standalone block behind the array, or null when a node holds it inline.
  Block<T>* block() const noexcept {
    const Counted* o = owner();
    return o && o->kind == blockKind ? static_cast<Block<T>*>(const_cast<Counted*>(o)) : nullptr;
  }
  bool isUnset(Int i) const noexcept {
    const Block<T>* b = block();
    return b && !b->unset.empty() && b->unset[static_cast<std::size_t>(i)];
  }

 private:
  using Owner = Shared<Counted, ReleaseOwner<T>>;
  Handle(Owner owner, Body<T>* body) noexcept : owner_(std::move(owner)), body_(body) {}

  Owner owner_;
  Body<T>* body_ = nullptr;
};

// A fresh standalone array whose elements `fill(Sink<T>&)` constructs (at most `capacity`).
template <class T, class Fill>
Handle<T> allocate(Int capacity, Fill&& fill) {
  Block<T>* block = allocateOwner<Block<T>, T>(capacity, std::forward<Fill>(fill));
  return Handle<T>(block, &block->body);
}

// Constructs one more element after the last of a block being built, which must have room for
// it. A constructor that throws leaves the block as it was.
template <class T, class... A>
void emplaceBack(Body<T>& body, A&&... args) {
  ::new (static_cast<void*>(body.elements() + body.length)) T(std::forward<A>(args)...);
  ++body.length;
}

// A fresh standalone array of n slots that all hold the filler.
template <class T>
Handle<T> allocateUnset(Int n) {
  Handle<T> handle = allocate<T>(n, [](Sink<T>&) {});
  handle.block()->unset.assign(static_cast<std::size_t>(n), true);  // before the length, so a throw leaks nothing
  handle.body()->length = n;
  return handle;
}

}  // namespace platform::arraystorage
