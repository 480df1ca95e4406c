// The environment, store and traced interfaces through stacks of transformers, composition,
// co-Kleisli arrows, the combinators and the knots.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CofocusTestSupport.hpp"
#include "Control/Cofocus/Composition.hpp"
#include "Control/Cofocus/Env.hpp"
#include "Control/Cofocus/Store.hpp"
#include "Control/Cofocus/Traced.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "Control/Cofocus/Trans/Identity.hpp"
#include "platform/Interfaces/Arrow.hpp"

namespace cofocus_test {
namespace interfaces_test {

using Control::Cofocus::Cokleisli;
using Control::Cofocus::Cokleisli_;
using Control::Cofocus::Trans::Class::lower;
namespace EnvC = Control::Cofocus::Env::Class;
namespace StoreC = Control::Cofocus::Store::Class;
namespace TracedC = Control::Cofocus::Traced::Class;
namespace TE = Control::Cofocus::Trans::Env;
namespace TS = Control::Cofocus::Trans::Store;
namespace TT = Control::Cofocus::Trans::Traced;

// ---- the environment interface ----

TEST(ComonadEnv, PlatformTypesAndEnvT) {
  // A pair's environment is its first component and an Arg's is its key, so both answer ask
  // without an EnvT around them.
  EXPECT_EQ(EnvC::ask(std::pair<std::string, int>{"e", 1}), "e");
  EXPECT_EQ(EnvC::ask(semigroup::Arg<int, char>{4, 'x'}), 4);
  EXPECT_EQ(EnvC::ask(TE::env(std::string("f"), 2)), "f");
  // asks applies the function to the environment and leaves the focus alone: "abc" has length 3,
  // while the focus is 2.
  EXPECT_EQ(EnvC::asks([](const std::string& e) { return e.size(); }, TE::env(std::string("abc"), 2)), 3u);
}

// Each lifted ask equals the inner comonad's ask of the lowered value, also under IdentityT.
TEST(ComonadEnv, LiftedThroughStacks) {
  using Inner = EnvT_<std::string, NonEmpty_>;
  const EnvT<std::string, NonEmpty_, int> inner{"env", NonEmpty<int>{1, List<int>{2}}};
  // The values inside the EnvT are functions from a position. Lowering the store reads them at
  // position 7 and leaves "env" in place, which is why ask can go through the extra layer.
  const StoreT<int, Inner, int> store{
      EnvT<std::string, NonEmpty_, std::function<int(int)>>{"env", NonEmpty<std::function<int(int)>>{[](int p) { return p; }, {}}}, 7};
  EXPECT_EQ(EnvC::ask(store), EnvC::ask(lower(store)));
  // The literal is needed beside the comparison above, which would also hold if both sides gave
  // the same wrong environment.
  EXPECT_EQ(EnvC::ask(store), "env");
  using Traced = TracedT_<std::string, Inner>;
  // The TracedT is initialised with the fields of the EnvT beneath it: the environment, then the
  // inner structure holding functions of the monoid value. Its comonad is named explicitly in
  // ask<Traced> below.
  const TT::TracedT<std::string, Inner, int> traced{"env", NonEmpty<std::function<int(std::string)>>{[](const std::string& q) { return int(q.size()); }, {}}};
  EXPECT_EQ(EnvC::ask<Traced>(traced), "env");
  // IdentityT is put over the bare EnvT, then over the store, then over the traced value, so in
  // the last two cases ask has to cross two layers to find "env".
  EXPECT_EQ(EnvC::ask(IdentityT<Inner, int>{inner}), "env");
  EXPECT_EQ(EnvC::ask(IdentityT<StoreT_<int, Inner>, int>{store}), "env");
  EXPECT_EQ(EnvC::ask(IdentityT<Traced, int>{traced}), "env");
}

// ---- the store interface ----

const auto square = [](int p) { return p * p; };

TEST(ComonadStore, StoreTIsTheStoresOwnFunctions) {
  // The store pairs the function with the position 3, so its focus is 9. It is const, and the
  // moves below give new stores, so each expectation starts again from position 3.
  const auto s = TS::store(square, 3);
  EXPECT_EQ(StoreC::pos(s), 3);
  EXPECT_EQ(StoreC::peek(4, s), 16);
  // peeks computes the place to read from the current position: 3 becomes 4, and square gives 16.
  EXPECT_EQ(StoreC::peeks([](int p) { return p + 1; }, s), 16);
  EXPECT_EQ(StoreC::pos(StoreC::seek(5, s)), 5);
  EXPECT_EQ(StoreC::pos(StoreC::seeks([](int p) { return p * 2; }, s)), 6);
  // experiment turns the position into several positions and reads the store at all of them: 3
  // gives {3, 4}, whose squares are {9, 16}. The container returned by the function decides the
  // shape of the result.
  EXPECT_EQ(StoreC::experiment([](int p) { return List<int>{p, p + 1}; }, s), (List<int>{9, 16}));
}

// The Store.hpp re-export reaches the same records.
TEST(ComonadStore, ReExported) {
  // The position is 2, but peek at 3 gives 9, since peek reads at its own argument.
  const auto s = Control::Cofocus::Store::store(square, 2);
  EXPECT_EQ(Control::Cofocus::Store::peek(3, s), 9);
}

// Every lifted method equals the store's on the lowered value; seek moves the inner store and
// keeps the layers above it.
TEST(ComonadStore, LiftedThroughStacks) {
  using S = StoreT_<int, Identity_>;
  const auto s = TS::store(square, 3);
  // The store s sits directly under the environment layer, so the expected numbers are those of
  // square at positions around 3.
  const EnvT<std::string, S, int> withEnv{"e", s};
  EXPECT_EQ(StoreC::pos(withEnv), 3);
  EXPECT_EQ(StoreC::peek(5, withEnv), 25);
  EXPECT_EQ(StoreC::peeks([](int p) { return -p; }, withEnv), 9);
  // seek gives back the whole EnvT, not a bare store, so the environment, the inner position and
  // the focus can all be read from one result. The new focus is 6 * 6 = 36.
  const auto moved = StoreC::seek(6, withEnv);
  EXPECT_EQ(moved.environment, "e");
  EXPECT_EQ(StoreC::pos(moved.lowered), 6);
  EXPECT_EQ((Comonad<EnvT_<std::string, S>>::extract(moved)), 36);
  EXPECT_EQ(StoreC::pos(StoreC::seeks([](int p) { return p + 10; }, withEnv)), 13);
  // The position function may return any functor used here, not just a list: Maybe holds the
  // position 3 + 1 = 4, and reading there gives Maybe 16.
  EXPECT_EQ((StoreC::experiment([](int p) { return Maybe<int>(p + 1); }, withEnv)), Maybe<int>(16));
  // lowerPos and lowerPeek do the work by lowering one layer first; on this stack they agree with
  // pos and with reading square at 4.
  EXPECT_EQ(StoreC::lowerPos(withEnv), 3);
  EXPECT_EQ(StoreC::lowerPeek(4, withEnv), 16);

  // seek on an IdentityT returns an IdentityT again, so the moved store is reached through
  // runIdentityT below.
  const IdentityT<S, int> wrapped{s};
  EXPECT_EQ(StoreC::pos(wrapped), 3);
  EXPECT_EQ(StoreC::peek(2, wrapped), 4);
  EXPECT_EQ(StoreC::pos(StoreC::seek(8, wrapped).runIdentityT), 8);
  EXPECT_EQ(StoreC::experiment([](int p) { return List<int>{p, 0}; }, wrapped), (List<int>{9, 0}));

  // A traced layer over a store: the store's position once every traced function is read at
  // mempty.
  using Traced = TracedT_<std::string, S>;
  // Each value v becomes a function giving v plus the length of its text. At the empty text this
  // is v itself, so position 3 still reads 9 and position 4 reads 16.
  const TT::TracedT<std::string, S, int> traced =
      Functor<S>::fmap([](int v) { return std::function<int(std::string)>([v](const std::string& q) { return v + int(q.size()); }); }, s);
  EXPECT_EQ(StoreC::pos<Traced>(traced), 3);
  EXPECT_EQ(StoreC::peek<Traced>(4, traced), 16);
  // Moving the store must leave the traced functions unread, so that trace can still supply a text
  // afterwards: at position 5 with "ab" the result is 25 + 2 = 27.
  const auto seeked = StoreC::seek<Traced>(5, traced);
  EXPECT_EQ(TT::trace<S>(std::string("ab"), seeked), 27);
  EXPECT_EQ(StoreC::pos(IdentityT<EnvT_<std::string, S>, int>{withEnv}), 3);
}

// A record that gives only pos and peek gets the rest from the defaults.
struct Board {
  // The position alone; the values are kept beside it in the pair that Board_ describes.
  int at;
};
// An empty tag on which the three specialisations below are keyed. Its apply gives an ordinary
// std::pair, from which C++ cannot deduce the tag back, so callers have to name Board_ themselves.
struct Board_ {
  template <class A>
  using apply = std::pair<Board, std::function<A(int)>>;
};

}  // namespace interfaces_test
}  // namespace cofocus_test

