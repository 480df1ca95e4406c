// Data.Idblock.Internal.Builder: feeding the bytes of integers, most significant first, to a
// consumer that takes one byte per argument.
//
// A consumer of n bytes is a callable c such that c(b0)(b1)…(b(n-1)) is its result, each bi a
// `std::uint8_t`; the result may itself be a consumer still waiting for bytes. `takeBytes<N>(f)`
// makes one from a function of all N bytes at once, f(std::array<std::uint8_t, N>).
//
// `feed(consumer, source)` (the host's operator `/-/`) passes the source's bytes to the consumer
// in order and returns what the consumer gives after them, so feeds chain from left to right:
//   feed(feed(buildFromBytes(4), r1), r2)     sixteen bytes from two 64-bit words
// A consumer that takes fewer bytes than the source gives, or anything that is not a consumer,
// fails to compile (`feed` is constrained on it), and so does a result taken before all bytes
// have arrived, since it is still a consumer.
//
// `ByteSource<T>` is the interface (one operation, so a trait with `feed`): `size` bytes, fed
// most significant first.
//   std::uint8_t    1 byte     x
//   std::uint16_t   2 bytes    x >> 8, x & 0xff
//   std::uint32_t   4 bytes    x >> 24, …, x & 0xff
//   std::uint64_t   8 bytes    x >> 56, …, x & 0xff
//   platform::Int   4 bytes    its low 32 bits only, x >> 24 & 0xff, …, x & 0xff: this is the
//                              documented behaviour of a machine integer source, kept as it is
// `ThreeByte` (Data.Idblock.Internal) feeds the low 3 bytes of its Int.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Int.hpp"

namespace Data::Idblock::Internal::Builder {

// A consumer that has taken `Taken` of its `Total` bytes.
template <std::size_t Total, std::size_t Taken, class F>
class ByteConsumer {
 public:
  constexpr ByteConsumer(F f, std::array<std::uint8_t, Total> bytes) : f_(std::move(f)), bytes_(bytes) {}

  constexpr auto operator()(std::uint8_t byte) const {
    std::array<std::uint8_t, Total> bytes = bytes_;
    bytes[Taken] = byte;
    if constexpr (Taken + 1 == Total) {
      return std::invoke(f_, bytes);
    } else {
      return ByteConsumer<Total, Taken + 1, F>(f_, bytes);
    }
  }

 private:
  F f_;
  std::array<std::uint8_t, Total> bytes_;
};

// The consumer of N bytes that gives f(the N bytes in the order received).
template <std::size_t N, class F>
constexpr ByteConsumer<N, 0, F> takeBytes(F f) {
  static_assert(N > 0, "a consumer takes at least one byte");
  return ByteConsumer<N, 0, F>(std::move(f), {});
}

namespace detail {

template <class C, std::size_t N>
constexpr bool consumesBytes() {
  if constexpr (N == 0) {
    return true;
  } else if constexpr (std::is_invocable_v<C, std::uint8_t>) {
    return consumesBytes<std::invoke_result_t<C, std::uint8_t>, N - 1>();
  } else {
    return false;
  }
}

}  // namespace detail

// C takes at least N bytes one argument at a time.
template <class C, std::size_t N>
concept ConsumesBytes = detail::consumesBytes<C, N>();

namespace detail {

// Feeds the low N bytes of x, most significant first.
template <std::size_t N, class C>
constexpr auto feedBigEndian(C consumer, std::uint64_t x) {
  if constexpr (N == 0) {
    return consumer;
  } else {
    return feedBigEndian<N - 1>(std::move(consumer)(static_cast<std::uint8_t>(x >> (8 * (N - 1)))), x);
  }
}

// A source whose value, as a 64-bit word, gives its bytes: the low N of them.
template <std::size_t N>
struct BigEndianBytes {
  static constexpr std::size_t size = N;

  template <class C>
    requires ConsumesBytes<C, N>
  static constexpr auto feed(C consumer, std::uint64_t x) {
    return feedBigEndian<N>(std::move(consumer), x);
  }
};

}  // namespace detail

template <class T>
struct ByteSource;

template <class T>
concept IsByteSource = requires { ByteSource<T>::size; };

template <>
struct ByteSource<std::uint8_t> : detail::BigEndianBytes<1> {};
template <>
struct ByteSource<std::uint16_t> : detail::BigEndianBytes<2> {};
template <>
struct ByteSource<std::uint32_t> : detail::BigEndianBytes<4> {};
template <>
struct ByteSource<std::uint64_t> : detail::BigEndianBytes<8> {};
// Only the low 32 bits of a machine integer are fed.
template <>
struct ByteSource<platform::Int> : detail::BigEndianBytes<4> {};

// `/-/`: the consumer's result after the source's bytes, most significant first.
template <class C, IsByteSource S>
  requires requires(C consumer, const S& source) { ByteSource<S>::feed(std::move(consumer), source); }
constexpr auto feed(C consumer, const S& source) {
  return ByteSource<S>::feed(std::move(consumer), source);
}

}  // namespace Data::Idblock::Internal::Builder
