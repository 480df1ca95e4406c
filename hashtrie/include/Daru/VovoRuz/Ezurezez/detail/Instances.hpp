// The interface records of `HashMap` and of its pair type `Leaf` (part of module
// Daru.VovoRuz.Ezurezez; Ezurezez.hpp includes this header at its end).
//
// HashMap:
//   Eq, Eq1, Eq2        structural equality (equal1) for Eq and Eq1, the sequence walk
//                       (liftEq2) for Eq2; `==` is Eq's.
//   Ord, Ord1, Ord2     cmp; each Ord method makes exactly one call of cmp: `<` and `>=` compare
//                       the arguments swapped, `max`/`min` return one argument (max the second,
//                       min the first of maps comparing EQ).
//   Hashable, 1, 2      hashWithSalt walks the trie structurally (a Leaf's stored hash word
//                       stands for its key); liftHashWithSalt(2) walks the Leaf and Collision
//                       sequence and hashes keys with the given function. Bitmaps never enter.
//   Show, Show1, Show2  "fromList [(k,v),…]" in trie order, keys and values at precedence 0;
//                       parenthesised from precedence 11.
//   Read, Read1         the printed form (in any number of parentheses), rebuilt by fromList:
//                       of two equal keys the later pair wins.
//   Data, Typeable      one constructor "fromList" of data type "Daru.VovoRuz.Ezurezez.HashMap"
//                       with one field, the pair list `List<std::pair<K, V>>` (values demanded
//                       as the list is walked); rebuilding goes through fromList.
//   IsList              items `std::pair<K, Lazy<V>>`, values not demanded; the length hint of
//                       fromListN is ignored.
//   NFData, 1, 2        forces keys and values in trie order, each key just before its value.
//   Lift                an expression naming every node, hash word, bitmap and array as they
//                       are, so the spliced map has the identical shape: `Leaf h (L k $! v)`,
//                       `BitmapIndexed b (fromList' n [...])`, `Full (fromList' 32 [...])`,
//                       `Collision h (fromList' n [L k $! v, ...])`, `Empty`.
// Leaf: Eq (key, then value), NFData, NFData1, NFData2 (key, then value) and Lift (`L k $! v`).
//
// Tags: `HashMap_<K>`/`HashMap_<>` (Node.hpp) and `Leaf_<K>`/`Leaf_<>` below.
#pragma once

#include <string>
#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Hash.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Interfaces/IsList.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Daru::VovoRuz::Ezurezez {

// The tags of the pair type: `Leaf_<K>` over values, `Leaf_<>` over keys and values.
template <class... Fixed>
struct Leaf_;

template <class K>
struct Leaf_<K> {
  template <class V>
  using apply = Leaf<K, V>;
  template <class FA>
  using arg = typename FA::mapped_type;
};

template <>
struct Leaf_<> {
  template <class K, class V>
  using apply = Leaf<K, V>;
  template <class FAB>
  using arg1 = typename FAB::key_type;
  template <class FAB>
  using arg2 = typename FAB::mapped_type;
};

// The generic-data descriptors of maps: the data type "Daru.VovoRuz.Ezurezez.HashMap" and its
// one constructor "fromList" (index 1, no field names, prefix), each made on first use.
const platform::DataType& hashMapDataType();
const platform::Constr& fromListConstr();

// Equality of maps by their Eq record (structural).
template <platform::IsEq K, platform::IsEq V>
bool operator==(const HashMap<K, V>& a, const HashMap<K, V>& b) {
  return equal1([](const V& x, const V& y) { return platform::Eq<V>::eq(x, y); }, a, b);
}

