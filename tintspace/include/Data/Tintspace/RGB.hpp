// Data.Tintspace.RGB: a triple of red, green and blue values of one type.
//
// `RGB<T>` is the exchange format between colours and the coordinates of any RGB space: it
// carries no colour space and no range, and nothing checks its values. It is not `Colour`
// (whose constructor is also called `RGB`, in Internal.hpp): a colour always holds linear
// sRGB channels, a triple whatever its maker puts in. The channel-type rules of Chan.hpp hold.
//
// Records: `Eq` (red, green, blue in order, stopping at the first difference), `Show` and
// `Read` in record syntax ("RGB {channelRed = 1, channelGreen = 2, channelBlue = 3}"), and
// `Functor`/`Applicative` of the tag `RGB_` (channel by channel, red first). The library holds
// `hslsv`, `Show` and `Read` compiled for double and float.
//
// Gamuts: `RGBGamut` holds the chromaticities of three primaries and of the white point as exact
// rationals. `rgb2xyz` gives the exact matrix from the gamut's linear RGB to CIE XYZ (white at
// Y = 1), `xyz2rgb` its exact inverse; both are computed afresh at each call, every entry at
// once, so a degenerate gamut (white point with y = 0, collinear primaries) throws
// `ArithException` "Ratio has zero denominator" at the call. Records: `Eq` (coordinates in
// order, stopping at the first difference), `Show` and `Read` of "mkRGBGamut (RGB {…}) (…)":
// the primaries by the triple's record form at precedence 11, the white point at 11.
//
// `hslsv` returns its five results as separately deferred values: asking for one computes only
// what that one needs, so over exact rationals a component whose formula does not divide by
// zero never fails.
#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

#include "Data/Tintspace/CIE/Chromaticity.hpp"
#include "Data/Tintspace/Chan.hpp"
#include "Data/Tintspace/Matrix.hpp"

namespace Data::Tintspace::RGB {

template <class T>
struct RGB {
  using value_type = T;
  T channelRed;
  T channelGreen;
  T channelBlue;

  friend bool operator==(const RGB& a, const RGB& b)
    requires platform::IsEq<T>
  {
    using Eq = platform::Eq<T>;
    return Eq::eq(a.channelRed, b.channelRed) && Eq::eq(a.channelGreen, b.channelGreen) &&
           Eq::eq(a.channelBlue, b.channelBlue);
  }
};

struct RGB_ {
  template <class T>
  using apply = RGB<T>;
  template <class FA>
  using arg = typename FA::value_type;
};

namespace detail {
// A value, or the value of a deferred one.
template <class A>
const A& valueOf(const A& x) {
  return x;
}
template <class A>
const A& valueOf(const platform::Lazy<A>& x) {
  return x.force();
}
}  // namespace detail

// f applied to the deferred triple of red, green and blue: the triple (and any of its
// arguments passed as `Lazy`) is computed only when f forces it.
template <class F, class R, class G, class B, class T = platform::Undeferred<R>>
  requires std::same_as<T, platform::Undeferred<G>> && std::same_as<T, platform::Undeferred<B>>
auto curryRGB(F f, R red, G green, B blue) {
  return f(platform::Lazy<RGB<T>>::defer([red = std::move(red), green = std::move(green), blue = std::move(blue)] {
    return RGB<T>{detail::valueOf(red), detail::valueOf(green), detail::valueOf(blue)};
  }));
}

// f applied to red, green and blue.
template <class F, class T>
auto uncurryRGB(F f, const RGB<T>& t) {
  return f(t.channelRed, t.channelGreen, t.channelBlue);
}

// Hue (degrees), HSL saturation, lightness, HSV saturation and value of a triple, each
// deferred. Grey triples (maximum == minimum) give (0, 0, mx, 0, mx) without dividing. Ties
// for the maximum go to the first of red, green, blue; a triple in which no channel equals the
// maximum (a floating NaN) gets the hue formula of blue.
template <platform::IsFractional T>
  requires platform::IsOrd<T>
std::tuple<platform::Lazy<T>, platform::Lazy<T>, platform::Lazy<T>, platform::Lazy<T>, platform::Lazy<T>> hslsv(
    const RGB<T>& t) {
  using platform::Lazy;
  using Ord = platform::Ord<T>;
  using Num = platform::Num<T>;
  using Fractional = platform::Fractional<T>;
  using Chan::detail::integer;
  const T mx = Ord::max(Ord::max(t.channelRed, t.channelGreen), t.channelBlue);
  const T mn = Ord::min(Ord::min(t.channelRed, t.channelGreen), t.channelBlue);
  if (platform::Eq<T>::eq(mx, mn)) return {integer<T>(0), integer<T>(0), mx, integer<T>(0), mx};

  const Lazy<T> lightness = Lazy<T>::defer([mx, mn] { return Fractional::divide(Num::add(mx, mn), integer<T>(2)); });
  const Lazy<T> saturationHSL = Lazy<T>::defer([mx, mn, lightness] {
    const T half = Fractional::fromRational(platform::ratio(platform::Integer(1), platform::Integer(2)));
    if (Ord::le(lightness.force(), half)) return Fractional::divide(Num::sub(mx, mn), Num::add(mx, mn));
    return Fractional::divide(Num::sub(mx, mn), Num::sub(integer<T>(2), Num::add(mx, mn)));
  });
  const Lazy<T> saturationHSV = Lazy<T>::defer([mx, mn] { return Fractional::divide(Num::sub(mx, mn), mx); });
  const Lazy<T> hue = Lazy<T>::defer([t, mx, mn] {
    // The leading channel's position o and the two channels y, z that follow it in r, g, b, r, g.
    const auto [o, y, z] = platform::Eq<T>::eq(mx, t.channelRed)     ? std::tuple(0L, t.channelGreen, t.channelBlue)
                           : platform::Eq<T>::eq(mx, t.channelGreen) ? std::tuple(1L, t.channelBlue, t.channelRed)
                                                                     : std::tuple(2L, t.channelRed, t.channelGreen);
    const T h0 = Num::add(Fractional::divide(Num::mul(integer<T>(60), Num::sub(y, z)), Num::sub(mx, mn)),
                          Num::mul(integer<T>(120), integer<T>(o)));
    return Ord::lt(h0, integer<T>(0)) ? Num::add(h0, integer<T>(360)) : h0;
  });
  return {hue, saturationHSL, lightness, saturationHSV, mx};
}

// The first result of `hslsv`.
template <platform::IsFractional T>
  requires platform::IsOrd<T>
T hue(const RGB<T>& t) {
  return std::get<0>(hslsv(t)).force();
}

// x modulo one: the fraction f of x (truncated toward zero, with x's sign), plus 1 when
// f < 0. For binary floating point the result lies in [0, 1]: f + 1 may round to 1.
template <platform::IsRealFrac T>
T mod1(const T& x) {
  // The whole part is discarded; for the platform's floating types its type does not change
  // the fraction, so a machine integer spares building a big one.
  using Whole = std::conditional_t<platform::FloatingPoint<T>, platform::Int, platform::Integer>;
  const T fraction = platform::RealFrac<T>::template properFraction<Whole>(x).second;
  using Chan::detail::integer;
  return platform::Ord<T>::lt(fraction, integer<T>(0)) ? platform::Num<T>::add(fraction, integer<T>(1)) : fraction;
}

// ---- Gamuts --------------------------------------------------------------------------------

using CIE::Chromaticity::Chromaticity;

struct RGBGamut {
  RGB<Chromaticity<platform::Rational>> primaries;
  Chromaticity<platform::Rational> whitePoint;

