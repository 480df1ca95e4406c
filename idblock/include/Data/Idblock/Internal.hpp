// Data.Idblock.Internal: the 128-bit UUID and all its forms.
//
// `UUID` holds two 64-bit words: `high` is bytes 0-7 of the 16-byte big-endian form and `low`
// bytes 8-15, each most significant byte first. Values compare by `high`, then `low`, both
// unsigned, which is also the order of the big-endian bytes and of the lower-case text forms.
// A UUID is a plain 16-byte value; every operation here is pure and allocates nothing unless it
// returns a string or byte string.
//
// Words and fields
//   fromWords64(high, low), toWords64(u)        the two 64-bit words
//   fromWords(w1, w2, w3, w4), toWords(u)       four 32-bit words: high >> 32, high & 0xffffffff,
//                                               low >> 32, low & 0xffffffff
//   unpack(u), pack(fields)                     the eleven RFC 4122 fields (`UnpackedUUID`)
//   nil, null(u)                                the all-zero value and its test
// Text forms: 8-4-4-4-12 hexadecimal digits with dashes, 36 characters; printers write a-f,
// parsers take either case and nothing else (no blanks, braces or missing dashes).
//   toString / fromString        std::string (the host's String)
//   toText / fromText            std::string (the host's Text; the same 36 ASCII characters)
//   toASCIIBytes / fromASCIIBytes            ByteString of 36 bytes
//   toLazyASCIIBytes / fromLazyASCIIBytes    LazyByteString, one chunk when printed; the parser
//                                            reads chunks only until it knows the length is 36
// Byte forms
//   toList(u)              the 16 bytes of the big-endian form, as a std::array
//   toByteString(u)        the same bytes as a lazy byte string of one chunk
//   fromByteString(bytes)  the value of exactly 16 bytes, looking at no byte after the 17th
// Version and variant stamping
//   buildFromBytes(v, b0, …, b15)   the bytes with version nibble v (its low 4 bits) in byte 6 and
//                                   the variant bits 10 in byte 8; buildFromBytes(v) is the same
//                                   builder waiting for its sixteen bytes (Builder.hpp's feeding)
//   buildFromWords(v, w1, …, w4)    the same from four 32-bit words. v is shifted into place
//                                   without masking: a version above 15 also sets bits 19..16 of
//                                   the high word. This is the documented behaviour; pass 0-15.
// Byte feeding: `ThreeByte` feeds the low 3 bytes of its Int (Builder.hpp has the interface).
//
// Records (in namespace platform):
//   UUID: Eq, Ord (its operators); Show (the text form at any precedence, no quotes or
//   parentheses; lists as "[a,b]"); Read (skips the platform's Unicode white space, then reads
//   exactly the next 36 characters; no white space after them is consumed); Binary (the high
//   word then the low word, each 8 bytes big-endian; a short input fails with the decoder's
//   "not enough bytes"); Storable (16 bytes, alignment 4: time_low, time_mid and
//   time_hi_and_version in the host's byte order, then the eight single bytes; element i at
//   offset 16·i); Random (version-4 draws: two 64-bit draws fed high first into
//   buildFromBytes(4); `randomR` ignores its range and draws exactly as `random` does, as
//   documented); Uniform (the same draw from a stateful generator); Hashable (FNV steps over the
//   four 32-bit words; `hash` starts from the first word instead of a salt); Data (an abstract
//   type named "Data.Idblock.UUID"); Lift (Lift.hpp needed to call it); NFData.
//   UnpackedUUID: Eq, Ord, Show and Read, derived from its declaration, and nothing else.
#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "Data/Idblock/Internal/Builder.hpp"
#include "platform/Text/Binary.hpp"
#include "platform/Text/ByteString.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Numbers/Random.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Storable.hpp"
#include "platform/TH/LiftFwd.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Data::Idblock::Internal {

struct UUID {
  std::uint64_t high;  // bytes 0-7 of the big-endian form
  std::uint64_t low;   // bytes 8-15

