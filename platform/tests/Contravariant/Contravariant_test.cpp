// Contravariant functors and their consumers; Divisible and Decidable.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Contravariant/Divisible.hpp"

namespace interfaces_test::contravariant_test {

using Fn = std::function<int(int)>;

// Consumers are compared by running them on sample values (pairs of them for the two-argument
// consumers).
const std::vector<int> samples = {-9, -4, -1, 0, 1, 2, 3, 7, 12, 40};

// Functions have no equality, so agreeing on all samples stands in for it; a difference outside
// the samples goes unnoticed.
bool agree(const Predicate<int>& p, const Predicate<int>& q) {
  for (int x : samples) {
    if (p(x) != q(x)) return false;
  }
  return true;
}

// Runs over all 100 ordered pairs, so both argument orders and every value against itself are
// included.
bool agree(const Comparison<int>& c, const Comparison<int>& d) {
  for (int x : samples) {
    for (int y : samples) {
      if (c(x, y) != d(x, y)) return false;
    }
  }
  return true;
}

bool agree(const Equivalence<int>& e, const Equivalence<int>& g) {
  for (int x : samples) {
    for (int y : samples) {
      if (e(x, y) != g(x, y)) return false;
    }
  }
  return true;
}

// Asks of R no more than ==, so any result type with equality will do.
template <class R>
bool agree(const Op<R, int>& f, const Op<R, int>& g) {
  for (int x : samples) {
    if (!(f(x) == g(x))) return false;
  }
  return true;
}

Predicate<int> anyPredicate() {
  const int m = drawInt(1, 4), r = drawInt(0, 3);
  // The remainder is brought into 0..m-1 first, since % keeps the sign: for x = -9 and m = 4 it is
  // -1, then 3. r is reduced as well, so every r names a class that exists, and m = 1 accepts
  // everything.
  return {[m, r](int x) { return ((x % m) + m) % m == r % m; }};
}

Comparison<int> anyComparison() {
  const Fn key = anyFn();
  // Orders numbers by a random key, so different numbers can compare as EQ, and the result is
  // still a consistent ordering.
  return {[key](int x, int y) { return toOrdering(key(x) <=> key(y)); }};
}

Equivalence<int> anyEquivalence() {
  const int m = drawInt(1, 4);
  // Congruence modulo m, which is reflexive, symmetric and transitive. The sign of the remainder
  // does not matter when it is compared with 0: -9 and -1 are related for m = 4.
  return {[m](int x, int y) { return ((x - y) % m) == 0; }};
}

Op<std::string, int> anyOp() {
  const Fn f = anyFn();
  // The closing ";" keeps joined results apart: 1 then 23 gives "1;23;", 12 then 3 gives "12;3;".
  // Without it both would read "123", and a wrong split could pass.
  return {[f](int x) { return std::to_string(f(x)) + ";"; }};
}

// Declared without a body: the specializations below supply one for each consumer type tested, and
// a new type needs its own before the law checks can use it. C appears only as the return type, so
// callers have to name it.
template <class C>
C anyConsumer();
template <>
Predicate<int> anyConsumer() {
  return anyPredicate();
}
template <>
Comparison<int> anyConsumer() {
  return anyComparison();
}
template <>
Equivalence<int> anyConsumer() {
  return anyEquivalence();
}
template <>
Op<std::string, int> anyConsumer() {
  return anyOp();
}

// contramap id = id; contramap f . contramap g = contramap (g . f); b >$ c = contramap (const b) c.
template <class C>
void checkContravariantLaws() {
  using Record = Contravariant<TagOf<C>>;
  const C c = anyConsumer<C>();
  const Fn f = anyFn(), g = anyFn();
  const int b = drawInt(-5, 5);
  // The new input type is named at each call, since the function given is a lambda or
  // std::function and does not state it in a way that can be deduced.
  RC_ASSERT(agree(Record::template contramap<int>([](int x) { return x; }, c), c));
  // The order turns round: the input meets the outer function f first, then g, then the consumer,
  // so the single function is g(f(x)).
  RC_ASSERT(agree(Record::template contramap<int>(f, Record::template contramap<int>(g, c)),
                  Record::template contramap<int>([f, g](int x) { return g(f(x)); }, c)));
  // replace feeds the constant b to the consumer whatever the input is.
  RC_ASSERT(agree(Record::template replace<int>(b, c), Record::template contramap<int>([b](int) { return b; }, c)));
}

RC_GTEST_PROP(ContravariantConsumers, Laws, ()) {
  checkContravariantLaws<Predicate<int>>();
  checkContravariantLaws<Comparison<int>>();
  checkContravariantLaws<Equivalence<int>>();
  checkContravariantLaws<Op<std::string, int>>();
}

TEST(ContravariantConsumers, ConvertBeforeConsuming) {
  const Predicate<int> even{[](int x) { return x % 2 == 0; }};
  // The predicate on numbers becomes one on strings by measuring the string first; the conversion
  // runs before the consumer.
  const Predicate<std::string> evenLength = contramap<std::string>([](const std::string& s) { return int(s.size()); }, even);
  EXPECT_TRUE(evenLength("ab"));
  EXPECT_FALSE(evenLength("abc"));
  const Comparison<int> byValue{[](int x, int y) { return toOrdering(x <=> y); }};
  const auto byLength = contramap<std::string>([](const std::string& s) { return int(s.size()); }, byValue);
  // Length decides, 3 against 1, although "abc" comes first alphabetically; equal lengths below
  // give EQ for different strings.
  EXPECT_EQ(byLength("abc", "z"), Ordering::GT);
  EXPECT_EQ(byLength("ab", "yz"), Ordering::EQ);
  const Op<int, int> twice{[](int x) { return 2 * x; }};
  // The string is ignored and the constant 21 is consumed, giving 2 * 21.
  EXPECT_EQ(Contravariant<Op_<int>>::replace<std::string>(21, twice)("ignored"), 42);
}

// A chain of 100,000 contramaps runs and is freed without exhausting the stack.
TEST(ContravariantConsumers, LongChains) {
  Predicate<int> p{[](int x) { return x == 100000; }};
  // Each round wraps the previous predicate and adds 1 before passing the input on. An input of 0
  // arrives at the innermost test as 100000 and passes; 1 arrives as 100001 and fails.
  for (int i = 0; i < 100000; ++i) p = contramap<int>([](int x) { return x + 1; }, p);
  EXPECT_TRUE(p(0));
  EXPECT_FALSE(p(1));
}

// ---- Records of wrappers and combinators: contramap inside equals contramap of the content ----

const Fn neverCalled = [](int) -> int { throw std::logic_error("the function of a phantom contramap was called"); };

TEST(ContravariantPhantoms, RetypeWithoutCalling) {
  // The stored value is kept while the phantom type changes from int to std::string; the throwing
  // function shows that it is not used to do so.
  EXPECT_EQ((contramap<std::string>(neverCalled, Const<int, int>{7}).getConst), 7);
  EXPECT_EQ((Contravariant<Const_<int>>::replace<std::string>(1, Const<int, int>{7}).getConst), 7);
  EXPECT_EQ((contramap<std::string>(neverCalled, Constant<int, int>{7}).getConstant), 7);
  // Only the type is checked here, in an unevaluated operand, so nothing runs.
  static_assert(std::is_same_v<decltype(contramap<std::string>(neverCalled, Proxy<int>{})), Proxy<std::string>>);
  EXPECT_EQ((contramap<char>(neverCalled, K1<RecursionMark, int, int>{3}).unK1), 3);
  static_assert(std::is_same_v<decltype(contramap<char>(neverCalled, U1<int>{})), U1<char>>);
  // V1 has no values: its contramap compiles but can never be called.
  const auto v1Contramap = &Contravariant<V1_>::contramap<int, Fn, char>;
  // Taking the address makes the compiler instantiate the function, which is all that can be
  // tested without a value to pass.
  EXPECT_NE(v1Contramap, nullptr);
}

RC_GTEST_PROP(ContravariantWrappers, AgreeWithTheirContent, ()) {
  const Predicate<int> p = anyPredicate(), q = anyPredicate();
  const Fn f = anyFn();
  // The expected result for the checks below: the same contramap applied to the bare predicate,
  // with no wrapper around it.
  const auto inner = [&](const Predicate<int>& c) { return contramap<int>(f, c); };

  const Compose<Maybe_, Predicate_, int> composed{Maybe<Predicate<int>>(p)};
  // The contramap has to reach through the Maybe to the predicate inside; with Nothing, in the
  // next check, there is none and the result stays empty.
  RC_ASSERT(agree(*contramap<int>(f, composed).getCompose, inner(p)));
  RC_ASSERT(!contramap<int>(f, Compose<Maybe_, Predicate_, int>{Nothing}).getCompose);

  const auto left = functor::inL<Predicate_>(p);
  const auto right = functor::inR<Predicate_>(q);
  // p and q are drawn separately, so mixing up the two sides is likely to show. fromInL and
  // fromInR also require that the result stays on the side it came from.
  RC_ASSERT(agree(contramap<int>(f, left).fromInL(), inner(p)));
  RC_ASSERT(agree(contramap<int>(f, right).fromInR(), inner(q)));

  const auto sides = contramap<int>(f, functor::Product<Predicate_, Predicate_, int>{p, q});
  // Both components get the same function, each in its own place.
  RC_ASSERT(agree(sides.first, inner(p)));
  RC_ASSERT(agree(sides.second, inner(q)));

  RC_ASSERT(agree(contramap<int>(f, Alt<Predicate_, int>{p}).getAlt, inner(p)));
  RC_ASSERT(agree(contramap<int>(f, Backwards<Predicate_, int>{p}).forwards, inner(p)));
  RC_ASSERT(agree(contramap<int>(f, Reverse<Predicate_, int>{p}).getReverse, inner(p)));
  RC_ASSERT(agree(contramap<int>(f, IdentityT<Predicate_, int>{p}).runIdentityT, inner(p)));

  RC_ASSERT(agree(contramap<int>(f, Rec1<Predicate_, int>{p}).unRec1, inner(p)));
  // Two wrappers deep: the contramap of M1 relies on that of Rec1, which relies on the
  // predicate's.
  RC_ASSERT(agree((contramap<int>(f, M1<SelectorMark, Unit, Rec1_<Predicate_>, int>{{p}}).unM1.unRec1), inner(p)));
  const Product1<Predicate_, Predicate_, int> both{p, q};
  const auto mappedBoth = contramap<int>(f, both);
  RC_ASSERT(agree(mappedBoth.left, inner(p)));
  RC_ASSERT(agree(mappedBoth.right, inner(q)));
  const Sum1<Predicate_, Predicate_, int> l1 = L1(p), r1 = R1(q);
  RC_ASSERT(agree(contramap<int>(f, l1).fromL1(), inner(p)));
  RC_ASSERT(agree(contramap<int>(f, r1).fromR1(), inner(q)));
  const Comp1<List_, Predicate_, int> listed{List<Predicate<int>>{p, q}};
  const auto mappedList = contramap<int>(f, listed).unComp1;
  // Every predicate in the list is mapped, and their order is kept.
  RC_ASSERT(agree(mappedList.head(), inner(p)));
  RC_ASSERT(agree(mappedList.tail().head(), inner(q)));
}

// ---- Divisible and Decidable ----

// The laws, for a consumer type C:
//   divide f m conquer = contramap (fst . f) m, divide f conquer m = contramap (snd . f) m;
//   divided m (divided n o) and divided (divided m n) o agree up to reassociating the input;
//   choose Left m (lose f) = m, choose Right (lose f) m = m;
//   chosen m (chosen n o) and chosen (chosen m n) o agree up to reassociating the input.
template <class C>
void checkDivisibleLaws() {
  using Tag = TagOf<C>;
  using Div = Divisible<Tag>;
  using Dec = Decidable<Tag>;
  using Pair = std::pair<int, int>;
  // Three separate consumers, so that exchanging any two in the associativity checks is likely to
  // give different results.
  const C m = anyConsumer<C>(), n = anyConsumer<C>(), o = anyConsumer<C>();
  const Fn f = anyFn(), g = anyFn();
  // Splits one input into the two halves divide hands out; `first` and `second` are its
  // projections, the functions the right-hand sides of the identity laws need.
  const auto split = [f, g](int x) { return Pair(f(x), g(x)); };
  const auto first = [f](int x) { return f(x); };
  const auto second = [g](int x) { return g(x); };
  // conquer accepts its half without affecting the result, so m alone decides, on f(x). In the
  // next check it takes the first half and m sees g(x).
  RC_ASSERT(agree(Div::template divide<int>(split, m, Div::template conquer<int>()), contramap<int>(first, m)));
  RC_ASSERT(agree(Div::template divide<int>(split, Div::template conquer<int>(), m), contramap<int>(second, m)));

  // The input x splits into (f x, (g x, x)) one way and ((f x, g x), x) the other.
  const auto pairId = [](const Pair& p) { return p; };
  // In both nestings f(x) goes to m, g(x) to n and x to o. Only the grouping of the pairs differs,
  // so a difference in the results comes from divide itself.
  const auto rightNested = Div::template divide<int>([f, g](int x) { return std::pair<int, Pair>(f(x), Pair(g(x), x)); }, m,
                                                     Div::template divide<Pair>(pairId, n, o));
  const auto leftNested = Div::template divide<int>([f, g](int x) { return std::pair<Pair, int>(Pair(f(x), g(x)), x); },
                                                    Div::template divide<Pair>(pairId, m, n), o);
  RC_ASSERT(agree(rightNested, leftNested));

  using E = Either<int, int>;
  // lose takes a function into the empty type, which cannot return; throwing shows any attempt to
  // use it. The choices below send every input to the other side.
  const auto never = [](int) -> Void { throw std::logic_error("lose's function was called"); };
  RC_ASSERT(agree(Dec::template choose<int>([](int x) { return E::left(x); }, m, Dec::template lose<int>(never)), m));
  RC_ASSERT(agree(Dec::template choose<int>([](int x) { return E::right(x); }, Dec::template lose<int>(never), m), m));

  // Three ways by x mod 3, nested to the right and to the left.
  const auto mod3 = [](int x) { return ((x % 3) + 3) % 3; };
  const auto eitherId = [](const E& e) { return e; };
  using Right = Either<int, E>;
  using LeftNested = Either<E, int>;
  // Remainder 0 goes to m, 1 to n and 2 to o.
  const auto toRight = [mod3](int x) {
    return mod3(x) == 0 ? Right::left(x) : Right::right(mod3(x) == 1 ? E::left(x) : E::right(x));
  };
  // The same routing with the other nesting: remainder 2 is alone on the right, and 0 and 1 share
  // the left. A change to one of the two functions has to be matched in the other.
  const auto toLeft = [mod3](int x) {
    return mod3(x) == 2 ? LeftNested::right(x) : LeftNested::left(mod3(x) == 0 ? E::left(x) : E::right(x));
  };
  // For comparisons and equivalences the samples also pair inputs from different branches, so the
  // order of the branches has to survive the regrouping: remainder 0 before 1 before 2.
  RC_ASSERT(agree(Dec::template choose<int>(toRight, m, Dec::template choose<E>(eitherId, n, o)),
                  Dec::template choose<int>(toLeft, Dec::template choose<E>(eitherId, m, n), o)));
}

RC_GTEST_PROP(Divisible, Laws, ()) {
  checkDivisibleLaws<Predicate<int>>();
  checkDivisibleLaws<Comparison<int>>();
  checkDivisibleLaws<Equivalence<int>>();
  checkDivisibleLaws<Op<std::string, int>>();
}

// Dividing a comparison of firsts and one of seconds is the lexicographic order of pairs.
RC_GTEST_PROP(Divisible, ComparisonIsLexicographic, ()) {
  using Pair = std::pair<int, int>;
  const Comparison<int> byValue{[](int x, int y) { return toOrdering(x <=> y); }};
  const auto lexicographic = divide<Pair>([](const Pair& p) { return p; }, byValue, byValue);
  // The small range makes equal first components frequent, and only then do the second ones
  // matter.
  const Pair x{drawInt(-3, 3), drawInt(-3, 3)}, y{drawInt(-3, 3), drawInt(-3, 3)};
  // The reference is the order of std::pair, which compares first and then second.
  RC_ASSERT(lexicographic(x, y) == toOrdering(x <=> y));
}

// Each consumer calls what its result needs and nothing more.
TEST(Divisible, StopsAtTheDecidingHalf) {
  using Pair = std::pair<int, int>;
  // The input is already a pair, so it is handed out as it stands.
  const auto id = [](const Pair& p) { return p; };
  const Predicate<int> positive{[](int x) { return x > 0; }};
  const Predicate<int> fails{[](int) -> bool { throw std::logic_error("second half consumed"); }};
  // -1 fails the first predicate, which settles the answer, and the throwing second one is not
  // reached. With 1, in the next check, the first accepts and the second has to be asked.
  EXPECT_FALSE(divide<Pair>(id, positive, fails)(Pair(-1, 0)));
  EXPECT_THROW(divide<Pair>(id, positive, fails)(Pair(1, 0)), std::logic_error);

  const Comparison<int> byValue{[](int x, int y) { return toOrdering(x <=> y); }};
  const Comparison<int> failsToCompare{[](int, int) -> Ordering { throw std::logic_error("second half compared"); }};
  // 1 against 2 settles the order on the first components; equal first components, below, lead on
  // to the second comparison, which throws.
  EXPECT_EQ(divide<Pair>(id, byValue, failsToCompare)(Pair(1, 0), Pair(2, 0)), Ordering::LT);
  EXPECT_THROW(divide<Pair>(id, byValue, failsToCompare)(Pair(1, 0), Pair(1, 0)), std::logic_error);

  const Equivalence<int> same{[](int x, int y) { return x == y; }};
  const Equivalence<int> failsToRelate{[](int, int) -> bool { throw std::logic_error("second half related"); }};
  // One unrelated half is enough for false.
  EXPECT_FALSE(divide<Pair>(id, same, failsToRelate)(Pair(1, 0), Pair(2, 0)));

  // Op over Ordering: the second function runs only where the first gives EQ.
  const Op<Ordering, int> sign{[](int x) { return toOrdering(x <=> 0); }};
  const Op<Ordering, int> failsToRun{[](int) -> Ordering { throw std::logic_error("second function ran"); }};
  // The sign of -3 is LT, which decides; the sign of 0 is EQ, which leaves the decision to the
  // second function.
  EXPECT_EQ(divide<Pair>(id, sign, failsToRun)(Pair(-3, 0)), Ordering::LT);
  EXPECT_THROW(divide<Pair>(id, sign, failsToRun)(Pair(0, 0)), std::logic_error);
}

TEST(Decidable, LeftsBeforeRights) {
  using E = Either<int, int>;
  const auto id = [](const E& e) { return e; };
  // Throws when asked, so the checks below pass only if inputs on different sides are ordered by
  // side alone.
  const Comparison<int> fails{[](int, int) -> Ordering { throw std::logic_error("a side compared"); }};
  const auto sides = choose<E>(id, fails, fails);
  // The numbers, 9 on the left and 1 on the right, point the other way, so comparing the contents
  // would give the wrong answer as well.
  EXPECT_EQ(sides(E::left(9), E::right(1)), Ordering::LT);
  EXPECT_EQ(sides(E::right(1), E::left(9)), Ordering::GT);
  const Equivalence<int> failsToRelate{[](int, int) -> bool { throw std::logic_error("a side related"); }};
  // Both sides hold 1, and they are still unrelated because the sides differ.
  EXPECT_FALSE(choose<E>(id, failsToRelate, failsToRelate)(E::left(1), E::right(1)));

  const Op<std::string, int> shown{[](int x) { return std::to_string(x); }};
  const Op<std::string, int> negated{[](int x) { return std::to_string(-x); }};
  // The side of the input picks the function: the same 4 gives "-4" on the right and "4" on the
  // left.
  EXPECT_EQ(choose<E>(id, shown, negated)(E::right(4)), "-4");
  EXPECT_EQ(choose<E>(id, shown, negated)(E::left(4)), "4");
}

TEST(Decidable, LoseCallsItsFunctionOnlyWhenUsed) {
  int calls = 0;
  const auto counted = [&calls](int) -> Void {
    // Counted before the throw, so a call that ends in an exception is still recorded.
    ++calls;
    throw std::logic_error("no value of the empty type");
  };
  const auto p = Decidable<Predicate_>::lose<int>(counted);
  const auto c = Decidable<Comparison_>::lose<int>(counted);
  // Building the two consumers has not called the function; that waits for an input.
  EXPECT_EQ(calls, 0);
  EXPECT_THROW(p(1), std::logic_error);
  EXPECT_THROW(c(1, 2), std::logic_error);
  // One call from each consumer: the comparison throws on its first use of the function and does
  // not get to a second.
  EXPECT_EQ(calls, 2);
}

TEST(Divisible, ConstantsAndProxies) {
  // The stored strings are joined, first operand first, and the function that would split the
  // input is not called, since a constant has no input to hand on.
  const Const<std::string, int> ab = divide<int>(neverCalled, Const<std::string, int>{"a"}, Const<std::string, char>{"b"});
  EXPECT_EQ(ab.getConst, "ab");
  EXPECT_EQ((Divisible<Const_<std::string>>::conquer<int>().getConst), "");
  // These checks happen at compile time: the input type becomes int whatever the operands' types
  // were.
  static_assert(std::is_same_v<decltype(divide<int>(neverCalled, Proxy<char>{}, Proxy<bool>{})), Proxy<int>>);
  static_assert(std::is_same_v<decltype(Decidable<Proxy_>::lose<int>(neverCalled)), Proxy<int>>);
  // The string constants used above are divisible but offer no choice between sides, and the
  // traits must answer false here instead of failing to compile.
  static_assert(!IsDecidable<Const_<std::string>>);
  static_assert(!IsDivisible<Op_<int>>);  // Int is no monoid
}

}  // namespace interfaces_test::contravariant_test
