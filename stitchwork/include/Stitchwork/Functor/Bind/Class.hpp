// Stitchwork.Functor.Bind.Class: applicative, monadic and two-parameter applicative interfaces
// without their unit operations, and their records for the platform's and the suite's types.
//
// `Apply<Tag>` (superclass `Functor<Tag>`), slots in order, with each operator's name in code:
//
// | slot     | host   | meaning                                                         |
// |----------|--------|-----------------------------------------------------------------|
// | `ap`     | <.>    | each function of ff applied to each value of fa, ff's effects first |
// | `then`   | .>     | both effects, fb's values                                        |
// | `before` | <.     | both effects, fa's values                                        |
// | `liftF2` | liftF2 | the values of fa and fb combined by a two-argument function      |
//
// `Bind<Tag>` (superclass `Apply<Tag>`): `bind` (>>-, each value of ma fed to f) and `join`
// (flatten one level).
//
// `Biapply<Tag2>` (superclass `Bifunctor<Tag2>`): `biap` (<<.>>, both functions applied to both
// values), `bithen` (.>>, the right operand's values) and `bibefore` (<<., the left operand's).
//
// Defaults live in `ApplyDefaults`, `BindDefaults` and `BiapplyDefaults`: `ap` and `liftF2` are
// each other's, as are `bind` and `join`, and a record that defines neither of a pair does not
// compile; `then` and `before` map the left operand's values to identities, resp. constant
// functions, and go through `ap` (never `liftF2`); `bithen` and `bibefore` do the same through
// `bimap` and `biap`, which every Biapply record defines.
//
// Free functions `ap`, `then`, `before`, `liftF2`, `bind`, `join`, `biap`, `bithen`, `bibefore`
// take the tag from the operand's type unless it is given first; `returning` is fmap with its
// operands swapped; `apDefault` is `ap` written through `bind`; `gliftF2`, `gliftF3` and `gbind`
// run through the records of a type's generic representation (`Generic1`). Call them qualified: platform
// has functions of the same names.
//
// An Apply record has the optional slot `decidesAlone(fa)` where the type's Applicative has it
// (Maybe_, Either_<L>): true when the combination is decided by fa alone.
//
// Records here: Maybe_, Either_<L> (the first Left wins), List_ (every pair, on demand), NonEmpty_,
// Seq_ and Tree_ (every element against every element), ZipList_ (Apply only), IO_ (effects
// left to right), Proxy_, the one-field wrappers (Identity_, Sum_, Product_, Dual_, Min_, Max_,
// the one-value First_ and Last_, Tagged_<S> …), the monoids First_ and Last_ of optional values
// (as Maybe_), Down_, Function_<R> (the reader), Complex_ (componentwise; bind on the diagonal),
// Pair_<M>, Const_<M> and Constant_<M> over a semigroup M, Join_<P> over a Biapply P, and
// Map_<K>, IntMap_ and HashMap_<K> (keyed intersection; bind by look-up per key), and the generic
// representation types V1_, U1_, Par1_, Rec1_<F>, M1_<I, Meta, F>, K1_<I, C> over a semigroup,
// Product1_<F, G> (:*:, both sides) and Comp1_<F, G> (:.:, Apply only), the monoid Alt_<F>
// (F's records), WrappedMonad_<M> (through M's Monad), WrappedArrow_<A, B> (Apply only) and the
// compile-time actions th::Action_<I> (Q; effects left to right), the functor combinators
// Backwards_<F> (the value operand's effects first), Reverse_<F>, Lift_<F>, Compose_<F, G> and
// functor::Product_<F, G> (Apply and Bind, side by side), and the comonad transformers
// EnvT_<E, W>, StoreT_<S, W> and TracedT_<M, W> (environments and positions combined with `<>`,
// left first), Cokleisli_<W, A> (Apply only), WrappedApplicative_<F> (any platform
// Applicative through its own operations; detail/WrappedApplicative.hpp) and MaybeApply_<F>
// (F's Apply with a pure side; detail/MaybeApply.hpp, with `apRightMaybe` <.*>, `apLeftMaybe`
// <*.> and `traverse1Maybe`);
// Biapply: Pair_<>, Tuple2_<S…> over semigroups, Arg_<>, Const_<>, Tagged_<>, and the wrappers
// WrappedBifunctor_<P>, Biff_<P, F, G>, Clown_<F>, Joker_<G>, Flip_<P>, Product_<P, Q> and
// Tannen_<F, P> (`biap` only: `bithen`/`bibefore` are the defaults through the wrapper's bimap).
//
// The monad transformers (detail/TransformerInstances.hpp): IdentityT_<M> and ReaderT_<R, M>
// over M's Apply/Bind; the lazy and strict StateT_ and RWST_, cps::WriterT_ and cps::RWST_ over
// M's Bind (for Apply too); the lazy and strict WriterT_ over M's Apply (Bind: M's Bind) and a
// semigroup output; MaybeT_<M> and ExceptT_<E, M> over M's Functor and Monad; ContT_<R, M>.
#pragma once

#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "Stitchwork/Functor/Bind/detail/ActionInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/PlainInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/BiapplyInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/ContainerInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/GenericInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/HashMapInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/CombinatorInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/ComonadTransInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/TransformerInstances.hpp"
#include "Stitchwork/Functor/Bind/detail/WrappedApplicative.hpp"
#include "Stitchwork/Functor/Bind/detail/MaybeApply.hpp"
