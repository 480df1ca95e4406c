// Deferred operands: the alternative's right operand, the deferred apply and the deferred `<>`,
// the folds and traversals that stop on them where the host's do, and the monoid First and Last.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Monoids/FirstLast.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "testing/Laws.hpp"

namespace interfaces_test::interfaces_deferred_test {

// A count whose semigroup record is written without the defaults, so it has no `appendLazy`.
struct Count {
  // Combined by plain addition in the record below, so 1 and 2 give 3.
  int n;
  friend bool operator==(Count, Count) = default;
};

// A monoid whose deferred `<>` keeps its right operand for later (which records are asked not
// to do): the concatenation of lists, on demand. Folds still combine every element.
struct Stream {
  List<int> items;
};

}  // namespace interfaces_test::interfaces_deferred_test

// The specialization stands outside the test namespace because it has to be declared in a
// namespace that encloses `platform`. It takes nothing from `SemigroupDefaults`, so `append` is
// its one operation and the free `appendLazy` has to manage with that.
template <>
struct platform::Semigroup<interfaces_test::interfaces_deferred_test::Count> {
  using Count = interfaces_test::interfaces_deferred_test::Count;
  static Count append(Count a, Count b) { return {a.n + b.n}; }
};

// The record passes itself to `SemigroupDefaults`, which supplies the operations not written here.
// Both forms of `<>` are written out, because the deferred one must keep its operand instead of
// forcing it at once.
template <>
struct platform::Semigroup<interfaces_test::interfaces_deferred_test::Stream>
    : platform::SemigroupDefaults<platform::Semigroup<interfaces_test::interfaces_deferred_test::Stream>,
                                  interfaces_test::interfaces_deferred_test::Stream> {
  using Stream = interfaces_test::interfaces_deferred_test::Stream;
  // The qualified name is needed: inside this record a plain `append` would find the member
  // itself, not the one for lists.
  static Stream append(const Stream& a, const Stream& b) { return {platform::append(a.items, b.items)}; }
  // The right operand is captured in a deferred list and forced only when a reader goes past the
  // end of `a.items`. This lets a fold over an endless list hand out its first items before the
  // rest is combined.
  static Stream appendLazy(const Stream& a, const Lazy<Stream>& b) {
    return {platform::append(a.items, Lazy<List<int>>::defer([b] { return b.force().items; }))};
  }
};

template <>
struct platform::Monoid<interfaces_test::interfaces_deferred_test::Stream>
    : platform::MonoidDefaults<platform::Monoid<interfaces_test::interfaces_deferred_test::Stream>,
                               interfaces_test::interfaces_deferred_test::Stream> {
  // The unit is a stream without items; appending it on either side adds nothing.
  static interfaces_test::interfaces_deferred_test::Stream mempty() { return {}; }
};

namespace interfaces_test {

template <class A>
struct Sample<monoid::First<A>> {
  // Borrows the samples of `Maybe<A>` and wraps them, so the wrapper is tested on the same values
  // as its field.
  static monoid::First<A> from(const std::vector<int>& seeds) { return {Sample<Maybe<A>>::from(seeds)}; }
};

template <class A>
struct Sample<monoid::Last<A>> {
  static monoid::Last<A> from(const std::vector<int>& seeds) { return {Sample<Maybe<A>>::from(seeds)}; }
};

}  // namespace interfaces_test

