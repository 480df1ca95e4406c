// Folding over both parameters of a two-parameter type constructor: `Bifoldable<Tag2>`.
//
// Slots, in order: `bifold`, `bifoldMap(f, g, x)`, `bifoldr(f, g, z, x)`, `bifoldl(f, g, z, x)`.
// The elements of the first parameter go through f, those of the second through g; a first
// element's part comes before a second's where both occur (a pair is f(a) <> g(b)). As in
// Foldable.hpp, the lazy folds hand the accumulator deferred: `bifoldr` calls
// `f(const A&, Lazy<C>)` and `g(const B&, Lazy<C>)`, `bifoldl` calls `f(Lazy<C>, const A&)` and
// `g(Lazy<C>, const B&)`, and z may be given as a `Lazy<C>`.
//
// A record defines `bifoldMap` or `bifoldr` (or both); `BifoldableDefaults` gives the rest.
//
// Records here: Either_<>, Pair_<>, the tuples' Tuple2_<…> (their last two components) and
// Const_<> (the constant is the one element, of the first parameter).
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

template <class Tag2>
struct Bifoldable;

template <class Tag2>
concept IsBifoldable = requires { sizeof(Bifoldable<Tag2>); };

template <class Self>
struct BifoldableDefaults {
  template <class FAB>
  static auto bifold(const FAB& x) {
    const auto id = [](const auto& m) { return m; };
    return Self::bifoldMap(id, id, x);
  }

  template <class F, class G, class FAB>
    requires isFromDefault<F>
  static auto bifoldMap(F, G, const FAB&) {
    static_assert(alwaysFalse<F>, "a Bifoldable record defines bifoldMap or bifoldr");
  }

  template <class F, class G, class FAB>
    requires(!isFromDefault<F>)
  static auto bifoldMap(F f, G g, const FAB& x) {
    using M = ResultOf<F, Arg1<Tag2Of<FAB>, FAB>>;
    const auto withF = [f](const auto& a, const Lazy<M>& rest) { return Monoid<M>::mappend(f(a), rest.force()); };
    const auto withG = [g](const auto& b, const Lazy<M>& rest) { return Monoid<M>::mappend(g(b), rest.force()); };
    return Self::bifoldr(withF, withG, Monoid<M>::mempty(), x);
  }

  // Each element becomes the function that puts it before a deferred rest; their composition,
  // in order, applied to z is the fold.
  template <class F, class G, class Z, class FAB>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const FAB& x) {
    using C = Accumulator<Z>;
    const auto prependWith = [](auto h) {
      return [h](const auto& e) {
        return Endo<Lazy<C>>{[h, e](Lazy<C> rest) { return Lazy<C>::defer([h, e, rest] { return C(h(e, rest)); }); }};
      };
    };
    return Self::bifoldMap(FromDefault{prependWith(f)}, prependWith(g), x)
        .appEndo(deferredInitial(std::move(z)))
        .force();
  }

  // The elements in order, each applied to the deferred fold of those before it.
  template <class F, class G, class Z, class FAB>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const FAB& x) {
    using C = Accumulator<Z>;
    const auto appendWith = [](auto h) {
      return [h](const auto& e) {
        return Dual<Endo<Lazy<C>>>{{[h, e](Lazy<C> before) { return Lazy<C>::defer([h, e, before] { return C(h(before, e)); }); }}};
      };
    };
    return Self::bifoldMap(appendWith(f), appendWith(g), x).getDual.appEndo(deferredInitial(std::move(z))).force();
  }
};

template <class FAB>
  requires IsBifoldable<Tag2Of<FAB>>
auto bifold(const FAB& x) {
  return Bifoldable<Tag2Of<FAB>>::bifold(x);
}

template <class F, class G, class FAB>
  requires IsBifoldable<Tag2Of<FAB>>
auto bifoldMap(F f, G g, const FAB& x) {
  return Bifoldable<Tag2Of<FAB>>::bifoldMap(std::move(f), std::move(g), x);
}

template <class F, class G, class Z, class FAB>
  requires IsBifoldable<Tag2Of<FAB>>
Accumulator<Z> bifoldr(F f, G g, Z z, const FAB& x) {
  return Bifoldable<Tag2Of<FAB>>::bifoldr(std::move(f), std::move(g), std::move(z), x);
}

template <class F, class G, class Z, class FAB>
  requires IsBifoldable<Tag2Of<FAB>>
Accumulator<Z> bifoldl(F f, G g, Z z, const FAB& x) {
  return Bifoldable<Tag2Of<FAB>>::bifoldl(std::move(f), std::move(g), std::move(z), x);
}

template <>
struct Bifoldable<Either_<>> : BifoldableDefaults<Bifoldable<Either_<>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const Either<A, B>& e) {
    return e.isLeft() ? f(e.fromLeft()) : g(e.fromRight());
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const Either<A, B>& e) {
    return e.isLeft() ? f(e.fromLeft(), deferredInitial(std::move(z))) : g(e.fromRight(), deferredInitial(std::move(z)));
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const Either<A, B>& e) {
    return e.isLeft() ? f(deferredInitial(std::move(z)), e.fromLeft()) : g(deferredInitial(std::move(z)), e.fromRight());
  }
};

template <>
struct Bifoldable<Pair_<>> : BifoldableDefaults<Bifoldable<Pair_<>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const std::pair<A, B>& p) {
    using M = ResultOf<F, A>;
    return Monoid<M>::mappend(f(p.first), g(p.second));
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const std::pair<A, B>& p) {
    using C = Accumulator<Z>;
    return f(p.first, Lazy<C>::defer([g, z, b = p.second] { return C(g(b, deferredInitial(z))); }));
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const std::pair<A, B>& p) {
    using C = Accumulator<Z>;
    return g(Lazy<C>::defer([f, z, a = p.first] { return C(f(deferredInitial(z), a)); }), p.second);
  }
};

template <class... Fixed>
struct Bifoldable<Tuple2_<Fixed...>> : BifoldableDefaults<Bifoldable<Tuple2_<Fixed...>>> {
  using Of = Bifoldable<Pair_<>>;

  template <class F, class G, class... T>
  static auto bifoldMap(F f, G g, const std::tuple<T...>& t) {
    return Of::bifoldMap(std::move(f), std::move(g), lastTwo(t));
  }
  template <class F, class G, class Z, class... T>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const std::tuple<T...>& t) {
    return Of::bifoldr(std::move(f), std::move(g), std::move(z), lastTwo(t));
  }
  template <class F, class G, class Z, class... T>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const std::tuple<T...>& t) {
    return Of::bifoldl(std::move(f), std::move(g), std::move(z), lastTwo(t));
  }

 private:
  // The last two components, not copied.
  template <class... T>
  static auto lastTwo(const std::tuple<T...>& t) {
    constexpr std::size_t n = sizeof...(T);
    using A = std::tuple_element_t<n - 2, std::tuple<T...>>;
    using B = std::tuple_element_t<n - 1, std::tuple<T...>>;
    return std::pair<const A&, const B&>(std::get<n - 2>(t), std::get<n - 1>(t));
  }
};

template <>
struct Bifoldable<Const_<>> : BifoldableDefaults<Bifoldable<Const_<>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G, const Const<A, B>& c) {
    return f(c.getConst);
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G, Z z, const Const<A, B>& c) {
    return f(c.getConst, deferredInitial(std::move(z)));
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldl(F f, G, Z z, const Const<A, B>& c) {
    return f(deferredInitial(std::move(z)), c.getConst);
  }
};

}  // namespace platform
