// The productions one by one: value, remaining input and outcome for tables of inputs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Linkform/detail/Grammar.hpp"

namespace linkform_test::grammar_test {

namespace g = Linkform::detail;
namespace pc = platform::parser;
using pc::Outcome;

// Runs grammar productions in isolation on tables of inputs, checking the outcome, the value and
// the input left over. The outcome tells whether a success or failure consumed anything, which
// decides whether another alternative may still be tried. Productions that yield text go through
// expectRuns; those that yield records are parsed directly and checked field by field. The closing
// checks parse whole texts, where left-over input counts as failure.
constexpr Outcome cok = Outcome::consumedOk;
constexpr Outcome eok = Outcome::emptyOk;
constexpr Outcome cerr = Outcome::consumedError;
constexpr Outcome eerr = Outcome::emptyError;

// An expected run: the outcome, and for a success the value and what is left.
struct Case {
  std::string input;
  Outcome outcome;
  // The defaults let a failing row be written as input and outcome only; value and rest are not
  // compared for it.
  std::string value = {};
  std::string rest = {};
};

// Runs one production over a table. The ASSERT leaves only this function, so a wrong outcome skips
// the rest of this table while the calling test goes on with its next one.
template <class P>
void expectRuns(const P& production, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("input \"" + c.input + "\"");
    const auto r = pc::parse(production, c.input);
    ASSERT_EQ(r.outcome(), c.outcome);
    // A failed run has no value to dereference, and its rest is not checked.
    if (!r.ok()) continue;
    // Decided at compile time, so a production whose value is not text still compiles here and is
    // checked for outcome and rest only.
    if constexpr (std::is_convertible_v<pc::ValueOf<P>, std::string_view>) {
      EXPECT_EQ(std::string_view(*r.value), c.value);
    }
    EXPECT_EQ(r.state.input, c.rest);
  }
}

TEST(Grammar, BoundedRepeat) {
  // With limits 1 and 4, "12345" stops after four digits and leaves "5". "g" stays below the
  // minimum and fails without consuming.
  expectRuns(pc::consumedText(g::boundedRepeat<pc::Discard>(1, 4, g::hexadecimalDigit)),
             {{"12345", cok, "1234", "5"}, {"12g", cok, "12", "g"}, {"g", eerr}, {"", eerr}});
  // With a minimum of 0, no match at all is an empty success. Of 300 characters, 255 are taken and
  // 45 are left for whatever follows.
  expectRuns(pc::consumedText(g::boundedRepeat<pc::Discard>(0, 255, pc::char_('a'))),
             {{std::string(300, 'a'), cok, std::string(255, 'a'), std::string(45, 'a')}, {"b", eok, "", "b"}});
  // Nothing required and nothing allowed: p never runs, even on input it would take.
  expectRuns(pc::consumedText(g::boundedRepeat<pc::Discard>(0, 0, pc::char_('a'))), {{"aa", eok, "", "aa"}});
  // Negative bounds behave like zero.
  expectRuns(pc::consumedText(g::boundedRepeat<pc::Discard>(-2, -5, pc::char_('a'))), {{"aa", eok, "", "aa"}});
  // The minimum wins over a smaller maximum.
  expectRuns(pc::consumedText(g::boundedRepeat<pc::Discard>(3, 1, pc::char_('a'))),
             {{"aaaaa", cok, "aaa", "aa"}, {"aab", cerr}});
  // A consumed-error in the optional phase fails the whole repetition.
  expectRuns(pc::consumedText(g::boundedRepeat<pc::Discard>(0, 5, g::pctEncoded)),
             {{"%41%4", cerr}, {"%41x", cok, "%41", "x"}});
  // Without Discard the repetition collects the element values, here three code points, and "4"
  // stays unread.
  const auto values = pc::parse(g::boundedRepeat(1, 3, g::asciiDigit), "1234");
  EXPECT_EQ(*values.value, (std::vector<char32_t>{U'1', U'2', U'3'}));
}

