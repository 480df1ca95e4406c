// Checking filtering records against a model: the elements of a container built from a vector.
#pragma once

#include <rapidcheck.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Sievable.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Either.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Tuple.hpp"

namespace sievable_test {

using platform::Int;
using platform::List;
using platform::Maybe;
using platform::Nothing;

// The writer applicative, logging the elements visited.
using Writer_ = platform::Pair_<std::string>;
// Has the shape of Writer_ applied to X: the log comes first and the result second, which is why
// the checks read first and second.
template <class X>
using Logged = std::pair<std::string, X>;

// How to build a container of a tag from a vector and read its elements back.
struct AsList {
  // In each of these adapters, read must give back the elements in the order build received them,
  // since the checks compare read results with plain vectors.
  template <class A>
  static List<A> build(const std::vector<A>& v) {
    return platform::fromVector(v);
  }
  template <class A>
  static std::vector<A> read(const List<A>& xs) {
    return platform::toVector(xs);
  }
};

struct AsZipList {
  template <class A>
  static platform::ZipList<A> build(const std::vector<A>& v) {
    return {platform::fromVector(v)};
  }
  template <class A>
  static std::vector<A> read(const platform::ZipList<A>& xs) {
    return platform::toVector(xs.getZipList);
  }
};

// The first element, if any.
struct AsMaybe {
  template <class A>
  static Maybe<A> build(const std::vector<A>& v) {
    // Later elements are ignored, so a check against the model must pass at most one element, or
    // the model would hold more than the container.
    return v.empty() ? Maybe<A>() : Maybe<A>(v.front());
  }
  template <class A>
  static std::vector<A> read(const Maybe<A>& m) {
    // The braces build a vector holding the value itself; parentheses with an int would ask for
    // that many elements.
    return m ? std::vector<A>{*m} : std::vector<A>{};
  }
};

// Right of the first element, if any, else Left of a text; a Left reads as no element.
struct AsEither {
  template <class A>
  static platform::Either<std::string, A> build(const std::vector<A>& v) {
    // The text is just a filler. Since read turns any Left into no elements, the model check
    // cannot tell this Left from the one left by a dropped Right.
    if (v.empty()) return platform::Either<std::string, A>::left("none");
    return platform::Either<std::string, A>::right(v.front());
  }
  template <class A>
  static std::vector<A> read(const platform::Either<std::string, A>& e) {
    return e.isRight() ? std::vector<A>{e.fromRight()} : std::vector<A>{};
  }
};

struct AsWrappedList {
  template <class A>
  static auto build(const std::vector<A>& v) {
    return Sievable::WrapFilterable(platform::fromVector(v));
  }
  template <class A>
  static std::vector<A> read(const Sievable::WrappedFoldable<platform::List_, A>& w) {
    return platform::toVector(w.unwrapFoldable);
  }
};

// The first half and the rest as two inner lists.
struct AsComposedLists {
  template <class A>
  static platform::Compose<platform::List_, platform::List_, A> build(const std::vector<A>& v) {
    // The division rounds down, so five elements split into two and three, a single element goes
    // to the second half, and an empty vector gives two empty halves.
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    return {List<List<A>>{platform::fromVector(std::vector<A>(v.begin(), middle)),
                          platform::fromVector(std::vector<A>(middle, v.end()))}};
  }
  template <class A>
  static std::vector<A> read(const platform::Compose<platform::List_, platform::List_, A>& c) {
    // Joining the inner lists hides where one ends and the next begins, so the check covers the
    // elements and their order but not their split.
    std::vector<A> all;
    for (const List<A>& inner : c.getCompose) {
      for (const A& x : inner) all.push_back(x);
    }
    return all;
  }
};

// InL of a list when there is an even number of elements, else InR of a zip list.
struct AsFunctorSum {
  template <class A>
  static platform::functor::Sum<platform::List_, platform::ZipList_, A> build(const std::vector<A>& v) {
    // The parity of the length picks the side, so generated inputs reach both. An empty vector has
    // even length and goes left.
    if (v.size() % 2 == 0) return platform::functor::inL<platform::ZipList_>(platform::fromVector(v));
    return platform::functor::inR<platform::List_>(platform::ZipList<A>{platform::fromVector(v)});
  }
  template <class A>
  static std::vector<A> read(const platform::functor::Sum<platform::List_, platform::ZipList_, A>& s) {
    // Both branches end in a plain list, so the result does not show which side the sum was on.
    return platform::toVector(s.isInL() ? s.fromInL() : s.fromInR().getZipList);
  }
};

// A generic product of two lists, the halves.
struct AsGenericProduct {
  // Names the long type once, so that build and read are sure to agree on it.
  template <class A>
  using Rep = platform::Product1<platform::Rec1_<platform::List_>, platform::Rec1_<platform::List_>, A>;
  template <class A>
  static Rep<A> build(const std::vector<A>& v) {
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    // Each inner pair of braces makes one Rec1 around its list, the first half on the left and the
    // rest on the right.
    return {{platform::fromVector(std::vector<A>(v.begin(), middle))}, {platform::fromVector(std::vector<A>(middle, v.end()))}};
  }
  template <class A>
  static std::vector<A> read(const Rep<A>& r) {
    // Left before right restores the original order, because build put the first half on the left.
    std::vector<A> all = platform::toVector(r.left.unRec1);
    for (const A& x : r.right.unRec1) all.push_back(x);
    return all;
  }
};

struct AsSeq {
  template <class A>
  static platform::Seq<A> build(const std::vector<A>& v) {
    return platform::seq::fromList(platform::fromVector(v));
  }
  template <class A>
  static std::vector<A> read(const platform::Seq<A>& xs) {
    // Copies through the iterators directly, unlike build, which goes by way of a list.
    return std::vector<A>(xs.begin(), xs.end());
  }
};

struct AsVector {
  template <class A>
  static platform::Vector<A> build(const std::vector<A>& v) {
    return platform::vector::fromList(platform::fromVector(v));
  }
  template <class A>
  static std::vector<A> read(const platform::Vector<A>& xs) {
    return std::vector<A>(xs.begin(), xs.end());
  }
};

// A list inside one of the platform's wrappers.
template <class Wrapper>
struct AsWrapped {
  template <class A>
  static auto build(const std::vector<A>& v) {
    // The wrapper type supplies wrap here and inner in read, so a new wrapper needs just those two
    // functions and no adapter of its own.
    return Wrapper::wrap(platform::fromVector(v));
  }
  // Takes any wrapped type, since the element type may change between build and read; the result
  // type follows from the inner list.
  template <class W>
  static auto read(const W& w) {
    return platform::toVector(Wrapper::inner(w));
  }
};
using AsIdentityT = AsWrapped<platform::IdentityTWrapping<platform::List_>>;
using AsBackwards = AsWrapped<platform::BackwardsWrapping<platform::List_>>;
// A Reverse's effects run from the last element to the first.
struct AsReverse : AsWrapped<platform::ReverseWrapping<platform::List_>> {
  // visitLog looks for the presence of this member and not for its value, so an adapter with
  // front-to-back effects must leave it out altogether.
  static constexpr bool backToFront = true;
};

// A functor product of a list (the first half) and a zip list (the rest).
struct AsFunctorProduct {
  // The two halves land in different functors, so the record has to filter a list and a zip list
  // in one go.
  template <class A>
  static platform::functor::Product<platform::List_, platform::ZipList_, A> build(const std::vector<A>& v) {
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    return {platform::fromVector(std::vector<A>(v.begin(), middle)), {platform::fromVector(std::vector<A>(middle, v.end()))}};
  }
  template <class A>
  static std::vector<A> read(const platform::functor::Product<platform::List_, platform::ZipList_, A>& p) {
    std::vector<A> all = platform::toVector(p.first);
    for (const A& x : p.second.getZipList) all.push_back(x);
    return all;
  }
};

// The log of visiting `visited` in the order As's effects run: "x;" per element.
template <class As, class X>
std::string visitLog(std::vector<X> visited) {
  // The vector was taken by value, so reversing it leaves the caller's elements alone. For a
  // back-to-front adapter, {1, 2, 3} gives "3;2;1;".
  if constexpr (requires { As::backToFront; }) std::reverse(visited.begin(), visited.end());
  std::string log;
  for (const X& x : visited) log += std::to_string(x) + ";";
  return log;
}

// Every method of the records of Tag against the model of the container's elements: a predicate
// keeps the multiples of 3, a function halves the even elements.
template <class Tag, class As>
void checkAgainstModel(const std::vector<int>& elements) {
  using Filterable = Sievable::Filterable<Tag>;
  using Record = Sievable::Sievable<Tag>;
  // Built once and used by the checks below, which therefore also expect the methods to leave
  // their input unchanged.
  const auto c = As::build(elements);
  const auto byThree = [](int x) { return x % 3 == 0; };
  const auto halveEven = [](int x) { return x % 2 == 0 ? Maybe<int>(x / 2) : Nothing; };
  // For the elements {1, 2, 6}, multiples becomes {6} and halves becomes {1, 3}.
  std::vector<int> multiples, halves;
  std::vector<Maybe<int>> maybes;
  for (int x : elements) {
    if (byThree(x)) multiples.push_back(x);
    if (halveEven(x)) halves.push_back(*halveEven(x));
    // Dropped elements are stored as Nothing instead of being skipped, so the vector keeps its
    // length and build splits it in the same places as the original.
    maybes.push_back(halveEven(x));
  }
  // Lists each element, kept or not, so comparing logs with it shows that each was visited exactly
  // once and in the right order.
  const std::string visits = visitLog<As>(elements);
  // The methods are called on the record itself, so whichever version it has, its own or an
  // inherited default, is the one tested.
  RC_ASSERT(As::read(Filterable::filter(byThree, c)) == multiples);
  RC_ASSERT(As::read(Filterable::mapMaybe(halveEven, c)) == halves);
  RC_ASSERT(As::read(Filterable::catMaybes(As::build(maybes))) == halves);

  const auto logHalves = [&](int x) { return Logged<Maybe<int>>{std::to_string(x) + ";", halveEven(x)}; };
  // The word template is needed because Record depends on Tag; without it the angle bracket would
  // be parsed as a comparison.
  const auto logged = Record::template wither<Writer_>(logHalves, c);
  RC_ASSERT(logged.first == visits);
  RC_ASSERT(As::read(logged.second) == halves);
  const auto monadic = Record::template witherM<Writer_>(logHalves, c);
  // The monadic form is held to the same log and the same elements as the applicative one.
  RC_ASSERT(monadic.first == visits);
  RC_ASSERT(As::read(monadic.second) == halves);
  const auto filtered =
      Record::template filterA<Writer_>([&](int x) { return Logged<bool>{std::to_string(x) + ";", byThree(x)}; }, c);
  RC_ASSERT(filtered.first == visits);
  RC_ASSERT(As::read(filtered.second) == multiples);
  // With a function that returns the filtered container unchanged, witherMap must give just what
  // wither gives, so the same expectations can be reused.
  const auto identity = [](const auto& filteredContainer) { return filteredContainer; };
  const auto mapped = Record::template witherMap<Writer_>(identity, logHalves, c);
  RC_ASSERT(mapped.first == visits);
  RC_ASSERT(As::read(mapped.second) == halves);
}

// The indexed records of list-like tags: each element function gets the position first.
template <class Tag, class As>
void checkIndexedAgainstModel(const std::vector<int>& elements) {
  using Record = Sievable::FilterableWithIndex<Tag>;
  const auto c = As::build(elements);
  std::vector<Int> positions, oddPositions;
  std::vector<Int> sums;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    positions.push_back(Int(i));
    if (i % 2 == 1) oddPositions.push_back(elements[i]);
    // Uses the position in the input, so for {5, -1, 4} the sums are 0 + 5 = 5 and 2 + 4 = 6, with
    // the middle element dropped.
    if (elements[i] > 0) sums.push_back(Int(i) + elements[i]);
  }
  const std::string visits = visitLog<As>(positions);
  // Collects the positions in the order of the calls, since imapMaybe has no effect of its own
  // that could log them.
  std::vector<Int> seen;
  const auto positiveSum = [&seen](Int i, int x) {
    seen.push_back(i);
    return x > 0 ? Maybe<Int>(i + x) : Nothing;
  };
  RC_ASSERT(As::read(Record::imapMaybe(positiveSum, c)) == sums);
  // Must follow the read above, which makes sure that the result has been worked out to its end.
  // Ascending order is expected here even for AsReverse, whose reversal concerns just the effect
  // logs.
  RC_ASSERT(seen == positions);
  std::vector<int> atOdd;
  // Starts at 1 and steps by two, so a vector with fewer than two elements gives an empty model.
  for (std::size_t i = 1; i < elements.size(); i += 2) atOdd.push_back(elements[i]);
  RC_ASSERT(As::read(Record::ifilter([](Int i, int) { return i % 2 == 1; }, c)) == atOdd);

  // A tag that has no indexed effectful record is checked on the pure methods above and skips this
  // block at compile time.
  if constexpr (Sievable::IsSievableWithIndex<Tag>) {
    using Sieve = Sievable::SievableWithIndex<Tag>;
    const auto logSums = [](Int i, int x) {
      return Logged<Maybe<Int>>{std::to_string(i) + ";", x > 0 ? Maybe<Int>(i + x) : Nothing};
    };
    const auto logged = Sieve::template iwither<Writer_>(logSums, c);
    // The logged positions follow the adapter's effect order, so for AsReverse the last position
    // comes first.
    RC_ASSERT(logged.first == visits);
    RC_ASSERT(As::read(logged.second) == sums);
    // Compares the log and the container together, relying on logged having just passed its own
    // checks.
    RC_ASSERT(Sieve::template iwitherM<Writer_>(logSums, c) == logged);
    const auto filtered =
        Sieve::template ifilterA<Writer_>([](Int i, int) { return Logged<bool>{std::to_string(i) + ";", i % 2 == 1}; }, c);
    RC_ASSERT(filtered.first == visits);
    RC_ASSERT(As::read(filtered.second) == atOdd);
  }
}

}  // namespace sievable_test
