/*
 * Exercises a product of two two-parameter types for three things: the values its operations give,
 * which half is forced and when, and which slots of the halves' records are reached. The halves
 * are Lazy handles, so one that throws when forced shows whether it was demanded, and errorOf
 * turns the throw into text to compare. For the routes, Recorded and Logged halves append slot
 * names to two static logs that outlive a test, so a test empties its log first. Logged's
 * specialisations belong to platform and must precede the test that instantiates them, hence the
 * split test namespace.
 */
#include "Data/Duomorph/Product.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Control/Cofocus.hpp"
#include "Data/Duomorph/Functor.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/EmptyFolds.hpp"

namespace product_test {

namespace Bia = Data::Duomorph::Biapplicative;
using Data::Duomorph::Product::pair;
using Data::Duomorph::Product::Product;
using Data::Duomorph::Product::Product_;
using duomorph_test::Recorded;
using duomorph_test::Recorded_;
using duomorph_test::failing;
using duomorph_test::increment;
using duomorph_test::listOf;
using duomorph_test::takeRecordedCalls;
using duomorph_test::tenfold;
using duomorph_test::vectorOf;
using platform::Either;
using platform::Either_;
using platform::Int;
using platform::Lazy;
using platform::List;
using platform::Maybe;
using platform::Pair_;
using IntPair = std::pair<Int, Int>;
using IntEither = Either<Int, Int>;
using Strings = std::vector<std::string>;

// The closure holds its own copy of the value, so the handle stays usable after the argument is
// gone, and nothing is handed out before force().
template <class T>
Lazy<T> later(T value) {
  return Lazy<T>::defer([value] { return value; });
}

// Pairs of lists in the first half, Either in the second.
using PE = Product<Pair_<>, Either_<>, Int, Int>;
// In pe({1, 2}, right(3)) the first type parameter is held by the 1 alone, the second by the 2 and
// the 3. A left value in the second half would belong to the first parameter instead. The expected
// numbers in the tests follow from this layout.
PE pe(IntPair x, IntEither y) { return pair(later(x), later(y)); }

const auto compareInts = [](Int x, Int y) { return platform::compare(x, y); };

// Runs the call and gives back the message of the ErrorCall it throws. Other exceptions pass
// through and fail the test. A call that returns normally yields a marker text, so a missing error
// shows up as an ordinary string mismatch.
std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::ErrorCall& e) {
    return e.what();
  }
  return "<no error>";
}

TEST(Product, MapsWorkHalfByHalf) {
  const PE x = pe({1, 2}, IntEither::right(3));
  // increment meets the 1 and tenfold meets the 2 and the 3, so a mapping function that reached
  // the wrong parameter would give 10 or 3 in the pair.
  EXPECT_EQ(platform::bimap(increment, tenfold, x), pe({2, 20}, IntEither::right(30)));
  // The second half comes back unchanged because a right value holds nothing of the first
  // parameter.
  EXPECT_EQ(platform::first(increment, x), pe({2, 2}, IntEither::right(3)));
  EXPECT_EQ(platform::second(tenfold, x), pe({1, 20}, IntEither::right(30)));
  EXPECT_EQ(platform::fmap(tenfold, x), pe({1, 20}, IntEither::right(30)));
  // Both second-parameter positions take the 7, while the 1 belongs to the first parameter and
  // stays.
  EXPECT_EQ(platform::replace(Int(7), x), pe({1, 7}, IntEither::right(7)));
  // The swap happens inside each half and the halves keep their places: (1,2) becomes (2,1) in the
  // first, and right(3) becomes left(3) in the second.
  const auto swapped = platform::swap(x);
  EXPECT_EQ(swapped.first.force(), (IntPair{2, 1}));
  EXPECT_EQ(swapped.second.force(), IntEither::left(3));
}

// A product of two failing halves goes through every product-returning method; the failure
// comes only with the demand of a half.
TEST(Product, MethodsReturningAProductDemandNoHalf) {
  // The two messages differ, so the text that surfaces later tells which half was forced.
  const PE broken = pair(failing<IntPair>("first half"), failing<IntEither>("second half"));
  const auto mapped = platform::bimap(increment, tenfold, broken);
  const auto firsts = platform::first(increment, broken);
  const auto seconds = platform::second(tenfold, broken);
  const auto fmapped = platform::fmap(tenfold, broken);
  const auto swapped = platform::swap(broken);
  // Forcing a mapped half forces the original half beneath it, so the original message comes out
  // unchanged. The five results above were built without a throw, which is itself part of the
  // check.
  EXPECT_EQ(errorOf([&] { mapped.first.force(); }), "first half");
  EXPECT_EQ(errorOf([&] { mapped.second.force(); }), "second half");
  EXPECT_EQ(errorOf([&] { firsts.second.force(); }), "second half");
  EXPECT_EQ(errorOf([&] { seconds.first.force(); }), "first half");
  EXPECT_EQ(errorOf([&] { fmapped.second.force(); }), "second half");
  EXPECT_EQ(errorOf([&] { swapped.first.force(); }), "first half");

  // Only the half that is demanded is computed.
  const PE half = pair(later(IntPair{1, 2}), failing<IntEither>("second half"));
  // Had the map touched the second half, its error would leave this expression uncaught. Here 1
  // becomes 2 and 2 becomes 20 without it.
  EXPECT_EQ(platform::bimap(increment, tenfold, half).first.force(), (IntPair{2, 20}));
}

