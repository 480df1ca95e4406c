// Version stamping, byte feeding, random generation, and the hashing, generic data, lifting and
// record instances.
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
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Lift.hpp"

namespace build_and_instances_test {

using namespace Data::Idblock;
using Data::Idblock::Internal::ThreeByte;
using Data::Idblock::Internal::Builder::ConsumesBytes;
using Data::Idblock::Internal::Builder::feed;
using Data::Idblock::Internal::Builder::takeBytes;
using platform::Int;
using platform::SplitMix64;

constexpr UUID example{0x0123456789abcdefULL, 0xfedcba9876543210ULL};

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
  // An Int feeds only its low 32 bits, in two's complement: -1 gives four bytes of 0xff, and the
  // next case loses its upper half, 0x11223344.
  EXPECT_EQ(feed(collect<4>(), Int{-1}), (Bytes{0xff, 0xff, 0xff, 0xff}));
  EXPECT_EQ(feed(collect<4>(), Int{0x1122334455667788}), (Bytes{0x55, 0x66, 0x77, 0x88}));
  // ThreeByte feeds the low 24 bits, so the leading 0x12 of 0x12345678 is dropped.
  EXPECT_EQ(feed(collect<3>(), ThreeByte{0x12345678}), (Bytes{0x34, 0x56, 0x78}));
  EXPECT_EQ(feed(collect<3>(), ThreeByte{-2}), (Bytes{0xff, 0xff, 0xfe}));
  // Chained feeds fill one consumer from several sources.
  EXPECT_EQ(feed(feed(feed(collect<7>(), std::uint16_t{0x0102}), ThreeByte{0x030405}), std::uint16_t{0x0607}),
            (Bytes{1, 2, 3, 4, 5, 6, 7}));
}

// Asks whether a feed call would compile. A refused call makes the concept false instead of
// stopping the build, so the checks below can state refusals too.
template <class C, class S>
concept Feeds = requires(C consumer, S source) { feed(consumer, source); };

// A wrong total does not compile: too many bytes for the consumer, or a value that is no consumer.
static_assert(Feeds<decltype(collect<8>()), std::uint64_t>);
static_assert(!Feeds<decltype(collect<7>()), std::uint64_t>);
static_assert(!Feeds<UUID, std::uint8_t>);
static_assert(Feeds<decltype(feed(buildFromBytes(4), std::uint64_t{})), ThreeByte>);
// The two words fill all sixteen bytes and the result is a UUID, which takes not even one byte
// more.
static_assert(!Feeds<decltype(feed(feed(buildFromBytes(4), std::uint64_t{}), std::uint64_t{})), std::uint8_t>);
// The version passed to buildFromBytes does not count as one of the sixteen bytes; it is stamped
// over bits of them.
static_assert(ConsumesBytes<decltype(buildFromBytes(4)), 16> && !ConsumesBytes<decltype(buildFromBytes(4)), 17>);
// Fewer than sixteen bytes leave a consumer, not a UUID.
static_assert(!std::is_same_v<decltype(feed(buildFromBytes(4), std::uint64_t{})), UUID>);
static_assert(std::is_same_v<decltype(feed(feed(buildFromBytes(4), std::uint64_t{}), std::uint64_t{})), UUID>);

// ---- Version and variant stamping ----

TEST(Stamping, BuildersWriteVersionAndVariant) {
  // All ones show which bits the stamping clears, all zeros which bits it sets.
  const std::uint8_t f = 0xff, z = 0;
  // The version digit f becomes 4. The variant rewrites only the top two bits of its digit to 10,
  // so f (1111) becomes b (1011).
  EXPECT_EQ(toString(buildFromBytes(4, f, f, f, f, f, f, f, f, f, f, f, f, f, f, f, f)),
            "ffffffff-ffff-4fff-bfff-ffffffffffff");
  EXPECT_EQ(toString(buildFromBytes(4, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z)),
            "00000000-0000-4000-8000-000000000000");
  // The byte builder uses only the low four bits of the version, so 0x14 stamps the same as 4; the
  // word builder below differs.
  EXPECT_EQ(toString(buildFromBytes(0x14, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z)),
            "00000000-0000-4000-8000-000000000000");
  EXPECT_EQ(toString(buildFromWords(1, 0, 0, 0, 0)), "00000000-0000-1000-8000-000000000000");
  // A version above 15 reaches the low nibble of time_mid (documented behaviour).
  EXPECT_EQ(toString(buildFromWords(0x14, 0, 0, 0, 0)), "00000000-0001-4000-8000-000000000000");
}

