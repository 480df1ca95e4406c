// Semigroupoids, Ob, Groupoid and their types: associativity against composition of plain
// functions (and, for co-Kleisli arrows, against reading every suffix of a list), identities, and
// each record's stated composition order.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Control/Cofocus.hpp"
#include "Stitchwork/Groupoid.hpp"
#include "Stitchwork/Isomorphism.hpp"
#include "Stitchwork/Semigroupoid.hpp"
#include "Stitchwork/Semigroupoid/Categorical.hpp"
#include "Stitchwork/Semigroupoid/Dual.hpp"
#include "Stitchwork/Semigroupoid/Ob.hpp"
#include "platform/Reflection/Coercion.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Identity.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Reflection/TypeEquality.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace stitchwork_test::semigroupoid_test {

namespace S = Stitchwork::Semigroupoid;
using platform::Function_;
using platform::Maybe;
using Fn = std::function<std::int64_t(std::int64_t)>;

// An affine map x -> a x + b; as a Kleisli arrow over Maybe it fails on multiples of m.
struct Affine {
  std::int64_t a;
  std::int64_t b;
  std::int64_t m;
  std::int64_t operator()(std::int64_t x) const { return a * x + b; }
  Fn function() const { return *this; }
  platform::Kleisli<platform::Maybe_, std::int64_t, std::int64_t> kleisli() const {
    const Affine self = *this;
    return {[self](std::int64_t x) { return x % self.m == 0 ? Maybe<std::int64_t>() : Maybe<std::int64_t>(self(x)); }};
  }
  // As a co-Kleisli arrow over a foldable W: the map of the elements' sum, plus m per element.
  std::int64_t reading(const std::vector<std::int64_t>& xs) const {
    std::int64_t sum = 0;
    for (std::int64_t x : xs) sum += x;
    return (*this)(sum) + m * static_cast<std::int64_t>(xs.size());
  }
  template <class W>
  Control::Cofocus::Cokleisli<W, std::int64_t, std::int64_t> cokleisli() const {
    const Affine self = *this;
    return {[self](const platform::Ap<W, std::int64_t>& w) { return self.reading(platform::toVector(platform::toList(w))); }};
  }
};

Affine anyAffine() {
  return {*rc::gen::inRange<std::int64_t>(-3, 4), *rc::gen::inRange<std::int64_t>(-10, 11), *rc::gen::inRange<std::int64_t>(2, 6)};
}

// f after g after h, grouped both ways, must agree with each other and with the plain model.
template <class Arrow, class Run>
void expectAssociative(const Arrow& f, const Arrow& g, const Arrow& h, const Run& run, std::int64_t x) {
  const auto left = S::o(S::o(f, g), h);
  const auto right = S::o(f, S::o(g, h));
  RC_ASSERT(run(left, x) == run(right, x));
}

