// Records and their delimiters, character classes, escaping, printing and normalisation.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "Linkform.hpp"
#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/Text/Show.hpp"

namespace linkform_test::text_test {

using namespace Linkform;

// ---- Records ----

TEST(Records, AccessorsDropOneDelimiterCharacterWhateverItIs) {
  EXPECT_EQ(scheme(nullURI), "");
  EXPECT_EQ(query(nullURI), "");
  EXPECT_EQ(fragment(nullURI), "");
  EXPECT_FALSE(uriIsAbsolute(nullURI));
  EXPECT_TRUE(uriIsRelative(nullURI));

  const URI parsed = uriOf("http://h/p?q=1#top");
  EXPECT_EQ(scheme(parsed), "http");
  EXPECT_EQ(query(parsed), "q=1");
  EXPECT_EQ(fragment(parsed), "top");
  EXPECT_EQ(path(parsed), "/p");
  EXPECT_TRUE(uriIsAbsolute(uriOf("s:#f")));

  EXPECT_EQ(query(URI{"", {}, "", "?", ""}), "");
  EXPECT_EQ(query(URI{"", {}, "", "abc", ""}), "bc");
  EXPECT_EQ(scheme(URI{"http", {}, "", "", ""}), "htt");
  // One character, not one byte.
  EXPECT_EQ(scheme(URI{"caf\u00e9", {}, "", "", ""}), "caf");
  EXPECT_EQ(fragment(URI{"", {}, "", "", "\u00e9x"}), "x");
}

TEST(Records, EnsureSuffix) {
  EXPECT_EQ(ensureSuffix(":", ""), ":");
  EXPECT_EQ(ensureSuffix(":", "http:"), "http:");
  EXPECT_EQ(ensureSuffix(":", "http"), "http:");
  EXPECT_EQ(ensureSuffix("", "abc"), "abc");
  EXPECT_EQ(ensureSuffix("abcd", "bcd"), "bcdabcd");
}

TEST(Records, RectifyPutsBackMissingDelimitersOnce) {
  EXPECT_EQ(rectify(nullURI), (URI{":", {}, "", "", ""}));
  const URI wellFormed = uriOf("http://u@h:80/p?q#f");
  EXPECT_EQ(rectify(wellFormed), wellFormed);
  EXPECT_EQ(rectify(uriOf("/p?q#f")).uriScheme, ":");

  const URI handBuilt{"http", URIAuth{"user", "h", "8080"}, "p", "a?b", "frag"};
  const URI fixed{"http:", URIAuth{"user@", "h", ":8080"}, "p", "?a?b", "#frag"};
  EXPECT_EQ(rectify(handBuilt), fixed);
  EXPECT_EQ(rectify(fixed), fixed);
  EXPECT_EQ(rectifyAuth(URIAuth{"", "h", ":1"}), (URIAuth{"", "h", ":1"}));
  EXPECT_EQ(rectifyAuth(URIAuth{"a@b", "[::1]", ""}), (URIAuth{"a@b@", "[::1]", ""}));
}

// ---- Character classes ----

struct ClassCase {
  const char* name;
  bool (*predicate)(char32_t) noexcept;
  int size;
};

const std::vector<ClassCase> classes = {
    {"isAlphaChar", isAlphaChar, 52},
    {"isDigitChar", isDigitChar, 10},
    {"isAlphaNumChar", isAlphaNumChar, 62},
    {"isUnreserved", isUnreserved, 66},
    {"unreserved", unreserved, 66},
    {"isReserved", isReserved, 18},
    {"reserved", reserved, 18},
    {"isUnreservedOrSubDelim", isUnreservedOrSubDelim, 77},
    {"isUnescapedInURI", isUnescapedInURI, 84},
    {"isUnescapedInURIComponent", isUnescapedInURIComponent, 66},
    {"isAllowedInURI", isAllowedInURI, 85},
    {"isSchemeCharacter", isSchemeCharacter, 65},
};

TEST(CharacterClasses, SizesAndNothingAboveAscii) {
  for (const ClassCase& c : classes) {
    int members = 0;
    for (char32_t ch = 0; ch < 128; ++ch) members += c.predicate(ch);
    EXPECT_EQ(members, c.size) << c.name;
    for (char32_t ch : {U'\u0080', U'\u00e9', U'\u03b1', U'\u0663', U'\uFFFD', U'\U0001F600', char32_t{0x10FFFF},
                        char32_t{0x110000}, char32_t{0xFFFFFFFF}})
      EXPECT_FALSE(c.predicate(ch)) << c.name << " U+" << std::hex << static_cast<unsigned>(ch);
  }
}

TEST(CharacterClasses, Members) {
  std::string notAllowed;
  for (char32_t c = 0; c < 128; ++c)
    if (!isAllowedInURI(c) && c >= 0x20 && c < 0x7F) notAllowed.push_back(static_cast<char>(c));
  EXPECT_EQ(notAllowed, " \"<>\\^`{|}");
  for (char32_t c = 0; c < 0x20; ++c) EXPECT_FALSE(isAllowedInURI(c));
  EXPECT_FALSE(isAllowedInURI(0x7F));

  for (const ClassCase& c : classes) EXPECT_EQ(c.predicate('%'), std::string(c.name) == "isAllowedInURI") << c.name;
  for (char32_t c : {U'[', U']'}) {
    EXPECT_TRUE(isReserved(c));
    EXPECT_TRUE(isUnescapedInURI(c));
    EXPECT_FALSE(isUnreservedOrSubDelim(c));
  }
  EXPECT_FALSE(isUnreservedOrSubDelim('#'));
  EXPECT_TRUE(isUnreserved('~'));
  for (char32_t c : {U'!', U'*'}) {
    EXPECT_TRUE(isReserved(c));
    EXPECT_FALSE(isUnreserved(c));
  }
  for (char32_t c = 0; c < 0x200; ++c) EXPECT_EQ(isUnescapedInURIComponent(c), isUnreserved(c));
  for (char32_t c : {U'A', U'z', U'7', U'+', U'-', U'.'}) EXPECT_TRUE(isSchemeCharacter(c));
  for (char32_t c : {U':', U'_', U'~', U'%', U'\u00e9'}) EXPECT_FALSE(isSchemeCharacter(c));
}

// The grammar reads the classes while the compiler checks literals.
static_assert(isUnreserved(U'~') && !isUnreserved(U'%') && isSchemeCharacter(U'+') && !isAlphaChar(U'\u00e9'));

// ---- Escaping ----

const std::string replacement = "\uFFFD";

TEST(Escaping, UnescapeTable) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"%41", "A"},
      {"%c3%a9", "\u00e9"},
      {"%C3%A9", "\u00e9"},
      {"%c3%A9", "\u00e9"},
      {"%E2%82%AC", "\u20ac"},
      {"%F0%9F%98%80", "\U0001F600"},
      {"%", "%"},
      {"%4", "%4"},
      {"%G0", "%G0"},
      {"100%", "100%"},
      {"%2541", "%41"},
      {"%80", replacement},
      {"%BF", replacement},
      {"%FE", replacement},
      {"%FF", replacement},
      {"%C3", replacement},
      {"%C3x", replacement + "x"},
      {"%C3%41", replacement + "A"},
      {"%E2%82", replacement},
      {"%E2%28%A1", replacement + "(" + replacement},
      {"%C0%80", replacement},
      {"%C1%BF", replacement},
      {"%E0%80%80", replacement},
      {"%ED%A0%80", replacement},
      {"%EF%BF%BE", replacement},
      {"%EF%BF%BF", replacement},
      {"%EF%BF%BD", replacement},
      {"%F4%90%80%80", replacement},
      {"%F8%88%80%80%80", replacement},
      {"%FC%84%80%80%80%80", replacement},
      {"a%20b\u00e9%zz", "a b\u00e9%zz"},
      {"%C3%A9%C3", "\u00e9" + replacement},
      {"%C3\u00e9", replacement + "\u00e9"},
  };
  for (const Case& c : cases) EXPECT_EQ(unEscapeString(c.input), c.expected) << c.input;
}

