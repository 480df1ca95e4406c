// The records of These: algebraic instances, comparison, text, hashing, byte and deep-evaluation
// forms.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Davu/Duvar.hpp"
#include "platform/Int.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "testing/Errors.hpp"
#include "testing/EmptyFolds.hpp"

namespace instances_test {

using Davu::Duvar::That;
using Davu::Duvar::These;
using Davu::Duvar::These_;
using Davu::Duvar::This;
using platform::Int;
using platform::Just;
using platform::Nothing;
using testing_support::errorText;

// Left parts: strings (a list semigroup); right parts: numbers with addition.
using Log = std::string;
using TS = These<Log, platform::Sum<Int>>;
using TI = These<Log, Int>;

// Braces fill the single number into the wrapper, so the tables below can write sum(10) where the
// part type is a Sum and not a plain Int.
platform::Sum<Int> sum(Int n) { return {n}; }

// Numbers small enough that the laws' sums and products of a few of them cannot overflow.
Int anyInt() { return *rc::gen::inRange<Int>(-1'000'000, 1'000'001); }

// The branch is picked at compile time from T, so a type without its own branch falls back to the
// library's generator. The star draws a value from the running property, which means this helper
// must be called from inside one.
template <class T>
T anyValue() {
  if constexpr (std::is_same_v<T, platform::Sum<Int>>) {
    return {anyInt()};
  } else if constexpr (std::is_same_v<T, Int>) {
    return anyInt();
  } else if constexpr (std::is_same_v<T, std::string>) {
    // Well-formed text, so that it reads back as printed.
    return *rc::gen::container<std::string>(rc::gen::inRange<char>(' ', '~' + 1));
  } else {
    // No bound applies here, so a type that takes this path should not feed arithmetic that can
    // overflow.
    return *rc::gen::arbitrary<T>();
  }
}

// The constructor is drawn first, with equal weight for the three cases, and then just the parts
// it needs. inRange excludes its upper end, so the draw is 0, 1 or 2, and 2 lands in the default
// branch.
template <class A, class B>
These<A, B> anyThese() {
  switch (*rc::gen::inRange(0, 3)) {
    case 0: return These<A, B>::this_(anyValue<A>());
    case 1: return These<A, B>::that(anyValue<B>());
    default: {
      // The left part is drawn in its own statement because function arguments have no fixed
      // evaluation order. Two draws inside one call could come out in either order, depending on
      // the compiler, and the same seed would then give different values.
      A a = anyValue<A>();
      return These<A, B>(std::move(a), anyValue<B>());
    }
  }
}

// ---- Semigroup ----

TEST(TheseSemigroup, Table) {
  using S = platform::Semigroup<TS>;
  // Rows take the left operand from xs and columns the right one from ys, both in the order This,
  // That, both. The operands hold different values, so a result with exchanged operands shows up
  // as "ba" instead of "ab".
  const TS xs[] = {TS(This(Log("a"))), TS(That(sum(10))), TS(Log("a"), sum(10))};
  const TS ys[] = {TS(This(Log("b"))), TS(That(sum(20))), TS(Log("b"), sum(20))};
  // A part present on both sides is combined, and one present on a single side is carried over
  // unchanged. For example, That 10 with This "b" gives both parts, "b" and 10. A result lacks a
  // part just where both operands lack it, at [0][0] and [1][1].
  const TS expected[3][3] = {
      {TS(This(Log("ab"))), TS(Log("a"), sum(20)), TS(Log("ab"), sum(20))},
      {TS(Log("b"), sum(10)), TS(That(sum(30))), TS(Log("b"), sum(30))},
      {TS(Log("ab"), sum(10)), TS(Log("a"), sum(30)), TS(Log("ab"), sum(30))},
  };
  for (int i = 0; i < 3; ++i) {
    // The two indices are printed on failure, so "12" means row 1, column 2.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(S::append(xs[i], ys[j]), expected[i][j]) << i << j;
  }
  // Nested to the right, That 5 with This "2" gives ("2", 5), and This "1" in front of that gives
  // ("12", 5). The strings join although a value without a left part stands between them.
  const platform::NonEmpty<TS> many{TS(This(Log("1"))), {TS(That(sum(5))), TS(This(Log("2")))}};
  EXPECT_EQ(S::sconcat(many), TS(Log("12"), sum(5)));
  // Each part is repeated by its own semigroup: "1" three times is "111", and 2 three times is 6.
  EXPECT_EQ(S::stimes(3, TS(Log("1"), sum(2))), TS(Log("111"), sum(6)));
  // Zero repetitions would need a neutral element, which a semigroup does not have, so the call
  // has to fail with this text.
  EXPECT_EQ(errorText([] { S::stimes(0, TS(This(Log("1")))); }), "stimes: positive multiplier expected");
}

RC_GTEST_PROP(TheseSemigroup, AssociativeAndSconcatNestsToTheRight, ()) {
  using S = platform::Semigroup<TS>;
  const TS x = anyThese<Log, platform::Sum<Int>>();
  const TS y = anyThese<Log, platform::Sum<Int>>();
  const TS z = anyThese<Log, platform::Sum<Int>>();
  // Exact comparison works because the numbers are bounded integers: three of them add up to at
  // most 3,000,000 in magnitude, whichever way they are grouped.
  RC_ASSERT(S::append(x, S::append(y, z)) == S::append(S::append(x, y), z));
  RC_ASSERT(S::sconcat({x, {y, z}}) == S::append(x, S::append(y, z)));
}

// ---- Functor, Foldable, Traversable ----

TEST(TheseFunctor, MapsTheRightPartAndKeepsThis) {
  using F = platform::Functor<These_<std::shared_ptr<int>>>;
  // Shared pointers compare by address, so equality with this handle proves that the left part was
  // passed through and not rebuilt around an equal number.
  const auto left = std::make_shared<int>(1);
  int calls = 0;
  // The counter is captured by reference and keeps running through the whole test, which the total
  // at the end relies on.
  const auto twice = [&calls](Int n) {
    ++calls;
    return n * 2;
  };
  const auto mapped = F::fmap(twice, These<std::shared_ptr<int>, Int>(This(left)));
  // The index tells the constructors apart: 0 for This, 1 for That, 2 for both parts.
  EXPECT_EQ(mapped.index(), 0u);
  EXPECT_EQ(mapped.here(), left);  // the same handle, the function not called
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(F::fmap(twice, These<std::shared_ptr<int>, Int>(That(Int{3}))).there(), 6);
  const auto both = F::fmap(twice, These<std::shared_ptr<int>, Int>(left, Int{4}));
  EXPECT_EQ(both.here(), left);
  EXPECT_EQ(both.there(), 8);
  // The replacement is a char where the original right part was an Int, so the result type changes
  // along with the value.
  EXPECT_EQ(F::replace('v', These<std::shared_ptr<int>, Int>(left, Int{4})).there(), 'v');
  // first of a That: the right part's handle, the function not called.
  const auto right = std::make_shared<int>(2);
  const auto first = platform::Bifunctor<These_<>>::first(twice, These<Int, std::shared_ptr<int>>(That(right)));
  EXPECT_EQ(first.there(), right);
  // The two calls come from the maps over That 3 and over the value holding 4. Mapping the This,
  // replacing, and first on a That add none.
  EXPECT_EQ(calls, 2);
}

// The left part belongs to the shape of the structure and not to its contents, so folds skip it. A
// This therefore behaves like an empty container, even though it holds a number.
TEST(TheseFoldable, TheRightPartIsTheOnlyElement) {
  using F = platform::Foldable<These_<Int>>;
  using T = These<Int, Int>;
  EXPECT_EQ(F::length(T(Int{1}, Int{2})), 1);
  EXPECT_EQ(F::length(T(This(Int{1}))), 0);
  // The 5 is a left part, so the sum stays at its neutral value 0; likewise the product below
  // stays at 1.
  EXPECT_EQ(F::sum(T(This(Int{5}))), 0);
  EXPECT_EQ(F::sum(T(Int{5}, Int{7})), 7);
  EXPECT_EQ(F::product(T(This(Int{5}))), 1);
  EXPECT_TRUE(F::null(T(This(Int{1}))));
  EXPECT_FALSE(F::null(T(That(Int{1}))));
  // Both parts have the same type here, so the types could not reveal a mix-up; the 'b' in the
  // result does.
  EXPECT_EQ(platform::toVector(platform::Foldable<These_<char>>::toList(These<char, char>('a', 'b'))), (std::vector<char>{'b'}));
  EXPECT_TRUE(F::elem(Int{2}, T(That(Int{2}))));
  // The value 1 is present, but as the left part, so it is not found.
  EXPECT_FALSE(F::elem(Int{1}, T(Int{1}, Int{2})));
  EXPECT_EQ(F::maximum(T(That(Int{3}))), 3);
  // The element comes first and the start value second: 3 - 10 = -7. Exchanged arguments would
  // give 7. With a This, the start value 10 comes back untouched.
  EXPECT_EQ(F::foldr([](Int b, const platform::Lazy<Int>& z) { return b - z.force(); }, Int{10}, T(That(Int{3}))), -7);
  EXPECT_EQ(F::foldr([](Int b, const platform::Lazy<Int>& z) { return b - z.force(); }, Int{10}, T(This(Int{3}))), 10);
  EXPECT_EQ(F::foldMap([](Int b) { return std::to_string(b); }, T(Int{1}, Int{2})), "2");
  EXPECT_EQ(F::foldMap([](Int b) { return std::to_string(b); }, T(This(Int{1}))), "");
  // With a single element there is nothing to combine, so foldr1 has to return it without calling
  // the function. Throwing from the function turns an unwanted call into a test failure.
  const auto never = [](Int, const platform::Lazy<Int>&) -> Int { throw std::logic_error("called"); };
  EXPECT_EQ(F::foldr1(never, T(That(Int{4}))), 4);
  testing_support::expectEmptyStructureErrors<Int, F>(T(This(Int{1})));
}

TEST(TheseTraversable, Traverse) {
  using T = These<Int, Int>;
  using Tr = platform::Traversable<These_<Int>>;
  int calls = 0;
  // This function fails for any input, so a successful result below can only mean that it was not
  // called.
  const auto nothing = [&calls](Int) {
    ++calls;
    return platform::Maybe<Int>();
  };
  EXPECT_EQ(Tr::traverse(nothing, T(This(Int{1}))), Just(T(This(Int{1}))));
  EXPECT_EQ(calls, 0);
  // One failing element makes the whole result Nothing; the left part 1 is not kept on its own.
  EXPECT_EQ(Tr::traverse(nothing, T(Int{1}, Int{2})), Nothing);
  const auto inc = [](Int b) { return Just(b + 1); };
  EXPECT_EQ(Tr::traverse(inc, T(That(Int{2}))), Just(T(That(Int{3}))));
  EXPECT_EQ(Tr::traverse(inc, T(Int{1}, Int{2})), Just(T(Int{1}, Int{3})));
  // The Maybe moves from inside the right part to the outside, while the left part stays where it
  // was.
  EXPECT_EQ(Tr::sequenceA(These<Int, platform::Maybe<Int>>(Int{1}, Just(Int{5}))), Just(T(Int{1}, Int{5})));
  EXPECT_EQ(Tr::mapM(inc, T(That(Int{2}))), Just(T(That(Int{3}))));
}

// ---- Applicative and Monad ----

TEST(TheseApplicative, Table) {
  using Ap = platform::Applicative<These_<Log>>;
  using TF = These<Log, std::function<Int(Int)>>;
  const auto inc = [](Int x) { return x + 1; };
  const TI xs[] = {TI(This(Log("b"))), TI(That(Int{5})), TI(Log("b"), Int{5})};
  const TF fs[] = {TF(This(Log("a"))), TF(That(std::function<Int(Int)>(inc))), TF(Log("a"), std::function<Int(Int)>(inc))};
  // Rows are the functions, columns the arguments. A This in function position ends the
  // computation, so row 0 is This "a" throughout and the argument's log is dropped; the semigroup
  // table has "ab" in the same corner. Otherwise the logs join, function first: This "b" under a
  // function with log "a" gives This "ab".
  const TI expected[3][3] = {
      {TI(This(Log("a"))), TI(This(Log("a"))), TI(This(Log("a")))},
      {TI(This(Log("b"))), TI(That(Int{6})), TI(Log("b"), Int{6})},
      {TI(This(Log("ab"))), TI(Log("a"), Int{6}), TI(Log("ab"), Int{6})},
  };
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Ap::ap(fs[i], xs[j]), expected[i][j]) << i << j;
  }
  // A pure value carries no left part, which is what makes it neutral for the logs.
  EXPECT_EQ(Ap::pure(Int{3}), TI(That(Int{3})));
  // Both operands add to the log in order, whichever right part is kept: then keeps 2, before
  // keeps 1.
  EXPECT_EQ(Ap::then(TI(Log("a"), Int{1}), TI(Log("b"), Int{2})), TI(Log("ab"), Int{2}));
  EXPECT_EQ(Ap::before(TI(Log("a"), Int{1}), TI(Log("b"), Int{2})), TI(Log("ab"), Int{1}));
  // The kept value 1 is lost here, because a This on the right leaves no complete result to
  // return.
  EXPECT_EQ(Ap::before(TI(That(Int{1})), TI(This(Log("b")))), TI(This(Log("b"))));
  // A This decides alone: the deferred second operand is never demanded.
  const auto failing = platform::Lazy<TI>::defer([]() -> TI { throw std::logic_error("demanded"); });
  EXPECT_EQ(Ap::liftA2Lazy([](Int a, Int b) { return a + b; }, TI(This(Log("9"))), failing), TI(This(Log("9"))));
  // The answer depends on the first operand: true for a This, false for a value with both parts,
  // where the second operand still contributes.
  EXPECT_TRUE(Ap::decidesAlone(TI(This(Log("9")))));
  EXPECT_FALSE(Ap::decidesAlone(TI(Log("9"), Int{1})));
}

