// Generic data and compile-time lifting of hash sets.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Hashtrie/Set.hpp"
#include "platform/TH/Ppr.hpp"
#include "testing/CountingQuote.hpp"

namespace hashtrie_set_instances_test {
namespace set_instances_test {

namespace HS = Hashtrie::Set;
namespace Internal = Hashtrie::Set::Internal;
namespace th = platform::th;
using platform::Int;
using platform::List;
using platform::Maybe;
using IntSet = HS::HashSet<Int>;
using Generic = platform::Data<IntSet>;

// The order is that of the trie, neither sorted nor that of insertion, so results are compared
// with another listing of the same set.
std::vector<Int> elements(const IntSet& s) { return platform::toVector(HS::toList(s)); }

TEST(SetData, ASetIsOneConstructorFromListWithItsElementList) {
  // The empty set has the same constructor as a filled one. Its list of field names is empty
  // although the constructor takes one argument, as the gmapQ check below shows.
  const platform::Constr c = Generic::toConstr(IntSet());
  EXPECT_EQ(c.name(), "fromList");
  EXPECT_TRUE(c.fields().empty());
  EXPECT_EQ(c.fixity(), platform::Fixity::Prefix);
  EXPECT_EQ(c.index(), 1);
  EXPECT_TRUE(c == Internal::fromListConstr());
  const platform::DataType& type = Generic::dataTypeOf(IntSet());
  EXPECT_EQ(type.name(), "Hashtrie.Set.Internal.HashSet");
  EXPECT_EQ(type.constructors().size(), 1u);
  EXPECT_TRUE(type == Internal::hashSetDataType());

  const platform::TypeRep& rep = platform::typeRep<IntSet>();
  EXPECT_EQ(rep.tyCon().package(), "hashtrie");
  EXPECT_EQ(rep.tyCon().module(), "Hashtrie.Set.Internal");
  EXPECT_EQ(rep.show(), "HashSet Int");
  EXPECT_EQ(platform::typeRep<HS::HashSet_>().show(), "HashSet");

  // The one field is the element list in trie order; the empty set has one field too.
  auto listed = [](const auto& x) -> std::vector<Int> {
    // The visitor must accept a field of any type. One that is not a List<Int> yields -1, which
    // makes the comparisons below fail instead of passing unnoticed.
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, List<Int>>) return platform::toVector(x);
    return {-1};
  };
  // The expected value holds one empty inner vector, which stands for one field with no elements;
  // an empty outer vector would mean no field at all.
  EXPECT_EQ(Generic::gmapQ(listed, IntSet()), std::vector<std::vector<Int>>{{}});
  const IntSet s = HS::fromList<Int>({40, 3, 17, 3});
  EXPECT_EQ(Generic::gmapQi(0, listed, s), elements(s));
  try {
    Generic::gmapQi(1, listed, s);
    // Reached only if index 1, one past the single field, fails to raise.
    ADD_FAILURE() << "gmapQi 1 of a set returned";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "fromJust: Nothing");
  }

  // Even an identity transformation takes the set apart and builds it again, so the result is
  // equal but has a new root.
  const IntSet rebuilt = Generic::gmapT([](const auto& x) { return x; }, s);
  EXPECT_EQ(rebuilt, s);
  EXPECT_FALSE(ptrEq(rebuilt.asMap(), s.asMap())) << "rebuilt through fromList";

  // keep succeeds on each field and fail on none. As a set has just one field, a failure there
  // leaves gmapMp with no success, and its result is empty.
  auto keep = [](const auto& x) { return Maybe<std::decay_t<decltype(x)>>(x); };
  auto fail = [](const auto& x) { return Maybe<std::decay_t<decltype(x)>>(); };
  EXPECT_EQ(Generic::gmapMp(keep, s), Maybe<IntSet>(s));
  EXPECT_FALSE(Generic::gmapMp(fail, s).has_value());
  EXPECT_EQ(Generic::gmapM(keep, s), Maybe<IntSet>(s));
}

