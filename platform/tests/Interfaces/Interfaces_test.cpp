// The laws of the functor, applicative, monad, monoid and traversable records, each written
// once and checked for every record it applies to.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "testing/Laws.hpp"

namespace interfaces_test::interfaces_test {

using Fn = std::function<int(int)>;

// Draws one structure and two functions and tests identity, composition and replacement. The log
// line names the record, since one property runs this check for many of them and a failure would
// otherwise not tell which one broke.
template <class FA>
void checkFunctorLaws(const std::string& name) {
  RC_LOG() << "functor laws of " << name << "\n";
  const FA x = any<FA>();
  const Fn f = affine(drawInt(-3, 3), drawInt(-3, 3));
  const Fn g = affine(drawInt(-3, 3), drawInt(-3, 3));
  RC_ASSERT(fmap([](int v) { return v; }, x) == x);
  // Applies f first, then g, in one pass on the left and two on the right. Capturing by reference
  // is fine even if mapping is lazy, as f and g outlive the comparison.
  RC_ASSERT(fmap([&](int v) { return g(f(v)); }, x) == fmap(g, fmap(f, x)));
  RC_ASSERT(replace(7, x) == fmap([](int) { return 7; }, x));
}

// RC_ASSERT ends the current case at the first failure, so the records listed after a failing one
// are not checked for that input.
RC_GTEST_PROP(FunctorLaws, HoldForEveryRecord, ()) {
  checkFunctorLaws<Maybe<int>>("Maybe");
  checkFunctorLaws<Either<std::string, int>>("Either");
  checkFunctorLaws<List<int>>("List");
  checkFunctorLaws<NonEmpty<int>>("NonEmpty");
  checkFunctorLaws<std::pair<std::string, int>>("pair");
  checkFunctorLaws<Identity<int>>("Identity");
  checkFunctorLaws<Const<std::string, int>>("Const");
  checkFunctorLaws<Sum<int>>("Sum");
}

template <class FA>
void checkApplicativeLaws(const std::string& name) {
  RC_LOG() << "applicative laws of " << name << "\n";
  // Turns each number of a random structure into a function and keeps the shape. Structures of
  // functions thus come from the ordinary generator, including empty and failing ones.
  const auto functions = [](const FA& shape) { return fmap([](int c) { return affine(c, 1 - c); }, shape); };
  const FA v = any<FA>();
  const FA v2 = any<FA>();
  const auto u = functions(any<FA>());
  const auto w = functions(any<FA>());
  const int x = drawInt(-50, 50);
  const Fn f = affine(drawInt(-3, 3), 2);
  // The laws themselves live in the shared helper. The qualification is needed to reach it,
  // because this function has the same name.
  testing_support::checkApplicativeLaws<TagOf<FA>>(v, v2, u, w, f, x, std::equal_to<>());
}

RC_GTEST_PROP(ApplicativeLaws, HoldForEveryRecord, ()) {
  checkApplicativeLaws<Maybe<int>>("Maybe");
  checkApplicativeLaws<Either<std::string, int>>("Either");
  checkApplicativeLaws<List<int>>("List");
  checkApplicativeLaws<NonEmpty<int>>("NonEmpty");
  checkApplicativeLaws<std::pair<std::string, int>>("pair");
  checkApplicativeLaws<Identity<int>>("Identity");
  checkApplicativeLaws<Const<std::string, int>>("Const");
  checkApplicativeLaws<Max<int>>("Max");
}

template <class FA>
void checkMonadLaws(const std::string& name) {
  using M = Monad<TagOf<FA>>;
  RC_LOG() << "monad laws of " << name << "\n";
  // k and h lead to values of every shape (failures, several results …).
  const FA kShape = any<FA>();
  const FA hShape = any<FA>();
  // Gives kShape with x added to each number: for the list {1, 2} and x = 10 the result is {11,
  // 12}, and for an empty Maybe it is always empty. The shape is captured by value, so the
  // function doesn't depend on this frame.
  const auto k = [kShape](int x) { return fmap([x](int v) { return v + x; }, kShape); };
  // Multiplies where k adds, so the order of the steps shows. With shapes {1} and {3}, 10 becomes
  // 11 and then 33 through k and h, but 30 and then 31 the other way round.
  const auto h = [hShape](int x) { return fmap([x](int v) { return v * x; }, hShape); };
  const FA m = any<FA>();
  const int a = drawInt(-50, 50);

  RC_ASSERT(M::bind(M::return_(a), k) == k(a));
  RC_ASSERT(M::bind(m, [](int x) { return M::return_(x); }) == m);
  // Associativity: on the right, k and h are joined inside the outer bind, so h sees each result
  // of k(x) separately.
  RC_ASSERT(M::bind(M::bind(m, k), h) == M::bind(m, [&](int x) { return M::bind(k(x), h); }));
  // The values in m are ignored but its shape still counts: an empty m gives an empty result, and
  // a list of two repeats kShape twice.
  RC_ASSERT(M::then(m, kShape) == M::bind(m, [&](int) { return kShape; }));
}

RC_GTEST_PROP(MonadLaws, HoldForEveryRecord, ()) {
  checkMonadLaws<Maybe<int>>("Maybe");
  checkMonadLaws<Either<std::string, int>>("Either");
  checkMonadLaws<List<int>>("List");
  checkMonadLaws<NonEmpty<int>>("NonEmpty");
  checkMonadLaws<std::pair<std::string, int>>("pair");
  checkMonadLaws<Identity<int>>("Identity");
}

template <class T>
void checkMonoidLaws(const std::string& name) {
  RC_LOG() << "monoid laws of " << name << "\n";
  const T a = any<T>();
  const T b = any<T>();
  const T c = any<T>();
  // The vector starts out with default values that are then all replaced, so T must be default
  // constructible.
  std::vector<T> xs(drawInt(0, 5));
  for (T& x : xs) x = any<T>();
  testing_support::checkMonoidLaws(a, b, c, xs, drawInt(1, 11));
}

RC_GTEST_PROP(MonoidLaws, HoldForEveryRecord, ()) {
  checkMonoidLaws<std::string>("string");
  checkMonoidLaws<List<int>>("List");
  checkMonoidLaws<Maybe<std::string>>("Maybe");
  checkMonoidLaws<Ordering>("Ordering");
  checkMonoidLaws<Unit>("Unit");
  checkMonoidLaws<std::pair<std::string, Sum<int>>>("pair");
  checkMonoidLaws<Identity<std::string>>("Identity");
  checkMonoidLaws<Const<std::string, int>>("Const");
  checkMonoidLaws<Sum<Int>>("Sum");
  checkMonoidLaws<Product<Int>>("Product");
  checkMonoidLaws<Min<int>>("Min");
  checkMonoidLaws<Max<int>>("Max");
  checkMonoidLaws<Dual<std::string>>("Dual");
  checkMonoidLaws<All>("All");
  checkMonoidLaws<Any>("Any");
}

// Traverses one random structure with three kinds of effect and derives each expected result from
// its plain list of elements. A random bound decides which elements fail, so both outcomes occur.
template <class FA>
void checkTraversableLaws(const std::string& name) {
  RC_LOG() << "traversable laws of " << name << "\n";
  const FA t = any<FA>();
  const int bound = drawInt(-50, 50);
  const List<int> elements = platform::toList(t);

  // Identity: traversing in Identity rebuilds the structure.
  RC_ASSERT(traverse([](int x) { return Identity<int>{x}; }, t) == Identity<FA>{t});

  // In Maybe: all elements pass, or nothing.
  const auto halve = [bound](int x) { return x > bound ? Maybe<int>() : Maybe<int>(x * 2); };
  // True when no element lies above the bound. It is also true without any elements, and the
  // traversal must then succeed with the structure as it is.
  const bool allPass = !platform::elem(true, fmap([bound](int x) { return x > bound; }, elements));
  const auto viaMaybe = traverse(halve, t);
  RC_ASSERT(viaMaybe == (allPass ? Maybe<FA>(fmap([](int x) { return x * 2; }, t)) : Maybe<FA>()));

  // In Either: the first failing element, in order, decides.
  const auto check = [bound](int x) { return x > bound ? Either<int, int>::left(x) : Either<int, int>::right(x); };
  // Passing elements are returned unchanged, so success must give back t itself. A failure carries
  // the offending number, which reveals the order of the traversal.
  const auto viaEither = traverse(check, t);
  if (allPass) {
    RC_ASSERT(viaEither == (Either<int, FA>::right(t)));
  } else {
    // Finds the first element above the bound; the rest is forced only while elements pass. With
    // bound 0 and elements -1, 5, 7 the result is 5. Dereferencing needs a value to be there,
    // which this branch ensures: allPass is false, so at least one element fails.
    const int firstFailure = *platform::foldr([bound](int x, Lazy<Maybe<int>> rest) { return x > bound ? Maybe<int>(x) : rest.force(); },
                                              Maybe<int>(), elements);
    RC_ASSERT(viaEither == (Either<int, FA>::left(firstFailure)));
  }
  // Mapping first and then turning the structure inside out must equal the single traversal, and
  // so must mapM.
  RC_ASSERT(sequenceA(fmap(halve, t)) == viaMaybe);
  RC_ASSERT(platform::mapM(halve, t) == viaMaybe);
}

RC_GTEST_PROP(TraversableLaws, HoldForEveryRecord, ()) {
  checkTraversableLaws<Maybe<int>>("Maybe");
  checkTraversableLaws<Either<std::string, int>>("Either");
  checkTraversableLaws<List<int>>("List");
  checkTraversableLaws<NonEmpty<int>>("NonEmpty");
  checkTraversableLaws<std::pair<std::string, int>>("pair");
  checkTraversableLaws<Identity<int>>("Identity");
  checkTraversableLaws<Const<std::string, int>>("Const");
  checkTraversableLaws<First<int>>("First");
}

}  // namespace interfaces_test::interfaces_test
