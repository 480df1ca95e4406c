// Sievable: filtering containers, also inside an effect and by index.
//
// Four interface records, each a class template specialised per container tag
// (platform/Hkt.hpp), with its defaults in a CRTP base:
//
// `Filterable<T>` (`FilterableDefaults<Self, T>`). Superclass: `Functor` (`platform::Functor<T>`).
//
// | slot        | meaning                                                              |
// |-------------|----------------------------------------------------------------------|
// | `mapMaybe`  | `mapMaybe(g, c)`: the values of the `Just` results of g, in order     |
// | `catMaybes` | `catMaybes(c)`: the values inside the `Just` elements                 |
// | `filter`    | `filter(p, c)`: the elements for which p gives true                   |
//
// A record defines `mapMaybe` or `catMaybes` (a record with neither fails to compile): the
// default `mapMaybe` is `catMaybes` of the map, the default `catMaybes` is `mapMaybe` of the
// identity, the default `filter` is `mapMaybe` of `Just x` or `Nothing`.
//
// `Sievable<T>` (`SievableDefaults<Self, T>`). Superclasses: `Traversable`
// (`platform::Traversable<T>`) and `Filterable` (`Sievable::Filterable<T>`).
//
// | slot        | meaning                                                                       |
// |-------------|-------------------------------------------------------------------------------|
// | `wither`    | `wither<Ap>(g, c)`: g gives an effect of an optional value; the effect of the  |
// |             | container of the `Just` values                                                 |
// | `witherM`   | `witherM<M>(g, c)`: the same in a monad                                        |
// | `filterA`   | `filterA<Ap>(p, c)`: p gives an effect of a Bool                               |
// | `witherMap` | `witherMap<Ap>(h, g, c)`: h mapped over `wither`                               |
//
// Defaults: `wither` maps `catMaybes` over the traversal; `witherM` is `wither` at the monad's
// applicative; `filterA` is `wither` of the element function that maps p(x) to `Just x` (built
// once) or `Nothing`; `witherMap` maps h over `wither`.
//
// `FilterableWithIndex<T>` (`FilterableWithIndexDefaults<Self, T>`). Superclasses:
// `FunctorWithIndex` (`platform::FunctorWithIndex<T>`) and `Filterable`. Slots `imapMaybe(k, c)`
// and `ifilter(p, c)`, k and p called with the index first. Defaults: `catMaybes` of the indexed
// map; `imapMaybe` of `Just x` or `Nothing`.
//
// `SievableWithIndex<T>` (`SievableWithIndexDefaults<Self, T>`). Superclasses:
// `TraversableWithIndex` (`platform::TraversableWithIndex<T>`) and `Sievable`. Slots
// `iwither<Ap>(k, c)`, `iwitherM<M>(k, c)`, `ifilterA<Ap>(p, c)`, defaulting as their unindexed
// forms over the indexed traversal.
//
// Every indexed record names its index type as `Index`. The effect of an effectful method is a
// tag given as its template argument (`Applicative<Ap>` or `Monad<M>` is the effect's record);
// left out, it is the tag of the element function's result type. Free functions of the same
// names find the record from the container's type; call them qualified (`Sievable::filter`),
// since the platform has functions of those names for its own types. Operators:
//
// | name               | host       | meaning                                        |
// |--------------------|------------|------------------------------------------------|
// | `fmapMaybe`        | `<$?>`     | `mapMaybe`, the same arguments                  |
// | `flippedFmapMaybe` | `<&?>`     | `mapMaybe` with the container first             |
// | `forMaybe`         | forMaybe   | `wither` with the container first               |
//
// Records here:
// - lists (index `Int`, from 0): built on demand by the platform's list functions; `wither` and
//   `filterA` call the element function on the elements first to last and combine the effects
//   right-nested with `liftA2`, in loops; `witherM` binds each element's effect before the rest's,
//   through the monad's `MonadLoop` where it has one (Lists.hpp); zip lists likewise;
// - `Maybe` (index `Unit`), `Proxy` (index `Void`), `Const<C>` and `Either<L>` over a monoid L
//   (SmallFunctors.hpp): a kept `Just`, a `Left` and a `Const` come back as the input value, and
//   a dropped `Right` becomes `Left mempty` (intended: an Either has no empty `Right`);
// - `Seq` (index `Int`): through a list of the elements and the sequence's `fromList`
//   (Sequences.hpp);
// - `Vector` (index `Int`, the input's position): the pure methods in one pass into one array
//   of the input's length; `wither` through a list and the growing construction from a list;
//   `witherM` through a stream's monadic filter-map, binds in position order, one array of the
//   input's length at the end; `iwither` the indexed traversal, then the one-pass `catMaybes`
//   (Vectors.hpp);
// - `Map<K>` (index the key; every effectful method one `traverseMaybeWithKey`) and `IntMap`
//   (index the key; the effectful methods rebuild the trie's shape with optional leaves, effects
//   in ascending signed key order, then collapse it once) (Maps.hpp);
// - the hash trie `HashMap<K>` (index the key; keys with `Eq` and `Hashable`): `mapMaybe`,
//   `filter` and their indexed forms are the map's own; `catMaybes` rebuilds the trie without
//   the Nothing values, collapsing emptied and lone-leaf nodes without hashing or comparing a
//   key; the effectful methods are the map's traversal (or the key-aware one) followed by that
//   rebuild (HashMaps.hpp);
// - the generic representation types V1, U1, K1, M1, Rec1, `:*:`, `:+:` and `:.:` (Generic.hpp);
// - `WrappedFoldable<F>` (constructor `WrapFilterable`, field `unwrapFoldable`), which filters
//   any foldable F with an `Alternative` by rebuilding it (WrappedFoldable.hpp);
// - `MaybeT<M>` (each position of M filtered, none removed), `IdentityT<F>` and `Backwards<F>`
//   (F's methods passed through) and `Reverse<F>` (F's filtering at the platform's `Backwards`
//   applicative: effects back to front, kept elements in F's order), the last three indexed by
//   F's index (Wrappers.hpp);
// - `Compose<F, G>` (index the pair of F's and G's; `iwitherM` runs the outer indexed traversal
//   at the platform's `WrappedMonad`), `functor::Product<F, G>` (first side's effects first) and
//   `functor::Sum<F, G>` (index `Either` of the two) (Combinations.hpp).
//
// De-duplication (Nub.hpp): `ordNubOn(key, c)`, `ordNub(c)`, `hashNubOn(key, c)`, `hashNub(c)`
// keep the elements whose key no element visited before had, in the order of the container's
// `witherM`, run in the platform's lazy `StateT` over `Identity` whose state is the seen keys (a
// list's result is an on-demand walk carrying them instead): a `Set` searched and extended by
// one `insertIfAbsent`, or a hash trie map to the unit value, the key hashed once, looked up,
// and inserted when absent, every stored value the same unit cell. `BoolPair` (a flag and a
// deferred value) is the functor that tests and inserts a key in one `alterFEager`.
//
// Elements are evaluated values: an element function runs once per element, in the traversal
// order, and after an effect that decides alone (`Nothing`, `Left`) no later element function
// runs.
#pragma once

#include "Sievable/detail/Combinations.hpp"
#include "Sievable/detail/Generic.hpp"
#include "Sievable/detail/HashMaps.hpp"
#include "Sievable/detail/Interfaces.hpp"
#include "Sievable/detail/Lists.hpp"
#include "Sievable/detail/Maps.hpp"
#include "Sievable/detail/Nub.hpp"
#include "Sievable/detail/Sequences.hpp"
#include "Sievable/detail/SmallFunctors.hpp"
#include "Sievable/detail/Vectors.hpp"
#include "Sievable/detail/WrappedFoldable.hpp"
#include "Sievable/detail/Wrappers.hpp"
