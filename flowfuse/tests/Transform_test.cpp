// Filtering, scans, nesting and the wider zips: the kinds of steps, the elements and the order of
// the step actions and of the caller's functions and actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Maybe.hpp"

// GCC 12 reports the copy of a zip's disengaged pending element (an optional whose payload is
// unset) as a read of an uninitialised value once a Box pipeline is inlined; it is not one.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace flowfuse_test::transform_test {

// An equality that records its calls and holds for numbers at most 1 apart (not transitive).
struct Close {
  Int v;
};
std::vector<std::pair<Int, Int>> closeCalls;

}  // namespace flowfuse_test::transform_test

template <>
struct platform::Eq<flowfuse_test::transform_test::Close> {
  static bool eq(const flowfuse_test::transform_test::Close& a, const flowfuse_test::transform_test::Close& b) {
    flowfuse_test::transform_test::closeCalls.emplace_back(a.v, b.v);
    return a.v - b.v <= 1 && b.v - a.v <= 1;
  }
};

namespace flowfuse_test::transform_test {

using F::Box_;
using platform::Just;
using platform::Nothing;

const Int S = -1;
const std::vector<Int> none{};

auto a(std::vector<Int> script) { return scripted("a", std::move(script)); }

const auto below3 = [](Int x) { return x < 3; };
const auto loggedBelow3 = [](Int x) { return logged("p" + str(x) + " ", x < 3); };
const auto even = [](Int x) { return x % 2 == 0; };
const auto loggedEven = [](Int x) { return logged("p" + str(x) + " ", x % 2 == 0); };
const auto tensOfOdd = [](Int x) { return x % 2 == 1 ? Just(x * 10) : platform::Maybe<Int>(); };
const auto loggedTensOfOdd = [](Int x) { return logged("m" + str(x) + " ", tensOfOdd(x)); };

TEST(Filtering, StepsAndEffects) {
  const std::vector<Case> cases = {
      {"filter", [] { return summarise(F::filter(even, a({1, S, 2, 3, 4}))); }, {"SSYSYD", "2 4 ", "a0 a1 a2 a3 a4 a5 "}},
      {"filter none", [] { return summarise(F::filter([](Int) { return false; }, a({1, 2}))); }, {"SSD", "", "a0 a1 a2 "}},
      {"filterM", [] { return summarise(F::filterM(loggedEven, a({1, S, 2}))); }, {"SSYD", "2 ", "a0 p1 a1 a2 p2 a3 "}},
      {"mapMaybe", [] { return summarise(F::mapMaybe(tensOfOdd, a({1, 2, S, 3}))); }, {"YSSYD", "10 30 ", "a0 a1 a2 a3 a4 "}},
      {"mapMaybeM", [] { return summarise(F::mapMaybeM(loggedTensOfOdd, a({1, 2}))); }, {"YSD", "10 ", "a0 m1 a1 m2 a2 "}},
      {"catMaybes", [] { return summarise(F::catMaybes(F::map(tensOfOdd, a({2, 1, S})))); }, {"SYSD", "10 ", "a0 a1 a2 a3 "}},
      // takeWhile ends at the failing element's own step; the input is not stepped again.
      {"takeWhile", [] { return summarise(F::takeWhile(below3, a({1, S, 2, 5, 1}))); }, {"YSYD", "1 2 ", "a0 a1 a2 a3 "}},
      {"takeWhileM", [] { return summarise(F::takeWhileM(loggedBelow3, a({1, 5, 1}))); }, {"YD", "1 ", "a0 p1 a1 p5 "}},
      // dropWhile parks every element that passes with a Skip and yields it at the next step.
      {"dropWhile", [] { return summarise(F::dropWhile(below3, a({1, 2, 5, 1}))); }, {"SSSYSYD", "5 1 ", "a0 a1 a2 a3 a4 "}},
      {"dropWhile skips", [] { return summarise(F::dropWhile(below3, a({S, 5, S}))); }, {"SSYSD", "5 ", "a0 a1 a2 a3 "}},
      {"dropWhile all", [] { return summarise(F::dropWhile(below3, a({1, 2}))); }, {"SSD", "", "a0 a1 a2 "}},
      {"dropWhileM", [] { return summarise(F::dropWhileM(loggedBelow3, a({1, 5, 1}))); }, {"SSYSYD", "5 1 ", "a0 p1 a1 p5 a2 a3 "}},
      {"uniq", [] { return summarise(F::uniq(a({1, 1, 2, 2, 1}))); }, {"YSYSYD", "1 2 1 ", "a0 a1 a2 a3 a4 a5 "}},
      {"uniq skips", [] { return summarise(F::uniq(a({1, S, 1, 2}))); }, {"YSSYD", "1 2 ", "a0 a1 a2 a3 a4 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;

  // On an empty input every form's first step is Done, and no function is called.
  int calls = 0;
  const auto counted = [&calls](Int) {
    ++calls;
    return logged("", true);
  };
  const auto pure = [&calls](Int) {
    ++calls;
    return true;
  };
  for (const Summary& r : {summarise(F::filter(pure, a(none))), summarise(F::filterM(counted, a(none))),
                           summarise(F::takeWhile(pure, a(none))), summarise(F::takeWhileM(counted, a(none))),
                           summarise(F::dropWhile(pure, a(none))), summarise(F::dropWhileM(counted, a(none))),
                           summarise(F::mapMaybe(tensOfOdd, a(none))), summarise(F::uniq(a(none)))}) {
    EXPECT_EQ(r, (Summary{"D", "", "a0 "}));
  }
  EXPECT_EQ(calls, 0);
}

TEST(Filtering, UniqComparesWithTheLastYielded) {
  const auto closeStream = [](std::vector<Int> script) {
    return F::map([](Int x) { return Close{x}; }, a(std::move(script)));
  };
  const auto values = [](const auto& s) {
    std::vector<Int> out;
    for (const Close& c : run(s).elements) out.push_back(c.v);
    return out;
  };
  // 2 is close to 1 and dropped; 3 is compared with 1, the last yielded, not with 2.
  closeCalls.clear();
  EXPECT_EQ(values(F::uniq(closeStream({1, 2, 3}))), (std::vector<Int>{1, 3}));
  EXPECT_EQ(closeCalls, (std::vector<std::pair<Int, Int>>{{2, 1}, {3, 1}}));
  // 4 equals 3 (just before it) but differs from 2, the last yielded: kept.
  EXPECT_EQ(values(F::uniq(closeStream({2, 3, 4}))), (std::vector<Int>{2, 4}));
}

TEST(Scans, StepsAndEffects) {
  const auto f = [](Int acc, Int x) { return acc * 10 + x; };
  const auto fM = [](Int acc, Int x) { return logged("f" + str(acc) + "," + str(x) + " ", acc * 10 + x); };
  const std::string combined = "a0 f0,1 a1 a2 f1,2 a3 f12,3 a4 ";
  const std::vector<Case> cases = {
      {"postscanl", [&] { return summarise(F::postscanl(f, Int{0}, a({1, S, 2, 3}))); }, {"YSYYD", "1 12 123 ", "a0 a1 a2 a3 a4 "}},
      {"prescanl", [&] { return summarise(F::prescanl(f, Int{0}, a({1, S, 2, 3}))); }, {"YSYYD", "0 1 12 ", "a0 a1 a2 a3 a4 "}},
      {"scanl", [&] { return summarise(F::scanl(f, Int{0}, a({1, S, 2, 3}))); }, {"YSYSYYD", "0 1 12 123 ", "a0 a1 a2 a3 a4 "}},
      {"scanl1", [&] { return summarise(F::scanl1(f, a({1, S, 2, 3}))); }, {"YSYYD", "1 12 123 ", "a0 a1 a2 a3 a4 "}},
      {"postscanlM", [&] { return summarise(F::postscanlM(fM, Int{0}, a({1, S, 2, 3}))); }, {"YSYYD", "1 12 123 ", combined}},
      // The action for x runs before the step yields the accumulator that precedes x.
      {"prescanlM", [&] { return summarise(F::prescanlM(fM, Int{0}, a({1, S, 2, 3}))); }, {"YSYYD", "0 1 12 ", combined}},
      {"scanlM", [&] { return summarise(F::scanlM(fM, Int{0}, a({1, S, 2, 3}))); }, {"YSYSYYD", "0 1 12 123 ", combined}},
      {"scanl1M", [&] { return summarise(F::scanl1M(fM, a({1, S, 2, 3}))); }, {"YSYYD", "1 12 123 ", "a0 a1 a2 f1,2 a3 f12,3 a4 "}},
      // The non-commutative example: f acc x = acc - x.
      {"postscanl minus", [] { return summarise(F::postscanlP(std::minus<Int>(), Int{10}, a({1, 2}))); }, {"YYD", "9 7 ", "a0 a1 a2 "}},
      // Empty inputs: the scanl forms yield the seed, hand over with a Skip and end.
      {"postscanl empty", [&] { return summarise(F::postscanlMP(fM, Int{5}, a(none))); }, {"D", "", "a0 "}},
      {"prescanl empty", [&] { return summarise(F::prescanlMP(fM, Int{5}, a(none))); }, {"D", "", "a0 "}},
      {"scanl empty", [&] { return summarise(F::scanlMP(fM, Int{5}, a(none))); }, {"YSD", "5 ", "a0 "}},
      {"scanl' empty", [&] { return summarise(F::scanlP(f, Int{5}, a(none))); }, {"YSD", "5 ", "a0 "}},
      {"scanl1 empty", [&] { return summarise(F::scanl1MP(fM, a(none))); }, {"D", "", "a0 "}},
      {"scanl1' one", [&] { return summarise(F::scanl1P(f, a({7}))); }, {"YD", "7 ", "a0 a1 "}},
      {"prescanl'", [&] { return summarise(F::prescanlP(f, Int{0}, a({4, 5}))); }, {"YYD", "0 4 ", "a0 a1 a2 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(Nesting, StepsAndEffects) {
  const auto copies = [](Int n) { return F::replicate<W>(n, n); };
  const auto loggedCopies = [copies](Int n) { return logged("f" + str(n) + " ", copies(n)); };
  // flatten: mk's state counts down from n; the inner step logs each state it steps.
  const auto mk = [](Int n) { return logged("m" + str(n) + " ", n); };
  const auto countDown = [](const Int& t) {
    using R = F::Step<Int, Int>;
    return logged("i" + str(t) + " ", t > 0 ? R(F::Yield<Int, Int>{t, t - 1}) : R(F::Done{}));
  };
  const std::vector<Case> cases = {
      {"concatMap", [&] { return summarise(F::concatMap(copies, a({1, 2}))); }, {"SYSSYYSD", "1 2 2 ", "a0 a1 a2 "}},
      {"concatMap empty inner", [&] { return summarise(F::concatMap(copies, a({0}))); }, {"SSD", "", "a0 a1 "}},
      {"concatMap outer skip", [&] { return summarise(F::concatMap(copies, a({S, 1}))); }, {"SSYSD", "1 ", "a0 a1 a2 "}},
      {"concatMap empty outer", [&] { return summarise(F::concatMap(copies, a(none))); }, {"D", "", "a0 "}},
      {"concatMapM", [&] { return summarise(F::concatMapM(loggedCopies, a({2, 1}))); }, {"SYYSSYSD", "2 2 1 ", "a0 f2 a1 f1 a2 "}},
      {"flatten", [&] { return summarise(F::flatten(mk, countDown, a({2, S, 1}))); },
       {"SYYSSSYSD", "2 1 1 ", "a0 m2 i2 i1 i0 a1 a2 m1 i1 i0 a3 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;

  // An endless inner stream keeps the result inside it: the outer stream is stepped once.
  const auto endless = [](Int n) { return F::unfoldr<W>([](Int k) { return Just(std::pair<Int, Int>(k, k + 1)); }, n); };
  EXPECT_EQ(summarise(F::take(3, F::concatMap(endless, a({5, 9})))), (Summary{"SYYYD", "5 6 7 ", "a0 "}));
}

// The wider zips against inputs of which one, at each position in turn, is empty or short.
template <class Zip>
void checkEveryPosition(int width, Zip zipOf) {
  const std::string names = "abcdef";
  for (int p = 0; p < width; ++p) {
    for (const bool empty : {true, false}) {
      std::vector<std::vector<Int>> scripts;
      for (int i = 0; i < width; ++i) scripts.push_back(i != p ? std::vector<Int>{i + 1, i + 11} : empty ? none : std::vector<Int>{i + 1});
      Summary expected{"", "", ""};
      if (!empty) {
        expected.kinds = std::string(width - 1, 'S') + "Y";
        expected.elements = "(1,2,3,4,5,6";
        expected.elements = expected.elements.substr(0, 2 * width) + ") ";
        for (int i = 0; i < width; ++i) expected.log += names.substr(i, 1) + "0 ";
      }
      expected.kinds += std::string(p, 'S') + "D";
      for (int i = 0; i <= p; ++i) expected.log += names.substr(i, 1) + (empty ? "0 " : "1 ");
      EXPECT_EQ(zipOf(scripts), expected) << "width " << width << ", position " << p << (empty ? " empty" : " short");
    }
  }
}

TEST(WiderZips, EmptyOrShortInputInEachPosition) {
  using Scripts = std::vector<std::vector<Int>>;
  const auto in = [](const Scripts& s, int i) { return scripted(std::string(1, "abcdef"[i]), s[std::size_t(i)]); };
  checkEveryPosition(3, [&](const Scripts& s) { return summarise(F::zip3(in(s, 0), in(s, 1), in(s, 2))); });
  checkEveryPosition(4, [&](const Scripts& s) { return summarise(F::zip4(in(s, 0), in(s, 1), in(s, 2), in(s, 3))); });
  checkEveryPosition(5, [&](const Scripts& s) { return summarise(F::zip5(in(s, 0), in(s, 1), in(s, 2), in(s, 3), in(s, 4))); });
  checkEveryPosition(6, [&](const Scripts& s) {
    return summarise(F::zip6(in(s, 0), in(s, 1), in(s, 2), in(s, 3), in(s, 4), in(s, 5)));
  });
}

TEST(WiderZips, StepsAndEffects) {
  const auto sum3 = [](Int x, Int y, Int z) { return x * 100 + y * 10 + z; };
  const auto logged3 = [](Int x, Int y, Int z) { return logged("g ", x * 100 + y * 10 + z); };
  const auto digits = [](auto... xs) {
    Int out = 0;
    ((out = out * 10 + xs), ...);
    return out;
  };
  const auto loggedDigits = [digits](auto... xs) { return logged("g ", digits(xs...)); };
  const std::vector<Case> cases = {
      // Lengths 3, 1 and 2: one triple; the first input is stepped twice, the second twice, the
      // third once.
      {"zip3 lengths", [] { return summarise(F::zip3(a({1, 2, 3}), scripted("b", {4}), scripted("c", {5, 6}))); },
       {"SSYSD", "(1,4,5) ", "a0 b0 c0 a1 b1 "}},
      // A skip of any input is one Skip of the result; the pending elements survive it.
      {"zip3 skips", [] { return summarise(F::zip3(a({S, 1}), scripted("b", {S, 2}), scripted("c", {S, 3}))); },
       {"SSSSSYD", "(1,2,3) ", "a0 a1 b0 b1 c0 c1 a2 "}},
      {"zipWith3", [&] { return summarise(F::zipWith3(sum3, a({1, 2}), scripted("b", {3, 4}), scripted("c", {5, 6}))); },
       {"SSYSSYD", "135 246 ", "a0 b0 c0 a1 b1 c1 a2 "}},
      {"zipWith3M", [&] { return summarise(F::zipWith3M(logged3, a({1}), scripted("b", {3}), scripted("c", {5}))); },
       {"SSYD", "135 ", "a0 b0 c0 g a1 "}},
      {"zipWith4", [&] { return summarise(F::zipWith4(digits, a({1}), scripted("b", {2}), scripted("c", {3}), scripted("d", {4, 9}))); },
       {"SSSYD", "1234 ", "a0 b0 c0 d0 a1 "}},
      {"zipWith5M", [&] {
         return summarise(F::zipWith5M(loggedDigits, a({1}), scripted("b", {2}), scripted("c", {3}), scripted("d", {4}), scripted("e", {5})));
       },
       {"SSSSYD", "12345 ", "a0 b0 c0 d0 e0 g a1 "}},
      {"zipWith6", [&] {
         return summarise(F::zipWith6(digits, a({1}), scripted("b", {2}), scripted("c", {3}), scripted("d", {4}), scripted("e", {5}),
                                      scripted("f", {6})));
       },
       {"SSSSSYD", "123456 ", "a0 b0 c0 d0 e0 f0 a1 "}},
      {"zipWith4M skips", [&] {
         return summarise(F::zipWith4M(loggedDigits, a({1}), scripted("b", {S, 2}), scripted("c", {3}), scripted("d", {S, 4})));
       },
       {"SSSSSYD", "1234 ", "a0 b0 b1 c0 d0 d1 g a1 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;

  // Endless inputs give an endless result; a finite one ends it.
  const auto naturals = F::unfoldr<Box_>([](Int n) { return Just(std::pair<Int, Int>(n, n + 1)); }, Int{0});
  const auto six = F::zip6(naturals, naturals, naturals, naturals, naturals, naturals);
  EXPECT_EQ(boxed(F::take(2, six)), (std::vector<std::tuple<Int, Int, Int, Int, Int, Int>>{{0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}}));
  EXPECT_EQ(F::length(F::zip5(naturals, naturals, F::take(4, naturals), naturals, naturals)).unBox, 4);
}

}  // namespace flowfuse_test::transform_test