namespace detail {

// The type constructor `HashMap` of this module, with two parameters.
const platform::TyCon& hashMapTyCon();

// The call site the map's gunfold raises "gunfold" with.
const platform::CallSite& gunfoldSite();

// gunfold's check of a descriptor against `fromList`, the one constructor of `type` (maps and
// sets alike): a descriptor of a type that is not algebraic raises its own index error; any other
// index, or index 1 of another data type, raises "gunfold" with `site`.
void expectFromList(const platform::Constr& c, const platform::DataType& type, const platform::CallSite& site);

// The global names that lifted maps refer to: the node constructors, the pair constructor `L`
// and the strict application `$!`.
struct LiftNames {
  platform::th::Name empty;
  platform::th::Name bitmapIndexed;
  platform::th::Name leaf;
  platform::th::Name full;
  platform::th::Name collision;
  platform::th::Name pair;
  platform::th::Name strictApply;
};
const LiftNames& liftNames();

// An integer literal of a stored word, read as unsigned.
platform::th::Exp wordLiteral(Word w);

// The deep-evaluation walk: forceKey(key), then forceValue(value) for every pair in trie order.
template <class K, class V, class ForceKey, class ForceValue>
void forcePairs(ForceKey& forceKey, ForceValue& forceValue, const HashMap<K, V>& m) {
  auto force = [&](const Leaf<K, V>& p) {
    forceKey(p.key);
    forceValue(p.value.force());
    return true;
  };
  forEachPair<false>(m, force);
}

// The pair-list field that generic code sees.
template <class K, class V>
using PairList = platform::List<std::pair<K, V>>;

template <class K, class V>
PairList<K, V> pairListOf(const HashMap<K, V>& m) {
  return listOf<std::pair<K, V>>(m, [](const K& k, const Lazy<V>& v) { return std::pair<K, V>(k, v.force()); });
}

// "fromList" and the list text of the pairs "[(k,v),…]", keys by showKey and values by
// showValue at precedence 0; parenthesised when d > 10.
template <class ShowKey, class ShowValue, class K, class V>
void showMap(const ShowKey& showKey, const ShowValue& showValue, int d, const HashMap<K, V>& m, std::string& out) {
  auto showPairs = [&](int, const HashMap<K, V>& map, std::string& o) {
    o.push_back('[');
    bool first = true;
    auto showPair = [&](const Leaf<K, V>& p) {
      if (!first) o.push_back(',');
      first = false;
      o.push_back('(');
      showKey(0, p.key, o);
      o.push_back(',');
      showValue(0, p.value.force(), o);
      o.push_back(')');
      return true;
    };
    forEachPair<false>(map, showPair);
    o.push_back(']');
  };
  platform::showsUnaryWith(showPairs, "fromList", d, m, out);
}

// "fromList" followed by a pair list read by `pairs`, in any number of parentheses, failing
// unparenthesised above precedence 10; the map is built by fromList.
template <class K, class V>
platform::ReadPrec<HashMap<K, V>> readMap(platform::ReadPrec<PairList<K, V>> pairs) {
  return platform::readData(platform::readUnaryWith(std::move(pairs), "fromList",
                                                    [](const PairList<K, V>& xs) { return Ezurezez::fromList(xs); }));
}

}  // namespace detail

}  // namespace Daru::VovoRuz::Ezurezez

template <class K, class V>
struct platform::TagOfImpl<Daru::VovoRuz::Ezurezez::Leaf<K, V>> {
  using type = Daru::VovoRuz::Ezurezez::Leaf_<K>;
};

template <class K, class V>
struct platform::Tag2OfImpl<Daru::VovoRuz::Ezurezez::Leaf<K, V>> {
  using type = Daru::VovoRuz::Ezurezez::Leaf_<>;
};

// ---- Equality and ordering ------------------------------------------------------------

template <platform::IsEq K, platform::IsEq V>
struct platform::Eq<Daru::VovoRuz::Ezurezez::HashMap<K, V>>
    : platform::EqDefaults<platform::Eq<Daru::VovoRuz::Ezurezez::HashMap<K, V>>,
                           Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  static bool eq(const Daru::VovoRuz::Ezurezez::HashMap<K, V>& a, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& b) {
    return Daru::VovoRuz::Ezurezez::equal1([](const V& x, const V& y) { return platform::Eq<V>::eq(x, y); }, a, b);
  }
};

template <platform::IsEq K>
struct platform::Eq1<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class V>
  using Eq = platform::Eq<Daru::VovoRuz::Ezurezez::HashMap<K, V>>;

  template <class F, class V1, class V2>
  static bool liftEq(F eqV, const Daru::VovoRuz::Ezurezez::HashMap<K, V1>& a,
                     const Daru::VovoRuz::Ezurezez::HashMap<K, V2>& b) {
    return Daru::VovoRuz::Ezurezez::equal1(std::move(eqV), a, b);
  }
};

