// Module Hashtrie.Set.Internal: `HashSet<A>`, a persistent set of hashable elements.
//
// A set is its map from the elements to the unit value and nothing more: the same size, no
// count, converted either way (`fromMap`, `asMap`/`toMap`) without a copy, so every map
// operation applies to a set's map and places elements exactly as the set does (by the
// element's `platform::hash`, compared with its `platform::Eq`). The operations that store a
// value store one shared unit cell, so inserting an element already held alone under its hash
// returns the set itself. Costs and sharing are the map's (Daru/VovoRuz/Ezurezez.hpp): member,
// insert and delete walk one path; union, intersection and difference are linear; `size`
// walks the trie.
//
// Trie order (elements by their hash fragments, a collision group in insertion order, a later
// equal element taking its place) is the order of `toList`, the folds, `map` and printing.
// No operation forces a stored unit value.
//
// Records: Eq, Eq1, Ord, Ord1, Hashable, Hashable1, Show, Show1, Read, Foldable, Semigroup,
// Monoid, IsList, Typeable, Data, Lift, NFData, NFData1. A set compares, orders and hashes as its map
// (keys only; ordering by trie order, not by sorted elements) and prints as "fromList [...]",
// the elements in trie order through the element type's own list printer. Generic code sees one
// constructor "fromList" of data type "Hashtrie.Set.Internal.HashSet" with one field, the
// element list in trie order, and rebuilds through fromList. A set lifts to the constructor
// `HashSet` applied to its map's lifted expression, so the spliced set has the identical trie.
//
// Spelling: delete → delete_, union → union_, foldr' → foldrP, foldl' → foldlP.
#pragma once

#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Interfaces/IsList.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Unit.hpp"

namespace Hashtrie::Set::Internal {

namespace Map = Daru::VovoRuz::Ezurezez;
using platform::Int;
using platform::Lazy;
using platform::List;
using platform::Unit;
using platform::Word;

template <class A>
class HashSet {
 public:
  using value_type = A;
  using MapType = Map::HashMap<A, Unit>;

  // The empty set.
  HashSet() noexcept = default;
  // The constructor `HashSet`: the map as a set, unchanged.
  explicit HashSet(MapType map) noexcept : map_(std::move(map)) {}

  // The field `asMap`.
  const MapType& asMap() const noexcept { return map_; }

  // The Eq record: the maps' key-only structural equality (same shape and hash words, the
  // elements of a collision group compared in any order).
  friend bool operator==(const HashSet& a, const HashSet& b)
    requires platform::IsEq<A>
  {
    return Map::equalKeys(a.map_, b.map_);
  }