TEST(Semigroupoid, AssociativeOverFunctionsKleisliIsoDualCategorical) {
  EXPECT_TRUE(rc::check("every composition is associative and runs g before f", [] {
    const Affine f = anyAffine();
    const Affine g = anyAffine();
    const Affine h = anyAffine();
    const auto x = *rc::gen::inRange<std::int64_t>(-100, 101);
    const auto call = [](const auto& arrow, std::int64_t v) { return arrow(v); };

    expectAssociative(f.function(), g.function(), h.function(), call, x);
    RC_ASSERT(S::o(f.function(), g.function())(x) == f(g(x)));

    expectAssociative(f.kleisli(), g.kleisli(), h.kleisli(), call, x);
    const auto viaBind = g.kleisli()(x) ? f.kleisli()(*g.kleisli()(x)) : Maybe<std::int64_t>();
    RC_ASSERT(S::o(f.kleisli(), g.kleisli())(x) == viaBind);

    using DualFn = S::Dual::Dual<Function_<>, std::int64_t, std::int64_t>;
    const auto runDual = [](const DualFn& d, std::int64_t v) { return d.getDual(v); };
    expectAssociative(DualFn{f.function()}, DualFn{g.function()}, DualFn{h.function()}, runDual, x);
    RC_ASSERT(S::o(DualFn{f.function()}, DualFn{g.function()}).getDual(x) == g(f(x)));

    using IsoFn = Stitchwork::Isomorphism::Iso<Function_<>, std::int64_t, std::int64_t>;
    const auto iso = [](const Affine& e, const Affine& p) { return IsoFn{e.function(), p.function()}; };
    const Affine f2 = anyAffine();
    const Affine g2 = anyAffine();
    const Affine h2 = anyAffine();
    const auto runIso = [](const IsoFn& i, std::int64_t v) { return std::pair(i.embed(v), i.project(v)); };
    expectAssociative(iso(f, f2), iso(g, g2), iso(h, h2), runIso, x);
    RC_ASSERT(runIso(S::o(iso(f, f2), iso(g, g2)), x) == std::pair(f(g(x)), g2(f2(x))));

    // Categorical arrows: each the identity or an embedded function.
    using Cat = S::Categorical::Categorical<Function_<>, std::int64_t, std::int64_t>;
    const auto categorical = [](const Affine& e) {
      return *rc::gen::arbitrary<bool>() ? S::Categorical::Id<Function_<>, std::int64_t>() : S::Categorical::Embed(e.function());
    };
    const auto runCat = [](const Cat& c, std::int64_t v) {
      return S::Categorical::runCategorical([v](auto) { return v; }, [v](const Fn& e) { return e(v); }, c);
    };
    const Cat cf = categorical(f);
    const Cat cg = categorical(g);
    expectAssociative(cf, cg, categorical(h), runCat, x);
    RC_ASSERT(runCat(S::o(cf, cg), x) == runCat(cf, runCat(cg, x)));
  }));
}

// Co-Kleisli arrows over lists: g reads every non-empty suffix of the input, f the list of g's
// readings; grouping does not matter.
TEST(Semigroupoid, CokleisliAssociativeAndRunsGOnEverySuffix) {
  EXPECT_TRUE(rc::check("co-Kleisli composition is associative and f reads g's readings", [] {
    const Affine f = anyAffine();
    const Affine g = anyAffine();
    const Affine h = anyAffine();
    const auto xs = *rc::gen::resize(6, rc::gen::container<std::vector<std::int64_t>>(rc::gen::inRange<std::int64_t>(-10, 11)));
    const platform::List<std::int64_t> w = platform::fromVector(xs);
    const auto call = [](const auto& arrow, const platform::List<std::int64_t>& v) { return arrow(v); };
    const auto arrow = [](const Affine& a) { return a.cokleisli<platform::List_>(); };

    const auto left = S::o(S::o(arrow(f), arrow(g)), arrow(h));
    const auto right = S::o(arrow(f), S::o(arrow(g), arrow(h)));
    RC_ASSERT(call(left, w) == call(right, w));

    std::vector<std::int64_t> readings;
    for (std::size_t i = 0; i < xs.size(); ++i) readings.push_back(g.reading(std::vector<std::int64_t>(xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end())));
    RC_ASSERT(S::o(arrow(f), arrow(g))(w) == f.reading(readings));
  }));
}

// A long chain of compositions built one arrow at a time runs, and is freed, without
// exhausting the stack.
TEST(Semigroupoid, LongChainsOfFunctionsAndKleisliArrows) {
  constexpr int length = 100000;
  Fn chain = [](std::int64_t x) { return x; };
  platform::Kleisli<platform::Maybe_, std::int64_t, std::int64_t> kleisli{[](std::int64_t x) { return Maybe<std::int64_t>(x); }};
  const Fn step = [](std::int64_t x) { return x + 1; };
  const platform::Kleisli<platform::Maybe_, std::int64_t, std::int64_t> kleisliStep{[](std::int64_t x) { return Maybe<std::int64_t>(x + 1); }};
  for (int i = 0; i < length; ++i) {
    chain = S::o(step, chain);
    kleisli = S::o(kleisliStep, kleisli);
  }
  EXPECT_EQ(chain(0), length);
  EXPECT_EQ(kleisli(0), Maybe<std::int64_t>(length));
}

