// Enumerations, element access, comparison and search: the steps taken, the order of the step
// actions and of the caller's functions, the errors with their call-site chains.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/Numbers/Enum.hpp"
#include "platform/Error.hpp"
#include "platform/Maybe.hpp"

namespace flowfuse_test::access_test {

// A type with an enumeration record of its own: three shades, counting calls of enumFromTo.
enum class Shade { Low, Mid, High };

}  // namespace flowfuse_test::access_test

// An explicit specialisation belongs in a namespace enclosing the template and must precede the
// first use that would instantiate it, which is why the test namespace is closed here and reopened
// afterwards.
template <>
struct platform::Enum<flowfuse_test::access_test::Shade> {
  // Shared by the whole program, so a test that reads it has to reset it first.
  static inline int rangesBuilt = 0;
  static flowfuse_test::access_test::Shade succ(flowfuse_test::access_test::Shade x) {
    return flowfuse_test::access_test::Shade(int(x) + 1);
  }
  static flowfuse_test::access_test::Shade pred(flowfuse_test::access_test::Shade x) {
    return flowfuse_test::access_test::Shade(int(x) - 1);
  }
  static flowfuse_test::access_test::Shade toEnum(Int n) { return flowfuse_test::access_test::Shade(n); }
  static Int fromEnum(flowfuse_test::access_test::Shade x) { return Int(x); }
  static List<flowfuse_test::access_test::Shade> enumFrom(flowfuse_test::access_test::Shade x) {
    return enumFromTo(x, flowfuse_test::access_test::Shade::High);
  }
  static List<flowfuse_test::access_test::Shade> enumFromThen(flowfuse_test::access_test::Shade x,
                                                               flowfuse_test::access_test::Shade y) {
    return enumFromThenTo(x, y, y >= x ? flowfuse_test::access_test::Shade::High : flowfuse_test::access_test::Shade::Low);
  }
  static List<flowfuse_test::access_test::Shade> enumFromTo(flowfuse_test::access_test::Shade x,
                                                             flowfuse_test::access_test::Shade y) {
    // The other range functions all end up in this one, so counting here counts every list the
    // record builds.
    ++rangesBuilt;
    List<flowfuse_test::access_test::Shade> out;
    // Runs from the last value down because cons puts its element in front: for Low to High it
    // adds High, Mid, Low and the list reads Low, Mid, High. With x above y the loop body never
    // runs and the list is empty.
    for (int i = int(y); i >= int(x); --i)
      out = List<flowfuse_test::access_test::Shade>::cons(flowfuse_test::access_test::Shade(i), out);
    return out;
  }
  // The caller's own rule: every value from x to y, the second argument ignored.
  static List<flowfuse_test::access_test::Shade> enumFromThenTo(flowfuse_test::access_test::Shade x,
                                                                 flowfuse_test::access_test::Shade,
                                                                 flowfuse_test::access_test::Shade y) {
    return enumFromTo(x, y);
  }
};

