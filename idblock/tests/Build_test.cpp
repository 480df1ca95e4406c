// Building identifiers: byte feeding, version and variant stamping, and random generation.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Data/Idblock.hpp"
#include "Data/Idblock/Internal.hpp"
#include "Data/Idblock/Internal/Builder.hpp"
#include "platform/Error.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Numbers/Random.hpp"

namespace build_test {

using namespace Data::Idblock;
using Data::Idblock::Internal::ThreeByte;
using Data::Idblock::Internal::Builder::ConsumesBytes;
using Data::Idblock::Internal::Builder::feed;
using Data::Idblock::Internal::Builder::takeBytes;
using platform::Int;
using platform::SplitMix64;

// The sixteen bytes all differ, so a swapped, lost or repeated byte changes the result.
constexpr UUID example{0x0123456789abcdefULL, 0xfedcba9876543210ULL};

// Hands back its N bytes unchanged in the order they arrived, so a test sees exactly what feed
// delivered.
template <std::size_t N>
constexpr auto collect() {
  return takeBytes<N>([](const std::array<std::uint8_t, N>& bytes) { return std::vector<std::uint8_t>(bytes.begin(), bytes.end()); });
}

// ---- Byte feeding ----

TEST(Feeding, EverySourceFeedsItsBytesMostSignificantFirst) {
  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(feed(collect<8>(), std::uint64_t{0x0123456789abcdefULL}),
            (Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}));
  EXPECT_EQ(feed(collect<4>(), std::uint32_t{0xdeadbeef}), (Bytes{0xde, 0xad, 0xbe, 0xef}));
  EXPECT_EQ(feed(collect<2>(), std::uint16_t{0xbeef}), (Bytes{0xbe, 0xef}));
  EXPECT_EQ(feed(collect<1>(), std::uint8_t{0x7f}), (Bytes{0x7f}));
  EXPECT_EQ(feed(collect<4>(), Int{-1}), (Bytes{0xff, 0xff, 0xff, 0xff}));
  // Only the low 32 bits of an Int are fed; 0x11223344 is lost.
  EXPECT_EQ(feed(collect<4>(), Int{0x1122334455667788}), (Bytes{0x55, 0x66, 0x77, 0x88}));
  EXPECT_EQ(feed(collect<3>(), ThreeByte{0x12345678}), (Bytes{0x34, 0x56, 0x78}));
  // -2 in two's complement ends in fffffe, and those three bytes are what is fed.
  EXPECT_EQ(feed(collect<3>(), ThreeByte{-2}), (Bytes{0xff, 0xff, 0xfe}));
  // Chained feeds fill one consumer from several sources.
  EXPECT_EQ(feed(feed(feed(collect<7>(), std::uint16_t{0x0102}), ThreeByte{0x030405}), std::uint16_t{0x0607}),
            (Bytes{1, 2, 3, 4, 5, 6, 7}));
}

// Turns a call that does not compile into the value false, which lets the assertions below demand
// a refusal.
template <class C, class S>
concept Feeds = requires(C consumer, S source) { feed(consumer, source); };

// A wrong total does not compile: too many bytes for the consumer, or a value that is no consumer.
static_assert(Feeds<decltype(collect<8>()), std::uint64_t>);
static_assert(!Feeds<decltype(collect<7>()), std::uint64_t>);
static_assert(!Feeds<UUID, std::uint8_t>);
// Eight of the sixteen bytes are taken, so three more still fit.
static_assert(Feeds<decltype(feed(buildFromBytes(4), std::uint64_t{})), ThreeByte>);
static_assert(!Feeds<decltype(feed(feed(buildFromBytes(4), std::uint64_t{}), std::uint64_t{})), std::uint8_t>);
static_assert(ConsumesBytes<decltype(buildFromBytes(4)), 16> && !ConsumesBytes<decltype(buildFromBytes(4)), 17>);
// Fewer than sixteen bytes leave a consumer, not a UUID.
static_assert(!std::is_same_v<decltype(feed(buildFromBytes(4), std::uint64_t{})), UUID>);
static_assert(std::is_same_v<decltype(feed(feed(buildFromBytes(4), std::uint64_t{}), std::uint64_t{})), UUID>);

// ---- Version and variant stamping ----

