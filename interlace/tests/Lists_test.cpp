// Aligning lists, zip lists and non-empty lists: the interface relations, the index-walking
// model, endless inputs taken in part, the padded zips and the derived functions.
#include "Data/Interlace/Internal.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Models.hpp"
#include "platform/Error.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Containers/ZipList.hpp"
#include "testing/Errors.hpp"

namespace interlace_test::lists_test {

namespace I = Data::Interlace::Internal;
using interlace_test::modelAlign;
using interlace_test::modelZip;
using interlace_test::prefix;
using platform::Int;
using platform::Just;
using platform::List;
using platform::Maybe;
using platform::NonEmpty;
using platform::Nothing;
using platform::ZipList;
using Davu::Duvar::These;

using TIC = These<int, char>;

List<int> listOf(const std::vector<int>& xs) { return platform::fromVector(xs); }
List<char> listOf(const std::vector<char>& xs) { return platform::fromVector(xs); }

// A list whose first cell is x and whose tail raises when forced.
List<int> brokenAfter(int x) {
  // The throw sits inside the deferred computation, so building the list and reading its head both
  // succeed. The error appears only when something forces the tail, which makes this list a probe
  // for how far a function walks its input.
  return List<int>::cons(x, platform::Lazy<List<int>>::defer([]() -> List<int> { throw std::runtime_error("tail"); }));
}

// The index picks the accessor, so here() and there() are read only where the value holds that
// part. An element 2 on the first side alone gives "L2", and 2 beside 1 gives "B21".
const auto describe = [](const auto& t) {
  switch (t.index()) {
    case 0: return "L" + std::to_string(t.here());
    case 1: return "R" + std::to_string(t.there());
    default: return "B" + std::to_string(t.here()) + std::to_string(t.there());
  }
};

// ---------------------------------------------------------------------------------------------
// Lists against the model

RC_GTEST_PROP(ListAlignment, AgreesWithTheModel, (const std::vector<int>& xs, const std::vector<char>& ys)) {
  // For xs of {1, 2} and ys of {'a'} the model gives the pair (1, 'a') and then 2 alone, since it
  // walks to the longer length. The model of zip stops at the shorter one and gives the pair only.
  RC_ASSERT(platform::toVector(I::align(listOf(xs), listOf(ys))) == modelAlign(xs, ys));
  RC_ASSERT(platform::toVector(I::zip(listOf(xs), listOf(ys))) == modelZip(xs, ys));
}

RC_GTEST_PROP(ListAlignment, KeepsTheRelationsOfTheInterfaces, (const std::vector<int>& xs, const std::vector<int>& ys)) {
  const List<int> a = listOf(xs), b = listOf(ys);
  const auto aligned = I::align(a, b);
  RC_ASSERT(I::alignWith(describe, a, b) == platform::Functor<platform::List_>::fmap(describe, aligned));
  // The product is formed in 64 bits and wrapped back, so large generated values do not overflow.
  // The weight of ten makes the arguments tell apart: (1, 2) gives 12 and (2, 1) gives 21.
  const auto add = [](int x, int y) { return interlace_test::wrapping(x * 10LL + y); };
  RC_ASSERT(I::zipWith(add, a, b) ==
            platform::Functor<platform::List_>::fmap([&](const std::pair<int, int>& p) { return add(p.first, p.second); },
                                                     I::zip(a, b)));
  // The first half is the element itself, so unzipping the mapped list has to give back the input
  // list unchanged. The halving truncates towards zero, so -3 gives -1.
  const auto split = [](int x) { return std::pair(x, x / 2); };
  const auto mapped = platform::Functor<platform::List_>::fmap(split, a);
  RC_ASSERT(I::unzipWith(split, a) == I::unzip(mapped));
  RC_ASSERT(I::unzip(mapped).first == a);
  // The default is a second way to the same answer, and the list's own unzip must agree with it on
  // every generated input.
  RC_ASSERT(I::unzip(mapped) == I::unzipDefault(mapped));
  // The indexed forms: the indexed map over align, zip and repeat.
  const auto indexed = [](Int i, const These<int, int>& t) { return std::pair(i, t); };
  RC_ASSERT(I::ialignWith(indexed, a, b) == platform::imap(indexed, aligned));
  // The sum is evaluated left to right, so x and y are each added to an Int and never to each
  // other as plain ints. The expected values below are computed in the same order.
  const auto summed = I::izipWith([](Int i, int x, int y) { return i * 100 + x + y; }, a, b);
  std::vector<Int> expected;
  // The bound is the shorter length because zip drops the unmatched rest. With xs of {3} and ys of
  // {4, 5} there is one entry, 0 * 100 + 3 + 4 = 7.
  for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) expected.push_back(Int(i) * 100 + xs[i] + ys[i]);
  RC_ASSERT(platform::toVector(summed) == expected);
}