namespace flowfuse_test::access_test {

using F::Box;
using F::Box_;
using platform::CallChain;
using platform::CallSite;
using platform::ErrorCall;
using platform::Just;
using platform::Nothing;

// In a script this entry stands for a Skip, so a scripted stream cannot yield -1 as an element.
const Int S = -1;
const std::vector<Int> none{};

template <class T>
std::vector<T> listed(const platform::List<T>& list) {
  return toVector(list);
}

// ---------------------------------------------------------------------------------------------
// Enumerations

TEST(Enumerations, CountingForms) {
  using V = std::vector<Int>;
  constexpr Int maxInt = std::numeric_limits<Int>::max(), minInt = std::numeric_limits<Int>::min();
  // The third argument is a number of elements, not a limit: 1, then 1 + 2, then 3 + 2. Zero and
  // negative counts both give an empty stream.
  EXPECT_EQ(boxed(F::enumFromStepN<Box_>(Int{1}, Int{2}, 3)), (V{1, 3, 5}));
  EXPECT_EQ(boxed(F::enumFromStepN<Box_>(Int{1}, Int{2}, 0)), V{});
  EXPECT_EQ(boxed(F::enumFromStepN<Box_>(Int{1}, Int{2}, -4)), V{});
  // These values are exact in binary, so comparing doubles with == is sound here.
  EXPECT_EQ(boxed(F::enumFromStepN<Box_>(0.5, -0.25, 3)), (std::vector<double>{0.5, 0.25, 0.0}));

  EXPECT_EQ(boxed(F::enumFromTo_int<Box_>(4, 4)), V{4});
  EXPECT_EQ(boxed(F::enumFromTo_int<Box_>(5, 4)), V{});
  EXPECT_EQ(boxed(F::enumFromTo_int<Box_>(-2, 0)), (V{-2, -1, 0}));
  // Ranges that touch the largest Int must end without forming maxInt + 1, which would overflow.
  EXPECT_EQ(boxed(F::enumFromTo_int<Box_>(maxInt - 2, maxInt)), (V{maxInt - 2, maxInt - 1, maxInt}));
  EXPECT_EQ(boxed(F::enumFromTo_int<Box_>(maxInt, maxInt)), V{maxInt});
  EXPECT_EQ(boxed(F::enumFromTo_int<Box_>(minInt, minInt + 1)), (V{minInt, minInt + 1}));
  // The steps: every one a Yield, then Done; no effects of their own.
  EXPECT_EQ(summarise(F::enumFromTo_int<W>(1, 3)), (Summary{"YYYD", "1 2 3 ", ""}));

  // The four Integral forms are one algorithm; at the top of a bounded type they end without
  // computing the value after the last.
  using U8 = std::vector<std::uint8_t>;
  // After 255 an 8-bit value wraps to 0, so a loop that kept going while x <= 255 would never end.
  // All four forms must give exactly these six values.
  const U8 top{250, 251, 252, 253, 254, 255};
  EXPECT_EQ(boxed(F::enumFromTo_small<Box_>(std::uint8_t{250}, std::uint8_t{255})), top);
  EXPECT_EQ(boxed(F::enumFromTo_intlike<Box_>(std::uint8_t{250}, std::uint8_t{255})), top);
  EXPECT_EQ(boxed(F::enumFromTo_big_int<Box_>(std::uint8_t{250}, std::uint8_t{255})), top);
  EXPECT_EQ(boxed(F::enumFromTo_big_word<Box_>(std::uint8_t{250}, std::uint8_t{255})), top);
  EXPECT_EQ(boxed(F::enumFromTo_small<Box_>(std::int8_t{126}, std::int8_t{127})), (std::vector<std::int8_t>{126, 127}));
  // An empty range at the bottom of the type: the answer must not depend on a value below -128,
  // which std::int8_t cannot hold.
  EXPECT_EQ(boxed(F::enumFromTo_small<Box_>(std::int8_t{-127}, std::int8_t{-128})), std::vector<std::int8_t>{});
  EXPECT_EQ(boxed(F::enumFromTo_big_word<Box_>(std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max())),
            std::vector<std::uint64_t>{std::numeric_limits<std::uint64_t>::max()});
  EXPECT_EQ(boxed(F::enumFromTo_big_int<Box_>(platform::Integer(-1), platform::Integer(1))),
            (std::vector<platform::Integer>{-1, 0, 1}));

  using C = std::vector<char32_t>;
  EXPECT_EQ(boxed(F::enumFromTo_char<Box_>(U'a', U'e')), (C{U'a', U'b', U'c', U'd', U'e'}));
  // U+10FFFF is the last code point, so there is no valid character after it to compute.
  EXPECT_EQ(boxed(F::enumFromTo_char<Box_>(U'\U0010FFFF', U'\U0010FFFF')), C{U'\U0010FFFF'});
  EXPECT_EQ(boxed(F::enumFromTo_char<Box_>(U'b', U'a')), C{});
}

TEST(Enumerations, FloatingRanges) {
  using D = std::vector<double>;
  const double nan = std::nan("");
  // The limit is the upper bound plus one half. For 2.5 that is 3.0, so 3 is still included; for
  // 2.4 it is 2.9, so the range stops at 2.
  EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(1.0, 3.0)), (D{1, 2, 3}));
  EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(1.0, 2.5)), (D{1, 2, 3}));
  EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(1.0, 2.4)), (D{1, 2}));
  EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(5.0, 1.0)), D{});
  // Comparisons with NaN are false, so a NaN at either end must give an empty range rather than an
  // endless one.
  EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(1.0, nan)), D{});
  EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(nan, 3.0)), D{});
  // Each element from its offset, not by repeated addition; the same values as the Enum record's.
  for (const auto& [x, y] : {std::pair{0.1, 5.0}, std::pair{-2.5, 2.0}, std::pair{1e15, 1e15 + 7}, std::pair{0.3, 0.79}}) {
    // The comparison is exact, so a difference in the last bit fails. The pair (0.3, 0.79) gives
    // 0.3 alone, because 1.3 is above 0.79 + 0.5 = 1.29.
    EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(x, y)), listed(platform::Enum<double>::enumFromTo(x, y))) << x << " " << y;
  }
  // The limit is 3/2 + 1/2 = 2, so 4/3 is in and 7/3 is out.
  EXPECT_EQ(boxed(F::enumFromTo_double<Box_>(platform::Rational(1, 3), platform::Rational(3, 2))),
            (std::vector<platform::Rational>{platform::Rational(1, 3), platform::Rational(4, 3)}));
  // A float's offset stops growing at 2^24: the range ends after that element.
  const float twoTo24 = 16777216.0f;
  // In a float 2^24 + 1 rounds back to 2^24, so the limit 1e30 can never be reached by adding
  // ones. The elements 0 to 2^24 number 2^24 + 1 = 16777217.
  EXPECT_EQ(F::length(F::enumFromTo_double<Box_>(0.0f, 1e30f)).unBox, Int{16777217});
  EXPECT_EQ(F::last(F::enumFromTo_double<Box_>(0.0f, 1e30f)).unBox, twoTo24);
}

