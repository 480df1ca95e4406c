/*
 * Checks that lifting a runtime value gives the syntax tree that rebuilds it, compared either as a
 * tree or as printed text. A lift returns an action, and the tests run it on a counting quote or
 * on a recorder around an in-memory environment. Those two also show that lifting asks for no
 * fresh names and makes no compile-time calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/RecordingQuasi.hpp"
#include "testing/CountingQuote.hpp"

namespace platform::th::th_lift_test {


template <class T>
std::string lifted(const T& value) {
  // A new counter for each call ties the zero check to this one value.
  testing_support::CountingQuote quote;
  Exp e = lift(value).run(quote);
  EXPECT_EQ(quote.count, 0u) << "lifting makes no fresh names";
  return pprint(e);
}

Exp character(char32_t c) { return LitE{CharL{c}}; }

TEST(THLift, PlatformValuesBecomeTheExpressionsThatRebuildThem) {
  EXPECT_EQ(lifted(Int{-42}), "-42");
  // This is 2^64 - 1, which would come out as -1 if the value passed through a signed 64-bit
  // integer.
  EXPECT_EQ(lifted(Word{18446744073709551615u}), "18446744073709551615");
  EXPECT_EQ(lifted(Integer("123456789012345678901234567890")), "123456789012345678901234567890");
  EXPECT_EQ(lifted(U'x'), "'x'");
  EXPECT_EQ(lifted(true), "platform.Bool.True");
  EXPECT_EQ(lifted(unit), "()");
  EXPECT_EQ(lifted(Maybe<Int>{}), "platform.Maybe.Nothing");
  // A negative number gets parentheses as an argument, while the bare -42 above has none.
  EXPECT_EQ(lifted(Just(Int{-1})), "platform.Maybe.Just (-1)");
  EXPECT_EQ(lifted(Either<Int, bool>(Left(Int{3}))), "platform.Either.Left 3");
  EXPECT_EQ(lifted(Either<Int, bool>(Right(false))), "platform.Either.Right platform.Bool.False");
  EXPECT_EQ(lifted(std::vector<Int>{1, 2, 3}), "[1, 2, 3]");
  EXPECT_EQ(lifted(List<Int>{4, 5}), "[4, 5]");
  EXPECT_EQ(lifted(std::make_pair(Int{1}, U'a')), "(1, 'a')");
  EXPECT_EQ(lifted(std::make_tuple(Int{1}, true, unit)), "(1, platform.Bool.True, ())");
}

TEST(THLift, NestedValuesLiftStructurally) {
  using Nested = std::vector<std::pair<Maybe<std::vector<Int>>, Either<std::string, Integer>>>;
  Nested value{{Just(std::vector<Int>{1}), Left(std::string("ab"))}, {Nothing, Right(Integer(-7))}};
  testing_support::CountingQuote quote;
  Exp e = lift(value).run(quote);
  Exp just = AppE{ConE{justName()}, ListE{{LitE{IntegerL{Integer(1)}}}}};
  Exp left = AppE{ConE{leftName()}, ListE{{character(U'a'), character(U'b')}}};
  Exp right = AppE{ConE{rightName()}, LitE{IntegerL{Integer(-7)}}};
  Exp expected = ListE{{TupE{{just, left}}, TupE{{Exp(ConE{nothingName()}), right}}}};
  EXPECT_EQ(e, expected);
  EXPECT_EQ(pprint(e),
            "[(platform.Maybe.Just [1], platform.Either.Left ['a', 'b']), "
            "(platform.Maybe.Nothing, platform.Either.Right (-7))]");
}

TEST(THLift, StringsAreCharacterListsUnlessLiftedAsStringLiterals) {
  testing_support::CountingQuote quote;
  // The bytes C3 A9 are the UTF-8 form of one code point, U+00E9, so three bytes lift to two
  // characters.
  EXPECT_EQ(lift(std::string("h\xC3\xA9")).run(quote), Exp(ListE{{character(U'h'), character(U'\u00E9')}}));
  EXPECT_EQ(liftString("h\xC3\xA9").run(quote), Exp(LitE{StringL{"h\xC3\xA9"}}));
  EXPECT_EQ(pprint(liftString("a\"b").run(quote)), "\"a\\\"b\"");
  // Bad input is refused while the action is being built, since nothing is run here. FF cannot
  // occur in UTF-8, D800 is a surrogate, and 110000 is one past the last code point.
  EXPECT_THROW(lift(std::string("bad \xFF byte")), ErrorCall);
  EXPECT_THROW(lift(char32_t{0xD800}), ErrorCall);
  EXPECT_THROW(lift(char32_t{0x110000}), ErrorCall);
}

TEST(THLift, TypedLiftCarriesTheSameExpressionAndRunsInQ) {
  InMemoryQuasi quasi({});
  RecordingQuasi recording(quasi);
  Maybe<Integer> value = Just(Integer(5));
  Q<Exp> untyped = lift(value);
  Code<Quasi, Maybe<Integer>> typed = liftTyped(value);
  // Both forms run on the same recorder, so the empty log below covers them both.
  EXPECT_EQ(untyped.run(recording), unTypeCode(typed).run(recording));
  EXPECT_TRUE(recording.calls().empty()) << "lifting calls nothing of the compile-time interface";
}

}  // namespace platform::th::th_lift_test
