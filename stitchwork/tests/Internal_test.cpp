// The continuation-passing transformers' conversions hand the same function object both ways.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "Stitchwork/Internal.hpp"
#include "platform/Identity.hpp"

namespace stitchwork_test::internal_test {

namespace I = Stitchwork::Internal;
using platform::Identity;
using platform::Identity_;

// Both halves compare raw pointers after wrapping and unwrapping, so a conversion that copied the
// function or put a new one around it would fail even if it computed the same results.
TEST(CpsCoercions, RoundTripsReturnTheVeryFunction) {
  using Writer = platform::cps::WriterT<std::string, Identity_, int>;
  const auto writerFunction = std::make_shared<const std::function<Identity<std::pair<int, std::string>>(const std::string&)>>(
      [](const std::string& total) { return Identity<std::pair<int, std::string>>{{7, total + "w"}}; });
  const Writer writer = I::mkWriterT<std::string, Identity_, int>(writerFunction);
  EXPECT_EQ(I::unWriterT(writer).get(), writerFunction.get());
  // The function appends "w" to the total it is given, so a log of exactly "w" shows that the run
  // starts from an empty total.
  EXPECT_EQ(platform::cps::runWriterT(writer).runIdentity, (std::pair<int, std::string>{7, "w"}));

  using Rws = platform::cps::RWST<int, std::string, int, Identity_, int>;
  using Result = Identity<std::tuple<int, int, std::string>>;
  const auto rwsFunction = std::make_shared<const std::function<Result(const int&, const int&, const std::string&)>>(
      [](const int& r, const int& s, const std::string& total) { return Result{{r + s, s + 1, total + "o"}}; });
  const Rws rws = I::mkRWST<int, std::string, int, Identity_, int>(rwsFunction);
  EXPECT_EQ(I::unRWST(rws).get(), rwsFunction.get());
  // With r = 2 and s = 3 the value is 2 + 3 = 5 and the state 3 + 1 = 4. Swapped arguments would
  // still give 5 but a state of 3, so the state is what pins their order.
  EXPECT_EQ(platform::cps::runRWST(rws, 2, 3).runIdentity, (std::tuple<int, int, std::string>{5, 4, "o"}));
}

}  // namespace stitchwork_test::internal_test
