// Joker: a one-parameter functor of the last parameter, the first parameter holding no value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/Duomorph/Joker.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Error.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "testing/EmptyFolds.hpp"

namespace joker_test {

using duomorph_test::increment;
using duomorph_test::listOf;
using duomorph_test::takeRecordedCalls;
using platform::Int;
using platform::Lazy;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using Strings = std::vector<std::string>;

// A one-parameter functor (a list) whose records log their slots: Joker must reach its fmap,
// foldMap and <*> alone.
template <class B>
struct Box {
  using value_type = B;
  // The records below hand this list to the platform's list instances, which write nothing to the
  // log, so one call on a Box adds one entry. The defaulted equality compares this list alone.
  List<B> items;
  friend bool operator==(const Box&, const Box&) = default;
};
struct Box_ {
  template <class B>
  using apply = Box<B>;
  template <class FB>
  using arg = typename FB::value_type;
};

}  // namespace joker_test

// Leads from a Box<B> back to Box_, the tag under which the three instances below are specialised.
template <class B>
struct platform::TagOfImpl<joker_test::Box<B>> {
  using type = joker_test::Box_;
};

template <>
struct platform::Functor<joker_test::Box_> {
  // The name is logged before the work is handed on, so the log shows the order in which the
  // methods were entered.
  template <class F, class B>
  static joker_test::Box<platform::ResultOf<F, B>> fmap(F f, const joker_test::Box<B>& x) {
    duomorph_test::record("fmap");
    return {platform::fmap(f, x.items)};
  }
  // Logged under its own name although it could be had from fmap: if Joker's replace came here,
  // the log would read "replace" where the routes test expects "fmap".
  template <class V, class B>
  static joker_test::Box<V> replace(const V& v, const joker_test::Box<B>& x) {
    duomorph_test::record("replace");
    return {platform::replace(v, x.items)};
  }
};

// Overrides foldr and length besides foldMap, so that a fold taking either shortcut leaves a
// different name in the log. Folds not overridden here come from FoldableDefaults.
template <>
struct platform::Foldable<joker_test::Box_> : platform::FoldableDefaults<platform::Foldable<joker_test::Box_>> {
  template <class F, class B>
  static auto foldMap(F f, const joker_test::Box<B>& x) {
    duomorph_test::record("foldMap");
    return platform::foldMap(f, x.items);
  }
  template <class F, class Z, class B>
  static auto foldr(F f, Z z, const joker_test::Box<B>& x) {
    duomorph_test::record("foldr");
    return platform::foldr(f, z, x.items);
  }
  template <class B>
  static platform::Int length(const joker_test::Box<B>& x) {
    duomorph_test::record("length");
    return platform::length(x.items);
  }
};

template <>
struct platform::Applicative<joker_test::Box_> : platform::ApplicativeDefaults<platform::Applicative<joker_test::Box_>, joker_test::Box_> {
  // Builds a list of one element: the value moved in front of an empty list.
  template <class B>
  static joker_test::Box<B> pure(B b) {
    duomorph_test::record("pure");
    return {List<B>::cons(std::move(b), List<B>())};
  }
  // The element type of the result depends on what the functions return, so it is read off the
  // type of the list's own ap before the Box is built. Both lists are reached directly through
  // Applicative<List_>, past any logging method.
  template <class FF, class FB>
  static auto ap(const FF& fs, const FB& xs) {
    duomorph_test::record("ap");
    using R = decltype(platform::Applicative<List_>::ap(fs.items, xs.items));
    return joker_test::Box<platform::ElementOf<R>>{platform::Applicative<List_>::ap(fs.items, xs.items)};
  }
  // Gives a combined lift its own entry. The biliftA2 route expects "fmap" then "ap", so a call
  // that landed here would fail the comparison.
  template <class F, class FA, class FB>
  static auto liftA2(F f, const FA& a, const FB& b) {
    duomorph_test::record("liftA2");
    using R = decltype(platform::Applicative<List_>::liftA2(f, a.items, b.items));
    return joker_test::Box<platform::ElementOf<R>>{platform::Applicative<List_>::liftA2(f, a.items, b.items)};
  }
};

