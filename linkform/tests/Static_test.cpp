// Checked literals: URIs and relative references parsed when the program is built.
#include <gtest/gtest.h>

#include <string>

#include "Linkform.hpp"
#include "Linkform/Static.hpp"
#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Lift.hpp"

namespace linkform_test::static_test {

using Linkform::URI;
namespace th = platform::th;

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

}  // namespace linkform_test::static_test