namespace interfaces_test::interfaces_deferred_test {

// The endless list 0, 1, 2 and so on. A test that uses it finishes only if the operation under
// test stops by itself or is cut off by `take`.
List<int> naturals() {
  return iterate([](int n) { return n + 1; }, 0);
}

// A deferred value whose demand fails the test.
template <class T>
Lazy<T> neverDemanded() {
  // The throw works both ways: where the operand must be left alone, it turns a needless demand
  // into a failure, and where it must be forced, `EXPECT_THROW` uses it as the proof.
  return Lazy<T>::defer([]() -> T { throw std::logic_error("a deferred operand was demanded"); });
}

// ---- Alternative ----

TEST(Alternative, ForcesTheRightOperandOnlyWhereTheChoiceNeedsIt) {
  EXPECT_EQ(alt(Maybe<int>(1), neverDemanded<Maybe<int>>()), Maybe<int>(1));
  EXPECT_EQ(alt(Maybe<int>(), Lazy<Maybe<int>>(Maybe<int>(2))), Maybe<int>(2));
  EXPECT_EQ(alt(Maybe<int>(), Maybe<int>()), Nothing);
  // Taking exactly as many items as the left list holds must not look at what follows them, so the
  // deferred operand stays untouched.
  EXPECT_EQ(toVector(take(2, alt(List<int>{1, 2}, neverDemanded<List<int>>()))), (std::vector<int>{1, 2}));
  // The left list ends after one item, so the other three come from the endless operand, of which
  // no more is read than `take` asks for.
  EXPECT_EQ(toVector(take(4, alt(List<int>{1}, Lazy<List<int>>::defer(naturals)))), (std::vector<int>{1, 0, 1, 2}));
  EXPECT_EQ(alt(List<int>(), List<int>{3}), List<int>{3});
  // A `Proxy` carries no value, so the result is known without the right operand.
  EXPECT_EQ(alt(Proxy<int>{}, neverDemanded<Proxy<int>>()), Proxy<int>{});
}

TEST(Alternative, ARightFoldOverAnEndlessListStopsAtTheFirstSuccess) {
  std::vector<int> tried;
  // `rest` stands for the fold of all later elements. `alt` forces it only when this element gives
  // Nothing, and that alone ends the fold over an endless list.
  const auto attempt = [&tried](int x, const Lazy<Maybe<int>>& rest) {
    tried.push_back(x);
    return alt(x * x > 50 ? Maybe<int>(x) : Maybe<int>(), rest);
  };
  // 7 * 7 = 49 is not above 50 and 8 * 8 = 64 is, so 8 is the first success. The log shows that 9
  // was never tried.
  EXPECT_EQ(foldr(attempt, Maybe<int>(), naturals()), Maybe<int>(8));
  EXPECT_EQ(tried, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

  // Lists: every alternative, read on demand.
  const auto both = [](int x, const Lazy<List<int>>& rest) { return alt(List<int>{x, -x}, rest); };
  // Each element contributes x and -x: 0, 0, then 1, -1, then 2. No list is ever a final choice,
  // so it is `take` that ends the reading.
  EXPECT_EQ(toVector(take(5, foldr(both, List<int>(), naturals()))), (std::vector<int>{0, 0, 1, -1, 2}));
}

// ---- the deferred apply ----

TEST(Applicative, TheDeferredApplyLeavesItsOperandAfterNothingLeftOrTheEmptyList) {
  const auto add = [](int a, int b) { return a + b; };
  using E = Either<std::string, int>;
  using Fn = std::function<int(int)>;
  const Fn twice = [](int x) { return 2 * x; };

  // In this block the left operand already settles the result: a failure has no value to combine,
  // whatever the right one would be. A `Left` also keeps its own error text.
  EXPECT_EQ(liftA2Lazy(add, Maybe<int>(), neverDemanded<Maybe<int>>()), Nothing);
  EXPECT_EQ(liftA2Lazy(add, E::left("first"), neverDemanded<E>()), E::left("first"));
  EXPECT_TRUE(liftA2Lazy(add, List<int>(), neverDemanded<List<int>>()).null());
  EXPECT_EQ(liftA2Lazy(add, Proxy<int>{}, neverDemanded<Proxy<int>>()), Proxy<int>{});
  EXPECT_EQ(liftA2Lazy(add, monoid::First<int>{Nothing}, neverDemanded<monoid::First<int>>()), monoid::First<int>{Nothing});
  // The same rule for `apLazy`, where the left operand holds the functions: without a function
  // there is nothing to apply, so the argument is not demanded.
  EXPECT_EQ(apLazy(Maybe<Fn>(), neverDemanded<Maybe<int>>()), Nothing);
  EXPECT_EQ(apLazy(Either<std::string, Fn>::left("no function"), neverDemanded<E>()), E::left("no function"));
  EXPECT_TRUE(apLazy(List<Fn>(), neverDemanded<List<int>>()).null());

  // Otherwise the operand is forced and combined as by liftA2.
  EXPECT_EQ(liftA2Lazy(add, Maybe<int>(1), Lazy<Maybe<int>>(Maybe<int>())), Nothing);
  // The left side succeeded, so the forced operand decides, and its error becomes the result.
  EXPECT_EQ(liftA2Lazy(add, E::right(1), Lazy<E>(E::left("second"))), E::left("second"));
  EXPECT_EQ(apLazy(Maybe<Fn>(twice), Lazy<Maybe<int>>(Maybe<int>(4))), Maybe<int>(8));
  // The first function goes over the whole list before the second one starts: 2, 4, then 2, 4
  // again.
  EXPECT_EQ(apLazy(List<Fn>{twice, twice}, Lazy<List<int>>(List<int>{1, 2})), (List<int>{2, 4, 2, 4}));
  // An `Identity` has no failing case, so its operand is needed each time. The exception shows
  // that it really was demanded.
  EXPECT_THROW(liftA2Lazy(add, Identity<int>{1}, neverDemanded<Identity<int>>()), std::logic_error);
}

template <class FA>
void checkDeferredApply(const std::string& name) {
  using App = Applicative<TagOf<FA>>;
  // Several types share one property, so the name in the log tells which of them a failure belongs
  // to.
  RC_LOG() << "deferred apply of " << name << "\n";
  const FA x = any<FA>();
  const FA y = any<FA>();
  // The function is not symmetric, so swapped operands are noticed: (1, 2) gives 1 while (2, 1)
  // gives 5.
  const auto combine = [](int a, int b) { return a * 3 - b; };
  RC_ASSERT(App::liftA2Lazy(combine, x, Lazy<FA>(y)) == App::liftA2(combine, x, y));
  // The operand is checked in both forms, as a value already at hand in the line above and as a
  // computation still to run here; the result must not depend on which it is.
  RC_ASSERT(App::liftA2Lazy(combine, x, Lazy<FA>::defer([y] { return y; })) == App::liftA2(combine, x, y));
  // The functions are built from `x` and so take its shape: where `x` fails or is empty, there are
  // no functions either, and `apLazy` is tested on that case too.
  const auto functions = fmap([](int c) { return std::function<int(int)>([c](int v) { return v - c; }); }, x);
  RC_ASSERT(App::apLazy(functions, Lazy<FA>(y)) == App::ap(functions, y));
}

RC_GTEST_PROP(Applicative, TheDeferredApplyAgreesWithLiftA2, ()) {
  checkDeferredApply<Maybe<int>>("Maybe");
  checkDeferredApply<Either<std::string, int>>("Either");
  checkDeferredApply<List<int>>("List");
  checkDeferredApply<NonEmpty<int>>("NonEmpty");
  checkDeferredApply<std::pair<std::string, int>>("pair");
  checkDeferredApply<Identity<int>>("Identity");
  checkDeferredApply<monoid::First<int>>("monoid First");
  checkDeferredApply<monoid::Last<int>>("monoid Last");
}

// ---- the deferred <> ----

TEST(Semigroup, TheDeferredAppendLeavesItsOperandWhereTheLeftDecides) {
  using E = Either<int, int>;
  // Each left operand in this block fixes the result alone: true for `Any`, false for `All`,
  // anything but `EQ` for `Ordering`, a `Right` for `Either`. For `Unit` and `Proxy` there is only
  // one possible result.
  EXPECT_EQ(appendLazy(Any{true}, neverDemanded<Any>()), Any{true});
  EXPECT_EQ(appendLazy(All{false}, neverDemanded<All>()), All{false});
  EXPECT_EQ(appendLazy(Ordering::LT, neverDemanded<Ordering>()), Ordering::LT);
  EXPECT_EQ(appendLazy(E::right(1), neverDemanded<E>()), E::right(1));
  EXPECT_EQ(appendLazy(unit, neverDemanded<Unit>()), unit);
  EXPECT_EQ(appendLazy(Proxy<int>{}, neverDemanded<Proxy<int>>()), Proxy<int>{});
  // This `First` always holds a value, so the left one always decides. The monoid's `First` in the
  // next check decides only when its value is present.
  EXPECT_EQ(appendLazy(First<int>{1}, neverDemanded<First<int>>()).getFirst, 1);
  EXPECT_EQ(appendLazy(monoid::First<int>{1}, neverDemanded<monoid::First<int>>()), monoid::First<int>{1});
  // A present value that decides by itself also decides inside a `Maybe`: a right Nothing would
  // leave it as it is, and a present right value could not change it. The next check applies the
  // rule through two levels.
  EXPECT_EQ(appendLazy(Maybe<Any>(Any{true}), neverDemanded<Maybe<Any>>()), Maybe<Any>(Any{true}));
  EXPECT_EQ(appendLazy(Maybe<Maybe<All>>(Maybe<All>(All{false})), neverDemanded<Maybe<Maybe<All>>>()),
            Maybe<Maybe<All>>(Maybe<All>(All{false})));

  // Where the left operand does not decide, the right one is forced and combined.
  EXPECT_EQ(appendLazy(Any{false}, Lazy<Any>(Any{true})), Any{true});
  EXPECT_EQ(appendLazy(All{true}, Lazy<All>(All{false})), All{false});
  // `EQ` is the neutral ordering, so the comparison on the right settles the result.
  EXPECT_EQ(appendLazy(Ordering::EQ, Lazy<Ordering>(Ordering::GT)), Ordering::GT);
  // A `Left` on the left side never decides, so of two of them the second is kept.
  EXPECT_EQ(appendLazy(E::left(1), Lazy<E>(E::left(2))), E::left(2));
  EXPECT_EQ(appendLazy(monoid::First<int>{Nothing}, Lazy<monoid::First<int>>(monoid::First<int>{3})), monoid::First<int>{3});
  // `Any{false}` does not decide, so the operand is forced; it turns out to be Nothing, which
  // leaves the left value as it was.
  EXPECT_EQ(appendLazy(Maybe<Any>(Any{false}), Lazy<Maybe<Any>>(Maybe<Any>())), Maybe<Any>(Any{false}));
  EXPECT_EQ(appendLazy(Maybe<Any>(Any{false}), Lazy<Maybe<Any>>(Maybe<Any>(Any{true}))), Maybe<Any>(Any{true}));
  EXPECT_EQ(appendLazy(Maybe<Any>(), Lazy<Maybe<Any>>(Maybe<Any>(Any{false}))), Maybe<Any>(Any{false}));
  EXPECT_EQ(appendLazy(std::string("a"), Lazy<std::string>("b")), "ab");
  // A sum needs both numbers, so the demand, and with it the exception, must happen. The two
  // checks after it do the same for text inside a `Maybe` and for `Last`, where a later present
  // value would win.
  EXPECT_THROW(appendLazy(Sum<int>{1}, neverDemanded<Sum<int>>()), std::logic_error);
  EXPECT_THROW(appendLazy(Maybe<std::string>("a"), neverDemanded<Maybe<std::string>>()), std::logic_error);
  EXPECT_THROW(appendLazy(monoid::Last<int>{1}, neverDemanded<monoid::Last<int>>()), std::logic_error);
  // A record without the slot: its `<>` of the forced operand.
  EXPECT_EQ(appendLazy(Count{1}, Lazy<Count>(Count{2})), Count{3});

  // Checked at compile time: a `Maybe` takes this trait from the type inside it, so it holds for
  // `Maybe<All>` and not for `Maybe<Sum<int>>`. It also separates the monoid's `First`, whose left
  // operand can decide, from `Last`, whose left operand can't.
  static_assert(AppendsLazily<Any> && AppendsLazily<Maybe<All>> && AppendsLazily<monoid::First<int>>);
  static_assert(!AppendsLazily<Sum<int>> && !AppendsLazily<Maybe<Sum<int>>> && !AppendsLazily<std::string> &&
                !AppendsLazily<monoid::Last<int>> && !AppendsLazily<Count>);
}

// The deferred <> agrees with <> wherever both are defined.
template <class T>
void checkDeferredAppend(const std::string& name) {
  RC_LOG() << "deferred append of " << name << "\n";
  const T a = any<T>();
  const T b = any<T>();
  // The record is called directly, not through the free function, so each type listed below must
  // have the deferred operation in its own record. `Count` has none and is tested through the free
  // function instead.
  RC_ASSERT(Semigroup<T>::appendLazy(a, Lazy<T>(b)) == Semigroup<T>::append(a, b));
  RC_ASSERT(Semigroup<T>::appendLazy(a, Lazy<T>::defer([b] { return b; })) == Semigroup<T>::append(a, b));
}

RC_GTEST_PROP(Semigroup, TheDeferredAppendAgreesWithAppend, ()) {
  checkDeferredAppend<Any>("Any");
  checkDeferredAppend<All>("All");
  checkDeferredAppend<Ordering>("Ordering");
  checkDeferredAppend<Unit>("Unit");
  checkDeferredAppend<Either<int, int>>("Either");
  checkDeferredAppend<First<int>>("First");
  checkDeferredAppend<Maybe<Any>>("Maybe of Any");
  checkDeferredAppend<Maybe<Maybe<All>>>("Maybe of Maybe of All");
  checkDeferredAppend<Maybe<std::string>>("Maybe of string");
  checkDeferredAppend<monoid::First<int>>("monoid First");
  checkDeferredAppend<monoid::Last<int>>("monoid Last");
}

// ---- folds that stop ----

TEST(Foldable, FoldsIntoAMonoidThatDecidesAloneStopWhereTheHostsDo) {
  std::vector<int> mapped;
  // Makes a test for one wanted number that also logs each element it is called on. The log, not
  // the result, shows where the fold stopped. It is shared by reference, so it must be cleared
  // between folds.
  const auto equalTo = [&mapped](int wanted) {
    return [&mapped, wanted](int x) {
      mapped.push_back(x);
      return Any{x == wanted};
    };
  };
  // 4 gives true, after which no later element can change an `Any`, so the log ends with 4 itself.
  EXPECT_EQ(foldMap(equalTo(4), naturals()), Any{true});
  EXPECT_EQ(mapped, (std::vector<int>{0, 1, 2, 3, 4}));

  mapped.clear();
  const auto below = [&mapped](int x) {
    mapped.push_back(x);
    return All{x < 2};
  };
  // 0 and 1 pass, 2 is the first to fail, and a false `All` is final.
  EXPECT_EQ(foldMap(below, naturals()), All{false});
  EXPECT_EQ(mapped, (std::vector<int>{0, 1, 2}));

  const auto firstSquareAbove = [](int bound) {
    return [bound](int x) { return monoid::First<int>{x * x > bound ? Maybe<int>(x) : Nothing}; };
  };
  // 5 * 5 = 25 is not above 30 and 6 * 6 = 36 is, so the search ends at 6.
  EXPECT_EQ(foldMap(firstSquareAbove(30), naturals()), monoid::First<int>{6});
  EXPECT_EQ(foldMap([](int x) { return Maybe<Any>(Any{x == 3}); }, naturals()), Maybe<Any>(Any{true}));
  // The elements 0 to 4 give `EQ`, which leaves the result open; 5 gives `GT` and ends the fold.
  EXPECT_EQ(foldMap([](int x) { return x < 5 ? Ordering::EQ : Ordering::GT; }, naturals()), Ordering::GT);
  EXPECT_EQ(foldMap([](int) { return unit; }, naturals()), unit);

  // fold, mconcat and sconcat of endless lists; NonEmpty and a tree with an endless forest.
  const List<Any> flips = cycle(List<Any>{Any{false}, Any{true}});
  EXPECT_EQ(mconcat(flips), Any{true});
  EXPECT_EQ(fold(flips), Any{true});
  EXPECT_EQ(sconcat(NonEmpty<Any>{Any{false}, flips}), Any{true});
  EXPECT_EQ(mconcat(repeat(monoid::First<int>{7})), monoid::First<int>{7});
  mapped.clear();
  // The head lies outside the endless tail and is mapped first, so -1 leads the log.
  EXPECT_EQ(foldMap(equalTo(3), NonEmpty<int>{-1, naturals()}), Any{true});
  EXPECT_EQ(mapped, (std::vector<int>{-1, 0, 1, 2, 3}));
  mapped.clear();
  // The root's children are themselves an endless list, so even building this tree requires the
  // forest to stay unevaluated. The fold visits the root, then the children in order, and stops at
  // 2.
  const Tree<int> endless(-1, fmap([](int n) { return Tree<int>(n); }, naturals()));
  EXPECT_EQ(foldMap(equalTo(2), endless), Any{true});
  EXPECT_EQ(mapped, (std::vector<int>{-1, 0, 1, 2}));

  // Without a deciding element every element is combined, in constant stack.
  constexpr Int count = 200'000;
  // No element decides here, so the fold has to get through all 200000 of them; one stack frame
  // per element might not fit.
  EXPECT_EQ(foldMap([](int) { return Any{false}; }, replicate(count, 0)), Any{false});
  EXPECT_EQ(mconcat(replicate(count, Maybe<All>(All{true}))), Maybe<All>(All{true}));
  // Only the last element, 199999, carries a value, so the result is right only if the fold went
  // all the way to the end.
  EXPECT_EQ(foldMap([](int x) { return monoid::First<int>{x == count - 1 ? Maybe<int>(x) : Nothing}; },
                    take(count, naturals())),
            monoid::First<int>{count - 1});
}

TEST(Foldable, AMonoidThatKeepsItsDeferredOperandIsFoldedOnDemand) {
  std::vector<int> mapped;
  // Each element gives two items, so the number of items read tells how many elements had to be
  // mapped.
  const auto pairUp = [&mapped](int x) {
    mapped.push_back(x);
    return Stream{List<int>{x, x}};
  };
  EXPECT_EQ(toVector(foldMap(pairUp, List<int>{1, 2, 3}).items), (std::vector<int>{1, 1, 2, 2, 3, 3}));
  mapped.clear();
  // Five items need the pairs of 0 and 1 and one half of the pair of 2. So 2 is mapped, while 3 is
  // left alone.
  EXPECT_EQ(toVector(take(5, foldMap(pairUp, naturals()).items)), (std::vector<int>{0, 0, 1, 1, 2}));
  EXPECT_EQ(mapped, (std::vector<int>{0, 1, 2}));
  // The empty stream in the middle adds nothing and does not end the fold: 1 is followed directly
  // by 2 and 3.
  EXPECT_EQ(toVector(sconcat(NonEmpty<Stream>{Stream{{1}}, {Stream{{}}, Stream{{2, 3}}}}).items), (std::vector<int>{1, 2, 3}));
}

// ---- traversals that stop ----

TEST(Traversable, TreesAndPairsCallNoFunctionAfterADecidingEffect) {
  // Labels in preorder: 1, 2, 3, 4, 5.
  const Tree<int> tree(1, {Tree<int>(2, {Tree<int>(3)}), Tree<int>(4), Tree<int>(5)});
  // For the limits 1 to 5 the traversal fails at the label equal to the limit; for 6 no label
  // fails and the whole tree is rebuilt.
  for (int limit = 1; limit <= 6; ++limit) {
    std::vector<int> seen;
    const auto belowMaybe = [&seen, limit](int x) {
      seen.push_back(x);
      return x < limit ? Maybe<int>(10 * x) : Maybe<int>();
    };
    const auto viaMaybe = traverse(belowMaybe, tree);
    // Copied before `seen` is cleared and used again for `Either`, so that both logs can be
    // compared with the same expectation.
    const auto passed = seen;
    seen.clear();
    const auto belowEither = [&seen, limit](int x) {
      seen.push_back(x);
      return x < limit ? Either<int, int>::right(10 * x) : Either<int, int>::left(x);
    };
    const auto viaEither = traverse(belowEither, tree);
    std::vector<int> expected;
    // The failing label is itself visited, so it belongs to the list: limit 3 gives 1, 2, 3. The
    // minimum caps limit 6 at the five labels the tree has.
    for (int label = 1; label <= std::min(limit, 5); ++label) expected.push_back(label);
    EXPECT_EQ(passed, expected) << "limit " << limit;
    EXPECT_EQ(seen, expected) << "limit " << limit;
    if (limit > 5) {
      EXPECT_EQ(viaMaybe, Maybe<Tree<int>>(fmap([](int x) { return 10 * x; }, tree)));
      EXPECT_TRUE(viaEither.isRight());
    } else {
      EXPECT_EQ(viaMaybe, Nothing) << "limit " << limit;
      // The error carries the label that failed, which shows that it comes from the first failure
      // in preorder.
      EXPECT_EQ(viaEither, (Either<int, Tree<int>>::left(limit)));
    }
  }

  std::vector<int> seen;
  const Tree<int> endless(-1, fmap([](int n) { return Tree<int>(n); }, naturals()));
  const auto small = [&seen](int x) {
    seen.push_back(x);
    return x < 2 ? Maybe<int>(x) : Maybe<int>();
  };
  // The label 2 is the first to fail. The traversal must return then, although the forest still
  // has endless children to offer.
  EXPECT_EQ(traverse(small, endless), Nothing);
  EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1, 2}));

  // The counter runs on through the four calls of `bitraverse` below and is not reset: 0, 1, 1, 2.
  // Both functions for the second component increase it.
  int secondCalls = 0;
  const auto second = [&secondCalls](const std::string& s) {
    ++secondCalls;
    return Maybe<std::string>(s + "!");
  };
  EXPECT_EQ(bitraverse([](int) { return Maybe<int>(); }, second, std::pair<int, std::string>(1, "a")), Nothing);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(bitraverse([](int x) { return Maybe<int>(x + 1); }, second, std::pair<int, std::string>(1, "a")),
            (Maybe<std::pair<int, std::string>>({2, "a!"})));
  EXPECT_EQ(secondCalls, 1);
  using E = Either<std::string, int>;
  const auto failing = [&secondCalls](int) {
    ++secondCalls;
    return E::left("second");
  };
  // Both functions would fail here. The first error is the one kept, and the unchanged counter
  // shows that the second function was not even called.
  EXPECT_EQ(bitraverse([](int) { return E::left("first"); }, failing, std::pair<int, int>(1, 2)),
            (Either<std::string, std::pair<int, int>>::left("first")));
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(bitraverse([](int x) { return E::right(x); }, failing, std::pair<int, int>(1, 2)),
            (Either<std::string, std::pair<int, int>>::left("second")));
  EXPECT_EQ(secondCalls, 2);
}

