// The foldable wrapper: rebuilding, on demand, and every other interface as the wrapped one's.
#include "Sievable/detail/WrappedFoldable.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "Models.hpp"

namespace sievable_test::wrapped_foldable_test {

using platform::List_;

RC_GTEST_PROP(WrappedFoldable, AgreesWithTheModel, (const std::vector<int>& elements)) {
  // The wrapper over List_ is itself a one-parameter constructor, so it fits the same generic
  // checks as a plain container.
  checkAgainstModel<Sievable::WrappedFoldable_<List_>, AsWrappedList>(elements);
  checkIndexedAgainstModel<Sievable::WrappedFoldable_<List_>, AsWrappedList>(elements);
}

TEST(WrappedFoldable, RebuildsFromEmptyPureAndAlternative) {
  const auto wrapped = Sievable::WrapFilterable(List<int>{1, 2, 3, 4});
  EXPECT_EQ(platform::toVector(Sievable::filter([](int x) { return x > 2; }, wrapped).unwrapFoldable), (std::vector<int>{3, 4}));
  // With nothing kept, the rebuild is left with the empty list alone.
  EXPECT_TRUE(Sievable::filter([](int) { return false; }, wrapped).unwrapFoldable.null());

  // Wrapping an optional value: the first kept element, if any.
  const auto maybe = Sievable::WrapFilterable(Maybe<int>(3));
  // A single element is kept and rebuilt as a present value, 3 + 1 = 4. Dropping it, as below,
  // leaves the wrapped type's empty value, Nothing.
  EXPECT_EQ(Sievable::mapMaybe([](int x) { return Maybe<int>(x + 1); }, maybe).unwrapFoldable, Maybe<int>(4));
  EXPECT_EQ(Sievable::mapMaybe([](int) { return Maybe<int>(); }, maybe).unwrapFoldable, Nothing);

  // The effects first, in the traversal's order, then the rebuild.
  const auto logged = Sievable::wither([](int x) { return Logged<Maybe<int>>{std::to_string(x), x % 2 == 0 ? Maybe<int>(x) : Nothing}; }, wrapped);
  // All four elements are logged, the dropped 1 and 3 included, although only 2 and 4 reach the
  // rebuilt list.
  EXPECT_EQ(logged.first, "1234");
  EXPECT_EQ(platform::toVector(logged.second.unwrapFoldable), (std::vector<int>{2, 4}));
}

TEST(WrappedFoldable, FiltersAnEndlessListOnDemand) {
  std::vector<Int> seen;
  const List<Int> naturals = platform::iterate([](Int x) { return x + 1; }, Int{0});
  // Records each element it is given, which makes visible how far the source has been walked.
  const auto everyThird = [&seen](Int x) {
    seen.push_back(x);
    return x % 3 == 0 ? Maybe<Int>(x) : Nothing;
  };
  const auto kept = Sievable::mapMaybe(everyThird, Sievable::WrapFilterable(naturals)).unwrapFoldable;
  // The source has no end, so this returns only if the rebuilt list is produced as it is demanded.
  EXPECT_EQ(platform::toVector(platform::take(3, kept)), (std::vector<Int>{0, 3, 6}));
  // The third kept element is 6, and finding it takes the calls for 0 to 6. A call for 7 would
  // mean that the list looked ahead after its last demanded element.
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2, 3, 4, 5, 6}));

  const auto indexed = Sievable::imapMaybe([](Int i, Int x) { return i % 2 == 1 ? Maybe<Int>(i * x) : Nothing; },
                                           Sievable::WrapFilterable(naturals));
  // In this list each element equals its position, so the odd positions give 1 * 1 = 1 and 3 * 3 =
  // 9. Positions are those of the source, not of the kept elements.
  EXPECT_EQ(platform::toVector(platform::take(2, indexed.unwrapFoldable)), (std::vector<Int>{1, 9}));
}

TEST(WrappedFoldable, IsTheWrappedContainerForTheOtherInterfaces) {
  const auto wrapped = Sievable::WrapFilterable(List<int>{1, 2, 3});
  EXPECT_EQ(platform::toVector(platform::fmap([](int x) { return x * 2; }, wrapped).unwrapFoldable), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(platform::Foldable<Sievable::WrappedFoldable_<List_>>::length(wrapped), 3);
  // Writes position and element, then the rest of the fold, which is a Lazy and must be forced to
  // be joined on.
  const auto rest = [](Int i, int x, platform::Lazy<std::string> acc) { return std::to_string(i) + std::to_string(x) + acc.force(); };
  // The pieces are "01", "12" and "23", ending in the initial ".".
  EXPECT_EQ(platform::ifoldr(rest, std::string("."), wrapped), "011223.");
  const auto traversed = platform::traverse([](int x) { return Maybe<int>(x + 1); }, wrapped);
  // The traversal's result is a Maybe around the wrapper, present because no element failed, so it
  // is dereferenced before unwrapping.
  EXPECT_EQ(platform::toVector(traversed->unwrapFoldable), (std::vector<int>{2, 3, 4}));
  const auto joined = platform::alt(wrapped, Sievable::WrapFilterable(List<int>{9}));
  // For lists the alternative is concatenation, left operand first, so the wrapper must not stop
  // at its first non-empty side.
  EXPECT_EQ(platform::toVector(joined.unwrapFoldable), (std::vector<int>{1, 2, 3, 9}));
}

}  // namespace sievable_test::wrapped_foldable_test
