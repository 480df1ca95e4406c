// Data.Duomorph.Biap: a biapplicative value given its components' arithmetic and monoids.
//
// `Biap<Bi, A, B>` holds one field, `getBiap`, of type `Ap<Bi, A, B>` (Bi a two-parameter tag)
// and has exactly its representation (`Biap<Bi, A, B>{x}`, or `wrapBiap<Bi>(x)` with A and B
// read from x's type). Tags: `Biap_<Bi>` (two parameters open) and `Biap_<Bi, A>` (the last
// open), whose records pass through to the one-parameter tag of `Ap<Bi, A, ·>`
// (Data/Duomorph/detail/FirstFixed.hpp: `Pair_<A>` for `Pair_<>`).
//
// Component-wise records of `Biap<Bi, A, B>` (Bi Biapplicative; A's operation always gets the
// first components, B's the second):
// - Semigroup (A, B Semigroup): `<>` is `biliftA2` of A's and B's `<>`; `sconcat` nests to the
//   right, x1 <> (x2 <> (… <> xn)); `stimes` the platform's repeated doubling;
// - Monoid (A, B Monoid): `mempty` is `bipure` of the two `mempty`s; `mappend` as `<>`;
//   `mconcat` is x1 <> (x2 <> (… (xn <> mempty))), `mempty` for no element;
// - Num (A, B Num): `+`, `*` through `biliftA2`; x - y is x + `bimap(negate, negate)` y (the
//   components' own `-` is never called); `negate`, `abs`, `signum` through `bimap`;
//   `fromInteger n` is `bipure` of the two `fromInteger n`;
// - Bounded (A, B Bounded): `bipure` of the two bounds.
// `bimap` is the one of the Bifunctor superclass of Bi's Biapplicative.
//
// Records passed through to the wrapped type's own (each slot is the wrapped record's slot on
// the fields, the result rewrapped):
// - of `Ap<Bi, A, B>`: Eq, Ord (the standard family) and Enum;
// - of the one-parameter tag of `Ap<Bi, A, ·>`: Functor, Foldable (all seventeen slots, so the
//   wrapped type's own failure texts), Traversable, Applicative, Alternative, Monad, MonadFail,
//   MonadPlus, Eq1, Ord1;
// - of Bi: Bifunctor, Biapplicative (all five slots), Bifoldable (all four), Bitraversable,
//   Eq2, Ord2.
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): "Biap {getBiap = …}", Show and Read
// of the field, Generic and Generic1 (the parameter the field's last), the type representation
// of "Biap" in module "Data.Duomorph.Biap"; no Show1, Read1, Show2 or Read2.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/detail/FirstFixed.hpp"
#include "Data/Duomorph/detail/RecordWrapper.hpp"
#include "Data/Duomorph/detail/WrapperTags.hpp"
#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Numbers/Enum.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadFail.hpp"
#include "platform/Interfaces/MonadPlus.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Biap {

// Declared ahead of `Biap` because each names the other: `Biap` exposes `Biap_<Bi>` as a member
// type, and the tags below take `Biap` as a template argument. The primary template stays
// undefined, so a tag with neither one nor two arguments is an incomplete type.
template <class Bi, class... Fixed>
struct Biap_;

// A plain aggregate: the records below build their results with `return {field}`, which
// initialises `getBiap` directly. A second field would break that equality of representation as
// well as the single-field `Declaration` further down.
template <class Bi, class A, class B>
struct Biap {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Biap_<Bi>;
  platform::Ap<Bi, A, B> getBiap;
};

// The key for records over both parameters: Bifunctor, Bifoldable, Bitraversable and
// Biapplicative.
template <class Bi>
struct Biap_<Bi> : ::Data::Duomorph::detail::TwoParameterTag<Biap, Biap_, Bi> {};

// The key for records over B with A held fixed, from Functor to MonadPlus. Each of them is
// constrained on the same record of `detail::Inner<Bi, A>`, so the wrapper gains an instance just
// when the wrapped type has it.
template <class Bi, class A>
struct Biap_<Bi, A> : ::Data::Duomorph::detail::OneParameterTag<Biap_<Bi>, A> {};