TEST(Stamping, BuildersWriteVersionAndVariant) {
  const std::uint8_t f = 0xff, z = 0;
  // Only the stamped bits differ from the input: the version digit turns from f to 4, and the
  // variant clears one bit, 1111 to 1011, which prints as b.
  EXPECT_EQ(toString(buildFromBytes(4, f, f, f, f, f, f, f, f, f, f, f, f, f, f, f, f)),
            "ffffffff-ffff-4fff-bfff-ffffffffffff");
  EXPECT_EQ(toString(buildFromBytes(4, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z)),
            "00000000-0000-4000-8000-000000000000");
  // Just the low nibble of 0x14 is stamped here, with no spill into the neighbouring field as in
  // the word builder below.
  EXPECT_EQ(toString(buildFromBytes(0x14, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z)),
            "00000000-0000-4000-8000-000000000000");
  EXPECT_EQ(toString(buildFromWords(1, 0, 0, 0, 0)), "00000000-0000-1000-8000-000000000000");
  // A version above 15 reaches the low nibble of time_mid (documented behaviour).
  EXPECT_EQ(toString(buildFromWords(0x14, 0, 0, 0, 0)), "00000000-0001-4000-8000-000000000000");
}

RC_GTEST_PROP(Stamping, BuildersAgreeAndFeedingMatchesTheDraw, ()) {
  // Gives 0 to 15, the range in which both builders agree; 0x14 above makes them differ.
  const std::uint8_t version = *rc::gen::inRange<std::uint8_t>(0, 16);
  const auto w1 = *rc::gen::arbitrary<std::uint32_t>(), w2 = *rc::gen::arbitrary<std::uint32_t>();
  const auto w3 = *rc::gen::arbitrary<std::uint32_t>(), w4 = *rc::gen::arbitrary<std::uint32_t>();
  const UUID fromWords = buildFromWords(version, w1, w2, w3, w4);
  RC_ASSERT(feed(feed(feed(feed(buildFromBytes(version), w1), w2), w3), w4) == fromWords);

  const auto r1 = *rc::gen::arbitrary<std::uint64_t>(), r2 = *rc::gen::arbitrary<std::uint64_t>();
  const UUID drawn = Data::Idblock::Internal::detail::version4(r1, r2);
  RC_ASSERT(feed(feed(buildFromBytes(4), r1), r2) == drawn);
  // Six bits are fixed: 0100 in bits 12 to 15 of the high word and 10 at the top of the low word.
  // The masks clear those places first, so drawn ones there cannot survive.
  RC_ASSERT(drawn == (UUID{(r1 & 0xffffffffffff0fffULL) | 0x4000, (r2 & 0x3fffffffffffffffULL) | 0x8000000000000000ULL}));
}

// ---- Random generation ----

RC_GTEST_PROP(Random, DrawsAreVersion4AndTakeExactlyTwoWords, (std::uint64_t seed)) {
  using Random = platform::Random<UUID>;
  const SplitMix64 g(seed);
  const auto [u, next] = Random::random(g);
  const std::string text = toString(u);
  // In the text form the version digit follows the second dash, at index 14, and the variant digit
  // follows the third, at index 19.
  RC_ASSERT(text[14] == '4');
  RC_ASSERT(std::string("89ab").find(text[19]) != std::string::npos);
  RC_ASSERT(Random::random(g) == std::make_pair(u, next));

  // Repeats the draw word by word. Comparing the end states as well as the values catches a draw
  // that takes a word too many.
  const auto [r1, g1] = g.genWord64();
  const auto [r2, g2] = g1.genWord64();
  RC_ASSERT(next == g2);
  RC_ASSERT(u == feed(feed(buildFromBytes(4), r1), r2));
  // The range is ignored, even one that excludes the result.
  RC_ASSERT(Random::randomR({nil, nil}, g) == std::make_pair(u, next));

  // Drawing through a mutable generator must give the same value and end state as the pure call.
  const auto drawsFromState = platform::runStateGen(g, [](platform::StateGen<SplitMix64>& gen) {
    return platform::Uniform<UUID>::uniformM(gen);
  });
  RC_ASSERT(drawsFromState == std::make_pair(u, next));
}

TEST(Random, ListsContinueFromEachDrawsState) {
  using Random = platform::Random<UUID>;
  const SplitMix64 g(2024);
  // The list is cut to three elements before it is turned into a vector, so no more than these are
  // asked for.
  const std::vector<UUID> drawn = platform::toVector(platform::take(3, Random::randoms(g)));
  const auto [u1, g1] = Random::random(g);
  const auto [u2, g2] = Random::random(g1);
  const auto [u3, g3] = Random::random(g2);
  EXPECT_EQ(drawn, (std::vector<UUID>{u1, u2, u3}));
  // A range that holds only example changes nothing: the list is the same as without one.
  EXPECT_EQ(platform::toVector(platform::take(3, Random::randomRs({example, example}, g))), drawn);
}

}  // namespace build_test
