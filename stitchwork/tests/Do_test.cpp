// The operations a qualified `do` block calls (Stitchwork/Do.hpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stitchwork/Do.hpp"
#include "Support.hpp"
#include "platform/IO.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::do_test {

using platform::Maybe;

TEST(QualifiedDo, ForwardsToTheRecords) {
  namespace Do = Stitchwork::Do;
  const auto inc = [](int x) { return x + 1; };
  // The function itself sits in a Maybe, whose type has to be spelled with decltype because a
  // lambda's type has no name.
  EXPECT_EQ(Do::ap(Maybe<decltype(inc)>(inc), Maybe<int>(1)), Maybe<int>(2));
  EXPECT_EQ(Do::then(Maybe<int>(1), Maybe<int>(2)), Maybe<int>(2));
  EXPECT_EQ(Do::before(Maybe<int>(1), Maybe<int>(2)), Maybe<int>(1));
  EXPECT_EQ(Do::bind(Maybe<int>(1), [](int x) { return Maybe<int>(x * 5); }), Maybe<int>(5));
  std::vector<int> ran;
  // Records v when the action is run and also returns it, so order and result can be checked
  // apart.
  const auto step = [&ran](int v) { return platform::io([&ran, v] { ran.push_back(v); return v; }); };
  // seq runs both actions but gives back the second one's result, hence 2, while the log holds 1
  // and then 2.
  EXPECT_EQ(Do::seq(step(1), step(2)).run(), 2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ((Do::fail<platform::Maybe_, int>(std::string("pattern"))), Maybe<int>());
  // The message is never looked at.
  EXPECT_EQ((Do::fail<platform::Maybe_, int>(failing<std::string>())), Maybe<int>());
}

}  // namespace stitchwork_test::do_test
