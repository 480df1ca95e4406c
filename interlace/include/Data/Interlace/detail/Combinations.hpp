// Aligning functor products and compositions (see Data/Interlace/Internal.hpp).
#pragma once

#include <utility>

#include "Data/Interlace/detail/Interfaces.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Hkt.hpp"

namespace Data::Interlace::Internal {

// ---------------------------------------------------------------------------------------------
// Products: each part worked by its own record, the parts never mixed; index `Either` of the
// parts' indices (Left for the first part's positions)

namespace detail {

// F and G have to be named by the caller, because only the two part types can be deduced. The
// product's element type is read from the first part alone, so the second part must be a G
// structure of that same element type.
template <class F, class G, class FA, class GA>
auto product(FA first, GA second) {
  return platform::functor::Product<F, G, platform::Arg<F, FA>>{std::move(first), std::move(second)};
}

// Each side of a pair of parts' results put together into products.
template <class F, class G, class FPair, class GPair>
auto products(const FPair& first, const GPair& second) {
  // Regroups by side instead of by part: from (f1, f2) and (g1, g2) come the products (f1, g1) and
  // (f2, g2). The unalign and unzip records below need this because each part splits on its own.
  return std::pair(product<F, G>(first.first, second.first), product<F, G>(first.second, second.second));
}

}  // namespace detail

template <class F, class G>
  requires IsInterlace<F> && IsInterlace<G>
struct Interlace<platform::functor::Product_<F, G>>
    : InterlaceDefaults<Interlace<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class A, class B>
  static auto align(const platform::functor::Product<F, G, A>& p, const platform::functor::Product<F, G, B>& q) {
    // Positions of p.first meet only positions of q.first, and likewise for the second parts. With
    // lists of lengths 2 and 3 in the first parts and 1 and 1 in the second, the result's parts
    // have lengths 3 and 1.
    return detail::product<F, G>(Interlace<F>::align(p.first, q.first), Interlace<G>::align(p.second, q.second));
  }
  template <class H, class A, class B>
  static auto alignWith(H with, const platform::functor::Product<F, G, A>& p, const platform::functor::Product<F, G, B>& q) {
    // Both parts need the function, so it is moved once into a const local that neither call can
    // move from. It sees elements of either part with nothing to tell which part they came from;
    // ialignWith below gives that.
    const auto h = detail::plain(std::move(with));
    return detail::product<F, G>(Interlace<F>::alignWith(h, p.first, q.first), Interlace<G>::alignWith(h, p.second, q.second));
  }
};

// An empty product needs an empty structure on both sides, so both parts must have Align and not
// just Interlace.
template <class F, class G>
  requires IsAlign<F> && IsAlign<G>
struct Align<platform::functor::Product_<F, G>> {
  using Interlace = Internal::Interlace<platform::functor::Product_<F, G>>;
  template <class A>
  static auto nil() {
    // Nothing in the call mentions A, so it is passed explicitly. The `template` keyword is
    // required because Align<F> and Align<G> are dependent.
    return detail::product<F, G>(Align<F>::template nil<A>(), Align<G>::template nil<A>());
  }
};

// Each part mapped with its own functor, then unaligned with its own `unalign`.
template <class F, class G>
  requires IsUnalign<F> && IsUnalign<G>
struct Unalign<platform::functor::Product_<F, G>>
    : UnalignDefaults<Unalign<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class T>
  static auto unalign(const platform::functor::Product<F, G, T>& p) {
    // Each part yields its own pair of structures, and `products` then swaps the nesting so that
    // the caller gets a pair of products rather than a product of pairs.
    return detail::products<F, G>(Unalign<F>::unalign(p.first), Unalign<G>::unalign(p.second));
  }
  template <class H, class C>
  static auto unalignWith(H h, const platform::functor::Product<F, G, C>& p) {
    // h turns an element into a These, which the part's `unalign` then splits. It is passed on as
    // an lvalue instead of being moved, since the second part still needs it.
    return detail::products<F, G>(Unalign<F>::unalign(Unalign<F>::Interlace::Functor::fmap(h, p.first)),
                                  Unalign<G>::unalign(Unalign<G>::Interlace::Functor::fmap(h, p.second)));
  }
};

template <class F, class G>
  requires IsZip<F> && IsZip<G>
