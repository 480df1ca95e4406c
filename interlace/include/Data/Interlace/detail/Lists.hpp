// Aligning lists, zip lists and non-empty lists, and the padded zips of lists (see
// Data/Interlace/Internal.hpp).
#pragma once

#include <utility>

#include "Data/Interlace/detail/Interfaces.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Containers/ZipList.hpp"

namespace Data::Interlace::Internal {

namespace detail {

// Position by position while both lists have cells (`These`), then the rest of the longer one
// (`This` or `That`). Each cell looks at the second list first, then the first, one cell of each.
template <class A, class B>
platform::List<These<A, B>> alignLists(const platform::List<A>& xs, const platform::List<B>& ys) {
  using T = These<A, B>;
  using Result = platform::List<T>;
  // Testing ys first also settles two empty lists: mapping over the empty xs gives an empty
  // result. For [1, 2, 3] and [a] this branch supplies This 2 and This 3 after These 1 a.
  if (ys.null()) return platform::Functor<platform::List_>::fmap([](const A& x) { return T::this_(x); }, xs);
  // ys has a cell here, so what is left of it becomes That values.
  if (xs.null()) return platform::Functor<platform::List_>::fmap([](const B& y) { return T::that(y); }, ys);
  // One call builds one cell and defers the recursion, so the depth of calls does not grow with
  // the lists. The captures reuse the names xs and ys for the unforced tails.
  return Result::cons(T(xs.head(), ys.head()), platform::Lazy<Result>::defer([xs = xs.lazyTail(), ys = ys.lazyTail()] {
                        // Forced in its own statement because C++ leaves the evaluation order of
                        // call arguments open; this keeps the second list's tail ahead of the
                        // first's.
                        const platform::List<B>& restOfYs = ys.force();
                        return alignLists(xs.force(), restOfYs);
                      }));
}

// The two lists of the components of g's results, which share one walk of the input: each input
// cell is split once, when either output first reaches it.
template <class G, class C>
auto unzipListWith(const G& g, const platform::List<C>& xs) {
  using P = platform::ResultOf<G, C>;
  using A = typename P::first_type;
  using B = typename P::second_type;
  using Result = std::pair<platform::List<A>, platform::List<B>>;
  // Empty input ends both outputs together, so they have the same length.
  if (xs.null()) return Result();
  // g runs on the head as soon as the cell is built; split is not const, so its components can be
  // moved out below.
  P split = g(xs.head());
  // Both output tails capture this one cell. If each deferred its own recursion, g would run twice
  // for every later element.
  const auto rest = platform::Lazy<Result>::defer([g, xs = xs.lazyTail()] { return unzipListWith(g, xs.force()); });
  // Each tail only picks its side of rest. With g(x) = (x, x * x) over [2, 3], the heads are 2 and
  // 4, and forcing either tail runs g(3), whose 3 and 9 serve both lists.
  return Result(platform::List<A>::cons(std::move(split.first),
                                        platform::Lazy<platform::List<A>>::defer([rest] { return rest.force().first; })),
                platform::List<B>::cons(std::move(split.second),
                                        platform::Lazy<platform::List<B>>::defer([rest] { return rest.force().second; })));
}

// g(Just x, y) or g(Nothing, y) along ys; ends where ys ends, whatever is left of xs.
template <class G, class A, class B>
auto lpadZipLists(const G& g, const platform::List<A>& xs, const platform::List<B>& ys) {
  using C = platform::ResultOf<G, platform::Maybe<A>, B>;
  using Result = platform::List<C>;
  // Checked before xs, because ys alone decides the length of the result.
  if (ys.null()) return Result();
  // xs has run out but ys has not: each remaining y is paired with Nothing.
  if (xs.null()) {
    return Result::cons(g(platform::Maybe<A>(), ys.head()), platform::Lazy<Result>::defer([g, ys = ys.lazyTail()] {
                          // An empty list stands for xs from here on, so the later steps stay in
                          // this branch until ys ends.
                          return lpadZipLists(g, platform::List<A>(), ys.force());
                        }));
  }
  // With xs = [1] and ys = [a, b] this gives g(Just 1, a), and the next step gives g(Nothing, b).
  return Result::cons(g(platform::Maybe<A>(xs.head()), ys.head()),
                      platform::Lazy<Result>::defer([g, xs = xs.lazyTail(), ys = ys.lazyTail()] {
                        const platform::List<B>& restOfYs = ys.force();
                        // The next call would make the same test, but only after its argument
                        // xs.force() had been evaluated; testing here ends the result without
                        // forcing another cell of xs.
                        if (restOfYs.null()) return Result();
                        return lpadZipLists(g, xs.force(), restOfYs);
                      }));
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Lists (index Int, from 0)

template <>
struct Interlace<platform::List_> : InterlaceDefaults<Interlace<platform::List_>, platform::List_> {
  // Only align is defined, so alignWith comes from the defaults and maps its function over this
  // result.
  template <class A, class B>
  static platform::List<These<A, B>> align(const platform::List<A>& xs, const platform::List<B>& ys) {
    return detail::alignLists(xs, ys);
  }
};

template <>
struct Align<platform::List_> {
  using Interlace = Internal::Interlace<platform::List_>;
  // The empty list is the neutral value of align: the other list's elements all come back as This
  // or That.
  template <class A>
  static platform::List<A> nil() {
    return {};
  }
};

template <>
struct Zip<platform::List_> : ZipDefaults<Zip<platform::List_>, platform::List_> {
  // Declaring zipWith hides both inherited overloads, including the one that stops compilation for
  // a wrapped default. The inherited zip therefore arrives here with makePair in its FromDefault
  // wrapper, which must be callable as g(x, y).
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::List<A>& xs, const platform::List<B>& ys) {
    return platform::zipWith(std::move(g), xs, ys);
  }
};

template <>
struct Repeat<platform::List_> {
  using Zip = Internal::Zip<platform::List_>;
  template <class A>
  static platform::List<A> repeat(A a) {
    return platform::repeat(std::move(a));
  }
};

template <>
struct Unzip<platform::List_> : UnzipDefaults<Unzip<platform::List_>, platform::List_> {
  // The inherited unzip calls this with a wrapped identity, so its elements must already be pairs.
  template <class G, class C>
  static auto unzipWith(G g, const platform::List<C>& xs) {
    return detail::unzipListWith(g, xs);
  }
};

// The inherited ialignWith numbers the aligned positions: for [a, b] and [x], g receives (0, These
// a x) and then (1, This b).
template <>
struct InterlaceWithIndex<platform::List_> : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::List_>, platform::List_> {
  using Index = platform::Int;
};

// The inherited izipWith zips first and then calls g(i, x, y), with Index taken from the record
// above.
template <>
struct ZipWithIndex<platform::List_> : ZipWithIndexDefaults<ZipWithIndex<platform::List_>, platform::List_> {};

// The inherited irepeat repeats the function itself as the element, then applies each copy to its
// position, giving g(0), g(1) and so on.
template <>
struct RepeatWithIndex<platform::List_> : RepeatWithIndexDefaults<RepeatWithIndex<platform::List_>, platform::List_> {};

// The padded zips of lists.

// Along ys: g(Just x, y) where xs has an element at y's position, else g(Nothing, y). Ends
// where ys ends, without walking the rest of xs.
template <class G, class A, class B>
auto lpadZipWith(G g, const platform::List<A>& xs, const platform::List<B>& ys) {
  // The deferred tails hold their own copies of g, so the result does not depend on this parameter
  // staying alive.
  return detail::lpadZipLists(g, xs, ys);
}

// lpadZip([1], [a, b]) is [(Just 1, a), (Nothing, b)], while lpadZip([1, 2, 3], [a]) is just
// [(Just 1, a)].
template <class A, class B>
platform::List<std::pair<platform::Maybe<A>, B>> lpadZip(const platform::List<A>& xs, const platform::List<B>& ys) {
  return detail::lpadZipLists(detail::makePair, xs, ys);
}

// Along xs: g(x, Just y) or g(x, Nothing). Ends where xs ends.
template <class G, class A, class B>
auto rpadZipWith(G g, const platform::List<A>& xs, const platform::List<B>& ys) {
  // The lists are swapped so that xs sets the length; the lambda swaps the arguments back, so g
  // still gets x first.
  return detail::lpadZipLists([g = std::move(g)](const platform::Maybe<B>& y, const A& x) { return g(x, y); }, ys, xs);
}

// rpadZip([1, 2], [a]) is [(1, Just a), (2, Nothing)].
template <class A, class B>
platform::List<std::pair<A, platform::Maybe<B>>> rpadZip(const platform::List<A>& xs, const platform::List<B>& ys) {
  // makePair would not do here: with the lists swapped it would put the Maybe first.
  return detail::lpadZipLists([](const platform::Maybe<B>& y, const A& x) { return std::pair(x, y); }, ys, xs);
}

// ---------------------------------------------------------------------------------------------
// Zip lists: the list operations on the wrapped list (index Int, from 0)

template <>
struct Interlace<platform::ZipList_> : InterlaceDefaults<Interlace<platform::ZipList_>, platform::ZipList_> {
  template <class A, class B>
  static platform::ZipList<These<A, B>> align(const platform::ZipList<A>& xs, const platform::ZipList<B>& ys) {
    return {detail::alignLists(xs.getZipList, ys.getZipList)};
  }
};

template <>
struct Align<platform::ZipList_> {
  using Interlace = Internal::Interlace<platform::ZipList_>;
  template <class A>
  static platform::ZipList<A> nil() {
    return {};
  }
};

template <>
struct Zip<platform::ZipList_> : ZipDefaults<Zip<platform::ZipList_>, platform::ZipList_> {
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::ZipList<A>& xs, const platform::ZipList<B>& ys) {
    // The result type is spelled out because an auto return type cannot be deduced from a bare
    // braced list.
    return platform::ZipList<platform::ResultOf<G, A, B>>{platform::zipWith(std::move(g), xs.getZipList, ys.getZipList)};
  }
};

template <>
struct Repeat<platform::ZipList_> {
  using Zip = Internal::Zip<platform::ZipList_>;
  template <class A>
  static platform::ZipList<A> repeat(A a) {
    return {platform::repeat(std::move(a))};
  }
};

template <>
struct Unzip<platform::ZipList_> : UnzipDefaults<Unzip<platform::ZipList_>, platform::ZipList_> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::ZipList<C>& xs) {
    // Both lists still share one walk of the input; wrapping them forces no further cells.
    auto [as, bs] = detail::unzipListWith(g, xs.getZipList);
    // as and bs name the members of the returned pair, so these moves hand over its lists without
    // copying them.
    return std::pair(platform::ZipList<platform::ElementOf<decltype(as)>>{std::move(as)},
                     platform::ZipList<platform::ElementOf<decltype(bs)>>{std::move(bs)});
  }
};

