// Data.Tintspace.CIE.Chromaticity: a point (x, y) of the CIE xy chromaticity diagram.
//
// `Chromaticity<T>` holds x and y, both always computed (`Chroma(x, y)` and `mkChromaticity`
// build it); z = (1 − x) − y is not stored. Equality compares x, then y, with T's `==` (so a
// NaN coordinate is unequal to itself); there is no ordering. The text form is
// "mkChromaticity x y", the coordinates printed and read by T at precedence 11, parenthesised
// above precedence 10 (any number of enclosing parentheses are read). The weighted combination
// (`affineCombo`) is in CIE.hpp. The channel-type rules of Chan.hpp hold.
//
// The library holds the `Show` and `Read` records compiled for double, float and `Rational`.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "Data/Tintspace/Chan.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Integer.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace Data::Tintspace::CIE::Chromaticity {

template <class T>
struct Chromaticity {
  T x;
  T y;

  // x first; y only when the x coordinates are equal.
  friend bool operator==(const Chromaticity& a, const Chromaticity& b)
    requires platform::IsEq<T>
  {
    return platform::Eq<T>::eq(a.x, b.x) && platform::Eq<T>::eq(a.y, b.y);
  }
};

template <class T>
Chromaticity<T> Chroma(const T& x, const T& y) {
  return {x, y};
}

template <class T>
Chromaticity<T> mkChromaticity(const T& x, const T& y) {
  return {x, y};
}

template <class T>
const T& chromaX(const Chromaticity<T>& c) {
  return c.x;
}

template <class T>
const T& chromaY(const Chromaticity<T>& c) {
  return c.y;
}

// (1 − x) − y.
template <platform::IsFractional T>
T chromaZ(const Chromaticity<T>& c) {
  using Num = platform::Num<T>;
  return Num::sub(Num::sub(Chan::detail::integer<T>(1), c.x), c.y);
}

// (x, y, z), z as `chromaZ` gives it (computed at once: it cannot fail).
template <platform::IsFractional T>
std::tuple<T, T, T> chromaCoords(const Chromaticity<T>& c) {
  return {c.x, c.y, chromaZ(c)};
}

// The same coordinates in U, each through its exact rational (NaN and infinities carried over
// between floating types, as `Chan::convert` does). Call as `chromaConvert<U>(c)`.
template <platform::IsFractional U, platform::IsReal T>
Chromaticity<U> chromaConvert(const Chromaticity<T>& c) {
  U x = Chan::detail::convertValue<U>(c.x);
  U y = Chan::detail::convertValue<U>(c.y);
  return {std::move(x), std::move(y)};
}

}  // namespace Data::Tintspace::CIE::Chromaticity

namespace platform {

template <IsShow T>
struct Show<::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>>
    : ShowDefaults<Show<::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>>,
                   ::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>> {
  static void showsPrec(int d, const ::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>& c, std::string& out) {
    showParen(d > 10, out, [&] {
      out.append("mkChromaticity ");
      Show<T>::showsPrec(11, c.x, out);
      out.push_back(' ');
      Show<T>::showsPrec(11, c.y, out);
    });
  }
};

template <IsRead T>
struct Read<::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>>
    : ReadDefaults<Read<::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>>,
                   ::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>> {
  static ReadPrec<::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>> readPrec() {
    return readData(readBinaryWith(readPrecOf<T>(), readPrecOf<T>(), "mkChromaticity", [](const T& x, const T& y) {
      return ::Data::Tintspace::CIE::Chromaticity::Chromaticity<T>{x, y};
    }));
  }
};

extern template struct Show<::Data::Tintspace::CIE::Chromaticity::Chromaticity<double>>;
extern template struct Show<::Data::Tintspace::CIE::Chromaticity::Chromaticity<float>>;
extern template struct Show<::Data::Tintspace::CIE::Chromaticity::Chromaticity<Rational>>;
extern template struct Read<::Data::Tintspace::CIE::Chromaticity::Chromaticity<double>>;
extern template struct Read<::Data::Tintspace::CIE::Chromaticity::Chromaticity<float>>;
extern template struct Read<::Data::Tintspace::CIE::Chromaticity::Chromaticity<Rational>>;

}  // namespace platform