// Biap x, the parameters read from x's type through Bi.
template <class Bi, class Field>
Biap<Bi, platform::Arg1<Bi, Field>, platform::Arg2<Bi, Field>> wrapBiap(Field x) {
  // For Bi = `Pair_<>` and x a `std::pair<int, bool>`, the result is `Biap<Pair_<>, int, bool>`.
  // Methods whose function changes a parameter's type rely on this to find the new A and B.
  return {std::move(x)};
}

using detail::operator==;
using detail::operator!=;

namespace detail {

// The one-parameter tag of Ap<Bi, A, ·>.
template <class Bi, class A>
using Inner = ::Data::Duomorph::detail::FirstFixed<Bi, A>;

// The field of a deferred wrapper, deferred.
template <class W>
auto deferredField(const platform::Lazy<W>& w) {
  using Field = std::decay_t<decltype(w.force().getBiap)>;
  // A wrapper that is already evaluated hands over its field at once, with no further deferral.
  // The field type above comes from an unevaluated `decltype`, so finding it forces nothing.
  if (w.isEvaluated()) return platform::Lazy<Field>(w.force().getBiap);
  // The closure holds its own copy of w, so it stays valid after the caller's reference is gone.
  // Forcing is put off until the field itself is asked for, which lets the wrapped record skip its
  // second operand.
  return platform::Lazy<Field>::defer([w] { return w.force().getBiap; });
}

// x1 <> (x2 <> (… <> (xn <> last))), combined from the right in a loop.
template <class T, class Append>
T appendFromTheRight(const std::vector<const T*>& xs, T last, const Append& append) {
  // The accumulated right part is the second argument at each step. With xs = {x1, x2} and last =
  // x3, the first pass gives x2 <> x3 and the second x1 <> (x2 <> x3). Empty xs returns last
  // untouched. The pointers must stay valid for the whole call.
  for (auto x = xs.rbegin(); x != xs.rend(); ++x) last = append(**x, last);
  return last;
}

}  // namespace detail

}  // namespace Data::Duomorph::Biap

// A partial specialisation has to be declared before anything uses the flag for a `Biap`. The two
// using-declarations above depend on order too: they must come before `Biap` opens its own
// `detail`, because from then on `detail::operator==` would be looked up in that inner namespace.
template <class Bi, class A, class B>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Biap::Biap<Bi, A, B>> = true;

namespace platform {

template <class Bi, class A, class B>
struct Declaration<::Data::Duomorph::Biap::Biap<Bi, A, B>> {
  using W = ::Data::Duomorph::Biap::Biap<Bi, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Biap", "Biap"};
  using Parameters = TypeList<Bi, A, B>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances | Instance::Generic1;
  // The name strings are independent of the member pointer, so renaming the C++ field leaves the
  // recorded name as it was; changing the string changes the text that Show and Read work with.
  static constexpr auto constructors = std::tuple{record<W>("Biap", field("getBiap", &W::getBiap))};
};

// ---- Component-wise ----

template <class Bi, class A, class B>
  requires ::Data::Duomorph::Biapplicative::IsBiapplicative<Bi> && IsSemigroup<A> && IsSemigroup<B>
struct Semigroup<::Data::Duomorph::Biap::Biap<Bi, A, B>>
    : SemigroupDefaults<Semigroup<::Data::Duomorph::Biap::Biap<Bi, A, B>>, ::Data::Duomorph::Biap::Biap<Bi, A, B>> {
  using W = ::Data::Duomorph::Biap::Biap<Bi, A, B>;

  // The components' `append` functions go in as plain function names, so each must be a single
  // function, not an overload set. Fixed components of Bi are combined as well: for a three-part
  // tuple, (m1, a1, b1) and (m2, a2, b2) give (m1 <> m2, a1 <> a2, b1 <> b2).
  static W append(const W& x, const W& y) {
    return {::Data::Duomorph::Biapplicative::Biapplicative<Bi>::biliftA2(Semigroup<A>::append, Semigroup<B>::append,
                                                                         x.getBiap, y.getBiap)};
  }
  // Collects pointers to all the elements, then uses the final one as the starting value. For head
  // x1 and tail x2, x3, init ends as {x1, x2} and the result is x1 <> (x2 <> x3), with two
  // appends. No `mempty` is involved, so A and B need be no more than semigroups.
  static W sconcat(const NonEmpty<W>& xs) {
    std::vector<const W*> init{&xs.head};
    const W* last = &xs.head;
    for (const W& x : xs.tail) {
      // The address must be that of the element stored in the list, not of a temporary, since it
      // is read after the loop has ended.
      init.push_back(&x);
      last = &x;
    }
    // The final element is already the starting value; left in init it would be combined twice.
    // With an empty tail this leaves init empty, and the head is returned unchanged.
    init.pop_back();
    return ::Data::Duomorph::Biap::detail::appendFromTheRight(init, *last, append);
  }
};

template <class Bi, class A, class B>
  requires ::Data::Duomorph::Biapplicative::IsBiapplicative<Bi> && IsMonoid<A> && IsMonoid<B>
struct Monoid<::Data::Duomorph::Biap::Biap<Bi, A, B>> {
  using W = ::Data::Duomorph::Biap::Biap<Bi, A, B>;
  using Semigroup = platform::Semigroup<W>;