template <>
struct InterlaceWithIndex<platform::ZipList_>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::ZipList_>, platform::ZipList_> {
  using Index = platform::Int;
};

template <>
struct ZipWithIndex<platform::ZipList_> : ZipWithIndexDefaults<ZipWithIndex<platform::ZipList_>, platform::ZipList_> {};

template <>
struct RepeatWithIndex<platform::ZipList_>
    : RepeatWithIndexDefaults<RepeatWithIndex<platform::ZipList_>, platform::ZipList_> {};

// ---------------------------------------------------------------------------------------------
// Non-empty lists (index Int, from 0): the heads meet, the tails align as lists

template <>
struct Interlace<platform::NonEmpty_> : InterlaceDefaults<Interlace<platform::NonEmpty_>, platform::NonEmpty_> {
  // No Align record exists for this shape, since a non-empty list has no empty value to serve as
  // nil.
  template <class A, class B>
  static platform::NonEmpty<These<A, B>> align(const platform::NonEmpty<A>& xs, const platform::NonEmpty<B>& ys) {
    // Position 0 is always a These; only the tails can differ in length. Head 1 with tail [2]
    // against head a with tail [] gives These 1 a, then This 2.
    return {These<A, B>(xs.head, ys.head), detail::alignLists(xs.tail, ys.tail)};
  }
};