TEST(Escaping, EscapeWritesUpperCaseUtf8Bytes) {
  EXPECT_EQ(escapeURIString(isUnreserved, "a b\u00e9\U0001F600%-_.~"), "a%20b%C3%A9%F0%9F%98%80%25-_.~");
  EXPECT_EQ(escapeURIString(isUnreserved, "\n"), "%0A");
  EXPECT_EQ(escapeString("a/b?", isUnescapedInURIComponent), "a%2Fb%3F");
  EXPECT_EQ(escapeString("a/b?", isUnescapedInURI), "a/b?");
  EXPECT_EQ(escapeURIChar(isUnreserved, U'\u00e9'), "%C3%A9");
  EXPECT_EQ(escapeURIChar(isUnreserved, U'x'), "x");
  auto always = [](char32_t) { return true; };
  for (char32_t c : {U'a', U'\u00e9', U'\u20ac', U'\U0001F600'}) {
    std::string expected;
    platform::appendUtf8(c, expected);
    EXPECT_EQ(escapeURIChar(always, c), expected);
  }
  // A surrogate escapes by the three-byte rule and decodes to the replacement character.
  EXPECT_EQ(escapeURIChar(isUnreserved, char32_t{0xD800}), "%ED%A0%80");
  EXPECT_EQ(unEscapeString(escapeURIChar(isUnreserved, char32_t{0xD800})), replacement);
  EXPECT_EQ(unEscapeString(escapeURIString(isUnreserved, "\uFFFE\uFFFF")), replacement + replacement);
}

