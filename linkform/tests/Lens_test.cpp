// Field lenses and checked literals.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "Linkform.hpp"
#include "Linkform/Lens.hpp"
#include "Linkform/Static.hpp"
#include "Support.hpp"
#include "platform/Functors/Lens.hpp"
#include "platform/Containers/List.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Lift.hpp"

namespace linkform_test::lens_static_test {

using Linkform::URI;
using Linkform::URIAuth;
namespace lens = Linkform::Lens;
namespace th = platform::th;

// ---- Lenses ----

TEST(Lens, ViewAndSet) {
  const URI u = *Linkform::parseURI("s://h/p");
  EXPECT_EQ(platform::view(lens::uriSchemeLens, u), "s:");
  EXPECT_EQ(platform::view(lens::uriPortLens, *u.uriAuthority), "");
  const URIAuth a{"u@", "h", ":80"};
  EXPECT_EQ(platform::set(lens::uriPortLens, std::string("8080"), a), (URIAuth{"u@", "h", "8080"}));
  EXPECT_EQ(platform::set(lens::uriUserInfoLens, std::string(), a), (URIAuth{"", "h", ":80"}));
  EXPECT_EQ(platform::over(lens::uriRegNameLens, [](const std::string& h) { return h + ".example"; }, a),
            (URIAuth{"u@", "h.example", ":80"}));

  const URI full = *Linkform::parseURI("s://h/p?q#f");
  const URI withoutAuthority = platform::set(lens::uriAuthorityLens, platform::Maybe<URIAuth>(), full);
  EXPECT_EQ(withoutAuthority, (URI{"s:", std::nullopt, "/p", "?q", "#f"}));
  EXPECT_EQ(platform::set(lens::uriSchemeLens, std::string("t"), full).uriScheme, "t");  // no ':' added
  EXPECT_EQ(platform::set(lens::uriPathLens, std::string("/x"), full).uriPath, "/x");
  EXPECT_EQ(platform::set(lens::uriQueryLens, std::string(), full).uriQuery, "");
  EXPECT_EQ(platform::view(lens::uriFragmentLens, full), "#f");
}

// A g that counts its calls and returns a list of results: one record per result, in order.
TEST(Lens, ListFunctorGivesOneRecordPerResult) {
  const URI u = *Linkform::parseURI("s://h/p");
  int calls = 0;
  const auto records = lens::uriPathLens(
      [&calls](const std::string& path) {
        ++calls;
        return platform::fromVector<std::string>({path + "/a", path + "/b", ""});
      },
      u);
  EXPECT_EQ(calls, 1);
  std::vector<std::string> paths;
  for (const URI& r : platform::toVector(records)) {
    paths.push_back(r.uriPath);
    EXPECT_EQ(r.uriScheme, u.uriScheme);
    EXPECT_EQ(r.uriAuthority, u.uriAuthority);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"/p/a", "/p/b", ""}));
}

rc::Gen<std::string> genField() { return rc::gen::container<std::string>(rc::gen::element('a', ':', '/', '?', '#', '@')); }

URI genURI() {
  URI u{*genField(), std::nullopt, *genField(), *genField(), *genField()};
  if (*rc::gen::arbitrary<bool>()) u.uriAuthority = URIAuth{*genField(), *genField(), *genField()};
  return u;
}

// view (set b s) = b, set (view s) s = s, set c (set b s) = set c s, for every lens.
template <class Lens, class S, class A>
void checkLaws(const Lens& l, const S& s, const A& b, const A& c) {
  RC_ASSERT(platform::view(l, platform::set(l, b, s)) == b);
  RC_ASSERT(platform::set(l, platform::view(l, s), s) == s);
  RC_ASSERT(platform::set(l, c, platform::set(l, b, s)) == platform::set(l, c, s));
}

RC_GTEST_PROP(Lens, Laws, ()) {
  const URI u = genURI();
  const std::string b = *genField();
  const std::string c = *genField();
  checkLaws(lens::uriSchemeLens, u, b, c);
  checkLaws(lens::uriPathLens, u, b, c);
  checkLaws(lens::uriQueryLens, u, b, c);
  checkLaws(lens::uriFragmentLens, u, b, c);
  const URIAuth a{b, c, b + c};
  checkLaws(lens::uriAuthorityLens, u, platform::Maybe<URIAuth>(a), platform::Maybe<URIAuth>());
  checkLaws(lens::uriUserInfoLens, a, c, b);
  checkLaws(lens::uriRegNameLens, a, c, b);
  checkLaws(lens::uriPortLens, a, c, b);
}

// ---- Literals for code generators ----

th::Exp expressionOf(const th::Q<th::Exp>& action) {
  th::InMemoryQuasi quasi({});
  return action.run(quasi);
}

