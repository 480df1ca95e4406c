// Seq (finger trees) against std::vector models: the structure and the operations on it.
#include <gtest/gtest.h>

#include "testing/SmallStack.hpp"
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Allocations.hpp"
#include "platform/Containers/Seq.hpp"

namespace seq_test {

using platform::Int;
using platform::Lazy;
using platform::List;
using platform::Seq;

// The copy goes through the sequence's own iterators, so every comparison with a model also tests
// begin() and end().
template <class A>
std::vector<A> elementsOf(const Seq<A>& xs) {
  return std::vector<A>(xs.begin(), xs.end());
}

// What is wrong with the finger tree behind xs; empty when it is well formed.
template <class A>
std::string violation(const Seq<A>& xs) {
  // SeqAccess reaches the tree behind the sequence; callers compare the returned text with the
  // empty string, so a failure prints what is wrong.
  return platform::detail::finger::Elements<A>::violation(platform::detail::finger::SeqAccess::tree(xs), 0);
}

// The elements pass through a List and are built in one call, which takes another building route
// than repeated cons or snoc; the tests below use both.
template <class A>
Seq<A> seqOf(const std::vector<A>& xs) {
  return platform::seq::fromList(platform::fromVector(xs));
}

// FAIL() records the failure and returns when the action throws nothing. An exception of another
// type is not caught here and escapes to the test, and the message has to match in full.
void expectErrorCall(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    FAIL() << "expected ErrorCall \"" << message << "\"";
  } catch (const platform::ErrorCall& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

// A sequence and its model, grown by a random program of the operations that reshape a finger
// tree: both ends, concatenation either way and with itself, splits, takes and drops.
struct Grown {
  // The invariant of the pair: model holds the elements of seq in order. Whoever changes one must
  // change the other in the same step, as the branches of grow do.
  Seq<Int> seq;
  std::vector<Int> model;
};

// The program starts from a sequence of up to `startLimit` elements (half the time none), built
// at once, so that deeper trees are reshaped too.
Grown grow(const std::vector<std::pair<int, int>>& program, int startLimit = 3000) {
  // Both members start empty, so they agree even when no starting sequence is drawn.
  Grown g;
  // The draw needs a running RapidCheck property, so grow cannot be called from a plain TEST.
  if (*rc::gen::arbitrary<bool>()) {
    // inRange leaves out its upper end; the + 1 makes startLimit itself possible.
    const int start = *rc::gen::inRange(0, startLimit + 1);
    for (Int i = 0; i < start; ++i) g.model.push_back(i);
    g.seq = seqOf(g.model);
  }
  for (const auto& [code, value] : program) {
    // Taken before the operation, so the branches below work with the length the sequence had at
    // the start of the step.
    const Int n = static_cast<Int>(g.model.size());
    // Brings any value, negative ones too, into 0..n. With n = 4 and value = -7, -7 % 5 is -2,
    // adding 5 gives 3, and 3 % 5 stays 3. Both ends are possible cuts.
    const Int at = n == 0 ? 0 : (value % (n + 1) + (n + 1)) % (n + 1);
    std::vector<Int> chunk;
    // The chunk has at most 12 elements and is empty for a value that is negative or a multiple of
    // 13, which brings in appends of an empty sequence. A value of 15 gives 15, 16.
    for (Int k = 0; k < value % 13; ++k) chunk.push_back(value + k);
    // The second remainder folds negative codes into 0..7: -3 becomes 5 and -1 becomes 7, which is
    // the default branch.
    switch ((code % 8 + 8) % 8) {
      case 0:
        g.seq = platform::seq::cons(value, g.seq);
        g.model.insert(g.model.begin(), value);
        break;
      case 1:
        g.seq = platform::seq::snoc(g.seq, value);
        g.model.push_back(value);
        break;
      case 2:
        g.seq = platform::seq::append(g.seq, seqOf(chunk));
        g.model.insert(g.model.end(), chunk.begin(), chunk.end());
        break;
      case 3:
        g.seq = platform::seq::append(seqOf(chunk), g.seq);
        g.model.insert(g.model.begin(), chunk.begin(), chunk.end());
        break;
      case 4:
        // Without this limit a run of doublings would grow the sequence exponentially. The largest
        // length doubled is 3999, to 7998.
        if (n < 4000) {
          g.seq = platform::seq::append(g.seq, g.seq);
          g.model.insert(g.model.end(), g.model.begin(), g.model.end());
        }
        break;
      case 5: {  // the halves swapped
        // splitAt leaves the first `at` elements in `before`, so joining the parts the other way
        // round matches std::rotate, which moves element `at` to the front. For 0, 1, 2, 3 and at
        // = 1 both give 1, 2, 3, 0.
        auto [before, after] = platform::seq::splitAt(at, g.seq);
        g.seq = platform::seq::append(after, before);
        std::rotate(g.model.begin(), g.model.begin() + at, g.model.end());
        break;
      }
      case 6:
        // at + 1 runs from 1 to n + 1, so taking more than there is gets tested as well; the min
        // keeps resize from padding the model with zeros in that case.
        g.seq = platform::seq::take(at + 1, g.seq);
        g.model.resize(static_cast<std::size_t>(std::min(at + 1, n)));
        break;
      default:
        // At most half the elements go, so a program with many drops still keeps something to work
        // on.
        g.seq = platform::seq::drop(at / 2, g.seq);
        g.model.erase(g.model.begin(), g.model.begin() + at / 2);
        break;
    }
    // Checked after every step, so a failure belongs to the operation just made. The shape comes
    // first, then the length, then the elements.
    RC_ASSERT(violation(g.seq) == "");
    RC_ASSERT(g.seq.length() == static_cast<Int>(g.model.size()));
    RC_ASSERT(elementsOf(g.seq) == g.model);
  }
  return g;
}

RC_GTEST_PROP(SeqModel, EveryOperationKeepsTheTreeWellFormedAndAgreesWithTheModel,
              (const std::vector<std::pair<int, int>>& program)) {
  // The assertions are inside grow, so the result is not needed.
  grow(program);
}

RC_GTEST_PROP(SeqModel, SplitsAtEveryIndexAndIndexesEveryPosition, (const std::vector<std::pair<int, int>>& program)) {
  // The lower start limit keeps the work down: the loop below walks the whole sequence again for
  // every index, which is quadratic in the length.
  const Grown g = grow(program, 300);
  const Int n = g.seq.length();
  // Starts one below the valid cuts and ends one above them, to test how splitAt treats indices
  // out of range.
  for (Int i = -1; i <= n + 1; ++i) {
    const auto [before, after] = platform::seq::splitAt(i, g.seq);
    // The expected cut is clamped: -1 leaves everything in `after`, and n + 1 leaves everything in
    // `before`.
    const auto cut = g.model.begin() + std::clamp<Int>(i, 0, n);
    RC_ASSERT(violation(before) == "");
    RC_ASSERT(violation(after) == "");
    RC_ASSERT(elementsOf(before) == std::vector<Int>(g.model.begin(), cut));
    RC_ASSERT(elementsOf(after) == std::vector<Int>(cut, g.model.end()));
    // Rejoining must restore an equal sequence at every cut, including those where one operand is
    // empty.
    RC_ASSERT(platform::seq::append(before, after) == g.seq);
    // Unlike splitAt, index does not clamp but raises, so it is asked for valid positions only.
    if (0 <= i && i < n) RC_ASSERT(platform::seq::index(g.seq, i) == g.model[static_cast<std::size_t>(i)]);
  }
}

RC_GTEST_PROP(SeqModel, AppendsAgreeWithTheModel,
              (const std::vector<std::pair<int, int>>& first, const std::vector<std::pair<int, int>>& second)) {
  const Grown a = grow(first);
  const Grown b = grow(second);
  const Seq<Int> joined = platform::seq::append(a.seq, b.seq);
  std::vector<Int> model = a.model;
  model.insert(model.end(), b.model.begin(), b.model.end());
  RC_ASSERT(violation(joined) == "");
  RC_ASSERT(elementsOf(joined) == model);
  RC_ASSERT(elementsOf(a.seq) == a.model);  // the operands are unchanged
  // Equality and order must follow from the elements alone, however differently the two trees were
  // grown.
  RC_ASSERT((a.seq == b.seq) == (a.model == b.model));
  RC_ASSERT((a.seq <=> b.seq) == (a.model <=> b.model));
}

RC_GTEST_PROP(SeqModel, ZipsAgreeWithTheModel,
              (const std::vector<std::pair<int, int>>& first, const std::vector<std::pair<int, int>>& second)) {
  const Grown a = grow(first);
  const Grown b = grow(second);
  // zip ends with the shorter operand, so the models are built up to that length.
  const std::size_t n = std::min(a.model.size(), b.model.size());
  std::vector<std::pair<Int, Int>> pairs;
  std::vector<Int> sums;
  for (std::size_t i = 0; i < n; ++i) {
    pairs.emplace_back(a.model[i], b.model[i]);
    // A difference, not a sum, so that swapped arguments would change the result.
    sums.push_back(a.model[i] - b.model[i]);
  }
  const Seq<std::pair<Int, Int>> zipped = platform::seq::zip(a.seq, b.seq);
  RC_ASSERT(violation(zipped) == "");
  RC_ASSERT(elementsOf(zipped) == pairs);
  RC_ASSERT(elementsOf(platform::seq::zipWith([](Int x, Int y) { return x - y; }, a.seq, b.seq)) == sums);

  // Unzipping gives back the first n elements of each operand; what zip cut off the longer one is
  // lost.
  const auto [lefts, rights] = platform::seq::unzip(zipped);
  RC_ASSERT(elementsOf(lefts) == std::vector<Int>(a.model.begin(), a.model.begin() + static_cast<std::ptrdiff_t>(n)));
  RC_ASSERT(elementsOf(rights) == std::vector<Int>(b.model.begin(), b.model.begin() + static_cast<std::ptrdiff_t>(n)));
  // unzipWith runs over all of a.seq, so both results have its full length. Division truncates
  // toward zero on both sides of the comparison: -7 gives -3 and -1.
  const auto [halves, parities] =
      platform::seq::unzipWith([](Int x) { return std::pair<Int, Int>(x / 2, x % 2); }, a.seq);
  RC_ASSERT(violation(halves) == "");
  RC_ASSERT(halves.length() == a.seq.length() && parities.length() == a.seq.length());
  // Read by index instead of by a walk, which tests the position lookup in the trees unzipWith
  // made.
  for (std::size_t i = 0; i < a.model.size(); ++i) {
    RC_ASSERT(platform::seq::index(halves, static_cast<Int>(i)) == a.model[i] / 2);
    RC_ASSERT(platform::seq::index(parities, static_cast<Int>(i)) == a.model[i] % 2);
  }
}

RC_GTEST_PROP(SeqModel, FiltersAndSuffixesAgreeWithTheModel, (const std::vector<std::pair<int, int>>& program)) {
  const Grown g = grow(program);
  const auto& m = g.model;

  std::vector<Int> even;
  std::copy_if(m.begin(), m.end(), std::back_inserter(even), [](Int x) { return x % 2 == 0; });
  const Seq<Int> kept = platform::seq::filter([](Int x) { return x % 2 == 0; }, g.seq);
  RC_ASSERT(violation(kept) == "");
  RC_ASSERT(elementsOf(kept) == even);

  // Suffix i lacks the first i elements, from the whole sequence down to the empty one: 1, 2 gives
  // three suffixes, (1, 2), (2) and ().
  const Seq<Seq<Int>> suffixes = platform::seq::tails(g.seq);
  RC_ASSERT(suffixes.length() == g.seq.length() + 1);
  Int i = 0;
  for (const Seq<Int>& suffix : suffixes) {
    RC_ASSERT(violation(suffix) == "");
    RC_ASSERT(elementsOf(suffix) == std::vector<Int>(m.begin() + i, m.end()));
    ++i;
  }
}

TEST(Seq, IndexOutOfBoundsRaises) {
  const Seq<Int> xs{1, 2, 3};
  // The first index past the end, the one before the start and any index into an empty sequence
  // raise, and the message names both index and length.
  expectErrorCall([&] { (void)platform::seq::index(xs, 3); }, "platform.Seq.index: index 3 out of bounds for length 3");
  expectErrorCall([&] { (void)platform::seq::index(xs, -1); }, "platform.Seq.index: index -1 out of bounds for length 3");
  expectErrorCall([] { (void)platform::seq::index(Seq<Int>(), 0); }, "platform.Seq.index: index 0 out of bounds for length 0");
}

TEST(Seq, BothEndsAndCopiesShareTheTree) {
  const Seq<Int> xs = platform::seq::snoc(platform::seq::cons(0, platform::seq::singleton(Int{1})), 2);
  EXPECT_EQ(elementsOf(xs), (std::vector<Int>{0, 1, 2}));
  const Seq<Int> copy = xs;
  // Equal addresses show that the copy refers to the same stored element, not to a duplicate of
  // it.
  EXPECT_EQ(&*copy.begin(), &*xs.begin());
  EXPECT_TRUE(Seq<Int>().null());
  EXPECT_EQ(Seq<Int>().begin(), Seq<Int>().end());
}

// Built, walked and freed on a small stack.
TEST(Seq, AMillionElementsNeedNoDeepStack) {
  testing_support::runOnSmallStack([] {
    constexpr Int n = 1000000;
    std::vector<Int> elements(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) elements[static_cast<std::size_t>(i)] = i;
    Seq<Int> built = seqOf(elements);
    Seq<Int> grown;
    // Even numbers go to the back and odd ones to the front, so five elements would read 3, 1, 0,
    // 2, 4 and both ends of the tree keep growing.
    for (Int i = 0; i < n; ++i) grown = i % 2 == 0 ? platform::seq::snoc(grown, i) : platform::seq::cons(i, grown);
    EXPECT_EQ(violation(built), "");
    EXPECT_EQ(violation(grown), "");
    // The expected sum, 499,999,500,000, does not fit in 32 bits.
    EXPECT_EQ(platform::foldlP([](Int acc, Int x) { return acc + x; }, Int{0}, built), n * (n - 1) / 2);
    EXPECT_EQ(platform::sum(grown), n * (n - 1) / 2);
    Int walked = 0;
    // walked advances only on an element equal to the count so far, so it reaches n only if 0 to n
    // - 1 come up in order.
    for (const Int x : platform::seq::toList(built)) walked += x == walked ? 1 : 0;
    EXPECT_EQ(walked, n);
    EXPECT_EQ(platform::seq::index(built, 765432), 765432);
    const Seq<Int> joined = platform::seq::append(built, grown);
    EXPECT_EQ(joined.length(), 2 * n);
    // The cut falls five elements into the second operand, past the place where the two trees were
    // joined.
    EXPECT_EQ(platform::seq::splitAt(n + 5, joined).first.length(), n + 5);
    EXPECT_EQ(platform::seq::tails(platform::seq::take(1000, built)).length(), 1001);
  });
}

// ---- What the operations allocate ----

using platform_test::allocationsOf;

// floor(log2(n)) + 1, a bound on the levels of a tree of n elements.
Int levelsBound(Int n) { return std::bit_width(static_cast<std::uint64_t>(n)); }

// A split makes a few spines per level of the tree and no nodes, at every position, in a
// sequence built at once and in one grown at both ends.
TEST(SeqAllocations, SplitAtAllocatesAFewSpinesPerLevel) {
  // The bound below is 30 for a thousand elements (10 levels) and 60 for a million (20 levels), so
  // a cost in proportion to the length would fail clearly.
  for (const Int n : {Int{1000}, Int{1000000}}) {
    std::vector<Int> elements(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) elements[static_cast<std::size_t>(i)] = i;
    const Seq<Int> built = seqOf(elements);
    Seq<Int> grown;
    for (Int i = 0; i < n; ++i) grown = i % 2 == 0 ? platform::seq::snoc(grown, i) : platform::seq::cons(i, grown);
    // The braced list needs one pointer type; the cast adds the const that &grown lacks.
    for (const Seq<Int>* xs : {&built, static_cast<const Seq<Int>*>(&grown)}) {
      long most = 0;
      for (Int k = 0; k < 200; ++k) {
        // Spreads 200 cuts evenly from 1 (k = 0) to n - 1 (k = 199), so neither half is empty. For
        // n = 1000 the second cut is 1 + 998 / 199 = 6.
        const Int at = 1 + k * (n - 2) / 199;
        // Declared outside the counted lambda, so that building the empty pair is not counted and
        // the halves can be checked afterwards.
        std::pair<Seq<Int>, Seq<Int>> halves;
        most = std::max(most, allocationsOf([&] { halves = platform::seq::splitAt(at, *xs); }));
        ASSERT_EQ(halves.first.length(), at);
      }
      EXPECT_LE(most, 3 * levelsBound(n)) << "n = " << n << (xs == &built ? ", built" : ", grown");
    }
  }
}

// Extending each new version once makes a spine per call, a node and a spine one level up every
// third call, two levels up every ninth, and so on: about two allocations per element, whatever
// the length.
TEST(SeqAllocations, ExtendingAtEitherEndAllocatesAConstantAmountPerElement) {
  for (const Int n : {Int{1000}, Int{100000}}) {
    Seq<Int> bySnoc;
    Seq<Int> byCons;
    const long snocs = allocationsOf([&] {
      for (Int i = 0; i < n; ++i) bySnoc = platform::seq::snoc(bySnoc, i);
    });
    const long conses = allocationsOf([&] {
      for (Int i = 0; i < n; ++i) byCons = platform::seq::cons(i, byCons);
    });
    // One spine per call plus two allocations for every third, ninth, ... call add up to 1 + 2/3 +
    // 2/9 + ... = 2 per element. The slack on top is one per level: 10 for n = 1000, 17 for n =
    // 100000.
    EXPECT_LE(snocs, 2 * n + levelsBound(n)) << "n = " << n;
    EXPECT_LE(conses, 2 * n + levelsBound(n)) << "n = " << n;
    // Both checks read the element added last, n - 1: snoc leaves it at the back, cons at index 0.
    EXPECT_EQ(platform::seq::index(bySnoc, n - 1), n - 1);
    EXPECT_EQ(platform::seq::index(byCons, 0), n - 1);
  }
}

}  // namespace seq_test