// The specialisations stand outside the test namespace because C++ requires a template to be
// specialised in a namespace enclosing it. They also have to come before the first use that would
// instantiate them.
template <>
struct platform::Functor<cofocus_test::interfaces_test::Board_> : platform::FunctorDefaults<platform::Functor<cofocus_test::interfaces_test::Board_>> {
  template <class H, class A>
  static auto fmap(H h, const std::pair<cofocus_test::interfaces_test::Board, std::function<A(int)>>& x) {
    using B = ResultOf<H, A>;
    // The closure holds copies of h and of the old function, so the result does not depend on x
    // staying alive. Nothing is computed here: h runs when a position is read, and the Board stays
    // as it was.
    return std::pair<cofocus_test::interfaces_test::Board, std::function<B(int)>>{x.first, [h, f = x.second](int q) { return h(f(q)); }};
  }
};

template <>
struct Control::Cofocus::Comonad<cofocus_test::interfaces_test::Board_> : ComonadDefaults<Comonad<cofocus_test::interfaces_test::Board_>, cofocus_test::interfaces_test::Board_> {
  template <class A>
  static A extract(const std::pair<cofocus_test::interfaces_test::Board, std::function<A(int)>>& x) {
    // The focus is the function read at the stored position, so extract(x) equals peek(pos(x), x).
    // The comonad and the store record must keep agreeing on this.
    return x.second(x.first.at);
  }
  template <class A>
  static auto duplicate(const std::pair<cofocus_test::interfaces_test::Board, std::function<A(int)>>& x) {
    using View = std::pair<cofocus_test::interfaces_test::Board, std::function<A(int)>>;
    // The view found at q stands at q, not at the old position, and shares the same function.
    // Reading the duplicate at the original position therefore gives back x, and reading it at 7
    // gives a store that stands at 7.
    return std::pair<cofocus_test::interfaces_test::Board, std::function<View(int)>>{x.first, [f = x.second](int q) { return View{{q}, f}; }};
  }
};