TEST(TheseMonad, Bind) {
  using M = platform::Monad<These_<Log>>;
  int calls = 0;
  const auto k = [&calls](Int x) {
    ++calls;
    return TI(Log("2"), x + 1);
  };
  // The log of the bound value comes before the log of the continuation, "1" then "2", and 5 + 1
  // gives 6.
  EXPECT_EQ(M::bind(TI(Log("1"), Int{5}), k), TI(Log("12"), Int{6}));
  EXPECT_EQ(M::bind(TI(Log("1"), Int{5}), [](Int x) { return TI(That(x)); }), TI(Log("1"), Int{5}));
  // A continuation that ends in This drops the number but not the earlier log, so the result is
  // "12" and not "2".
  EXPECT_EQ(M::bind(TI(Log("1"), Int{5}), [](Int) { return TI(This(Log("2"))); }), TI(This(Log("12"))));
  EXPECT_EQ(M::bind(TI(That(Int{5})), k), TI(Log("2"), Int{6}));
  // The binds above have already run k, so the counter restarts to let the zero below speak for
  // the This alone.
  calls = 0;
  EXPECT_EQ(M::bind(TI(This(Log("1"))), k), TI(This(Log("1"))));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(M::then(TI(Log("1"), Int{5}), TI(Log("2"), Int{7})), TI(Log("12"), Int{7}));
  EXPECT_EQ(M::return_(Int{4}), TI(That(Int{4})));
}

