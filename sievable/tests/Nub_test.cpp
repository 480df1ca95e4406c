// De-duplication against set models, the BoolPair functor, a seen key not admitted twice, and a
// long list on a small stack.
#include "Sievable.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Interfaces/Hashable.hpp"
#include "testing/SmallStack.hpp"

namespace sievable_test::nub_test {

// A key whose hash has only three values, so that most keys share their hash with others.
struct Weak {
  int value;
  friend bool operator==(Weak, Weak) = default;
  friend auto operator<=>(Weak, Weak) = default;
};

}  // namespace sievable_test::nub_test

template <>
struct platform::Hashable<sievable_test::nub_test::Weak> {
  using Eq = platform::Eq<sievable_test::nub_test::Weak>;
  static Int hashWithSalt(Int, const sievable_test::nub_test::Weak& k) { return hash(k); }
  static Int hash(const sievable_test::nub_test::Weak& k) { return k.value % 3; }
};

namespace sievable_test::nub_test {

using platform::Int;
using platform::List;
using platform::Maybe;

// The elements whose key was not seen before, first to last, with the key's set S.
template <class S, class KeyOf>
std::vector<int> firstOfEachKey(const std::vector<int>& elements, const KeyOf& keyOf) {
  S seen;
  std::vector<int> kept;
  for (int x : elements) {
    if (seen.insert(keyOf(x)).second) kept.push_back(x);
  }
  return kept;
}

RC_GTEST_PROP(Nub, KeepsTheFirstElementOfEachKey, (const std::vector<int>& elements)) {
  const List<int> xs = platform::fromVector(elements);
  const auto itself = [](int x) { return x; };
  const auto byTens = [](int x) { return x / 10; };
  const auto weak = [](int x) { return Weak{x / 2}; };
  RC_ASSERT(platform::toVector(Sievable::ordNub(xs)) == (firstOfEachKey<std::set<int>>(elements, itself)));
  RC_ASSERT(platform::toVector(Sievable::hashNub(xs)) == (firstOfEachKey<std::unordered_set<int>>(elements, itself)));
  RC_ASSERT(platform::toVector(Sievable::ordNubOn(byTens, xs)) == (firstOfEachKey<std::set<int>>(elements, byTens)));
  RC_ASSERT(platform::toVector(Sievable::hashNubOn(byTens, xs)) == (firstOfEachKey<std::unordered_set<int>>(elements, byTens)));
  // Colliding keys: equal hashes, told apart by equality.
  RC_ASSERT(platform::toVector(Sievable::hashNubOn(weak, xs)) == (firstOfEachKey<std::set<Weak>>(elements, weak)));
  RC_ASSERT(platform::toVector(Sievable::ordNubOn(weak, xs)) == (firstOfEachKey<std::set<Weak>>(elements, weak)));
}

TEST(Nub, KeepsTheInputsOwnValuesInTheOrderOfTheContainersWitherM) {
  using Shared = std::shared_ptr<int>;
  const List<Shared> shared{std::make_shared<int>(1), std::make_shared<int>(1), std::make_shared<int>(2)};
  const auto value = [](const Shared& p) { return *p; };
  const std::vector<Shared> input = platform::toVector(shared);
  for (const auto& kept : {platform::toVector(Sievable::ordNubOn(value, shared)), platform::toVector(Sievable::hashNubOn(value, shared))}) {
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].get(), input[0].get());
    EXPECT_EQ(kept[1].get(), input[2].get());
  }
  EXPECT_TRUE(Sievable::ordNub(List<int>()).null());
  EXPECT_TRUE(Sievable::hashNub(List<int>()).null());

  // A Reverse's witherM visits the last element first, so of equal elements the last stays.
  const platform::Reverse<platform::List_, int> reversed{List<int>{1, 2, 1, 3, 2}};
  EXPECT_EQ(platform::toVector(Sievable::hashNub(reversed).getReverse), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(platform::toVector(Sievable::ordNub(reversed).getReverse), (std::vector<int>{1, 3, 2}));
  // Other containers: a Maybe, and a MaybeT whose dropped positions stay as Nothing.
  EXPECT_EQ(Sievable::hashNub(Maybe<int>(4)), Maybe<int>(4));
  const platform::MaybeT<platform::List_, int> cells{List<Maybe<int>>{Maybe<int>(5), platform::Nothing, Maybe<int>(5)}};
  EXPECT_EQ(platform::toVector(Sievable::ordNub(cells).runMaybeT), (std::vector<Maybe<int>>{Maybe<int>(5), platform::Nothing, platform::Nothing}));
}

