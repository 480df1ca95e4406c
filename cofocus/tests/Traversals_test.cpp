// EnvT's folds, traversals and generic data, against the lowered list as the model.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <compare>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CofocusTestSupport.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/EmptyFolds.hpp"

namespace cofocus_test {
namespace traversals_test {

namespace TE = Control::Cofocus::Trans::Env;
using Envs = EnvT<std::string, List_, Int>;
using Folds = Foldable<EnvT_<std::string, List_>>;

// The environment is the same in every case, so what varies in the fold properties is the list.
Envs envOver(const std::vector<Int>& xs) { return Envs{"env", fromVector(xs)}; }

// The text and call stack that f raises.
template <class F>
std::pair<std::string, CallStack> raisedBy(F f) {
  // Only ErrorCall is caught; an exception of another type passes through and fails the test.
  try {
    f();
  } catch (const ErrorCall& e) {
    return {e.what(), e.callStack()};
  }
  // A distinct text, so that a call which wrongly succeeds does not match the expected error.
  return {"nothing raised", {}};
}

// ---- Foldable ----

// The numbers 1 to n, whose foldMap combines them from the left or from the right.
struct UpTo {
  using value_type = Int;
  Int n;
  // Chooses how the joins nest, not the order of the elements in the result.
  bool fromTheRight;
};
struct UpTo_ {
  // The element type is ignored, since an UpTo holds Ints and nothing else.
  template <class>
  using apply = UpTo;
};

}  // namespace traversals_test
}  // namespace cofocus_test

// UpTo is not a template, so its tag is stated here outright.
template <>
struct platform::TagOfImpl<cofocus_test::traversals_test::UpTo> {
  using type = cofocus_test::traversals_test::UpTo_;
};

// Supplies foldMap alone; the other folds used on UpTo come from FoldableDefaults.
template <>
struct platform::Foldable<cofocus_test::traversals_test::UpTo_> : platform::FoldableDefaults<platform::Foldable<cofocus_test::traversals_test::UpTo_>> {
  template <class F>
  static auto foldMap(F f, const cofocus_test::traversals_test::UpTo& xs) {
    using M = platform::ResultOf<F, platform::Int>;
    // Starting from the identity means that n = 0 yields it unchanged.
    M result = platform::Monoid<M>::mempty();
    for (platform::Int i = 1; i <= xs.n; ++i) {
      // Visits n down to 1 and puts each value in front. For n = 3 this builds f(1) joined to
      // (f(2) joined to (f(3) joined to the identity)), while the other branch nests the same
      // sequence from the left.
      if (xs.fromTheRight) result = platform::Monoid<M>::mappend(f(xs.n + 1 - i), result);
      else result = platform::Monoid<M>::mappend(result, f(i));
    }
    return result;
  }
};

namespace cofocus_test {
namespace traversals_test {

RC_GTEST_PROP(EnvTFoldable, EverySlotIsTheLoweredListsFold, ()) {
  // The upper bound is exclusive, so the elements run from -4 to 4, with negatives, zeros and
  // repeats all possible.
  const auto xs = *rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-4, 5));
  const Envs v = envOver(xs);
  // The comma keeps neighbouring numbers apart, and concatenation depends on order, so a fold that
  // visits elements in the wrong order is noticed.
  const auto shown = [](Int x) { return std::to_string(x) + ","; };
  std::string concatenated;
  for (Int x : xs) concatenated += shown(x);
  RC_ASSERT(Folds::foldMap(shown, v) == concatenated);
  RC_ASSERT(Folds::foldMapP(shown, v) == concatenated);
  // fold joins the elements themselves, so they must first be mapped to strings.
  const EnvT<std::string, List_, std::string> texts{"env", Functor<List_>::fmap(shown, v.lowered)};
  RC_ASSERT(Folds::fold(texts) == concatenated);

