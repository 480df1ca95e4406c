// Filtering lists, zip lists, Maybe, Proxy, Const and Either: effect order, stopping, same-value
// returns and long lists.
#include "Sievable/detail/Lists.hpp"
#include "Sievable/detail/SmallFunctors.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Identity.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "testing/SmallStack.hpp"

namespace sievable_test::lists_test {
// A monoid whose empty element cannot be computed.
struct NoEmpty {
  int value;
  friend bool operator==(const NoEmpty&, const NoEmpty&) = default;
};
}  // namespace sievable_test::lists_test

template <>
struct platform::Semigroup<sievable_test::lists_test::NoEmpty>
    : SemigroupDefaults<Semigroup<sievable_test::lists_test::NoEmpty>, sievable_test::lists_test::NoEmpty> {
  using NoEmpty = sievable_test::lists_test::NoEmpty;
  // Appending works normally, so only a request for the empty element can fail.
  static NoEmpty append(NoEmpty a, NoEmpty b) { return {a.value + b.value}; }
};
template <>
struct platform::Monoid<sievable_test::lists_test::NoEmpty>
    : MonoidDefaults<Monoid<sievable_test::lists_test::NoEmpty>, sievable_test::lists_test::NoEmpty> {
  // Throwing makes any use of the empty element visible; the Either test relies on this to show
  // when it is computed.
  static sievable_test::lists_test::NoEmpty mempty() { throw std::logic_error("mempty"); }
};