TEST(Static, ValidLiteralsRebuildTheParsedRecord) {
  for (const char* text : {"s://h/p?q#f", "s:", "http://u:pw@[::1]:80/a%20b"}) {
    SCOPED_TRACE(text);
    const th::Exp expected = expressionOf(th::lift(*Linkform::parseURI(text)));
    EXPECT_EQ(expressionOf(th::unTypeCode(Linkform::Static::staticURI(text))), expected);
    EXPECT_EQ(expressionOf(Linkform::Static::staticURIP(text)), expected);
    EXPECT_EQ(expressionOf(Linkform::Static::uri().quoteExp(text)), expected);
  }
  const th::Exp relative = expressionOf(th::lift(*Linkform::parseRelativeReference("/a/b")));
  EXPECT_EQ(expressionOf(th::unTypeCode(Linkform::Static::staticRelativeReference("/a/b"))), relative);
  EXPECT_EQ(expressionOf(Linkform::Static::relativeReference().quoteExp("/a/b")), relative);
}

// Runs `raise`, expecting ErrorCall with `message` and one call site.
template <class F>
void expectError(F raise, const std::string& message, const char* function, int line, int column) {
  try {
    raise();
  } catch (const platform::ErrorCall& e) {
    EXPECT_EQ(e.message(), message);
    ASSERT_EQ(e.callStack().size(), 1u);
    const platform::CallSite& site = e.callStack().front();
    EXPECT_EQ(site.function, function);
    EXPECT_EQ(site.package, "linkform");
    EXPECT_EQ(site.module, "Linkform.Static");
    EXPECT_EQ(site.startLine, line);
    EXPECT_EQ(site.startColumn, column);
    return;
  }
  ADD_FAILURE() << "no error for " << message;
}

TEST(Static, InvalidLiteralsRaiseWithTheirText) {
  using namespace Linkform::Static;
  expectError([] { staticURI("s://h/p#f#g"); }, "Invalid URI: s://h/p#f#g", "error", 59, 15);
  expectError([] { staticURI("/a/b"); }, "Invalid URI: /a/b", "error", 59, 15);
  expectError([] { staticURI(" s://h/"); }, "Invalid URI:  s://h/", "error", 59, 15);
  expectError([] { staticRelativeReference("s://h/"); }, "Invalid relative reference: s://h/", "error", 112, 31);
  // The primed forms raise only when their action runs.
  const th::Q<th::Exp> deferred = staticURIP("s://h/ ");
  expectError([&] { expressionOf(deferred); }, "Invalid URI: s://h/ ", "error", 59, 15);
  const th::Q<th::Exp> quoted = uri().quoteExp("s://h/\n");
  expectError([&] { expressionOf(quoted); }, "Invalid URI: s://h/\n", "error", 59, 15);
  expectError([] { expressionOf(relativeReference().quoteExp("a:b")); }, "Invalid relative reference: a:b", "error",
              112, 31);
}

TEST(Static, QuasiQuotersOutsideExpressionsAreUndefined) {
  using namespace Linkform::Static;
  expectError([] { uri().quotePat("s://h/"); }, "Prelude.undefined", "undefined", 87, 16);
  expectError([] { uri().quoteType("s://h/"); }, "Prelude.undefined", "undefined", 88, 17);
  expectError([] { uri().quoteDec("s://h/"); }, "Prelude.undefined", "undefined", 89, 16);
  expectError([] { relativeReference().quotePat("/a"); }, "Prelude.undefined", "undefined", 142, 16);
  expectError([] { relativeReference().quoteType("/a"); }, "Prelude.undefined", "undefined", 143, 17);
  expectError([] { relativeReference().quoteDec("/a"); }, "Prelude.undefined", "undefined", 144, 16);
}

// Literals checked by the C++ compiler.
constexpr Linkform::Static::URILiteral checkedURI = "s://h/p?q#f";
constexpr Linkform::Static::RelativeReferenceLiteral checkedRelative = "../a/b";
// Clang cannot build libstdc++ 12's std::string in a constant expression (see `nullURI`).
#if !(defined(__clang__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE < 13)
static_assert(checkedURI.value().uriQuery == "?q");
static_assert(checkedRelative.value().uriPath == "../a/b");
#endif

TEST(Static, CheckedLiteralsHoldTheParsedRecord) {
  EXPECT_EQ(checkedURI.value(), *Linkform::parseURI("s://h/p?q#f"));
  EXPECT_EQ(checkedURI.text(), "s://h/p?q#f");
  EXPECT_EQ(checkedRelative.value(), *Linkform::parseRelativeReference("../a/b"));
}

}  // namespace linkform_test::lens_static_test