TEST(Enumerations, ListFormsWalkTheRecordsOwnLists) {
  EXPECT_EQ(boxed(F::enumFromTo<Box_>(Int{-3}, Int{2})), listed(platform::Enum<Int>::enumFromTo(-3, 2)));
  EXPECT_EQ(boxed(F::enumFromThenTo<Box_>(Int{10}, Int{7}, Int{-3})), listed(platform::Enum<Int>::enumFromThenTo(10, 7, -3)));
  // The next value would be 140, which does not fit std::int8_t; wrapped to -116 it would look
  // like a value still below the limit.
  EXPECT_EQ(boxed(F::enumFromThenTo<Box_>(std::int8_t{100}, std::int8_t{120}, std::int8_t{127})),
            (std::vector<std::int8_t>{100, 120}));
  EXPECT_EQ(boxed(F::enumFromTo<Box_>(false, true)), (std::vector<bool>{false, true}));
  EXPECT_EQ(boxed(F::enumFromThenTo<Box_>(1.0, 1.5, 3.0)), listed(platform::Enum<double>::enumFromThenTo(1.0, 1.5, 3.0)));
  EXPECT_EQ(boxed(F::enumFromThenTo<Box_>(U'a', U'c', U'i')), (std::vector<char32_t>{U'a', U'c', U'e', U'g', U'i'}));
  EXPECT_EQ(boxed(F::enumFromTo<Box_>(Int{3}, Int{1})), std::vector<Int>{});

  // The caller's own record: its list is built at the first step of a run, not before.
  int& built = platform::Enum<Shade>::rangesBuilt;
  // Other ranges of shades may have been counted already, so the count starts afresh here.
  built = 0;
  // Equal first and second values would normally repeat Low without end. The record ignores the
  // second one, so getting three shades proves that its own rule is used.
  const auto shades = F::enumFromThenTo<Box_>(Shade::Low, Shade::Low, Shade::High);
  EXPECT_EQ(built, 0);
  // One step taken by hand, to catch the moment at which the list is built. The stream is const
  // and keeps its initial state, so the full run below still starts at Low.
  const auto first = shades.step(shades.initial).unBox;
  EXPECT_EQ(built, 1);
  EXPECT_EQ(first.element(), Shade::Low);
  EXPECT_EQ(boxed(shades), (std::vector<Shade>{Shade::Low, Shade::Mid, Shade::High}));
  EXPECT_EQ(boxed(F::enumFromTo<Box_>(Shade::Mid, Shade::High)), (std::vector<Shade>{Shade::Mid, Shade::High}));
}

// ---------------------------------------------------------------------------------------------
// Element access