TEST(Semigroupoid, LongChainsOfCokleisliArrows) {
  constexpr int length = 100000;
  using Arrow = Control::Cofocus::Cokleisli<platform::Identity_, std::int64_t, std::int64_t>;
  Arrow chain{[](const platform::Identity<std::int64_t>& w) { return w.runIdentity; }};
  const Arrow step{[](const platform::Identity<std::int64_t>& w) { return w.runIdentity + 1; }};
  for (int i = 0; i < length; ++i) chain = S::o(step, chain);
  EXPECT_EQ(chain(platform::Identity<std::int64_t>{0}), length);
}

TEST(Semigroupoid, EachRecordsCompositionOrder) {
  // Pairs: the second operand's first component, the first operand's second.
  EXPECT_EQ(S::o(std::pair<int, std::string>{1, "f"}, std::pair<char, int>{'g', 2}), (std::pair<char, std::string>{'g', "f"}));
  // Const gives the second operand, Tagged the first.
  EXPECT_EQ((S::o(platform::Const<int, char>{1}, platform::Const<std::string, int>{"g"}).getConst), "g");
  EXPECT_EQ((S::o(platform::Tagged<int, std::string>{"f"}, platform::Tagged<char, int>{2}).unTagged), "f");
  // Op composes in the reverse order of functions.
  const platform::Op<std::string, int> show{[](int x) { return std::to_string(x); }};
  const platform::Op<int, std::string> size{[](const std::string& s) { return static_cast<int>(s.size()); }};
  EXPECT_EQ(S::o(show, size).getOp(12345), 5);
  // Semi: the first operand's value on the left.
  using SemiS = S::Semi<std::string, int, int>;
  EXPECT_EQ(S::o(SemiS{"f"}, SemiS{"g"}).getSemi, "fg");
  EXPECT_EQ((platform::Category<S::Semi_<std::string>>::id<int>().getSemi), "");
  // WrappedCategory: the category's own composition.
  using WF = S::WrappedCategory<Function_<>, int, int>;
  const auto inc = [](int x) { return x + 1; };
  const auto dbl = [](int x) { return x * 2; };
  EXPECT_EQ(S::o(WF{inc}, WF{dbl}).unwrapCategory(5), 11);
  EXPECT_EQ((platform::Category<S::WrappedCategory_<Function_<>>>::id<int>().unwrapCategory(5)), 5);
  // Dual's Category composes the underlying arrows the other way round.
  using DF = S::Dual::Dual<Function_<>, int, int>;
  EXPECT_EQ((platform::Category<S::Dual::Dual_<Function_<>>>::compose(DF{inc}, DF{dbl}).getDual(5)), 12);
  // The proofs compose to proofs of the outer types.
  static_assert(std::same_as<decltype(S::o(platform::Coercion<int, platform::Sum<int>>(), platform::Coercion<platform::Product<int>, int>())),
                             platform::Coercion<platform::Product<int>, platform::Sum<int>>>);
  static_assert(std::same_as<decltype(S::o(platform::TypeEqual<int, int>(platform::Refl), platform::TypeEqual<int, int>(platform::Refl))),
                             platform::TypeEqual<int, int>>);
}

TEST(Semigroupoid, CategoricalIdentityOnEitherSide) {
  using Cat = S::Categorical::Categorical<Function_<>, int, int>;
  const Cat id = S::Categorical::Id<Function_<>, int>();
  const Cat twice = S::Categorical::Embed(std::function<int(int)>([](int x) { return x * 2; }));
  EXPECT_TRUE(S::o(id, id).isId());
  EXPECT_FALSE(S::o(id, twice).isId());
  EXPECT_EQ(S::o(id, twice).embedded()(4), 8);
  EXPECT_EQ(S::o(twice, id).embedded()(4), 8);
  EXPECT_EQ(S::o(twice, twice).embedded()(4), 16);
  EXPECT_TRUE((platform::Category<S::Categorical::Categorical_<Function_<>>>::id<int>().isId()));

  // runCategorical of Id returns ifId's result and never calls onEmbed; of Embed, onEmbed's.
  int embedCalls = 0;
  const auto onEmbed = [&embedCalls](const std::function<int(int)>& f) {
    ++embedCalls;
    return f(1);
  };
  EXPECT_EQ(S::Categorical::runCategorical([](platform::TypeEqual<int, int>) { return -1; }, onEmbed, id), -1);
  EXPECT_EQ(embedCalls, 0);
  EXPECT_EQ(S::Categorical::runCategorical([](auto) { return -1; }, onEmbed, twice), 2);
  EXPECT_EQ(embedCalls, 1);
  // Between different types only Embed exists, and ifId is never instantiated.
  const auto size = S::Categorical::Embed(std::function<int(std::string)>([](const std::string& s) { return static_cast<int>(s.size()); }));
  EXPECT_EQ(S::Categorical::runCategorical([](auto proof) { return proof.no_such_member; }, [](const auto& f) { return f("abc"); }, size), 3);
}

