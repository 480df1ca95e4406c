// Alt records of hash trie maps (see Stitchwork/Functor/Alt.hpp).
#pragma once

#include "Stitchwork/Functor/Alt.hpp"
#include "Daru/VovoRuz/Ezurezez.hpp"
#include "platform/Lazy.hpp"

namespace Stitchwork::Functor::Alt {

// Hash trie maps: the left-biased union. `some` and `many` need the caller's Applicative tag.
template <class K>
struct Alt<Daru::VovoRuz::Ezurezez::HashMap_<K>> : AltDefaults<Alt<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class A>
  static Daru::VovoRuz::Ezurezez::HashMap<K, A> alt(const platform::Lazy<Daru::VovoRuz::Ezurezez::HashMap<K, A>>& a,
                                                    const platform::Lazy<Daru::VovoRuz::Ezurezez::HashMap<K, A>>& b) {
    return Daru::VovoRuz::Ezurezez::union_(a.force(), b.force());
  }
};

}  // namespace Stitchwork::Functor::Alt
