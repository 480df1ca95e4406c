// The functor form These1, and the generic and data-traversal forms of both types.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Davu/Duvar.hpp"
#include "Vove/Vuderuz/Ezeze.hpp"
#include "platform/Error.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "testing/Errors.hpp"
#include "testing/EmptyFolds.hpp"

namespace these1_test {

using platform::Int;
using platform::Just;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using platform::NonEmpty;
using platform::NonEmpty_;
using platform::Nothing;
using testing_support::errorText;
using Vove::Vuderuz::Ezeze::That1;
using Vove::Vuderuz::Ezeze::These1;
using Vove::Vuderuz::Ezeze::These1_;
using Vove::Vuderuz::Ezeze::This1;

using T = These1<Maybe_, List_, Int>;
using Tag = These1_<Maybe_, List_>;

// This1 and That1 hold a single part, so the full type T has to be spelled out for a and b. With
// both parts given, as for c, the two functors and the element type are deduced.
TEST(These1, ConstructorsAndDeduction) {
  const T a = This1(Just(Int{1}));
  const T b = That1(List<Int>{2});
  const auto c = These1(Just(Int{1}), List<Int>{2, 3});
  // decltype of a const variable keeps the const, so the comparison is with const T and not with
  // T.
  static_assert(std::is_same_v<decltype(c), const T>);
  // The index follows the order This1 0, That1 1, These1 2. modelOf and the ordering tests below
  // build on these numbers.
  EXPECT_EQ(a.index(), 0u);
  EXPECT_EQ(b.index(), 1u);
  EXPECT_EQ(c.index(), 2u);
  EXPECT_EQ(c.left(), Just(Int{1}));
  EXPECT_EQ(platform::toVector(c.right()), (std::vector<Int>{2, 3}));
}

// left of a That1 and right of a This1 raise the platform's error at the caller's line, in
// every build (these tests run with NDEBUG).
TEST(These1, MissingPartsRaiseAtTheCallersSite) {
  const T a = This1(Just(Int{1}));
  const T b = That1(List<Int>{2});
  // __LINE__ + 1 is the line of the lambda that follows, so the two lines must stay adjacent. The
  // expected line is where left() is written, not where the lambda is later called.
  const int leftLine = __LINE__ + 1;
  const auto leftOfThat = [&] { (void)b.left(); };
  const int rightLine = __LINE__ + 1;
  const auto rightOfThis = [&] { (void)a.right(); };
  EXPECT_EQ(errorText(leftOfThat), "Vove.Vuderuz.Ezeze.left: That1");
  EXPECT_EQ(errorText(rightOfThis), "Vove.Vuderuz.Ezeze.right: This1");
  try {
    // The lambda runs a second time because errorText hands back the message, while the call stack
    // has to be read from the exception itself.
    leftOfThat();
  } catch (const platform::ErrorCall& e) {
    // The stack holds a single frame, which pairs the accessor's name with the place that called
    // it.
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].function, "left");
    EXPECT_EQ(e.callStack()[0].startLine, leftLine);
  }
  try {
    rightOfThis();
  } catch (const platform::ErrorCall& e) {
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].function, "right");
    EXPECT_EQ(e.callStack()[0].startLine, rightLine);
  }
}

TEST(These1, MapKeepsTheConstructor) {
  using F = platform::Functor<Tag>;
  const auto twice = [](Int x) { return x * 2; };
  // The operand is wrapped in T because This1(Just(1)) alone does not say which functor the absent
  // right part would have.
  EXPECT_EQ(F::fmap(twice, T(This1(Just(Int{1})))), T(This1(Just(Int{2}))));
  EXPECT_EQ(F::fmap(twice, T(That1(List<Int>{1, 2}))), T(That1(List<Int>{2, 4})));
  EXPECT_EQ(F::fmap(twice, T(Just(Int{1}), List<Int>{3})), T(Just(Int{2}), List<Int>{6}));
  // replace overwrites elements and keeps the shape: the left Nothing stays Nothing, and the two
  // list elements become two sevens.
  EXPECT_EQ(F::replace(Int{7}, T(Nothing, List<Int>{1, 2})), T(Nothing, List<Int>{7, 7}));
}

