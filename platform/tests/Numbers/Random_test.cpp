// Pure and stateful random generation.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Interfaces/Functor.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Numbers/Random.hpp"

namespace random_test {

using platform::Int;
using platform::SplitMix64;

// A draw that counts how often the generator was asked, to check that lists draw lazily.
struct Die {
  int face;
  friend bool operator==(const Die&, const Die&) = default;
};

// Shared by the tests of this program and never reset on its own, so a test that reads it sets it
// to 0 first.
int drawsMade = 0;

}  // namespace random_test

// Supplies only the two single draws; the lazy lists randoms and randomRs used below come from
// RandomDefaults.
template <>
struct platform::Random<random_test::Die>
    : platform::RandomDefaults<platform::Random<random_test::Die>, random_test::Die> {
  using Die = random_test::Die;
  template <RandomGen G>
  static std::pair<Die, G> randomR(std::pair<Die, Die> range, const G& g) {
    // random goes through randomR, so counting here alone counts each draw once.
    ++random_test::drawsMade;
    auto [word, next] = g.genWord64();
    // Both ends are included and must come in ascending order: for faces 1 to 6 the span is 6,
    // word % 6 is 0 to 5, and the face is 1 to 6.
    const auto span = static_cast<std::uint64_t>(range.second.face - range.first.face + 1);
    return {Die{range.first.face + static_cast<int>(word % span)}, next};
  }
  template <RandomGen G>
  static std::pair<Die, G> random(const G& g) {
    return randomR({Die{1}, Die{6}}, g);
  }
};

template <>
struct platform::Uniform<random_test::Die> {
  using Die = random_test::Die;
  template <StatefulGen G>
  static auto uniformM(G& g) {
    // The word arrives inside the generator's monad, so it is mapped there; for StateGen that
    // monad is Identity, which the test unwraps with runIdentity.
    return Functor<typename G::Monad>::fmap(
        [](std::uint64_t word) { return Die{1 + static_cast<int>(word % 6)}; }, g.uniformWord64());
  }
};

namespace random_test {

static_assert(platform::RandomGen<SplitMix64>);
static_assert(platform::StatefulGen<platform::StateGen<SplitMix64>>);

TEST(SplitMix64, GivesTheReferenceSequence) {
  // The published SplitMix64 outputs for the seed 0.
  const std::array<std::uint64_t, 3> expected{0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL};
  SplitMix64 g(0);
  for (std::uint64_t word : expected) {
    auto [drawn, next] = g.genWord64();
    EXPECT_EQ(drawn, word);
    // Drawing leaves g as it was; without this assignment each round would give the first word
    // again.
    g = next;
  }
}

RC_GTEST_PROP(SplitMix64, OneStateAlwaysGivesOneDraw, (std::uint64_t seed)) {
  const SplitMix64 g(seed);
  RC_ASSERT(g.genWord64() == g.genWord64());
  RC_ASSERT(g == SplitMix64(seed));
  RC_ASSERT(!(g.genWord64().second == g));
}

TEST(Random, ListsThreadTheGeneratorAndDrawOnDemand) {
  const SplitMix64 g(42);
  drawsMade = 0;
  const platform::List<Die> dice = platform::Random<Die>::randoms(g);
  // Must come before the loop and the take below, which both raise the counter.
  EXPECT_EQ(drawsMade, 1);  // the first element only
  std::vector<Die> expected;
  SplitMix64 state = g;
  for (int i = 0; i < 5; ++i) {
    auto [die, next] = platform::Random<Die>::random(state);
    expected.push_back(die);
    state = next;
  }
  EXPECT_EQ(platform::toVector(platform::take(5, dice)), expected);

  const platform::List<Die> low = platform::Random<Die>::randomRs({Die{1}, Die{2}}, g);
  for (const Die& die : platform::toVector(platform::take(50, low))) EXPECT_TRUE(die.face == 1 || die.face == 2);
}

TEST(StateGen, DrawsAsThePureGeneratorAndKeepsTheFinalState) {
  const SplitMix64 g(7);
  // Both draws go through the same gen by reference, so the second continues from the state the
  // first left behind.
  auto [dice, final] = platform::runStateGen(g, [](platform::StateGen<SplitMix64>& gen) {
    const Die first = platform::Uniform<Die>::uniformM(gen).runIdentity;
    const Die second = platform::Uniform<Die>::uniformM(gen).runIdentity;
    return platform::Identity<std::pair<Die, Die>>{{first, second}};
  });
  const auto [w1, g1] = g.genWord64();
  const auto [w2, g2] = g1.genWord64();
  EXPECT_EQ(dice.first, Die{1 + static_cast<int>(w1 % 6)});
  EXPECT_EQ(dice.second, Die{1 + static_cast<int>(w2 % 6)});
  // Equal only if the two draws took exactly two generator steps.
  EXPECT_EQ(final, g2);
}

}  // namespace random_test
