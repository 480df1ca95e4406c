// Lazy text: a list of non-empty chunks of UTF-8 text (`std::string`), produced on demand.
//
//   using LazyText = LazyChunks<std::string>;
//   fromChunks, toChunks, fromStrict, toStrict, mapChunks, append, concat   (LazyChunks.hpp)
//   packLazyText(List<char32_t>) -> LazyText     the characters in chunks of `packChunkCharacters`
//                                                (the last one shorter), each chunk read from the
//                                                list when the walk reaches it; a surrogate or a
//                                                value above U+10FFFF becomes U+FFFD
//   unpackLazyText(LazyText) -> List<char32_t>   the characters, decoded a chunk at a time as the
//                                                list is walked
//   decodeLatin1(ByteString) -> std::string      each byte as the character of the same code
//   decodeLatin1(LazyByteString) -> LazyText     the same, one text chunk per byte chunk, on demand
//
// Every chunk is well-formed UTF-8 (`fromChunks` and `fromStrict` replace each malformed byte by
// U+FFFD), so byte order is code-point order and a chunk boundary never splits a character.
//
// Records: `Eq` and `Ord` by content (LazyChunks.hpp); `Show` and `Read` as the `std::string` of
// the content (one chunk when read); `Hashable` exactly as that `std::string`, the host's
// String (each code point in turn as a word, then the number of code points as a word), so every
// chunking hashes alike; `NFData`, `Semigroup`, `Monoid` (LazyChunks.hpp); `IsString`, the
// characters in one chunk.
#pragma once

#include <string>
#include <string_view>

#include "platform/Text/ByteString.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Text/IsString.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Text/LazyChunks.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace platform {

using LazyText = LazyChunks<std::string>;

// Characters per chunk of `packLazyText`: a chunk holds at most 16 KiB.
inline constexpr Int packChunkCharacters = 4096;

LazyText packLazyText(const List<char32_t>& chars);
List<char32_t> unpackLazyText(const LazyText& text);

std::string decodeLatin1(const ByteString& bytes);
LazyText decodeLatin1(const LazyByteString& bytes);

template <>
struct Show<LazyText> : ShowDefaults<Show<LazyText>, LazyText> {
  static void showsPrec(int d, const LazyText& x, std::string& out);
};

template <>
struct Read<LazyText> : ReadDefaults<Read<LazyText>, LazyText> {
  static ReadPrec<LazyText> readPrec();
};

template <>
struct Hashable<LazyText> : HashableDefaults<Hashable<LazyText>, LazyText> {
  static Int hashWithSalt(Int salt, const LazyText& x);
};

template <>
struct IsString<LazyText> {
  static LazyText fromString(std::string_view s) { return fromStrict(std::string(s)); }
};

}  // namespace platform