TEST(These1, FoldsLeftPartThenRightPart) {
  using F = platform::Foldable<Tag>;
  const T both(Just(Int{1}), List<Int>{2, 3});
  // null asks about elements and not about constructors, so a value with both parts present is
  // still empty when they are Nothing and []. One element on the right is enough to make it false.
  EXPECT_TRUE(F::null(T(Nothing, List<Int>{})));
  EXPECT_FALSE(F::null(T(Nothing, List<Int>{1})));
  EXPECT_EQ(platform::toVector(F::toList(both)), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(F::length(both), 3);
  EXPECT_EQ(F::sum(both), 6);
  EXPECT_EQ(F::product(both), 6);
  // Joining strings depends on order, so "123" shows that the left part comes first. The sum and
  // the product above are both 6 in any order and could not show it.
  EXPECT_EQ(F::foldMap([](Int x) { return std::to_string(x); }, both), "123");
  // The accumulator arrives as a Lazy and has to be forced before it is extended. From "z" the
  // steps give "z1", "z12" and "z123".
  EXPECT_EQ(F::foldl([](const platform::Lazy<std::string>& acc, Int x) { return acc.force() + std::to_string(x); },
                     std::string("z"), both),
            "z123");
  EXPECT_EQ(F::maximum(both), 3);
  EXPECT_TRUE(F::elem(Int{2}, both));
  // The right part is folded only when the left part's fold reaches it.
  const auto first = [](Int x, const platform::Lazy<Int>&) { return x; };
  // platform::repeat(1) has no end, so a fold that ran through the right part first would never
  // return. The function ignores its lazy second argument, which leaves the 9 of the left part as
  // the result.
  EXPECT_EQ(F::foldr(first, Int{0}, T(Just(Int{9}), platform::repeat(Int{1}))), 9);
  // The empty values here have one part each, This1 Nothing and That1 [], so the errors for an
  // empty structure are checked on both one-part constructors.
  testing_support::expectEmptyStructureErrors<Int, F>(T(This1(Maybe<Int>())));
  testing_support::expectEmptyStructureErrors<Int, F>(T(That1(List<Int>())));
}

TEST(These1, NonEmptyFolds) {
  using N = These1<NonEmpty_, NonEmpty_, Int>;
  using F1 = platform::Foldable1<These1_<NonEmpty_, NonEmpty_>>;
  // A NonEmpty is written as its head and then the list of the rest, so the elements in order are
  // 1, 2 from the left part and 3, 4 from the right.
  const N both(NonEmpty<Int>{1, {2}}, NonEmpty<Int>{3, {4}});
  EXPECT_EQ(F1::head(both), 1);
  EXPECT_EQ(F1::last(both), 4);
  EXPECT_EQ(F1::toNonEmpty(both), (NonEmpty<Int>{1, {2, 3, 4}}));
  const auto h = [](Int x) { return "h" + std::to_string(x); };
  const auto k = [](Int x, const platform::Lazy<std::string>& rest) { return "k" + std::to_string(x) + "(" + rest.force() + ")"; };
  // h is applied to the last element of the whole value and k to those before it. The 2 that ends
  // the left part therefore goes through k, and its rest is the fold of the right part:
  // k2(k3(h4)).
  EXPECT_EQ(F1::foldrMap1(h, k, both), "k1(k2(k3(h4)))");
  EXPECT_EQ(F1::foldMap1([](Int x) { return std::to_string(x); }, both), "1234");
  EXPECT_EQ(F1::fold1(These1<NonEmpty_, NonEmpty_, std::string>(NonEmpty<std::string>{"a", {}}, NonEmpty<std::string>{"b", {"c"}})), "abc");
  // With one part present, head and last are both taken from that part: 5 from the That1 here and
  // 6 from the This1 below.
  EXPECT_EQ(F1::head(N(That1(NonEmpty<Int>{5, {6}}))), 5);
  EXPECT_EQ(F1::last(N(This1(NonEmpty<Int>{5, {6}}))), 6);
  EXPECT_EQ(platform::foldable1::maximum(both), 4);
  EXPECT_EQ(platform::foldable1::minimum(both), 1);
  const auto acc = [](std::string a, Int x) { return a + std::to_string(x); };
  // The first function turns the leading 1 into the starting accumulator "1", and acc then appends
  // 2, 3 and 4 from the left.
  EXPECT_EQ(F1::foldlMap1P([](Int x) { return std::to_string(x); }, acc, both), "1234");
}

TEST(These1, TraversalRunsTheLeftEffectsFirst) {
  using Tr = platform::Traversable<Tag>;
  std::string log;
  // Logs each element it is called on and succeeds with x + 10, so the log gives the order of the
  // effects and the result shows that the values were put back in place.
  const auto logged = [&log](Int x) {
    log += std::to_string(x);
    return Just(x + 10);
  };
  EXPECT_EQ(Tr::traverse(logged, T(Just(Int{1}), List<Int>{2, 3})), Just(T(Just(Int{11}), List<Int>{12, 13})));
  EXPECT_EQ(log, "123");
  log.clear();
  EXPECT_EQ(Tr::traverse(logged, T(This1(Just(Int{1})))), Just(T(This1(Just(Int{11})))));
  EXPECT_EQ(Tr::traverse(logged, T(That1(List<Int>{4}))), Just(T(That1(List<Int>{14}))));
  // The log was cleared before two traversals and not between them: 1 comes from the This1 and 4
  // from the That1.
  EXPECT_EQ(log, "14");
  // A left effect that decides alone: nothing runs on the right part.
  log.clear();
  // Gives Nothing for 1 and the unchanged element otherwise, so the place of the 1 decides where
  // the traversal stops.
  const auto failOnOne = [&log](Int x) {
    log += std::to_string(x);
    return x == 1 ? Maybe<Int>() : Just(x);
  };
  // The 1 sits in the left part, so the whole result is Nothing although 2 and 3 would have
  // succeeded. The log of "1" confirms that they were not visited.
  EXPECT_EQ(Tr::traverse(failOnOne, T(Just(Int{1}), List<Int>{2, 3})), Nothing);
  EXPECT_EQ(log, "1");
}

TEST(These1, OrdersInALoggingApplicative) {
  using Logged = std::pair<std::string, Int>;
  // A pair with a string in front acts as an applicative that joins the strings and carries the
  // second component along. The element 1 gives ("1", 2), and unlike Maybe this applicative never
  // stops early.
  const auto logged = [](Int x) { return Logged(std::to_string(x), x + 1); };
  const auto result = platform::Traversable<Tag>::traverse(logged, T(Just(Int{1}), List<Int>{2, 3}));
  EXPECT_EQ(result.first, "123");
  EXPECT_EQ(result.second, T(Just(Int{2}), List<Int>{3, 4}));
  // The starting "." appears once, at the very end: the fold of the right part becomes the rest of
  // the left part's fold, 1 then 23 and the dot.
  const auto folded = platform::Foldable<Tag>::foldr(
      [](Int x, const platform::Lazy<std::string>& rest) { return std::to_string(x) + rest.force(); }, std::string("."),
      T(Just(Int{1}), List<Int>{2, 3}));
  EXPECT_EQ(folded, "123.");
}

// Draws a random value with one of the three constructors. The * on a generator draws from the
// running property, so this has to be called from inside one. Elements lie in 0 to 2 and lists
// have at most two of them, so x and y coincide often enough for the equal cases to be reached.
T anyT() {
  // inRange leaves out its upper bound: the first draw is 0, 1 or 2 and gives Nothing for 0,
  // otherwise Just of a number from 0 to 2.
  const auto left = [] { return *rc::gen::inRange(0, 3) == 0 ? Maybe<Int>() : Just(*rc::gen::inRange<Int>(0, 3)); };
  const auto right = [] { return platform::fromVector(*rc::gen::container<std::vector<Int>>(*rc::gen::inRange<std::size_t>(0, 3), rc::gen::inRange<Int>(0, 3))); };
  switch (*rc::gen::inRange(0, 3)) {
    case 0: return T::this1(left());
    case 1: return T::that1(right());
    default: return T(left(), right());
  }
}

// The model: the index, then the parts.
std::tuple<std::size_t, Maybe<Int>, std::vector<Int>> modelOf(const T& t) {
  return {t.index(), t.index() != 1 ? t.left() : Maybe<Int>(), t.index() != 0 ? platform::toVector(t.right()) : std::vector<Int>()};
}

RC_GTEST_PROP(These1Ord, AgreesWithTheModel, ()) {
  using O = platform::Ord<T>;
  using E = platform::Eq<T>;
  const T x = anyT();
  const T y = anyT();
  const auto mx = modelOf(x);
  const auto my = modelOf(y);
  // The tuples compare lexicographically, index, then left part, then right part, which is the
  // order that Eq and Ord of T have to match.
  RC_ASSERT(E::eq(x, y) == (mx == my));
  RC_ASSERT(E::neq(x, y) == (mx != my));
  const platform::Ordering expected = mx < my ? platform::Ordering::LT : mx == my ? platform::Ordering::EQ : platform::Ordering::GT;
  RC_ASSERT(O::compare(x, y) == expected);
  RC_ASSERT(O::lt(x, y) == (mx < my));
  RC_ASSERT(O::le(x, y) == (mx <= my));
  RC_ASSERT(O::gt(x, y) == (mx > my));
  RC_ASSERT(O::ge(x, y) == (mx >= my));
  // The results are compared through the model, so on a tie it makes no difference which of the
  // two equal arguments max or min returns.
  RC_ASSERT(modelOf(O::max(x, y)) == std::max(mx, my));
  RC_ASSERT(modelOf(O::min(x, y)) == std::min(mx, my));
  // The lifted forms take the element comparison as an argument. Given the one for Int, they must
  // agree with the direct instances checked above.
  RC_ASSERT(platform::Eq1<Tag>::liftEq(platform::Eq<Int>::eq, x, y) == (mx == my));
  RC_ASSERT(platform::Ord1<Tag>::liftCompare(platform::Ord<Int>::compare, x, y) == expected);
  // Whatever show prints has to read back as an equal value, for all three constructors and for
  // empty parts.
  RC_ASSERT(platform::read<T>(platform::Show<T>::show(x)) == x);
}

TEST(These1Text, PrintsAndReads) {
  using S = platform::Show<T>;
  EXPECT_EQ(S::show(T(Just(Int{1}), List<Int>{2, 3})), "These1 (Just 1) [2,3]");
  std::string out;
  // 11 is the precedence of a constructor's argument, where an application needs parentheses
  // around it. show prints the same value without them.
  S::showsPrec(11, T(Just(Int{1}), List<Int>{2, 3}), out);
  EXPECT_EQ(out, "(These1 (Just 1) [2,3])");
  EXPECT_EQ(S::show(T(This1(Maybe<Int>()))), "This1 Nothing");
  EXPECT_EQ(S::show(T(That1(List<Int>()))), "That1 []");
  out.clear();
  // The element printer and the list printer are passed in separately. The -1 is an argument of
  // Just and so gets parentheses of its own, while the list needs none.
  platform::Show1<Tag>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, 0, T(Just(Int{-1}), List<Int>{2}), out);
  EXPECT_EQ(out, "These1 (Just (-1)) [2]");

  using R = platform::Read<T>;
  // readsPrec returns a list of parses, each a value with the text left over. One entry means the
  // text is unambiguous, and an empty second component means that all of it was used.
  const auto one = R::readsPrec(0, "These1 (Just 1) [2]");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].first, T(Just(Int{1}), List<Int>{2}));
  EXPECT_EQ(one[0].second, "");
  // This mirrors printing: at precedence 11 the bare application does not parse, and with
  // parentheses it does.
  EXPECT_TRUE(R::readsPrec(11, "This1 Nothing").empty());
  EXPECT_EQ(R::readsPrec(11, "(This1 Nothing)").size(), 1u);
  // Redundant parentheses are accepted and do not multiply the parses: two pairs still give one
  // result.
  const auto nested = R::readsPrec(0, "((That1 [5]))");
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_EQ(nested[0].first, T(That1(List<Int>{5})));
  EXPECT_EQ(nested[0].second, "");
  // An unknown constructor name gives an empty list of parses and raises no error.
  EXPECT_TRUE(R::readsPrec(0, "Those1 Nothing").empty());
  // The reader for one element and the reader for a list of them are given separately. readPrecToS
  // turns the second into a plain function on text, fixed at precedence 0.
  const auto lifted = platform::Read1<Tag>::liftReadsPrec(platform::readPrecOf<Int>(),
                                                         platform::readp::readPrecToS(platform::readListPrecOf<Int>(), 0), 0,
                                                         "These1 Nothing [1,2]");
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].first, T(Nothing, List<Int>{1, 2}));
  // List elements are read at a low precedence, so the constructors need no parentheses between
  // the brackets.
  EXPECT_EQ(platform::read<List<T>>("[This1 (Just 2), That1 []]"), (List<T>{T(This1(Just(Int{2}))), T(That1(List<Int>()))}));
}

