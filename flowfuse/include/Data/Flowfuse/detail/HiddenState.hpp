// The hidden state of an erased stream: a value of any copyable type, which only the step
// function that made it takes apart again.
//
// Small plain states (up to `HiddenState::inPlaceSize` bytes, trivially copyable) are held in
// place and copied as bytes. Any other state is held in one immutable heap box shared by the
// copies, so copying a state costs a count update whatever its type; the box is freed with its
// last copy. Each thread keeps the memory of the last freed box of each state type for the next
// box of that type, so a loop that replaces a boxed state by the next one at each step allocates
// nothing once it runs. States nested in states (those of streams built on erased streams) are
// freed one after another once the stack runs low, so their depth is not limited by it.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/DeepRecursion.hpp"
#include "platform/Containers/Shared.hpp"

namespace Data::Flowfuse::Monadic {

class HiddenState {
 public:
  static constexpr std::size_t inPlaceSize = 8;

  // No state; only assigned to or destroyed (the empty fields of steps and optional states).
  HiddenState() noexcept = default;

  template <class S>
    requires(!std::same_as<std::decay_t<S>, HiddenState>)
  explicit HiddenState(S&& state) : typeWord_(typeWordOf<std::decay_t<S>>()) {
    using T = std::decay_t<S>;
    if constexpr (inPlace<T>) {
      std::construct_at(reinterpret_cast<T*>(storage_.bytes), std::forward<S>(state));
    } else {
      storage_.box = Box<T>::make(std::forward<S>(state));
    }
  }

  HiddenState(const HiddenState& other) noexcept : typeWord_(inRegister(other.typeWord_)), storage_(other.storage_) {
    if (isBoxed()) platform::retainReference(*storage_.box);
  }
  HiddenState(HiddenState&& other) noexcept
      : typeWord_(inRegister(std::exchange(other.typeWord_, 0))), storage_(other.storage_) {}
  HiddenState& operator=(const HiddenState& other) noexcept {
    HiddenState copy(other);
    swap(copy);
    return *this;
  }
  HiddenState& operator=(HiddenState&& other) noexcept {
    HiddenState taken(std::move(other));
    swap(taken);
    return *this;
  }
  ~HiddenState() {
    // A box may hold states holding boxes, as deep as the streams they came from.
    if (isBoxed() && platform::dropReference(*storage_.box)) {
      platform::destroyNested(const_cast<BoxBase*>(storage_.box), type()->destroy);
    }
  }

  // The state as the S it was made from; throws std::bad_any_cast for a state of another type.
  template <class S>
  const S& get() const {
    if (typeWord_ != typeWordOf<S>()) [[unlikely]] {
      // The same type may have two descriptors when shared libraries each hold one.
      if (typeWord_ == 0 || *type()->type != typeid(S)) throw std::bad_any_cast();
    }
    if constexpr (inPlace<S>) return *std::launder(reinterpret_cast<const S*>(storage_.bytes));
    else return static_cast<const Box<S>*>(storage_.box)->value;
  }

 private:
  // Counted with platform::retainReference and dropReference, not held in a platform::Shared:
  // the box's address shares a union with the in-place states.
  struct BoxBase : platform::RefCounted {};

  // A box's memory comes from, and goes back to, the thread's spare box of its type when there is
  // one.
  template <class S>
  struct Box : BoxBase {
    template <class X>
    explicit Box(X&& x) : value(std::forward<X>(x)) {}
    const S value;

    template <class X>
    static const Box* make(X&& x) {
      void* memory = std::exchange(spare, nullptr);
      if (memory == nullptr) memory = ::operator new(sizeof(Box));
      try {
        return ::new (memory) Box(std::forward<X>(x));
      } catch (...) {
        release(memory);
        throw;
      }
    }

    static void destroy(void* box) noexcept {
      const Box* typed = static_cast<const Box*>(static_cast<const BoxBase*>(box));
      void* memory = const_cast<Box*>(typed);
      typed->~Box();
      release(memory);
    }

   private:
    // The spare memory and the flag are plain words, readable until the thread's storage goes;
    // the keeper frees the spare when the thread ends, and boxes freed after it go back at once.
    struct SpareKeeper {
      ~SpareKeeper() {
        ::operator delete(std::exchange(spare, nullptr));
        threadEnded = true;
      }
    };
    static inline thread_local void* spare = nullptr;
    static inline thread_local bool threadEnded = false;
    static inline thread_local SpareKeeper keeper;

    static void release(void* memory) noexcept {
      if (spare != nullptr || threadEnded) {
        ::operator delete(memory);
        return;
      }
      (void)&keeper;  // made (and its end registered) on the thread's first spare
      spare = memory;
    }
  };

  // What a state's type needs at run time: its identity and how a box of its values is freed.
  struct Type {
    const std::type_info* type;
    void (*destroy)(void*) noexcept;
  };

  template <class S>
  static constexpr bool inPlace = std::is_trivially_copyable_v<S> && std::is_trivially_destructible_v<S> &&
                                  sizeof(S) <= inPlaceSize && alignof(S) <= alignof(void*);

  template <class S>
  static constexpr Type typeOf{&typeid(S), &Box<S>::destroy};

  // The type word: the address of the state type's descriptor, its lowest bit set when the state
  // is boxed (so that copies look at the word only); 0 for no state.
  template <class S>
  static std::uintptr_t typeWordOf() noexcept {
    return reinterpret_cast<std::uintptr_t>(&typeOf<S>) | (inPlace<S> ? 0 : 1);
  }
  const Type* type() const noexcept { return reinterpret_cast<const Type*>(typeWord_ & ~std::uintptr_t{1}); }
  bool isBoxed() const noexcept { return (typeWord_ & 1) != 0; }

  // The word as it is, through a register. A state is made by two word-sized stores; GCC copies
  // its two words as one 16-byte block otherwise, and when the copy follows the stores closely
  // (a step just returned the state) the load waits on a failed store forwarding, some 10 ns a
  // step. Read through a register, the type word keeps the copy to two word-sized loads.
  static std::uintptr_t inRegister(std::uintptr_t word) noexcept {
    asm("" : "+r"(word));
    return word;
  }

  void swap(HiddenState& other) noexcept {
    std::swap(typeWord_, other.typeWord_);
    std::swap(storage_, other.storage_);
  }

  union Storage {
    alignas(void*) std::byte bytes[inPlaceSize];
    const BoxBase* box;
  };

  std::uintptr_t typeWord_ = 0;
  Storage storage_;
};

}  // namespace Data::Flowfuse::Monadic
