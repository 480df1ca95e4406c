// Bitraversable1 records of the platform's two-parameter types and the bifunctor wrappers, and
// the Traversable1 record of Join (see Stitchwork/Semigroup/Traversable/Class.hpp).
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "Data/Duomorph/Biff.hpp"
#include "Data/Duomorph/Clown.hpp"
#include "Data/Duomorph/Flip.hpp"
#include "Data/Duomorph/Join.hpp"
#include "Data/Duomorph/Joker.hpp"
#include "Data/Duomorph/Product.hpp"
#include "Data/Duomorph/Tannen.hpp"
#include "Data/Duomorph/Wrapped.hpp"
#include "Stitchwork/Semigroup/Traversable/detail/Interfaces.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Tuple.hpp"

namespace Stitchwork::Semigroup::Traversable::Class {

namespace detail {

// The Apply tag of a two-parameter traversal, from h's result unless given.
template <class ApTag, class H, class A>
using BiApplyTag = ApplyTag<ApTag, H, A>;

// rebuild mapped over h a, joined with k b: h's effect first, k not called after an h effect
// that decides alone.
template <class T, class Rebuild, class H, class K, class A, class B>
auto bothKinds(Rebuild rebuild, const H& h, const K& k, const A& a, const B& b) {
  // h(a) is an argument, so its effect is produced before joinedWith starts, while k(b) waits
  // inside the callable. With Maybe effects, h(a) = Nothing returns Nothing and k is not run.
  // Capturing k and b by reference is enough because joinedWith either calls the callable before
  // it returns or drops it.
  return joinedWith<T>(std::move(rebuild), h(a), [&k, &b] { return k(b); });
}

}  // namespace detail

// ---- the platform's types ----

template <>
struct Bitraversable1<platform::semigroup::Arg_<>>
    : Bitraversable1Defaults<Bitraversable1<platform::semigroup::Arg_<>>, platform::semigroup::Arg_<>> {
  // The key goes through h and the value through k, so the key's effect comes first. T is taken
  // from h's result when no ApTag is given, so k has to return effects of that same Apply.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const platform::semigroup::Arg<A, B>& x) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    // The component types are read off the values the effects deliver, so h and k may change the
    // key's and the value's type independently.
    const auto rebuild = [](const auto& c, const auto& d) {
      return platform::semigroup::Arg<std::decay_t<decltype(c)>, std::decay_t<decltype(d)>>{c, d};
    };
    return detail::bothKinds<T>(rebuild, h, k, x.key, x.value);
  }
};

template <>
struct Bitraversable1<platform::Either_<>> : Bitraversable1Defaults<Bitraversable1<platform::Either_<>>, platform::Either_<>> {
  // One side is present, so one of h and k runs and a single fmap is enough; nothing is joined. T
  // still comes from h's result type when the value is a Right, which means k's effects must
  // belong to the same Apply.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const platform::Either<A, B>& e) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using Result = platform::Either<platform::Arg<T, platform::ResultOf<H, A>>, platform::Arg<T, platform::ResultOf<K, B>>>;
    // Both returns need one deduced type, so the lambdas build the full Result rather than a bare
    // side. With Maybe effects, Left 3 and h = x -> Just (x + 1) give Just (Left 4), and k is not
    // called.
    if (e.isLeft()) return detail::mappedOver<T>([](const auto& c) { return Result::left(c); }, h(e.fromLeft()));
    return detail::mappedOver<T>([](const auto& d) { return Result::right(d); }, k(e.fromRight()));
  }
};

template <>
struct Bitraversable1<platform::Pair_<>> : Bitraversable1Defaults<Bitraversable1<platform::Pair_<>>, platform::Pair_<>> {
  // The first component's effect precedes the second's: for (1, 2) the calls are h(1) and then
  // k(2), unless h(1) already decides the combination alone.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const std::pair<A, B>& p) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    // make_pair copies both values into the new pair, so the result holds no reference to what the
    // effects passed in.
    const auto pairing = [](const auto& c, const auto& d) { return std::make_pair(c, d); };
    return detail::bothKinds<T>(pairing, h, k, p.first, p.second);
  }
};

// Triples, 4- and 5-tuples: the fixed leading components carried over unchanged.
template <class... Fixed>
  requires(sizeof...(Fixed) >= 1 && sizeof...(Fixed) <= 3)
