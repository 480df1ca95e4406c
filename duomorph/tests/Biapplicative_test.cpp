/*
 * Checks two-sided applicative operations on pairs, tuples, Arg, Const and Tagged, then the
 * traversals built on them. Property tests draw random affine functions and send them through
 * checkLaws, while fixed cases pin operand order with small numbers. Two local records each supply
 * one of biap and biliftA2, which leaves the other operations to the defaults. The traversal tests
 * compare traverseBia with results built by hand, and a last group uses Recorded to log which
 * operations a traversal runs. That log is shared state that takeRecordedCalls returns and
 * empties, so it has to be drained before the step being measured.
 */
#include "Data/Duomorph/Biapplicative.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace biapplicative_test {

using namespace Data::Duomorph::Biapplicative;
using platform::Int;
using platform::List;
using platform::Pair_;
using platform::Tuple2_;
using duomorph_test::Recorded;
using duomorph_test::listOf;
using duomorph_test::takeRecordedCalls;
using duomorph_test::vectorOf;

using Fn = std::function<Int(Int)>;
using Text = std::string;

// x -> a * x + b, with wrapping arithmetic.
Fn affine(Int a, Int b) {
  // Unsigned arithmetic wraps where signed overflow would be undefined, and the cast brings the
  // result back to Int. For affine(-1, 3) at 5 the sum passes through 2^64 - 5 + 3 and ends as -2.
  return [a, b](Int x) { return Int(std::uint64_t(a) * std::uint64_t(x) + std::uint64_t(b)); };
}

// inRange leaves out its upper bound, so slopes run from -5 to 5 and offsets from -50 to 49. Slope
// 0 gives a constant function. The draws need a running RapidCheck property.
Fn genAffine() { return affine(*rc::gen::inRange<Int>(-5, 6), *rc::gen::inRange<Int>(-50, 50)); }

// Composition is curried so that biap can feed it one function at a time: compose(f)(g)(x) is
// f(g(x)). The innermost result is wrapped as Fn, the same type the components of u and w have.
const auto compose = [](const Fn& f) { return [f](const Fn& g) { return Fn([f, g](Int x) { return f(g(x)); }); }; };

// The four laws, each side computed through the record of P; `same` compares the applied results
// of two values whose components are functions or values.
template <class P, class Make>
void checkLaws(Make make) {
  using R = Biapplicative<P>;
  // v takes values from the whole int range, which is why the functions applied to it have to
  // wrap.
  const auto v = make(Int(*rc::gen::arbitrary<int>()), Int(*rc::gen::arbitrary<int>()));
  // Distinct functions on the two sides and in the two operands make a mix-up of sides or of order
  // show in the results.
  const Fn f1 = genAffine(), f2 = genAffine(), g1 = genAffine(), g2 = genAffine();
  const auto u = make(f1, f2);
  const auto w = make(g1, g2);
  const Int x = *rc::gen::inRange<Int>(-1000, 1000);
  const Int y = *rc::gen::inRange<Int>(-1000, 1000);
  const Fn id = [](Int a) { return a; };

  // identity
  RC_ASSERT(R::biap(R::bipure(id, id), v) == v);
  // homomorphism
  RC_ASSERT(R::biap(R::bipure(f1, f2), R::bipure(x, y)) == R::bipure(f1(x), f2(y)));
  // interchange
  const auto at = [](Int a) { return [a](const Fn& h) { return h(a); }; };
  // at(a) turns a value into a function that applies its argument to that value. The functions
  // held in u thus become the arguments on the right, and both sides reach f1(x) and f2(y).
  RC_ASSERT(R::biap(u, R::bipure(x, y)) == R::biap(R::bipure(at(x), at(y)), u));
  // composition, applied to v
  const auto left = R::biap(R::biap(R::biap(R::bipure(compose, compose), u), w), v);
  // The right side nests the other way: w is applied to v first and u to that result, giving
  // f1(g1(a)) in the first component. Where there is a fixed text, the two groupings agree only if
  // joining it is associative.
  const auto right = R::biap(u, R::biap(w, v));
  RC_ASSERT(left == right);
  // biliftA2 agrees with its default, *>> and <<* with theirs
  const auto plus = [](Int a, Int b) { return Int(std::uint64_t(a) + std::uint64_t(b)); };
  const auto minus = [](Int a, Int b) { return Int(std::uint64_t(a) - std::uint64_t(b)); };
  // biap passes one argument at a time, so the two-argument function is split: curry(h)(a)(b) is
  // h(a, b).
  const auto curry = [](auto h) { return [h](Int a) { return Fn([h, a](Int b) { return h(a, b); }); }; };
  // The default is spelled out by hand: bimap puts the half-applied functions in the first operand
  // and biap supplies the second. With v as both operands the components become 2a and 0.
  RC_ASSERT(R::biliftA2(plus, minus, v, v) == R::biap(platform::Bifunctor<P>::bimap(curry(plus), curry(minus), v), v));
  const auto second = [](Int, Int b) { return b; };
  const auto first = [](Int a, Int) { return a; };
  // v2 is built from x and y, which are drawn separately from v, so the two operands can be told
  // apart in the checks below.
  const auto v2 = make(x, y);
  RC_ASSERT(R::bithen(v, v2) == R::biliftA2(second, second, v, v2));
  RC_ASSERT(R::bibefore(v, v2) == R::biliftA2(first, first, v, v2));
}

