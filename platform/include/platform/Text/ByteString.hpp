// Immutable byte strings and the byte-string builder.
//
// `ByteString` is a sequence of bytes that never changes once made. Bytes compare as unsigned
// values, lexicographically. Copying a ByteString copies its bytes.
//
// Its records: `Eq` and `Ord` (the operators); `Show`, a string literal of the bytes read as
// Latin-1 characters (the bytes 63 61 66 E9 print as "caf\233", quotes included); `Read`, that
// literal back (a character above U+00FF is no parse); `Hashable`, the bytes through
// `hashBytes`, then the length as a word; `NFData`; `Semigroup` and `Monoid`, concatenation;
// `IsString`, each character's low 8 bits (a malformed UTF-8 byte, read as U+FFFD, gives 0xFD).
//
// `ByteStringBuilder` assembles bytes piece by piece: a single byte, the low 8 bits of a
// character, a run of bytes, another builder, or a machine Int in decimal. Appending is
// amortised constant time per byte. A builder is a value: copying it copies what it holds,
// and running it (`toByteString`, `runInto`) leaves it unchanged, so one builder can be run
// any number of times and every run gives the same bytes.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Text/IsString.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"

namespace platform {

namespace detail {
// "Data.ByteString.index: index too large: <i>, length = <n>".
[[noreturn]] void raiseByteIndex(std::size_t i, std::size_t n);
}  // namespace detail

class ByteString {
 public:
  ByteString() = default;
  explicit ByteString(std::string bytes) : bytes_(std::move(bytes)) {}
  explicit ByteString(std::string_view bytes) : bytes_(bytes) {}

  // n copies of one byte.
  static ByteString replicate(std::size_t n, std::uint8_t byte) { return ByteString(std::string(n, static_cast<char>(byte))); }

  std::size_t size() const noexcept { return bytes_.size(); }
  bool empty() const noexcept { return bytes_.empty(); }
  // The byte at i. An i past the end raises ErrorCall "Data.ByteString.index: index too
  // large: <i>, length = <size>" (an operator has no call site to add, as Vector's).
  std::uint8_t operator[](std::size_t i) const {
    if (i >= bytes_.size()) [[unlikely]] detail::raiseByteIndex(i, bytes_.size());
    return static_cast<std::uint8_t>(bytes_[i]);
  }
  std::string_view view() const noexcept { return bytes_; }

  friend bool operator==(const ByteString&, const ByteString&) = default;
  // char_traits<char> compares as unsigned char, so this is the unsigned byte order.
  friend std::strong_ordering operator<=>(const ByteString& a, const ByteString& b) noexcept {
    return a.view().compare(b.view()) <=> 0;
  }

 private:
  std::string bytes_;
};

class ByteStringBuilder {
 public:
  ByteStringBuilder() = default;

  ByteStringBuilder& appendByte(std::uint8_t byte) {
    bytes_.push_back(static_cast<char>(byte));
    return *this;
  }
  // The low 8 bits of a character's code.
  ByteStringBuilder& appendChar8(char32_t c) { return appendByte(static_cast<std::uint8_t>(c & 0xff)); }
  ByteStringBuilder& appendBytes(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
  }
  ByteStringBuilder& appendByteString(const ByteString& bytes) { return appendBytes(bytes.view()); }
  ByteStringBuilder& append(const ByteStringBuilder& other) { return appendBytes(other.bytes_); }
  // '-' for a negative value, then the digits without leading zeros; never a '+'.
  ByteStringBuilder& appendIntDec(Int n);

  // Runs the builder: the bytes appended so far.
  ByteString toByteString() const { return ByteString(bytes_); }
  // Runs the builder into `out`, after what `out` holds.
  void runInto(std::string& out) const { out.append(bytes_); }
  std::size_t size() const noexcept { return bytes_.size(); }

  // The builders' monoid: `a <> b` appends b's bytes after a's.
  friend ByteStringBuilder operator+(ByteStringBuilder a, const ByteStringBuilder& b) {
    a.append(b);
    return a;
  }

 private:
  std::string bytes_;
};

// ---------------------------------------------------------------------------------------------
// Records of ByteString

template <>
struct Show<ByteString> : ShowDefaults<Show<ByteString>, ByteString> {
  static void showsPrec(int d, const ByteString& bytes, std::string& out);
};

template <>
struct Read<ByteString> : ReadDefaults<Read<ByteString>, ByteString> {
  static ReadPrec<ByteString> readPrec();
};

template <>
struct Hashable<ByteString> : HashableDefaults<Hashable<ByteString>, ByteString> {
  static Int hashWithSalt(Int salt, const ByteString& bytes) noexcept {
    return hashWord(hashBytes(salt, bytes.view().data(), bytes.size()), bytes.size());
  }
};

template <>
struct NFData<ByteString> {
  static void rnf(const ByteString&) noexcept {}
};

template <>
struct Semigroup<ByteString> : SemigroupDefaults<Semigroup<ByteString>, ByteString> {
  static ByteString append(const ByteString& a, const ByteString& b);
};

template <>
struct Monoid<ByteString> : MonoidDefaults<Monoid<ByteString>, ByteString> {
  static ByteString mempty() { return {}; }
  // One allocation at the final size.
  static ByteString mconcat(const List<ByteString>& xs);
};

template <>
struct IsString<ByteString> {
  static ByteString fromString(std::string_view s);
};

}  // namespace platform