  // x1 - (x2 - (… - z)) and ((z - x1) - x2) - …
  Int right = 100, left = 100;
  // Subtraction is neither associative nor commutative, so nesting and order both show. For the
  // list 1, 2 the right fold gives 1 - (2 - 100) = 99 and the left fold gives (100 - 1) - 2 = 97.
  for (auto x = xs.rbegin(); x != xs.rend(); ++x) right = *x - right;
  for (Int x : xs) left = left - x;
  RC_ASSERT(Folds::foldr([](Int x, const Lazy<Int>& acc) { return x - acc.force(); }, Int{100}, v) == right);
  RC_ASSERT(Folds::foldrP([](Int x, Int acc) { return x - acc; }, Int{100}, v) == right);
  RC_ASSERT(Folds::foldl([](const Lazy<Int>& acc, Int x) { return acc.force() - x; }, Int{100}, v) == left);
  RC_ASSERT(Folds::foldlP([](Int acc, Int x) { return acc - x; }, Int{100}, v) == left);

  RC_ASSERT(vectorOf(Folds::toList(v)) == xs);
  RC_ASSERT(Folds::null(v) == xs.empty());
  RC_ASSERT(Folds::length(v) == Int(xs.size()));
  // Tries both ends of the generated range and its middle; each may or may not occur in the list.
  for (Int sought : {Int{-4}, Int{0}, Int{4}}) {
    RC_ASSERT(Folds::elem(sought, v) == (std::find(xs.begin(), xs.end(), sought) != xs.end()));
  }
  Int total = 0;
  // Multiplying as unsigned wraps modulo 2^64, where signed overflow would be undefined.
  // Thirty-two factors of 4 are enough to reach 2^64.
  std::uint64_t product = 1;
  for (Int x : xs) {
    total += x;
    product *= std::uint64_t(x);
  }
  RC_ASSERT(Folds::sum(v) == total);
  RC_ASSERT(Folds::product(v) == Int(product));

  if (xs.empty()) {
    // These folds have no answer for an empty structure, so each is run and must raise its own
    // text with an empty call stack.
    for (const auto& [text, fold] : testing_support::emptyStructureFolds<Int, Folds>(v)) {
      RC_ASSERT((raisedBy(fold) == std::pair<std::string, CallStack>(text, {})));
    }
  } else {
    // Without a starting value, the right fold begins at the last element and the left fold at the
    // first, which is why this branch needs a non-empty list.
    Int right1 = xs.back(), left1 = xs.front();
    // For 1, 2, 3 this starts from 3 and gives 2 - 3 = -1, then 1 - (-1) = 2. The left version
    // gives (1 - 2) - 3 = -4.
    for (std::size_t i = xs.size() - 1; i-- > 0;) right1 = xs[i] - right1;
    for (std::size_t i = 1; i < xs.size(); ++i) left1 = left1 - xs[i];
    RC_ASSERT(Folds::foldr1([](Int x, const Lazy<Int>& acc) { return x - acc.force(); }, v) == right1);
    RC_ASSERT(Folds::foldl1([](const Lazy<Int>& acc, Int x) { return acc.force() - x; }, v) == left1);
    RC_ASSERT(Folds::maximum(v) == *std::max_element(xs.begin(), xs.end()));
    RC_ASSERT(Folds::minimum(v) == *std::min_element(xs.begin(), xs.end()));
  }
}

// Compared by key only; `order` tells equal keys apart.
struct Keyed {
  int key;
  // Takes no part in the comparisons; tests read it to see which of several equal elements was
  // returned.
  int order;
  friend bool operator==(const Keyed& a, const Keyed& b) { return a.key == b.key; }
  friend std::strong_ordering operator<=>(const Keyed& a, const Keyed& b) { return a.key <=> b.key; }
};

TEST(EnvTFoldable, OfEqualExtremesTheEarliestWins) {
  const EnvT<int, List_, Keyed> v{0, List<Keyed>{{1, 0}, {3, 1}, {1, 2}, {3, 3}, {2, 4}}};
  // Key 3 occurs at orders 1 and 3, and key 1 at orders 0 and 2; in both cases the earlier one has
  // to be returned.
  EXPECT_EQ(platform::maximum(v).order, 1);
  EXPECT_EQ(platform::minimum(v).order, 0);
  // elem compares the sought value on the left, through foldMap: every element is compared.
  EXPECT_TRUE(platform::elem(Keyed{2, 9}, v));
}

