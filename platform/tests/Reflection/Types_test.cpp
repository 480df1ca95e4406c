// Rose trees, Tagged, Arg, functor sums, IdentityT and Compose: their instances and the records
// built from the inner ones.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Containers/Tree.hpp"
#include "testing/SmallStack.hpp"

namespace interfaces_test {

// A tree from the seeds: the first labels the root, the rest are split into up to three
// subtrees, so every shape up to depth eight is met.
template <class T>
struct Sample<Tree<T>> {
  // The first seed is used up at each level and every subtree gets a strictly shorter slice, so
  // the recursion ends. Empty seeds give a single node labelled with whatever Sample<T> makes of
  // no seeds.
  static Tree<T> from(const std::vector<int>& seeds) {
    if (seeds.empty()) return Tree<T>(Sample<T>::from({}));
    std::vector<Tree<T>> children;
    const std::size_t rest = seeds.size() - 1;
    // Adding 50 keeps seeds from -50 upwards non-negative before the cast; a lower one would wrap
    // but still give a count of one to three. With no seeds left the count is zero and the node is
    // a leaf.
    const std::size_t count = rest == 0 ? 0 : static_cast<std::size_t>(seeds.front() + 50) % 3 + 1;
    for (std::size_t i = 0; i < count; ++i) {
      // The integer bounds cut the remaining seeds into adjacent slices without gap or overlap.
      // With rest 5 and count 2 they are [1, 3) and [3, 6). With rest 1 and count 3 the first two
      // slices are empty and the last is [1, 2); skipping the empty ones avoids subtrees whose
      // labels come from no seed.
      const std::size_t from = 1 + rest * i / count, to = 1 + rest * (i + 1) / count;
      if (from < to) children.push_back(Sample<Tree<T>>::from({seeds.begin() + from, seeds.begin() + to}));
    }
    return Tree<T>(Sample<T>::from({seeds.front()}), fromVector(std::move(children)));
  }
};

}  // namespace interfaces_test

namespace interfaces_test::types_test {

// A user's rose tree: a declared record holding a list of its own type.
struct Nest {
  int label;
  // Nest is still incomplete here, so List must accept an incomplete element type.
  List<Nest> inner;
};

}  // namespace interfaces_test::types_test

namespace platform {

// The specialization has to live in the namespace of the primary template and come before the
// first use of Nest's printing or hashing below.
template <>
struct Declaration<interfaces_test::types_test::Nest> {
  using Nest = interfaces_test::types_test::Nest;
  static constexpr TypeName type{"main", "Main", "Nest"};
  // The strings are the names that show prints and their order is the printing order, giving text
  // such as "Nest {label = 19999, inner = [". Each name is paired with the member pointer that
  // reads its field.
  static constexpr auto constructors =
      std::tuple{record<Nest>("Nest", field("label", &Nest::label), field("inner", &Nest::inner))};
};

}  // namespace platform