// Position and the two methods below are all that is written by hand; peeks, seek, seeks and
// experiment, used in the next test, are inherited from ComonadStoreDefaults.
template <>
struct Control::Cofocus::Store::Class::ComonadStore<cofocus_test::interfaces_test::Board_>
    : ComonadStoreDefaults<ComonadStore<cofocus_test::interfaces_test::Board_>, cofocus_test::interfaces_test::Board_> {
  using Position = int;
  template <class A>
  static int pos(const std::pair<cofocus_test::interfaces_test::Board, std::function<A(int)>>& x) {
    return x.first.at;
  }
  template <class A>
  static A peek(int q, const std::pair<cofocus_test::interfaces_test::Board, std::function<A(int)>>& x) {
    // The stored position is ignored here; replacing q by x.first.at would make the peeks and
    // experiment results below all equal to the focus.
    return x.second(q);
  }
};

namespace cofocus_test {
namespace interfaces_test {

TEST(ComonadStore, DefaultsFromPosAndPeek) {
  using Record = StoreC::ComonadStore<Board_>;
  // At position 4 the focus is 40. Since the values are ten times the position, a result shows
  // directly where it was read: 50 below means position 5.
  const std::pair<Board, std::function<int(int)>> x{{4}, [](int q) { return 10 * q; }};
  EXPECT_EQ(Record::peeks([](int p) { return p + 1; }, x), 50);
  EXPECT_EQ(Record::pos(Record::seek(7, x)), 7);
  // The new position is computed from the old one, 4 * 3 = 12, whereas seek above replaces it
  // outright with 7.
  EXPECT_EQ(Record::pos(Record::seeks([](int p) { return p * 3; }, x)), 12);
  EXPECT_EQ(Record::experiment([](int p) { return List<int>{p - 1, p + 1}; }, x), (List<int>{30, 50}));
}

// ---- the traced interface ----

TEST(ComonadTraced, FunctionsTracedTAndLifted) {
  // A plain function out of a monoid is itself a traced value: trace is application, and the focus
  // is the value at the empty text, here "!".
  const std::function<std::string(std::string)> h = [](const std::string& q) { return q + "!"; };
  EXPECT_EQ(TracedC::trace(std::string("ab"), h), "ab!");
  // traces computes the text from the focus: h("") is "!", doubling gives "!!", and h("!!") is
  // "!!!".
  EXPECT_EQ(TracedC::traces([](const std::string& v) { return v + v; }, h), "!!!");
  using T = TracedT_<std::string, Identity_>;
  const auto t = TT::traced<std::string>([](const std::string& q) { return int(q.size()); });
  EXPECT_EQ(TracedC::trace<T>(std::string("abc"), t), TT::trace(std::string("abc"), t));
  // The focus is the length of the empty text, 0, so the function builds a text of 0 + 2
  // characters, and tracing at that text gives its length, 2.
  EXPECT_EQ((TracedC::traces<T>([](int n) { return std::string(std::size_t(n) + 2, 'x'); }, t)), 2);
  const EnvT<std::string, T, int> withEnv{"e", t};
  EXPECT_EQ(TracedC::trace(std::string("ab"), withEnv), 2);
  EXPECT_EQ(TracedC::trace(std::string("ab"), IdentityT<T, int>{t}), 2);
  // Through a store over a traced comonad: the accessors are read at the position first.
  const StoreT<int, T, int> s{TT::traced<std::string>([](const std::string& q) { return std::function<int(int)>([q](int p) { return p * 10 + int(q.size()); }); }), 4};
  // Reading at position 4 turns the inner function into one from text to 4 * 10 + length, and
  // tracing at "abc" gives 40 + 3 = 43.
  EXPECT_EQ(TracedC::trace(std::string("abc"), s), 43);
  EXPECT_EQ(Control::Cofocus::Traced::trace(std::string("a"), withEnv), 1);
}

// ---- composition ----

TEST(Composition, BothWaysGiveTheArgumentBack) {
  namespace C = Control::Cofocus::Composition;
  // The outer Maybe holds a whole list, so the two layers differ and a mix-up of their order would
  // not typecheck below.
  const Maybe<List<int>> nested(List<int>{1, 2});
  const auto composed = C::compose<Maybe_, List_>(nested);
  static_assert(std::is_same_v<std::decay_t<decltype(composed)>, Compose<Maybe_, List_, int>>);
  EXPECT_EQ(C::decompose(composed), nested);
  // decompose forgets which two functors were composed, so both are named again to rebuild the
  // same Compose value.
  EXPECT_EQ((C::compose<Maybe_, List_>(C::decompose(composed))), composed);
}

// ---- co-Kleisli arrows ----

using NE = Cokleisli_<NonEmpty_>;
using Cat = platform::Category<NE>;
using Arr = platform::Arrow<NE>;
using Choice = platform::ArrowChoice<NE>;

// Gives the lists the property tests draw a fixed element type, Int.
NonEmpty<Int> drawList() { return drawNonEmpty(); }

// Arrows are observed on every suffix of a list.
template <class B>
std::vector<B> observe(const Cokleisli<NonEmpty_, Int, B>& k, const NonEmpty<Int>& xs) {
  // Arrows wrap functions and cannot be compared directly, so their results are compared instead.
  // extend runs k at every position: for {1, 2, 3} it sees {1, 2, 3}, then {2, 3}, then {3}, and a
  // difference at a later position is noticed too.
  return elements(Comonad<NonEmpty_>::extend(k.runCokleisli, xs));
}

Cokleisli<NonEmpty_, Int, Int> drawArrow() {
  // The factors are drawn once and captured by value, so an arrow gives the same answer whenever
  // it is run. Drawing inside the lambda would let the two sides of a law see different arrows.
  const Int a = drawInt(), b = drawInt();
  return {[a, b](const NonEmpty<Int>& v) {
    Int total = 0, i = 1;
    // Every third element is multiplied by a and the others by b, counting from 1: {1, 2, 3} gives
    // 1 * b + 2 * b + 3 * a. The result depends on order and length, so an arrow handed the wrong
    // suffix is likely to be caught.
    for (Int x : toList(v)) total += x * (i++ % 3 == 0 ? a : b);
    return total;
  }};
}

RC_GTEST_PROP(Cokleisli, CategoryLaws, ()) {
  const auto f = drawArrow(), g = drawArrow(), h = drawArrow();
  const auto xs = drawList();
  // compose(f, g) runs g first, so this line puts the identity after f and the next one puts it
  // before.
  RC_ASSERT(observe(Cat::compose(Cat::id<Int>(), f), xs) == observe(f, xs));
  RC_ASSERT(observe(Cat::compose(f, Cat::id<Int>()), xs) == observe(f, xs));
  RC_ASSERT(observe(Cat::compose(f, Cat::compose(g, h)), xs) == observe(Cat::compose(Cat::compose(f, g), h), xs));
}

RC_GTEST_PROP(Cokleisli, ArrowLaws, ()) {
  const auto f = drawArrow(), g = drawArrow();
  const Int a = drawInt();
  const auto plusA = [a](Int x) { return x + a; };
  const auto xs = drawList();
  // An arrow made by arr sees just the focus, so it must equal one that applies the plain function
  // to the head and ignores the tail.
  RC_ASSERT(observe(Arr::arr<Int>(plusA), xs) == observe(Cokleisli<NonEmpty_, Int, Int>{[plusA](const NonEmpty<Int>& v) { return plusA(v.head); }}, xs));
  // first f >>> arr fst = arr fst >>> f, observed on pairs (x, -x).
  const auto pairs = Functor<NonEmpty_>::fmap([](Int x) { return std::pair<Int, Int>(x, -x); }, xs);
  const auto fst = Arr::arr<std::pair<Int, Int>>([](const std::pair<Int, Int>& p) { return p.first; });
  // Here f runs on the first components while the second ones are carried along, then fst drops
  // them. On the other side fst is extended over the pairs first, and f reads the resulting list.
  const auto lhs = Cat::compose(fst, Arr::first<Int>(f));
  const auto rhs = Cat::compose(f, fst);
  // observe takes lists of Int, so for lists of pairs the extension is written out here.
  RC_ASSERT(elements(Comonad<NonEmpty_>::extend(lhs.runCokleisli, pairs)) == elements(Comonad<NonEmpty_>::extend(rhs.runCokleisli, pairs)));
  const auto both = Arr::fanout(f, g)(xs);
  RC_ASSERT((both == std::pair<Int, Int>(f(xs), g(xs))));
  // f sees the list of all first components and g the list of all second ones, not just the pair
  // at the head. The expected value for g is therefore built by negating the whole of xs.
  const auto split = Arr::split(f, g)(pairs);
  RC_ASSERT(split.first == f(xs));
  RC_ASSERT(split.second == g(Functor<NonEmpty_>::fmap([](Int x) { return -x; }, xs)));
}

RC_GTEST_PROP(Cokleisli, IdentityLaws, ()) {
  using Id = Cokleisli_<Identity_>;
  const Int a = drawInt(), b = drawInt();
  // Over Identity an arrow can see nothing but the focus, so the laws can be stated as plain
  // arithmetic.
  const Cokleisli<Identity_, Int, Int> f{[a](const Identity<Int>& v) { return v.runIdentity * a; }};
  const Cokleisli<Identity_, Int, Int> g{[b](const Identity<Int>& v) { return v.runIdentity + b; }};
  const Identity<Int> x{drawInt()};
  // The order matters: with x = 3, a = 5 and b = 2 the result is (3 + 2) * 5 = 25, whereas running
  // f first would give 17.
  RC_ASSERT(platform::Category<Id>::compose(f, g)(x) == (x.runIdentity + b) * a);
  RC_ASSERT(platform::Category<Id>::compose(platform::Category<Id>::id<Int>(), f)(x) == f(x));
  RC_ASSERT((platform::Arrow<Id>::first<Int>(f)(Identity<std::pair<Int, Int>>{{x.runIdentity, b}}) == std::pair<Int, Int>(f(x), b)));
  // app takes the arrow and its argument together in one input, so the arrow to run is known when
  // the input arrives, not when app is built.
  const auto app = platform::ArrowApply<Id>::app<Int, Int>();
  RC_ASSERT(app(Identity<std::pair<Cokleisli<Identity_, Int, Int>, Int>>{{f, x.runIdentity}}) == f(x));
}

TEST(Cokleisli, FunctorApplicativeMonadNeverCallWhatTheyDoNotNeed) {
  using F = Functor<Cokleisli_<NonEmpty_, int>>;
  using A = Applicative<Cokleisli_<NonEmpty_, int>>;
  using M = Monad<Cokleisli_<NonEmpty_, int>>;
  const Cokleisli<NonEmpty_, int, int> head{[](const NonEmpty<int>& v) { return v.head; }};
  // Running this arrow throws, so an expectation below that uses it and still gets a value shows
  // that the arrow was skipped.
  const Cokleisli<NonEmpty_, int, int> fails{[](const NonEmpty<int>&) -> int { throw std::runtime_error("called"); }};
  const NonEmpty<int> xs{3, List<int>{4}};
  EXPECT_EQ(F::fmap([](int x) { return x * 2; }, head)(xs), 6);
  // The replacement value is fixed beforehand, so the arrow's own result is not needed.
  EXPECT_EQ(F::replace(9, fails)(xs), 9);
  EXPECT_EQ(A::pure(5)(xs), 5);
  // Nothing but the arrow whose result is kept has to run: then keeps the second and before keeps
  // the first. Both arrows would read the same input, so skipping one does not change what the
  // other sees.
  EXPECT_EQ(A::then(fails, head)(xs), 3);
  EXPECT_EQ(A::before(head, fails)(xs), 3);
  EXPECT_EQ(M::then(fails, head)(xs), 3);
  EXPECT_EQ(A::liftA2([](int a, int b) { return a - b; }, head, A::pure(1))(xs), 2);
  // The returned function copies the head and so does not refer to v after the arrow has returned.
  // ap gives both arrows the same list, so the sum is 3 + 3 = 6.
  const Cokleisli<NonEmpty_, int, std::function<int(int)>> plus{[](const NonEmpty<int>& v) { return std::function<int(int)>([h = v.head](int y) { return h + y; }); }};
  EXPECT_EQ(A::ap(plus, head)(xs), 6);
  // The arrow chosen by bind is run on the original list, not on the first result: head gives 3,
  // the list has 2 elements, and 3 * 10 + 2 = 32.
  const auto bound = M::bind(head, [](int x) { return Cokleisli<NonEmpty_, int, int>{[x](const NonEmpty<int>& v) { return x * 10 + int(elements(v).size()); }}; });
  EXPECT_EQ(bound(xs), 32);
  EXPECT_EQ(M::return_(7)(xs), 7);
}

TEST(Cokleisli, ChoiceOnBothSides) {
  using E = Either<int, std::string>;
  // Summing the whole structure, not just its head, makes the result show how many elements the
  // arrow was given and with what they were filled.
  const Cokleisli<NonEmpty_, int, int> sumAll{[](const NonEmpty<int>& v) {
    int total = 0;
    for (int x : toList(v)) total += x;
    return total;
  }};
  // The lambda below refers to this counter, so it has to outlive the arrow and any arrow built
  // from it.
  int calls = 0;
  const Cokleisli<NonEmpty_, std::string, std::size_t> size{[&calls](const NonEmpty<std::string>& v) {
    ++calls;
    return v.head.size();
  }};
  const NonEmpty<E> leftHead{E::left(5), List<E>{E::right("x"), E::left(7)}};
  const NonEmpty<E> rightHead{E::right("abc"), List<E>{E::left(1)}};
  // left: k sees a structure of the input's shape filled with the focus's Left content.
  const auto left = Choice::left<std::string>(sumAll);
  // The focus is Left 5 and the input has three elements, so the arrow sees {5, 5, 5} and gives
  // 15. Collecting the Left contents that are really there, 5 and 7, would give 12.
  EXPECT_EQ(left(leftHead), (Either<int, std::string>::left(15)));
  // With a Right focus the content passes through and the arrow plays no part, even though a Left
  // follows in the tail.
  EXPECT_EQ(left(rightHead), (Either<int, std::string>::right("abc")));
  const auto right = Choice::right<int>(size);
  EXPECT_EQ(right(rightHead), (Either<int, std::size_t>::right(3)));
  EXPECT_EQ(right(leftHead), (Either<int, std::size_t>::left(5)));
  // The use of right above has already run the arrow, so the count starts again at 0 before the
  // pass-through case is measured.
  calls = 0;
  using F = Either<std::string, int>;
  EXPECT_EQ(Choice::left<int>(size)(NonEmpty<F>{F::right(4), {}}), (Either<std::size_t, int>::right(4)));
  EXPECT_EQ(calls, 0);
  // choose runs one of the two arrows according to the focus and keeps its side, so the Left and
  // Right types can change independently.
  const auto both = Choice::choose(sumAll, size);
  EXPECT_EQ(both(leftHead), (Either<int, std::size_t>::left(15)));
  EXPECT_EQ(both(rightHead), (Either<int, std::size_t>::right(3)));
  // fanin merges both sides into one result type, so the text arrow has to return int like sumAll;
  // the size arrow returns std::size_t.
  const auto toInt = Cokleisli<NonEmpty_, std::string, int>{[](const NonEmpty<std::string>& v) { return int(v.head.size()); }};
  const auto joined = Choice::fanin(sumAll, toInt);
  EXPECT_EQ(joined(leftHead), 15);
  EXPECT_EQ(joined(rightHead), 3);
}

TEST(Cokleisli, LoopFeedsTheDeferredFeedbackBack) {
  using Loop = platform::ArrowLoop<Cokleisli_<Identity_>>;
  using Ints = List<int>;
  // Output and feedback independent of the feedback.
  using In = Identity<std::pair<int, Lazy<int>>>;
  // The template argument of loop names the type of the feedback. The arrow sees 4 paired with the
  // feedback; its first result, 8, is returned and the feedback, 5, is dropped.
  const Cokleisli<Identity_, std::pair<int, Lazy<int>>, std::pair<int, Lazy<int>>> doubled{
      [](const In& v) { return std::pair(v.runIdentity.first * 2, Lazy<int>(v.runIdentity.first + 1)); }};
  EXPECT_EQ(Loop::loop<int>(doubled)(Identity<int>{4}), 8);

  // The feedback is the endless list b : feedback, and the output 0 : feedback holds it: read
  // after loop has returned, each feedback cell ties the knot anew.
  using Stream = Identity<std::pair<int, Lazy<Ints>>>;
  int calls = 0;
  const Cokleisli<Identity_, std::pair<int, Lazy<Ints>>, std::pair<Ints, Lazy<Ints>>> repeated{[&calls](const Stream& v) {
    ++calls;
    const auto [b, feedback] = v.runIdentity;
    // Neither half may force the feedback while the arrow runs: cons takes it as a lazy tail, and
    // the second half is deferred. The captured copies let the cells be read after the arrow has
    // returned.
    return std::pair(Ints::cons(0, feedback), Lazy<Ints>::defer([b, feedback] { return Ints::cons(b, feedback); }));
  }};
  const Ints out = Loop::loop<Ints>(repeated)(Identity<int>{7});
  // This has to come before the lists are read, since reading the feedback runs the arrow again.
  EXPECT_EQ(calls, 1);
  // The leading 0 comes from the output and the 7s from the feedback, which repeats the input
  // without end; take bounds the read.
  EXPECT_EQ(vectorOf(take(5, out)), (std::vector<int>{0, 7, 7, 7, 7}));
  EXPECT_EQ(vectorOf(take(10000, out)).back(), 7);

  // A feedback that reads itself, or an output computed from the feedback while k runs, is a loop.
  using Self = Identity<std::pair<int, Lazy<int>>>;
  const Cokleisli<Identity_, std::pair<int, Lazy<int>>, std::pair<Lazy<int>, Lazy<int>>> selfReading{[](const Self& v) {
    const Lazy<int> feedback = v.runIdentity.second;
    return std::pair(feedback, Lazy<int>::defer([feedback] { return feedback.force() + 1; }));
  }};
  // The output is the feedback cell itself, so force is what starts the computation. Its value is
  // defined as its own value plus one, so no first value is ever reached.
  EXPECT_THROW(Loop::loop<int>(selfReading)(Identity<int>{1}).force(), NonTermination);
  // This arrow forces the feedback before it has returned the pair that holds it. The throw
  // therefore comes from running the loop itself, although the second half is the ready value 1.
  const Cokleisli<Identity_, std::pair<int, Lazy<int>>, std::pair<int, Lazy<int>>> strict{
      [](const Self& v) { return std::pair(v.runIdentity.second.force(), Lazy<int>(1)); }};
  EXPECT_THROW(Loop::loop<int>(strict)(Identity<int>{1}), NonTermination);

  // Over another comonad: the pair's environments combine through <@>, the feedback is read
  // from the focus's own result.
  using Env = std::pair<std::string, std::pair<int, Lazy<int>>>;
  // The output carries both the environment the arrow saw and the unread feedback, so each can be
  // inspected after the loop has returned.
  const Cokleisli<Pair_<std::string>, std::pair<int, Lazy<int>>, std::pair<std::pair<std::string, Lazy<int>>, Lazy<int>>> tagged{
      [](const Env& v) { return std::pair(std::pair(v.first, v.second.second), Lazy<int>(v.second.first * 3)); }};
  const auto [environment, feedback] = platform::ArrowLoop<Cokleisli_<Pair_<std::string>>>::loop<int>(tagged)(std::pair<std::string, int>("e", 5));
  // The input's environment "e" is combined with itself once, because the structure is joined with
  // another that carries the same environment.
  EXPECT_EQ(environment, "ee");
  // The input focus is 5, so the feedback read back from the arrow's own result is 5 * 3 = 15.
  EXPECT_EQ(feedback.force(), 15);
}

// ---- combinators ----

TEST(Combinators, ExtendForms) {
  namespace C = Control::Cofocus;
  const NonEmpty<int> xs{1, List<int>{2, 3}};
  const auto size = [](const NonEmpty<int>& v) { return int(elements(v).size()); };
  EXPECT_EQ(elements(C::liftW([](int x) { return x * 2; }, xs)), (std::vector<int>{2, 4, 6}));
  // The function sees {1, 2, 3}, {2, 3} and {3}, hence the lengths 3, 2, 1. extendedWith takes the
  // structure first and extendWith the function first.
  EXPECT_EQ(elements(C::extendedWith(xs, size)), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(elements(C::extendWith(size, xs)), (std::vector<int>{3, 2, 1}));
  const auto sumOfSizes = [](const NonEmpty<int>& v) {
    int total = 0;
    for (int x : toList(v)) total += x;
    return total;
  };
  // The second argument runs first: size is extended to {3, 2, 1}, and the sum of that is 6.
  // cokleisliThen takes the same two arrows in running order.
  EXPECT_EQ(C::cokleisliAfter<NonEmpty_>(sumOfSizes, size)(xs), 6);
  EXPECT_EQ(C::cokleisliThen<NonEmpty_>(size, sumOfSizes)(xs), 6);
  const NonEmpty<std::function<int(int)>> functions{[](int x) { return x + 1; }, List<std::function<int(int)>>{[](int x) { return x * 10; }}};
  // applyWith takes the values first and the functions second. One value meets two functions, so
  // the result has two elements: 4 + 1 and 4 * 10.
  EXPECT_EQ(elements(C::applyWith(NonEmpty<int>{4, {}}, functions)), (std::vector<int>{5, 40}));
  // Subtraction shows the argument order: 5 - 2 is 3, and swapped arguments would give -3.
  EXPECT_EQ(C::liftW2([](int a, int b) { return a - b; }, Identity<int>{5}, Identity<int>{2}), Identity<int>{3});
  EXPECT_EQ(C::liftW3([](int a, int b, int c) { return a * b + c; }, Identity<int>{2}, Identity<int>{3}, Identity<int>{4}), Identity<int>{10});
}

// ---- knots ----

TEST(Knots, WfixReadsLaterPositions) {
  namespace C = Control::Cofocus;
  using Arrow = std::function<int(const NonEmpty<Lazy<int>>&)>;
  // Each position is one more than the next; the last is 0.
  const Arrow onePlusNext = [](const NonEmpty<Lazy<int>>& results) {
    // An arrow is given the lazy results from its own position onwards. It may force later ones
    // but not its own, and the null test keeps it from asking for the head of an empty tail.
    return results.tail.null() ? 0 : results.tail.head().force() + 1;
  };
  const Arrow zero = [](const NonEmpty<Lazy<int>>&) { return 0; };
  const NonEmpty<Arrow> v{onePlusNext, List<Arrow>{onePlusNext, onePlusNext, zero}};
  // Forcing runs to the end and back: the last arrow gives 0, and the three before it give 1, 2
  // and 3.
  EXPECT_EQ(C::wfix(v), 3);
  // An arrow that ignores its argument gives its result; the extension is never built.
  int calls = 0;
  const Arrow counted = [&calls](const NonEmpty<Lazy<int>>&) { return ++calls; };
  // The first arrow returns 42 without forcing anything, so the count below stays at 0: the arrow
  // behind it was not run.
  EXPECT_EQ(C::wfix(NonEmpty<Arrow>{[](const NonEmpty<Lazy<int>>&) { return 42; }, List<Arrow>{counted}}), 42);
  EXPECT_EQ(calls, 0);
}

TEST(Knots, CfixOverFunctionsOutOfAMonoid) {
  namespace C = Control::Cofocus;
  using F = std::function<int(std::string)>;
  // The template arguments name the comonad and the type of the result. The function ignores the
  // view it is given, so the knot is 7 at any text.
  const auto x = C::cfix<Function_<std::string>, int>([](const F&) { return 7; });
  EXPECT_EQ(x(""), 7);
  EXPECT_EQ(x("abc"), 7);
  // Reading the knot from within its own computation is a loop.
  const auto self = C::cfix<Function_<std::string>, int>([](const F& view) { return view("a") + 1; });
  // Building the knot above does not throw, because a function comonad computes nothing until it
  // is called; the call is what starts the endless reading.
  EXPECT_THROW(self("b"), NonTermination);
  // Over pairs the first component is the value itself.
  EXPECT_THROW((C::cfix<Pair_<int>, int>([](const std::pair<int, int>&) { return 1; })), NonTermination);
}

TEST(Knots, KfixOverIdentity) {
  namespace C = Control::Cofocus;
  using Arrow = std::function<int(const Lazy<Identity<int>>&)>;
  // The arrow receives the whole result as a lazy value and leaves it unforced, so the knot can be
  // completed with 5.
  EXPECT_EQ(C::kfix(Identity<Arrow>{[](const Lazy<Identity<int>>&) { return 5; }}), Identity<int>{5});
  // Here the result is forced while it is still being computed, so no value for runIdentity is
  // available to add 1 to.
  EXPECT_THROW(C::kfix(Identity<Arrow>{[](const Lazy<Identity<int>>& self) { return self.force().runIdentity + 1; }}), NonTermination);
}

}  // namespace interfaces_test
}  // namespace cofocus_test