TEST(These1Order, CasesAndDeepEvaluation) {
  using O = platform::Ord<T>;
  // The constructor decides before any part is looked at: This1 is below That1 even though it
  // holds a 9 and the other list is empty. By the same rule These1 is the greatest.
  EXPECT_EQ(O::compare(T(This1(Just(Int{9}))), T(That1(List<Int>{}))), platform::Ordering::LT);
  EXPECT_EQ(O::compare(T(Nothing, List<Int>{}), T(That1(List<Int>{}))), platform::Ordering::GT);
  // The left parts 1 and 2 settle the order, although the right parts, 9 against 0, point the
  // other way.
  EXPECT_EQ(O::compare(T(Just(Int{1}), List<Int>{9}), T(Just(Int{2}), List<Int>{0})), platform::Ordering::LT);
  // The right parts are not compared when the left ones differ.
  const auto endless = platform::repeat(Int{1});
  // The right parts have no end, so walking through them would not return. The answer has to come
  // from 1 differing from 2.
  EXPECT_FALSE(platform::Eq<T>::eq(T(Just(Int{1}), endless), T(Just(Int{2}), endless)));

  std::string order;
  using L = platform::Lazy<Int>;
  // defer postpones the function until the value is forced, so a name enters the string at the
  // moment its element is evaluated.
  const auto logged = [&order](char name) {
    return L::defer([&order, name] {
      order += name;
      return Int{0};
    });
  };
  using TL = These1<platform::Identity_, Maybe_, L>;
  // rnf forces the elements inside both parts, the left part first, which is why x comes before y.
  platform::rnf(TL(platform::Identity<L>{logged('x')}, Just(logged('y'))));
  EXPECT_EQ(order, "xy");
  order.clear();
  // liftRnf takes the function that evaluates an element. This one just logs an r, so "rr" stands
  // for one call on the 1 and one on the 2.
  platform::NFData1<These1_<platform::Identity_, Maybe_>>::liftRnf([&order](const Int&) { order += "r"; },
                                                                    These1<platform::Identity_, Maybe_, Int>(platform::Identity<Int>{1}, Just(Int{2})));
  EXPECT_EQ(order, "rr");
}