template <>
struct platform::Eq2<Daru::VovoRuz::Ezurezez::HashMap_<>> {
  template <class K>
  using Eq1 = platform::Eq1<Daru::VovoRuz::Ezurezez::HashMap_<K>>;

  template <class F, class G, class K1, class V1, class K2, class V2>
  static bool liftEq2(F eqK, G eqV, const Daru::VovoRuz::Ezurezez::HashMap<K1, V1>& a,
                      const Daru::VovoRuz::Ezurezez::HashMap<K2, V2>& b) {
    return Daru::VovoRuz::Ezurezez::liftEq2(std::move(eqK), std::move(eqV), a, b);
  }
};

template <platform::IsOrd K, platform::IsOrd V>
struct platform::Ord<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;
  using Eq = platform::Eq<Map>;

  static Ordering compare(const Map& a, const Map& b) {
    return Daru::VovoRuz::Ezurezez::cmp([](const K& x, const K& y) { return platform::Ord<K>::compare(x, y); },
                                        [](const V& x, const V& y) { return platform::Ord<V>::compare(x, y); }, a, b);
  }
  static bool lt(const Map& a, const Map& b) { return compare(b, a) == Ordering::GT; }
  static bool le(const Map& a, const Map& b) { return compare(a, b) != Ordering::GT; }
  static bool gt(const Map& a, const Map& b) { return compare(a, b) == Ordering::GT; }
  static bool ge(const Map& a, const Map& b) { return compare(b, a) != Ordering::GT; }
  static Map max(const Map& a, const Map& b) { return compare(a, b) == Ordering::GT ? a : b; }
  static Map min(const Map& a, const Map& b) { return compare(a, b) == Ordering::GT ? b : a; }
};

template <platform::IsOrd K>
struct platform::Ord1<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Eq1 = platform::Eq1<Daru::VovoRuz::Ezurezez::HashMap_<K>>;
  template <class V>
  using Ord = platform::Ord<Daru::VovoRuz::Ezurezez::HashMap<K, V>>;

  template <class F, class V1, class V2>
  static Ordering liftCompare(F cmpV, const Daru::VovoRuz::Ezurezez::HashMap<K, V1>& a,
                              const Daru::VovoRuz::Ezurezez::HashMap<K, V2>& b) {
    return Daru::VovoRuz::Ezurezez::cmp([](const K& x, const K& y) { return platform::Ord<K>::compare(x, y); },
                                        std::move(cmpV), a, b);
  }
};

template <>
struct platform::Ord2<Daru::VovoRuz::Ezurezez::HashMap_<>> {
  using Eq2 = platform::Eq2<Daru::VovoRuz::Ezurezez::HashMap_<>>;
  template <class K>
  using Ord1 = platform::Ord1<Daru::VovoRuz::Ezurezez::HashMap_<K>>;

  template <class F, class G, class K1, class V1, class K2, class V2>
  static Ordering liftCompare2(F cmpK, G cmpV, const Daru::VovoRuz::Ezurezez::HashMap<K1, V1>& a,
                               const Daru::VovoRuz::Ezurezez::HashMap<K2, V2>& b) {
    return Daru::VovoRuz::Ezurezez::cmp(std::move(cmpK), std::move(cmpV), a, b);
  }
};

// Keys by the key's ==, then values by the value's ==.
template <platform::IsEq K, platform::IsEq V>
struct platform::Eq<Daru::VovoRuz::Ezurezez::Leaf<K, V>>
    : platform::EqDefaults<platform::Eq<Daru::VovoRuz::Ezurezez::Leaf<K, V>>, Daru::VovoRuz::Ezurezez::Leaf<K, V>> {
  static bool eq(const Daru::VovoRuz::Ezurezez::Leaf<K, V>& a, const Daru::VovoRuz::Ezurezez::Leaf<K, V>& b) {
    return platform::Eq<K>::eq(a.key, b.key) && platform::Eq<V>::eq(a.value.force(), b.value.force());
  }
};

// ---- Hashing --------------------------------------------------------------------------

template <platform::IsHashable K, platform::IsHashable V>
struct platform::Hashable<Daru::VovoRuz::Ezurezez::HashMap<K, V>>
    : platform::HashableDefaults<platform::Hashable<Daru::VovoRuz::Ezurezez::HashMap<K, V>>,
                                 Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  static Int hashWithSalt(Int salt, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    auto hashKey = [](Int s, const K& k) { return platform::Hashable<K>::hashWithSalt(s, k); };
    auto hashValue = [](Int s, const V& v) { return platform::Hashable<V>::hashWithSalt(s, v); };
    return Daru::VovoRuz::Ezurezez::detail::structuralHash(hashKey, hashValue, salt, m);
  }
};

