// Aligning and zipping the platform's boxed vectors (`platform::Vector_`, index `Int`), and
// `alignVectorWith` (see Data/Interlace/Internal.hpp).
//
// Alignment streams both vectors by index through the stream alignment machine (run in the Box
// monad) and builds the result in one pass into a buffer of the longer length (the `larger` of
// the two exact sizes): element i is f(These) of both i-th elements while both have one, then
// f(This) or f(That) of the longer one's rest. Zips allocate once, at the shorter length. The
// platform's vectors hold evaluated elements, so f runs for each element as the result is built.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "Data/Interlace/detail/Bundle.hpp"
#include "Data/Interlace/detail/Interfaces.hpp"
#include "Data/Interlace/detail/StreamWalks.hpp"
#include "Data/Keyedwalk/Instances.hpp"
#include "platform/Containers/Vector.hpp"

namespace Data::Interlace::Internal {

namespace detail {

// The elements of v in order, by index.
template <class A>
auto indexStream(const platform::Vector<A>& v) {
  using R = flow::Step<Int, A>;
  return flow::makeStream<flow::Box_>(
      [v](const Int& i) { return flow::Box<R>{i < v.length() ? R(flow::Yield<A, Int>{v.begin()[i], i + 1}) : R(flow::Done{})}; },
      Int{0});
}

}  // namespace detail

// f of the aligned elements of a and b, as long as the longer.
template <class F, class A, class B>
auto alignVectorWith(F f, const platform::Vector<A>& a, const platform::Vector<B>& b) {
  const detail::Size size = detail::larger(detail::Size::Exact(a.length()), detail::Size::Exact(b.length()));
  return detail::vectorFromStream(detail::alignStreamsWith(std::move(f), detail::indexStream(a), detail::indexStream(b)), size);
}

namespace detail {

// g(i, a[i], b[i]) for i below the shorter length, in one allocation.
template <class G, class A, class B>
auto zipVectorsWithIndex(G g, const platform::Vector<A>& a, const platform::Vector<B>& b) {
  using C = std::decay_t<std::invoke_result_t<G&, Int, const A&, const B&>>;
  const Int n = std::min(a.length(), b.length());
  platform::VectorBuilder<C> out(n);
  for (Int i = 0; i < n; ++i) out.push(g(i, a[i], b[i]));
  return std::move(out).freeze();
}

// The aligned elements numbered from 0: f(i, These) at position i.
template <class G, class A, class B>
auto ialignVectorsWith(G g, const platform::Vector<A>& a, const platform::Vector<B>& b) {
  using T = These<A, B>;
  using C = std::decay_t<std::invoke_result_t<G&, Int, const T&>>;
  const Size size = larger(Size::Exact(a.length()), Size::Exact(b.length()));
  const auto aligned = alignStreams(indexStream(a), indexStream(b));
  using State = std::pair<flow::StateOf<decltype(aligned)>, Int>;
  using R = flow::Step<State, C>;
  const auto numbered = flow::makeStream<flow::Box_>(
      [step = aligned.step, g = std::move(g)](const State& s) {
        const auto inner = step(s.first).unBox;
        if (inner.isYield()) return flow::Box<R>{R(flow::Yield<C, State>{g(s.second, inner.element()), State(inner.next(), s.second + 1)})};
        if (inner.isSkip()) return flow::Box<R>{R(flow::Skip<State>{State(inner.next(), s.second)})};
        return flow::Box<R>{R(flow::Done{})};
      },
      State(aligned.initial, 0));
  return vectorFromStream(numbered, size);
}

}  // namespace detail

template <>
struct Interlace<platform::Vector_> : InterlaceDefaults<Interlace<platform::Vector_>, platform::Vector_> {
  template <class A, class B>
  static platform::Vector<These<A, B>> align(const platform::Vector<A>& a, const platform::Vector<B>& b) {
    return alignVectorWith([](const These<A, B>& t) { return t; }, a, b);
  }
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::Vector<A>& a, const platform::Vector<B>& b) {
    return alignVectorWith(std::move(g), a, b);
  }
};

template <>
struct Align<platform::Vector_> {
  using Interlace = Internal::Interlace<platform::Vector_>;
  template <class A>
  static platform::Vector<A> nil() {
    return {};
  }
};

template <>
struct Zip<platform::Vector_> : ZipDefaults<Zip<platform::Vector_>, platform::Vector_> {
  template <class A, class B>
  static platform::Vector<std::pair<A, B>> zip(const platform::Vector<A>& a, const platform::Vector<B>& b) {
    return detail::zipVectorsWithIndex([](platform::Int, const A& x, const B& y) { return std::pair(x, y); }, a, b);
  }
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::Vector<A>& a, const platform::Vector<B>& b) {
    return detail::zipVectorsWithIndex([&g](platform::Int, const A& x, const B& y) { return g(x, y); }, a, b);
  }
};

template <>
struct Unzip<platform::Vector_> : UnzipDefaults<Unzip<platform::Vector_>, platform::Vector_> {
  // g applied once per element, then each side allocated once at the input's length.
  template <class G, class C>
  static auto unzipWith(G g, const platform::Vector<C>& v) {
    return unzip(platform::Functor<platform::Vector_>::fmap(std::move(g), v));
  }
  template <class A, class B>
  static std::pair<platform::Vector<A>, platform::Vector<B>> unzip(const platform::Vector<std::pair<A, B>>& v) {
    platform::VectorBuilder<A> firsts(v.length());
    platform::VectorBuilder<B> seconds(v.length());
    for (const auto& [x, y] : v) {
      firsts.push(x);
      seconds.push(y);
    }
    return {std::move(firsts).freeze(), std::move(seconds).freeze()};
  }
};

template <>
struct InterlaceWithIndex<platform::Vector_> : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Vector_>, platform::Vector_> {
  using Index = platform::Int;
  template <class G, class A, class B>
  static auto ialignWith(G g, const platform::Vector<A>& a, const platform::Vector<B>& b) {
    return detail::ialignVectorsWith(std::move(g), a, b);
  }
};

template <>
struct ZipWithIndex<platform::Vector_> : ZipWithIndexDefaults<ZipWithIndex<platform::Vector_>, platform::Vector_> {
  template <class G, class A, class B>
  static auto izipWith(G g, const platform::Vector<A>& a, const platform::Vector<B>& b) {
    return detail::zipVectorsWithIndex(std::move(g), a, b);
  }
};

}  // namespace Data::Interlace::Internal
