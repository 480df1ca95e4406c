// Traversable1 records of the generic representation types, the transformers and functor
// combinators, and Joker, each built from the records of the functors it wraps (see
// Stitchwork/Semigroup/Traversable/Class.hpp).
#pragma once

#include <utility>

#include "Data/Duomorph/Joker.hpp"
#include "Stitchwork/Semigroup/Traversable/detail/Interfaces.hpp"
#include "platform/Monoids/Alt.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Functors/Lift.hpp"
#include "platform/Functors/Reverse.hpp"

namespace Stitchwork::Semigroup::Traversable::Class {

namespace detail {

// The element type B that h gives in the Apply T.
template <class T, class H, class A>
using Traversed = platform::Arg<T, platform::ResultOf<H, A>>;

// wrap mapped over F's `traverse1` with h over one wrapped container of F (a wrapper is not
// taken apart beyond reading its field).
template <class T, class F, class Wrap, class H, class FA>
auto rewrapped(Wrap wrap, H h, const FA& field) {
  // T is handed on explicitly, so every layer of nested wrappers uses the Apply chosen at the
  // outermost call. The wrap is a plain fmap afterwards: it changes the value and leaves the
  // effects, their order and any early stop as F's record made them.
  return mappedOver<T>(std::move(wrap), Traversable1<F>::template traverse1<T>(std::move(h), field));
}

// F's `traverse1` with (G's `traverse1` with h): each inner container completely, in G's order,
// at its place in F's order.
template <class T, class F, class G, class H, class FGA>
auto traverseNested(H h, const FGA& outer) {
  // h is owned by this callable and copied at each call, because F's traversal may call it for
  // several inner containers; moving it out would leave nothing for the second one.
  const auto inner = [h = std::move(h)](const auto& part) { return Traversable1<G>::template traverse1<T>(h, part); };
  // Each inner result is already one joined T effect when F's record sees it. For [[1, 2], [3]]
  // the effects of 1 and 2 are joined first, then 3 is added. An effect of 1 that decides alone
  // makes the whole first inner effect decide, so 3 is not reached.
  return Traversable1<F>::template traverse1<T>(inner, outer);
}

// Both parts, the left's effects first; the right part is not visited after a left effect that
// decides alone.
template <class T, class F, class G, class Build, class H, class FA, class GA>
auto traverseBoth(Build build, const H& h, const FA& left, const GA& right) {
  // The left traversal runs while the arguments are evaluated, and the right one inside the
  // callable, which joinedWith skips if the left effect decides alone. h goes by copy to both
  // sides. The captured references hold because joinedWith does not keep the callable after it
  // returns.
  return joinedWith<T>(build, Traversable1<F>::template traverse1<T>(h, left),
                       [&h, &right] { return Traversable1<G>::template traverse1<T>(h, right); });
}

}  // namespace detail

// ---- generic representation ----

template <>
struct Traversable1<platform::Par1_> : Traversable1Defaults<Traversable1<platform::Par1_>, platform::Par1_> {
  // A single element means a single call of h and one fmap, with no join.
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Par1<A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    return detail::mappedOver<T>([](const B& b) { return platform::Par1<B>{b}; }, h(x.unPar1));
  }
};

// No value exists, so the traversal is never reached.
template <>
struct Traversable1<platform::V1_> : Traversable1Defaults<Traversable1<platform::V1_>, platform::V1_> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H, const platform::V1<A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    // The call has to name the complete result type, an effect of V1 over the new element type,
    // because `auto` has nothing else here to deduce the return type from.
    return platform::absurd<platform::Ap<T, platform::V1<detail::Traversed<T, H, A>>>>(x);
  }
};

template <class F>
struct Traversable1<platform::Rec1_<F>> : Traversable1Defaults<Traversable1<platform::Rec1_<F>>, platform::Rec1_<F>> {
  // The work is done by F's own record, so F needs a Traversable1 record itself and this layer
  // adds one fmap.
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Rec1<F, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    return detail::rewrapped<T, F>([](const platform::Ap<F, B>& y) { return platform::Rec1<F, B>{y}; }, std::move(h), x.unRec1);
  }
};

template <class I, class Meta, class F>
struct Traversable1<platform::M1_<I, Meta, F>>
    : Traversable1Defaults<Traversable1<platform::M1_<I, Meta, F>>, platform::M1_<I, Meta, F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::M1<I, Meta, F, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    return detail::rewrapped<T, F>([](const platform::Ap<F, B>& y) { return platform::M1<I, Meta, F, B>{y}; }, std::move(h),
                                   x.unM1);
  }
};

