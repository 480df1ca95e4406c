// Data.Sievable: filtering optics, and the applicative `Peat` that turns an optic fixed to it
// back into one at any applicative.
//
// An optic is a callable whose call operator is a template over the effect's tag E:
// `l.template operator()<E>(g, s)` takes an element function g (from an element to an effect of
// an optional value) and a structure s, and gives an effect of the rebuilt structure; a
// container's `wither` is one:
//
//   const auto everyElement = []<class E>(auto g, const auto& s) { return Sievable::wither<E>(g, s); };
//
// The functions here only apply optics; they never look into a structure. The identity effect is
// the platform's `Identity` (the `...Of` functions at it give and take plain values) and the
// state effect is the platform's lazy `StateT` over `Identity`. Interface records of the keys and
// of the effect are template arguments (`ordNubOf<A>`, `filterAOf<E>`, `cloneFilter<E>`).
//
// | name          | arguments                    | result                                          |
// |---------------|------------------------------|-------------------------------------------------|
// | `witherOf`    | l                            | l itself                                        |
// | `forMaybeOf`  | l, s, g                      | l applied to g and s                            |
// | `mapMaybeOf`  | l, f (a to optional b)       | the function s -> t of l at the identity effect |
// | `catMaybesOf` | l                            | the same with the identity function             |
// | `filterOf`    | l, p (a to bool)             | the same keeping the elements where p holds     |
// | `filterAOf<E>`| l, p (a to an effect of bool)| the function s -> effect of s                   |
// | `ordNubOnOf<K>`, `ordNubOf<A>`  | l, [key,] s | s without the later elements of a key seen  |
// | `hashNubOnOf<K>`, `hashNubOf<A>`| l, [key,] s | the same, keys in a hash set                 |
// | `cloneFilter<E>` | l (an optic at `Peat`), f, s | l's result at E                            |
//
// The de-duplicating optics search the seen keys first and insert the key afterwards, in two
// steps (the ordered set's `member` and `insert`; the hash set's `lookup#` and `insert`).
//
// `Peat<E, F, T>` (tag `Peat_<E, F>`, field `runPeat`) wraps a function from an element function
// of type F to an effect of T at E. The effect is fixed in the type (a C++ type cannot be
// generic over every applicative), so `cloneFilter<E>` runs the optic at `Peat_<E, F>`. Its
// Functor and Applicative records apply both operands to the same element function, the first
// operand's effects first; `liftA2` hands E's `liftA2Lazy` the second operand deferred, so E's
// stopping holds (in `Maybe`, no element function runs after a `Nothing`).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "../Sievable.hpp"  // relative: no other header of that name can take its place

#include "Hashtrie/Set.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MonadTrans.hpp"
#include "platform/Containers/Set.hpp"
#include "platform/Transformers/StateT.hpp"

namespace Data::Sievable {

template <class E, class F, class T>
struct Peat {
  using value_type = T;
  std::function<platform::Ap<E, T>(const F&)> runPeat;
};

template <class E, class F>
struct Peat_ {
  template <class T>
  using apply = Peat<E, F, T>;
  template <class FA>
  using arg = typename FA::value_type;
};

namespace detail {

template <class E, class F, class Run>
auto peat(Run run) {
  using T = platform::Arg<E, std::invoke_result_t<Run&, const F&>>;
  using Effect = platform::Ap<E, T>;
  return Peat<E, F, T>{platform::sharedFunction<Effect(const F&)>(std::move(run))};
}

}  // namespace detail

}  // namespace Data::Sievable

template <class E, class F, class T>
struct platform::TagOfImpl<::Data::Sievable::Peat<E, F, T>> {
  using type = ::Data::Sievable::Peat_<E, F>;
};

template <class E, class F>
struct platform::Functor<::Data::Sievable::Peat_<E, F>> : FunctorDefaults<Functor<::Data::Sievable::Peat_<E, F>>> {
  template <class G, class T>
  static auto fmap(G g, const ::Data::Sievable::Peat<E, F, T>& p) {
    return ::Data::Sievable::detail::peat<E, F>([g = std::move(g), p](const F& f) { return Functor<E>::fmap(g, p.runPeat(f)); });
  }
};

template <class E, class F>
struct platform::Applicative<::Data::Sievable::Peat_<E, F>>
    : ApplicativeDefaults<Applicative<::Data::Sievable::Peat_<E, F>>, ::Data::Sievable::Peat_<E, F>> {
  // E's pure of x, built once and handed to every element function.
  template <class T>
  static auto pure(T x) {
    return ::Data::Sievable::detail::peat<E, F>([pured = Applicative<E>::pure(std::move(x))](const F&) { return pured; });
  }
  template <class G, class A, class B>
  static auto liftA2(G g, const ::Data::Sievable::Peat<E, F, A>& pa, const ::Data::Sievable::Peat<E, F, B>& pb) {
    return liftA2Lazy(std::move(g), pa, Lazy<::Data::Sievable::Peat<E, F, B>>(pb));
  }
  template <class G, class A, class B>
  static auto liftA2Lazy(G g, const ::Data::Sievable::Peat<E, F, A>& pa, const Lazy<::Data::Sievable::Peat<E, F, B>>& pb) {
    return ::Data::Sievable::detail::peat<E, F>([g = std::move(g), pa, pb](const F& f) {
      const auto second = Lazy<Ap<E, B>>::defer([pb, f] { return pb.force().runPeat(f); });
      return Applicative<E>::liftA2Lazy(g, pa.runPeat(f), second);
    });
  }
};

