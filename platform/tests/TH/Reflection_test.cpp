// Generic data of vectors (as lists) and of the syntax tree's names, types and binders.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/Reflection/Derive.hpp"
#include "platform/TH/Reflection.hpp"

namespace platform::th_reflection_test {

// Takes a field of whatever type it is handed, because the fields of one value differ in type. It
// returns a string for all of them, so a gmapQ call over it yields a plain vector of names.
const auto constructorName = [](const auto& field) { return toConstr(field).name(); };

TEST(VectorRecords, ShowAndReflectAsLists) {
  EXPECT_EQ(show(std::vector<Int>{1, -2}), "[1,-2]");
  std::string out;
  showsPrec(11, std::vector<Int>{}, out);
  EXPECT_EQ(out, "[]");
  EXPECT_EQ(typeRep<std::vector<Int>>(), typeRep<List<Int>>());
  const std::vector<Int> xs{1, 2, 3};
  EXPECT_EQ(dataTypeOf(xs).name(), "platform.List.[]");
  EXPECT_EQ(toConstr(xs).name(), ":");
  EXPECT_EQ(toConstr(std::vector<Int>{}).name(), "[]");
  // A non-empty vector is seen as a cons cell, so the query visits two fields, the head 1 and the
  // tail [2,3], and not three elements.
  EXPECT_EQ(Data<std::vector<Int>>::gmapQ([](const auto& field) { return show(field); }, xs),
            (std::vector<std::string>{"1", "[2,3]"}));
  // gmapT goes one level deep. The head 1 becomes 10, while 2 and 3 arrive together as one tail
  // field and stay as they are.
  const std::vector<Int> doubled = Data<std::vector<Int>>::gmapT(
      [](const auto& field) {
        // The lambda is instantiated for the tail's type too, where field * 10 would not compile,
        // so the choice has to be made at compile time.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Int>) return Int(field * 10);
        else return field;
      },
      xs);
  EXPECT_EQ(doubled, (std::vector<Int>{10, 2, 3}));
  // xs supplies only its constructor ":", not its elements. The last function starts from that
  // constructor, and the first runs once for each of its two fields, giving 7 as head and a tail
  // holding just 8.
  const auto rebuilt = Data<std::vector<Int>>::gunfold(
      [](auto build, auto field) {
        using F = typename decltype(field)::value_type;
        if constexpr (std::is_same_v<F, Int>) return std::move(build)(Int(7));
        else return std::move(build)(F{8});
      },
      [](auto constructor) { return constructor; }, toConstr(xs));
  EXPECT_EQ(rebuilt, (std::vector<Int>{7, 8}));
}

TEST(SyntaxTreeRecords, DescribeNamesTypesAndBinders) {
  const th::Type type = th::AppT{th::ConT{th::mkNameG_tc("p", "M", "T")}, th::VarT{th::mkNameU("a", 3)}};
  EXPECT_EQ(dataTypeOf(type).name(), "platform.TH.Syntax.Type");
  EXPECT_EQ(toConstr(type).name(), "AppT");
  // This index counts from one, whereas index() on the tree node itself counts from zero and gives
  // 2 for AppT.
  EXPECT_EQ(toConstr(type).index(), 3);
  EXPECT_EQ(dataTypeOf(type).constructors().size(), 22u);
  EXPECT_EQ(Data<th::Type>::gmapQ(constructorName, type), (std::vector<std::string>{"ConT", "VarT"}));
  EXPECT_EQ(Data<th::Type>::gmapQ(constructorName, th::Type(th::StarT{})), std::vector<std::string>{});
  const th::Name name = th::mkNameG_tc("p", "M", "T");
  // The base text is a string and so a list of characters; being non-empty, it reports ":". The
  // flavour follows as the second field.
  EXPECT_EQ(Data<th::Name>::gmapQ(constructorName, name), (std::vector<std::string>{":", "NameG"}));
  EXPECT_EQ(Data<th::NameFlavour>::gmapQ(constructorName, name.flavour()),
            (std::vector<std::string>{"TcClsName", ":", ":"}));
  const th::TyVarBndr<Unit> binder = th::KindedTV<Unit>{th::mkName("k"), unit, th::StarT{}};
  EXPECT_EQ(toConstr(binder).name(), "KindedTV");
  EXPECT_EQ(typeRep<th::TyVarBndr<Unit>>().show(), "TyVarBndr ()");
  EXPECT_EQ(typeRep<th::Name>().tyCon().module(), "platform.TH.Name");
  // A generic identity rebuilds every value.
  const auto same = [](const auto& field) { return field; };
  EXPECT_EQ(Data<th::Type>::gmapT(same, type), type);
  EXPECT_EQ(Data<th::Name>::gmapT(same, name), name);
  EXPECT_EQ(Data<th::TyVarBndr<Unit>>::gmapT(same, binder), binder);
  const th::Type forall = th::ForallT{{th::PlainTV<th::Specificity>{th::mkName("a"), th::InferredSpec}}, {type}, type};
  EXPECT_EQ(Data<th::Type>::gmapT(same, forall), forall);
  // The binder list and the context list each count as a single field, whatever their length, and
  // the body comes last.
  EXPECT_EQ(Data<th::Type>::gmapQ(constructorName, forall), (std::vector<std::string>{":", ":", "AppT"}));
}

}  // namespace platform::th_reflection_test
