// Seq's records: printing, Applicative, Monad, Alternative, Foldable and Traversable.
#include <gtest/gtest.h>

#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "platform/Containers/Seq.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace seq_records_test {

using platform::Int;
using platform::Lazy;
using platform::Maybe;
using platform::Nothing;
using platform::Seq;
using platform::Seq_;

// Copies the elements out through the iterators, so the checks that use it also exercise a walk
// over the sequence.
template <class A>
std::vector<A> elementsOf(const Seq<A>& xs) {
  return std::vector<A>(xs.begin(), xs.end());
}

// Builds the sequence by way of a List, since fromList is given one here.
template <class A>
Seq<A> seqOf(const std::vector<A>& xs) {
  return platform::seq::fromList(platform::fromVector(xs));
}

// The indexed walks see (index, element) in order, on sequences of every shape that elements
// added at both ends give.
RC_GTEST_PROP(SeqIndexed, WalksAgreeWithTheModel, (const std::vector<Int>& middle, const std::vector<Int>& ends)) {
  std::vector<Int> m = middle;
  Seq<Int> xs = seqOf(middle);
  // Even positions of ends go to the front and odd ones to the back. With middle {1} and ends {7,
  // 8, 9} the result is {9, 7, 1, 8}.
  for (std::size_t k = 0; k < ends.size(); ++k) {
    if (k % 2 == 0) {
      xs = platform::seq::cons(ends[k], xs);
      m.insert(m.begin(), ends[k]);
    } else {
      xs = platform::seq::snoc(xs, ends[k]);
      m.push_back(ends[k]);
    }
  }
  std::vector<Int> weighted;
  // Mixing the index into the value exposes a wrong index as well as a wrong element: 5 at index 2
  // becomes 2005.
  for (std::size_t i = 0; i < m.size(); ++i) weighted.push_back(static_cast<Int>(i) * 1000 + m[i]);
  const auto weigh = [](Int i, Int x) { return i * 1000 + x; };
  RC_ASSERT(elementsOf(platform::seq::mapWithIndex(weigh, xs)) == weighted);
  RC_ASSERT(elementsOf(platform::imap(weigh, xs)) == weighted);

  // Here rest is the result for the elements to the right, so each element is inserted at the
  // front to keep the order. The left fold below gets the elements before it and appends.
  const auto right = platform::seq::foldrWithIndex(
      [](Int i, Int x, const Lazy<std::vector<Int>>& rest) {
        std::vector<Int> r = rest.force();
        r.insert(r.begin(), i * 1000 + x);
        return r;
      },
      std::vector<Int>(), xs);
  RC_ASSERT(right == weighted);
  const auto left = platform::seq::foldlWithIndex(
      [](const Lazy<std::vector<Int>>& acc, Int i, Int x) {
        std::vector<Int> r = acc.force();
        r.push_back(i * 1000 + x);
        return r;
      },
      std::vector<Int>(), xs);
  RC_ASSERT(left == weighted);

  const auto traversed = platform::seq::traverseWithIndex([&](Int i, Int x) { return Maybe<Int>(weigh(i, x)); }, xs);
  RC_ASSERT(traversed.has_value() && elementsOf(*traversed) == weighted);
}

TEST(Seq, PrintsAsFromListOfItsElements) {
  EXPECT_EQ(platform::show(Seq<Int>{1, -2, 3}), "fromList [1,-2,3]");
  EXPECT_EQ(platform::show(Seq<Int>()), "fromList []");
  std::string out;
  platform::showsPrec(11, Seq<Int>{1}, out);
  EXPECT_EQ(out, "(fromList [1])");
  EXPECT_EQ(platform::show(Seq<char32_t>{U'a', U'b'}), "fromList \"ab\"");
  // The argument of Just gets parentheses, while the inner sequences stand between list brackets
  // and need none.
  EXPECT_EQ(platform::show(platform::Just(Seq<Seq<Int>>{{1}, {}})), "Just (fromList [fromList [1],fromList []])");
}

