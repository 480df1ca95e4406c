// Data.Tintspace.SRGB.Linear: colours from and to their linear sRGB channels, unchanged (no
// transfer function, no clamping). `rgb` and `toRGB` ask `Num` of the channel type and use
// nothing of it; the channel-type rules of Chan.hpp hold. `sRGBGamut()` is the gamut of sRGB
// (primaries (0.64, 0.33), (0.30, 0.60), (0.15, 0.06), white point D65), built on first use.
#pragma once

#include "Data/Tintspace/Internal.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "platform/Numbers/Numeric.hpp"

namespace Data::Tintspace::SRGB::Linear {

// The colour whose linear red, green and blue channels are r, g and b.
template <platform::IsNum T>
Internal::Colour<T> rgb(const T& r, const T& g, const T& b) {
  return {{r}, {g}, {b}};
}

// The triple of a colour's linear channels.
template <platform::IsNum T>
RGB::RGB<T> toRGB(const Internal::Colour<T>& c) {
  return {c.red.value, c.green.value, c.blue.value};
}

// The sRGB gamut, exact.
const RGB::RGBGamut& sRGBGamut();

}  // namespace Data::Tintspace::SRGB::Linear