TEST(Product, FoldsVisitTheFirstHalfBeforeTheSecond) {
  // One-element lists make the order of visits visible, since appending them keeps the sequence in
  // which the values were met.
  const auto single = [](Int v) { return listOf<Int>({v}); };
  const PE x = pe({1, 2}, IntEither::right(3));
  EXPECT_EQ(vectorOf(platform::bifoldMap(single, single, x)), (std::vector<Int>{1, 2, 3}));
  // The right fold puts each value in front of the already folded rest, so the list comes out in
  // visiting order.
  const auto cons = [](Int v, Lazy<List<Int>> rest) { return List<Int>::cons(v, rest); };
  EXPECT_EQ(vectorOf(platform::bifoldr(cons, cons, List<Int>(), x)), (std::vector<Int>{1, 2, 3}));
  // The left fold puts each newly met value in front of what was gathered so far, so visiting 1,
  // 2, 3 leaves the list 3, 2, 1.
  const auto snoc = [](Lazy<List<Int>> acc, Int v) { return List<Int>::cons(v, acc); };
  EXPECT_EQ(vectorOf(platform::bifoldl(snoc, snoc, List<Int>(), x)), (std::vector<Int>{3, 2, 1}));
  // One-parameter folds see the second parameter alone. The 1 is passed over, which leaves 2 and
  // 3, hence a length of 2 and a sum of 5.
  EXPECT_EQ(vectorOf(platform::toList(x)), (std::vector<Int>{2, 3}));
  EXPECT_EQ(platform::length(x), 2);
  EXPECT_EQ(platform::sum(x), 5);
  EXPECT_TRUE(platform::elem(Int(3), x));

  // bifold of lists keeps the order.
  const Product<Pair_<>, Pair_<>, List<Int>, List<Int>> lists =
      pair(later(std::pair(listOf<Int>({1}), listOf<Int>({2}))), later(std::pair(listOf<Int>({3}), listOf<Int>({4}))));
  EXPECT_EQ(vectorOf(platform::bifold(lists)), (std::vector<Int>{1, 2, 3, 4}));

  // Non-empty folds through the halves' bifoldMap1.
  const Product<Pair_<>, Pair_<>, std::string, std::string> strings =
      pair(later(std::pair<std::string, std::string>("a", "b")), later(std::pair<std::string, std::string>("c", "d")));
  EXPECT_EQ(platform::bifold1(strings), "abcd");
}

TEST(Product, EmptyHalves) {
  // A left value is empty for the one-parameter folds, yet this product is not, because the pair
  // in the first half still contributes its 2.
  const PE empty = pe({1, 2}, IntEither::left(3));
  using PL = Product<Either_<>, Either_<>, Int, Int>;
  // With left values in both halves there is no second-parameter value anywhere, so this product
  // is the one that counts as empty.
  const PL none = pair(later(IntEither::left(1)), later(IntEither::left(2)));
  EXPECT_TRUE(platform::null(none));
  EXPECT_FALSE(platform::null(empty));
  testing_support::expectEmptyStructureErrors<Int>(none);
  // null and elem look at the second half only when the first does not decide.
  const PL firstFull = pair(later(IntEither::right(1)), failing<IntEither>("second half"));
  // The right(1) already shows that the product is not empty, so the answer is false without
  // forcing the failing half.
  EXPECT_FALSE(platform::null(firstFull));
  EXPECT_TRUE(platform::elem(Int(1), firstFull));
  // The 2 is not found in the first half, so the search has to go on, and the second half's error
  // proves that it did.
  EXPECT_EQ(errorOf([&] { platform::elem(Int(2), firstFull); }), "second half");
}

TEST(Product, TraversalsRunTheFirstHalfFirstAndStopAfterNothing) {
  using Log = std::pair<std::string, Int>;
  // A pair acts as an effect whose text parts are joined in running order. The value 2 gives ("2",
  // 20), so the joined text lists the visited values in sequence.
  const auto logged = [](Int v) { return Log(std::to_string(v), v * 10); };
  const PE x = pe({1, 2}, IntEither::right(3));
  const auto traversed = platform::traverse(logged, x);
  // traverse passes over the 1, which belongs to the first parameter. bitraverse below visits it
  // too and therefore logs "123".
  EXPECT_EQ(traversed.first, "23");
  EXPECT_EQ(traversed.second, pe({1, 20}, IntEither::right(30)));
  const auto bitraversed = platform::bitraverse(logged, logged, x);
  EXPECT_EQ(bitraversed.first, "123");
  EXPECT_EQ(bitraversed.second, pe({10, 20}, IntEither::right(30)));

  // Counts how often the function runs, since the empty result alone would not show whether later
  // values were still visited.
  int calls = 0;
  const auto positive = [&calls](Int v) {
    ++calls;
    return v > 0 ? Maybe<Int>(v) : Maybe<Int>();
  };
  // The first value visited is the -2, because the 1 is not part of this traversal. Its empty
  // result ends the run, so the 3 is not reached and the count stays at one.
  EXPECT_EQ(platform::traverse(positive, pe({1, -2}, IntEither::right(3))), Maybe<PE>());
  EXPECT_EQ(calls, 1);
  calls = 0;
  // Here the -1 comes first and stops the run inside the first half: neither the 2 beside it nor
  // the 3 in the other half is passed to the function.
  EXPECT_EQ(platform::bitraverse(positive, positive, pe({-1, 2}, IntEither::right(3))), Maybe<PE>());
  EXPECT_EQ(calls, 1);
  // The second half is never even demanded.
  calls = 0;
  const PE failingSecond = pair(later(IntPair{1, -2}), failing<IntEither>("second half"));
  EXPECT_EQ(platform::traverse(positive, failingSecond), Maybe<PE>());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(platform::traverse(positive, pe({1, 2}, IntEither::right(3))), Maybe<PE>(pe({1, 2}, IntEither::right(3))));
}