TEST(Groupoid, InversesOfIsoDualAndProofs) {
  using IsoFn = Stitchwork::Isomorphism::Iso<Function_<>, int, int>;
  const IsoFn shift{[](int x) { return x + 3; }, [](int x) { return x - 3; }};
  const auto back = Stitchwork::Groupoid::inv(shift);
  EXPECT_EQ(back.embed(10), 7);
  EXPECT_EQ(back.project(10), 13);
  // An Iso after its inverse embeds with the embed after the project.
  const IsoFn twice{[](int x) { return x * 2; }, [](int x) { return x / 2; }};
  const auto there = S::o(twice, Stitchwork::Groupoid::inv(twice));
  EXPECT_EQ(there.embed(7), 6);
  EXPECT_EQ((platform::Category<Stitchwork::Isomorphism::Iso_<Function_<>>>::compose(shift, twice).embed(5)), 13);

  using DualProof = S::Dual::Dual<platform::Coercion_, int, platform::Sum<int>>;
  static_assert(std::same_as<decltype(Stitchwork::Groupoid::inv(DualProof{platform::Coercion<platform::Sum<int>, int>()})),
                             S::Dual::Dual<platform::Coercion_, platform::Sum<int>, int>>);
  static_assert(std::same_as<decltype(Stitchwork::Groupoid::inv(platform::HTypeEqual<int, int>(platform::HRefl))), platform::HTypeEqual<int, int>>);
}

TEST(Ob, IdentitiesOfFunctionsAndKleisli) {
  EXPECT_EQ((S::Ob::semiid<Function_<>, int>()(7)), 7);
  EXPECT_EQ((S::Ob::semiid<platform::Kleisli_<platform::Maybe_>, int>()(7)), Maybe<int>(7));
  using Composition = S::Ob::Ob<platform::Kleisli_<platform::Maybe_>, int>::Semigroupoid;
  const platform::Kleisli<platform::Maybe_, int, int> half{[](int x) { return x % 2 ? Maybe<int>() : Maybe<int>(x / 2); }};
  EXPECT_EQ(Composition::o(half, S::Ob::semiid<platform::Kleisli_<platform::Maybe_>, int>())(8), Maybe<int>(4));
}

// The co-Kleisli identity is the comonad's extract, and an identity on either side of `o`.
RC_GTEST_PROP(Ob, CokleisliIdentityIsExtract, ()) {
  using Tag = Control::Cofocus::Cokleisli_<platform::NonEmpty_>;
  using Composition = S::Ob::Ob<Tag, std::int64_t>::Semigroupoid;
  const auto xs = *rc::gen::resize(5, rc::gen::container<std::vector<std::int64_t>>(rc::gen::inRange<std::int64_t>(-10, 11)));
  const platform::NonEmpty<std::int64_t> w{*rc::gen::inRange<std::int64_t>(-10, 11), platform::fromVector(xs)};
  const auto identity = S::Ob::semiid<Tag, std::int64_t>();
  RC_ASSERT(identity(w) == w.head);
  const auto f = anyAffine().cokleisli<platform::NonEmpty_>();
  RC_ASSERT(Composition::o(f, identity)(w) == f(w));
  RC_ASSERT(Composition::o(identity, f)(w) == f(w));
}

}  // namespace stitchwork_test::semigroupoid_test
