// Hashing, deep evaluation, and equality and ordering lifted over type constructors.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Integer.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Utf8.hpp"

namespace interfaces_test {

// Big integers well outside the Int range as well as small ones.
template <>
struct Sample<Integer> {
  // Reads the seeds as digits in a base just under 2^64, most significant first. No seeds give 0,
  // a single seed gives itself, and {2, 3} gives 2 * 18446744073709551557 + 3 =
  // 36893488147419103117, already far beyond Int.
  static Integer from(const std::vector<int>& seeds) {
    Integer n = 0;
    for (int seed : seeds) n = n * Integer("18446744073709551557") + seed;
    return n;
  }
};

}  // namespace interfaces_test

namespace interfaces_test::interfaces_hash_test {

// Keeps the 64 bits and changes only the type, so expected hashes can be written as unsigned hex.
// A constant with its top bit set, such as 0xcbf29ce484222325, becomes a negative Int.
Int word(std::uint64_t bits) { return static_cast<Int>(bits); }

TEST(Hashable, MixesWordsAsDocumented) {
  // Fixed results rather than relations between hashes: if a constant or the mixing order changed,
  // the relational tests below could still pass, but these rows would not. The rows also tie types
  // together: Integer(-1) hashes as Int -1, while true, Ordering::EQ and the byte 1 share the hash
  // of Int 1, and unit that of Int 0.
  const struct {
    Int actual;
    std::uint64_t expected;
  } cases[] = {
      {defaultSalt, 0xcbf29ce484222325ULL},
      {hashWord(0, 1), 1},
      {hashWord(1, 0), 0x9ffaac085635bc91ULL},
      {hashWithSalt(0, Int{5}), 5},
      {hash(Int{0}), 0x4d25767f9dce13f5ULL},
      {hash(Int{1}), 0x4d25767f9dce13f4ULL},
      {hash(Int{-1}), 0xf9836e5b0bbd3129ULL},
      {hash(Integer(-1)), 0xf9836e5b0bbd3129ULL},
      {hash(std::uint8_t{1}), 0x4d25767f9dce13f4ULL},
      {hash(true), 0x4d25767f9dce13f4ULL},
      {hash(Ordering::EQ), 0x4d25767f9dce13f4ULL},
      {hash(unit), 0x4d25767f9dce13f5ULL},
      // Components in order: 3 then 2; 12, 30, then 0; 0, 0, then 1500000000000.
      {hash(std::pair<Int, Int>(3, 2)), 0x48c2a43a7e4ff654ULL},
      {hash(std::tuple<Int, Int, Integer>(12, 30, 0)), 0x90083572ffbddd07ULL},
      {hash(std::tuple<Int, Int, Integer>(0, 0, Integer("1500000000000"))), 0x520f79da1b36ac65ULL},
  };
  // EXPECT_EQ carries on after a mismatch, so one run reports every row that differs.
  for (const auto& c : cases) EXPECT_EQ(c.actual, word(c.expected));

  const unsigned char bytes[] = {0x01, 0xff};
  // With length 0 no byte is read and the salt comes back unchanged.
  EXPECT_EQ(hashBytes(7, bytes, 0), 7);
  // For each byte, in order, the state is multiplied by the prime and then xored with the byte.
  // The order matters: xoring first would give another result. The byte 0xff enters as 255, not as
  // -1, which would flip all the upper bits as well.
  EXPECT_EQ(hashBytes(7, bytes, 2), word(((7 * fnvPrime) ^ 0x01) * fnvPrime ^ 0xff));
}

TEST(Hashable, ComposesValuesFromTheirParts) {
  const Int s = 12345;
  // Types with alternatives mix in a word for the case before the content: 0 for an empty Maybe or
  // a left, 1 for a filled Maybe or a right. That word is what separates left(9) from right(9)
  // when both sides have the same type.
  EXPECT_EQ(hashWithSalt(s, Maybe<int>()), hashWord(s, 0));
  EXPECT_EQ(hashWithSalt(s, Maybe<int>(9)), hashWithSalt(hashWord(s, 1), 9));
  EXPECT_EQ(hashWithSalt(s, Either<int, std::string>::left(9)), hashWithSalt(hashWord(s, 0), 9));
  EXPECT_EQ(hashWithSalt(s, Either<int, std::string>::right("x")), hashWithSalt(hashWord(s, 1), std::string("x")));
  // A list mixes its elements first and its length last, here 4, 5, then 2. The length can't come
  // first without walking the list beforehand.
  EXPECT_EQ(hashWithSalt(s, List<int>{4, 5}), hashWord(hashWithSalt(hashWithSalt(s, 4), 5), 2));
  // The head is mixed in first, then the tail as an ordinary list, so the closing length is that
  // of the tail, 1, and not the total of 2.
  EXPECT_EQ(hashWithSalt(s, NonEmpty<int>{4, {5}}), hashWithSalt(hashWithSalt(s, 4), List<int>{5}));
  // Identity, Sum and Const add no word of their own, so wrapping a value leaves its hash as it
  // was.
  EXPECT_EQ(hashWithSalt(s, Identity<int>{4}), hashWithSalt(s, 4));
  EXPECT_EQ(hashWithSalt(s, Sum<int>{4}), hashWithSalt(s, 4));
  EXPECT_EQ((hashWithSalt(s, Const<int, std::string>{4})), hashWithSalt(s, 4));
  EXPECT_EQ(hashWithSalt(s, Proxy<int>()), hashWord(s, 0));

  // A string is the list of its characters, decoded from UTF-8.
  EXPECT_EQ(hashWithSalt(s, std::string("a\u00e9\U0001F600")), hashWithSalt(s, List<char32_t>{U'a', U'\u00e9', U'\U0001F600'}));
  // A byte that can't be decoded counts as U+FFFD, so this string hashes like one that really
  // holds that character. Unequal strings may therefore share a hash.
  EXPECT_EQ(hashWithSalt(s, std::string("\xff")), hashWithSalt(s, List<char32_t>{U'\uFFFD'}));

  // The lifted forms with the elements' own hash are the plain ones.
  const auto hashInt = [](Int salt, int x) { return hashWithSalt(salt, x); };
  // The element function takes the salt first and returns the new salt. It replaces just the
  // hashing of elements; the case words and the list length are still added by the lifted form.
  EXPECT_EQ(Hashable1<List_>::liftHashWithSalt(hashInt, s, List<int>{1, 2}), hashWithSalt(s, List<int>{1, 2}));
  EXPECT_EQ(Hashable1<Maybe_>::liftHashWithSalt(hashInt, s, Maybe<int>(3)), hashWithSalt(s, Maybe<int>(3)));
  EXPECT_EQ((Hashable2<Pair_<>>::liftHashWithSalt2(hashInt, hashInt, s, std::pair<int, int>(1, 2))),
            (hashWithSalt(s, std::pair<int, int>(1, 2))));
}

// The string hash by its definition: each decoded code point as a word, then their number.
Int hashStringByDefinition(Int salt, const std::string& s) {
  // Counts decoded characters, not bytes: "a" followed by U+00E9 takes three bytes but ends with
  // the word 2. An empty string skips the loop and gives hashWord(salt, 0), not the bare salt.
  Word count = 0;
  for (std::string_view rest = s; !rest.empty(); ++count) {
    const DecodedChar c = decodeUtf8(rest);
    salt = hashWord(salt, c.value);
    // The loop ends only because each decoding step consumes at least one byte, also for malformed
    // input.
    rest.remove_prefix(c.length);
  }
  return hashWord(salt, count);
}

// Text mixing ASCII, well-formed sequences of every length and stray bytes (lone continuations,
// cut-short sequences, overlong forms, surrogates, bytes that never start a sequence).
std::string mixedUtf8() {
  // Draws from RapidCheck directly, so this must be called from within a running property. The
  // upper bound of inRange is exclusive: there are 0 to 23 pieces.
  std::string text;
  const int pieces = *rc::gen::inRange(0, 24);
  for (int i = 0; i < pieces; ++i) {
    switch (*rc::gen::inRange(0, 4)) {
      case 0: text.push_back(static_cast<char>(*rc::gen::inRange(0, 0x80))); break;
      case 1: appendUtf8(static_cast<char32_t>(*rc::gen::inRange(0x80, 0x110000)), text); break;
      // A lone byte from 0x80 to 0xff. Neighbouring pieces can still join into a valid sequence by
      // chance, for instance 0xc3 followed by 0xa9, so the result can't be predicted from the
      // pieces alone.
      case 2: text.push_back(static_cast<char>(*rc::gen::inRange(0x80, 0x100))); break;
      default: {
        std::string encoded;
        appendUtf8(static_cast<char32_t>(*rc::gen::inRange(0x80, 0x110000)), encoded);
        // Keeps between one byte and the whole sequence; the + 1 makes up for the exclusive bound.
        // A four-byte sequence is thus cut to 1, 2, 3 or 4 bytes.
        text += encoded.substr(0, static_cast<std::size_t>(*rc::gen::inRange(1, static_cast<int>(encoded.size()) + 1)));
      }
    }
  }
  return text;
}

RC_GTEST_PROP(Hashable, StringsHashAsTheirDecodedCodePoints, ()) {
  const std::string text = mixedUtf8();
  const Int salt = *rc::gen::arbitrary<Int>();
  RC_ASSERT(hashWithSalt(salt, text) == hashStringByDefinition(salt, text));
}

TEST(Hashable, MalformedUtf8HashesAsReplacementCharacters) {
  // Overlong, surrogate, beyond U+10FFFF, cut short, lone continuation: one U+FFFD per byte.
  for (const std::string bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"}) {
    List<char32_t> replacements;
    // All the characters are the same, so building the list from the front does no harm to the
    // order. For "\xe2\x82" the list has two entries; a decoder that merged the bytes into one
    // replacement would also end with the length 1 instead of 2.
    for (std::size_t i = 0; i < bad.size(); ++i) replacements = List<char32_t>::cons(U'\uFFFD', replacements);
    EXPECT_EQ(hash(bad), hash(replacements)) << testing::PrintToString(bad);
  }
}

TEST(Hashable, BigIntegersOutsideTheIntRangeHashTheirLimbs) {
  // -2^63 is the least Int; 2^63 is one past the greatest, so only the negative one is an Int.
  const Integer limit = Integer(1) << 63;
  // The least Int still takes the Int path, so its hash must match that of the plain Int.
  EXPECT_EQ(hash(Integer(-limit)), hash(std::numeric_limits<Int>::min()));
  // The negation rule tested next doesn't hold for this pair, because 2^63 is hashed by limbs
  // while -2^63 is hashed as an Int.
  EXPECT_NE(hashWithSalt(3, limit), wrapNegate(hashWithSalt(3, Integer(-limit))));
  // Starts at 2^63 + 1, the first magnitude for which both signs lie outside Int. There the
  // negative number's hash is the negated hash of the positive one. It needs wrapping negation, as
  // a plain minus overflows when the hash is the least Int.
  for (const Integer& n : std::vector<Integer>{limit + 1, (Integer(1) << 200) + 12345}) {
    EXPECT_EQ(hashWithSalt(3, Integer(-n)), wrapNegate(hashWithSalt(3, n)));
    EXPECT_NE(hash(n), hash(Integer(n + 1)));
  }

  // 2^64: two limbs, the low one 0, the high one 1.
  const unsigned char limbs[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  // The limbs are hashed as bytes, lowest limb and lowest byte first, and their number, 2, is
  // mixed in last.
  EXPECT_EQ(hashWithSalt(3, Integer(Integer(1) << 64)), hashWord(hashBytes(3, limbs, 16), 2));
}

// Checks one type with one random value. The rebuild function should return an equal value, if
// possible built along another path, so that a hash depending on representation shows up. It is a
// plain function pointer, so a lambda passed here can't capture anything.
template <class T>
void checkEqualValuesHashAlike(const std::string& name, T (*rebuild)(const T&)) {
  RC_LOG() << "hashing of " << name << "\n";
  const T x = any<T>();
  const T same = rebuild(x);
  const Int salt = Sample<Int>::from(drawSeeds());
  const Int otherSalt = Sample<Int>::from(drawSeeds());
  // Comes first because the hash comparison below means nothing unless rebuild really kept the
  // value.
  RC_ASSERT(x == same);
  RC_ASSERT(hashWithSalt(salt, x) == hashWithSalt(salt, same));
  RC_ASSERT(hash(x) == hashWithSalt(defaultSalt, x));
  // Every step is a bijection of the salt, so different salts always give different hashes.
  if (salt != otherSalt) RC_ASSERT(hashWithSalt(salt, x) != hashWithSalt(otherSalt, x));
}

// Serves as rebuild where a plain copy is enough; T is deduced from the parameter type of the
// check.
template <class T>
T copied(const T& x) {
  return x;
}

RC_GTEST_PROP(Hashable, EqualValuesHashAlikeAndTheSaltMatters, ()) {
  checkEqualValuesHashAlike<List<int>>("List", [](const List<int>& xs) { return fmap([](int x) { return x + 0; }, xs); });
  checkEqualValuesHashAlike<std::string>("string", [](const std::string& s) { return std::string(s.begin(), s.end()); });
  checkEqualValuesHashAlike<Maybe<std::string>>("Maybe", copied);
  checkEqualValuesHashAlike<Either<std::string, int>>("Either", copied);
  checkEqualValuesHashAlike<std::pair<std::string, Int>>("pair", copied);
  checkEqualValuesHashAlike<NonEmpty<int>>("NonEmpty", copied);
  // Goes through a number three times as large and back. The division is exact, so the value is
  // unchanged even for negative numbers.
  checkEqualValuesHashAlike<Integer>("Integer", [](const Integer& n) { return Integer(Integer(n * 3) / 3); });
  checkEqualValuesHashAlike<Int>("Int", copied);
}

TEST(Hashable, EqualFloatingValuesHashAlike) {
  // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would break
  // the rule that equal values hash alike.
  EXPECT_EQ(hash(0.0), hash(-0.0));
  EXPECT_EQ(hash(0.0f), hash(-0.0f));
  EXPECT_EQ(hash(std::numeric_limits<double>::quiet_NaN()), hash(-std::numeric_limits<double>::quiet_NaN()));
  EXPECT_NE(hash(1.0), hash(-1.0));
  EXPECT_NE(hash(1.0), hash(1.0f));
}

TEST(Lazy, DeferredValuesCompareAndHashAsTheirValues) {
  // The deferred value is forced by the comparison, and its hash adds nothing for the wrapper: it
  // is simply the hash of 4.
  const Lazy<int> deferred = Lazy<int>::defer([] { return 4; });
  const Lazy<int> evaluated(4);
  EXPECT_TRUE(eq(deferred, evaluated));
  EXPECT_EQ(compare(deferred, Lazy<int>(5)), Ordering::LT);
  EXPECT_EQ(hash(deferred), hash(4));
}

TEST(NFData, ForcesEveryDeferredValueInside) {
  int evaluations = 0;
  const auto counted = [&evaluations](int x) {
    // x is captured by value because the function runs after counted has returned; the counter is
    // shared by reference and must outlive the values.
    return Lazy<int>::defer([&evaluations, x] {
      ++evaluations;
      return x;
    });
  };
  // Puts one counted value in each kind of container. The seventh sits in a list that is itself
  // deferred, so it doesn't exist until that list has been forced.
  const auto nested = std::make_tuple(List<Lazy<int>>{counted(1), counted(2)}, Maybe<Lazy<int>>(counted(3)),
                                      Either<Lazy<int>, int>::left(counted(4)), std::pair<Lazy<int>, Identity<Lazy<int>>>(counted(5), {counted(6)}),
                                      Lazy<List<Lazy<int>>>::defer([&] { return List<Lazy<int>>{counted(7)}; }));
  rnf(nested);
  EXPECT_EQ(evaluations, 7);
  // The second pass leaves the count at 7, since a forced value is kept and not computed again.
  rnf(nested);
  EXPECT_EQ(evaluations, 7);

  EXPECT_EQ(deepseq(List<int>{1}, std::string("then")), "then");
  // The first element is fine and the second throws, so the error shows that rnf went past the
  // head and let the exception through.
  const List<Lazy<int>> failing{Lazy<int>(1), Lazy<int>::defer([]() -> int { throw std::runtime_error("bad element"); })};
  EXPECT_THROW(rnf(failing), std::runtime_error);

  // A long list is walked in a loop.
  const List<int> longList = take(300'000, iterate([](int n) { return n + 1; }, 0));
  rnf(longList);
  EXPECT_TRUE(longList.lazyTail().isEvaluated());
}

template <class FA>
void checkLiftedMatchPlain(const std::string& name) {
  using Tag = TagOf<FA>;
  RC_LOG() << "lifted equality and order of " << name << "\n";
  const FA x = any<FA>();
  const FA y = any<FA>();
  const auto eqInt = [](int a, int b) { return a == b; };
  const auto compareInt = [](int a, int b) { return compare(a, b); };
  RC_ASSERT(Eq1<Tag>::liftEq(eqInt, x, y) == (x == y));
  // Two random values are rarely equal, so comparing x with itself makes sure that the equal case
  // is met on every run.
  RC_ASSERT(Eq1<Tag>::liftEq(eqInt, x, x));
  RC_ASSERT(Ord1<Tag>::liftCompare(compareInt, x, y) == compare(x, y));
  // Checking both directions catches a lifted form that hands its arguments over in the wrong
  // order.
  RC_ASSERT(Ord1<Tag>::liftCompare(compareInt, y, x) == compare(y, x));
}

RC_GTEST_PROP(Lifted, EqualityAndOrderAgreeWithThePlainRecords, ()) {
  checkLiftedMatchPlain<List<int>>("List");
  checkLiftedMatchPlain<NonEmpty<int>>("NonEmpty");
  checkLiftedMatchPlain<Maybe<int>>("Maybe");
  checkLiftedMatchPlain<Either<std::string, int>>("Either");
  checkLiftedMatchPlain<std::pair<std::string, int>>("pair");
  checkLiftedMatchPlain<Identity<int>>("Identity");
  checkLiftedMatchPlain<Const<std::string, int>>("Const");
}

TEST(Lifted, ElementFunctionsMayCompareDifferentTypes) {
  const auto sameNumber = [](int a, const std::string& b) { return std::to_string(a) == b; };
  // Orders numbers as text, where "10" comes before "9". The examples stick to single digits, for
  // which both orders agree.
  const auto byNumber = [](int a, const std::string& b) { return compare(std::to_string(a), b); };
  EXPECT_TRUE(Eq1<List_>::liftEq(sameNumber, List<int>{1, 2}, List<std::string>{"1", "2"}));
  EXPECT_FALSE(Eq1<List_>::liftEq(sameNumber, List<int>{1, 2}, List<std::string>{"1"}));
  // The first elements are equal and the left list then ends, so the shorter list is the lesser
  // one.
  EXPECT_EQ(Ord1<List_>::liftCompare(byNumber, List<int>{1}, List<std::string>{"1", "0"}), Ordering::LT);
  EXPECT_EQ(Ord1<Maybe_>::liftCompare(byNumber, Maybe<int>(), Maybe<std::string>("0")), Ordering::LT);

  using E = Either<int, std::string>;
  const auto eqText = [](const std::string& a, const std::string& b) { return a == b; };
  EXPECT_TRUE(Eq2<Either_<>>::liftEq2(sameNumber, eqText, E::left(3), Either<std::string, std::string>::left("3")));
  // Different sides are unequal whatever they hold, here even though 3 and "3" match.
  EXPECT_FALSE(Eq2<Either_<>>::liftEq2(sameNumber, eqText, E::left(3), Either<std::string, std::string>::right("3")));
  // The side decides before the content: a right is greater than a left, although 1 compared with
  // "9" would give LT.
  EXPECT_EQ(Ord2<Either_<>>::liftCompare2(byNumber, byNumber, Either<int, int>::right(1), Either<std::string, std::string>::left("9")),
            Ordering::GT);
  // The first components tie, 1 against "1", so the second ones decide: 5 against "4" is GT.
  EXPECT_EQ((Ord2<Pair_<>>::liftCompare2(byNumber, byNumber, std::pair<int, int>(1, 5), std::pair<std::string, std::string>("1", "4"))),
            Ordering::GT);
}

}  // namespace interfaces_test::interfaces_hash_test
