// Text forms, generic data, list conversion, deep evaluation and compile-time lifting of maps
// and of their child arrays.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "InstancesSupport.hpp"
#include "platform/TH/Ppr.hpp"
#include "testing/CountingQuote.hpp"


template <>
struct platform::Show<hashtrie_instances_test::Key>
    : platform::ShowDefaults<platform::Show<hashtrie_instances_test::Key>, hashtrie_instances_test::Key> {
  static void showsPrec(int d, const hashtrie_instances_test::Key& k, std::string& out) {
    // Passing d on makes a key print just as its bare id would in the same place. The Read
    // instance parses an Int back into a key, so the two must stay matched for the round trips
    // below.
    platform::showsPrec(d, k.id, out);
  }
};

template <>
struct platform::Read<hashtrie_instances_test::Key>
    : platform::ReadDefaults<platform::Read<hashtrie_instances_test::Key>, hashtrie_instances_test::Key> {
  static ReadPrec<hashtrie_instances_test::Key> readPrec() {
    return readPrecOf<Int>().map([](Int id) { return hashtrie_instances_test::Key{id}; });
  }
};

template <>
struct platform::NFData<hashtrie_instances_test::Key> {
  static void rnf(const hashtrie_instances_test::Key&) {}
};

template <>
struct platform::th::Lift<hashtrie_instances_test::Key>
    : platform::th::LiftDefaults<platform::th::Lift<hashtrie_instances_test::Key>, hashtrie_instances_test::Key> {
  // A key lifts to the expression of its id, with no constructor around it. The expected trees
  // below rely on this when they put a plain number where the key belongs.
  static Action<Quote, Exp> lift(const hashtrie_instances_test::Key& k) { return platform::th::lift(k.id); }
};

namespace hashtrie_instances_test {
namespace instances_forms_test {

namespace A = Daru::VovoRuz::Ezurezez::Array;
namespace th = platform::th;
using platform::List;
using platform::Maybe;

// ---- Text forms -----------------------------------------------------------------------------

std::string shown(const Map& m, int d = 0) {
  std::string out;
  platform::showsPrec(d, m, out);
  return out;
}

TEST(InstancesShow, MapsPrintAsFromListOfTheirPairsInTrieOrder) {
  // Function application binds at precedence 10, so parentheses appear only from 11 upwards. That
  // holds even for the empty map, since it still prints as fromList applied to a list.
  EXPECT_EQ(shown(Map()), "fromList []");
  EXPECT_EQ(shown(Map(), 10), "fromList []");
  EXPECT_EQ(shown(Map(), 11), "(fromList [])");
  // Keys 1 and 2 collide: they print in insertion order; values are printed at precedence 0.
  EXPECT_EQ(shown(mapOf({{2, -5}, {1, 10}, {15, 0}})), "fromList [(2,-5),(1,10),(15,0)]");
  EXPECT_EQ(shown(mapOf({{1, 10}, {2, -5}, {15, 0}}), 11), "(fromList [(1,10),(2,-5),(15,0)])");
  std::string list;
  platform::Show<Map>::showList(std::vector<Map>{Map(), mapOf({{1, 2}})}, list);
  EXPECT_EQ(list, "[fromList [],fromList [(1,2)]]");
}

TEST(InstancesShow, LiftedPrintersGiveTheSameTextWithTheirOwnPrinters) {
  // Both the negative key and the pair order pass through the lifted printers, so their text can
  // be checked against the ordinary one.
  const Map m = mapOf({{1, 10}, {-3, 4}});
  // Ignores the precedence it is given and marks each value, so the output shows that the supplied
  // value printer is used while keys keep their own.
  auto bracketed = [](int, Int v, std::string& out) { out += "<" + std::to_string(v) + ">"; };
  std::string viaShow1;
  platform::Show1<E::HashMap_<Key>>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, 11, m,
                                                   viaShow1);
  EXPECT_EQ(viaShow1, shown(m, 11));
  std::string custom;
  platform::Show2<E::HashMap_<>>::liftShowsPrec2(platform::showsPrecOf<Key>, platform::showListOf<Key>, bracketed,
                                                 platform::showListOf<Int>, 0, m, custom);
  EXPECT_EQ(custom, "fromList [(1,<10>),(-3,<4>)]");
}

TEST(InstancesRead, MapsReadBackFromTheirPrintedForm) {
  // Collects each possible parse as the map's printed form together with the text left over. An
  // empty vector therefore means that the input was rejected, not that an empty map was read.
  auto readings = [](int d, const char* text) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [m, rest] : platform::readsPrec<Map>(d, text)) out.emplace_back(shown(m), std::string(rest));
    return out;
  };
  using Readings = std::vector<std::pair<std::string, std::string>>;
  // Precedence 10 still admits a bare application, and unread input is handed back with its
  // leading space. At 11 the same text is accepted only inside parentheses.
  EXPECT_EQ(readings(10, "fromList [] x"), (Readings{{"fromList []", " x"}}));
  EXPECT_EQ(readings(11, "fromList []"), Readings{});
  EXPECT_EQ(readings(11, "(fromList [])"), (Readings{{"fromList []", ""}}));
  EXPECT_EQ(readings(0, " ( ( fromList [ (1 , 10) , ( 2, -5 ) ] ) )"), (Readings{{"fromList [(1,10),(2,-5)]", ""}}));
  // Of two equal keys the later pair wins, as fromList keeps it.
  EXPECT_EQ(readings(0, "fromList [(1,10),(2,20),(1,30)]"), (Readings{{"fromList [(1,30),(2,20)]", ""}}));
  // Three ways to fail: another function name, an argument that is no list, and a list without its
  // closing bracket. Each gives no parse at all, with no partial result.
  EXPECT_EQ(readings(0, "toList [(1,10)]"), Readings{});
  EXPECT_EQ(readings(0, "fromList 3"), Readings{});
  EXPECT_EQ(readings(0, "fromList [(1,10)"), Readings{});

  // The lifted reader, and lists of maps.
  const auto lifted = platform::Read1<E::HashMap_<Key>>::liftReadsPrec(
      platform::readPrecOf<Int>(), platform::readp::readPrecToS(platform::readListPrecOf<Int>(), 0), 11,
      "(fromList [(15,1)])");
  // An ASSERT, because the next line indexes the first reading and must not run on an empty
  // vector.
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(shown(lifted[0].first), "fromList [(15,1)]");
  const auto maps = platform::read<List<Map>>("[fromList [], fromList [(1, 2)]]");
  EXPECT_EQ(platform::toVector(maps).size(), 2u);
}