 private:
  MapType map_;
};

// The tag of HashSet for the interfaces over elements (Foldable, Show1 …).
struct HashSet_ {
  template <class A>
  using apply = HashSet<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// The generic-data descriptors of sets: the data type "Hashtrie.Set.Internal.HashSet" and its
// one constructor "fromList" (index 1, no field names, prefix), each made on first use.
const platform::DataType& hashSetDataType();
const platform::Constr& fromListConstr();

namespace detail {
// The one unit cell every insertion stores.
const Lazy<Unit>& sharedUnit();

// The type constructor `HashSet` of this module, with one parameter.
const platform::TyCon& hashSetTyCon();
// The call site gunfold raises "gunfold" with.
const platform::CallSite& gunfoldSite();
// The data constructor `HashSet` that lifted sets apply to their map.
const platform::th::Name& hashSetConstructorName();

template <class A>
Word elementHash(const A& x) {
  return static_cast<Word>(platform::hash(x));
}

template <class A>
HashSet<A> inserted(const A& x, const HashSet<A>& s) {
  return HashSet<A>(Map::insertP(elementHash(x), x, sharedUnit(), s.asMap()));
}

}  // namespace detail

template <class A>
HashSet<A> empty() noexcept {
  return HashSet<A>();
}

// One Leaf: the element hashed first.
template <class A>
HashSet<A> singleton(A x) {
  const Word h = detail::elementHash(x);
  return HashSet<A>(Map::HashMap<A, Unit>::Leaf(h, std::move(x), detail::sharedUnit()));
}

template <class A>
HashSet<A> fromMap(Map::HashMap<A, Unit> m) noexcept {
  return HashSet<A>(std::move(m));
}

template <class A>
const Map::HashMap<A, Unit>& asMap(const HashSet<A>& s) noexcept {
  return s.asMap();
}

template <class A>
const Map::HashMap<A, Unit>& toMap(const HashSet<A>& s) noexcept {
  return s.asMap();
}

// The keys of a map: its shape and stored hash words, every value the unit cell.
template <class A, class V>
HashSet<A> keysSet(const Map::HashMap<A, V>& m) {
  return HashSet<A>(Map::replace(detail::sharedUnit(), m));
}

template <class A>
bool null(const HashSet<A>& s) noexcept {
  return Map::null(s.asMap());
}

template <class A>
Int size(const HashSet<A>& s) {
  return Map::size(s.asMap());
}

template <class A>
bool member(const std::type_identity_t<A>& x, const HashSet<A>& s) {
  return Map::lookupH(x, s.asMap()) != nullptr;
}

// An element equal to one held alone under its hash leaves the set as it was (the same set);
// one equal to a member of a collision group takes that member's place.
template <class A>
HashSet<A> insert(const std::type_identity_t<A>& x, const HashSet<A>& s) {
  return detail::inserted(x, s);
}

// An absent element returns the set itself.
template <class A>
HashSet<A> delete_(const std::type_identity_t<A>& x, const HashSet<A>& s) {
  return HashSet<A>(Map::deleteP(detail::elementHash(x), x, s.asMap()));
}

template <class A>
HashSet<A> union_(const HashSet<A>& a, const HashSet<A>& b) {
  return HashSet<A>(Map::union_(a.asMap(), b.asMap()));
}

namespace detail {
// sets[0] ∪ (sets[1] ∪ (… ∪ last)) over the first n sets.
template <class A>
HashSet<A> unionFromTheRight(const std::vector<HashSet<A>>& sets, HashSet<A> last, std::size_t n) {
  for (std::size_t i = n; i-- > 0;) last = union_(sets[i], last);
  return last;
}
}  // namespace detail

// The union of the sets in order, each union made before the next set is reached.
template <std::ranges::input_range Sets>
auto unions(Sets&& sets) {
  using Set = std::remove_cvref_t<std::ranges::range_reference_t<Sets>>;
  Set result;
  for (const Set& s : sets) result = union_(result, s);
  return result;
}

template <class A>
HashSet<A> difference(const HashSet<A>& a, const HashSet<A>& b) {
  return HashSet<A>(Map::difference(a.asMap(), b.asMap()));
}

template <class A>
HashSet<A> intersection(const HashSet<A>& a, const HashSet<A>& b) {
  return HashSet<A>(Map::intersection(a.asMap(), b.asMap()));
}

template <class A>
bool isSubsetOf(const HashSet<A>& a, const HashSet<A>& b) {
  auto always = [](const Lazy<Unit>&, const Lazy<Unit>&) { return true; };
  return Map::detail::submapWalk(always, 0, a.asMap(), b.asMap());
}

// The set of f's results, inserted in the trie order of s (equal results collapse as insert
// decides).
template <class F, class A, class B = std::decay_t<std::invoke_result_t<F&, const A&>>>
HashSet<B> map(F f, const HashSet<A>& s) {
  HashSet<B> result;
  auto add = [&](const Map::Leaf<A, Unit>& p) {
    result = detail::inserted(B(f(p.key)), result);
    return true;
  };
  Map::detail::forEachPair<false>(s.asMap(), add);
  return result;
}

// The elements for which p holds; a kept Leaf is the input's own node, every other node new.
template <class P, class A>
HashSet<A> filter(P p, const HashSet<A>& s) {
  using M = Map::HashMap<A, Unit>;
  auto leafFn = [&p](const M& leaf) -> platform::Maybe<M> {
    if (!p(leaf.pair().key)) return platform::Nothing;
    return leaf;
  };
  auto pairFn = [&p](const Map::Leaf<A, Unit>& pair) -> platform::Maybe<Map::Leaf<A, Unit>> {
    if (!p(pair.key)) return platform::Nothing;
    return pair;
  };
  return HashSet<A>(Map::detail::filterMapWalk<Unit>(leafFn, pairFn, s.asMap()));
}

// Lazy right fold in trie order: f(element, Lazy<B> rest) -> B; the rest is computed only when
// f demands it. z may be a B or a Lazy<B>.
template <class F, class Z, class A>
platform::Accumulator<Z> foldr(F f, Z z, const HashSet<A>& s) {
  using B = platform::Accumulator<Z>;
  auto step = [f = std::move(f)](const A& x, const Lazy<Unit>&, Lazy<B> rest) { return B(f(x, std::move(rest))); };
  return Map::detail::foldrNode<B>(std::make_shared<decltype(step)>(std::move(step)), s.asMap(),
                                   platform::deferredInitial(std::move(z)));
}

// Lazy left fold in trie order: f(Lazy<B> accumulator, element) -> B.
template <class F, class Z, class A>
platform::Accumulator<Z> foldl(F f, Z z, const HashSet<A>& s) {
  using B = platform::Accumulator<Z>;
  auto step = [f = std::move(f)](Lazy<B> before, const A& x, const Lazy<Unit>&) { return B(f(std::move(before), x)); };
  return Map::detail::foldlNode<B>(std::make_shared<decltype(step)>(std::move(step)), s.asMap(),
                                   platform::deferredInitial(std::move(z)));
}

// Strict left fold: z first (also for the empty set), then f(accumulator, element) in trie order.
template <class F, class Z, class A>
platform::Accumulator<Z> foldlP(F f, Z z, const HashSet<A>& s) {
  platform::Accumulator<Z> acc = platform::evaluatedInitial(std::move(z));
  auto step = [&](const Map::Leaf<A, Unit>& p) {
    acc = f(std::move(acc), p.key);
    return true;
  };
  Map::detail::forEachPair<false>(s.asMap(), step);
  return acc;
}

// Strict right fold: z first, then f(element, accumulator) from the last element in trie order.
template <class F, class Z, class A>
platform::Accumulator<Z> foldrP(F f, Z z, const HashSet<A>& s) {
  platform::Accumulator<Z> acc = platform::evaluatedInitial(std::move(z));
  auto step = [&](const Map::Leaf<A, Unit>& p) {
    acc = f(p.key, std::move(acc));
    return true;
  };
  Map::detail::forEachPair<true>(s.asMap(), step);
  return acc;
}

// The elements in trie order, one list cell per demand.
template <class A>
List<A> toList(const HashSet<A>& s) {
  return Map::keys(s.asMap());
}

// The set of the elements, inserted in order by the persistent insert: the first of equal
// elements stays, except in a collision group, where the last one does.
template <std::ranges::input_range Elements, class A = std::remove_cvref_t<std::ranges::range_reference_t<Elements>>>
HashSet<A> fromList(Elements&& elements) {
  HashSet<A> result;
  for (const A& x : elements) result = detail::inserted(x, result);
  return result;
}

template <class A>
HashSet<A> fromList(std::initializer_list<A> elements) {
  return fromList<std::initializer_list<A>>(std::move(elements));
}

}  // namespace Hashtrie::Set::Internal

template <class A>
struct platform::TagOfImpl<Hashtrie::Set::Internal::HashSet<A>> {
  using type = Hashtrie::Set::Internal::HashSet_;
};

// ---- Interface records ----------------------------------------------------------------

template <>
struct platform::Eq1<Hashtrie::Set::Internal::HashSet_> {
  template <class A>
  using Eq = platform::Eq<Hashtrie::Set::Internal::HashSet<A>>;