// 1, 2, 3, 4, 5, 1, 2, … from x, one cell per demand, counted in `*built`; a cell past `limit`
// throws, so a de-duplication that walks too far fails instead of running on.
List<int> countedCycle(int x, std::shared_ptr<int> built, int limit) {
  return List<int>::cons(x, platform::Lazy<List<int>>::defer([x, built, limit] {
    if (++*built > limit) throw std::runtime_error("walked past the limit");
    return countedCycle(x % 5 + 1, built, limit);
  }));
}

TEST(Nub, AListGivesItsFirstOccurrencesOnDemand) {
  const auto itself = [](int x) { return x; };
  const auto firstFive = [](const List<int>& xs) { return platform::toVector(platform::take(5, xs)); };
  const std::vector<int> oneToFive{1, 2, 3, 4, 5};
  auto built = std::make_shared<int>(0);
  EXPECT_EQ(firstFive(Sievable::ordNub(countedCycle(1, built, 100))), oneToFive);
  EXPECT_EQ(firstFive(Sievable::hashNub(countedCycle(1, built, 100))), oneToFive);
  EXPECT_EQ(firstFive(Sievable::ordNubOn(itself, countedCycle(1, built, 100))), oneToFive);
  EXPECT_EQ(firstFive(Sievable::hashNubOn(itself, countedCycle(1, built, 100))), oneToFive);
  EXPECT_LT(*built, 100);
  // Nothing past the element asked for: the key function sees only the elements walked.
  int keyed = 0;
  const auto counting = [&keyed](int x) {
    ++keyed;
    return x;
  };
  const List<int> kept = Sievable::ordNubOn(counting, countedCycle(1, std::make_shared<int>(0), 100));
  EXPECT_EQ(kept.head(), 1);
  EXPECT_EQ(keyed, 1);
}

TEST(Nub, BoolPairMapsItsValueOnDemandAndKeepsItsFlag) {
  const Sievable::BoolPair<int> pair{true, platform::Lazy<int>(2)};
  const auto mapped = platform::Functor<Sievable::BoolPair_>::fmap([](int) -> int { throw std::logic_error("forced"); }, pair);
  EXPECT_TRUE(mapped.flag);
  EXPECT_THROW(mapped.value.force(), std::logic_error);
  const auto replaced = platform::Functor<Sievable::BoolPair_>::replace(std::string("x"), pair);
  EXPECT_TRUE(replaced.flag);
  EXPECT_EQ(replaced.value.force(), "x");
}

TEST(Nub, AKeyAlreadySeenIsNotAdmittedAgain) {
  using Seen = Sievable::detail::SeenHashes<int>;
  const platform::Maybe<Seen> once = Sievable::detail::admitHashed(7, Seen());
  ASSERT_TRUE(once.has_value());
  EXPECT_EQ(Daru::VovoRuz::Ezurezez::size(*once), 1);
  EXPECT_FALSE(Sievable::detail::admitHashed(7, *once).has_value());
  EXPECT_EQ(Daru::VovoRuz::Ezurezez::size(*Sievable::detail::admitHashed(8, *once)), 2);
}

TEST(Nub, ALongListWithoutExhaustingTheStack) {
  testing_support::runOnSmallStack([] {
    constexpr Int length = 200'000;
    const List<Int> xs = platform::take(length, platform::iterate([](Int x) { return x + 1; }, Int{0}));
    const auto halved = [](Int x) { return x / 2; };
    EXPECT_EQ(platform::length(Sievable::ordNubOn(halved, xs)), length / 2);
    EXPECT_EQ(platform::length(Sievable::hashNubOn(halved, xs)), length / 2);
  });
}

}  // namespace sievable_test::nub_test