RC_GTEST_PROP(InstancesRead, PrintedMapsReadBackEqual, ()) {
  const auto model = *rc::gen::container<std::map<Int, Int>>(rc::gen::inRange<Int>(-30, 60), rc::gen::arbitrary<Int>());
  Map m;
  for (const auto& [id, value] : model) m = E::insert(Key{id}, Lazy<Int>(value), m);
  const Map back = platform::read<Map>(platform::show(m));
  RC_ASSERT(back == m);
  // Equality disregards the order within a Collision, so this second check adds something: reading
  // inserts the pairs in printed order, and that must bring back the same order and so the same
  // text.
  RC_ASSERT(platform::show(back) == platform::show(m));
}

// ---- Generic data and list conversion ---------------------------------------------------------

using IntMap = HashMap<Int, Int>;
using Pairs = List<std::pair<Int, Int>>;
using Generic = platform::Data<IntMap>;

TEST(InstancesData, AMapIsOneConstructorFromListWithItsPairList) {
  const platform::Constr c = Generic::toConstr(IntMap());
  EXPECT_EQ(c.name(), "fromList");
  EXPECT_TRUE(c.fields().empty());
  EXPECT_EQ(c.fixity(), platform::Fixity::Prefix);
  // Constructor indexes count from 1. The gunfold test below depends on this, since other types
  // have a constructor 1 as well.
  EXPECT_EQ(c.index(), 1);
  EXPECT_EQ(Generic::dataTypeOf(IntMap()).name(), "Daru.VovoRuz.Ezurezez.HashMap");
  EXPECT_EQ(Generic::dataTypeOf(IntMap()).constructors().size(), 1u);
  EXPECT_TRUE(c == E::fromListConstr());

  const platform::TypeRep& rep = platform::typeRep<IntMap>();
  EXPECT_EQ(rep.tyCon().package(), "hashtrie");
  EXPECT_EQ(rep.tyCon().module(), "Daru.VovoRuz.Ezurezez");
  EXPECT_EQ(rep.show(), "HashMap Int Int");

  // Queries see the pair list: the empty map has one field, its empty list.
  auto length = [](const auto& x) -> Int {
    // Gives the number of pairs for the pair list and -1 for a value of another type, so the 0
    // expected for the empty map also proves that the field visited was a pair list.
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Pairs>)
      return static_cast<Int>(platform::toVector(x).size());
    return -1;
  };
  EXPECT_EQ(Generic::gmapQ(length, IntMap()), std::vector<Int>{0});
  const IntMap m = E::fromList(std::vector<std::pair<Int, Int>>{{1, 10}, {2, 20}});
  EXPECT_EQ(Generic::gmapQi(0, length, m), 2);
  // There is a single field, at index 0, so index 1 is already out of range and raises.
  EXPECT_THROW(Generic::gmapQi(1, length, m), platform::ErrorCall);

  // Even an identity transformation goes through the pair list and builds a new map, so the result
  // equals m without sharing its root.
  const IntMap rebuilt = Generic::gmapT([](const auto& x) { return x; }, m);
  EXPECT_TRUE(rebuilt == m);
  EXPECT_FALSE(ptrEq(rebuilt, m));

  // gmapMp succeeds when at least one field is transformed. With only one field, the outcome is
  // simply what the given function returned for it.
  auto keep = [](const auto& x) { return Maybe<std::decay_t<decltype(x)>>(x); };
  auto fail = [](const auto& x) { return Maybe<std::decay_t<decltype(x)>>(); };
  EXPECT_TRUE(Generic::gmapMp(keep, m).has_value());
  EXPECT_FALSE(Generic::gmapMp(fail, m).has_value());
}