  // Both `mempty` values are built before `bipure` sees them, even where Bi keeps just one, as
  // `Const_<>` and `Tagged_<>` do.
  static W mempty() {
    return {::Data::Duomorph::Biapplicative::Biapplicative<Bi>::bipure(Monoid<A>::mempty(), Monoid<B>::mempty())};
  }
  // `Semigroup` here is the alias above, this wrapper's own record, so the two operations cannot
  // drift apart.
  static W mappend(const W& x, const W& y) { return Semigroup::append(x, y); }
  static W mconcat(const List<W>& xs) {
    std::vector<const W*> all;
    for (const W& x : xs) all.push_back(&x);
    // Starting from `mempty()` covers the empty list, where the loop makes no pass. For n elements
    // there are n appends, one more than `sconcat` makes, because xn is combined with `mempty`
    // first.
    return ::Data::Duomorph::Biap::detail::appendFromTheRight(all, mempty(), mappend);
  }
};

template <class Bi, class A, class B>
  requires ::Data::Duomorph::Biapplicative::IsBiapplicative<Bi> && IsNum<A> && IsNum<B>
struct Num<::Data::Duomorph::Biap::Biap<Bi, A, B>> {
  using W = ::Data::Duomorph::Biap::Biap<Bi, A, B>;
  using Record = ::Data::Duomorph::Biapplicative::Biapplicative<Bi>;
  using Bimap = typename Record::Bifunctor;

  static W add(const W& x, const W& y) { return {Record::biliftA2(Num<A>::add, Num<B>::add, x.getBiap, y.getBiap)}; }
  // For pairs, (5, 2) - (3, 4) becomes (5 + -3, 2 + -4) = (2, -2). Since this ends in `add`, any
  // fixed components of Bi are combined by their monoids here too, x's on the left.
  static W sub(const W& x, const W& y) { return add(x, negate(y)); }
  static W mul(const W& x, const W& y) { return {Record::biliftA2(Num<A>::mul, Num<B>::mul, x.getBiap, y.getBiap)}; }
  // Unary operations need no combining, so they use `bimap`, which acts on the last two parameters
  // and leaves a longer tuple's fixed components alone.
  static W negate(const W& x) { return {Bimap::bimap(Num<A>::negate, Num<B>::negate, x.getBiap)}; }
  static W abs(const W& x) { return {Bimap::bimap(Num<A>::abs, Num<B>::abs, x.getBiap)}; }
  static W signum(const W& x) { return {Bimap::bimap(Num<A>::signum, Num<B>::signum, x.getBiap)}; }
  // The same integer is converted once per component type, so over pairs 3 becomes (3, 3). Both
  // conversions run even where Bi drops one of the results.
  static W fromInteger(const Integer& n) { return {Record::bipure(Num<A>::fromInteger(n), Num<B>::fromInteger(n))}; }
};

template <class Bi, class A, class B>
  requires ::Data::Duomorph::Biapplicative::IsBiapplicative<Bi> && IsBounded<A> && IsBounded<B>
struct Bounded<::Data::Duomorph::Biap::Biap<Bi, A, B>> {
  using W = ::Data::Duomorph::Biap::Biap<Bi, A, B>;
  using Record = ::Data::Duomorph::Biapplicative::Biapplicative<Bi>;

