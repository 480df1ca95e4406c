// The child arrays: copying operations, the filler, bounds checks, folds and traversals.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "Daru/VovoRuz/Ezurezez/Array.hpp"

namespace array_test {

namespace A = Daru::VovoRuz::Ezurezez::Array;
using platform::Int;
using platform::Lazy;
using platform::List;

std::vector<int> elements(const A::Array<int>& a) { return platform::toVector(A::toList(a)); }

// The length passed is the list's own size, so no slot is left holding the filler.
A::Array<int> array(std::initializer_list<int> xs) { return A::fromList(static_cast<Int>(xs.size()), List<int>(xs)); }

// The same array feeds most of these calls, and reading it back near the end shows that none of
// them wrote to it.
TEST(Array, CopyingOperationsPlaceElementsAndLeaveTheirInput) {
  const A::Array<int> a = array({1, 2, 3});
  EXPECT_EQ(elements(A::insert(a, 0, 9)), (std::vector<int>{9, 1, 2, 3}));
  // An insertion index equal to the length is allowed and appends; the next test shows that 4 is
  // refused for this array.
  EXPECT_EQ(elements(A::insert(a, 3, 9)), (std::vector<int>{1, 2, 3, 9}));
  EXPECT_EQ(elements(A::delete_(a, 1)), (std::vector<int>{1, 3}));
  EXPECT_EQ(A::length(A::delete_(A::singleton(1), 0)), 0);
  EXPECT_EQ(elements(A::snoc(A::Array<int>(), 4)), (std::vector<int>{4}));
  EXPECT_EQ(elements(A::update(a, 2, 7)), (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(elements(A::updateWithP(a, 0, [](int x) { return x * 10; })), (std::vector<int>{10, 2, 3}));
  EXPECT_EQ(elements(A::pair(5, 6)), (std::vector<int>{5, 6}));
  EXPECT_EQ(elements(a), (std::vector<int>{1, 2, 3}));
  // Slot 0 already holds 1, yet update returns another array: the comparison is by identity and
  // not by content.
  EXPECT_FALSE(A::unsafeSameArray(a, A::update(a, 0, 1)));
  // Thawing and freezing without a copy keeps the same storage, so identity survives the round
  // trip.
  EXPECT_TRUE(A::unsafeSameArray(a, A::unsafeFreeze(A::unsafeThaw(a))));
}

// A call that returns normally is recorded with ADD_FAILURE, which lets the loop go on to the
// remaining rows. An exception of another type would leave the loop and fail the test.
TEST(Array, EveryCallersIndexIsChecked) {
  const A::Array<int> a = array({1, 2, 3});
  // Both arrays have length 3, so 3 is the first index out of range. The two copy rows start in
  // range and fail by their count: three elements from index 1 would read up to slot 3, and two
  // elements written from index 2 would reach slot 3.
  const A::MArray<int> ma = A::new_<int>(3, 0);
  const struct {
    const char* message;
    std::function<void()> call;
  } cases[] = {
      {"Daru.VovoRuz.Ezurezez.Array.index: index out of range", [&] { A::index(a, 3); }},
      {"Daru.VovoRuz.Ezurezez.Array.index: index out of range", [&] { A::index(a, -1); }},
      {"Daru.VovoRuz.Ezurezez.Array.insert: index out of range", [&] { A::insert(a, 4, 0); }},
      {"Daru.VovoRuz.Ezurezez.Array.delete: index out of range", [&] { A::delete_(a, 3); }},
      {"Daru.VovoRuz.Ezurezez.Array.update: index out of range", [&] { A::update(a, -1, 0); }},
      {"Daru.VovoRuz.Ezurezez.Array.read: index out of range", [&] { A::read(ma, 3); }},
      {"Daru.VovoRuz.Ezurezez.Array.write: index out of range", [&] { A::write(ma, 3, 0); }},
      {"Daru.VovoRuz.Ezurezez.Array.copy: index out of range", [&] { A::copy(a, 1, ma, 0, 3); }},
      {"Daru.VovoRuz.Ezurezez.Array.copyM: index out of range", [&] { A::copyM(ma, 0, ma, 2, 2); }},
      {"Daru.VovoRuz.Ezurezez.Array.thaw: index out of range", [&] { A::thaw(a, 2, -1); }},
      {"Daru.VovoRuz.Ezurezez.Array.shrink: index out of range", [&] { A::shrink(ma, 4); }},
      {"Daru.VovoRuz.Ezurezez.Array.new_: negative length", [&] { A::new_<int>(-1); }},
      {"Daru.VovoRuz.Ezurezez.Array.fromList: list longer than the length", [&] { A::fromList(2, List<int>{1, 2, 3}); }},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.message;
    } catch (const platform::ErrorCall& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(Array, ALengthWhoseByteSizeOverflowsIsRefusedBeforeAnythingIsWritten) {
  // 2^62 ints take 2^64 bytes: the size wraps around unless it is checked.
  EXPECT_THROW(A::new_<int>(Int{1} << 62, 0), std::bad_alloc);
}

TEST(Array, TheFillerFailsWhenReadAndIsCopiedAsTheFiller) {
  // Two listed elements for a length of 3 leave slot 2 with the filler.
  const A::Array<int> short3 = A::fromList(3, List<int>{1, 2});
  EXPECT_EQ(A::index(short3, 1), 2);
  try {
    A::index(short3, 2);
    FAIL() << "no error";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Daru.VovoRuz.Ezurezez.Array: Undefined element");
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].function, "error");
    EXPECT_EQ(e.callStack()[0].module, "Daru.VovoRuz.Ezurezez.Array");
  }
  // The copy carries the filler over without evaluating it, so this call succeeds and the error
  // appears only when slot 2 of the copy is read.
  const A::Array<int> copied = A::update(short3, 0, 5);
  EXPECT_EQ(A::index(copied, 0), 5);
  EXPECT_THROW(A::index(copied, 2), platform::ErrorCall);

  const A::MArray<int> ma = A::new_<int>(2);
  // The 8 is there to be overwritten: the copy moves slots 1 and 2 of short3, a 2 and the filler,
  // into slots 0 and 1.
  A::write(ma, 1, 8);
  A::copy(short3, 1, ma, 0, 2);  // slot 1 gets the filler back
  EXPECT_EQ(A::read(ma, 0), 2);
  EXPECT_THROW(A::read(ma, 1), platform::ErrorCall);
  // Writing a real element makes the slot readable again; otherwise listing the elements would
  // meet the filler.
  A::write(ma, 1, 9);
  EXPECT_EQ(elements(A::unsafeFreeze(ma)), (std::vector<int>{2, 9}));
}

TEST(Array, FillingStepsWriteInPlace) {
  const A::MArray<int> ma = A::thaw(array({1, 2, 3, 4}), 0, 4);
  // Slots 0 to 2 hold 1, 2, 3 and land in slots 1 to 3, giving 1, 1, 2, 3. An element-by-element
  // forward copy would spread the first 1 over the whole array.
  A::copyM(ma, 0, ma, 1, 3);  // overlapping, as memmove
  // A clone is frozen here, so that ma can still be changed by the steps that follow.
  EXPECT_EQ(elements(A::unsafeFreeze(A::cloneM(ma, 0, 4))), (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(A::lengthM(A::shrink(ma, 2)), 2);
  // The result of shrink was not kept, so the two elements seen here show that ma itself became
  // shorter.
  EXPECT_EQ(elements(A::run([&] { return ma; })), (std::vector<int>{1, 1}));
  const A::Array<int> frozen = A::unsafeFreeze(ma);
  // This writes into the frozen array without copying it, so whoever holds the same array sees the
  // 7.
  A::unsafeUpdateM(frozen, 0, 7);
  EXPECT_EQ(A::indexM(frozen, 0), 7);
  EXPECT_EQ(elements(A::unsafeFreeze(A::new_<int>(2, 4))), (std::vector<int>{4, 4}));
}

TEST(Array, FoldsNestAndDemandAsDocumented) {
  const A::Array<int> a = array({1, 2, 3});
  const Lazy<int> failing = Lazy<int>::defer([]() -> int { throw std::runtime_error("z"); });
  const auto minus = [](const Lazy<int>& acc, int x) { return acc.force() - x; };
  // The left fold computes ((0 - 1) - 2) - 3 = -6; the right fold below computes 1 - (2 - (3 - 0))
  // = 2.
  EXPECT_EQ(A::foldl(minus, 0, a), -6);
  EXPECT_EQ(A::foldr([](int x, const Lazy<int>& rest) { return x - rest.force(); }, 0, a), 2);
  // These two forms pass the accumulator as a plain int. It goes 0, 1, 12, 123 from the left and
  // 0, 3, 32, 321 from the right.
  EXPECT_EQ(A::foldlP([](int acc, int x) { return acc * 10 + x; }, 0, a), 123);
  EXPECT_EQ(A::foldrP([](int x, int acc) { return acc * 10 + x; }, 0, a), 321);
  // A step that ignores its accumulator never forces the failing start value, so nothing is
  // thrown. The outermost step of a left fold sees the last element, that of a right fold the
  // first.
  EXPECT_EQ(A::foldl([](const Lazy<int>&, int x) { return x; }, failing, a), 3);
  EXPECT_EQ(A::foldr([](int x, const Lazy<int>&) { return x; }, failing, a), 1);
  EXPECT_EQ(A::foldMap([](int x) { return std::to_string(x); }, a), "123");
  EXPECT_EQ(A::foldMap([](int x) { return std::to_string(x); }, A::Array<int>()), "");

  EXPECT_TRUE(A::all([](int x) { return x > 0; }, a));
  int tested = 0;
  // The test passes for 1 and fails for 2, and the 3 is not looked at, which gives two calls.
  EXPECT_FALSE(A::all([&tested](int x) { return ++tested, x < 2; }, a));
  EXPECT_EQ(tested, 2);
  int related = 0;
  const auto rel = [&related](int x, int y) { return ++related, x == y; };
  EXPECT_TRUE(A::sameArray1(rel, A::Array<int>(), A::Array<int>()));
  // Lengths 3 and 2 already decide the answer, so the relation is not called; the counter checked
  // next stays 0.
  EXPECT_FALSE(A::sameArray1(rel, a, A::pair(1, 2)));
  EXPECT_EQ(related, 0);
  EXPECT_TRUE(A::sameArray1(rel, a, array({1, 2, 3})));
}

TEST(Array, MapDefersAndMapPrimeEvaluatesInOrder) {
  const A::Array<int> a = array({1, 2});
  std::vector<int> calls;
  const auto lazy = A::map([&calls](int x) { return calls.push_back(x), x * 2; }, a);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(A::index(lazy, 1).force(), 4);
  // Forcing slot 1 ran the function for the element 2 alone; slot 0 is still deferred.
  EXPECT_EQ(calls, (std::vector<int>{2}));
  const auto strict = A::mapP([&calls](int x) { return calls.push_back(x), x * 2; }, a);
  // The leading 2 remains from the deferred map above; mapP then added 1 and 2 before it returned.
  EXPECT_EQ(calls, (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(elements(strict), (std::vector<int>{2, 4}));

  const A::Array<Lazy<int>> deferred = A::fromList(1, List<Lazy<int>>{Lazy<int>::defer([] { return 5; })});
  // indexH hands the element over as it is stored. It is checked before index, because index
  // returns the element evaluated.
  EXPECT_FALSE(A::indexH(deferred, 0).isEvaluated());
  EXPECT_TRUE(A::index(deferred, 0).isEvaluated());
}

TEST(Array, TraverseRunsEffectsInIndexOrder) {
  using Logged = std::pair<std::string, int>;
  // A pair of a log and a value serves as the effect: the logs are joined in the order of the
  // elements, so "123" shows the order. An empty array gives the empty log.
  const auto step = [](int x) { return Logged{std::to_string(x), x * 10}; };
  const auto [log, result] = A::traverse(step, array({1, 2, 3}));
  EXPECT_EQ(log, "123");
  EXPECT_EQ(elements(result), (std::vector<int>{10, 20, 30}));
  const auto [emptyLog, empty] = A::traverse(step, A::Array<int>());
  EXPECT_EQ(emptyLog, "");
  EXPECT_EQ(A::length(empty), 0);
  // One empty Maybe, here for the element 2, makes the whole result empty.
  EXPECT_FALSE(A::traverseP([](int x) { return x == 2 ? platform::Maybe<int>() : platform::Maybe<int>(x); }, array({1, 2})));
  // No call after an effect that decides alone.
  std::vector<int> seen;
  const auto belowThree = [&seen](int x) { return seen.push_back(x), x < 3 ? platform::Maybe<int>(x) : platform::Maybe<int>(); };
  // The 1 passes and the 3 yields an empty Maybe, so 2 and 4 are never given to the function.
  EXPECT_FALSE(A::traverse(belowThree, array({1, 3, 2, 4})));
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  seen.clear();
  // Here the first element already decides, and traverseP leaves the 1 untouched.
  EXPECT_FALSE(A::traverseP(belowThree, array({5, 1})));
  EXPECT_EQ(seen, (std::vector<int>{5}));
  std::vector<int> order;
  EXPECT_EQ(elements(A::traverseIO([&order](int x) { return order.push_back(x), x + 1; }, array({3, 4}))), (std::vector<int>{4, 5}));
  EXPECT_EQ(order, (std::vector<int>{3, 4}));
}

}  // namespace array_test
