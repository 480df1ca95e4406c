// The functor, applicative, monad and lifting laws of every monad transformer over an inner
// monad, written once; each law test source checks them over one inner monad, so that the
// three compile apart.
#pragma once

#include <rapidcheck.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "TransformersTestSupport.hpp"

namespace transformers_test {

// The laws call the records with type-erased functions only, so that each record is
// instantiated a few times rather than once per law.
using Fn = std::function<int(int)>;
using Fn2 = std::function<int(int, int)>;
using PairFn = std::function<std::pair<int, int>(int, int)>;
using LeftFn = std::function<int(std::pair<int, int>, int)>;
using RightFn = std::function<int(int, std::pair<int, int>)>;

// Not symmetric, so swapped operands show: mix(1, 2) is 1 but mix(2, 1) is 5.
inline const Fn2 mix = [](int a, int b) { return a * 3 - b; };
inline const Fn2 second = [](int, int b) { return b; };
inline const Fn2 first = [](int a, int) { return a; };
inline const PairFn pairUp = [](int a, int b) { return std::pair(a, b); };

// Runs inside a RapidCheck property, since it draws its inputs and RC_ASSERT reports to the
// running case. Transformer values hold functions, so both sides of a law go through S::observe,
// which runs them and gives results that compare with ==.
template <class T>
void checkLaws(const char* name) {
  using S = Subject<T>;
  using F = Functor<T>;
  using App = Applicative<T>;
  using M = Monad<T>;
  using TA = Ap<T, int>;
  using Kleisli = std::function<TA(int)>;
  // One property goes through many transformers, so the log names the one whose law failed.
  RC_LOG() << "laws of " << name << "\n";
  // The shifts 0, 1 and 2 keep the operands apart even when their seeds are equal: over Maybe,
  // three empty seed lists give 0, 1 and 2.
  const TA x = S::sample(drawSeeds(), 0);
  const TA y = S::sample(drawSeeds(), 1);
  const TA z = S::sample(drawSeeds(), 2);
  const int a = drawInt(-20, 20);
  const int c = drawInt(-3, 3);
  // f and g do not commute in general, so the composition law also checks order. With c = 2,
  // g(f(3)) is 5 while f(g(3)) is 3.
  const Fn f = [c](int v) { return v * c + 1; };
  const Fn g = [](int v) { return v - 2; };
  const Fn identity = [](int v) { return v; };

  RC_ASSERT(S::observe(F::fmap(identity, x)) == S::observe(x));
  RC_ASSERT(S::observe(F::fmap(Fn([&](int v) { return g(f(v)); }), x)) == S::observe(F::fmap(g, F::fmap(f, x))));
  RC_ASSERT(S::observe(F::replace(7, x)) == S::observe(F::fmap(Fn([](int) { return 7; }), x)));

  // A pure operand must add no effect on either side of liftA2, which leaves an fmap over the
  // other operand.
  RC_ASSERT(S::observe(App::liftA2(mix, App::pure(a), y)) == S::observe(F::fmap(Fn([a](int b) { return mix(a, b); }), y)));
  RC_ASSERT(S::observe(App::liftA2(mix, x, App::pure(a))) == S::observe(F::fmap(Fn([a](int v) { return mix(v, a); }), x)));
  // Both packings give the same number for the same three values, however they are paired: ((1,
  // 2), 3) and (1, (2, 3)) both become 10203. What can differ is then the grouping of the effects.
  const LeftFn left = [](std::pair<int, int> p, int r) { return p.first * 10000 + p.second * 100 + r; };
  const RightFn right = [](int l, std::pair<int, int> q) { return l * 10000 + q.first * 100 + q.second; };
  RC_ASSERT(S::observe(App::liftA2(left, App::liftA2(pairUp, x, y), z)) ==
            S::observe(App::liftA2(right, x, App::liftA2(pairUp, y, z))));
  RC_ASSERT(S::observe(App::liftA2Lazy(mix, x, Lazy<TA>(y))) == S::observe(App::liftA2(mix, x, y)));
  // Dropping a value must not drop its effects: then and before have to match a liftA2 that runs
  // both operands and ignores one result.
  RC_ASSERT(S::observe(App::then(x, y)) == S::observe(App::liftA2(second, x, y)));
  RC_ASSERT(S::observe(App::before(x, y)) == S::observe(App::liftA2(first, x, y)));

  // The seeds are drawn once, outside k and h. A draw inside them would give another action on
  // each call, and the two sides of a law would no longer describe the same computation.
  const auto kSeeds = drawSeeds();
  const auto hSeeds = drawSeeds();
  const Kleisli k = [kSeeds](int v) { return S::sample(kSeeds, v); };
  // Doubling v keeps h different from k for nonzero v, even if both seed lists are equal.
  const Kleisli h = [hSeeds](int v) { return S::sample(hSeeds, v * 2); };
  const Kleisli unit = [](int v) { return M::return_(v); };
  RC_ASSERT(S::observe(M::bind(M::return_(a), k)) == S::observe(k(a)));
  RC_ASSERT(S::observe(M::bind(x, unit)) == S::observe(x));
  RC_ASSERT(S::observe(M::bind(M::bind(x, k), h)) == S::observe(M::bind(x, Kleisli([&](int v) { return M::bind(k(v), h); }))));
  // The inner function copies l because a function-valued transformer may call it only when run,
  // after this call has returned.
  const Kleisli mixWithY = [y](int l) { return F::fmap(Fn([l](int r) { return mix(l, r); }), y); };
  // Ties the two interfaces together: liftA2 must run x before y, just as the bind does.
  RC_ASSERT(S::observe(App::liftA2(mix, x, y)) == S::observe(M::bind(x, mixWithY)));
  RC_ASSERT(S::observe(M::then(x, y)) == S::observe(M::bind(x, Kleisli([y](int) { return y; }))));
}

// lift (return a) = return a; lift (m >>= k) = lift m >>= (lift . k).
template <class T, class M>
void checkLiftLaws(const char* name) {
  using S = Subject<T>;
  RC_LOG() << "lift laws of " << name << "\n";
  const int a = drawInt(-20, 20);
  const auto m = Inner<M>::sample(drawSeeds(), 0);
  const auto kSeeds = drawSeeds();
  const std::function<Ap<M, int>(int)> k = [kSeeds](int v) { return Inner<M>::sample(kSeeds, v); };
  // This is lift . k, the right side of the second law. It runs inside T, while k itself stays in
  // the inner monad M.
  const std::function<Ap<T, int>(int)> liftedK = [k](int v) { return lift<T>(k(v)); };
  RC_ASSERT(S::observe(lift<T>(Monad<M>::return_(a))) == S::observe(Monad<T>::return_(a)));
  RC_ASSERT(S::observe(lift<T>(Monad<M>::bind(m, k))) == S::observe(Monad<T>::bind(lift<T>(m), liftedK)));
}

// Each checkLaws call draws fresh inputs. A failed RC_ASSERT ends the case, so the transformers
// listed after the failing one are not checked in it.
template <class M>
void checkEveryTransformer() {
  checkLaws<ReaderT_<int, M>>("ReaderT");
  checkLaws<lazy::StateT_<int, M>>("lazy StateT");
  checkLaws<strict::StateT_<int, M>>("strict StateT");
  checkLaws<lazy::WriterT_<std::string, M>>("lazy WriterT");
  checkLaws<strict::WriterT_<std::string, M>>("strict WriterT");
  checkLaws<cps::WriterT_<std::string, M>>("cps WriterT");
  checkLaws<lazy::RWST_<int, std::string, int, M>>("lazy RWST");
  checkLaws<strict::RWST_<int, std::string, int, M>>("strict RWST");
  checkLaws<cps::RWST_<int, std::string, int, M>>("cps RWST");
  checkLaws<MaybeT_<M>>("MaybeT");
  checkLaws<ExceptT_<std::string, M>>("ExceptT");
  checkLaws<ContT_<int, M>>("ContT");
}

// The second argument must be the same M that the transformer wraps, because lift takes an action
// of that monad.
template <class M>
void checkEveryLift() {
  checkLiftLaws<ReaderT_<int, M>, M>("ReaderT");
  checkLiftLaws<lazy::StateT_<int, M>, M>("lazy StateT");
  checkLiftLaws<strict::StateT_<int, M>, M>("strict StateT");
  checkLiftLaws<lazy::WriterT_<std::string, M>, M>("lazy WriterT");
  checkLiftLaws<strict::WriterT_<std::string, M>, M>("strict WriterT");
  checkLiftLaws<cps::WriterT_<std::string, M>, M>("cps WriterT");
  checkLiftLaws<lazy::RWST_<int, std::string, int, M>, M>("lazy RWST");
  checkLiftLaws<strict::RWST_<int, std::string, int, M>, M>("strict RWST");
  checkLiftLaws<cps::RWST_<int, std::string, int, M>, M>("cps RWST");
  checkLiftLaws<MaybeT_<M>, M>("MaybeT");
  checkLiftLaws<ExceptT_<std::string, M>, M>("ExceptT");
  checkLiftLaws<ContT_<int, M>, M>("ContT");
}

// The same computation built in the lazy and in the strict form gives the same results.
template <class Lazy, class Strict>
void checkFormsAgree() {
  // Drawn before build so that both forms get the same seeds.
  const auto seeds = drawSeeds();
  const auto kSeeds = drawSeeds();
  // Only the type of tag is used, to choose the transformer. In this function Lazy names the
  // template parameter, a tag type, and not the Lazy template of checkLaws.
  const auto build = [&](auto tag) {
    using T = decltype(tag);
    const auto x = Subject<T>::sample(seeds, 0);
    const std::function<Ap<T, int>(int)> k = [kSeeds](int v) { return Subject<T>::sample(kSeeds, v); };
    // x runs twice in the result, first inside bound and again under the fmap, so the second run
    // starts from the state that the first run and k left behind.
    const auto bound = Monad<T>::bind(x, k);
    return Subject<T>::observe(Applicative<T>::liftA2(mix, bound, Functor<T>::fmap(Fn([](int v) { return v + 1; }), x)));
  };
  RC_ASSERT(build(Lazy{}) == build(Strict{}));
}

// The cps forms cannot join these pairs as they are: their observe starts from the output "z",
// which the lazy and strict forms do not have, so the results would differ.
template <class M>
void checkEveryPairOfForms() {
  checkFormsAgree<lazy::StateT_<int, M>, strict::StateT_<int, M>>();
  checkFormsAgree<lazy::WriterT_<std::string, M>, strict::WriterT_<std::string, M>>();
  checkFormsAgree<lazy::RWST_<int, std::string, int, M>, strict::RWST_<int, std::string, int, M>>();
}

}  // namespace transformers_test