  // The bounds apply to A and B alone. In a longer tuple `bipure` fills the fixed components with
  // their `mempty`, in the minimum and the maximum alike.
  static W minBound() { return {Record::bipure(Bounded<A>::minBound(), Bounded<B>::minBound())}; }
  static W maxBound() { return {Record::bipure(Bounded<A>::maxBound(), Bounded<B>::maxBound())}; }
};

// ---- Passed through: the wrapped value's own ----

template <class Bi, class A, class B>
  requires IsEnum<Ap<Bi, A, B>>
struct Enum<::Data::Duomorph::Biap::Biap<Bi, A, B>> {
  using W = ::Data::Duomorph::Biap::Biap<Bi, A, B>;
  using Inner = Enum<Ap<Bi, A, B>>;

  // Stepping past an end, like any other failure in this record, behaves as the wrapped type's own
  // Enum decides; no range is checked here.
  static W succ(const W& x) { return {Inner::succ(x.getBiap)}; }
  static W pred(const W& x) { return {Inner::pred(x.getBiap)}; }
  static W toEnum(Int n) { return {Inner::toEnum(n)}; }
  static Int fromEnum(const W& x) { return Inner::fromEnum(x.getBiap); }
  static List<W> enumFrom(const W& x) { return wrapAll(Inner::enumFrom(x.getBiap)); }
  static List<W> enumFromThen(const W& x, const W& y) { return wrapAll(Inner::enumFromThen(x.getBiap, y.getBiap)); }
  static List<W> enumFromTo(const W& x, const W& z) { return wrapAll(Inner::enumFromTo(x.getBiap, z.getBiap)); }
  // x and y are the first two elements and so set the step, while z is the limit; all three are
  // unwrapped before the wrapped record sees them.
  static List<W> enumFromThenTo(const W& x, const W& y, const W& z) {
    return wrapAll(Inner::enumFromThenTo(x.getBiap, y.getBiap, z.getBiap));
  }

 private:
  // `List<W>` and the list of bare fields are distinct types although their elements are laid out
  // alike, so each element is copied into a wrapper.
  static List<W> wrapAll(const List<Ap<Bi, A, B>>& xs) {
    return Functor<List_>::fmap([](const Ap<Bi, A, B>& x) { return W{x}; }, xs);
  }
};

// -- Over the last parameter, through the one-parameter tag of Ap<Bi, A, ·> --

template <class Bi, class A>
  requires IsFunctor<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct Functor<::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Inner = Functor<::Data::Duomorph::Biap::detail::Inner<Bi, A>>;

  // f may change B to another type. The new last parameter is read back from the type the wrapped
  // `fmap` returns, which is why the result type is left to deduction.
  template <class F, class B>
  static auto fmap(F f, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Inner::fmap(std::move(f), x.getBiap));
  }
  // Goes to the wrapped record's own `replace` instead of an `fmap` of a constant function, so a
  // specialised version there is kept.
  template <class V, class B>
  static auto replace(const V& v, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Inner::replace(v, x.getBiap));
  }
};