  template <class F, class A, class B>
  static bool liftEq(F eqElement, const Hashtrie::Set::Internal::HashSet<A>& a, const Hashtrie::Set::Internal::HashSet<B>& b) {
    return Daru::VovoRuz::Ezurezez::equalKeys1(std::move(eqElement), a.asMap(), b.asMap());
  }
};

namespace Hashtrie::Set::Internal::detail {
inline platform::Ordering unitOrder(const Unit&, const Unit&) noexcept { return platform::Ordering::EQ; }
}  // namespace Hashtrie::Set::Internal::detail

template <platform::IsOrd A>
struct platform::Ord<Hashtrie::Set::Internal::HashSet<A>> {
  using Set = Hashtrie::Set::Internal::HashSet<A>;
  using Eq = platform::Eq<Set>;

  static Ordering compare(const Set& a, const Set& b) {
    return Daru::VovoRuz::Ezurezez::cmp([](const A& x, const A& y) { return platform::Ord<A>::compare(x, y); },
                                        Hashtrie::Set::Internal::detail::unitOrder, a.asMap(), b.asMap());
  }
  static bool lt(const Set& a, const Set& b) { return compare(b, a) == Ordering::GT; }
  static bool le(const Set& a, const Set& b) { return compare(a, b) != Ordering::GT; }
  static bool gt(const Set& a, const Set& b) { return compare(a, b) == Ordering::GT; }
  static bool ge(const Set& a, const Set& b) { return compare(b, a) != Ordering::GT; }
  static Set max(const Set& a, const Set& b) { return compare(a, b) == Ordering::GT ? a : b; }
  static Set min(const Set& a, const Set& b) { return compare(a, b) == Ordering::GT ? b : a; }
};

template <>
struct platform::Ord1<Hashtrie::Set::Internal::HashSet_> {
  using Eq1 = platform::Eq1<Hashtrie::Set::Internal::HashSet_>;
  template <class A>
  using Ord = platform::Ord<Hashtrie::Set::Internal::HashSet<A>>;

