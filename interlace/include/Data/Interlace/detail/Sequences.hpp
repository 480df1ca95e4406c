// Aligning sequences (see Data/Interlace/Internal.hpp).
#pragma once

#include <utility>

#include "Data/Interlace/detail/Interfaces.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/Seq.hpp"

namespace Data::Interlace::Internal {

// Sequences (index Int, from 0): aligned by their lengths, the longer one split once at the
// shorter one's length; the zipped part comes first, then the rest of the longer one. No element
// is looked at but to apply the function.
template <>
struct Interlace<platform::Seq_> : InterlaceDefaults<Interlace<platform::Seq_>, platform::Seq_> {
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::Seq<A>& xs, const platform::Seq<B>& ys) {
    using T = These<A, B>;
    using C = platform::ResultOf<G, T>;
    const auto both = [&g](const A& x, const B& y) { return g(T(x, y)); };
    const platform::Int n = xs.length(), m = ys.length();
    if (n == m) return platform::seq::zipWith(both, xs, ys);
    if (n < m) {
      const auto [prefix, rest] = platform::seq::splitAt(n, ys);
      platform::Seq<C> zipped = platform::seq::zipWith(both, xs, prefix);
      return platform::seq::append(zipped, platform::Functor<platform::Seq_>::fmap([&g](const B& y) { return g(T::that(y)); }, rest));
    }
    const auto [prefix, rest] = platform::seq::splitAt(m, xs);
    platform::Seq<C> zipped = platform::seq::zipWith(both, prefix, ys);
    return platform::seq::append(zipped, platform::Functor<platform::Seq_>::fmap([&g](const A& x) { return g(T::this_(x)); }, rest));
  }
};

template <>
struct Align<platform::Seq_> {
  using Interlace = Internal::Interlace<platform::Seq_>;
  template <class A>
  static platform::Seq<A> nil() {
    return {};
  }
};

template <>
struct Zip<platform::Seq_> : ZipDefaults<Zip<platform::Seq_>, platform::Seq_> {
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::Seq<A>& xs, const platform::Seq<B>& ys) {
    return platform::seq::zipWith(std::move(g), xs, ys);
  }
};

template <>
struct Unzip<platform::Seq_> : UnzipDefaults<Unzip<platform::Seq_>, platform::Seq_> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::Seq<C>& xs) {
    return platform::seq::unzipWith(std::move(g), xs);
  }
};

template <>
struct InterlaceWithIndex<platform::Seq_> : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Seq_>, platform::Seq_> {
  using Index = platform::Int;
};

template <>
struct ZipWithIndex<platform::Seq_> : ZipWithIndexDefaults<ZipWithIndex<platform::Seq_>, platform::Seq_> {};

}  // namespace Data::Interlace::Internal