TEST(EnvTFoldable, AMillionElementsNeedNoStackPerElement) {
  constexpr Int n = 1000000;
  // The closed form for the sum of 1 to n, here 500000500000, which needs more than 32 bits.
  const Int total = n * (n + 1) / 2;
  // Combined from the left and from the right, the joins nest a million deep either way.
  for (bool fromTheRight : {false, true}) {
    const EnvT<std::string, UpTo_, Int> v{"env", UpTo{n, fromTheRight}};
    using F = Foldable<EnvT_<std::string, UpTo_>>;
    EXPECT_EQ(F::length(v), n);
    EXPECT_EQ(F::sum(v), total);
    EXPECT_EQ(F::maximum(v), n);
    EXPECT_TRUE(F::elem(n, v));
    // Starting from n + 1, each step expects the element just below the accumulator. One element
    // out of turn gives -1, and no later element can match after that, so a result of 1 proves the
    // order n down to 1.
    EXPECT_EQ(F::foldrP([](Int x, Int acc) { return x == acc - 1 ? x : Int{-1}; }, n + 1, v), 1) << "last to first";
    // The lazy folds stop where their function does not demand the rest.
    EXPECT_EQ(F::foldr([](Int x, const Lazy<Int>&) { return x; }, Int{0}, v), 1);
    // The function ignores the accumulator, so the last element decides the result.
    EXPECT_EQ(F::foldl([](const Lazy<Int>&, Int x) { return x; }, Int{0}, v), n);
  }
}

// ---- Traversable ----

RC_GTEST_PROP(EnvTTraversable, TraversesTheLoweredListKeepingTheEnvironment, ()) {
  // The range runs from -2 to 19, so negatives turn up in some lists and not in others, and both
  // outcomes of halve below are exercised.
  const auto xs = *rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-2, 20));
  const Envs v = envOver(xs);
  using T = Traversable<EnvT_<std::string, List_>>;
  // Fails on a negative number, and one failure makes the whole traversal empty.
  const auto halve = [](Int x) { return x >= 0 ? Maybe<Int>(x / 2) : Maybe<Int>(); };
  const auto model = Traversable<List_>::traverse(halve, v.lowered);
  const auto traversed = T::traverse(halve, v);
  RC_ASSERT(traversed.has_value() == model.has_value());
  // The contents are compared only when the model succeeded; that both succeed or fail together
  // was checked just above.
  if (model) {
    RC_ASSERT(traversed->environment == v.environment);
    RC_ASSERT(vectorOf(traversed->lowered) == vectorOf(*model));
  }
  // Flattens the result into a pair that can be compared. A success carries the environment "env",
  // so it cannot be mistaken for the pair that stands for failure.
  const auto summary = [](const Maybe<Envs>& m) { return m ? std::pair(m->environment, vectorOf(m->lowered)) : std::pair(std::string(), std::vector<Int>{}); };
  RC_ASSERT(summary(T::mapM(halve, v)) == summary(traversed));
  // The effects are already in the list here, as sequenceA and sequence run them without a mapping
  // function.
  const EnvT<std::string, List_, Maybe<Int>> effects{"env", Functor<List_>::fmap(halve, v.lowered)};
  RC_ASSERT(summary(T::sequenceA(effects)) == summary(traversed));
  RC_ASSERT(summary(T::sequence(effects)) == summary(traversed));
}

// ---- Data ----

using Generic = Data<EnvT<Int, List_, Int>>;
const EnvT<Int, List_, Int> sample{7, List<Int>{1, 2}};