struct Bitraversable1<platform::Tuple2_<Fixed...>>
    : Bitraversable1Defaults<Bitraversable1<platform::Tuple2_<Fixed...>>, platform::Tuple2_<Fixed...>> {
  // Fixed... is settled by the record's tag, so A and B are deduced from the last two components,
  // and a tuple with other leading types does not match.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const std::tuple<Fixed..., A, B>& t) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    // n is the full tuple size, so n - 2 and n - 1 index the two traversed components. With two
    // fixed components n is 4: h gets component 2 and k gets component 3.
    constexpr std::size_t n = sizeof...(Fixed) + 2;
    // The tuple is captured by value because joinedWith copies this callable into the function it
    // maps over h's effect, and an effect that stores functions may run it after this call has
    // returned. A reference to t could then dangle.
    const auto rebuild = [t](const auto& c, const auto& d) { return platform::replaceLastTwo(t, c, d); };
    return detail::bothKinds<T>(rebuild, h, k, std::get<n - 2>(t), std::get<n - 1>(t));
  }
};

// k is never used.
template <>
struct Bitraversable1<platform::Const_<>> : Bitraversable1Defaults<Bitraversable1<platform::Const_<>>, platform::Const_<>> {
  // The type K is still needed although no k is called: the result's second parameter is the type
  // k would deliver, so k must be callable on B as far as types go.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K, const platform::Const<A, B>& c) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using Result = platform::Const<platform::Arg<T, platform::ResultOf<H, A>>, platform::Arg<T, platform::ResultOf<K, B>>>;
    // With one value there is one effect, so fmap alone rebuilds the Const and `ap` is not used.
    return detail::mappedOver<T>([](const auto& x) { return Result{x}; }, h(c.getConst));
  }
};

// h is never used: the first parameter has no values.
template <>
struct Bitraversable1<platform::Tagged_<>> : Bitraversable1Defaults<Bitraversable1<platform::Tagged_<>>, platform::Tagged_<>> {
  // The tag is derived from k and B here, unlike the records that start from h, because k produces
  // the effect that is returned. H matters for the result's phantom first parameter alone.
  template <class ApTag = void, class H, class K, class S, class B>
  static auto bitraverse1(H, K k, const platform::Tagged<S, B>& x) {
    using T = detail::BiApplyTag<ApTag, K, B>;
    using Result = platform::Tagged<platform::Arg<T, platform::ResultOf<H, S>>, platform::Arg<T, platform::ResultOf<K, B>>>;
    return detail::mappedOver<T>([](const auto& d) { return Result{d}; }, k(x.unTagged));
  }
};

// ---- the bifunctor wrappers ----

// p's traversal with the two functions exchanged: the flipped container's first kind is p's
// second.
template <class P>
struct Bitraversable1<::Data::Duomorph::Flip::Flip_<P>>
    : Bitraversable1Defaults<Bitraversable1<::Data::Duomorph::Flip::Flip_<P>>, ::Data::Duomorph::Flip::Flip_<P>> {
  // C and D name the results of h and k as the caller sees them; inside runFlip they sit the other
  // way round, which is why the rebuilding lambda takes an Ap<P, D, C>.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using C = platform::Arg<T, platform::ResultOf<H, A>>;
    using D = platform::Arg<T, platform::ResultOf<K, B>>;
    // Effects follow p's order, not the flipped one. For a flipped pair holding (b, a), k(b) runs
    // before h(a), and if k(b) is Nothing, h is not called. Passing T explicitly keeps p's record
    // on the caller's Apply even though k now stands in first position.
    return detail::mappedOver<T>([](const platform::Ap<P, D, C>& y) { return ::Data::Duomorph::Flip::Flip<P, C, D>{y}; },
                                 Bitraversable1<P>::template bitraverse1<T>(std::move(k), std::move(h), x.runFlip));
  }
};