RC_GTEST_PROP(BiapplicativeLaws, Pairs, ()) {
  // The generic lambda is called with Ints for v and with functions for u and w; decltype lets the
  // pair type follow the arguments.
  checkLaws<Pair_<>>([](auto a, auto b) { return std::pair<decltype(a), decltype(b)>(a, b); });
}

RC_GTEST_PROP(BiapplicativeLaws, TriplesOverAMonoid, ()) {
  // One text is drawn per run and placed in every value that make builds, so the laws also cover
  // how the fixed component is joined.
  const Text text = *rc::gen::element<Text>("", "a", "bc");
  checkLaws<Tuple2_<Text>>([text](auto a, auto b) { return std::tuple<Text, decltype(a), decltype(b)>(text, a, b); });
}

// The leading components are joined in operand order, while the last two are computed position by
// position. For biap(fs, x) that is "F" then "X", 10 + 1 = 11 and 2 * 20 = 40.
TEST(BiapplicativeTuples, FixedComponentsCombineLeftOperandFirst) {
  using T3 = std::tuple<Text, Fn, Fn>;
  using V3 = std::tuple<Text, Int, Int>;
  const T3 fs{"F", affine(1, 1), affine(2, 0)};
  const V3 x{"X", 10, 20};
  const V3 y{"Y", 1, 2};
  EXPECT_EQ(biap(fs, x), (V3{"FX", 11, 40}));
  // Subtraction exposes the operand order: 20 - 2 is 18, while swapped operands would give -18.
  EXPECT_EQ(biliftA2(std::plus<>(), std::minus<>(), x, y), (V3{"XY", 11, 18}));
  EXPECT_EQ(bithen(x, y), (V3{"XY", 1, 2}));
  EXPECT_EQ(bibefore(x, y), (V3{"XY", 10, 20}));
  // <<**>>: the value tuple's part first.
  EXPECT_EQ(biapFlipped(x, fs), (V3{"XF", 11, 40}));
  EXPECT_EQ(biapply(affine(3, 0), Int(2)), 6);

  using V4 = std::tuple<Text, List<Int>, Int, char32_t>;
  // bipure receives just the last two components, and the fixed ones are filled with empty values
  // of their types.
  EXPECT_EQ((bipure<Tuple2_<Text, List<Int>>>(Int(1), U'b')), (V4{"", List<Int>(), 1, U'b'}));
  using V7 = std::tuple<Text, Text, Text, Text, Text, Int, Int>;
  const V7 a{"a", "b", "c", "d", "e", 1, 2};
  // Five fixed texts are each joined with themselves, yet 1 and 2 stay as they are because bithen
  // takes the last two components from its second operand.
  EXPECT_EQ(bithen(a, a), (V7{"aa", "bb", "cc", "dd", "ee", 1, 2}));
}