TEST(Grammar, Terminals) {
  // An octet takes at most three digits and keeps leading zeros: "1234" yields "123" and leaves
  // "4". Three digits above 255 fail after consuming; "256" does not fall back to "25" with "6"
  // left over.
  expectRuns(g::decimalOctet, {{"0", cok, "0", ""},
                               {"00", cok, "00", ""},
                               {"000", cok, "000", ""},
                               {"007", cok, "007", ""},
                               {"99", cok, "99", ""},
                               {"255", cok, "255", ""},
                               {"256", cerr},
                               {"999", cerr},
                               {"1234", cok, "123", "4"},
                               {"2555", cok, "255", "5"},
                               {"25a", cok, "25", "a"},
                               {"", eerr},
                               {"a", eerr}});
  // "4" fails after its first digit was read, "g1" before anything was read; the outcomes keep
  // these two apart.
  expectRuns(g::hexPair, {{"4f", cok, "4f", ""}, {"4", cerr}, {"g1", eerr}});
  expectRuns(g::pctEncoded, {{"%4a", cok, "%4a", ""}, {"%G1", cerr}, {"%4", cerr}, {"x41", eerr}});
  // The value includes the colon, so ":" alone stays distinct from no port at all. The number has
  // no upper limit here: ":99999" passes.
  expectRuns(g::portOption, {{"", eok, "", ""}, {":", cok, ":", ""}, {":8080/x", cok, ":8080", "/x"},
                             {":99999", cok, ":99999", ""}});
  expectRuns(g::textOf(pc::char_('@')), {{"@x", cok, "@", "x"}, {"x", eerr}});
  // A string that matches in part has consumed: "%2x" is a consumed error, while "x" differs at
  // the first character and leaves the input untouched.
  expectRuns(pc::string("%25"), {{"%25x", cok, "%25", "x"}, {"%2x", cerr}, {"%a", cerr}, {"x", eerr}});
  expectRuns(pc::string("::"), {{":x", cerr}, {"x:", eerr}});
}

TEST(Grammar, SchemeAndRejectScheme) {
  // The value keeps the closing colon. A name without one, such as "abc" or "abc/x", has already
  // been read when the colon turns out to be missing, so it is a consumed error; a first character
  // that is no letter fails empty.
  expectRuns(g::uscheme, {{"abc://a", cok, "abc:", "//a"},
                          {"a+b.c-9:", cok, "a+b.c-9:", ""},
                          {"ABC:", cok, "ABC:", ""},
                          {"1abc:", eerr},
                          {"", eerr},
                          {"abc", cerr},
                          {"abc/x", cerr},
                          {"a b:", cerr},
                          {"\xC3\xA9:", eerr}});
  // None of these starts with a scheme: the colon is missing, follows a '/' as in "a/b:c", or
  // comes after a start that no scheme may have. Success must leave the input untouched, because
  // the reference itself is read from there.
  for (std::string_view input : {"", "//host", "/a:b", "./a:b", "1a:b", "%41:b", "a/b:c", "abc"}) {
    SCOPED_TRACE(input);
    const auto r = pc::parse(g::rejectScheme, input);
    EXPECT_EQ(r.outcome(), eok);
    EXPECT_EQ(r.state.input, input);
  }
  // A real scheme gives a consumed error, so the failure ends the parse instead of passing for an
  // empty one.
  EXPECT_EQ(pc::parse(g::rejectScheme, "a:b").outcome(), cerr);
  EXPECT_EQ(pc::parse(g::rejectScheme, "abc:x").outcome(), cerr);
}

