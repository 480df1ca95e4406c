// Complex numbers: `Complex<A>` is the host's `re :+ im`, real part first.
//
// Both parts are values (the host's constructor evaluates both). Equality compares both parts
// (the host gives complex numbers no ordering); printed as an infix constructor of precedence 6,
// "1.5 :+ (-2.0)".
//
// Records for `Complex_`, over the two parts in order (real, then imaginary): Functor,
// Foldable, Foldable1 and Traversable (f's effect on the real part first; f is not called on
// the imaginary part after an effect that decides the combination alone).
#pragma once

#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

template <class A>
struct Complex {
  using value_type = A;

  A realPart;
  A imagPart;

  friend bool operator==(const Complex&, const Complex&) = default;
};

struct Complex_ {
  template <class A>
  using apply = Complex<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Complex<A>> {
  using type = Complex_;
};

template <class A>
struct Declaration<Complex<A>> {
  static constexpr TypeName type{"platform", "platform.Complex", "Complex"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Eq | Instance::Show;
  static constexpr auto constructors = std::tuple{
      infix<Complex<A>>(":+", Associativity::None, 6, &Complex<A>::realPart, &Complex<A>::imagPart)};
};

template <>
struct Functor<Complex_> : FunctorDefaults<Functor<Complex_>> {
  template <class F, class A>
  static Complex<ResultOf<F, A>> fmap(F f, const Complex<A>& z) {
    return {f(z.realPart), f(z.imagPart)};
  }
};

template <>
struct Foldable<Complex_> : FoldableDefaults<Foldable<Complex_>> {
  template <class F, class A>
  static auto foldMap(F f, const Complex<A>& z) {
    using M = ResultOf<F, A>;
    M re = f(z.realPart);
    return Monoid<M>::mappend(re, f(z.imagPart));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Complex<A>& c) {
    using B = Accumulator<Z>;
    return f(c.realPart, Lazy<B>::defer([f, z, im = c.imagPart] { return B(f(im, deferredInitial(z))); }));
  }
  template <class A>
  static bool null(const Complex<A>&) {
    return false;
  }
};

template <>
struct Foldable1<Complex_> : Foldable1Defaults<Foldable1<Complex_>, Complex_> {
  template <class F, class A>
  static auto foldMap1(F f, const Complex<A>& z) {
    using M = ResultOf<F, A>;
    M re = f(z.realPart);
    return Semigroup<M>::append(re, f(z.imagPart));
  }
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const Complex<A>& z) {
    using B = ResultOf<H, A>;
    return k(z.realPart, Lazy<B>::defer([h, im = z.imagPart] { return B(h(im)); }));
  }
  template <class A>
  static NonEmpty<A> toNonEmpty(const Complex<A>& z) {
    return {z.realPart, List<A>{z.imagPart}};
  }
  template <class A>
  static A head(const Complex<A>& z) {
    return z.realPart;
  }
  template <class A>
  static A last(const Complex<A>& z) {
    return z.imagPart;
  }
};

template <>
struct Traversable<Complex_> : TraversableDefaults<Traversable<Complex_>, Complex_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Complex<A>& z) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    const auto build = [](const B& re, const B& im) { return Complex<B>{re, im}; };
    const auto imaginary = Lazy<ResultOf<F, A>>::defer([f, im = z.imagPart] { return f(im); });
    return Applicative<T>::liftA2Lazy(build, f(z.realPart), imaginary);
  }
};

}  // namespace platform