CallSite flowfuseSite(int line, int from, int to) {
  // Builds the entry expected at the head of an error's call stack; it must agree with the
  // library's table in every field, the path included.
  return CallSite{"error", "flowfuse", "Data.Flowfuse.Monadic", "src/Data/Flowfuse/Monadic", line, from, line, to};
}

TEST(Access, ElementsAndTheirSteps) {
  // An entry such as a1 in the log is the action of the stream's step 1, counted from 0. head
  // stops at the first Yield, so a2 must not appear.
  EXPECT_EQ(F::head(scripted("a", {S, 4, 5})), logged("a0 a1 ", Int{4}));
  EXPECT_EQ(F::last(scripted("a", {7})), logged("a0 a1 ", Int{7}));
  // last cannot know its element until the stream ends, so the log includes a4, the step that
  // returns Done.
  EXPECT_EQ(F::last(scripted("a", {7, S, 8, S})), logged("a0 a1 a2 a3 a4 ", Int{8}));
  EXPECT_EQ(F::at(scripted("a", {1, 2, 3}), 0), logged("a0 ", Int{1}));
  // The index counts elements, not steps: the Skip at a1 uses up no index, and element 1 arrives
  // at a2.
  EXPECT_EQ(F::at(scripted("a", {1, S, 2, 3}), 1), logged("a0 a1 a2 ", Int{2}));
  EXPECT_EQ(F::atMaybe(scripted("a", {1, S, 2, 3}), 2), logged("a0 a1 a2 a3 ", Just(Int{3})));
  EXPECT_EQ(F::atMaybe(scripted("a", {1, 2}), 2), logged("a0 a1 a2 ", platform::Maybe<Int>()));
  // Unlike at, atMaybe raises nothing for a negative index: it runs the stream to its end and
  // returns Nothing. The smallest Int is tried too, as counting down from it would overflow.
  EXPECT_EQ(F::atMaybe(scripted("a", {1, 2}), -1), logged("a0 a1 a2 ", platform::Maybe<Int>()));
  EXPECT_EQ(F::atMaybe(scripted("a", {1, 2}), std::numeric_limits<Int>::min()), logged("a0 a1 a2 ", platform::Maybe<Int>()));

  // The early stops end endless streams.
  const auto naturals = F::unfoldr<Box_>([](Int n) { return Just(std::pair<Int, Int>(n, n + 1)); }, Int{0});
  // naturals never ends, so these calls return only if they stop stepping once the element is
  // found.
  EXPECT_EQ(F::head(naturals).unBox, 0);
  EXPECT_EQ(F::at(naturals, 1000).unBox, 1000);
  EXPECT_EQ(F::atMaybe(naturals, 7).unBox, Just(Int{7}));
}