template <platform::IsHashable K>
struct platform::Hashable1<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Eq1 = platform::Eq1<Daru::VovoRuz::Ezurezez::HashMap_<K>>;

  template <class H, class V>
  static Int liftHashWithSalt(H hashValue, Int salt, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    auto hashKey = [](Int s, const K& k) { return platform::Hashable<K>::hashWithSalt(s, k); };
    return Daru::VovoRuz::Ezurezez::detail::sequenceHash(hashKey, hashValue, salt, m);
  }
};

template <>
struct platform::Hashable2<Daru::VovoRuz::Ezurezez::HashMap_<>> {
  using Eq2 = platform::Eq2<Daru::VovoRuz::Ezurezez::HashMap_<>>;

  template <class HK, class HV, class K, class V>
  static Int liftHashWithSalt2(HK hashKey, HV hashValue, Int salt, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::detail::sequenceHash(hashKey, hashValue, salt, m);
  }
};

// ---- Text forms -----------------------------------------------------------------------

template <>
struct platform::Show2<Daru::VovoRuz::Ezurezez::HashMap_<>>
    : platform::Show2Defaults<platform::Show2<Daru::VovoRuz::Ezurezez::HashMap_<>>> {
  template <class K>
  using Show1 = platform::Show1<Daru::VovoRuz::Ezurezez::HashMap_<K>>;

  // The list printers are not used: pairs are printed one by one.
  template <class SPK, class SLK, class SPV, class SLV, class K, class V>
  static void liftShowsPrec2(const SPK& showKey, const SLK&, const SPV& showValue, const SLV&, int d,
                             const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m, std::string& out) {
    Daru::VovoRuz::Ezurezez::detail::showMap(showKey, showValue, d, m, out);
  }
};

template <platform::IsShow K>
struct platform::Show1<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : platform::Show1Defaults<platform::Show1<Daru::VovoRuz::Ezurezez::HashMap_<K>>> {
  template <class V>
  using Show = platform::Show<Daru::VovoRuz::Ezurezez::HashMap<K, V>>;

  template <class SP, class SL, class V>
  static void liftShowsPrec(const SP& showValue, const SL&, int d, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m,
                            std::string& out) {
    Daru::VovoRuz::Ezurezez::detail::showMap(showsPrecOf<K>, showValue, d, m, out);
  }
};

template <platform::IsShow K, platform::IsShow V>
struct platform::Show<Daru::VovoRuz::Ezurezez::HashMap<K, V>>
    : platform::ShowDefaults<platform::Show<Daru::VovoRuz::Ezurezez::HashMap<K, V>>,
                             Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  static void showsPrec(int d, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m, std::string& out) {
    Daru::VovoRuz::Ezurezez::detail::showMap(showsPrecOf<K>, showsPrecOf<V>, d, m, out);
  }
};

template <class K, class V>
requires platform::IsEq<K> && platform::IsHashable<K> && platform::IsRead<K> && platform::IsRead<V>
struct platform::Read<Daru::VovoRuz::Ezurezez::HashMap<K, V>>
    : platform::ReadDefaults<platform::Read<Daru::VovoRuz::Ezurezez::HashMap<K, V>>,
                             Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  static ReadPrec<Daru::VovoRuz::Ezurezez::HashMap<K, V>> readPrec() {
    return Daru::VovoRuz::Ezurezez::detail::readMap<K, V>(readPrecOf<List<std::pair<K, V>>>());
  }
};

template <class K>
requires platform::IsEq<K> && platform::IsHashable<K> && platform::IsRead<K>
struct platform::Read1<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : platform::Read1Defaults<platform::Read1<Daru::VovoRuz::Ezurezez::HashMap_<K>>> {
  template <class V>
  using Read = platform::Read<Daru::VovoRuz::Ezurezez::HashMap<K, V>>;

