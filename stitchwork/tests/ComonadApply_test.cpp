// Apply records of the comonad transformers and of co-Kleisli arrows: environments and positions
// combined first on the left, values read at the same position or trace, and the inner functor
// reached only through its fmap and `ap`.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Recording.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Support.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"

namespace stitchwork_test::comonad_apply_test {

namespace C = Stitchwork::Functor::Bind::Class;
using Control::Cofocus::Trans::Env::EnvT;
using Control::Cofocus::Trans::Store::StoreT;
using platform::Identity;
using platform::List;

// The environment and the wrapped value combine separately: texts join left first, and values go
// through the inner functor's `ap`, whose steps the log shows.
TEST(EnvTApply, EnvironmentsFirstOnTheLeftInnerValuesThroughTheInnerAp) {
  using E = EnvT<std::string, Rec_<2>, int>;
  const E a{"a", Rec<int>{1, {"x"}}};
  const E b{"b", Rec<int>{2, {"y"}}};
  const EnvT<std::string, Rec_<2>, std::function<int(int)>> f{"f", Rec<std::function<int(int)>>{[](int x) { return x * 10; }, {"h"}}};

  // The function operand stands on the left, so its environment comes first: "f" and "b" give
  // "fb". Its function turns 2 into 20.
  const auto applied = C::ap(f, b);
  EXPECT_EQ(applied.environment, "fb");
  EXPECT_EQ(applied.lowered.value, 20);
  EXPECT_EQ(applied.lowered.log, (Log{"h", "y", "ap"}));

  // Dropping a's value keeps its environment and its effects: "a" is still in front, and "x" is
  // still the first log entry.
  const auto kept = C::then(a, b);
  EXPECT_EQ(kept.environment, "ab");
  EXPECT_EQ(kept.lowered.value, 2);
  EXPECT_EQ(kept.lowered.log, (Log{"x", "fmap", "y", "ap"}));
  const auto first = C::before(a, b);
  EXPECT_EQ(first.environment, "ab");
  EXPECT_EQ(first.lowered.value, 1);
  EXPECT_EQ(first.lowered.log, (Log{"x", "fmap", "y", "ap"}));
  const auto both = C::liftF2(pairUp, a, b);
  EXPECT_EQ(both.environment, "ab");
  EXPECT_EQ(both.lowered.value, (std::pair{1, 2}));
  EXPECT_EQ(both.lowered.log, (Log{"x", "fmap", "y", "ap"}));

  // List environments: the first's list followed by the second's.
  using EL = EnvT<List<int>, platform::List_, int>;
  // The left wrapped list {5, 6} adds only its length, so 7 appears twice. The environments are
  // simply joined and are not multiplied in the same way.
  const auto joined = C::then(EL{listOf<int>({1}), listOf<int>({5, 6})}, EL{listOf<int>({2, 3}), listOf<int>({7})});
  EXPECT_EQ(platform::toVector(joined.environment), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(platform::toVector(joined.lowered), (std::vector<int>{7, 7}));
}

// A store over a recording functor whose functions read a text position.
using Fn = std::function<std::string(std::string)>;
using Store = StoreT<std::string, Rec_<2>, std::string>;

TEST(StoreTApply, PositionsFirstOnTheLeftValuesReadAtTheSamePosition) {
  // Both counters are captured by reference, so the count survives however often the stored
  // functions are copied. They show whether a dropped side was ever read.
  int leftCalls = 0;
  int rightCalls = 0;
  const Store a{Rec<Fn>{[&leftCalls](const std::string& p) { ++leftCalls; return "L@" + p; }, {"x"}}, "p"};
  const Store b{Rec<Fn>{[&rightCalls](const std::string& p) { ++rightCalls; return "R@" + p; }, {"y"}}, "q"};

  // Two passes of fmap (the mapping, then the pointwise reading), then the inner `ap`.
  const auto kept = C::then(a, b);
  // The joined position "pq" is only stored. The reading below passes its own position, "s", to
  // the accessor.
  EXPECT_EQ(kept.position, "pq");
  EXPECT_EQ(kept.accessor.log, (Log{"x", "fmap", "fmap", "y", "ap"}));
  EXPECT_EQ(kept.accessor.value("s"), "R@s");
  // a's effects are in the log above, yet its function was not called: reading the result needs
  // only b's value.
  EXPECT_EQ(leftCalls, 0);

  // The reading in the `then` check has already called b's function once, so the count is cleared
  // before checking that `before` leaves it alone.
  rightCalls = 0;
  const auto first = C::before(a, b);
  EXPECT_EQ(first.position, "pq");
  EXPECT_EQ(first.accessor.value("s"), "L@s");
  EXPECT_EQ(rightCalls, 0);

  const auto both = C::liftF2([](const std::string& l, const std::string& r) { return l + "," + r; }, a, b);
  EXPECT_EQ(both.position, "pq");
  // Both functions get the same "t". Neither sees its own store's position, "p" or "q".
  EXPECT_EQ(both.accessor.value("t"), "L@t,R@t");
  EXPECT_EQ(both.accessor.log, (Log{"x", "fmap", "fmap", "y", "ap"}));

  using FnF = std::function<std::function<std::string(std::string)>(std::string)>;
  // The accessor gives a function for each position, and that function adds the position it was
  // made at, so the result shows where each side was read.
  const StoreT<std::string, Rec_<2>, std::function<std::string(std::string)>> ff{
      Rec<FnF>{[](const std::string& p) { return [p](const std::string& v) { return v + "<-" + p; }; }, {"f"}}, "f"};
  const auto applied = C::ap(ff, b);
  EXPECT_EQ(applied.position, "fq");
  // At "u", b gives "R@u" and ff gives a function that appends "<-u".
  EXPECT_EQ(applied.accessor.value("u"), "R@u<-u");
}

TEST(TracedTApply, BothSidesReadAtTheSameTraceTracesNotCombined) {
  using M = std::string;
  using Tr = Control::Cofocus::Trans::Traced::TracedT_<M, Rec_<2>>;
  using Traced = Rec<std::function<int(M)>>;
  // A traced value here is just a Rec of functions with no wrapper type of its own, so the calls
  // below name the record Tr explicitly. The factor of 100 keeps the two sides apart.
  const Traced a{[](const M& m) { return static_cast<int>(m.size()); }, {"x"}};
  const Traced b{[](const M& m) { return static_cast<int>(m.size()) * 100; }, {"y"}};
  const auto both = C::liftF2<Tr>(pairUp, a, b);
  // Both sides measure the same three-letter trace: 3 from a and 3 * 100 from b.
  EXPECT_EQ(both.value("abc"), (std::pair{3, 300}));
  EXPECT_EQ(both.log, (Log{"x", "fmap", "fmap", "y", "ap"}));
  EXPECT_EQ(C::then<Tr>(a, b).value("ab"), 200);
  EXPECT_EQ(C::before<Tr>(a, b).value("ab"), 2);
  // The side whose values are dropped is combined, but its functions are never called.
  const Traced failing{[](const M&) -> int { throw std::runtime_error("never called"); }, {"z"}};
  // The throwing function turns a needless read into a test failure, so no counter is needed here.
  EXPECT_EQ(C::then<Tr>(failing, b).value("ab"), 200);
  EXPECT_EQ(C::before<Tr>(a, failing).value("ab"), 2);
  // The effects of the dropped side still run: "z" stands in the log although its function is
  // never called.
  EXPECT_EQ(C::before<Tr>(a, failing).log, (Log{"x", "fmap", "fmap", "z", "ap"}));
  const Rec<std::function<std::function<int(int)>(M)>> ff{[](const M& m) { return [m](int v) { return v + static_cast<int>(m.size()); }; }, {"f"}};
  // The trace has four letters, so b gives 400 and the function from ff adds 4.
  EXPECT_EQ(C::ap<Tr>(ff, b).value("abcd"), 404);
}

// An arrow consumes a whole list, so combining two arrows means handing the same list to both and
// joining their two results.
TEST(CokleisliApply, BothArrowsReadTheSameWholeStructure) {
  using Arrow = Control::Cofocus::Cokleisli<platform::List_, int, int>;
  const auto sum = [](const List<int>& xs) {
    int total = 0;
    for (int x : platform::toVector(xs)) total += x;
    return total;
  };
  const Arrow total{sum};
  const Arrow count{[](const List<int>& xs) { return static_cast<int>(platform::toVector(xs).size()); }};
  // As the dropped operand, this arrow would end the test with an exception if it were run at all.
  const Arrow failing{[](const List<int>&) -> int { throw std::runtime_error("never called"); }};
  const List<int> xs = listOf<int>({1, 2, 3});
  EXPECT_EQ(C::liftF2(pairUp, total, count)(xs), (std::pair{6, 3}));
  EXPECT_EQ(C::then(failing, count)(xs), 3);
  EXPECT_EQ(C::before(total, failing)(xs), 6);
  // The size is captured by value because the returned function is used after the call that
  // received ys has ended.
  const Control::Cofocus::Cokleisli<platform::List_, int, std::function<int(int)>> scale{
      [](const List<int>& ys) { return std::function<int(int)>([n = static_cast<int>(platform::toVector(ys).size())](int v) { return v * n; }); }};
  // scale sees three elements and gives "times 3"; total gives 1 + 2 + 3 = 6, so the result is 18.
  EXPECT_EQ(C::ap(scale, total)(xs), 18);
}

}  // namespace stitchwork_test::comonad_apply_test
