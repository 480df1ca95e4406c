// Module Data.Keyedwalk.Instances: indexed map, fold and traverse — the records
// `platform::FunctorWithIndex`, `FoldableWithIndex` and `TraversableWithIndex` — for boxed
// arrays (`platform::Vector_`), the single-element tuple (`platform::Solo_`), tagged values
// (`platform::Tagged_<S>`) and hash trie maps (`Daru::VovoRuz::Ezurezez::HashMap_<K>`).
// Including this header is what gives those types the records; each record's superclass slots
// are the type's own Functor, Foldable and Traversable records, unchanged.
//
// Indices: a vector's position, an `Int` counted from 0 at its first element whatever the
// slice's offset; the unit value for Solo and Tagged; the key for a map (no key record is
// needed). The caller's functions get their arguments as in platform/Folds/FoldableWithIndex.hpp:
// f(i, x) for `imap`, `ifoldMap`, `ifoldMapP` and `itraverse`; f(i, x, Lazy<B> rest) for
// `ifoldr` and f(i, x, B acc) for `ifoldrP`; f(i, Lazy<B> acc, x) for `ifoldl` and
// f(i, B acc, x) for `ifoldlP`. A map's values reach f demanded (`const V&`).
//
// Which applications each slot makes, and in what order, is part of the contract. For a Vector
// (x0 … xn-1) and a map (its pairs in trie order: depth first, the children of a node and the
// pairs of a Collision in array order, as `foldrWithKey` meets them):
// - `imap`: a Vector's f(i, xi) applied at once into a new array; a map's is `mapWithKey`
//   (each f(k, v) deferred until its value is demanded);
// - `ifoldMap`: f(0, x0) <> (f(1, x1) <> (… <> (f(n-1, xn-1) <> mempty))); for a map the same
//   within each node (a node's children, or a Collision's pairs), so a map that is one Leaf gives
//   f(k, v) alone;
// - `ifoldMapP`: mempty, then acc <> f(i, x) for each element in order, each append evaluated;
// - `ifoldr`: f(first, x, rest) with each rest deferred (a map's is `foldrWithKey`);
// - `ifoldl`: only the last element's application runs; its accumulator is the deferred
//   application to the element before, and so on down to z;
// - `ifoldrP` and `ifoldlP`: f from the last element or from the first, each result evaluated
//   before the next call;
// - `itraverse`: a Vector's is `itraverseListOff` from 0 over its elements, rebuilt with
//   `fromListN` of its length; a map's is `traverseWithKey`.
//
// Where a monoid's `<>` may be decided by its left operand (`AppendsLazily`: Any, All, First
// …), its right operand is offered deferred: `ifoldMap` calls f on no element after the part
// that decides, `ifoldMapP` calls f only when the append needs its result. `mempty` is computed
// at most once per call. Traversals call f on nothing after an effect that decides alone
// (Nothing, Left).
//
// Solo (`MkSolo(x)`) and Tagged (the value x) with u the unit value: `imap` wraps f(u, x);
// `ifoldMap` is f(u, x) and `ifoldMapP` mempty <> f(u, x); the folds apply f once, to z (deferred
// for the lazy folds, evaluated for the strict ones) and x; `itraverse` maps the wrapper over the
// action f(u, x).
//
// Costs: the strict folds walk each structure once, with one evaluated accumulator and no
// allocation per element (beyond a deferred cell per append for a monoid that appends lazily);
// a map's walk recurses once per trie level. The lazy folds allocate a deferred cell per element
// they defer.
#pragma once

#include "Data/Keyedwalk/detail/ArrayInstances.hpp"
#include "Data/Keyedwalk/detail/HashMapInstances.hpp"
