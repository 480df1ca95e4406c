// The alignment records of the platform's integer maps (`IntMap_`, index `Int`) and ordered maps
// (`Map_<K>`, index the key), over the walks of detail/MapWalks.hpp (see
// Data/Interlace/Internal.hpp). No `Repeat`: no finite map holds every key.
#pragma once

#include <utility>

#include "Data/Interlace/detail/Interfaces.hpp"
#include "Data/Interlace/detail/MapWalks.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Interfaces/Ord.hpp"

namespace Data::Interlace::Internal {

// ---- Integer maps ---------------------------------------------------------------------

template <>
struct Interlace<platform::IntMap_> : InterlaceDefaults<Interlace<platform::IntMap_>, platform::IntMap_> {
  template <class A, class B>
  static auto align(const platform::IntMap<A>& m1, const platform::IntMap<B>& m2) {
    return detail::alignMaps(m1, m2);
  }
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::IntMap<A>& m1, const platform::IntMap<B>& m2) {
    return detail::alignMapsWith(std::move(g), m1, m2);
  }
};

template <>
struct Align<platform::IntMap_> {
  using Interlace = Internal::Interlace<platform::IntMap_>;
  template <class A>
  static platform::IntMap<A> nil() {
    return {};
  }
};

template <>
struct Unalign<platform::IntMap_> : UnalignDefaults<Unalign<platform::IntMap_>, platform::IntMap_> {
  template <class A, class B>
  static auto unalign(const platform::IntMap<These<A, B>>& m) {
    return detail::unalignMap(m);
  }
  template <class G, class C>
  static auto unalignWith(G g, const platform::IntMap<C>& m) {
    return detail::unalignMapWith(std::move(g), m);
  }
};

template <>
struct Zip<platform::IntMap_> : ZipDefaults<Zip<platform::IntMap_>, platform::IntMap_> {
  template <class A, class B>
  static auto zip(const platform::IntMap<A>& m1, const platform::IntMap<B>& m2) {
    return detail::zipMaps(m1, m2);
  }
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::IntMap<A>& m1, const platform::IntMap<B>& m2) {
    return platform::intmap::intersectionWith(std::move(g), m1, m2);
  }
};

template <>
struct Unzip<platform::IntMap_> : UnzipDefaults<Unzip<platform::IntMap_>, platform::IntMap_> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::IntMap<C>& m) {
    return detail::unzipMapWith(std::move(g), m);
  }
  template <class A, class B>
  static auto unzip(const platform::IntMap<std::pair<A, B>>& m) {
    return detail::unzipMap(m);
  }
};

template <>
struct InterlaceWithIndex<platform::IntMap_> : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::IntMap_>, platform::IntMap_> {
  using Index = platform::Int;
};

template <>
struct ZipWithIndex<platform::IntMap_> : ZipWithIndexDefaults<ZipWithIndex<platform::IntMap_>, platform::IntMap_> {
  template <class G, class A, class B>
  static auto izipWith(G g, const platform::IntMap<A>& m1, const platform::IntMap<B>& m2) {
    return platform::intmap::intersectionWithKey(std::move(g), m1, m2);
  }
};

// ---- Ordered maps ---------------------------------------------------------------------

template <platform::IsOrd K>
struct Interlace<platform::Map_<K>> : InterlaceDefaults<Interlace<platform::Map_<K>>, platform::Map_<K>> {
  template <class A, class B>
  static auto align(const platform::Map<K, A>& m1, const platform::Map<K, B>& m2) {
    return detail::alignMaps(m1, m2);
  }
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::Map<K, A>& m1, const platform::Map<K, B>& m2) {
    return detail::alignMapsWith(std::move(g), m1, m2);
  }
};

template <platform::IsOrd K>
struct Align<platform::Map_<K>> {
  using Interlace = Internal::Interlace<platform::Map_<K>>;
  template <class A>
  static platform::Map<K, A> nil() {
    return {};
  }
};

template <platform::IsOrd K>
struct Unalign<platform::Map_<K>> : UnalignDefaults<Unalign<platform::Map_<K>>, platform::Map_<K>> {
  template <class A, class B>
  static auto unalign(const platform::Map<K, These<A, B>>& m) {
    return detail::unalignMap(m);
  }
  template <class G, class C>
  static auto unalignWith(G g, const platform::Map<K, C>& m) {
    return detail::unalignMapWith(std::move(g), m);
  }
};

template <platform::IsOrd K>
struct Zip<platform::Map_<K>> : ZipDefaults<Zip<platform::Map_<K>>, platform::Map_<K>> {
  template <class A, class B>
  static auto zip(const platform::Map<K, A>& m1, const platform::Map<K, B>& m2) {
    return detail::zipMaps(m1, m2);
  }
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::Map<K, A>& m1, const platform::Map<K, B>& m2) {
    return platform::ordmap::intersectionWith(std::move(g), m1, m2);
  }
};

template <platform::IsOrd K>
struct Unzip<platform::Map_<K>> : UnzipDefaults<Unzip<platform::Map_<K>>, platform::Map_<K>> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::Map<K, C>& m) {
    return detail::unzipMapWith(std::move(g), m);
  }
  template <class A, class B>
  static auto unzip(const platform::Map<K, std::pair<A, B>>& m) {
    return detail::unzipMap(m);
  }
};

template <platform::IsOrd K>
struct InterlaceWithIndex<platform::Map_<K>> : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Map_<K>>, platform::Map_<K>> {
  using Index = K;
};

template <platform::IsOrd K>
struct ZipWithIndex<platform::Map_<K>> : ZipWithIndexDefaults<ZipWithIndex<platform::Map_<K>>, platform::Map_<K>> {
  template <class G, class A, class B>
  static auto izipWith(G g, const platform::Map<K, A>& m1, const platform::Map<K, B>& m2) {
    return platform::ordmap::intersectionWithKey(std::move(g), m1, m2);
  }
};

}  // namespace Data::Interlace::Internal