TEST(Product, BiapplicativeHalfByHalf) {
  using PP = Product<Pair_<>, Pair_<>, Int, Int>;
  const auto pp = [](IntPair x, IntPair y) { return PP{later(x), later(y)}; };
  EXPECT_EQ((Bia::bipure<Product_<Pair_<>, Pair_<>>>(Int(1), Int(2))), pp({1, 2}, {1, 2}));
  using Fn = std::function<Int(Int)>;
  // The two halves hold the same functions in opposite order, so a mix-up of halves or of
  // components would change the numbers.
  const Product<Pair_<>, Pair_<>, Fn, Fn> fs{later(std::pair<Fn, Fn>(increment, tenfold)),
                                             later(std::pair<Fn, Fn>(tenfold, increment))};
  // In the first half 1 is incremented to 2 and 2 becomes 20. In the second half 3 becomes 30 and
  // 4 becomes 5.
  EXPECT_EQ(Bia::biap(fs, pp({1, 2}, {3, 4})), pp({2, 20}, {30, 5}));
  // Addition joins the first components and subtraction the second: 1+10 and 2-1 give (11,1), then
  // 3+10 and 4-1 give (13,3).
  EXPECT_EQ(Bia::biliftA2(std::plus<>(), std::minus<>(), pp({1, 2}, {3, 4}), pp({10, 1}, {10, 1})), pp({11, 1}, {13, 3}));
  EXPECT_EQ(Bia::bithen(pp({1, 2}, {3, 4}), pp({5, 6}, {7, 8})), pp({5, 6}, {7, 8}));
  EXPECT_EQ(Bia::bibefore(pp({1, 2}, {3, 4}), pp({5, 6}, {7, 8})), pp({1, 2}, {3, 4}));
}

// Each half sees its own first, second, bimap, <<*>>, bifoldMap and bitraverse: the defaults go
// through Product's own methods, never the components' biliftA2, *>>, <<*, bifoldr or bifoldl.
TEST(Product, RecordsRouteThroughTheHalvesSlots) {
  using RR = Product<Recorded_<>, Recorded_<>, Int, Int>;
  const RR x{later(Recorded<Int, Int>{1, 2}), later(Recorded<Int, Int>{3, 4})};
  // Product results are lazy, so the halves' slots run only when forced. The fixed order, first
  // half then second, also fixes the order of the log entries.
  const auto demand = [](const auto& p) {
    p.first.force();
    p.second.force();
  };
  // The log is shared by the whole program, so whatever earlier code left in it must go before the
  // first route is compared.
  takeRecordedCalls();
  // Each entry pairs the expected log with the call that should produce it. Forcing one half of a
  // biliftA2, bithen or bibefore result first runs the bimap that makes the functions and then the
  // biap that applies them, so two halves give four entries.
  const std::vector<std::pair<Strings, std::function<void()>>> routes{
      {{"bimap", "bimap"}, [&] { demand(platform::bimap(increment, tenfold, x)); }},
      {{"first", "first"}, [&] { demand(platform::first(increment, x)); }},
      {{"second", "second"}, [&] { demand(platform::second(tenfold, x)); }},
      {{"bipure", "bipure"}, [&] { demand(Bia::bipure<Product_<Recorded_<>, Recorded_<>>>(Int(1), Int(2))); }},
      {{"bimap", "biap", "bimap", "biap"}, [&] { demand(Bia::biliftA2(std::plus<>(), std::plus<>(), x, x)); }},
      {{"bimap", "biap", "bimap", "biap"}, [&] { demand(Bia::bithen(x, x)); }},
      {{"bimap", "biap", "bimap", "biap"}, [&] { demand(Bia::bibefore(x, x)); }},
      {{"bifoldMap", "bifoldMap"},
       [&] { platform::bifoldMap([](Int v) { return listOf<Int>({v}); }, [](Int v) { return listOf<Int>({v}); }, x); }},
      {{"bifoldMap", "bifoldMap"},
       [&] {
         // Both functions force the rest of the fold, so it has to run through the second half as
         // well. The sum itself is dropped, as the log is what counts.
         platform::bifoldr([](Int v, Lazy<Int> r) { return v + r.force(); }, [](Int v, Lazy<Int> r) { return v + r.force(); },
                           Int(0), x);
       }},
      {{"bifoldMap", "bifoldMap"},
       [&] {
         platform::bifoldl([](Lazy<Int> r, Int v) { return v + r.force(); }, [](Lazy<Int> r, Int v) { return v + r.force(); },
                           Int(0), x);
       }},
      {{"bitraverse", "bitraverse"},
       [&] { platform::bitraverse([](Int v) { return Maybe<Int>(v); }, [](Int v) { return Maybe<Int>(v); }, x); }},
      {{"swap", "swap"}, [&] { demand(platform::swap(x)); }},
      {{"liftEq2", "liftEq2"},
       [&] { platform::Eq2<Product_<Recorded_<>, Recorded_<>>>::liftEq2(std::equal_to<>(), std::equal_to<>(), x, x); }},
      {{"liftCompare2"},
       [&] {
         // Comparing 1 with 9 settles the order in the first half. The failing second half and the
         // single log entry both show that the comparison goes no further.
         const RR y{later(Recorded<Int, Int>{9, 2}), failing<Recorded<Int, Int>>("second half")};
         platform::Ord2<Product_<Recorded_<>, Recorded_<>>>::liftCompare2(compareInts, compareInts, x, y);
       }},
  };
  for (const auto& [expected, call] : routes) {
    call();
    // Taking the log also empties it, so each route starts from nothing and entries cannot leak
    // into the next comparison.
    EXPECT_EQ(takeRecordedCalls(), expected);
  }
  using RS = Product<Recorded_<>, Recorded_<>, std::string, std::string>;
  const RS strings{later(Recorded<std::string, std::string>{"a", "b"}), later(Recorded<std::string, std::string>{"c", "d"})};
  EXPECT_EQ(platform::bifold1(strings), "abcd");
  EXPECT_EQ(takeRecordedCalls(), (Strings{"bifoldMap1", "bifoldMap1"}));
  // Nothing is called before a half is demanded.
  const auto mapped = platform::bimap(increment, tenfold, x);
  const auto pure = Bia::bipure<Product_<Recorded_<>, Recorded_<>>>(Int(1), Int(2));
  EXPECT_TRUE(takeRecordedCalls().empty());
  // The checks on the log are finished here. The entries these two calls add remain in it, which
  // is why a reader of the log empties it before its own calls.
  demand(mapped);
  demand(pure);
}

