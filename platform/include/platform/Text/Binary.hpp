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
// Cost: a `Decoder` runs its Get as a `PausableRun` (DeepRecursion.hpp) that pauses where input
// runs out and resumes where it paused when a chunk comes, so feeding n bytes in any chunking
// costs O(n). It keeps every chunk for its life (views handed to the Get stay valid; a read that
// spans chunks is copied once into storage of its own). Copying a decoder that is waiting for
// input gives one that decodes again from the start when next fed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Text/ByteString.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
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

namespace detail {
class ChunkFeed;
}  // namespace detail

// The input of a running decoder: the bytes received so far and a read position.
class GetInput {
 public:
  // `complete`: no input will follow what `input` holds.
  GetInput(std::string_view input, bool complete) noexcept : input_(input), complete_(complete) {}
  // Reads the chunks of `feed`, waiting for more of them where they run out.
  explicit GetInput(detail::ChunkFeed& feed) noexcept : complete_(false), feed_(&feed) {}

  std::uint8_t getWord8() { return static_cast<std::uint8_t>(take(1)[0]); }
  std::uint32_t getWord32be() { return static_cast<std::uint32_t>(bigEndian(take(4))); }
  std::uint64_t getWord64be() { return bigEndian(take(8)); }
  std::int32_t getInt32be() { return static_cast<std::int32_t>(getWord32be()); }
  Int getInt64be() { return static_cast<Int>(getWord64be()); }
  // The next n bytes, a view into the input. Precondition: n ≥ 0.
  std::string_view getBytes(Int n) { return take(static_cast<std::uint64_t>(n)); }

  // The number of bytes consumed so far.
  std::size_t bytesRead() const noexcept { return before_ + position_; }
  // Fails the decoding with `message`.
  [[noreturn]] void fail(std::string message) const { throw detail::GetFailure{std::move(message), bytesRead()}; }

 private:
  friend class detail::ChunkFeed;

  std::string_view take(std::uint64_t n);
  static std::uint64_t bigEndian(std::string_view bytes) noexcept;

  std::string_view input_;  // the chunk being read
  std::size_t position_ = 0;
  std::size_t before_ = 0;      // the bytes of the chunks before it
  std::size_t nextChunk_ = 0;   // fed input: the index of the chunk after it
  bool complete_;
  detail::ChunkFeed* feed_ = nullptr;
};

namespace detail {
// Thrown into a paused Get whose decoder is going away, so that it unwinds.
struct GetCancelled {};

// The chunks fed to a decoder, kept for its life, and the running Get's way of waiting for more.
class ChunkFeed {
 public:
  ChunkFeed() = default;
  // A copy has the chunks and whether input has ended; nothing runs on it yet.
  ChunkFeed(const ChunkFeed& other) : chunks_(other.chunks_), received_(other.received_), complete_(other.complete_) {}
  ChunkFeed& operator=(const ChunkFeed&) = delete;

  void push(std::string_view chunk);
  void end() noexcept { complete_ = true; }
  // From now on a Get waiting for input throws GetCancelled.
  void cancel() noexcept { cancelled_ = true; }
  // The Get reading this feed; `take` pauses it to wait.
  void attach(PausableRun* run) noexcept { run_ = run; }
  // The bytes from `offset` on, joined.
  std::string from(std::size_t offset) const;
  // n more bytes for `in`, which holds fewer than n of its chunk.
  std::string_view take(GetInput& in, std::uint64_t n);

 private:
  void nextChunk(GetInput& in) const;

