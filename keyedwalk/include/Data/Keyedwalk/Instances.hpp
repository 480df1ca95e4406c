// Module Data.Keyedwalk.Instances: indexed map, fold and traverse — the records
// `platform::FunctorWithIndex`, `FoldableWithIndex` and `TraversableWithIndex` — for boxed
// arrays (`platform::Vector_`), the single-element tuple (`platform::Solo_`), tagged values
// (`platform::Tagged_<S>`) and hash trie maps (`Daru::VovoRuz::Ezurezez::HashMap_<K>`).
// Including this header is what gives those types the records; each record's superclass slots
// are the type's own Functor, Foldable and Traversable records, unchanged.
//
// Indices: a vector's position, an `Int` counted from 0 at its first element whatever the
// slice's offset; the unit value for Solo and Tagged; the key for a map (no key record is
// needed). The caller's functions get their arguments as in platform/FoldableWithIndex.hpp:
// f(i, x) for `imap`, `ifoldMap`, `ifoldMapP` and `itraverse`; f(i, x, Lazy<B> rest) for
// `ifoldr` and f(i, x, B acc) for `ifoldrP`; f(i, Lazy<B> acc, x) for `ifoldl` and
// f(i, B acc, x) for `ifoldlP`. A map's values reach f demanded (`const V&`).
//
// Which applications each slot makes, and in what order, is part of the contract:
//
// | slot        | Vector                                | HashMap                                      |
// |-------------|---------------------------------------|----------------------------------------------|
// | `imap`      | f(i, xi) applied at once, offset 0    | `mapWithKey` (each f(k, v) deferred)          |
// | `ifoldMap`  | f(0,x0) <> (… <> (f(n-1,xn-1) <> mempty)) | per node: parts right-nested, closed by mempty; one Leaf: f(k, v) alone |
// | `ifoldMapP` | mempty, then acc <> f(i, xi) in order | mempty, then acc <> f(k, v) in trie order     |
// | `ifoldr`    | f(0, x0, rest…), rests deferred       | `foldrWithKey`                               |
// | `ifoldl`    | only f(n-1, acc, xn-1) runs; each acc the deferred application before it | the same over the pairs in trie order |
// | `ifoldrP`   | f from the last element, each result evaluated | f from the last pair in trie order   |
// | `ifoldlP`   | f from the first element, each result evaluated | f from the first pair in trie order |
// | `itraverse` | `itraverseListOff` from 0, rebuilt with `fromListN` | `traverseWithKey`                  |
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
