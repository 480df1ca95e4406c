// The hidden state of an erased stream: a value of any copyable type, which only the step
// function that made it takes apart again.
//
// Small plain states (up to `HiddenState::inPlaceSize` bytes, trivially copyable) are held in
// place and copied as bytes. Any other state is held in one immutable heap box shared by the
// copies, so copying a state costs a count update whatever its type; the box is freed with its
// last copy. A step then costs at most one box for the state it returns, and no allocation at
// all for a small plain state.
#pragma once

#include <any>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/detail/SharedNode.hpp"

namespace Data::Flowfuse::Monadic {

class HiddenState {
 public:
  static constexpr std::size_t inPlaceSize = 8;

  // No state; only assigned to or destroyed (the empty fields of steps and optional states).
  HiddenState() noexcept = default;

  template <class S>
    requires(!std::same_as<std::decay_t<S>, HiddenState>)
  explicit HiddenState(S&& state) : type_(&typeOf<std::decay_t<S>>) {
    using T = std::decay_t<S>;
    if constexpr (inPlace<T>) {
      std::construct_at(reinterpret_cast<T*>(storage_.bytes), std::forward<S>(state));
    } else {
      storage_.box = new Box<T>(std::forward<S>(state));
    }
  }

  HiddenState(const HiddenState& other) noexcept : type_(other.type_), storage_(other.storage_) {
    if (isBoxed()) platform::detail::retainNode(storage_.box);
  }
  HiddenState(HiddenState&& other) noexcept : type_(std::exchange(other.type_, nullptr)), storage_(other.storage_) {}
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
    if (isBoxed() && platform::detail::dropNode(storage_.box)) type_->destroy(storage_.box);
  }

  // The state as the S it was made from; throws std::bad_any_cast for a state of another type.
  template <class S>
  const S& get() const {
    if (type_ != &typeOf<S>) [[unlikely]] {
      // The same type may have two descriptors when shared libraries each hold one.
      if (type_ == nullptr || *type_->type != typeid(S)) throw std::bad_any_cast();
    }
    if constexpr (inPlace<S>) return *std::launder(reinterpret_cast<const S*>(storage_.bytes));
    else return static_cast<const Box<S>*>(storage_.box)->value;
  }

 private:
  struct BoxBase : platform::detail::SharedNode {};

  template <class S>
  struct Box : BoxBase {
    template <class X>
    explicit Box(X&& x) : value(std::forward<X>(x)) {}
    const S value;
  };

  // What a state's type needs at run time: its identity, where its values live, how a box of
  // them is freed.
  struct Type {
    const std::type_info* type;
    bool boxed;
    void (*destroy)(const BoxBase*) noexcept;
  };

  template <class S>
  static constexpr bool inPlace = std::is_trivially_copyable_v<S> && std::is_trivially_destructible_v<S> &&
                                  sizeof(S) <= inPlaceSize && alignof(S) <= alignof(void*);

  template <class S>
  static void destroyBox(const BoxBase* box) noexcept {
    delete static_cast<const Box<S>*>(box);
  }

  template <class S>
  static constexpr Type typeOf{&typeid(S), !inPlace<S>, &destroyBox<S>};

  bool isBoxed() const noexcept { return type_ != nullptr && type_->boxed; }

  void swap(HiddenState& other) noexcept {
    std::swap(type_, other.type_);
    std::swap(storage_, other.storage_);
  }

  union Storage {
    alignas(void*) std::byte bytes[inPlaceSize];
    const BoxBase* box;
  };

  const Type* type_ = nullptr;
  Storage storage_;
};

}  // namespace Data::Flowfuse::Monadic
