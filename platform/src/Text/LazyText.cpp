/*
 * Converts lazy text between chunks of UTF-8 and lists of characters, and shows, reads and hashes
 * it. Packing and unpacking finish one chunk and defer the rest, so a long or endless list is not
 * forced at once. The loops over a chunk decode it on its own, so a character must not be split
 * between two chunks.
 */
#include "platform/Text/LazyText.hpp"

#include <vector>

#include "LiteralWriter.hpp"
#include "platform/Text/Utf8.hpp"

namespace platform {

namespace {

// A character that is not ASCII and decodes from one byte is a malformed byte.
bool isMalformed(DecodedChar c) noexcept { return c.length == 1 && c.value >= 0x80; }

List<std::string> packChunks(const List<char32_t>& chars) {
  if (chars.null()) return {};
  std::string chunk;
  const List<char32_t>* at = &chars;
  for (Int n = 1;; ++n) {
    appendUtf8(at->head(), chunk);
    // The list is read no further than this chunk's last character.
    if (n == packChunkCharacters) {
      // The tail is captured unforced, so whether another character follows is found out only when
      // the next chunk is asked for. If the list ends exactly here, that call returns the empty
      // list and no empty chunk arises.
      return List<std::string>::cons(std::move(chunk), Lazy<List<std::string>>::defer([rest = at->lazyTail()] {
                                       return packChunks(rest.force());
                                     }));
    }
    at = &at->tail();
    if (at->null()) return List<std::string>::cons(std::move(chunk), List<std::string>());
  }
}

List<char32_t> unpackChunks(const List<std::string>& chunks) {
  if (chunks.null()) return {};
  std::vector<char32_t> chars;
  for (std::string_view rest = chunks.head(); !rest.empty();) {
    const DecodedChar c = decodeUtf8(rest);
    chars.push_back(c.value);
    rest.remove_prefix(c.length);
  }
  // The chunk's last character goes in first, in front of the deferred rest, and the loop below
  // adds the others from back to front. This needs a chunk with at least one character, since
  // back() has no meaning on an empty vector.
  List<char32_t> result = List<char32_t>::cons(
      chars.back(), Lazy<List<char32_t>>::defer([rest = chunks.lazyTail()] { return unpackChunks(rest.force()); }));
  for (std::size_t i = chars.size() - 1; i-- > 0;) result = List<char32_t>::cons(chars[i], std::move(result));
  return result;
}

}  // namespace

namespace detail {

std::string validUtf8(std::string text) {
  const std::string_view input = text;
  std::size_t wellFormed = 0;  // bytes before the first malformed one
  while (wellFormed < input.size()) {
    if (static_cast<unsigned char>(input[wellFormed]) < 0x80) {
      ++wellFormed;
      continue;
    }
    const DecodedChar c = decodeUtf8(input.substr(wellFormed));
    if (isMalformed(c)) break;
    wellFormed += c.length;
  }
  // Well-formed text is handed back without building a second string.
  if (wellFormed == input.size()) return text;

  std::string repaired(input.substr(0, wellFormed));
  for (std::string_view rest = input.substr(wellFormed); !rest.empty();) {
    const DecodedChar c = decodeUtf8(rest);
    // Malformed bytes are replaced one by one, so two in a row give two replacement characters.
    if (isMalformed(c)) appendUtf8(replacementChar, repaired);
    else repaired.append(rest.substr(0, c.length));
    rest.remove_prefix(c.length);
  }
  return repaired;
}

}  // namespace detail

LazyText packLazyText(const List<char32_t>& chars) { return fromChunks(packChunks(chars)); }

List<char32_t> unpackLazyText(const LazyText& text) { return unpackChunks(text.chunks()); }

std::string decodeLatin1(const ByteString& bytes) {
  std::string text;
  text.reserve(bytes.size());
  // A Latin-1 byte is its own character code. Bytes from 0x80 take two bytes in UTF-8 (0xE9
  // becomes 0xC3 0xA9), so the size reserved above is a lower bound.
  for (const char byte : bytes.view()) appendUtf8(static_cast<unsigned char>(byte), text);
  return text;
}

LazyText decodeLatin1(const LazyByteString& bytes) {
  return bytes.mapChunks([](const ByteString& chunk) { return decodeLatin1(chunk); });
}

void Show<LazyText>::showsPrec(int, const LazyText& x, std::string& out) {
  detail::LiteralWriter literal(out);
  for (const std::string& chunk : x.chunks()) {
    for (std::string_view rest = chunk; !rest.empty();) {
      const DecodedChar c = decodeUtf8(rest);
      literal.put(c.value);
      rest.remove_prefix(c.length);
    }
  }
  literal.finish();
}

ReadPrec<LazyText> Read<LazyText>::readPrec() {
  return Read<std::string>::readPrec().map([](std::string text) { return fromStrict(std::move(text)); });
}

Int Hashable<LazyText>::hashWithSalt(Int salt, const LazyText& x) {
  // Characters are hashed singly and their count comes last, so the same text gives the same hash
  // however it is divided into chunks.
  Word count = 0;
  for (const std::string& chunk : x.chunks()) {
    for (std::string_view rest = chunk; !rest.empty(); ++count) {
      const DecodedChar c = decodeUtf8(rest);
      salt = hashWord(salt, c.value);
      rest.remove_prefix(c.length);
    }
  }
  return hashWord(salt, count);
}

}  // namespace platform
