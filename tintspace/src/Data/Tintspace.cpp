/*
 * Holds the two scanners that match the fixed words of a written colour, each returning the text
 * after the match or Nothing, and compiles Show and Read of both colour types at double and float.
 */
#include "Data/Tintspace.hpp"

#include "platform/Text/Unicode.hpp"

namespace Data::Tintspace::detail {

namespace {
// Characters of a constructor token: letters and digits of any script, '.', '_' and '\''.
bool isTokenCharacter(char32_t c) { return platform::isAlphaNum(c) || c == U'.' || c == U'_' || c == U'\''; }
}  // namespace

platform::Maybe<std::string_view> afterColourConstructor(std::string_view s) {
  s = platform::skipSpacesIn(s);
  const std::size_t length = platform::spanOf(isTokenCharacter, s);
  const std::string_view token = s.substr(0, length);
  // The whole token is measured before it is compared, so "rgb2" or "rgb.x" is refused instead of
  // matching on its first three letters.
  if (token != "rgb" && token != "Data.Tintspace.SRGB.Linear.rgb") return platform::Nothing;
  return s.substr(length);
}

platform::Maybe<std::string_view> afterWithOpacity(std::string_view s) {
  platform::Maybe<std::string_view> rest = platform::afterPunc(s, "`");
  // Each step runs only if the one before matched, so the first failure is carried through to the
  // result.
  if (rest) rest = platform::afterIdent(*rest, "withOpacity");
  if (rest) rest = platform::afterPunc(*rest, "`");
  return rest;
}

}  // namespace Data::Tintspace::detail

namespace platform {
template struct Show<Data::Tintspace::Colour<double>>;
template struct Show<Data::Tintspace::Colour<float>>;
template struct Show<Data::Tintspace::AlphaColour<double>>;
template struct Show<Data::Tintspace::AlphaColour<float>>;
template struct Read<Data::Tintspace::Colour<double>>;
template struct Read<Data::Tintspace::Colour<float>>;
template struct Read<Data::Tintspace::AlphaColour<double>>;
template struct Read<Data::Tintspace::AlphaColour<float>>;
}  // namespace platform