TEST(Grammar, CharactersAndPaths) {
  // Each entry is one unit. An escape such as "%2F" counts as one although it is three characters
  // long, and it stays undecoded.
  for (std::string_view accepted : {"a", "~", "!", "=", ":", "@", "%2F"}) {
    SCOPED_TRACE(accepted);
    const auto r = pc::parse(g::pchar, accepted);
    EXPECT_EQ(r.outcome(), cok);
    EXPECT_EQ(*r.value, accepted);
  }
  // "%4" starts an escape and breaks off, hence the consumed error. The other inputs are refused
  // at their first byte.
  expectRuns(g::pchar, {{"/", eerr}, {"?", eerr}, {"#", eerr}, {"[", eerr}, {"%4", cerr}, {"\xC3\xA9", eerr}});
  // A query takes '/' and '?', which a path character refuses, but '#' still ends it.
  expectRuns(g::queryChar, {{"/", cok, "/", ""}, {"?", cok, "?", ""}, {"#", eerr}});
  expectRuns(g::userInfoChar, {{":", cok, ":", ""}, {"@", eerr}});
  // This class takes '@' but not ':', which is what keeps the first segment of a relative path
  // from looking like a scheme.
  expectRuns(g::segmentNzNcChar, {{"@", cok, "@", ""}, {":", eerr}});
  expectRuns(g::regNameChar, {{":", eerr}, {"%41", cok, "%41", ""}, {"%4", cerr}});
  // One slash and one segment, which may be empty: "//" yields "/" and leaves the second slash for
  // the next run.
  expectRuns(g::slashedSegment, {{"/a/b", cok, "/a", "/b"}, {"/", cok, "/", ""}, {"//", cok, "/", "/"}, {"a", eerr}});
  // No segment at all is an empty success, but a broken escape inside a segment fails the whole
  // path instead of ending it early.
  expectRuns(g::pathAbempty, {{"/a/b?x", cok, "/a/b", "?x"}, {"?x", eok, "", "?x"}, {"/a%zz", cerr}});
  expectRuns(g::pathRootless, {{"a//b", cok, "a//b", ""}, {"a:b@c/d", cok, "a:b@c/d", ""}, {"/a", eerr}});
  // The first segment may be missing but not empty when more follows: "//a" stops after one slash,
  // so a path of this form never starts with the "//" that introduces an authority.
  expectRuns(g::pathAbsolute,
             {{"/", cok, "/", ""}, {"/a/b", cok, "/a/b", ""}, {"//a", cok, "/", "/a"}, {"/%zz", cerr}, {"a", eerr}});
  // Only the first segment refuses ':'. "a/b:c" is read whole because its colon is in the second
  // segment, while "a@b:c" stops before ":c".
  expectRuns(g::pathNoScheme, {{"a/b:c", cok, "a/b:c", ""}, {"a@b:c", cok, "a@b", ":c"}, {":a", eerr}});
  // The value includes the '?', so "?" alone differs from no query. A space, a '#' or a non-ASCII
  // byte simply ends the query; a broken escape makes it fail.
  expectRuns(g::queryOption, {{"?a/b?c#d", cok, "?a/b?c", "#d"}, {"?", cok, "?", ""}, {"x", eok, "", "x"},
                              {"?a b", cok, "?a", " b"}, {"?%41", cok, "?%41", ""}, {"?%zz", cerr},
                              {"?a\xC3\xA9", cok, "?a", "\xC3\xA9"}});
  // A second '#' is no fragment character, so it is left over and makes a whole-text parse fail.
  expectRuns(g::fragmentOption, {{"#a#b", cok, "#a", "#b"}, {"##", cok, "#", "#"}, {"#a?b", cok, "#a?b", ""},
                                 {"#%4", cerr}});
}

TEST(Grammar, IPv4Address) {
  expectRuns(g::ipv4address, {{"0.0.0.0", cok, "0.0.0.0", ""},
                              {"255.255.255.255", cok, "255.255.255.255", ""},
                              {"192.168.001.010", cok, "192.168.001.010", ""},
                              {"000.000.000.000", cok, "000.000.000.000", ""},
                              {"256.1.1.1", cerr},
                              {"1.1.1.256", cerr},
                              {"1.2.3", cerr},
                              {"1..2.3.4", cerr},
                              {"1.2.3.4567", cerr},
                              {"1.2.3.4.5", cerr},
                              {"1.2.3.4a", cerr},
                              {"1.2.3.4-", cerr},
                              {"1.2.3.4~", cerr},
                              {"1.2.3.4!", cerr},
                              {"1.2.3.4=", cerr},
                              {"1.2.3.4%41", cerr},
                              {"1.2.3.4:80", cok, "1.2.3.4", ":80"},
                              {"1.2.3.4/x", cok, "1.2.3.4", "/x"},
                              {"1.2.3.4]", cok, "1.2.3.4", "]"},
                              {"1.2.3.4%4", cok, "1.2.3.4", "%4"},
                              {"1.2.3.4%zz", cok, "1.2.3.4", "%zz"},
                              {"1.2.3.4\xC3\xA9", cok, "1.2.3.4", "\xC3\xA9"},
                              {"a.b.c.d", eerr},
                              {".1.2.3.4", eerr}});
  // The check consumes nothing when it succeeds, and the end of the input counts as not followed.
  expectRuns(pc::notFollowedBy(pc::char_(':')), {{"x", eok, "", "x"}, {"", eok, "", ""}, {":", eerr}});
}

