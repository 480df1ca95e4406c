// Data.Text.Lazy.Builder.Exactdec: decimal numbers written into a text builder.
//
// The characters are exactly the text of `Data::Exactdec::formatScientific` (ASCII: digits,
// '-', '.', 'e'); the digits, their rounding and the zero runs are computed once, when the
// builder is made, and every run of the builder appends the same text.
#pragma once

#include "Data/Exactdec.hpp"
#include "platform/Text/TextBuilder.hpp"

namespace Data::Text::Lazy::Builder::Exactdec {

using Data::Exactdec::Scientific;
using platform::FPFormat;
using platform::Int;
using platform::Maybe;

platform::TextBuilder formatScientificBuilder(FPFormat format, Maybe<Int> decimals, const Scientific& x);
// The text of `show`; a negative number is never put in parentheses.
platform::TextBuilder scientificBuilder(const Scientific& x);

}  // namespace Data::Text::Lazy::Builder::Exactdec