// A pair-shaped two-parameter type whose one-parameter records (over the second component)
// log each slot called, for the routes of Product's Functor, Foldable and Traversable.
std::vector<std::string>& loggedCalls() {
  // Built on first use and kept until the program ends, so entries carry over from one test to the
  // next unless they are taken.
  static std::vector<std::string> calls;
  return calls;
}
Strings takeLoggedCalls() {
  Strings calls;
  // Swapping hands the entries over without copying the strings and leaves the shared log empty in
  // the same step.
  calls.swap(loggedCalls());
  return calls;
}

// The tag carries the first parameter, which the one-parameter records pass along untouched, and
// value is the part they map, fold or traverse. The two aliases let the tag types below recover
// the parameters from a finished type.
template <class A, class B>
struct Logged {
  using first_parameter = A;
  using value_type = B;
  A tag;
  B value;
  // Lets EXPECT_EQ compare results, tag included, so a lost tag would be noticed.
  friend bool operator==(const Logged&, const Logged&) = default;
};

// Names the type with some of its leading parameters fixed: none for the two-parameter view, A for
// the one-parameter view. The general template is declared but not defined, so another number of
// arguments does not compile where a complete type is needed.
template <class... Fixed>
struct Logged_;
template <>
struct Logged_<> {
  template <class A, class B>
  using apply = Logged<A, B>;
  template <class FAB>
  using arg1 = typename FAB::first_parameter;
  template <class FAB>
  using arg2 = typename FAB::value_type;
};
template <class A>
struct Logged_<A> {
  // Only the last parameter is still open here, so Logged_<char>::apply<Int> is Logged<char, Int>.
  template <class B>
  using apply = Logged<A, B>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace product_test

// Leads from a value's type to its one-parameter tag with A fixed, so Logged<char, Int> gives
// Logged_<char>. The specialisation after it gives the tag with both parameters open.
template <class A, class B>
struct platform::TagOfImpl<product_test::Logged<A, B>> {
  using type = product_test::Logged_<A>;
};
template <class A, class B>
struct platform::Tag2OfImpl<product_test::Logged<A, B>> {
  using type = product_test::Logged_<>;
};

template <class A>
struct platform::Functor<product_test::Logged_<A>> : platform::FunctorDefaults<platform::Functor<product_test::Logged_<A>>> {
  template <class H, class B>
  static product_test::Logged<A, platform::ResultOf<H, B>> fmap(H h, const product_test::Logged<A, B>& x) {
    // The entry is written when the slot runs, so its presence before a half is forced would
    // reveal an early call.
    product_test::loggedCalls().emplace_back("fmap");
    return {x.tag, h(x.value)};
  }
};

// Overrides the three slots whose use is observed and leaves the other folds to the inherited
// defaults, which add no entry under a name of their own.
template <class A>
struct platform::Foldable<product_test::Logged_<A>> : platform::FoldableDefaults<platform::Foldable<product_test::Logged_<A>>> {
  template <class H, class B>
  static auto foldMap(H h, const product_test::Logged<A, B>& x) {
    product_test::loggedCalls().emplace_back("foldMap");
    // There is exactly one value, so h's result is already the whole fold and nothing needs to be
    // appended.
    return h(x.value);
  }
  template <class H, class Z, class B>
  static platform::Accumulator<Z> foldr(H h, Z z, const product_test::Logged<A, B>& x) {
    product_test::loggedCalls().emplace_back("foldr");
    return h(x.value, z);
  }
  template <class B>
  static bool null(const product_test::Logged<A, B>&) {
    product_test::loggedCalls().emplace_back("null");
    // One value is always present. A product of two such halves can therefore answer after asking
    // the first, and the route below expects a single entry.
    return false;
  }
};

template <class A>
struct platform::Traversable<product_test::Logged_<A>> : platform::TraversableDefaults<platform::Traversable<product_test::Logged_<A>>, product_test::Logged_<A>> {
  // With ApTag left at void, the effect type is worked out from what h returns; a caller may also
  // name it.
  template <class ApTag = void, class H, class B>
  static auto traverse(H h, const product_test::Logged<A, B>& x) {
    product_test::loggedCalls().emplace_back("traverse");
    using T = platform::GivenOrTagOf<ApTag, platform::ResultOf<H, B>>;
    using C = platform::Arg<T, platform::ResultOf<H, B>>;
    // A single value means a single effect, so mapping over it is enough and no two effects need
    // joining. The tag is copied into the function, which then does not refer back to x.
    return platform::Functor<T>::fmap([tag = x.tag](const C& c) { return product_test::Logged<A, C>{tag, c}; }, h(x.value));
  }
  template <class TFB>
  static auto sequenceA(const TFB& x) {
    // The entry under its own name sets this slot apart from traverse, so a product that used the
    // halves' sequenceA would show in the log.
    product_test::loggedCalls().emplace_back("sequenceA");
    // The base must be named in full, because this member hides the inherited one and a bare call
    // would come back here.
    return platform::TraversableDefaults<platform::Traversable<product_test::Logged_<A>>, product_test::Logged_<A>>::sequenceA(x);
  }
};

namespace product_test {

// The one-parameter records reach the halves' own fmap, foldMap, foldr, null and traverse; the
// other folds and sequenceA/mapM are the defaults over Product's own methods.
TEST(Product, OneParameterRecordsRouteThroughTheHalvesSlots) {
  using LG = Product<Logged_<>, Logged_<>, char, Int>;
  const LG x{later(Logged<char, Int>{'a', 1}), later(Logged<char, Int>{'b', 2})};
  const auto demand = [](const auto& p) {
    p.first.force();
    p.second.force();
  };
  takeLoggedCalls();
  // toList is expected to reach each half's foldr, and null stops after the first half because
  // that half is not empty.
  const std::vector<std::pair<Strings, std::function<void()>>> routes{
      {{"fmap", "fmap"}, [&] { demand(platform::fmap(increment, x)); }},
      {{"foldMap", "foldMap"}, [&] { platform::foldMap([](Int v) { return listOf<Int>({v}); }, x); }},
      {{"foldr", "foldr"}, [&] { platform::foldr([](Int v, Lazy<Int> r) { return v + r.force(); }, Int(0), x); }},
      {{"null"}, [&] { platform::null(x); }},
      {{"foldr", "foldr"}, [&] { vectorOf(platform::toList(x)); }},
      {{"traverse", "traverse"}, [&] { platform::traverse([](Int v) { return Maybe<Int>(v); }, x); }},
  };
  for (const auto& [expected, call] : routes) {
    call();
    EXPECT_EQ(takeLoggedCalls(), expected);
  }
  EXPECT_EQ(platform::sum(x), 3);
  EXPECT_EQ(platform::length(x), 2);
  const Strings folds = takeLoggedCalls();
  // The defaults behind sum and length may use either fold slot, so the check accepts both names
  // and rejects the rest.
  EXPECT_TRUE(std::all_of(folds.begin(), folds.end(), [](const std::string& s) { return s == "foldMap" || s == "foldr"; }));
  const Product<Logged_<>, Logged_<>, char, Maybe<Int>> effects{later(Logged<char, Maybe<Int>>{'a', Maybe<Int>(1)}),
                                                                later(Logged<char, Maybe<Int>>{'b', Maybe<Int>(2)})};
  const auto sequenced = platform::sequenceA(effects);
  // Ends the test on an empty result, since the next line reads through it.
  ASSERT_TRUE(sequenced.has_value());
  EXPECT_EQ(sequenced->second.force(), (Logged<char, Int>{'b', 2}));
  // Both halves were sequenced through traverse. An entry named sequenceA would mean that the
  // halves' own slot had been used.
  EXPECT_EQ(takeLoggedCalls(), (Strings{"traverse", "traverse"}));
}

// ---- Category and arrows ----

using Fn = std::function<Int(Int)>;
using FunctionArrow = platform::Function_<>;
using FF = Product<FunctionArrow, FunctionArrow, Int, Int>;

TEST(ProductArrows, FunctionsHalfByHalf) {
  using Cat = platform::Category<Product_<FunctionArrow, FunctionArrow>>;
  using Arr = platform::Arrow<Product_<FunctionArrow, FunctionArrow>>;
  using Choice = platform::ArrowChoice<Product_<FunctionArrow, FunctionArrow>>;
  // Forces both halves to plain functions and feeds them the same input, giving the two answers
  // side by side.
  const auto run = [](const auto& p, const auto& input) { return std::pair(p.first.force()(input), p.second.force()(input)); };
  EXPECT_EQ(run(Cat::id<Int>(), Int(5)), (IntPair{5, 5}));
  EXPECT_EQ(run(Arr::arr<Int>(increment), Int(5)), (IntPair{6, 6}));
  const FF gs{later(Fn(increment)), later(Fn(tenfold))};
  const FF hs{later(Fn(tenfold)), later(Fn([](Int v) { return -v; }))};
  // Composition runs the right-hand argument first. In the first half 2 becomes 20 and then 21; in
  // the second it becomes -2 and then -20.
  EXPECT_EQ(run(Cat::compose(gs, hs), Int(2)), (IntPair{21, -20}));
  // The arrow acts on the left component and the 7 passes through: increment gives (2,7) and
  // tenfold gives (10,7).
  EXPECT_EQ(run(Arr::first<Int>(gs), IntPair{1, 7}), (std::pair(IntPair{2, 7}, IntPair{10, 7})));
  EXPECT_EQ(run(Arr::second<Int>(gs), IntPair{7, 1}), (std::pair(IntPair{7, 2}, IntPair{7, 10})));
  // split sends the 1 to gs and the 2 to hs, while fanout below gives the same 3 to both.
  EXPECT_EQ(run(Arr::split(gs, hs), IntPair{1, 2}), (std::pair(IntPair{2, 20}, IntPair{10, -2})));
  EXPECT_EQ(run(Arr::fanout(gs, hs), Int(3)), (std::pair(IntPair{4, 30}, IntPair{30, -3})));
  EXPECT_EQ(run(Choice::left<Int>(gs), IntEither::left(1)), (std::pair(IntEither::left(2), IntEither::left(10))));
  EXPECT_EQ(run(Choice::right<Int>(gs), IntEither::right(1)), (std::pair(IntEither::right(2), IntEither::right(10))));
  // A right value goes to hs, so the 3 becomes 30 in one half and -3 in the other, still wrapped
  // as right.
  EXPECT_EQ(run(Choice::choose(gs, hs), IntEither::right(3)), (std::pair(IntEither::right(30), IntEither::right(-3))));
  // A left value goes to gs, and the result is a bare number, since both branches end in the same
  // type.
  EXPECT_EQ(run(Choice::fanin(gs, hs), IntEither::left(3)), (IntPair{4, 30}));

  // Composition of two products of failing halves fails only when a half is demanded.
  const FF broken{failing<Fn>("first half"), failing<Fn>("second half")};
  const auto composed = Cat::compose(broken, broken);
  EXPECT_EQ(errorOf([&] { composed.second.force(); }), "second half");
}

TEST(ProductArrows, ZeroPlusAndLoop) {
  using K = platform::Kleisli_<platform::List_>;
  using KL = platform::Kleisli<platform::List_, Int, Int>;
  using T = Product_<K, K>;
  const auto zero = platform::ArrowZero<T>::zeroArrow<Int, Int>();
  EXPECT_TRUE(zero.first.force()(1).null());
  EXPECT_TRUE(zero.second.force()(1).null());
  const KL once{[](const Int& v) { return listOf<Int>({v}); }};
  const KL twice{[](const Int& v) { return listOf<Int>({v, v}); }};
  const Product<K, K, Int, Int> one{later(once), later(twice)};
  const Product<K, K, Int, Int> two{later(KL{[](const Int& v) { return listOf<Int>({v * 10}); }}),
                                    later(KL{[](const Int&) { return List<Int>(); }})};
  // plus joins the lists that both arrows give for the same input. The first half joins [1] and
  // [10]; the second joins [1,1] with an empty list.
  const auto plus = platform::ArrowPlus<T>::plus(one, two);
  EXPECT_EQ(vectorOf(plus.first.force()(1)), (std::vector<Int>{1, 10}));
  EXPECT_EQ(vectorOf(plus.second.force()(1)), (std::vector<Int>{1, 1}));

  using W = platform::Identity_;
  using C = Control::Cofocus::Cokleisli_<W>;
  using In = std::pair<Int, Lazy<Int>>;
  using Out = std::pair<Lazy<Int>, Lazy<Int>>;
  using Knot = Control::Cofocus::Cokleisli<W, In, Out>;
  // The fed-back value is the input plus one (or plus two); the output adds it to the input.
  const auto knot = [](Int step) {
    return Knot{[step](const platform::Identity<In>& w) {
      const auto [b, d] = w.runIdentity;
      // The output must wait to force d, because d is the second component of the very pair being
      // built here. The fed-back value depends on b alone, so the knot can be resolved.
      return Out(Lazy<Int>::defer([b, d] { return b + d.force(); }), Lazy<Int>(b + step));
    }};
  };
  const Product<C, C, In, Out> knots{later(knot(1)), later(knot(2))};
  const auto looped = platform::ArrowLoop<Product_<C, C>>::loop<Int>(knots);
  // With input 4 and step 1 the fed-back value is 5, and 4+5 is 9. Step 2 feeds back 6 and gives
  // 10.
  EXPECT_EQ(looped.first.force()(platform::Identity<Int>{4}).force(), 9);
  EXPECT_EQ(looped.second.force()(platform::Identity<Int>{4}).force(), 10);
}

// ---- Equality, ordering, printing, reading ----

TEST(ProductFamily, ComparisonsSettleOnDifferentFirstHalves) {
  // The second halves fail: they must not be touched.
  const PE low = pair(later(IntPair{1, 2}), failing<IntEither>("low"));
  const PE high = pair(later(IntPair{1, 3}), failing<IntEither>("high"));
  using Ord = platform::Ord<PE>;
  EXPECT_FALSE(low == high);
  EXPECT_TRUE(platform::Eq<PE>::neq(low, high));
  EXPECT_EQ(Ord::compare(low, high), platform::Ordering::LT);
  EXPECT_TRUE(Ord::lt(low, high));
  EXPECT_TRUE(Ord::le(low, high));
  EXPECT_FALSE(Ord::gt(low, high));
  EXPECT_FALSE(Ord::ge(low, high));
  EXPECT_TRUE(Ord::ge(high, low));
  // ptrEq compares the handles themselves, so max and min are shown to pass on an argument's own
  // half, again without touching the failing ones.
  EXPECT_TRUE(ptrEq(Ord::max(low, high).first, high.first));
  EXPECT_TRUE(ptrEq(Ord::min(low, high).first, low.first));
  const auto anything = [](Int, Int) { return true; };
  const auto never = [](Int, Int) { return false; };
  // The first components are accepted by the first function, but the second function refuses 2
  // against 3. The first halves are thus unequal, and the second halves stay unforced.
  EXPECT_FALSE((platform::Eq2<Product_<Pair_<>, Either_<>>>::liftEq2(anything, never, low, high)));
  EXPECT_FALSE((platform::Eq1<Product_<Pair_<>, Either_<>, Int>>::liftEq(never, low, high)));
  EXPECT_EQ((platform::Ord1<Product_<Pair_<>, Either_<>, Int>>::liftCompare(compareInts, low, high)), platform::Ordering::LT);

  // With equal first halves the second halves decide.
  const PE a = pe({1, 2}, IntEither::right(1)), b = pe({1, 2}, IntEither::right(2));
  EXPECT_EQ(Ord::compare(a, b), platform::Ordering::LT);
  EXPECT_TRUE(Ord::lt(a, b));
  EXPECT_TRUE(Ord::le(a, a));
  EXPECT_TRUE(Ord::ge(a, a));
  EXPECT_FALSE(Ord::lt(a, a));
  // max of equal products is the second argument, min the first.
  const PE a2 = pe({1, 2}, IntEither::right(1));
  // The two products are equal in value but hold separate handles, so only a handle comparison can
  // tell which one was returned.
  EXPECT_TRUE(ptrEq(Ord::max(a, a2).first, a2.first));
  EXPECT_TRUE(ptrEq(Ord::min(a, a2).first, a.first));
}

std::string showAt(int d, const PE& x) {
  std::string out;
  platform::showsPrec(d, x, out);
  return out;
}
// Takes printers for both parameters explicitly, while the one-parameter version below takes them
// for the second alone. The three helpers share one signature so that a single loop can run them.
std::string showLifted2At(int d, const PE& x) {
  std::string out;
  platform::Show2<Product_<Pair_<>, Either_<>>>::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>,
                                                                platform::showsPrecOf<Int>, platform::showListOf<Int>, d, x, out);
  return out;
}
std::string showLifted1At(int d, const PE& x) {
  std::string out;
  platform::Show1<Product_<Pair_<>, Either_<>, Int>>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, d, x,
                                                                    out);
  return out;
}

