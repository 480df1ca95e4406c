// Binary serialisation: the `Binary` interface, encoders on the byte-string builder and
// decoders that may be fed their input in chunks.
//
// A `Binary<T>` record holds, in this order:
// - `put(const T&, Put&)`: appends the encoding of a value;
// - `get(GetInput&) -> T`: decodes one value;
// - `putList(const Range&, Put&)`: appends a list: its length as a big-endian 8-byte Int,
//   then each element (the default, from `BinaryDefaults`); `getList<T>` reads it back.
// Records here: `std::uint8_t` (one byte), `Int` (8 bytes, big-endian, two's complement),
// `Integer` (the host's big-integer encoding, below) and `std::vector<T>` (a list).
//
// Big-integer encoding of n: when -2^31 ≤ n < 2^31, the byte 0x00 and n as a big-endian
// 4-byte two's complement integer; otherwise the byte 0x01, a sign byte (0x01 when n > 0,
// 0xFF when n < 0), the number L of magnitude bytes as a big-endian 8-byte Int, and the L
// bytes of |n|, least significant first. The decoder takes any tag other than 0x00 as the
// second form, any sign byte other than 0x01 as negative, and accepts zero magnitude bytes at
// the most significant end; a negative L fails with "negative length".
//
// Decoding fails through the decoder's failure channel (`GetInput::fail`): a value that needs
// more bytes than the input holds fails with "not enough bytes". A decoder never allocates for
// a length read from the input before that many bytes are present, so hostile lengths cost
// nothing. A `Decoder` fed in chunks asks for more input (state Partial) instead of failing,
// until it is told the input has ended.
//
// Cost: a `Decoder` keeps the input it has been fed and runs the decoding again from the
// start after each chunk until it completes, so k chunks of n bytes in all cost O(k·n).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ByteString.hpp"
#include "platform/Either.hpp"
#include "platform/Int.hpp"
#include "platform/Integer.hpp"

namespace platform {

using Put = ByteStringBuilder;

namespace detail {
// Thrown by a GetInput that ran out of input while more may still come.
struct NeedInput {};
// Thrown by `GetInput::fail`; caught by the decoder that runs the Get.
struct GetFailure {
  std::string message;
  std::size_t offset;
};
}  // namespace detail

// The input of a running decoder: the bytes received so far and a read position.
class GetInput {
 public:
  // `complete`: no input will follow what `input` holds.
  GetInput(std::string_view input, bool complete) noexcept : input_(input), complete_(complete) {}

  std::uint8_t getWord8() { return static_cast<std::uint8_t>(take(1)[0]); }
  std::uint32_t getWord32be() { return static_cast<std::uint32_t>(bigEndian(take(4))); }
  std::uint64_t getWord64be() { return bigEndian(take(8)); }
  std::int32_t getInt32be() { return static_cast<std::int32_t>(getWord32be()); }
  Int getInt64be() { return static_cast<Int>(getWord64be()); }
  // The next n bytes, a view into the input. Precondition: n ≥ 0.
  std::string_view getBytes(Int n) { return take(static_cast<std::uint64_t>(n)); }

  // The number of bytes consumed so far.
  std::size_t bytesRead() const noexcept { return position_; }
  // Fails the decoding with `message`.
  [[noreturn]] void fail(std::string message) const { throw detail::GetFailure{std::move(message), position_}; }

 private:
  std::string_view take(std::uint64_t n);
  static std::uint64_t bigEndian(std::string_view bytes) noexcept;