  friend constexpr bool operator==(const UUID&, const UUID&) = default;
  friend constexpr std::strong_ordering operator<=>(const UUID&, const UUID&) = default;
};

// The fields of the RFC 4122 layout, in the order of the big-endian bytes.
struct UnpackedUUID {
  std::uint32_t time_low;             // bytes 0-3
  std::uint16_t time_mid;             // bytes 4-5
  std::uint16_t time_hi_and_version;  // bytes 6-7; the version is its top nibble
  std::uint8_t clock_seq_hi_res;      // byte 8; the variant is its top bits
  std::uint8_t clock_seq_low;         // byte 9
  std::uint8_t node_0;                // bytes 10-15
  std::uint8_t node_1;
  std::uint8_t node_2;
  std::uint8_t node_3;
  std::uint8_t node_4;
  std::uint8_t node_5;

  friend constexpr bool operator==(const UnpackedUUID&, const UnpackedUUID&) = default;
  friend constexpr std::strong_ordering operator<=>(const UnpackedUUID&, const UnpackedUUID&) = default;
};

// ---- Words and fields ----

inline constexpr UUID nil{0, 0};

constexpr bool null(const UUID& u) noexcept { return u.high == 0 && u.low == 0; }

constexpr UUID fromWords64(std::uint64_t high, std::uint64_t low) noexcept { return UUID{high, low}; }

constexpr std::pair<std::uint64_t, std::uint64_t> toWords64(const UUID& u) noexcept { return {u.high, u.low}; }

constexpr UUID fromWords(std::uint32_t w1, std::uint32_t w2, std::uint32_t w3, std::uint32_t w4) noexcept {
  return UUID{std::uint64_t{w1} << 32 | w2, std::uint64_t{w3} << 32 | w4};
}

constexpr std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t> toWords(const UUID& u) noexcept {
  return {static_cast<std::uint32_t>(u.high >> 32), static_cast<std::uint32_t>(u.high),
          static_cast<std::uint32_t>(u.low >> 32), static_cast<std::uint32_t>(u.low)};
}

constexpr UnpackedUUID unpack(const UUID& u) noexcept {
  const auto byte = [&u](int shift) { return static_cast<std::uint8_t>(u.low >> shift); };
  return UnpackedUUID{static_cast<std::uint32_t>(u.high >> 32),
                      static_cast<std::uint16_t>(u.high >> 16),
                      static_cast<std::uint16_t>(u.high),
                      byte(56),
                      byte(48),
                      byte(40),
                      byte(32),
                      byte(24),
                      byte(16),
                      byte(8),
                      byte(0)};
}

constexpr UUID pack(const UnpackedUUID& f) noexcept {
  const std::uint64_t high =
      std::uint64_t{f.time_low} << 32 | std::uint64_t{f.time_mid} << 16 | std::uint64_t{f.time_hi_and_version};
  const std::uint64_t low = std::uint64_t{f.clock_seq_hi_res} << 56 | std::uint64_t{f.clock_seq_low} << 48 |
                            std::uint64_t{f.node_0} << 40 | std::uint64_t{f.node_1} << 32 |
                            std::uint64_t{f.node_2} << 24 | std::uint64_t{f.node_3} << 16 |
                            std::uint64_t{f.node_4} << 8 | std::uint64_t{f.node_5};
  return UUID{high, low};
}

// ---- Text forms ----

inline constexpr std::size_t textLength = 36;

namespace detail {
// Writes the 36 characters of the canonical form at out.
void writeCanonical(const UUID& u, char* out) noexcept;
// The value of exactly the 36-byte canonical form (digits of either case), else nothing.
platform::Maybe<UUID> parseCanonical(std::string_view text) noexcept;
}  // namespace detail

std::string toString(const UUID& u);
// The 36-character canonical form. Any other string, including one with a character outside
// ASCII, gives nothing.
platform::Maybe<UUID> fromString(std::string_view s) noexcept;