  template <class F, class A, class B>
  static Ordering liftCompare(F cmpElement, const Hashtrie::Set::Internal::HashSet<A>& a, const Hashtrie::Set::Internal::HashSet<B>& b) {
    return Daru::VovoRuz::Ezurezez::cmp(std::move(cmpElement), Hashtrie::Set::Internal::detail::unitOrder, a.asMap(), b.asMap());
  }
};

// A set hashes exactly as its map.
template <platform::IsHashable A>
struct platform::Hashable<Hashtrie::Set::Internal::HashSet<A>>
    : platform::HashableDefaults<platform::Hashable<Hashtrie::Set::Internal::HashSet<A>>, Hashtrie::Set::Internal::HashSet<A>> {
  static Int hashWithSalt(Int salt, const Hashtrie::Set::Internal::HashSet<A>& s) {
    return platform::Hashable<Daru::VovoRuz::Ezurezez::HashMap<A, Unit>>::hashWithSalt(salt, s.asMap());
  }
};

template <>
struct platform::Hashable1<Hashtrie::Set::Internal::HashSet_> {
  using Eq1 = platform::Eq1<Hashtrie::Set::Internal::HashSet_>;

  template <class H, class A>
  static Int liftHashWithSalt(H hashElement, Int salt, const Hashtrie::Set::Internal::HashSet<A>& s) {
    auto hashUnit = [](Int t, const Unit& u) { return platform::Hashable<Unit>::hashWithSalt(t, u); };
    return platform::Hashable2<Daru::VovoRuz::Ezurezez::HashMap_<>>::liftHashWithSalt2(std::move(hashElement), hashUnit, salt, s.asMap());
  }
};

namespace Hashtrie::Set::Internal::detail {
// "fromList " and the elements in trie order by the list printer showElements; parenthesised
// when d > 10.
template <class ShowElements, class A>
void showSet(const ShowElements& showElements, int d, const HashSet<A>& s, std::string& out) {
  auto body = [&](int, const HashSet<A>& set, std::string& o) { showElements(toList(set), o); };
  platform::showsUnaryWith(body, "fromList", d, s, out);
}
}  // namespace Hashtrie::Set::Internal::detail

template <platform::IsShow A>
struct platform::Show<Hashtrie::Set::Internal::HashSet<A>>
    : platform::ShowDefaults<platform::Show<Hashtrie::Set::Internal::HashSet<A>>, Hashtrie::Set::Internal::HashSet<A>> {
  static void showsPrec(int d, const Hashtrie::Set::Internal::HashSet<A>& s, std::string& out) {
    Hashtrie::Set::Internal::detail::showSet(showListOf<A>, d, s, out);
  }
};

template <>
struct platform::Show1<Hashtrie::Set::Internal::HashSet_> : platform::Show1Defaults<platform::Show1<Hashtrie::Set::Internal::HashSet_>> {
  template <class A>
  using Show = platform::Show<Hashtrie::Set::Internal::HashSet<A>>;

  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL& showElements, int d, const Hashtrie::Set::Internal::HashSet<A>& s, std::string& out) {
    Hashtrie::Set::Internal::detail::showSet(showElements, d, s, out);
  }
};

