// The record names the monoid and semigroup wrappers print and read with ("Sum {getSum = 1}").
#pragma once

#include <string_view>
#include <type_traits>

#include "platform/Monoids/Wrappers.hpp"

namespace platform::detail {

// Ties each wrapper type at compile time to the constructor and field names of its record form,
// and reaches the wrapped value without knowing the member's name. Specialising WrapperNames is
// what makes a type a NamedWrapper, and that concept gates both wrapperField and WrapperField.
struct RecordNames {
  std::string_view constructor;
  std::string_view field;
};

// Has no general definition, so a type without a specialisation makes NamedWrapper false instead
// of failing to compile inside it.
template <class W>
struct WrapperNames;

// clang-format off
template <class A> struct WrapperNames<Sum<A>> { static constexpr RecordNames names{"Sum", "getSum"}; };
template <class A> struct WrapperNames<Product<A>> { static constexpr RecordNames names{"Product", "getProduct"}; };
template <class A> struct WrapperNames<Min<A>> { static constexpr RecordNames names{"Min", "getMin"}; };
template <class A> struct WrapperNames<Max<A>> { static constexpr RecordNames names{"Max", "getMax"}; };
template <class A> struct WrapperNames<First<A>> { static constexpr RecordNames names{"First", "getFirst"}; };
template <class A> struct WrapperNames<Last<A>> { static constexpr RecordNames names{"Last", "getLast"}; };
template <class A> struct WrapperNames<Dual<A>> { static constexpr RecordNames names{"Dual", "getDual"}; };
template <> struct WrapperNames<All> { static constexpr RecordNames names{"All", "getAll"}; };
template <> struct WrapperNames<Any> { static constexpr RecordNames names{"Any", "getAny"}; };
// clang-format on

template <class W>
concept NamedWrapper = requires { WrapperNames<W>::names; };

// The one field of a wrapper.
template <NamedWrapper W>
const auto& wrapperField(const W& w) {
  // Compiles only if W decomposes into exactly one element. The binding refers into w, so the
  // returned reference must not outlive it.
  const auto& [field] = w;
  return field;
}

// Strips the const reference that wrapperField returns, leaving the plain value type.
template <NamedWrapper W>
using WrapperField = std::remove_cvref_t<decltype(wrapperField(std::declval<const W&>()))>;

}  // namespace platform::detail