std::string toText(const UUID& u);
platform::Maybe<UUID> fromText(std::string_view text) noexcept;

platform::ByteString toASCIIBytes(const UUID& u);
platform::Maybe<UUID> fromASCIIBytes(const platform::ByteString& bytes) noexcept;

platform::LazyByteString toLazyASCIIBytes(const UUID& u);
platform::Maybe<UUID> fromLazyASCIIBytes(const platform::LazyByteString& bytes);

// ---- Byte forms ----

constexpr std::array<std::uint8_t, 16> toList(const UUID& u) noexcept {
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(u.high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(u.low >> (56 - 8 * i));
  }
  return bytes;
}

platform::LazyByteString toByteString(const UUID& u);
platform::Maybe<UUID> fromByteString(const platform::LazyByteString& bytes);

// ---- Version and variant stamping ----

namespace detail {
constexpr UUID buildFromByteArray(std::uint8_t version, const std::array<std::uint8_t, 16>& b) noexcept {
  std::array<std::uint8_t, 16> stamped = b;
  stamped[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | ((version << 4) & 0xff));
  stamped[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
  std::uint64_t high = 0, low = 0;
  for (int i = 0; i < 8; ++i) {
    high = high << 8 | stamped[i];
    low = low << 8 | stamped[8 + i];
  }
  return UUID{high, low};
}

struct BuildFromBytes {
  std::uint8_t version;
  constexpr UUID operator()(const std::array<std::uint8_t, 16>& bytes) const noexcept {
    return buildFromByteArray(version, bytes);
  }
};
}  // namespace detail

template <class... Bytes>
  requires(sizeof...(Bytes) == 16 && (std::same_as<Bytes, std::uint8_t> && ...))
constexpr UUID buildFromBytes(std::uint8_t version, Bytes... bytes) noexcept {
  return detail::buildFromByteArray(version, {bytes...});
}

// The builder with its version given, waiting for the sixteen bytes one at a time.
constexpr auto buildFromBytes(std::uint8_t version) noexcept {
  return Builder::takeBytes<16>(detail::BuildFromBytes{version});
}

constexpr UUID buildFromWords(std::uint8_t version, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3,
                              std::uint32_t w4) noexcept {
  const std::uint32_t versioned = (w2 & 0xffff0fffU) | (std::uint32_t{version} << 12);
  const std::uint32_t varied = (w3 & 0x3fffffffU) | 0x80000000U;
  return UUID{std::uint64_t{w1} << 32 | versioned, std::uint64_t{varied} << 32 | w4};
}

namespace detail {
// The version-4 value whose 122 random bits come from two draws, r1 first.
constexpr UUID version4(std::uint64_t r1, std::uint64_t r2) noexcept {
  return Builder::feed(Builder::feed(buildFromBytes(4), r1), r2);
}
}  // namespace detail

// ---- Byte feeding ----

// A machine integer of which only the low 24 bits are fed.
struct ThreeByte {
  platform::Int value;
};

// ---- The data-type description ----

// The abstract data type "Data.Idblock.UUID".
const platform::DataType& uuidType();

}  // namespace Data::Idblock::Internal

template <>
struct Data::Idblock::Internal::Builder::ByteSource<Data::Idblock::Internal::ThreeByte> {
  static constexpr std::size_t size = 3;

  template <class C>
    requires ConsumesBytes<C, 3>
  static constexpr auto feed(C consumer, const Internal::ThreeByte& x) {
    return detail::feedBigEndian<3>(std::move(consumer), static_cast<std::uint64_t>(x.value));
  }
};

// ---- Records ----

