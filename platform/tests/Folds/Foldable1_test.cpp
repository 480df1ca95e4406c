// Non-empty folds: every Foldable1 slot of every record against the list of its elements (the
// order, the nesting of each fold, the ties of maximum and minimum, what the lazy folds leave
// undemanded), the defaults through records that define only one slot, and the order in which
// Bifoldable1 visits the two kinds of elements.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Monoids/Alt.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Numbers/Complex.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Functors/Reverse.hpp"

namespace foldable1_test {

using interfaces_test::drawSeeds;
using namespace platform;

// An element with a key that often ties: ordered by the key alone, told apart by its seed.
struct Keyed {
  int key;
  int seed;
  friend bool operator==(const Keyed&, const Keyed&) = default;
};

Keyed keyed(int seed) { return {std::abs(seed) % 3, seed}; }

std::string text(const Keyed& x) { return std::to_string(x.key) + ":" + std::to_string(x.seed); }

struct Phantom;

// Two containers known through one slot each, so that every other slot comes from the
// defaults: a Sequence defines foldMap1, a Chain defines foldrMap1.
template <class A>
struct Sequence {
  using value_type = A;
  std::vector<A> items;  // never empty
};

template <class A>
struct Chain {
  using value_type = A;
  std::vector<A> items;  // never empty
};

template <template <class> class C>
struct Container_ {
  template <class A>
  using apply = C<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace foldable1_test

namespace platform {

template <>
struct Ord<foldable1_test::Keyed> : OrdDefaults<Ord<foldable1_test::Keyed>, foldable1_test::Keyed> {
  static Ordering compare(const foldable1_test::Keyed& a, const foldable1_test::Keyed& b) {
    return compareValues(a.key, b.key);
  }
};

template <class A>
struct TagOfImpl<foldable1_test::Sequence<A>> {
  using type = foldable1_test::Container_<foldable1_test::Sequence>;
};

template <class A>
struct TagOfImpl<foldable1_test::Chain<A>> {
  using type = foldable1_test::Container_<foldable1_test::Chain>;
};

template <>
struct Foldable1<foldable1_test::Container_<foldable1_test::Sequence>>
    : Foldable1Defaults<Foldable1<foldable1_test::Container_<foldable1_test::Sequence>>,
                        foldable1_test::Container_<foldable1_test::Sequence>> {
  template <class F, class A>
  static auto foldMap1(F f, const foldable1_test::Sequence<A>& s) {
    using M = ResultOf<F, A>;
    M result = f(s.items.front());
    for (std::size_t i = 1; i < s.items.size(); ++i) {
      M next = f(s.items[i]);
      result = Semigroup<M>::append(result, next);
    }
    return result;
  }
};

template <>
struct Foldable1<foldable1_test::Container_<foldable1_test::Chain>>
    : Foldable1Defaults<Foldable1<foldable1_test::Container_<foldable1_test::Chain>>,
                        foldable1_test::Container_<foldable1_test::Chain>> {
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const foldable1_test::Chain<A>& c) {
    return from(h, k, std::make_shared<const std::vector<A>>(c.items), 0);
  }