RC_GTEST_PROP(Stamping, BuildersAgreeAndFeedingMatchesTheDraw, ()) {
  // The upper bound is excluded, giving 0 to 15. Beyond that the two builders part, as the 0x14
  // cases above show, and the property would fail.
  const std::uint8_t version = *rc::gen::inRange<std::uint8_t>(0, 16);
  const auto w1 = *rc::gen::arbitrary<std::uint32_t>(), w2 = *rc::gen::arbitrary<std::uint32_t>();
  const auto w3 = *rc::gen::arbitrary<std::uint32_t>(), w4 = *rc::gen::arbitrary<std::uint32_t>();
  const UUID fromWords = buildFromWords(version, w1, w2, w3, w4);
  RC_ASSERT(feed(feed(feed(feed(buildFromBytes(version), w1), w2), w3), w4) == fromWords);

  const auto r1 = *rc::gen::arbitrary<std::uint64_t>(), r2 = *rc::gen::arbitrary<std::uint64_t>();
  const UUID drawn = Data::Idblock::Internal::detail::version4(r1, r2);
  RC_ASSERT(feed(feed(buildFromBytes(4), r1), r2) == drawn);
  // The first mask clears bits 12 to 15 of the high word, where the 4 goes; the second clears the
  // top two bits of the low word, which become 10. The other 122 bits come from the draws
  // unchanged.
  RC_ASSERT(drawn == (UUID{(r1 & 0xffffffffffff0fffULL) | 0x4000, (r2 & 0x3fffffffffffffffULL) | 0x8000000000000000ULL}));
}

// ---- Random generation ----

RC_GTEST_PROP(Random, DrawsAreVersion4AndTakeExactlyTwoWords, (std::uint64_t seed)) {
  using Random = platform::Random<UUID>;
  // A draw returns the next generator and leaves this one as it was, so each call on g below
  // starts from the same state.
  const SplitMix64 g(seed);
  const auto [u, next] = Random::random(g);
  const std::string text = toString(u);
  RC_ASSERT(text[14] == '4');
  // Index 19 holds the variant digit: 10 in its top bits and two free bits leave 8, 9, a and b.
  RC_ASSERT(std::string("89ab").find(text[19]) != std::string::npos);
  RC_ASSERT(Random::random(g) == std::make_pair(u, next));

  // The same draw by hand: the first word is the high half, the second the low half, and equal end
  // states show that no third word was taken.
  const auto [r1, g1] = g.genWord64();
  const auto [r2, g2] = g1.genWord64();
  RC_ASSERT(next == g2);
  RC_ASSERT(u == feed(feed(buildFromBytes(4), r1), r2));
  // The range is ignored, even one that excludes the result.
  RC_ASSERT(Random::randomR({nil, nil}, g) == std::make_pair(u, next));

  const auto drawsFromState = platform::runStateGen(g, [](platform::StateGen<SplitMix64>& gen) {
    return platform::Uniform<UUID>::uniformM(gen);
  });
  RC_ASSERT(drawsFromState == std::make_pair(u, next));
}

TEST(Random, ListsContinueFromEachDrawsState) {
  using Random = platform::Random<UUID>;
  const SplitMix64 g(2024);
  // take comes before toVector so that only three elements are asked for; each must start from the
  // state the previous draw left.
  const std::vector<UUID> drawn = platform::toVector(platform::take(3, Random::randoms(g)));
  const auto [u1, g1] = Random::random(g);
  const auto [u2, g2] = Random::random(g1);
  const auto [u3, g3] = Random::random(g2);
  EXPECT_EQ(drawn, (std::vector<UUID>{u1, u2, u3}));
  EXPECT_EQ(platform::toVector(platform::take(3, Random::randomRs({example, example}, g))), drawn);
}

// ---- Hashing ----