template <>
struct Zip<platform::NonEmpty_> : ZipDefaults<Zip<platform::NonEmpty_>, platform::NonEmpty_> {
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::NonEmpty<A>& xs, const platform::NonEmpty<B>& ys) {
    // g runs on the heads at once, and is then passed on by copy for the tails.
    auto head = g(xs.head, ys.head);
    return platform::NonEmpty<platform::ResultOf<G, A, B>>{std::move(head), platform::zipWith(g, xs.tail, ys.tail)};
  }
};

template <>
struct Repeat<platform::NonEmpty_> {
  using Zip = Internal::Zip<platform::NonEmpty_>;
  template <class A>
  static platform::NonEmpty<A> repeat(A a) {
    // a is copied for the head and again for the tail; moving it into the first would leave the
    // second a moved-from value.
    return {a, platform::repeat(a)};
  }
};

// g applied once to each element; the two sides map its first and second components.
template <>
struct Unzip<platform::NonEmpty_> : UnzipDefaults<Unzip<platform::NonEmpty_>, platform::NonEmpty_> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::NonEmpty<C>& xs) {
    using ListFunctor = platform::Functor<platform::List_>;
    // Must come before the next statement, which moves g away.
    auto head = g(xs.head);
    // Both sides read this one mapped tail, so g is not mapped separately for each component.
    const auto tail = ListFunctor::fmap(std::move(g), xs.tail);
    using P = decltype(head);
    return std::pair(platform::NonEmpty<typename P::first_type>{
                         head.first, ListFunctor::fmap([](const P& p) { return p.first; }, tail)},
                     platform::NonEmpty<typename P::second_type>{
                         head.second, ListFunctor::fmap([](const P& p) { return p.second; }, tail)});
  }
};

template <>
struct InterlaceWithIndex<platform::NonEmpty_>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::NonEmpty_>, platform::NonEmpty_> {
  using Index = platform::Int;
};

template <>
struct ZipWithIndex<platform::NonEmpty_> : ZipWithIndexDefaults<ZipWithIndex<platform::NonEmpty_>, platform::NonEmpty_> {};

// As with plain lists, irepeat applies the repeated function to its positions, here with g(0) as
// the head.
template <>
struct RepeatWithIndex<platform::NonEmpty_>
    : RepeatWithIndexDefaults<RepeatWithIndex<platform::NonEmpty_>, platform::NonEmpty_> {};

}  // namespace Data::Interlace::Internal
