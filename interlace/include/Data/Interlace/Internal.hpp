// Module Data.Interlace.Internal: aligning and zipping structures position by position.
//
// Nine interface records, each a class template specialised per shape tag (platform/Hkt.hpp),
// with the defaults of its paired methods in a CRTP base. Superclass records are member aliases,
// named first, in this order:
//
// | record               | superclasses                           | slots (in order)             |
// |----------------------|----------------------------------------|------------------------------|
// | `Interlace<F>`       | `Functor`                              | `align`, `alignWith`         |
// | `Align<F>`           | `Interlace`                            | `nil<A>()`                   |
// | `Unalign<F>`         | `Interlace`                            | `unalign`, `unalignWith`     |
// | `Zip<F>`             | `Interlace`                            | `zip`, `zipWith`             |
// | `Repeat<F>`          | `Zip`                                  | `repeat`                     |
// | `Unzip<F>`           | `Zip`                                  | `unzipWith`, `unzip`         |
// | `InterlaceWithIndex` | `FunctorWithIndex`, `Interlace`        | `ialignWith`                 |
// | `ZipWithIndex`       | `InterlaceWithIndex`, `Zip`            | `izipWith`                   |
// | `RepeatWithIndex`    | `ZipWithIndex`, `Repeat`               | `irepeat`                    |
//
// - `align(a, b)`: every position of either structure, as `This` (a's only), `That` (b's only)
//   or `These` (both); `alignWith(g, a, b)` maps g over it.
// - `nil<A>()`: the empty structure.
// - `unalign(x)` splits a structure of `These` values into the pair of structures of their left
//   and right parts; `unalignWith(g, x)` maps g (giving `These`) first.
// - `zip(a, b)`: the positions both have, as pairs; `zipWith(g, a, b)` combines them with g.
// - `repeat(a)`: a at every position (endless where the shape has no end).
// - `unzipWith(g, x)`: the pair of structures of the first and second components of g's
//   results; `unzip(x)` splits pairs.
// - `ialignWith(g, a, b)`, `izipWith(g, a, b)`, `irepeat(g)`: the same with each position's
//   index passed to g first. An indexed record names its index type `Index`, fixed by the shape
//   (the position of a list, the unit of a single-value shape, a map's key).
//
// Defaults: `align` is `alignWith` of the identity, `alignWith` maps over `align`; `unalign` is
// `unalignWith` of the identity, `unalignWith` is `unalign` after the map; `zip` is `zipWith` of
// the pair, `zipWith` maps g over the pairs of `zip`; `unzip` is `unzipWith` of the identity,
// `unzipWith` is `unzip` after the map. A record defines at least one method of each pair: one
// that defines neither fails to compile. `nil` and `repeat` have no default; the indexed methods
// default to the indexed map over `align`, `zip` and `repeat`.
//
// Accessors of the same names find the record from the structure's type (`nil<F, A>()`,
// `repeat<F>(a)` and `irepeat<F>(g)` take the shape's tag); call them qualified, since the
// platform has `zip`, `zipWith` and `repeat` of its own. Derived functions: `salign(a, b)`
// (elements both have combined with the element's `<>`), `padZip(a, b)` (each side as `Maybe`),
// `padZipWith(g, a, b)`, `unzipDefault(x)` (two maps over a structure of pairs), `oops(message)`
// (throws `platform::ErrorCall` "Vozo.Ravad: internal error: " followed by the message, with the
// library's call site).
//
// Records here, one internal header per family:
// - lists, zip lists and non-empty lists (detail/Lists.hpp, index `Int` from 0): built one cell
//   per demand, each cell from one cell of each input, so endless lists align and zip; the
//   padded zips of lists `lpadZipWith`, `lpadZip` (along the second list, ending where it ends
//   without walking the rest of the first) and `rpadZipWith`, `rpadZip` (along the first);
// - sequences (detail/Sequences.hpp, index `Int`): by their lengths, the longer split once at
//   the shorter one's length; no `Repeat`;
// - rose trees (detail/Trees.hpp, no indexed records): subtrees by position, the surplus of the
//   longer forest carried whole as `This` or `That`. No `Repeat`: a node's first subtree is built
//   with the node, so a tree without end cannot be unrolled one level per demand;
// - `Maybe` (index `Unit`, with `Unalign`), `Identity` and `Tagged<S>` (index `Unit`), `Proxy`
//   (index `Void`, with `Unalign`; nothing is looked at) and functions `std::function<A(R)>`
//   (index the argument R; no `Align`, `Unalign` or `Unzip`) (detail/SmallFunctors.hpp);
// - functor products `functor::Product<F, G>` (index `Either` of the parts' indices, `Left` for
//   the first part) and compositions `Compose<F, G>` (index the pair (outer, inner); no
//   `Unalign`; `repeat` shares one inner repetition), built from the parts' records
//   (detail/Combinations.hpp);
// - integer and ordered maps (detail/Maps.hpp over detail/MapWalks.hpp, index the key) and hash
//   trie maps (detail/HashMap.hpp over detail/HashMapWalks.hpp): merge walks whose aligned
//   values stay deferred; no `Repeat`;
// - `flowfuse` streams and bundles (detail/Streams.hpp over detail/StreamWalks.hpp, with the
//   bundle machinery of detail/Bundle.hpp) and boxed vectors (detail/Vectors.hpp, with
//   `alignVectorWith`).
//
// Elements are evaluated values: a user function runs once per element it is given, in position
// order, when the cell holding its result is built.
#pragma once

#include "Data/Interlace/detail/Combinations.hpp"
#include "Data/Interlace/detail/HashMap.hpp"
#include "Data/Interlace/detail/Interfaces.hpp"
#include "Data/Interlace/detail/Lists.hpp"
#include "Data/Interlace/detail/Maps.hpp"
#include "Data/Interlace/detail/Sequences.hpp"
#include "Data/Interlace/detail/SmallFunctors.hpp"
#include "Data/Interlace/detail/Streams.hpp"
#include "Data/Interlace/detail/Trees.hpp"
#include "Data/Interlace/detail/Vectors.hpp"