TEST(ProductFamily, PrintsPairAndBothHalvesAtElevenThroughEveryPrinter) {
  const PE x = pe({1, 2}, IntEither::right(3));
  const std::string text = "Pair (1,2) (Right 3)";
  for (const auto& print : {showAt, showLifted2At, showLifted1At}) {
    EXPECT_EQ(print(0, x), text);
    EXPECT_EQ(print(10, x), text);
    // At 11 the product is itself an argument of something, so it is wrapped in parentheses. At 10
    // it still prints bare.
    EXPECT_EQ(print(11, x), "(" + text + ")");
  }
  EXPECT_EQ(platform::show(x), text);
}

TEST(ProductFamily, ReadersTakeTheBareFormUpToTen) {
  const PE x = pe({1, 2}, IntEither::right(3));
  const std::string text = "Pair (1,2) (Right 3)";
  const auto plain = [](int d, std::string_view s) { return platform::Read<PE>::readsPrec(d, s); };
  const auto lifted2 = [](int d, std::string_view s) {
    return platform::Read2<Product_<Pair_<>, Either_<>>>::liftReadPrec2(
        platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(), platform::readPrecOf<Int>(),
        platform::readListPrecOf<Int>())(d, s);
  };
  const auto lifted1 = [](int d, std::string_view s) {
    return platform::Read1<Product_<Pair_<>, Either_<>, Int>>::liftReadPrec(platform::readPrecOf<Int>(),
                                                                            platform::readListPrecOf<Int>())(d, s);
  };
  struct Case {
    int precedence;
    std::string text;
    // The number of parses that use up the text, apart from trailing spaces.
    std::size_t whole;
  };
  // The bare form is refused at 11 and accepted there once parenthesised. Extra parentheses and
  // spaces do no harm, but a missing half, a second half without its parentheses or a longer word
  // such as "Pairs" leaves no full parse.
  const std::vector<Case> cases{
      {0, text, 1},
      {10, text, 1},
      {11, text, 0},
      {11, "(" + text + ")", 1},
      {0, "((" + text + "))", 1},
      {0, "  Pair  ( 1 , 2 )(Right 3) ", 1},
      {0, "Pair (1,2)", 0},
      {0, "Pair (1,2) Right 3", 0},
      {0, "Pairs (1,2) (Right 3)", 0},
  };
  // A reader may return several parses, each with its unread rest. Those that leave more than
  // spaces are passed over, and the others are counted and must equal x.
  const auto wholeParses = [&x](const auto& parses) {
    std::size_t n = 0;
    for (const auto& [value, rest] : parses) {
      if (platform::skipSpacesIn(rest).empty()) {
        ++n;
        EXPECT_EQ(value, x);
      }
    }
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.precedence));
    EXPECT_EQ(wholeParses(plain(c.precedence, c.text)), c.whole);
    EXPECT_EQ(wholeParses(lifted2(c.precedence, c.text)), c.whole);
    EXPECT_EQ(wholeParses(lifted1(c.precedence, c.text)), c.whole);
  }
  // Text after the product comes back as the rest.
  const std::string withRest = text + " more";  // the parses' rests point into it
  const auto parses = plain(0, withRest);
  // The next line reads the first element, so the test must end here if there is none.
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].second, " more");
  // Printing and reading back must return an equal product.
  EXPECT_EQ(platform::read<PE>(platform::show(x)), x);
}

