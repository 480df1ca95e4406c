// Aligning rose trees (see Data/Interlace/Internal.hpp).
#pragma once

#include <utility>

#include "Data/Interlace/detail/Interfaces.hpp"
#include "Data/Interlace/detail/Lists.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Tree.hpp"

namespace Data::Interlace::Internal {

namespace detail {

// Every label mapped with f. A node's first subtree is built with the node, so the recursion
// follows the first subtrees down; it goes through withStackRoom at every level.
template <class F, class A>
platform::Tree<platform::ResultOf<F, A>> mapTree(const F& f, const platform::Tree<A>& t) {
  return platform::withStackRoom([&] {
    auto label = f(t.rootLabel);
    return platform::Tree<platform::ResultOf<F, A>>(
        std::move(label), platform::Functor<platform::List_>::fmap([f](const platform::Tree<A>& u) { return mapTree(f, u); },
                                                                  t.subForest));
  });
}

// The labels paired as These; the i-th subtree of one meets the i-th of the other, and the
// subtrees past the shorter forest come whole, relabelled with This or That.
template <class A, class B>
platform::Tree<These<A, B>> alignTrees(const platform::Tree<A>& t, const platform::Tree<B>& u) {
  using T = These<A, B>;
  return platform::withStackRoom([&] {
    const auto child = [](const These<platform::Tree<A>, platform::Tree<B>>& c) {
      switch (c.index()) {
        case 0: return mapTree([](const A& x) { return T::this_(x); }, c.here());
        case 1: return mapTree([](const B& y) { return T::that(y); }, c.there());
        default: return alignTrees(c.here(), c.there());
      }
    };
    return platform::Tree<T>(T(t.rootLabel, u.rootLabel),
                             platform::Functor<platform::List_>::fmap(child, alignLists(t.subForest, u.subForest)));
  });
}

// g on the labels of the positions both trees have, the forests walked in step.
template <class G, class A, class B>
platform::Tree<platform::ResultOf<G, A, B>> zipTrees(const G& g, const platform::Tree<A>& t, const platform::Tree<B>& u) {
  return platform::withStackRoom([&] {
    auto label = g(t.rootLabel, u.rootLabel);
    const auto child = [g](const platform::Tree<A>& x, const platform::Tree<B>& y) { return zipTrees(g, x, y); };
    return platform::Tree<platform::ResultOf<G, A, B>>(std::move(label), platform::zipWith(child, t.subForest, u.subForest));
  });
}

template <class G, class C>
using UnzippedTrees = std::pair<platform::Tree<typename platform::ResultOf<G, C>::first_type>,
                                platform::Tree<typename platform::ResultOf<G, C>::second_type>>;

// The two trees of the components of g's results; each subtree is split once, for both.
template <class G, class C>
UnzippedTrees<G, C> unzipTree(const G& g, const platform::Tree<C>& t) {
  using P = platform::ResultOf<G, C>;
  using A = typename P::first_type;
  using B = typename P::second_type;
  using Result = UnzippedTrees<G, C>;
  return platform::withStackRoom([&] {
    P label = g(t.rootLabel);
    const auto children =
        platform::Functor<platform::List_>::fmap([g](const platform::Tree<C>& u) { return unzipTree(g, u); }, t.subForest);
    using ListFunctor = platform::Functor<platform::List_>;
    return Result(platform::Tree<A>(std::move(label.first), ListFunctor::fmap([](const Result& r) { return r.first; }, children)),
                  platform::Tree<B>(std::move(label.second), ListFunctor::fmap([](const Result& r) { return r.second; }, children)));
  });
}

}  // namespace detail

// Rose trees: subtrees aligned by position. No `repeat`: the first subtree of a node is built
// with it, so a tree without end cannot be built one level per demand.
template <>
struct Interlace<platform::Tree_> : InterlaceDefaults<Interlace<platform::Tree_>, platform::Tree_> {
  template <class A, class B>
  static platform::Tree<These<A, B>> align(const platform::Tree<A>& t, const platform::Tree<B>& u) {
    return detail::alignTrees(t, u);
  }
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::Tree<A>& t, const platform::Tree<B>& u) {
    return detail::mapTree(g, detail::alignTrees(t, u));
  }
};

template <>
struct Zip<platform::Tree_> : ZipDefaults<Zip<platform::Tree_>, platform::Tree_> {
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::Tree<A>& t, const platform::Tree<B>& u) {
    return detail::zipTrees(g, t, u);
  }
};

template <>
struct Unzip<platform::Tree_> : UnzipDefaults<Unzip<platform::Tree_>, platform::Tree_> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::Tree<C>& t) {
    return detail::unzipTree(g, t);
  }
};

}  // namespace Data::Interlace::Internal
