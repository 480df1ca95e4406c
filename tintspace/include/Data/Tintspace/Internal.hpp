// Data.Tintspace.Internal: colours, alpha colours, compositing and weighted combination.
//
// `Colour<T>` holds three linear-light channels with the sRGB primaries and white point,
// (0, 0, 0) black and (1, 1, 1) white; `AlphaColour<T>` holds a colour premultiplied by its
// opacity, and the opacity. Both are plain values whose fields are always computed; nothing
// checks or clamps a channel (see Chan.hpp for the channel-type rules every operation keeps).
//
// Interfaces:
// - `ColourOps<Kind>` over the kinds `Colour_` and `AlphaColour_`: `over` (an alpha colour
//   composited over a value of the kind, the first argument on top) and `darken` (the colour
//   channels scaled). The free `over`/`darken` pick the record from the argument's kind.
// - `affineCombo(pairs, base)`: one function per kind (no record), found by argument-dependent
//   lookup, so that `blend` also serves kinds declared elsewhere (chromaticities). `pairs` is
//   any forward range of `std::pair<T, Value>`.
// - `platform::Semigroup`/`Monoid` for both kinds: `<>` adds colours and composites alpha
//   colours (left on top); `sconcat` nests to the right; `stimes` is the platform's default;
//   `mconcat` sums colour channels from the left and composites alpha colours over
//   `transparent`.
//
// `quantize` clamps to the bounds of its bounded integral result and rounds half to even by
// the source's `RealFrac`; an unordered source value (a NaN) gives the lower bound.
#pragma once

#include <array>
#include <concepts>
#include <ranges>
#include <utility>
#include <vector>

#include "Data/Tintspace/Chan.hpp"
#include "platform/Hkt.hpp"
#include "platform/Integer.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace Data::Tintspace::Internal {

// Channel tags: each type has one value and carries no data.
struct Red {};
struct Green {};
struct Blue {};
struct Alpha {};

// A colour of linear light (constructor `RGB`).
template <class T>
struct Colour {
  Chan::Chan<Red, T> red;
  Chan::Chan<Green, T> green;
  Chan::Chan<Blue, T> blue;

  // Red, then green, then blue, stopping at the first unequal channel.
  friend bool operator==(const Colour&, const Colour&) = default;
};

// A colour premultiplied by its opacity, and the opacity (constructor `RGBA`).
template <class T>
struct AlphaColour {
  Colour<T> colour;
  Chan::Chan<Alpha, T> alpha;

  // The stored channels and the alpha in order; fully transparent values are not special.
  friend bool operator==(const AlphaColour&, const AlphaColour&) = default;
};

template <class T>
Colour<T> RGB(const Chan::Chan<Red, T>& red, const Chan::Chan<Green, T>& green, const Chan::Chan<Blue, T>& blue) {
  return {red, green, blue};
}

// Stores what it is given: `colour` must already be premultiplied by `alpha`.
template <class T>
AlphaColour<T> RGBA(const Colour<T>& colour, const Chan::Chan<Alpha, T>& alpha) {
  return {colour, alpha};
}

// The kinds, as type-constructor tags.
struct Colour_ {
  template <class T>
  using apply = Colour<T>;
  template <class C>
  using arg = decltype(C::red.value);
};
struct AlphaColour_ {
  template <class T>
  using apply = AlphaColour<T>;
  template <class C>
  using arg = decltype(C::alpha.value);
};

namespace detail {
using Chan::detail::integer;

// The exact rational n/d taken into T by its `fromRational`; a floating type converts it once.
template <platform::IsFractional T, long N, long D>
T exactConstant() {
  const auto convert = [] { return platform::Fractional<T>::fromRational(platform::ratio(platform::Integer(N), platform::Integer(D))); };
  if constexpr (platform::FloatingPoint<T>) {
    static const T value = convert();
    return value;
  } else {
    return convert();
  }
}

enum class Bound { Min, Max };

// `minBound` or `maxBound` of B taken into T through its big integer; a floating type converts
// it once.
template <platform::IsNum T, platform::IsIntegral B, Bound which>
  requires platform::IsBounded<B>
T boundIn() {
  const auto convert = [] {
    const B bound = which == Bound::Min ? platform::Bounded<B>::minBound() : platform::Bounded<B>::maxBound();
    return platform::Num<T>::fromInteger(platform::Integral<B>::toInteger(bound));
  };
  if constexpr (platform::FloatingPoint<T>) {
    static const T value = convert();
    return value;
  } else {
    return convert();
  }
}
}  // namespace detail

