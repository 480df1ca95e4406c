// Generic data and deep evaluation of decimal numbers.
#include <gtest/gtest.h>

#include "Data/Exactdec.hpp"
#include "TestSupport.hpp"

namespace reflection_test {

using namespace Data::Exactdec;
using exactdec_test::fields;
using exactdec_test::number;

TEST(Reflection, DescriptorsNameTheConstructorAndItsFields) {
  const platform::Constr c = platform::toConstr(number(15, -1));
  EXPECT_EQ(c.name(), "Scientific");
  EXPECT_EQ(c.index(), 1);
  EXPECT_EQ(c.fields(), (std::vector<std::string>{"coefficient", "base10Exponent"}));
  EXPECT_EQ(platform::dataTypeOf(number(15, -1)).name(), "Data.Exactdec.Scientific");
}

TEST(Reflection, TraversalsSeeTheStoredFields) {
  using D = platform::Data<Scientific>;
  // Generic because the two fields differ in type, Integer and Int. Precedence 0 keeps -2 free of
  // parentheses.
  const auto asText = [](const auto& field) {
    std::string out;
    platform::showsPrec(0, field, out);
    return out;
  };
  EXPECT_EQ(D::gmapQ(asText, number(150, -2)), (std::vector<std::string>{"150", "-2"}));
  EXPECT_EQ(D::gmapQi(1, asText, number(150, -2)), "-2");
  // Field indices count from 0, so 2 is one past the exponent and must raise.
  EXPECT_THROW(D::gmapQi(2, asText, number(150, -2)), platform::ErrorCall);
  // GMP's sum of two Integers is an expression object, so the cast turns it back into the field's
  // own type.
  const auto doubled = D::gmapT([](const auto& field) { return std::decay_t<decltype(field)>(field + field); }, number(15, -1));
  EXPECT_EQ(fields(doubled), fields(number(30, -2)));
  // Passes by returning: forcing both fields must not throw.
  platform::rnf(number(1, 2));
}

}  // namespace reflection_test