TEST(EnvTData, DescriptorsAndTypeRepresentation) {
  const Constr c = Generic::toConstr(sample);
  EXPECT_EQ(c.name(), "EnvT");
  EXPECT_EQ(c.index(), 1);
  EXPECT_EQ(c.fixity(), Fixity::Prefix);
  // The constructor is described without field names, although the struct has named members.
  EXPECT_TRUE(c.fields().empty());
  EXPECT_EQ(c, TE::envTConstr());
  EXPECT_EQ(c.dataType().name(), "Control.Cofocus.Trans.Env.EnvT");
  EXPECT_EQ(Generic::dataTypeOf(sample).name(), "Control.Cofocus.Trans.Env.EnvT");
  EXPECT_EQ(Generic::dataTypeOf(sample).constructors().size(), 1u);
  const TypeRep rep = typeRep<EnvT<Int, List_, Int>>();
  EXPECT_EQ(rep.show(), "EnvT Int [] Int");
  EXPECT_EQ(rep.tyCon(), TE::envTTyCon());
  // The tag without its element type must have the same representation as the full type with its
  // last argument removed.
  EXPECT_EQ((typeRep<EnvT_<Int, List_>>()), rep.withoutLastArguments(1));
}

TEST(EnvTData, GunfoldRebuildsFromTheFieldsInOrder) {
  std::vector<std::string> asked;
  // Called once per field, with the partly applied constructor and a proxy naming the type wanted
  // next. It logs the request, so the order of the fields can be checked as well as their values.
  const auto field = [&asked](auto build, auto proxy) {
    if constexpr (std::is_same_v<decltype(proxy), Proxy<Int>>) {
      asked.push_back("environment");
      return build(Int{9});
    } else {
      asked.push_back("lowered");
      return build(List<Int>{4, 5});
    }
  };
  // Hands the constructor back untouched, so gunfold starts from the plain constructor with no
  // added effect.
  const auto start = [](auto constructor) { return constructor; };
  const auto rebuilt = Generic::gunfold(field, start, TE::envTConstr());
  EXPECT_EQ(rebuilt.environment, 9);
  EXPECT_EQ(vectorOf(rebuilt.lowered), (std::vector<Int>{4, 5}));
  EXPECT_EQ(asked, (std::vector<std::string>{"environment", "lowered"}));

  const auto raised = [&](const Constr& c) { return raisedBy([&] { Generic::gunfold(field, start, c); }); };
  // The call stack is compared whole, so a change to the position that gunfold reports must be
  // repeated here.
  const CallSite site{"error", "cofocus", "Control.Cofocus.Trans.Env", "src/Control/Cofocus/Trans/Env", 124, 14, 124, 19};
  // Constructor indices start at 1 and EnvT has a single constructor, so the second constructor of
  // Maybe is one that gunfold cannot build.
  const DataType& maybeType = Data<Maybe<Int>>::dataTypeOf(Maybe<Int>());
  EXPECT_EQ(raised(maybeType.constr(2)), (std::pair<std::string, CallStack>("gunfold", CallStack{site})));
  // A primitive value's constructor has no index at all, so the error comes from asking for the
  // index and carries a different text.
  const Constr primitive = Data<Int>::toConstr(5);
  EXPECT_EQ(raised(primitive).first, "constrIndex: " + primitive.dataType().name() + " is not an algebraic data type");
}