  // The pairs are read by the pair reader of the key's record and the given value readers.
  template <class V>
  static ReadPrec<Daru::VovoRuz::Ezurezez::HashMap<K, V>> liftReadPrec(ReadPrec<V> readValue,
                                                                       ReadPrec<List<V>> readValues) {
    return Daru::VovoRuz::Ezurezez::detail::readMap<K, V>(Read2<Pair_<>>::liftReadListPrec2(
        readPrecOf<K>(), readListPrecOf<K>(), std::move(readValue), std::move(readValues)));
  }
};

// ---- Generic data and list conversion ---------------------------------------------------

template <platform::IsTypeable K, platform::IsTypeable V>
struct platform::Typeable<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  static TypeRep typeRep() { return applyTyCon<K, V>(Daru::VovoRuz::Ezurezez::detail::hashMapTyCon()); }
};

template <class K, class V>
requires platform::IsData<K> && platform::IsData<V> && platform::IsEq<K> && platform::IsHashable<K>
struct platform::Data<Daru::VovoRuz::Ezurezez::HashMap<K, V>>
    : platform::DataDefaults<platform::Data<Daru::VovoRuz::Ezurezez::HashMap<K, V>>,
                             Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;
  using Pairs = Daru::VovoRuz::Ezurezez::detail::PairList<K, V>;
  using Typeable = platform::Typeable<Map>;

  // f(z(fromList), the pairs in trie order).
  template <class F, class Z>
  static auto gfoldl(F f, Z z, const Map& m) {
    return f(z(constructor()), Daru::VovoRuz::Ezurezez::detail::pairListOf(m));
  }

  // f(z(fromList), Proxy of the pair list) for this type's constructor; a descriptor of index 1
  // of another data type, like any other index, raises "gunfold", and one of a type that is not
  // algebraic raises the descriptor's own index error.
  template <class F, class Z>
  static auto gunfold(F f, Z z, const Constr& c) {
    Daru::VovoRuz::Ezurezez::detail::expectFromList(c, Daru::VovoRuz::Ezurezez::hashMapDataType(),
                                                    Daru::VovoRuz::Ezurezez::detail::gunfoldSite());
    return f(z(constructor()), Proxy<Pairs>{});
  }

  static Constr toConstr(const Map&) { return Daru::VovoRuz::Ezurezez::fromListConstr(); }
  static const DataType& dataTypeOf(const Map&) { return Daru::VovoRuz::Ezurezez::hashMapDataType(); }

  template <class Tag, class R, class F>
  static Maybe<R> dataCast1(F&& f) {
    return gcast1<Tag, R, Map, V>(f);
  }
  template <class Tag, class R, class F>
  static Maybe<R> dataCast2(F&& f) {
    return gcast2<Tag, R, Map, K, V>(f);
  }

 private:
  static auto constructor() {
    return curried<Pairs>([](const Pairs& pairs) { return Daru::VovoRuz::Ezurezez::fromList(pairs); });
  }
};

template <class K, class V>
requires platform::IsEq<K> && platform::IsHashable<K>
struct platform::IsList<Daru::VovoRuz::Ezurezez::HashMap<K, V>>
    : platform::IsListDefaults<platform::IsList<Daru::VovoRuz::Ezurezez::HashMap<K, V>>,
                               Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using Item = std::pair<K, Lazy<V>>;

  static Daru::VovoRuz::Ezurezez::HashMap<K, V> fromList(const List<Item>& items) {
    return Daru::VovoRuz::Ezurezez::fromList(items);
  }
  static List<Item> toList(const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::toList(m);
  }
};

// ---- Deep evaluation ------------------------------------------------------------------

template <>
struct platform::NFData2<Daru::VovoRuz::Ezurezez::HashMap_<>> {
  template <class F, class G, class K, class V>
  static void liftRnf2(F forceKey, G forceValue, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    Daru::VovoRuz::Ezurezez::detail::forcePairs(forceKey, forceValue, m);
  }
};

template <platform::IsNFData K>
struct platform::NFData1<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class G, class V>
  static void liftRnf(G forceValue, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    NFData2<Daru::VovoRuz::Ezurezez::HashMap_<>>::liftRnf2([](const K& k) { NFData<K>::rnf(k); }, std::move(forceValue),
                                                           m);
  }
};