struct Zip<platform::functor::Product_<F, G>> : ZipDefaults<Zip<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class A, class B>
  static auto zip(const platform::functor::Product<F, G, A>& p, const platform::functor::Product<F, G, B>& q) {
    // Each part is cut to its own common positions. With lists, first parts of lengths 2 and 3
    // give 2 while second parts of lengths 4 and 1 give 1; the shorter part does not cut the
    // other.
    return detail::product<F, G>(Zip<F>::zip(p.first, q.first), Zip<G>::zip(p.second, q.second));
  }
  template <class H, class A, class B>
  static auto zipWith(H with, const platform::functor::Product<F, G, A>& p, const platform::functor::Product<F, G, B>& q) {
    const auto h = detail::plain(std::move(with));
    return detail::product<F, G>(Zip<F>::zipWith(h, p.first, q.first), Zip<G>::zipWith(h, p.second, q.second));
  }
};

template <class F, class G>
  requires IsRepeat<F> && IsRepeat<G>
struct Repeat<platform::functor::Product_<F, G>> {
  using Zip = Internal::Zip<platform::functor::Product_<F, G>>;
  template <class A>
  static auto repeat(const A& a) {
    // The same a fills both parts, which is why it is taken by reference and never moved into the
    // first call.
    return detail::product<F, G>(Repeat<F>::repeat(a), Repeat<G>::repeat(a));
  }
};

template <class F, class G>
  requires IsUnzip<F> && IsUnzip<G>
struct Unzip<platform::functor::Product_<F, G>>
    : UnzipDefaults<Unzip<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class H, class C>
  static auto unzipWith(H h, const platform::functor::Product<F, G, C>& p) {
    // h must return a pair for each element. The part is mapped to a structure of pairs first and
    // split afterwards, so `unzip` on the parts does the actual separation.
    return detail::products<F, G>(Unzip<F>::unzip(Unzip<F>::Zip::Interlace::Functor::fmap(h, p.first)),
                                  Unzip<G>::unzip(Unzip<G>::Zip::Interlace::Functor::fmap(h, p.second)));
  }
  template <class P>
  static auto unzip(const platform::functor::Product<F, G, P>& p) {
    return detail::products<F, G>(Unzip<F>::unzip(p.first), Unzip<G>::unzip(p.second));
  }
};

// The parts may have different index types, so the combined index is an Either that also records
// the part. Position 0 of the first part is Left 0 and position 0 of the second is Right 0, which
// keeps them distinct.
template <class F, class G>
  requires IsInterlaceWithIndex<F> && IsInterlaceWithIndex<G>
struct InterlaceWithIndex<platform::functor::Product_<F, G>>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  using Index = platform::Either<typename InterlaceWithIndex<F>::Index, typename InterlaceWithIndex<G>::Index>;
  template <class H, class A, class B>
  static auto ialignWith(H h, const platform::functor::Product<F, G, A>& p, const platform::functor::Product<F, G, B>& q) {
    // Each wrapper tags the part's own index before calling h, so h must accept the combined
    // Index. The parameters are generic because the two parts' index types can differ.
    const auto left = [h](const auto& i, const auto& t) { return h(Index::left(i), t); };
    const auto right = [h](const auto& j, const auto& t) { return h(Index::right(j), t); };
    return detail::product<F, G>(InterlaceWithIndex<F>::ialignWith(left, p.first, q.first),
                                 InterlaceWithIndex<G>::ialignWith(right, p.second, q.second));
  }
};

// Index is brought in by a using declaration because the base class is dependent and its names are
// not found by plain lookup. The wrappers below rely on that type offering `left` and `right`.
template <class F, class G>
  requires IsZipWithIndex<F> && IsZipWithIndex<G>
struct ZipWithIndex<platform::functor::Product_<F, G>>
    : ZipWithIndexDefaults<ZipWithIndex<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  using Index = typename ZipWithIndexDefaults<ZipWithIndex, platform::functor::Product_<F, G>>::Index;
  template <class H, class A, class B>
  static auto izipWith(H h, const platform::functor::Product<F, G, A>& p, const platform::functor::Product<F, G, B>& q) {
    const auto left = [h](const auto& i, const auto& a, const auto& b) { return h(Index::left(i), a, b); };
    const auto right = [h](const auto& j, const auto& a, const auto& b) { return h(Index::right(j), a, b); };
    return detail::product<F, G>(ZipWithIndex<F>::izipWith(left, p.first, q.first),
                                 ZipWithIndex<G>::izipWith(right, p.second, q.second));
  }
};

template <class F, class G>
  requires IsRepeatWithIndex<F> && IsRepeatWithIndex<G>