RC_GTEST_PROP(TheseLaws, FunctorApplicativeAndMonad, ()) {
  using F = platform::Functor<These_<Log>>;
  using Ap = platform::Applicative<These_<Log>>;
  using M = platform::Monad<These_<Log>>;
  const TI x = anyThese<Log, Int>();
  const Int a = anyInt();
  // f and g do not commute: f(g(n)) is 3n - 20 while g(f(n)) is 3n - 6. A composition in the wrong
  // order would therefore be noticed.
  const auto f = [](Int n) { return n * 3 + 1; };
  const auto g = [](Int n) { return n - 7; };
  // Functor: identity and composition.
  RC_ASSERT(F::fmap([](Int n) { return n; }, x) == x);
  RC_ASSERT(F::fmap([&](Int n) { return f(g(n)); }, x) == F::fmap(f, F::fmap(g, x)));
  // Applicative: identity, homomorphism, interchange, composition.
  using Fn = std::function<Int(Int)>;
  using TF = These<Log, Fn>;
  // The lambda is wrapped in Fn so that the right part has the same type as in u and v, which ap
  // then applies in the same way.
  RC_ASSERT(Ap::ap(Ap::pure(Fn([](Int n) { return n; })), x) == x);
  RC_ASSERT(Ap::ap(Ap::pure(Fn(f)), Ap::pure(a)) == Ap::pure(f(a)));
  // Mapping over a random value turns its number into a function and keeps its constructor and
  // log, so u and v take all three shapes. u multiplies and v adds, which again makes the order
  // matter. The largest product is about 2,000,000 times 1,000,000.
  const TF u = F::fmap([](Int k) { return Fn([k](Int n) { return n * k; }); }, anyThese<Log, Int>());
  const TF v = F::fmap([](Int k) { return Fn([k](Int n) { return n + k; }); }, anyThese<Log, Int>());
  // Interchange needs "apply to a" as a value of its own: a function that takes a function and
  // calls it with a.
  const auto atA = std::function<Int(Fn)>([a](const Fn& p) { return p(a); });
  RC_ASSERT(Ap::ap(u, Ap::pure(a)) == Ap::ap(Ap::pure(atA), u));
  // The composition is curried, as ap supplies one argument at a time: first p, then q, then the
  // number. q runs before p. The explicit function types let each intermediate result be stored as
  // a right part.
  const auto compose = [](const Fn& p) { return std::function<Fn(Fn)>([p](const Fn& q) { return Fn([p, q](Int n) { return p(q(n)); }); }); };
  RC_ASSERT(Ap::ap(Ap::ap(F::fmap(compose, u), v), x) == Ap::ap(u, Ap::ap(v, x)));
  // Monad: left identity, right identity, associativity.
  const auto k = [](Int n) { return n % 3 == 0 ? TI(This(Log("k"))) : n % 3 == 1 ? TI(That(n + 1)) : TI(Log("k"), n * 2); };
  // h logs for even numbers and stays silent for odd ones, while k can also stop the chain with a
  // This, so the groupings are compared with and without an early end. In k, a negative n that is
  // not a multiple of three has a negative remainder and takes the last branch.
  const auto h = [](Int n) { return n % 2 == 0 ? TI(Log("h"), n - 1) : TI(That(n + 5)); };
  RC_ASSERT(M::bind(M::return_(a), k) == k(a));
  RC_ASSERT(M::bind(x, [](Int n) { return M::return_(n); }) == x);
  // On the right, h is bound inside the continuation, so x is bound once to a combined step
  // instead of to two steps in turn.
  RC_ASSERT(M::bind(M::bind(x, k), h) == M::bind(x, [&](Int n) { return M::bind(k(n), h); }));
  // The applicative agrees with the monad.
  RC_ASSERT(Ap::ap(u, x) == M::bind(u, [&](const Fn& p) { return M::bind(x, [p](Int n) { return M::return_(p(n)); }); }));
}

