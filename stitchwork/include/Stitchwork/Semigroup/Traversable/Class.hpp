// Stitchwork.Semigroup.Traversable.Class: traversals of containers that hold at least one
// element, whose effects combine through an Apply record alone (no unit action is needed).
//
// `Traversable1<Tag>`: superclasses `Foldable1` (`platform::Foldable1<Tag>`) and `Traversable`
// (`platform::Traversable<Tag>`); slots `traverse1<ApTag>(h, t)` and `sequence1<ApTag>(t)`.
// `Bitraversable1<Tag2>`: superclasses `Bifoldable1` and `Bitraversable`; slots
// `bitraverse1<ApTag>(h, k, t)` and `bisequence1<ApTag>(t)`. ApTag names the Apply record of
// the effects (Stitchwork/Functor/Bind/Class.hpp); left out, it is the tag of h's result type.
//
// Each pair of slots are each other's defaults (`Traversable1Defaults`,
// `Bitraversable1Defaults`; a record defining neither does not compile): `sequence1` is
// `traverse1` with the identity, `traverse1` is `sequence1` of the container mapped by the
// Traversable superclass. Every record here defines `traverse1` (`bitraverse1`) and takes the
// default `sequence1`, so inner records are reached through their traversals only, except
// Join's `sequence1`, which is p's `bisequence1`.
//
// Order, as the Apply record sees it: an element's action is "mapped over" with the record's
// `fmap` and "joined with" the rest by its `ap`, the left operand's effects first.
// - NonEmpty: h on the elements front to back, once each; the joins nest to the right with the
//   head's action leftmost, built in a loop from the last action back.
// - Tree: pre-order. Complex: the real part's action, then the imaginary part's. Pairs and the
//   tuples carry their fixed components unchanged. Functor Product, generic :*:, Product of
//   bifunctors: all of the first part's actions before the second part's. Compose, :.:, Tannen,
//   Biff: each inner container completely, at its place in the outer order. Backwards: the
//   wrapped container's own order; Reverse: the wrapped container's traversal under the Apply
//   of Backwards, so the effects run back to front and the values stay in place. Flip: p's traversal with k for its first kind and h for its
//   second.
// - Stopping: after an action whose Apply record decides the combination alone
//   (`decidesAlone`: Nothing, Left), h and k are not called on the rest, as the platform's
//   traversals stop; an Apply that never decides alone sees every call.
//
// Traversable1 records: Identity_, Tagged_<S>, Dual_, Sum_, Product_, Min_, Max_, First_, Last_
// (one value), NonEmpty_, Tree_, Pair_<C>, Complex_, the generic Par1_, V1_, Rec1_<F>,
// M1_<I, Meta, F>, Product1_<F, G>, Sum1_<F, G>, Comp1_<F, G>, and IdentityT_<F>,
// Backwards_<F>, Reverse_<F>, Lift_<F>, Compose_<F, G>, functor::Sum_<F, G>, functor::Product_<F, G>,
// Alt_<F>, Joker_<G, A>, Join_<P> over the records of what they wrap.
// Bitraversable1 records: Arg_<>, Either_<>, Pair_<>, Tuple2_<…> (triples to 5-tuples),
// Const_<>, Tagged_<>, Flip_<P>, Product_<P, Q>, WrappedBifunctor_<P>, Biff_<P, F, G>,
// Clown_<F>, Joker_<G>, Tannen_<F, P>.
#pragma once

#include "Stitchwork/Semigroup/Traversable/detail/Interfaces.hpp"
#include "Stitchwork/Semigroup/Traversable/detail/PlainInstances.hpp"
#include "Stitchwork/Semigroup/Traversable/detail/CombinatorInstances.hpp"
#include "Stitchwork/Semigroup/Traversable/detail/BiInstances.hpp"
