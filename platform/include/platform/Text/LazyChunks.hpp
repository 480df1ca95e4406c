// Lazy byte strings and lazy text: a list of non-empty strict chunks produced on demand.
//
// `LazyChunks<Chunk>` is the one form behind both (Chunk is `ByteString` or UTF-8 `std::string`);
// LazyByteString.hpp and LazyText.hpp name them and add what belongs to each:
//   using LazyByteString = LazyChunks<ByteString>;
//   using LazyText       = LazyChunks<std::string>;
//
//   fromChunks(List<Chunk>)     the chunks in order, empty ones dropped, read as the result is
//                               walked (so the list may be unending); text chunks are made
//                               valid UTF-8 (each malformed byte becomes U+FFFD)
//   toChunks(x) / x.chunks()    the chunks, each non-empty
//   fromStrict(Chunk)           one chunk, or none for an empty value
//   toStrict(x)                 all chunks joined (forces them all)
//   mapChunks(f, x)             each chunk c replaced by f(c), as the result is walked; empty
//                               results are dropped, text results made valid UTF-8
//   append(x, y)                x's chunks, then y's; no chunk is copied or merged
//   concat(List<LazyChunks>)    all chunks of all values, read on demand
//
// Chunks are never merged or split unless an operation says so. The value itself holds its
// first chunk evaluated; every later chunk sits behind a deferred list tail and is made when a
// walk reaches it.
//
// Equality and ordering are by content, whatever the chunking: bytes compare as unsigned values,
// lexicographically (for valid UTF-8 that is the order of the code points). Comparing forces
// chunks only until the answer is known.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Text/ByteString.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace platform {

template <class Chunk>
concept ChunkType = std::same_as<Chunk, ByteString> || std::same_as<Chunk, std::string>;

namespace detail {

inline std::string_view bytesOf(const ByteString& chunk) noexcept { return chunk.view(); }
inline std::string_view bytesOf(const std::string& chunk) noexcept { return chunk; }

// The text with each byte that is not part of well-formed UTF-8 replaced by U+FFFD; the text
// itself, moved, when it is well-formed.
std::string validUtf8(std::string text);

inline ByteString validChunk(ByteString chunk) noexcept { return chunk; }
inline std::string validChunk(std::string chunk) { return validUtf8(std::move(chunk)); }

// f applied to each chunk, as the result is walked; empty results are dropped.
template <class In, class F>
auto nonEmptyChunks(F f, List<In> chunks) -> List<std::invoke_result_t<F&, const In&>> {
  using Out = std::invoke_result_t<F&, const In&>;
  for (; !chunks.null(); chunks = List<In>(chunks.tail())) {
    Out chunk = f(chunks.head());
    if (bytesOf(chunk).empty()) continue;
    return List<Out>::cons(std::move(chunk), Lazy<List<Out>>::defer([f, rest = chunks.lazyTail()] {
                             return nonEmptyChunks<In>(f, rest.force());
                           }));
  }
  return List<Out>();
}

template <class Chunk>
std::strong_ordering compareChunks(const List<Chunk>& a, const List<Chunk>& b) {
  auto x = a.begin(), y = b.begin();
  const auto end = a.end();
  std::size_t i = 0, j = 0;  // bytes of *x and *y compared so far
  while (x != end && y != end) {
    const std::string_view xs = bytesOf(*x).substr(i), ys = bytesOf(*y).substr(j);
    const std::size_t n = std::min(xs.size(), ys.size());
    if (const int order = xs.substr(0, n).compare(ys.substr(0, n)); order != 0) return order <=> 0;
    i += n, j += n;
    if (i == bytesOf(*x).size()) ++x, i = 0;
    if (j == bytesOf(*y).size()) ++y, j = 0;
  }
  if (x == end && y == end) return std::strong_ordering::equal;
  return x == end ? std::strong_ordering::less : std::strong_ordering::greater;
}

}  // namespace detail

template <ChunkType Chunk>
class LazyChunks {
 public:
  using chunk_type = Chunk;

  // The empty value: no chunks.
  LazyChunks() = default;

  static LazyChunks fromChunks(List<Chunk> chunks) {
    return LazyChunks(detail::nonEmptyChunks([](const Chunk& c) { return detail::validChunk(c); }, std::move(chunks)));
  }
  static LazyChunks fromStrict(Chunk chunk) {
    return fromChunks(List<Chunk>::cons(std::move(chunk), List<Chunk>()));
  }