// Effects in a logging applicative (a pair whose first component is the log) run left part first.
TEST(TheseBitraversable, EffectsInOrder) {
  using B = platform::Bitraversable<These_<>>;
  using Logged = std::pair<std::string, Int>;
  // Each function records its own name and the value it received, so the log shows which one ran,
  // on what, and when.
  const auto f = [](Int a) { return Logged("f" + std::to_string(a), a + 1); };
  const auto g = [](Int b) { return Logged("g" + std::to_string(b), b * 2); };
  using T = These<Int, Int>;
  EXPECT_EQ(B::bitraverse(f, g, T(Int{1}, Int{2})), std::pair(std::string("f1g2"), T(Int{2}, Int{4})));
  EXPECT_EQ(B::bitraverse(f, g, T(This(Int{1}))), std::pair(std::string("f1"), T(This(Int{2}))));
  EXPECT_EQ(B::bitraverse(f, g, T(That(Int{2}))), std::pair(std::string("g2"), T(That(Int{4}))));
  // Traversing through the one-parameter record leaves the left part alone: no "f1" in the log,
  // and the 1 is unchanged.
  EXPECT_EQ(platform::Traversable<These_<Int>>::traverse(g, T(Int{1}, Int{2})), std::pair(std::string("g2"), T(Int{1}, Int{4})));
}

