// The case-folded wrapper and its records.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Data/Foldkey.hpp"
#include "Data/Foldkey/Unsafe.hpp"
#include "platform/Text/ByteString.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Error.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Text/LazyText.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace foldkey_test {

using Data::Foldkey::Foldkey;
using Data::Foldkey::foldCase;
using Data::Foldkey::foldedCase;
using Data::Foldkey::mk;
using Data::Foldkey::original;
using Data::Foldkey::Unsafe::unsafeMk;
using platform::Int;
using platform::List;

using Key = Foldkey<std::string>;

// Goes through mk, so the second field is the folding of the first; tests that need the two to
// disagree use unsafeMk instead. The text ends at its first zero byte.
Key key(const char* s) { return mk(std::string(s)); }

// The wrapper's own records, not the ones the platform gives every type with == and <=>.
static_assert(std::is_base_of_v<platform::EqDefaults<platform::Eq<Key>, Key>, platform::Eq<Key>>);
static_assert(std::is_base_of_v<platform::OrdDefaults<platform::Ord<Key>, Key>, platform::Ord<Key>>);
static_assert(std::is_same_v<platform::Ord<Key>::Wrapper, Key>);

TEST(Foldkey, KeepsTheOriginalAndItsFoldedForm) {
  // The literal is split because 'E' is a hex digit and would join the escape before it. Six
  // letters fold to the seven of "strasse", so the two fields may differ in length.
  const Key k = key("Stra\xC3\x9F" "E");
  EXPECT_EQ(original(k), "Stra\xC3\x9F" "E");
  EXPECT_EQ(foldedCase(k), "strasse");
  EXPECT_EQ(k.original(), original(k));
  EXPECT_EQ(k.foldedCase(), foldedCase(k));
}

TEST(Foldkey, ValuesThatDifferInCaseAreEqualAndHashAlikeButPrintTheirOriginals) {
  // The third pair sets a capital and a final sigma against two small sigmas; both sides fold to
  // the same three letters. The second pair has sides of different lengths in characters.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"Hello", "hELLO"}, {"Stra\xC3\x9F" "e", "STRASSE"}, {"\xCE\xA3\xCE\xB9\xCF\x82", "\xCF\x83\xCE\xB9\xCF\x83"}, {"", ""}};
  for (const auto& [a, b] : pairs) {
    const Key x = mk(a), y = mk(b);
    EXPECT_TRUE(platform::Eq<Key>::eq(x, y)) << a;
    EXPECT_FALSE(platform::Eq<Key>::neq(x, y)) << a;
    EXPECT_EQ(x, y);
    EXPECT_EQ(platform::compare(x, y), platform::Ordering::EQ);
    EXPECT_TRUE(x <= y && x >= y && !(x < y) && !(x > y));
    // Equal keys must hash alike under any salt, or hashed containers would miss them. The wrapper
    // must also add nothing of its own, so its hash is that of the folded value alone.
    for (Int salt : {Int{0}, Int{1}, Int{-7}, platform::defaultSalt}) {
      EXPECT_EQ(platform::hashWithSalt(salt, x), platform::hashWithSalt(salt, y));
      EXPECT_EQ(platform::hashWithSalt(salt, x), platform::hashWithSalt(salt, foldedCase(x)));
    }
    EXPECT_EQ(platform::hash(x), platform::hash(y));
    EXPECT_EQ(platform::hash(x), platform::hashWithSalt(platform::defaultSalt, foldedCase(x)));
    // Printing uses the original, so two equal keys can print differently.
    EXPECT_EQ(platform::show(x), platform::show(a));
    EXPECT_EQ(platform::show(y), platform::show(b));
    // Of two equal keys, max gives the second and min the first.
    EXPECT_EQ(original(platform::Ord<Key>::max(x, y)), b);
    EXPECT_EQ(original(platform::Ord<Key>::min(x, y)), a);
    // Swapping the arguments swaps the results, which shows that position decides between equal
    // keys and not their spelling.
    EXPECT_EQ(original(platform::Ord<Key>::max(y, x)), a);
    EXPECT_EQ(original(platform::Ord<Key>::min(y, x)), b);
  }
}

