// The Foldable, Foldable1, Traversable, Applicative, Monad and Alternative records of the generic
// representation types, met through the representations of declared types.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"

namespace interfaces_test::interfaces_generic_test {

// data Crate a = Crate { item :: a, spares :: Maybe [a], label :: String }
template <class A>
struct Crate {
  // The bare parameter: one element in each crate, so a crate's folds are never empty.
  A item;
  // Elements two containers deep, which the representation has to reach through the Maybe and then
  // the list.
  Maybe<List<A>> spares;
  // No element lives here: folds skip the label and traversals carry it over unchanged.
  std::string label;
  friend bool operator==(const Crate&, const Crate&) = default;
};
// Stands for Crate without its element type: `apply` puts a type in, `arg` gets it back. `arg`
// reads the declared type of `item`, so that field must stay exactly `A`; for Crate<int> it gives
// int.
struct Crate_ {
  template <class A>
  using apply = Crate<A>;
  template <class FA>
  using arg = decltype(FA::item);
};

// data Twice a = Twice a a
template <class A>
struct Twice {
  // With two bare parameters and nothing else, the order of the parts is the one thing that can
  // vary between results, so the tests below give the two sides different numbers.
  A first;
  A second;
  friend bool operator==(const Twice&, const Twice&) = default;
};
struct Twice_ {
  template <class A>
  using apply = Twice<A>;
  template <class FA>
  using arg = decltype(FA::first);
};

// An applicative with a choice whose `alt` takes its second operand deferred and demands it
// only when the first holds nothing, to see the representation records hand it on unforced.
template <class A>
struct Choice {
  using value_type = A;
  Maybe<A> value;
  friend bool operator==(const Choice&, const Choice&) = default;
};
// `arg` reads `value_type` because the field itself is a Maybe<A>, whose declared type is not the
// element type.
struct Choice_ {
  template <class A>
  using apply = Choice<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// data Offer a = Offer { preferred :: Choice a, fallback :: Choice a }
template <class A>
struct Offer {
  Choice<A> preferred;
  Choice<A> fallback;
  friend bool operator==(const Offer&, const Offer&) = default;
};
// The element type sits one level down: decltype of `preferred` is a Choice<A>, and its
// `value_type` is the A wanted.
struct Offer_ {
  template <class A>
  using apply = Offer<A>;
  template <class FA>
  using arg = typename decltype(FA::preferred)::value_type;
};

}  // namespace interfaces_test::interfaces_generic_test

namespace platform {

template <class A>
struct TagOfImpl<interfaces_test::interfaces_generic_test::Crate<A>> {
  using type = interfaces_test::interfaces_generic_test::Crate_;
};
template <class A>
struct TagOfImpl<interfaces_test::interfaces_generic_test::Twice<A>> {
  using type = interfaces_test::interfaces_generic_test::Twice_;
};
// Choice gets a tag but no Declaration. Its Functor, Applicative and Alternative records are
// written by hand below, and the representation records are built over them.
template <class A>
struct TagOfImpl<interfaces_test::interfaces_generic_test::Choice<A>> {
  using type = interfaces_test::interfaces_generic_test::Choice_;
};
template <class A>
struct TagOfImpl<interfaces_test::interfaces_generic_test::Offer<A>> {
  using type = interfaces_test::interfaces_generic_test::Offer_;
};

// The declaration the representation is derived from. The fields are listed item, spares, label,
// and `elementsOf` below walks them in the same order, so a change of order here has to be made
// there too.
template <class A>
struct Declaration<interfaces_test::interfaces_generic_test::Crate<A>> {
  static constexpr TypeName type{"demo", "Demo.Crate", "Crate"};
  using Parameters = TypeList<A>;
  // Asks for the one-parameter representation alone; the tests compare crates with the defaulted
  // operator==, not with a derived one.
  static constexpr Instance instances = Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<interfaces_test::interfaces_generic_test::Crate<A>>(
      "Crate", field("item", &interfaces_test::interfaces_generic_test::Crate<A>::item),
      field("spares", &interfaces_test::interfaces_generic_test::Crate<A>::spares),
      field("label", &interfaces_test::interfaces_generic_test::Crate<A>::label))};
};

template <class A>
struct Declaration<interfaces_test::interfaces_generic_test::Twice<A>> {
  static constexpr TypeName type{"demo", "Demo.Twice", "Twice"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  static constexpr auto constructors = std::tuple{prefix<interfaces_test::interfaces_generic_test::Twice<A>>(
      "Twice", &interfaces_test::interfaces_generic_test::Twice<A>::first,
      &interfaces_test::interfaces_generic_test::Twice<A>::second)};
};

template <class A>
struct Declaration<interfaces_test::interfaces_generic_test::Offer<A>> {
  static constexpr TypeName type{"demo", "Demo.Offer", "Offer"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  // Both fields are a Choice of the parameter, so the product of the two has an Alternative as
  // well as an Applicative. A field of plain `A` would have no `empty` to offer.
  static constexpr auto constructors = std::tuple{record<interfaces_test::interfaces_generic_test::Offer<A>>(
      "Offer", field("preferred", &interfaces_test::interfaces_generic_test::Offer<A>::preferred),
      field("fallback", &interfaces_test::interfaces_generic_test::Offer<A>::fallback))};
};

// Mapping is handed to Maybe: a held value is mapped, and an empty choice stays empty.
template <>
struct Functor<interfaces_test::interfaces_generic_test::Choice_>
    : FunctorDefaults<Functor<interfaces_test::interfaces_generic_test::Choice_>> {
  template <class F, class A>
  static interfaces_test::interfaces_generic_test::Choice<ResultOf<F, A>> fmap(
      F f, const interfaces_test::interfaces_generic_test::Choice<A>& x) {
    return {Functor<Maybe_>::fmap(std::move(f), x.value)};
  }
};

template <>
struct Applicative<interfaces_test::interfaces_generic_test::Choice_>
    : ApplicativeDefaults<Applicative<interfaces_test::interfaces_generic_test::Choice_>,
                          interfaces_test::interfaces_generic_test::Choice_> {
  template <class A>
  static interfaces_test::interfaces_generic_test::Choice<A> pure(A a) {
    return {std::move(a)};
  }
  // Maybe does the combining, so the result holds a value when both operands do and is empty
  // otherwise.
  template <class F, class A, class B>
  static interfaces_test::interfaces_generic_test::Choice<ResultOf<F, A, B>> liftA2(
      F f, const interfaces_test::interfaces_generic_test::Choice<A>& a,
      const interfaces_test::interfaces_generic_test::Choice<B>& b) {
    return {Applicative<Maybe_>::liftA2(std::move(f), a.value, b.value)};
  }
};

template <>
struct Alternative<interfaces_test::interfaces_generic_test::Choice_> {
  using Applicative = platform::Applicative<interfaces_test::interfaces_generic_test::Choice_>;
  template <class A>
  static interfaces_test::interfaces_generic_test::Choice<A> empty() {
    return {};
  }
  // The second operand arrives as a Lazy and not as a value, which lets a test pass one that
  // throws when forced.
  template <class A>
  static interfaces_test::interfaces_generic_test::Choice<A> alt(
      const interfaces_test::interfaces_generic_test::Choice<A>& a,
      const Lazy<interfaces_test::interfaces_generic_test::Choice<A>>& b) {
    // The conditional evaluates one branch, so `b` is forced just when `a` holds nothing. With `a`
    // holding 1, a throwing `b` goes unnoticed; with `a` empty, its exception leaves this call.
    return a.value ? a : b.force();
  }
};

}  // namespace platform

namespace interfaces_test::interfaces_generic_test {

template <class Tag>
using Rep1Of = typename Generic1<Tag>::Rep1;

// The tag is named by the caller while FA is deduced, so a call reads from1<Twice_>(x).
template <class Tag, class FA>
auto from1(const FA& x) {
  return Generic1<Tag>::from1(x);
}

// The element type is taken from the representation itself. After a map or traversal from int to
// std::string, to1<Maybe_> therefore gives a Maybe<std::string> without being told.
template <class Tag, class R>
Ap<Tag, ParameterOf<R>> to1(const R& rep) {
  return Generic1<Tag>::to1(rep);
}

// Builds one random crate from a single drawn vector: the item and the label from all the seeds,
// the spares from those after the first.
Crate<int> anyCrate() {
  const std::vector<int> seeds = drawSeeds();
  // With no seeds the offset is 0, since begin() + 1 would step past the end of an empty vector.
  // Seeds {4, 7, 9} leave {7, 9}; a single seed leaves nothing.
  const std::vector<int> rest(seeds.begin() + (seeds.empty() ? 0 : 1), seeds.end());
  return {Sample<int>::from(seeds), Sample<Maybe<List<int>>>::from(rest), Sample<std::string>::from(seeds)};
}

// The crate's elements in field order: the item, then the spares.
std::vector<int> elementsOf(const Crate<int>& c) {
  std::vector<int> elements{c.item};
  // Absent spares and an empty list of spares give the same elements, so folds cannot tell the two
  // apart.
  if (c.spares) {
    for (int x : *c.spares) elements.push_back(x);
  }
  return elements;
}

// Checks the derived folds and traversals against a plain model: whatever the representation does
// with a crate must match what the list of its elements does.
RC_GTEST_PROP(GenericRecords, FoldAndTraverseADeclaredTypeField, ()) {
  const Crate<int> crate = anyCrate();
  const auto rep = from1<Crate_>(crate);
  using Rep = Rep1Of<Crate_>;
  const std::vector<int> elements = elementsOf(crate);

  RC_ASSERT(toVector(Foldable<Rep>::toList(rep)) == elements);
  RC_ASSERT(Foldable<Rep>::length(rep) == Int(elements.size()));
  // Joining text depends on order, and the comma marks where each element ends: 1 then 23 gives
  // "1,23,", which 12 then 3 could not give.
  RC_ASSERT(Foldable<Rep>::foldMap([](int x) { return std::to_string(x) + ","; }, rep) ==
            Foldable<List_>::foldMap([](int x) { return std::to_string(x) + ","; }, fromVector(elements)));
  // Subtraction shows both the order and the nesting of the fold. For 5, 3, 1 it is 5 - (3 - (1 -
  // 0)) = 3, while nesting to the left would give another result.
  RC_ASSERT(Foldable<Rep>::foldr([](int x, Lazy<int> rest) { return x - rest.force(); }, 0, rep) ==
            Foldable<List_>::foldr([](int x, Lazy<int> rest) { return x - rest.force(); }, 0, fromVector(elements)));

  // Traversals rebuild the value around the new elements, or stop at the first failure.
  const auto doubled = [](int x) { return Identity<int>{x * 2}; };
  const auto doubleAll = [](const List<int>& xs) { return fmap([](int x) { return x * 2; }, xs); };
  // The expected crate is made by mapping the fields directly, without the representation, and the
  // label is the same as before.
  const Crate<int> expected{crate.item * 2, fmap(doubleAll, crate.spares), crate.label};
  RC_ASSERT(to1<Crate_>(Traversable<Rep>::traverse(doubled, rep).runIdentity) == expected);
  const int bound = drawInt(-50, 50);
  std::vector<int> seen;
  // Notes each element before judging it, so `seen` holds the one that failed as well as those
  // that passed.
  const auto checked = [&seen, bound](int x) {
    seen.push_back(x);
    return x > bound ? Maybe<int>() : Just(x);
  };
  const auto viaMaybe = Traversable<Rep>::traverse(checked, rep);
  std::vector<int> model;
  // The elements a traversal may visit: up to and including the first one above the bound. For {3,
  // 60, 4} with bound 10 this is {3, 60}, and 4 must not be seen.
  for (int x : elements) {
    model.push_back(x);
    if (x > bound) break;
  }
  RC_ASSERT(seen == model);
  // Comparing sizes is not enough, because a failure at the last element also leaves the model
  // full length; hence the look at its last element. back() is valid here since the item makes the
  // model non-empty.
  RC_ASSERT(viaMaybe.has_value() == (model.size() == elements.size() && model.back() <= bound));
  if (viaMaybe) RC_ASSERT(to1<Crate_>(*viaMaybe) == crate);
}

TEST(GenericRecords, SumsFoldAndTraverseTheirSide) {
  // The platform's own declared types: Maybe (a sum) and List (a sum over a recursive field).
  using MaybeRep = Rep1Of<Maybe_>;
  // Just's side of the sum holds the parameter itself, so the fold finds one element; the other
  // side has no field and counts as null.
  EXPECT_EQ(Foldable<MaybeRep>::toList(from1<Maybe_>(Just(4))), List<int>{4});
  EXPECT_TRUE(Foldable<MaybeRep>::null(from1<Maybe_>(Maybe<int>())));
  // Changes the element type from int to std::string, so the traversal has to build a
  // representation of another type, still on Just's side.
  const auto named = [](int x) { return Just(std::to_string(x)); };
  const auto traversed = Traversable<MaybeRep>::traverse(named, from1<Maybe_>(Just(4)));
  EXPECT_EQ(to1<Maybe_>(*traversed), Just(std::string("4")));

  using ListRep = Rep1Of<List_>;
  // The head 1 is the parameter and the tail {2, 3} is a list in its own right. The fold must take
  // the head first and then go on into the tail: 1 + 2 + 3 = 6.
  const auto cons = from1<List_>(List<int>{1, 2, 3});
  EXPECT_EQ(Foldable<ListRep>::toList(cons), (List<int>{1, 2, 3}));
  EXPECT_EQ(Foldable<ListRep>::sum(cons), 6);
  const auto negated = Traversable<ListRep>::traverse([](int x) { return Identity<int>{-x}; }, cons);
  EXPECT_EQ(to1<List_>(negated.runIdentity), (List<int>{-1, -2, -3}));
}

TEST(GenericRecords, ProductsCombinePartByPart) {
  using Rep = Rep1Of<Twice_>;
  using App = Applicative<Rep>;
  const auto pair = from1<Twice_>(Twice<int>{3, 5});
  EXPECT_EQ(to1<Twice_>(App::pure(7)), (Twice<int>{7, 7}));
  // The tens digit comes from the first operand and the units from the second: 3 and 1 give 31, 5
  // and 2 give 52. Swapped operands or crossed sides would show in the digits.
  EXPECT_EQ(to1<Twice_>(App::liftA2([](int a, int b) { return a * 10 + b; }, pair, from1<Twice_>(Twice<int>{1, 2}))),
            (Twice<int>{31, 52}));
  EXPECT_EQ(to1<Twice_>(App::then(pair, from1<Twice_>(Twice<int>{8, 9}))), (Twice<int>{8, 9}));
  // Binding takes each part from the continuation's result on its own side: the diagonal.
  const auto square = [](int x) { return from1<Twice_>(Twice<int>{x, x * x}); };
  EXPECT_EQ(to1<Twice_>(Monad<Rep>::bind(pair, square)), (Twice<int>{3, 25}));
  EXPECT_EQ(to1<Twice_>(Monad<Rep>::return_(1)), (Twice<int>{1, 1}));

  // A product's traversal stops after a failing left part: f never sees the right part.
  std::vector<int> seen;
  // Fails on any element but records it first, so the length of `seen` tells how far the traversal
  // went.
  const auto failing = [&seen](int x) {
    seen.push_back(x);
    return Maybe<int>();
  };
  EXPECT_FALSE(Traversable<Rep>::traverse(failing, pair).has_value());
  EXPECT_EQ(seen, std::vector<int>{3});
}

TEST(GenericRecords, NonEmptyRepresentationsFoldFromTheLeftPart) {
  using Rep = Rep1Of<Twice_>;
  const auto pair = from1<Twice_>(Twice<int>{3, 5});
  const auto digits = [](int x) { return std::to_string(x); };
  // "3" joined with "5" gives "35"; the fold needs no starting value because a pair has at least
  // one element.
  EXPECT_EQ(Foldable1<Rep>::foldMap1(digits, pair), "35");
  EXPECT_EQ(Foldable1<Rep>::toNonEmpty(pair), (NonEmpty<int>{3, {5}}));
  EXPECT_EQ(Foldable1<Rep>::head(pair), 3);
  EXPECT_EQ(Foldable1<Rep>::last(pair), 5);
  // A representation with a constructor of no element has no non-empty fold.
  static_assert(!IsFoldable1<Rep1Of<Maybe_>>);
  // A sum qualifies when both its sides hold an element: here the bare parameter on the left and a
  // NonEmpty on the right.
  static_assert(IsFoldable1<Sum1_<Par1_, Rec1_<NonEmpty_>>>);
}

TEST(GenericRecords, UnitsConstantsAndCompositions) {
  using U = U1<int>;
  EXPECT_EQ(Applicative<U1_>::pure(1), U{});
  // A unit holds no element to pass on, so bind has to give a unit without calling this; a call
  // would end the test with the exception.
  const auto neverCalled = [](int) -> U1<std::string> { throw std::runtime_error("called"); };
  EXPECT_EQ(Monad<U1_>::bind(U{}, neverCalled), U1<std::string>{});
  EXPECT_EQ(Foldable<U1_>::length(U{}), 0);
  EXPECT_EQ(Traversable<U1_>::traverse([](int x) { return Just(x); }, U{}), Just(U1<int>{}));

  // A constant holds no element; over a monoid it is an applicative that combines the constants.
  using K = K1<RecursionMark, std::string, int>;
  EXPECT_EQ(Foldable<Rec0_<std::string>>::toList(K{"k"}), List<int>{});
  // The constants are joined in operand order, while the function on ints is never run: there are
  // no ints to give it. In the same way `pure` drops its 3, as a constant has no place for it.
  EXPECT_EQ((Applicative<Rec0_<std::string>>::liftA2([](int a, int b) { return a + b; }, K{"a"}, K{"b"})).unK1, "ab");
  EXPECT_EQ(Applicative<Rec0_<std::string>>::pure(3).unK1, "");
  // The function given to the traversal has nothing to visit, yet the result is still a Just, with
  // "k" moved over to the new type.
  const auto keptConstant = Traversable<Rec0_<std::string>>::traverse([](int x) { return Just(x); }, K{"k"});
  EXPECT_EQ(keptConstant->unK1, "k");

  // G's elements inside F's, in order; pure and liftA2 of G inside F's.
  using C = Comp1<List_, Par1_, int>;
  using CompTag = Comp1_<List_, Par1_>;
  const C nested{{Par1<int>{1}, Par1<int>{2}}};
  EXPECT_EQ(Foldable<CompTag>::toList(nested), (List<int>{1, 2}));
  const auto traversed = Traversable<CompTag>::traverse([](int x) { return Just(x + 1); }, nested);
  EXPECT_EQ(traversed->unComp1, (List<Par1<int>>{{2}, {3}}));
  EXPECT_EQ(Applicative<CompTag>::pure(4).unComp1, List<Par1<int>>{{4}});
  // List's liftA2 pairs each element on the left with each on the right: {1, 2} with {10} gives 11
  // and 12, in the order of the left list.
  const C sums = Applicative<CompTag>::liftA2([](int a, int b) { return a + b; }, nested, C{{Par1<int>{10}}});
  EXPECT_EQ(sums.unComp1, (List<Par1<int>>{{11}, {12}}));

  // V1 has no values: its records exist for the types built over it, and are never called.
  static_assert(!std::is_default_constructible_v<V1<int>>);
  using NoValue = const V1<int>&;
  const auto name = [](int x) { return std::to_string(x); };
  const auto justify = [](int x) { return Just(x); };
  static_assert(std::is_same_v<decltype(Traversable<V1_>::traverse(justify, std::declval<NoValue>())), Maybe<V1<int>>>);
  // Taking their addresses compiles their bodies.
  [[maybe_unused]] auto* const mapOfV1 = &Functor<V1_>::fmap<decltype(name), int>;
  [[maybe_unused]] auto* const foldOfV1 = &Foldable<V1_>::foldMap<decltype(name), int>;
  [[maybe_unused]] auto* const lengthOfV1 = &Foldable<V1_>::length<V1<int>>;
  [[maybe_unused]] auto* const traversalOfV1 = &Traversable<V1_>::traverse<void, decltype(justify), int>;
}

TEST(GenericRecords, AlternativesHandTheSecondOperandOnDeferred) {
  using R = Rec1<Choice_, int>;
  using RecAlt = Alternative<Rec1_<Choice_>>;
  // Throws when forced, so the next line passes only if the first operand is returned without a
  // look at this one.
  const auto unused = Lazy<R>::defer([]() -> R { throw std::runtime_error("second operand demanded"); });
  EXPECT_EQ(RecAlt::alt(R{Choice<int>{1}}, unused), R{Choice<int>{1}});
  EXPECT_EQ(RecAlt::alt(R{Choice<int>{}}, Lazy<R>(R{Choice<int>{2}})), R{Choice<int>{2}});
  EXPECT_EQ(RecAlt::empty<int>(), R{Choice<int>{}});
  EXPECT_EQ(Alternative<U1_>::alt(U1<int>{}, Lazy<U1<int>>::defer([]() -> U1<int> { throw std::runtime_error("no"); })),
            U1<int>{});

  using CompTag = Comp1_<Choice_, List_>;
  using C = Comp1<Choice_, List_, int>;
  const auto unusedComposite = Lazy<C>::defer([]() -> C { throw std::runtime_error("second operand demanded"); });
  // The outer Choice decides alone: it holds the list {1}, so that list is the answer and the
  // lists inside are not joined.
  EXPECT_EQ(Alternative<CompTag>::alt(C{Choice<List<int>>{List<int>{1}}}, unusedComposite).unComp1.value, List<int>{1});
  EXPECT_EQ(Alternative<CompTag>::empty<int>().unComp1, Choice<List<int>>{});

  // A whole declared type: metadata wrappers pass the operand on; the product takes its parts.
  using Rep = Rep1Of<Offer_>;
  const auto half = from1<Offer_>(Offer<int>{Choice<int>{1}, Choice<int>{}});
  const auto other = from1<Offer_>(Offer<int>{Choice<int>{2}, Choice<int>{3}});
  // Each part chooses for itself: `preferred` keeps 1 from the first operand, and `fallback`,
  // empty there, takes 3 from the second. The 2 is dropped.
  EXPECT_EQ(to1<Offer_>(Alternative<Rep>::alt(half, Lazy<Ap<Rep, int>>(other))),
            (Offer<int>{Choice<int>{1}, Choice<int>{3}}));
  EXPECT_EQ(to1<Offer_>(Alternative<Rep>::empty<int>()), (Offer<int>{Choice<int>{}, Choice<int>{}}));
  EXPECT_EQ(to1<Offer_>(Applicative<Rep>::pure(5)), (Offer<int>{Choice<int>{5}, Choice<int>{5}}));
  // Here the second operand cannot be skipped, since half's `fallback` is empty, so its exception
  // has to reach the caller.
  const auto failing = Lazy<Ap<Rep, int>>::defer([]() -> Ap<Rep, int> { throw std::runtime_error("b"); });
  EXPECT_THROW(Alternative<Rep>::alt(half, failing), std::runtime_error);
}

}  // namespace interfaces_test::interfaces_generic_test
