// A million layers: folds, unfolds, equality, ordering, printing, hashing, deep evaluation and
// release go as deep as the value. One deep walk or two per test, to keep each test short.
#include <gtest/gtest.h>

#include "testing/SmallStack.hpp"

#include <string>

#include "Knotwork.hpp"
#include "Values.hpp"

namespace knotwork_test::deep_test {

using Knotwork::Mu;
using Knotwork::Nu;

constexpr Int deep = 1'000'000;
// Reading a layer takes two levels of nesting, about 3 KB of stack in all: fewer layers.
constexpr Int readLayers = 100'000;

Nat unfoldedNat(Int n) { return Knotwork::unfoldFix<Maybe_>(countDown)(n); }

TEST(Deep, FoldFix) { EXPECT_EQ(Knotwork::foldFix<Maybe_>(toInt)(nat(deep)), deep); }

TEST(Deep, Refold) { EXPECT_EQ(Knotwork::refold<Maybe_>(toInt, countDown)(deep), deep); }

TEST(Deep, FoldFixM) {
  const auto increment = [](const Maybe<Int>& layer) { return Maybe<Int>(layer ? *layer + 1 : 0); };
  EXPECT_EQ(Knotwork::foldFixM<Maybe_>(increment)(unfoldedNat(deep)), Maybe<Int>(deep));
}

TEST(Deep, EqualityAndOrdering) {
  const Nat built = nat(deep);
  EXPECT_EQ(built, unfoldedNat(deep));
  EXPECT_EQ(platform::compare(built, unfoldedNat(deep + 1)), platform::Ordering::LT);
}

TEST(Deep, HashingAndDeepEvaluation) {
  const Nat unfolded = unfoldedNat(deep);
  platform::rnf(unfolded);
  EXPECT_EQ(platform::hash(unfolded), platform::hash(nat(deep)));
}

TEST(Deep, Printing) {
  const std::string text = platform::show(nat(deep));
  ASSERT_EQ(text.size(), std::size_t(deep) * 13 + 11);  // "Fix (Just (" and "))" per layer
  EXPECT_EQ(text.substr(text.size() - deep * 2 - 11, 13), "Fix Nothing))");
}

// Printed text as deep as the value reads back, on a small stack too.
TEST(Deep, ReadsBackWhatItPrints) {
  testing_support::runOnSmallStack([] {
    const Nat value = nat(readLayers);
    const Maybe<Nat> back = platform::readMaybe<Nat>(platform::show(value));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Knotwork::foldFix<Maybe_>(toInt)(*back), readLayers);
    EXPECT_EQ(*back, value);
  });
}

TEST(Deep, FoldMu) { EXPECT_EQ(Knotwork::foldMu(toInt, Knotwork::unfoldMu<Maybe_>(countDown, deep)), deep); }

TEST(Deep, FoldNu) { EXPECT_EQ(Knotwork::foldNu(toInt, Knotwork::unfoldNu<Maybe_>(countDown, deep)), deep); }

TEST(Deep, MuEquality) {
  EXPECT_TRUE(platform::eq(Knotwork::unfoldMu<Maybe_>(countDown, deep), Knotwork::unfoldMu<Maybe_>(countDown, deep)));
}

TEST(Deep, NuEquality) {
  EXPECT_TRUE(platform::eq(Knotwork::unfoldNu<Maybe_>(countDown, deep), Knotwork::unfoldNu<Maybe_>(countDown, deep)));
}

TEST(Deep, ReleasedInALoop) {
  // Evaluated layers, unevaluated ones, and a rose tree a million levels deep.
  Nat unfolded = unfoldedNat(deep);
  platform::rnf(unfolded);
  unfolded = zero();
  Rose tree = rose({});
  for (Int i = 0; i < deep; ++i) tree = rose({tree});
}

}  // namespace knotwork_test::deep_test
