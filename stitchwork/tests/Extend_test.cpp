// Extend: the laws as properties over lists, NonEmpty, Tree, Maybe, Either and functions from a
// list semigroup; each family's telling cases; endless lists; the comonad transformers.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Stitchwork/Functor/Extend.hpp"
#include "Support.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Functors/Tagged.hpp"

namespace stitchwork_test::extend_test {

// data Holder a = Holder { held :: [a] }
template <class A>
struct Holder {
  platform::List<A> held;
  // Comparing vectors of Holder in the generic test relies on this equality, which compares the
  // held lists.
  friend bool operator==(const Holder&, const Holder&) = default;
};
struct Holder_ {
  template <class A>
  using apply = Holder<A>;
};

}  // namespace stitchwork_test::extend_test

// Leads from Holder<A> back to Holder_, the tag under which the generic functions are asked for
// this type.
template <class A>
struct platform::TagOfImpl<stitchwork_test::extend_test::Holder<A>> {
  using type = stitchwork_test::extend_test::Holder_;
};

// Gives the reflection layer the constructor and its single field by member pointer. Without a
// description to go by, gextended and gduplicated could not take a Holder apart and rebuild it.
template <class A>
struct platform::Declaration<stitchwork_test::extend_test::Holder<A>> {
  static constexpr TypeName type{"demo", "Demo.Holder", "Holder"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  static constexpr auto constructors =
      std::tuple{record<stitchwork_test::extend_test::Holder<A>>("Holder", field("held", &stitchwork_test::extend_test::Holder<A>::held))};
};

namespace stitchwork_test::extend_test {

namespace X = Stitchwork::Functor::Extend;
using platform::Either;
using platform::Int;
using platform::List;
using platform::Maybe;
using platform::NonEmpty;
using platform::Tree;

// Two different readings of a whole structure, kept small by a modulus.
const auto weighted = [](const auto& w) {
  // Depends on the order as well as the values. For {1, 2}: 7 * 31 + 1 = 218, then 218 * 31 + 2 =
  // 6760; for {2} alone it is 219. The remainder keeps h below 1000003 in size, so the next
  // product stays small.
  Int h = 7;
  for (Int x : platform::toVector(platform::toList(w))) h = (h * 31 + x) % 1000003;
  return h;
};
const auto lengthAndFirst = [](const auto& w) {
  const auto xs = platform::toVector(platform::toList(w));
  // Combines the length with the first element: {1, 2} gives 2 * 1000 + 1 = 2001. An empty
  // structure has no front to read and gives -1.
  return static_cast<Int>(xs.size()) * 1000 + (xs.empty() ? -1 : xs.front());
};

// extended f . extended g = extended (f . extended g); duplicated is extended of the identity;
// extended f is f mapped over duplicated; duplicated . duplicated = extended duplicated.
template <class Tag, class WA>
void checkExtendLaws(const WA& w) {
  using E = X::Extend<Tag>;
  // Extends x by the second reading and then weighs the result, which makes it one function of a
  // whole structure, as the right side of the first law needs.
  const auto afterG = [](const auto& x) { return weighted(E::extended(lengthAndFirst, x)); };
  // For the list {1, 2} the inner step gives {2001, 1002}, and the outer one weighs the suffixes
  // of that. The right side reaches the same numbers by doing both steps for each suffix.
  RC_ASSERT(E::extended(weighted, E::extended(lengthAndFirst, w)) == E::extended(afterG, w));
  RC_ASSERT(E::duplicated(w) == E::extended([](const WA& x) { return x; }, w));
  RC_ASSERT(E::extended(weighted, w) == platform::Functor<Tag>::fmap(weighted, E::duplicated(w)));
  RC_ASSERT(E::duplicated(E::duplicated(w)) == E::extended([](const WA& x) { return E::duplicated(x); }, w));
}

// The size bound keeps lists to at most 6 elements, since the laws duplicate them twice. The upper
// end of inRange is excluded, so elements run from -20 to 20; the empty list can be drawn.
List<Int> drawList() { return listOf(*rc::gen::resize(6, rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-20, 21)))); }

NonEmpty<Int> drawNonEmpty() {
  const List<Int> rest = drawList();
  // The head is drawn apart from the rest, so the structure has an element even when the rest is
  // empty.
  return {*rc::gen::inRange<Int>(-20, 21), rest};
}