// ---- Two-parameter records ----

TEST(TheseBifoldable, FoldsBothPartsLeftFirst) {
  using B = platform::Bifoldable<These_<>>;
  using T = These<Int, char>;
  const auto showA = [](Int a) { return "a" + std::to_string(a); };
  const auto showB = [](char b) { return std::string("b") + b; };
  EXPECT_EQ(B::bifoldMap(showA, showB, T(This(Int{1}))), "a1");
  EXPECT_EQ(B::bifoldMap(showA, showB, T(That('x'))), "bx");
  EXPECT_EQ(B::bifoldMap(showA, showB, T(Int{1}, 'x')), "a1bx");
  // The element is written before the rest of the fold, which arrives deferred and is forced here.
  // In the mirrored functions further down the accumulated value comes first.
  const auto consA = [](Int a, const platform::Lazy<std::string>& z) { return std::to_string(a) + z.force(); };
  const auto consB = [](char b, const platform::Lazy<std::string>& z) { return std::string(1, b) + z.force(); };
  // This unfolds as "1" + ("x" + "z").
  EXPECT_EQ(B::bifoldr(consA, consB, std::string("z"), T(Int{1}, 'x')), "1xz");
  const auto snocA = [](const platform::Lazy<std::string>& z, Int a) { return z.force() + std::to_string(a); };
  const auto snocB = [](const platform::Lazy<std::string>& z, char b) { return z.force() + b; };
  // The start value now stands in front: ("z" + "1") + "x". The parts are still visited left to
  // right.
  EXPECT_EQ(B::bifoldl(snocA, snocB, std::string("z"), T(Int{1}, 'x')), "z1x");
  EXPECT_EQ(B::bifoldl(snocA, snocB, std::string("z"), T(That('x'))), "zx");
  EXPECT_EQ(B::bifold(These<Log, Log>(Log("p"), Log("q"))), "pq");
  // At least one part is present in any of the three shapes, so this variant can do without an
  // empty value to start from.
  EXPECT_EQ(platform::Bifoldable1<These_<>>::bifoldMap1(showA, showB, T(Int{1}, 'x')), "a1bx");
  EXPECT_EQ(platform::Bifoldable1<These_<>>::bifold1(These<Log, Log>(That(Log("q")))), "q");
}

// ---- Equality and ordering against a model: the index, then the parts ----

using Model = std::tuple<std::size_t, Int, Int>;
// Tuples compare lexicographically, so the index decides first, then the left part, then the
// right. A missing part is filled with 0, which cannot affect the order: equal indices mean that
// the same part is missing on both sides. This 2 becomes (0, 2, 0). The index checks also keep an
// absent part from being read.
Model modelOf(const These<Int, Int>& t) {
  return {t.index(), t.index() != 1 ? t.here() : 0, t.index() != 0 ? t.there() : 0};
}

// Parts are limited to 0, 1 and 2, which leaves 15 distinct values. Equal pairs and pairs that tie
// on the left part then turn up often, while a wide range would hardly ever produce them.
These<Int, Int> smallThese() {
  const Int a = *rc::gen::inRange<Int>(0, 3);
  const Int b = *rc::gen::inRange<Int>(0, 3);
  switch (*rc::gen::inRange(0, 3)) {
    case 0: return These<Int, Int>::this_(a);
    case 1: return These<Int, Int>::that(b);
    default: return These<Int, Int>(a, b);
  }
}

RC_GTEST_PROP(TheseOrd, AgreesWithTheModel, ()) {
  using O = platform::Ord<These<Int, Int>>;
  const auto x = smallThese();
  const auto y = smallThese();
  const Model mx = modelOf(x), my = modelOf(y);
  using E = platform::Eq<These<Int, Int>>;
  RC_ASSERT(E::eq(x, y) == (mx == my));
  RC_ASSERT(E::neq(x, y) == (mx != my));
  // The expected answer comes from the tuple's own operators and takes no part in the comparison
  // code under test.
  const platform::Ordering expected = mx < my ? platform::Ordering::LT : mx == my ? platform::Ordering::EQ : platform::Ordering::GT;
  RC_ASSERT(O::compare(x, y) == expected);
  RC_ASSERT(O::lt(x, y) == (mx < my));
  RC_ASSERT(O::le(x, y) == (mx <= my));
  RC_ASSERT(O::gt(x, y) == (mx > my));
  RC_ASSERT(O::ge(x, y) == (mx >= my));
  RC_ASSERT(modelOf(O::max(x, y)) == std::max(mx, my));
  RC_ASSERT(modelOf(O::min(x, y)) == std::min(mx, my));
  // Given the ordinary Int comparisons, the lifted forms must give the same answers as the plain
  // records.
  RC_ASSERT(platform::Ord2<These_<>>::liftCompare2(platform::Ord<Int>::compare, platform::Ord<Int>::compare, x, y) == expected);
  RC_ASSERT(platform::Eq1<These_<Int>>::liftEq(platform::Eq<Int>::eq, x, y) == (mx == my));
}