// Every effect of the first part before any of the second.
template <class P, class Q>
struct Bitraversable1<::Data::Duomorph::Product::Product_<P, Q>>
    : Bitraversable1Defaults<Bitraversable1<::Data::Duomorph::Product::Product_<P, Q>>, ::Data::Duomorph::Product::Product_<P, Q>> {
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using C = platform::Arg<T, platform::ResultOf<H, A>>;
    using D = platform::Arg<T, platform::ResultOf<K, B>>;
    // The fields of this Product are lazy, so both rebuilt parts are wrapped in Lazy again; the
    // values inside are already computed by then.
    const auto pair = [](const platform::Ap<P, C, D>& p, const platform::Ap<Q, C, D>& q) {
      return ::Data::Duomorph::Product::Product<P, Q, C, D>{platform::Lazy<platform::Ap<P, C, D>>(p),
                                                            platform::Lazy<platform::Ap<Q, C, D>>(q)};
    };
    // h and k are copied into the first traversal, not moved, since the second part needs them
    // too. x.second is forced inside the deferred callable, so when the first part's effect
    // decides alone the second part is neither forced nor traversed.
    return detail::joinedWith<T>(pair, Bitraversable1<P>::template bitraverse1<T>(h, k, x.first.force()),
                                 [&h, &k, &x] { return Bitraversable1<Q>::template bitraverse1<T>(h, k, x.second.force()); });
  }
};

template <class P>
struct Bitraversable1<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>
    : Bitraversable1Defaults<Bitraversable1<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>,
                             ::Data::Duomorph::Wrapped::WrappedBifunctor_<P>> {
  // The wrapper adds no effect and no order of its own: p's traversal does the work and the result
  // is put back in the wrapper by one fmap.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using C = platform::Arg<T, platform::ResultOf<H, A>>;
    using D = platform::Arg<T, platform::ResultOf<K, B>>;
    return detail::mappedOver<T>(
        [](const platform::Ap<P, C, D>& y) { return ::Data::Duomorph::Wrapped::WrappedBifunctor<P, C, D>{y}; },
        Bitraversable1<P>::template bitraverse1<T>(std::move(h), std::move(k), x.unwrapBifunctor));
  }
};

// p's traversal with F's traversal by h for the first kind and G's by k for the second.
template <class P, class F, class G>
struct Bitraversable1<::Data::Duomorph::Biff::Biff_<P, F, G>>
    : Bitraversable1Defaults<Bitraversable1<::Data::Duomorph::Biff::Biff_<P, F, G>>, ::Data::Duomorph::Biff::Biff_<P, F, G>> {
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using C = platform::Arg<T, platform::ResultOf<H, A>>;
    using D = platform::Arg<T, platform::ResultOf<K, B>>;
    // This turns h on elements into a function on whole F containers, giving one T effect of a
    // rebuilt container. It owns h and passes a copy on each call, because p may hold more than
    // one first-kind value.
    const auto firsts = [h = std::move(h)](const platform::Ap<F, A>& fa) { return Traversable1<F>::template traverse1<T>(h, fa); };
    const auto seconds = [k = std::move(k)](const platform::Ap<G, B>& gb) { return Traversable1<G>::template traverse1<T>(k, gb); };
    using Inner = platform::Ap<P, platform::Ap<F, C>, platform::Ap<G, D>>;
    // With p a pair and both F and G NonEmpty, ([1, 2], [3]) calls h(1), h(2), then k(3), and the
    // three effects become one effect of a pair of rebuilt lists. An effect that decides alone
    // inside the first list also stops p before k.
    return detail::mappedOver<T>([](const Inner& y) { return ::Data::Duomorph::Biff::Biff<P, F, G, C, D>{y}; },
                                 Bitraversable1<P>::template bitraverse1<T>(firsts, seconds, x.runBiff));
  }
};

// k is never used: the second parameter has no values.
template <class F>
struct Bitraversable1<::Data::Duomorph::Clown::Clown_<F>>
    : Bitraversable1Defaults<Bitraversable1<::Data::Duomorph::Clown::Clown_<F>>, ::Data::Duomorph::Clown::Clown_<F>> {
  // Just as for Const, K serves to name the result's second type parameter; T and all effects come
  // from h through F's record.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K, const ::Data::Duomorph::Clown::Clown<F, A, B>& x) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using C = platform::Arg<T, platform::ResultOf<H, A>>;
    using D = platform::Arg<T, platform::ResultOf<K, B>>;
    return detail::mappedOver<T>([](const platform::Ap<F, C>& y) { return ::Data::Duomorph::Clown::Clown<F, C, D>{y}; },
                                 Traversable1<F>::template traverse1<T>(std::move(h), x.runClown));
  }
};