// ---- Generic and data-traversal forms ----

TEST(Reflection, GenericRepresentationsNestToTheRight) {
  using TC = Davu::Duvar::These<Int, char>;
  using G = platform::Generic<TC>;
  // unM1 takes off the datatype's metadata. Below it the sum is This on the left and, on the
  // right, a second sum of That and These, so This is L1, That is R1 of L1, and These is R1 of R1.
  const auto repThese = G::from(TC(Int{1}, 'x')).unM1;
  ASSERT_TRUE(repThese.isR1());
  ASSERT_TRUE(repThese.fromR1().isR1());
  const auto& fields = repThese.fromR1().fromR1().unM1;
  // A field is wrapped twice, in its own metadata and then in K1, so unM1 and unK1 are both needed
  // to reach the value.
  EXPECT_EQ(fields.left.unM1.unK1, 1);
  EXPECT_EQ(fields.right.unM1.unK1, 'x');
  EXPECT_TRUE(G::from(TC(Davu::Duvar::This(Int{1}))).unM1.isL1());
  const auto repThat = G::from(TC(Davu::Duvar::That('y'))).unM1;
  ASSERT_TRUE(repThat.isR1() && repThat.fromR1().isL1());
  // Both representations must give back an equal value for each constructor. Generic1 keeps Int
  // fixed and treats the second type as the parameter.
  for (const TC& t : {TC(Davu::Duvar::This(Int{1})), TC(Davu::Duvar::That('y')), TC(Int{1}, 'x')}) {
    EXPECT_EQ(G::to(G::from(t)), t);
    EXPECT_EQ(platform::Generic1<Davu::Duvar::These_<Int>>::to1(platform::Generic1<Davu::Duvar::These_<Int>>::from1(t)), t);
  }
  using Meta = typename decltype(G::from(TC(Int{1}, 'x')))::meta;
  // The names belong to the type of the outermost wrapper, so no value is needed to read them.
  EXPECT_EQ(Meta::datatypeName, "These");
  EXPECT_EQ(Meta::moduleName, "Davu.Duvar");
  EXPECT_EQ(Meta::packageName, "inclusor");

  using G1 = platform::Generic1<Tag>;
  EXPECT_TRUE(G1::from1(T(This1(Just(Int{1})))).unM1.isL1());
  // from1 abstracts over the element type and from describes the complete type. The round trip has
  // to hold for both and for all three constructors.
  for (const T& t : {T(This1(Just(Int{1}))), T(That1(List<Int>{2})), T(Just(Int{1}), List<Int>{2})}) {
    EXPECT_EQ(G1::to1(G1::from1(t)), t);
    EXPECT_EQ(platform::Generic<T>::to(platform::Generic<T>::from(t)), t);
  }
}

