/*
 * Checks that view, set and over each run a lens once, by means of a hand-written lens that counts
 * its runs, and that undefined raises an ErrorCall with its text and call site.
 */
#include "platform/Functors/Lens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Undefined.hpp"

namespace lens_test {

// A lens on the first component of a pair, counting the calls of g.
struct FirstLens {
  // A pointer, because the call operator is const and copies of the lens must share one count.
  int* calls;
  template <class G, class A, class B>
  auto operator()(G&& g, const std::pair<A, B>& p) const {
    ++*calls;
    auto wrapped = g(p.first);
    // The context returned by g decides what fmap does with the rebuilding function, which holds
    // its own copy of p.
    return platform::fmap([p](const A& a) { return std::pair<A, B>{a, p.second}; }, wrapped);
  }
};

TEST(Lens, ViewSetOverRunTheLensOnce) {
  int calls = 0;
  const FirstLens first{&calls};
  const std::pair<std::string, int> p{"a", 1};
  EXPECT_EQ(platform::view(first, p), "a");
  EXPECT_EQ(platform::set(first, std::string("b"), p), (std::pair<std::string, int>{"b", 1}));
  EXPECT_EQ(platform::over(first, [](const std::string& s) { return s + s; }, p),
            (std::pair<std::string, int>{"aa", 1}));
  // One run for each of the three operations above.
  EXPECT_EQ(calls, 3);
}

TEST(Undefined, RaisesWithItsCallSite) {
  const platform::CallSite site{"undefined", "main", "Main", "Main.cpp", 3, 7, 3, 16};
  try {
    platform::undefined(site);
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Prelude.undefined");
    EXPECT_EQ(e.callStack(), platform::CallStack{site});
    return;
  }
  FAIL() << "undefined returned";
}

}  // namespace lens_test
