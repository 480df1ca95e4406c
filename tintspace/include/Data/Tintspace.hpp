// Data.Tintspace: colours and alpha colours, with their printed and read text forms.
//
// The public face of Internal.hpp (the value types, compositing, blending, conversions; see
// Chan.hpp for the channel-type rules the whole library keeps) and the `Show` and `Read`
// records of `Colour` and `AlphaColour`:
// - a colour prints as "Data.Tintspace.SRGB.Linear.rgb r g b", its linear channels printed by
//   T at precedence 11; parenthesised above precedence 10;
// - an alpha colour whose alpha equals 0 prints as "transparent" (never parenthesised, the
//   reciprocal never formed); any other as "c `withOpacity` a", c the colour with the alpha
//   divided out (at precedence 10) and a the alpha (at 10); parenthesised above precedence 9;
// - reading accepts these forms back, the constructor also as "rgb", any number of enclosing
//   parentheses (required above precedence 10 for a colour, 9 for the `withOpacity` form), and
//   "transparent" at any precedence without parentheses. Every reading is returned: the
//   "transparent" reading first, then those of the `withOpacity` form.
// The library holds these records compiled for double and float.
#pragma once

#include <string>
#include <string_view>

#include "Data/Tintspace/Internal.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Maybe.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/ReadP.hpp"
#include "platform/Text/Show.hpp"

namespace Data::Tintspace {

using Internal::affineCombo;
using Internal::alphaChannel;
using Internal::AlphaColour;
using Internal::AlphaColour_;
using Internal::alphaColourConvert;
using Internal::atop;
using Internal::black;
using Internal::blend;
using Internal::Colour;
using Internal::Colour_;
using Internal::colourConvert;
using Internal::ColourOps;
using Internal::darken;
using Internal::dissolve;
using Internal::IsAffineSpace;
using Internal::IsColourOps;
using Internal::opaque;
using Internal::over;
using Internal::transparent;
using Internal::withOpacity;

namespace detail {
// The text after the constructor token of a colour form ("rgb" or
// "Data.Tintspace.SRGB.Linear.rgb", after white space), if `s` starts with one.
platform::Maybe<std::string_view> afterColourConstructor(std::string_view s);
// The text after the tokens "`", "withOpacity" and "`", if `s` starts with them.
platform::Maybe<std::string_view> afterWithOpacity(std::string_view s);
}  // namespace detail

}  // namespace Data::Tintspace

namespace platform {

template <IsShow T>
struct Show<::Data::Tintspace::Colour<T>> : ShowDefaults<Show<::Data::Tintspace::Colour<T>>, ::Data::Tintspace::Colour<T>> {
  static void showsPrec(int d, const ::Data::Tintspace::Colour<T>& c, std::string& out) {
    showParen(d > 10, out, [&] {
      out.append("Data.Tintspace.SRGB.Linear.rgb ");
      Show<T>::showsPrec(11, c.red.value, out);
      out.push_back(' ');
      Show<T>::showsPrec(11, c.green.value, out);
      out.push_back(' ');
      Show<T>::showsPrec(11, c.blue.value, out);
    });
  }
};

template <class T>
  requires IsFractional<T> && IsShow<T> && IsEq<T>
struct Show<::Data::Tintspace::AlphaColour<T>>
    : ShowDefaults<Show<::Data::Tintspace::AlphaColour<T>>, ::Data::Tintspace::AlphaColour<T>> {
  static void showsPrec(int d, const ::Data::Tintspace::AlphaColour<T>& x, std::string& out) {
    const T& alpha = x.alpha.value;
    if (Eq<T>::eq(alpha, ::Data::Tintspace::Chan::detail::integer<T>(0))) {
      out.append("transparent");
      return;
    }
    showParen(d > 9, out, [&] {
      Show<::Data::Tintspace::Colour<T>>::showsPrec(10, ::Data::Tintspace::Internal::colourChannel(x), out);
      out.append(" `withOpacity` ");
      Show<T>::showsPrec(10, alpha, out);
    });
  }
};

template <IsRead T>
struct Read<::Data::Tintspace::Colour<T>> : ReadDefaults<Read<::Data::Tintspace::Colour<T>>, ::Data::Tintspace::Colour<T>> {
  static ReadPrec<::Data::Tintspace::Colour<T>> readPrec() {
    using Colour = ::Data::Tintspace::Colour<T>;
    return readData(ReadPrec<Colour>([](int, std::string_view s) {
      Parses<Colour> out;
      const Maybe<std::string_view> rest = ::Data::Tintspace::detail::afterColourConstructor(s);
      if (!rest) return out;
      const ReadPrec<T> channel = readPrecOf<T>();
      for (auto& [r, afterRed] : runNested(channel, 11, *rest)) {
        for (auto& [g, afterGreen] : runNested(channel, 11, afterRed)) {
          for (auto& [b, afterBlue] : runNested(channel, 11, afterGreen)) out.emplace_back(Colour{{r}, {g}, {b}}, afterBlue);
        }
      }
      return out;
    }));
  }
};

template <class T>
  requires IsFractional<T> && IsRead<T>
struct Read<::Data::Tintspace::AlphaColour<T>>
    : ReadDefaults<Read<::Data::Tintspace::AlphaColour<T>>, ::Data::Tintspace::AlphaColour<T>> {
  static ReadPrec<::Data::Tintspace::AlphaColour<T>> readPrec() {
    using AlphaColour = ::Data::Tintspace::AlphaColour<T>;
    using Colour = ::Data::Tintspace::Colour<T>;
    const ReadPrec<AlphaColour> withOpacityForm([](int, std::string_view s) {
      Parses<AlphaColour> out;
      for (auto& [colour, afterColour] : runNested(readPrecOf<Colour>(), 10, s)) {
        const Maybe<std::string_view> rest = ::Data::Tintspace::detail::afterWithOpacity(afterColour);
        if (!rest) continue;
        for (auto& [alpha, afterAlpha] : runNested(readPrecOf<T>(), 10, *rest)) {
          out.emplace_back(::Data::Tintspace::withOpacity(colour, alpha), afterAlpha);
        }
      }
      return out;
    });
    return alt(readNullary("transparent", ::Data::Tintspace::transparent<T>()), parens(readp::prec(9, withOpacityForm)));
  }
};

extern template struct Show<::Data::Tintspace::Colour<double>>;
extern template struct Show<::Data::Tintspace::Colour<float>>;
extern template struct Show<::Data::Tintspace::AlphaColour<double>>;
extern template struct Show<::Data::Tintspace::AlphaColour<float>>;
extern template struct Read<::Data::Tintspace::Colour<double>>;
extern template struct Read<::Data::Tintspace::Colour<float>>;
extern template struct Read<::Data::Tintspace::AlphaColour<double>>;
extern template struct Read<::Data::Tintspace::AlphaColour<float>>;

}  // namespace platform
