// Data.Tintspace.SRGB: colours from and to the non-linear sRGB encoding of their channels.
//
// Three forms: channel values of T (nominally 0 to 1), bounded integers (in particular bytes),
// and the text "#" followed by six hexadecimal digits (written in lower case, read in either
// case). Constructors decode each channel with `invTransferFunction` into a linear `Colour`;
// views encode each linear channel with `transferFunction`. The channel-type rules of Chan.hpp
// hold: the constants are exact rationals taken into T by `fromRational` (0.0031308 =
// 7827/2500000, 12.92 = 323/25, 0.055 = 11/200, 2.4 = 12/5, 0.04045 = 809/20000).
//
// Costs: `sRGB24` at double or float reads a table of the 256 decoded byte values, built on the
// first call (the same values `sRGBBounded` computes). The library holds the conversions, the
// hexadecimal forms and the byte forms compiled for double and float.
//
// `sRGBSpace<T>()` is the sRGB gamut with these transfer functions, gamma 1 / (11/5).
//
// Errors: `sRGB24read` raises `ErrorCall` "Data.Tintspace.SRGB.sRGB24read: no parse" (with its
// call site) unless the whole text is an optional "#" and six hexadecimal digits;
// `sRGB24reads` answers nothing instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Data/Tintspace/Internal.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "Data/Tintspace/RGBSpace.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "platform/Maybe.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"

