// Folds, traversals and the semigroup records: every Foldable slot against a model, laziness
// on infinite lists, strict folds over long lists, ties of max and min, and error texts.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Interfaces/Alternative.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "testing/EmptyFolds.hpp"

namespace interfaces_test::interfaces_fold_test {

// Two containers known only through one slot each, so that every other slot comes from the
// defaults: a Bag defines foldr, a Tally defines foldMap.
template <class A>
struct Bag {
  using value_type = A;
  // The order of this vector is the fold order: the foldr in Bag's Foldable record starts at index
  // 0, and duplicates stay separate elements.
  std::vector<A> items;
};

// Stands for the container without its element type, so that a record can be specialised once for
// every Bag<A>. apply puts an element type in and arg reads it back: arg<apply<int>> is int.
struct Bag_ {
  template <class A>
  using apply = Bag<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct Tally {
  using value_type = A;
  std::vector<A> items;
};

// The counterpart of Bag_ for Tally. The two need separate tags because each selects its own
// Foldable record, one built from foldr and the other from foldMap.
struct Tally_ {
  template <class A>
  using apply = Tally<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// A pair known only through bifoldr (Labelled) or only through bifoldMap (Tagged), for the
// Bifoldable defaults.
template <class A, class B>
struct Labelled {
  // Comes before value in a fold: bifoldr hands the label to its first function and the fold of
  // the value to that function as the rest.
  A label;
  B value;
};

template <class A, class B>
struct Tagged {
  A tag;
  B value;
};

template <template <class, class> class P>
struct PairLike_ {
  template <class A, class B>
  using apply = P<A, B>;
  template <class FAB>
  using arg1 = decltype(FAB::label);
  template <class FAB>
  using arg2 = decltype(FAB::value);
};

}  // namespace interfaces_test::interfaces_fold_test

namespace interfaces_test {

template <class A>
struct Sample<interfaces_fold_test::Bag<A>> {
  // The range constructor converts the seeds one by one, keeping their order and duplicates, so A
  // has to be constructible from int. No seeds give an empty bag.
  static interfaces_fold_test::Bag<A> from(const std::vector<int>& seeds) {
    return {std::vector<A>(seeds.begin(), seeds.end())};
  }
};

template <class A>
struct Sample<interfaces_fold_test::Tally<A>> {
  static interfaces_fold_test::Tally<A> from(const std::vector<int>& seeds) {
    return {std::vector<A>(seeds.begin(), seeds.end())};
  }
};

}  // namespace interfaces_test

namespace platform {

// Leads from a concrete Bag<A> back to Bag_, the tag its Foldable record is specialised on.
// Without this link the type could not be matched with that record.
template <class A>
struct TagOfImpl<interfaces_test::interfaces_fold_test::Bag<A>> {
  using type = interfaces_test::interfaces_fold_test::Bag_;
};

template <class A>
struct TagOfImpl<interfaces_test::interfaces_fold_test::Tally<A>> {
  using type = interfaces_test::interfaces_fold_test::Tally_;
};

// The two-parameter counterpart: it ties Labelled<A, B> to PairLike_<Labelled>, which is the exact
// key of the Bifoldable record that follows.
template <class A, class B>
struct Tag2OfImpl<interfaces_test::interfaces_fold_test::Labelled<A, B>> {
  using type = interfaces_test::interfaces_fold_test::PairLike_<interfaces_test::interfaces_fold_test::Labelled>;
};

template <class A, class B>
struct Tag2OfImpl<interfaces_test::interfaces_fold_test::Tagged<A, B>> {
  using type = interfaces_test::interfaces_fold_test::PairLike_<interfaces_test::interfaces_fold_test::Tagged>;
};

template <>
struct Bifoldable<interfaces_test::interfaces_fold_test::PairLike_<interfaces_test::interfaces_fold_test::Labelled>>
    : BifoldableDefaults<Bifoldable<
          interfaces_test::interfaces_fold_test::PairLike_<interfaces_test::interfaces_fold_test::Labelled>>> {
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const interfaces_test::interfaces_fold_test::Labelled<A, B>& p) {
    using C = Accumulator<Z>;
    // f receives the label at once and the value's fold as a deferred rest, so g does not run if f
    // ignores that rest. The closure copies g, z and the value instead of referring to p, since
    // the rest may be forced after p is gone.
    return f(p.label, Lazy<C>::defer([g, z, b = p.value] { return C(g(b, deferredInitial(z))); }));
  }
};

template <>
struct Bifoldable<interfaces_test::interfaces_fold_test::PairLike_<interfaces_test::interfaces_fold_test::Tagged>>
    : BifoldableDefaults<
          Bifoldable<interfaces_test::interfaces_fold_test::PairLike_<interfaces_test::interfaces_fold_test::Tagged>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const interfaces_test::interfaces_fold_test::Tagged<A, B>& p) {
    // The monoid is chosen from what f returns for the first component, so g has to return
    // something that monoid can combine. The tag's part stays on the left, which matters for
    // monoids such as strings where order counts.
    return Monoid<ResultOf<F, A>>::mappend(f(p.tag), g(p.value));
  }
};