  std::deque<std::string> chunks_;
  std::deque<std::string> joined_;  // reads that spanned chunks
  std::uint64_t received_ = 0;
  bool complete_ = false;
  bool cancelled_ = false;
  PausableRun* run_ = nullptr;
};
}  // namespace detail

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
  explicit Decoder(GetFunction get) : run_(std::make_unique<Run>(std::move(get))) {
    GetInput in(std::string_view(), false);
    try {
      run_->finish(in, run_->get(in));
    } catch (const detail::NeedInput&) {
    } catch (detail::GetFailure& failure) {
      run_->fail(failure);
    }
  }
  Decoder(const Decoder& other) : run_(std::make_unique<Run>(*other.run_)) {}
  Decoder(Decoder&&) noexcept = default;
  Decoder& operator=(Decoder other) noexcept {
    run_.swap(other.run_);
    return *this;
  }
  ~Decoder() = default;

  // More input. Once Done or Failed, the chunk only extends `remaining()`.
  Decoder& pushChunk(std::string_view chunk) {
    run_->feed.push(chunk);
    if (run_->state == State::Partial) run_->resume();
    return *this;
  }
  // No more input: a decoder still waiting for input fails with "not enough bytes".
  Decoder& pushEndOfInput() {
    run_->feed.end();
    if (run_->state == State::Partial) run_->resume();
    return *this;
  }

  State state() const noexcept { return run_->state; }
  // The value decoded. Before Done raises ErrorCall "platform.Binary.Decoder.value: not Done"
  // with the caller's call site.
  const T& value(const std::source_location& caller = std::source_location::current()) const {
    if (run_->state != State::Done) [[unlikely]] {
      raiseAtCaller("platform.Binary.Decoder.value: not Done", "value", caller);
    }
    return *run_->value;
  }
  // Precondition: state() == Fail.
  const std::string& message() const noexcept { return run_->message; }
  // The bytes consumed, when Done or Failed.
  Int offset() const noexcept { return static_cast<Int>(run_->offset); }
  // The input not consumed, when Done or Failed.
  ByteString remaining() const { return ByteString(run_->feed.from(run_->offset)); }

 private:
  // Held on the heap: the paused Get refers to it.
  struct Run {
    explicit Run(GetFunction g) : get(std::move(g)) {}
    Run(const Run& other)
        : get(other.get), feed(other.feed), state(other.state), value(other.value), message(other.message),
          offset(other.offset) {}
    // A Get still waiting for input is made to unwind, so that what it holds is freed.
    ~Run() {
      if (!pausable || !pausable->paused()) return;
      feed.cancel();
      try {
        pausable->resume();
      } catch (...) {
      }
    }

    void finish(const GetInput& in, T x) {
      value.emplace(std::move(x));
      offset = in.bytesRead();
      state = State::Done;
    }
    void fail(detail::GetFailure& failure) {
      message = std::move(failure.message);
      offset = failure.offset;
      state = State::Fail;
    }

    // Runs the Get until it waits for input or ends. An exception other than a decoding failure
    // leaves the decoder Partial, to decode again from the start when next fed.
    void resume() {
      if (!pausable) {
        pausable.emplace([this] {
          GetInput in(feed);
          try {
            finish(in, get(in));
          } catch (detail::GetFailure& failure) {
            fail(failure);
          }
        });
        feed.attach(&*pausable);
      }
      try {
        if (pausable->resume()) pausable.reset();
      } catch (...) {
        pausable.reset();
        throw;
      }
    }

    GetFunction get;
    detail::ChunkFeed feed;
    std::optional<PausableRun> pausable;
    State state = State::Partial;
    std::optional<T> value;
    std::string message;
    std::size_t offset = 0;
  };

  std::unique_ptr<Run> run_;
};

// A decoder of one T, to be fed in chunks.
template <IsBinary T>
Decoder<T> runGetIncremental() {
  return Decoder<T>([](GetInput& in) { return Binary<T>::get(in); });
}

// Decodes one T from the whole of `bytes`.
template <IsBinary T>
Either<DecodeFailure, DecodeSuccess<T>> decodeOrFail(std::string_view bytes) {
  GetInput in(bytes, true);
  try {
    T value = Binary<T>::get(in);
    return Right(DecodeSuccess<T>{ByteString(bytes.substr(in.bytesRead())), static_cast<Int>(in.bytesRead()),
                                  std::move(value)});
  } catch (detail::GetFailure& failure) {
    return Left(DecodeFailure{ByteString(bytes.substr(failure.offset)), static_cast<Int>(failure.offset),
                              std::move(failure.message)});
  }
}

}  // namespace platform
