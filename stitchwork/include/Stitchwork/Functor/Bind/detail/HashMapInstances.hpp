// Apply and Bind records of hash trie maps (see Stitchwork/Functor/Bind/Class.hpp): keyed
// intersection, and bind by a look-up of each key in the map its value gives.
#pragma once

#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/Lazy.hpp"

namespace Stitchwork::Functor::Bind::Class {

// Every operation keeps exactly the keys present in both maps (equal hash and `==`), through
// one intersection walk; no value is demanded until the result's value is.
template <class K>
struct Apply<Daru::VovoRuz::Ezurezez::HashMap_<K>> : ApplyDefaults<Apply<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class V>
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;
  template <class V>
  using Lazy = platform::Lazy<V>;

  // Each shared key: its function applied to its value.
  template <class G, class A>
  static Map<platform::ResultOf<G, A>> ap(const Map<G>& fs, const Map<A>& xs) {
    return Daru::VovoRuz::Ezurezez::intersectionWith(detail::application, fs, xs);
  }

  // Each shared key: f of the two values, applied on demand.
  template <class F, class A, class B>
  static Map<platform::ResultOf<F, A, B>> liftF2(F f, const Map<A>& as, const Map<B>& bs) {
    using C = platform::ResultOf<F, A, B>;
    return Daru::VovoRuz::Ezurezez::intersectionWithKeyH(
        [f](const K&, const Lazy<A>& a, const Lazy<B>& b) { return Lazy<C>::defer([f, a, b] { return C(f(a.force(), b.force())); }); },
        as, bs);
  }

  // Each shared key keeps the right map's stored value; the left map's values are never used.
  template <class A, class B>
  static Map<B> then(const Map<A>& as, const Map<B>& bs) {
    return Daru::VovoRuz::Ezurezez::intersectionWithKeyH([](const K&, const Lazy<A>&, const Lazy<B>& b) { return b; }, as, bs);
  }

  // Each shared key keeps the left map's stored value; the right map's values are never used.
  template <class A, class B>
  static Map<A> before(const Map<A>& as, const Map<B>& bs) {
    return Daru::VovoRuz::Ezurezez::intersectionWithKeyH([](const K&, const Lazy<A>& a, const Lazy<B>&) { return a; }, as, bs);
  }
};

// m's pairs in trie order; f called once per key on its value, and k looked up in the map it
// gives; the pairs found (m's key, that map's stored value) make the result, inserted in that
// order. `join` is the bind with the identity (the default).
template <class K>
struct Bind<Daru::VovoRuz::Ezurezez::HashMap_<K>> : BindDefaults<Bind<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const Daru::VovoRuz::Ezurezez::HashMap<K, A>& m, F f) {
    using Result = platform::ResultOf<F, A>;
    using B = typename Result::value_type;
    std::vector<std::pair<K, platform::Lazy<B>>> found;
    for (auto pairs = Daru::VovoRuz::Ezurezez::toList(m); !pairs.null(); pairs = pairs.tail()) {
      const auto& [key, value] = pairs.head();
      const Result inner = f(value.force());
      if (const platform::Lazy<B>* hit = Daru::VovoRuz::Ezurezez::lookupH(key, inner)) found.emplace_back(key, *hit);
    }
    return Daru::VovoRuz::Ezurezez::fromList(found);
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
