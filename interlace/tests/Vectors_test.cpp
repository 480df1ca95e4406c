// Aligning and zipping boxed vectors against a model, and the bundle machinery: size hints and
// building a vector from a bundle.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Data/Interlace/Internal.hpp"
#include "Models.hpp"

namespace interlace_test::vectors_test {

namespace R = Data::Interlace::Internal;
namespace I = Data::Interlace::Internal::detail;
namespace flow = Data::Flowfuse::Monadic;
using platform::Int;
using platform::Vector;
using T = Davu::Duvar::These<int, int>;

// The builder gets the full length up front. Freezing moves out of it, so it must not be used
// afterwards.
template <class A>
Vector<A> vectorOf(const std::vector<A>& xs) {
  platform::VectorBuilder<A> out(static_cast<Int>(xs.size()));
  for (const A& x : xs) out.push(x);
  return std::move(out).freeze();
}

// Copies the elements into a standard vector, so that results can be compared with plain expected
// lists.
template <class A>
std::vector<A> elements(const Vector<A>& v) {
  return std::vector<A>(v.begin(), v.end());
}

RC_GTEST_PROP(VectorAlignment, AgreesWithTheModel, (const std::vector<int>& xs, const std::vector<int>& ys)) {
  std::vector<std::string> model;
  // The model runs to the longer length and checks each index against both inputs. For {1, 2} and
  // {3} it gives "These 1 3" and "This 2".
  for (std::size_t i = 0; i < std::max(xs.size(), ys.size()); ++i) {
    if (i < xs.size() && i < ys.size()) model.push_back("These " + std::to_string(xs[i]) + " " + std::to_string(ys[i]));
    else if (i < xs.size()) model.push_back("This " + std::to_string(xs[i]));
    else model.push_back("That " + std::to_string(ys[i]));
  }
  std::vector<std::string> got;
  for (const T& t : R::align(vectorOf(xs), vectorOf(ys))) got.push_back(shown(t));
  RC_ASSERT(got == model);

  // The cast comes before the subtraction so that it is done in Int, as in the model below, and
  // not in int, where two far-apart values could overflow.
  const auto zipped = R::zipWith([](int x, int y) { return static_cast<Int>(x) - y; }, vectorOf(xs), vectorOf(ys));
  std::vector<Int> zipModel;
  for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) zipModel.push_back(static_cast<Int>(xs[i]) - ys[i]);
  RC_ASSERT(elements(zipped) == zipModel);

  // Zipping drops the surplus of the longer vector, so unzipping gives back only the common
  // prefix, not the inputs.
  const auto [firsts, seconds] = R::unzip(R::zip(vectorOf(xs), vectorOf(ys)));
  RC_ASSERT(static_cast<std::size_t>(firsts.length()) == zipModel.size());
  // zipModel has the length of the shorter input, so this end iterator, and the one for ys, stays
  // within its vector.
  RC_ASSERT(elements(firsts) == std::vector<int>(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(zipModel.size())));
  RC_ASSERT(elements(seconds) == std::vector<int>(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(zipModel.size())));
}

TEST(VectorAlignment, LengthsAndIndices) {
  const auto a = vectorOf<int>({1, 2});
  const auto b = vectorOf<int>({10, 20, 30, 40, 50});
  const auto aligned = R::align(a, b);
  // A wrong length stops the test here, because the loop below reads positions up to 4.
  ASSERT_EQ(aligned.length(), 5);
  // From position 2 on only b has elements, which is the case with index 1.
  for (Int i = 2; i < 5; ++i) EXPECT_EQ(aligned[i].index(), 1u);
  EXPECT_EQ(R::zip(a, b).length(), 2);

  std::vector<Int> alignIndices;
  // The indices must run on through the part that only b fills, not stop at 2 or start again.
  for (Int i : R::ialignWith([](Int i, const T&) { return i; }, a, b)) alignIndices.push_back(i);
  EXPECT_EQ(alignIndices, (std::vector<Int>{0, 1, 2, 3, 4}));
  const auto keyed = R::izipWith([](Int i, int x, int y) { return static_cast<int>(i) * 1000 + x + y; }, a, b);
  // The index takes the thousands: 0 * 1000 + 1 + 10 = 11 and 1 * 1000 + 2 + 20 = 1022.
  EXPECT_EQ(elements(keyed), (std::vector<int>{11, 1022}));

  EXPECT_EQ(R::align(R::nil<platform::Vector_, int>(), R::nil<platform::Vector_, int>()).length(), 0);
  const auto [u1, u2] = R::unzipWith([](int x) { return std::pair(x, -x); }, b);
  EXPECT_EQ(elements(u1), elements(b));
  EXPECT_EQ(elements(u2), (std::vector<int>{-10, -20, -30, -40, -50}));
  // Where both sides have an element they are appended, "a" with "c". The leftover "b" is kept as
  // it is.
  EXPECT_EQ(elements(R::salign(vectorOf<std::string>({"a", "b"}), vectorOf<std::string>({"c"}))), (std::vector<std::string>{"ac", "b"}));
}

