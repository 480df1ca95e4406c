/*
 * Reads and writes binary data, with input given whole or in chunks. `GetInput::take` serves bytes
 * from the current view and turns to `ChunkFeed` when they run short; the feed pauses the run
 * until enough have arrived. `Binary<Integer>` builds on these reads, using a short form for
 * 32-bit values and a sign, length and magnitude for the rest.
 */
#include "platform/Text/Binary.hpp"

#include <algorithm>
#include <limits>

namespace platform {

std::string_view GetInput::take(std::uint64_t n) {
  const std::size_t available = input_.size() - position_;
  // Compared in 64 bits, before `n` is narrowed; past this test `n` is at most `available`, so the
  // casts lose nothing. `position_` has not moved when `NeedInput` is thrown.
  if (n > available) {
    if (feed_) return feed_->take(*this, n);
    if (!complete_) throw detail::NeedInput{};
    fail("not enough bytes");
  }
  const std::string_view bytes = input_.substr(position_, static_cast<std::size_t>(n));
  position_ += static_cast<std::size_t>(n);
  return bytes;
}

std::uint64_t GetInput::bigEndian(std::string_view bytes) noexcept {
  std::uint64_t value = 0;
  // The cast matters where `char` is signed: byte 0xff would otherwise extend to all ones and
  // overwrite the higher bits. Bytes 01 02 give 258.
  for (char byte : bytes) value = (value << 8) | static_cast<std::uint8_t>(byte);
  return value;
}

namespace detail {

// Stored chunks are never empty. Views into them are handed out, so `chunks_` must keep its
// strings in place as it grows.
void ChunkFeed::push(std::string_view chunk) {
  if (chunk.empty()) return;
  chunks_.emplace_back(chunk);
  received_ += chunk.size();
}

// `offset` counts from the start of all input. With chunks "abc" and "de", offset 4 skips the
// first, becomes 1 and yields "e"; an offset at or past the end yields an empty string.
std::string ChunkFeed::from(std::size_t offset) const {
  std::string rest;
  for (const std::string& chunk : chunks_) {
    if (offset >= chunk.size()) {
      offset -= chunk.size();
      continue;
    }
    rest.append(std::string_view(chunk).substr(offset));
    offset = 0;
  }
  return rest;
}

// The old view's size must be added to `before_` before the view is replaced. There is no bounds
// check, so the caller must know another chunk exists.
void ChunkFeed::nextChunk(GetInput& in) const {
  in.before_ += in.input_.size();
  in.input_ = chunks_[in.nextChunk_++];
  in.position_ = 0;
}

std::string_view ChunkFeed::take(GetInput& in, std::uint64_t n) {
  // Waits until the unread bytes cover `n`. The flags are tested again after each pause, as they
  // may have changed meanwhile.
  while (received_ - in.bytesRead() < n) {
    if (cancelled_) throw GetCancelled{};
    if (complete_) in.fail("not enough bytes");
    run_->pause();
  }
  // Catches a cancellation that comes when enough bytes are already there. `GetInput::take`
  // delegates only when `n` exceeds what is left, so `n` is at least 1 and a further chunk exists
  // for the loop below.
  if (cancelled_) throw GetCancelled{};
  while (in.position_ == in.input_.size()) nextChunk(in);
  if (n <= in.input_.size() - in.position_) {
    const std::string_view bytes = in.input_.substr(in.position_, static_cast<std::size_t>(n));
    in.position_ += bytes.size();
    return bytes;
  }
  // A request across chunks is copied into `joined_`, which owns the bytes behind the returned
  // view. With "ab" left, "cde" next and `n` 4, it copies two bytes from each and leaves "e"
  // unread.
  std::string& bytes = joined_.emplace_back();
  bytes.reserve(static_cast<std::size_t>(n));
  for (;;) {
    const std::size_t piece = std::min(static_cast<std::size_t>(n) - bytes.size(), in.input_.size() - in.position_);
    bytes.append(in.input_.substr(in.position_, piece));
    in.position_ += piece;
    if (bytes.size() == n) return bytes;
    nextChunk(in);
  }
}

}  // namespace detail

void putInt64be(Int x, Put& out) {
  // Shifting the unsigned form writes the two's complement bits, highest byte first.
  const auto word = static_cast<std::uint64_t>(x);
  for (int shift = 56; shift >= 0; shift -= 8) out.appendByte(static_cast<std::uint8_t>(word >> shift));
}

namespace {

constexpr std::uint8_t smallTag = 0x00;
constexpr std::uint8_t largeTag = 0x01;
constexpr std::uint8_t positiveSign = 0x01;
constexpr std::uint8_t negativeSign = 0xff;

bool fitsInt32(const Integer& x) {
  return x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max();
}

void putWord32be(std::uint32_t word, Put& out) {
  for (int shift = 24; shift >= 0; shift -= 8) out.appendByte(static_cast<std::uint8_t>(word >> shift));
}

}  // namespace

// 300 becomes 00 00 00 01 2c. 2147483648 is one too large for the short form and becomes 01, 01,
// an eight-byte length of 4, then 00 00 00 80.
void Binary<Integer>::put(const Integer& x, Put& out) {
  if (fitsInt32(x)) {
    out.appendByte(smallTag);
    putWord32be(static_cast<std::uint32_t>(static_cast<std::int32_t>(x.get_si())), out);
    return;
  }
  out.appendByte(largeTag);
  out.appendByte(sgn(x) > 0 ? positiveSign : negativeSign);
  // Rounds the bit count up to whole bytes. `mpz_export` ignores the sign, hence the separate sign
  // byte, and order -1 puts the lowest byte first, unlike the big-endian length. Zero took the
  // short form above.
  std::string magnitude((mpz_sizeinbase(x.get_mpz_t(), 2) + 7) / 8, '\0');
  std::size_t length = 0;
  mpz_export(magnitude.data(), &length, -1, 1, 0, 0, x.get_mpz_t());
  magnitude.resize(length);
  putInt64be(static_cast<Int>(length), out);
  out.appendBytes(magnitude);
}

Integer Binary<Integer>::get(GetInput& in) {
  if (in.getWord8() == smallTag) return Integer(static_cast<long>(in.getInt32be()));
  const bool positive = in.getWord8() == positiveSign;
  const Int length = in.getInt64be();
  // Must precede `getBytes`, which is given the length as a byte count.
  if (length < 0) in.fail("negative length");
  const std::string_view magnitude = in.getBytes(length);
  Integer x;
  // Order and word size must match the `mpz_export` call in `put`. The import yields a
  // non-negative number, so the sign is applied afterwards.
  mpz_import(x.get_mpz_t(), magnitude.size(), -1, 1, 0, 0, magnitude.data());
  if (!positive) x = -x;
  return x;
}

}  // namespace platform
