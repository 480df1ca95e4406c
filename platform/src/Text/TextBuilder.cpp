/*
 * Appends characters and decimal numbers to the builder's own string, returning the builder so
 * that calls can be chained.
 */
#include "platform/Text/TextBuilder.hpp"

#include <charconv>

#include "platform/Text/Utf8.hpp"

namespace platform {

TextBuilder& TextBuilder::appendChar(char32_t c) {
  appendUtf8(c, text_);
  return *this;
}

TextBuilder& TextBuilder::appendDecimal(Int n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return appendText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

TextBuilder& TextBuilder::appendDecimal(const Integer& n) {
  const std::size_t start = text_.size();
  // `mpz_sizeinbase` leaves out the sign and terminator, hence the 2; the final resize trims
  // whatever was not used.
  text_.resize(start + mpz_sizeinbase(n.get_mpz_t(), 10) + 2);
  mpz_get_str(text_.data() + start, 10, n.get_mpz_t());
  text_.resize(start + std::char_traits<char>::length(text_.data() + start));
  return *this;
}

}  // namespace platform