TEST(InstancesData, GunfoldRebuildsThroughFromListAndRefusesOtherConstructors) {
  const Pairs pairs{{1, 10}, {2, 20}, {1, 30}};
  // Plays the part of the data source: whatever builder it is handed, it supplies the pair list as
  // the field. start passes the constructor function on untouched.
  auto field = [&pairs](auto build, platform::Proxy<Pairs>) { return build(pairs); };
  auto start = [](auto constructor) { return constructor; };
  const IntMap m = Generic::gunfold(field, start, E::fromListConstr());
  // Key 1 occurs twice among the three pairs, so two keys remain and the later value 30 wins, just
  // as with fromList itself.
  EXPECT_EQ(E::size(m), 2);
  EXPECT_EQ(E::at(m, 1).force(), 30);

  auto raisedBy = [&](const platform::Constr& c) {
    try {
      Generic::gunfold(field, start, c);
    } catch (const platform::ErrorCall& e) {
      return e;
    }
    // Reached only when gunfold did not raise. The made-up error has a different message, so the
    // comparisons below fail visibly.
    return platform::ErrorCall("nothing raised");
  };
  const platform::DataType& maybeType = platform::Data<Maybe<Int>>::dataTypeOf(Maybe<Int>());
  const platform::CallSite site{"error", "hashtrie", "Daru.VovoRuz.Ezurezez", "./Daru/VovoRuz/Ezurezez", 335, 14,
                                335,     19};
  // Index 1 is fromList's own index too. Refusing it for Maybe shows that matching the index is
  // not enough for a constructor to be accepted.
  for (Int index : {1, 2}) {
    const platform::ErrorCall e = raisedBy(maybeType.constr(index));
    EXPECT_STREQ(e.what(), "gunfold");
    // The call stack is compared in full, so the error must carry exactly this one site.
    EXPECT_EQ(e.callStack(), platform::CallStack{site});
  }
  // The constructor of an Int value has no index to ask for, so the failure comes from that
  // question and not from gunfold's own refusal. The message names the data type.
  const platform::Constr primitive = platform::Data<Int>::toConstr(5);
  EXPECT_EQ(raisedBy(primitive).what(),
            "constrIndex: " + primitive.dataType().name() + " is not an algebraic data type");
}

TEST(InstancesData, CastsMatchTheMapTypeOnly) {
  auto one = [](auto) { return std::string("cast"); };
  auto two = [](auto, auto) { return std::string("cast"); };
  // The map type with its key fixed matches only when that key is Int. A mismatch, or another
  // two-parameter type such as Either_, gives an empty result and not an error.
  EXPECT_EQ((Generic::dataCast1<E::HashMap_<Int>, std::string>(one)), Maybe<std::string>("cast"));
  EXPECT_FALSE((Generic::dataCast1<E::HashMap_<Word>, std::string>(one)).has_value());
  EXPECT_EQ((Generic::dataCast2<E::HashMap_<>, std::string>(two)), Maybe<std::string>("cast"));
  EXPECT_FALSE((Generic::dataCast2<platform::Either_<>, std::string>(two)).has_value());
}