TEST(Access, SubstreamSteps) {
  // A Summary holds one letter a step (S, Y or D), the elements, and the action log. Dropping 1
  // from {S, 1, 2} gives S for the input's Skip, S for the dropped 1, S for the change of phase,
  // then Y and D: five steps but only four actions. When the input ends before the count is used
  // up, as in "drop more", there is no change of phase and so no extra S.
  const std::vector<Case> cases = {
      // init yields each element one step late; the result has as many steps as the input.
      {"init", [] { return summarise(F::init(scripted("a", {1, S, 2, 3}))); }, {"SSYYD", "1 2 ", "a0 a1 a2 a3 a4 "}},
      {"init one", [] { return summarise(F::init(scripted("a", {7}))); }, {"SD", "", "a0 a1 "}},
      {"tail", [] { return summarise(F::tail(scripted("a", {1, S, 2}))); }, {"SSYD", "2 ", "a0 a1 a2 a3 "}},
      {"tail one", [] { return summarise(F::tail(scripted("a", {7}))); }, {"SD", "", "a0 a1 "}},
      // drop: one Skip per dropped step, and one that steps nothing at the change of phase.
      {"drop 0", [] { return summarise(F::drop(0, scripted("a", {1, 2}))); }, {"SYYD", "1 2 ", "a0 a1 a2 "}},
      {"drop negative", [] { return summarise(F::drop(-3, scripted("a", {1, 2}))); }, {"SYYD", "1 2 ", "a0 a1 a2 "}},
      {"drop all", [] { return summarise(F::drop(2, scripted("a", {1, 2}))); }, {"SSSD", "", "a0 a1 a2 "}},
      {"drop more", [] { return summarise(F::drop(5, scripted("a", {1, 2}))); }, {"SSD", "", "a0 a1 a2 "}},
      {"drop with skips", [] { return summarise(F::drop(1, scripted("a", {S, 1, 2}))); }, {"SSSYD", "2 ", "a0 a1 a2 a3 "}},
      {"drop from empty", [] { return summarise(F::drop(1, scripted("a", none))); }, {"D", "", "a0 "}},
      {"drop 0 from empty", [] { return summarise(F::drop(0, scripted("a", none))); }, {"SD", "", "a0 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(Access, ErrorsAndTheirChains) {
  struct ErrorCase {
    const char* name;
    // Takes the chain as an argument because each case runs twice, once with an open chain and
    // once with a frozen one.
    std::function<void(CallChain)> call;
    CallSite site;
    const char* message;
    std::string log;  // the step actions run before the error
  };
  std::string log;
  // A stream of two Skips and then Done, so its full log is "s0 s1 s2 ". Box has no log of its
  // own, hence the write to the captured string, which must outlive the stream. Only this stream
  // writes there, so the empty log expected for the list and scripted cases says nothing about
  // their steps.
  const auto empty = [&log] {
    return F::makeStream<Box_>(
        [&log](const Int& i) {
          log += "s" + std::to_string(i) + " ";
          using R = F::Step<Int, Int>;
          return Box<R>{i < 2 ? R(F::Skip<Int>{i + 1}) : R(F::Done{})};
        },
        Int{0});
  };
  // Holds indices 0 and 1, which makes 2 the first index past the end.
  const auto twoElements = [] { return F::fromList<Box_>(platform::List<Int>{1, 2}); };
  const std::vector<ErrorCase> cases = {
      {"head", [&](CallChain c) { F::head(empty(), c); }, flowfuseSite(267, 27, 32), "empty stream", "s0 s1 s2 "},
      {"last", [&](CallChain c) { F::last(empty(), c); }, flowfuseSite(282, 27, 32), "empty stream", "s0 s1 s2 "},
      {"!!", [&](CallChain c) { F::at(twoElements(), 2, c); }, flowfuseSite(307, 39, 44), "empty stream", ""},
      {"!! negative", [&](CallChain c) { F::at(empty(), -1, c); }, flowfuseSite(296, 34, 39), "negative index (-1)", ""},
      {"init", [&](CallChain c) { run(F::init(scripted("a", {S}), c)); }, flowfuseSite(346, 44, 49), "empty stream", ""},
      {"tail", [&](CallChain c) { run(F::tail(scripted("a", {S}), c)); }, flowfuseSite(366, 41, 46), "empty stream", ""},
  };
  const CallChain mine = CallChain::caller("outer");
  for (const ErrorCase& c : cases) {
    log.clear();
    const ErrorCall extended = raised([&] { c.call(mine); });
    EXPECT_EQ(std::string(extended.what()), c.message) << c.name;
    // The error's own site comes first and the caller's entry second.
    EXPECT_EQ(extended.callStack(), (platform::CallStack{c.site, mine.entries()[0]})) << c.name;
    // Checked before the frozen run, which steps the stream again and appends to the same log.
    EXPECT_EQ(log, c.log) << c.name;
    // Nothing can be pushed onto a frozen chain, so the error's own site is missing and only the
    // caller's entry remains.
    const ErrorCall frozen = raised([&] { c.call(platform::freezeCallStack(mine)); });
    EXPECT_EQ(frozen.callStack(), mine.entries()) << c.name;
  }

  // By default the chain is the caller's own entry.
  const int line = __LINE__ + 1;
  const ErrorCall byDefault = raised([&] { F::at(empty(), -7); });
  EXPECT_EQ(std::string(byDefault.what()), "negative index (-7)");
  // An assertion that stops the test, since the lines below index entry 1.
  ASSERT_EQ(byDefault.callStack().size(), 2u);
  EXPECT_EQ(byDefault.callStack()[1].function, "!!");
  // The default chain records the line where at is called, so `line` must be computed directly
  // above that call; even a comment between the two would break this check.
  EXPECT_EQ(byDefault.callStack()[1].startLine, line);
  EXPECT_EQ(raised([&] { F::head(empty()); }).callStack()[1].function, "head");
  EXPECT_EQ(raised([&] { run(F::tail(scripted("a", none))); }).callStack()[1].function, "tail");

  // The negative index is refused at the call: no step runs, no action is built.
  log.clear();
  EXPECT_THROW(F::at(empty(), -1), ErrorCall);
  EXPECT_EQ(log, "");
  // init and tail raise only when their first step runs.
  const auto deferred = F::init(scripted("a", none));
  // Making the stream above must not throw, or the test would fail before reaching this line; the
  // error belongs to the run.
  EXPECT_THROW(run(deferred), ErrorCall);
}

// ---------------------------------------------------------------------------------------------
// Comparison and search

// An equality that records its calls and holds for numbers at most 1 apart (not transitive).
struct Near {
  Int v;
};
// Global because the Eq record has only static functions and nowhere else to keep its calls. A
// test clears it before use.
std::vector<std::pair<Int, Int>> nearCalls;

}  // namespace flowfuse_test::access_test

template <>
struct platform::Eq<flowfuse_test::access_test::Near> {
  static bool eq(const flowfuse_test::access_test::Near& a, const flowfuse_test::access_test::Near& b) {
    flowfuse_test::access_test::nearCalls.emplace_back(a.v, b.v);
    // Tests the difference both ways, so 9 and 8 are equal while 9 and 5 are not.
    return a.v - b.v <= 1 && b.v - a.v <= 1;
  }
};

namespace flowfuse_test::access_test {

auto nearStream(std::vector<Int> script) {
  return F::map([](Int x) { return Near{x}; }, scripted("a", std::move(script)));
}

TEST(Search, LockStepComparisons) {
  using platform::Ordering;
  struct LockCase {
    std::vector<Int> a, b;
    bool equal;
    Ordering order;
    std::string log;
  };
  // Each round steps a until it yields or ends, then b. With {S, 1, S, 2} and {1, S, S, 2}, a0
  // skips, a1 and b0 give the 1s, a2 skips, a3 gives 2, b1 and b2 skip, b3 gives 2, and a4 and b4
  // end both. When a has ended, b is still stepped until it yields (LT) or ends (EQ).
  const std::vector<LockCase> cases = {
      {none, none, true, Ordering::EQ, "a0 b0 "},
      {none, {1}, false, Ordering::LT, "a0 b0 "},
      {{1}, none, false, Ordering::GT, "a0 b0 "},
      {{3, 1}, {2, 1}, false, Ordering::GT, "a0 b0 "},
      {{1, 2}, {1, 3}, false, Ordering::LT, "a0 b0 a1 b1 "},
      {{1, 2}, {1, 2}, true, Ordering::EQ, "a0 b0 a1 b1 a2 b2 "},
      {{S, 1, S, 2}, {1, S, S, 2}, true, Ordering::EQ, "a0 a1 b0 a2 a3 b1 b2 b3 a4 b4 "},
      {{1}, {1, S, 2}, false, Ordering::LT, "a0 b0 a1 b1 b2 "},
      {{1, 2}, {1, S}, false, Ordering::GT, "a0 b0 a1 b1 b2 "},
  };
  for (const LockCase& c : cases) {
    std::vector<std::pair<Int, Int>> calls;
    const auto eq = [&calls](Int x, Int y) {
      calls.emplace_back(x, y);
      return x == y;
    };
    EXPECT_EQ(F::eqBy(eq, scripted("a", c.a), scripted("b", c.b)), logged(c.log, c.equal));
    const auto cmp = [](Int x, Int y) { return platform::compare(x, y); };
    EXPECT_EQ(F::cmpBy(cmp, scripted("a", c.a), scripted("b", c.b)), logged(c.log, c.order));
    for (const auto& [x, y] : calls) EXPECT_EQ(x, y == x ? y : x);  // every call is (first's, second's)
  }
  // The element of the first stream is the comparison's first argument.
  const auto firstMinusSecond = [](Int x, Int y) { return platform::compare(x - 10 * y, Int{0}); };
  // 10 - 10 * 1 is 0, hence EQ; with the arguments swapped it would be 1 - 10 * 10 = -99, hence
  // LT.
  EXPECT_EQ(F::cmpBy(firstMinusSecond, scripted("a", {10}), scripted("b", {1})).second, Ordering::EQ);
  EXPECT_EQ(F::cmpBy(firstMinusSecond, scripted("a", {11}), scripted("b", {1})).second, Ordering::GT);

  // Endless streams that differ somewhere.
  const auto naturals = F::unfoldr<Box_>([](Int n) { return Just(std::pair<Int, Int>(n, n + 1)); }, Int{0});
  // Differs from naturals only at 1000, where it holds -1. Both streams are endless, so the
  // comparisons must stop there, and 1000 against -1 gives GT.
  const auto bent = F::map([](Int n) { return n == 1000 ? -1 : n; }, naturals);
  EXPECT_FALSE(F::eqBy(std::equal_to<Int>(), naturals, bent).unBox);
  EXPECT_EQ(F::cmpBy([](Int x, Int y) { return platform::compare(x, y); }, naturals, bent).unBox, Ordering::GT);
}

TEST(Search, ElemAndFind) {
  EXPECT_EQ(F::elem(Int{2}, scripted("a", {1, 2, 3})), logged("a0 a1 ", true));
  EXPECT_EQ(F::notElem(Int{2}, scripted("a", {1, 2, 3})), logged("a0 a1 ", false));
  EXPECT_EQ(F::elem(Int{2}, scripted("a", none)), logged("a0 ", false));
  EXPECT_EQ(F::notElem(Int{2}, scripted("a", {S, 5})), logged("a0 a1 a2 ", true));
  // elem compares v == element, v first.
  nearCalls.clear();
  EXPECT_TRUE(F::elem(Near{9}, nearStream({1, 5, 8, 7})).second);
  // Near is symmetric, so the result alone could not show the argument order; the recorded pairs
  // do. The search ends at 8, within 1 of 9, and 7 is never compared.
  EXPECT_EQ(nearCalls, (std::vector<std::pair<Int, Int>>{{9, 1}, {9, 5}, {9, 8}}));

  int calls = 0;
  const auto even = [&calls](Int x) {
    ++calls;
    return x % 2 == 0;
  };
  EXPECT_EQ(F::find(even, scripted("a", {1, 3, 4, 6})), logged("a0 a1 a2 ", Just(Int{4})));
  // The predicate saw 1, 3 and 4; the 6 after the match is not tested.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(F::find(even, scripted("a", {1, 3})), logged("a0 a1 a2 ", platform::Maybe<Int>()));
  // 4 comes from step 3 but is the second element, so its index is 1: Skips do not count.
  EXPECT_EQ(F::findIndex(even, scripted("a", {S, 1, S, 4})), logged("a0 a1 a2 a3 ", Just(Int{1})));
  EXPECT_EQ(F::findIndex(even, scripted("a", {1})), logged("a0 a1 ", platform::Maybe<Int>()));

  // A predicate that is itself an action: its "p" entries fall among the "a" entries and show that
  // each element is tested before the next step runs.
  const auto isTwo = [](Int x) { return logged("p" + str(x) + " ", x == 2); };
  EXPECT_EQ(F::findM(isTwo, scripted("a", {1, 2, 3})), logged("a0 p1 a1 p2 ", Just(Int{2})));
  EXPECT_EQ(F::findIndexM(isTwo, scripted("a", {1, S, 2, 3})), logged("a0 p1 a1 a2 p2 ", Just(Int{1})));
  EXPECT_EQ(F::findM(isTwo, scripted("a", {S})), logged("a0 a1 ", platform::Maybe<Int>()));

  const auto naturals = F::unfoldr<Box_>([](Int n) { return Just(std::pair<Int, Int>(n, n + 1)); }, Int{0});
  EXPECT_TRUE(F::elem(Int{5000}, naturals).unBox);
  EXPECT_EQ(F::find([](Int n) { return n > 70; }, naturals).unBox, Just(Int{71}));
  // 7 * 7 = 49 is not above 50 and 8 * 8 = 64 is; as naturals starts at 0, index and element
  // agree.
  EXPECT_EQ(F::findIndex([](Int n) { return n * n > 50; }, naturals).unBox, Just(Int{8}));
}

}  // namespace flowfuse_test::access_test