 private:
  template <class H, class K, class A>
  static ResultOf<H, A> from(const H& h, const K& k, const std::shared_ptr<const std::vector<A>>& items,
                             std::size_t i) {
    using B = ResultOf<H, A>;
    if (i + 1 == items->size()) return h((*items)[i]);
    return k((*items)[i], Lazy<B>::defer([h, k, items, i] { return from(h, k, items, i + 1); }));
  }
};

}  // namespace platform

namespace foldable1_test {

// ---- Structures from seeds, each with the list of its elements read without its records ----

template <class FA>
struct Sampled {
  FA value;
  std::vector<Keyed> elements;
};

std::vector<Keyed> keyedAll(const std::vector<int>& seeds) {
  std::vector<Keyed> elements;
  for (int seed : seeds) elements.push_back(keyed(seed));
  if (elements.empty()) elements.push_back(keyed(0));
  return elements;
}

NonEmpty<Keyed> nonEmptyOf(const std::vector<Keyed>& elements) {
  return {elements.front(), fromVector(std::vector<Keyed>(elements.begin() + 1, elements.end()))};
}

// The first element labels the root; the rest go to up to three subtrees, in preorder.
Tree<Keyed> treeOf(const std::vector<Keyed>& elements) {
  std::vector<Tree<Keyed>> children;
  const std::size_t rest = elements.size() - 1;
  const std::size_t count = rest == 0 ? 0 : static_cast<std::size_t>(elements.front().seed + 50) % 3 + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t from = 1 + rest * i / count, to = 1 + rest * (i + 1) / count;
    if (from < to) children.push_back(treeOf({elements.begin() + from, elements.begin() + to}));
  }
  return Tree<Keyed>(elements.front(), fromVector(std::move(children)));
}

template <class FA, class Build>
Sampled<FA> sampled(std::vector<Keyed> elements, Build build) {
  FA value = build(elements);
  return {std::move(value), std::move(elements)};
}

std::vector<Keyed> drawElements(std::size_t count) {
  std::vector<Keyed> elements = keyedAll(drawSeeds());
  elements.resize(count, keyed(0));
  return elements;
}

template <class A>
std::vector<A> vectorOf(const NonEmpty<A>& xs) {
  std::vector<A> result{xs.head};
  for (const A& x : xs.tail) result.push_back(x);
  return result;
}

// Every slot of the record against the elements: order, nesting, ties and demand.
template <class FA>
void checkAgainstElements(const char* name, const Sampled<FA>& sample) {
  using F = Foldable1<TagOf<FA>>;
  RC_LOG() << "Foldable1 slots of " << name << "\n";
  const FA& t = sample.value;
  const std::vector<Keyed>& model = sample.elements;

  RC_ASSERT(vectorOf(F::toNonEmpty(t)) == model);
  RC_ASSERT(F::head(t) == model.front());
  RC_ASSERT(F::last(t) == model.back());

  // Of equal keys, maximum keeps the last and minimum the first (max and min of the
  // accumulator and the next element).
  Keyed greatest = model.front(), least = model.front();
  for (const Keyed& x : model) {
    if (x.key >= greatest.key) greatest = x;
    if (x.key < least.key) least = x;
  }
  RC_ASSERT(F::maximum(t) == greatest);
  RC_ASSERT(F::minimum(t) == least);

  // The semigroup folds meet the elements in order, the function called once each, in order.
  std::string all;
  for (const Keyed& x : model) all += text(x) + ";";
  std::vector<int> seen;
  const auto recorded = [&seen](const Keyed& x) {
    seen.push_back(x.seed);
    return text(x) + ";";
  };
  std::vector<int> seeds;
  for (const Keyed& x : model) seeds.push_back(x.seed);
  RC_ASSERT(F::foldMap1(recorded, t) == all);
  RC_ASSERT(seen == seeds);
  seen.clear();
  RC_ASSERT(F::foldMap1P(recorded, t) == all);
  RC_ASSERT(seen == seeds);
  if constexpr (IsFunctor<TagOf<FA>>) {
    RC_ASSERT(F::fold1(fmap([](const Keyed& x) { return text(x) + ";"; }, t)) == all);
  }

  // Each fold's nesting, written out.
  std::string right = text(model.back());
  for (auto x = model.rbegin() + 1; x != model.rend(); ++x) right = "(" + text(*x) + " " + right + ")";
  std::string left = text(model.front());
  for (auto x = model.begin() + 1; x != model.end(); ++x) left = "(" + left + " " + text(*x) + ")";
  RC_ASSERT(F::foldrMap1(text, [](const Keyed& x, Lazy<std::string> rest) { return "(" + text(x) + " " + rest.force() + ")"; }, t) == right);
  RC_ASSERT(F::foldlMap1(text, [](Lazy<std::string> acc, const Keyed& x) { return "(" + acc.force() + " " + text(x) + ")"; }, t) == left);

  // The strict folds: h on the first (left) or last (right) element, then k towards the other end.
  std::vector<std::string> calls;
  const auto h = [&calls](const Keyed& x) {
    calls.push_back("h" + text(x));
    return text(x);
  };
  const auto kLeft = [&calls](std::string acc, const Keyed& x) {
    calls.push_back("k" + text(x));
    return "(" + acc + " " + text(x) + ")";
  };
  const auto kRight = [&calls](const Keyed& x, std::string acc) {
    calls.push_back("k" + text(x));
    return "(" + text(x) + " " + acc + ")";
  };
  std::vector<std::string> leftCalls{"h" + text(model.front())};
  for (auto x = model.begin() + 1; x != model.end(); ++x) leftCalls.push_back("k" + text(*x));
  std::vector<std::string> rightCalls{"h" + text(model.back())};
  for (auto x = model.rbegin() + 1; x != model.rend(); ++x) rightCalls.push_back("k" + text(*x));
  RC_ASSERT(F::foldlMap1P(h, kLeft, t) == left);
  RC_ASSERT(calls == leftCalls);
  calls.clear();
  RC_ASSERT(F::foldrMap1P(h, kRight, t) == right);
  RC_ASSERT(calls == rightCalls);

  // The lazy folds call only what the result demands: a right fold that ignores the rest calls
  // k on the first element alone, a left fold that ignores the accumulator k on the last alone.
  calls.clear();
  const auto kRightLazy = [&calls](const Keyed& x, const Lazy<std::string>&) {
    calls.push_back("k" + text(x));
    return text(x);
  };
  const auto kLeftLazy = [&calls](const Lazy<std::string>&, const Keyed& x) {
    calls.push_back("k" + text(x));
    return text(x);
  };
  const std::vector<std::string> onlyFirst{(model.size() == 1 ? "h" : "k") + text(model.front())};
  const std::vector<std::string> onlyLast{(model.size() == 1 ? "h" : "k") + text(model.back())};
  RC_ASSERT(F::foldrMap1(h, kRightLazy, t) == text(model.front()));
  RC_ASSERT(calls == onlyFirst);
  calls.clear();
  RC_ASSERT(F::foldlMap1(h, kLeftLazy, t) == text(model.back()));
  RC_ASSERT(calls == onlyLast);
}

RC_GTEST_PROP(Foldable1, EverySlotMatchesTheElementsInOrder, ()) {
  const std::vector<Keyed> elements = keyedAll(drawSeeds());
  checkAgainstElements("NonEmpty", sampled<NonEmpty<Keyed>>(elements, nonEmptyOf));
  checkAgainstElements("Tree (preorder)", sampled<Tree<Keyed>>(elements, treeOf));
  checkAgainstElements("Alt over NonEmpty", sampled<Alt<NonEmpty_, Keyed>>(elements, [](const std::vector<Keyed>& xs) {
                         return Alt<NonEmpty_, Keyed>{nonEmptyOf(xs)};
                       }));
  checkAgainstElements("a record with foldMap1 alone",
                       sampled<Sequence<Keyed>>(elements, [](const std::vector<Keyed>& xs) { return Sequence<Keyed>{xs}; }));
  checkAgainstElements("a record with foldrMap1 alone",
                       sampled<Chain<Keyed>>(elements, [](const std::vector<Keyed>& xs) { return Chain<Keyed>{xs}; }));
  checkAgainstElements("Complex", sampled<Complex<Keyed>>(drawElements(2), [](const std::vector<Keyed>& xs) {
                         return Complex<Keyed>{xs[0], xs[1]};
                       }));

  const std::vector<Keyed> one = drawElements(1);
  checkAgainstElements("Identity", sampled<Identity<Keyed>>(one, [](const std::vector<Keyed>& xs) { return Identity<Keyed>{xs[0]}; }));
  checkAgainstElements("Dual", sampled<Dual<Keyed>>(one, [](const std::vector<Keyed>& xs) { return Dual<Keyed>{xs[0]}; }));
  checkAgainstElements("Tagged", sampled<Tagged<Phantom, Keyed>>(one, [](const std::vector<Keyed>& xs) {
                         return Tagged<Phantom, Keyed>{xs[0]};
                       }));
  checkAgainstElements("pair (the second component)",
                       sampled<std::pair<std::string, Keyed>>(one, [](const std::vector<Keyed>& xs) {
                         return std::pair<std::string, Keyed>("first", xs[0]);
                       }));
}

TEST(Foldable1, RightFoldsOfNonEmptyListsStopOnInfiniteOnes) {
  const NonEmpty<int> naturals{0, iterate([](int n) { return n + 1; }, 1)};
  int visited = 0;
  const auto firstAbove = [&visited](int x, Lazy<int> rest) {
    ++visited;
    return x > 4 ? x : rest.force();
  };
  EXPECT_EQ(foldrMap1([](int x) { return x; }, firstAbove, naturals), 5);
  EXPECT_EQ(visited, 6);
  EXPECT_EQ(foldable1::head(naturals), 0);
  EXPECT_EQ(toNonEmpty(Tree<int>(1, List<Tree<int>>{Tree<int>(2), Tree<int>(3, List<Tree<int>>{Tree<int>(4)})})).tail,
            (List<int>{2, 3, 4}));
}

// x, x, … one cell per demand, counted in `*built`; a cell past `limit` throws, so a fold that
// should have stopped fails instead of running on.
List<int> countedRepeat(int x, std::shared_ptr<int> built, int limit) {
  return List<int>::cons(x, Lazy<List<int>>::defer([x, built, limit] {
    if (++*built > limit) throw std::runtime_error("walked past the limit");
    return countedRepeat(x, built, limit);
  }));
}

TEST(Foldable1, FoldMap1EndsWhereTheSemigroupDecidesOnItsLeftOperand) {
  std::vector<int> mapped;
  const auto isTwo = [&mapped](int x) {
    mapped.push_back(x);
    return Any{x == 2};
  };
  auto built = std::make_shared<int>(0);
  EXPECT_EQ(foldMap1(isTwo, NonEmpty<int>{1, List<int>::cons(2, countedRepeat(0, built, 100))}), Any{true});
  EXPECT_EQ(mapped, (std::vector<int>{1, 2}));
  EXPECT_EQ(*built, 0);

  // The default through foldrMap1 (Reverse defines only that): the last element decides.
  mapped.clear();
  const auto first = [&mapped](int x) {
    mapped.push_back(x);
    return First<int>{x};
  };
  EXPECT_EQ(foldMap1(first, Reverse<NonEmpty_, int>{NonEmpty<int>{1, List<int>{2, 3}}}).getFirst, 3);
  EXPECT_EQ(mapped, (std::vector<int>{3}));

  // A product's second side is not folded after a deciding first side.
  mapped.clear();
  const functor::Product<NonEmpty_, NonEmpty_, int> both{NonEmpty<int>{2, List<int>{}}, NonEmpty<int>{5, List<int>{6}}};
  EXPECT_EQ(foldMap1(isTwo, both), Any{true});
  EXPECT_EQ(mapped, (std::vector<int>{2}));
}

TEST(Foldable1, DefaultsAndListFoldsWalkLongStructuresInALoop) {
  constexpr int count = 100'000;
  const NonEmpty<int> ones{1, replicate(count - 1, 1)};
  const Sequence<int> sequence{std::vector<int>(count, 1)};
  const auto plus = [](int acc, int x) { return acc + x; };
  const auto id = [](int x) { return x; };
  EXPECT_EQ(foldlMap1P(id, plus, ones), count);
  EXPECT_EQ(foldrMap1P(id, plus, ones), count);
  EXPECT_EQ(foldMap1([](int x) { return Sum<int>{x}; }, ones).getSum, count);
  EXPECT_EQ(foldable1::maximum(ones), 1);
  EXPECT_EQ(foldable1::last(ones), 1);
  EXPECT_EQ(foldrMap1(id, [](int x, Lazy<int> rest) { return x + rest.force(); }, ones), count);
  EXPECT_EQ(foldlMap1P(id, plus, sequence), count);
  EXPECT_EQ(foldMap1P([](int x) { return Sum<int>{x}; }, sequence).getSum, count);
  EXPECT_EQ(foldable1::minimum(sequence), 1);
}

// ---- Bifoldable1 ----

// The calls of f (on first-parameter elements) and g (on second-parameter ones), in order.
struct Visits {
  std::vector<std::string> calls;
  auto f() {
    return [this](const auto& x) {
      calls.push_back("f" + show(x));
      return "f" + show(x);
    };
  }
  auto g() {
    return [this](const auto& x) {
      calls.push_back("g" + show(x));
      return "g" + show(x);
    };
  }
};

template <class FAB>
std::pair<std::string, std::vector<std::string>> bifoldMap1Visits(const FAB& x) {
  Visits visits;
  std::string result = bifoldMap1(visits.f(), visits.g(), x);
  return {std::move(result), std::move(visits.calls)};
}

TEST(Bifoldable1, VisitsTheFirstParameterBeforeTheSecond) {
  using Calls = std::vector<std::string>;
  const struct {
    std::pair<std::string, Calls> visits;
    std::string result;
    Calls calls;
  } cases[] = {
      {bifoldMap1Visits(Either<int, char32_t>::left(1)), "f1", {"f1"}},
      {bifoldMap1Visits(Either<int, char32_t>::right(U'c')), "g'c'", {"g'c'"}},
      {bifoldMap1Visits(std::pair<int, char32_t>(1, U'c')), "f1g'c'", {"f1", "g'c'"}},
      {bifoldMap1Visits(semigroup::Arg<int, char32_t>{1, U'c'}), "f1g'c'", {"f1", "g'c'"}},
      {bifoldMap1Visits(Const<int, char32_t>{1}), "f1", {"f1"}},
      {bifoldMap1Visits(Tagged<int, char32_t>{U'c'}), "g'c'", {"g'c'"}},
      {bifoldMap1Visits(std::tuple<bool, int, char32_t>(true, 1, U'c')), "f1g'c'", {"f1", "g'c'"}},
      {bifoldMap1Visits(std::tuple<bool, bool, bool, bool, bool, int, char32_t>(true, true, true, true, true, 1, U'c')),
       "f1g'c'",
       {"f1", "g'c'"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.visits.first, c.result);
    EXPECT_EQ(c.visits.second, c.calls);
  }
  EXPECT_EQ(bifold1(std::pair<std::string, std::string>("a", "b")), "ab");
  EXPECT_EQ(bifold1(std::tuple<int, std::string, std::string>(0, "a", "b")), "ab");
  EXPECT_EQ(bifold1(Either<std::string, std::string>::right("r")), "r");
  EXPECT_EQ((Bifoldable1<Tagged_<>>::bifold1(Tagged<Phantom, std::string>{"t"})), "t");
}

}  // namespace foldable1_test
