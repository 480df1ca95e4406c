// A value carried alongside a key: `semigroup::Arg<A, B>` (the host's `Arg a b`), compared by
// its key alone, so that the least or greatest key can bring its value along.
//
// In its own namespace: `platform::Arg` is the element type of a tag (Hkt.hpp).
//
// Equality and ordering look only at the key: two Args with equal keys are equal whatever
// their values. `Ord::max` and `Ord::min` return their first argument when the keys are equal.
// Printed and read as "Arg 1 'x'". `Functor` (tag `Arg_<A>`) maps the value; `Bifunctor`,
// `Bifoldable`, `Bifoldable1` and `Bitraversable` (tag `Arg_<>`) take the key as the first
// parameter and the value as the second, as a pair does.
#pragma once

#include <compare>
#include <concepts>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Ord.hpp"

namespace platform {

namespace semigroup {

template <class A, class B>
struct Arg {
  using value_type = B;

  A key;
  B value;

  friend bool operator==(const Arg& x, const Arg& y)
    requires std::equality_comparable<A>
  {
    return x.key == y.key;
  }

  template <class K = A>
    requires std::three_way_comparable<K>
  friend std::compare_three_way_result_t<K> operator<=>(const Arg& x, const Arg& y) {
    return x.key <=> y.key;
  }
};

template <class... Fixed>
struct Arg_;

template <class A>
struct Arg_<A> {
  template <class B>
  using apply = Arg<A, B>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <>
struct Arg_<> {
  template <class A, class B>
  using apply = Arg<A, B>;
  template <class FAB>
  using arg1 = decltype(FAB::key);
  template <class FAB>
  using arg2 = decltype(FAB::value);
};

}  // namespace semigroup

template <class A, class B>
struct TagOfImpl<semigroup::Arg<A, B>> {
  using type = semigroup::Arg_<A>;
};

template <class A, class B>
struct Tag2OfImpl<semigroup::Arg<A, B>> {
  using type = semigroup::Arg_<>;
};

template <class A, class B>
  requires IsOrd<A>
struct Ord<semigroup::Arg<A, B>> : OrdDefaults<Ord<semigroup::Arg<A, B>>, semigroup::Arg<A, B>> {
  using Value = semigroup::Arg<A, B>;
  static Ordering compare(const Value& x, const Value& y) { return Ord<A>::compare(x.key, y.key); }
  static Value max(const Value& x, const Value& y) { return Ord<A>::ge(x.key, y.key) ? x : y; }
  static Value min(const Value& x, const Value& y) { return Ord<A>::le(x.key, y.key) ? x : y; }
};

template <class A>
struct Functor<semigroup::Arg_<A>> : FunctorDefaults<Functor<semigroup::Arg_<A>>> {
  template <class F, class B>
  static semigroup::Arg<A, ResultOf<F, B>> fmap(F f, const semigroup::Arg<A, B>& x) {
    return {x.key, f(x.value)};
  }
};

template <>
struct Bifunctor<semigroup::Arg_<>> : BifunctorDefaults<Bifunctor<semigroup::Arg_<>>> {
  template <class F, class G, class A, class B>
  static semigroup::Arg<ResultOf<F, A>, ResultOf<G, B>> bimap(F f, G g, const semigroup::Arg<A, B>& x) {
    return {f(x.key), g(x.value)};
  }
};

template <>
struct Bifoldable<semigroup::Arg_<>> : BifoldableDefaults<Bifoldable<semigroup::Arg_<>>> {
  using Of = Bifoldable<Pair_<>>;

  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const semigroup::Arg<A, B>& x) {
    return Of::bifoldMap(std::move(f), std::move(g), asPair(x));
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const semigroup::Arg<A, B>& x) {
    return Of::bifoldr(std::move(f), std::move(g), std::move(z), asPair(x));
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const semigroup::Arg<A, B>& x) {
    return Of::bifoldl(std::move(f), std::move(g), std::move(z), asPair(x));
  }

 private:
  // The key and the value, not copied.
  template <class A, class B>
  static std::pair<const A&, const B&> asPair(const semigroup::Arg<A, B>& x) {
    return {x.key, x.value};
  }
};

template <>
struct Bifoldable1<semigroup::Arg_<>> : Bifoldable1Defaults<Bifoldable1<semigroup::Arg_<>>, semigroup::Arg_<>> {
  template <class F, class G, class A, class B>
  static ResultOf<F, A> bifoldMap1(F f, G g, const semigroup::Arg<A, B>& x) {
    return bifoldMap1Both(f, g, x.key, x.value);
  }
};

template <>
struct Bitraversable<semigroup::Arg_<>> {
  using Bifunctor = platform::Bifunctor<semigroup::Arg_<>>;
  using Bifoldable = platform::Bifoldable<semigroup::Arg_<>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const semigroup::Arg<A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    const auto build = [](const auto& key, const auto& value) {
      return semigroup::Arg<std::decay_t<decltype(key)>, std::decay_t<decltype(value)>>{key, value};
    };
    const auto value = Lazy<ResultOf<G, B>>::defer([g, v = x.value] { return g(v); });
    return Applicative<T>::liftA2Lazy(build, f(x.key), value);
  }
};

// Equality and ordering are the key's (above); hashing both fields would tell equal Args apart.
template <class A, class B>
struct Declaration<semigroup::Arg<A, B>> {
  static constexpr TypeName type{"platform", "platform.Semigroup", "Arg"};
  using Parameters = TypeList<A, B>;
  static constexpr Instance instances = Instance::Show | Instance::Read | Instance::NFData | reflectionInstances |
                                        Instance::Lift;
  static constexpr auto constructors = std::tuple{
      prefix<semigroup::Arg<A, B>>("Arg", &semigroup::Arg<A, B>::key, &semigroup::Arg<A, B>::value)};
};

}  // namespace platform