TEST(Bundles, SizeHints) {
  using S = I::Size;
  struct Case {
    S a, b, larger, smaller;
  };
  // Exact is a known length and Max an upper bound. With Exact(5) and Max(3) the larger is surely
  // 5, so it stays Exact. With Exact(2) and Max(3) the second may hold 0 to 3, so the larger is
  // only known to be at most 3 and the smaller at most 2. Unknown swallows the larger, but a bound
  // on either side still limits the smaller.
  const Case cases[] = {
      {S::Exact(2), S::Exact(5), S::Exact(5), S::Exact(2)},
      {S::Exact(5), S::Max(3), S::Exact(5), S::Max(3)},
      {S::Exact(2), S::Max(3), S::Max(3), S::Max(2)},
      {S::Max(4), S::Exact(4), S::Exact(4), S::Max(4)},
      {S::Max(4), S::Max(7), S::Max(7), S::Max(4)},
      {S::Exact(3), S::Unknown(), S::Unknown(), S::Max(3)},
      {S::Unknown(), S::Max(6), S::Unknown(), S::Max(6)},
      {S::Unknown(), S::Unknown(), S::Unknown(), S::Unknown()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(I::larger(c.a, c.b), c.larger);
    EXPECT_EQ(I::smaller(c.a, c.b), c.smaller);
  }
}

TEST(Bundles, BuildingAVectorGrowsPastAShortHint) {
  const auto elementsOf = I::indexStream(vectorOf<int>({1, 2, 3, 4, 5}));
  int hintReads = 0;
  // The hint of 2 is deliberately below the five elements. The deferred function counts its runs
  // in hintReads through a reference, so that variable has to outlive the bundle.
  const auto bundle = I::bundleOf(elementsOf, platform::Lazy<I::Size>::defer([&hintReads] {
                                    ++hintReads;
                                    return I::Size::Max(2);
                                  }));
  // Making the bundle must not compute the hint.
  EXPECT_EQ(hintReads, 0);
  // The hint only guides the space set aside. Treating it as a limit would cut the result to {1,
  // 2}.
  EXPECT_EQ(elements(I::vectorFromBundle(bundle)), (std::vector<int>{1, 2, 3, 4, 5}));
  // Building the vector reads the hint, and computes it just once.
  EXPECT_EQ(hintReads, 1);
  // Each element is a chunk of count 1.
  int chunks = 0;
  for (auto state = bundle.chunks.initial;;) {
    const auto step = bundle.chunks.step(state).unBox;
    if (step.isDone()) break;
    if (step.isYield()) {
      EXPECT_EQ(step.element().count, 1);
      ++chunks;
    }
    state = step.next();
  }
  EXPECT_EQ(chunks, 5);
  EXPECT_EQ(elements(I::vectorFromStream(elementsOf, I::Size::Unknown())), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Bundles, Records) {
  const auto a = I::bundleOf(I::indexStream(vectorOf<int>({1, 2, 3})), platform::Lazy<I::Size>(I::Size::Exact(3)));
  const auto b = I::bundleOf(I::indexStream(vectorOf<int>({10})), platform::Lazy<I::Size>(I::Size::Max(4)));
  const auto aligned = R::align(a, b);
  // The larger of Exact(3) and Max(4) is Max(4). The hint is worked out from the two hints alone,
  // though b holds one element and the result has three.
  EXPECT_EQ(aligned.size.force(), I::Size::Max(4));
  std::vector<std::string> shownAligned;
  for (const T& t : elements(I::vectorFromBundle(aligned))) shownAligned.push_back(shown(t));
  EXPECT_EQ(shownAligned, (std::vector<std::string>{"These 1 10", "This 2", "This 3"}));
  const auto zipped = R::zipWith([](int x, int y) { return x + y; }, a, b);
  // Zipping takes the smaller hint, Max(3), which is a bound and not the true length of 1.
  EXPECT_EQ(zipped.size.force(), I::Size::Max(3));
  EXPECT_EQ(elements(I::vectorFromBundle(zipped)), (std::vector<int>{11}));
  EXPECT_EQ(R::zip(a, b).size.force(), I::Size::Max(3));
  const auto empty = R::nil<I::Bundle_<flow::Box_>, int>();
  EXPECT_EQ(empty.size.force(), I::Size::Exact(0));
  EXPECT_TRUE(empty.elements.step(empty.elements.initial).unBox.isDone());
  const auto doubled = platform::Functor<I::Bundle_<flow::Box_>>::fmap([](int x) { return x * 2; }, a);
  EXPECT_EQ(elements(I::vectorFromBundle(doubled)), (std::vector<int>{2, 4, 6}));
  // A hint is not computed until it is read.
  int reads = 0;
  // The counter is captured by reference and may be reached whenever the hint is forced, also
  // through a bundle made from this one.
  const auto counted = I::bundleOf(I::indexStream(vectorOf<int>({1})), platform::Lazy<I::Size>::defer([&reads] {
                                     ++reads;
                                     return I::Size::Exact(1);
                                   }));
  const auto later = R::align(counted, b);
  // Aligning has to combine the two hints without forcing either of them.
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(later.size.force(), I::Size::Max(4));
  // Forcing the combined hint ran the deferred function once.
  EXPECT_EQ(reads, 1);
}

}  // namespace interlace_test::vectors_test
