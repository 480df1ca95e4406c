// Module Data.Interlace.Zip: the zipping wrapper `Zippy<F, A>` (constructor `Zippy`, field
// `getZippy`), which gives a zippable structure F of A position-by-position combinations.
//
// Records (F a shape tag with the records of Data/Interlace/Internal.hpp):
// - Semigroup over `Zip<F>` and A's Semigroup: `append(x, y)` zips with A's `<>` (x's element
//   on the left; the positions both have); `sconcat` combines from the last element in a loop;
//   `stimes` is the platform's repeated combination;
// - Monoid over `Repeat<F>` and A's Monoid: `mempty` repeats A's `mempty` (an endless list for
//   lists); `mappend` zips with A's `mappend`; `mconcat` combines from the last onto `mempty`;
// - Functor: F's;
// - stitchwork's Apply over `Zip<F>`: every slot its own, through zips with application (`<.>`
//   `ap`, `.>` `then` keeping the right element, `<.` `before` keeping the left, `liftF2`);
// - Applicative over `Repeat<F>`: `pure` is `repeat`, `ap`, `liftA2`, `then`, `before` zip;
// - equality, ordering, printing and reading from the declaration: the wrapped value's, in
//   record syntax "Zippy {getZippy = [1,2]}", parenthesised from precedence 11; reading takes
//   any number of enclosing parentheses and fails above precedence 11.
#pragma once

#include <tuple>
#include <utility>
#include <vector>

#include "Data/Interlace/Internal.hpp"
#include "Stitchwork/Functor/Apply.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace Data::Interlace::Zip {

template <class F, class A>
struct Zippy {
  using value_type = A;
  platform::Ap<F, A> getZippy;
  friend bool operator==(const Zippy&, const Zippy&) = default;
  friend auto operator<=>(const Zippy&, const Zippy&) = default;
};

template <class F>
struct Zippy_ {
  template <class A>
  using apply = Zippy<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

namespace detail {

inline constexpr auto application = [](const auto& f, const auto& a) { return f(a); };

template <class F, class FA>
Zippy<F, platform::Arg<F, FA>> zippy(FA x) {
  return {std::move(x)};
}

// x1 <> (x2 <> (… <> xn)), from the last, in a loop; `last` is the innermost operand.
template <class Append, class Z>
Z combineFromRight(const Append& append, const std::vector<Z>& operands, Z last) {
  for (auto operand = operands.rbegin(); operand != operands.rend(); ++operand) last = append(*operand, last);
  return last;
}

}  // namespace detail

}  // namespace Data::Interlace::Zip

