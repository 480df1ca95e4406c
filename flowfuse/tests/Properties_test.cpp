// The types and records, and the operations against a std::vector model with random skips.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/Identity.hpp"
#include "platform/Typeable.hpp"

namespace {

using namespace flowfuse_test;
using F::Box;
using F::Box_;

TEST(Types, StepTagsAndFunctor) {
  using St = F::Step<Int, Int>;
  const St yield(F::Yield<Int, Int>{4, 1}), skip(F::Skip<Int>{2}), done(F::Done{});
  EXPECT_EQ(yield.tag(), 1);
  EXPECT_EQ(skip.tag(), 2);
  EXPECT_EQ(done.tag(), 3);
  EXPECT_THROW((void)done.next(), std::bad_variant_access);
  const auto twice = [](Int x) { return x * 2; };
  using Fn = platform::Functor<F::Step_<Int>>;
  EXPECT_EQ(Fn::fmap(twice, yield), St(F::Yield<Int, Int>{8, 1}));
  EXPECT_EQ(Fn::fmap(twice, skip), skip);
  EXPECT_EQ(Fn::fmap(twice, done), done);
  EXPECT_EQ(Fn::replace(Int{0}, skip), skip);
  EXPECT_EQ((F::DropWhile<Int, Int>(F::DropWhile_Yield<Int, Int>{1, 2}).tag()), 2);
}

TEST(Types, BoxRecords) {
  EXPECT_EQ(platform::Functor<Box_>::fmap([](Int x) { return x + 1; }, Box<Int>{1}), Box<Int>{2});
  EXPECT_EQ(platform::Applicative<Box_>::pure(Int{3}), Box<Int>{3});
  EXPECT_EQ(platform::Applicative<Box_>::liftA2(std::plus<Int>(), Box<Int>{1}, Box<Int>{2}), Box<Int>{3});
  EXPECT_EQ(platform::Applicative<Box_>::before(Box<Int>{1}, Box<Int>{2}), Box<Int>{1});
  EXPECT_EQ(platform::Monad<Box_>::bind(Box<Int>{5}, [](Int x) { return Box<Int>{x * x}; }), Box<Int>{25});
  EXPECT_EQ(platform::Monad<Box_>::then(Box<Int>{5}, Box<Int>{6}), Box<Int>{6});
  EXPECT_EQ(F::unBox(Box<Int>{7}), 7);
  EXPECT_EQ(F::liftBox<platform::Maybe_>(Box<Int>{7}), platform::Just(Int{7}));
}

TEST(Types, Representations) {
  EXPECT_EQ((platform::typeRep<F::Step<Int, bool>>().show()), "Step Int Bool");
  EXPECT_EQ((platform::typeRep<F::Stream<Box_, Int>>().show()), "Stream Box Int");
  EXPECT_EQ((platform::typeRep<F::Box<Int>>().show()), "Box Int");
  EXPECT_EQ((platform::typeRep<F::DropWhile<Int, bool>>().show()), "DropWhile Int Bool");
  EXPECT_EQ(F::tyCon(F::TypeConstructor::Stream).kind().show(), "(Type -> Type) -> Type -> Type");
  EXPECT_EQ(F::tyCon(F::TypeConstructor::Step).module(), "Data.Flowfuse.Monadic");
  EXPECT_EQ(F::tyCon(F::TypeConstructor::Box).package(), "flowfuse");
  const std::pair<F::DataConstructor, const char*> constructors[] = {
      {F::DataConstructor::Stream, "'Stream"}, {F::DataConstructor::Yield, "'Yield"},
      {F::DataConstructor::Skip, "'Skip"},     {F::DataConstructor::Done, "'Done"},
      {F::DataConstructor::Box, "'Box"},       {F::DataConstructor::DropWhile_Drop, "'DropWhile_Drop"},
      {F::DataConstructor::DropWhile_Yield, "'DropWhile_Yield"}, {F::DataConstructor::DropWhile_Next, "'DropWhile_Next"},
  };
  for (const auto& [constructor, name] : constructors) EXPECT_EQ(platform::TypeRep(F::tyCon(constructor)).show(), name);
  EXPECT_EQ(F::tyCon(F::DataConstructor::Yield).kind().show(), "k1 -> k0 -> Step k0 k1");
}

// A scripted stream in Box: -1 is a Skip.
auto boxScript(std::vector<Int> script) {
  using R = F::Step<Int, Int>;
  return F::makeStream<Box_>(
      [script = std::move(script)](const Int& i) {
        if (i >= static_cast<Int>(script.size())) return Box<R>{R(F::Done{})};
        const Int x = script[static_cast<std::size_t>(i)];
        return Box<R>{x < 0 ? R(F::Skip<Int>{i + 1}) : R(F::Yield<Int, Int>{x, i + 1})};
      },
      Int{0});
}

std::vector<Int> model(const std::vector<Int>& script) {
  std::vector<Int> out;
  std::copy_if(script.begin(), script.end(), std::back_inserter(out), [](Int x) { return x >= 0; });
  return out;
}

rc::Gen<std::vector<Int>> scripts() { return rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-1, 50)); }