TEST(TheseOrd, CasesAndOperatorsThroughLess) {
  using T = These<Int, Int>;
  using O = platform::Ord<T>;
  // The constructor outweighs the parts: This 5 is below That 0, and That 9 is below a value with
  // two zeros.
  EXPECT_TRUE(O::lt(T(This(Int{5})), T(That(Int{0}))));
  EXPECT_TRUE(O::lt(T(That(Int{9})), T(Int{0}, Int{0})));
  EXPECT_EQ(O::compare(T(Int{1}, Int{2}), T(Int{1}, Int{3})), platform::Ordering::LT);
  // The left part decides before the right is considered: 2 is above 1, although 0 is below 9.
  EXPECT_FALSE(O::lt(T(Int{2}, Int{0}), T(Int{1}, Int{9})));
  // Parts without an order (NaN): `<=` is the negation of `<` with the operands exchanged, not
  // a reading of `compare` (which answers GT for an unordered pair).
  using D = These<double, double>;
  using OD = platform::Ord<D>;
  // Comparisons by <, > or == with NaN are false, which makes this value neither below, equal to
  // nor above 1.0.
  const D nan = This(std::nan(""));
  const D one = This(1.0);
  EXPECT_EQ(OD::compare(nan, one), platform::Ordering::GT);
  // Computed as not (one < nan), and one < nan is false, so the answer is true. By the same route
  // gt is false and ge is true.
  EXPECT_TRUE(OD::le(nan, one));
  EXPECT_FALSE(OD::gt(nan, one));
  EXPECT_TRUE(OD::ge(nan, one));
  EXPECT_EQ(OD::max(nan, one).here(), 1.0);  // y unless y < x
  // min takes y just when y < x; 1.0 < NaN is false, so x, the NaN, is returned.
  EXPECT_TRUE(std::isnan(OD::min(nan, one).here()));
  // Different constructors compare unequal without a look at the parts.
  int looks = 0;
  const auto eq = [&looks](Int, Int) {
    ++looks;
    return true;
  };
  EXPECT_FALSE(platform::Eq2<These_<>>::liftEq2(eq, eq, T(This(Int{1})), T(That(Int{1}))));
  // The left comparison answers false and does not count, so the count of zero shows that the
  // right parts are not compared once the left ones differ.
  EXPECT_FALSE(platform::Eq2<These_<>>::liftEq2([](Int, Int) { return false; }, eq, T(Int{1}, Int{1}), T(Int{2}, Int{1})));
  EXPECT_EQ(looks, 0);
}

// ---- Text ----

TEST(TheseShow, Texts) {
  using T = These<Int, Int>;
  // Parts are printed as constructor arguments, where a negative number needs parentheses.
  EXPECT_EQ(platform::Show<T>::show(T(Int{1}, Int{-2})), "These 1 (-2)");
  std::string out;
  // At precedence 11 the text is itself an argument of something else, so the whole application is
  // wrapped.
  platform::Show<T>::showsPrec(11, T(This(Int{1})), out);
  EXPECT_EQ(out, "(This 1)");
  using TM = These<Int, platform::Maybe<Int>>;
  EXPECT_EQ(platform::Show<TM>::show(That(Just(Int{3}))), "That (Just 3)");
  // The printers write into the same string, so it is emptied before the next text.
  out.clear();
  platform::Show<T>::showList(std::vector<T>{T(This(Int{1})), T(That(Int{2}))}, out);
  EXPECT_EQ(out, "[This 1,That 2]");
  out.clear();
  // A recognisable printer is passed for the right part alone. The angle brackets in the result
  // prove that the given function is used and not the Int record.
  platform::Show2<These_<>>::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>,
                                            [](int, Int b, std::string& o) { o += "<" + std::to_string(b) + ">"; },
                                            platform::showListOf<Int>, 11, T(Int{1}, Int{2}), out);
  EXPECT_EQ(out, "(These 1 <2>)");
}