// Every element against every element, the first operand outermost.
TEST(Seq, ApplicativeAndMonadCombineEveryPair) {
  using Ap = platform::Applicative<Seq_>;
  const Seq<Int> firsts{1, 2};
  const Seq<Int> seconds{10, 20, 30};
  // before keeps the first operand's elements, each repeated once per element of the second; then
  // keeps the second operand's, repeated once per element of the first.
  EXPECT_EQ(elementsOf(Ap::before(firsts, seconds)), (std::vector<Int>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(elementsOf(Ap::then(firsts, seconds)), (std::vector<Int>{10, 20, 30, 10, 20, 30}));
  // The first operand varies slowest: 1 * 100 + 10 = 110 up to 130, and then 210 for the 2.
  EXPECT_EQ(elementsOf(Ap::liftA2([](Int a, Int b) { return a * 100 + b; }, firsts, seconds)),
            (std::vector<Int>{110, 120, 130, 210, 220, 230}));
  EXPECT_EQ(elementsOf(Ap::pure(Int{4})), std::vector<Int>{4});
  EXPECT_EQ(elementsOf(platform::bind(Seq<Int>{1, 2, 3}, [](Int x) { return Seq<Int>{x, -x}; })),
            (std::vector<Int>{1, -1, 2, -2, 3, -3}));
  // Each element contributes an empty sequence, so nothing is left of the whole.
  EXPECT_TRUE(platform::bind(Seq<Int>{1, 2}, [](Int) { return Seq<Int>(); }).null());
}

TEST(Seq, AlternativeConcatenatesWithADeferredSecondOperand) {
  using Alt = platform::Alternative<Seq_>;
  Int demands = 0;
  const Lazy<Seq<Int>> second = Lazy<Seq<Int>>::defer([&] {
    ++demands;
    return Seq<Int>{3, 4};
  });
  EXPECT_EQ(elementsOf(Alt::alt(Seq<Int>{1, 2}, second)), (std::vector<Int>{1, 2, 3, 4}));
  EXPECT_EQ(elementsOf(Alt::alt(Seq<Int>{5}, second)), (std::vector<Int>{5, 3, 4}));
  // Both concatenations use the same deferred operand, which is computed on first demand and then
  // kept.
  EXPECT_EQ(demands, 1);
  EXPECT_TRUE(Alt::empty<Int>().null());
}

TEST(Seq, FoldsWalkInOrderAndTheRightFoldStopsEarly) {
  const Seq<Int> xs = seqOf(std::vector<Int>{3, 1, 4, 1, 5, 9, 2, 6});
  EXPECT_EQ(platform::length(xs), 8);
  EXPECT_EQ(platform::sum(xs), 31);
  EXPECT_EQ(platform::maximum(xs), 9);
  EXPECT_TRUE(platform::elem(Int{9}, xs));
  EXPECT_FALSE(platform::elem(Int{7}, xs));
  EXPECT_EQ(platform::foldlP([](std::string acc, Int x) { return acc + std::to_string(x); }, std::string(), xs), "31415926");
  // The right fold starts from the last element, so appending gives the digits reversed.
  EXPECT_EQ(platform::foldrP([](Int x, std::string acc) { return acc + std::to_string(x); }, std::string(), xs), "62951413");
  EXPECT_EQ(platform::toVector(platform::toList(xs)), elementsOf(xs));

  // The rest of a right fold is demanded only as far as the function goes.
  std::vector<Int> large(100000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<Int>(i);
  Int visited = 0;
  // The function returns 11 without forcing rest, which ends the walk. The elements 0 to 11 make
  // 12 visits; -1 would come back if no element were above ten.
  const Int firstAboveTen = platform::foldr(
      [&](Int x, const Lazy<Int>& rest) {
        ++visited;
        return x > 10 ? x : rest.force();
      },
      Int{-1}, seqOf(large));
  EXPECT_EQ(firstAboveTen, 11);
  EXPECT_EQ(visited, 12);
}

// A Maybe traversal stops calling the function at the first Nothing.
TEST(Seq, MaybeTraversalsStopAtTheFirstNothing) {
  const Seq<Int> xs{1, 2, 3, 4, 5};
  Int calls = 0;
  const auto failing = [&](Int x) {
    ++calls;
    return x == 3 ? Maybe<Int>() : Maybe<Int>(x * 2);
  };
  EXPECT_EQ(platform::traverse(failing, xs), Nothing);
  EXPECT_EQ(calls, 3);
  // Both traversals count through failing, so the counter has to start again from zero.
  calls = 0;
  // Adding 2 to the index makes index 0 pass 2, which is present, and index 1 pass 3, which is
  // Nothing; hence two calls.
  EXPECT_EQ(platform::seq::traverseWithIndex([&](Int i, Int) { return failing(static_cast<Int>(i) + 2); }, xs), Nothing);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(platform::traverse([](Int x) { return Maybe<Int>(x + 1); }, xs), Maybe<Seq<Int>>(Seq<Int>{2, 3, 4, 5, 6}));
  // With no element to fail, the result is a present, empty sequence and not Nothing.
  EXPECT_EQ(platform::traverse([](Int x) { return Maybe<Int>(x); }, Seq<Int>()), Maybe<Seq<Int>>(Seq<Int>()));
}

TEST(Seq, IndexedRecordsCountFromZeroAndStop) {
  const Seq<Int> xs{5, 6, 7};
  EXPECT_EQ(platform::ifoldMap([](Int i, Int x) { return std::to_string(i) + "=" + std::to_string(x) + ","; }, xs), "0=5,1=6,2=7,");
  Int calls = 0;
  // The second element yields a true Any. Nothing after it can change the combined answer, so the
  // fold leaves the third element out and calls stays at 2.
  const auto anyFrom = [&calls](Int i, Int) {
    ++calls;
    return platform::Any{i == 1};
  };
  EXPECT_TRUE(platform::ifoldMap(anyFrom, xs).getAny);
  EXPECT_EQ(calls, 2);
  // Subtracting the index gives 5 - 0, 6 - 1 and 7 - 2, so a count starting anywhere but zero
  // would show.
  const auto shifted = platform::itraverse([](Int i, Int x) { return Maybe<Int>(x - i); }, xs);
  EXPECT_EQ(shifted, Maybe<Seq<Int>>(Seq<Int>{5, 5, 5}));
}

}  // namespace seq_records_test