// The colour (0, 0, 0).
template <platform::IsNum T>
Colour<T> black() {
  return {Chan::empty<Red, T>(), Chan::empty<Green, T>(), Chan::empty<Blue, T>()};
}

// The alpha colour (0, 0, 0; 0).
template <platform::IsNum T>
AlphaColour<T> transparent() {
  return {black<T>(), Chan::empty<Alpha, T>()};
}

// ---- Compositing --------------------------------------------------------------------------

template <class Kind>
struct ColourOps;

template <class Kind>
concept IsColourOps = requires { sizeof(ColourOps<Kind>); };

template <>
struct ColourOps<Colour_> {
  // (r0 + ((1 − a0) × r1), g0 + ((1 − a0) × g1), b0 + ((1 − a0) × b1)).
  template <platform::IsNum T>
  static Colour<T> over(const AlphaColour<T>& top, const Colour<T>& bottom) {
    const T& a = top.alpha.value;
    return {Chan::over(top.colour.red, a, bottom.red), Chan::over(top.colour.green, a, bottom.green),
            Chan::over(top.colour.blue, a, bottom.blue)};
  }
  // (s × r, s × g, s × b).
  template <platform::IsNum T>
  static Colour<T> darken(const T& s, const Colour<T>& c) {
    return {Chan::scale(s, c.red), Chan::scale(s, c.green), Chan::scale(s, c.blue)};
  }
};

template <>
struct ColourOps<AlphaColour_> {
  // Porter–Duff over on premultiplied values; the alpha composites like a channel.
  template <platform::IsNum T>
  static AlphaColour<T> over(const AlphaColour<T>& top, const AlphaColour<T>& bottom) {
    return {ColourOps<Colour_>::over(top, bottom.colour), Chan::over(top.alpha, top.alpha.value, bottom.alpha)};
  }
  // The stored colour channels scaled; the alpha unchanged.
  template <platform::IsNum T>
  static AlphaColour<T> darken(const T& s, const AlphaColour<T>& x) {
    return {ColourOps<Colour_>::darken(s, x.colour), x.alpha};
  }
};

// `over` and `darken` of the kind of their second argument.
template <platform::IsNum T, class X>
  requires IsColourOps<platform::TagOf<X>>
X over(const AlphaColour<T>& top, const X& bottom) {
  return ColourOps<platform::TagOf<X>>::over(top, bottom);
}

template <platform::IsNum T, class X>
  requires IsColourOps<platform::TagOf<X>>
X darken(const T& s, const X& x) {
  return ColourOps<platform::TagOf<X>>::darken(s, x);
}

// (o × r, o × g, o × b; o).
template <platform::IsNum T>
AlphaColour<T> withOpacity(const Colour<T>& c, const T& opacity) {
  return {ColourOps<Colour_>::darken(opacity, c), {opacity}};
}

// (c; 1), the colour stored unchanged.
template <platform::IsNum T>
AlphaColour<T> opaque(const Colour<T>& c) {
  return {c, Chan::full<Alpha, T>()};
}

// All four stored fields scaled: the opacity scales and the visible colour stays.
template <platform::IsNum T>
AlphaColour<T> dissolve(const T& s, const AlphaColour<T>& x) {
  return {ColourOps<Colour_>::darken(s, x.colour), Chan::scale(s, x.alpha)};
}

template <class T>
T alphaChannel(const AlphaColour<T>& x) {
  return x.alpha.value;
}

// The colour with the alpha divided out: each stored channel times the reciprocal of the alpha
// (formed once, the left operand). At alpha 0 the result is whatever T's reciprocal of zero is
// (infinite or NaN channels for floating types, `ArithException` for `Rational`).
template <platform::IsFractional T>
Colour<T> colourChannel(const AlphaColour<T>& x) {
  const T q = platform::Fractional<T>::recip(x.alpha.value);
  return ColourOps<Colour_>::darken(q, x.colour);
}

// Porter–Duff atop: ((a1 × r0) + ((1 − a0) × r1), …; a1), the bottom's alpha unchanged.
template <platform::IsFractional T>
AlphaColour<T> atop(const AlphaColour<T>& top, const AlphaColour<T>& bottom) {
  const T& a0 = top.alpha.value;
  const T& a1 = bottom.alpha.value;
  return {{Chan::over(Chan::scale(a1, top.colour.red), a0, bottom.colour.red),
           Chan::over(Chan::scale(a1, top.colour.green), a0, bottom.colour.green),
           Chan::over(Chan::scale(a1, top.colour.blue), a0, bottom.colour.blue)},
          bottom.alpha};
}

