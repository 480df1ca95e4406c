// Resolution against a base, relative references and the path operations.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Linkform.hpp"
#include "Support.hpp"

namespace linkform_test::resolution_test {

using namespace Linkform;

struct Resolution {
  std::string reference;
  std::string expected;
};

void expectResolutions(const std::string& base, const std::vector<Resolution>& cases) {
  for (const Resolution& c : cases) EXPECT_EQ(text(relativeTo(uriOf(c.reference), uriOf(base))), c.expected) << c.reference;
}

TEST(Resolution, RfcNormalExamples) {
  expectResolutions("http://a/b/c/d;p?q", {
                                              {"g:h", "g:h"},
                                              {"g", "http://a/b/c/g"},
                                              {"./g", "http://a/b/c/g"},
                                              {"g/", "http://a/b/c/g/"},
                                              {"/g", "http://a/g"},
                                              {"//g", "http://g"},
                                              {"?y", "http://a/b/c/d;p?y"},
                                              {"g?y", "http://a/b/c/g?y"},
                                              {"#s", "http://a/b/c/d;p?q#s"},
                                              {"g#s", "http://a/b/c/g#s"},
                                              {"g?y#s", "http://a/b/c/g?y#s"},
                                              {";x", "http://a/b/c/;x"},
                                              {"g;x", "http://a/b/c/g;x"},
                                              {"g;x?y#s", "http://a/b/c/g;x?y#s"},
                                              {"", "http://a/b/c/d;p?q"},
                                              {".", "http://a/b/c/"},
                                              {"./", "http://a/b/c/"},
                                              {"..", "http://a/b/"},
                                              {"../", "http://a/b/"},
                                              {"../g", "http://a/b/g"},
                                              {"../..", "http://a/"},
                                              {"../../", "http://a/"},
                                              {"../../g", "http://a/g"},
                                          });
}

TEST(Resolution, RfcAbnormalExamples) {
  expectResolutions("http://a/b/c/d;p?q", {
                                              {"../../../g", "http://a/g"},
                                              {"../../../../g", "http://a/g"},
                                              {"/./g", "http://a/g"},
                                              {"/../g", "http://a/g"},
                                              {"g.", "http://a/b/c/g."},
                                              {".g", "http://a/b/c/.g"},
                                              {"g..", "http://a/b/c/g.."},
                                              {"..g", "http://a/b/c/..g"},
                                              {"./../g", "http://a/b/g"},
                                              {"./g/.", "http://a/b/c/g/"},
                                              {"g/./h", "http://a/b/c/g/h"},
                                              {"g/../h", "http://a/b/c/h"},
                                              {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
                                              {"g;x=1/../y", "http://a/b/c/y"},
                                              {"g?y/./x", "http://a/b/c/g?y/./x"},
                                              {"g?y/../x", "http://a/b/c/g?y/../x"},
                                              {"g#s/./x", "http://a/b/c/g#s/./x"},
                                              {"g#s/../x", "http://a/b/c/g#s/../x"},
                                              {"http:g", "http:g"},
                                          });
  EXPECT_EQ(text(nonStrictRelativeTo(uriOf("http:g"), uriOf("http://a/b/c/d;p?q"))), "http://a/b/c/g");
}

TEST(Resolution, DefinedMeansNonEmpty) {
  const URI base = uriOf("foo://a/b/c/d;p?q#base");
  expectResolutions("foo://a/b/c/d;p?q#base", {
                                                  {"g.", "foo://a/b/c/g."},
                                                  {"//g", "foo://g"},
                                                  {"g:h", "g:h"},
                                                  {"?", "foo://a/b/c/d;p?"},
                                                  {"#", "foo://a/b/c/d;p?q#"},
                                                  {"", "foo://a/b/c/d;p?q"},
                                              });
  // The base path loses its dot segments even when the reference has no path.
  EXPECT_EQ(text(relativeTo(nullURI, uriOf("foo://a/b/./c"))), "foo://a/b/c");
  EXPECT_EQ(text(relativeTo(uriOf("?y"), uriOf("foo://a/b/../c"))), "foo://a/c?y");
  // An authority with an empty path merges under "/"; without one the directory is empty.
  EXPECT_EQ(text(relativeTo(uriOf("g"), uriOf("foo://a"))), "foo://a/g");
  EXPECT_EQ(text(relativeTo(uriOf("a/../b"), uriOf("foo:"))), "foo:b");
  // The base need not be absolute.
  EXPECT_EQ(text(relativeTo(uriOf("g"), uriOf("b/c"))), "b/g");

  EXPECT_EQ(text(nonStrictRelativeTo(URI{"foo:", {}, "g", "", ""}, base)), "foo://a/b/c/g");
  EXPECT_EQ(text(nonStrictRelativeTo(URI{"FOO:", {}, "g", "", ""}, base)), "FOO:g");
}

struct Relativisation {
  std::string target;
  URI expected;
};

TEST(Relativisation, FromOneBase) {
  const URI base = uriOf("foo://a/b/c/d;p?q");
  const std::vector<Relativisation> cases = {
      {"foo://a/b/c/g", URI{"", {}, "g", "", ""}},
      {"foo://a/b/g", URI{"", {}, "../g", "", ""}},
      {"foo://a/g", URI{"", {}, "/g", "", ""}},
      {"foo://a/b/c/", URI{"", {}, "./", "", ""}},
      {"foo://a/b/c/g:h", URI{"", {}, "./g:h", "", ""}},
      {"foo://a/b/c/d;p?y", URI{"", {}, "", "?y", ""}},
      {"foo://a/b/c/d;p?q#s", URI{"", {}, "", "", "#s"}},
      {"foo://a/b/c/d;p?q", URI{"", {}, "", "", ""}},
      {"foo://x/b/c/g", URI{"", URIAuth{"", "x", ""}, "/b/c/g", "", ""}},
      {"bar://a/b/c/g", uriOf("bar://a/b/c/g")},
      {"foo://a", URI{"", {}, "/", "", ""}},
      {"foo://a/b/x/y/z", URI{"", {}, "../x/y/z", "", ""}},
      {"foo://a/b/c/d/e", URI{"", {}, "d/e", "", ""}},
      {"foo://a/b/c/./g", URI{"", {}, "g", "", ""}},
      // Equal paths, and the target has no query where the base has one: an empty path would
      // take the base's query back, so the reference names the last segment.
      {"foo://a/b/c/d;p", URI{"", {}, "d;p", "", ""}},
      {"foo://a/b/c/d;p#s", URI{"", {}, "d;p", "", "#s"}},
  };
  for (const Relativisation& c : cases) EXPECT_EQ(relativeFrom(uriOf(c.target), base), c.expected) << c.target;
}

TEST(Relativisation, ResultsThatMustNotReadAsSchemes) {
  // A path without a leading '/' resolves under the base's directory: one that does not share
  // the base's first segment is reached only by the target itself.
  EXPECT_EQ(relativeFrom(uriOf("foo:g:h/x"), uriOf("foo:a/b")), uriOf("foo:g:h/x"));
  EXPECT_EQ(relativeFrom(uriOf("foo:b"), uriOf("foo:a/c")), uriOf("foo:b"));
  EXPECT_EQ(relativeFrom(uriOf("foo:a/x/b"), uriOf("foo:a/c")).uriPath, "x/b");
  // An empty first segment left after the common ones would read as an absolute path.
  EXPECT_EQ(relativeFrom(uriOf("foo://h/x//a"), uriOf("foo://h/x/y")).uriPath, ".//a");
  // Paths equal once dot segments are gone, and no query where the base has one.
  EXPECT_EQ(relativeFrom(uriOf("foo://h/./a"), uriOf("foo://h/a?q")).uriPath, "a");
  // A remaining directory segment holding ':'.
  EXPECT_EQ(relativeFrom(uriOf("foo:/a/b/c:d/e"), uriOf("foo:/a/b/f")).uriPath, "./c:d/e");
  // Equal paths whose last segment holds ':' or is empty.
  EXPECT_EQ(relativeFrom(uriOf("foo:/a/x:y"), uriOf("foo:/a/x:y?q")).uriPath, "./x:y");
  EXPECT_EQ(relativeFrom(uriOf("foo:/a/"), uriOf("foo:/a/?q")).uriPath, "./");
  // Equal empty paths: under an authority, reached through it; without one, "./".
  EXPECT_EQ(relativeFrom(uriOf("foo://h"), uriOf("foo://h?q")), (URI{"", URIAuth{"", "h", ""}, "", "", ""}));
  EXPECT_EQ(relativeFrom(uriOf("foo:"), uriOf("foo:?q")).uriPath, "./");
  // A target without an authority is not reachable from a base with one.
  EXPECT_EQ(relativeFrom(uriOf("foo:/a/b"), uriOf("foo://h/a/c")), uriOf("foo:/a/b"));
}

TEST(PathOperations, SplitLastAndSegments) {
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(splitLast("a/b/c"), (Pair{"a/b/", "c"}));
  EXPECT_EQ(splitLast("abc"), (Pair{"", "abc"}));
  EXPECT_EQ(splitLast("a/b/"), (Pair{"a/b/", ""}));

  using Segments = std::vector<std::string>;
  const std::vector<std::pair<std::string, Segments>> cases = {
      {"/a/b", {"a", "b"}}, {"/a/b/", {"a", "b"}}, {"a//b", {"a", "", "b"}}, {"/", {}},
      {"", {}},             {"//", {""}},          {"/a//", {"a", ""}},      {"a", {"a"}},
  };
  for (const auto& [path, segments] : cases) EXPECT_EQ(pathSegments(URI{"", {}, path, "", ""}), segments) << path;

  EXPECT_EQ(removeDirectoryDotSegments("/a/./b/.."), "/a/b/..");
  EXPECT_EQ(relativePathFrom("", "/a"), "/");
  EXPECT_EQ(relativePathFrom("x/y", ""), "x/y");
  EXPECT_EQ(relativeNameFrom("c/d", "c/d"), "");
  EXPECT_EQ(dropCommonSegments("a/b/", "a/c/"), "../b/");
  EXPECT_EQ(climbSegments("x/", "a/b/c"), "../../../x/");
}

// ---- Round trip ----

rc::Gen<std::string> genSegment() { return rc::gen::element<std::string>("a", "b", "c", "", ".", "..", "g:h", "x.y"); }

// A path of `count` segments after an optional '/'.
rc::Gen<std::string> genPath(bool rooted, bool firstMayBeEmpty) {
  return rc::gen::map(rc::gen::pair(rc::gen::nonEmpty(rc::gen::container<std::vector<std::string>>(genSegment())),
                                    rc::gen::element<std::string>("a", "b", "c")),
                      [rooted, firstMayBeEmpty](const std::pair<std::vector<std::string>, std::string>& p) {
                        std::vector<std::string> segments = p.first;
                        if (!firstMayBeEmpty && segments.front().empty()) segments.front() = p.second;
                        std::string path = rooted ? "/" : "";
                        for (std::size_t i = 0; i < segments.size(); ++i) path += (i ? "/" : "") + segments[i];
                        return path;
                      });
}

// Absolute references as the grammar admits them: under an authority the path is empty or
// begins with '/'; without one it does not begin with "//".
rc::Gen<URI> genAbsolute() {
  return rc::gen::exec([] {
    URI u;
    u.uriScheme = *rc::gen::element<std::string>("http:", "ftp:");
    if (*rc::gen::arbitrary<bool>()) {
      u.uriAuthority = *rc::gen::element(URIAuth{"", "a", ""}, URIAuth{"", "b", ""}, URIAuth{"u@", "a", ":1"});
      u.uriPath = *rc::gen::oneOf(rc::gen::just(std::string()), genPath(true, true));
    } else {
      u.uriPath = *genPath(*rc::gen::arbitrary<bool>(), false);
    }
    u.uriQuery = *rc::gen::element<std::string>("", "?", "?q", "?r");
    u.uriFragment = *rc::gen::element<std::string>("", "#f");
    return u;
  });
}

RC_GTEST_PROP(Relativisation, ResolvesBackToTheTarget, ()) {
  URI target = *genAbsolute();
  RC_PRE(!target.uriPath.empty());
  const URI base = *rc::gen::oneOf(genAbsolute(), rc::gen::just(target), rc::gen::exec([target] {
                                     URI nearby = target;
                                     nearby.uriPath = *genPath(nearby.uriPath.starts_with('/'), false);
                                     nearby.uriQuery = *rc::gen::element<std::string>("", "?q");
                                     return nearby;
                                   }));
  const URI relative = relativeFrom(target, base);
  URI expected = target;
  expected.uriPath = removeDotSegments(target.uriPath);
  RC_ASSERT(relativeTo(relative, base) == expected);
}

}  // namespace linkform_test::resolution_test