TEST(BiapplicativePairs, MethodsAndFreeCombinators) {
  const std::pair<Int, Int> x{1, 2}, y{10, 20}, z{100, 200};
  EXPECT_EQ(bipure<Pair_<>>(Int(1), Text("a")), std::make_pair(Int(1), Text("a")));
  EXPECT_EQ(bithen(x, y), y);
  EXPECT_EQ(bibefore(x, y), x);
  const auto sum3 = [](Int a, Int b, Int c) { return a + b + c; };
  const auto product3 = [](Int a, Int b, Int c) { return a * b * c; };
  // Each side folds its own three inputs: 1 + 10 + 100 is 111 and 2 * 20 * 200 is 8000.
  EXPECT_EQ(biliftA3(sum3, product3, x, y, z), std::make_pair(Int(111), Int(8000)));
  const std::pair<Fn, Fn> fs{affine(2, 0), affine(1, 5)};
  // The values come first in the argument list but the functions are still applied to them: 2 * 1
  // = 2 and 1 * 2 + 5 = 7.
  EXPECT_EQ(biapFlipped(x, fs), std::make_pair(Int(2), Int(7)));
}

TEST(BiapplicativeOtherRecords, ArgConstAndTagged) {
  using platform::Const;
  using platform::Tagged;
  using platform::semigroup::Arg;
  const Arg<Int, Text> a{1, "a"}, b{2, "b"};
  // Arg has no fixed part here: key and value are both combined, 1 + 2 on one side and "a" + "b"
  // on the other.
  const auto joined = biliftA2(std::plus<>(), std::plus<>(), a, b);
  EXPECT_EQ(joined.key, 3);
  EXPECT_EQ(joined.value, "ab");
  EXPECT_EQ(bithen(a, b).value, "b");
  EXPECT_EQ(bibefore(a, b).value, "a");
  const Arg<Fn, Fn> af{affine(2, 0), affine(3, 0)};
  EXPECT_EQ(biap(af, Arg<Int, Int>{5, 7}).value, 21);

  // Const keeps the first parameter's value and never calls g; Tagged the second's and never f.
  const auto never = [](const auto&, const auto&) -> Int { throw std::logic_error("called"); };
  const Const<Int, Int> c = bipure<platform::Const_<>>(Int(4), Int(99));
  EXPECT_EQ(c.getConst, 4);
  // The second function throws if called, so reaching 4 + 5 = 9 also shows that it was left alone.
  EXPECT_EQ((biliftA2(std::plus<>(), never, c, Const<Int, Int>{5}).getConst), 9);
  EXPECT_EQ((biap(Const<Fn, Fn>{affine(1, 1)}, c).getConst), 5);
  EXPECT_EQ(bithen(c, Const<Int, Int>{8}).getConst, 8);
  // The arguments are swapped compared with the Const case, because Tagged keeps the second one.
  const Tagged<Int, Int> t = bipure<platform::Tagged_<>>(Int(99), Int(4));
  EXPECT_EQ(t.unTagged, 4);
  EXPECT_EQ((biliftA2(never, std::plus<>(), t, Tagged<Int, Int>{5}).unTagged), 9);
  EXPECT_EQ((biap(Tagged<Fn, Fn>{affine(1, 1)}, t).unTagged), 5);
  EXPECT_EQ(bibefore(t, Tagged<Int, Int>{8}).unTagged, 4);
}

// Records that give one of <<*>> and biliftA2 get the other from it.
struct OnlyAp_ {
  // OnlyAp_ and OnlyLift_ both map to std::pair, so a value's type cannot tell which record is
  // meant. Tests have to name the record explicitly.
  template <class A, class B>
  using apply = std::pair<A, B>;
};
struct OnlyLift_ {
  template <class A, class B>
  using apply = std::pair<A, B>;
};

}  // namespace biapplicative_test

// The defaults need a bimap, and since the carrier is std::pair the one for Pair_ fits. An
// explicit specialisation must be declared before its first implicit instantiation and in an
// enclosing namespace, hence the namespace closed above and reopened below.
template <>
struct platform::Bifunctor<biapplicative_test::OnlyAp_> : platform::Bifunctor<platform::Pair_<>> {};
template <>
struct platform::Bifunctor<biapplicative_test::OnlyLift_> : platform::Bifunctor<platform::Pair_<>> {};

