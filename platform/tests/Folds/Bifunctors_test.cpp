// The two-parameter records of Const, Tagged, the tuples of three and seven components and Arg:
// the Bifunctor, Bifoldable and Bitraversable laws as properties, each fold and traversal
// against the elements of each parameter in order, and traversals that stop where the host's do.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Tagged.hpp"

namespace bifunctors_test {

using namespace platform;
using interfaces_test::affine;
using interfaces_test::any;
using interfaces_test::drawInt;

using Fn = std::function<int(int)>;

// As an applicative, the pair joins its strings in the order the effects run, so the text records
// the order of a traversal.
template <class A>
using Logged = std::pair<std::string, A>;

// A value drawn at random, with the elements of its first and of its second parameter.
template <class FAB>
struct Drawn {
  FAB value;
  // Empty when the type holds no value of that parameter, as for Tagged here and for Const in
  // seconds. checkLaws derives its expected text and call counts from these lists, so they must
  // match the value exactly.
  std::vector<int> firsts;
  std::vector<int> seconds;
};

using Triple = std::tuple<std::string, int, int>;
using Septuple = std::tuple<bool, char32_t, std::string, Int, int, int, int>;
using KeyedValue = semigroup::Arg<int, int>;

Drawn<Const<int, int>> drawConst() {
  const int a = drawInt(-9, 9);
  return {{a}, {a}, {}};
}

Drawn<Tagged<int, int>> drawTagged() {
  const int b = drawInt(-9, 9);
  return {{b}, {}, {b}};
}

Drawn<Triple> drawTriple() {
  const int a = drawInt(-9, 9), b = drawInt(-9, 9);
  // The leading string belongs to neither parameter, so it is in neither list; folds must skip it
  // and maps must keep it.
  return {{any<std::string>(), a, b}, {a}, {b}};
}

Drawn<Septuple> drawSeptuple() {
  const int a = drawInt(-9, 9), b = drawInt(-9, 9);
  // Only the last two of the seven components are elements. The fifth is an int as well, so a
  // record that picked the wrong position would still compile but fail the checks.
  return {{true, U'x', any<std::string>(), any<Int>(), drawInt(-9, 9), a, b}, {a}, {b}};
}

Drawn<KeyedValue> drawArg() {
  const int a = drawInt(-9, 9), b = drawInt(-9, 9);
  return {{a, b}, {a}, {b}};
}

// Equal in every field: an Arg's own equality looks at the key alone.
template <class T>
bool same(const T& a, const T& b) {
  return a == b;
}
// Overload resolution prefers this non-template to the template above. Without it, a bimap that
// lost the value would pass, since an Arg of 1 and 2 equals one of 1 and 3 by key.
bool same(const KeyedValue& a, const KeyedValue& b) { return a.key == b.key && a.value == b.value; }

template <class FAB>
bool sameLogged(const Maybe<Logged<FAB>>& a, const Maybe<Logged<FAB>>& b) {
  // The first test makes both present or both empty, so a and b are dereferenced only when each
  // holds a result. Two failures count as equal.
  return a.has_value() == b.has_value() && (!a || (a->first == b->first && same(a->second, b->second)));
}

template <class FAB>
void checkLaws(const char* name, const Drawn<FAB>& drawn) {
  // Names the type in the report of a failing case, since one property runs these checks for
  // several types.
  RC_LOG() << "Two-parameter records of " << name << "\n";
  const FAB& x = drawn.value;
  const Fn f = affine(drawInt(-3, 3), drawInt(-3, 3)), g = affine(drawInt(-3, 3), 1);
  const Fn h = affine(drawInt(-3, 3), drawInt(-3, 3)), k = affine(2, drawInt(-3, 3));
  const auto id = [](int v) { return v; };
  // Copies both functions into the result, which outlives the parameters.
  const auto compose = [](const Fn& outer, const Fn& inner) { return Fn([=](int v) { return outer(inner(v)); }); };

  // Bifunctor.
  RC_ASSERT(same(bimap(id, id, x), x));
  // Mapping with the inner functions g and k and then with f and h must equal one pass with the
  // compositions.
  RC_ASSERT(same(bimap(compose(f, g), compose(h, k), x), bimap(f, h, bimap(g, k, x))));
  RC_ASSERT(same(platform::first(f, x), bimap(f, id, x)));
  RC_ASSERT(same(platform::second(h, x), bimap(id, h, x)));

  // Bifoldable and Bifoldable1: the first parameter's elements, then the second's.
  std::string elements;
  // The prefix tells which function met an element: firsts {3} and seconds {-2} give "f3;g-2;".
  for (int a : drawn.firsts) elements += "f" + std::to_string(a) + ";";
  for (int b : drawn.seconds) elements += "g" + std::to_string(b) + ";";
  const auto showF = [](int v) { return "f" + std::to_string(v) + ";"; };
  const auto showG = [](int v) { return "g" + std::to_string(v) + ";"; };
  RC_ASSERT(bifoldMap(showF, showG, x) == elements);
  // This fold has no empty case; it applies because each type drawn here holds at least one
  // element.
  RC_ASSERT(bifoldMap1(showF, showG, x) == elements);
  const auto consF = [&showF](int v, Lazy<std::string> rest) { return showF(v) + rest.force(); };
  const auto consG = [&showG](int v, Lazy<std::string> rest) { return showG(v) + rest.force(); };
  // Starting from the empty string, right and left nesting of the same concatenation give the same
  // text, so both folds are compared with elements.
  RC_ASSERT(bifoldr(consF, consG, std::string(), x) == elements);
  const auto snocF = [&showF](Lazy<std::string> acc, int v) { return acc.force() + showF(v); };
  const auto snocG = [&showG](Lazy<std::string> acc, int v) { return acc.force() + showG(v); };
  RC_ASSERT(bifoldl(snocF, snocG, std::string(), x) == elements);

  // Bitraversable: identity, composition, and the effects in the elements' order.
  const auto identity = [](int v) { return Identity<int>{v}; };
  RC_ASSERT(same(bitraverse(identity, identity, x).runIdentity, x));
  // Logs the element as it was before mapping, so the log can be compared with elements and the
  // mapped value with bimap.
  const auto logF = [&f](int v) { return Logged<int>("f" + std::to_string(v) + ";", f(v)); };
  const auto logH = [&h](int v) { return Logged<int>("g" + std::to_string(v) + ";", h(v)); };
  const Logged<FAB> logged = bitraverse(logF, logH, x);
  RC_ASSERT(logged.first == elements);
  RC_ASSERT(same(logged.second, bimap(f, h, x)));

  // Fails on multiples of 4, zero and negatives included, while partialK fails on multiples of 3.
  // Either side can therefore fail alone, and both outcomes of the traversal come up.
  const auto partialF = [&g](int v) { return v % 4 == 0 ? Maybe<int>() : Just(g(v)); };
  const auto partialK = [&k](int v) { return v % 3 == 0 ? Maybe<int>() : Just(k(v)); };
  using Both = Compose_<Maybe_, Pair_<std::string>>;
  // partialF runs first and logF sees its result, so the log shows g(v) rather than v, and nothing
  // is logged after a failure.
  const auto composedF = [&](int v) { return Compose<Maybe_, Pair_<std::string>, int>{fmap(logF, partialF(v))}; };
  const auto composedK = [&](int v) { return Compose<Maybe_, Pair_<std::string>, int>{fmap(logH, partialK(v))}; };
  // The applicative is named explicitly. Stripping Compose leaves the Maybe outside and the log
  // inside, the same shape as inTurn.
  const Maybe<Logged<FAB>> composed = bitraverse<Both>(composedF, composedK, x).getCompose;
  // Two traversals, the second running inside the Maybe of the first; if that one fails, the
  // second never starts.
  const Maybe<Logged<FAB>> inTurn = fmap([&](const FAB& y) { return bitraverse(logF, logH, y); }, bitraverse(partialF, partialK, x));
  RC_ASSERT(sameLogged(composed, inTurn));

  // After a failure of f, g is not called.
  int gCalls = 0;
  const Maybe<FAB> failed = bitraverse([](int) { return Maybe<int>(); },
                                       [&gCalls](int v) {
                                         ++gCalls;
                                         return Just(v);
                                       },
                                       x);
  // The first function fails on any element it meets, so the traversal succeeds only where there
  // is none, as for Tagged.
  RC_ASSERT(failed.has_value() == drawn.firsts.empty());
  // For Tagged the second function runs once. For Const and the types with both elements the count
  // is 0.
  RC_ASSERT(gCalls == static_cast<int>(drawn.firsts.empty() ? drawn.seconds.size() : 0));
}

RC_GTEST_PROP(TwoParameterRecords, LawsAndOrder, ()) {
  checkLaws("Const", drawConst());
  checkLaws("Tagged", drawTagged());
  checkLaws("a triple", drawTriple());
  checkLaws("a 7-tuple", drawSeptuple());
  checkLaws("Arg", drawArg());
}

TEST(TwoParameterRecords, KeepWhatTheyDoNotMapAndRetypeWhatHasNoValue) {
  const auto size = [](const std::string& s) { return s.size(); };
  const auto twice = [](int x) { return 2 * x; };
  // "abc" has length 3; twice has no value to act on, since Const stores only its first parameter.
  EXPECT_EQ(bimap(size, twice, Const<std::string, int>{"abc"}), (Const<std::size_t, int>{3}));
  // Only the type changes, from std::string to std::size_t; the stored 4 stays.
  EXPECT_EQ(platform::second(size, Const<int, std::string>{4}), (Const<int, std::size_t>{4}));
  EXPECT_EQ(platform::first(size, Tagged<std::string, int>{5}), (Tagged<std::size_t, int>{5}));
  EXPECT_EQ(bimap(size, twice, Tagged<std::string, int>{5}), (Tagged<std::size_t, int>{10}));
  EXPECT_EQ(bimap(twice, size, std::tuple<char32_t, int, std::string>(U'a', 1, "xy")),
            (std::tuple<char32_t, int, std::size_t>(U'a', 2, 2)));
  // The second function negates, which shows that each function met its own component: 1 stays and
  // 2 becomes -2.
  EXPECT_EQ((bitraverse([](int x) { return Just(x); }, [](int x) { return Just(-x); },
                        std::tuple<std::string, int, int>("kept", 1, 2))),
            Just(std::tuple<std::string, int, int>("kept", 1, -2)));
  // The key is mapped too, from 1 to 2. The fields are compared one by one because equality of
  // Args would not look at the value.
  const KeyedValue arg = bimap(twice, twice, KeyedValue{1, 2});
  EXPECT_EQ(arg.key, 2);
  EXPECT_EQ(arg.value, 4);

  // In the list applicative, every combination, the first parameter's choices outermost.
  const auto choices = bitraverse([](int x) { return List<int>{x, -x}; }, [](int y) { return List<int>{y, 10 * y}; },
                                  std::tuple<bool, int, int>(true, 1, 2));
  // The choices are {1, -1} and {2, 20}: the second component runs through both of its values
  // before the first moves on, giving four tuples.
  EXPECT_EQ(toVector(choices), (std::vector<std::tuple<bool, int, int>>{{true, 1, 2}, {true, 1, 20}, {true, -1, 2}, {true, -1, 20}}));
}

}  // namespace bifunctors_test
