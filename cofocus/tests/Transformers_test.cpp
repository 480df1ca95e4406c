// The environment, store and traced transformers: their functions, the order in which they
// combine, and lowering and hoisting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CofocusTestSupport.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "testing/SmallStack.hpp"

namespace cofocus_test {
namespace transformers_test {

using namespace Control::Cofocus::Trans::Env;
using namespace Control::Cofocus::Trans::Store;
using namespace Control::Cofocus::Trans::Traced;
using Control::Cofocus::Hoist::Class::cohoist;
using Control::Cofocus::Trans::Class::lower;

// Generic in the element type because cohoist hands it different contents: plain numbers for EnvT,
// but accessor or query functions for StoreT and TracedT.
const auto toIdentity = [](const auto& xs) { return Identity<typename std::decay_t<decltype(xs)>::value_type>{xs.head}; };

const NonEmpty<int> oneTwoThree{1, List<int>{2, 3}};

TEST(Env, Functions) {
  const auto x = env(std::string("e"), 5);
  EXPECT_EQ(runEnv(x), (std::pair<std::string, int>{"e", 5}));
  // local may change the environment's type: the string "e" becomes its size, 1.
  EXPECT_EQ(ask(local([](const std::string& e) { return e.size(); }, x)), 1u);
  EXPECT_EQ(asks([](const std::string& e) { return e + "!"; }, x), "e!");
  const auto y = EnvT(std::string("f"), oneTwoThree);
  EXPECT_EQ(runEnvT(y).first, "f");
  // Although the environment turns into an int, the wrapped list has to come through unchanged.
  EXPECT_EQ(elements(lowerEnvT(local([](const std::string&) { return 0; }, y))), elements(oneTwoThree));
  // replace overwrites the values but keeps the environment and the shape, so three elements give
  // three 'v'.
  const auto replaced = Functor<EnvT_<std::string, NonEmpty_>>::replace('v', y);
  EXPECT_EQ(replaced.environment, "f");
  EXPECT_EQ(elements(replaced.lowered), (std::vector<char>{'v', 'v', 'v'}));
}

TEST(Env, DuplicateAndExtendShareTheEnvironment) {
  using C = Control::Cofocus::Comonad<EnvT_<std::string, NonEmpty_>>;
  const auto x = EnvT(std::string("e"), oneTwoThree);
  const auto d = C::duplicate(x);
  EXPECT_EQ(d.environment, "e");
  std::vector<std::pair<std::string, std::vector<int>>> views;
  // Every inner view carries its own environment next to its suffix, so both are collected and
  // compared as pairs.
  for (const auto& v : elements(d.lowered)) views.emplace_back(v.environment, elements(v.lowered));
  EXPECT_EQ(views, (std::vector<std::pair<std::string, std::vector<int>>>{{"e", {1, 2, 3}}, {"e", {2, 3}}, {"e", {3}}}));
  // The function sees the environment and the remaining suffix together: suffixes of length 3, 2
  // and 1 give "e3", "e2" and "e1".
  const auto sums = C::extend([](const auto& v) { return v.environment + std::to_string(elements(v.lowered).size()); }, x);
  EXPECT_EQ(elements(sums.lowered), (std::vector<std::string>{"e3", "e2", "e1"}));
}

TEST(Env, CombinesEnvironmentsFirstOperandOnTheLeft) {
  using Ap = Applicative<EnvT_<std::string, Identity_>>;
  using CA = Control::Cofocus::ComonadApply<EnvT_<std::string, Identity_>>;
  // The environments "a" and "b" are joined by string concatenation, which is not commutative, so
  // swapped operands would show as "ba".
  const auto f = env(std::string("a"), std::function<int(int)>([](int n) { return n + 1; }));
  const auto x = env(std::string("b"), 41);
  EXPECT_EQ(runEnv(Ap::ap(f, x)), (std::pair<std::string, int>{"ab", 42}));
  EXPECT_EQ(runEnv(CA::apply(f, x)), (std::pair<std::string, int>{"ab", 42}));
  // then and before drop one of the values but still join both environments, through either
  // record.
  EXPECT_EQ(runEnv(Ap::then(env(std::string("a"), 1), x)), (std::pair<std::string, int>{"ab", 41}));
  EXPECT_EQ(runEnv(Ap::before(env(std::string("a"), 1), x)), (std::pair<std::string, int>{"ab", 1}));
  EXPECT_EQ(runEnv(CA::then(env(std::string("a"), 1), x)), (std::pair<std::string, int>{"ab", 41}));
  EXPECT_EQ(runEnv(CA::before(env(std::string("a"), 1), x)), (std::pair<std::string, int>{"ab", 1}));
  // pure has no environment to take, so it uses the monoid's identity, which leaves the other
  // operand's environment unchanged when combined.
  EXPECT_EQ(runEnv(Ap::pure(7)), (std::pair<std::string, int>{"", 7}));
}

TEST(Env, LowerAndCohoist) {
  const auto x = EnvT(std::string("e"), oneTwoThree);
  EXPECT_EQ(elements(lower(x)), elements(oneTwoThree));
  EXPECT_EQ(lower(env(std::string("e"), 5)), Identity<int>{5});
  // The environment is carried over, while toIdentity reduces the wrapped list 1, 2, 3 to its
  // head.
  const auto hoisted = cohoist(toIdentity, x);
  EXPECT_EQ(hoisted.environment, "e");
  EXPECT_EQ(hoisted.lowered, Identity<int>{1});
}

TEST(Store, Functions) {
  int calls = 0;
  // The accessor multiplies the position by 10 and counts its calls. The counter is captured by
  // reference, so copies of the store add to the same number.
  const auto x = store([&calls](int q) { ++calls; return q * 10; }, 4);
  EXPECT_EQ(pos(x), 4);
  EXPECT_EQ(runStore(x).second, 4);
  EXPECT_EQ(runStore(x).first(2), 20);
  // The transformer form keeps the accessor inside the base comonad, hence the extra runIdentity.
  EXPECT_EQ(runStoreT(x).first.runIdentity(3), 30);
  // seek and seeks return a store at a new position, and x itself stays at 4 for the checks that
  // follow.
  EXPECT_EQ(pos(seek(9, x)), 9);
  EXPECT_EQ(pos(seeks([](int q) { return q + 1; }, x)), 5);
  EXPECT_EQ(peek(7, x), 70);
  // The function is applied to the current position first: 4 - 1 is 3, and the accessor gives 30.
  EXPECT_EQ(peeks([](int q) { return q - 1; }, x), 30);
  // Moving to a position and extracting must agree with peeking there.
  EXPECT_EQ(Control::Cofocus::extract(seek(2, x)), peek(2, x));
  // The function proposes the positions 3, 4 and 5, and the accessor is read at each, with the
  // list's shape kept.
  const auto around = experiment([](int q) { return List<int>{q - 1, q, q + 1}; }, x);
  EXPECT_EQ(around, (List<int>{30, 40, 50}));
  // Nothing is cached: every read calls the accessor again.
  calls = 0;
  Control::Cofocus::extract(x);
  Control::Cofocus::extract(x);
  EXPECT_EQ(calls, 2);
}

TEST(Store, DuplicateAndExtendKeepThePositionAndRebuildTheAccessor) {
  using C = Control::Cofocus::Comonad<StoreT_<int, Identity_>>;
  const auto x = store([](int q) { return q * 10; }, 4);
  const auto d = C::duplicate(x);
  EXPECT_EQ(pos(d), 4);
  // The focus of a duplicated store is the original store: same position 4, and its accessor still
  // answers for any other position.
  EXPECT_EQ(pos(C::extract(d)), 4);
  EXPECT_EQ(peek(6, C::extract(d)), 60);
  // Reading the duplicate at 2 gives a store that is itself positioned at 2, not at 4, so its
  // focus is 20.
  const auto inner = peek(2, d);
  EXPECT_EQ(pos(inner), 2);
  EXPECT_EQ(C::extract(inner), 20);
  // The new accessor reads one step ahead of whatever position it is asked for: 50 at position 4,
  // and 10 at position 0.
  const auto ahead = C::extend([](const auto& s) { return peeks([](int q) { return q + 1; }, s); }, x);
  EXPECT_EQ(pos(ahead), 4);
  EXPECT_EQ(C::extract(ahead), 50);
  EXPECT_EQ(peek(0, ahead), 10);
}

TEST(Store, CombinesPositionsFirstOperandOnTheLeft) {
  using Ap = Applicative<StoreT_<std::string, Identity_>>;
  using CA = Control::Cofocus::ComonadApply<StoreT_<std::string, Identity_>>;
  // The function produced here remembers the position it was read at, so the result shows which
  // position each operand received.
  const auto f = store([](const std::string& q) { return std::function<std::string(std::string)>([q](const std::string& v) { return q + ":" + v; }); },
                       std::string("a"));
  const auto x = store([](const std::string& q) { return "<" + q + ">"; }, std::string("b"));
  // Both combinations must have one type to stand in this list, and they are held to the same
  // expectations.
  for (const auto& combined : {Ap::ap(f, x), CA::apply(f, x)}) {
    EXPECT_EQ(pos(combined), "ab");
    // Both accessors are read at the joined position "ab", not at their own: x gives "<ab>" and f
    // puts "ab:" before it.
    EXPECT_EQ(Control::Cofocus::extract(combined), "ab:<ab>");
  }
  EXPECT_EQ(pos(Ap::then(x, x)), "bb");
  // then keeps the second accessor and before keeps the first; in both calls that is x, so the
  // answer at "q" is the same.
  EXPECT_EQ(peek(std::string("q"), CA::then(f, x)), "<q>");
  EXPECT_EQ(peek(std::string("q"), CA::before(x, f)), "<q>");
  EXPECT_EQ(pos(Ap::pure(1)), "");
  EXPECT_EQ(Control::Cofocus::extract(Applicative<StoreT_<std::string, Identity_>>::pure(1)), 1);
}

TEST(Store, LowerAndCohoist) {
  // The wrapped list holds three accessors, which multiply the position by 1, 2 and 3, all sharing
  // the position 10.
  const auto x = StoreT(Functor<NonEmpty_>::fmap([](int k) { return std::function<int(int)>([k](int q) { return k * q; }); }, oneTwoThree), 10);
  // Lowering applies each accessor to the shared position and keeps the list's shape.
  EXPECT_EQ(elements(lower(x)), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(lower(store([](int q) { return q + 1; }, 1)), Identity<int>{2});
  const auto hoisted = cohoist(toIdentity, x);
  EXPECT_EQ(pos(hoisted), 10);
  // toIdentity picks the first accessor, the one that multiplies by 1, so the focus is 1 * 10.
  EXPECT_EQ(Control::Cofocus::extract(hoisted), 10);
}

using TracedText = TracedT_<std::string, Identity_>;

TEST(Traced, Functions) {
  const auto t = traced<std::string>([](const std::string& q) { return "f(" + q + ")"; });
  // Extracting asks with the monoid's identity, so nothing appears between the parentheses.
  EXPECT_EQ(Control::Cofocus::Comonad<TracedText>::extract(t), "f()");
  EXPECT_EQ(trace(std::string("q"), t), "f(q)");
  EXPECT_EQ(runTraced(runTracedT(t))("r"), "f(r)");
  // listen pairs the answer with the query that led to it; listens pairs it with a function of
  // that query, here its length.
  EXPECT_EQ(trace(std::string("q"), listen(t)), (std::pair<std::string, std::string>{"f(q)", "q"}));
  EXPECT_EQ(trace(std::string("q"), listens([](const std::string& q) { return q.size(); }, t)),
            (std::pair<std::string, std::size_t>{"f(q)", 1}));
  // censor changes the query before the function sees it, so "q" arrives doubled.
  EXPECT_EQ(trace(std::string("q"), censor([](const std::string& q) { return q + q; }, t)), "f(qq)");
  const auto replaced = Functor<TracedText>::replace(3, t);
  EXPECT_EQ(trace(std::string("q"), replaced), 3);
}

TEST(Traced, ExtendPutsTheOuterQueryOnTheLeft) {
  using C = Control::Cofocus::Comonad<TracedText>;
  const auto t = traced<std::string>([](const std::string& q) { return "f(" + q + ")"; });
  // The query given to the duplicate comes first: "a" is asked of the outer layer and "b" of the
  // inner one, so the function sees "ab".
  EXPECT_EQ(trace(std::string("b"), trace(std::string("a"), C::duplicate(t))), "f(ab)");
  // Each view already contains the outer query, and the "y" asked here is added to its right.
  const auto shifted = C::extend([](const auto& view) { return trace(std::string("y"), view); }, t);
  EXPECT_EQ(trace(std::string("x"), shifted), "f(xy)");
  // Extracting uses the identity as the outer query, which leaves the "y" alone.
  EXPECT_EQ(C::extract(shifted), "f(y)");
}

TEST(Traced, ApplicativeAndComonadApply) {
  using Ap = Applicative<TracedText>;
  using CA = Control::Cofocus::ComonadApply<TracedText>;
  const auto f = traced<std::string>([](const std::string& q) { return std::function<std::string(std::string)>([q](const std::string& v) { return q + ":" + v; }); });
  const auto x = traced<std::string>([](const std::string& q) { return "<" + q + ">"; });
  // Both operands receive the same query; unlike store positions, queries are not joined.
  EXPECT_EQ(trace(std::string("q"), Ap::ap(f, x)), "q:<q>");
  EXPECT_EQ(trace(std::string("q"), CA::apply(f, x)), "q:<q>");
  EXPECT_EQ(trace(std::string("q"), Ap::then(f, x)), "<q>");
  EXPECT_EQ(trace(std::string("q"), CA::before(x, f)), "<q>");
  // Asks both operands with the same query and joins their answers, left operand first.
  const auto joined = Ap::liftA2([](const std::string& a, const std::string& b) { return a + b; }, x, x);
  EXPECT_EQ(trace(std::string("q"), joined), "<q><q>");
  // pure needs no monoid: over a type with none, it is still the constant.
  using OverInt = Applicative<TracedT_<int, Identity_>>;
  EXPECT_EQ(OverInt::pure(5).runIdentity(3), 5);
}

TEST(Traced, LowerCohoistDistributeAndImap) {
  using OverNonEmpty = TracedT_<std::string, NonEmpty_>;
  const auto t = traced<std::string>([](const std::string& q) { return q.size(); });
  // The identity string has length 0, so this is the result of lowering a length function.
  EXPECT_EQ(lower<TracedText>(t), Identity<std::size_t>{0});

  // A traced value over NonEmpty is a plain NonEmpty of functions. Its type does not say that it
  // is traced, which is why lower and cohoist are given the tag explicitly below.
  const NonEmpty<std::function<std::string(std::string)>> fs{[](const std::string& q) { return "x" + q; },
                                                             List<std::function<std::string(std::string)>>{[](const std::string& q) { return "y" + q; }}};
  EXPECT_EQ(elements(lower<OverNonEmpty>(fs)), (std::vector<std::string>{"x", "y"}));
  // Keeps the first function of the list, the one that prefixes "x".
  const auto hoisted = cohoist<OverNonEmpty>(toIdentity, fs);
  EXPECT_EQ(trace(std::string("q"), hoisted), "xq");

  const List<Traced<std::string, std::string>> several{traced<std::string>([](const std::string& q) { return "1" + q; }),
                                                       traced<std::string>([](const std::string& q) { return "2" + q; })};
  // Turns a list of traced values into one traced list: a single query goes to every element, and
  // the answers keep the list's order.
  const auto gathered = Distributive<TracedText>::distribute(several);
  EXPECT_EQ(trace(std::string("q"), gathered), (List<std::string>{"1q", "2q"}));
  // collect does the mapping and the distributing in one step, so 1 and 2 become functions that
  // append their number to the shared query.
  const auto collected = Distributive<TracedText>::collect([](int n) { return traced<std::string>([n](const std::string& q) { return q + std::to_string(n); }); },
                                                           List<int>{1, 2});
  EXPECT_EQ(trace(std::string("q"), collected), (List<std::string>{"q1", "q2"}));

  using OverList = TracedT_<std::string, List_>;
  const List<std::function<std::string(std::string)>> listed{[](const std::string& q) { return "a" + q; },
                                                             [](const std::string& q) { return "b" + q; }};
  // The index pairs the query with the place in the list. The first function asked with "q"
  // answers "aq" under the index ("q", 0), which gives "q#0=aq".
  const auto indexed = FunctorWithIndex<OverList>::imap(
      [](const std::pair<std::string, Int>& i, const std::string& v) { return i.first + "#" + std::to_string(i.second) + "=" + v; }, listed);
  EXPECT_EQ(indexed.head()("q"), "q#0=aq");
  EXPECT_EQ(indexed.tail().head()("r"), "r#1=br");
}

// ---------------------------------------------------------------------------------------------
// Chains of extensions: each level holds the one before it shared, so n levels take work in
// proportion to n to build and to read, and as many levels as memory allows. The work is counted
// as copies of the extending function: a level that copied the chain behind it would copy every
// function in it, n^2/2 copies in all.

// Adds one to the focus of a C-structure, counting its copies (moves included).
template <class C>
struct CountedStep {
  // Points to a counter owned by the caller and shared by all copies of the step. It must be alive
  // whenever a step is copied.
  Int* copies;
  explicit CountedStep(Int* counter) : copies(counter) {}
  // Declaring this suppresses the implicit move constructor, so moving a step also lands here and
  // is counted.
  CountedStep(const CountedStep& other) : copies(other.copies) { ++*copies; }
  template <class WA>
  Int operator()(const WA& w) const {
    return Comonad<C>::extract(w) + 1;
  }
};

// The copies of the step made while extending w `levels` times and reading the last focus.
template <class C, class WA>
Int copiesToExtendAndRead(WA w, int levels) {
  Int copies = 0;
  // Read before the loop, because w is overwritten by each extension.
  const Int focus = Comonad<C>::extract(w);
  for (int level = 0; level < levels; ++level) w = Comonad<C>::extend(CountedStep<C>(&copies), w);
  // The read comes before the return so that copies made while reading are counted along with
  // those made while building.
  EXPECT_EQ(Comonad<C>::extract(w), focus + levels);
  return copies;
}

using Query = Sum<Int>;
using StoreC = StoreT_<Int, Identity_>;
using TracedC = TracedT_<Query, Identity_>;
using FunctionC = Function_<Query>;
using EnvC = EnvT_<std::string, FunctionC>;

// The starting focus is 1, as it is for the three helpers below, where the identity sum 0 gives 0
// + 1.
Store<Int, Int> identityStore() { return store([](Int q) { return q; }, Int{1}); }
Traced<Query, Int> sumTraced() { return traced<Query>([](const Query& q) { return q.getSum + 1; }); }
std::function<Int(Query)> sumFunction() { return [](const Query& q) { return q.getSum + 1; }; }
EnvT<std::string, FunctionC, Int> sumEnv() { return {std::string("e"), sumFunction()}; }

TEST(Chains, ExtendingAndReadingTakeLinearWork) {
  // Eight times as many levels should cost about 8 times the copies if the work is linear and
  // about 64 times if it is quadratic. The bound of 16 lies between the two, and counting copies
  // instead of time keeps the result independent of the machine's speed.
  EXPECT_LT(copiesToExtendAndRead<StoreC>(identityStore(), 4000), 16 * copiesToExtendAndRead<StoreC>(identityStore(), 500));
  EXPECT_LT(copiesToExtendAndRead<TracedC>(sumTraced(), 4000), 16 * copiesToExtendAndRead<TracedC>(sumTraced(), 500));
  EXPECT_LT(copiesToExtendAndRead<FunctionC>(sumFunction(), 4000), 16 * copiesToExtendAndRead<FunctionC>(sumFunction(), 500));
  EXPECT_LT(copiesToExtendAndRead<EnvC>(sumEnv(), 4000), 16 * copiesToExtendAndRead<EnvC>(sumEnv(), 500));
}

// Builds, reads and drops a chain of `levels` extensions, then reads it again after copying it.
template <class C, class WA>
void extendReadAndDrop(WA w, int levels) {
  const Int focus = Comonad<C>::extract(w);
  // Takes the same type WA at every level, so the extended value can be assigned back to w and the
  // chain grows without changing type.
  const auto step = [](const WA& v) { return Comonad<C>::extract(v) + 1; };
  for (int level = 0; level < levels; ++level) w = Comonad<C>::extend(step, w);
  // Made before the first read, so both handles have to read the full chain correctly. Both go out
  // of scope when the function returns, so dropping the chain also happens on the stack of the
  // caller's choice.
  const WA copy = w;
  EXPECT_EQ(Comonad<C>::extract(w), focus + levels);
  EXPECT_EQ(Comonad<C>::extract(copy), focus + levels);
}

// Five thousand levels are several times what a small stack holds when each level's read calls
// the next on the same stack (the release build ran 10^6 levels outside the tests).
TEST(Chains, DeeperThanASmallStackHolds) {
  // Being constexpr, the value can be used inside the lambda without a capture.
  constexpr int levels = 5'000;
  testing_support::runOnSmallStack([] {
    extendReadAndDrop<StoreC>(identityStore(), levels);
    extendReadAndDrop<TracedC>(sumTraced(), levels);
    extendReadAndDrop<FunctionC>(sumFunction(), levels);
    extendReadAndDrop<EnvC>(sumEnv(), levels);
  });
}

}  // namespace transformers_test
}  // namespace cofocus_test