// A tree of up to 7 nodes, each node's parent drawn among the earlier ones.
Tree<Int> drawTree() {
  // nonEmpty guarantees labels[0], which becomes the root.
  const auto labels = *rc::gen::resize(7, rc::gen::nonEmpty(rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-20, 21))));
  std::vector<std::size_t> parent(labels.size(), 0);
  // The range excludes i, so a parent comes before its child and no cycle can arise. Node 1 can
  // only hang under the root.
  for (std::size_t i = 1; i < labels.size(); ++i) parent[i] = *rc::gen::inRange<std::size_t>(0, i);
  std::vector<List<Tree<Int>>> forests(labels.size());
  // Runs from the last node down to 1, because children have larger indices than their parent:
  // when node i is copied into its parent's forest, its own forest is complete. cons puts each
  // child in front, leaving siblings in rising order. With a single label the loop does not run.
  for (std::size_t i = labels.size(); i-- > 1;) forests[parent[i]] = List<Tree<Int>>::cons(Tree<Int>(labels[i], forests[i]), forests[parent[i]]);
  return Tree<Int>(labels[0], forests[0]);
}

RC_GTEST_PROP(ExtendLaws, Lists, ()) { checkExtendLaws<platform::List_>(drawList()); }
RC_GTEST_PROP(ExtendLaws, NonEmpty, ()) { checkExtendLaws<platform::NonEmpty_>(drawNonEmpty()); }
RC_GTEST_PROP(ExtendLaws, Trees, ()) { checkExtendLaws<platform::Tree_>(drawTree()); }

RC_GTEST_PROP(ExtendLaws, MaybeAndEither, ()) {
  const Int x = *rc::gen::inRange<Int>(-20, 21);
  // Draws either the empty or the filled case, so both are checked against the same laws.
  checkExtendLaws<platform::Maybe_>(*rc::gen::element(Maybe<Int>(), Maybe<Int>(x)));
  using E = Either<std::string, Int>;
  checkExtendLaws<platform::Either_<std::string>>(*rc::gen::element(E(platform::Left(std::string("no"))), E(platform::Right(x))));
}

// Functions from lists under concatenation, compared at drawn arguments.
RC_GTEST_PROP(ExtendLaws, FunctionsFromAListSemigroup, ()) {
  using M = List<Int>;
  using Fn = std::function<Int(M)>;
  using E = X::Extend<platform::Function_<M>>;
  const Int a = *rc::gen::inRange<Int>(-5, 6);
  const Int b = *rc::gen::inRange<Int>(-5, 6);
  // Reads the argument by content and by length, with drawn factors. Since weighted depends on
  // order, appending two lists the wrong way round would generally show.
  const Fn w = [a, b](const M& m) { return weighted(m) * a + static_cast<Int>(platform::toVector(m).size()) * b; };
  // Probes its function at two arguments, the list {1} and the empty list M(), so it depends on
  // more than one point of it.
  const auto g = [](const Fn& h) { return h(listOf<Int>({1})) - 2 * h(M()); };
  const auto f = [](const std::function<Int(M)>& h) { return h(listOf<Int>({2, 3})) + h(listOf<Int>({4})); };
  const M p = drawList();
  const M q = drawList();

  const auto afterG = [f, g](const Fn& x) { return f(E::extended(g, x)); };
  // Functions have no equality, so both sides are applied to the drawn p and their results
  // compared.
  RC_ASSERT(E::extended(f, E::extended(g, w))(p) == E::extended(afterG, w)(p));
  // The first argument goes in front: duplicated at p and then q reads w at p followed by q.
  RC_ASSERT(E::duplicated(w)(p)(q) == w(platform::Semigroup<M>::append(p, q)));
  RC_ASSERT(E::extended(g, w)(p) == g(E::duplicated(w)(p)));
  const M r = drawList();
  // Both sides come down to w at p, q and r joined. They differ in which two are appended first,
  // so the law rests on append being associative.
  RC_ASSERT(E::duplicated(E::duplicated(w))(p)(q)(r) ==
            E::extended([](const Fn& x) { return E::duplicated(x); }, w)(p)(q)(r));
}