// ---- the monoid First and Last ----

// The first and the last present value, from the wrapped values in order.
template <template <class> class W>
Maybe<int> presentModel(const std::vector<W<int>>& xs) {
  Maybe<int> found;
  for (const W<int>& x : xs) {
    // The binding reaches the single field by position, since its name differs between the two
    // wrappers.
    const auto& [m] = x;
    // `Last` replaces the result with each present value, `First` accepts one only while none has
    // been found. From 1, Nothing, 3 the model gives 1 for `First` and 3 for `Last`; without a
    // present value it gives Nothing.
    if (m && (std::is_same_v<W<int>, monoid::Last<int>> || !found)) found = m;
  }
  return found;
}

template <template <class> class W>
void checkOptionalMonoid(const std::string& name) {
  using T = W<int>;
  using S = Semigroup<T>;
  using M = Monoid<T>;
  RC_LOG() << "monoid laws of " << name << "\n";
  const T a = any<T>();
  const T b = any<T>();
  const T c = any<T>();
  // The list may be empty, which makes the checks of `mconcat` and `foldMap` below cover the unit
  // as well.
  std::vector<T> xs(drawInt(0, 6));
  for (T& x : xs) x = any<T>();
  testing_support::checkMonoidLaws(a, b, c, xs, drawInt(1, 5));
  RC_ASSERT(S::append(a, b) == T{presentModel<W>({a, b})});

  RC_ASSERT(M::mconcat(fromVector(xs)) == T{presentModel<W>(xs)});
  RC_ASSERT(foldMap([](const T& x) { return x; }, fromVector(xs)) == T{presentModel<W>(xs)});
  // `sconcat` takes the head apart from the rest, so the model gets `a` put in front of the same
  // elements.
  std::vector<T> withA{a};
  withA.insert(withA.end(), xs.begin(), xs.end());
  RC_ASSERT(S::sconcat(NonEmpty<T>{a, fromVector(xs)}) == T{presentModel<W>(withA)});
  const int n = drawInt(0, 5);
  // Combining a value with itself changes nothing for these two wrappers, so any positive number
  // of copies equals one; zero copies give the unit.
  RC_ASSERT(S::stimes(n, a) == (n == 0 ? M::mempty() : a));
}