// The order is checked through compare, the functions of the Ord record and the plain operator,
// which must all agree.
TEST(Foldkey, OrdersByTheFoldedForm) {
  EXPECT_EQ(platform::compare(key("b"), key("A")), platform::Ordering::GT);  // "b" > "a", though 'b' > 'A' too
  EXPECT_EQ(platform::compare(key("Z"), key("a")), platform::Ordering::GT);  // 'Z' < 'a', but "z" > "a"
  EXPECT_TRUE(platform::Ord<Key>::lt(key("a"), key("Z")));
  EXPECT_FALSE(platform::Ord<Key>::lt(key("Z"), key("a")));
  EXPECT_TRUE(platform::Ord<Key>::ge(key("Z"), key("a")));
  EXPECT_TRUE(platform::Ord<Key>::gt(key("Z"), key("a")));
  EXPECT_TRUE(key("Z") > key("a"));
  // The comparison looks at the folded forms, but the key handed back still carries its original
  // spelling.
  EXPECT_EQ(original(platform::Ord<Key>::max(key("Z"), key("a"))), "Z");
}

TEST(Foldkey, UnsafeMkDoesNotFold) {
  const Key unsafe = unsafeMk(std::string("ABC"));
  EXPECT_EQ(original(unsafe), "ABC");
  EXPECT_EQ(foldedCase(unsafe), "ABC");
  // The originals are identical here, yet the keys differ: equality sees only "ABC" against "abc".
  EXPECT_NE(unsafe, key("ABC"));
  // The opposite case: the originals differ, but "abc" is already folded, so skipping the folding
  // does no harm.
  EXPECT_EQ(unsafeMk(std::string("abc")), key("ABC"));
}