namespace Data::Sievable {

namespace detail {

template <class E, class Optic, class G, class S>
auto runOptic(const Optic& l, G g, const S& s) {
  return l.template operator()<E>(std::move(g), s);
}

// `Just x` when p(x) holds, else `Nothing`.
template <class P>
auto keepIf(P p) {
  return [p = std::move(p)](const auto& x) {
    using A = std::decay_t<decltype(x)>;
    return p(x) ? platform::Maybe<A>(x) : platform::Maybe<A>();
  };
}

// The optic at the seen-keys state monad with the element step, run from the empty set.
template <class S, class Optic, class Step, class Structure>
auto dropSeenOf(const Optic& l, const Step& step, const Structure& s) {
  return runOptic<::Sievable::detail::SeenKeys<S>>(l, step, s).runStateT(S()).runIdentity.first;
}

// The element step: Nothing for a key in the seen set (the set unchanged), else `Just x` and the
// set with the key, the membership test and the insertion done one after the other.
template <class S, class KeyOf, class Member, class Insert>
auto seenStep(KeyOf keyOf, Member member, Insert insert) {
  return [keyOf = std::move(keyOf), member, insert](const auto& x) {
    using A = std::decay_t<decltype(x)>;
    return ::Sievable::detail::seenKeysStep<S>([keyOf, member, insert, x](const S& seen) {
      const auto key = keyOf(x);
      if (member(key, seen)) return platform::Identity<std::pair<platform::Maybe<A>, S>>{{platform::Nothing, seen}};
      return platform::Identity<std::pair<platform::Maybe<A>, S>>{{platform::Maybe<A>(x), insert(key, seen)}};
    });
  };
}

}  // namespace detail

template <class Optic>
const Optic& witherOf(const Optic& l) {
  return l;
}

template <class ApTag = void, class Optic, class S, class G>
auto forMaybeOf(const Optic& l, const S& s, G g) {
  return detail::runOptic<ApTag>(l, std::move(g), s);
}

// The optic at the identity effect with f: a function from a structure to the rebuilt one.
template <class Optic, class F>
auto mapMaybeOf(Optic l, F f) {
  return [l = std::move(l), f = std::move(f)](const auto& s) {
    const auto inIdentity = [&f](const auto& x) { return platform::Identity<std::decay_t<decltype(f(x))>>{f(x)}; };
    return detail::runOptic<platform::Identity_>(l, inIdentity, s).runIdentity;
  };
}

template <class Optic>
auto catMaybesOf(Optic l) {
  return mapMaybeOf(std::move(l), [](const auto& m) { return m; });
}

template <class Optic, class P>
auto filterOf(Optic l, P p) {
  return mapMaybeOf(std::move(l), detail::keepIf(std::move(p)));
}

// The element function maps p(x) to `Just x` (built once) or `Nothing` with E's fmap.
template <class E, class Optic, class P>
auto filterAOf(Optic l, P p) {
  return [l = std::move(l), step = ::Sievable::detail::keepOrDropEffect<E>(std::move(p))](const auto& s) {
    return detail::runOptic<E>(l, step, s);
  };
}

// K is the key type; its Ord record orders the seen set.
template <class K, class Optic, class KeyOf, class S>
auto ordNubOnOf(const Optic& l, KeyOf keyOf, const S& s) {
  using Seen = platform::Set<K>;
  const auto member = [](const K& key, const Seen& seen) { return platform::ordset::member(key, seen); };
  const auto insert = [](const K& key, const Seen& seen) { return platform::ordset::insert(key, seen); };
  return detail::dropSeenOf<Seen>(l, detail::seenStep<Seen>(std::move(keyOf), member, insert), s);
}

template <class A, class Optic, class S>
auto ordNubOf(const Optic& l, const S& s) {
  return ordNubOnOf<A>(l, [](const A& x) { return x; }, s);
}

// K is the key type; its Eq and Hashable records place and compare the seen keys.
template <class K, class Optic, class KeyOf, class S>
auto hashNubOnOf(const Optic& l, KeyOf keyOf, const S& s) {
  using Seen = Hashtrie::Set::HashSet<K>;
  const auto member = [](const K& key, const Seen& seen) {
    return Daru::VovoRuz::Ezurezez::lookupH(key, seen.asMap()) != nullptr;
  };
  const auto insert = [](const K& key, const Seen& seen) { return Hashtrie::Set::insert(key, seen); };
  return detail::dropSeenOf<Seen>(l, detail::seenStep<Seen>(std::move(keyOf), member, insert), s);
}

template <class A, class Optic, class S>
auto hashNubOf(const Optic& l, const S& s) {
  return hashNubOnOf<A>(l, [](const A& x) { return x; }, s);
}

// l run at `Peat_<E, F>` with the element function that makes each element x the Peat giving
// f(x), then the resulting Peat run with f.
template <class E, class Optic, class F, class S>
auto cloneFilter(const Optic& l, F f, const S& s) {
  const auto elementPeat = [](const auto& x) {
    return detail::peat<E, F>([x](const F& g) { return g(x); });
  };
  return detail::runOptic<Peat_<E, F>>(l, elementPeat, s).runPeat(f);
}

}  // namespace Data::Sievable