TEST(ProductFamily, GenericViewAndTypeRepresentation) {
  const PE x = pe({1, 2}, IntEither::right(3));
  using G = platform::Generic<PE>;
  const auto rep = G::from(x);
  EXPECT_EQ(G::to(rep), x);
  // The names are read from the types, not the values: the outer layer names the data type, and
  // the layer inside it names the constructor, which is called "Pair" although the type is
  // "Product".
  EXPECT_EQ(decltype(rep)::meta::datatypeName, "Product");
  EXPECT_EQ(decltype(rep.unM1)::meta::conName, "Pair");
  EXPECT_EQ(platform::typeRep<PE>().tyCon().module(), "Data.Duomorph.Product");
}

namespace BF = Data::Duomorph::Functor;

// A transformation from either-values to pairs.
const auto eitherToPair = [](const IntEither& e) { return e.isRight() ? IntPair{0, e.fromRight()} : IntPair{e.fromLeft(), 0}; };

TEST(ProductTransformer, BifmapKeepsTheFirstHalfAndDefersTheSecond) {
  const PE x = pe({1, 2}, IntEither::right(3));
  const auto mapped = BF::bifmap<Product_<Pair_<>>>(eitherToPair)(x);
  // The handle itself is passed on, so the first half is neither computed again nor wrapped anew.
  EXPECT_TRUE(ptrEq(mapped.first, x.first));
  EXPECT_EQ(mapped.second.force(), (IntPair{0, 3}));

  const PE broken = pair(failing<IntPair>("first half"), failing<IntEither>("second half"));
  const auto brokenMapped = BF::bifmap<Product_<Pair_<>>>(eitherToPair)(broken);
  // Comparing handles forces nothing, so this holds even though the half would throw.
  EXPECT_TRUE(ptrEq(brokenMapped.first, broken.first));
  EXPECT_EQ(errorOf([&] { brokenMapped.second.force(); }), "second half");
}