// The value of an IPv6 form is its text; the whole input is returned where no rest is given.
TEST(Grammar, IPv6Address) {
  expectRuns(g::ipv6address, {{"1:2:3:4:5:6:7:8", cok, "1:2:3:4:5:6:7:8", ""},
                              {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", cok, "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", ""},
                              {"1:2:3:4:5:6:1.2.3.4", cok, "1:2:3:4:5:6:1.2.3.4", ""},
                              {"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255", cok,
                               "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255", ""},
                              {"::", cok, "::", ""},
                              {"::1", cok, "::1", ""},
                              {"1::", cok, "1::", ""},
                              {"1:2:3:4:5:6:7::", cok, "1:2:3:4:5:6:7::", ""},
                              {"::ffff:1.2.3.4", cok, "::ffff:1.2.3.4", ""},
                              {"::1.2.3.4", cok, "::1.2.3.4", ""},
                              {"::1:2:3:4:5:6:7", cok, "::1:2:3:4:5:6:7", ""},
                              {"::1:2:3:4:5:6", cok, "::1:2:3:4:5:6", ""},
                              {"1::2:3:4", cok, "1::2:3:4", ""},
                              {"ABCD:ef01::0000", cok, "ABCD:ef01::0000", ""},
                              {"1:2:3:4:5:6:7:8:9", cok, "1:2:3:4:5:6:7:8", ":9"},
                              {"::1:2:3:4:5:6:7:8", cok, "::1:2:3:4:5:6:7", ":8"},
                              {"1:2:3:4:5:6:7:8::", cok, "1:2:3:4:5:6:7:8", "::"},
                              {"::12345", cok, "::1234", "5"},
                              {"1::2.", cok, "1::2", "."},
                              {"::1.2.3.4.", cok, "::1", ".2.3.4."},
                              {"::1.2.3.256", cok, "::1", ".2.3.256"},
                              {"1:::2", cok, "1::", ":2"},
                              {"12345::1", eerr},
                              {"", eerr},
                              {":1::", eerr},
                              {"1.2.3.4::", eerr},
                              {"g::1", eerr}});
  // A group whose colon is followed by another colon is refused without consuming, so "1::" keeps
  // its "::" intact for the compressed form.
  expectRuns(g::h16Colon, {{"1:2", cok, "1:", "2"}, {"1::", eerr}, {"1", eerr}});
  // With an argument of 1, one group with its colon may come before the last group: "1:2:3::"
  // yields "1:2" and leaves ":3::". No group at all is fine, as "::" shows.
  expectRuns(g::leadingGroups(1), {{"1:2:3::", cok, "1:2", ":3::"}, {"::", eok, "", "::"}, {"1:x", cerr}});
  expectRuns(g::ls32, {{"1:2", cok, "1:2", ""}, {"1.2.3.4", cok, "1.2.3.4", ""}, {"1:x", cerr}, {"1.2.3.999", cerr}});
}

TEST(Grammar, ZoneAndFutureLiterals) {
  // The optional form never fails on these rows: an empty zone as in "%25]", or one that breaks
  // off as in "%25a%4]", is undone completely and all of its text is left. The bracketed literal
  // then fails because it finds '%' where ']' is due.
  expectRuns(g::optionalZoneId, {{"%25eth0]", cok, "%25eth0", "]"},
                                 {"%25en%30]", cok, "%25en%30", "]"},
                                 {"]", eok, "", "]"},
                                 {"%24x]", eok, "", "%24x]"},
                                 {"%25]", eok, "", "%25]"},
                                 {"%25!]", eok, "", "%25!]"},
                                 {"%25a%4]", eok, "", "%25a%4]"}});
  // Without the option around it, the same "%25]" is a consumed error.
  expectRuns(g::zoneId, {{"%25]", cerr}, {"%2", cerr}, {"x", eerr}});
  expectRuns(g::zoneChar, {{"a", cok, "a", ""}, {"%41", cok, "%41", ""}, {"!", eerr}, {":", eerr}, {"%4", cerr}});
  // The tail after the 'v', and the 'v' with it as the literal reads them.
  expectRuns(g::ipvFutureTail, {{"a.xyz]", cok, "a.xyz", "]"},
                                {"F.a!$]", cok, "F.a!$", "]"},
                                {"10.x]", cerr},
                                {"1.]", cerr},
                                {"g.x]", eerr},
                                {"b.c:d]", cok, "b.c", ":d]"}});
  // The value keeps the brackets. Once '[' is read, each of the failing rows is a consumed error,
  // so the text is not tried again as a name. The version letter must be a lower-case 'v', a zone
  // needs "%25", and a bare IPv4 address is not allowed inside brackets.
  expectRuns(g::ipLiteral, {{"[va.xyz]", cok, "[va.xyz]", ""},
                            {"[::1]:80", cok, "[::1]", ":80"},
                            {"[fe80::1%25e0]/", cok, "[fe80::1%25e0]", "/"},
                            {"[fe80::1%e0]", cerr},
                            {"[V7.x]", cerr},
                            {"[::1", cerr},
                            {"[1.2.3.4]", cerr},
                            {"x", eerr}});
}

TEST(Grammar, HostAndAuthority) {
  expectRuns(g::host, {{"1.2.3.4/", cok, "1.2.3.4", "/"},
                       {"1.2.3.256/", cok, "1.2.3.256", "/"},
                       {"1.2.3.4x/", cok, "1.2.3.4x", "/"},
                       {"a%41b/", cok, "a%41b", "/"},
                       {"a%4/", cerr},
                       {"/", eok, "", "/"},
                       {std::string(256, 'a'), cok, std::string(255, 'a'), "a"}});
  // 255 escapes are 255 units (765 characters).
  std::string escapes;
  for (int i = 0; i < 256; ++i) escapes += "%41";
  // The last of the 256 escapes is left whole: the limit counts units, so it cannot cut an escape
  // in two.
  expectRuns(g::host, {{escapes, cok, escapes.substr(0, 765), "%41"}});

  const auto run = [](std::string_view input) { return pc::parse(g::authority, input); };
  // The delimiters stay with the fields: '@' ends the user information and ':' starts the port.
  const auto a = run("u:p@h:80/x");
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(a.value->userInfo, "u:p@");
  EXPECT_EQ(a.value->regName, "h");
  EXPECT_EQ(a.value->port, ":80");
  // A bad escape undoes the user information only; the host is read from the start.
  const auto undone = run("h:1%4@x");
  ASSERT_TRUE(undone.ok());
  EXPECT_EQ(undone.value->userInfo, "");
  EXPECT_EQ(undone.value->regName, "h");
  EXPECT_EQ(undone.value->port, ":1");
  // The port ends at '%' because it takes digits only. The authority still succeeds, and it is the
  // left-over text that makes a whole parse fail.
  EXPECT_EQ(undone.state.input, "%4@x");
  // The host then meets the same escape and fails.
  EXPECT_EQ(run("u%4@h").outcome(), cerr);
  // "u" could be the start of user information, but no '@' follows it, so it is given back and
  // read as the host.
  const auto noAt = run("u/h");
  ASSERT_TRUE(noAt.ok());
  EXPECT_EQ(noAt.value->userInfo, "");
  EXPECT_EQ(noAt.value->regName, "u");
  EXPECT_EQ(noAt.state.input, "/h");
}

TEST(Grammar, RelativeReferenceTail) {
  const auto tail = [](std::string_view input) { return pc::parse(g::relativeRef, input); };
  const auto empty = tail("");
  ASSERT_EQ(empty.outcome(), eok);
  // Absent, not present with empty fields: the two are different values and print differently.
  EXPECT_FALSE(empty.value->authority.has_value());
  // The path is "/p" in each row, so a row gives only the pieces that vary.
  struct TailCase {
    std::string_view input, query, fragment, rest;
  };
  for (const TailCase& c : {TailCase{"/p?", "?", "", ""}, TailCase{"/p#", "", "#", ""}, TailCase{"/p?a#b", "?a", "#b", ""},
                            TailCase{"/p#a?b", "", "#a?b", ""}, TailCase{"/p?a b", "?a", "", " b"},
                            TailCase{"/p##", "", "#", "#"}, TailCase{"/p?%41", "?%41", "", ""}}) {
    SCOPED_TRACE(c.input);
    const auto r = tail(c.input);
    ASSERT_EQ(r.outcome(), cok);
    EXPECT_EQ(r.value->path, "/p");
    EXPECT_EQ(r.value->query, c.query);
    EXPECT_EQ(r.value->fragment, c.fragment);
    EXPECT_EQ(r.state.input, c.rest);
  }
  // A broken escape fails the whole tail, whereas the space in "/p?a b" above only ends the query.
  EXPECT_EQ(tail("/p?%zz").outcome(), cerr);
  EXPECT_EQ(tail("/p#%4").outcome(), cerr);
}

// The grammar runs in constant evaluation, and a long path in constant stack.
static_assert(g::parseWhole(g::uri, "s://u@[fe80::1%25e0]:80/a/b?q#f").has_value());
// The parse of the URI itself succeeds with "#g" left over; parseWhole turns that into no value.
static_assert(!g::parseWhole(g::uri, "s://h/p#f#g").has_value());

TEST(Grammar, MillionSegmentPath) {
  std::string text = "s:";
  for (int i = 0; i < 1'000'000; ++i) text += "/a";
  const auto r = g::parseWhole(g::uri, text);
  ASSERT_TRUE(r.has_value());
  // Two characters for each of the million segments. The scheme "s:" is stored separately and does
  // not count.
  EXPECT_EQ(r->path.size(), 2'000'000u);
}

}  // namespace linkform_test::grammar_test
