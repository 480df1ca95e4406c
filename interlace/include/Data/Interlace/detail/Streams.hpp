// The alignment records of monadic streams (`Data::Flowfuse::Monadic::Stream_<M>`) and of
// bundles (`detail::Bundle_<M>`, detail/Bundle.hpp), for any monad M: `Interlace` over the
// machine of detail/StreamWalks.hpp, `Align` with the empty stream (bundle), `Zip` with the
// stream library's own zip (see Data/Interlace/Internal.hpp). The stream records take and give
// the erased `Stream<M, A>`; the typed machines are `detail::alignStreamsWith` and the stream
// library's `zip`/`zipWith`. A bundle's alignment aligns the element streams, derives its chunks
// from them and takes the deferred `larger` of the two size hints (first, second); its zips the
// deferred `smaller`. No `Unzip`, `Unalign`, `Repeat` or indexed forms.
#pragma once

#include <utility>

#include "Data/Flowfuse/Monadic.hpp"
#include "Data/Interlace/detail/Bundle.hpp"
#include "Data/Interlace/detail/Interfaces.hpp"
#include "Data/Interlace/detail/StreamWalks.hpp"

namespace Data::Interlace::Internal {

template <class M>
struct Interlace<Data::Flowfuse::Monadic::Stream_<M>>
    : InterlaceDefaults<Interlace<Data::Flowfuse::Monadic::Stream_<M>>, Data::Flowfuse::Monadic::Stream_<M>> {
  template <class G, class A, class B>
  static auto alignWith(G g, const Data::Flowfuse::Monadic::Stream<M, A>& a, const Data::Flowfuse::Monadic::Stream<M, B>& b) {
    using C = std::decay_t<std::invoke_result_t<G&, const These<A, B>&>>;
    return Data::Flowfuse::Monadic::Stream<M, C>(detail::alignStreamsWith(std::move(g), a, b));
  }
  template <class A, class B>
  static Data::Flowfuse::Monadic::Stream<M, These<A, B>> align(const Data::Flowfuse::Monadic::Stream<M, A>& a,
                                                               const Data::Flowfuse::Monadic::Stream<M, B>& b) {
    return detail::alignStreams(a, b);
  }
};

template <class M>
struct Align<Data::Flowfuse::Monadic::Stream_<M>> {
  using Interlace = Internal::Interlace<Data::Flowfuse::Monadic::Stream_<M>>;
  template <class A>
  static Data::Flowfuse::Monadic::Stream<M, A> nil() {
    return detail::emptyStream<M, A>();
  }
};

template <class M>
struct Zip<Data::Flowfuse::Monadic::Stream_<M>> : ZipDefaults<Zip<Data::Flowfuse::Monadic::Stream_<M>>, Data::Flowfuse::Monadic::Stream_<M>> {
  template <class A, class B>
  static Data::Flowfuse::Monadic::Stream<M, std::pair<A, B>> zip(const Data::Flowfuse::Monadic::Stream<M, A>& a,
                                                                 const Data::Flowfuse::Monadic::Stream<M, B>& b) {
    return Data::Flowfuse::Monadic::zip(a, b);
  }
  template <class G, class A, class B>
  static auto zipWith(G g, const Data::Flowfuse::Monadic::Stream<M, A>& a, const Data::Flowfuse::Monadic::Stream<M, B>& b) {
    using C = std::decay_t<std::invoke_result_t<G&, const A&, const B&>>;
    return Data::Flowfuse::Monadic::Stream<M, C>(Data::Flowfuse::Monadic::zipWith(std::move(g), a, b));
  }
};

// ---- Bundles ---------------------------------------------------------------------------

template <class M>
struct Interlace<detail::Bundle_<M>> : InterlaceDefaults<Interlace<detail::Bundle_<M>>, detail::Bundle_<M>> {
  template <class G, class A, class B>
  static auto alignWith(G g, const detail::Bundle<M, A>& a, const detail::Bundle<M, B>& b) {
    using C = std::decay_t<std::invoke_result_t<G&, const These<A, B>&>>;
    auto size = platform::Lazy<detail::Size>::defer([a = a.size, b = b.size] { return detail::larger(a.force(), b.force()); });
    return detail::bundleOf(Data::Flowfuse::Monadic::Stream<M, C>(detail::alignStreamsWith(std::move(g), a.elements, b.elements)),
                            std::move(size));
  }
  template <class A, class B>
  static detail::Bundle<M, These<A, B>> align(const detail::Bundle<M, A>& a, const detail::Bundle<M, B>& b) {
    return alignWith([](const These<A, B>& t) { return t; }, a, b);
  }
};

template <class M>
struct Align<detail::Bundle_<M>> {
  using Interlace = Internal::Interlace<detail::Bundle_<M>>;
  template <class A>
  static detail::Bundle<M, A> nil() {
    return detail::bundleOf(Data::Flowfuse::Monadic::Stream<M, A>(detail::emptyStream<M, A>()), platform::Lazy<detail::Size>(detail::Size::Exact(0)));
  }
};

template <class M>
struct Zip<detail::Bundle_<M>> : ZipDefaults<Zip<detail::Bundle_<M>>, detail::Bundle_<M>> {
  template <class G, class A, class B>
  static auto zipWith(G g, const detail::Bundle<M, A>& a, const detail::Bundle<M, B>& b) {
    using C = std::decay_t<std::invoke_result_t<G&, const A&, const B&>>;
    auto size = platform::Lazy<detail::Size>::defer([a = a.size, b = b.size] { return detail::smaller(a.force(), b.force()); });
    return detail::bundleOf(Data::Flowfuse::Monadic::Stream<M, C>(Data::Flowfuse::Monadic::zipWith(std::move(g), a.elements, b.elements)),
                            std::move(size));
  }
  template <class A, class B>
  static detail::Bundle<M, std::pair<A, B>> zip(const detail::Bundle<M, A>& a, const detail::Bundle<M, B>& b) {
    return zipWith([](const A& x, const B& y) { return std::pair(x, y); }, a, b);
  }
};

}  // namespace Data::Interlace::Internal