// Functor, Applicative, Monad, Foldable and Traversable are Maybe's under the wrapper.
template <template <class> class W>
void checkOptionalWrapperRecords(const std::string& name) {
  using T = W<int>;
  const auto wrap = [](const Maybe<int>& m) { return T{m}; };
  RC_LOG() << "records of " << name << "\n";
  const Maybe<int> x = any<Maybe<int>>();
  const Maybe<int> y = any<Maybe<int>>();
  const Maybe<int> kShape = any<Maybe<int>>();
  const int bound = drawInt(-50, 50);
  const auto shift = [](int v) { return v + 3; };
  const auto combine = [](int a, int b) { return a * 3 - b; };

  RC_ASSERT(fmap(shift, wrap(x)) == wrap(fmap(shift, x)));
  RC_ASSERT((Applicative<TagOf<T>>::pure(4)) == wrap(Maybe<int>(4)));
  RC_ASSERT(liftA2(combine, wrap(x), wrap(y)) == wrap(liftA2(combine, x, y)));
  // The shape is drawn once, outside the function: if it is Nothing, `k` fails for all values,
  // otherwise it returns the drawn number minus v. Both outcomes of a bind can thus occur.
  const auto k = [kShape](int v) { return fmap([v](int s) { return s - v; }, kShape); };
  RC_ASSERT(platform::bind(wrap(x), [&](int v) { return wrap(k(v)); }) == wrap(platform::bind(x, k)));
  RC_ASSERT(platform::toList(wrap(x)) == platform::toList(x));
  RC_ASSERT(sum(wrap(x)) == sum(x));
  // Values above the drawn bound fail, so the traversal is compared in its failing and its
  // succeeding form.
  const auto halve = [bound](int v) { return v > bound ? Maybe<int>() : Maybe<int>(v / 2); };
  // The effect of the traversal is itself a `Maybe`, so on the right side `wrap` is mapped into it
  // to wrap the inner value only.
  RC_ASSERT(traverse(halve, wrap(x)) == fmap(wrap, traverse(halve, x)));
}

