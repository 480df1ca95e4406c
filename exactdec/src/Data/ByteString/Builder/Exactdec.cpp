/*
 * Writes decimal numbers as text into a byte builder. ByteSink supplies the output calls that the
 * shared writeScientific drives, so the text itself is decided there and only the appending is
 * done here.
 */
#include "Data/ByteString/Builder/Exactdec.hpp"

#include "Data/Exactdec/Internal.hpp"

namespace Data::ByteString::Builder::Exactdec {

namespace {

struct ByteSink {
  platform::ByteStringBuilder& builder;

  void byte(char c) { builder.appendByte(static_cast<std::uint8_t>(c)); }
  void chars(std::string_view s) { builder.appendBytes(s); }
  // A count of zero or less appends nothing; cast to size_t, a negative one would become huge.
  void zeros(Int m) {
    if (m > 0) builder.appendByteString(platform::ByteString::replicate(static_cast<std::size_t>(m), '0'));
  }
  void decimal(Int n) { builder.appendIntDec(n); }
};

}  // namespace

platform::ByteStringBuilder formatScientificBuilder(FPFormat format, Maybe<Int> decimals, const Scientific& x) {
  platform::ByteStringBuilder builder;
  ByteSink sink{builder};
  Data::Exactdec::detail::writeScientific(sink, format, decimals, x);
  return builder;
}

platform::ByteStringBuilder scientificBuilder(const Scientific& x) {
  return formatScientificBuilder(FPFormat::Generic, platform::Nothing, x);
}

}  // namespace Data::ByteString::Builder::Exactdec