// "fromList" and an element list, in any number of parentheses, unparenthesised only up to
// precedence 10; equal elements collapse as fromList decides.
template <class A>
  requires platform::IsEq<A> && platform::IsHashable<A> && platform::IsRead<A>
struct platform::Read<Hashtrie::Set::Internal::HashSet<A>>
    : platform::ReadDefaults<platform::Read<Hashtrie::Set::Internal::HashSet<A>>, Hashtrie::Set::Internal::HashSet<A>> {
  static ReadPrec<Hashtrie::Set::Internal::HashSet<A>> readPrec() {
    return platform::readData(platform::readUnaryWith(readPrecOf<List<A>>(), "fromList", [](const List<A>& xs) {
      return Hashtrie::Set::Internal::fromList(xs);
    }));
  }
};

// Folds over the elements in trie order; foldMap nests to the right; foldr1, foldl1, elem,
// maximum, minimum, sum and product are the platform's defaults over these slots.
template <>
struct platform::Foldable<Hashtrie::Set::Internal::HashSet_> : platform::FoldableDefaults<platform::Foldable<Hashtrie::Set::Internal::HashSet_>> {
  template <class A>
  using Set = Hashtrie::Set::Internal::HashSet<A>;

  template <class F, class A>
  static auto foldMap(F f, const Set<A>& s) {
    using M = std::decay_t<std::invoke_result_t<F&, const A&>>;
    auto call = [&f](const A& x, const Lazy<Unit>&) { return M(f(x)); };
    return Daru::VovoRuz::Ezurezez::detail::foldMapNode<M>(call, s.asMap());
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Set<A>& s) {
    return Hashtrie::Set::Internal::foldr(std::move(f), std::move(z), s);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldrP(F f, Z z, const Set<A>& s) {
    return Hashtrie::Set::Internal::foldrP(std::move(f), std::move(z), s);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldl(F f, Z z, const Set<A>& s) {
    return Hashtrie::Set::Internal::foldl(std::move(f), std::move(z), s);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldlP(F f, Z z, const Set<A>& s) {
    return Hashtrie::Set::Internal::foldlP(std::move(f), std::move(z), s);
  }
  template <class A>
  static List<A> toList(const Set<A>& s) {
    return Hashtrie::Set::Internal::toList(s);
  }
  template <class A>
  static bool null(const Set<A>& s) {
    return Hashtrie::Set::Internal::null(s);
  }
  template <class A>
  static Int length(const Set<A>& s) {
    return Hashtrie::Set::Internal::size(s);
  }
};

// (<>) is union; sconcat and mconcat nest to the right; stimes of a positive count is the set
// itself, of 0 the empty set.
template <class A>
struct platform::Semigroup<Hashtrie::Set::Internal::HashSet<A>> {
  using Set = Hashtrie::Set::Internal::HashSet<A>;
  static Set append(const Set& a, const Set& b) { return Hashtrie::Set::Internal::union_(a, b); }
  static Set sconcat(const NonEmpty<Set>& sets) {
    std::vector<Set> all{sets.head};
    all.insert(all.end(), sets.tail.begin(), sets.tail.end());
    return Hashtrie::Set::Internal::detail::unionFromTheRight(all, all.back(), all.size() - 1);
  }
  template <Multiplier N>
  static Set stimes(N n, const Set& s) {
    return stimesIdempotentMonoid(n, s, Set());
  }
};

template <class A>
struct platform::Monoid<Hashtrie::Set::Internal::HashSet<A>> {
  using Semigroup = platform::Semigroup<Hashtrie::Set::Internal::HashSet<A>>;
  using Set = Hashtrie::Set::Internal::HashSet<A>;
  static Set mempty() { return Set(); }
  static Set mappend(const Set& a, const Set& b) { return Hashtrie::Set::Internal::union_(a, b); }
  static Set mconcat(const List<Set>& sets) {
    const std::vector<Set> all(sets.begin(), sets.end());
    return Hashtrie::Set::Internal::detail::unionFromTheRight(all, Set(), all.size());
  }
};

// List conversion: `fromList` and `toList` of the set; the length hint of fromListN is ignored.
template <class A>
  requires platform::IsEq<A> && platform::IsHashable<A>
struct platform::IsList<Hashtrie::Set::Internal::HashSet<A>>
    : platform::IsListDefaults<platform::IsList<Hashtrie::Set::Internal::HashSet<A>>, Hashtrie::Set::Internal::HashSet<A>> {
  using Item = A;

  static Hashtrie::Set::Internal::HashSet<A> fromList(const List<A>& items) {
    return Hashtrie::Set::Internal::fromList(items);
  }
  static List<A> toList(const Hashtrie::Set::Internal::HashSet<A>& s) { return Hashtrie::Set::Internal::toList(s); }
};

template <platform::IsTypeable A>
struct platform::Typeable<Hashtrie::Set::Internal::HashSet<A>> {
  static TypeRep typeRep() { return applyTyCon<A>(Hashtrie::Set::Internal::detail::hashSetTyCon()); }
};

template <class A>
  requires platform::IsData<A> && platform::IsEq<A> && platform::IsHashable<A>
struct platform::Data<Hashtrie::Set::Internal::HashSet<A>>
    : platform::DataDefaults<platform::Data<Hashtrie::Set::Internal::HashSet<A>>, Hashtrie::Set::Internal::HashSet<A>> {
  using Set = Hashtrie::Set::Internal::HashSet<A>;
  using Typeable = platform::Typeable<Set>;

  // f(z(fromList), the elements in trie order).
  template <class F, class Z>
  static auto gfoldl(F f, Z z, const Set& s) {
    return f(z(constructor()), Hashtrie::Set::Internal::toList(s));
  }

  // f(z(fromList), Proxy of the element list) for this type's constructor only (see
  // expectFromList).
  template <class F, class Z>
  static auto gunfold(F f, Z z, const Constr& c) {
    Daru::VovoRuz::Ezurezez::detail::expectFromList(c, Hashtrie::Set::Internal::hashSetDataType(),
                                                    Hashtrie::Set::Internal::detail::gunfoldSite());
    return f(z(constructor()), Proxy<List<A>>{});
  }

  static Constr toConstr(const Set&) { return Hashtrie::Set::Internal::fromListConstr(); }
  static const DataType& dataTypeOf(const Set&) { return Hashtrie::Set::Internal::hashSetDataType(); }

  template <class Tag, class R, class F>
  static Maybe<R> dataCast1(F&& f) {
    return gcast1<Tag, R, Set, A>(f);
  }

 private:
  static auto constructor() {
    return curried<List<A>>([](const List<A>& elements) { return Hashtrie::Set::Internal::fromList(elements); });
  }
};

template <platform::th::IsLift A>
struct platform::th::Lift<Hashtrie::Set::Internal::HashSet<A>>
    : platform::th::LiftDefaults<platform::th::Lift<Hashtrie::Set::Internal::HashSet<A>>, Hashtrie::Set::Internal::HashSet<A>> {
  static Action<Quote, Exp> lift(const Hashtrie::Set::Internal::HashSet<A>& s) {
    return liftApplied(Hashtrie::Set::Internal::detail::hashSetConstructorName(), s.asMap());
  }
};

template <platform::IsNFData A>
struct platform::NFData<Hashtrie::Set::Internal::HashSet<A>> {
  static void rnf(const Hashtrie::Set::Internal::HashSet<A>& s) {
    NFData2<Daru::VovoRuz::Ezurezez::HashMap_<>>::liftRnf2([](const A& x) { NFData<A>::rnf(x); }, [](const Unit&) {}, s.asMap());
  }
};

template <>
struct platform::NFData1<Hashtrie::Set::Internal::HashSet_> {
  template <class F, class A>
  static void liftRnf(F forceElement, const Hashtrie::Set::Internal::HashSet<A>& s) {
    NFData2<Daru::VovoRuz::Ezurezez::HashMap_<>>::liftRnf2(std::move(forceElement), [](const Unit&) {}, s.asMap());
  }
};
