#include "platform/Lazy.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Lazy, DeferredValueIsComputedOnce) {
  int runs = 0;
  auto value = platform::defer([&runs] { return ++runs; });
  EXPECT_FALSE(value.isEvaluated());
  EXPECT_EQ(value.force(), 1);
  EXPECT_EQ(value.force(), 1);
  EXPECT_EQ(runs, 1);
}

}  // namespace