template <platform::IsNFData K, platform::IsNFData V>
struct platform::NFData<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  static void rnf(const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    NFData2<Daru::VovoRuz::Ezurezez::HashMap_<>>::liftRnf2([](const K& k) { NFData<K>::rnf(k); },
                                                           [](const V& v) { NFData<V>::rnf(v); }, m);
  }
};

template <>
struct platform::NFData2<Daru::VovoRuz::Ezurezez::Leaf_<>> {
  template <class F, class G, class K, class V>
  static void liftRnf2(F forceKey, G forceValue, const Daru::VovoRuz::Ezurezez::Leaf<K, V>& p) {
    forceKey(p.key);
    forceValue(p.value.force());
  }
};

template <platform::IsNFData K>
struct platform::NFData1<Daru::VovoRuz::Ezurezez::Leaf_<K>> {
  template <class G, class V>
  static void liftRnf(G forceValue, const Daru::VovoRuz::Ezurezez::Leaf<K, V>& p) {
    NFData2<Daru::VovoRuz::Ezurezez::Leaf_<>>::liftRnf2([](const K& k) { NFData<K>::rnf(k); }, std::move(forceValue),
                                                        p);
  }
};

template <platform::IsNFData K, platform::IsNFData V>
struct platform::NFData<Daru::VovoRuz::Ezurezez::Leaf<K, V>> {
  static void rnf(const Daru::VovoRuz::Ezurezez::Leaf<K, V>& p) {
    NFData2<Daru::VovoRuz::Ezurezez::Leaf_<>>::liftRnf2([](const K& k) { NFData<K>::rnf(k); },
                                                        [](const V& v) { NFData<V>::rnf(v); }, p);
  }
};

// ---- Compile-time lifting -------------------------------------------------------------

// `L k $! v`: the key's expression under L, the operator, then the value's expression.
template <platform::th::IsLift K, platform::th::IsLift V>
struct platform::th::Lift<Daru::VovoRuz::Ezurezez::Leaf<K, V>>
    : platform::th::LiftDefaults<platform::th::Lift<Daru::VovoRuz::Ezurezez::Leaf<K, V>>,
                                 Daru::VovoRuz::Ezurezez::Leaf<K, V>> {
  static Action<Quote, Exp> lift(const Daru::VovoRuz::Ezurezez::Leaf<K, V>& p) {
    return Action<Quote, Exp>([p](Quote& on) {
      const auto& names = Daru::VovoRuz::Ezurezez::detail::liftNames();
      Exp left = AppE{ConE{names.pair}, liftNow(p.key, on)};
      Exp op = VarE{names.strictApply};
      return Exp(InfixE{left, op, liftNow(p.value.force(), on)});
    });
  }
};

// The node's constructor, then its stored word, then its array or pair expression.
template <platform::th::IsLift K, platform::th::IsLift V>
struct platform::th::Lift<Daru::VovoRuz::Ezurezez::HashMap<K, V>>
    : platform::th::LiftDefaults<platform::th::Lift<Daru::VovoRuz::Ezurezez::HashMap<K, V>>,
                                 Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;

  // A node's children are lifted inside its own action: one level through withStackRoom.
  static Action<Quote, Exp> lift(const Map& m) {
    return Action<Quote, Exp>([m](Quote& on) { return platform::withStackRoom([&] { return liftNode(m, on); }); });
  }

 private:
  static Exp liftNode(const Map& m, Quote& on) {
    namespace E = Daru::VovoRuz::Ezurezez;
    const E::detail::LiftNames& names = E::detail::liftNames();
    switch (m.kind()) {
      case E::Kind::BitmapIndexed: {
        Exp constructor = AppE{ConE{names.bitmapIndexed}, E::detail::wordLiteral(m.bitmap())};
        return AppE{constructor, liftNow(m.children(), on)};
      }
      case E::Kind::Leaf: {
        Exp constructor = AppE{ConE{names.leaf}, E::detail::wordLiteral(m.hash())};
        return AppE{constructor, liftNow(m.pair(), on)};
      }
      case E::Kind::Full:
        return AppE{ConE{names.full}, liftNow(m.children(), on)};
      case E::Kind::Collision: {
        Exp constructor = AppE{ConE{names.collision}, E::detail::wordLiteral(m.hash())};
        return AppE{constructor, liftNow(m.pairs(), on)};
      }
      case E::Kind::Empty:
        break;
    }
    return ConE{names.empty};
  }
};