  friend bool operator==(const RGBGamut&, const RGBGamut&) = default;
};

inline RGBGamut mkRGBGamut(const RGB<Chromaticity<platform::Rational>>& primaries,
                           const Chromaticity<platform::Rational>& whitePoint) {
  return {primaries, whitePoint};
}

// The columns are the (x, y, z) coordinates of the red, green and blue primaries, z = (1 − x) − y.
template <platform::IsFractional T>
Matrix::Matrix<T> primaryMatrix(const RGB<Chromaticity<T>>& p) {
  const Chromaticity<T>& r = p.channelRed;
  const Chromaticity<T>& g = p.channelGreen;
  const Chromaticity<T>& b = p.channelBlue;
  return {{r.x, g.x, b.x}, {r.y, g.y, b.y}, {CIE::Chromaticity::chromaZ(r), CIE::Chromaticity::chromaZ(g), CIE::Chromaticity::chromaZ(b)}};
}

// M · diag(M⁻¹ · W), M the primary matrix and W = [xw / yw, 1, zw / yw] the white point.
Matrix::Matrix<platform::Rational> rgb2xyz(const RGBGamut& gamut);

// The inverse of `rgb2xyz`.
Matrix::Matrix<platform::Rational> xyz2rgb(const RGBGamut& gamut);

}  // namespace Data::Tintspace::RGB