TEST(Escaping, CharactersTextCannotHoldRaise) {
  EXPECT_THROW(escapeURIChar(isUnreserved, char32_t{0x110000}), platform::ErrorCall);
  EXPECT_THROW(escapeURIChar([](char32_t) { return true; }, char32_t{0x110000}), platform::ErrorCall);
  EXPECT_THROW(escapeURIChar([](char32_t) { return true; }, char32_t{0xDC00}), platform::ErrorCall);
  try {
    escapeURIChar(isUnreserved, char32_t{0x110000});
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Linkform.escapeURIChar: U+110000 lies above U+10FFFF and has no UTF-8 form");
  }
}

TEST(Escaping, PredicateCalledOncePerCharacterInOrder) {
  std::u32string seen;
  escapeURIString([&seen](char32_t c) { return seen.push_back(c), c == U'a'; }, "ab\u00e9");
  EXPECT_EQ(seen, U"ab\u00e9");
}

// Strings of ASCII, Latin, other BMP and astral characters, without U+FFFE and U+FFFF.
rc::Gen<std::string> genText() {
  return rc::gen::map(
      rc::gen::container<std::vector<char32_t>>(rc::gen::oneOf(
          rc::gen::inRange<char32_t>(0, 0x80), rc::gen::element(U'%', U'/', U'?', U'#', U'\u00e9', U'\u20ac'),
          rc::gen::inRange<char32_t>(0x80, 0xD800), rc::gen::inRange<char32_t>(0xE000, 0xFFFE),
          rc::gen::inRange<char32_t>(0x10000, 0x110000))),
      [](const std::vector<char32_t>& chars) {
        std::string s;
        for (char32_t c : chars) platform::appendUtf8(c, s);
        return s;
      });
}

RC_GTEST_PROP(Escaping, UnescapeInvertsEscapeWhenPercentIsEscaped, ()) {
  const std::string s = *genText();
  const int which = *rc::gen::inRange(0, 4);
  bool (*const predicates[])(char32_t) noexcept = {isUnreserved, isUnescapedInURI, isReserved, isAlphaChar};
  const std::string escaped = escapeURIString(predicates[which], s);
  RC_ASSERT(unEscapeString(escaped) == s);
  for (char c : escaped) RC_ASSERT(static_cast<unsigned char>(c) < 0x80);
}

// ---- Printing ----

TEST(Printing, FieldsAsStoredAndTheMapOnlyForPresentUserInformation) {
  std::string out = "<";
  std::vector<std::string> calls;
  auto recording = [&calls](const std::string& userInfo) {
    calls.push_back(userInfo);
    return std::string("[") + userInfo + "]";
  };
  uriToString(recording, nullURI, out);
  EXPECT_EQ(out, "<");
  uriToString(recording, URI{"", URIAuth{}, "/p", "?q", "#f"}, out);
  EXPECT_EQ(out, "<///p?q#f");
  EXPECT_TRUE(calls.empty());
  out.clear();
  uriToString(recording, uriOf("s://user:pw@h:1/p?q#f"), out);
  EXPECT_EQ(out, "s://[user:pw@]h:1/p?q#f");
  EXPECT_EQ(calls, std::vector<std::string>{"user:pw@"});

  out.clear();
  uriAuthToString(recording, platform::Nothing, out);
  EXPECT_EQ(out, "");
  uriAuthToString(recording, URIAuth{"", "h", ":8"}, out);
  EXPECT_EQ(out, "//h:8");
}

