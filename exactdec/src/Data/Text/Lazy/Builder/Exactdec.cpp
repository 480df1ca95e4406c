/*
 * Gives numbers as text builders by running the shared layout over a sink that turns each piece
 * into an append.
 */
#include "Data/Text/Lazy/Builder/Exactdec.hpp"

#include "Data/Exactdec/Internal.hpp"

namespace Data::Text::Lazy::Builder::Exactdec {

namespace {

struct TextSink {
  platform::TextBuilder& builder;

  void byte(char c) { builder.appendChar(static_cast<char32_t>(c)); }
  void chars(std::string_view s) { builder.appendText(s); }
  void zeros(Int m) {
    // The layout may ask for a negative count: 12.5 has three digits, two before the point, and
    // asks for -1, which must not become a huge size.
    if (m > 0) builder.appendText(std::string(static_cast<std::size_t>(m), '0'));
  }
  void decimal(Int n) { builder.appendDecimal(n); }
};

}  // namespace

platform::TextBuilder formatScientificBuilder(FPFormat format, Maybe<Int> decimals, const Scientific& x) {
  platform::TextBuilder builder;
  TextSink sink{builder};
  Data::Exactdec::detail::writeScientific(sink, format, decimals, x);
  return builder;
}

platform::TextBuilder scientificBuilder(const Scientific& x) {
  return formatScientificBuilder(FPFormat::Generic, platform::Nothing, x);
}

}  // namespace Data::Text::Lazy::Builder::Exactdec
