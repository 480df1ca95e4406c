/*
 * Works through lazy byte strings chunk by chunk, without joining them into one buffer.
 * compareLength stops at the first chunk that settles the answer, while showing and hashing go
 * through to the end. Reading uses the strict reader and wraps its result.
 */
#include "platform/Text/LazyByteString.hpp"

#include "LiteralWriter.hpp"

namespace platform {

Ordering compareLength(const LazyByteString& x, Int n) {
  // A negative n has to be handled before the cast, which would turn it into a huge size.
  if (n < 0) return Ordering::GT;
  auto remaining = static_cast<std::size_t>(n);
  // Advancing the iterator makes the next chunk, so it happens only while the total is ≤ n.
  const List<ByteString> chunks = x.chunks();
  for (auto chunk = chunks.begin(); chunk != chunks.end(); ++chunk) {
    // With n = 5 and chunks of 3 and 4 bytes, remaining is 2 at the second chunk, and 4 > 2 gives
    // GT before the subtraction could wrap.
    if (chunk->size() > remaining) return Ordering::GT;
    remaining -= chunk->size();
  }
  return remaining == 0 ? Ordering::EQ : Ordering::LT;
}

void Show<LazyByteString>::showsPrec(int, const LazyByteString& x, std::string& out) {
  detail::LiteralWriter literal(out);
  for (const ByteString& chunk : x.chunks()) {
    for (const char byte : chunk.view()) literal.put(static_cast<unsigned char>(byte));
  }
  literal.finish();
}

ReadPrec<LazyByteString> Read<LazyByteString>::readPrec() {
  return Read<ByteString>::readPrec().map([](ByteString bytes) { return fromStrict(std::move(bytes)); });
}

Int Hashable<LazyByteString>::hashWithSalt(Int salt, const LazyByteString& x) {
  Word length = 0;
  for (const ByteString& chunk : x.chunks()) {
    salt = hashBytes(salt, chunk.view().data(), chunk.size());
    length += chunk.size();
  }
  return hashWord(salt, length);
}

}  // namespace platform