// There is no defaults base, so a slot missing here would be missing from the wrapper, even if it
// could be derived from the others. Forwarding each slot also keeps the wrapped type's shortcuts.
// Results are not rewrapped, as a fold yields no `Biap`.
template <class Bi, class A>
  requires IsFoldable<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct Foldable<::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Inner = Foldable<::Data::Duomorph::Biap::detail::Inner<Bi, A>>;
  template <class B>
  using W = ::Data::Duomorph::Biap::Biap<Bi, A, B>;

  template <class B>
  static auto fold(const W<B>& x) {
    return Inner::fold(x.getBiap);
  }
  template <class F, class B>
  static auto foldMap(F f, const W<B>& x) {
    return Inner::foldMap(std::move(f), x.getBiap);
  }
  template <class F, class B>
  static auto foldMapP(F f, const W<B>& x) {
    return Inner::foldMapP(std::move(f), x.getBiap);
  }
  template <class F, class Z, class B>
  static auto foldr(F f, Z z, const W<B>& x) {
    return Inner::foldr(std::move(f), std::move(z), x.getBiap);
  }
  template <class F, class Z, class B>
  static auto foldrP(F f, Z z, const W<B>& x) {
    return Inner::foldrP(std::move(f), std::move(z), x.getBiap);
  }
  template <class F, class Z, class B>
  static auto foldl(F f, Z z, const W<B>& x) {
    return Inner::foldl(std::move(f), std::move(z), x.getBiap);
  }
  template <class F, class Z, class B>
  static auto foldlP(F f, Z z, const W<B>& x) {
    return Inner::foldlP(std::move(f), std::move(z), x.getBiap);
  }
  // The wrapped fold has no starting value to fall back on, so what happens with no element is its
  // decision; nothing is tested here first.
  template <class F, class B>
  static B foldr1(F f, const W<B>& x) {
    return Inner::foldr1(std::move(f), x.getBiap);
  }
  template <class F, class B>
  static B foldl1(F f, const W<B>& x) {
    return Inner::foldl1(std::move(f), x.getBiap);
  }
  template <class B>
  static List<B> toList(const W<B>& x) {
    return Inner::toList(x.getBiap);
  }
  template <class B>
  static bool null(const W<B>& x) {
    return Inner::null(x.getBiap);
  }
  // Counts values of the last parameter alone. For a wrapped pair that is the second component, so
  // the length is 1 whatever the first one holds.
  template <class B>
  static Int length(const W<B>& x) {
    return Inner::length(x.getBiap);
  }
  template <class B>
  static bool elem(const B& sought, const W<B>& x) {
    return Inner::elem(sought, x.getBiap);
  }
  template <class B>
  static B maximum(const W<B>& x) {
    return Inner::maximum(x.getBiap);
  }
  template <class B>
  static B minimum(const W<B>& x) {
    return Inner::minimum(x.getBiap);
  }
  template <class B>
  static B sum(const W<B>& x) {
    return Inner::sum(x.getBiap);
  }
  template <class B>
  static B product(const W<B>& x) {
    return Inner::product(x.getBiap);
  }
};

template <class Bi, class A>
  requires IsTraversable<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct Traversable<::Data::Duomorph::Biap::Biap_<Bi, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Biap::Biap_<Bi, A>>, ::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Inner = Traversable<::Data::Duomorph::Biap::detail::Inner<Bi, A>>;

  // T is the effect's tag: ApTag if the caller names one, otherwise read from what f returns for a
  // B. A caller names it where that result type does not identify the applicative. The other
  // traversals come from the defaults base.
  template <class ApTag = void, class F, class B>
  static auto traverse(F f, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, B>>;
    // The wrapped traversal leaves a bare field inside the effect, so the wrapper is put on there
    // by the effect's own `fmap`. T is passed on explicitly to make both steps use the same
    // applicative.
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Biap::wrapBiap<Bi>(field); },
                                      Inner::template traverse<T>(std::move(f), x.getBiap));
  }
};

