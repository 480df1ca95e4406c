// WrappedApplicative hands every operation to the wrapped Applicative's own; MaybeApply's
// tables decide which of the inner Apply's and Extend's operations run, checked through recorded
// calls, and its Extend keeps the laws over lists.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Control/Cofocus.hpp"
#include "Recording.hpp"
#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Extend.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "Support.hpp"
#include "platform/Interfaces/Alternative.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::apply_wrappers_test {

using Platform = Rec_<3>;  // a platform Applicative logging its own operations

namespace C = Stitchwork::Functor::Bind::Class;
namespace Alt = Stitchwork::Functor::Alt;
using platform::Left;
using platform::List;
using platform::Maybe;
using platform::Right;

const auto add = [](int x, int y) { return x + y; };

// A log lists the operands' labels followed by the operation applied to them. Comparing whole logs
// therefore shows which of the wrapped operations ran and in what order, which the values alone
// would not tell.
TEST(WrappedApplicative, EveryOperationIsTheWrappedOnesOwn) {
  using W = C::WrappedApplicative<Platform, int>;
  const W a{Rec<int>{1, {"a"}}};
  const W b{Rec<int>{2, {"b"}}};
  // <$ goes through fmap, liftF2 through fmap and <*>: never the wrapped replace or liftA2.
  EXPECT_EQ((platform::Functor<C::WrappedApplicative_<Platform>>::replace(7, a).unwrapApplicative.log), (Log{"a", "fmap"}));
  const auto lifted = C::liftF2(add, a, b).unwrapApplicative;
  EXPECT_EQ(lifted.value, 3);
  EXPECT_EQ(lifted.log, (Log{"a", "fmap", "b", "ap"}));
  // The platform's `liftA2` must leave the same trace as `liftF2`: a is mapped first, then applied
  // to b.
  EXPECT_EQ((platform::Applicative<C::WrappedApplicative_<Platform>>::liftA2(add, a, b).unwrapApplicative.log), (Log{"a", "fmap", "b", "ap"}));
  // .> and <. are the wrapped *> and <*.
  EXPECT_EQ(C::then(a, b).unwrapApplicative.log, (Log{"a", "b", "*>"}));
  EXPECT_EQ(C::before(a, b).unwrapApplicative.value, 1);
  EXPECT_EQ(C::before(a, b).unwrapApplicative.log, (Log{"a", "b", "<*"}));
  using WF = C::WrappedApplicative<Platform, decltype(inc)>;
  // The left operand already holds a function, so the wrapped `ap` runs directly and no `fmap`
  // entry appears.
  EXPECT_EQ(C::ap(WF{Rec<decltype(inc)>{inc, {"f"}}}, a).unwrapApplicative.log, (Log{"f", "a", "ap"}));
  EXPECT_EQ((platform::Applicative<C::WrappedApplicative_<Platform>>::pure(5).unwrapApplicative.log), (Log{"pure"}));
}

// The wrapper is reached both through Stitchwork's Alt and Plus and through the platform's
// Alternative, and the two routes must agree on the same operands.
TEST(WrappedApplicative, ChoiceThroughTheWrappedAlternative) {
  using Tag = C::WrappedApplicative_<platform::Maybe_>;
  using W = C::WrappedApplicative<platform::Maybe_, int>;
  EXPECT_EQ(Alt::alt(W{Maybe<int>()}, W{Maybe<int>(2)}).unwrapApplicative, Maybe<int>(2));
  EXPECT_EQ(Alt::alt(W{Maybe<int>(1)}, failing<W>()).unwrapApplicative, Maybe<int>(1));
  EXPECT_EQ((Stitchwork::Functor::Plus::zero<Tag, int>().unwrapApplicative), Maybe<int>());
  EXPECT_EQ((platform::Alternative<Tag>::alt(W{Maybe<int>()}, W{Maybe<int>(3)}).unwrapApplicative), Maybe<int>(3));
  EXPECT_EQ((platform::Alternative<Tag>::empty<int>().unwrapApplicative), Maybe<int>());
  // some and many: the knot through the wrapper's Applicative and Maybe's <|>.
  using LI = List<int>;
  EXPECT_EQ(Alt::many(W{Maybe<int>()}).unwrapApplicative, Maybe<LI>(LI()));
  EXPECT_EQ(Alt::some(W{Maybe<int>()}).unwrapApplicative, Maybe<LI>());
  EXPECT_EQ(platform::Alternative<Tag>::many(W{Maybe<int>()}).unwrapApplicative, Maybe<LI>(LI()));
  EXPECT_EQ(platform::Alternative<Tag>::some(W{Maybe<int>()}).unwrapApplicative, Maybe<LI>());
  EXPECT_THROW((void)platform::Alternative<Tag>::many(W{Maybe<int>(1)}), platform::NonTermination);
  // The wrapper's Apply decides alone where Maybe's Applicative does.
  EXPECT_TRUE(C::decidesAlone<Tag>(W{Maybe<int>()}));
  // Nothing settles an application without its right operand; a Just still has to look at it, so
  // it does not decide alone.
  EXPECT_FALSE(C::decidesAlone<Tag>(W{Maybe<int>(1)}));
}

