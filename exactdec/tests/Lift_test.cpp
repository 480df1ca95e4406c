// Lifting decimal numbers into expressions that rebuild them.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Data/Exactdec.hpp"
#include "TestSupport.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/RecordingQuasi.hpp"
#include "testing/CountingQuote.hpp"

namespace lift_test {

using namespace platform::th;
using Data::Exactdec::Scientific;
using exactdec_test::fields;
using exactdec_test::number;
using platform::Int;
using platform::Integer;


// Package, module and base name must all agree with what lifting produces, since both splice and
// the expected expressions compare against this name.
const Name scientificName = mkNameG_d("exactdec", "Data.Exactdec", "Scientific");

// A negative number stays a single literal holding its sign, with no negation applied around it.
Exp literal(const Integer& n) { return LitE{IntegerL{n}}; }

// What splicing the expression yields, for the one shape lifting makes: the constructor applied
// to two integer literals, the second within an Int's range.
Scientific splice(const Exp& e) {
  // Application takes one argument at a time, so the tree is ((constructor coefficient) exponent):
  // the outer node holds the exponent and the inner one the coefficient. Each lookup yields null
  // once an earlier one has, which leaves a single check for the whole shape.
  const auto* outer = e.get_if<AppE>();
  const auto* inner = outer ? outer->function.get_if<AppE>() : nullptr;
  const auto* constructor = inner ? inner->function.get_if<ConE>() : nullptr;
  const auto* coefficient = inner ? inner->argument.get_if<LitE>() : nullptr;
  const auto* exponent = outer ? outer->argument.get_if<LitE>() : nullptr;
  if (!constructor || constructor->name != scientificName || !coefficient || !exponent)
    throw std::runtime_error("not a constructor application: " + pprint(e));
  // std::get throws if the literal is of another kind, so a non-integer literal also fails the
  // test instead of being converted.
  const Integer& c = std::get<IntegerL>(coefficient->literal).value;
  const Integer& x = std::get<IntegerL>(exponent->literal).value;
  // Must come before get_si, which would silently cut a larger value down to its low bits.
  if (!x.fits_slong_p()) throw std::runtime_error("exponent literal out of range: " + pprint(e));
  return Scientific(c, x.get_si());
}

TEST(Lift, TheConstructorAppliedToTheStoredFields) {
  const Int smallest = std::numeric_limits<Int>::min();
  struct Case {
    Scientific number;
    std::string printed;
  };
  // The first two rows are both 1.5 yet must print differently, and zero keeps its exponent 7:
  // lifting does not normalize. Negative arguments are printed in parentheses, and the last row
  // pairs a coefficient beyond 64 bits with the smallest exponent.
  const std::vector<Case> cases = {
      {number(1500, -3), "Data.Exactdec.Scientific 1500 (-3)"},
      {number(15, -1), "Data.Exactdec.Scientific 15 (-1)"},
      {number(0, 0), "Data.Exactdec.Scientific 0 0"},
      {number(0, 7), "Data.Exactdec.Scientific 0 7"},
      {number(-42, 3), "Data.Exactdec.Scientific (-42) 3"},
      {number("-123456789012345678901234567890", smallest),
       "Data.Exactdec.Scientific (-123456789012345678901234567890) (-9223372036854775808)"},
  };
  for (const Case& c : cases) {
    // A new quote for each case keeps its count tied to that one lift.
    testing_support::CountingQuote quote;
    const Exp e = lift(c.number).run(quote);
    const Exp expected =
        AppE{AppE{ConE{scientificName}, literal(c.number.coefficient())}, literal(Integer(c.number.base10Exponent()))};
    EXPECT_EQ(e, expected) << c.printed;
    EXPECT_EQ(pprint(e), c.printed);
    EXPECT_EQ(quote.count, 0u) << "lifting makes no fresh names";
  }
}

TEST(Lift, TheConstructorNameIsGlobal) {
  testing_support::CountingQuote quote;
  const Exp e = lift(number(1, 0)).run(quote);
  // Follows the function side through both applications down to the constructor. The reference
  // points into e, which has to stay alive for the checks below.
  const Name& name = e.get_if<AppE>()->function.get_if<AppE>()->function.get_if<ConE>()->name;
  EXPECT_EQ(nameSpace(name), platform::Just(DataName));
  EXPECT_EQ(namePackage(name), platform::Just(std::string("exactdec")));
  EXPECT_EQ(nameModule(name), platform::Just(std::string("Data.Exactdec")));
  EXPECT_EQ(nameBase(name), "Scientific");
}

TEST(Lift, TypedLiftingGivesTheSameExpressionAndRunsInQ) {
  InMemoryQuasi quasi({});
  RecordingQuasi recording(quasi);
  const Scientific x = number(1500, -3);
  const Q<Exp> untyped = lift(x);
  const Code<Quasi, Scientific> typed = liftTyped(x);
  // Both forms run against the same recorder, so the empty call list checked next covers the typed
  // and the untyped lift together.
  EXPECT_EQ(unTypeCode(typed).run(recording), untyped.run(recording));
  EXPECT_TRUE(recording.calls().empty()) << "lifting calls nothing of the compile-time interface";
}

// Fields are compared rather than values, so a lift that rescaled the number, say 1500 with -3
// into 15 with -1, would fail here.
RC_GTEST_PROP(Lift, SplicingRebuildsTheSameFields, ()) {
  const Scientific x = exactdec_test::genScientific();
  testing_support::CountingQuote quote;
  RC_ASSERT(fields(splice(lift(x).run(quote))) == fields(x));
  RC_ASSERT(fields(splice(unTypeCode(liftTyped(x)).run(quote))) == fields(x));
}

}  // namespace lift_test