TEST(ListExtend, SuffixesAreTheArgumentsOwnTailsOnePerDemand) {
  const List<Int> xs = listOf<Int>({1, 2, 3});
  const List<List<Int>> suffixes = X::duplicated(xs);
  EXPECT_EQ(platform::toVector(suffixes), (std::vector<List<Int>>{listOf<Int>({1, 2, 3}), listOf<Int>({2, 3}), listOf<Int>({3})}));
  // Shared, not copied: the i-th suffix starts at the i-th cell of xs.
  EXPECT_TRUE(suffixes.head().begin() == xs.begin());
  // Compares iterators rather than contents: equal elements in a copied list would not satisfy
  // this.
  EXPECT_TRUE(suffixes.tail().head().begin() == xs.tail().begin());
  EXPECT_TRUE(suffixes.tail().tail().head().begin() == xs.tail().tail().begin());
  // There is one suffix for each cell, so the empty list gives no suffixes at all rather than a
  // list holding the empty one.
  EXPECT_TRUE(X::duplicated(List<Int>()).null());
  EXPECT_TRUE(X::extended(weighted, List<Int>()).null());
  EXPECT_EQ(platform::toVector(X::duplicated(listOf<Int>({5}))), (std::vector<List<Int>>{listOf<Int>({5})}));

  // An endless list: each result is made when its cell is demanded.
  const List<Int> naturals = platform::iterate([](Int n) { return n + 1; }, Int{0});
  // Reads two elements of each suffix: 0 * 10 + 1 = 1, 1 * 10 + 2 = 12, 2 * 10 + 3 = 23. If
  // results were made up front, this line would not return.
  const auto firstTwo = X::extended([](const List<Int>& s) { return s.head() * 10 + s.tail().head(); }, naturals);
  // take has to come before toVector, which would otherwise walk the endless list.
  EXPECT_EQ(platform::toVector(platform::take(3, firstTwo)), (std::vector<Int>{1, 12, 23}));
  const NonEmpty<Int> endless{0, platform::iterate([](Int n) { return n + 1; }, Int{1})};
  const auto heads = X::extended([](const NonEmpty<Int>& s) { return s.head; }, endless);
  EXPECT_EQ(heads.head, 0);
  EXPECT_EQ(platform::toVector(platform::take(3, heads.tail)), (std::vector<Int>{1, 2, 3}));
}

TEST(ContainerExtend, NonEmptySeqTreeMaybeEitherPairs) {
  const NonEmpty<Int> one{4, List<Int>()};
  const NonEmpty<NonEmpty<Int>> dup = X::duplicated(one);
  // The only suffix of a one-element NonEmpty is the structure itself, so it becomes the head and
  // nothing follows.
  EXPECT_EQ(dup.head, one);
  EXPECT_TRUE(dup.tail.null());

  const auto seq = platform::seq::fromList(listOf<Int>({1, 2, 3}));
  const auto seqs = X::duplicated(seq);
  ASSERT_EQ(seqs.length(), 3);
  // Position 1 holds the sequence from its second element on, {2, 3}.
  EXPECT_EQ(platform::toVector(platform::toList(platform::seq::index(seqs, 1))), (std::vector<Int>{2, 3}));
  EXPECT_EQ(X::duplicated(platform::Seq<Int>()).length(), 0);

  const Tree<Int> leafA(2, List<Tree<Int>>());
  const Tree<Int> leafB(3, List<Tree<Int>>());
  const Tree<Int> tree(1, listOf<Tree<Int>>({leafA, leafB}));
  // Each label is replaced by the whole subtree rooted there, while the shape stays the same.
  const Tree<Tree<Int>> subtrees = X::duplicated(tree);
  EXPECT_EQ(subtrees.rootLabel, tree);
  EXPECT_EQ(platform::toVector(subtrees.subForest),
            (std::vector<Tree<Tree<Int>>>{Tree<Tree<Int>>(leafA, List<Tree<Tree<Int>>>()), Tree<Tree<Int>>(leafB, List<Tree<Tree<Int>>>())}));

  int calls = 0;
  // Would return 1 on its first call, so a use on an empty case would change both the count and
  // the result.
  const auto counted = [&calls](const auto&) { return ++calls; };
  // The element type turns from Int to int because it follows the function's result, although the
  // function is not called.
  EXPECT_EQ(X::extended(counted, Maybe<Int>()), Maybe<int>());
  using E = Either<std::string, Int>;
  EXPECT_EQ(X::extended(counted, E(platform::Left(std::string("kept")))), (Either<std::string, int>(platform::Left(std::string("kept")))));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(X::duplicated(Maybe<Int>(3)), Maybe<Maybe<Int>>(Maybe<Int>(3)));
  EXPECT_EQ(X::duplicated(E(platform::Right(Int{3}))), (Either<std::string, E>(platform::Right(E(platform::Right(Int{3}))))));

  const std::pair<std::string, Int> p{"e", 5};
  EXPECT_EQ(X::duplicated(p), (std::pair<std::string, std::pair<std::string, Int>>{"e", p}));
  // The function sees the whole pair: the length of "e" is 1, and 1 + 5 = 6. The first half is
  // carried over unchanged.
  EXPECT_EQ(X::extended([](const std::pair<std::string, Int>& q) { return q.first.size() + static_cast<std::size_t>(q.second); }, p),
            (std::pair<std::string, std::size_t>{"e", 6}));
}