// The folded form ends up in both fields, so the spelling "StraßE" cannot be recovered and
// printing shows "strasse".
TEST(Foldkey, FoldCaseOfAWrapperDropsTheOriginal) {
  const Key folded = foldCase(key("Stra\xC3\x9F" "E"));
  EXPECT_EQ(original(folded), "strasse");
  EXPECT_EQ(foldedCase(folded), "strasse");
  EXPECT_EQ(platform::show(folded), "\"strasse\"");
  const auto list = toVector(Data::Foldkey::foldCaseList(List<Key>{key("A"), key("B")}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(original(list[1]), "b");
}

TEST(Foldkey, MapAndTraverseSeeTheOriginalAndFoldTheResult) {
  std::vector<std::string> seen;
  const auto appendX = [&seen](const std::string& s) {
    seen.push_back(s);
    return s + "X";
  };
  const Key mapped = Data::Foldkey::map(appendX, key("AbC"));
  // The function runs once, on the original. Were it also applied to the folded field, a second
  // entry "abc" would appear here.
  EXPECT_EQ(seen, std::vector<std::string>{"AbC"});
  EXPECT_EQ(original(mapped), "AbCX");
  // The added 'X' is lowered too, because folding happens after the function and not before it.
  EXPECT_EQ(foldedCase(mapped), "abcx");
  // A change of type: the result folds by its own type's rule (bytes as Latin-1).
  const Foldkey<platform::ByteString> bytes =
      Data::Foldkey::map([](const std::string& s) { return platform::ByteString(s); }, key("\xC3\x89t\xC3\xA9"));
  // As text, C3 89 would fold to C3 A9. As bytes, each C3 becomes E3 on its own, while 89 and A9
  // stay, being no Latin-1 capitals.
  EXPECT_EQ(foldedCase(bytes), platform::ByteString(std::string_view("\xE3\x89t\xE3\xA9")));

  // Halves by bytes, so "ABcd" gives "AB". The empty string gives Nothing, which the traversal
  // below must pass on instead of building a key.
  const auto halve = [](const std::string& s) -> platform::Maybe<std::string> {
    if (s.empty()) return platform::Nothing;
    return s.substr(0, s.size() / 2);
  };
  const platform::Maybe<Key> traversed = Data::Foldkey::traverse(halve, key("ABcd"));
  ASSERT_TRUE(traversed.has_value());
  EXPECT_EQ(original(*traversed), "AB");
  EXPECT_EQ(foldedCase(*traversed), "ab");
  EXPECT_FALSE(Data::Foldkey::traverse(halve, key("")).has_value());
  // With a list as the effect, one key becomes one key per result. "P" gives "P" and "PQ", and
  // each is folded separately.
  const List<Key> each = Data::Foldkey::traverse([](const std::string& s) { return List<std::string>{s, s + "Q"}; }, key("P"));
  ASSERT_EQ(platform::length(each), 2);
  EXPECT_EQ(foldedCase(toVector(each)[1]), "pq");
}

TEST(Foldkey, SemigroupAndMonoidCombineFieldByFieldWithoutRefolding) {
  const Key empty = platform::Monoid<Key>::mempty();
  EXPECT_EQ(original(empty), "");
  EXPECT_EQ(foldedCase(empty), "");
  // An operand from unsafeMk is needed to see the difference: its folded field is "B", so joining
  // gives "aB", where folding the joined original would give "ab". With two keys from mk both ways
  // give "ab".
  const Key ab = platform::Semigroup<Key>::append(key("A"), unsafeMk(std::string("B")));
  EXPECT_EQ(original(ab), "AB");
  EXPECT_EQ(foldedCase(ab), "aB");  // the folded forms are joined, not folded again
  const Key all = platform::mconcat(List<Key>{key("Ab"), key("C"), unsafeMk(std::string("D"))});
  EXPECT_EQ(original(all), "AbCD");
  EXPECT_EQ(foldedCase(all), "abcD");
  // An empty list has nothing to join and gives the empty key.
  EXPECT_EQ(original(platform::mconcat(List<Key>())), "");
  EXPECT_EQ(original(platform::Monoid<Key>::mappend(key("X"), key("y"))), "Xy");
  const Key three = platform::sconcat(platform::NonEmpty<Key>{key("A"), List<Key>{key("b"), key("C")}});
  EXPECT_EQ(original(three), "AbC");
  EXPECT_EQ(foldedCase(three), "abc");
  EXPECT_EQ(original(platform::sconcat(platform::NonEmpty<Key>{key("One"), List<Key>()})), "One");
  EXPECT_EQ(original(platform::stimes(3, key("Ab"))), "AbAbAb");
  // A count of zero is an error even though this type has an empty value that could stand for no
  // copies.
  EXPECT_THROW(platform::stimes(0, key("Ab")), platform::ErrorCall);
}

// Concatenation of lazy text reads its list on demand, and so does the wrapper's.
TEST(Foldkey, MconcatOfLazyTextIsOnDemand) {
  using LazyKey = Foldkey<platform::LazyText>;
  const LazyKey k = mk(platform::fromStrict(std::string("Ab")));
  // The list of keys never ends, so mconcat must return before reading it through. Both fields are
  // then sampled, since each has to be joined on demand.
  const LazyKey all = platform::mconcat(platform::repeat(k));
  EXPECT_EQ(toVector(platform::take(2, foldedCase(all).chunks())), (std::vector<std::string>{"ab", "ab"}));
  EXPECT_EQ(toVector(platform::take(2, original(all).chunks())), (std::vector<std::string>{"Ab", "Ab"}));
}

TEST(Foldkey, PrintsAndReadsAsTheValueItWasMadeFrom) {
  using CharsKey = Foldkey<List<char32_t>>;
  const CharsKey chars = mk(List<char32_t>{U'A', U'\u00DF'});
  // The sharp s, U+00DF, is shown as a decimal escape, and 0xDF is 223.
  EXPECT_EQ(platform::show(chars), "\"A\\223\"");
  // The wrapper prints as the bare value, with no constructor name and so no parentheses inside
  // Just.
  EXPECT_EQ(platform::show(platform::Just(key("Ab"))), "Just \"Ab\"");

  const List<Foldkey<char32_t>> wrappedChars{mk(U'A'), mk(U'b')};
  // Wrapped characters print as a bracketed list, unlike a plain list of characters, which prints
  // as a string.
  EXPECT_EQ(platform::show(wrappedChars), "['A','b']");
  EXPECT_EQ(platform::show(List<Key>{key("Ab"), key("C")}), "[\"Ab\",\"C\"]");

  const auto readChars = platform::readMaybe<CharsKey>("\"A\\223\"");
  ASSERT_TRUE(readChars.has_value());
  EXPECT_EQ(toVector(original(*readChars)), (std::vector<char32_t>{U'A', U'\u00DF'}));
  // Only the original is in the text that was read, so the folded field has to be computed while
  // reading.
  EXPECT_EQ(toVector(foldedCase(*readChars)), (std::vector<char32_t>{U'a', U's', U's'}));
  const auto readList = platform::readMaybe<List<Foldkey<char32_t>>>("['A','b']");
  ASSERT_TRUE(readList.has_value());
  EXPECT_EQ(toVector(*readList), toVector(wrappedChars));
  EXPECT_EQ(foldedCase(toVector(*readList)[0]), U'a');
  const auto readKey = platform::readMaybe<platform::Maybe<Key>>("Just \"HeLLo\"");
  // Two levels are checked: the outer one says whether parsing succeeded, the inner one is the
  // Maybe that was parsed.
  ASSERT_TRUE(readKey.has_value() && readKey->has_value());
  EXPECT_EQ(original(**readKey), "HeLLo");
  EXPECT_EQ(foldedCase(**readKey), "hello");
  // Reading accepts just what printing produces, so a form with the constructor's name is refused.
  EXPECT_FALSE(platform::readMaybe<Key>("Foldkey \"x\"").has_value());
}

TEST(Foldkey, WorksOverEveryStringType) {
  const auto bytes = [](const char* s) { return platform::ByteString(std::string_view(s)); };
  EXPECT_EQ(mk(bytes("\xC9T\xC9")), mk(bytes("\xE9t\xE9")));
  // The byte rule maps one byte to one byte, so DF cannot become "ss" as it does in text.
  EXPECT_NE(mk(bytes("\xDF")), mk(bytes("ss")));
  const auto lazyBytes = platform::fromChunks(List<platform::ByteString>{bytes("A"), bytes("B")});
  // Two chunks against one: how the bytes are split has no part in equality.
  EXPECT_EQ(mk(lazyBytes), mk(platform::fromStrict(bytes("ab"))));
  EXPECT_EQ(mk(platform::fromStrict(std::string("\xC3\x9F"))), mk(platform::fromStrict(std::string("SS"))));
  EXPECT_EQ(mk(U'\u00DF'), mk(U'\u00DF'));
  // The sharp s folds to two letters, so one 'S' is not enough to match it, but two are, whatever
  // their case.
  EXPECT_NE(mk(List<char32_t>{U'\u00DF'}), mk(List<char32_t>{U'S'}));
  EXPECT_EQ(mk(List<char32_t>{U'\u00DF'}), mk(List<char32_t>{U'S', U's'}));
  EXPECT_EQ(mk(List<std::string>{"A", "B"}), mk(List<std::string>{"a", "b"}));
  // A key can itself be wrapped, and the outer equality still ignores case.
  EXPECT_EQ(mk(key("AB")), mk(key("ab")));
  EXPECT_EQ(platform::fromString<Key>("HeLLo"), key("hello"));
  EXPECT_EQ(original(platform::fromString<Key>("HeLLo")), "HeLLo");
  EXPECT_EQ(foldedCase(platform::fromString<Foldkey<platform::ByteString>>("AB")), bytes("ab"));
  // The lazy key has two chunks, yet it must hash like the joined strict bytes, so chunk
  // boundaries must not reach the hash.
  EXPECT_EQ(platform::hash(mk(lazyBytes)), platform::hash(platform::toStrict(foldCase(lazyBytes))));
}

TEST(Foldkey, DeepEvaluationForcesBothFields) {
  using LazyKey = Foldkey<platform::LazyText>;
  const LazyKey k = mk(platform::fromChunks(List<std::string>{"Ab", "Cd"}));
  // Forcing must finish and leave the value usable; the next line reads the folded field
  // afterwards.
  platform::rnf(k);
  EXPECT_EQ(platform::toStrict(foldedCase(k)), "abcd");
}

TEST(Foldkey, GenericDataSeesBothFieldsAndNeverRefolds) {
  using D = platform::Data<Key>;
  const Key k = key("AbC");
  EXPECT_EQ(D::dataTypeOf(k).name(), "Data.Foldkey.Internal.Foldkey");
  const platform::Constr constructor = D::toConstr(k);
  EXPECT_EQ(constructor.name(), "Foldkey");
  // Constructor indexes start at 1, while the field indexes given to gmapQi below start at 0.
  EXPECT_EQ(constructor.index(), 1);
  EXPECT_EQ(constructor.fixity(), platform::Fixity::Prefix);
  EXPECT_EQ(constructor.fields(), (std::vector<std::string>{"original", "foldedCase"}));

  // Generic, so that it can be applied to a field of whatever type the traversal passes in.
  const auto asText = [](const auto& field) { return platform::show(field); };
  EXPECT_EQ(D::gmapQ(asText, k), (std::vector<std::string>{"\"AbC\"", "\"abc\""}));
  EXPECT_EQ(D::gmapQi(0, asText, k), "\"AbC\"");
  EXPECT_EQ(D::gmapQi(1, asText, k), "\"abc\"");
  // There are two fields, so index 2 is the first one out of range.
  EXPECT_THROW(D::gmapQi(2, asText, k), platform::ErrorCall);

  // Changing only the first field leaves foldedCase as it was.
  int visited = 0;
  // Relies on the original being visited first: the counter is 0 there and gives "XYZ", and the
  // next field is returned as it came. A refolding would show as "xyz" in the second field, which
  // must still be "abc".
  const Key changed = D::gmapT([&visited](const std::string& s) { return visited++ == 0 ? std::string("XYZ") : s; }, k);
  EXPECT_EQ(original(changed), "XYZ");
  EXPECT_EQ(foldedCase(changed), "abc");

  // Rebuilding from the constructor takes the fields as given.
  EXPECT_EQ(platform::typeRep<Key>(), platform::typeRep<Foldkey<std::string>>());
  const platform::Maybe<Key> cast =
      D::dataCast1<Data::Foldkey::Foldkey_, Key>([](auto) { return key("z"); });
  EXPECT_TRUE(cast.has_value());
  // The wrapper takes one type argument, so the cast for two gives nothing, although its function
  // would return a key.
  EXPECT_FALSE((D::dataCast2<Data::Foldkey::Foldkey_, Key>([](auto, auto) { return key("z"); }).has_value()));
}

RC_GTEST_PROP(Foldkey, EqualityAndOrderAreThoseOfTheFoldedForms, (const std::string& a, const std::string& b)) {
  const Key x = mk(a), y = mk(b);
  RC_ASSERT((x == y) == (foldCase(a) == foldCase(b)));
  RC_ASSERT(platform::compare(x, y) == platform::compare(foldCase(a), foldCase(b)));
  // The right side is std::string's own order, which compares bytes as unsigned, so a key starting
  // with a non-ASCII letter sorts after one starting with an ASCII letter.
  RC_ASSERT(platform::Ord<Key>::lt(x, y) == (foldCase(a) < foldCase(b)));
  RC_ASSERT(platform::hashWithSalt(Int{42}, x) == platform::hashWithSalt(Int{42}, foldCase(a)));
}

}  // namespace foldkey_test