TEST(TheseRead, Texts) {
  using T = These<Int, Int>;
  // Spaces between tokens and redundant parentheses around the whole value are accepted.
  EXPECT_EQ(platform::read<T>(" (  These  1   2 ) "), T(Int{1}, Int{2}));
  EXPECT_EQ(platform::read<T>("This (-3)"), T(This(Int{-3})));
  // "Thisx" is one token, so a constructor name that is merely a prefix does not match.
  EXPECT_EQ(platform::readMaybe<T>("Thisx 1"), Nothing);
  // A negative number in argument position has to be parenthesised, matching how it is printed.
  EXPECT_EQ(platform::readMaybe<T>("This -3"), Nothing);
  EXPECT_EQ(platform::read<platform::Maybe<T>>("Just (That 1)"), Just(T(That(Int{1}))));
  // Without parentheses, That would be read as the argument of Just and the 1 would be left over.
  EXPECT_EQ(platform::readMaybe<platform::Maybe<T>>("Just That 1"), Nothing);
  EXPECT_EQ(platform::read<platform::List<T>>("[This 1, These 2 3]"), (platform::List<T>{T(This(Int{1})), T(Int{2}, Int{3})}));

  // The lifted reader: one token, then the parts; parentheses required above precedence 10.
  const auto lifted = [](int d, std::string_view s) {
    return platform::Read2<These_<>>::liftReadsPrec2(platform::readPrecOf<Int>(), platform::readp::readPrecToS(platform::readListPrecOf<Int>(), 0),
                                                      platform::readPrecOf<Int>(), platform::readp::readPrecToS(platform::readListPrecOf<Int>(), 0), d, s);
  };
  ASSERT_EQ(lifted(0, "These 1 2").size(), 1u);
  EXPECT_EQ(lifted(0, "These 1 2")[0].first, T(Int{1}, Int{2}));
  // At precedence 11 a bare application gives no parse, reported as an empty list and not as an
  // error.
  EXPECT_TRUE(lifted(11, "These 1 2").empty());
  ASSERT_EQ(lifted(11, " ( (That 7) ) rest").size(), 1u);
  EXPECT_EQ(lifted(11, " ( (That 7) ) rest")[0].first, T(That(Int{7})));
  // The remaining input is returned as it stands, including the space after the closing
  // parenthesis.
  EXPECT_EQ(lifted(11, " ( (That 7) ) rest")[0].second, " rest");
  EXPECT_TRUE(lifted(0, "Those 1").empty());
  // The one-parameter form takes readers for the right part only; the left part uses the record of
  // its own type.
  const auto viaRead1 = platform::Read1<These_<Int>>::liftReadsPrec(platform::readPrecOf<Int>(), platform::readp::readPrecToS(platform::readListPrecOf<Int>(), 0), 0, "This 4");
  ASSERT_EQ(viaRead1.size(), 1u);
  EXPECT_EQ(viaRead1[0].first, T(This(Int{4})));
}

RC_GTEST_PROP(TheseText, ReadsBackWhatItPrints, ()) {
  using T = These<Int, std::string>;
  const T x = anyThese<Int, std::string>();
  // The generated strings can contain quotes and backslashes, so the round trip covers escaping as
  // well.
  RC_ASSERT(platform::read<T>(platform::Show<T>::show(x)) == x);
  const platform::List<T> xs{x, anyThese<Int, std::string>()};
  RC_ASSERT(platform::read<platform::List<T>>(platform::Show<platform::List<T>>::show(xs)) == xs);
}

// ---- Hashing ----

TEST(TheseHashable, MixesTheIndexIntoTheSalt) {
  using T = These<Int, std::string>;
  using H = platform::Hashable<T>;
  // The product is formed in the unsigned type, where overflow wraps around; in the signed type it
  // would be undefined behaviour.
  const auto mix = [](Int s, Int k) { return static_cast<Int>((static_cast<platform::Word>(s) * 0x9ffaac085635bc91ULL) ^ static_cast<platform::Word>(k)); };
  for (const Int salt : {Int{0}, Int{1}, Int{-7}, platform::defaultSalt}) {
    EXPECT_EQ(H::hashWithSalt(salt, T(This(Int{5}))), platform::hashWithSalt(mix(salt, 0), Int{5}));
    EXPECT_EQ(H::hashWithSalt(salt, T(That(std::string("b")))), platform::hashWithSalt(mix(salt, 1), std::string("b")));
    // The hashes are chained: the result for the index is the salt for the left part, and that
    // result is the salt for the right part.
    EXPECT_EQ(H::hashWithSalt(salt, T(Int{5}, "b")), platform::hashWithSalt(platform::hashWithSalt(mix(salt, 2), Int{5}), std::string("b")));
  }
  // With salt 0 the product vanishes and the bare index remains, which the two lifted checks below
  // build on.
  EXPECT_EQ(mix(0, 0), 0);
  EXPECT_EQ(mix(0, 2), 2);
  EXPECT_EQ(H::hash(T(This(Int{5}))), H::hashWithSalt(platform::defaultSalt, T(This(Int{5}))));
  // Lifted forms: the given hashers, left then right.
  const auto tagged = [](Int s, Int x) { return s * 31 + x; };
  // The index 2 becomes the first salt, so 2 * 31 + 2 = 64 and then 64 * 31 + 3 = 1987.
  EXPECT_EQ(platform::Hashable2<These_<>>::liftHashWithSalt2(tagged, tagged, 0, These<Int, Int>(Int{2}, Int{3})), (2 * 31 + 2) * 31 + 3);
  // For a That the salt starts as its index 1, giving 34.
  EXPECT_EQ(platform::Hashable1<These_<Int>>::liftHashWithSalt(tagged, 0, These<Int, Int>(That(Int{3}))), 1 * 31 + 3);
}

RC_GTEST_PROP(TheseHashable, EqualValuesHashAlike, ()) {
  using T = These<Int, std::string>;
  const T x = anyThese<Int, std::string>();
  // Going through text yields a separately built value, so the hash must depend on the contents
  // and not on where they are stored.
  const T copy = platform::read<T>(platform::Show<T>::show(x));
  const Int salt = *rc::gen::arbitrary<Int>();
  RC_ASSERT(platform::Hashable<T>::hashWithSalt(salt, x) == platform::Hashable<T>::hashWithSalt(salt, copy));
}