template <>
struct platform::Declaration<::Data::Idblock::Internal::UnpackedUUID> {
  using U = ::Data::Idblock::Internal::UnpackedUUID;
  static constexpr TypeName type{"idblock", "Data.Idblock.Internal", "UnpackedUUID"};
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show | Instance::Read;
  static constexpr auto constructors = std::tuple{record<U>(
      "UnpackedUUID", field("time_low", &U::time_low), field("time_mid", &U::time_mid),
      field("time_hi_and_version", &U::time_hi_and_version), field("clock_seq_hi_res", &U::clock_seq_hi_res),
      field("clock_seq_low", &U::clock_seq_low), field("node_0", &U::node_0), field("node_1", &U::node_1),
      field("node_2", &U::node_2), field("node_3", &U::node_3), field("node_4", &U::node_4),
      field("node_5", &U::node_5))};
};

template <>
struct platform::Show<::Data::Idblock::Internal::UUID>
    : platform::ShowDefaults<platform::Show<::Data::Idblock::Internal::UUID>, ::Data::Idblock::Internal::UUID> {
  // The precedence is ignored: the form never needs parentheses.
  static void showsPrec(int d, const ::Data::Idblock::Internal::UUID& u, std::string& out);
};

template <>
struct platform::Read<::Data::Idblock::Internal::UUID>
    : platform::ReadDefaults<platform::Read<::Data::Idblock::Internal::UUID>, ::Data::Idblock::Internal::UUID> {
  // The precedence is ignored.
  static Parses<::Data::Idblock::Internal::UUID> readsPrec(int d, std::string_view s);
};

template <>
struct platform::Binary<::Data::Idblock::Internal::UUID>
    : platform::BinaryDefaults<platform::Binary<::Data::Idblock::Internal::UUID>, ::Data::Idblock::Internal::UUID> {
  static void put(const ::Data::Idblock::Internal::UUID& u, Put& out);
  static ::Data::Idblock::Internal::UUID get(GetInput& in) {
    const std::uint64_t high = in.getWord64be();
    const std::uint64_t low = in.getWord64be();
    return {high, low};
  }
};

template <>
struct platform::Storable<::Data::Idblock::Internal::UUID>
    : platform::StorableDefaults<platform::Storable<::Data::Idblock::Internal::UUID>, ::Data::Idblock::Internal::UUID> {
  static constexpr Int sizeOf() noexcept { return 16; }
  static constexpr Int alignment() noexcept { return 4; }

  static ::Data::Idblock::Internal::UUID peekByteOff(const void* address, Int offset) noexcept {
    const auto byte = [&](Int at) { return Storable<std::uint8_t>::peekByteOff(address, offset + at); };
    return ::Data::Idblock::Internal::pack({Storable<std::uint32_t>::peekByteOff(address, offset),
                                          Storable<std::uint16_t>::peekByteOff(address, offset + 4),
                                          Storable<std::uint16_t>::peekByteOff(address, offset + 6), byte(8),
                                          byte(9), byte(10), byte(11), byte(12), byte(13), byte(14), byte(15)});
  }

  static void pokeByteOff(void* address, Int offset, const ::Data::Idblock::Internal::UUID& u) noexcept {
    const ::Data::Idblock::Internal::UnpackedUUID f = ::Data::Idblock::Internal::unpack(u);
    Storable<std::uint32_t>::pokeByteOff(address, offset, f.time_low);
    Storable<std::uint16_t>::pokeByteOff(address, offset + 4, f.time_mid);
    Storable<std::uint16_t>::pokeByteOff(address, offset + 6, f.time_hi_and_version);
    const std::array<std::uint8_t, 8> bytes{f.clock_seq_hi_res, f.clock_seq_low, f.node_0, f.node_1,
                                            f.node_2,           f.node_3,      f.node_4, f.node_5};
    for (Int i = 0; i < 8; ++i) Storable<std::uint8_t>::pokeByteOff(address, offset + 8 + i, bytes[i]);
  }
};

