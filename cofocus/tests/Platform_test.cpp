// The records of the platform's types: shapes, combination order, and records that give only
// one slot of a pair of defaults.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CofocusTestSupport.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"

namespace cofocus_test {
namespace platform_test {

// Test types whose records give only one slot of each pair: a box that is its own comonad.
template <int Which>
struct Box {
  using value_type = int;
  int value;
};
// Together with the int overload below, this lets fmap and extend accept a function that returns
// either a Box or a plain int.
template <int Which>
int toInt(const Box<Which>& b) {
  return b.value;
}
inline int toInt(int n) { return n; }
template <int Which>
struct Box_ {
  // The argument A is ignored, so a box of boxes has the same type as the box itself. This is why
  // duplicate below can return a plain Box.
  template <class A>
  using apply = Box<Which>;
  template <class FA>
  using arg = int;
};

}  // namespace platform_test
}  // namespace cofocus_test

template <int Which>
struct platform::Functor<cofocus_test::platform_test::Box_<Which>> : FunctorDefaults<Functor<cofocus_test::platform_test::Box_<Which>>> {
  // f receives the whole box, not b.value, and its result goes through toInt. With b holding 5 and
  // f tripling the value it sees, the result holds 15.
  template <class F>
  static cofocus_test::platform_test::Box<Which> fmap(F f, const cofocus_test::platform_test::Box<Which>& b) {
    return {cofocus_test::platform_test::toInt(f(b))};
  }
};

namespace cofocus_test {
namespace platform_test {

// Used as template arguments, these give each record its own Box type, so specialisations for one
// do not touch another.
enum { onlyExtend, onlyDuplicate, onlyApply };

// A ComonadApply record that gives only <@>, over non-empty lists.
struct OnlyApply_ : platform::NonEmpty_ {};

}  // namespace platform_test
}  // namespace cofocus_test

// Box values are their own sub-views; `fmap(f, b)` applies f to the whole box (so a nested box
// is the same box and `duplicate` is observable through `fmap`).
template <>
struct Control::Cofocus::Comonad<cofocus_test::platform_test::Box_<cofocus_test::platform_test::onlyExtend>>
    : ComonadDefaults<Comonad<cofocus_test::platform_test::Box_<cofocus_test::platform_test::onlyExtend>>, cofocus_test::platform_test::Box_<cofocus_test::platform_test::onlyExtend>> {
  static int extract(const cofocus_test::platform_test::Box<cofocus_test::platform_test::onlyExtend>& b) { return b.value; }
  template <class K>
  static cofocus_test::platform_test::Box<cofocus_test::platform_test::onlyExtend> extend(K k, const cofocus_test::platform_test::Box<cofocus_test::platform_test::onlyExtend>& b) {
    // The factor 10 leaves a mark that shows this function ran: a box of 4 under a k that returns
    // the box unchanged becomes 40.
    return {cofocus_test::platform_test::toInt(k(b)) * 10};
  }
};

template <>
struct Control::Cofocus::Comonad<cofocus_test::platform_test::Box_<cofocus_test::platform_test::onlyDuplicate>>
    : ComonadDefaults<Comonad<cofocus_test::platform_test::Box_<cofocus_test::platform_test::onlyDuplicate>>, cofocus_test::platform_test::Box_<cofocus_test::platform_test::onlyDuplicate>> {
  static int extract(const cofocus_test::platform_test::Box<cofocus_test::platform_test::onlyDuplicate>& b) { return b.value; }
  static cofocus_test::platform_test::Box<cofocus_test::platform_test::onlyDuplicate> duplicate(const cofocus_test::platform_test::Box<cofocus_test::platform_test::onlyDuplicate>& b) {
    // Adding one makes the call visible, since a faithful copy could not be told from the
    // argument.
    return {b.value + 1};
  }
};