TEST(InstancesIsList, ConversionIgnoresTheLengthHintAndKeepsTrieOrder) {
  using Conversion = platform::IsList<Map>;
  const List<Conversion::Item> items{{Key{1}, Lazy<Int>(10)}, {Key{2}, Lazy<Int>(20)}, {Key{1}, Lazy<Int>(30)}};
  // The length -7 fits no list at all, so a result equal to fromList's shows that the hint is not
  // used. The third pair replaces the value of key 1 but leaves the key where it was, before key
  // 2.
  const Map m = Conversion::fromListN(-7, items);
  EXPECT_TRUE(m == Conversion::fromList(items));
  EXPECT_EQ(shown(m), "fromList [(1,30),(2,20)]");
  std::vector<Int> ids;
  for (const auto& [k, v] : Conversion::toList(m)) ids.push_back(k.id);
  EXPECT_EQ(ids, (std::vector<Int>{1, 2}));
}

// ---- Deep evaluation ----------------------------------------------------------------------------

TEST(InstancesNFData, KeysAndValuesAreForcedInTrieOrderEachKeyBeforeItsValue) {
  std::vector<std::string> calls;
  auto forceKey = [&](const Key& k) { calls.push_back("k" + std::to_string(k.id)); };
  auto forceValue = [&](Int v) { calls.push_back("v" + std::to_string(v)); };
  platform::NFData2<E::HashMap_<>>::liftRnf2(forceKey, forceValue, Map());
  EXPECT_TRUE(calls.empty());
  // Keys 2 and 1 share hash word 0 and come first, in insertion order. Key 15 has hash word 1 and
  // follows, although it was inserted before them.
  platform::NFData2<E::HashMap_<>>::liftRnf2(forceKey, forceValue, mapOf({{15, 150}, {2, 20}, {1, 10}}));
  EXPECT_EQ(calls, (std::vector<std::string>{"k2", "v20", "k1", "v10", "k15", "v150"}));

  // The insertion must not evaluate the deferred cell, or it would raise here, outside the
  // EXPECT_THROW. The error has to appear only once the map is forced.
  Map failing = E::insert(Key{1}, Lazy<Int>::defer([]() -> Int { platform::raise("boom"); }), mapOf({{2, 20}}));
  EXPECT_THROW(platform::rnf(failing), platform::ErrorCall);
  // Replacing each value drops the failing cell without running it, so this second deep evaluation
  // must finish quietly.
  platform::rnf(E::replace(Lazy<Int>(1), failing));

  calls.clear();
  // The one-parameter form takes a function for the value only, so the key leaves no trace in the
  // log.
  platform::NFData1<E::Leaf_<Key>>::liftRnf(forceValue, E::L(Key{3}, Lazy<Int>(30)));
  EXPECT_EQ(calls, std::vector<std::string>{"v30"});
}

// ---- Compile-time lifting ---------------------------------------------------------------------

th::Exp con(const char* name) { return th::ConE{th::mkNameG_d("hashtrie", "Daru.VovoRuz.Ezurezez", name)}; }
// Takes a Word so that hash words and bitmaps appear as unsigned numbers. Keys and values go
// through number below, which keeps the sign.
th::Exp literal(Word w) { return th::LitE{th::IntegerL{platform::wordToInteger(w)}}; }
th::Exp app(th::Exp f, th::Exp x) { return th::AppE{std::move(f), std::move(x)}; }
th::Exp array(std::vector<th::Exp> elements) {
  const th::Exp fromListP = th::VarE{th::mkNameG_v("hashtrie", "Daru.VovoRuz.Ezurezez.Array", "fromList'")};
  // The count is read before elements is moved into the list expression, since a moved-from vector
  // no longer has a dependable size.
  const Int n = static_cast<Int>(elements.size());
  return app(app(fromListP, literal(static_cast<Word>(n))), th::ListE{std::move(elements)});
}
th::Exp number(Int n) { return th::LitE{th::IntegerL{platform::intToInteger(n)}}; }
th::Exp pair(Int key, Int value) {
  // The value is applied strictly: the lifted code reads L key $! value, so evaluating the pair
  // evaluates its value too.
  const th::Exp strictApply = th::VarE{th::mkNameG_v("platform", "platform.Lazy", "$!")};
  return th::InfixE{app(con("L"), number(key)), strictApply, number(value)};
}