template <class F, class G>
struct Traversable1<platform::Product1_<F, G>>
    : Traversable1Defaults<Traversable1<platform::Product1_<F, G>>, platform::Product1_<F, G>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Product1<F, G, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    // The parameters are typed as the rebuilt parts, with B in place of A, so each side keeps its
    // functor while the element type changes.
    const auto build = [](const platform::Ap<F, B>& l, const platform::Ap<G, B>& r) { return platform::Product1<F, G, B>{l, r}; };
    // Nesting gives the field order. In Product1<F, Product1<G, F>> the left F is traversed first,
    // then the right part applies the same rule to G and the last F. An effect that decides alone
    // in one field skips the fields after it.
    return detail::traverseBoth<T, F, G>(build, h, x.left, x.right);
  }
};

template <class F, class G>
struct Traversable1<platform::Sum1_<F, G>> : Traversable1Defaults<Traversable1<platform::Sum1_<F, G>>, platform::Sum1_<F, G>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Sum1<F, G, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using Result = platform::Sum1<F, G, detail::Traversed<T, H, A>>;
    // Each branch wraps its side into the common Result, because the deduced return type must be
    // the same for both. The side that is present is traversed by its own record, so F and G both
    // need one even though a given value uses one of them.
    if (x.isL1()) return detail::rewrapped<T, F>([](const auto& l) { return Result(platform::L1(l)); }, std::move(h), x.fromL1());
    return detail::rewrapped<T, G>([](const auto& r) { return Result(platform::R1(r)); }, std::move(h), x.fromR1());
  }
};

template <class F, class G>
struct Traversable1<platform::Comp1_<F, G>> : Traversable1Defaults<Traversable1<platform::Comp1_<F, G>>, platform::Comp1_<F, G>> {
  // A Comp1 holds an F of G containers, so the traversal goes two levels deep, and h sees the
  // elements of G rather than the inner containers.
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Comp1<F, G, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    const auto build = [](const platform::Ap<F, platform::Ap<G, B>>& y) { return platform::Comp1<F, G, B>{y}; };
    // traverseNested returns one effect of the whole nested structure, so the final fmap wraps the
    // outside once and not each inner container.
    return detail::mappedOver<T>(build, detail::traverseNested<T, F, G>(std::move(h), x.unComp1));
  }
};

// ---- transformers and functor combinators ----

template <class F>
struct Traversable1<platform::IdentityT_<F>> : Traversable1Defaults<Traversable1<platform::IdentityT_<F>>, platform::IdentityT_<F>> {
  // The transformer's own layer has no elements, so h is called exactly as F's record calls it on
  // runIdentityT.
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::IdentityT<F, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    return detail::rewrapped<T, F>([](const platform::Ap<F, B>& y) { return platform::IdentityT<F, B>{y}; }, std::move(h),
                                   x.runIdentityT);
  }
};

// F's own order, not reversed.
template <class F>
struct Traversable1<platform::Backwards_<F>> : Traversable1Defaults<Traversable1<platform::Backwards_<F>>, platform::Backwards_<F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Backwards<F, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    // Traversing `forwards` directly keeps F's order: the wrapper reverses how its own Apply
    // combines effects, not the order of the elements it holds. Reverse, below, is the record that
    // turns the effects round.
    return detail::rewrapped<T, F>([](const platform::Ap<F, B>& y) { return platform::Backwards<F, B>{y}; }, std::move(h),
                                   x.forwards);
  }
};

// F's traversal with the effects run back to front (as under the Apply of Backwards over the
// caller's) while every value stays in its place; h is called from the last element on and on
// none before one whose effect, with the later ones', decides alone.
template <class F>
struct Traversable1<platform::Reverse_<F>> : Traversable1Defaults<Traversable1<platform::Reverse_<F>>, platform::Reverse_<F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Reverse<F, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    // For elements 1, 2, 3 the helper calls h(3), h(2), h(1) and prepends each result, so the list
    // grows from [3'] to [2', 3'] to [1', 2', 3'] and refills F's shape in the original positions.
    // If h(2) gives Nothing, h(1) is not called.
    return detail::mappedOver<T>([](const platform::Ap<F, B>& y) { return platform::Reverse<F, B>{y}; },
                                 detail::traverse1FromBack<T, F>(h, x.getReverse));
  }
};