using MA = C::MaybeApply<Rec_<2>, int>;

// An effect sits on the Left with its name as the sole log entry, so whatever follows the name in
// a result's log was added by the operation under test.
MA effectful(int v, const std::string& name) { return {Left(Rec<int>{v, {name}})}; }
MA pureValue(int v) { return {Right(v)}; }

// The expected result: its value, and the inner log of an effectful result (empty: pure).
struct Expected {
  int value;
  // An empty log doubles as the mark of a pure result, so this type cannot describe an effectful
  // result whose log is empty.
  Log log;
};

void expectResult(const char* what, const MA& result, const Expected& expected) {
  SCOPED_TRACE(what);
  if (expected.log.empty()) {
    // The side is asserted before it is read, because a failed ASSERT leaves this function and so
    // keeps `fromRight` or `fromLeft` from being called on the wrong side.
    ASSERT_TRUE(result.runMaybeApply.isRight());
    EXPECT_EQ(result.runMaybeApply.fromRight(), expected.value);
  } else {
    ASSERT_TRUE(result.runMaybeApply.isLeft());
    EXPECT_EQ(result.runMaybeApply.fromLeft().value, expected.value);
    EXPECT_EQ(result.runMaybeApply.fromLeft().log, expected.log);
  }
}

struct ApplyCase {
  const char* what;
  MA left;
  MA right;
  Expected expected;
};

TEST(MaybeApply, ThenAndBeforeTables) {
  // The right value wins in all four rows, but the effects of both sides are kept. With a pure
  // left operand the right one comes back unchanged, log {y}; with a pure right operand the left
  // effect must have its value 1 replaced by 2, which costs one `fmap`.
  const std::vector<ApplyCase> thens = {
      {"pure .> pure", pureValue(1), pureValue(2), {2, {}}},
      {"pure .> effect", pureValue(1), effectful(2, "y"), {2, {"y"}}},
      {"effect .> pure: the effect, the right value", effectful(1, "x"), pureValue(2), {2, {"x", "fmap"}}},
      {"effect .> effect: the inner then", effectful(1, "x"), effectful(2, "y"), {2, {"x", "y", "then"}}},
  };
  for (const auto& c : thens) expectResult(c.what, C::then(c.left, c.right), c.expected);
  // This mirrors the table above: the left value wins, so the `fmap` moves to the row with the
  // pure left operand, where the effect's 2 is replaced by 1.
  const std::vector<ApplyCase> befores = {
      {"pure <. pure", pureValue(1), pureValue(2), {1, {}}},
      {"effect <. pure", effectful(1, "x"), pureValue(2), {1, {"x"}}},
      {"pure <. effect: the effect, the left value", pureValue(1), effectful(2, "y"), {1, {"y", "fmap"}}},
      {"effect <. effect: the inner before", effectful(1, "x"), effectful(2, "y"), {1, {"x", "y", "before"}}},
  };
  for (const auto& c : befores) expectResult(c.what, C::before(c.left, c.right), c.expected);

  // A pure operand on the deciding side returns the other operand itself, whatever it holds.
  const MA kept = effectful(5, "kept");
  EXPECT_EQ(C::then(pureValue(0), kept).runMaybeApply.fromLeft().log, (Log{"kept"}));
  EXPECT_EQ(C::before(kept, pureValue(0)).runMaybeApply.fromLeft().log, (Log{"kept"}));
}

