// Field lenses of the URI records.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "Linkform.hpp"
#include "Linkform/Lens.hpp"
#include "Support.hpp"
#include "platform/Functors/Lens.hpp"
#include "platform/Containers/List.hpp"

namespace linkform_test::lens_test {

using Linkform::URI;
using Linkform::URIAuth;
namespace lens = Linkform::Lens;

// Checks the field lenses of the two URI records, first on fixed examples and then as laws over
// random records. A lens is used through view, set and over, or called directly with a function
// whose results sit in a functor such as a list. The lenses store text as given and neither add
// nor check delimiters.
TEST(Lens, ViewAndSet) {
  const URI u = *Linkform::parseURI("s://h/p");
  EXPECT_EQ(platform::view(lens::uriSchemeLens, u), "s:");
  // A missing port is empty text, not an absent value.
  EXPECT_EQ(platform::view(lens::uriPortLens, *u.uriAuthority), "");
  const URIAuth a{"u@", "h", ":80"};
  // The new port replaces ":80" as a whole, and no ':' is put in front of it.
  EXPECT_EQ(platform::set(lens::uriPortLens, std::string("8080"), a), (URIAuth{"u@", "h", "8080"}));
  EXPECT_EQ(platform::set(lens::uriUserInfoLens, std::string(), a), (URIAuth{"", "h", ":80"}));
  EXPECT_EQ(platform::over(lens::uriRegNameLens, [](const std::string& h) { return h + ".example"; }, a),
            (URIAuth{"u@", "h.example", ":80"}));

  const URI full = *Linkform::parseURI("s://h/p?q#f");
  // Only the authority is cleared; the other four fields keep their text.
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
  // The function returns three paths, so the lens must return three records while calling it just
  // once.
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
    // The fields outside the focus are copied into each of the records.
    EXPECT_EQ(r.uriScheme, u.uriScheme);
    EXPECT_EQ(r.uriAuthority, u.uriAuthority);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"/p/a", "/p/b", ""}));
}

// Mostly delimiters, and possibly empty, so the fields get texts that no parse would produce. The
// laws must hold for these too, since a lens does not look at what it stores.
rc::Gen<std::string> genField() { return rc::gen::container<std::string>(rc::gen::element('a', ':', '/', '?', '#', '@')); }

URI genURI() {
  URI u{*genField(), std::nullopt, *genField(), *genField(), *genField()};
  // Covers records with and without an authority.
  if (*rc::gen::arbitrary<bool>()) u.uriAuthority = URIAuth{*genField(), *genField(), *genField()};
  return u;
}

// view (set b s) = b, set (view s) s = s, set c (set b s) = set c s, for every lens.
template <class Lens, class S, class A>
void checkLaws(const Lens& l, const S& s, const A& b, const A& c) {
  // Each law compares whole values, so a lens that disturbed a neighbouring field would fail the
  // second or third one.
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
  // Built from the same random texts, with b + c as the third field so that it usually differs
  // from the others.
  const URIAuth a{b, c, b + c};
  // Sets an authority and then clears it, which takes the lens through both states.
  checkLaws(lens::uriAuthorityLens, u, platform::Maybe<URIAuth>(a), platform::Maybe<URIAuth>());
  // c goes first because the user information of a is already b; setting b first would change
  // nothing.
  checkLaws(lens::uriUserInfoLens, a, c, b);
  checkLaws(lens::uriRegNameLens, a, c, b);
  checkLaws(lens::uriPortLens, a, c, b);
}

}  // namespace linkform_test::lens_test