TEST(WrapperExtend, WrappedOnceMoreOrKept) {
  const platform::Identity<Int> i{3};
  EXPECT_EQ(X::duplicated(i).runIdentity, i);
  EXPECT_EQ(X::extended([](const platform::Identity<Int>& x) { return x.runIdentity * 2; }, i).runIdentity, 6);
  EXPECT_EQ(X::duplicated(platform::Sum<Int>{4}).getSum.getSum, 4);
  const platform::Tagged<std::string, Int> tagged{5};
  EXPECT_EQ(X::duplicated(tagged).unTagged.unTagged, 5);
  EXPECT_EQ(X::extended([](const auto&) { return 1; }, platform::Proxy<Int>{}), platform::Proxy<int>{});

  int calls = 0;
  const auto counted = [&calls](const auto&) { return ++calls; };
  using K = platform::K1<platform::RecursionMark, std::string, Int>;
  // K1 holds a constant and no element of the last type, so "c" is kept and only the type changes.
  EXPECT_EQ(X::extended(counted, K{"c"}).unK1, "c");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(X::duplicated(platform::U1<Int>{}), platform::U1<platform::U1<Int>>{});
  EXPECT_EQ(X::duplicated(platform::Par1<Int>{7}).unPar1.unPar1, 7);
  // No V1 value exists; the record still has both methods at their types.
  static_assert(std::is_same_v<decltype(X::duplicated(std::declval<const platform::V1<Int>&>())), platform::V1<platform::V1<Int>>>);

  // Through the wrapped record: a Rec1 of a list sees the list's suffixes, each rewrapped.
  using R = platform::Rec1<platform::List_, Int>;
  const auto rewrapped = X::duplicated(R{listOf<Int>({1, 2})}).unRec1;
  // The list inside has two suffixes, {1, 2} and {2}; each is wrapped in Rec1 again because the
  // function expects the wrapper, not the bare list.
  EXPECT_EQ(platform::toVector(rewrapped), (std::vector<R>{R{listOf<Int>({1, 2})}, R{listOf<Int>({2})}}));
  using IT = platform::IdentityT<platform::List_, Int>;
  EXPECT_EQ(platform::toVector(X::extended([](const IT& x) { return weighted(x.runIdentityT); }, IT{listOf<Int>({1, 2})}).runIdentityT),
            (std::vector<Int>{weighted(listOf<Int>({1, 2})), weighted(listOf<Int>({2}))}));
  using A = platform::Alt<platform::Maybe_, Int>;
  EXPECT_EQ(X::duplicated(A{Maybe<Int>(1)}).getAlt, Maybe<A>(A{Maybe<Int>(1)}));
}

// Taken over through the representation (M1 over Rec1 of lists): the list's suffixes, rewrapped.
TEST(GenericExtend, ThroughTheRepresentationsRecords) {
  using H = Holder<Int>;
  const H h{listOf<Int>({1, 2})};
  EXPECT_EQ(platform::toVector(X::gduplicated<Holder_>(h).held), (std::vector<H>{h, H{listOf<Int>({2})}}));
  // The function takes a whole Holder, so each suffix is rebuilt into one before it is weighed,
  // giving 6760 and 219.
  EXPECT_EQ(platform::toVector(X::gextended<Holder_>([](const H& x) { return weighted(x.held); }, h).held),
            (std::vector<Int>{weighted(listOf<Int>({1, 2})), weighted(listOf<Int>({2}))}));
}