// The inner `ap` runs just when both sides are effects. With one pure side the work reduces to an
// `fmap` over the other, and with two pure sides no inner operation is logged. In the four `ap`
// rows, `inc` takes 1 to 2.
TEST(MaybeApply, ApTableAndLiftF2) {
  using MF = C::MaybeApply<Rec_<2>, decltype(inc)>;
  const MF pureF{Right(inc)};
  const MF effectF{Left(Rec<decltype(inc)>{inc, {"f"}})};
  expectResult("pure <.> pure", C::ap(pureF, pureValue(1)), {2, {}});
  expectResult("pure <.> effect: fmap", C::ap(pureF, effectful(1, "x")), {2, {"x", "fmap"}});
  // Here the functions carry the effect, so the map goes over them and applies each to the pure 1.
  expectResult("effect <.> pure: fmap of application", C::ap(effectF, pureValue(1)), {2, {"f", "fmap"}});
  expectResult("effect <.> effect: the inner ap", C::ap(effectF, effectful(1, "x")), {2, {"f", "x", "ap"}});
  // The log shows no operation of its own for `liftF2`: `add` is mapped over the first effect, and
  // the resulting function is applied to the second, 1 + 2 = 3.
  expectResult("liftF2 of two effects", C::liftF2(add, effectful(1, "x"), effectful(2, "y")), {3, {"x", "fmap", "y", "ap"}});
  expectResult("pure is the pure side", platform::Applicative<C::MaybeApply_<Rec_<2>>>::pure(4), {4, {}});
}