namespace platform {

template <class F, class A>
struct TagOfImpl<::Data::Interlace::Zip::Zippy<F, A>> {
  using type = ::Data::Interlace::Zip::Zippy_<F>;
};

template <class F, class A>
struct Declaration<::Data::Interlace::Zip::Zippy<F, A>> {
  using Z = ::Data::Interlace::Zip::Zippy<F, A>;
  static constexpr TypeName type{"interlace", "Data.Interlace.Zip", "Zippy"};
  using Parameters = TypeList<F, A>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show | Instance::Read;
  static constexpr auto constructors = std::tuple{record<Z>("Zippy", field("getZippy", &Z::getZippy))};
};

template <class F, class A>
  requires ::Data::Interlace::Internal::IsZip<F> && IsSemigroup<A>
struct Semigroup<::Data::Interlace::Zip::Zippy<F, A>>
    : SemigroupDefaults<Semigroup<::Data::Interlace::Zip::Zippy<F, A>>, ::Data::Interlace::Zip::Zippy<F, A>> {
  using Z = ::Data::Interlace::Zip::Zippy<F, A>;

  static Z append(const Z& x, const Z& y) {
    return {::Data::Interlace::Internal::Zip<F>::zipWith(
        [](const A& a, const A& b) { return A(Semigroup<A>::append(a, b)); }, x.getZippy, y.getZippy)};
  }

  static Z sconcat(const NonEmpty<Z>& xs) {
    if (xs.tail.null()) return xs.head;
    std::vector<Z> operands{xs.head};
    Z last = xs.tail.head();
    for (auto rest = xs.tail.tail(); !rest.null(); rest = rest.tail()) {
      operands.push_back(last);
      last = rest.head();
    }
    return ::Data::Interlace::Zip::detail::combineFromRight(&append, operands, std::move(last));
  }
};

template <class F, class A>
  requires ::Data::Interlace::Internal::IsRepeat<F> && IsMonoid<A>
struct Monoid<::Data::Interlace::Zip::Zippy<F, A>>
    : MonoidDefaults<Monoid<::Data::Interlace::Zip::Zippy<F, A>>, ::Data::Interlace::Zip::Zippy<F, A>> {
  using Z = ::Data::Interlace::Zip::Zippy<F, A>;
  using Zip = typename ::Data::Interlace::Internal::Repeat<F>::Zip;

  static Z mempty() { return {::Data::Interlace::Internal::Repeat<F>::repeat(Monoid<A>::mempty())}; }

  static Z mappend(const Z& x, const Z& y) {
    return {Zip::zipWith([](const A& a, const A& b) { return A(Monoid<A>::mappend(a, b)); }, x.getZippy, y.getZippy)};
  }

  static Z mconcat(const List<Z>& xs) {
    return ::Data::Interlace::Zip::detail::combineFromRight(&mappend, toVector(xs), mempty());
  }
};

template <class F>
  requires IsFunctor<F>
struct Functor<::Data::Interlace::Zip::Zippy_<F>> : FunctorDefaults<Functor<::Data::Interlace::Zip::Zippy_<F>>> {
  template <class G, class A>
  static auto fmap(G g, const ::Data::Interlace::Zip::Zippy<F, A>& x) {
    return ::Data::Interlace::Zip::Zippy<F, ResultOf<G, A>>{Functor<F>::fmap(std::move(g), x.getZippy)};
  }
  template <class B, class A>
  static auto replace(const B& b, const ::Data::Interlace::Zip::Zippy<F, A>& x) {
    return ::Data::Interlace::Zip::Zippy<F, B>{Functor<F>::replace(b, x.getZippy)};
  }
};

// Combinations position by position, through F's zip; `pure` repeats. `then` keeps the right
// operand's element, `before` the left one's.
template <class F>
  requires ::Data::Interlace::Internal::IsRepeat<F>
struct Applicative<::Data::Interlace::Zip::Zippy_<F>>
    : ApplicativeDefaults<Applicative<::Data::Interlace::Zip::Zippy_<F>>, ::Data::Interlace::Zip::Zippy_<F>> {
  using Functor = platform::Functor<::Data::Interlace::Zip::Zippy_<F>>;
  using Zip = typename ::Data::Interlace::Internal::Repeat<F>::Zip;
  template <class A>
  using Z = ::Data::Interlace::Zip::Zippy<F, A>;

  template <class A>
  static Z<A> pure(A a) {
    return {::Data::Interlace::Internal::Repeat<F>::repeat(std::move(a))};
  }
  template <class FF, class A>
  static auto ap(const Z<FF>& fs, const Z<A>& xs) {
    return ::Data::Interlace::Zip::detail::zippy<F>(Zip::zipWith(::Data::Interlace::Zip::detail::application, fs.getZippy, xs.getZippy));
  }
  template <class G, class A, class B>
  static auto liftA2(G g, const Z<A>& xs, const Z<B>& ys) {
    return ::Data::Interlace::Zip::detail::zippy<F>(Zip::zipWith(std::move(g), xs.getZippy, ys.getZippy));
  }
  template <class A, class B>
  static Z<B> then(const Z<A>& xs, const Z<B>& ys) {
    const auto identities = platform::Functor<F>::replace([](const B& b) { return b; }, xs.getZippy);
    return {Zip::zipWith(::Data::Interlace::Zip::detail::application, identities, ys.getZippy)};
  }
  template <class A, class B>
  static Z<A> before(const Z<A>& xs, const Z<B>& ys) {
    return {Zip::zipWith([](const A& a, const B&) { return a; }, xs.getZippy, ys.getZippy)};
  }
};

}  // namespace platform

namespace Stitchwork::Functor::Bind::Class {

// Every slot is the record's own (the record is built whole), each a zip with application.
template <class F>
  requires ::Data::Interlace::Internal::IsZip<F>
struct Apply<::Data::Interlace::Zip::Zippy_<F>> {
  using Functor = platform::Functor<::Data::Interlace::Zip::Zippy_<F>>;
  using Zip = ::Data::Interlace::Internal::Zip<F>;
  template <class A>
  using Z = ::Data::Interlace::Zip::Zippy<F, A>;

  template <class FF, class A>
  static auto ap(const Z<FF>& fs, const Z<A>& xs) {
    return ::Data::Interlace::Zip::detail::zippy<F>(Zip::zipWith(::Data::Interlace::Zip::detail::application, fs.getZippy, xs.getZippy));
  }
  template <class A, class B>
  static Z<B> then(const Z<A>& xs, const Z<B>& ys) {
    const auto identities = Zip::Interlace::Functor::fmap([](const A&) { return [](const B& b) { return b; }; }, xs.getZippy);
    return {Zip::zipWith(::Data::Interlace::Zip::detail::application, identities, ys.getZippy)};
  }
  template <class A, class B>
  static Z<A> before(const Z<A>& xs, const Z<B>& ys) {
    const auto constants = Zip::Interlace::Functor::fmap([](const A& a) { return [a](const B&) { return a; }; }, xs.getZippy);
    return {Zip::zipWith(::Data::Interlace::Zip::detail::application, constants, ys.getZippy)};
  }
  template <class G, class A, class B>
  static auto liftF2(G g, const Z<A>& xs, const Z<B>& ys) {
    const auto partial = Zip::Interlace::Functor::fmap([g](const A& a) { return [g, a](const B& b) { return g(a, b); }; }, xs.getZippy);
    return ::Data::Interlace::Zip::detail::zippy<F>(Zip::zipWith(::Data::Interlace::Zip::detail::application, partial, ys.getZippy));
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
