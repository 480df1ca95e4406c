// Seq (finger trees) and Vector (boxed arrays) against std::vector models.
#include <gtest/gtest.h>

#include "testing/SmallStack.hpp"
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/BoxedVector.hpp"
#include "platform/Seq.hpp"

namespace {

using platform::Int;
using platform::Lazy;
using platform::List;
using platform::Maybe;
using platform::Nothing;
using platform::Seq;
using platform::Seq_;
using platform::Vector;
using platform::Vector_;
using platform::VectorBuilder;

// Reads through the iterators, so each comparison with a model also tests begin, end and the step
// between elements.
template <class A>
std::vector<A> elementsOf(const Seq<A>& xs) {
  return std::vector<A>(xs.begin(), xs.end());
}
template <class A>
std::vector<A> elementsOf(const Vector<A>& v) {
  return std::vector<A>(v.begin(), v.end());
}

// What is wrong with the finger tree behind xs; empty when it is well formed.
template <class A>
std::string violation(const Seq<A>& xs) {
  return platform::detail::finger::Elements<A>::violation(platform::detail::finger::SeqAccess::tree(xs), 0);
}

// Builds the sequence in bulk by way of a List. The tests that grow a tree with cons, snoc and
// append therefore cover a different route from this one.
template <class A>
Seq<A> seqOf(const std::vector<A>& xs) {
  return platform::seq::fromList(platform::fromVector(xs));
}
template <class A>
Vector<A> vectorOf(const std::vector<A>& xs) {
  // The callback borrows xs, and callers pass temporaries, so generate has to have called it for
  // each index before the caller's vector dies.
  return platform::vector::generate(static_cast<Int>(xs.size()), [&](Int i) { return xs[static_cast<std::size_t>(i)]; });
}

// Passes if the action throws ErrorCall with exactly this text. An exception of another type is
// not caught here and reaches the test framework, which reports it as a failure.
void expectErrorCall(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    // FAIL records the failure and returns from this helper alone. The calling test goes on to its
    // next check.
    FAIL() << "expected ErrorCall \"" << message << "\"";
  } catch (const platform::ErrorCall& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

// A list whose cells after the given elements cannot be forced: forcing them throws.
List<int> prefixThenFailure(const std::vector<int>& elements) {
  // elements must not be empty, because back() supplies the last cell. That cell's tail is the
  // deferred one that throws when forced.
  List<int> result = List<int>::cons(elements.back(), Lazy<List<int>>::defer([]() -> List<int> {
                                       throw std::logic_error("forced too far");
                                     }));
  // Starts one step past the last element, which is already in result. For {1, 2, 3} the list
  // begins as 3 followed by the failing tail, then gains 2, then 1, so it reads 1, 2, 3, failure.
  for (auto it = elements.rbegin() + 1; it != elements.rend(); ++it) result = platform::cons(*it, result);
  return result;
}

// ---- Seq against a model ---------------------------------------------------------------------

// A sequence and its model, grown by a random program of the operations that reshape a finger
// tree: both ends, concatenation either way and with itself, splits, takes and drops.
struct Grown {
  // Both fields must change together in each operation. The checks at the end of every step in
  // grow compare one with the other.
  Seq<int> seq;
  std::vector<int> model;
};

// The program starts from a sequence of up to `startLimit` elements (half the time none), built
// at once, so that deeper trees are reshaped too.
Grown grow(const std::vector<std::pair<int, int>>& program, int startLimit = 3000) {
  // Draws random values itself, so it has to be called from inside a running property. A failed
  // check here fails that property.
  Grown g;
  if (*rc::gen::arbitrary<bool>()) {
    // inRange leaves out its upper bound, so the + 1 makes startLimit itself a possible size.
    const int start = *rc::gen::inRange(0, startLimit + 1);
    for (int i = 0; i < start; ++i) g.model.push_back(i);
    g.seq = seqOf(g.model);
  }
  for (const auto& [code, value] : program) {
    // Taken before the operation, so n and the position derived from it describe the old sequence
    // even after g.seq is replaced.
    const Int n = static_cast<Int>(g.model.size());
    // Maps an arbitrary value into 0 to n, both ends included. The second addition and remainder
    // deal with negative values: with n = 4 and value = -7, -7 % 5 is -2, adding 5 gives 3, and
    // the position is 3.
    const Int at = n == 0 ? 0 : (value % (n + 1) + (n + 1)) % (n + 1);
    std::vector<int> chunk;
    // Makes a chunk of at most 12 elements: value 15 gives {15, 16}. A negative value leaves a
    // remainder of zero or less, so the loop does not run and an empty chunk is appended.
    for (int k = 0; k < value % 13; ++k) chunk.push_back(value + k);
    // Folds a code of either sign into 0 to 7. For example, -3 % 8 is -3, adding 8 gives 5, and
    // case 5 runs.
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
        // The chunk becomes a tree of its own first, so this joins two trees of usually very
        // different sizes. The next case does the same with the small one on the left.
        g.seq = platform::seq::append(g.seq, seqOf(chunk));
        g.model.insert(g.model.end(), chunk.begin(), chunk.end());
        break;
      case 3:
        g.seq = platform::seq::append(seqOf(chunk), g.seq);
        g.model.insert(g.model.begin(), chunk.begin(), chunk.end());
        break;
      case 4:
        // Without this limit, repeated doubling would grow the sequence exponentially with the
        // length of the program. The largest result is 2 * 3999 = 7998 elements.
        if (n < 4000) {
          // Both operands are the same tree, which checks that joining copes with shared nodes.
          g.seq = platform::seq::append(g.seq, g.seq);
          g.model.insert(g.model.end(), g.model.begin(), g.model.end());
        }
        break;
      case 5: {  // the halves swapped
        auto [before, after] = platform::seq::splitAt(at, g.seq);
        g.seq = platform::seq::append(after, before);
        // rotate makes the element at position at the first one, which is what joining after and
        // before does. With 0 1 2 3 4 and at = 2, both sides become 2 3 4 0 1.
        std::rotate(g.model.begin(), g.model.begin() + at, g.model.end());
        break;
      }
      case 6:
        // at + 1 lies between 1 and n + 1. A non-empty sequence therefore keeps at least one
        // element, and a count one past the end is tried as well.
        g.seq = platform::seq::take(at + 1, g.seq);
        // min repeats what take does with too large a count. Without it, resize would add a zero
        // to the model when at equals n.
        g.model.resize(static_cast<std::size_t>(std::min(at + 1, n)));
        break;
      default:
        // Halving the position removes at most half of the elements, so long programs do not keep
        // falling back to an empty sequence. With n = 10 and at = 7, three are dropped.
        g.seq = platform::seq::drop(at / 2, g.seq);
        g.model.erase(g.model.begin(), g.model.begin() + at / 2);
        break;
    }
    // Checked after each operation and not just at the end, so a failure points to the step that
    // broke the tree. The shape comes first because the length and the element walk depend on it.
    RC_ASSERT(violation(g.seq) == "");
    RC_ASSERT(g.seq.length() == static_cast<Int>(g.model.size()));
    RC_ASSERT(elementsOf(g.seq) == g.model);
  }
  return g;
}

RC_GTEST_PROP(SeqModel, EveryOperationKeepsTheTreeWellFormedAndAgreesWithTheModel,
              (const std::vector<std::pair<int, int>>& program)) {
  // The assertions that matter run inside grow. The classifications below add no check and report
  // how often large sequences were reached.
  const Grown g = grow(program);
  RC_CLASSIFY(g.model.size() > 100, "over 100");
  RC_CLASSIFY(g.model.size() > 1000, "over 1000");
}

RC_GTEST_PROP(SeqModel, SplitsAtEveryIndexAndIndexesEveryPosition, (const std::vector<std::pair<int, int>>& program)) {
  // The smaller starting size matters here. Every index copies and compares both halves in full,
  // so the work grows with the square of the length.
  const Grown g = grow(program, 300);
  const Int n = g.seq.length();
  // Runs one step past both ends on purpose: splitAt has to accept positions outside the sequence
  // and not raise an error.
  for (Int i = -1; i <= n + 1; ++i) {
    const auto [before, after] = platform::seq::splitAt(i, g.seq);
    // An out-of-range position acts like the nearest end. For i = -1 the first part is empty, and
    // for i = n + 1 the second part is.
    const auto cut = g.model.begin() + std::clamp<Int>(i, 0, n);
    RC_ASSERT(violation(before) == "");
    RC_ASSERT(violation(after) == "");
    RC_ASSERT(elementsOf(before) == std::vector<int>(g.model.begin(), cut));
    RC_ASSERT(elementsOf(after) == std::vector<int>(cut, g.model.end()));
    // The rejoined tree may be shaped differently from the original, so this also shows that
    // equality looks at the elements.
    RC_ASSERT(platform::seq::append(before, after) == g.seq);
    // Guarded because index raises an ErrorCall outside 0 to n - 1, unlike splitAt.
    if (0 <= i && i < n) RC_ASSERT(platform::seq::index(g.seq, i) == g.model[static_cast<std::size_t>(i)]);
  }
}

RC_GTEST_PROP(SeqModel, AppendsAgreeWithTheModel,
              (const std::vector<std::pair<int, int>>& first, const std::vector<std::pair<int, int>>& second)) {
  const Grown a = grow(first);
  const Grown b = grow(second);
  // The operands come from independent programs, so trees of unrelated depth and shape meet in one
  // append.
  const Seq<int> joined = platform::seq::append(a.seq, b.seq);
  std::vector<int> model = a.model;
  model.insert(model.end(), b.model.begin(), b.model.end());
  RC_ASSERT(violation(joined) == "");
  RC_ASSERT(elementsOf(joined) == model);
  RC_ASSERT(elementsOf(a.seq) == a.model);  // the operands are unchanged
  // Compares verdicts and not values, so unequal operands test the operator too. The next line
  // does the same for the lexicographic order that std::vector defines.
  RC_ASSERT((a.seq == b.seq) == (a.model == b.model));
  RC_ASSERT((a.seq <=> b.seq) == (a.model <=> b.model));
}

RC_GTEST_PROP(SeqModel, ZipsAgreeWithTheModel,
              (const std::vector<std::pair<int, int>>& first, const std::vector<std::pair<int, int>>& second)) {
  const Grown a = grow(first);
  const Grown b = grow(second);
  // Zipping stops at the shorter operand, so the expected pairs and differences are cut to that
  // length.
  const std::size_t n = std::min(a.model.size(), b.model.size());
  std::vector<std::pair<int, int>> pairs;
  std::vector<int> sums;
  for (std::size_t i = 0; i < n; ++i) {
    pairs.emplace_back(a.model[i], b.model[i]);
    // Subtraction is used because it depends on the order of its arguments. A zipWith that passed
    // them the wrong way round would give results of the opposite sign.
    sums.push_back(a.model[i] - b.model[i]);
  }
  const Seq<std::pair<int, int>> zipped = platform::seq::zip(a.seq, b.seq);
  RC_ASSERT(violation(zipped) == "");
  RC_ASSERT(elementsOf(zipped) == pairs);
  RC_ASSERT(elementsOf(platform::seq::zipWith([](int x, int y) { return x - y; }, a.seq, b.seq)) == sums);

  const auto [lefts, rights] = platform::seq::unzip(zipped);
  // unzip can give back just the elements that took part in the zip. With lengths 5 and 3, the
  // first three of the longer operand are expected.
  RC_ASSERT(elementsOf(lefts) == std::vector<int>(a.model.begin(), a.model.begin() + static_cast<std::ptrdiff_t>(n)));
  RC_ASSERT(elementsOf(rights) == std::vector<int>(b.model.begin(), b.model.begin() + static_cast<std::ptrdiff_t>(n)));
  // The two results have different element types, int and bool, and both come from one function
  // over the whole of a.seq.
  const auto [halves, parities] =
      platform::seq::unzipWith([](int x) { return std::pair<int, bool>(x / 2, x % 2 == 0); }, a.seq);
  RC_ASSERT(violation(halves) == "");
  // Lengths are compared before the loop, because index raises an error if a result is too short.
  // It also catches extra elements that the loop would not look at.
  RC_ASSERT(halves.length() == a.seq.length() && parities.length() == a.seq.length());
  for (std::size_t i = 0; i < a.model.size(); ++i) {
    RC_ASSERT(platform::seq::index(halves, static_cast<Int>(i)) == a.model[i] / 2);
    RC_ASSERT(platform::seq::index(parities, static_cast<Int>(i)) == (a.model[i] % 2 == 0));
  }
}

RC_GTEST_PROP(SeqModel, WalksWithIndicesAgreeWithTheModel, (const std::vector<std::pair<int, int>>& program)) {
  const Grown g = grow(program);
  const auto& m = g.model;

  std::vector<Int> weighted;
  // Mixes position and element into one number, so a wrong index shows up as well as a wrong
  // element. The element 7 at position 2 becomes 2007.
  for (std::size_t i = 0; i < m.size(); ++i) weighted.push_back(static_cast<Int>(i) * 1000 + m[i]);
  const Seq<Int> mapped = platform::seq::mapWithIndex([](Int i, int x) { return i * 1000 + x; }, g.seq);
  RC_ASSERT(violation(mapped) == "");
  RC_ASSERT(elementsOf(mapped) == weighted);
  // The generic indexed map has to agree with the sequence's own function.
  RC_ASSERT(platform::imap([](Int i, int x) { return i * 1000 + x; }, g.seq) == mapped);

  // Both folds see (index, element) in their nesting order.
  const auto right = platform::seq::foldrWithIndex(
      [](Int i, int x, const Lazy<std::vector<Int>>& rest) {
        // rest stands for the result of the elements after position i, so the current one goes in
        // front. Working on a local vector leaves the value held by the lazy cell unchanged.
        std::vector<Int> r = rest.force();
        r.insert(r.begin(), i * 1000 + x);
        return r;
      },
      std::vector<Int>(), g.seq);
  RC_ASSERT(right == weighted);
  const auto left = platform::seq::foldlWithIndex(
      [](const Lazy<std::vector<Int>>& acc, Int i, int x) {
        // Here acc covers the elements before position i, so the current one goes at the back.
        // Both folds must reach the same vector although they nest in opposite directions.
        std::vector<Int> r = acc.force();
        r.push_back(i * 1000 + x);
        return r;
      },
      std::vector<Int>(), g.seq);
  RC_ASSERT(left == weighted);

  const auto traversed =
      platform::seq::traverseWithIndex([](Int i, int x) { return Maybe<Int>(i * 1000 + x); }, g.seq);
  // has_value stands first so that && stops before an empty Maybe is dereferenced.
  RC_ASSERT(traversed.has_value() && elementsOf(*traversed) == weighted);

  std::vector<int> even;
  std::copy_if(m.begin(), m.end(), std::back_inserter(even), [](int x) { return x % 2 == 0; });
  const Seq<int> kept = platform::seq::filter([](int x) { return x % 2 == 0; }, g.seq);
  RC_ASSERT(violation(kept) == "");
  RC_ASSERT(elementsOf(kept) == even);

  const Seq<Seq<int>> suffixes = platform::seq::tails(g.seq);
  // There is one suffix per starting position plus the empty one: {1, 2} gives {1, 2}, {2} and {}.
  // The check also protects the loop below, where m.begin() + i would run past the end if there
  // were more.
  RC_ASSERT(suffixes.length() == g.seq.length() + 1);
  Int i = 0;
  for (const Seq<int>& suffix : suffixes) {
    RC_ASSERT(violation(suffix) == "");
    RC_ASSERT(elementsOf(suffix) == std::vector<int>(m.begin() + i, m.end()));
    ++i;
  }
}

// Tests the first position past the end, the one before the start, and an empty sequence, in which
// no position is valid. The message must state both the index and the length.
TEST(Seq, IndexOutOfBoundsRaises) {
  const Seq<int> xs{1, 2, 3};
  expectErrorCall([&] { (void)platform::seq::index(xs, 3); }, "platform.Seq.index: index 3 out of bounds for length 3");
  expectErrorCall([&] { (void)platform::seq::index(xs, -1); }, "platform.Seq.index: index -1 out of bounds for length 3");
  expectErrorCall([] { (void)platform::seq::index(Seq<int>(), 0); }, "platform.Seq.index: index 0 out of bounds for length 0");
}

TEST(Seq, BothEndsAndCopiesShareTheTree) {
  const Seq<int> xs = platform::seq::snoc(platform::seq::cons(0, platform::seq::singleton(1)), 2);
  EXPECT_EQ(elementsOf(xs), (std::vector<int>{0, 1, 2}));
  const Seq<int> copy = xs;
  // Equal addresses, and not just equal values, show that copying does not duplicate the elements.
  EXPECT_EQ(&*copy.begin(), &*xs.begin());
  EXPECT_TRUE(Seq<int>().null());
  EXPECT_EQ(Seq<int>().begin(), Seq<int>().end());
}

TEST(Seq, PrintsAsFromListOfItsElements) {
  EXPECT_EQ(platform::show(Seq<int>{1, -2, 3}), "fromList [1,-2,3]");
  EXPECT_EQ(platform::show(Seq<int>()), "fromList []");
  std::string out;
  // Precedence 11 asks for the form used as a constructor argument, which adds the parentheses.
  // The nested case below shows the same form after Just, while elements inside the brackets need
  // none.
  platform::showsPrec(11, Seq<int>{1}, out);
  EXPECT_EQ(out, "(fromList [1])");
  // A sequence of characters prints its list part as a quoted string and not in brackets.
  EXPECT_EQ(platform::show(Seq<char32_t>{U'a', U'b'}), "fromList \"ab\"");
  EXPECT_EQ(platform::show(platform::Just(Seq<Seq<int>>{{1}, {}})), "Just (fromList [fromList [1],fromList []])");
}

// Every element against every element, the first operand outermost.
TEST(Seq, ApplicativeAndMonadCombineEveryPair) {
  using Ap = platform::Applicative<Seq_>;
  const Seq<int> firsts{1, 2};
  const Seq<int> seconds{10, 20, 30};
  // Keeps the values of firsts, but repeats each one once per element of seconds, giving 2 * 3 = 6
  // results.
  EXPECT_EQ(elementsOf(Ap::before(firsts, seconds)), (std::vector<int>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(elementsOf(Ap::then(firsts, seconds)), (std::vector<int>{10, 20, 30, 10, 20, 30}));
  const Seq<std::function<int(int)>> functions{[](int x) { return x + 1; }, [](int x) { return x * 2; }};
  // The functions are the outer operand: x + 1 gives 6 and 8 for both arguments before x * 2 gives
  // 10 and 14.
  EXPECT_EQ(elementsOf(Ap::ap(functions, Seq<int>{5, 7})), (std::vector<int>{6, 8, 10, 14}));
  // The factor 100 keeps the operands apart in the result: 230 is 2 from firsts and 30 from
  // seconds.
  EXPECT_EQ(elementsOf(Ap::liftA2([](int a, int b) { return a * 100 + b; }, firsts, seconds)),
            (std::vector<int>{110, 120, 130, 210, 220, 230}));
  EXPECT_EQ(elementsOf(Ap::pure(4)), std::vector<int>{4});
  EXPECT_EQ(elementsOf(platform::bind(Seq<int>{1, 2, 3}, [](int x) { return Seq<int>{x, -x}; })),
            (std::vector<int>{1, -1, 2, -2, 3, -3}));
  EXPECT_TRUE(platform::bind(Seq<int>{1, 2}, [](int) { return Seq<int>(); }).null());
}

TEST(Seq, AlternativeConcatenatesWithADeferredSecondOperand) {
  using Alt = platform::Alternative<Seq_>;
  // Counts how often the deferred operand is computed. Both appends below force the same cell, and
  // the count stays at 1 because Lazy keeps its value.
  int demands = 0;
  const Lazy<Seq<int>> second = Lazy<Seq<int>>::defer([&] {
    ++demands;
    return Seq<int>{3, 4};
  });
  EXPECT_EQ(elementsOf(Alt::alt(Seq<int>{1, 2}, second)), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(elementsOf(Alt::alt(Seq<int>{5}, second)), (std::vector<int>{5, 3, 4}));
  EXPECT_EQ(demands, 1);
  EXPECT_TRUE(Alt::empty<int>().null());
}

TEST(Seq, FoldsWalkInOrderAndTheRightFoldStopsEarly) {
  const Seq<int> xs = seqOf(std::vector<int>{3, 1, 4, 1, 5, 9, 2, 6});
  EXPECT_EQ(platform::length(xs), 8);
  EXPECT_EQ(platform::sum(xs), 31);
  EXPECT_EQ(platform::maximum(xs), 9);
  EXPECT_TRUE(platform::elem(9, xs));
  EXPECT_FALSE(platform::elem(7, xs));
  // Joining digits records the order of the visits. The left fold meets 3 first, and the right
  // fold below meets 6 first, so its text is reversed.
  EXPECT_EQ(platform::foldlP([](std::string acc, int x) { return acc + std::to_string(x); }, std::string(), xs), "31415926");
  EXPECT_EQ(platform::foldrP([](int x, std::string acc) { return acc + std::to_string(x); }, std::string(), xs), "62951413");
  EXPECT_EQ(platform::toVector(platform::toList(xs)), elementsOf(xs));

  // The rest of a right fold is demanded only as far as the function goes.
  std::vector<int> large(100000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<int>(i);
  int visited = 0;
  // The elements 0 to 10 force the rest and 11 returns without doing so. That makes 12 visits out
  // of 100000 elements, and -1 would come back if no element were above ten.
  const int firstAboveTen = platform::foldr(
      [&](int x, const Lazy<int>& rest) {
        ++visited;
        return x > 10 ? x : rest.force();
      },
      -1, seqOf(large));
  EXPECT_EQ(firstAboveTen, 11);
  EXPECT_EQ(visited, 12);
}

// A Maybe traversal stops calling the function at the first Nothing.
TEST(Seq, MaybeTraversalsStopAtTheFirstNothing) {
  const Seq<int> xs{1, 2, 3, 4, 5};
  int calls = 0;
  const auto failing = [&](int x) {
    ++calls;
    return x == 3 ? Maybe<int>() : Maybe<int>(x * 2);
  };
  // The function runs for 1, 2 and 3. The third call gives Nothing, so 4 and 5 are not looked at.
  EXPECT_EQ(platform::traverse(failing, xs), Nothing);
  EXPECT_EQ(calls, 3);
  calls = 0;
  // Uses the position and ignores the element. Positions 0 and 1 call failing with 2 and 3, so the
  // second call is the one that stops the walk.
  EXPECT_EQ(platform::seq::traverseWithIndex([&](Int i, int) { return failing(static_cast<int>(i) + 2); }, xs), Nothing);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(platform::traverse([](int x) { return Maybe<int>(x + 1); }, xs), Maybe<Seq<int>>(Seq<int>{2, 3, 4, 5, 6}));
  // With no elements there is nothing to fail, so the result is a present, empty sequence and not
  // Nothing.
  EXPECT_EQ(platform::traverse([](int x) { return Maybe<int>(x); }, Seq<int>()), Maybe<Seq<int>>(Seq<int>()));
}

// Built, walked and freed on a small stack.
TEST(Seq, AMillionElementsNeedNoDeepStack) {
  testing_support::runOnSmallStack([] {
    // The containers are locals of this lambda, so their destructors run on the small stack as
    // well. Moving them outside would leave freeing untested.
    constexpr Int n = 1000000;
    std::vector<Int> elements(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) elements[static_cast<std::size_t>(i)] = i;
    Seq<Int> built = seqOf(elements);
    Seq<Int> grown;
    // Even numbers go to the back and odd ones to the front, giving ... 3 1 0 2 4 .... The order
    // differs from built, but the numbers are the same, so both sums are equal.
    for (Int i = 0; i < n; ++i) grown = i % 2 == 0 ? platform::seq::snoc(grown, i) : platform::seq::cons(i, grown);
    EXPECT_EQ(violation(built), "");
    EXPECT_EQ(violation(grown), "");
    EXPECT_EQ(platform::foldlP([](Int acc, Int x) { return acc + x; }, Int{0}, built), n * (n - 1) / 2);
    EXPECT_EQ(platform::sum(grown), n * (n - 1) / 2);
    Int walked = 0;
    // Counts an element only if it equals the count so far. A missing or misplaced number stops
    // the count there, so reaching n proves the full order.
    for (const Int x : platform::seq::toList(built)) walked += x == walked ? 1 : 0;
    EXPECT_EQ(walked, n);
    EXPECT_EQ(platform::seq::index(built, 765432), 765432);
    const Seq<Int> joined = platform::seq::append(built, grown);
    EXPECT_EQ(joined.length(), 2 * n);
    // The cut falls five elements into grown, past the point where the two trees were joined.
    EXPECT_EQ(platform::seq::splitAt(n + 5, joined).first.length(), n + 5);
    EXPECT_EQ(platform::seq::tails(platform::seq::take(1000, built)).length(), 1001);
  });
}

// ---- Vector ----------------------------------------------------------------------------------

RC_GTEST_PROP(VectorModel, EveryBuildingRouteAgreesWithTheModel, (const std::vector<int>& model)) {
  const Int n = static_cast<Int>(model.size());
  RC_ASSERT(elementsOf(vectorOf(model)) == model);
  RC_ASSERT(elementsOf(platform::vector::fromList(platform::fromVector(model))) == model);
  // Covers stated lengths below zero, within the list and beyond its end. With n = 3, -1 gives no
  // elements, 2 gives two and 5 gives three.
  for (Int stated = -1; stated <= n + 2; ++stated) {
    const Vector<int> v = platform::vector::fromListN(stated, platform::fromVector(model));
    RC_ASSERT(elementsOf(v) == std::vector<int>(model.begin(), model.begin() + std::clamp<Int>(stated, 0, n)));
  }
  VectorBuilder<int> known(n);
  for (int x : model) known.push(x);
  // The capacity still equals n after n pushes, so a builder told the right size does not grow.
  RC_ASSERT(known.capacity() == n);
  // freeze is called on an rvalue because it consumes the builder. The elements are read through v
  // from here on.
  const Vector<int> v = std::move(known).freeze();
  RC_ASSERT(elementsOf(v) == model);
  RC_ASSERT(v.length() == n);
  for (Int i = 0; i < n; ++i) RC_ASSERT(v[i] == model[static_cast<std::size_t>(i)]);

  // from may equal n, and count is drawn from what is left, so the slice stays in bounds. With n =
  // 5 and from = 3, count is 0, 1 or 2.
  const Int from = *rc::gen::inRange<Int>(0, n + 1);
  const Int count = *rc::gen::inRange<Int>(0, n - from + 1);
  const Vector<int> part = platform::vector::slice(from, count, v);
  RC_ASSERT(elementsOf(part) == std::vector<int>(model.begin() + from, model.begin() + from + count));
  // A slice with all n elements has to start at 0 and so equals v. A shorter one differs in
  // length.
  RC_ASSERT((part == v) == (count == n));

  const std::vector<int> other = *rc::gen::arbitrary<std::vector<int>>();
  RC_ASSERT((v == vectorOf(other)) == (model == other));
  RC_ASSERT((v <=> vectorOf(other)) == (model <=> other));
}

// A list of unknown length grows the capacity 0, 1, 2, then doubling; a stated capacity is
// allocated at once and doubles when exceeded.
TEST(Vector, BuildersGrowByTheStatedSteps) {
  VectorBuilder<int> growing;
  // Starts with the capacity before the first push, so 17 pushes give 18 entries.
  std::vector<Int> capacities{growing.capacity()};
  for (int i = 0; i < 17; ++i) {
    growing.push(i);
    capacities.push_back(growing.capacity());
  }
  // Growth happens on the push that no longer fits: the third moves 2 to 4, the fifth 4 to 8, the
  // ninth 8 to 16 and the seventeenth 16 to 32.
  EXPECT_EQ(capacities, (std::vector<Int>{0, 1, 2, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32}));
  const Vector<int> v = std::move(growing).freeze();
  EXPECT_EQ(v.length(), 17);
  EXPECT_EQ(v[16], 16);
  // Freezing leaves the builder empty with no capacity, so it no longer refers to the array that v
  // owns.
  EXPECT_EQ(growing.length(), 0);
  EXPECT_EQ(growing.capacity(), 0);

  VectorBuilder<std::string> stated(3);
  EXPECT_EQ(stated.capacity(), 3);
  for (const char* s : {"a", "b", "c", "d"}) stated.push(s);
  // The fourth push exceeds the stated 3, and doubling gives 6, not the next power of two.
  EXPECT_EQ(stated.capacity(), 6);
  EXPECT_EQ(elementsOf(std::move(stated).freeze()), (std::vector<std::string>{"a", "b", "c", "d"}));
  expectErrorCall([] { VectorBuilder<int> negative(-1); }, "platform.VectorBuilder: negative capacity -1");
}

TEST(Vector, AStatedLengthStopsBeforeTheRestOfTheList) {
  // The list is infinite, so this ends only because fromListN stops at the stated count.
  EXPECT_EQ(elementsOf(platform::vector::fromListN(4, platform::repeat(7))), (std::vector<int>{7, 7, 7, 7}));
  // Forcing the tail after the third element would throw. Passing shows that the list is not asked
  // whether it has a fourth.
  EXPECT_EQ(elementsOf(platform::vector::fromListN(3, prefixThenFailure({1, 2, 3}))), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(platform::vector::fromListN(0, prefixThenFailure({1})).null());
}

TEST(Vector, SlicesShareTheArrayAndCheckTheirBounds) {
  const Vector<int> v = vectorOf(std::vector<int>{10, 11, 12, 13, 14});
  const Vector<int> copy = v;
  EXPECT_EQ(&copy[0], &v[0]);
  const Vector<int> middle = platform::vector::slice(1, 3, v);
  // The slice refers to the element inside the original array, one place in, and holds no copy.
  EXPECT_EQ(&middle[0], &v[1]);
  EXPECT_EQ(elementsOf(middle), (std::vector<int>{11, 12, 13}));
  // Offsets add up when slicing a slice: 1 + 1 selects position 2 of v, which is 12.
  EXPECT_EQ(elementsOf(platform::vector::slice(1, 1, middle)), std::vector<int>{12});
  // A start equal to the length is valid as long as the count is zero.
  EXPECT_EQ(platform::vector::slice(5, 0, v).length(), 0);
  // The array does hold 14 at that place, so the error shows that the check uses the slice's
  // length and not the array's.
  expectErrorCall([&] { (void)middle[3]; }, "platform.Vector.index: index 3 out of bounds for length 3");
  expectErrorCall([&] { (void)middle[-1]; }, "platform.Vector.index: index -1 out of bounds for length 3");
  // The start is valid by itself, but 3 + 3 goes past 5. The next case has an invalid start with a
  // small count.
  expectErrorCall([&] { (void)platform::vector::slice(3, 3, v); }, "platform.Vector.slice: slice 3 3 out of bounds for length 5");
  expectErrorCall([&] { (void)platform::vector::slice(-1, 1, v); }, "platform.Vector.slice: slice -1 1 out of bounds for length 5");
  // Walks of a slice see its own elements only.
  EXPECT_EQ(platform::sum(middle), 36);
  EXPECT_EQ(platform::toVector(platform::toList(middle)), (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(platform::show(platform::fmap([](int x) { return x * 2; }, middle)), "fromList [22,24,26]");
}

TEST(Vector, RecordsWalkTheElementsInOrder) {
  const Vector<int> v = vectorOf(std::vector<int>{3, 1, 4, 1, 5});
  EXPECT_EQ(platform::show(v), "fromList [3,1,4,1,5]");
  std::string out;
  platform::showsPrec(11, Vector<int>(), out);
  EXPECT_EQ(out, "(fromList [])");
  EXPECT_EQ(platform::length(v), 5);
  EXPECT_EQ(platform::maximum(v), 5);
  EXPECT_TRUE(platform::elem(4, v));
  EXPECT_EQ(platform::foldlP([](std::string acc, int x) { return acc + std::to_string(x); }, std::string(), v), "31415");
  EXPECT_EQ(platform::foldrP([](int x, std::string acc) { return acc + std::to_string(x); }, std::string(), v), "51413");
  // The fold stops at 4 without forcing the rest: 3 + (1 + 4) is 8, whereas adding up the whole
  // vector would give 14.
  EXPECT_EQ(platform::foldr([](int x, const Lazy<int>& rest) { return x == 4 ? 4 : x + rest.force(); }, 0, v), 8);

  using Ap = platform::Applicative<Vector_>;
  EXPECT_EQ(elementsOf(Ap::before(vectorOf(std::vector<int>{1, 2}), vectorOf(std::vector<int>{7, 8, 9}))),
            (std::vector<int>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(elementsOf(Ap::then(vectorOf(std::vector<int>{1, 2}), vectorOf(std::vector<int>{7, 8, 9}))),
            (std::vector<int>{7, 8, 9, 7, 8, 9}));
  EXPECT_EQ(elementsOf(Ap::pure(std::string("x"))), std::vector<std::string>{"x"});
  // Each element yields x % 3 results, so different lengths are joined: 3 gives none, 1 gives 10,
  // 4 gives 40, and 5 gives 50 and 51.
  EXPECT_EQ(elementsOf(platform::bind(v, [](int x) { return platform::vector::generate(x % 3, [x](Int i) { return x * 10 + static_cast<int>(i); }); })),
            (std::vector<int>{10, 40, 10, 50, 51}));

  int calls = 0;
  const auto failing = [&](int x) {
    ++calls;
    return x == 4 ? Maybe<int>() : Maybe<int>(x);
  };
  EXPECT_EQ(platform::traverse(failing, v), Nothing);
  // The walk calls the function for 3, 1 and 4, then stops at the Nothing that 4 produces.
  EXPECT_EQ(calls, 3);
  // The slice covers 1 and 4, so the result has two elements and takes nothing from the rest of
  // the shared array.
  EXPECT_EQ(platform::traverse([](int x) { return Maybe<int>(-x); }, platform::vector::slice(1, 2, v)),
            Maybe<Vector<int>>(vectorOf(std::vector<int>{-1, -4})));
}

}  // namespace