namespace sievable_test::lists_test {

using platform::Const;
using platform::Either;
using platform::Identity;
using platform::Int;
using platform::List;
using platform::Maybe;
using platform::Nothing;
using platform::Proxy;
using platform::Unit;
using platform::ZipList;

// The writer applicative: each element function logs the element it was called on.
template <class X>
using Logged = std::pair<std::string, X>;

// An element function in the writer that counts its calls and keeps the elements above `floor`.
struct LoggedAbove {
  // The bound is exclusive: with a floor of 2, the element 3 stays and 2 is dropped.
  int floor;
  // Points at the caller's counter, so copies of the function object add to the same total and the
  // const call operator can still count. The counter must outlive the calls.
  int* calls;
  Logged<Maybe<int>> operator()(int x) const {
    ++*calls;
    return {std::to_string(x) + ";", x > floor ? Maybe<int>(x) : Nothing};
  }
};

// An element function in Maybe that fails on `failing` and keeps the even elements.
struct EvenUnless {
  // A value that does not occur in the list means that no call fails.
  int failing;
  int* calls;
  // The outer Maybe is the effect and the inner one the decision about the element: an empty outer
  // value ends the whole run, an empty inner value just drops the element.
  Maybe<Maybe<int>> operator()(int x) const {
    // Counting comes before the failure check, so the failing call is included in the total.
    ++*calls;
    if (x == failing) return Nothing;
    // The Maybe<int> is wrapped in a filled outer Maybe on return, so an odd element is dropped
    // without stopping the run.
    return x % 2 == 0 ? Maybe<int>(x) : Nothing;
  }
};

std::vector<int> kept(const List<int>& xs) {
  return platform::toVector(xs);
}

TEST(ListSievable, WitherRunsEachElementOnceInOrderAndKeepsTheResultsInOrder) {
  const List<int> xs{3, 1, 4, 1, 5};
  int calls = 0;
  // With a floor of 2 both 1s are dropped yet still logged, which shows that the log follows the
  // visits and not the results.
  const auto logged = Sievable::wither(LoggedAbove{2, &calls}, xs);
  EXPECT_EQ(logged.first, "3;1;4;1;5;");
  EXPECT_EQ(kept(logged.second), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(calls, 5);

  // No element exceeds 10, so the result has to be the empty list.
  const auto none = Sievable::wither(LoggedAbove{10, &calls}, xs);
  EXPECT_TRUE(none.second.null());

  const auto filtered = Sievable::filterA([](int x) { return Logged<bool>{std::to_string(x), x != 1}; }, xs);
  EXPECT_EQ(filtered.first, "31415");
  EXPECT_EQ(kept(filtered.second), (std::vector<int>{3, 4, 5}));
  // The two extremes: a constant true must give back the same elements, a constant false the empty
  // list.
  EXPECT_EQ(kept(Sievable::filterA([](int) { return Logged<bool>{"", true}; }, xs).second), kept(xs));
  EXPECT_TRUE(Sievable::filterA([](int) { return Logged<bool>{"", false}; }, xs).second.null());
}

TEST(ListSievable, NoElementFunctionRunsAfterTheFirstNothing) {
  const List<int> xs{2, 4, 5, 6, 8};
  struct Case {
    const char* method;
    int failing;
    int expectedCalls;
  };
  // The element 5 is third, so failing there takes 3 calls. No element is 7, so those cases make
  // all 5 calls, succeed, and merely drop the odd 5.
  for (const Case& c : {Case{"wither", 5, 3}, Case{"wither", 7, 5}, Case{"witherM", 5, 3}, Case{"witherM", 7, 5}}) {
    int calls = 0;
    const EvenUnless g{c.failing, &calls};
    const Maybe<List<int>> result =
        std::string(c.method) == "wither" ? Sievable::wither(g, xs) : Sievable::witherM(g, xs);
    EXPECT_EQ(calls, c.expectedCalls) << c.method << " failing at " << c.failing;
    EXPECT_EQ(result.has_value(), c.failing == 7);
    // A failed run holds no list, so the result may be read only when it is present.
    if (result) {
      EXPECT_EQ(kept(*result), (std::vector<int>{2, 4, 6, 8}));
    }
  }
  int calls = 0;
  const auto stopped = Sievable::filterA(
      [&calls](int x) {
        ++calls;
        // An empty Maybe<bool> stops the run, unlike Maybe<bool>(false), which would drop the
        // element and go on. Since 4 is second, 6 and 8 are not visited and the count is 2.
        return x == 4 ? Maybe<bool>() : Maybe<bool>(true);
      },
      xs);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(calls, 2);
}

TEST(ListSievable, WitherMBindsEachElementBeforeTheRest) {
  // In the list monad every choice of each element: the results in the order of nested binds.
  const List<int> xs{1, 2};
  // Each element offers two choices, dropping it first and keeping it second; this order decides
  // the order of the results.
  const auto choices = [](int x) { return List<Maybe<int>>{Nothing, Maybe<int>(x)}; };
  const List<List<int>> viaLoop = Sievable::witherM(choices, xs);
  std::vector<std::vector<int>> results;
  for (const List<int>& r : viaLoop) results.push_back(kept(r));
  // The first element's choice varies slowest: dropping 1 gives {} and {2}, then keeping 1 gives
  // {1} and {1, 2}.
  EXPECT_EQ(results, (std::vector<std::vector<int>>{{}, {2}, {1}, {1, 2}}));

  // The same binds nested, in a monad without a loop record.
  const auto nonEmptyChoices = [](int x) { return platform::NonEmpty<Maybe<int>>{Nothing, List<Maybe<int>>{Maybe<int>(x)}}; };
  const auto viaBinds = Sievable::witherM(nonEmptyChoices, xs);
  std::vector<std::vector<int>> nested;
  for (const List<int>& r : platform::toList(viaBinds)) nested.push_back(kept(r));
  EXPECT_EQ(nested, results);

  // In the writer monad, the same as wither at its applicative.
  int calls = 0;
  // With a floor of 1, both forms drop 1 and keep 2 and 3. The counter is needed to build the
  // function but is not checked here.
  const auto monadic = Sievable::witherM(LoggedAbove{1, &calls}, List<int>{1, 2, 3});
  const auto applicative = Sievable::wither(LoggedAbove{1, &calls}, List<int>{1, 2, 3});
  EXPECT_EQ(monadic.first, applicative.first);
  EXPECT_EQ(kept(monadic.second), kept(applicative.second));
}

TEST(ListSievable, IndexedMethodsPassPositionsFromZero) {
  const List<int> xs{10, 20, 30};
  std::vector<Int> positions;
  // Position 1 is dropped, leaving 0 + 10 = 10 and 2 + 30 = 32. The last element still sees
  // position 2, because positions count the input and not the kept elements.
  const List<Int> sums = Sievable::imapMaybe(
      [&positions](Int i, int x) {
        positions.push_back(i);
        return i == 1 ? Maybe<Int>() : Maybe<Int>(i + x);
      },
      xs);
  // Reading the whole result comes before looking at the recorded positions, so the check does not
  // depend on whether the list is computed at once or on demand.
  EXPECT_EQ(platform::toVector(sums), (std::vector<Int>{10, 32}));
  EXPECT_EQ(positions, (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(kept(Sievable::ifilter([](Int i, int) { return i != 0; }, xs)), (std::vector<int>{20, 30}));

  // The element at position 2 is dropped, but its position is still logged.
  const auto logged = Sievable::iwither(
      [](Int i, int x) { return Logged<Maybe<int>>{std::to_string(i), i == 2 ? Nothing : Maybe<int>(x)}; }, xs);
  EXPECT_EQ(logged.first, "012");
  EXPECT_EQ(kept(logged.second), (std::vector<int>{10, 20}));
  // The outer Maybe is filled for each element, so position 0 is dropped rather than ending the
  // run, and the result can be dereferenced below.
  const auto monadic = Sievable::iwitherM([](Int i, int x) { return Maybe<Maybe<int>>(i == 0 ? Nothing : Maybe<int>(x)); }, xs);
  EXPECT_EQ(kept(*monadic), (std::vector<int>{20, 30}));
  const auto filtered = Sievable::ifilterA([](Int i, int) { return Logged<bool>{std::to_string(i), i == 1}; }, xs);
  EXPECT_EQ(filtered.first, "012");
  EXPECT_EQ(kept(filtered.second), (std::vector<int>{20}));

  const ZipList<int> zs{xs};
  EXPECT_EQ(kept(Sievable::ifilter([](Int i, int) { return i == 2; }, zs).getZipList), (std::vector<int>{30}));
  // Each element is kept and raised by one, while the log shows the values before the change.
  const auto zipped = Sievable::wither([](int x) { return Logged<Maybe<int>>{std::to_string(x), Maybe<int>(x + 1)}; }, zs);
  EXPECT_EQ(zipped.first, "102030");
  EXPECT_EQ(kept(zipped.second.getZipList), (std::vector<int>{11, 21, 31}));
}

// A namespace-scope constant, so the lambdas below can use it without capturing it.
constexpr Int longListLength = 1'000'000;

TEST(ListSievable, AMillionElementsFilterWithoutExhaustingTheStack) {
  // The body runs on a small stack, where recursion with one frame per element would show up as an
  // overflow.
  testing_support::runOnSmallStack([] {
    // The list is 0 to 999999: iterate is given no end, so take sets the length.
    const List<Int> xs = platform::take(longListLength, platform::iterate([](Int x) { return x + 1; }, Int{0}));
    const auto lastOnly = [](Int x) { return x == longListLength - 1; };
    // The braces make a vector of one element with that value, not a vector of that size.
    EXPECT_EQ(platform::toVector(Sievable::filter(lastOnly, xs)), std::vector<Int>{longListLength - 1});
    // Nearly the whole input is dropped before the one kept element, so a long run of dropped
    // elements must not deepen the stack either.
    const auto keepLast = [](Int x) { return Identity<Maybe<Int>>{x == longListLength - 1 ? Maybe<Int>(x) : Nothing}; };
    EXPECT_EQ(platform::length(Sievable::wither(keepLast, xs).runIdentity), 1);
    EXPECT_EQ(platform::length(Sievable::witherM(keepLast, xs).runIdentity), 1);
    // Holds for each element of the list, so this covers the opposite load, a million kept results
    // collected inside Maybe.
    const auto all = [](Int x) { return Maybe<bool>(x >= 0); };
    EXPECT_EQ(platform::length(*Sievable::filterA(all, xs)), longListLength);
  });
}

TEST(MaybeSievable, KeptValuesAreTheInputItself) {
  // A shared pointer lets the test compare addresses. Equal addresses show that the int was not
  // rebuilt, though the pointer itself may have been copied.
  const Maybe<std::shared_ptr<int>> m = std::make_shared<int>(7);
  const auto positive = [](const std::shared_ptr<int>& p) { return *p > 0; };
  EXPECT_EQ(Sievable::filter(positive, m)->get(), m->get());
  // A Maybe has a single position, so its index is Unit and carries no information.
  EXPECT_EQ(Sievable::ifilter([&](Unit, const std::shared_ptr<int>& p) { return positive(p); }, m)->get(), m->get());
  EXPECT_EQ((*Sievable::filterA([&](const std::shared_ptr<int>& p) { return Maybe<bool>(positive(p)); }, m))->get(), m->get());
  EXPECT_FALSE(Sievable::filter([](const std::shared_ptr<int>&) { return false; }, m));

  // wither of Just x is the effect g(x) itself; of Nothing, pure Nothing without a call.
  int calls = 0;
  const auto g = [&calls](int x) {
    ++calls;
    return Logged<Maybe<int>>{"g", Maybe<int>(x * 2)};
  };
  // The element 4 is doubled to 8, and the log holds one "g" from the single call.
  EXPECT_EQ(Sievable::wither(g, Maybe<int>(4)), (Logged<Maybe<int>>{"g", 8}));
  EXPECT_EQ(Sievable::witherM(g, Maybe<int>()), (Logged<Maybe<int>>{"", Nothing}));
  // One call over both lines above: the Just made it, the Nothing made none.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Sievable::imapMaybe([](Unit, int x) { return Maybe<int>(x + 1); }, Maybe<int>(1)), Maybe<int>(2));
  EXPECT_EQ(Sievable::iwither([](Unit, int x) { return Logged<Maybe<int>>{"i", Maybe<int>(x)}; }, Maybe<int>(3)),
            (Logged<Maybe<int>>{"i", 3}));
}

TEST(ProxyAndConstSievable, NeverCallTheFunction) {
  // The return type has to be written out, because a body that only throws would be deduced as
  // void and would not tell wither which effect to use.
  const auto never = [](int) -> Logged<Maybe<int>> { throw std::logic_error("called"); };
  const auto neverIndexed = [](platform::Void, int) -> Logged<Maybe<int>> { throw std::logic_error("called"); };
  EXPECT_EQ(Sievable::wither(never, Proxy<int>()), (Logged<Proxy<int>>{"", {}}));
  EXPECT_EQ(Sievable::iwither(neverIndexed, Proxy<int>()), (Logged<Proxy<int>>{"", {}}));
  EXPECT_EQ(Sievable::filter([](int) -> bool { throw std::logic_error("called"); }, Proxy<int>()), Proxy<int>());

  const Const<std::string, int> c{"kept"};
  // The element type changes from int to long, yet the stored string must pass through untouched.
  EXPECT_EQ(Sievable::mapMaybe([](int) -> Maybe<long> { throw std::logic_error("called"); }, c).getConst, "kept");
  EXPECT_EQ(Sievable::filter([](int) -> bool { throw std::logic_error("called"); }, c), c);
  EXPECT_EQ(Sievable::wither(never, c), (Logged<Const<std::string, int>>{"", c}));
  EXPECT_EQ(Sievable::filterA([](int) -> Maybe<bool> { throw std::logic_error("called"); }, c), Maybe(c));
}

TEST(EitherSievable, ADroppedRightBecomesLeftMempty) {
  using E = Either<std::string, int>;
  const auto half = [](int x) { return x % 2 == 0 ? Maybe<int>(x / 2) : Nothing; };
  EXPECT_EQ(Sievable::mapMaybe(half, E::right(4)), E::right(2));
  // Halving 3 gives Nothing, and an Either cannot be without a value, so the result is a Left of
  // the string monoid's empty element.
  EXPECT_EQ(Sievable::mapMaybe(half, E::right(3)), E::left(""));
  EXPECT_EQ(Sievable::catMaybes(Either<std::string, Maybe<int>>::right(Nothing)), E::left(""));
  EXPECT_EQ(Sievable::filter([](int x) { return x > 0; }, E::right(5)), E::right(5));

  // A Left comes back as it was; the function is not called.
  int calls = 0;
  const auto counted = [&calls](int x) {
    ++calls;
    return Logged<Maybe<int>>{"g", x > 0 ? Maybe<int>(x) : Nothing};
  };
  EXPECT_EQ(Sievable::mapMaybe([&](int x) { return counted(x).second; }, E::left("l")), E::left("l"));
  EXPECT_EQ(Sievable::wither(counted, E::left("l")), (Logged<E>{"", E::left("l")}));
  EXPECT_EQ(calls, 0);
  // For a Right the function does run, so its log is kept even though -1 is then dropped.
  EXPECT_EQ(Sievable::wither(counted, E::right(-1)), (Logged<E>{"g", E::left("")}));
  EXPECT_EQ(Sievable::wither(counted, E::right(1)), (Logged<E>{"g", E::right(1)}));
  // The two Rights made one call each; the Lefts before them had left the count at 0.
  EXPECT_EQ(calls, 2);
  // The element 1 is not above 1, so it is dropped, but the effect succeeded: the outer Maybe is
  // filled and holds the Left.
  EXPECT_EQ(Sievable::filterA([](int x) { return Maybe<bool>(x > 1); }, E::right(1)), Maybe<E>(E::left("")));

  // The empty element is computed only for a dropped Right.
  using Strict = Either<NoEmpty, int>;
  // Keeps its element in a filled outer Maybe, so nothing is dropped and the throwing mempty must
  // stay unused.
  const auto keep = [](int x) { return Maybe<Maybe<int>>(Maybe<int>(x)); };
  EXPECT_EQ(Sievable::wither(keep, Strict::right(1)), Maybe<Strict>(Strict::right(1)));
  EXPECT_EQ(Sievable::filter([](int) { return true; }, Strict::right(1)), Strict::right(1));
  // The result is discarded, so the exception has to come out of the filter call itself and not
  // from a later look at the Left.
  EXPECT_THROW(Sievable::filter([](int) { return false; }, Strict::right(1)), std::logic_error);
}

}  // namespace sievable_test::lists_test
