// The sum of two functors: `functor::Sum<F, G, A>` holds either an `Ap<F, A>` (`InL`) or an
// `Ap<G, A>` (`InR`), F and G given as tags.
//
// In its own namespace: `platform::Sum` is the monoid wrapper (Wrappers.hpp).
//
// Build one with `functor::inL<G>(fa)` or `functor::inR<F>(ga)`; `s.alternatives` is a
// `std::variant` of the two constructors, `InL` first. Equality and ordering are the derived
// ones (InL before InR, then the content); printed and read as "InL (Just 1)". Records for
// `Sum_<F, G>`, built from F's and G's: Functor, Foldable, Foldable1, Traversable and the
// indexed map, fold and traversal, each applying F's record to an InL and G's to an InR; the
// index is `Either<I, J>`, `Left` of F's index I in an InL, `Right` of G's J in an InR.
#pragma once

#include <compare>
#include <concepts>
#include <source_location>
#include <tuple>
#include <utility>
#include <variant>

#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace platform {

namespace functor {

// Holds a value of one of two applied types and lets the pair act as a single functor. The tag
// type keeps F and G fixed and leaves the element type open, so the records below can be found
// from a sum's own type. Each record tests once which alternative is held, passes the content to
// that side's record, and, where a structure comes back, wraps it in the same constructor, so
// mapping and traversing never move a value to the other side. The declaration names the
// constructors for the derived instances.
template <class F, class G, class A>
struct Sum {
  using value_type = A;

  // A struct of its own for each side keeps the variant's alternatives distinct even when F and G
  // are the same tag and both contents have one type.
  struct InL {
    Ap<F, A> value;
    friend bool operator==(const InL&, const InL&)
      requires std::equality_comparable<Ap<F, A>>
    = default;
    friend auto operator<=>(const InL&, const InL&)
      requires std::three_way_comparable<Ap<F, A>>
    = default;
  };
  struct InR {
    Ap<G, A> value;
    friend bool operator==(const InR&, const InR&)
      requires std::equality_comparable<Ap<G, A>>
    = default;
    friend auto operator<=>(const InR&, const InR&)
      requires std::three_way_comparable<Ap<G, A>>
    = default;
  };

  // The order matters: isInL tests index 0, the accessors read alternatives 0 and 1, and variant
  // comparison looks at the index before the content.
  std::variant<InL, InR> alternatives;

  bool isInL() const noexcept { return alternatives.index() == 0; }
  // The content of an InL (of an InR). The other constructor raises ErrorCall
  // "platform.Sum.fromInL: InR" ("platform.Sum.fromInR: InL") with the caller's call site.
  const Ap<F, A>& fromInL(const std::source_location& caller = std::source_location::current()) const {
    // The test has to come before the read, since get_if<0> gives a null pointer when an InR is
    // held. The reference returned points into this sum, so it lasts no longer than the sum or its
    // current alternative.
    if (!isInL()) [[unlikely]] raiseAtCaller("platform.Sum.fromInL: InR", "fromInL", caller);
    return std::get_if<0>(&alternatives)->value;
  }
  const Ap<G, A>& fromInR(const std::source_location& caller = std::source_location::current()) const {
    if (isInL()) [[unlikely]] raiseAtCaller("platform.Sum.fromInR: InL", "fromInR", caller);
    return std::get_if<1>(&alternatives)->value;
  }