template <class Bi, class A>
  requires IsApplicative<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct Applicative<::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Functor = platform::Functor<::Data::Duomorph::Biap::Biap_<Bi, A>>;
  using Inner = Applicative<::Data::Duomorph::Biap::detail::Inner<Bi, A>>;

  // A has no argument here: whatever the wrapped type holds for it is supplied by the wrapped
  // `pure`, which for a pair is A's `mempty`.
  template <class B>
  static ::Data::Duomorph::Biap::Biap<Bi, A, B> pure(B b) {
    return {Inner::pure(std::move(b))};
  }
  // The wrapped applicative's answer (false where it has no such slot).
  template <class FA>
  static bool decidesAlone(const FA& fa) {
    return platform::decidesAlone<::Data::Duomorph::Biap::detail::Inner<Bi, A>>(fa.getBiap);
  }
  template <class FF, class FA>
  static auto ap(const FF& ff, const FA& fa) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Inner::ap(ff.getBiap, fa.getBiap));
  }
  template <class F, class FA, class FB>
  static auto liftA2(F f, const FA& fa, const FB& fb) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Inner::liftA2(std::move(f), fa.getBiap, fb.getBiap));
  }
  // The result has fb's exact type, so the field can be rewrapped without reading parameters back.
  // fa still takes part, since its effects are sequenced first by the wrapped record.
  template <class FA, class FB>
  static FB then(const FA& fa, const FB& fb) {
    return {Inner::then(fa.getBiap, fb.getBiap)};
  }
  template <class FA, class FB>
  static FA before(const FA& fa, const FB& fb) {
    return {Inner::before(fa.getBiap, fb.getBiap)};
  }
  // fb is passed on as a deferred field, not forced. Where the wrapped applicative can settle the
  // result from fa alone, the second operand need not be computed.
  template <class F, class FA, class FB>
  static auto liftA2Lazy(F f, const FA& fa, const Lazy<FB>& fb) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(
        Inner::liftA2Lazy(std::move(f), fa.getBiap, ::Data::Duomorph::Biap::detail::deferredField(fb)));
  }
  template <class FF, class FA>
  static auto apLazy(const FF& ff, const Lazy<FA>& fa) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Inner::apLazy(ff.getBiap, ::Data::Duomorph::Biap::detail::deferredField(fa)));
  }
};

template <class Bi, class A>
  requires IsAlternative<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct Alternative<::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Applicative = platform::Applicative<::Data::Duomorph::Biap::Biap_<Bi, A>>;
  using Inner = Alternative<::Data::Duomorph::Biap::detail::Inner<Bi, A>>;

  // B occurs in no argument, so the caller has to name it, as in `empty<B>()`.
  template <class B>
  static ::Data::Duomorph::Biap::Biap<Bi, A, B> empty() {
    return {Inner::template empty<B>()};
  }
  // `type_identity_t` keeps b out of deduction: FA comes from a alone, and b may then be anything
  // convertible to `Lazy<FA>`. b stays deferred, so the wrapped `alt` decides whether it is
  // needed.
  template <class FA>
  static FA alt(const FA& a, const std::type_identity_t<Lazy<FA>>& b) {
    return {Inner::alt(a.getBiap, ::Data::Duomorph::Biap::detail::deferredField(b))};
  }
};

template <class Bi, class A>
  requires IsMonad<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct Monad<::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Applicative = platform::Applicative<::Data::Duomorph::Biap::Biap_<Bi, A>>;
  using Inner = Monad<::Data::Duomorph::Biap::detail::Inner<Bi, A>>;

  template <class F, class B>
  static auto bind(const ::Data::Duomorph::Biap::Biap<Bi, A, B>& ma, F f) {
    // The wrapped `bind` expects a continuation that returns a bare field, while f returns a
    // `Biap`, so the lambda strips the wrapper from each result and `wrapBiap` restores it once at
    // the end. f is called through a const closure and must allow that.
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(
        Inner::bind(ma.getBiap, [f = std::move(f)](const B& b) { return f(b).getBiap; }));
  }
  template <class MA, class MB>
  static MB then(const MA& ma, const MB& mb) {
    return {Inner::then(ma.getBiap, mb.getBiap)};
  }
  template <class B>
  static ::Data::Duomorph::Biap::Biap<Bi, A, B> return_(B b) {
    return {Inner::return_(std::move(b))};
  }
};