// A specialisation for NonEmpty_ is not picked for a tag derived from it, so the Functor and
// Comonad records have to be forwarded by hand.
template <>
struct platform::Functor<cofocus_test::platform_test::OnlyApply_> : platform::Functor<platform::NonEmpty_> {};
template <>
struct Control::Cofocus::Comonad<cofocus_test::platform_test::OnlyApply_> : Comonad<platform::NonEmpty_> {};
// Unlike the two records above, this one does not inherit NonEmpty_'s version. It takes then and
// before from ComonadApplyDefaults, which is what the test of the defaults needs.
template <>
struct Control::Cofocus::ComonadApply<cofocus_test::platform_test::OnlyApply_> : ComonadApplyDefaults<ComonadApply<cofocus_test::platform_test::OnlyApply_>, cofocus_test::platform_test::OnlyApply_> {
  template <class F, class A>
  static auto apply(const platform::NonEmpty<F>& fs, const platform::NonEmpty<A>& xs) {
    return platform::Applicative<platform::NonEmpty_>::ap(fs, xs);
  }
};

namespace cofocus_test {
namespace platform_test {

using Control::Cofocus::coproduct;

// The vector must hold at least one element, because xs[0] is read without a check.
NonEmpty<int> nonEmpty(std::vector<int> xs) {
  List<int> tail;
  // Walks from the last index down to 1 and puts each element in front, so the order is kept. For
  // three elements i takes the values 2 and 1; for one element the body does not run and the tail
  // stays empty.
  for (std::size_t i = xs.size(); i-- > 1;) tail = List<int>::cons(xs[i], tail);
  return {xs[0], tail};
}

TEST(Defaults, ARecordWithOnlyExtendOrOnlyDuplicateGetsTheOther) {
  using OnlyExtend = Control::Cofocus::Comonad<Box_<onlyExtend>>;
  const Box<onlyExtend> b{4};
  // duplicate is extend of the identity: k(b) is the box itself, times 10 by this extend.
  EXPECT_EQ(OnlyExtend::duplicate(b).value, 40);

  using OnlyDuplicate = Control::Cofocus::Comonad<Box_<onlyDuplicate>>;
  const Box<onlyDuplicate> c{4};
  // extend with k is fmap k over duplicate: k sees the duplicated box (value 5).
  EXPECT_EQ(OnlyDuplicate::extend([](const Box<onlyDuplicate>& x) { return x.value * 3; }, c).value, 15);
}

// Operands of different lengths, 2 and 3, make a swapped loop order or a wrong shape show up in
// the six results.
TEST(Defaults, ARecordWithOnlyApplyGetsThenAndBeforeWithItsShape) {
  using A = Control::Cofocus::ComonadApply<OnlyApply_>;
  const auto a = nonEmpty({1, 2});
  const auto b = nonEmpty({7, 8, 9});
  // For each of the two elements of a, the whole of b is repeated.
  EXPECT_EQ(elements(A::then(a, b)), (std::vector<int>{7, 8, 9, 7, 8, 9}));
  // Each element of a is repeated once per element of b, in the order of a.
  EXPECT_EQ(elements(A::before(a, b)), (std::vector<int>{1, 1, 1, 2, 2, 2}));
}

TEST(NonEmpty, DuplicateGivesTheSuffixesLongestFirst) {
  using C = Control::Cofocus::Comonad<NonEmpty_>;
  std::vector<std::vector<int>> suffixes;
  for (const auto& s : elements(C::duplicate(nonEmpty({1, 2, 3})))) suffixes.push_back(elements(s));
  EXPECT_EQ(suffixes, (std::vector<std::vector<int>>{{1, 2, 3}, {2, 3}, {3}}));
  // A single element has one suffix, itself. The empty suffix is not a NonEmpty, so the tail of
  // the result must be empty.
  const auto single = C::duplicate(nonEmpty({5}));
  EXPECT_TRUE(single.tail.null());
  EXPECT_EQ(elements(single.head), std::vector<int>{5});
}

TEST(NonEmpty, ExtendCallsKOnlyOnNonEmptySuffixesAndWorksOnInfiniteLists) {
  using C = Control::Cofocus::Comonad<NonEmpty_>;
  std::vector<std::size_t> lengths;
  // k records the length of the suffix it is given and returns it, so the vector logs the calls in
  // the order they happen.
  const auto result = C::extend([&](const NonEmpty<int>& s) { return lengths.emplace_back(elements(s).size()); }, nonEmpty({1, 2, 3}));
  EXPECT_EQ(lengths, (std::vector<std::size_t>{3, 2}));  // the rest is made on demand
  // Reading the whole result forces the suffix that was still pending, which adds the length 1. No
  // length 0 may appear.
  elements(result);
  EXPECT_EQ(lengths, (std::vector<std::size_t>{3, 2, 1}));

  // The infinite list 0, 1, 2 and so on. An extend that walked the list eagerly would not return.
  const NonEmpty<int> naturals{0, iterate([](int n) { return n + 1; }, 1)};
  // Reads one element past the focus: 0+1, 1+2, 2+3 and 3+4 give 1, 3, 5 and 7.
  const auto sums = C::extend([](const NonEmpty<int>& s) { return s.head + s.tail.head(); }, naturals);
  // The result is infinite too, so the tail is cut to three elements before it is turned into a
  // vector.
  EXPECT_EQ(elements(NonEmpty<int>{sums.head, take(3, sums.tail)}), (std::vector<int>{1, 3, 5, 7}));
}

TEST(NonEmpty, ApplyIsTheProductFirstFunctionFirst) {
  using A = Control::Cofocus::ComonadApply<NonEmpty_>;
  const NonEmpty<std::function<int(int)>> fs{[](int x) { return x + 10; }, List<std::function<int(int)>>{[](int x) { return x * 100; }}};
  // The first function runs over all values before the second one starts: 1, 2, 3 plus 10, then
  // the same values times 100.
  EXPECT_EQ(elements(A::apply(fs, nonEmpty({1, 2, 3}))), (std::vector<int>{11, 12, 13, 100, 200, 300}));
  EXPECT_EQ(elements(A::then(nonEmpty({1, 2}), nonEmpty({7, 8, 9}))), (std::vector<int>{7, 8, 9, 7, 8, 9}));
  EXPECT_EQ(elements(A::before(nonEmpty({1, 2}), nonEmpty({7, 8}))), (std::vector<int>{1, 1, 2, 2}));
}

TEST(Tree, DuplicateLabelsEveryNodeWithItsSubtree) {
  using C = Control::Cofocus::Comonad<Tree_>;
  const Tree<int> leaf(3);
  EXPECT_EQ(C::duplicate(leaf), Tree<Tree<int>>(leaf));

  // Root 1 has the children 2 and 3, and 4 hangs below 2, so depth and sibling order are both
  // checked.
  const Tree<int> t(1, {Tree<int>(2, {Tree<int>(4)}), Tree<int>(3)});
  const auto d = C::duplicate(t);
  EXPECT_EQ(d.rootLabel, t);
  EXPECT_EQ(d.subForest.head().rootLabel, t.subForest.head());
  EXPECT_EQ(d.subForest.head().subForest.head().rootLabel, Tree<int>(4));
  EXPECT_EQ(d.subForest.tail().head(), Tree<Tree<int>>(Tree<int>(3)));
  // extend is the map over duplicate.
  const auto sizes = C::extend([](const Tree<int>& u) { return static_cast<int>(length(u)); }, t);
  // Each label is the node count of the subtree at that place: 4 for the root, 2 for the node 2,
  // and 1 for each leaf.
  EXPECT_EQ(sizes, Tree<int>(4, {Tree<int>(2, {Tree<int>(1)}), Tree<int>(1)}));
}

TEST(Tree, DuplicateOfADeepChainNeedsNoStack) {
  Tree<int> chain(0);
  // Each step wraps the previous chain as the single child of a new root, so the root ends up as
  // 200000 above 200000 further levels. Recursion per level would need as many stack frames.
  for (int i = 1; i <= 200000; ++i) chain = Tree<int>(i, {chain});
  const auto d = Control::Cofocus::Comonad<Tree_>::duplicate(chain);
  EXPECT_EQ(d.rootLabel.rootLabel, 200000);
  EXPECT_EQ(d.subForest.head().rootLabel.rootLabel, 199999);
}

TEST(Functions, DuplicateShiftsTheArgumentOnTheLeft) {
  using C = Control::Cofocus::Comonad<Function_<std::string>>;
  const std::function<std::string(std::string)> h = [](const std::string& m) { return "<" + m + ">"; };
  // extract applies the function to the monoid's identity, so nothing stands between the brackets.
  EXPECT_EQ(C::extract(h), "<>");
  // The first argument is the shift and goes on the left, so h sees "1" joined with "2".
  EXPECT_EQ(C::duplicate(h)("1")("2"), "<12>");
  // At "a" the view g is h with "a" put before its argument, so g("x") is "<ax>" and g("y") is
  // "<ay>".
  EXPECT_EQ(C::extend([](const auto& g) { return g("x") + g("y"); }, h)("a"), "<ax><ay>");
}

TEST(Pair, CombinesEnvironmentsFirstOperandOnTheLeft) {
  using A = Control::Cofocus::ComonadApply<Pair_<std::string>>;
  const std::pair<std::string, std::function<int(int)>> f{"a", [](int x) { return x + 1; }};
  const std::pair<std::string, int> x{"b", 41};
  EXPECT_EQ(A::apply(f, x), (std::pair<std::string, int>{"ab", 42}));
  // The environments are joined even though the first value is dropped.
  EXPECT_EQ(A::then(std::pair<std::string, int>{"a", 1}, x), (std::pair<std::string, int>{"ab", 41}));
  EXPECT_EQ(A::before(std::pair<std::string, int>{"a", 1}, x), (std::pair<std::string, int>{"ab", 1}));
  using C = Control::Cofocus::Comonad<Pair_<std::string>>;
  EXPECT_EQ(C::duplicate(x), (std::pair<std::string, std::pair<std::string, int>>{"b", x}));
}

TEST(OtherTypes, ExtractAndExtendOfArgTaggedSumAndIdentityT) {
  using namespace Control::Cofocus;
  const semigroup::Arg<int, std::string> a{7, "v"};
  EXPECT_EQ(extract(a), "v");
  // The function reads the key of the whole Arg, so the new value is 7 * 2, although extract would
  // have given the string.
  EXPECT_EQ(extend([](const auto& x) { return x.key * 2; }, a).value, 14);
  // Box_<0> serves purely as the tag here; no box is built.
  EXPECT_EQ(extend([](const auto& x) { return x.unTagged + 1; }, Tagged<Box_<0>, int>{1}).unTagged, 2);

  const auto left = functor::inL<Identity_>(nonEmpty({1, 2}));
  EXPECT_EQ(coproduct([](const NonEmpty<int>& xs) { return xs.head; }, [](const Identity<int>& i) { return i.runIdentity; }, left), 1);
  // Extending a left value stays on the left, with each element replaced by the length of its
  // suffix. A -1 in the result would mean the right branch had run.
  const auto lengths = extend([](const auto& s) {
    return coproduct([](const NonEmpty<int>& xs) { return static_cast<int>(elements(xs).size()); },
                     [](const Identity<int>&) { return -1; }, s);
  }, left);
  EXPECT_EQ(elements(lengths.fromInL()), (std::vector<int>{2, 1}));
  EXPECT_EQ(extract(functor::inR<NonEmpty_>(Identity<int>{9})), 9);

  const IdentityT<NonEmpty_, int> x{nonEmpty({1, 2, 3})};
  EXPECT_EQ(elements(Trans::Class::lower(x)), (std::vector<int>{1, 2, 3}));
  const auto toIdentity = [](const NonEmpty<int>& xs) { return Identity<int>{xs.head}; };
  // cohoist applies the function to the wrapped structure and keeps the wrapper, so the list 1, 2,
  // 3 becomes an Identity of its head.
  EXPECT_EQ(Hoist::Class::cohoist(toIdentity, x).runIdentityT.runIdentity, 1);
  const auto heads = extend([](const auto& y) { return y.runIdentityT.head * 10; }, x);
  EXPECT_EQ(elements(heads.runIdentityT), (std::vector<int>{10, 20, 30}));
}

}  // namespace platform_test
}  // namespace cofocus_test