  // Constrained, so that asking whether a sum of incomparable contents (functions) compares
  // answers no instead of failing to compile.
  friend bool operator==(const Sum&, const Sum&)
    requires std::equality_comparable<Ap<F, A>> && std::equality_comparable<Ap<G, A>>
  = default;
  friend auto operator<=>(const Sum&, const Sum&)
    requires std::three_way_comparable<Ap<F, A>> && std::three_way_comparable<Ap<G, A>>
  = default;
};

// Only G has to be written out, because F and the element type come from the argument: inL<G> of a
// Maybe<int> is a Sum<Maybe_, G, int>.
template <class G, class FA>
Sum<TagOf<FA>, G, ElementOf<FA>> inL(FA fa) {
  using Result = Sum<TagOf<FA>, G, ElementOf<FA>>;
  // The braces initialise the variant member, which picks its alternative by the type InL.
  return {typename Result::InL{std::move(fa)}};
}

// The mirror of inL: the content tells G and the element type, so the caller names F.
template <class F, class GA>
Sum<F, TagOf<GA>, ElementOf<GA>> inR(GA ga) {
  using Result = Sum<F, TagOf<GA>, ElementOf<GA>>;
  return {typename Result::InR{std::move(ga)}};
}

// The tag to pass to one-parameter interfaces; arg reads the element type back from value_type, so
// it needs no look at F or G.
template <class F, class G>
struct Sum_ {
  template <class A>
  using apply = Sum<F, G, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace functor

// Lets callers leave the tag out: F and G are recovered from the sum's type.
template <class F, class G, class A>
struct TagOfImpl<functor::Sum<F, G, A>> {
  using type = functor::Sum_<F, G>;
};

template <class F, class G, class A>
struct Declaration<functor::Sum<F, G, A>> {
  using Value = functor::Sum<F, G, A>;
  static constexpr TypeName type{"platform", "platform.Functor.Sum", "Sum"};
  using Parameters = TypeList<F, G, A>;
  static constexpr auto cases = &Value::alternatives;
  // Listed in the variant's order, each entry pairing the constructor's printed name with the
  // member that holds its content.
  static constexpr auto constructors = std::tuple{prefix<typename Value::InL>("InL", &Value::InL::value),
                                                  prefix<typename Value::InR>("InR", &Value::InR::value)};
};

// Both tags need a Functor record, since which side is held is known only at run time and both
// branches are compiled.
template <class F, class G>
  requires IsFunctor<F> && IsFunctor<G>
struct Functor<functor::Sum_<F, G>> : FunctorDefaults<Functor<functor::Sum_<F, G>>> {
  template <class H, class A>
  static functor::Sum<F, G, ResultOf<H, A>> fmap(H h, const functor::Sum<F, G, A>& s) {
    // Only one branch runs, so each may move h. Adding 1 to InL (Just 1) maps the Maybe to Just 2
    // and gives InL (Just 2).
    if (s.isInL()) return functor::inL<G>(Functor<F>::fmap(std::move(h), s.fromInL()));
    return functor::inR<F>(Functor<G>::fmap(std::move(h), s.fromInR()));
  }
};

template <class F, class G>
  requires IsFoldable<F> && IsFoldable<G>
struct Foldable<functor::Sum_<F, G>> : FoldableDefaults<Foldable<functor::Sum_<F, G>>> {
  // The return type is deduced from both branches, so F's and G's foldMap must give exactly the
  // same type for the same h.
  template <class H, class A>
  static auto foldMap(H h, const functor::Sum<F, G, A>& s) {
    if (s.isInL()) return Foldable<F>::foldMap(std::move(h), s.fromInL());
    return Foldable<G>::foldMap(std::move(h), s.fromInR());
  }
  template <class H, class Z, class A>
  static Accumulator<Z> foldr(H h, Z z, const functor::Sum<F, G, A>& s) {
    if (s.isInL()) return Foldable<F>::foldr(std::move(h), std::move(z), s.fromInL());
    return Foldable<G>::foldr(std::move(h), std::move(z), s.fromInR());
  }
};

template <class F, class G>
  requires IsTraversable<F> && IsTraversable<G>
struct Traversable<functor::Sum_<F, G>> : TraversableDefaults<Traversable<functor::Sum_<F, G>>, functor::Sum_<F, G>> {
  // T is the applicative given, or else the tag of h's result, and B is the element inside that
  // result. With an h from int to Maybe<bool>, T is Maybe_, B is bool, and the traversal gives a
  // Maybe<Sum<F, G, bool>>.
  template <class ApTag = void, class H, class A>
  static auto traverse(H h, const functor::Sum<F, G, A>& s) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using B = Arg<T, ResultOf<H, A>>;
    using Result = functor::Sum<F, G, B>;
    if (s.isInL()) {
      // F's traversal leaves the rebuilt structure inside the effect T, so the constructor is put
      // back through T's fmap. Both lambdas return Result, which keeps the two branches at one
      // return type.
      return platform::Functor<T>::fmap([](const Ap<F, B>& fb) { return Result{typename Result::InL{fb}}; },
                              Traversable<F>::template traverse<T>(std::move(h), s.fromInL()));
    }
    return platform::Functor<T>::fmap([](const Ap<G, B>& gb) { return Result{typename Result::InR{gb}}; },
                            Traversable<G>::template traverse<T>(std::move(h), s.fromInR()));
  }
};

// Both sides must be non-empty structures, since either may be the one held.
template <class F, class G>
  requires IsFoldable1<F> && IsFoldable1<G>
struct Foldable1<functor::Sum_<F, G>> : Foldable1Defaults<Foldable1<functor::Sum_<F, G>>, functor::Sum_<F, G>> {
  template <class H, class A>
  static auto foldMap1(H h, const functor::Sum<F, G, A>& s) {
    if (s.isInL()) return Foldable1<F>::foldMap1(std::move(h), s.fromInL());
    return Foldable1<G>::foldMap1(std::move(h), s.fromInR());
  }
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const functor::Sum<F, G, A>& s) {
    if (s.isInL()) return Foldable1<F>::foldrMap1(std::move(h), std::move(k), s.fromInL());
    return Foldable1<G>::foldrMap1(std::move(h), std::move(k), s.fromInR());
  }
};