template <class Bi, class A>
  requires IsMonadFail<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct MonadFail<::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Monad = platform::Monad<::Data::Duomorph::Biap::Biap_<Bi, A>>;

  // The message is passed on unchanged, and B must be named by the caller because the message says
  // nothing about it.
  template <class B>
  static ::Data::Duomorph::Biap::Biap<Bi, A, B> fail(const std::string& message) {
    return {MonadFail<::Data::Duomorph::Biap::detail::Inner<Bi, A>>::template fail<B>(message)};
  }
};

template <class Bi, class A>
  requires IsMonadPlus<::Data::Duomorph::Biap::detail::Inner<Bi, A>>
struct MonadPlus<::Data::Duomorph::Biap::Biap_<Bi, A>> {
  using Alternative = platform::Alternative<::Data::Duomorph::Biap::Biap_<Bi, A>>;
  using Monad = platform::Monad<::Data::Duomorph::Biap::Biap_<Bi, A>>;
  using Inner = MonadPlus<::Data::Duomorph::Biap::detail::Inner<Bi, A>>;

  template <class B>
  static ::Data::Duomorph::Biap::Biap<Bi, A, B> mzero() {
    return {Inner::template mzero<B>()};
  }
  // Uses the wrapped `mplus`, not this wrapper's `alt`, so a type whose two records differ keeps
  // that difference. Deduction and deferral work as in `alt`.
  template <class FA>
  static FA mplus(const FA& a, const std::type_identity_t<Lazy<FA>>& b) {
    return {Inner::mplus(a.getBiap, ::Data::Duomorph::Biap::detail::deferredField(b))};
  }
};

// -- Over both parameters, through Bi --

template <class Bi>
  requires IsBifunctor<Bi>
struct Bifunctor<::Data::Duomorph::Biap::Biap_<Bi>> {
  // Links the two levels: for each A, the functor over the second parameter is the one-parameter
  // record above.
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Biap::Biap_<Bi, A>>;

  template <class F, class G, class A, class B>
  static auto bimap(F f, G g, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Bifunctor<Bi>::bimap(std::move(f), std::move(g), x.getBiap));
  }
  // `first` and `second` each use Bi's own slot instead of `bimap` with an identity function, so
  // the untouched side is treated just as Bi treats it.
  template <class F, class A, class B>
  static auto first(F f, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Bifunctor<Bi>::first(std::move(f), x.getBiap));
  }
  template <class G, class A, class B>
  static auto second(G g, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return ::Data::Duomorph::Biap::wrapBiap<Bi>(Bifunctor<Bi>::second(std::move(g), x.getBiap));
  }
};

// As with Foldable, no slot is derived from another and no defaults base is inherited, so a slot
// added to the platform's record needs its own forwarder here.
template <class Bi>
  requires IsBifoldable<Bi>
struct Bifoldable<::Data::Duomorph::Biap::Biap_<Bi>> {
  template <class A, class B>
  static auto bifold(const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return Bifoldable<Bi>::bifold(x.getBiap);
  }
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return Bifoldable<Bi>::bifoldMap(std::move(f), std::move(g), x.getBiap);
  }
  template <class F, class G, class Z, class A, class B>
  static auto bifoldr(F f, G g, Z z, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return Bifoldable<Bi>::bifoldr(std::move(f), std::move(g), std::move(z), x.getBiap);
  }
  template <class F, class G, class Z, class A, class B>
  static auto bifoldl(F f, G g, Z z, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    return Bifoldable<Bi>::bifoldl(std::move(f), std::move(g), std::move(z), x.getBiap);
  }
};

template <class Bi>
  requires IsBitraversable<Bi>
struct Bitraversable<::Data::Duomorph::Biap::Biap_<Bi>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Biap::Biap_<Bi>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Biap::Biap_<Bi>>;

  // Without ApTag the effect is read from f's result on an A; g is not consulted. g must therefore
  // return values of the same applicative, even where Bi holds just a second component.
  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const ::Data::Duomorph::Biap::Biap<Bi, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    // As in `traverse`, the wrapper is added inside the effect, after Bi has rebuilt its value
    // there.
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Biap::wrapBiap<Bi>(field); },
                                      Bitraversable<Bi>::template bitraverse<T>(std::move(f), std::move(g), x.getBiap));
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

