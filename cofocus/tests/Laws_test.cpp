// The comonad and comonad-apply laws, for every implementation, as properties.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <utility>

#include "CofocusTestSupport.hpp"

namespace cofocus_test {
namespace laws_test {

using Control::Cofocus::coproduct;
using Control::Cofocus::Trans::Store::peeks;
using Control::Cofocus::Trans::Store::store;
using Control::Cofocus::Trans::Traced::trace;
using Control::Cofocus::Trans::Traced::traced;

// f reads the whole value (more than its focus); the laws are checked with f and with a reader
// of the focus.
template <class W, class Draw, class Reader>
void checkComonadLaws(const Draw& draw, const Reader& f) {
  using C = Comonad<W>;
  using L = Levels<W>;
  // The readers are generic because the same lambda is applied to structures with different
  // contents, first w and later its duplicate.
  const auto extract = [](const auto& v) { return C::extract(v); };
  const auto identity = [](const auto& v) { return v; };
  // g changes the focus, so that running f over an extended structure differs from running it over
  // w.
  const auto g = [](const auto& v) { return C::extract(v) * 2 - 1; };
  // Drawn once, so both sides of each law are compared on the same value.
  const auto w = draw();

  // Some structures hold functions, which have no equality, so values are compared through Levels.
  // The number follows the nesting: one for w, two for its duplicate and three for a duplicate of
  // that.
  RC_ASSERT(L::one(C::extend(extract, w)) == L::one(w));
  RC_ASSERT(C::extract(C::extend(f, w)) == f(w));
  // Extending twice must equal extending once with an f that does the inner extension itself, at
  // whatever position it is given.
  RC_ASSERT(L::one(C::extend(f, C::extend(g, w))) ==
            L::one(C::extend([&](const auto& v) { return f(C::extend(g, v)); }, w)));

  const auto d = C::duplicate(w);
  RC_ASSERT(L::one(C::extract(d)) == L::one(w));
  // Extracting inside the duplicate must give w back, just as extracting from outside does in the
  // line above.
  RC_ASSERT(L::one(C::Functor::fmap(extract, d)) == L::one(w));
  RC_ASSERT(L::three(C::duplicate(d)) == L::three(C::Functor::fmap([](const auto& v) { return C::duplicate(v); }, d)));
  // The two slots agree with each other's defaults.
  RC_ASSERT(L::two(d) == L::two(C::extend(identity, w)));
  // This ties extend to fmap and duplicate, so a record that writes both by hand cannot let them
  // drift apart.
  RC_ASSERT(L::one(C::extend(f, w)) == L::one(C::Functor::fmap(f, d)));
}

struct Affine {
  Int k;
  // Multiplying and then adding 1 does not commute, so a swapped composition is noticed: at 1,
  // factor 3 then factor 2 gives 4 and then 9, while the other order gives 3 and then 10.
  Int operator()(Int x) const { return x * k + 1; }
};

// draw() gives a W-structure of numbers; functions are made from the numbers. Tree's <@> (its
// <*>) breaks the law that `duplicate` distributes over <@>, so `distributesOverDuplicate` is
// false for it.
template <class W, class Draw>
void checkComonadApplyLaws(const Draw& draw, bool distributesOverDuplicate = true) {
  using A = ComonadApply<W>;
  using C = Comonad<W>;
  using F = typename C::Functor;
  using L = Levels<W>;
  // The four structures are drawn separately, so their shapes may differ as well as their numbers.
  const auto u = F::fmap([](Int k) { return Affine{k}; }, draw());
  const auto v = F::fmap([](Int k) { return Affine{k}; }, draw());
  const auto w = draw();
  const auto x = draw();

  // Curried, because apply supplies one argument at a time: first f, then g, then the number. The
  // captures are copies, since the intermediate functions are stored inside structures.
  const auto compose = [](const Affine& f) { return [f](const auto& g) { return [f, g](Int y) { return f(g(y)); }; }; };
  RC_ASSERT(L::one(A::apply(A::apply(F::fmap(compose, u), v), w)) == L::one(A::apply(u, A::apply(v, w))));
  RC_ASSERT(C::extract(A::apply(u, w)) == C::extract(u)(C::extract(w)));
  // Curried in the same way, so that whole structures of functions, found at the positions of
  // duplicate(u), can be applied to those of duplicate(w).
  const auto applyTo = [](const auto& p) { return [p](const auto& q) { return A::apply(p, q); }; };
  if (distributesOverDuplicate) {
    RC_ASSERT(L::two(C::duplicate(A::apply(u, w))) == L::two(A::apply(F::fmap(applyTo, C::duplicate(u)), C::duplicate(w))));
  }

  // `then` and `before` agree with their definitions from `apply`, also where a record gives
  // its own.
  const auto toIdentity = [](const auto&) { return [](const auto& y) { return y; }; };
  // For before the value kept comes from the left structure, while toIdentity above drops it and
  // keeps the right one. Both structures still shape the result.
  const auto toConstant = [](const auto& c) { return [c](const auto&) { return c; }; };
  RC_ASSERT(L::one(A::then(w, x)) == L::one(A::apply(F::fmap(toIdentity, w), x)));
  RC_ASSERT(L::one(A::before(w, x)) == L::one(A::apply(F::fmap(toConstant, w), x)));
}

// Starting from the head means there is a first value even when the tail is empty.
Int sum(const NonEmpty<Int>& xs) {
  Int total = xs.head;
  for (Int x : xs.tail) total += x;
  return total;
}

// Used just as a type parameter of Tagged; no value of it is made.
struct Phantom {};

// The generators are functions, not drawn values, so nothing is drawn until a property calls them
// and each call draws afresh.
const auto drawFunction = [] { return textReader(drawInt(), drawInt()); };
// The second number is drawn inside the map, once per element, so the functions in one list can
// differ in both numbers.
const auto drawFunctions = [] {
  return Functor<NonEmpty_>::fmap([](Int k) { return textReader(k, drawInt()); }, drawNonEmpty());
};
const auto drawPair = [] { return std::pair{drawText(), drawInt()}; };
const auto drawIdentity = [] { return Identity<Int>{drawInt()}; };
const auto drawEnv = [] { return EnvT(drawText(), Identity<Int>{drawInt()}); };
const auto drawStore = [] { return store(drawFunction(), drawText()); };
const auto drawTraced = [] { return traced(drawFunction()); };

RC_GTEST_PROP(ComonadLaws, Pair, ()) {
  // The reader uses the length of the text as well as the number, so a lost or changed first
  // component can show up.
  checkComonadLaws<Pair_<std::string>>(drawPair, [](const auto& p) { return p.second + Int(p.first.size()); });
}

RC_GTEST_PROP(ComonadLaws, Arg, ()) {
  checkComonadLaws<semigroup::Arg_<Int>>([] { return semigroup::Arg<Int, Int>{drawInt(), drawInt()}; },
                                         [](const auto& a) { return a.key + a.value * 2; });
}

RC_GTEST_PROP(ComonadLaws, Identity, ()) {
  checkComonadLaws<Identity_>(drawIdentity, [](const auto& x) { return x.runIdentity + 1; });
}

RC_GTEST_PROP(ComonadLaws, Tagged, ()) {
  checkComonadLaws<Tagged_<Phantom>>([] { return Tagged<Phantom, Int>{drawInt()}; },
                                     [](const auto& x) { return x.unTagged * 3; });
}

RC_GTEST_PROP(ComonadLaws, NonEmpty, ()) {
  checkComonadLaws<NonEmpty_>(drawNonEmpty, [](const NonEmpty<Int>& xs) { return sum(xs) * 2 + xs.head; });
}

RC_GTEST_PROP(ComonadLaws, Tree, ()) {
  // Adding 5 per child makes the number of children count even when their labels are 0: root 1
  // with children 0 and 2 gives 1 + 5 + 7 = 13.
  checkComonadLaws<Tree_>(drawTree, [](const Tree<Int>& t) {
    Int children = 0;
    for (const Tree<Int>& u : t.subForest) children += u.rootLabel + 5;
    return t.rootLabel + children;
  });
}

RC_GTEST_PROP(ComonadLaws, FunctionFromText, ()) {
  // The function is read at two texts away from the empty one, where its focus lies.
  checkComonadLaws<Function_<std::string>>(drawFunction, [](const auto& h) { return h("a") - 2 * h("ba"); });
}

RC_GTEST_PROP(ComonadLaws, SumOfNonEmptyAndFunction, ()) {
  using Sum = functor::Sum<NonEmpty_, Function_<std::string>, Int>;
  // Draws either side of the sum. inL and inR are told the type of the side they do not hold,
  // since it cannot be deduced from the argument.
  const auto draw = [] {
    if (*rc::gen::arbitrary<bool>()) return functor::inL<Function_<std::string>>(drawNonEmpty());
    return functor::inR<NonEmpty_>(drawFunction());
  };
  checkComonadLaws<functor::Sum_<NonEmpty_, Function_<std::string>>>(draw, [](const Sum& s) {
    return coproduct([](const NonEmpty<Int>& xs) { return sum(xs); },
                     [](const std::function<Int(std::string)>& h) { return h("ab") + 100; }, s);
  });
}

RC_GTEST_PROP(ComonadLaws, IdentityTOverNonEmpty, ()) {
  // Subtracting the head leaves the sum of the tail, so this reader depends on everything but the
  // focus.
  checkComonadLaws<IdentityT_<NonEmpty_>>([] { return IdentityT<NonEmpty_, Int>{drawNonEmpty()}; },
                                          [](const auto& x) { return sum(x.runIdentityT) - x.runIdentityT.head; });
}

RC_GTEST_PROP(ComonadLaws, EnvT, ()) {
  checkComonadLaws<EnvT_<std::string, Identity_>>(drawEnv, [](const auto& x) {
    return Int(x.environment.size()) * 7 + x.lowered.runIdentity;
  });
  // The second run puts a list under the environment, so the inner comonad has more than one
  // position.
  checkComonadLaws<EnvT_<std::string, NonEmpty_>>([] { return EnvT(drawText(), drawNonEmpty()); }, [](const auto& x) {
    return Int(x.environment.size()) * 7 + sum(x.lowered);
  });
}

RC_GTEST_PROP(ComonadLaws, StoreT, ()) {
  // Reads the store at its position with "b" appended and at the position itself, so a wrong
  // position and a wrong function both affect the result.
  const auto nearby = [](const auto& x) {
    return peeks([](const std::string& s) { return s + "b"; }, x) * 2 + Control::Cofocus::extract(x);
  };
  checkComonadLaws<StoreT_<std::string, Identity_>>(drawStore, nearby);
  // Lowering reads all the stored functions at the current position, and their sum makes the
  // elements beyond the inner focus count too.
  checkComonadLaws<StoreT_<std::string, NonEmpty_>>([] { return StoreT(drawFunctions(), drawText()); }, [&](const auto& x) {
    return nearby(x) + sum(Control::Cofocus::Trans::Class::lower(x));
  });
}

RC_GTEST_PROP(ComonadLaws, TracedT, ()) {
  using OverIdentity = TracedT_<std::string, Identity_>;
  using OverNonEmpty = TracedT_<std::string, NonEmpty_>;
  checkComonadLaws<OverIdentity>(drawTraced, [](const auto& t) {
    return trace(std::string("a"), t) * 2 + Comonad<OverIdentity>::extract(t);
  });
  // A drawn list of functions already serves as a TracedT value, so it is passed without a
  // wrapper. Lowering reads the functions at the empty text, and the sum covers them all.
  checkComonadLaws<OverNonEmpty>(drawFunctions, [](const auto& t) {
    return trace(std::string("b"), t) + sum(Control::Cofocus::Trans::Class::lower<OverNonEmpty>(t));
  });
}

RC_GTEST_PROP(ComonadApplyLaws, Pair, ()) { checkComonadApplyLaws<Pair_<std::string>>(drawPair); }

RC_GTEST_PROP(ComonadApplyLaws, Identity, ()) { checkComonadApplyLaws<Identity_>(drawIdentity); }

// The flag leaves out just the law about duplicate; the composition law, the extract law and the
// agreement of then and before are still checked for trees.
RC_GTEST_PROP(ComonadApplyLaws, Tree, ()) { checkComonadApplyLaws<Tree_>(drawTree, false); }

RC_GTEST_PROP(ComonadApplyLaws, FunctionFromText, ()) { checkComonadApplyLaws<Function_<std::string>>(drawFunction); }

RC_GTEST_PROP(ComonadApplyLaws, IdentityTOverIdentity, ()) {
  checkComonadApplyLaws<IdentityT_<Identity_>>([] { return IdentityT<Identity_, Int>{drawIdentity()}; });
}

RC_GTEST_PROP(ComonadApplyLaws, Transformers, ()) {
  checkComonadApplyLaws<EnvT_<std::string, Identity_>>(drawEnv);
  // Combining positions with <> breaks the laws for any semigroup but the trivial one, so the
  // store's are checked with unit positions (the order of combination is tested on its own).
  checkComonadApplyLaws<StoreT_<Unit, Identity_>>([] {
    // The number is drawn outside the lambda and captured, so the store gives the same value each
    // time it is read.
    const Int k = drawInt();
    return store([k](Unit) { return k; }, unit);
  });
  checkComonadApplyLaws<TracedT_<std::string, Identity_>>(drawTraced);
}

}  // namespace laws_test
}  // namespace cofocus_test