RC_GTEST_PROP(MonoidFirstLast, LawsAndRecordsHold, ()) {
  checkOptionalMonoid<monoid::First>("First");
  checkOptionalMonoid<monoid::Last>("Last");
  checkOptionalWrapperRecords<monoid::First>("First");
  checkOptionalWrapperRecords<monoid::Last>("Last");
}

TEST(MonoidFirstLast, CompareHashPrintAndReadAsTheirField) {
  using F = monoid::First<int>;
  using L = monoid::Last<int>;
  EXPECT_EQ(show(F{1}), "First {getFirst = Just 1}");
  EXPECT_EQ(show(L{Nothing}), "Last {getLast = Nothing}");
  // As an argument, a negative number is printed in parentheses, and so is the whole record inside
  // `Just`.
  EXPECT_EQ(show(Just(F{-2})), "Just (First {getFirst = Just (-2)})");
  EXPECT_EQ(read<F>("First {getFirst = Just 3}"), F{3});
  // Reading accepts surrounding spaces and parentheses around the record.
  EXPECT_EQ(read<L>(" ( Last {getLast = Nothing} ) "), L{Nothing});
  // The two wrappers differ in their constructor name, so the text of one is refused for the
  // other; `readMaybe` reports this as Nothing.
  EXPECT_EQ(readMaybe<F>("Last {getLast = Nothing}"), Nothing);
  // The order is that of the field, where Nothing comes before any present value, even before 0.
  EXPECT_LT(F{Nothing}, F{0});
  EXPECT_LT(L{1}, L{2});
  // The wrapper adds nothing to the hash: with the same salt it equals that of the `Maybe` inside.
  EXPECT_EQ(hashWithSalt(5, F{7}), hashWithSalt(5, Maybe<int>(7)));
  EXPECT_EQ(mempty<F>(), F{Nothing});
  EXPECT_EQ(mappend(L{1}, L{Nothing}), L{1});
  try {
    // The exception is caught by hand so that its text can be compared as well. Without a throw,
    // control reaches `ADD_FAILURE`.
    stimes(-1, L{1});
    ADD_FAILURE() << "a negative multiplier was accepted";
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "stimesIdempotentMonoid: negative multiplier");
  }
  EXPECT_EQ(typeRep<monoid::Last<Int>>().show(), "Last Int");
  EXPECT_EQ(toConstr(F{1}).name(), "First");
}

}  // namespace interfaces_test::interfaces_deferred_test