// In the mixed applications one operand is a bare inner value, so an effect is always present and
// the result is a bare `Rec`, not a MaybeApply.
TEST(MaybeApply, MixedApplicationsAndTraversal) {
  const Rec<decltype(inc)> fs{inc, {"f"}};
  // The plain operand is the function side here; `apLeftMaybe` below has it on the argument side.
  // A pure partner needs `fmap` and an effectful one the inner `ap`.
  const auto onPure = C::apRightMaybe(fs, pureValue(1));
  EXPECT_EQ(onPure.value, 2);
  EXPECT_EQ(onPure.log, (Log{"f", "fmap"}));
  EXPECT_EQ(C::apRightMaybe(fs, effectful(1, "x")).log, (Log{"f", "x", "ap"}));
  const auto pureFunction = C::apLeftMaybe(C::MaybeApply<Rec_<2>, decltype(inc)>{Right(inc)}, Rec<int>{1, {"x"}});
  EXPECT_EQ(pureFunction.value, 2);
  EXPECT_EQ(pureFunction.log, (Log{"x", "fmap"}));
  EXPECT_EQ(C::apLeftMaybe(C::MaybeApply<Rec_<2>, decltype(inc)>{Left(fs)}, Rec<int>{1, {"x"}}).log, (Log{"f", "x", "ap"}));

  // Each element leaves its own label, such as k2 for 2, so the log records the order in which the
  // elements were visited.
  const auto tenfold = [](int x) { return Rec<int>{x * 10, {"k" + std::to_string(x)}}; };
  // An empty list gives no effect to run, so the result is the pure side holding an empty list.
  const auto none = C::traverse1Maybe<Rec_<2>>(tenfold, List<int>());
  ASSERT_TRUE(none.runMaybeApply.isRight());
  EXPECT_TRUE(none.runMaybeApply.fromRight().null());
  const auto all = C::traverse1Maybe<Rec_<2>>(tenfold, platform::fromVector(std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(all.runMaybeApply.isLeft());
  EXPECT_EQ(platform::toVector(all.runMaybeApply.fromLeft().value), (std::vector<int>{10, 20, 30}));
  // The log also holds entries for the operations that joined the steps. Keeping just the labels
  // starting with k checks the order of the effects without fixing how they were combined.
  Log effects;
  for (const auto& step : all.runMaybeApply.fromLeft().log)
    if (step[0] == 'k') effects.push_back(step);
  EXPECT_EQ(effects, (Log{"k1", "k2", "k3"}));
}

TEST(MaybeApply, ComonadOverIdentity) {
  using Co = Control::Cofocus::Comonad<C::MaybeApply_<platform::Identity_>>;
  using MI = C::MaybeApply<platform::Identity_, int>;
  const MI pure{Right(3)};
  const MI effect{Left(platform::Identity<int>{4})};
  EXPECT_EQ(Co::extract(pure), 3);
  EXPECT_EQ(Co::extract(effect), 4);
  EXPECT_EQ(Co::duplicate(pure).runMaybeApply.fromRight().runMaybeApply.fromRight(), 3);
  // `auto` copies the part into a local, so it stays valid after the temporary returned by
  // `duplicate` is gone.
  const auto sub = Co::duplicate(effect).runMaybeApply.fromLeft().runIdentity;
  EXPECT_EQ(sub.runMaybeApply.fromLeft().runIdentity, 4);
  // Since it reads through `extract`, this function works on either side; `extend` must keep the
  // side it was given, turning pure 3 into pure 6 and effectful 4 into effectful 8.
  const auto doubled = [](const MI& w) { return Co::extract(w) * 2; };
  EXPECT_EQ(Co::extend(doubled, pure).runMaybeApply.fromRight(), 6);
  EXPECT_EQ(Co::extend(doubled, effect).runMaybeApply.fromLeft().runIdentity, 8);
}

TEST(MaybeApply, ExtendThroughTheInnerExtension) {
  namespace X = Stitchwork::Functor::Extend;
  // duplicated: an effectful value's parts through the inner `extended` only, each effectful.
  const auto parts = X::duplicated(effectful(4, "x"));
  ASSERT_TRUE(parts.runMaybeApply.isLeft());
  EXPECT_EQ(parts.runMaybeApply.fromLeft().log, (Log{"x", "extended"}));
  // The value at the focus is itself a MaybeApply, so its side, value and log can be checked like
  // those of the argument.
  const MA part = parts.runMaybeApply.fromLeft().value;
  ASSERT_TRUE(part.runMaybeApply.isLeft());
  EXPECT_EQ(part.runMaybeApply.fromLeft().value, 4);
  // The part carries the log from before the extension; the `extended` entry belongs to the outer
  // result alone.
  EXPECT_EQ(part.runMaybeApply.fromLeft().log, (Log{"x"}));

  // extended: k mapped over those parts with the inner fmap.
  const auto valueTimesTen = [](const MA& w) { return w.runMaybeApply.isRight() ? w.runMaybeApply.fromRight() : w.runMaybeApply.fromLeft().value * 10; };
  // The function multiplies by ten on the effectful side only, so 40 also proves that it was
  // handed an effectful part.
  expectResult("extended over an effect", X::extended(valueTimesTen, effectful(4, "x")), {40, {"x", "extended", "fmap"}});

  // A pure value is its own one part, and the inner records are not used.
  const auto whole = X::duplicated(pureValue(3));
  ASSERT_TRUE(whole.runMaybeApply.isRight());
  expectResult("the pure part", whole.runMaybeApply.fromRight(), {3, {}});
  // The value stays 3 and is not multiplied, which shows that the function saw a pure argument.
  expectResult("extended over a pure value", X::extended(valueTimesTen, pureValue(3)), {3, {}});
}

using ML = C::MaybeApply<platform::List_, platform::Int>;
using Reading = platform::Either<List<platform::Int>, platform::Int>;

// Two readings of a whole MaybeApply of a list, kept small by a modulus.
platform::Int weighted(const ML& w) {
  if (w.runMaybeApply.isRight()) return w.runMaybeApply.fromRight() * 7 + 1;
  platform::Int h = 3;
  // The running value depends on order as well as content: [1, 2] goes 3, 94, 2916, while [2, 1]
  // goes 3, 95, 2946. An empty list leaves the starting 3.
  for (platform::Int x : platform::toVector(w.runMaybeApply.fromLeft())) h = (h * 31 + x) % 1000003;
  return h;
}
// Pure values are negated, so pure 3 reads as -3, whereas a list of three elements starting with 5
// reads as 3005.
platform::Int lengthAndFirst(const ML& w) {
  if (w.runMaybeApply.isRight()) return -w.runMaybeApply.fromRight();
  const auto xs = platform::toVector(w.runMaybeApply.fromLeft());
  // The empty case must be tested before `front()`, which is undefined on an empty vector; an
  // empty list therefore reads as 0 * 1000 - 1 = -1.
  return static_cast<platform::Int>(xs.size()) * 1000 + (xs.empty() ? -1 : xs.front());
}

// The properties state the extension laws on whole values, for both sides of a MaybeApply.
// `weighted` and `lengthAndFirst` stand in for arbitrary functions of a whole value.
RC_GTEST_PROP(MaybeApplyExtendLaws, OverLists, ()) {
  namespace X = Stitchwork::Functor::Extend;
  // The small size keeps the lists short, because duplicating twice builds suffixes of suffixes.
  // The upper bound of `inRange` is excluded, so the elements run from -20 to 20.
  const auto xs = *rc::gen::resize(6, rc::gen::container<std::vector<platform::Int>>(rc::gen::inRange<platform::Int>(-20, 21)));
  // Both sides are drawn; a pure value takes the list's length as its content, so it needs no
  // generator of its own.
  const ML w = *rc::gen::arbitrary<bool>() ? ML{Left(platform::fromVector(xs))} : ML{Right(static_cast<platform::Int>(xs.size()))};
  // The parts are themselves MaybeApply values; mapping this over them exposes the Either inside
  // each, so that the results can be compared with `==`.
  const auto reading = [](const ML& x) { return x.runMaybeApply; };
  const auto fmap = [](const auto& f, const auto& x) { return platform::Functor<C::MaybeApply_<platform::List_>>::fmap(f, x); };

  const auto afterG = [](const ML& x) { return weighted(X::extended(lengthAndFirst, x)); };
  // Associativity: extending by `lengthAndFirst` and then by `weighted` equals one extension by
  // the function that does both at each part.
  RC_ASSERT(X::extended(weighted, X::extended(lengthAndFirst, w)).runMaybeApply == X::extended(afterG, w).runMaybeApply);
  // `duplicated` must equal `extended` with the identity function, since each part is then left as
  // it is.
  RC_ASSERT(fmap(reading, X::duplicated(w)).runMaybeApply == fmap(reading, X::extended([](const ML& x) { return x; }, w)).runMaybeApply);
  // The reverse relation: extending by a function equals mapping that function over the duplicated
  // parts.
  RC_ASSERT(X::extended(weighted, w).runMaybeApply == fmap(weighted, X::duplicated(w)).runMaybeApply);
  // Duplicating twice nests one level deeper, so the inner parts are turned into their Eithers
  // first and the outer ones by the `fmap` in the assertion.
  const auto readingOfParts = [reading, fmap](const auto& x) { return fmap(reading, x).runMaybeApply; };
  RC_ASSERT(fmap(readingOfParts, X::duplicated(X::duplicated(w))).runMaybeApply ==
            fmap(readingOfParts, X::extended([](const ML& x) { return X::duplicated(x); }, w)).runMaybeApply);
  // An effectful value's parts are the list's non-empty suffixes, each effectful.
  if (w.runMaybeApply.isLeft()) {
    std::vector<Reading> suffixes;
    // For [4, 5] the expected parts are [4, 5] and then [5]. The loop stops before `xs.size()`,
    // which leaves out the empty suffix, so an empty list expects no parts at all.
    for (std::size_t i = 0; i < xs.size(); ++i) suffixes.push_back(platform::Left(platform::fromVector(std::vector<platform::Int>(xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end()))));
    RC_ASSERT(platform::toVector(fmap(reading, X::duplicated(w)).runMaybeApply.fromLeft()) == suffixes);
  }
}

}  // namespace stitchwork_test::apply_wrappers_test
