// Enumerations against hand-written lists, failing contexts, the empty type and unfoldr.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Numbers/Enum.hpp"
#include "platform/Interfaces/MonadFail.hpp"
#include "platform/Void.hpp"
#include "testing/Errors.hpp"

namespace enum_test {

using platform::Enum;
using platform::Int;
using platform::Integer;
using platform::List;
using platform::Ordering;
using platform::Word;

using testing_support::errorText;

// Takes at most n elements, so that ranges which go on for ever can be compared too.
template <class T>
std::vector<T> firstOf(Int n, const List<T>& xs) {
  return platform::toVector(platform::take(n, xs));
}

// Walks the whole list, so it is only for ranges that end; an endless one would hang the test.
template <class T>
std::vector<T> all(const List<T>& xs) {
  return platform::toVector(xs);
}

// An ascending range ends when the next element would pass the limit or the type's maximum, a
// descending one at the limit or minimum. The sign of second minus first picks the direction, and
// the next value must not wrap round.
TEST(Enum, FixedWidthRangesStopAtTheBounds) {
  using E8 = Enum<std::int8_t>;
  using std::int8_t;
  EXPECT_EQ(all(E8::enumFrom(125)), (std::vector<int8_t>{125, 126, 127}));
  // The step is -5, and -130 would lie below the minimum of -128, so the range ends after two
  // elements.
  EXPECT_EQ(all(E8::enumFromThen(-120, -125)), (std::vector<int8_t>{-120, -125}));
  EXPECT_EQ(all(E8::enumFromThen(100, 110)), (std::vector<int8_t>{100, 110, 120}));
  EXPECT_EQ(all(E8::enumFromTo(3, 1)), (std::vector<int8_t>{}));
  // The step of 128 does not itself fit in int8_t, yet both elements do; the next would be 128,
  // past 127.
  EXPECT_EQ(all(E8::enumFromThenTo(-128, 0, 127)), (std::vector<int8_t>{-128, 0}));
  // The widest step down, -255: the second element lands exactly on the limit and must be kept.
  EXPECT_EQ(all(E8::enumFromThenTo(127, -128, -128)), (std::vector<int8_t>{127, -128}));
  // The second element only sets the step. The first is within the limit 3 and stays, while 5 is
  // already past it.
  EXPECT_EQ(all(E8::enumFromThenTo(1, 5, 3)), (std::vector<int8_t>{1}));
  // The step is -4, so the limit is a lower bound, and the start 5 is already below 7.
  EXPECT_EQ(all(E8::enumFromThenTo(5, 1, 7)), (std::vector<int8_t>{}));
  // A step of zero counts as ascending: 2 is within the limit 3 and repeats without end, hence the
  // bounded take. With the limit 1 in the next case the start is already past it, so the list is
  // empty.
  EXPECT_EQ(firstOf(4, E8::enumFromThenTo(2, 2, 3)), (std::vector<int8_t>{2, 2, 2, 2}));
  EXPECT_EQ(all(E8::enumFromThenTo(2, 2, 1)), (std::vector<int8_t>{}));
  // The limit equals the type's maximum, so a loop that tested x <= 255 after adding one would
  // wrap to 0 and go on.
  EXPECT_EQ(all(Enum<std::uint8_t>::enumFromTo(250, 255)), (std::vector<std::uint8_t>{250, 251, 252, 253, 254, 255}));

  constexpr Int maxInt = std::numeric_limits<Int>::max(), minInt = std::numeric_limits<Int>::min();
  EXPECT_EQ(all(Enum<Int>::enumFrom(maxInt - 1)), (std::vector<Int>{maxInt - 1, maxInt}));
  // The distance from minInt to 0 is 2^63, one more than Int can hold, so the step cannot simply
  // be computed as a signed difference.
  EXPECT_EQ(all(Enum<Int>::enumFromThen(minInt, 0)), (std::vector<Int>{minInt, 0}));
  EXPECT_EQ(all(Enum<Int>::enumFromThen(0, minInt)), (std::vector<Int>{0, minInt}));
  EXPECT_EQ(all(Enum<Int>::enumFromThenTo(maxInt, minInt, minInt)), (std::vector<Int>{maxInt, minInt}));
  EXPECT_EQ(all(Enum<Int>::enumFromThenTo(-2, 1, 8)), (std::vector<Int>{-2, 1, 4, 7}));
  EXPECT_EQ(all(Enum<Int>::enumFromThenTo(10, 7, 0)), (std::vector<Int>{10, 7, 4, 1}));
  constexpr Word maxWord = std::numeric_limits<Word>::max();
  // The last element is maxWord itself; adding 2 once more would wrap to 1.
  EXPECT_EQ(all(Enum<Word>::enumFromThen(maxWord - 4, maxWord - 2)), (std::vector<Word>{maxWord - 4, maxWord - 2, maxWord}));
  // Second less than first means descending for unsigned types too, although 1 - 2 wraps to a huge
  // Word. The range ends at 0.
  EXPECT_EQ(all(Enum<Word>::enumFromThen(2, 1)), (std::vector<Word>{2, 1, 0}));
}

// The int16 arguments are widened to Integer for the model, so its steps cannot overflow whatever
// is drawn.
RC_GTEST_PROP(Enum, IntRangesMatchTheIntegerModel, (std::int16_t a, std::int16_t b, std::int16_t c)) {
  // Integer ranges never stop at a bound; inside the int16 range both agree, and the int16
  // range stops where the Integer one would leave the type.
  std::vector<std::int16_t> expected;
  const Integer lo(std::numeric_limits<std::int16_t>::min()), hi(std::numeric_limits<std::int16_t>::max());
  const List<Integer> model = Enum<Integer>::enumFromThenTo(Integer(a), Integer(b), Integer(c));
  // With a == b the range is either empty or endless, so a full walk is made only for a non-zero
  // step; the bounded comparison below covers the equal case.
  if (a != b) {
    for (const Integer& x : model) {
      if (x < lo || x > hi) break;
      // The bounds check has already passed, so the narrowing loses nothing.
      expected.push_back(static_cast<std::int16_t>(x.get_si()));
    }
    RC_ASSERT(all(Enum<std::int16_t>::enumFromThenTo(a, b, c)) == expected);
  }
  // Five elements starting in the int16 range, with steps of at most 65535 either way, stay far
  // inside Int, so here the two must agree without any cut-off.
  const auto ints = all(platform::take(5, Enum<Int>::enumFromThenTo(a, b, c)));
  const auto integers = all(platform::take(5, model));
  // A failed RC_ASSERT leaves the property, so the indexing below is reached only with equal
  // lengths.
  RC_ASSERT(ints.size() == integers.size());
  for (std::size_t i = 0; i < ints.size(); ++i) RC_ASSERT(Integer(ints[i]) == integers[i]);
}

TEST(Enum, IntegerRangesNeverEnd) {
  using E = Enum<Integer>;
  // Starts at 2^64 - 1, so the second element already needs more than 64 bits.
  EXPECT_EQ(firstOf(3, E::enumFrom(Integer("18446744073709551615"))),
            (std::vector<Integer>{Integer("18446744073709551615"), Integer("18446744073709551616"), Integer("18446744073709551617")}));
  EXPECT_EQ(firstOf(3, E::enumFromThen(Integer(5), Integer(2))), (std::vector<Integer>{5, 2, -1}));
  EXPECT_EQ(all(E::enumFromThenTo(Integer(5), Integer(2), Integer(-1))), (std::vector<Integer>{5, 2, -1}));
  EXPECT_EQ(all(E::enumFromTo(Integer(2), Integer(1))), (std::vector<Integer>{}));
  // Start, second and limit are equal: the limit is inclusive and the step zero, so 1 repeats for
  // ever.
  EXPECT_EQ(firstOf(3, E::enumFromThenTo(Integer(1), Integer(1), Integer(1))), (std::vector<Integer>{1, 1, 1}));
  // A long walk runs in constant stack.
  Integer last;
  for (const Integer& x : E::enumFromTo(Integer(1), Integer(200000))) last = x;
  EXPECT_EQ(last, 200000);
  // 2^64 + 1 does not fit in Int; the conversion keeps the low 64 bits, which are 1, and raises no
  // error.
  EXPECT_EQ(E::fromEnum(Integer("18446744073709551617")), 1);
  EXPECT_EQ(E::toEnum(-3), -3);
}

TEST(Enum, CharactersAndSmallTypes) {
  using C = Enum<char32_t>;
  EXPECT_EQ(all(C::enumFromTo(U'a', U'e')), (std::vector<char32_t>{U'a', U'b', U'c', U'd', U'e'}));
  // Characters end at the highest code point, 0x10FFFF, not at the limit of the 32-bit type.
  EXPECT_EQ(all(C::enumFrom(U'\U0010FFFE')), (std::vector<char32_t>{U'\U0010FFFE', U'\U0010FFFF'}));
  EXPECT_EQ(all(C::enumFromThen(U'\x02', U'\x01')), (std::vector<char32_t>{2, 1, 0}));
  EXPECT_EQ(all(C::enumFromThenTo(U'a', U'c', U'g')), (std::vector<char32_t>{U'a', U'c', U'e', U'g'}));
  EXPECT_EQ(C::fromEnum(U'A'), 65);
  EXPECT_EQ(C::toEnum(0x10FFFF), U'\U0010FFFF');

  using B = Enum<bool>;
  EXPECT_EQ(all(B::enumFrom(false)), (std::vector<bool>{false, true}));
  EXPECT_EQ(all(B::enumFromThen(true, false)), (std::vector<bool>{true, false}));
  // A zero step repeats even in a type with two values.
  EXPECT_EQ(firstOf(3, B::enumFromThen(false, false)), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(B::succ(false), true);
  EXPECT_EQ(B::toEnum(1), true);

  using O = Enum<Ordering>;
  EXPECT_EQ(all(O::enumFrom(Ordering::LT)), (std::vector<Ordering>{Ordering::LT, Ordering::EQ, Ordering::GT}));
  EXPECT_EQ(all(O::enumFromThen(Ordering::GT, Ordering::EQ)), (std::vector<Ordering>{Ordering::GT, Ordering::EQ, Ordering::LT}));
  // LT to GT is a step of two, which passes over the limit EQ, so only the start remains.
  EXPECT_EQ(all(O::enumFromThenTo(Ordering::LT, Ordering::GT, Ordering::EQ)), (std::vector<Ordering>{Ordering::LT}));
  // Positions count from 0 in the order LT, EQ, GT.
  EXPECT_EQ(O::fromEnum(Ordering::GT), 2);
  EXPECT_EQ(O::toEnum(0), Ordering::LT);
  EXPECT_EQ(O::pred(Ordering::EQ), Ordering::LT);

  using U = Enum<platform::Unit>;
  EXPECT_EQ(all(U::enumFrom(platform::unit)).size(), 1u);
  EXPECT_EQ(all(U::enumFromTo(platform::unit, platform::unit)).size(), 1u);
  // The one value can only be followed by itself, so naming a second element gives an endless
  // list, whereas enumFrom above gives a single one.
  EXPECT_EQ(firstOf(5, U::enumFromThen(platform::unit, platform::unit)).size(), 5u);
  EXPECT_EQ(firstOf(5, U::enumFromThenTo(platform::unit, platform::unit, platform::unit)).size(), 5u);
  EXPECT_EQ(U::fromEnum(platform::unit), 0);
}

TEST(Enum, ErrorTexts) {
  // Each row pairs the text caught from a failing call with the exact text expected. The wording
  // differs by type: the Int messages begin with "Prelude.", those of the other widths do not, and
  // the chr message puts only negative arguments in parentheses.
  const std::pair<std::string, std::string> cases[] = {
      {errorText([] { Enum<std::int8_t>::succ(127); }), "Enum.succ{Int8}: tried to take `succ' of maxBound"},
      {errorText([] { Enum<std::int16_t>::pred(-32768); }), "Enum.pred{Int16}: tried to take `pred' of minBound"},
      {errorText([] { Enum<Int>::succ(std::numeric_limits<Int>::max()); }),
       "Prelude.Enum.succ{Int}: tried to take `succ' of maxBound"},
      {errorText([] { Enum<Int>::pred(std::numeric_limits<Int>::min()); }),
       "Prelude.Enum.pred{Int}: tried to take `pred' of minBound"},
      {errorText([] { Enum<Word>::succ(std::numeric_limits<Word>::max()); }), "Enum.succ{Word}: tried to take `succ' of maxBound"},
      {errorText([] { Enum<std::uint32_t>::pred(0); }), "Enum.pred{Word32}: tried to take `pred' of minBound"},
      {errorText([] { Enum<std::int8_t>::toEnum(300); }), "Enum.toEnum{Int8}: tag (300) is outside of bounds (-128,127)"},
      {errorText([] { Enum<std::uint8_t>::toEnum(-1); }), "Enum.toEnum{Word8}: tag (-1) is outside of bounds (0,255)"},
      {errorText([] { Enum<std::int32_t>::toEnum(-2147483649); }),
       "Enum.toEnum{Int32}: tag (-2147483649) is outside of bounds (-2147483648,2147483647)"},
      {errorText([] { Enum<Word>::toEnum(-5); }), "Enum.toEnum{Word}: tag (-5) is outside of bounds (0,18446744073709551615)"},
      {errorText([] { Enum<Word>::fromEnum(std::numeric_limits<Word>::max()); }),
       "Enum.fromEnum{Word}: value (18446744073709551615) is outside of Int's bounds "
       "(-9223372036854775808,9223372036854775807)"},
      {errorText([] { Enum<char32_t>::succ(U'\U0010FFFF'); }), "Prelude.Enum.Char.succ: bad argument"},
      {errorText([] { Enum<char32_t>::pred(U'\0'); }), "Prelude.Enum.Char.pred: bad argument"},
      {errorText([] { Enum<char32_t>::toEnum(-1); }), "Prelude.chr: bad argument: (-1)"},
      {errorText([] { Enum<char32_t>::toEnum(0x110000); }), "Prelude.chr: bad argument: 1114112"},
      {errorText([] { Enum<bool>::succ(true); }), "Prelude.Enum.Bool.succ: bad argument"},
      {errorText([] { Enum<bool>::toEnum(2); }), "Prelude.Enum.Bool.toEnum: bad argument"},
      {errorText([] { Enum<Ordering>::pred(Ordering::LT); }), "Prelude.Enum.Ordering.pred: bad argument"},
      {errorText([] { Enum<Ordering>::toEnum(-1); }), "Prelude.Enum.Ordering.toEnum: bad argument"},
      {errorText([] { Enum<platform::Unit>::succ(platform::unit); }), "Prelude.Enum.().succ: bad argument"},
      {errorText([] { Enum<platform::Unit>::toEnum(1); }), "Prelude.Enum.().toEnum: bad argument"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  // 2^63 - 1 is the largest Word that fits in Int, so it still converts.
  EXPECT_EQ(Enum<Word>::fromEnum(9223372036854775807u), std::numeric_limits<Int>::max());
  EXPECT_EQ(Enum<Word>::toEnum(5), 5u);
}

// Elements are kept up to and including the limit plus half a step, which makes the end tolerant
// of rounding but lets the last element pass the limit.
TEST(Enum, FloatingRangesRunToHalfAStepBeyondTheBound) {
  using D = Enum<double>;
  EXPECT_EQ(all(D::enumFromTo(1.0, 3.0)), (std::vector<double>{1, 2, 3}));
  // The cut-off is 2.5 + 0.5 = 3.0, so 3 is just included; with 2.4 below it is 2.9 and 3 is left
  // out.
  EXPECT_EQ(all(D::enumFromTo(1.0, 2.5)), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(all(D::enumFromTo(1.0, 2.4)), (std::vector<double>{1, 2}));
  EXPECT_EQ(all(D::enumFromTo(5.0, 1.0)), (std::vector<double>{}));
  // The cut-off is about 0.35. The last element is compared exactly, with the rounding error that
  // double arithmetic gives it, not as 0.3.
  EXPECT_EQ(all(D::enumFromThenTo(0.0, 0.1, 0.3)), (std::vector<double>{0.0, 0.1, 0.2, 0.30000000000000004}));
  EXPECT_EQ(all(D::enumFromThenTo(1.0, 1.5, 2.25)), (std::vector<double>{1.0, 1.5, 2.0, 2.5}));  // 2.5 = 2.25 + 0.25
  EXPECT_EQ(all(D::enumFromThenTo(1.0, 1.5, 2.2)), (std::vector<double>{1.0, 1.5, 2.0}));
  // Descending, the half step is subtracted too: 0 - 1 = -1, so -1 is still an element.
  EXPECT_EQ(all(D::enumFromThenTo(5.0, 3.0, 0.0)), (std::vector<double>{5, 3, 1, -1}));
  // Comparisons with NaN are false, so not even the first element qualifies.
  EXPECT_EQ(all(D::enumFromTo(1.0, std::nan(""))), (std::vector<double>{}));
  EXPECT_EQ(firstOf(3, D::enumFrom(0.5)), (std::vector<double>{0.5, 1.5, 2.5}));
  EXPECT_EQ(firstOf(3, D::enumFromThen(1.0, 0.75)), (std::vector<double>{1.0, 0.75, 0.5}));
  // Half of a zero step adds no tolerance: 2 is past 1 and the list is empty, while the limit 2
  // below makes it endless.
  EXPECT_EQ(firstOf(3, D::enumFromThenTo(2.0, 2.0, 1.0)), (std::vector<double>{}));
  EXPECT_EQ(firstOf(3, D::enumFromThenTo(2.0, 2.0, 2.0)), (std::vector<double>{2, 2, 2}));
  // Conversion drops the fraction towards zero; rounding down would give -3.
  EXPECT_EQ(D::fromEnum(-2.9), -2);
  EXPECT_EQ(D::fromEnum(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(D::toEnum(-4), -4.0);
  EXPECT_EQ(D::succ(0.5), 1.5);
  EXPECT_EQ(Enum<float>::pred(0.5f), -0.5f);
}

TEST(Enum, FloatRangesEndWhereTheOffsetStopsGrowing) {
  // From 2^24 on, k + 1 == k in float: each offset is taken once and the list then ends.
  constexpr float twoTo24 = 16777216.0f;
  // Walked while letting go of visited cells, so memory stays constant.
  List<float> rest = Enum<float>::enumFrom(-twoTo24);
  Int count = 0;
  // Starts at a value other than the expected 0, so the check below cannot pass without a walk.
  float last = 1;
  for (; !rest.null(); rest = rest.tail()) {
    ++count;
    last = rest.head();
  }
  // Offsets 0 to 2^24 inclusive make 16777216 + 1 elements, and the last is -2^24 + 2^24 = 0.
  EXPECT_EQ(count, 16777217);
  EXPECT_EQ(last, 0.0f);
  // The elements stay x + k even where x + k itself rounds: 2^24 + 1 rounds to 2^24.
  EXPECT_EQ(firstOf(3, Enum<float>::enumFrom(twoTo24)), (std::vector<float>{twoTo24, twoTo24, twoTo24 + 2}));
}

TEST(MonadFail, EachContextFailsItsOwnWay) {
  static_assert(platform::IsMonadFail<platform::Maybe_> && platform::IsMonadFail<platform::List_> &&
                platform::IsMonadFail<platform::Either_<std::string>>);
  // Maybe and List have no room for the message and give their empty value; Either keeps it on the
  // left.
  EXPECT_EQ(platform::MonadFail<platform::Maybe_>::fail<int>("no"), platform::Maybe<int>());
  EXPECT_TRUE(platform::MonadFail<platform::List_>::fail<int>("no").null());
  const platform::Either<std::string, int> failed = platform::MonadFail<platform::Either_<std::string>>::fail<int>("no parse");
  ASSERT_TRUE(failed.isLeft());
  EXPECT_EQ(failed.fromLeft(), "no parse");
}

TEST(Void, HasNoValues) {
  static_assert(!std::is_default_constructible_v<platform::Void>);
  // Were it an aggregate, empty braces could create a value even without a default constructor.
  static_assert(!std::is_aggregate_v<platform::Void>);
  // A branch that cannot occur still type-checks.
  const platform::Either<platform::Void, int> right = platform::Right(7);
  // absurd<int> gives the left branch the type int, so both branches agree; only the right one
  // runs here.
  const int value = right.isLeft() ? platform::absurd<int>(right.fromLeft()) : right.fromRight();
  EXPECT_EQ(value, 7);
}

TEST(List, UnfoldrBuildsOnDemand) {
  Int steps = 0;
  // The step function returns an element with the next seed, or Nothing to end the list. This one
  // always goes on, so the list is endless.
  const List<Int> naturals = platform::unfoldr(
      [&steps](const Int& n) -> platform::Maybe<std::pair<Int, Int>> {
        ++steps;
        return std::pair<Int, Int>(n, n + 1);
      },
      Int{0});
  // Building the list runs the first step at once, since that decides whether it is empty.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(firstOf(4, naturals), (std::vector<Int>{0, 1, 2, 3}));
  // One step at construction and three more for the rest; taking four elements must not run a
  // fifth.
  EXPECT_EQ(steps, 4);
  const List<Int> countdown = platform::unfoldr(
      [](const Int& n) -> platform::Maybe<std::pair<Int, Int>> {
        // Seed 0 ends the list and adds no element, so the seeds 3, 2, 1, 0 give three elements.
        if (n == 0) return platform::Nothing;
        return std::pair<Int, Int>(n, n - 1);
      },
      Int{3});
  EXPECT_EQ(all(countdown), (std::vector<Int>{3, 2, 1}));
}

// The valid range is 0 to 0x10FFFF; the values tried are both ends, the nearest on either side,
// and the smallest Int.
TEST(Chr, AcceptsEveryCodePointAndRejectsTheRest) {
  EXPECT_EQ(platform::chr(0), U'\0');
  EXPECT_EQ(platform::chr(0x10FFFF), U'\U0010FFFF');
  EXPECT_EQ(errorText([] { platform::chr(-1); }), "Prelude.chr: bad argument: (-1)");
  EXPECT_EQ(errorText([] { platform::chr(0x110000); }), "Prelude.chr: bad argument: 1114112");
  EXPECT_THROW(platform::chr(std::numeric_limits<platform::Int>::min()), platform::ErrorCall);
}

}  // namespace enum_test