template <>
struct Foldable<interfaces_test::interfaces_fold_test::Bag_>
    : FoldableDefaults<Foldable<interfaces_test::interfaces_fold_test::Bag_>> {
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const interfaces_test::interfaces_fold_test::Bag<A>& bag) {
    // The elements are copied once into shared storage, and the deferred steps then share that one
    // vector. Capturing the bag itself in each step would copy the whole vector for every element.
    return from(f, deferredInitial(std::move(z)), std::make_shared<const std::vector<A>>(bag.items), 0);
  }

 private:
  // The deferred rest keeps the function and the elements alive on its own.
  template <class F, class B, class A>
  static B from(const F& f, const Lazy<B>& z, const std::shared_ptr<const std::vector<A>>& items, std::size_t i) {
    // The initial value is forced at the end of the elements and nowhere else, so a fold that
    // stops early leaves it untouched. An empty bag comes straight here and returns it.
    if (i == items->size()) return z.force();
    // f sees element i before anything is done about element i + 1. Forcing the rest re-enters
    // this function at i + 1, and ignoring it ends the fold there.
    return f((*items)[i], Lazy<B>::defer([f, z, items, i] { return from(f, z, items, i + 1); }));
  }
};

template <>
struct Foldable<interfaces_test::interfaces_fold_test::Tally_>
    : FoldableDefaults<Foldable<interfaces_test::interfaces_fold_test::Tally_>> {
  template <class F, class A>
  static auto foldMap(F f, const interfaces_test::interfaces_fold_test::Tally<A>& tally) {
    using M = ResultOf<F, A>;
    // Starting from the neutral element gives an empty tally a result without calling f.
    M result = Monoid<M>::mempty();
    // The accumulated part stays on the left of mappend, so elements combine first to last: 1 and
    // 2 shown as text give "1;" and then "1;2;". Swapping the arguments would reverse the result
    // for monoids that do not commute.
    for (const A& x : tally.items) result = Monoid<M>::mappend(result, f(x));
    return result;
  }
};

}  // namespace platform