// A query applied to fields of different types, so its call operator is a template. It answers
// with the name of the field's type.
struct TypeName_ {
  template <class D>
  std::string operator()(const D& d) const {
    return platform::typeOf(d).show();
  }
};

TEST(Reflection, DataDescriptors) {
  using TC = Davu::Duvar::These<Int, char32_t>;
  using D = platform::Data<TC>;
  // The argument merely selects the type: the description lists all three constructors whichever
  // one the value was built with.
  const platform::DataType type = D::dataTypeOf(TC(Int{1}, U'x'));
  EXPECT_EQ(type.name(), "Davu.Duvar.These");
  std::vector<std::string> names;
  for (const platform::Constr& c : type.constructors()) {
    names.push_back(c.name());
    EXPECT_EQ(c.fixity(), platform::Fixity::Prefix);
    // The constructors have positional parts and no record labels, so the list of field names is
    // empty.
    EXPECT_TRUE(c.fields().empty());
    EXPECT_EQ(c.dataType(), type);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"This", "That", "These"}));
  // Constructor numbers count from 1 here, while index() on the value counts from 0: That is 2
  // here and 1 there.
  EXPECT_EQ(D::toConstr(TC(Davu::Duvar::That(U'y'))).index(), 2);
  EXPECT_EQ(D::toConstr(TC(Int{1}, U'y')).index(), 3);
  // The answers come in field order, one for each part present, so a This yields a single name.
  // char32_t is shown as Char.
  EXPECT_EQ(D::gmapQ(TypeName_{}, TC(Int{1}, U'y')), (std::vector<std::string>{"Int", "Char"}));
  EXPECT_EQ(D::gmapQ(TypeName_{}, TC(Davu::Duvar::This(Int{1}))), (std::vector<std::string>{"Int"}));
  // Fields count from 0, so 1 is the second part. The This on the next line has one field, and the
  // same position raises an error.
  EXPECT_EQ(D::gmapQi(1, TypeName_{}, TC(Int{1}, U'y')), "Char");
  EXPECT_EQ(errorText([] { D::gmapQi(1, TypeName_{}, TC(Davu::Duvar::This(Int{1}))); }), "fromJust: Nothing");
  EXPECT_EQ(platform::typeRep<TC>().show(), "These Int Char");

  // The arguments carry no data of interest: their value_type names a type, and that is all that
  // is read.
  const auto describeBoth = [](auto first, auto second) {
    return platform::typeRep<typename decltype(first)::value_type>().show() + "," +
           platform::typeRep<typename decltype(second)::value_type>().show();
  };
  // The cast succeeds when the type is built from the given two-parameter constructor, and the
  // function then receives its two argument types. These does not match Either, so the second cast
  // gives Nothing.
  EXPECT_EQ((D::dataCast2<Davu::Duvar::These_<>, std::string>(describeBoth)), Just(std::string("Int,Char")));
  EXPECT_EQ((D::dataCast2<platform::Either_<>, std::string>(describeBoth)), Nothing);

  // gmapMo transforms the first field for which the function succeeds.
  const auto onChar = [](const auto& d) {
    // The result type follows the field's type, so the branch has to be chosen at compile time: a
    // char32_t becomes z, and any other type gives an empty Maybe of itself.
    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, char32_t>) return Just(char32_t(U'z'));
    else return Maybe<std::decay_t<decltype(d)>>();
  };
  const auto always = [](const auto& d) { return Just(d); };
  // The function fails on the Int and succeeds on the character, so the 1 is kept and y becomes z.
  EXPECT_EQ(D::gmapMo(onChar, TC(Int{1}, U'y')), Just(TC(Int{1}, U'z')));
  // Success is what counts, not a change: the function returns its argument as it was, and the
  // result is still a Just. On the next line no field succeeds and the whole gives Nothing.
  EXPECT_EQ(D::gmapMo(always, TC(Int{1}, U'y')), Just(TC(Int{1}, U'y')));
  EXPECT_EQ(D::gmapMo([](const auto& d) { return Maybe<std::decay_t<decltype(d)>>(); }, TC(Int{1}, U'y')), Nothing);

  using D1 = platform::Data<T>;
  const platform::DataType type1 = D1::dataTypeOf(T(This1(Just(Int{1}))));
  EXPECT_EQ(type1.name(), "Vove.Vuderuz.Ezeze.These1");
  const platform::Constr that1 = D1::toConstr(T(That1(List<Int>{1})));
  EXPECT_EQ(that1.name(), "That1");
  EXPECT_EQ(that1.index(), 2);
  // constr takes the same numbers from 1, so 3 is the last constructor.
  EXPECT_EQ(type1.constr(3).name(), "These1");
  EXPECT_EQ(platform::typeRep<T>().show(), "These1 Maybe [] Int");
  EXPECT_EQ((D1::dataCast2<Davu::Duvar::These_<>, std::string>(describeBoth)), Nothing);
  // dataCast1 gives Nothing even for Tag, the constructor that T itself is an application of.
  EXPECT_EQ((D1::dataCast1<Tag, std::string>([](auto p) { return platform::typeRep<typename decltype(p)::value_type>().show(); })), Nothing);
}