TEST(Printing, Masks) {
  EXPECT_EQ(defaultUserInfoMap("user@"), "user@");
  EXPECT_EQ(defaultUserInfoMap("user:@"), "user:@");
  EXPECT_EQ(defaultUserInfoMap(":secret@"), ":...@");
  EXPECT_EQ(defaultUserInfoMap("user:secret@"), "user:...@");
  EXPECT_EQ(defaultUserInfoMap("user:secret"), "user:...@");
  EXPECT_EQ(defaultUserInfoMap("user:a:b@"), "user:...@");
  EXPECT_EQ(defaultUserInfoMap(""), "");
  EXPECT_EQ(defaultUserInfoMap("user"), "user");
}

TEST(Printing, AuthorityAndShow) {
  const URI u = uriOf("http://user:pw@example.org:8080/a?b#c");
  EXPECT_EQ(authority(u), "user:pw@example.org:8080");
  EXPECT_EQ(authority(uriOf("/a")), "");
  EXPECT_EQ(authority(uriOf("///a")), "");

  EXPECT_EQ(platform::show(u), "http://user:...@example.org:8080/a?b#c");
  std::string out;
  platform::showsPrec(11, u, out);
  EXPECT_EQ(out, "http://user:...@example.org:8080/a?b#c");
  EXPECT_EQ(platform::show(platform::Just(uriOf("s:p"))), "Just s:p");
  out.clear();
  platform::Show<URI>::showList(std::vector<URI>{uriOf("a:b"), uriOf("c")}, out);
  EXPECT_EQ(out, "[a:b,c]");

  EXPECT_EQ(platform::show(*u.uriAuthority),
            "URIAuth {uriUserInfo = \"user:...@\", uriRegName = \"example.org\", uriPort = \":8080\"}");
  EXPECT_EQ(platform::show(platform::Just(nullURIAuth)),
            "Just (URIAuth {uriUserInfo = \"\", uriRegName = \"\", uriPort = \"\"})");
}

// ---- Normalisation ----

TEST(Normalisation, Case) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FOO://Host/%7ea", "foo://Host/%7Ea"}, {"Foo+Bar.1-x:Y", "foo+bar.1-x:Y"}, {":abc", ":abc"},
      {"ABC", "ABC"},                         {"ABC/%7e", "ABC/%7E"},             {"a%3a:b", "a%3A:b"},
      {"%zz", "%ZZ"},                         {"100%", "100%"},                   {"%4", "%4"},
      {"", ""},                               {"%%41", "%%41"},                   {"x:%\u00e9\u00ff!", "x:%\u00c9\u0178!"},
      {"HTTP:%\u00e9", "http:%\u00e9"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalizeCase(input), expected) << input;
  EXPECT_EQ(ncEscape("A%ab%cD%"), "A%AB%CD%");
}

TEST(Normalisation, Escape) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"%41%62%7e%2D%5f", "Ab~-_"}, {"%2F", "%2F"}, {"%2f", "%2f"}, {"%3A", "%3A"}, {"%C3%A9", "%C3%A9"},
      {"%%41", "%A"},               {"%4%41", "%4A"}, {"%", "%"},   {"%4", "%4"},   {"%g1", "%g1"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalizeEscape(input), expected) << input;
}

TEST(Normalisation, DotSegments) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/a/b/c/./../../g", "/a/g"}, {"mid/content=5/../6link", "mid/6link"}, {"/../a", "/a"}, {"../a", "a"},
      {"a/../../b", "b"},           {"/a/..", "/"},                          {"/.", "/"},     {"a/.", "a/"},
      {".", ""},                    {"..", ""},                              {"/a//../b", "/a/b"},
      {"//", "//"},                 {"/.a/..b/...", "/.a/..b/..."},          {"", ""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(removeDotSegments(input), expected) << input;
  EXPECT_EQ(elimDots("../c", {"a/", "b/"}), "a/c");
  EXPECT_EQ(elimDots("x/../y", {}), "y");
  EXPECT_EQ(splitFirstSegment(""), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(splitFirstSegment("/x"), (std::pair<std::string, std::string>{"/", "x"}));
  EXPECT_EQ(splitFirstSegment("ab/c/d"), (std::pair<std::string, std::string>{"ab/", "c/d"}));
  EXPECT_EQ(splitFirstSegment("abc"), (std::pair<std::string, std::string>{"abc", ""}));
}

}  // namespace linkform_test::text_test