TEST(Hashing, ValuesWorkedOutFromTheMix) {
  using Hashable = platform::Hashable<UUID>;
  EXPECT_EQ(Hashable::hash(nil), 0);
  // A nil UUID adds nothing to the mix, so the salt is simply multiplied sixteen times by the FNV
  // prime. The product is kept unsigned because it wraps modulo 2^64; overflow in a signed type
  // would be undefined.
  std::uint64_t salted = 12345;
  for (int i = 0; i < 16; ++i) salted *= 0x100000001b3ULL;
  EXPECT_EQ(Hashable::hashWithSalt(12345, nil), static_cast<Int>(salted));
  EXPECT_EQ(Hashable::hashWithSalt(0, nil), 0);
  // The plain hash is not the salted hash with salt 0: both are 0 for nil, but they differ here. A
  // change to the mix shows up against these literals.
  EXPECT_EQ(static_cast<std::uint64_t>(Hashable::hash(example)), 0x747d3c99de0b3e7dULL);
  EXPECT_EQ(static_cast<std::uint64_t>(Hashable::hashWithSalt(0, example)), 0x3dd8060e448195acULL);
  EXPECT_EQ(platform::hash(example), Hashable::hash(example));
}

RC_GTEST_PROP(Hashing, TheLowBitsAlwaysReachTheHash, (Int salt, std::uint16_t a, std::uint16_t b)) {
  RC_PRE(a != b);
  const std::uint64_t high = *rc::gen::arbitrary<std::uint64_t>();
  // The low 16 bits are cleared so that or-ing in a or b sets them exactly; otherwise different a
  // and b could give equal UUIDs.
  const std::uint64_t low = *rc::gen::arbitrary<std::uint64_t>() & ~std::uint64_t{0xffff};
  using Hashable = platform::Hashable<UUID>;
  RC_ASSERT(Hashable::hashWithSalt(salt, UUID{high, low | a}) != Hashable::hashWithSalt(salt, UUID{high, low | b}));
  RC_ASSERT(Hashable::hash(UUID{high, low | a}) != Hashable::hash(UUID{high, low | b}));
}

// ---- Generic data ----

TEST(GenericData, AnAbstractTypeNamedByItsTextForm) {
  using Data = platform::Data<UUID>;
  EXPECT_EQ(Data::dataTypeOf(example).name(), "Data.Idblock.UUID");
  EXPECT_EQ(Data::dataTypeOf(example).representation(), platform::DataType::Representation::Abstract);
  EXPECT_EQ(platform::typeRep<UUID>(), platform::applyTyCon(platform::TyCon("idblock", "Data.Idblock.Internal", "UUID", 0)));
  const platform::Constr c = Data::toConstr(example);
  EXPECT_EQ(c.name(), toString(example));
  EXPECT_TRUE(c.fields().empty());

  // Passes only if the action throws an ErrorCall with this message and exactly one call site,
  // equal to the given one.
  const auto raises = [](auto action, const std::string& message, const platform::CallSite& site) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(e.what(), message);
      // Leaves the lambda when the count is wrong, so the index on the next line cannot run on an
      // empty stack.
      ASSERT_EQ(e.callStack().size(), 1u);
      EXPECT_EQ(e.callStack()[0], site);
    }
  };
  // toConstr defers the fixity, so building c and reading its name worked above and the error
  // appears only when the fixity is asked for.
  raises([&] { static_cast<void>(c.fixity()); }, "fixity",
         {"error", "idblock", "Data.Idblock.Internal", "src/Data/Idblock/Internal", 618, 52, 618, 57});
  raises([&] { Data::gunfold([](auto acc, auto) { return acc; }, [](auto x) { return x; }, c); }, "gunfold",
         {"error", "idblock", "Data.Idblock.Internal", "src/Data/Idblock/Internal", 619, 20, 619, 25});
  // An abstract value has no children, so asking for child 0 finds none and fails.
  raises([] { Data::gmapQi(0, [](const auto&) { return 0; }, example); }, "fromJust: Nothing",
         {"fromJust", "platform", "platform.Data", "platform/Data", 369, 51, 369, 59});

  EXPECT_EQ(Data::gfoldl([](auto acc, const auto&) { return acc; }, [](const UUID& u) { return u; }, example), example);
  EXPECT_EQ(Data::gmapT([](const auto& x) { return x; }, example), example);
  EXPECT_TRUE(Data::gmapQ([](const auto&) { return 1; }, example).empty());
  // The start value 7 comes back because there is no child to add 1 for.
  EXPECT_EQ(Data::gmapQl([](int a, int b) { return a + b; }, 7, [](const auto&) { return 1; }, example), 7);
  EXPECT_EQ(Data::gmapQr([](int a, int b) { return a + b; }, 7, [](const auto&) { return 1; }, example), 7);
  const auto justly = [](const auto& x) { return platform::Maybe<std::decay_t<decltype(x)>>(x); };
  EXPECT_EQ(Data::gmapM(justly, example), platform::Maybe<UUID>(example));
  // gmapM succeeds without children, but gmapMp and gmapMo need a child that was transformed, so
  // both give Nothing although justly never fails.
  EXPECT_FALSE(Data::gmapMp(justly, example).has_value());
  EXPECT_FALSE(Data::gmapMo(justly, example).has_value());
  EXPECT_FALSE((Data::dataCast1<platform::Maybe_, int>([](auto) { return 0; })).has_value());
}