namespace joker_test {

using Data::Duomorph::Joker::Joker;
using Data::Duomorph::Joker::Joker_;
namespace Bia = Data::Duomorph::Biapplicative;

using JL = Joker<List_, std::string, Int>;
// An empty argument gives a Joker around the empty list; the std::string parameter appears in the
// type only.
JL jokerOf(std::vector<Int> xs) { return {listOf(std::move(xs))}; }

// Stands wherever a function for the first parameter is asked for. Joker holds no such value, so a
// single call would throw ErrorCall and fail the test.
const auto failsWhenCalled = [](const std::string&) -> std::string { throw platform::ErrorCall("called"); };

TEST(Joker, ActsOnTheLastParameterOnly) {
  const JL x = jokerOf({1, 2});
  const auto firstMapped = platform::first(failsWhenCalled, x);
  // Identity rather than equality: first must hand back the very same list, not an equal one
  // rebuilt element by element.
  EXPECT_TRUE(ptrEq(firstMapped.runJoker, x.runJoker));
  EXPECT_EQ(platform::bimap(failsWhenCalled, increment, x), jokerOf({2, 3}));
  EXPECT_EQ(platform::second(increment, x), jokerOf({2, 3}));
  // The first argument of bipure has nowhere to go and is discarded; only the 4 ends up in the
  // list.
  EXPECT_EQ((Bia::bipure<Joker_<List_>>(std::string("dropped"), Int(4))), jokerOf({4}));
  EXPECT_EQ(platform::length(jokerOf({1, 2, 3})), 3);
  EXPECT_TRUE(platform::null(jokerOf({})));

  // The list 0, 1, 2, … has no end, so fmap must stay lazy. Taking three after the increment gives
  // 1, 2, 3; a mapping that walked the whole list first would not return.
  const auto naturals = platform::iterate(increment, Int(0));
  const Joker<List_, std::string, Int> endless{naturals};
  EXPECT_EQ(platform::take(3, platform::fmap(increment, endless).runJoker), listOf<Int>({1, 2, 3}));

  testing_support::expectEmptyStructureErrors<Int>(jokerOf({}));

  // Non-empty folds through G's foldMap1.
  using JN = Joker<platform::NonEmpty_, Int, std::string>;
  // Head "a" with tail "b", "c". Mapping each word to itself plus a dot and joining from the left
  // gives "a.b.c.", so the order of the elements is checked as well as their presence.
  const JN words{platform::NonEmpty<std::string>{"a", listOf<std::string>({"b", "c"})}};
  EXPECT_EQ(platform::foldMap1([](const std::string& w) { return w + "."; }, words), "a.b.c.");
  EXPECT_EQ(platform::bifold1(words), "abc");
  EXPECT_EQ(platform::bifoldMap1(failsWhenCalled, [](const std::string& w) { return w; }, words), "abc");

  // Nothing for 2, ten times the value otherwise. With {1, 3} both succeed and the result is {10,
  // 30}; with {1, 2} the 1 succeeds but the 2 empties the whole result.
  const auto notTwo = [](Int v) { return v == 2 ? Maybe<Int>() : Maybe<Int>(v * 10); };
  EXPECT_EQ(platform::traverse(notTwo, jokerOf({1, 3})), Maybe<JL>(jokerOf({10, 30})));
  EXPECT_EQ(platform::traverse(notTwo, jokerOf({1, 2})), Maybe<JL>());
  const auto neverCalled = [](const std::string&) -> Maybe<std::string> { throw platform::ErrorCall("called"); };
  EXPECT_EQ(platform::bitraverse(neverCalled, notTwo, jokerOf({1, 2})), Maybe<JL>());
  EXPECT_EQ(platform::bitraverse(neverCalled, notTwo, jokerOf({3})), Maybe<JL>(jokerOf({30})));
}

// The defaults go through Joker's own methods, which reach G's fmap, foldMap and <*> alone.
TEST(Joker, RoutesThroughGsOwnMethods) {
  using JB = Joker<Box_, std::string, Int>;
  const JB x{Box<Int>{listOf<Int>({1, 2})}};
  // Empties the log first, so that entries left from earlier work cannot show up in the first
  // route.
  takeRecordedCalls();
  // Each row pairs the exact, ordered log with the call that must produce it. Results are thrown
  // away; only the names count. Length, toList and bifoldr must all arrive as "foldMap", even
  // though Box has a length and a foldr of its own.
  const std::vector<std::pair<Strings, std::function<void()>>> routes{
      {{"fmap"}, [&] { platform::replace(Int(3), x); }},
      {{"fmap"}, [&] { platform::second(increment, x); }},
      {{"foldMap"}, [&] { platform::length(x); }},
      {{"foldMap"}, [&] { platform::toList(x); }},
      {{"foldMap"}, [&] { platform::bifoldr([](const std::string&, Lazy<Int> z) { return z.force(); },
                                            [](Int v, Lazy<Int> z) { return v + z.force(); }, Int(0), x); }},
      {{"fmap", "ap"}, [&] { Bia::biliftA2(std::plus<>(), std::plus<>(), x, x); }},
      {{"fmap", "ap"}, [&] { Bia::bithen(x, x); }},
      {{"pure"}, [&] { Bia::bipure<Joker_<Box_>>(std::string(), Int(1)); }},
  };
  for (const auto& [expected, call] : routes) {
    call();
    // Taking the log also clears it, so every route is compared with its own entries only.
    EXPECT_EQ(takeRecordedCalls(), expected);
  }
}

// A content type whose == and /= are both true shows that /= is the content's own.
struct Odd {
  friend bool operator==(const Odd&, const Odd&) { return true; }
  // A != derived by negating == would answer false here, so odd != odd being true can only come
  // from this operator.
  friend bool operator!=(const Odd&, const Odd&) { return true; }
};
// Ignores its argument, so a Joker over this tag holds a plain Odd whatever its last parameter is.
struct OddOf_ {
  template <class B>
  using apply = Odd;
};

TEST(JokerFamily, ComparisonsAreTheContents) {
  const Joker<OddOf_, Int, Int> odd{};
  EXPECT_TRUE(odd == odd);
  EXPECT_TRUE(odd != odd);
  EXPECT_EQ(platform::Ord<JL>::max(jokerOf({1}), jokerOf({2})), jokerOf({2}));
  // The lifted comparisons take one function per parameter. The one for the first parameter must
  // be accepted and never run, which a throwing function proves.
  const auto never = [](const std::string&, const std::string&) -> bool { throw platform::ErrorCall("called"); };
  EXPECT_TRUE(platform::Eq2<Joker_<List_>>::liftEq2(never, std::equal_to<>(), jokerOf({1}), jokerOf({1})));
  const auto neverCompare = [](const std::string&, const std::string&) -> platform::Ordering {
    throw platform::ErrorCall("called");
  };
  const auto ascending = [](Int a, Int b) { return platform::compare(a, b); };
  EXPECT_EQ(platform::Ord2<Joker_<List_>>::liftCompare2(neverCompare, ascending, jokerOf({1}), jokerOf({2})),
            platform::Ordering::LT);
  using Eq1 = platform::Eq1<Joker_<List_, std::string>>;
  // With the first parameter already fixed in the tag, the lifted form takes a single comparison,
  // the one for the contents.
  EXPECT_TRUE(Eq1::liftEq(std::equal_to<>(), jokerOf({1}), jokerOf({1})));
}

TEST(JokerFamily, TextsAndReaders) {
  using JM = Joker<Maybe_, std::string, Int>;
  const JM one{Maybe<Int>(1)};
  const std::string body = "Joker {runJoker = Just 1}";
  // Appends to out rather than returning a text, and passes on the precedence it is given.
  const auto content = [](int d, const Maybe<Int>& m, std::string& out) { platform::showsPrec(d, m, out); };
  std::string at0, at11;
  Data::Duomorph::Joker::showsPrecJoker(content, 0, one, at0);
  // The same value at two precedences: bare at 0, wrapped in one pair of parentheses at 11.
  Data::Duomorph::Joker::showsPrecJoker(content, 11, one, at11);
  EXPECT_EQ(at0, body);
  EXPECT_EQ(at11, "(" + body + ")");
  using Show1 = platform::Show1<Joker_<Maybe_, std::string>>;
  std::string list, empty;
  // The elements inside the brackets are shown without parentheses and joined by a comma with no
  // space.
  Show1::liftShowList(platform::showsPrecOf<Int>, platform::showListOf<Int>, std::vector<JM>{one, one}, list);
  Show1::liftShowList(platform::showsPrecOf<Int>, platform::showListOf<Int>, std::vector<JM>{}, empty);
  EXPECT_EQ(list, "[" + body + "," + body + "]");
  EXPECT_EQ(empty, "[]");
  std::string plain11;
  platform::showsPrec(11, one, plain11);
  EXPECT_EQ(plain11, "(" + body + ")");
  const auto failingShow = [](int, const std::string&, std::string&) { throw platform::ErrorCall("called"); };
  std::string lifted2;
  platform::Show2<Joker_<Maybe_>>::liftShowsPrec2(failingShow, failingShow, platform::showsPrecOf<Int>,
                                                  platform::showListOf<Int>, 0, one, lifted2);
  EXPECT_EQ(lifted2, body);

  // Reads with an explicit parser for the contents and returns the possible parses, each a value
  // with the text left over.
  const auto readJoker = [](int d, std::string_view text) {
    return Data::Duomorph::Joker::readsPrecJoker<std::string, Maybe_, Int>(platform::readPrecOf<Maybe<Int>>(), d, text);
  };
  // Columns are precedence, input, number of parses and remaining text. At 11 the bare record is
  // refused but any depth of parentheses lets it in; spaces between tokens are skipped, text after
  // the record is left over with its leading space, and a missing "=" gives no parse.
  const std::vector<std::tuple<int, std::string, std::size_t, std::string>> cases{
      {0, body, 1, ""},
      {11, body, 0, ""},
      {11, "(" + body + ")", 1, ""},
      {11, "((" + body + "))", 1, ""},
      {0, "((" + body + "))", 1, ""},
      {0, "  Joker { runJoker = Just 1 } tail", 1, " tail"},
      {0, "Joker {runJoker Just 1}", 0, ""},
  };
  for (const auto& [precedence, text, count, rest] : cases) {
    SCOPED_TRACE(text);
    const auto parses = readJoker(precedence, text);
    // Stops the test on a mismatch, since indexing parses[0] below needs an element to be there.
    ASSERT_EQ(parses.size(), count);
    if (count == 1) {
      EXPECT_EQ(parses[0].first, one);
      EXPECT_EQ(std::string(parses[0].second), rest);
    }
  }
  // The plain instance differs from readsPrecJoker here: it accepts the bare record at precedence
  // 11, where the second row above expects no parse.
  EXPECT_EQ(platform::Read<JM>::readsPrec(11, body).size(), 1u);
  EXPECT_EQ(platform::read<JM>(body), one);
  // A parser for the first parameter that throws when run; the single parse below shows that
  // reading a Joker never consults it.
  const auto failingRead = platform::ReadPrec<std::string>([](int, std::string_view) -> platform::Parses<std::string> {
    throw platform::ErrorCall("called");
  });
  const auto lifted = platform::Read2<Joker_<Maybe_>>::liftReadPrec2(
      failingRead, platform::readListPrecOf<std::string>(), platform::readPrecOf<Int>(), platform::readListPrecOf<Int>());
  EXPECT_EQ(lifted(0, body).size(), 1u);
}

}  // namespace joker_test