TEST(EnvTData, QueriesVisitTheEnvironmentFirst) {
  const auto name = [](const auto& field) { return typeOf(field).show(); };
  EXPECT_EQ(Generic::gmapQ(name, sample), (std::vector<std::string>{"Int", "[Int]"}));
  EXPECT_EQ(Generic::gmapQi(0, name, sample), "Int");
  EXPECT_EQ(Generic::gmapQi(1, name, sample), "[Int]");
  // Field positions count from 0, so with two fields both 2 and -1 are out of range.
  for (Int i : {Int{2}, Int{-1}}) EXPECT_EQ(raisedBy([&] { Generic::gmapQi(i, name, sample); }).first, "fromJust: Nothing");
  // The parentheses record how the calls nest: gmapQl starts at the left with "r", while gmapQr
  // puts "r" innermost on the right.
  const auto join = [](std::string a, std::string b) { return "(" + a + " " + b + ")"; };
  EXPECT_EQ(Generic::gmapQl(join, std::string("r"), name, sample), "((r Int) [Int])");
  EXPECT_EQ(Generic::gmapQr(join, std::string("r"), name, sample), "(Int ([Int] r))");
  const auto changed = Generic::gmapT([](const auto& field) {
    using D = std::decay_t<decltype(field)>;
    // Each field must come back in its own type, hence the branch: the environment 7 becomes 8 and
    // the list gains a leading 0.
    if constexpr (std::is_same_v<D, Int>) return D(field + 1);
    else return D(List<Int>::cons(0, field));
  }, sample);
  EXPECT_EQ(changed.environment, 8);
  EXPECT_EQ(vectorOf(changed.lowered), (std::vector<Int>{0, 1, 2}));
}

TEST(EnvTData, MonadicMapsInMaybe) {
  // Queries and maps apply to any type; these change the two fields' types only.
  const auto grow = [](const auto& field) {
    using D = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<D, Int>) return Maybe<D>(field + 1);
    else if constexpr (std::is_same_v<D, List<Int>>) return Maybe<D>(List<Int>::cons(0, field));
    else return Maybe<D>(field);
  };
  // Fails for every field, but with an empty Maybe of that field's own type, as the maps require.
  const auto fail = [](const auto& field) { return Maybe<std::decay_t<decltype(field)>>(); };
  const auto summary = [](const Maybe<EnvT<Int, List_, Int>>& m) {
    // The environment -1 stands for failure; the successful results checked here have 7 or 8.
    return m ? std::pair(m->environment, vectorOf(m->lowered)) : std::pair(Int{-1}, std::vector<Int>{});
  };
  // gmapMp changes each field it can, gmapMo stops after the first success and leaves the list
  // alone, and gmapM needs both fields to succeed.
  EXPECT_EQ(summary(Generic::gmapMp(grow, sample)), std::pair(Int{8}, std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(summary(Generic::gmapMo(grow, sample)), std::pair(Int{8}, std::vector<Int>{1, 2}));
  EXPECT_EQ(summary(Generic::gmapM(grow, sample)), std::pair(Int{8}, std::vector<Int>{0, 1, 2}));
  // With no field changed, gmapMp and gmapMo both fail instead of returning the sample as it was.
  EXPECT_FALSE(Generic::gmapMp(fail, sample).has_value());
  EXPECT_FALSE(Generic::gmapMo(fail, sample).has_value());
  // Failing on the environment only: both change the lowered value.
  const auto growList = [grow](const auto& field) {
    using D = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<D, Int>) return Maybe<D>();
    else return grow(field);
  };
  // The failed environment keeps its old value 7, and the list is still changed.
  EXPECT_EQ(summary(Generic::gmapMp(growList, sample)), std::pair(Int{7}, std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(summary(Generic::gmapMo(growList, sample)), std::pair(Int{7}, std::vector<Int>{0, 1, 2}));
}

TEST(EnvTData, CastsMatchEnvTOverTheSameEnvironmentAndComonad) {
  const auto one = [](auto) { return std::string("cast"); };
  // The cast succeeds when the requested tag has the same environment type and the same wrapped
  // type as the value; the next two checks change the wrapped type and then the whole tag.
  EXPECT_EQ((Generic::dataCast1<EnvT_<Int, List_>, std::string>(one)), Maybe<std::string>("cast"));
  EXPECT_FALSE((Generic::dataCast1<EnvT_<Int, Maybe_>, std::string>(one)).has_value());
  EXPECT_FALSE((Generic::dataCast1<List_, std::string>(one)).has_value());
  const auto two = [](auto, auto) { return std::string("cast"); };
  EXPECT_FALSE((Generic::dataCast2<Either_<>, std::string>(two)).has_value());
}

}  // namespace traversals_test
}  // namespace cofocus_test