th::Exp lifted(const Map& m) {
  testing_support::CountingQuote quote;
  // Each lifted map passes three checks here: lifting leaves the quote's count at 0, and the typed
  // form yields the same expression as the untyped one that is returned to the caller.
  th::Exp e = th::lift(m).run(quote);
  EXPECT_EQ(quote.count, 0u);
  EXPECT_EQ(th::unTypeCode(th::liftTyped(m)).run(quote), e);
  return e;
}

TEST(InstancesLift, MapsLiftToExpressionsNamingEveryNode) {
  EXPECT_EQ(lifted(Map()), con("Empty"));
  EXPECT_EQ(lifted(mapOf({{15, 7}})), app(app(con("Leaf"), literal(1)), pair(15, 7)));
  EXPECT_EQ(pprint(lifted(mapOf({{15, 7}}))),
            "Daru.VovoRuz.Ezurezez.Leaf 1 (Daru.VovoRuz.Ezurezez.L 15 platform.Lazy.$! 7)");
  // Hash words 0 and 2: a BitmapIndexed root with bitmap 0x5 and its children in fragment order.
  EXPECT_EQ(lifted(mapOf({{20, 8}, {0, 7}})),
            app(app(con("BitmapIndexed"), literal(5)), array({app(app(con("Leaf"), literal(0)), pair(0, 7)),
                                                              app(app(con("Leaf"), literal(2)), pair(20, 8))})));
  // The pairs stay in insertion order, 2 before 1, under the hash word 0 they share. Rebuilding
  // from the expression therefore reproduces the Collision exactly.
  EXPECT_EQ(lifted(mapOf({{2, 20}, {1, 10}})),
            app(app(con("Collision"), literal(0)), array({pair(2, 20), pair(1, 10)})));
  // A stored hash word with its top bit set lifts to its unsigned value.
  EXPECT_EQ(lifted(mapOf({{-10, 1}})), app(app(con("Leaf"), literal(~Word{0})), pair(-10, 1)));

  Map full;
  std::vector<th::Exp> children;
  // Key f * 10 has hash word f, so the 32 keys take the 32 different values of the root's 5-bit
  // fragment. The last insertion fills the final gap and the root becomes Full. The expected
  // children are gathered in the same ascending order.
  for (Int f = 0; f < 32; ++f) {
    full = E::insert(Key{f * 10}, Lazy<Int>(f), full);
    children.push_back(app(app(con("Leaf"), literal(static_cast<Word>(f))), pair(f * 10, f)));
  }
  // A Full node lifts with its array alone, since with each position taken there is no bitmap to
  // record.
  EXPECT_EQ(lifted(full), app(con("Full"), array(std::move(children))));
}

// ---- Child arrays ------------------------------------------------------------------------------

TEST(InstancesArray, ArraysPrintForceAndLiftTheirElementsInOrder) {
  const A::Array<Int> numbers = A::pair<Int>(1, 2);
  std::string out;
  // Precedence 11 would put parentheses around an application, but an array prints in list
  // brackets and needs none.
  platform::showsPrec(11, numbers, out);
  EXPECT_EQ(out, "[1,2]");
  EXPECT_EQ(platform::show(A::Array<std::string>(A::singleton(std::string("a")))), "[\"a\"]");

  std::vector<Int> forced;
  const A::Array<Lazy<Int>> cells = A::pair(Lazy<Int>::defer([] { return Int{3}; }), Lazy<Int>(4));
  // The supplied function decides what forcing an element means. Here it logs the value, and the
  // log shows the first cell before the second.
  platform::NFData1<A::Array_>::liftRnf([&](const Lazy<Int>& x) { forced.push_back(x.force()); }, cells);
  EXPECT_EQ(forced, (std::vector<Int>{3, 4}));
  platform::rnf(cells);
  EXPECT_TRUE(A::indexH(cells, 0).isEvaluated());
  // The announced length is 2 but the list has one element, so building and forcing the array must
  // end in an error, not in a shorter array.
  EXPECT_THROW(platform::rnf(A::fromList<Lazy<Int>>(2, List<Lazy<Int>>{Lazy<Int>(1)})), platform::ErrorCall);

  testing_support::CountingQuote quote;
  // The element count 2 is part of the lifted expression, ahead of the list of elements.
  EXPECT_EQ(th::lift(numbers).run(quote), array({literal(1), literal(2)}));
}

}  // namespace instances_forms_test
}  // namespace hashtrie_instances_test