struct RepeatWithIndex<platform::functor::Product_<F, G>>
    : RepeatWithIndexDefaults<RepeatWithIndex<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  using Index = typename RepeatWithIndexDefaults<RepeatWithIndex, platform::functor::Product_<F, G>>::Index;
  template <class H>
  static auto irepeat(H h) {
    // The element is made from the tagged index alone. h has to return the same type for Left and
    // Right indices, as `product` takes the element type from the first part.
    return detail::product<F, G>(RepeatWithIndex<F>::irepeat([h](const auto& i) { return h(Index::left(i)); }),
                                 RepeatWithIndex<G>::irepeat([h](const auto& j) { return h(Index::right(j)); }));
  }
};

// ---------------------------------------------------------------------------------------------
// Compositions: the outer functor's operation, with a function that works on the inner
// structures; index the pair (outer, inner)

namespace detail {

// Unwraps the type in two steps: from F of G of X, Arg over F gives G of X and Arg over G gives X.
// The elements of x must therefore be G structures already.
template <class F, class G, class FGA>
auto compose(FGA x) {
  using GA = platform::Arg<F, FGA>;
  return platform::Compose<F, G, platform::Arg<G, GA>>{std::move(x)};
}

}  // namespace detail

// The outer alignment decides which inner structures meet, and the inner one decides which
// elements meet. For lists, [[1,2],[3]] with [[10]] gives [[These 1 10, This 2],[This 3]].
template <class F, class G>
  requires IsInterlace<F> && IsInterlace<G>
struct Interlace<platform::Compose_<F, G>> : InterlaceDefaults<Interlace<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  // Where one outer side has an inner structure alone, its elements come out as This (or That).
  template <class H, class A, class B>
  static auto alignWith(H with, const platform::Compose<F, G, A>& x, const platform::Compose<F, G, B>& y) {
    using T = These<A, B>;
    const auto h = detail::plain(std::move(with));
    using Inner = Interlace<G>;
    // Called by the outer alignment for each outer position, with one or both inner structures.
    // The return type is deduced, so all three branches must produce the same G structure type.
    const auto step = [h](const These<platform::Ap<G, A>, platform::Ap<G, B>>& t) {
      switch (t.index()) {
        // A lone inner structure is mapped instead of being aligned with an empty one. That is why
        // G needs only Interlace here and no `nil`.
        case 0: return Inner::Functor::fmap([h](const A& a) { return h(T::this_(a)); }, t.here());
        case 1: return Inner::Functor::fmap([h](const B& b) { return h(T::that(b)); }, t.there());
        default: return Inner::alignWith(h, t.here(), t.there());
      }
    };
    return detail::compose<F, G>(Interlace<F>::alignWith(step, x.getCompose, y.getCompose));
  }
};

// Only F needs Align: the empty composition is an outer structure with no inner ones in it, so no
// empty G is ever built.
template <class F, class G>
  requires IsAlign<F> && IsInterlace<G>
struct Align<platform::Compose_<F, G>> {
  using Interlace = Internal::Interlace<platform::Compose_<F, G>>;
  template <class A>
  static platform::Compose<F, G, A> nil() {
    // The outer `nil` is asked for with element type G of A, not A, so that it fits the wrapped
    // field.
    return {Align<F>::template nil<platform::Ap<G, A>>()};
  }
};

template <class F, class G>
  requires IsZip<F> && IsZip<G>
struct Zip<platform::Compose_<F, G>> : ZipDefaults<Zip<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  template <class H, class A, class B>
  static auto zipWith(H with, const platform::Compose<F, G, A>& x, const platform::Compose<F, G, B>& y) {
    const auto h = detail::plain(std::move(with));
    // Runs where both outer sides have an inner structure, and then keeps the positions both of
    // those have. Adding the lists [[1,2],[3]] and [[10],[20,30]] gives [[11],[23]].
    const auto inner = [h](const platform::Ap<G, A>& ga, const platform::Ap<G, B>& gb) { return Zip<G>::zipWith(h, ga, gb); };
    return detail::compose<F, G>(Zip<F>::zipWith(inner, x.getCompose, y.getCompose));
  }
};

// One inner repetition, shared by every outer position.
template <class F, class G>
  requires IsRepeat<F> && IsRepeat<G>
struct Repeat<platform::Compose_<F, G>> {
  using Zip = Internal::Zip<platform::Compose_<F, G>>;
  template <class A>
  static platform::Compose<F, G, A> repeat(A a) {
    return {Repeat<F>::repeat(Repeat<G>::repeat(std::move(a)))};
  }
};

template <class F, class G>
  requires IsUnzip<F> && IsUnzip<G>