namespace interfaces_test::types_test {

using Fn = std::function<int(int)>;
using IntTree = Tree<int>;

IntTree leaf(int x) { return IntTree(x); }
IntTree node(int x, std::initializer_list<IntTree> children) { return IntTree(x, List<IntTree>(children)); }

// ---- Tree ----

RC_GTEST_PROP(TreeLaws, FunctorApplicativeMonadTraversable, ()) {
  using App = Applicative<Tree_>;
  using M = Monad<Tree_>;
  const IntTree x = any<IntTree>(), w = any<IntTree>();
  const Fn f = affine(drawInt(-3, 3), drawInt(-3, 3)), g = affine(drawInt(-3, 3), 1);
  RC_ASSERT(fmap([](int v) { return v; }, x) == x);
  RC_ASSERT(fmap([&](int v) { return g(f(v)); }, x) == fmap(g, fmap(f, x)));

  // Functions cannot be compared or drawn directly, so a tree of them is made from a tree of
  // integers: a label c becomes affine(c, 1 - c), and the drawn tree's shape is kept.
  const auto functions = [](const IntTree& shape) { return fmap([](int c) { return affine(c, 1 - c); }, shape); };
  const auto u = functions(any<IntTree>()), v = functions(any<IntTree>());
  const int y = drawInt(-50, 50);
  RC_ASSERT(App::ap(App::pure(Fn([](int a) { return a; })), w) == w);
  // Interchange: applying a tree of functions to a pure value equals applying the pure function
  // "call me with y" to that tree.
  RC_ASSERT(App::ap(u, App::pure(y)) == App::ap(App::pure(std::function<int(Fn)>([y](Fn h) { return h(y); })), u));
  using Compose = std::function<std::function<Fn(Fn)>(Fn)>;
  // Composition is curried into one-argument steps because ap supplies one argument at a time. The
  // types are spelled out since a tree needs one concrete label type, not a separate lambda type
  // per step.
  const Compose compose = [](Fn h) { return [h](Fn k) { return Fn([h, k](int a) { return h(k(a)); }); }; };
  RC_ASSERT(App::ap(App::ap(App::ap(App::pure(compose), u), v), w) == App::ap(u, App::ap(v, w)));
  // Both operands' shapes must survive even though one side's labels are dropped, so then and
  // before are held to the liftA2 that keeps the second or the first label.
  RC_ASSERT(App::then(x, w) == App::liftA2([](int, int b) { return b; }, x, w));
  RC_ASSERT(App::before(x, w) == App::liftA2([](int a, int) { return a; }, x, w));

  // Both continuations return trees with subtrees of their own, so bind has to merge new children
  // with old ones. With leaves alone, a wrong merge order would go unnoticed.
  const auto k = [](int a) { return node(a, {leaf(a + 1), leaf(a * 2)}); };
  const auto h = [](int a) { return a % 2 == 0 ? leaf(a) : node(-a, {leaf(a)}); };
  RC_ASSERT(M::bind(M::return_(y), k) == k(y));
  RC_ASSERT(M::bind(x, [](int a) { return M::return_(a); }) == x);
  RC_ASSERT(M::bind(M::bind(x, k), h) == M::bind(x, [&](int a) { return M::bind(k(a), h); }));
  // The applicative must agree with the monad: binding the function tree and mapping each function
  // over w gives the same shape and labels as ap.
  RC_ASSERT(App::ap(u, w) == M::bind(u, [&](const Fn& fn) { return fmap(fn, w); }));

  // traverse in Maybe: Just of the mapped tree, or Nothing at the first failing label
  const auto half = [](int a) { return a % 2 == 0 ? Maybe<int>(a / 2) : Maybe<int>(); };
  const Maybe<IntTree> halved = traverse(half, x);
  const List<int> labels = toList(x);
  bool allEven = true;
  for (int a : labels) allEven = allEven && a % 2 == 0;
  // The presence of a result is checked before its value, so the dereference below happens only
  // for a Just. Odd negative labels count as odd too, since -3 % 2 is -1 and not 0.
  RC_ASSERT(halved.has_value() == allEven);
  if (halved) RC_ASSERT(*halved == fmap([](int a) { return a / 2; }, x));
  RC_ASSERT(traverse([](int a) { return Identity<int>{a}; }, x) == Identity<IntTree>{x});
}

TEST(Tree, ApShapeAndChildOrder) {
  // Node f [Node g []] <*> Node 1 [Node 2 []]: root f 1, then us mapped with f, then ts applied.
  const Fn f = affine(10, 0), g = affine(100, 0);
  const Tree<Fn> functions(f, List<Tree<Fn>>{Tree<Fn>(g)});
  const IntTree arguments = node(1, {leaf(2), leaf(3)});
  // Root f turns 1 into 10 and maps the argument's children to 20 and 30. Then subtree g is
  // applied to the whole argument tree, giving 100 over 200 and 300, and is appended after them.
  EXPECT_EQ(Applicative<Tree_>::ap(functions, arguments), node(10, {leaf(20), leaf(30), node(100, {leaf(200), leaf(300)})}));
}

TEST(Tree, BindShapeAndChildOrder) {
  // Node 1 [Node 2 []] >>= k: k 1's own subtrees first, then the old subtrees bound with k.
  const auto k = [](int a) { return node(a * 10, {leaf(a)}); };
  // k(1) is 10 over the leaf 1, and binding the old child 2 gives 20 over the leaf 2. The old
  // child lands behind the new leaf.
  EXPECT_EQ(Monad<Tree_>::bind(node(1, {leaf(2)}), k), node(10, {leaf(1), node(20, {leaf(2)})}));
}

TEST(Tree, FoldsInPreorder) {
  const IntTree t = node(1, {node(2, {leaf(3), leaf(4)}), leaf(5)});
  // The parentheses around the braced list keep the preprocessor from splitting the macro's
  // arguments at its commas.
  EXPECT_EQ(toList(t), (List<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(length(t), 5);
  EXPECT_EQ(sum(t), 15);
  EXPECT_EQ(foldr([](int a, Lazy<std::string> rest) { return std::to_string(a) + rest.force(); }, std::string(), t), "12345");
  std::vector<int> visited;
  // The callback always succeeds, so nothing cuts the walk short, and the recorded labels show the
  // order in which the effects run.
  traverse([&visited](int a) { visited.push_back(a); return Maybe<int>(a); }, t);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Tree, PrintsAndReadsInRecordSyntax) {
  const IntTree t = node(1, {leaf(-2)});
  const std::string text = "Node {rootLabel = 1, subForest = [Node {rootLabel = -2, subForest = []}]}";
  EXPECT_EQ(show(t), text);
  EXPECT_EQ(read<IntTree>(text), t);
  // As a constructor argument the record is put in parentheses, while the negative label inside a
  // record field above needs none.
  EXPECT_EQ(show(Just(leaf(0))), "Just (Node {rootLabel = 0, subForest = []})");
}

TEST(Tree, OrdersLabelsInPreorderThenByShape) {
  EXPECT_LT(node(1, {leaf(5)}), node(2, {}));
  EXPECT_LT(node(1, {}), node(1, {leaf(0)}));
  EXPECT_LT(node(1, {node(2, {leaf(9)}), leaf(1)}), node(1, {node(2, {leaf(9)}), leaf(2)}));
  // The labels in preorder are 1, 2, 9 against 1, 2, 0, so the label lists alone would order these
  // the other way. The first subtrees decide before the 9 is reached: a 2 without children is less
  // than a 2 with one.
  EXPECT_LT(node(1, {node(2, {}), leaf(9)}), node(1, {node(2, {leaf(0)})}));
  EXPECT_EQ(node(1, {leaf(2), leaf(3)}), node(1, {leaf(2), leaf(3)}));
  EXPECT_NE(node(1, {leaf(2), leaf(3)}), node(1, {leaf(2)}));
  EXPECT_EQ(compare(leaf(1), leaf(1)), Ordering::EQ);
}

RC_GTEST_PROP(Tree, OrderMatchesThePreorderModel, ()) {
  // Two trees of one shape order as their preorder label lists.
  const IntTree a = any<IntTree>();
  // Mapping keeps the shape, without which the label lists would not be a valid model. The
  // remainder leaves labels from -2 to 2 unchanged, so ties can occur before the deciding label.
  const IntTree b = fmap([](int x) { return x % 3; }, a);
  const auto order = a <=> b;
  const auto model = toList(a) <=> toList(b);
  RC_ASSERT(order == model);
}

TEST(Tree, DeepChainsFreeAndCompareWithoutRecursion) {
  const int depth = 1'000'000;
  IntTree chain = leaf(0);
  // Each step wraps the chain so far as the only child of a new root. A million steps are
  // practical only if copying a tree does not copy all of its subtrees.
  for (int i = 1; i < depth; ++i) chain = IntTree(i, List<IntTree>{chain});
  IntTree copy = chain;
  EXPECT_EQ(chain, copy);
  EXPECT_EQ(length(chain), depth);
  // The second handle is let go first, so that the next assignment drops the last one and the
  // freeing really happens there.
  copy = leaf(0);
  chain = leaf(1);  // frees the whole chain
  EXPECT_EQ(chain.rootLabel, 1);
}

// Every walk over a tree takes no stack frame per level: on a small stack a chain of single
// children prints, hashes, forces, maps, combines, binds and traverses; a user's declared
// recursive record prints, hashes, forces and frees.
TEST(Tree, DeepChainsWalkOnASmallStack) {
  testing_support::runOnSmallStack([] {
    constexpr int depth = 20'000;
    IntTree chain = leaf(0);
    for (int i = 1; i < depth; ++i) chain = IntTree(i, List<IntTree>{chain});
    const std::string text = show(chain);
    EXPECT_TRUE(text.starts_with("Node {rootLabel = 19999, subForest = [Node {rootLabel = 19998, "));
    // The text must end with the innermost node followed by one "]}" for each of the 19,999 nodes
    // around it.
    std::string innermost = "Node {rootLabel = 0, subForest = []}";
    for (int i = 1; i < depth; ++i) innermost += "]}";
    EXPECT_TRUE(text.ends_with(innermost));
    EXPECT_EQ(text.size(), show(fmap([](int x) { return x; }, chain)).size());
    // Mapping the identity builds a second chain with equal labels, so the hash has to come from
    // the contents.
    EXPECT_EQ(hash(chain), hash(fmap([](int x) { return x; }, chain)));
    EXPECT_NE(hash(chain), hash(fmap([](int x) { return x + 1; }, chain)));
    rnf(chain);
    // Adding one to each of the 20,000 labels raises the sum by depth. The labels 0 to 19,999 add
    // up to 199,990,000, so even the doubled sum below fits a 32-bit int.
    EXPECT_EQ(sum(fmap([](int x) { return x + 1; }, chain)), sum(chain) + depth);
    EXPECT_EQ(sum(liftA2([](int x, int y) { return x * y; }, chain, leaf(2))), 2 * sum(chain));
    // Every label is replaced by a node with one leaf, which doubles the count to 40,000.
    EXPECT_EQ(length(Monad<Tree_>::bind(chain, [](int x) { return node(x, {leaf(x)}); })), 2 * depth);
    EXPECT_EQ(traverse([](int x) { return Maybe<int>(x); }, chain), Maybe<IntTree>(chain));

    Nest nest{0, {}};
    // The nested record goes out of scope at the end of this lambda, so its destruction also runs
    // on the small stack.
    for (int i = 1; i < depth; ++i) nest = Nest{i, List<Nest>{nest}};
    EXPECT_TRUE(show(nest).starts_with("Nest {label = 19999, inner = [Nest {label = 19998, "));
    EXPECT_EQ(hash(nest), hash(Nest{nest.label, nest.inner}));
    rnf(nest);
  });
}

// ---- Tagged ----

struct Phantom {};

TEST(Tagged, WrapsWithoutLookingAtItsTag) {
  using T = Tagged<Phantom, int>;
  EXPECT_EQ(fmap(affine(2, 0), T{4}), T{8});
  EXPECT_EQ(Applicative<Tagged_<Phantom>>::pure(3), T{3});
  EXPECT_EQ(platform::bind(T{3}, [](int x) { return T{x + 1}; }), T{4});
  EXPECT_EQ(sum(T{5}), 5);
  EXPECT_EQ(traverse([](int x) { return Maybe<int>(x); }, T{5}), Maybe<T>(T{5}));
  EXPECT_EQ(show(T{-3}), "Tagged (-3)");
  EXPECT_EQ(read<T>("Tagged 7"), T{7});
  EXPECT_LT(T{1}, T{2});
  // The wrapper adds nothing to the hash: a tagged 5 hashes as a plain 5 under the same salt.
  EXPECT_EQ(hashWithSalt(1, T{5}), hashWithSalt(1, 5));
}

// ---- Arg ----

TEST(Arg, EqualAndOrderedByTheKeyAlone) {
  using A = semigroup::Arg<int, std::string>;
  EXPECT_EQ((A{1, "x"}), (A{1, "y"}));
  EXPECT_LT((A{1, "z"}), (A{2, "a"}));
  EXPECT_EQ(compare(A{3, "a"}, A{3, "b"}), Ordering::EQ);
  // On equal keys both max and min return their first argument. The values tell which one came
  // back, since comparing the results would call them equal.
  EXPECT_EQ(Ord<A>::max(A{3, "first"}, A{3, "second"}).value, "first");
  EXPECT_EQ(Ord<A>::min(A{3, "first"}, A{3, "second"}).value, "first");
  EXPECT_EQ(Ord<A>::max(A{3, "low"}, A{4, "high"}).value, "high");
  EXPECT_EQ(fmap([](const std::string& s) { return s.size(); }, A{1, "abc"}).value, 3u);
  EXPECT_EQ(show(A{-1, "v"}), "Arg (-1) \"v\"");
  const A back = read<A>("Arg 2 \"w\"");
  // Key and value are checked apart because equality ignores the value and would accept a wrong
  // one.
  EXPECT_EQ(back.key, 2);
  EXPECT_EQ(back.value, "w");
}

// ---- functor Sum ----

TEST(FunctorSum, RecordsUseTheSideItHolds) {
  using S = functor::Sum<Maybe_, List_, int>;
  // The template argument names the side that is absent, which the wrapped value cannot supply.
  const S left = functor::inL<List_>(Maybe<int>(3));
  const S right = functor::inR<Maybe_>(List<int>{1, 2});
  EXPECT_EQ(fmap(affine(2, 0), left), functor::inL<List_>(Maybe<int>(6)));
  EXPECT_EQ(fmap(affine(2, 0), right), functor::inR<Maybe_>(List<int>{2, 4}));
  EXPECT_EQ(sum(right), 3);
  EXPECT_EQ(length(left), 1);
  EXPECT_EQ(traverse([](int x) { return Maybe<int>(x); }, right), Maybe<S>(right));
  // A left value sorts before a right one here, although the two hold different containers.
  EXPECT_LT(left, right);
  EXPECT_EQ(show(left), "InL (Just 3)");
  EXPECT_EQ(show(right), "InR [1,2]");
  EXPECT_EQ(read<S>("InR [1,2]"), right);
}

// A sum of functions does not compare, and says so to a concept instead of failing to compile,
// so a list of such sums can be walked with a range-for (which asks whether elements compare).
TEST(FunctorSum, ComparesOnlyWhenItsContentDoes) {
  using Functions = functor::Sum<Identity_, Maybe_, std::function<int(int)>>;
  static_assert(!std::equality_comparable<Functions>);
  static_assert(!std::three_way_comparable<Functions>);
  static_assert(std::equality_comparable<functor::Sum<Maybe_, List_, int>>);
  static_assert(std::totally_ordered<functor::Sum<Maybe_, List_, int>>);
  const List<Functions> sums{functor::inR<Identity_>(Maybe<std::function<int(int)>>([](int x) { return x + 1; }))};
  int applied = 0;
  // fromInR gives the Maybe, the star takes the function out of it, and calling it with 1 gives 2.
  for (const Functions& s : sums) applied += (*s.fromInR())(1);
  EXPECT_EQ(applied, 2);
}

// ---- IdentityT and Compose: the inner records' results ----

RC_GTEST_PROP(IdentityT, ResultsAreTheInnerRecords, ()) {
  using T = IdentityT<List_, int>;
  const auto xs = any<List<int>>(), ys = any<List<int>>();
  const Fn f = affine(drawInt(-3, 3), 1);
  // The function is not symmetric, so swapped operands would show: 1 and 2 give -3, but 2 and 1
  // give 0.
  const auto combine = [](int a, int b) { return a - 2 * b; };
  RC_ASSERT(fmap(f, T{xs}).runIdentityT == fmap(f, xs));
  RC_ASSERT((Applicative<IdentityT_<List_>>::liftA2(combine, T{xs}, T{ys}).runIdentityT ==
             Applicative<List_>::liftA2(combine, xs, ys)));
  RC_ASSERT(Applicative<IdentityT_<List_>>::pure(4).runIdentityT == Applicative<List_>::pure(4));
  RC_ASSERT(toList(T{xs}) == xs);
  RC_ASSERT(sum(T{xs}) == sum(xs));
  // Labels of 40 and above fail, so depending on the draw the traversal yields a list or Nothing,
  // and the wrapper must match the inner list in both cases.
  const auto small = [](int a) { return a < 40 ? Maybe<int>(a) : Maybe<int>(); };
  const Maybe<T> traversed = traverse(small, T{xs});
  const Maybe<List<int>> inner = traverse(small, xs);
  RC_ASSERT(traversed.has_value() == inner.has_value());
  if (inner) RC_ASSERT(traversed->runIdentityT == *inner);
}

RC_GTEST_PROP(Compose, ResultsAreTheInnerRecords, ()) {
  using C = Compose<List_, Maybe_, int>;
  const auto nested = any<List<Maybe<int>>>();
  const Fn f = affine(drawInt(-3, 3), 1);
  RC_ASSERT(fmap(f, C{nested}).getCompose == fmap([&](const Maybe<int>& m) { return fmap(f, m); }, nested));
  int total = 0;
  // A Nothing holds no element and adds 0, which is what folding through both layers must give.
  for (const Maybe<int>& m : nested) total += m.value_or(0);
  RC_ASSERT(sum(C{nested}) == total);
  RC_ASSERT(foldr([](int a, Lazy<int> rest) { return a + rest.force(); }, 0, C{nested}) == total);
  const auto other = any<List<Maybe<int>>>();
  const auto combine = [](int a, int b) { return a * 3 - b; };
  // This combines two Maybe values and yields Nothing if either is Nothing. Lifting it over the
  // lists is the two-layer result that the composed liftA2 has to reproduce.
  const auto inner = [&](const Maybe<int>& a, const Maybe<int>& b) { return Applicative<Maybe_>::liftA2(combine, a, b); };
  using ComposeApp = Applicative<Compose_<List_, Maybe_>>;
  RC_ASSERT((ComposeApp::liftA2(combine, C{nested}, C{other}).getCompose == Applicative<List_>::liftA2(inner, nested, other)));
}

TEST(Compose, TraversesInnerInsideOuterAndPrints) {
  using C = Compose<List_, Maybe_, int>;
  const C x{List<Maybe<int>>{Maybe<int>(1), Maybe<int>(), Maybe<int>(3)}};
  // The failure carries the offending number as text, so the result shows which element stopped
  // the traversal.
  const auto positive = [](int a) { return a > 0 ? Either<std::string, int>::right(a) : Either<std::string, int>::left(std::to_string(a)); };
  EXPECT_EQ(traverse(positive, x), (Either<std::string, C>::right(x)));
  const C y{List<Maybe<int>>{Maybe<int>(1), Maybe<int>(-2), Maybe<int>(-3)}};
  // Both -2 and -3 fail, and the Left of the earlier one is kept. In x above, the Nothing has no
  // element to test and passes through unchanged.
  EXPECT_EQ(traverse(positive, y), (Either<std::string, C>::left("-2")));
  EXPECT_EQ(show(x), "Compose [Just 1,Nothing,Just 3]");
  EXPECT_EQ(read<C>("Compose [Just 1,Nothing,Just 3]"), x);
  EXPECT_EQ(show(IdentityT<Maybe_, int>{Maybe<int>(2)}), "IdentityT (Just 2)");
}

}  // namespace interfaces_test::types_test