// The two index types may differ, so they are joined in an Either that also tells h which side the
// element came from.
template <class F, class G>
  requires IsFunctorWithIndex<F> && IsFunctorWithIndex<G>
struct FunctorWithIndex<functor::Sum_<F, G>> {
  using Functor = platform::Functor<functor::Sum_<F, G>>;
  using Index = Either<typename FunctorWithIndex<F>::Index, typename FunctorWithIndex<G>::Index>;

  template <class H, class A>
  static functor::Sum<F, G, ResultOf<H, Index, A>> imap(H h, const functor::Sum<F, G, A>& s) {
    if (s.isInL()) {
      // An element at F's index 3 reaches h with Left 3. The lambda takes its index generically
      // and holds h as a constant copy, so h must be callable when const.
      return functor::inL<G>(FunctorWithIndex<F>::imap([h](const auto& i, const A& a) { return h(Index::left(i), a); }, s.fromInL()));
    }
    return functor::inR<F>(FunctorWithIndex<G>::imap([h](const auto& j, const A& a) { return h(Index::right(j), a); }, s.fromInR()));
  }
};

// Index is built here from the fold records of F and G, not taken from the indexed map's record.
template <class F, class G>
  requires IsFoldableWithIndex<F> && IsFoldableWithIndex<G>
struct FoldableWithIndex<functor::Sum_<F, G>>
    : FoldableWithIndexDefaults<FoldableWithIndex<functor::Sum_<F, G>>, functor::Sum_<F, G>> {
  using Index = Either<typename FoldableWithIndex<F>::Index, typename FoldableWithIndex<G>::Index>;

  template <class H, class A>
  static auto ifoldMap(H h, const functor::Sum<F, G, A>& s) {
    if (s.isInL()) {
      // Only the index is changed on the way to h; the fold's result is returned as it is, so both
      // branches must give the same type.
      return FoldableWithIndex<F>::ifoldMap([h](const auto& i, const A& a) { return h(Index::left(i), a); }, s.fromInL());
    }
    return FoldableWithIndex<G>::ifoldMap([h](const auto& j, const A& a) { return h(Index::right(j), a); }, s.fromInR());
  }
};

// Index is the indexed map's, so the indices that F's and G's traversals hand out must fit the
// types their indexed maps use.
template <class F, class G>
  requires IsTraversableWithIndex<F> && IsTraversableWithIndex<G>
struct TraversableWithIndex<functor::Sum_<F, G>> {
  using FunctorWithIndex = platform::FunctorWithIndex<functor::Sum_<F, G>>;
  using FoldableWithIndex = platform::FoldableWithIndex<functor::Sum_<F, G>>;
  using Traversable = platform::Traversable<functor::Sum_<F, G>>;
  using Index = typename FunctorWithIndex::Index;

  template <class ApTag = void, class H, class A>
  static auto itraverse(H h, const functor::Sum<F, G, A>& s) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, Index, A>>;
    using B = Arg<T, ResultOf<H, Index, A>>;
    // As in traverse, the content is traversed in T and the constructor put back under T, with the
    // index first turned into a Left or a Right.
    if (s.isInL()) {
      const auto left = [h](const auto& i, const A& a) { return h(Index::left(i), a); };
      // The branches agree on a return type because TagOf of an Ap<F, B> is F and TagOf of an
      // Ap<G, B> is G; a tag that broke this would not compile here.
      return platform::Functor<T>::fmap([](const Ap<F, B>& fb) { return functor::inL<G>(fb); },
                                        TraversableWithIndex<F>::template itraverse<T>(left, s.fromInL()));
    }
    const auto right = [h](const auto& j, const A& a) { return h(Index::right(j), a); };
    return platform::Functor<T>::fmap([](const Ap<G, B>& gb) { return functor::inR<F>(gb); },
                                      TraversableWithIndex<G>::template itraverse<T>(right, s.fromInR()));
  }
};

}  // namespace platform
