// The parse and test entry points and path-segment normalisation.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Linkform.hpp"
#include "Linkform/detail/Grammar.hpp"
#include "Support.hpp"

namespace linkform_test::parse_test {

using Linkform::URI;
using Linkform::URIAuth;

// A record from its fields; `authority` absent when not given.
URI record(std::string scheme, std::optional<URIAuth> authority, std::string path, std::string query = "",
           std::string fragment = "") {
  return URI{std::move(scheme), std::move(authority), std::move(path), std::move(query), std::move(fragment)};
}

// The entry points that answer otherwise than the production they stand for, run alone.
std::vector<std::string> entriesDisagreeingWithTheGrammar(const std::string& text) {
  namespace d = Linkform::detail;
  std::vector<std::string> names;
  // Collects names instead of stopping at the first difference, so a failed comparison lists each
  // entry point that disagrees.
  const auto check = [&](const char* name, bool agrees) {
    if (!agrees) names.emplace_back(name);
  };
  // Compares the optional results as a whole: both absent counts as agreement, and when both are
  // present each field must match.
  check("parseURI", Linkform::parseURI(text) == d::parseReference(d::uri, text));
  check("parseAbsoluteURI", Linkform::parseAbsoluteURI(text) == d::parseReference(d::absoluteURI, text));
  check("parseRelativeReference",
        Linkform::parseRelativeReference(text) == d::parseReference(d::relativeReference, text));
  check("parseURIReference", Linkform::parseURIReference(text) == d::parseReference(d::uriReference, text));
  // The yes-or-no entries need only say whether the production consumes the whole text.
  check("isURI", Linkform::isURI(text) == d::parseWhole(d::uri, text).has_value());
  check("isAbsoluteURI", Linkform::isAbsoluteURI(text) == d::parseWhole(d::absoluteURI, text).has_value());
  check("isRelativeReference",
        Linkform::isRelativeReference(text) == d::parseWhole(d::relativeReference, text).has_value());
  check("isURIReference", Linkform::isURIReference(text) == d::parseWhole(d::uriReference, text).has_value());
  // This one stands for the bare address production, so on most texts both sides say no.
  check("isIPv6address", Linkform::isIPv6address(text) == d::parseWhole(d::ipv6address, text).has_value());
  return names;
}

TEST(Parse, URIFields) {
  struct Case {
    std::string_view text;
    URI expected;
  };
  const std::vector<Case> cases = {
      {"s://u@h:80/a/b?q#f", record("s:", URIAuth{"u@", "h", ":80"}, "/a/b", "?q", "#f")},
      {"s:", record("s:", std::nullopt, "")},
      {"s://", record("s:", URIAuth{}, "")},
      {"s:///a", record("s:", URIAuth{}, "/a")},
      {"s:/a", record("s:", std::nullopt, "/a")},
      {"s:a:b/c", record("s:", std::nullopt, "a:b/c")},
      {"s:?q", record("s:", std::nullopt, "", "?q")},
      {"s://h:", record("s:", URIAuth{"", "h", ":"}, "")},
      {"s://u/h", record("s:", URIAuth{"", "u", ""}, "/h")},
      {"s://[::1]:80/x", record("s:", URIAuth{"", "[::1]", ":80"}, "/x")},
      {"s://[fe80::1%25e0]/", record("s:", URIAuth{"", "[fe80::1%25e0]", ""}, "/")},
      {"s://[v7.x]/", record("s:", URIAuth{"", "[v7.x]", ""}, "/")},
      {"s://1.2.3.4/", record("s:", URIAuth{"", "1.2.3.4", ""}, "/")},
      {"s://1.2.3.256/", record("s:", URIAuth{"", "1.2.3.256", ""}, "/")},
      {"s://1.2.3.4x/", record("s:", URIAuth{"", "1.2.3.4x", ""}, "/")},
      {"s://a%41b/", record("s:", URIAuth{"", "a%41b", ""}, "/")},
      {"S://H/%7e/./x", record("S:", URIAuth{"", "H", ""}, "/%7e/./x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Linkform::parseURI(c.text), c.expected);
    // A text with a scheme must give the same record when it is read as a general reference.
    EXPECT_EQ(Linkform::parseURIReference(c.text), c.expected);
  }
  const std::string longHost(255, 'h');
  EXPECT_EQ(Linkform::parseURI("s://" + longHost), record("s:", URIAuth{"", longHost, ""}, ""));
  // One character over the limit of 255: the name stops, and the left-over "h" fits neither port
  // nor path, so the text is rejected.
  EXPECT_FALSE(Linkform::parseURI("s://" + longHost + "h"));
  std::string escapes;
  for (int i = 0; i < 255; ++i) escapes += "%41";
  // 765 characters, yet accepted, since an escape counts as one unit towards the limit.
  EXPECT_TRUE(Linkform::isURI("s://" + escapes));
}

TEST(Parse, RelativeAndAbsoluteForms) {
  // The empty text is a valid relative reference with all parts empty or absent.
  EXPECT_EQ(Linkform::parseRelativeReference(""), record("", std::nullopt, ""));
  EXPECT_EQ(Linkform::parseRelativeReference("//h"), record("", URIAuth{"", "h", ""}, ""));
  // The colon comes after a slash, so it cannot end a scheme.
  EXPECT_EQ(Linkform::parseRelativeReference("a/b:c"), record("", std::nullopt, "a/b:c"));
  EXPECT_EQ(Linkform::parseRelativeReference("?q#f"), record("", std::nullopt, "", "?q", "#f"));
  // The leading "./" is what lets a relative path hold "a:b"; without it the text is a URI with
  // the scheme "a:", as shown two lines below.
  EXPECT_EQ(Linkform::parseRelativeReference("./a:b"), record("", std::nullopt, "./a:b"));
  EXPECT_EQ(Linkform::parseURIReference("/a/b?q"), record("", std::nullopt, "/a/b", "?q"));
  EXPECT_EQ(Linkform::parseURIReference("a:b"), record("a:", std::nullopt, "b"));
  EXPECT_EQ(Linkform::parseAbsoluteURI("s:a?q"), record("s:", std::nullopt, "a", "?q"));
  EXPECT_EQ(Linkform::parseURIReference(""), record("", std::nullopt, ""));
}

// Which entries accept which texts: URI, reference, relative, absolute.
TEST(Parse, AcceptAndRejectSets) {
  struct Case {
    std::string_view text;
    // The flags in a row follow this order.
    bool uri, reference, relative, absolute;
  };
  const std::vector<Case> cases = {
      {"", false, true, true, false},
      {"s://h/p#f", true, true, false, false},
      {"s://h/p?q", true, true, false, true},
      {"s://h/p q", false, false, false, false},
      {"a:b", true, true, false, true},
      {"/a/b?q", false, true, true, false},
      {"s://[::1", false, false, false, false},
      {"s://h:8a", false, false, false, false},
      {"s://a@b@h", false, false, false, false},
      {"s://[fe80::1%e0]/", false, false, false, false},
      {"s://[V7.x]/", false, false, false, false},
      {"s://a%4/", false, false, false, false},
      {"s:a?q#f", true, true, false, false},
      {"a@b:c", false, false, false, false},
      {"s://h/p#f#g", false, false, false, false},
      {"s://h/\xC3\xA9", false, false, false, false},
      {"//h/p", false, true, true, false},
      {"1a:b", false, false, false, false},
      {"s://u%4@h", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The test function and the parse function of each form must give the same verdict.
    EXPECT_EQ(Linkform::isURI(c.text), c.uri);
    EXPECT_EQ(Linkform::parseURI(c.text).has_value(), c.uri);
    EXPECT_EQ(Linkform::isURIReference(c.text), c.reference);
    EXPECT_EQ(Linkform::parseURIReference(c.text).has_value(), c.reference);
    EXPECT_EQ(Linkform::isRelativeReference(c.text), c.relative);
    EXPECT_EQ(Linkform::parseRelativeReference(c.text).has_value(), c.relative);
    EXPECT_EQ(Linkform::isAbsoluteURI(c.text), c.absolute);
    // Two spellings of one entry point; they must return equal results.
    EXPECT_EQ(Linkform::parseAbsoluteURI(c.text), Linkform::parseabsoluteURI(c.text));
    EXPECT_EQ(entriesDisagreeingWithTheGrammar(std::string(c.text)), std::vector<std::string>{});
  }
}

TEST(Parse, AddressTests) {
  // Leading zeros are accepted, as in the octet production.
  for (std::string_view text : {"1.2.3.4", "0.0.0.0", "010.001.000.255"}) EXPECT_TRUE(Linkform::isIPv4address(text)) << text;
  for (std::string_view text : {"", "1.2.3.4.", "1.2.3.4:80", "1.2.3.256", "1.2.3"}) {
    EXPECT_FALSE(Linkform::isIPv4address(text)) << text;
  }
  for (std::string_view text : {"::", "::1", "1:2:3:4:5:6:7:8", "::ffff:1.2.3.4", "ABCD:ef01::0000"}) {
    EXPECT_TRUE(Linkform::isIPv6address(text)) << text;
  }
  // Brackets and zones belong to the host literal around an address, not to the address, so both
  // are refused here.
  for (std::string_view text : {"", "[::1]", "fe80::1%25eth0", "1:2:3:4:5:6:7:8:9", "::12345", "12345::1"}) {
    EXPECT_FALSE(Linkform::isIPv6address(text)) << text;
  }
}

TEST(Parse, NormalizePathSegments) {
  struct Case {
    std::string_view text, expected;
  };
  // In the first row "." is dropped and ".." removes "b", so "/a/./b/../c" becomes "/a/c".
  // Removing "a" from "s:/a/..//x" leaves "//x", which would read back as an authority, so "/." is
  // put in front. With a host already present, as in the last row, no such guard is needed. An
  // empty password, as in "u:@", is left as it is.
  for (const Case& c : {
           Case{"s://h/a/./b/../c?q#f", "s://h/a/c?q#f"},
           Case{"/a/./b/../c", "/a/./b/../c"},              // relative: unchanged
           Case{"s://h/a/./b c", "s://h/a/./b c"},          // not a URI: unchanged
           Case{"s://u:pw@h/a/./b", "s://u:...@h/a/b"},     // the password is masked
           Case{"s://u:pw@h/a/b", "s://u:...@h/a/b"},
           Case{"s://u:@h/a", "s://u:@h/a"},
           Case{"S://H/%7e/./x", "S://H/%7e/x"},
           Case{"s:/.//x", "s:/.//x"},                      // never an authority out of a path
           Case{"s:/a/..//x", "s:/.//x"},
           Case{"s://h/.//x", "s://h//x"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Linkform::normalizePathSegments(c.text), c.expected);
    // The result reads back as the same kind of reference.
    if (Linkform::isURI(c.text)) {
      // Parsed only for URIs; the other rows come back unchanged and have no URI record to
      // compare.
      const auto before = Linkform::parseURI(c.text);
      const auto after = Linkform::parseURI(Linkform::normalizePathSegments(c.text));
      // Must hold before the dereference below.
      ASSERT_TRUE(after);
      // Fails if a path turned into an authority or the other way round.
      EXPECT_EQ(after->uriAuthority.has_value(), before->uriAuthority.has_value());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Generated references print back to their text and hold the pieces they were made of.

// Up to `maxUnits` units: characters of `plain`, and percent escapes when `escapes`.
rc::Gen<std::string> genRun(std::string_view plain, bool escapes, int maxUnits = 6) {
  rc::Gen<std::string> character = rc::gen::map(rc::gen::elementOf(std::string(plain)), [](char c) { return std::string(1, c); });
  // The draw numbers the pairs of the 22 hex digits, both letter cases included: 0 to 483, as the
  // upper end is excluded. The quotient picks the first digit and the remainder the second, so 23
  // gives "%11" and 483 gives "%FF".
  rc::Gen<std::string> escape = rc::gen::map(rc::gen::inRange(0, 22 * 22), [](int b) {
    const char* hex = "0123456789abcdefABCDEF";
    return std::string{'%', hex[b / 22], hex[b % 22]};
  });
  rc::Gen<std::string> unit = escapes ? rc::gen::oneOf(character, escape) : character;
  // The run is a list of units, not plain text, so cutting it at maxUnits cannot split an escape.
  return rc::gen::map(rc::gen::container<std::vector<std::string>>(unit), [maxUnits](const std::vector<std::string>& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size() && i < static_cast<std::size_t>(maxUnits); ++i) out += units[i];
    return out;
  });
}

// Samples of each kind of unreserved character: letters of both cases, digits and all four marks.
const std::string unreservedChars = "abcXYZ019-._~";
const std::string subDelims = "!$&'()*+,;=";

// For places where the grammar needs at least one character but a generated run may be empty.
std::string nonEmpty(std::string s, char fallback) { return s.empty() ? std::string(1, fallback) : s; }

RC_GTEST_PROP(Parse, GeneratedReferencesPrintBack, ()) {
  URI expected;
  const bool hasScheme = *rc::gen::arbitrary<bool>();
  if (hasScheme) {
    // The colon is part of the stored scheme. Left empty, the expected record is a relative
    // reference.
    expected.uriScheme = *rc::gen::element<std::string>("s:", "http:", "a+b-c.9:", "Z:");
  }
  const bool hasAuthority = *rc::gen::arbitrary<bool>();
  if (hasAuthority) {
    URIAuth a;
    // The run may be empty, which leaves "@" alone: present but empty user information.
    if (*rc::gen::arbitrary<bool>()) a.uriUserInfo = *genRun(unreservedChars + subDelims + ":", true) + "@";
    // Draws 0 to 3, one for each kind of host: name, IPv4 address, bracketed IPv6 address and
    // future literal.
    switch (*rc::gen::inRange(0, 4)) {
      // At most six units, so the name stays far below the length limit and is too short to form
      // an IPv4 address by chance.
      case 0: a.uriRegName = *genRun(unreservedChars + subDelims, true); break;
      case 1: a.uriRegName = *rc::gen::element<std::string>("1.2.3.4", "255.0.010.7"); break;
      case 2:
        a.uriRegName = "[" + *rc::gen::element<std::string>("::1", "1:2:3:4:5:6:7:8", "fe80::1%25eth0", "::ffff:1.2.3.4") + "]";
        break;
      // The text after the dot must not be empty and takes no escapes.
      default: a.uriRegName = "[v7." + nonEmpty(*genRun(unreservedChars + subDelims, false), 'x') + "]"; break;
    }
    // Both an empty port and one above 65535 are valid text and must be kept as they are.
    if (*rc::gen::arbitrary<bool>()) a.uriPort = ":" + *rc::gen::element<std::string>("", "80", "65536");
    expected.uriAuthority = a;
  }
  const std::string pchars = unreservedChars + subDelims + ":@";
  std::string path;
  // Up to three segments, each with its own slash, possibly empty. After an authority the path is
  // thus empty or starts with '/', so it cannot run into the host or port.
  for (int segments = *rc::gen::inRange(0, 4); segments > 0; --segments) path += "/" + *genRun(pchars, true);
  if (!hasAuthority && *rc::gen::arbitrary<bool>()) {
    // A rootless path; without a scheme its first segment holds no ':'.
    std::string first = nonEmpty(*genRun(hasScheme ? pchars : unreservedChars + subDelims + "@", true), 'p');
    // The first segment is not empty and holds no slash, so even a path of "//a" behind it cannot
    // be read as an authority.
    path = first + path;
  } else if (!hasAuthority && path.starts_with("//")) {
    // Without an authority a path that starts with "//" would be read back as one. The inserted
    // character makes "//a" into "/p/a".
    path.insert(1, "p");
  }
  expected.uriPath = path;
  // The delimiter is stored with the part, so "?" followed by an empty run is a query that is
  // present but empty.
  if (*rc::gen::arbitrary<bool>()) expected.uriQuery = "?" + *genRun(pchars + "/?", true);
  if (*rc::gen::arbitrary<bool>()) expected.uriFragment = "#" + *genRun(pchars + "/?", true);

  const std::string text = linkform_test::text(expected);
  // Logged before the checks, so a failing run shows the text it was made from.
  RC_LOG() << text;
  const auto parsed = Linkform::parseURIReference(text);
  RC_ASSERT(parsed.has_value());
  // Equality with the record built above shows that each piece landed in its own field, which
  // comparing the printed text alone would not.
  RC_ASSERT(*parsed == expected);
  RC_ASSERT(linkform_test::text(*parsed) == text);
  // The scheme alone decides which of the two forms accepts the text; exactly one of them must.
  RC_ASSERT(Linkform::isURI(text) == hasScheme);
  RC_ASSERT(Linkform::isRelativeReference(text) == !hasScheme);
  RC_ASSERT(entriesDisagreeingWithTheGrammar(text).empty());
}

// The entry points read common references by a quick scan and leave the rest to the grammar: on
// texts built from the pieces where the two could part (delimiters, escapes good and broken,
// hosts of every kind, IPv6 forms with and without "::", IPv4 tails and zones, names at the
// length limit, non-ASCII), each answers exactly what its production alone answers.
RC_GTEST_PROP(Parse, ReferenceAgreesWithTheGrammar, ()) {
  // Static, so the list is built once and shared by the many runs of this property.
  static const std::vector<std::string> pieces = {
      "http", "s", "a+b", "1a", ":", "//", "/", "?", "#", "@", "[", "]", "::", "1", "255", "256", ".", "%41", "%4",
      "%", "%zz", "b:c", "v1.x", "%25en", "2001:db8", "8a2e", "1.2.3.4", ":80", "u:pw@", "..", "\xc3\xa9", " ",
      "!", "=", "~", "ffff:", "12345", "[::1]", "[1:2:3:4:5:6:7:8]", "[::ffff:1.2.3.4]", "[fe80::1%25eth0]"};
  std::string text;
  // From 0 to 11 pieces. Most of the results are malformed, and that is wanted: both sides have to
  // reject the same texts.
  const auto count = *rc::gen::inRange(0, 12);
  for (int i = 0; i < count; ++i) text += *rc::gen::elementOf(pieces);
  // Now and then the text is replaced by a plain host of 250 to 259 characters, which falls on
  // both sides of the limit of 255. Joined pieces would hardly ever get there.
  if (*rc::gen::inRange(0, 8) == 0) text = "http://" + std::string(*rc::gen::inRange(250, 260), 'a') + "/x";
  RC_LOG() << text;
  RC_ASSERT(entriesDisagreeingWithTheGrammar(text).empty());
}

TEST(Parse, ReferenceIPv6HostsAgreeWithTheGrammar) {
  // Mixes valid literals with near misses: too many groups, two "::", a group of five digits, a
  // zone and an empty host.
  for (const std::string_view host :
       {"::", "::1", "1::", "1::2", "1:2::3", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7::", "::2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8:9",
        "1::2::3", ":1::", "1:::2", "12345::", "1:2:3:4:5:6:7", "ABCD:ef01::", "::ffff:1.2.3.4", "1:2:3:4:5:6:1.2.3.4",
        "fe80::1%25eth0", "v1.x", "", "1:", "g::"}) {
    const std::string text = "http://[" + std::string(host) + "]:8080/p";
    EXPECT_EQ(Linkform::parseURIReference(text), Linkform::detail::parseReference(Linkform::detail::uriReference, text))
        << text;
    // Each host is tried with port and path, as a bare authority without a scheme, and without
    // brackets, where the address test sees it directly.
    for (const std::string& form : {text, "//[" + std::string(host) + "]", std::string(host)}) {
      EXPECT_EQ(entriesDisagreeingWithTheGrammar(form), std::vector<std::string>{}) << form;
    }
  }
  // Seven groups leave room for "::" to stand for one more. With eight groups the address is
  // already full, so the "::" is left over and the text is rejected.
  EXPECT_TRUE(Linkform::parseURIReference("//[1:2:3:4:5:6:7::]/x").has_value());
  EXPECT_FALSE(Linkform::parseURIReference("//[1:2:3:4:5:6:7:8::]/x").has_value());
}

}  // namespace linkform_test::parse_test
