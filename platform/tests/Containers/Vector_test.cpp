// Vector (boxed arrays) against std::vector models, and its building routes.
#include <gtest/gtest.h>

#include <rapidcheck/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Containers/Vector.hpp"

namespace boxed_vector_test {

using platform::Int;
using platform::Lazy;
using platform::List;
using platform::Maybe;
using platform::Nothing;
using platform::Vector;
using platform::Vector_;
using platform::VectorBuilder;

template <class A>
std::vector<A> elementsOf(const Vector<A>& v) {
  return std::vector<A>(v.begin(), v.end());
}

// The callback refers to xs instead of copying it, and many callers pass a temporary, so this
// relies on generate reading all elements before it returns.
template <class A>
Vector<A> vectorOf(const std::vector<A>& xs) {
  return platform::vector::generate(static_cast<Int>(xs.size()), [&](Int i) { return xs[static_cast<std::size_t>(i)]; });
}

// The action has to end in an ErrorCall with exactly this text: returning normally is recorded as
// a failure, and an exception of another type passes through to the test.
void expectErrorCall(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    FAIL() << "expected ErrorCall \"" << message << "\"";
  } catch (const platform::ErrorCall& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

// A list whose cells after the given elements cannot be forced: forcing them throws.
List<int> prefixThenFailure(const std::vector<int>& elements) {
  // Built from the back: the last element gets the throwing tail, then the loop puts the others in
  // front of it. Since back() is read first, elements must not be empty. For 1, 2, 3 the cells of
  // all three can be read, and asking what follows 3 throws.
  List<int> result = List<int>::cons(elements.back(), Lazy<List<int>>::defer([]() -> List<int> {
                                       throw std::logic_error("forced too far");
                                     }));
  for (auto it = elements.rbegin() + 1; it != elements.rend(); ++it) result = platform::cons(*it, result);
  return result;
}

RC_GTEST_PROP(VectorModel, EveryBuildingRouteAgreesWithTheModel, (const std::vector<int>& model)) {
  const Int n = static_cast<Int>(model.size());
  RC_ASSERT(elementsOf(vectorOf(model)) == model);
  RC_ASSERT(elementsOf(platform::vector::fromList(platform::fromVector(model))) == model);
  // The stated length is an upper limit: -1 and 0 give an empty vector, and n + 1 and n + 2 give
  // just the n elements the list has.
  for (Int stated = -1; stated <= n + 2; ++stated) {
    const Vector<int> v = platform::vector::fromListN(stated, platform::fromVector(model));
    RC_ASSERT(elementsOf(v) == std::vector<int>(model.begin(), model.begin() + std::clamp<Int>(stated, 0, n)));
  }
  // As many pushes as the stated capacity, so the builder has no reason to grow and the capacity
  // is still n afterwards.
  VectorBuilder<int> known(n);
  for (int x : model) known.push(x);
  RC_ASSERT(known.capacity() == n);
  // freeze is called on an rvalue because it takes the contents out of the builder; `known` is not
  // used again.
  const Vector<int> v = std::move(known).freeze();
  RC_ASSERT(elementsOf(v) == model);
  RC_ASSERT(v.length() == n);
  for (Int i = 0; i < n; ++i) RC_ASSERT(v[i] == model[static_cast<std::size_t>(i)]);

  // Both upper ends are exclusive, hence the + 1. from may be n itself, which leaves 0 as the only
  // count, and from + count never passes n.
  const Int from = *rc::gen::inRange<Int>(0, n + 1);
  const Int count = *rc::gen::inRange<Int>(0, n - from + 1);
  const Vector<int> part = platform::vector::slice(from, count, v);
  RC_ASSERT(elementsOf(part) == std::vector<int>(model.begin() + from, model.begin() + from + count));
  // A slice as long as v has to start at 0 and so equals it; a shorter one differs in length. For
  // an empty model both sides are true.
  RC_ASSERT((part == v) == (count == n));

  const std::vector<int> other = *rc::gen::arbitrary<std::vector<int>>();
  RC_ASSERT((v == vectorOf(other)) == (model == other));
  // The order is that of std::vector: the first difference decides, and a proper prefix comes
  // before the longer one.
  RC_ASSERT((v <=> vectorOf(other)) == (model <=> other));
}

// A list of unknown length grows the capacity 0, 1, 2, then doubling; a stated capacity is
// allocated at once and doubles when exceeded.
TEST(Vector, BuildersGrowByTheStatedSteps) {
  VectorBuilder<int> growing;
  // Entry i is the capacity after i pushes; the capacity before the first push is put in here,
  // which makes 18 entries for 17 pushes.
  std::vector<Int> capacities{growing.capacity()};
  for (int i = 0; i < 17; ++i) {
    growing.push(i);
    capacities.push_back(growing.capacity());
  }
  // Growth happens on the push that finds the array full: the fifth goes from 4 to 8, the ninth
  // from 8 to 16, the seventeenth from 16 to 32.
  EXPECT_EQ(capacities, (std::vector<Int>{0, 1, 2, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32}));
  const Vector<int> v = std::move(growing).freeze();
  // The vector has the number of elements pushed, not the capacity of 32.
  EXPECT_EQ(v.length(), 17);
  EXPECT_EQ(v[16], 16);
  // Reading the builder after the move is intended: freeze leaves it with no elements and no
  // capacity.
  EXPECT_EQ(growing.length(), 0);
  EXPECT_EQ(growing.capacity(), 0);

  VectorBuilder<std::string> stated(3);
  EXPECT_EQ(stated.capacity(), 3);
  for (const char* s : {"a", "b", "c", "d"}) stated.push(s);
  // The fourth push doubles the stated 3 to 6; the steps 1, 2, 4 apply to a builder that started
  // from 0.
  EXPECT_EQ(stated.capacity(), 6);
  EXPECT_EQ(elementsOf(std::move(stated).freeze()), (std::vector<std::string>{"a", "b", "c", "d"}));
  expectErrorCall([] { VectorBuilder<int> negative(-1); }, "platform.VectorBuilder: negative capacity -1");
}

TEST(Vector, AStatedLengthStopsBeforeTheRestOfTheList) {
  // The list is endless, so the call returns only because it stops after four cells.
  EXPECT_EQ(elementsOf(platform::vector::fromListN(4, platform::repeat(7))), (std::vector<int>{7, 7, 7, 7}));
  // With exactly three elements before the failure, even a look at whether the list goes on after
  // the third would throw.
  EXPECT_EQ(elementsOf(platform::vector::fromListN(3, prefixThenFailure({1, 2, 3}))), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(platform::vector::fromListN(0, prefixThenFailure({1})).null());
}

TEST(Vector, SlicesShareTheArrayAndCheckTheirBounds) {
  const Vector<int> v = vectorOf(std::vector<int>{10, 11, 12, 13, 14});
  const Vector<int> copy = v;
  EXPECT_EQ(&copy[0], &v[0]);
  const Vector<int> middle = platform::vector::slice(1, 3, v);
  // Equal addresses show that the slice is a view into the array of v, starting one element in,
  // and not a copy.
  EXPECT_EQ(&middle[0], &v[1]);
  EXPECT_EQ(elementsOf(middle), (std::vector<int>{11, 12, 13}));
  // The offset counts from the start of the slice, not of the array: 1 in middle is 2 in v, which
  // holds 12.
  EXPECT_EQ(elementsOf(platform::vector::slice(1, 1, middle)), std::vector<int>{12});
  // A start equal to the length is allowed as long as the count is 0.
  EXPECT_EQ(platform::vector::slice(5, 0, v).length(), 0);
  // The shared array does hold an element there: middle[3] would be 14 and middle[-1] would be 10.
  // The check has to use the bounds of the slice.
  expectErrorCall([&] { (void)middle[3]; }, "platform.Vector.index: index 3 out of bounds for length 3");
  expectErrorCall([&] { (void)middle[-1]; }, "platform.Vector.index: index -1 out of bounds for length 3");
  // Start and count are valid by themselves, but 3 + 3 passes the length of 5.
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
  // At precedence 11, that of a function argument, the text gets parentheses; show above leaves
  // them out.
  platform::showsPrec(11, Vector<int>(), out);
  EXPECT_EQ(out, "(fromList [])");
  EXPECT_EQ(platform::length(v), 5);
  EXPECT_EQ(platform::maximum(v), 5);
  EXPECT_TRUE(platform::elem(4, v));
  EXPECT_EQ(platform::foldlP([](std::string acc, int x) { return acc + std::to_string(x); }, std::string(), v), "31415");
  // Elements are handled from last to first and appended to the text: 5, 51, 514, 5141, 51413.
  EXPECT_EQ(platform::foldrP([](int x, std::string acc) { return acc + std::to_string(x); }, std::string(), v), "51413");
  // At 4 the step returns without forcing the rest, so the last 1 and 5 do not count: 3 + 1 + 4 =
  // 8.
  EXPECT_EQ(platform::foldr([](int x, const Lazy<int>& rest) { return x == 4 ? 4 : x + rest.force(); }, 0, v), 8);

  using Ap = platform::Applicative<Vector_>;
  // Every element of the first vector meets every one of the second: `before` keeps the first
  // vector's element, so it appears three times in a row, and `then` keeps the second's.
  EXPECT_EQ(elementsOf(Ap::before(vectorOf(std::vector<int>{1, 2}), vectorOf(std::vector<int>{7, 8, 9}))),
            (std::vector<int>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(elementsOf(Ap::then(vectorOf(std::vector<int>{1, 2}), vectorOf(std::vector<int>{7, 8, 9}))),
            (std::vector<int>{7, 8, 9, 7, 8, 9}));
  EXPECT_EQ(elementsOf(Ap::pure(std::string("x"))), std::vector<std::string>{"x"});
  // The lengths x % 3 for 3, 1, 4, 1, 5 are 0, 1, 1, 1, 2, so the 3 leaves nothing behind and the
  // 5 gives 50 and 51.
  EXPECT_EQ(elementsOf(platform::bind(v, [](int x) { return platform::vector::generate(x % 3, [x](Int i) { return x * 10 + static_cast<int>(i); }); })),
            (std::vector<int>{10, 40, 10, 50, 51}));

  int calls = 0;
  const auto failing = [&](int x) {
    ++calls;
    return x == 4 ? Maybe<int>() : Maybe<int>(x);
  };
  EXPECT_EQ(platform::traverse(failing, v), Nothing);
  // The 4 is the third element; three calls show that the traversal stops at the first Nothing.
  EXPECT_EQ(calls, 3);
  // The slice holds 1 and 4, so a traversal that ran over the shared array would give more
  // elements.
  EXPECT_EQ(platform::traverse([](int x) { return Maybe<int>(-x); }, platform::vector::slice(1, 2, v)),
            Maybe<Vector<int>>(vectorOf(std::vector<int>{-1, -4})));
}

}  // namespace boxed_vector_test