TEST(Reflection, PromotedConstructors) {
  using Davu::Duvar::DataConstructor;
  namespace V = Vove::Vuderuz::Ezeze;
  // Pairs each promoted constructor with the name expected for it, which carries a leading tick to
  // tell it from the type of the same name.
  const std::pair<platform::TyCon, const char*> constructors[] = {
      {Davu::Duvar::tyCon(DataConstructor::This), "'This"},  {Davu::Duvar::tyCon(DataConstructor::That), "'That"},
      {Davu::Duvar::tyCon(DataConstructor::These), "'These"}, {V::tyCon(V::DataConstructor::This1), "'This1"},
      {V::tyCon(V::DataConstructor::That1), "'That1"},       {V::tyCon(V::DataConstructor::These1), "'These1"},
  };
  for (const auto& [con, name] : constructors) {
    EXPECT_EQ(con.name(), name);
    EXPECT_EQ(con.package(), "inclusor");
  }
  EXPECT_EQ(Davu::Duvar::tyCon(DataConstructor::These).module(), "Davu.Duvar");
  EXPECT_EQ(V::tyCon(V::DataConstructor::This1).module(), "Vove.Vuderuz.Ezeze");
  EXPECT_EQ(Davu::Duvar::tyCon(DataConstructor::These).kind().show(), "k0 -> k1 -> These k0 k1");
  // That1 takes the right part alone, of kind k1 k2. The k0 of the absent left functor shows up in
  // the result and not among the arguments.
  EXPECT_EQ(V::tyCon(V::DataConstructor::That1).kind().show(), "k1 k2 -> These1 k0 k1 k2");
}

}  // namespace these1_test
