// Lazy byte strings: a list of non-empty `ByteString` chunks, produced on demand.
//
//   using LazyByteString = LazyChunks<ByteString>;
//   fromChunks, toChunks, fromStrict, toStrict, mapChunks, append, concat   (LazyChunks.hpp)
//   compareLength(x, n) -> Ordering   the length of x against n, forcing only the chunks it
//                                     needs: chunks are read until their total exceeds n (then
//                                     GT) or the chunks end (LT or EQ); no chunk after the one
//                                     that takes the total past n is made
//
// Records: `Eq` and `Ord` by content (LazyChunks.hpp); `Show` and `Read` as the strict byte
// string of the content (one chunk when read); `Hashable` exactly as that strict byte string
// (the bytes of each chunk in turn through `hashBytes`, then the total length as a word), so
// every chunking hashes alike; `NFData`, `Semigroup`, `Monoid` (LazyChunks.hpp); `IsString`,
// each character's low 8 bits in one chunk.
#pragma once

#include <string>
#include <string_view>

#include "platform/Text/ByteString.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Text/IsString.hpp"
#include "platform/Text/LazyChunks.hpp"
#include "platform/Ordering.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace platform {

using LazyByteString = LazyChunks<ByteString>;

Ordering compareLength(const LazyByteString& x, Int n);

template <>
struct Show<LazyByteString> : ShowDefaults<Show<LazyByteString>, LazyByteString> {
  static void showsPrec(int d, const LazyByteString& x, std::string& out);
};

template <>
struct Read<LazyByteString> : ReadDefaults<Read<LazyByteString>, LazyByteString> {
  static ReadPrec<LazyByteString> readPrec();
};

template <>
struct Hashable<LazyByteString> : HashableDefaults<Hashable<LazyByteString>, LazyByteString> {
  static Int hashWithSalt(Int salt, const LazyByteString& x);
};

template <>
struct IsString<LazyByteString> {
  static LazyByteString fromString(std::string_view s) { return fromStrict(IsString<ByteString>::fromString(s)); }
};

}  // namespace platform