// ---- Lifting ----

TEST(Lifting, TheConstructorAppliedToTwoUnsignedLiterals) {
  using namespace platform::th;
  InMemoryQuasi quasi({});
  // These are 0x0123456789abcdef and 0xfedcba9876543210 in decimal. The second is above 2^63 - 1,
  // so a word read as signed would give a negative literal and not match.
  const Exp expected = AppE{AppE{ConE{mkNameG_d("idblock", "Data.Idblock.Internal", "UUID")},
                                 LitE{IntegerL{platform::Integer("81985529216486895")}}},
                            LitE{IntegerL{platform::Integer("18364758544493064720")}}};
  EXPECT_EQ(lift(example).run(quasi), expected);
  EXPECT_EQ(unTypeCode(liftTyped(example)).run(quasi), expected);
}

// ---- Deep evaluation and the field record ----

TEST(Records, UnpackedRecordPrintsAndReadsItsFields) {
  platform::NFData<UUID>::rnf(example);
  const std::string nilFields =
      "UnpackedUUID {time_low = 0, time_mid = 0, time_hi_and_version = 0, clock_seq_hi_res = 0, clock_seq_low = 0, "
      "node_0 = 0, node_1 = 0, node_2 = 0, node_3 = 0, node_4 = 0, node_5 = 0}";
  EXPECT_EQ(platform::show(unpack(nil)), nilFields);
  EXPECT_EQ(platform::read<UnpackedUUID>(nilFields), unpack(nil));
  std::string shown;
  // Precedence 11 is above constructor application, so the record is put in parentheses, which the
  // read further down must accept.
  platform::showsPrec(11, unpack(example), shown);
  EXPECT_EQ(shown,
            "(UnpackedUUID {time_low = 19088743, time_mid = 35243, time_hi_and_version = 52719, clock_seq_hi_res = "
            "254, clock_seq_low = 220, node_0 = 186, node_1 = 152, node_2 = 118, node_3 = 84, node_4 = 50, node_5 = "
            "16})");
  EXPECT_EQ(platform::read<UnpackedUUID>(shown), unpack(example));
  EXPECT_FALSE(platform::readMaybe<UnpackedUUID>("UnpackedUUID {time_mid = 0}"));
  // time_low is compared unsigned: 0x80000000 taken as signed would be negative and sort first.
  EXPECT_LT(unpack(UUID{0x7fffffff00000000ULL, 0}), unpack(UUID{0x8000000000000000ULL, 0}));
}

RC_GTEST_PROP(Records, UnpackedRecordReadsBackItsShownForm, ()) {
  const UnpackedUUID fields = unpack(UUID{*rc::gen::arbitrary<std::uint64_t>(), *rc::gen::arbitrary<std::uint64_t>()});
  RC_ASSERT(platform::read<UnpackedUUID>(platform::show(fields)) == fields);
}

}  // namespace build_and_instances_test
