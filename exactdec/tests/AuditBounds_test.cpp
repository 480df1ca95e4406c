// Conversion to a bounded type of the caller's: its records are consulted only as needed.
#include <gtest/gtest.h>

#include "Data/Exactdec.hpp"
#include "TestSupport.hpp"

namespace audit_bounds_test {

// An integral type bounded by ±10^400, so exponents above 324 reach the range check.
struct Wide {
  platform::Integer value;
  bool operator==(const Wide&) const = default;
};

int minBoundCalls = 0;
int maxBoundCalls = 0;

}  // namespace audit_bounds_test

namespace platform {

template <>
struct Num<audit_bounds_test::Wide> {
  static audit_bounds_test::Wide mul(const audit_bounds_test::Wide& a, const audit_bounds_test::Wide& b) { return {a.value * b.value}; }
  static audit_bounds_test::Wide fromInteger(const Integer& n) { return {n}; }
};

template <>
struct Integral<audit_bounds_test::Wide> {
  static Integer toInteger(const audit_bounds_test::Wide& w) { return w.value; }
};

template <>
struct Bounded<audit_bounds_test::Wide> {
  static audit_bounds_test::Wide minBound() {
    ++audit_bounds_test::minBoundCalls;
    return {-Utils::magnitude<Integer>(400)};
  }
  static audit_bounds_test::Wide maxBound() {
    ++audit_bounds_test::maxBoundCalls;
    return {Utils::magnitude<Integer>(400)};
  }
};

}  // namespace platform

namespace audit_bounds_test {

using Data::Exactdec::Scientific;
using exactdec_test::number;
using platform::Maybe;

TEST(AuditBounds, EachBoundIsTakenAtMostOncePerCall) {
  struct Case {
    Scientific x;
    bool found;
    int minCalls;
    int maxCalls;
  };
  const Case cases[] = {
      {number(1, 330), true, 1, 1},    // the exponent guard needs both bounds, the range check reuses them
      {number(-2, 400), false, 1, 1},  // below the lower bound
      {number(1, 401), false, 1, 1},   // decided by the guard
      {number(5, 0), true, 1, 1},
      {number(15, -1), false, 0, 0},   // a fraction needs no bound
  };
  for (const Case& c : cases) {
    minBoundCalls = 0;
    maxBoundCalls = 0;
    const Maybe<Wide> result = Data::Exactdec::toBoundedInteger<Wide>(c.x);
    EXPECT_EQ(result.has_value(), c.found) << platform::show(c.x);
    if (result) {
      EXPECT_EQ(platform::Rational(result->value), Data::Exactdec::toRational(c.x)) << platform::show(c.x);
    }
    EXPECT_EQ(minBoundCalls, c.minCalls) << platform::show(c.x);
    EXPECT_EQ(maxBoundCalls, c.maxCalls) << platform::show(c.x);
  }
}

}  // namespace audit_bounds_test