TEST(ProductTransformer, TheComonadFocusesOnTheSecondHalf) {
  using Comonad = BF::BifunctorComonad<Product_<Pair_<>>>;
  const PE broken = pair(failing<IntPair>("first half"), failing<IntEither>("second half"));
  // Extraction hands back the second half's handle unforced, which is why it succeeds on a half
  // that fails.
  EXPECT_TRUE(ptrEq(Comonad::biextract()(broken), broken.second));

  // biduplicate holds the argument itself (its very handles) as the second half.
  const auto duplicated = Comonad::biduplicate()(broken);
  EXPECT_TRUE(ptrEq(duplicated.first, broken.first));
  EXPECT_TRUE(ptrEq(duplicated.second.force().first, broken.first));
  EXPECT_TRUE(ptrEq(duplicated.second.force().second, broken.second));
  // Extracting from the duplicate gives back the original product, recognised by its own handle.
  EXPECT_TRUE(ptrEq(Comonad::biextract()(duplicated).force().second, broken.second));

  // biextend hands t the whole product, deferred.
  int calls = 0;
  // Reads both halves, so its result depends on the whole product and not on the focused half
  // alone. The counter shows when it runs.
  const auto halvesSummed = [&calls](const PE& p) {
    ++calls;
    return IntEither::right(p.first.force().first + p.second.force().fromRight());
  };
  const PE x = pe({1, 2}, IntEither::right(3));
  const auto extended = Comonad::biextend(halvesSummed)(x);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(ptrEq(extended.first, x.first));
  // The function adds the 1 from the pair to the 3 from the right value, giving 4, and runs once
  // at this first force.
  EXPECT_EQ(extended.second.force(), IntEither::right(4));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(errorOf([&] { Comonad::biextend(halvesSummed)(broken).second.force(); }), "first half");

  // biliftW sees the second half's value, not its handle.
  EXPECT_EQ(BF::biliftW<Product_<Pair_<>>>(eitherToPair)(x).second.force(), (IntPair{0, 3}));
}

}  // namespace product_test
