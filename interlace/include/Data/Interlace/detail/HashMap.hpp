// The alignment records of hash trie maps (`HashMap_<K>`, index the key), over the walks of
// detail/HashMapWalks.hpp (see Data/Interlace/Internal.hpp). The key's hashing record is never
// called: every walk works from the hash words stored in the nodes. No `Repeat`: a map cannot
// hold a value at every key.
#pragma once

#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Data/Interlace/detail/HashMapWalks.hpp"
#include "Data/Interlace/detail/Interfaces.hpp"
#include "Data/Keyedwalk/Instances.hpp"

namespace Data::Interlace::Internal {

// Connects hash maps to the generic alignment functions: a record is picked by the map's tag, and
// its methods forward to the trie walks. Where two methods derive from each other by default, the
// record here defines both, which hides those defaults and leaves inherited aliases such as
// Functor for generic code. Evaluation differs by method: align, alignWith, zip and unzip leave
// pending values deferred, while unalign, zipWith and izipWith force them before returning.
template <class K>
struct Interlace<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : InterlaceDefaults<Interlace<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  // For {1: a, 2: b} and {2: x, 3: y} the result is {1: This a, 2: These b x, 3: That y}.
  template <class A, class B>
  static auto align(const Daru::VovoRuz::Ezurezez::HashMap<K, A>& m1, const Daru::VovoRuz::Ezurezez::HashMap<K, B>& m2) {
    return detail::alignHashMaps(m1, m2);
  }
  // g takes a single These value, not two arguments, and is mapped lazily over the finished
  // alignment.
  template <class G, class A, class B>
  static auto alignWith(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, A>& m1, const Daru::VovoRuz::Ezurezez::HashMap<K, B>& m2) {
    return detail::alignHashMapsWith(std::move(g), m1, m2);
  }
};

template <class K>
struct Align<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Interlace = Internal::Interlace<Daru::VovoRuz::Ezurezez::HashMap_<K>>;
  // A appears in no argument, so the caller must name it.
  template <class A>
  static Daru::VovoRuz::Ezurezez::HashMap<K, A> nil() {
    return {};
  }
};

template <class K>
struct Unalign<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : UnalignDefaults<Unalign<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  // Undoes align: {1: This a, 2: These b x, 3: That y} splits into {1: a, 2: b} and {2: x, 3: y}.
  template <class A, class B>
  static auto unalign(const Daru::VovoRuz::Ezurezez::HashMap<K, These<A, B>>& m) {
    return detail::unalignHashMap(m);
  }
  // g must return a These; choosing which keys each side keeps forces its results.
  template <class G, class C>
  static auto unalignWith(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, C>& m) {
    return detail::unalignHashMapWith(std::move(g), m);
  }
};

template <class K>
struct Zip<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : ZipDefaults<Zip<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class A, class B>
  static auto zip(const Daru::VovoRuz::Ezurezez::HashMap<K, A>& m1, const Daru::VovoRuz::Ezurezez::HashMap<K, B>& m2) {
    return detail::zipHashMaps(m1, m2);
  }
  // Unlike the inherited default, which maps lazily over zip, this runs g(x, y) for each common
  // key during the walk.
  template <class G, class A, class B>
  static auto zipWith(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, A>& m1, const Daru::VovoRuz::Ezurezez::HashMap<K, B>& m2) {
    return detail::zipHashMapsWith(std::move(g), m1, m2);
  }
};

template <class K>
struct Unzip<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : UnzipDefaults<Unzip<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  // Both maps keep every key of m, unlike unalignWith; g must return a std::pair.
  template <class G, class C>
  static auto unzipWith(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, C>& m) {
    return detail::unzipHashMapWith(std::move(g), m);
  }
  template <class A, class B>
  static auto unzip(const Daru::VovoRuz::Ezurezez::HashMap<K, std::pair<A, B>>& m) {
    return detail::unzipHashMap(m);
  }
};

// ZipWithIndex takes its own Index from this record, so the alias is required.
template <class K>
struct InterlaceWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Index = K;
  template <class G, class A, class B>
  static auto ialignWith(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, A>& m1, const Daru::VovoRuz::Ezurezez::HashMap<K, B>& m2) {
    return detail::ialignHashMapsWith(std::move(g), m1, m2);
  }
};

template <class K>
struct ZipWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : ZipWithIndexDefaults<ZipWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  // Only common keys reach g, as g(key, x, y).
  template <class G, class A, class B>
  static auto izipWith(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, A>& m1, const Daru::VovoRuz::Ezurezez::HashMap<K, B>& m2) {
    return detail::izipHashMapsWith(std::move(g), m1, m2);
  }
};

}  // namespace Data::Interlace::Internal