namespace interfaces_test::interfaces_fold_test {

// The elements of each structure, read without its Foldable record.
std::vector<int> modelOf(const List<int>& xs) { return toVector(xs); }
// The head is stored apart from the tail, so it has to go in first for the model to match the fold
// order.
std::vector<int> modelOf(const NonEmpty<int>& xs) {
  std::vector<int> model{xs.head};
  for (int x : xs.tail) model.push_back(x);
  return model;
}
std::vector<int> modelOf(const Maybe<int>& m) { return m ? std::vector<int>{*m} : std::vector<int>{}; }
// A left value counts as no elements: its string is not something the folds over int visit.
std::vector<int> modelOf(const Either<std::string, int>& e) {
  return e.isRight() ? std::vector<int>{e.fromRight()} : std::vector<int>{};
}
// The first component is carried along but is not an element, so the model holds exactly one int,
// the second.
std::vector<int> modelOf(const std::pair<std::string, int>& p) { return {p.second}; }
std::vector<int> modelOf(const Identity<int>& x) { return {x.runIdentity}; }
// No int is stored in a Const<std::string, int>, so the model is empty whatever the string holds.
// This takes the empty-structure path in the checks below.
std::vector<int> modelOf(const Const<std::string, int>&) { return {}; }
std::vector<int> modelOf(const Bag<int>& b) { return b.items; }
std::vector<int> modelOf(const Tally<int>& t) { return t.items; }

// The semicolon after every number keeps element boundaries visible: {1, 23} gives "1;23;" and
// {12, 3} gives "12;3;", which would both read "123" without it. Because appending depends on
// order, comparing these strings also checks the order of visits.
std::string joined(const std::vector<int>& xs) {
  std::string s;
  for (int x : xs) s += std::to_string(x) + ";";
  return s;
}

// Every slot of the record against the list of elements.
template <class FA>
void checkFoldableAgainstModel(const std::string& name) {
  using F = FoldableOf<FA>;
  RC_LOG() << "Foldable slots of " << name << "\n";
  // Drawn once, so that every slot is checked against the same structure and the same model.
  const FA t = any<FA>();
  const std::vector<int> model = modelOf(t);
  const auto show = [](int x) { return std::to_string(x) + ";"; };

  RC_ASSERT(toVector(F::toList(t)) == model);
  RC_ASSERT(F::null(t) == model.empty());
  RC_ASSERT(F::length(t) == Int(model.size()));
  RC_ASSERT(F::foldMap(show, t) == joined(model));
  RC_ASSERT(F::foldMapP(show, t) == joined(model));
  // fold takes elements that are already monoid values, so the ints are first mapped to strings.
  // That needs a Functor record, and types without one skip this check.
  if constexpr (IsFunctor<TagOf<FA>>) RC_ASSERT(F::fold(fmap(show, t)) == joined(model));

  // Right folds meet the elements last to first, left folds first to last.
  std::vector<int> reversed(model.rbegin(), model.rend());
  // For {1, 2} the rest seen by 1 is "2;", so the result is "2;1;", the reversed model. The
  // function appends its element after forcing the rest, which is what turns the order round.
  RC_ASSERT(F::foldr([](int x, Lazy<std::string> rest) { return rest.force() + std::to_string(x) + ";"; }, std::string(), t) ==
            joined(reversed));
  RC_ASSERT(F::foldrP([](int x, std::string acc) { return acc + std::to_string(x) + ";"; }, std::string(), t) == joined(reversed));
  // The mirror case: for {1, 2} the accumulator seen by 2 is "1;", giving "1;2;" in the model's
  // own order.
  RC_ASSERT(F::foldl([](Lazy<std::string> acc, int x) { return acc.force() + std::to_string(x) + ";"; }, std::string(), t) ==
            joined(model));
  RC_ASSERT(F::foldlP([](std::string acc, int x) { return acc + std::to_string(x) + ";"; }, std::string(), t) == joined(model));

  // Both wrap modulo 2^32, like the host's fixed-width integers.
  std::uint32_t total = 0;
  // Starting at 1, with the sum starting at 0, makes the expected results for an empty structure
  // the neutral values of the two operations.
  std::uint32_t product = 1;
  for (int x : model) {
    // The arithmetic is done on unsigned values because signed overflow is undefined in C++. For
    // {-1, -1} the product is 4294967295 squared, which wraps to 1, the right answer once cast
    // back to int.
    total += static_cast<std::uint32_t>(x);
    product *= static_cast<std::uint32_t>(x);
  }
  RC_ASSERT(F::sum(t) == static_cast<int>(total));
  RC_ASSERT(F::product(t) == static_cast<int>(product));

  const int sought = drawInt(-50, 50);
  // An empty model makes std::find return end(), so elem is expected to be false there without a
  // separate case.
  RC_ASSERT(F::elem(sought, t) == (std::find(model.begin(), model.end(), sought) != model.end()));

  // Subtraction does not associate, so these see the nesting.
  if (!model.empty()) {
    // Folds that take no initial value start from an element, so these checks need at least one.
    // For {1, 2, 3} the right nesting is 1 - (2 - 3) = 2.
    int right = model.back();
    for (auto x = model.rbegin() + 1; x != model.rend(); ++x) right = *x - right;
    // For {1, 2, 3} the left nesting is (1 - 2) - 3 = -4, against 2 for the right one, so a fold
    // that nests the wrong way is caught.
    int left = model.front();
    for (auto x = model.begin() + 1; x != model.end(); ++x) left = left - *x;
    RC_ASSERT(F::foldr1([](int x, Lazy<int> rest) { return x - rest.force(); }, t) == right);
    RC_ASSERT(F::foldl1([](Lazy<int> acc, int x) { return acc.force() - x; }, t) == left);
    RC_ASSERT(F::maximum(t) == *std::max_element(model.begin(), model.end()));
    RC_ASSERT(F::minimum(t) == *std::min_element(model.begin(), model.end()));
  }
}

// The body is run repeatedly with fresh random structures, and the name passed along is logged so
// that a failure tells which container it came from.
RC_GTEST_PROP(Foldable, EverySlotMatchesTheElementsInOrder, ()) {
  checkFoldableAgainstModel<List<int>>("List");
  checkFoldableAgainstModel<NonEmpty<int>>("NonEmpty");
  checkFoldableAgainstModel<Maybe<int>>("Maybe");
  checkFoldableAgainstModel<Either<std::string, int>>("Either");
  checkFoldableAgainstModel<std::pair<std::string, int>>("pair");
  checkFoldableAgainstModel<Identity<int>>("Identity");
  checkFoldableAgainstModel<Const<std::string, int>>("Const");
  checkFoldableAgainstModel<Bag<int>>("a record with foldr alone");
  checkFoldableAgainstModel<Tally<int>>("a record with foldMap alone");
}

// Yields 0, 1, 2 and so on without end. Whatever consumes it has to stop by itself, through take
// or through a function that leaves its rest unforced.
List<int> naturals() {
  return iterate([](int n) { return n + 1; }, 0);
}

TEST(Foldable, RightFoldsStopEarlyOnInfiniteLists) {
  int visited = 0;
  const bool found = foldr(
      [&visited](int x, Lazy<bool> rest) {
        // Counts how many elements the fold really reaches, which the boolean result alone would
        // not show.
        ++visited;
        // The short circuit of || is what ends the fold: the rest is forced while x is not 5.
        // Elements 0 to 5 are visited, hence the count of 6.
        return x == 5 || rest.force();
      },
      false, naturals());
  EXPECT_TRUE(found);
  EXPECT_EQ(visited, 6);

  EXPECT_EQ(foldr([](int x, const Lazy<int>&) { return x; }, 0, repeat(7)), 7);
  EXPECT_EQ(foldr1([](int x, const Lazy<int>&) { return x; }, repeat(8)), 8);
  // This ends because 1000 is in the list. Looking for a value that is absent, such as -1, would
  // run forever.
  EXPECT_TRUE(elem(1000, naturals()));
  // The pieces are {0, 0}, {1, -1} and so on, and taking three elements needs just the first two
  // pieces of an endless concatenation.
  EXPECT_EQ(toVector(take(3, foldMap([](int x) { return List<int>{x, -x}; }, naturals()))), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(toVector(take(4, fmap([](int x) { return x * 10; }, naturals()))), (std::vector<int>{0, 10, 20, 30}));
  EXPECT_EQ(toVector(take(4, platform::bind(naturals(), [](int x) { return List<int>{x, -x}; }))),
            (std::vector<int>{0, 0, 1, -1}));
  // The first list is the outer one, so its single 100 is paired with 0, 1, 2 in turn. The
  // infinite list has to be the inner one for these sums to appear in this order.
  EXPECT_EQ(toVector(take(3, liftA2([](int a, int b) { return a + b; }, List<int>{100}, naturals()))),
            (std::vector<int>{100, 101, 102}));
}

TEST(Foldable, LazyFoldsDemandOnlyWhatTheirFunctionUses) {
  // A probe for demand: it throws when forced, so a fold that returns normally has not touched its
  // initial value.
  const auto failing = Lazy<int>::defer([]() -> int { throw std::runtime_error("initial value demanded"); });
  const List<int> xs{1, 2, 3, 4, 5};

  // The left fold hands over the earlier elements' fold deferred: ignored, it is never built.
  int calls = 0;
  const auto last = [&calls](const Lazy<int>&, int x) {
    ++calls;
    return x;
  };
  EXPECT_EQ(foldl(last, failing, xs), 5);
  // The outermost call is the one for the last element, 5. It ignores its accumulator, so the
  // calls for 1 to 4 are not made.
  EXPECT_EQ(calls, 1);
  // Takes its accumulator as a plain int, so the earlier steps must already have been computed
  // when it is called, even though it ignores them.
  const auto counted = [&calls](int, int x) {
    ++calls;
    return x;
  };
  EXPECT_EQ(foldlP(counted, 0, xs), 5);
  // The counter is not reset: one call from the lazy fold plus five from the strict one.
  EXPECT_EQ(calls, 6);

  // A deferred initial value is demanded by the lazy folds only at the end, by the strict ones first.
  EXPECT_EQ(foldr([](int x, const Lazy<int>&) { return x; }, failing, xs), 1);
  // The function ignores its accumulator, so the exception can come just from the fold demanding
  // the initial value itself.
  EXPECT_THROW(foldrP([](int x, int) { return x; }, failing, xs), std::runtime_error);
  EXPECT_THROW(foldlP([](int, int x) { return x; }, failing, xs), std::runtime_error);
  // Adding the forced rest walks to the end of the list, where the initial value is needed.
  // Laziness postpones the exception here but does not avoid it.
  EXPECT_THROW(foldr([](int x, const Lazy<int>& rest) { return x + rest.force(); }, failing, xs), std::runtime_error);
}

TEST(Foldable, StrictFoldsRunInConstantStack) {
  // The list is built on demand and held by nobody else, so its cells go as the fold passes.
  constexpr Int count = 10'000'000;
  // The list is passed as a temporary on purpose. Naming it first would keep its head alive, and
  // with it all ten million cells, until the end of the test.
  EXPECT_EQ(foldlP([](Int acc, Int x) { return acc + x; }, Int{0}, replicate(count, Int{3})), 3 * count);
}

TEST(Foldable, DefaultStrictFoldsWalkLongStructures) {
  const Bag<int> ones{std::vector<int>(200'000, 1)};
  // Bag's foldr goes one call deeper each time a rest is forced from inside the function. Defaults
  // that nested in that way would be 200,000 calls deep here, so the size is part of the test.
  EXPECT_EQ(length(ones), 200'000);
  EXPECT_EQ(sum(ones), 200'000);
  EXPECT_EQ(foldlP([](int acc, int x) { return acc + x; }, 0, ones), 200'000);
  // The value is absent, so the search cannot stop early and has to cover the whole bag.
  EXPECT_FALSE(elem(2, ones));
}

// Equal by key, told apart by tag.
struct Keyed {
  int key;
  // Left out of the comparison, so it shows which of two equal arguments was handed back.
  char tag;
};

}  // namespace interfaces_test::interfaces_fold_test

namespace platform {
template <>
struct Ord<interfaces_test::interfaces_fold_test::Keyed>
    : OrdDefaults<Ord<interfaces_test::interfaces_fold_test::Keyed>, interfaces_test::interfaces_fold_test::Keyed> {
  static Ordering compare(const interfaces_test::interfaces_fold_test::Keyed& a,
                          const interfaces_test::interfaces_fold_test::Keyed& b) {
    // Compares keys alone. Including the tag would make a and b in the next test unequal, and
    // there would be no ties left to observe.
    return compareValues(a.key, b.key);
  }
};
}  // namespace platform

namespace interfaces_test::interfaces_fold_test {

TEST(Ord, MaxReturnsTheSecondAndMinTheFirstOfEqualArguments) {
  const Keyed a{1, 'a'};
  const Keyed b{1, 'b'};
  EXPECT_EQ(Ord<Keyed>::max(a, b).tag, 'b');
  EXPECT_EQ(Ord<Keyed>::min(a, b).tag, 'a');
  // Here the keys differ and the larger one comes first, so a max that simply returned its second
  // argument would fail.
  EXPECT_EQ(Ord<Keyed>::max(Keyed{2, 'x'}, b).tag, 'x');
  EXPECT_EQ(Ord<Keyed>::min(Keyed{0, 'x'}, b).tag, 'x');
  EXPECT_EQ(Semigroup<Max<Keyed>>::append({a}, {b}).getMax.tag, 'b');
  EXPECT_EQ(Semigroup<Min<Keyed>>::append({a}, {b}).getMin.tag, 'a');

  // The host's list folds with max and min; the defaults keep the first extreme met.
  const List<Keyed> keyed{a, b, Keyed{0, 'c'}};
  // Traced from the left, max of a and b is b because they tie, and max of b and the element with
  // key 0 is still b.
  EXPECT_EQ(maximum(keyed).tag, 'b');
  EXPECT_EQ(minimum(List<Keyed>{a, b}).tag, 'a');
  EXPECT_EQ(maximum(Bag<Keyed>{{a, b}}).tag, 'a');
  EXPECT_EQ(minimum(Bag<Keyed>{{a, b}}).tag, 'a');

  // Big integers and rationals, which have no <=>, have records of their own.
  const Integer big = Integer(1) << 70;
  EXPECT_EQ(compare(big, Integer(5)), Ordering::GT);
  EXPECT_EQ(compare(Rational(1, 3), Rational(2, 6)), Ordering::EQ);
  EXPECT_EQ(Semigroup<Max<Integer>>::append({big}, {Integer(-big)}).getMax, big);
  // The sum is 2 to the power 71, beyond any 64-bit integer, so it comes out right only if the
  // fold adds in Integer throughout.
  EXPECT_EQ(sum(List<Integer>{big, big}), big * 2);

  // The automatic record of a type with <=>: compare, and max/min by the same rule.
  EXPECT_EQ(Ord<double>::compare(0.0, -0.0), Ordering::EQ);
  // The two zeros compare equal, and only the sign bit tells them apart. max returns its second
  // argument, the negative zero, and min its first.
  EXPECT_TRUE(std::signbit(Ord<double>::max(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(Ord<double>::min(0.0, -0.0)));
}

// Turns the outcome of an action into text that can be compared. An action that does not throw
// gives "no error", which matches none of the expected messages, and exceptions other than
// ErrorCall pass through to the test framework.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ErrorCall& e) {
    return e.what();
  }
  return "no error";
}

TEST(Foldable, EmptyStructuresRaiseTheHostsMessages) {
  testing_support::expectEmptyStructureErrors<int>(Bag<int>{});
  testing_support::expectEmptyStructureErrors<int>(Maybe<int>());
  // The 1 sits on the left side, so this counts as empty even though it holds an int of the
  // element type.
  testing_support::expectEmptyStructureErrors<int>(Either<int, int>::left(1));

  // These two helpers are there for their types: the lists they are used with are empty, so the
  // error comes before any call to them.
  const auto first = [](int x, const Lazy<int>&) { return x; };
  const auto last = [](const Lazy<int>&, int x) { return x; };
  const struct {
    // Wrapped in a function so that the exception is raised inside messageOf and not while the
    // table is being built.
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {[&] { foldr1(first, List<int>()); }, "Prelude.foldr1: empty list"},
      {[&] { foldl1(last, List<int>()); }, "Prelude.foldl1: empty list"},
      {[&] { maximum(List<int>()); }, "Prelude.maximum: empty list"},
      {[&] { minimum(List<int>()); }, "Prelude.minimum: empty list"},
  };
  for (const auto& c : cases) EXPECT_EQ(messageOf(c.action), c.message);
}

// A semigroup with no stimes of its own, to reach the default.
struct Word_ {
  std::string text;
};

}  // namespace interfaces_test::interfaces_fold_test

namespace platform {
template <>
struct Semigroup<interfaces_test::interfaces_fold_test::Word_>
    : SemigroupDefaults<Semigroup<interfaces_test::interfaces_fold_test::Word_>,
                        interfaces_test::interfaces_fold_test::Word_> {
  // Concatenation is associative, as a semigroup requires, but not commutative, so a default that
  // combined copies in the wrong order could still be noticed with mixed operands.
  static interfaces_test::interfaces_fold_test::Word_ append(const interfaces_test::interfaces_fold_test::Word_& a,
                                                             const interfaces_test::interfaces_fold_test::Word_& b) {
    return {a.text + b.text};
  }
};
}  // namespace platform

namespace interfaces_test::interfaces_fold_test {

// Word_, Min and Either refuse zero as well as negatives, while Maybe and Ordering accept zero and
// answer with their neutral value, as the checks after the table show.
TEST(Semigroup, StimesRaisesTheHostsMessagesForBadMultipliers) {
  const struct {
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {[] { stimes(0, Word_{"w"}); }, "stimes: positive multiplier expected"},
      {[] { stimes(-1, Maybe<std::string>("m")); }, "stimes: Maybe, negative multiplier"},
      {[] { stimes(-1, std::string("s")); }, "stimes: [], negative multiplier"},
      {[] { stimes(-1, List<int>{1}); }, "stimes: [], negative multiplier"},
      {[] { stimes(0, Min<int>{1}); }, "stimesIdempotent: positive multiplier expected"},
      {[] { stimes(0, Either<int, int>::left(1)); }, "stimesIdempotent: positive multiplier expected"},
      {[] { stimes(-1, All{true}); }, "stimesIdempotentMonoid: negative multiplier"},
      {[] { stimes(-1, Ordering::LT); }, "stimesIdempotentMonoid: negative multiplier"},
      {[] { stimes(-1, Endo<int>{}); }, "stimesMonoid: negative multiplier"},
      {[] { stimes(-1, Product<int>{2}); }, "Negative exponent"},
  };
  for (const auto& c : cases) EXPECT_EQ(messageOf(c.action), c.message);

  EXPECT_EQ(stimes(0, Maybe<std::string>("m")), Nothing);
  EXPECT_EQ(stimes(0, Ordering::LT), Ordering::EQ);
  // Repeating a sum is multiplication, so a negative count has a meaning here: -3 times 2 is -6.
  EXPECT_EQ(stimes(-3, Sum<int>{2}).getSum, -6);
  // Repeating a product is exponentiation, 3 to the power 10. That is also why a count of -1 is
  // reported as a negative exponent in the table.
  EXPECT_EQ(stimes(10, Product<Int>{3}).getProduct, 59049);
  EXPECT_EQ(stimes(5, Word_{"ab"}).text, "ababababab");
  // The full result would have two billion elements. Taking five works because the repeated list
  // is built as it is read.
  EXPECT_EQ(toVector(take(5, stimes(1'000'000'000, List<int>{1, 2}))), (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST(Semigroup, RecordsCombineAsTheHostDoes) {
  using S = std::string;
  EXPECT_EQ(mappend(Maybe<S>("a"), Maybe<S>("b")), Maybe<S>("ab"));
  EXPECT_EQ(mappend(Maybe<S>(), Maybe<S>("b")), Maybe<S>("b"));
  // The first right value wins. With two lefts there is none, so the second argument is returned.
  EXPECT_EQ((Semigroup<Either<int, S>>::append(Either<int, S>::left(1), Either<int, S>::left(2))), (Either<int, S>::left(2)));
  EXPECT_EQ((Semigroup<Either<int, S>>::append(Either<int, S>::right("r"), Either<int, S>::left(2))), (Either<int, S>::right("r")));
  // EQ gives way to the other side and the first result that is not EQ decides, which is how
  // comparisons are chained by key after key.
  EXPECT_EQ(mappend(Ordering::EQ, Ordering::GT), Ordering::GT);
  EXPECT_EQ(mappend(Ordering::LT, Ordering::GT), Ordering::LT);
  // Components combine separately: "a" and "b" are appended, while true and false under All give
  // false.
  EXPECT_EQ(mappend(std::tuple<S, All>("a", All{true}), std::tuple<S, All>("b", All{false})), (std::tuple<S, All>("ab", All{false})));
  EXPECT_EQ(mappend(Dual<S>{"a"}, Dual<S>{"b"}).getDual, "ba");
  EXPECT_EQ(Semigroup<First<int>>::append({1}, {2}).getFirst, 1);
  EXPECT_EQ(Semigroup<Last<int>>::append({1}, {2}).getLast, 2);
  // 100 + 100 is 200, which does not fit in eight signed bits and wraps to 200 - 256 = -56.
  EXPECT_EQ(mappend(Sum<std::int8_t>{100}, Sum<std::int8_t>{100}).getSum, std::int8_t(-56));
  // The neutral value of a minimum is the largest value of the type. For char32_t that is the last
  // Unicode code point, not the largest 32-bit number.
  EXPECT_EQ(mempty<Min<char32_t>>().getMin, U'\U0010FFFF');

  const Endo<int> twice{[](int x) { return 2 * x; }};
  const Endo<int> increment{[](int x) { return x + 1; }};
  // The right-hand function is applied first: 5 becomes 6, then 12. The other order would give 11.
  EXPECT_EQ(mappend(twice, increment).appEndo(5), 12);
  // Again from the right: the neutral function leaves 5, twice makes it 10 and increment 11.
  EXPECT_EQ(mconcat(List<Endo<int>>{increment, twice, mempty<Endo<int>>()}).appEndo(5), 11);
  EXPECT_EQ(sconcat(NonEmpty<S>{"a", {"b", "c"}}), "abc");
  // An infinite list of lists is concatenated on demand, so four elements need two of the inner
  // lists.
  EXPECT_EQ(toVector(take(4, mconcat(repeat(List<int>{1, 2})))), (std::vector<int>{1, 2, 1, 2}));
}

TEST(Traversable, AppliesTheFunctionFirstToLastAndNeedsNoStack) {
  // Records the order in which the function is called, which the rebuilt structure would not
  // reveal.
  std::vector<int> seen;
  const auto visit = [&seen](int x) {
    seen.push_back(x);
    return Maybe<int>(x);
  };
  EXPECT_EQ(traverse(visit, NonEmpty<int>{1, {2, 3}}), (Maybe<NonEmpty<int>>(NonEmpty<int>{1, {2, 3}})));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

  const List<int> many = take(100'000, naturals());
  // Dereferencing the result relies on the function succeeding for every element. The length of
  // 100,000 is there to expose a traversal that recurses once per element.
  EXPECT_EQ(length(*traverse([](int x) { return Maybe<int>(x); }, many)), 100'000);

  // In the list applicative, every combination, the first element's choices outermost.
  const auto choices = traverse([](int x) { return List<int>{x, -x}; }, List<int>{1, 2});
  // The inner lists are turned into vectors so that the four outcomes can be compared with a plain
  // nested vector.
  EXPECT_EQ(toVector(fmap([](const List<int>& xs) { return toVector(xs); }, choices)),
            (std::vector<std::vector<int>>{{1, 2}, {1, -2}, {-1, 2}, {-1, -2}}));
  // One Nothing makes the whole result Nothing, even with values on both sides of it.
  EXPECT_EQ(sequence(List<Maybe<int>>{1, Nothing, 3}), Nothing);
  // The applicative is named explicitly as pairs with a string first. The strings are appended in
  // visiting order, "1" then "2", while the ints are collected into the list.
  EXPECT_EQ((traverse<Pair_<std::string>>([](int x) { return std::pair<std::string, int>(std::to_string(x), x); }, List<int>{1, 2})),
            (std::pair<std::string, List<int>>("12", List<int>{1, 2})));
}

TEST(Functor, MapsTheLastComponentOfATuple) {
  const std::tuple<int, std::string, int> t(1, "b", 3);
  // The mapped component may change type, here from int to double with 3 * 1.5 = 4.5, while the
  // components before it are carried over as they are.
  EXPECT_EQ(fmap([](int x) { return x * 1.5; }, t), (std::tuple<int, std::string, double>(1, "b", 4.5)));
  EXPECT_EQ(fmap([](int x) { return -x; }, std::pair<std::string, int>("a", 2)), (std::pair<std::string, int>("a", -2)));
  EXPECT_EQ(replace('x', std::tuple<int>(1)), std::tuple<char>('x'));
}

TEST(Alternative, ChoosesAsTheHostDoes) {
  EXPECT_EQ(alt(Maybe<int>(), Maybe<int>(2)), Maybe<int>(2));
  EXPECT_EQ(alt(Maybe<int>(1), Maybe<int>(2)), Maybe<int>(1));
  // There is no argument to deduce from, so both the container tag and the element type have to be
  // spelled out.
  EXPECT_EQ((platform::empty<Maybe_, int>()), Nothing);
  // For lists the choice keeps both sides, joined in order, unlike Maybe, which keeps the first
  // value present.
  EXPECT_EQ(alt(List<int>{1}, List<int>{2, 3}), (List<int>{1, 2, 3}));
  EXPECT_TRUE((platform::empty<List_, int>().null()));
}

TEST(Bifunctor, MapsFoldsAndTraversesBothSides) {
  using E = Either<int, std::string>;
  using P = std::pair<int, std::string>;
  const auto plusOne = [](int x) { return x + 1; };
  const auto size = [](const std::string& s) { return s.size(); };
  // An Either holds one side, so just the matching function is applied, yet the result type
  // changes on both sides: size turns the string side into std::size_t.
  EXPECT_EQ(bimap(plusOne, size, E::left(1)), (Either<int, std::size_t>::left(2)));
  EXPECT_EQ(bimap(plusOne, size, E::right("abc")), (Either<int, std::size_t>::right(3)));
  EXPECT_EQ(platform::first(plusOne, P(1, "ab")), P(2, "ab"));
  EXPECT_EQ(platform::second(size, P(1, "ab")), (std::pair<int, std::size_t>(1, 2)));

  const auto showInt = [](int x) { return std::to_string(x); };
  const auto quote = [](const std::string& s) { return "'" + s + "'"; };
  EXPECT_EQ(bifoldMap(showInt, quote, P(1, "a")), "1'a'");
  EXPECT_EQ(bifold(std::pair<std::string, std::string>("a", "b")), "ab");
  const auto consInt = [](int x, Lazy<std::string> rest) { return std::to_string(x) + rest.force(); };
  const auto consText = [](const std::string& s, Lazy<std::string> rest) { return s + rest.force(); };
  // Nested from the right: consText gives "a." from the initial ".", then consInt puts "1" in
  // front.
  EXPECT_EQ(bifoldr(consInt, consText, std::string("."), P(1, "a")), "1a.");
  EXPECT_EQ(bifoldr(consInt, consText, std::string("."), E::left(7)), "7.");
  const auto snocInt = [](Lazy<std::string> acc, int x) { return acc.force() + std::to_string(x); };
  const auto snocText = [](Lazy<std::string> acc, const std::string& s) { return acc.force() + s; };
  // Nested from the left: the initial "." gains "1" and then "a". The first component still comes
  // first, and just the place of the initial value differs from bifoldr.
  EXPECT_EQ(bifoldl(snocInt, snocText, std::string("."), P(1, "a")), ".1a");
  EXPECT_EQ(bifoldl(snocInt, snocText, std::string("."), E::right("b")), ".b");

  // The defaults, from bifoldr alone or from bifoldMap alone.
  const Labelled<int, std::string> labelled{1, "a"};
  const Tagged<int, std::string> tagged{1, "a"};
  EXPECT_EQ(bifoldMap(showInt, quote, labelled), "1'a'");
  // Tagged defines bifoldMap alone, so this right fold has to be derived from it, the opposite
  // direction from the bifoldMap of labelled above.
  EXPECT_EQ(bifoldr(consInt, consText, std::string("."), tagged), "1a.");
  EXPECT_EQ(bifoldl(snocInt, snocText, std::string("."), labelled), ".1a");
  EXPECT_EQ(bifoldl(snocInt, snocText, std::string("."), tagged), ".1a");
  EXPECT_EQ(bifold(Labelled<std::string, std::string>{"x", "y"}), "xy");

  const auto positive = [](int x) { return x > 0 ? Maybe<int>(x) : Maybe<int>(); };
  const auto nonEmpty = [](const std::string& s) { return s.empty() ? Maybe<std::string>() : Maybe<std::string>(s); };
  EXPECT_EQ(bitraverse(positive, nonEmpty, P(1, "a")), Maybe<P>(P(1, "a")));
  // The first component passes, but the empty string fails, and one failure is enough to lose the
  // whole pair.
  EXPECT_EQ(bitraverse(positive, nonEmpty, P(1, "")), Nothing);
  // Zero is not greater than zero, so the left side fails. nonEmpty has nothing to act on in this
  // case.
  EXPECT_EQ(bitraverse(positive, nonEmpty, E::left(0)), Nothing);
  EXPECT_EQ(bitraverse(positive, nonEmpty, E::right("b")), Maybe<E>(E::right("b")));
}

}  // namespace interfaces_test::interfaces_fold_test