namespace detail {
template <platform::IsNum T>
Colour<T> addColours(const Colour<T>& a, const Colour<T>& b) {
  return {Chan::add(a.red, b.red), Chan::add(a.green, b.green), Chan::add(a.blue, b.blue)};
}
}  // namespace detail

// (r0 + r1, g0 + g1, b0 + b1; a0 + a1): the alpha adds like a channel, unclamped.
template <platform::IsNum T>
AlphaColour<T> rgbaAdd(const AlphaColour<T>& a, const AlphaColour<T>& b) {
  return {detail::addColours(a.colour, b.colour), Chan::add(a.alpha, b.alpha)};
}

// ---- Weighted combination -----------------------------------------------------------------

// A forward range of (weight, value) pairs.
template <class Pairs, class T, class A>
concept WeightedValues =
    std::ranges::forward_range<const Pairs> && std::same_as<std::ranges::range_value_t<const Pairs>, std::pair<T, A>>;

namespace detail {
// W = (…((0 + w1) + w2) + …) + wn; then ((t0 ⊕ t1) ⊕ …) ⊕ tn from the left, where t0 is the
// base scaled by 1 − W and ti is xi scaled by wi.
template <class T, class A, class Pairs, class ScaleBy, class Plus>
A affineCombination(const Pairs& pairs, const A& base, ScaleBy scaleBy, Plus plus) {
  using Num = platform::Num<T>;
  T weight = integer<T>(0);
  for (const auto& pair : pairs) weight = Num::add(weight, pair.first);
  A total = scaleBy(Num::sub(integer<T>(1), weight), base);
  for (const auto& pair : pairs) total = plus(total, scaleBy(pair.first, pair.second));
  return total;
}
}  // namespace detail

template <platform::IsNum T, class Pairs>
  requires WeightedValues<Pairs, T, Colour<T>>
Colour<T> affineCombo(const Pairs& pairs, const Colour<T>& base) {
  return detail::affineCombination<T>(pairs, base, ColourOps<Colour_>::darken<T>, detail::addColours<T>);
}

template <platform::IsNum T, class Pairs>
  requires WeightedValues<Pairs, T, AlphaColour<T>>
AlphaColour<T> affineCombo(const Pairs& pairs, const AlphaColour<T>& base) {
  return detail::affineCombination<T>(pairs, base, dissolve<T>, rgbaAdd<T>);
}

// A kind with weighted combination at channel type T.
template <class A, class T>
concept IsAffineSpace = requires(const std::array<std::pair<T, A>, 1>& pairs, const A& base) {
  { affineCombo(pairs, base) } -> std::same_as<A>;
};

// affineCombo of the one pair (weight, x) over y: per channel ((1 − (0 + w)) × y) + (w × x).
template <platform::IsNum T, class A>
  requires IsAffineSpace<A, T>
A blend(const T& weight, const A& x, const A& y) {
  const std::array<std::pair<T, A>, 1> pairs{{{weight, x}}};
  return affineCombo(pairs, y);
}

// ---- Conversions ----------------------------------------------------------------------------

// Each channel through its exact rational value into U (NaN and infinities are carried over
// between floating types). Call as `colourConvert<U>(c)`.
template <platform::IsFractional U, platform::IsReal T>
Colour<U> colourConvert(const Colour<T>& c) {
  return {Chan::convert<U>(c.red), Chan::convert<U>(c.green), Chan::convert<U>(c.blue)};
}

// The stored (premultiplied) channels and the alpha, each as `colourConvert` does.
template <platform::IsFractional U, platform::IsReal T>
AlphaColour<U> alphaColourConvert(const AlphaColour<T>& x) {
  return {colourConvert<U>(x.colour), Chan::convert<U>(x.alpha)};
}

// x into the bounded integral type B: minBound when x <= minBound, maxBound when
// maxBound <= x (bounds taken into T through their big integers), otherwise T's `round` (an
// exact half to the even neighbour). A value unordered against itself (a NaN) gives minBound:
// rounding it would have no integral value to give. Call as `quantize<B>(x)`.
template <platform::IsIntegral B, platform::IsRealFrac T>
  requires platform::IsBounded<B>