TEST(SetData, GunfoldRebuildsThroughFromListAndRefusesOtherConstructors) {
  const List<Int> listed{5, 8, 5};
  // The field step supplies the one constructor argument and the start step passes the constructor
  // function through unchanged. The list 5, 8, 5 therefore goes through fromList and ends as a set
  // of two.
  auto field = [&listed](auto build, platform::Proxy<List<Int>>) { return build(listed); };
  auto start = [](auto constructor) { return constructor; };
  EXPECT_EQ(Generic::gunfold(field, start, Internal::fromListConstr()), HS::fromList<Int>({5, 8}));

  // Turns the outcome into a value: if nothing is thrown, the returned error carries a message
  // that no expectation below matches.
  auto raisedBy = [&](const platform::Constr& c) {
    try {
      Generic::gunfold(field, start, c);
    } catch (const platform::ErrorCall& e) {
      return e;
    }
    return platform::ErrorCall("nothing raised");
  };
  // The call stack is compared as a whole, so a refusal must carry exactly this one site.
  const platform::CallSite site{"error", "hashtrie", "Hashtrie.Set.Internal", "./Hashtrie/Set/Internal", 234, 14, 234, 19};
  const platform::DataType& maybeType = platform::Data<Maybe<Int>>::dataTypeOf(Maybe<Int>());
  // The map's constructor has index 1 and the same name, but belongs to another data type.
  for (const platform::Constr& other : {maybeType.constr(1), maybeType.constr(2), Daru::VovoRuz::Ezurezez::fromListConstr()}) {
    const platform::ErrorCall e = raisedBy(other);
    EXPECT_STREQ(e.what(), "gunfold") << other.name();
    EXPECT_EQ(e.callStack(), platform::CallStack{site}) << other.name();
  }
  // A primitive constructor has no index, so the error comes from asking for one and names the
  // data type, instead of being the refusal of gunfold itself.
  const platform::Constr primitive = platform::Data<Int>::toConstr(5);
  EXPECT_EQ(raisedBy(primitive).what(), "constrIndex: " + primitive.dataType().name() + " is not an algebraic data type");
}

TEST(SetData, CastsMatchTheSetTypeConstructorOnly) {
  // Both functions ignore their arguments and return a fixed text, so the result tells only
  // whether the type constructor matched.
  auto one = [](auto) { return std::string("cast"); };
  auto two = [](auto, auto) { return std::string("cast"); };
  // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
  // between the template arguments.
  EXPECT_EQ((Generic::dataCast1<HS::HashSet_, std::string>(one)), Maybe<std::string>("cast"));
  EXPECT_FALSE((Generic::dataCast1<platform::Maybe_, std::string>(one)).has_value());
  EXPECT_FALSE((Generic::dataCast2<platform::Either_<>, std::string>(two)).has_value());
}


TEST(SetLift, ASetLiftsToHashSetAppliedToItsMapsExpression) {
  const th::Exp hashSet = th::ConE{th::mkNameG_d("hashtrie", "Hashtrie.Set.Internal", "HashSet")};
  testing_support::CountingQuote quote;
  EXPECT_EQ(th::pprint(th::lift(IntSet()).run(quote)), "Hashtrie.Set.Internal.HashSet Daru.VovoRuz.Ezurezez.Empty");
  for (const IntSet& s : {HS::singleton<Int>(7), HS::fromList<Int>({1, 2, 33, 64, 1000})}) {
    // The expectation is built from the lifted map, so this test covers only the wrapping
    // constructor and leaves the form of the map expression to the map. The untyped and typed
    // routes must both give it.
    const th::Exp expected = th::AppE{hashSet, th::lift(s.asMap()).run(quote)};
    EXPECT_EQ(th::lift(s).run(quote), expected);
    EXPECT_EQ(th::unTypeCode(th::liftTyped(s)).run(quote), expected);
  }
  // One quote serves all the runs above, so a single check at the end covers the empty set and
  // both lifting routes.
  EXPECT_EQ(quote.count, 0u);
}

TEST(SetListConversion, FromListNIgnoresItsCountAndToListGivesTrieOrder) {
  using Conversion = platform::IsList<IntSet>;
  const List<Int> items{3, 1, 3, 2};
  // The count 99 is far from the four items and the three distinct elements, so using it to size,
  // cut or reject the list would show.
  const IntSet built = Conversion::fromListN(99, items);
  EXPECT_EQ(built, Conversion::fromList(items));
  EXPECT_EQ(platform::toVector(Conversion::toList(built)), platform::toVector(Internal::toList(built)));
  EXPECT_EQ(Internal::size(built), 3);
}

}  // namespace set_instances_test
}  // namespace hashtrie_set_instances_test
