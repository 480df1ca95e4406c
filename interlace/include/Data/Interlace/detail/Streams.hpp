// The alignment records of monadic streams (`Data::Flowfuse::Monadic::Stream_<M>`), for any
// monad M: `Interlace` over the machine of detail/StreamWalks.hpp, `Align` with the empty stream,
// `Zip` with the stream library's own zip (see Data/Interlace/Internal.hpp). The records take
// and give the erased `Stream<M, A>`; the typed machines are `detail::alignStreamsWith` and
// the stream library's `zip`/`zipWith`. No `Unzip`, `Unalign`, `Repeat` or indexed forms.
#pragma once

#include <utility>

#include "Data/Flowfuse/Monadic.hpp"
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

}  // namespace Data::Interlace::Internal
