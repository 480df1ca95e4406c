// The standard instances and the generic data of the descriptions.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Support.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace declshape_test {
namespace instances_test {

using D::ConstructorInfo;
using D::ConstructorVariant;
using D::DatatypeInfo;
using D::DatatypeVariant;
using D::FieldStrictness;
using platform::Constr;
using platform::Data;
using platform::Int;
using platform::Maybe;
using platform::Nothing;

// Checks the instances of the description types: printing, reading, equality, ordering, the
// generic representation and the generic data operations. Most tests feed the shared sample values
// below through one instance and compare with literal text or rebuilt values. The generic data
// tests pass small generic lambdas that choose their action by the static type of each field, so
// they depend on the field types as well as on the field order. This list of variants is in
// declaration order, and the reading and unfolding tests index into it.
const std::vector<DatatypeVariant> datatypeVariants = {D::Datatype, D::Newtype, D::DataInstance, D::NewtypeInstance,
                                                       D::TypeData};
// Runs parallel to the list above: the reading test pairs the two by index, so a new variant must
// go into both at the same position.
const std::vector<const char*> datatypeVariantNames = {"Datatype", "Newtype", "DataInstance", "NewtypeInstance",
                                                       "TypeData"};

// Prints at a chosen precedence, so that tests can compare 10, where an application stands bare,
// with 11, where it is an argument and needs parentheses.
std::string showsAt(int d, const auto& x) {
  std::string out;
  platform::showsPrec(d, x, out);
  return out;
}

// The two fields, two strictness entries and two record names match in number, as a real record
// constructor's would. The differing strictness entries show up a swap in the printed text.
ConstructorInfo sampleCon(const char* name) {
  return ConstructorInfo{n(name), {B::plainTVInvis(n("e"))}, {app(con("Show"), var("e"))}, {var("e"), con("Int")},
                         {D::notStrictAnnot, D::isStrictAnnot}, D::RecordConstructor{names({"f", "g"})}};
}

// Two constructors rather than one, so that the separator between list elements is printed and a
// change in the second can be tested for.
DatatypeInfo sampleInfo() {
  return DatatypeInfo{{app(con("Eq"), var("a"))}, n("T"), {B::kindedTVInvis(n("a"), star())}, {sig(var("a"), star())},
                      D::Datatype, {sampleCon("A"), sampleCon("B")}};
}

TEST(Instances, PrintingRecords) {
  const FieldStrictness strict = D::isStrictAnnot;
  EXPECT_EQ(showsAt(10, strict), "FieldStrictness {fieldUnpackedness = UnspecifiedUnpackedness, fieldStrictness = Strict}");
  // The record form follows the rule for applications: parentheses appear from precedence 11
  // upwards, not at 10.
  EXPECT_EQ(showsAt(11, strict), "(FieldStrictness {fieldUnpackedness = UnspecifiedUnpackedness, fieldStrictness = Strict})");
  EXPECT_EQ(platform::show(strict), showsAt(10, strict));
  const std::string con =
      "ConstructorInfo {constructorName = A, constructorVars = [KindedTV e () StarT], "
      "constructorContext = [AppT (ConT Show) (VarT e)], constructorFields = [VarT e,ConT Int], "
      "constructorStrictness = [FieldStrictness {fieldUnpackedness = UnspecifiedUnpackedness, fieldStrictness = "
      "UnspecifiedStrictness},FieldStrictness {fieldUnpackedness = UnspecifiedUnpackedness, fieldStrictness = Strict}], "
      "constructorVariant = RecordConstructor [f,g]}";
  // The sample's binder is plain; a kinded one is put in so that the expected text covers a
  // binder's kind as well.
  ConstructorInfo kindedCon = sampleCon("A");
  kindedCon.constructorVars = {B::kindedTVInvis(n("e"), star())};
  EXPECT_EQ(platform::show(kindedCon), con);
  const std::string info = platform::show(sampleInfo());
  // A reverse search limited to position 0 succeeds only if the text begins with this prefix.
  EXPECT_EQ(info.rfind("DatatypeInfo {datatypeContext = [AppT (ConT Eq) (VarT a)], datatypeName = T, datatypeVars = [", 0), 0u);
  EXPECT_NE(info.find(", datatypeVariant = Datatype, datatypeCons = [ConstructorInfo {constructorName = A,"), std::string::npos);
  EXPECT_NE(info.find("RecordConstructor [f,g]},ConstructorInfo {constructorName = B,"), std::string::npos);
  // The expected ending is 26 characters long; the count in substr must change together with the
  // text.
  EXPECT_EQ(info.substr(info.size() - 26), "RecordConstructor [f,g]}]}");
}

TEST(Instances, PrintingSmallTypes) {
  // Even an empty name list is an argument, so this constructor is parenthesised at 11, while the
  // ones without arguments stay bare.
  EXPECT_EQ(showsAt(11, ConstructorVariant(D::RecordConstructor{})), "(RecordConstructor [])");
  EXPECT_EQ(showsAt(10, ConstructorVariant(D::RecordConstructor{})), "RecordConstructor []");
  EXPECT_EQ(showsAt(11, ConstructorVariant(D::NormalConstructor{})), "NormalConstructor");
  EXPECT_EQ(showsAt(11, ConstructorVariant(D::InfixConstructor{})), "InfixConstructor");
  EXPECT_EQ(showsAt(11, D::NoUnpack), "NoUnpack");
  EXPECT_EQ(showsAt(11, D::Lazy), "Lazy");
  std::string list;
  platform::Show<DatatypeVariant>::showList(datatypeVariants, list);
  EXPECT_EQ(list, "[Datatype,Newtype,DataInstance,NewtypeInstance,TypeData]");
}

TEST(Instances, ReadingDatatypeVariants) {
  using Parses = std::vector<std::pair<DatatypeVariant, std::string_view>>;
  const auto reads = [](int d, std::string_view text) { return platform::Read<DatatypeVariant>::readsPrec(d, text); };
  EXPECT_EQ(reads(11, "Newtype"), (Parses{{D::Newtype, ""}}));
  // Leading blanks and nested parentheses are skipped, but the blank after the closing parenthesis
  // stays in the unread rest.
  EXPECT_EQ(reads(11, " (( TypeData )) rest"), (Parses{{D::TypeData, " rest"}}));
  // A whole word is read at a time: the input must not parse as Newtype with "Instance" left over.
  EXPECT_EQ(reads(0, "NewtypeInstance"), (Parses{{D::NewtypeInstance, ""}}));
  EXPECT_EQ(reads(0, "Datatype "), (Parses{{D::Datatype, " "}}));
  for (const char* bad : {"newtype", "", "DatatypeX", "(Datatype", "Datatype)"}) {
    const auto parses = reads(0, bad);
    // A bad input may give no parse at all or a parse that leaves text unread, as "Datatype)" can
    // leave the closing parenthesis. Either way it is no complete reading.
    EXPECT_TRUE(parses.empty() || !parses.front().second.empty()) << bad;
  }
  // An opening parenthesis without its partner gives no parse, not even a partial one.
  EXPECT_TRUE(reads(0, "(Datatype").empty());
  for (std::size_t i = 0; i < datatypeVariants.size(); ++i) {
    for (int d : {0, 10, 11}) {
      // What is printed at a precedence must read back at the same precedence with nothing left
      // over.
      EXPECT_EQ(reads(d, showsAt(d, datatypeVariants[i])), (Parses{{datatypeVariants[i], ""}})) << i;
    }
    EXPECT_EQ(platform::read<DatatypeVariant>(datatypeVariantNames[i]), datatypeVariants[i]);
  }
  using ListParses = std::vector<std::pair<platform::List<DatatypeVariant>, std::string_view>>;
  const auto readList = [](std::string_view text) { return platform::Read<DatatypeVariant>::readList(text); };
  EXPECT_EQ(readList("[Datatype, Newtype]"), (ListParses{{{D::Datatype, D::Newtype}, ""}}));
  EXPECT_EQ(readList("[]"), (ListParses{{{}, ""}}));
  // An element must come before the first comma, so no list is returned.
  EXPECT_TRUE(readList("[,Datatype]").empty());
}

TEST(Instances, EqualityAndOrdering) {
  using platform::compare;
  using platform::Ordering;
  const ConstructorVariant recordA = D::RecordConstructor{names({"a"})};
  const ConstructorVariant recordAB = D::RecordConstructor{names({"a", "b"})};
  // Within one constructor the name lists are compared in order, and [a] is a prefix of [a,b], so
  // it is smaller.
  EXPECT_EQ(compare(recordA, recordAB), Ordering::LT);
  // Together with the next check this fixes the order normal, infix, record. The order of the
  // constructors decides before any argument is looked at.
  EXPECT_EQ(compare(ConstructorVariant(D::InfixConstructor{}), ConstructorVariant(D::NormalConstructor{})), Ordering::GT);
  EXPECT_EQ(compare(ConstructorVariant(D::InfixConstructor{}), ConstructorVariant(D::RecordConstructor{})), Ordering::LT);
  // The unpackedness is compared first and settles the result: NoUnpack is greater than
  // unspecified, even though the strictness alone would give the opposite answer.
  EXPECT_EQ(compare(FieldStrictness{D::NoUnpack, D::UnspecifiedStrictness}, FieldStrictness{D::UnspecifiedUnpackedness, D::Strict}),
            Ordering::GT);
  EXPECT_EQ(compare(D::Newtype, D::TypeData), Ordering::LT);
  EXPECT_EQ(compare(D::Lazy, D::UnspecifiedStrictness), Ordering::GT);
  EXPECT_TRUE(platform::eq(D::isStrictAnnot, FieldStrictness{D::UnspecifiedUnpackedness, D::Strict}));
  EXPECT_FALSE(platform::eq(recordA, recordAB));
  DatatypeInfo other = sampleInfo();
  // The difference sits in the name of the second constructor, so equality has to go through the
  // whole nested list to find it.
  other.datatypeCons[1].constructorName = n("C");
  EXPECT_TRUE(platform::eq(sampleInfo(), sampleInfo()));
  EXPECT_FALSE(platform::eq(sampleInfo(), other));
}

template <class T>
void expectRoundTrip(const T& x) {
  // Converts to the generic representation and back. The printed value identifies the failing
  // case, since the callers loop over several.
  EXPECT_TRUE(platform::Generic<T>::to(platform::Generic<T>::template from<>(x)) == x) << platform::show(x);
}

TEST(Instances, GenericRoundTrips) {
  for (DatatypeVariant v : datatypeVariants) expectRoundTrip(v);
  for (auto u : {D::UnspecifiedUnpackedness, D::NoUnpack, D::Unpack}) expectRoundTrip(u);
  for (auto s : {D::UnspecifiedStrictness, D::Lazy, D::Strict}) expectRoundTrip(s);
  // One value for each alternative, because each takes its own branch in the representation.
  for (const ConstructorVariant& c : {ConstructorVariant(D::NormalConstructor{}), ConstructorVariant(D::InfixConstructor{}),
                                      ConstructorVariant(D::RecordConstructor{names({"x"})})}) {
    expectRoundTrip(c);
  }
  expectRoundTrip(D::unpackedAnnot);
  expectRoundTrip(sampleCon("A"));
  expectRoundTrip(sampleInfo());
}

// ---- Generic data ----

TEST(DescriptionData, Descriptors) {
  const Constr c = platform::toConstr(D::NewtypeInstance);
  // Constructor indices start at 1, so the fourth variant has index 4.
  EXPECT_EQ(c.index(), 4);
  EXPECT_EQ(c.name(), "NewtypeInstance");
  const auto& type = platform::dataTypeOf(D::Datatype);
  EXPECT_EQ(type.name(), "Declshape.Datatype.DatatypeVariant");
  EXPECT_EQ(type.constructors().size(), 5u);
  EXPECT_EQ(&platform::dataTypeOf(D::TypeData), &type);  // one shared constant
  // The name list is a positional argument without a label, so the descriptor reports no fields
  // even though the constructor has one.
  EXPECT_TRUE(platform::toConstr(ConstructorVariant(D::RecordConstructor{names({"f"})})).fields().empty());
  EXPECT_EQ(platform::toConstr(D::isStrictAnnot).fields(), (std::vector<std::string>{"fieldUnpackedness", "fieldStrictness"}));
  EXPECT_EQ(platform::toConstr(sampleInfo()).fields(),
            (std::vector<std::string>{"datatypeContext", "datatypeName", "datatypeVars", "datatypeInstTypes",
                                      "datatypeVariant", "datatypeCons"}));
  EXPECT_EQ(platform::dataTypeOf(sampleCon("A")).name(), "Declshape.Datatype.ConstructorInfo");
  EXPECT_EQ(platform::typeRep<DatatypeInfo>().show(), "DatatypeInfo");
  EXPECT_EQ(platform::typeRep<DatatypeInfo>().tyCon().package(), "declshape");
  EXPECT_EQ(platform::typeRep<DatatypeInfo>().tyCon().module(), "Declshape.Datatype");
  // Type names are shown in the notation of the described language: a vector as a bracketed list
  // and the unit type as ().
  EXPECT_EQ(platform::typeRep<std::vector<th::TyVarBndr<Unit>>>().show(), "[TyVarBndr ()]");
  EXPECT_NE(platform::typeRep<D::Strictness>(), platform::typeRep<D::Unpackedness>());
  const auto cast = [](auto) { return 0; };
  // A description type has no type parameter to cast at, so the result is empty and the lambda's 0
  // never appears.
  EXPECT_EQ((Data<DatatypeInfo>::dataCast1<platform::Maybe_, int>(cast)), Maybe<int>());
  EXPECT_EQ((Data<D::Strictness>::dataCast2<platform::Either_<int>, int>(cast)), Maybe<int>());
}

TEST(DescriptionData, Unfolding) {
  const auto identity = [](auto constructor) { return constructor; };
  // Serves types whose constructors have no fields: if it were called, it would hand back the
  // builder unapplied.
  const auto noField = [](auto build, auto) { return build; };
  // Descriptors with indices 1 to 7 (and none) from the syntax tree's own data type.
  const auto& typeType = platform::dataTypeOf(th::Type(th::StarT{}));
  for (Int i = 1; i <= 5; ++i) {
    // Only the descriptor's index counts, not the type it comes from: index 1 gives the first
    // variant in the list, index 5 the last.
    EXPECT_EQ(Data<DatatypeVariant>::gunfold(noField, identity, typeType.constr(i)), datatypeVariants[i - 1]);
  }
  // An index past the end falls to the last alternative. Here 6 selects the fifth variant, and
  // below 9 selects the third unpackedness.
  EXPECT_EQ(Data<DatatypeVariant>::gunfold(noField, identity, typeType.constr(6)), D::TypeData);
  EXPECT_EQ(Data<D::Strictness>::gunfold(noField, identity, typeType.constr(2)), D::Lazy);
  EXPECT_EQ(Data<D::Unpackedness>::gunfold(noField, identity, typeType.constr(9)), D::Unpack);
  // The field argument is a tag that carries the type to supply. Name lists get a recognisable
  // value and other types a default one.
  const auto giveNames = [](auto build, auto field) {
    using F = typename decltype(field)::value_type;
    if constexpr (std::is_same_v<F, std::vector<Name>>) return std::move(build)(names({"k"}));
    else return std::move(build)(F{});
  };
  EXPECT_EQ(Data<ConstructorVariant>::gunfold(giveNames, identity, typeType.constr(7)),
            ConstructorVariant(D::RecordConstructor{names({"k"})}));
  // The infix constructor has no field, so the names are not asked for.
  EXPECT_EQ(Data<ConstructorVariant>::gunfold(giveNames, identity, typeType.constr(2)),
            ConstructorVariant(D::InfixConstructor{}));
  // The descriptor of a plain number has no constructor index, so types with several constructors
  // cannot choose one and raise a program error.
  const Constr primitive = platform::toConstr(Int(3));
  EXPECT_THROW(Data<DatatypeVariant>::gunfold(noField, identity, primitive), platform::ErrorCall);
  EXPECT_THROW(Data<ConstructorVariant>::gunfold(giveNames, identity, primitive), platform::ErrorCall);
  // One constructor: the descriptor is not looked at.
  const FieldStrictness built = Data<FieldStrictness>::gunfold(
      [](auto build, auto field) {
        using F = typename decltype(field)::value_type;
        // The two fields have different types, so the type alone tells which one is being filled.
        if constexpr (std::is_same_v<F, D::Unpackedness>) return std::move(build)(D::NoUnpack);
        else return std::move(build)(D::Lazy);
      },
      identity, primitive);
  EXPECT_EQ(built, (FieldStrictness{D::NoUnpack, D::Lazy}));
}

// A query naming each field's type by its representation.
const auto typeName = [](const auto& field) { return platform::typeRep<std::decay_t<decltype(field)>>().show(); };

TEST(DescriptionData, FoldsAndQueries) {
  // gfoldl rebuilds the value field by field.
  const DatatypeInfo info = sampleInfo();
  // The first function applies the partly built constructor to the next field, and the second
  // supplies the bare constructor to start from. Applying each field unchanged must give back an
  // equal value.
  const DatatypeInfo rebuilt = Data<DatatypeInfo>::gfoldl([](auto build, const auto& field) { return std::move(build)(field); },
                                                          [](auto constructor) { return constructor; }, info);
  EXPECT_EQ(rebuilt, info);
  EXPECT_EQ(Data<FieldStrictness>::gmapQ(typeName, D::isStrictAnnot), (std::vector<std::string>{"Unpackedness", "Strictness"}));
  // A constructor without fields gives an empty result, since the query is never applied.
  EXPECT_TRUE(Data<DatatypeVariant>::gmapQ(typeName, D::Newtype).empty());
  const std::vector<std::string> conFields = {"Name", "[TyVarBndr ()]", "[Type]", "[Type]", "[FieldStrictness]",
                                              "ConstructorVariant"};
  const ConstructorInfo constructor = sampleCon("A");
  EXPECT_EQ(Data<ConstructorInfo>::gmapQ(typeName, constructor), conFields);
  using Names = std::vector<std::string>;
  // The left fold visits the first field first, so appending keeps the field order.
  EXPECT_EQ(Data<ConstructorInfo>::gmapQl(
                [](Names acc, std::string x) {
                  acc.push_back(std::move(x));
                  return acc;
                },
                Names{}, typeName, constructor),
            conFields);
  // The right fold combines the last field first, so each result goes to the front to end in the
  // same order as above.
  EXPECT_EQ(Data<ConstructorInfo>::gmapQr(
                [](std::string x, Names acc) {
                  acc.insert(acc.begin(), std::move(x));
                  return acc;
                },
                Names{}, typeName, constructor),
            conFields);
  // Positions start at 0: with six fields, 5 is the last one and 6 is already out of range.
  EXPECT_EQ(Data<DatatypeInfo>::gmapQi(5, typeName, info), "[ConstructorInfo]");
  EXPECT_THROW(Data<DatatypeInfo>::gmapQi(6, typeName, info), platform::ErrorCall);
  // A record constructor has the single position 0, and a normal one has none, so even 0 fails
  // there.
  EXPECT_THROW(Data<ConstructorVariant>::gmapQi(1, typeName, ConstructorVariant(D::RecordConstructor{})), platform::ErrorCall);
  EXPECT_THROW(Data<ConstructorVariant>::gmapQi(0, typeName, ConstructorVariant(D::NormalConstructor{})), platform::ErrorCall);
  // gmapT reaches the name list of a record constructor.
  const auto renameAll = [](const auto& field) {
    using F = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<F, std::vector<Name>>) return names({"z"});
    else return field;
  };
  EXPECT_EQ(Data<ConstructorVariant>::gmapT(renameAll, ConstructorVariant(D::RecordConstructor{names({"a", "b"})})),
            ConstructorVariant(D::RecordConstructor{names({"z"})}));
}