namespace Data::Tintspace::SRGB {

using Internal::Colour;

// What the transfer functions ask of the channel type.
template <class T>
concept OrdFloating = platform::IsOrd<T> && platform::IsFloating<T>;

// Linear to sRGB: 1 for exactly 1; 12.92 × x up to 0.0031308; else (1 + 0.055) × x^(1 / 2.4) − 0.055.
template <OrdFloating T>
T transferFunction(const T& x) {
  using Num = platform::Num<T>;
  using Internal::detail::exactConstant;
  const T one = Internal::detail::integer<T>(1);
  if (platform::Eq<T>::eq(x, one)) return one;
  if (platform::Ord<T>::le(x, exactConstant<T, 7827, 2500000>())) return Num::mul(exactConstant<T, 323, 25>(), x);
  const T offset = exactConstant<T, 11, 200>();
  const T exponent = platform::Fractional<T>::divide(one, exactConstant<T, 12, 5>());
  return Num::sub(Num::mul(Num::add(one, offset), platform::Floating<T>::pow(x, exponent)), offset);
}

// sRGB to linear: 1 for exactly 1; y / 12.92 up to 0.04045; else ((y + 0.055) / (1 + 0.055))^2.4.
template <OrdFloating T>
T invTransferFunction(const T& y) {
  using Num = platform::Num<T>;
  using Fractional = platform::Fractional<T>;
  using Internal::detail::exactConstant;
  const T one = Internal::detail::integer<T>(1);
  if (platform::Eq<T>::eq(y, one)) return one;
  if (platform::Ord<T>::le(y, exactConstant<T, 809, 20000>())) return Fractional::divide(y, exactConstant<T, 323, 25>());
  const T offset = exactConstant<T, 11, 200>();
  return platform::Floating<T>::pow(Fractional::divide(Num::add(y, offset), Num::add(one, offset)),
                                    exactConstant<T, 12, 5>());
}

// The colour of three sRGB channel values.
template <OrdFloating T>
Colour<T> sRGB(const T& r, const T& g, const T& b) {
  return Linear::rgb(invTransferFunction(r), invTransferFunction(g), invTransferFunction(b));
}

namespace detail {
// `invTransferFunction` of c / maxBound, both taken into T through their big integers.
template <OrdFloating T, platform::IsIntegral B>
  requires platform::IsBounded<B>
T decodeBounded(const B& c) {
  const T m = Internal::detail::boundIn<T, B, Internal::detail::Bound::Max>();
  return invTransferFunction(
      platform::Fractional<T>::divide(platform::Num<T>::fromInteger(platform::Integral<B>::toInteger(c)), m));
}

// The decoded values of the 256 bytes, built once per floating type.
template <OrdFloating T>
const std::array<T, 256>& decodedBytes() {
  static const std::array<T, 256> table = [] {
    std::array<T, 256> values{};
    for (unsigned b = 0; b < 256; ++b) values[b] = decodeBounded<T>(static_cast<std::uint8_t>(b));
    return values;
  }();
  return table;
}

template <OrdFloating T>
T decodeByte(std::uint8_t b) {
  if constexpr (platform::FloatingPoint<T>) {
    return decodedBytes<T>()[b];
  } else {
    return decodeBounded<T>(b);
  }
}

// "#rrggbb" in lower-case hexadecimal, appended to `out`.
void showHexBytes(const std::array<std::uint8_t, 3>& bytes, std::string& out);
// An optional "#" then three pairs of hexadecimal digits (either case) at the front of `text`,
// and the text after them.
platform::Maybe<std::pair<std::array<std::uint8_t, 3>, std::string_view>> readHexBytes(std::string_view text);
// Raises the "no parse" error of `sRGB24read`.
[[noreturn]] void raiseNoParse();
}  // namespace detail

// The colour of three sRGB channels of a bounded integral type B, each divided by maxBound
// (`minBound` takes no part). Call as `sRGBBounded<T>(r, g, b)`.
template <OrdFloating T, platform::IsIntegral B>
  requires platform::IsBounded<B>
Colour<T> sRGBBounded(const B& r, const B& g, const B& b) {
  return Linear::rgb(detail::decodeBounded<T>(r), detail::decodeBounded<T>(g), detail::decodeBounded<T>(b));
}

// `sRGBBounded` at bytes. Call as `sRGB24<T>(r, g, b)`. Flattened, so the table is found once.
template <OrdFloating T>
[[gnu::flatten]] Colour<T> sRGB24(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Linear::rgb(detail::decodeByte<T>(r), detail::decodeByte<T>(g), detail::decodeByte<T>(b));
}

// The sRGB channels of a colour.
template <OrdFloating T>
RGB::RGB<T> toSRGB(const Colour<T>& c) {
  return {transferFunction(c.red.value), transferFunction(c.green.value), transferFunction(c.blue.value)};
}

// Each channel as `quantize` of maxBound × its sRGB value: clamped to B's bounds, rounded half
// to even. Call as `toSRGBBounded<B>(c)`.
template <platform::IsIntegral B, platform::IsRealFrac T>
  requires platform::IsBounded<B> && OrdFloating<T>
RGB::RGB<B> toSRGBBounded(const Colour<T>& c) {
  const T m = Internal::detail::boundIn<T, B, Internal::detail::Bound::Max>();
  const auto encode = [&m](const T& v) {
    return Internal::quantize<B>(platform::Num<T>::mul(m, transferFunction(v)));
  };
  return {encode(c.red.value), encode(c.green.value), encode(c.blue.value)};
}

// `toSRGBBounded` at bytes.
template <platform::IsRealFrac T>
  requires OrdFloating<T>
RGB::RGB<std::uint8_t> toSRGB24(const Colour<T>& c) {
  return toSRGBBounded<std::uint8_t>(c);
}

// Appends "#rrggbb" (lower case, two digits a channel) of `toSRGB24` to `out`.
template <platform::IsRealFrac T>
  requires OrdFloating<T>
void sRGB24shows(const Colour<T>& c, std::string& out) {
  const RGB::RGB<std::uint8_t> bytes = toSRGB24(c);
  detail::showHexBytes({bytes.channelRed, bytes.channelGreen, bytes.channelBlue}, out);
}

template <platform::IsRealFrac T>
  requires OrdFloating<T>
std::string sRGB24show(const Colour<T>& c) {
  std::string out;
  sRGB24shows(c, out);
  return out;
}

// The colour of an optional "#" and six hexadecimal digits at the front of `text`, with the
// text after the sixth digit; nothing when the text does not start so.
template <OrdFloating T>
platform::Maybe<std::pair<Colour<T>, std::string_view>> sRGB24reads(std::string_view text) {
  const auto read = detail::readHexBytes(text);
  if (!read) return platform::Nothing;
  const auto& [bytes, rest] = *read;
  return std::pair{sRGB24<T>(bytes[0], bytes[1], bytes[2]), rest};
}

// The colour of a whole text "#rrggbb" or "rrggbb"; anything else raises `ErrorCall`
// "Data.Tintspace.SRGB.sRGB24read: no parse".
template <OrdFloating T>
Colour<T> sRGB24read(std::string_view text) {
  const auto read = sRGB24reads<T>(text);
  if (!read || !read->second.empty()) detail::raiseNoParse();
  return read->first;
}

// The space of the sRGB gamut and the sRGB transfer functions, gamma recip(11/5).
template <OrdFloating T>
RGBSpace::RGBSpace<T> sRGBSpace() {
  return {Linear::sRGBGamut(),
          {transferFunction<T>, invTransferFunction<T>,
           platform::Fractional<T>::recip(Internal::detail::exactConstant<T, 11, 5>())}};
}

// The library's instances at double and float: `TINTSPACE_SRGB_INSTANCES(extern, T)` declares
// them, the library defines them with an empty first argument.
#define TINTSPACE_SRGB_INSTANCES(EXTERN, T)                                                               \
  EXTERN template T transferFunction<T>(const T&);                                                        \
  EXTERN template T invTransferFunction<T>(const T&);                                                     \
  EXTERN template Colour<T> sRGB<T>(const T&, const T&, const T&);                                        \
  EXTERN template Colour<T> sRGB24<T>(std::uint8_t, std::uint8_t, std::uint8_t);                          \
  EXTERN template RGB::RGB<T> toSRGB<T>(const Colour<T>&);                                                \
  EXTERN template RGB::RGB<std::uint8_t> toSRGB24<T>(const Colour<T>&);                                   \
  EXTERN template void sRGB24shows<T>(const Colour<T>&, std::string&);                                    \
  EXTERN template std::string sRGB24show<T>(const Colour<T>&);                                            \
  EXTERN template platform::Maybe<std::pair<Colour<T>, std::string_view>> sRGB24reads<T>(std::string_view); \
  EXTERN template Colour<T> sRGB24read<T>(std::string_view);
TINTSPACE_SRGB_INSTANCES(extern, double)
TINTSPACE_SRGB_INSTANCES(extern, float)

}  // namespace Data::Tintspace::SRGB