B quantize(const T& x) {
  using Ord = platform::Ord<T>;
  using Bounds = platform::Bounded<B>;
  if (!Ord::le(x, x) || Ord::le(x, detail::boundIn<T, B, detail::Bound::Min>())) return Bounds::minBound();
  if (Ord::le(detail::boundIn<T, B, detail::Bound::Max>(), x)) return Bounds::maxBound();
  return platform::RealFrac<T>::template round<B>(x);
}

}  // namespace Data::Tintspace::Internal

namespace Data::Tintspace::Internal::detail {

// x1 <> (x2 <> (… <> (xn <> last))), nested to the right, in a loop.
template <class T, class Append>
T appendAllOnto(const std::vector<T>& xs, T last, Append append) {
  for (std::size_t i = xs.size(); i-- > 0;) last = append(xs[i], last);
  return last;
}

// x1 <> (x2 <> (… <> xn)), the last value taken unchanged.
template <class T, class Append>
T appendFromTheRight(const platform::NonEmpty<T>& xs, Append append) {
  std::vector<T> all{xs.head};
  for (const T& x : xs.tail) all.push_back(x);
  T last = std::move(all.back());
  all.pop_back();
  return appendAllOnto(all, std::move(last), append);
}
}  // namespace Data::Tintspace::Internal::detail

namespace platform {

template <class T>
struct TagOfImpl<::Data::Tintspace::Internal::Colour<T>> {
  using type = ::Data::Tintspace::Internal::Colour_;
};
template <class T>
struct TagOfImpl<::Data::Tintspace::Internal::AlphaColour<T>> {
  using type = ::Data::Tintspace::Internal::AlphaColour_;
};


// Channel-wise addition.
template <IsNum T>
struct Semigroup<::Data::Tintspace::Internal::Colour<T>>
    : SemigroupDefaults<Semigroup<::Data::Tintspace::Internal::Colour<T>>, ::Data::Tintspace::Internal::Colour<T>> {
  using Colour = ::Data::Tintspace::Internal::Colour<T>;
  static Colour append(const Colour& a, const Colour& b) { return ::Data::Tintspace::Internal::detail::addColours(a, b); }
  static Colour sconcat(const NonEmpty<Colour>& xs) { return ::Data::Tintspace::Internal::detail::appendFromTheRight(xs, append); }
};

// `black` is the unit; `mconcat` sums each channel from the left, starting from 0.
template <IsNum T>
struct Monoid<::Data::Tintspace::Internal::Colour<T>>
    : MonoidDefaults<Monoid<::Data::Tintspace::Internal::Colour<T>>, ::Data::Tintspace::Internal::Colour<T>> {
  using Colour = ::Data::Tintspace::Internal::Colour<T>;
  static Colour mempty() { return ::Data::Tintspace::Internal::black<T>(); }
  static Colour mconcat(const List<Colour>& xs) {
    Colour total = mempty();
    for (const Colour& x : xs) total = ::Data::Tintspace::Internal::detail::addColours(total, x);
    return total;
  }
};

// Compositing, the left argument on top.
template <IsNum T>
struct Semigroup<::Data::Tintspace::Internal::AlphaColour<T>>
    : SemigroupDefaults<Semigroup<::Data::Tintspace::Internal::AlphaColour<T>>, ::Data::Tintspace::Internal::AlphaColour<T>> {
  using AlphaColour = ::Data::Tintspace::Internal::AlphaColour<T>;
  static AlphaColour append(const AlphaColour& a, const AlphaColour& b) {
    return ::Data::Tintspace::Internal::ColourOps<::Data::Tintspace::Internal::AlphaColour_>::over(a, b);
  }
  static AlphaColour sconcat(const NonEmpty<AlphaColour>& xs) { return ::Data::Tintspace::Internal::detail::appendFromTheRight(xs, append); }
};

// `transparent` is the unit; `mconcat` is x1 over (x2 over (… (xn over transparent))).
template <IsNum T>
struct Monoid<::Data::Tintspace::Internal::AlphaColour<T>>
    : MonoidDefaults<Monoid<::Data::Tintspace::Internal::AlphaColour<T>>, ::Data::Tintspace::Internal::AlphaColour<T>> {
  using AlphaColour = ::Data::Tintspace::Internal::AlphaColour<T>;
  static AlphaColour mempty() { return ::Data::Tintspace::Internal::transparent<T>(); }
  static AlphaColour mconcat(const List<AlphaColour>& xs) {
    return ::Data::Tintspace::Internal::detail::appendAllOnto(toVector(xs), mempty(), Semigroup<AlphaColour>::append);
  }
};

}  // namespace platform
