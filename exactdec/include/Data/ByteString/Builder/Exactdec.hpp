// Data.ByteString.Builder.Exactdec: decimal numbers written into a byte-string builder.
//
// The bytes are, character for character, the text of `Data::Exactdec::formatScientific`
// (ASCII: digits, '-', '.', 'e'); the digits, their rounding and the zero runs are computed
// once, when the builder is made, and every run of the builder appends the same bytes.
#pragma once

#include "Data/Exactdec.hpp"
#include "platform/Text/ByteString.hpp"

namespace Data::ByteString::Builder::Exactdec {

using Data::Exactdec::Scientific;
using platform::FPFormat;
using platform::Int;
using platform::Maybe;

platform::ByteStringBuilder formatScientificBuilder(FPFormat format, Maybe<Int> decimals, const Scientific& x);
// The text of `show`; a negative number is never put in parentheses.
platform::ByteStringBuilder scientificBuilder(const Scientific& x);

}  // namespace Data::ByteString::Builder::Exactdec