// h is never used: the first parameter has no values.
template <class G>
struct Bitraversable1<::Data::Duomorph::Joker::Joker_<G>>
    : Bitraversable1Defaults<Bitraversable1<::Data::Duomorph::Joker::Joker_<G>>, ::Data::Duomorph::Joker::Joker_<G>> {
  // The Apply tag must come from k, since G's traversal with k yields the effect. Taking it from h
  // would tie the result to a function that is not run.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H, K k, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    using T = detail::BiApplyTag<ApTag, K, B>;
    using C = platform::Arg<T, platform::ResultOf<H, A>>;
    using D = platform::Arg<T, platform::ResultOf<K, B>>;
    return detail::mappedOver<T>([](const platform::Ap<G, D>& y) { return ::Data::Duomorph::Joker::Joker<G, C, D>{y}; },
                                 Traversable1<G>::template traverse1<T>(std::move(k), x.runJoker));
  }
};

// F's order over the outer container, p's within each inner one.
template <class F, class P>
struct Bitraversable1<::Data::Duomorph::Tannen::Tannen_<F, P>>
    : Bitraversable1Defaults<Bitraversable1<::Data::Duomorph::Tannen::Tannen_<F, P>>, ::Data::Duomorph::Tannen::Tannen_<F, P>> {
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse1(H h, K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    using T = detail::BiApplyTag<ApTag, H, A>;
    using C = platform::Arg<T, platform::ResultOf<H, A>>;
    using D = platform::Arg<T, platform::ResultOf<K, B>>;
    // One call handles one inner container completely. The functions are captured by value and
    // copied at each call because F's traversal may call this for several containers.
    const auto inner = [h = std::move(h), k = std::move(k)](const platform::Ap<P, A, B>& p) {
      return Bitraversable1<P>::template bitraverse1<T>(h, k, p);
    };
    // For F = NonEmpty and p a pair, [(1, 2), (3, 4)] calls h(1), k(2), h(3), k(4). If k(2) gives
    // Nothing, the first inner effect is Nothing, so F's traversal stops and the second pair is
    // not visited.
    return detail::mappedOver<T>(
        [](const platform::Ap<F, platform::Ap<P, C, D>>& y) { return ::Data::Duomorph::Tannen::Tannen<F, P, C, D>{y}; },
        Traversable1<F>::template traverse1<T>(inner, x.runTannen));
  }
};

// ---- Join: a container of p whose two kinds have one type ----

// `traverse1` is p's `bitraverse1` with h for both kinds; `sequence1` alone among the records
// calls the inner record's sequencing, p's `bisequence1`.
template <class P>
struct Traversable1<::Data::Duomorph::Join::Join_<P>>
    : Traversable1Defaults<Traversable1<::Data::Duomorph::Join::Join_<P>>, ::Data::Duomorph::Join::Join_<P>> {
  // There is one element type, so B serves as both of p's parameters; h has to be copied for each
  // position, not moved, as it is passed twice.
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const ::Data::Duomorph::Join::Join<P, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = platform::Arg<T, platform::ResultOf<H, A>>;
    // For a Join over a pair (1, 2) this calls h(1) and then h(2), and the order and the stopping
    // are those of p's record.
    return detail::mappedOver<T>([](const platform::Ap<P, B, B>& y) { return ::Data::Duomorph::Join::Join<P, B>{y}; },
                                 Bitraversable1<P>::template bitraverse1<T>(h, h, x.runJoin));
  }

  // The elements are already effects, so there is no function to take the tag from: T comes from
  // the element type FA unless given, and B is what FA delivers.
  template <class ApTag = void, class FA>
  static auto sequence1(const ::Data::Duomorph::Join::Join<P, FA>& x) {
    using T = platform::GivenOrTagOf<ApTag, FA>;
    using B = platform::Arg<T, FA>;
    // Where p's record keeps the default bisequence1, this ends in p's bitraverse1 with the
    // identity for both kinds. With Maybe effects, a pair (Just 1, Just 2) becomes Just of the
    // Join of (1, 2).
    return detail::mappedOver<T>([](const platform::Ap<P, B, B>& y) { return ::Data::Duomorph::Join::Join<P, B>{y}; },
                                 Bitraversable1<P>::template bisequence1<T>(x.runJoin));
  }
};

}  // namespace Stitchwork::Semigroup::Traversable::Class