namespace platform {

template <class T>
struct TagOfImpl<::Data::Tintspace::RGB::RGB<T>> {
  using type = ::Data::Tintspace::RGB::RGB_;
};

template <>
struct Functor<::Data::Tintspace::RGB::RGB_> : FunctorDefaults<Functor<::Data::Tintspace::RGB::RGB_>> {
  template <class F, class A>
  static ::Data::Tintspace::RGB::RGB<ResultOf<F, A>> fmap(F f, const ::Data::Tintspace::RGB::RGB<A>& t) {
    return {f(t.channelRed), f(t.channelGreen), f(t.channelBlue)};
  }
  template <class B, class A>
  static ::Data::Tintspace::RGB::RGB<B> replace(const B& x, const ::Data::Tintspace::RGB::RGB<A>&) {
    return {x, x, x};
  }
};

template <>
struct Applicative<::Data::Tintspace::RGB::RGB_>
    : ApplicativeDefaults<Applicative<::Data::Tintspace::RGB::RGB_>, ::Data::Tintspace::RGB::RGB_> {
  template <class A>
  static ::Data::Tintspace::RGB::RGB<A> pure(const A& x) {
    return {x, x, x};
  }
  template <class F, class A>
  static ::Data::Tintspace::RGB::RGB<ResultOf<F, A>> ap(const ::Data::Tintspace::RGB::RGB<F>& fs,
                                                      const ::Data::Tintspace::RGB::RGB<A>& xs) {
    return {fs.channelRed(xs.channelRed), fs.channelGreen(xs.channelGreen), fs.channelBlue(xs.channelBlue)};
  }
  template <class F, class A, class B>
  static ::Data::Tintspace::RGB::RGB<ResultOf<F, A, B>> liftA2(F f, const ::Data::Tintspace::RGB::RGB<A>& a,
                                                             const ::Data::Tintspace::RGB::RGB<B>& b) {
    return {f(a.channelRed, b.channelRed), f(a.channelGreen, b.channelGreen), f(a.channelBlue, b.channelBlue)};
  }
  // `*>`: the second triple.
  template <class A, class B>
  static ::Data::Tintspace::RGB::RGB<B> then(const ::Data::Tintspace::RGB::RGB<A>&, const ::Data::Tintspace::RGB::RGB<B>& b) {
    return b;
  }
  // `<*`: the first triple.
  template <class A, class B>
  static ::Data::Tintspace::RGB::RGB<A> before(const ::Data::Tintspace::RGB::RGB<A>& a, const ::Data::Tintspace::RGB::RGB<B>&) {
    return a;
  }
};

// "RGB {channelRed = r, channelGreen = g, channelBlue = b}", the values at precedence 0;
// parenthesised from precedence 11.
template <IsShow T>
struct Show<::Data::Tintspace::RGB::RGB<T>> : ShowDefaults<Show<::Data::Tintspace::RGB::RGB<T>>, ::Data::Tintspace::RGB::RGB<T>> {
  static void showsPrec(int d, const ::Data::Tintspace::RGB::RGB<T>& t, std::string& out) {
    showsRecord(d, "RGB", out, showField("channelRed", t.channelRed), showField("channelGreen", t.channelGreen),
                showField("channelBlue", t.channelBlue));
  }
};

// The record form, fields in order, all present; any number of enclosing parentheses; no
// reading above precedence 11.
template <IsRead T>
struct Read<::Data::Tintspace::RGB::RGB<T>> : ReadDefaults<Read<::Data::Tintspace::RGB::RGB<T>>, ::Data::Tintspace::RGB::RGB<T>> {
  static ReadPrec<::Data::Tintspace::RGB::RGB<T>> readPrec() {
    return readRecord(
        "RGB", [](T r, T g, T b) { return ::Data::Tintspace::RGB::RGB<T>{std::move(r), std::move(g), std::move(b)}; },
        readField<T>("channelRed"), readField<T>("channelGreen"), readField<T>("channelBlue"));
  }
};

// "mkRGBGamut " then the primaries and the white point at precedence 11; parenthesised above 10.
template <>
struct Show<::Data::Tintspace::RGB::RGBGamut> : ShowDefaults<Show<::Data::Tintspace::RGB::RGBGamut>, ::Data::Tintspace::RGB::RGBGamut> {
  static void showsPrec(int d, const ::Data::Tintspace::RGB::RGBGamut& g, std::string& out);
};

// The printed form, any number of enclosing parentheses (at least one above precedence 10).
template <>
struct Read<::Data::Tintspace::RGB::RGBGamut> : ReadDefaults<Read<::Data::Tintspace::RGB::RGBGamut>, ::Data::Tintspace::RGB::RGBGamut> {
  static ReadPrec<::Data::Tintspace::RGB::RGBGamut> readPrec();
};

extern template struct Show<::Data::Tintspace::RGB::RGB<double>>;
extern template struct Show<::Data::Tintspace::RGB::RGB<float>>;
extern template struct Read<::Data::Tintspace::RGB::RGB<double>>;
extern template struct Read<::Data::Tintspace::RGB::RGB<float>>;

}  // namespace platform

namespace Data::Tintspace::RGB {
extern template std::tuple<platform::Lazy<double>, platform::Lazy<double>, platform::Lazy<double>,
                           platform::Lazy<double>, platform::Lazy<double>>
hslsv<double>(const RGB<double>&);
extern template std::tuple<platform::Lazy<float>, platform::Lazy<float>, platform::Lazy<float>, platform::Lazy<float>,
                           platform::Lazy<float>>
hslsv<float>(const RGB<float>&);
extern template Matrix::Matrix<double> primaryMatrix<double>(const RGB<Chromaticity<double>>&);
extern template Matrix::Matrix<float> primaryMatrix<float>(const RGB<Chromaticity<float>>&);
extern template Matrix::Matrix<platform::Rational> primaryMatrix<platform::Rational>(
    const RGB<Chromaticity<platform::Rational>>&);
}  // namespace Data::Tintspace::RGB