// Deliberately complete without `BiapplicativeDefaults`: Bi's own versions of the derived slots
// are used. For pairs, `bithen` then returns its right operand directly instead of going through
// `biliftA2`.
template <class Bi>
  requires IsBiapplicative<Bi>
struct Biapplicative<Biap::Biap_<Bi>> {
  using Bifunctor = platform::Bifunctor<Biap::Biap_<Bi>>;
  using Inner = Biapplicative<Bi>;

  template <class A, class B>
  static Biap::Biap<Bi, A, B> bipure(A a, B b) {
    return {Inner::bipure(std::move(a), std::move(b))};
  }
  // ff is itself a `Biap` whose components are functions. Over pairs, (add one, not) applied to
  // (2, true) gives (3, false), and the result's parameters are the two functions' return types.
  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& fx) {
    return Biap::wrapBiap<Bi>(Inner::biap(ff.getBiap, fx.getBiap));
  }
  template <class F, class G, class FX, class FY>
  static auto biliftA2(F f, G g, const FX& x, const FY& y) {
    return Biap::wrapBiap<Bi>(Inner::biliftA2(std::move(f), std::move(g), x.getBiap, y.getBiap));
  }
  // x cannot be ignored in general: over a longer tuple its fixed components are still combined on
  // the left of y's, and just the last two come from y alone.
  template <class FX, class FY>
  static FY bithen(const FX& x, const FY& y) {
    return {Inner::bithen(x.getBiap, y.getBiap)};
  }
  template <class FX, class FY>
  static FX bibefore(const FX& x, const FY& y) {
    return {Inner::bibefore(x.getBiap, y.getBiap)};
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::detail {

// The wrapped type's own lifted comparisons, unchanged.
template <class Bi>
struct LiftedFields2<Biap::Biap_<Bi>> {
  // These flags follow Bi, so the wrapper has a lifted comparison just when Bi has one. The two
  // below must stay false while this struct defines no lifted show or read function.
  static constexpr bool eq = platform::IsEq2<Bi>;
  static constexpr bool ord = platform::IsOrd2<Bi>;
  static constexpr bool show = false;
  static constexpr bool read = false;

  // x and y are the bare fields, already unwrapped, because they go straight to Bi's record. X and
  // Y are separate types since the two sides may differ in their parameters, with eqA and eqB
  // comparing across them.
  template <class EqA, class EqB, class X, class Y>
  static bool liftEq2(const EqA& eqA, const EqB& eqB, const X& x, const Y& y) {
    return platform::Eq2<Bi>::liftEq2(eqA, eqB, x, y);
  }
  template <class CmpA, class CmpB, class X, class Y>
  static platform::Ordering liftCompare2(const CmpA& cmpA, const CmpB& cmpB, const X& x, const Y& y) {
    return platform::Ord2<Bi>::liftCompare2(cmpA, cmpB, x, y);
  }
};

template <class Bi, class A>
struct LiftedFields1<Biap::Biap_<Bi, A>> {
  using Inner = Biap::detail::Inner<Bi, A>;
  static constexpr bool eq = platform::IsEq1<Inner>;
  static constexpr bool ord = platform::IsOrd1<Inner>;
  static constexpr bool show = false;
  static constexpr bool read = false;

  // eq compares values of the last parameter alone; A is compared as the wrapped one-parameter
  // record sees fit. As above, x and y arrive unwrapped.
  template <class Eq, class X, class Y>
  static bool liftEq(const Eq& eq, const X& x, const Y& y) {
    return platform::Eq1<Inner>::liftEq(eq, x, y);
  }
  template <class Cmp, class X, class Y>
  static platform::Ordering liftCompare(const Cmp& cmp, const X& x, const Y& y) {
    return platform::Ord1<Inner>::liftCompare(cmp, x, y);
  }
};

}  // namespace Data::Duomorph::detail
