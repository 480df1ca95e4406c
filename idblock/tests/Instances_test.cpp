// The hashing, generic data, lifting and record instances of identifiers.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <string>

#include "Data/Idblock.hpp"
#include "Data/Idblock/Internal.hpp"
#include "platform/Error.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Lift.hpp"

namespace instances_test {

using namespace Data::Idblock;
using platform::Int;

// Each hex digit pair in the two words is distinct, so a swapped byte, field or word would change
// the expected values in the tests below.
constexpr UUID example{0x0123456789abcdefULL, 0xfedcba9876543210ULL};

// ---- Hashing ----

TEST(Hashing, ValuesWorkedOutFromTheMix) {
  using Hashable = platform::Hashable<UUID>;
  EXPECT_EQ(Hashable::hash(nil), 0);
  std::uint64_t salted = 12345;
  // For nil the expected hash is just the salt multiplied sixteen times. The loop works on an
  // unsigned type so that overflow wraps, and the result is cast to Int only for the comparison.
  for (int i = 0; i < 16; ++i) salted *= 0x100000001b3ULL;
  EXPECT_EQ(Hashable::hashWithSalt(12345, nil), static_cast<Int>(salted));
  // A zero salt stays zero under multiplication, so nil adds nothing to it.
  EXPECT_EQ(Hashable::hashWithSalt(0, nil), 0);
  // This value and the next differ, so hash is not hashWithSalt with a salt of 0, even though both
  // give 0 for nil.
  EXPECT_EQ(static_cast<std::uint64_t>(Hashable::hash(example)), 0x747d3c99de0b3e7dULL);
  EXPECT_EQ(static_cast<std::uint64_t>(Hashable::hashWithSalt(0, example)), 0x3dd8060e448195acULL);
  EXPECT_EQ(platform::hash(example), Hashable::hash(example));
}

RC_GTEST_PROP(Hashing, TheLowBitsAlwaysReachTheHash, (Int salt, std::uint16_t a, std::uint16_t b)) {
  // Equal values would build the same identifier twice, and its hashes could not differ.
  RC_PRE(a != b);
  const std::uint64_t high = *rc::gen::arbitrary<std::uint64_t>();
  // Clearing the low 16 bits lets a and b land there unchanged. With a = 1 and b = 2 the words end
  // in 0001 and 0002; without the mask, bits already set in low could make both words equal.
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
  // The type representation names the Internal module, while the data type name above uses
  // Data.Idblock.
  EXPECT_EQ(platform::typeRep<UUID>(), platform::applyTyCon(platform::TyCon("idblock", "Data.Idblock.Internal", "UUID", 0)));
  const platform::Constr c = Data::toConstr(example);
  EXPECT_EQ(c.name(), toString(example));
  EXPECT_TRUE(c.fields().empty());

  // Runs the action and checks both the error message and the single call site recorded with it.
  const auto raises = [](auto action, const std::string& message, const platform::CallSite& site) {
    try {
      action();
      // Reached only when the action returns normally.
      ADD_FAILURE() << "no error";
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(e.what(), message);
      // A fatal check, so the index below is not reached with an empty stack. It leaves only this
      // lambda, and the later raises calls still run.
      ASSERT_EQ(e.callStack().size(), 1u);
      EXPECT_EQ(e.callStack()[0], site);
    }
  };
  raises([&] { static_cast<void>(c.fixity()); }, "fixity",
         {"error", "idblock", "Data.Idblock.Internal", "src/Data/Idblock/Internal", 618, 52, 618, 57});
  raises([&] { Data::gunfold([](auto acc, auto) { return acc; }, [](auto x) { return x; }, c); }, "gunfold",
         {"error", "idblock", "Data.Idblock.Internal", "src/Data/Idblock/Internal", 619, 20, 619, 25});
  // The value exposes no children, so even index 0 is out of range, and the error comes from
  // platform.Data instead of idblock.
  raises([] { Data::gmapQi(0, [](const auto&) { return 0; }, example); }, "fromJust: Nothing",
         {"fromJust", "platform", "platform.Data", "platform/Data", 369, 51, 369, 59});

  EXPECT_EQ(Data::gfoldl([](auto acc, const auto&) { return acc; }, [](const UUID& u) { return u; }, example), example);
  EXPECT_EQ(Data::gmapT([](const auto& x) { return x; }, example), example);
  EXPECT_TRUE(Data::gmapQ([](const auto&) { return 1; }, example).empty());
  // With no children to visit, the fold returns its seed; one visited child would make it 8.
  EXPECT_EQ(Data::gmapQl([](int a, int b) { return a + b; }, 7, [](const auto&) { return 1; }, example), 7);
  EXPECT_EQ(Data::gmapQr([](int a, int b) { return a + b; }, 7, [](const auto&) { return 1; }, example), 7);
  const auto justly = [](const auto& x) { return platform::Maybe<std::decay_t<decltype(x)>>(x); };
  EXPECT_EQ(Data::gmapM(justly, example), platform::Maybe<UUID>(example));
  // justly always succeeds, yet these two variants give nothing, because they need at least one
  // child to transform.
  EXPECT_FALSE(Data::gmapMp(justly, example).has_value());
  EXPECT_FALSE(Data::gmapMo(justly, example).has_value());
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_FALSE((Data::dataCast1<platform::Maybe_, int>([](auto) { return 0; })).has_value());
}

// ---- Lifting ----

TEST(Lifting, TheConstructorAppliedToTwoUnsignedLiterals) {
  using namespace platform::th;
  InMemoryQuasi quasi({});
  // The constructor is applied to one word at a time, high word first: 0x0123456789abcdef is
  // 81985529216486895. The second literal exceeds the signed 64-bit range, so it must come out as
  // an unsigned number.
  const Exp expected = AppE{AppE{ConE{mkNameG_d("idblock", "Data.Idblock.Internal", "UUID")},
                                 LitE{IntegerL{platform::Integer("81985529216486895")}}},
                            LitE{IntegerL{platform::Integer("18364758544493064720")}}};
  EXPECT_EQ(lift(example).run(quasi), expected);
  EXPECT_EQ(unTypeCode(liftTyped(example)).run(quasi), expected);
}

// ---- Deep evaluation and the field record ----

TEST(Records, UnpackedRecordPrintsAndReadsItsFields) {
  // There is no result to compare; the check is that the call returns without raising.
  platform::NFData<UUID>::rnf(example);
  const std::string nilFields =
      "UnpackedUUID {time_low = 0, time_mid = 0, time_hi_and_version = 0, clock_seq_hi_res = 0, clock_seq_low = 0, "
      "node_0 = 0, node_1 = 0, node_2 = 0, node_3 = 0, node_4 = 0, node_5 = 0}";
  EXPECT_EQ(platform::show(unpack(nil)), nilFields);
  EXPECT_EQ(platform::read<UnpackedUUID>(nilFields), unpack(nil));
  std::string shown;
  // Precedence 11 forces the outer parentheses, which show leaves out above.
  platform::showsPrec(11, unpack(example), shown);
  // The high word splits into 0x01234567, 0x89ab and 0xcdef, printed as 19088743, 35243 and 52719;
  // the low word gives one field per byte, from 0xfe = 254 to 0x10 = 16.
  EXPECT_EQ(shown,
            "(UnpackedUUID {time_low = 19088743, time_mid = 35243, time_hi_and_version = 52719, clock_seq_hi_res = "
            "254, clock_seq_low = 220, node_0 = 186, node_1 = 152, node_2 = 118, node_3 = 84, node_4 = 50, node_5 = "
            "16})");
  EXPECT_EQ(platform::read<UnpackedUUID>(shown), unpack(example));
  // A record with fields left out is rejected, not filled with defaults.
  EXPECT_FALSE(platform::readMaybe<UnpackedUUID>("UnpackedUUID {time_mid = 0}"));
  // The time_low fields are 0x7fffffff and 0x80000000; a signed 32-bit comparison would reverse
  // their order.
  EXPECT_LT(unpack(UUID{0x7fffffff00000000ULL, 0}), unpack(UUID{0x8000000000000000ULL, 0}));
}

RC_GTEST_PROP(Records, UnpackedRecordReadsBackItsShownForm, ()) {
  const UnpackedUUID fields = unpack(UUID{*rc::gen::arbitrary<std::uint64_t>(), *rc::gen::arbitrary<std::uint64_t>()});
  RC_ASSERT(platform::read<UnpackedUUID>(platform::show(fields)) == fields);
}

}  // namespace instances_test