// The record passes itself to BiapplicativeDefaults, so the inherited operations can call back
// into the biap defined here.
template <>
struct Data::Duomorph::Biapplicative::Biapplicative<biapplicative_test::OnlyAp_> : BiapplicativeDefaults<Biapplicative<biapplicative_test::OnlyAp_>, biapplicative_test::OnlyAp_> {
  template <class F, class G, class A, class B>
  static auto biap(const std::pair<F, G>& ff, const std::pair<A, B>& x) {
    return std::make_pair(ff.first(x.first), ff.second(x.second));
  }
};
// The mirror case: biliftA2 is given, and biap has to be derived from it.
template <>
struct Data::Duomorph::Biapplicative::Biapplicative<biapplicative_test::OnlyLift_>
    : BiapplicativeDefaults<Biapplicative<biapplicative_test::OnlyLift_>, biapplicative_test::OnlyLift_> {
  template <class F, class G, class A, class B, class C, class D>
  static auto biliftA2(F f, G g, const std::pair<A, B>& x, const std::pair<C, D>& y) {
    return std::make_pair(f(x.first, y.first), g(x.second, y.second));
  }
};

namespace biapplicative_test {

TEST(BiapplicativeDefaults, EachOfApAndLiftA2GivesTheOther) {
  const std::pair<Int, Int> x{3, 4}, y{10, 20};
  const std::pair<Fn, Fn> fs{affine(2, 0), affine(1, 1)};
  // Worked by hand from x, y and fs: 2 * 3 = 6 and 4 + 1 = 5 for biap, then 3 + 10 = 13 and 4 - 20
  // = -16 for biliftA2.
  const std::pair<Int, Int> applied{6, 5}, combined{13, -16}, second = y, first = x;
  for (int pass = 0; pass < 2; ++pass) {
    // The argument serves only to carry the record type; the operations are static members reached
    // through R.
    const auto check = [&](auto record) {
      using R = decltype(record);
      EXPECT_EQ(R::biap(fs, x), applied);
      EXPECT_EQ(R::biliftA2(std::plus<>(), std::minus<>(), x, y), combined);
      EXPECT_EQ(R::bithen(x, y), second);
      EXPECT_EQ(R::bibefore(x, y), first);
    };
    if (pass == 0) check(Biapplicative<OnlyAp_>{});
    if (pass == 1) check(Biapplicative<OnlyLift_>{});
  }
}

// ---- Traversal ----

using IntPair = std::pair<Int, Text>;

// Reference result for the property below: input order is kept and both vectors end with the same
// length.
std::pair<std::vector<Int>, std::vector<Text>> unzipByHand(const std::vector<IntPair>& xs) {
  std::pair<std::vector<Int>, std::vector<Text>> out;
  for (const auto& [a, b] : xs) {
    out.first.push_back(a);
    out.second.push_back(b);
  }
  return out;
}

RC_GTEST_PROP(BiapplicativeTraversal, SequenceOfPairsIsUnzip, (const std::vector<std::pair<int, std::string>>& given)) {
  std::vector<IntPair> xs;
  for (const auto& [a, b] : given) xs.emplace_back(a, b);
  const auto [firsts, seconds] = sequenceBia(listOf(xs));
  const auto expected = unzipByHand(xs);
  RC_ASSERT(vectorOf(firsts) == expected.first);
  RC_ASSERT(vectorOf(seconds) == expected.second);
  // Swapping the parts of each element, so that (1, "a") becomes ("a", 1), shows that the result
  // follows what e returns and not the layout of the input.
  const auto e = [](const IntPair& p) { return std::make_pair(p.second, p.first); };
  const auto [texts, ints] = traverseBia(e, listOf(xs));
  RC_ASSERT(vectorOf(texts) == expected.second);
  RC_ASSERT(vectorOf(ints) == expected.first);
}

TEST(BiapplicativeTraversal, EmptyListIsBipureOfEmptyLists) {
  int calls = 0;
  const auto e = [&calls](Int x) {
    ++calls;
    return std::make_pair(x, x);
  };
  const auto [a, b] = traverseBia(e, List<Int>());
  EXPECT_TRUE(a.null());
  EXPECT_TRUE(b.null());
  EXPECT_EQ(calls, 0);
}

TEST(BiapplicativeTraversal, TriplesCombineFirstComponentsInListOrder) {
  // The text component accumulates across elements, so its content reveals the combining order:
  // "123" here, "321" if the list were combined backwards.
  const auto e = [](Int x) { return std::tuple<Text, Int, Int>(std::to_string(x), x, -x); };
  const auto [text, firsts, seconds] = traverseBia(e, listOf<Int>({1, 2, 3}));
  EXPECT_EQ(text, "123");
  EXPECT_EQ(vectorOf(firsts), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(vectorOf(seconds), (std::vector<Int>{-1, -2, -3}));
}

TEST(BiapplicativeTraversal, MaybeThroughTheMagmaAndDirectly) {
  std::vector<Int> seen;
  const auto e = [&seen](Int x) {
    seen.push_back(x);
    return std::make_pair(x + 1, Text(1, char('a' + x)));
  };
  // Both calls finish before the loop body starts, and their results must share one type to form
  // the braced list. For 2 they give 3 and the letter two after 'a', which is "c".
  for (const auto& result : {traverseBia(e, platform::Maybe<Int>(2)), traverseBiaMaybe(e, platform::Maybe<Int>(2))}) {
    EXPECT_EQ(result.first, platform::Maybe<Int>(3));
    EXPECT_EQ(result.second, platform::Maybe<Text>("c"));
  }
  // One entry for each of the two forms: neither calls e twice for the same element.
  EXPECT_EQ(seen, (std::vector<Int>{2, 2}));
  seen.clear();
  for (const auto& result : {traverseBia(e, platform::Maybe<Int>()), traverseBiaMaybe(e, platform::Maybe<Int>())}) {
    EXPECT_FALSE(result.first);
    EXPECT_FALSE(result.second);
  }
  EXPECT_TRUE(seen.empty());
}

TEST(BiapplicativeTraversal, DirectForms) {
  const auto e = [](Int x) { return std::make_pair(x * 2, Text(std::size_t(x), 'x')); };
  using E = platform::Either<Text, Int>;
  // A left value has nothing to pass to e, so it is carried unchanged into both results.
  const auto left = traverseBiaEither(e, E::left("no"));
  EXPECT_EQ(left.first.fromLeft(), "no");
  EXPECT_EQ(left.second.fromLeft(), "no");
  const auto right = traverseBiaEither(e, E::right(2));
  EXPECT_EQ(right.first.fromRight(), 4);
  EXPECT_EQ(right.second.fromRight(), "xx");
  const auto identity = traverseBiaIdentity(e, platform::Identity<Int>{3});
  EXPECT_EQ(identity.first.runIdentity, 6);
  EXPECT_EQ(identity.second.runIdentity, "xxx");
  const auto pair = traverseBiaPair(e, std::make_pair(Text("k"), Int(1)));
  EXPECT_EQ(pair.first, std::make_pair(Text("k"), Int(2)));
  EXPECT_EQ(pair.second, std::make_pair(Text("k"), Text("x")));
}

// A traversal that visits every element twice: [x1, x2] becomes [x1, x1, x2, x2].
const auto twice = [](auto tag, const auto& f, const List<Int>& xs) {
  using T = decltype(tag);
  using A = platform::Applicative<T>;
  using B = platform::Arg<T, decltype(f(Int()))>;
  // Copying into a vector allows the backward walk below.
  std::vector<Int> elements(xs.begin(), xs.end());
  auto result = A::pure(List<B>());
  for (auto x = elements.rbegin(); x != elements.rend(); ++x) {
    const auto cons = [](const B& b, const List<B>& bs) { return List<B>::cons(b, bs); };
    // Prepending while walking backwards keeps the original order. f(*x) is called separately for
    // the inner and the outer copy, so its effects happen twice too: after 3 and 2 the list is [2,
    // 2, 3, 3].
    result = A::liftA2(cons, f(*x), A::liftA2(cons, f(*x), result));
  }
  return result;
};

TEST(BiapplicativeTraversal, WithATraversalVisitingEachElementTwice) {
  int calls = 0;
  const auto e = [&calls](Int x) {
    ++calls;
    return std::make_pair(x, x * 10);
  };
  const auto [firsts, seconds] = traverseBiaWith(twice, e, listOf<Int>({1, 2, 3}));
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(vectorOf(firsts), (std::vector<Int>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(vectorOf(seconds), (std::vector<Int>{10, 10, 20, 20, 30, 30}));
}

// Each node of the magma makes one call of P; each leaf and the root one bimap more (boxing and
// unboxing).
TEST(BiapplicativeTraversal, SmashCallsPOncePerNode) {
  using M = platform::Applicative<Mag_<Int>>;
  takeRecordedCalls();
  const auto e = [](Int x) { return Recorded<Int, Int>{x, -x}; };
  const auto m = M::liftA2([](const MagValue& a, const Text& b) { return std::make_pair(a, b); }, one(Int(1)),
                           M::pure(Text("p")));
  EXPECT_EQ(m.node->kind(), MagKind::LiftA2);
  takeRecordedCalls();
  // A single leaf logs two bimap calls, one to box its result and one at the root to unbox it.
  const auto leaf = smash(e, one(Int(5)));
  EXPECT_EQ(leaf, (Recorded<Int, Int>{5, -5}));
  EXPECT_EQ(takeRecordedCalls(), (std::vector<std::string>{"bimap", "bimap"}));

  // Two leaves give two bimap calls, the empty tail one bipure, the two list cells one biliftA2
  // each, and the root a last bimap.
  const auto list = traverseBia(e, listOf<Int>({1, 2}));
  EXPECT_EQ(vectorOf(list.first), (std::vector<Int>{1, 2}));
  EXPECT_EQ(vectorOf(list.second), (std::vector<Int>{-1, -2}));
  EXPECT_EQ(takeRecordedCalls(),
            (std::vector<std::string>{"bimap", "bimap", "bipure", "biliftA2", "biliftA2", "bimap"}));

  // Ap and *> build Ap nodes whose function side is a Map: one bimap and one <<*>>.
  const auto then = M::then(one(Int(1)), one(Int(2)));
  EXPECT_EQ(then.node->kind(), MagKind::Ap);
  // The log has five entries: a bimap for each of the two leaves, one for the Map node, the biap,
  // and the root's bimap. The result is that of the second leaf, 2 and -2.
  const auto both = smash(e, then);
  EXPECT_EQ(both, (Recorded<Int, Int>{2, -2}));
  EXPECT_EQ(takeRecordedCalls(), (std::vector<std::string>{"bimap", "bimap", "bimap", "biap", "bimap"}));
  // <* is a LiftA2 of the function returning its first argument.
  EXPECT_EQ(M::before(one(Int(1)), one(Int(2))).node->kind(), MagKind::LiftA2);
  EXPECT_EQ(platform::fmap([](const MagValue& v) { return v; }, one(Int(1))).node->kind(), MagKind::Map);
  EXPECT_EQ(M::pure(Int(1)).node->kind(), MagKind::Pure);
}

TEST(BiapplicativeTraversal, LongListsNeedNoStack) {
  std::vector<IntPair> xs;
  // One nested call per element could exhaust the stack at this length, so finishing is itself
  // part of the check.
  for (int i = 0; i < 100000; ++i) xs.emplace_back(i, "");
  const auto [firsts, seconds] = sequenceBia(listOf(xs));
  EXPECT_EQ(platform::length(firsts), 100000);
  EXPECT_EQ(firsts.head(), 0);
  EXPECT_EQ(platform::length(seconds), 100000);
}

TEST(BiapplicativeTypeRepresentations, NamesOfTheInterfaceAndTheMagma) {
  EXPECT_EQ(biapplicativeTyCon().name(), "Biapplicative");
  EXPECT_EQ(biapplicativeTyCon().module(), "Data.Duomorph.Biapplicative");
  EXPECT_EQ(biapplicativeTyCon().package(), "duomorph");
  EXPECT_EQ(magTyCon().name(), "Mag");
  // The leading apostrophe belongs to the shown constructor name and is compared along with it.
  const std::vector<std::pair<MagKind, std::string>> constructors{
      {MagKind::Pure, "'Pure"}, {MagKind::Map, "'Map"}, {MagKind::Ap, "'Ap"}, {MagKind::LiftA2, "'LiftA2"}, {MagKind::One, "'One"}};
  for (const auto& [kind, name] : constructors) {
    EXPECT_EQ(platform::TypeRep(magConstructorTyCon(kind)).show(), name);
    EXPECT_EQ(magConstructorTyCon(kind).module(), "Data.Duomorph.Biapplicative");
  }
}

}  // namespace biapplicative_test