TEST(ListAlignment, TableOfCases) {
  const auto aligned = I::align(List<int>{1, 2, 3}, List<char>{'a', 'b'});
  EXPECT_EQ(platform::toVector(aligned), (std::vector<TIC>{TIC(1, 'a'), TIC(2, 'b'), TIC::this_(3)}));
  // With the arguments swapped, the unmatched 3 belongs to the second input, so it must come out
  // as a that and not a this.
  const auto swapped = I::align(List<char>{'a', 'b'}, List<int>{1, 2, 3});
  using TCI = These<char, int>;
  EXPECT_EQ(platform::toVector(swapped), (std::vector<TCI>{TCI('a', 1), TCI('b', 2), TCI::that(3)}));
  EXPECT_TRUE(I::align(List<int>(), List<char>()).null());
  EXPECT_TRUE((I::nil<platform::List_, int>().null()));
}

TEST(ListAlignment, EndlessInputsAreTakenInPart) {
  // One input is already at its end while the other has none. This returns only if align hands
  // over the remaining cells on demand instead of walking them first.
  const auto withEmpty = I::align(platform::repeat(7), List<int>());
  EXPECT_EQ(prefix(3, withEmpty), (std::vector<These<int, int>>(3, These<int, int>::this_(7))));
  // The single 1 meets the first zero, and from the second position on the zeros stand alone for
  // as long as anyone asks.
  const auto zerosAndOne = I::align(platform::repeat(0), List<int>{1});
  EXPECT_EQ(prefix(4, zerosAndOne), (std::vector<These<int, int>>{These<int, int>(0, 1), These<int, int>::this_(0),
                                                                     These<int, int>::this_(0), These<int, int>::this_(0)}));
  EXPECT_EQ(prefix(3, I::zip(platform::repeat(1), List<int>{1, 2, 3, 4})).size(), 3U);
  EXPECT_EQ(prefix(3, I::repeat<platform::List_>(5)), (std::vector<int>{5, 5, 5}));
  // The function receives the position, counted from zero, so the squares start 0, 1, 4.
  EXPECT_EQ(prefix(3, I::irepeat<platform::List_>([](Int i) { return i * i; })), (std::vector<Int>{0, 1, 4}));
  // Endless on both sides: each result cell needs one cell of each input.
  const auto both = I::alignWith(describe, platform::iterate([](int x) { return x + 1; }, 0), platform::repeat(1));
  // The first digit counts up from the iterated list and the second is the repeated 1.
  EXPECT_EQ(prefix(3, both), (std::vector<std::string>{"B01", "B11", "B21"}));
}

TEST(ListAlignment, LooksAtOneCellOfEachInputPerResultCell) {
  // The tail of the non-empty side raises when forced, so a head that comes back at all shows that
  // the tail was left alone.
  EXPECT_EQ(I::align(brokenAfter(1), List<int>()).head(), (These<int, int>::this_(1)));
  EXPECT_EQ(I::align(List<int>(), brokenAfter(2)).head(), (These<int, int>::that(2)));
  const auto both = I::align(brokenAfter(1), brokenAfter(2));
  // Looking one cell ahead in either input would raise here, before the head could be compared.
  EXPECT_EQ(both.head(), (These<int, int>(1, 2)));
  // Both inputs raise the same text, so this shows that forcing the result's tail forces an
  // input's tail, but not which of the two goes first.
  EXPECT_EQ(testing_support::errorText([&] { both.tail(); }), "tail");
}