RC_GTEST_PROP(Model, TransformersAgreeWithVectors, ()) {
  const auto a = *scripts();
  const auto b = *scripts();
  const Int n = *rc::gen::inRange<Int>(-2, 20);
  const Int i = *rc::gen::inRange<Int>(-2, 20);
  const auto xs = model(a), ys = model(b);
  const F::Stream<Box_, Int> erased = boxScript(a);
  RC_ASSERT(boxed(erased) == xs);
  std::vector<Int> mapped;
  for (Int x : xs) mapped.push_back(x * 3);
  RC_ASSERT(boxed(F::map([](Int x) { return x * 3; }, boxScript(a))) == mapped);
  std::vector<Int> joined = xs;
  joined.insert(joined.end(), ys.begin(), ys.end());
  RC_ASSERT(boxed(F::append(boxScript(a), boxScript(b))) == joined);
  const auto clamp = [&](Int k) { return static_cast<std::size_t>(std::clamp<Int>(k, 0, static_cast<Int>(xs.size()))); };
  RC_ASSERT(boxed(F::take(n, boxScript(a))) == std::vector<Int>(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(clamp(n))));
  const std::size_t from = clamp(i);
  const std::size_t to = std::max(from, clamp(std::max<Int>(i, 0) + std::max<Int>(n, 0)));
  RC_ASSERT(boxed(F::slice(i, n, boxScript(a))) == std::vector<Int>(xs.begin() + static_cast<std::ptrdiff_t>(from), xs.begin() + static_cast<std::ptrdiff_t>(to)));
  std::vector<Int> zipped;
  for (std::size_t k = 0; k < std::min(xs.size(), ys.size()); ++k) zipped.push_back(xs[k] - ys[k]);
  RC_ASSERT(boxed(F::zipWith(std::minus<Int>(), boxScript(a), boxScript(b))) == zipped);
  std::vector<Int> consed{7};
  consed.insert(consed.end(), xs.begin(), xs.end());
  RC_ASSERT(boxed(F::cons(Int{7}, boxScript(a))) == consed);
  std::vector<Int> snoced = xs;
  snoced.push_back(7);
  RC_ASSERT(boxed(F::snoc(boxScript(a), Int{7})) == snoced);
  RC_ASSERT(boxed(F::fromList<Box_>(platform::fromVector(xs))) == xs);
}

RC_GTEST_PROP(Model, FoldsAgreeWithVectors, ()) {
  const auto a = *scripts();
  const auto xs = model(a);
  Int sum = 0, alternating = 0;
  for (Int x : xs) sum += x;
  for (auto x = xs.rbegin(); x != xs.rend(); ++x) alternating = *x - alternating;
  RC_ASSERT(F::foldlP(std::plus<Int>(), Int{0}, boxScript(a)).unBox == sum);
  RC_ASSERT(F::foldl([](const platform::Lazy<Int>& z, Int x) { return z.force() + x; }, Int{0}, boxScript(a)).unBox.force() == sum);
  RC_ASSERT(F::foldrM([](Int x, Int z) { return Box<Int>{x - z}; }, Int{0}, boxScript(a)).unBox == alternating);
  RC_ASSERT(F::length(boxScript(a)).unBox == static_cast<Int>(xs.size()));
  RC_ASSERT(toVector(F::toList(boxScript(a)).unBox) == xs);
  RC_ASSERT(F::null(boxScript(a)).unBox == xs.empty());
  if (!xs.empty()) RC_ASSERT(F::foldl1MP([](Int z, Int x) { return Box<Int>{std::max(z, x)}; }, boxScript(a)).unBox == *std::max_element(xs.begin(), xs.end()));
}

RC_GTEST_PROP(Model, FunctorLawsAndRerunning, ()) {
  const auto a = *scripts();
  using Fn = platform::Functor<F::Stream_<Box_>>;
  const F::Stream<Box_, Int> s = boxScript(a);
  const auto f = [](Int x) { return x + 1; };
  const auto g = [](Int x) { return x * 2; };
  RC_ASSERT(run(F::map([](Int x) { return x; }, scripted("a", a))).kinds == run(scripted("a", a)).kinds);
  RC_ASSERT(boxed(Fn::fmap([](Int x) { return x; }, s)) == boxed(s));
  RC_ASSERT(boxed(Fn::fmap([&](Int x) { return f(g(x)); }, s)) == boxed(Fn::fmap(f, Fn::fmap(g, s))));
  RC_ASSERT(boxed(Fn::replace(Int{0}, s)) == std::vector<Int>(model(a).size(), 0));
  // A second run starts again from the initial state and repeats the step actions.
  const auto logged = F::mapM([](Int x) { return flowfuse_test::logged("f ", x); }, scripted("a", a));
  const auto first = run(logged), second = run(logged);
  RC_ASSERT(first.log == second.log);
  RC_ASSERT(first.elements == second.elements);
}

}  // namespace