template <>
struct platform::Random<::Data::Idblock::Internal::UUID>
    : platform::RandomDefaults<platform::Random<::Data::Idblock::Internal::UUID>, ::Data::Idblock::Internal::UUID> {
  using UUID = ::Data::Idblock::Internal::UUID;

  // The range is ignored (documented behaviour): the draw is `random`'s.
  template <RandomGen G>
  static std::pair<UUID, G> randomR(const std::pair<UUID, UUID>&, const G& g) {
    return random(g);
  }

  template <RandomGen G>
  static std::pair<UUID, G> random(const G& g) {
    auto [r1, g1] = g.genWord64();
    auto [r2, g2] = g1.genWord64();
    return {::Data::Idblock::Internal::detail::version4(r1, r2), std::move(g2)};
  }
};

template <>
struct platform::Uniform<::Data::Idblock::Internal::UUID> {
  template <StatefulGen G>
  static auto uniformM(G& g) {
    using M = typename G::Monad;
    return Monad<M>::bind(g.uniformWord64(), [&g](std::uint64_t r1) {
      return Functor<M>::fmap([r1](std::uint64_t r2) { return ::Data::Idblock::Internal::detail::version4(r1, r2); },
                              g.uniformWord64());
    });
  }
};

template <>
struct platform::Hashable<::Data::Idblock::Internal::UUID> {
  using Eq = platform::Eq<::Data::Idblock::Internal::UUID>;

  // Sixteen FNV steps: the salt, then each 32-bit word's 16-bit chunks (two zero ones first).
  static constexpr Int hashWithSalt(Int salt, const ::Data::Idblock::Internal::UUID& u) noexcept {
    const auto [w1, w2, w3, w4] = ::Data::Idblock::Internal::toWords(u);
    return hashWord(hashWord(hashWord(hashWord(salt, w1), w2), w3), w4);
  }
  // Twelve steps, starting from the first word instead of a salt.
  static constexpr Int hash(const ::Data::Idblock::Internal::UUID& u) noexcept {
    const auto [w1, w2, w3, w4] = ::Data::Idblock::Internal::toWords(u);
    return hashWord(hashWord(hashWord(static_cast<Int>(w1), w2), w3), w4);
  }
};

template <>
struct platform::NFData<::Data::Idblock::Internal::UUID> {
  static void rnf(const ::Data::Idblock::Internal::UUID&) noexcept {}
};

template <>
struct platform::Typeable<::Data::Idblock::Internal::UUID> {
  // The type `UUID` of module Data.Idblock.Internal, package "idblock".
  static TypeRep typeRep();
};

namespace Data::Idblock::Internal::detail {
[[noreturn]] void raiseGunfold();
}

// An abstract type: no subterms, no constructors to build from.
template <>
struct platform::Data<::Data::Idblock::Internal::UUID>
    : platform::DataDefaults<platform::Data<::Data::Idblock::Internal::UUID>, ::Data::Idblock::Internal::UUID> {
  using UUID = ::Data::Idblock::Internal::UUID;
  using Typeable = platform::Typeable<UUID>;

  template <class K, class Z>
  static auto gfoldl(K, Z z, const UUID& u) -> decltype(z(u)) {
    return z(u);
  }
  // Raises "gunfold".
  template <class K, class Z>
  [[noreturn]] static auto gunfold(K, Z z, const Constr&) -> decltype(z(std::declval<UUID>())) {
    ::Data::Idblock::Internal::detail::raiseGunfold();
  }
  // A constructor of `uuidType` named by the text form, without fields; asking for its fixity
  // raises "fixity".
  static Constr toConstr(const UUID& u);
  static const DataType& dataTypeOf(const UUID&) { return ::Data::Idblock::Internal::uuidType(); }
};

// `UUID high low`: the global constructor (package "idblock", module Data.Idblock.Internal)
// applied to the two words as unsigned integer literals, high first. Calling it needs
// platform/TH/Lift.hpp.
template <>
struct platform::th::Lift<::Data::Idblock::Internal::UUID> {
  static Action<Quote, Exp> lift(const ::Data::Idblock::Internal::UUID& u);
  static Code<Quote, ::Data::Idblock::Internal::UUID> liftTyped(const ::Data::Idblock::Internal::UUID& u);
};
