// Plus records: `zero` and `psum`.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/IO.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::plus_test {

namespace Alt = Stitchwork::Functor::Alt;
namespace Plus = Stitchwork::Functor::Plus;
using platform::Lazy;
using platform::List;
using platform::Maybe;
using platform::Nothing;

// For Maybe, psum yields the first present value; for lists, it joins all of them.
TEST(PlusRecords, ZeroAndPsum) {
  // There is no argument to deduce from, so both the tag and the element type are spelled out.
  EXPECT_EQ((Plus::zero<platform::Maybe_, int>()), Maybe<int>());
  EXPECT_TRUE((Plus::zero<platform::List_, int>()).null());
  EXPECT_EQ(Plus::psum(platform::fromVector(std::vector<Maybe<int>>{Nothing, 1, 2})), Maybe<int>(1));
  // An endless collection after the first success.
  const List<Maybe<int>> endless = List<Maybe<int>>::cons(Nothing, Lazy<List<Maybe<int>>>::defer([] { return platform::repeat(Maybe<int>(3)); }));
  // Getting an answer at all shows that psum stops at the first 3, since the rest of the list
  // never ends.
  EXPECT_EQ(Plus::psum(endless), Maybe<int>(3));
  // With nothing to choose from, the result is zero itself.
  EXPECT_EQ(Plus::psum<platform::Maybe_>(List<Maybe<int>>()), Maybe<int>());
  EXPECT_EQ(platform::toVector(Plus::psum(platform::fromVector(std::vector<List<int>>{list({1}), list({2, 3})}))),
            (std::vector<int>{1, 2, 3}));
  // zero is alt's unit.
  EXPECT_EQ(Alt::alt((Plus::zero<platform::Maybe_, int>()), Maybe<int>(4)), Maybe<int>(4));
}

// A failed IO action is one that throws when run, so alt and psum recover by running the next one.
TEST(PlusRecords, IOZeroAndPsum) {
  // Building zero throws nothing; the error comes only from run, which is why this line stands
  // outside the try.
  const auto zero = Plus::zero<platform::IO_, int>();
  try {
    (void)zero.run();
    FAIL() << "zero ran";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "zero");
    // This is an ASSERT because the next check reads element 0, which must exist.
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0], (platform::CallSite{"error", "stitchwork", "Stitchwork.Functor.Plus",
                                                    "src/Stitchwork/Functor/Plus", 128, 10, 128, 15}));
  }
  EXPECT_THROW((void)zero.run(), platform::ErrorCall);  // every run
  // It throws a different type from zero's ErrorCall, so psum has to recover from that as well.
  const auto raising = platform::io([]() -> int { throw std::runtime_error("no"); });
  const auto three = platform::io([] { return 3; });
  EXPECT_EQ(Alt::alt(zero, three).run(), 3);
  using Actions = List<platform::IO<int>>;
  EXPECT_EQ(Plus::psum(platform::fromVector(std::vector<platform::IO<int>>{raising, three})).run(), 3);
  // When every action fails, the error that comes out is "zero" and not the "no" of the last
  // action, so zero is tried after the whole list.
  try {
    (void)Plus::psum(platform::fromVector(std::vector<platform::IO<int>>{raising, raising})).run();
    FAIL() << "psum succeeded";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "zero");
  }
  // An empty list leaves only zero to run.
  EXPECT_THROW((void)Plus::psum<platform::IO_>(Actions()).run(), platform::ErrorCall);
}

}  // namespace stitchwork_test::plus_test