struct Unzip<platform::Compose_<F, G>> : UnzipDefaults<Unzip<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  template <class H, class C>
  static auto unzipWith(H with, const platform::Compose<F, G, C>& x) {
    const auto h = detail::plain(std::move(with));
    // Splits one inner structure into a pair of inner structures. That pair is what the outer
    // `unzipWith` expects from its function, so the outer split needs no further mapping.
    const auto inner = [h](const platform::Ap<G, C>& gc) { return Unzip<G>::unzipWith(h, gc); };
    const auto split = Unzip<F>::unzipWith(inner, x.getCompose);
    // Each half is still a bare F of G structures and is wrapped separately. For lists,
    // [[(1,a),(2,b)],[(3,c)]] becomes [[1,2],[3]] and [[a,b],[c]].
    return std::pair(detail::compose<F, G>(split.first), detail::compose<F, G>(split.second));
  }
};

template <class F, class G>
  requires IsInterlaceWithIndex<F> && IsInterlaceWithIndex<G>
struct InterlaceWithIndex<platform::Compose_<F, G>>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  using Index = std::pair<typename InterlaceWithIndex<F>::Index, typename InterlaceWithIndex<G>::Index>;
  template <class H, class A, class B>
  static auto ialignWith(H h, const platform::Compose<F, G, A>& x, const platform::Compose<F, G, B>& y) {
    using T = These<A, B>;
    using Inner = InterlaceWithIndex<G>;
    const auto step = [h](const auto& i, const These<platform::Ap<G, A>, platform::Ap<G, B>>& t) {
      // Fixes the outer index i and leaves the inner j open, so the three cases below share one
      // way of building the pair. In [[1,2],[3]] the element 3 gets the index (1, 0).
      const auto at = [h, i](const auto& j, const auto& v) { return h(Index(i, j), v); };
      switch (t.index()) {
        // A lone inner structure still has to report inner positions, so it goes through the
        // indexed map and not the plain `fmap` used in alignWith.
        case 0: return Inner::FunctorWithIndex::imap([at](const auto& j, const A& a) { return at(j, T::this_(a)); }, t.here());
        case 1: return Inner::FunctorWithIndex::imap([at](const auto& j, const B& b) { return at(j, T::that(b)); }, t.there());
        default: return Inner::ialignWith(at, t.here(), t.there());
      }
    };
    return detail::compose<F, G>(InterlaceWithIndex<F>::ialignWith(step, x.getCompose, y.getCompose));
  }
};

template <class F, class G>
  requires IsZipWithIndex<F> && IsZipWithIndex<G>
struct ZipWithIndex<platform::Compose_<F, G>> : ZipWithIndexDefaults<ZipWithIndex<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  using Index = typename ZipWithIndexDefaults<ZipWithIndex, platform::Compose_<F, G>>::Index;
  template <class H, class A, class B>
  static auto izipWith(H h, const platform::Compose<F, G, A>& x, const platform::Compose<F, G, B>& y) {
    // The outer zip supplies i with the two inner structures, and the inner zip supplies j with
    // the two elements. h sees both only in the innermost call, as Index(i, j).
    const auto inner = [h](const auto& i, const platform::Ap<G, A>& ga, const platform::Ap<G, B>& gb) {
      return ZipWithIndex<G>::izipWith([h, i](const auto& j, const A& a, const B& b) { return h(Index(i, j), a, b); }, ga, gb);
    };
    return detail::compose<F, G>(ZipWithIndex<F>::izipWith(inner, x.getCompose, y.getCompose));
  }
};

template <class F, class G>
  requires IsRepeatWithIndex<F> && IsRepeatWithIndex<G>
struct RepeatWithIndex<platform::Compose_<F, G>>
    : RepeatWithIndexDefaults<RepeatWithIndex<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  using Index = typename RepeatWithIndexDefaults<RepeatWithIndex, platform::Compose_<F, G>>::Index;
  template <class H>
  static auto irepeat(H h) {
    // Unlike `repeat`, the inner structure depends on the outer position, so it is built from i
    // each time and cannot be shared.
    const auto inner = [h](const auto& i) {
      // h and i are captured by value, so an inner structure that makes its elements after this
      // lambda has returned does not refer to dead locals.
      return RepeatWithIndex<G>::irepeat([h, i](const auto& j) { return h(Index(i, j)); });
    };
    return detail::compose<F, G>(RepeatWithIndex<F>::irepeat(inner));
  }
};

}  // namespace Data::Interlace::Internal