  std::string_view input_;
  std::size_t position_ = 0;
  bool complete_;
};

template <class T>
struct Binary;

// A big-endian 8-byte two's complement Int: the encoding of `Int` and of list lengths.
void putInt64be(Int x, Put& out);

template <class T>
concept IsBinary = requires(const T& x, Put& out, GetInput& in) {
  Binary<T>::put(x, out);
  { Binary<T>::get(in) } -> std::same_as<T>;
};

// The default `putList` of a record `Self` for element type T.
template <class Self, class T>
struct BinaryDefaults {
  template <class Range>
  static void putList(const Range& xs, Put& out) {
    Int length = 0;
    for ([[maybe_unused]] const T& x : xs) ++length;
    putInt64be(length, out);
    for (const T& x : xs) Self::put(x, out);
  }
};

// A list written by `putList`: its length, then that many elements.
template <class T>
std::vector<T> getList(GetInput& in);

template <>
struct Binary<std::uint8_t> : BinaryDefaults<Binary<std::uint8_t>, std::uint8_t> {
  static void put(std::uint8_t x, Put& out) { out.appendByte(x); }
  static std::uint8_t get(GetInput& in) { return in.getWord8(); }
};

template <>
struct Binary<Int> : BinaryDefaults<Binary<Int>, Int> {
  static void put(Int x, Put& out) { putInt64be(x, out); }
  static Int get(GetInput& in) { return in.getInt64be(); }
};

template <>
struct Binary<Integer> : BinaryDefaults<Binary<Integer>, Integer> {
  static void put(const Integer& x, Put& out);
  static Integer get(GetInput& in);
};

template <IsBinary T>
struct Binary<std::vector<T>> : BinaryDefaults<Binary<std::vector<T>>, std::vector<T>> {
  static void put(const std::vector<T>& xs, Put& out) { Binary<T>::putList(xs, out); }
  static std::vector<T> get(GetInput& in) { return getList<T>(in); }
};

template <class T>
std::vector<T> getList(GetInput& in) {
  const Int length = in.getInt64be();
  if (length < 0) in.fail("negative length");
  // No reservation: each element must first be present in the input.
  std::vector<T> elements;
  for (Int i = 0; i < length; ++i) elements.push_back(Binary<T>::get(in));
  return elements;
}

// The encoding of a value.
template <IsBinary T>
ByteString encode(const T& x) {
  Put out;
  Binary<T>::put(x, out);
  return out.toByteString();
}

// A finished decoding: what is left of the input, and how many bytes were consumed.
struct DecodeFailure {
  ByteString remaining;
  Int offset = 0;
  std::string message;
};
template <class T>
struct DecodeSuccess {
  ByteString remaining;
  Int offset = 0;
  T value;
};

// An incremental decoder: feed it chunks of input until it is Done or has Failed.
template <class T>
class Decoder {
 public:
  enum class State { Partial, Done, Fail };
  using GetFunction = std::function<T(GetInput&)>;

  // Runs `get` at once: a Get that needs no input is Done immediately.
  explicit Decoder(GetFunction get) : get_(std::move(get)) { run(); }

  // More input. Once Done or Failed, the chunk only extends `remaining()`.
  Decoder& pushChunk(std::string_view chunk) {
    input_.append(chunk);
    if (state_ == State::Partial) run();
    return *this;
  }
  // No more input: a decoder still waiting for input fails with "not enough bytes".
  Decoder& pushEndOfInput() {
    complete_ = true;
    if (state_ == State::Partial) run();
    return *this;
  }

  State state() const noexcept { return state_; }
  // Precondition: state() == Done.
  const T& value() const { return *value_; }
  // Precondition: state() == Fail.
  const std::string& message() const noexcept { return message_; }
  // The bytes consumed, when Done or Failed.
  Int offset() const noexcept { return static_cast<Int>(offset_); }
  // The input not consumed, when Done or Failed.
  ByteString remaining() const { return ByteString(std::string_view(input_).substr(offset_)); }

 private:
  void run() {
    GetInput in(input_, complete_);
    try {
      value_.emplace(get_(in));
      offset_ = in.bytesRead();
      state_ = State::Done;
    } catch (const detail::NeedInput&) {
      state_ = State::Partial;
    } catch (detail::GetFailure& failure) {
      message_ = std::move(failure.message);
      offset_ = failure.offset;
      state_ = State::Fail;
    }
  }

  GetFunction get_;
  std::string input_;
  bool complete_ = false;
  State state_ = State::Partial;
  std::optional<T> value_;
  std::string message_;
  std::size_t offset_ = 0;
};

// A decoder of one T, to be fed in chunks.
template <IsBinary T>
Decoder<T> runGetIncremental() {
  return Decoder<T>([](GetInput& in) { return Binary<T>::get(in); });
}

// Decodes one T from the whole of `bytes`.
template <IsBinary T>
Either<DecodeFailure, DecodeSuccess<T>> decodeOrFail(std::string_view bytes) {
  Decoder<T> decoder = runGetIncremental<T>();
  decoder.pushChunk(bytes).pushEndOfInput();
  if (decoder.state() == Decoder<T>::State::Fail)
    return Left(DecodeFailure{decoder.remaining(), decoder.offset(), decoder.message()});
  return Right(DecodeSuccess<T>{decoder.remaining(), decoder.offset(), decoder.value()});
}

}  // namespace platform