// `Pure`: h once on its value; `Other`: F's traversal of its contents.
template <class F>
struct Traversable1<platform::Lift_<F>> : Traversable1Defaults<Traversable1<platform::Lift_<F>>, platform::Lift_<F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Lift<F, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    using Result = platform::Lift<F, B>;
    // The case must be tested before reading, since fromPure and fromOther each belong to one
    // alternative. Both branches produce the same Result type, as the deduced return type
    // requires.
    if (x.isPure()) {
      return detail::mappedOver<T>([](const B& b) { return Result{typename Result::Pure{b}}; }, h(x.fromPure()));
    }
    // h is moved in this branch alone; the Pure branch has already returned by now.
    return detail::rewrapped<T, F>([](const platform::Ap<F, B>& y) { return Result{typename Result::Other{y}}; }, std::move(h),
                                   x.fromOther());
  }
};

template <class F, class G>
struct Traversable1<platform::Compose_<F, G>> : Traversable1Defaults<Traversable1<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  // This has the same order as Comp1: a Compose holding [[1, 2], [3]] calls h on 1, 2 and 3,
  // finishing one inner container before the next.
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Compose<F, G, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    // The parameter type spells out both levels with B inside, so the rebuilt structure is checked
    // to be an F of G of the new element type.
    const auto build = [](const platform::Ap<F, platform::Ap<G, B>>& y) { return platform::Compose<F, G, B>{y}; };
    return detail::mappedOver<T>(build, detail::traverseNested<T, F, G>(std::move(h), x.getCompose));
  }
};

template <class F, class G>
struct Traversable1<platform::functor::Sum_<F, G>>
    : Traversable1Defaults<Traversable1<platform::functor::Sum_<F, G>>, platform::functor::Sum_<F, G>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::functor::Sum<F, G, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    using Result = platform::functor::Sum<F, G, B>;
    // One alternative is present, so no effects are joined across F and G; h visits the elements
    // of the side that is held and the result stays on that side.
    if (x.isInL()) {
      return detail::rewrapped<T, F>([](const platform::Ap<F, B>& y) { return Result{typename Result::InL{y}}; }, std::move(h),
                                     x.fromInL());
    }
    return detail::rewrapped<T, G>([](const platform::Ap<G, B>& y) { return Result{typename Result::InR{y}}; }, std::move(h),
                                   x.fromInR());
  }
};

template <class F, class G>
struct Traversable1<platform::functor::Product_<F, G>>
    : Traversable1Defaults<Traversable1<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::functor::Product<F, G, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    // build runs once the effects of both sides have delivered their containers. joinedWith feeds
    // it one argument at a time, the left container first.
    const auto build = [](const platform::Ap<F, B>& l, const platform::Ap<G, B>& r) {
      return platform::functor::Product<F, G, B>{l, r};
    };
    // With both parts NonEmpty, [1, 2] and [3] give h(1), h(2), h(3). When h(2) gives Nothing, the
    // first part's effect is already Nothing and the second part is not traversed.
    return detail::traverseBoth<T, F, G>(build, h, x.first, x.second);
  }
};

// The monoid wrapper of an alternative functor.
template <class F>
struct Traversable1<platform::Alt_<F>> : Traversable1Defaults<Traversable1<platform::Alt_<F>>, platform::Alt_<F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Alt<F, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    // The alternative's own choice operation plays no part here: getAlt is traversed as a plain F
    // container and wrapped again.
    return detail::rewrapped<T, F>([](const platform::Ap<F, B>& y) { return platform::Alt<F, B>{y}; }, std::move(h), x.getAlt);
  }
};

template <class G, class X>
struct Traversable1<Data::Duomorph::Joker::Joker_<G, X>>
    : Traversable1Defaults<Traversable1<Data::Duomorph::Joker::Joker_<G, X>>, Data::Duomorph::Joker::Joker_<G, X>> {
  // This is the one-parameter view, with the first type X fixed in the tag. There is a single
  // function, so T comes from h, and X passes into the result's type unchanged.
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const Data::Duomorph::Joker::Joker<G, X, A>& x) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = detail::Traversed<T, H, A>;
    // G's record supplies both the order and the early stop; the lambda restores the Joker around
    // the new G container.
    return detail::rewrapped<T, G>([](const platform::Ap<G, B>& y) { return Data::Duomorph::Joker::Joker<G, X, B>{y}; },
                                   std::move(h), x.runJoker);
  }
};

}  // namespace Stitchwork::Semigroup::Traversable::Class