TEST(ListAlignment, UnzipSplitsEachCellOnceAndShares) {
  // The lambda holds this counter by reference and runs later, while the result lists are being
  // read, so the counter has to outlive both of them.
  int calls = 0;
  const auto split = [&calls](int x) {
    ++calls;
    return std::pair(x, -x);
  };
  const auto [firsts, seconds] = I::unzipWith(split, platform::iterate([](int x) { return x + 1; }, 0));
  EXPECT_EQ(prefix(4, firsts), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(prefix(4, seconds), (std::vector<int>{0, -1, -2, -3}));
  // The loop in prefix advances and compares with the end before it tests the count, so reading
  // four elements forces a fifth cell. Walking the second list adds no calls, because both lists
  // draw on the same split cells; separate splitting would give 10.
  EXPECT_EQ(calls, 5);  // the four read and the cell the prefix walk forces after them
  // A broken second cell does not keep the first elements from being read.
  const auto pairs = List<std::pair<int, int>>::cons(
      {1, 2}, platform::Lazy<List<std::pair<int, int>>>::defer([]() -> List<std::pair<int, int>> { throw std::runtime_error("second"); }));
  const auto [as, bs] = I::unzip(pairs);
  EXPECT_EQ(as.head(), 1);
  EXPECT_EQ(bs.head(), 2);
  // The tail of one half needs the second cell of the pair list, and the error raised there comes
  // through with its text unchanged.
  EXPECT_EQ(testing_support::errorText([&] { as.tail(); }), "second");
}

// ---------------------------------------------------------------------------------------------
// Padded zips

TEST(PaddedZips, TableOfCases) {
  using LP = std::pair<Maybe<int>, char>;
  using RP = std::pair<int, Maybe<char>>;
  // The second list decides the length, so 2 and 3 find no partner and are dropped.
  EXPECT_EQ(platform::toVector(I::lpadZip(List<int>{1, 2, 3}, List<char>{'x'})), (std::vector<LP>{{Just(1), 'x'}}));
  // Here the second list is the longer one, and its unmatched 'y' is kept with Nothing on the
  // left.
  EXPECT_EQ(platform::toVector(I::lpadZip(List<int>{1}, List<char>{'x', 'y'})),
            (std::vector<LP>{{Just(1), 'x'}, {Nothing, 'y'}}));
  // The roles are mirrored: the first list decides the length, and the gap appears on the right.
  EXPECT_EQ(platform::toVector(I::rpadZip(List<int>{1, 2}, List<char>{'x'})),
            (std::vector<RP>{{1, Just('x')}, {2, Nothing}}));
  EXPECT_EQ(platform::toVector(I::rpadZip(List<int>{1}, List<char>{'x', 'y'})), (std::vector<RP>{{1, Just('x')}}));
  const auto tag = [](const Maybe<int>& m, char c) { return std::string(1, c) + (m ? std::to_string(*m) : "-"); };
  EXPECT_EQ(platform::toVector(I::lpadZipWith(tag, List<int>{1}, List<char>{'a', 'b'})),
            (std::vector<std::string>{"a1", "b-"}));
  // This is the same labelling with its parameters swapped, because rpadZipWith passes the plain
  // element first and the optional one second. Both calls must therefore produce the same strings.
  const auto flipped = [](char c, const Maybe<int>& m) { return std::string(1, c) + (m ? std::to_string(*m) : "-"); };
  EXPECT_EQ(platform::toVector(I::rpadZipWith(flipped, List<char>{'a', 'b'}, List<int>{1})),
            (std::vector<std::string>{"a1", "b-"}));
}

TEST(PaddedZips, EndlessInputs) {
  // Endless second list: the result is endless, padded with Nothing.
  const auto padded = I::lpadZip(List<int>{1}, platform::repeat('z'));
  EXPECT_EQ(prefix(3, padded), (std::vector<std::pair<Maybe<int>, char>>{{Just(1), 'z'}, {Nothing, 'z'}, {Nothing, 'z'}}));
  // Endless first list: the result ends with the second list, the rest of the first unwalked.
  EXPECT_EQ(platform::toVector(I::lpadZip(platform::repeat(1), List<char>{'a', 'b'})).size(), 2U);
  // The finite first list sets the length, so the endless second list must not be walked to its
  // end.
  EXPECT_EQ(platform::toVector(I::rpadZip(List<int>{1, 2}, platform::repeat('z'))).size(), 2U);
  // Only one element is needed from the first list. Forcing its tail to find the end of the result
  // would let the "tail" error escape from toVector.
  EXPECT_EQ(platform::toVector(I::lpadZip(brokenAfter(1), List<char>{'a'})).size(), 1U);
}

RC_GTEST_PROP(PaddedZips, FollowTheLengthOfTheirSide, (const std::vector<int>& xs, const std::vector<char>& ys)) {
  const auto aligned = modelAlign(xs, ys);
  std::vector<std::pair<Maybe<int>, char>> left;
  std::vector<std::pair<int, Maybe<char>>> right;
  for (const auto& t : aligned) {
    // Every position where the second list has an element survives, which is any index but 0.
    // Index 2 means the first list has one too. For xs of {1} and ys of {'a', 'b'} this collects
    // (Just 1, 'a') and (Nothing, 'b').
    if (t.index() != 0) left.emplace_back(t.index() == 2 ? Just(t.here()) : Nothing, t.there());
    // The mirrored rule keeps the positions of the first list, any index but 1. The same example
    // gives only (1, Just 'a').
    if (t.index() != 1) right.emplace_back(t.here(), t.index() == 2 ? Just(t.there()) : Nothing);
  }
  RC_ASSERT(platform::toVector(I::lpadZip(listOf(xs), listOf(ys))) == left);
  RC_ASSERT(platform::toVector(I::rpadZip(listOf(xs), listOf(ys))) == right);
}

// ---------------------------------------------------------------------------------------------
// Derived functions and oops

TEST(DerivedFunctions, SalignAndPadZip) {
  // Where both lists have an element the two are joined, first list's text in front. An element
  // without a partner passes through unchanged, whichever side it comes from.
  const auto joined = I::salign(List<std::string>{"a1", "a2"}, List<std::string>{"b1"});
  EXPECT_EQ(platform::toVector(joined), (std::vector<std::string>{"a1b1", "a2"}));
  EXPECT_EQ(platform::toVector(I::salign(List<std::string>{"a1"}, List<std::string>{"b1", "b2"})),
            (std::vector<std::string>{"a1b1", "b2"}));
  using P = std::pair<Maybe<int>, Maybe<char>>;
  EXPECT_EQ(platform::toVector(I::padZip(List<int>{1, 2}, List<char>{'x'})),
            (std::vector<P>{{Just(1), Just('x')}, {Just(2), Nothing}}));
  // The result works as two flags, 2 for a present first part and 1 for a present second part.
  // Position 0 has both and gives 3; position 1 has only 'y' and gives 1.
  const auto both = [](const Maybe<int>& a, const Maybe<char>& b) { return int(a.has_value()) * 2 + int(b.has_value()); };
  EXPECT_EQ(platform::toVector(I::padZipWith(both, List<int>{1}, List<char>{'x', 'y'})), (std::vector<int>{3, 1}));
}

TEST(DerivedFunctions, OopsNamesTheInternalErrorAndItsCallSite) {
  // The exception is caught by hand because its text and its call stack are both examined. If oops
  // returned normally, FAIL would end the test.
  try {
    I::oops("Align HashMap: merge");
    FAIL() << "oops returned";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Vozo.Ravad: internal error: Align HashMap: merge");
    // This has to be an ASSERT: with an empty stack the test must stop here, before the next
    // statement reads element 0.
    ASSERT_EQ(e.callStack().size(), 1U);
    EXPECT_EQ(e.callStack()[0], (platform::CallSite{"error", "interlace", "Data.Interlace.Internal",
                                                    "src/Data/Interlace/Internal", 85, 8, 85, 13}));
  }
  // An empty message still leaves the full prefix, with its colon and trailing space.
  EXPECT_EQ(testing_support::errorText([] { I::oops(""); }), "Vozo.Ravad: internal error: ");
}

// ---------------------------------------------------------------------------------------------
// Zip lists and non-empty lists

RC_GTEST_PROP(ZipListAlignment, IsTheListsRewrapped, (const std::vector<int>& xs, const std::vector<char>& ys)) {
  const ZipList<int> a{listOf(xs)};
  const ZipList<char> b{listOf(ys)};
  RC_ASSERT(platform::toVector(I::align(a, b).getZipList) == modelAlign(xs, ys));
  RC_ASSERT(platform::toVector(I::zip(a, b).getZipList) == modelZip(xs, ys));
  // Zipping a with itself loses no element, so the first half must be the whole of a. A shorter
  // partner would cut it.
  RC_ASSERT(I::unzip(I::zip(a, a)).first == a);
  // The combining function returns only its position, and just the number of results is checked,
  // which must be the longer of the two lengths.
  const auto indexed = I::ialignWith([](Int i, const TIC&) { return i; }, a, b);
  RC_ASSERT(Int(platform::length(indexed.getZipList)) == Int(std::max(xs.size(), ys.size())));
  RC_ASSERT((I::nil<platform::ZipList_, int>().getZipList.null()));
  // The repetition has no end, so only its first two elements are taken for the comparison.
  RC_ASSERT(prefix(2, I::irepeat<platform::ZipList_>([](Int i) { return i; }).getZipList) == (std::vector<Int>{0, 1}));
}

RC_GTEST_PROP(NonEmptyAlignment, AgreesWithTheModel,
              (int x, const std::vector<int>& xs, char y, const std::vector<char>& ys)) {
  const NonEmpty<int> a{x, listOf(xs)};
  const NonEmpty<char> b{y, listOf(ys)};
  // The models run over the head followed by the tail, so these vectors hold at least one element
  // even when the generated tails are empty.
  std::vector<int> allX{x};
  allX.insert(allX.end(), xs.begin(), xs.end());
  std::vector<char> allY{y};
  allY.insert(allY.end(), ys.begin(), ys.end());
  RC_ASSERT(platform::toVector(platform::toList(I::align(a, b))) == modelAlign(allX, allY));
  RC_ASSERT(platform::toVector(platform::toList(I::zip(a, b))) == modelZip(allX, allY));
  const auto split = [](int v) { return std::pair(v, v / 2); };
  const auto [firsts, seconds] = I::unzipWith(split, a);
  RC_ASSERT(firsts == a);
  RC_ASSERT(I::unzip(platform::Functor<platform::NonEmpty_>::fmap(split, a)).second == seconds);
  const auto positions = I::izipWith([](Int i, int, char) { return i; }, a, b);
  // The expected positions count up from zero and are cut at the shorter length. With tails of 2
  // and 4 elements the full lengths are 3 and 5, and the positions are 0, 1, 2.
  RC_ASSERT(platform::toVector(platform::toList(positions)) ==
            platform::toVector(platform::take(Int(std::min(allX.size(), allY.size())), platform::iterate([](Int i) { return i + 1; }, Int{0}))));
  const auto indexed = I::ialignWith([](Int i, const TIC&) { return i; }, a, b);
  RC_ASSERT(indexed.head == 0);
  // One is taken off for the head, which is stored apart from the tail. The subtraction cannot
  // wrap below zero, because both vectors have at least one element.
  RC_ASSERT(platform::length(indexed.tail) == Int(std::max(allX.size(), allY.size()) - 1));
}

TEST(NonEmptyAlignment, RepeatIsEndless) {
  const auto repeated = I::repeat<platform::NonEmpty_>(3);
  EXPECT_EQ(repeated.head, 3);
  EXPECT_EQ(prefix(2, repeated.tail), (std::vector<int>{3, 3}));
  const auto indexed = I::irepeat<platform::NonEmpty_>([](Int i) { return i; });
  EXPECT_EQ(indexed.head, 0);
  // The head takes position 0, so the positions in the tail carry on from 1 and do not start over.
  EXPECT_EQ(prefix(2, indexed.tail), (std::vector<Int>{1, 2}));
  const auto zipped = I::zip(repeated, NonEmpty<int>{1, List<int>{2}});
  // The endless side is cut at the two-element one, leaving a tail of length 1. If zip ran on,
  // taking this length would never finish.
  EXPECT_EQ(platform::length(zipped.tail), 1);
}

}  // namespace interlace_test::lists_test
