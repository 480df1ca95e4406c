// Apply records of the functor combinators (Backwards, Reverse, Lift, Compose, the functor
// Product) and Bind of the functor Product: effect order through a recording functor, the
// combinations over lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Recording.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Support.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Functors/Lift.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Functors/Reverse.hpp"

namespace stitchwork_test::combinators_test {

namespace C = Stitchwork::Functor::Bind::Class;
using platform::List;
using platform::Maybe;

using IntFn = std::function<int(int)>;

// Each function records its own name and the value it met, so the order of the results tells
// which operand varies slowest.
List<std::function<std::string(int)>> namedFunctions() {
  // The element type is written out because two different lambdas share no common type. Each
  // result holds the function's name and its argument, such as "f1 2", so a list of results shows
  // the nesting of the two loops.
  return listOf(std::vector<std::function<std::string(int)>>{[](int x) { return "f1 " + std::to_string(x); },
                                                              [](int x) { return "f2 " + std::to_string(x); }});
}

// Rec_<2> logs every slot under its own name, so a record that reached f's `then`, `before` or
// `liftF2` would show it.
using R2 = Rec_<2>;

// The log is the evidence for effect order and the value is the evidence for argument order. The
// two are checked separately because Backwards turns round only the first: r's entries come before
// l's, yet the results still combine as (l, r).
TEST(BackwardsApply, RunsTheRightOperandFirstAndCombinesInNormalOrder) {
  using B = platform::Backwards<R2, int>;
  const platform::Backwards<R2, IntFn> ff{Rec<IntFn>{[](int x) { return x * 10; }, {"f"}}};
  const B l{Rec<int>{1, {"l"}}};
  const B r{Rec<int>{2, {"r"}}};

  // The value operand leads the log. It is mapped once, so that each value waits for a function,
  // and then meets f through the wrapped `ap`, giving 2 * 10 = 20.
  const auto applied = C::ap(ff, r);
  EXPECT_EQ(applied.forwards.value, 20);
  EXPECT_EQ(applied.forwards.log, (Log{"r", "fmap", "f", "ap"}));

  // There is one fmap for each operand: l is mapped to prepare the combination, and r is mapped by
  // the turned-round `ap`. A "then" entry would mean that the wrapped functor's own record had
  // been used, with its own order.
  const auto kept = C::then(l, r);
  EXPECT_EQ(kept.forwards.value, 2);
  EXPECT_EQ(kept.forwards.log, (Log{"r", "fmap", "l", "fmap", "ap"}));

  // The log is the same as for `then`, since only the combining function differs. Dropping r's
  // value does not drop r's effect.
  const auto first = C::before(l, r);
  EXPECT_EQ(first.forwards.value, 1);
  EXPECT_EQ(first.forwards.log, (Log{"r", "fmap", "l", "fmap", "ap"}));

  // Values stay in argument order, so the pair is (1, 2) and not (2, 1), even though r ran first.
  const auto both = C::liftF2(pairUp, l, r);
  EXPECT_EQ(both.forwards.value, (std::pair{1, 2}));
  EXPECT_EQ(both.forwards.log, (Log{"r", "fmap", "l", "fmap", "ap"}));
}

// Lists make the effect order visible as loop nesting: the operand that runs first becomes the
// outer loop.
TEST(BackwardsApply, OverListsTheValueOperandVariesSlowest) {
  using platform::Backwards;
  const Backwards<platform::List_, std::function<std::string(int)>> ff{namedFunctions()};
  const Backwards<platform::List_, int> fa{listOf(std::vector<int>{1, 2})};
  // Value 1 meets both functions before value 2 is taken. An `ap` in plain list order would give
  // "f1 1", "f1 2" first.
  EXPECT_EQ(platform::toVector(C::ap(ff, fa).forwards), (std::vector<std::string>{"f1 1", "f2 1", "f1 2", "f2 2"}));
  const Backwards<platform::List_, int> l{listOf(std::vector<int>{1, 2})};
  const Backwards<platform::List_, int> r{listOf(std::vector<int>{10, 20})};
  // r is the outer loop, so 10 is paired with 1 and 2 before 20 appears, while l's element stays
  // first in each pair.
  EXPECT_EQ(platform::toVector(C::liftF2(pairUp, l, r).forwards),
            (std::vector<std::pair<int, int>>{{1, 10}, {2, 10}, {1, 20}, {2, 20}}));
  // l adds only its length here: each element of r appears twice in a row, once for each of l's
  // two elements.
  EXPECT_EQ(platform::toVector(C::then(l, r).forwards), (std::vector<int>{10, 10, 20, 20}));
  // The whole of l is repeated once for each element of r, the mirror image of the result for
  // `then`.
  EXPECT_EQ(platform::toVector(C::before(l, r).forwards), (std::vector<int>{1, 2, 1, 2}));
}

// The inputs match those of the Backwards test, but here the left operand must stay outermost.
// Only one fmap is logged, because no operand has to be turned round before the wrapped `ap`.
TEST(ReverseApply, KeepsTheWrappedOrderThroughTheWrappedAp) {
  using platform::Reverse;
  const Reverse<platform::List_, std::function<std::string(int)>> ff{namedFunctions()};
  const Reverse<platform::List_, int> fa{listOf(std::vector<int>{1, 2})};
  // f1 meets both values before f2 starts, which is the order of the plain list `ap`.
  EXPECT_EQ(platform::toVector(C::ap(ff, fa).getReverse), (std::vector<std::string>{"f1 1", "f1 2", "f2 1", "f2 2"}));

  const Reverse<R2, int> l{Rec<int>{1, {"l"}}};
  const Reverse<R2, int> r{Rec<int>{2, {"r"}}};
  // The entries show `then` built from fmap and `ap`. A direct call to the wrapped `then` would
  // leave its own name in the log.
  EXPECT_EQ(C::then(l, r).getReverse.log, (Log{"l", "fmap", "r", "ap"}));
  EXPECT_EQ(C::before(l, r).getReverse.value, 1);
  const auto both = C::liftF2(pairUp, l, r);
  EXPECT_EQ(both.getReverse.value, (std::pair{1, 2}));
  EXPECT_EQ(both.getReverse.log, (Log{"l", "fmap", "r", "ap"}));

  // The question passes through the wrapper to Maybe: an empty left operand settles the result
  // without the right one, and a present value does not.
  EXPECT_TRUE(C::decidesAlone<platform::Reverse_<platform::Maybe_>>(Reverse<platform::Maybe_, int>{Maybe<int>()}));
  EXPECT_FALSE(C::decidesAlone<platform::Reverse_<platform::Maybe_>>(Reverse<platform::Maybe_, int>{Maybe<int>(1)}));
}

// Lift over a writer of texts (pairs over a text semigroup): its `ap` joins the logs, left first,
// and the functor's fmap keeps a log as it is.
TEST(LiftApply, ChoosesByTheConstructorsOfBothOperands) {
  using W = platform::Pair_<std::string>;
  using L = platform::Lift<W, int>;
  using LF = platform::Lift<W, IntFn>;
  // The function is held as an IntFn because liftPure is told only the functor and takes the value
  // type from its argument, which has to match LF.
  const IntFn tenfold = [](int x) { return x * 10; };
  const LF pureF = platform::liftPure<W>(tenfold);
  const LF otherF = platform::liftOther(std::pair<std::string, IntFn>{"h", tenfold});
  const L pureX = platform::liftPure<W>(3);
  const L otherX = platform::liftOther(std::pair<std::string, int>{"y", 4});

  // Two pure operands combine without touching the wrapped functor, so the result is still pure: 3
  // * 10 = 30. The ASSERT ends the test before fromPure could be read from the other constructor.
  const L pp = C::ap(pureF, pureX);
  ASSERT_TRUE(pp.isPure());
  EXPECT_EQ(pp.fromPure(), 30);

  // One row for each mix of constructors with at least one wrapped operand. The result is the
  // wrapped pair: the joined text and the computed number.
  struct Case {
    LF ff;
    L fa;
    std::pair<std::string, int> result;
  };
  // A pure side adds no text. The first row keeps only "y" with 4 * 10, the second only "h" with 3
  // * 10, and the third joins both in operand order, "h" before "y".
  const std::vector<Case> cases{
      {pureF, otherX, {"y", 40}},
      {otherF, pureX, {"h", 30}},
      {otherF, otherX, {"hy", 40}},
  };
  for (const Case& c : cases) {
    const L result = C::ap(c.ff, c.fa);
    // A single wrapped operand is enough to make the result wrapped. This must hold before
    // fromOther is called on the next line, hence ASSERT.
    ASSERT_FALSE(result.isPure());
    EXPECT_EQ(result.fromOther(), c.result);
  }

  // A pure left operand of `then` becomes the identity and leaves the right operand as it is.
  EXPECT_EQ(C::then(pureX, otherX).fromOther(), (std::pair<std::string, int>{"y", 4}));
  // The mirror case: the pure right operand is dropped and leaves neither a value nor any text
  // behind.
  EXPECT_EQ(C::before(otherX, pureX).fromOther(), (std::pair<std::string, int>{"y", 4}));
  // The inner liftPure result is turned into L by name, so both operands have the same type. With
  // two pure sides the pair (3, 5) stays pure.
  EXPECT_EQ(C::liftF2(pairUp, pureX, L(platform::liftPure<W>(5))).fromPure(), (std::pair{3, 5}));
  // Both sides are wrapped, so the texts join left first, "y" and "z" to "yz", while 4 and 5 go
  // into the pair.
  const auto both = C::liftF2(pairUp, otherX, L(platform::liftOther(std::pair<std::string, int>{"z", 5})));
  EXPECT_EQ(both.fromOther(), (std::pair<std::string, std::pair<int, int>>{"yz", {4, 5}}));

  using LM = platform::Lift<platform::Maybe_, int>;
  // The parameter type LM lets the results of liftOther and liftPure be passed directly, and the
  // tag is given explicitly.
  const auto decides = [](const LM& x) { return C::decidesAlone<platform::Lift_<platform::Maybe_>>(x); };
  // Only a wrapped empty Maybe decides the result. A pure operand holds a value that still needs
  // the other side.
  EXPECT_TRUE(decides(platform::liftOther(Maybe<int>())));
  EXPECT_FALSE(decides(platform::liftPure<platform::Maybe_>(1)));
}

// The outer list sets how many slots there are and in which order. The inner Maybe decides, slot
// by slot, whether a value is present.
TEST(ComposeApply, OuterEffectsByTheOuterApInnerContainersByTheInner) {
  using CM = platform::Compose<platform::List_, platform::Maybe_, int>;
  const IntFn inc = [](int x) { return x + 1; };
  const platform::Compose<platform::List_, platform::Maybe_, IntFn> ff{listOf(std::vector<Maybe<IntFn>>{Maybe<IntFn>(inc), Maybe<IntFn>()})};
  const CM fa{listOf(std::vector<Maybe<int>>{Maybe<int>(1)})};
  // Two functions against one value give two slots. The first holds 1 + 1 = 2. The missing
  // function leaves an empty slot and does not shorten the list.
  EXPECT_EQ(platform::toVector(C::ap(ff, fa).getCompose), (std::vector<Maybe<int>>{Maybe<int>(2), Maybe<int>()}));

  // Each operand has two slots, and l's second slot is empty, so two of the four combinations must
  // be empty.
  const CM l{listOf(std::vector<Maybe<int>>{Maybe<int>(1), Maybe<int>()})};
  const CM r{listOf(std::vector<Maybe<int>>{Maybe<int>(10), Maybe<int>(20)})};
  EXPECT_EQ(platform::toVector(C::liftF2(pairUp, l, r).getCompose),
            (std::vector<Maybe<std::pair<int, int>>>{std::pair{1, 10}, std::pair{1, 20}, Maybe<std::pair<int, int>>(),
                                                     Maybe<std::pair<int, int>>()}));
  // l's values are dropped but its empty slot still counts: 10 and 20 survive against the present
  // 1, and both are lost against the empty slot.
  EXPECT_EQ(platform::toVector(C::then(l, r).getCompose), (std::vector<Maybe<int>>{10, 20, Maybe<int>(), Maybe<int>()}));
  // The operands are swapped, so r is now the outer loop. 10 and 20 are each kept against l's
  // present slot and lost against its empty one, which makes the gaps alternate.
  EXPECT_EQ(platform::toVector(C::before(r, l).getCompose), (std::vector<Maybe<int>>{10, Maybe<int>(), 20, Maybe<int>()}));

  // Over recording functors: the outer log shows the inner `ap` mapped in, then the outer `ap`.
  using CR = platform::Compose<R2, R2, int>;
  const CR x{Rec<Rec<int>>{Rec<int>{1, {"x-in"}}, {"x-out"}}};
  const CR y{Rec<Rec<int>>{Rec<int>{2, {"y-in"}}, {"y-out"}}};
  const auto both = C::liftF2(pairUp, x, y).getCompose;
  // Two fmaps fall on x's outer layer: one applies pairUp inside the inner functor, the other
  // turns each inner value into a pending inner `ap`. The outer `ap` then brings in y.
  EXPECT_EQ(both.log, (Log{"x-out", "fmap", "fmap", "y-out", "ap"}));
  EXPECT_EQ(both.value.value, (std::pair{1, 2}));
  // The inner log holds no outer entries. Each layer records its own effects, left before right.
  EXPECT_EQ(both.value.log, (Log{"x-in", "fmap", "y-in", "ap"}));

  using CMM = platform::Compose<platform::Maybe_, platform::List_, int>;
  const auto decides = [](const CMM& x) { return C::decidesAlone<platform::Compose_<platform::Maybe_, platform::List_>>(x); };
  // An empty outer Maybe has no inner list to combine, so it settles the result. A present but
  // empty inner list, checked next, does not.
  EXPECT_TRUE(decides(CMM{Maybe<List<int>>()}));
  EXPECT_FALSE(decides(CMM{Maybe<List<int>>(List<int>())}));
}

// The two sides use different functors, so a mix-up between them would show either in the log or
// in the list.
TEST(ProductApply, EachSideEqualsThatSideComputedAlone) {
  using P = platform::functor::Product<R2, platform::List_, int>;
  const P l{Rec<int>{1, {"l"}}, listOf(std::vector<int>{1, 2})};
  const P r{Rec<int>{2, {"r"}}, listOf(std::vector<int>{10, 20})};
  const auto both = C::liftF2(pairUp, l, r);
  EXPECT_EQ(both.first.value, (std::pair{1, 2}));
  EXPECT_EQ(both.first.log, (Log{"l", "fmap", "r", "ap"}));
  // The list side is compared with the same call made on the two lists alone, so this check holds
  // whatever order the list record uses.
  EXPECT_EQ(platform::toVector(both.second), platform::toVector(C::liftF2(pairUp, l.second, r.second)));
  const auto kept = C::then(l, r);
  EXPECT_EQ(kept.first.value, 2);
  EXPECT_EQ(kept.first.log, (Log{"l", "fmap", "r", "ap"}));
  // l's list has two elements, so the whole of r's list appears twice.
  EXPECT_EQ(platform::toVector(kept.second), (std::vector<int>{10, 20, 10, 20}));
  const auto first = C::before(l, r);
  EXPECT_EQ(first.first.value, 1);
  EXPECT_EQ(platform::toVector(first.second), (std::vector<int>{1, 1, 2, 2}));

  using PM = platform::functor::Product<platform::Maybe_, platform::Maybe_, int>;
  const auto decides = [](const PM& x) { return C::decidesAlone<platform::functor::Product_<platform::Maybe_, platform::Maybe_>>(x); };
  // With both sides empty nothing can depend on the right operand. One present side, as in the
  // next check, is enough to make the answer false.
  EXPECT_TRUE(decides(PM{Maybe<int>(), Maybe<int>()}));
  EXPECT_FALSE(decides(PM{Maybe<int>(), Maybe<int>(1)}));
}

// The continuation returns a whole product each time, but a side can use only its own half. The
// other half of each call is thrown away.
TEST(ProductBind, EachSideKeepsItsOwnHalfOfTheResults) {
  using P = platform::functor::Product<platform::List_, platform::List_, int>;
  std::vector<int> seen;
  // The halves differ on purpose: n twice on the first side, n + 1 once on the second, so a half
  // taken from the wrong call or side would show.
  const auto k = [&seen](int n) {
    seen.push_back(n);
    return P{listOf(std::vector<int>{n, n}), listOf(std::vector<int>{n + 1})};
  };
  // The first side feeds in 1 and 2 and keeps the doubled halves. The second feeds in 10 and keeps
  // only 11; the 10, 10 made by that call is dropped.
  const P bound = C::bind(P{listOf(std::vector<int>{1, 2}), listOf(std::vector<int>{10})}, k);
  EXPECT_EQ(platform::toVector(bound.first), (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(platform::toVector(bound.second), (std::vector<int>{11}));
  // Sorting leaves open which side runs first. The check still requires exactly one call for each
  // element of either side.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 10}));

  // Side by side with recording monads: each side binds with its own record.
  using PR = platform::functor::Product<Rec_<0>, platform::Maybe_, int>;
  const PR m{Rec<int>{3, {"m"}}, Maybe<int>(4)};
  // The call with 3 yields 6 and an empty Maybe, of which only the 6 is kept. The call with 4
  // yields 8 and a present 4, of which only the 4 is kept.
  const PR next = C::bind(m, [](int n) { return PR{Rec<int>{n * 2, {"k"}}, n > 3 ? Maybe<int>(n) : Maybe<int>()}; });
  EXPECT_EQ(next.first.value, 6);
  // "k" appears once although the continuation ran twice, because the recording half of the second
  // side's call is discarded.
  EXPECT_EQ(next.first.log, (Log{"m", "k", "bind"}));
  EXPECT_EQ(next.second, Maybe<int>(4));

  using Nested = platform::functor::Product<platform::List_, platform::Maybe_, platform::functor::Product<platform::List_, platform::Maybe_, int>>;
  using Inner = platform::functor::Product<platform::List_, platform::Maybe_, int>;
  const Nested nested{listOf(std::vector<Inner>{Inner{listOf(std::vector<int>{1, 2}), Maybe<int>()}, Inner{listOf(std::vector<int>{3}), Maybe<int>(9)}}),
                      Maybe<Inner>(Inner{listOf(std::vector<int>{}), Maybe<int>(7)})};
  // The first side joins the lists found in its own two products, {1, 2} and {3}, and ignores
  // their Maybes, including the 9. The second side takes the 7 from its product and ignores the
  // empty list beside it.
  const Inner flat = C::join(nested);
  EXPECT_EQ(platform::toVector(flat.first), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(flat.second, Maybe<int>(7));
}

}  // namespace stitchwork_test::combinators_test