TEST(SumExtend, EachSideExtendsInItsOwnRecordAndIsPutBack) {
  using S = platform::functor::Sum<platform::List_, platform::Maybe_, Int>;
  const S left = platform::functor::inL<platform::Maybe_>(listOf<Int>({1, 2}));
  // The function must accept the whole sum, so it handles both sides; a -1 in the result would
  // mean a suffix had been put back on the wrong side.
  const auto seen = X::extended([](const S& s) { return s.isInL() ? weighted(s.fromInL()) : -1; }, left);
  ASSERT_TRUE(seen.isInL());
  EXPECT_EQ(platform::toVector(seen.fromInL()), (std::vector<Int>{weighted(listOf<Int>({1, 2})), weighted(listOf<Int>({2}))}));
  const S right = platform::functor::inR<platform::List_>(Maybe<Int>(5));
  const auto dup = X::duplicated(right);
  ASSERT_FALSE(dup.isInL());
  // The Maybe now holds the complete sum, injection included, and not just the 5 from inside it.
  EXPECT_EQ(dup.fromInR(), Maybe<S>(right));

  using G = platform::Sum1<platform::Par1_, platform::U1_, Int>;
  const G g = platform::L1(platform::Par1<Int>{3});
  // The left side is wrapped as L1 again before the function sees it: 3 * 2 = 6. The 0 for the
  // other side would expose a wrong injection.
  const auto extendedG = X::extended([](const G& x) { return x.isL1() ? x.fromL1().unPar1 * 2 : 0; }, g);
  ASSERT_TRUE(extendedG.isL1());
  EXPECT_EQ(extendedG.fromL1().unPar1, 6);
}

TEST(ComonadTransformerExtend, EnvironmentsPositionsAndTraces) {
  using Control::Cofocus::Trans::Env::EnvT;
  using Env = EnvT<std::string, platform::List_, Int>;
  const Env x{"env", listOf<Int>({1, 2, 3})};
  const auto dup = X::duplicated(x);
  EXPECT_EQ(dup.environment, "env");
  const auto parts = platform::toVector(dup.lowered);
  ASSERT_EQ(parts.size(), 3u);
  // The environment is handed to every part along with its suffix, so part 1 has "env" and {2, 3}.
  EXPECT_EQ(parts[1].environment, "env");
  EXPECT_EQ(platform::toVector(parts[1].lowered), (std::vector<Int>{2, 3}));
  const auto sizes = X::extended([](const Env& e) { return static_cast<Int>(e.environment.size()) * 100 + weighted(e.lowered) % 100; }, x);
  EXPECT_EQ(platform::toVector(sizes.lowered).size(), 3u);
  // The last suffix is {3}: "env" adds 3 * 100, and weighted gives 7 * 31 + 3 = 220, whose
  // remainder is 20, so 320 is expected.
  EXPECT_EQ(platform::toVector(sizes.lowered)[2], 300 + weighted(listOf<Int>({3})) % 100);

  using Control::Cofocus::Trans::Store::StoreT;
  using Store = StoreT<Int, platform::Identity_, Int>;
  const Store store{platform::Identity<std::function<Int(Int)>>{[](Int s) { return s * s; }}, 3};
  const auto stores = X::duplicated(store);
  EXPECT_EQ(stores.position, 3);
  // The duplicated accessor answers a position with a whole store placed there. The outer position
  // stays 3, and the store found at 5 still squares: 4 gives 16.
  const Store moved = stores.accessor.runIdentity(5);
  EXPECT_EQ(moved.position, 5);
  EXPECT_EQ(moved.accessor.runIdentity(4), 16);
  const auto peeks = X::extended([](const Store& s) { return s.accessor.runIdentity(s.position + 1); }, store);
  // At position 2 the function looks one further, so it squares 3. The starting position 3 plays
  // no part here.
  EXPECT_EQ(peeks.accessor.runIdentity(2), 9);

  // Traces: at m1 the part whose function at m2 reads the argument at m1 followed by m2.
  using M = List<Int>;
  using Tr = Control::Cofocus::Trans::Traced::TracedT_<M, platform::Identity_>;
  const platform::Identity<std::function<Int(M)>> traced{[](const M& m) { return weighted(m); }};
  // The tag is given explicitly because the value's type is just an Identity holding a function,
  // and that alone does not say that it is meant as a traced one.
  const auto dupT = X::duplicated<Tr>(traced);
  const M m1 = listOf<Int>({1, 2});
  const M m2 = listOf<Int>({3});
  EXPECT_EQ(dupT.runIdentity(m1).runIdentity(m2), weighted(listOf<Int>({1, 2, 3})));
  const auto extendedT = X::extended<Tr>([m2](const platform::Identity<std::function<Int(M)>>& t) { return t.runIdentity(m2) + 1; }, traced);
  // At m1 the function receives the rest of the trace and asks it for m2, which reads {1, 2}
  // followed by {3}; the added 1 shows that the function was applied.
  EXPECT_EQ(extendedT.runIdentity(m1), weighted(listOf<Int>({1, 2, 3})) + 1);
}

}  // namespace stitchwork_test::extend_test