TEST(DescriptionData, MonadicMaps) {
  const Type replacement = con("Replaced");
  // Succeeds only on lists of types.
  const auto onTypeLists = [&](const auto& field) -> Maybe<std::decay_t<decltype(field)>> {
    // In the sample this matches two fields, the context and the instance types, because a context
    // is itself a list of types.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::vector<Type>>) return std::vector<Type>{replacement};
    else return Nothing;
  };
  const DatatypeInfo info = sampleInfo();
  // Changes each field on which the function succeeds and keeps the others; a single success is
  // enough for the whole to succeed.
  const Maybe<DatatypeInfo> every = Data<DatatypeInfo>::gmapMp(onTypeLists, info);
  ASSERT_TRUE(every.has_value());
  EXPECT_EQ(every->datatypeContext, std::vector<Type>{replacement});
  EXPECT_EQ(every->datatypeInstTypes, std::vector<Type>{replacement});
  // Stops after the first success in field order: the context is replaced, while the instance
  // types would match too but stay as they were.
  const Maybe<DatatypeInfo> first = Data<DatatypeInfo>::gmapMo(onTypeLists, info);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->datatypeContext, std::vector<Type>{replacement});
  EXPECT_EQ(first->datatypeInstTypes, info.datatypeInstTypes);
  const auto never = [](const auto& field) -> Maybe<std::decay_t<decltype(field)>> { return Nothing; };
  EXPECT_FALSE(Data<DatatypeInfo>::gmapMp(never, info).has_value());
  EXPECT_FALSE(Data<DatatypeInfo>::gmapMo(never, info).has_value());
  const auto always = [](const auto& field) -> Maybe<std::decay_t<decltype(field)>> { return field; };
  // Without fields there is nothing to succeed on, so both variants fail even with a function that
  // never does. The plain monadic map below has no such demand and returns the value unchanged.
  EXPECT_FALSE(Data<ConstructorVariant>::gmapMp(always, ConstructorVariant(D::NormalConstructor{})).has_value());
  EXPECT_FALSE(Data<DatatypeVariant>::gmapMo(always, D::Newtype).has_value());
  EXPECT_EQ(Data<DatatypeVariant>::gmapM(always, D::Newtype), Maybe<DatatypeVariant>(D::Newtype));

  // In the list monad: every field of a FieldStrictness either changes or stays.
  const auto flip = [](const auto& field) -> platform::List<std::decay_t<decltype(field)>> {
    using F = std::decay_t<decltype(field)>;
    // Each field has one possible change, so the number of results comes from the choice between
    // changing and keeping it.
    if constexpr (std::is_same_v<F, D::Unpackedness>) return {D::Unpack};
    else return {D::Lazy};
  };
  const auto all = [](const platform::List<FieldStrictness>& xs) {
    std::vector<FieldStrictness> out;
    for (const FieldStrictness& x : xs) out.push_back(x);
    return out;
  };
  const FieldStrictness start = D::notStrictAnnot;
  // Two fields, each changed or kept, give four combinations. The one with both kept is dropped
  // because nothing succeeded, and the changed alternative comes first for each field, which fixes
  // the order of the remaining three.
  EXPECT_EQ(all(Data<FieldStrictness>::gmapMp(flip, start)),
            (std::vector<FieldStrictness>{{D::Unpack, D::Lazy}, {D::Unpack, D::UnspecifiedStrictness},
                                          {D::UnspecifiedUnpackedness, D::Lazy}}));
  // Exactly one field changes per result, so the combination with both changed is missing here.
  EXPECT_EQ(all(Data<FieldStrictness>::gmapMo(flip, start)),
            (std::vector<FieldStrictness>{{D::Unpack, D::UnspecifiedStrictness}, {D::UnspecifiedUnpackedness, D::Lazy}}));
}

}  // namespace instances_test
}  // namespace declshape_test