  // f(c) for each chunk c; f returns a ByteString or a std::string.
  template <class F>
  auto mapChunks(F f) const {
    using Out = std::invoke_result_t<F&, const Chunk&>;
    return LazyChunks<Out>(
        detail::nonEmptyChunks([f = std::move(f)](const Chunk& c) { return detail::validChunk(Out(f(c))); }, chunks_));
  }

  // By value (a copy shares the cells), so that walking the chunks of a temporary is safe.
  List<Chunk> chunks() const noexcept { return chunks_; }
  bool null() const noexcept { return chunks_.null(); }

  static LazyChunks append(const LazyChunks& x, const LazyChunks& y) {
    return LazyChunks(platform::append(x.chunks_, Lazy<List<Chunk>>(y.chunks_)));
  }

  static LazyChunks concat(const List<LazyChunks>& xs) { return LazyChunks(concatChunks(xs)); }

  friend bool operator==(const LazyChunks& a, const LazyChunks& b) {
    return detail::compareChunks(a.chunks_, b.chunks_) == 0;
  }
  friend std::strong_ordering operator<=>(const LazyChunks& a, const LazyChunks& b) {
    return detail::compareChunks(a.chunks_, b.chunks_);
  }

 private:
  template <ChunkType>
  friend class LazyChunks;

  // Precondition: every chunk is non-empty (and, for text, valid UTF-8).
  explicit LazyChunks(List<Chunk> chunks) noexcept : chunks_(std::move(chunks)) {}

  static List<Chunk> concatChunks(List<LazyChunks> xs) {
    while (!xs.null() && xs.head().null()) xs = List<LazyChunks>(xs.tail());
    if (xs.null()) return List<Chunk>();
    return platform::append(xs.head().chunks_,
                            Lazy<List<Chunk>>::defer([rest = xs.lazyTail()] { return concatChunks(rest.force()); }));
  }

  List<Chunk> chunks_;
};

template <ChunkType Chunk>
LazyChunks<Chunk> fromChunks(List<Chunk> chunks) {
  return LazyChunks<Chunk>::fromChunks(std::move(chunks));
}

template <ChunkType Chunk>
List<Chunk> toChunks(const LazyChunks<Chunk>& x) noexcept {
  return x.chunks();
}

template <ChunkType Chunk>
LazyChunks<Chunk> fromStrict(Chunk chunk) {
  return LazyChunks<Chunk>::fromStrict(std::move(chunk));
}

template <ChunkType Chunk>
Chunk toStrict(const LazyChunks<Chunk>& x) {
  std::size_t size = 0;
  for (const Chunk& chunk : x.chunks()) size += detail::bytesOf(chunk).size();
  std::string bytes;
  bytes.reserve(size);
  for (const Chunk& chunk : x.chunks()) bytes.append(detail::bytesOf(chunk));
  return Chunk(std::move(bytes));
}

template <class F, ChunkType Chunk>
auto mapChunks(F f, const LazyChunks<Chunk>& x) {
  return x.mapChunks(std::move(f));
}

template <ChunkType Chunk>
LazyChunks<Chunk> append(const LazyChunks<Chunk>& x, const LazyChunks<Chunk>& y) {
  return LazyChunks<Chunk>::append(x, y);
}

template <ChunkType Chunk>
LazyChunks<Chunk> concat(const List<LazyChunks<Chunk>>& xs) {
  return LazyChunks<Chunk>::concat(xs);
}

// Appending; `mconcat` reads its list on demand, so an unending list of values concatenates.
template <ChunkType Chunk>
struct Semigroup<LazyChunks<Chunk>> : SemigroupDefaults<Semigroup<LazyChunks<Chunk>>, LazyChunks<Chunk>> {
  static LazyChunks<Chunk> append(const LazyChunks<Chunk>& x, const LazyChunks<Chunk>& y) {
    return LazyChunks<Chunk>::append(x, y);
  }
};

template <ChunkType Chunk>
struct Monoid<LazyChunks<Chunk>> : MonoidDefaults<Monoid<LazyChunks<Chunk>>, LazyChunks<Chunk>> {
  static LazyChunks<Chunk> mempty() { return {}; }
  static LazyChunks<Chunk> mconcat(const List<LazyChunks<Chunk>>& xs) { return LazyChunks<Chunk>::concat(xs); }
};

// Deep evaluation makes every chunk.
template <ChunkType Chunk>
struct NFData<LazyChunks<Chunk>> {
  static void rnf(const LazyChunks<Chunk>& x) { static_cast<void>(platform::length(x.chunks())); }
};

}  // namespace platform