// ---- Bytes ----

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  // Bytes are appended one at a time because zeros are frequent here, and a string built from a
  // plain literal would end at the first one.
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(TheseBinary, LayoutAndFailures) {
  using T = These<Int, Int>;
  // The tag takes eight bytes, most significant first, and then the present parts follow. The
  // absent left part leaves no gap.
  EXPECT_EQ(platform::encode(T(That(Int{7}))).view(), bytes({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7}));
  EXPECT_EQ(platform::encode(T(Int{1}, Int{2})).view(),
            bytes({0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2}));
  // A vector starts with its element count in eight bytes, so an empty one is still not empty
  // output.
  EXPECT_EQ(platform::encode(std::vector<T>{}).view(), bytes({0, 0, 0, 0, 0, 0, 0, 0}));
  // Every tag but 0, 1 and 2 fails after the tag.
  for (const Int tag : {Int{3}, Int{-1}, Int{1} << 40, std::numeric_limits<Int>::min()}) {
    platform::Put out;
    // The tag with just bit 40 set has zeros in its low 32 bits, so a reader that kept only those
    // would take it for a valid 0.
    platform::putInt64be(tag, out);
    // A complete number follows the tag, so the failure cannot be put down to missing input.
    platform::putInt64be(0, out);
    const auto result = platform::decodeOrFail<T>(out.toByteString().view());
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.fromLeft().message, "Invalid These index");
    // Eight bytes have been read at this point: the tag, and nothing of what follows it.
    EXPECT_EQ(result.fromLeft().offset, 8);
  }
  // Truncated input: within the tag, before a part, within the second part.
  const std::string whole = std::string(platform::encode(T(Int{1}, Int{2})).view());
  // The full encoding has 24 bytes, eight each for the tag and the two parts. The cuts at 0 and 5
  // hit the tag, 8 falls before the first part, 16 before the second, and 20 inside the second.
  for (const std::size_t length : {0u, 5u, 8u, 16u, 20u}) {
    const auto result = platform::decodeOrFail<T>(std::string_view(whole).substr(0, length));
    ASSERT_TRUE(result.isLeft()) << length;
    EXPECT_EQ(result.fromLeft().message, "not enough bytes");
  }
}

RC_GTEST_PROP(TheseBinary, EveryOtherTagFails, ()) {
  // The filter removes exactly the three valid tags and leaves negative ones in.
  const Int tag = *rc::gen::suchThat(rc::gen::arbitrary<Int>(), [](Int t) { return t < 0 || t > 2; });
  platform::Put out;
  platform::putInt64be(tag, out);
  platform::putInt64be(1, out);
  const auto result = platform::decodeOrFail<These<Int, Int>>(out.toByteString().view());
  RC_ASSERT(result.isLeft());
  RC_ASSERT(result.fromLeft().message == std::string("Invalid These index"));
  RC_ASSERT(result.fromLeft().offset == 8);
}

RC_GTEST_PROP(TheseBinary, DecodesWhatItEncodes, ()) {
  using T = These<Int, platform::Integer>;
  // Parts are drawn without the narrow bounds used for the laws, since nothing is added or
  // multiplied after generation. In the That case the multiplication follows the conversion to
  // Integer, so the product is not confined to the range of long.
  const auto anyValue = [] {
    switch (*rc::gen::inRange(0, 3)) {
      case 0: return T::this_(*rc::gen::arbitrary<Int>());
      case 1: return T::that(platform::Integer(*rc::gen::arbitrary<long>()) * 1000000007);
      default: return T(*rc::gen::arbitrary<Int>(), platform::Integer(*rc::gen::arbitrary<int>()));
    }
  };
  const T x = anyValue();
  const auto one = platform::decodeOrFail<T>(platform::encode(x).view());
  // The success check comes first, as a failed assertion ends the case before fromRight is asked
  // for a value that is not there.
  RC_ASSERT(one.isRight());
  RC_ASSERT(one.fromRight().value == x);
  // Several values in a row show that each one is read to exactly its own end; otherwise the next
  // would start at the wrong byte.
  const std::vector<T> xs{x, anyValue(), anyValue()};
  const auto many = platform::decodeOrFail<std::vector<T>>(platform::encode(xs).view());
  RC_ASSERT(many.isRight());
  RC_ASSERT(many.fromRight().value == xs);
}

// ---- Deep evaluation ----

TEST(TheseNFData, ForcesTheLeftPartFirst) {
  std::string order;
  using L = platform::Lazy<Int>;
  // Each deferred number appends its name when it is evaluated, so the string records which parts
  // were forced and in what order.
  const auto logged = [&order](char name) {
    return L::defer([&order, name] {
      order += name;
      return Int{0};
    });
  };
  platform::rnf(These<L, L>(logged('a'), logged('b')));
  // One letter for each part also shows that neither is evaluated twice.
  EXPECT_EQ(order, "ab");
  order.clear();
  // The returned function ignores the value and notes its label, which tells the left evaluator
  // from the right one.
  const auto r = [&order](char name) { return [&order, name](const Int&) { order += name; }; };
  platform::NFData2<These_<>>::liftRnf2(r('l'), r('r'), These<Int, Int>(Int{1}, Int{2}));
  platform::NFData1<These_<Int>>::liftRnf(r('r'), These<Int, Int>(That(Int{2})));
  // The string is not cleared between the two calls: the first adds "lr", the second just "r",
  // because a That has no left part.
  EXPECT_EQ(order, "lrr");
}

}  // namespace instances_test
