// The interfaces over bifunctor transformers: their defaults and lifting functions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Functor.hpp"
#include "Helpers.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Int.hpp"

namespace functor_test {

using platform::Ap;
using platform::Either;
using platform::Int;
using platform::Pair_;
using Pair = std::pair<Int, Int>;

// ---- A transformer for the interface tests: Box p a b holds one p a b ----

template <class P, class A, class B>
struct Box {
  using first_parameter = A;
  using value_type = B;
  Ap<P, A, B> unBox;
  friend bool operator==(const Box&, const Box&) = default;
};

template <class P>
struct Box_ {
  template <class A, class B>
  using apply = Box<P, A, B>;
  template <class FAB>
  using arg1 = typename FAB::first_parameter;
  template <class FAB>
  using arg2 = typename FAB::value_type;
};

template <class P, class Field>
Box<P, platform::Arg1<P, Field>, platform::Arg2<P, Field>> box(Field x) {
  return {std::move(x)};
}

// One transformer per way of giving the records (Variant): 0 gives bijoin and biduplicate, 1
// gives bibind and biextend.
template <int Variant>
struct BoxT {
  template <class P>
  using apply = Box_<P>;
};

// Whether the argument the last call of bifmap's or bijoin's transformation received was
// already evaluated.
bool fmapArgumentWasEvaluated = false;
bool joinArgumentWasEvaluated = false;

}  // namespace functor_test

template <class P, class A, class B>
struct platform::Tag2OfImpl<functor_test::Box<P, A, B>> {
  using type = functor_test::Box_<P>;
};

namespace Data::Duomorph::Functor {

// bifmap takes its argument deferred, to show where the defaults leave it unevaluated.
template <int Variant>
struct BifunctorFunctor<functor_test::BoxT<Variant>> {
  template <class F>
  static auto bifmap(F f) {
    return takesDeferred([f](const auto& x) {
      functor_test::fmapArgumentWasEvaluated = x.isEvaluated();
      const auto field = f(x.force().unBox);
      return functor_test::box<platform::Tag2Of<std::decay_t<decltype(field)>>>(field);
    });
  }
};

template <>
struct BifunctorMonad<functor_test::BoxT<0>> : BifunctorMonadDefaults<BifunctorMonad<functor_test::BoxT<0>>, functor_test::BoxT<0>> {
  static auto bireturn() {
    return [](const auto& x) { return functor_test::box<platform::Tag2Of<std::decay_t<decltype(x)>>>(x); };
  }
  static auto bijoin() {
    return takesDeferred([](const auto& xx) {
      functor_test::joinArgumentWasEvaluated = xx.isEvaluated();
      return xx.force().unBox;
    });
  }
};

template <>
struct BifunctorMonad<functor_test::BoxT<1>> : BifunctorMonadDefaults<BifunctorMonad<functor_test::BoxT<1>>, functor_test::BoxT<1>> {
  static auto bireturn() { return BifunctorMonad<functor_test::BoxT<0>>::bireturn(); }
  template <class F>
  static auto bibind(F f) {
    return [f](const auto& x) { return f(x.unBox); };
  }
};

template <>
struct BifunctorComonad<functor_test::BoxT<0>> : BifunctorComonadDefaults<BifunctorComonad<functor_test::BoxT<0>>, functor_test::BoxT<0>> {
  static auto biextract() {
    return [](const auto& x) { return x.unBox; };
  }
  static auto biduplicate() {
    return [](const auto& x) { return functor_test::box<platform::Tag2Of<std::decay_t<decltype(x)>>>(x); };
  }
};

template <>
struct BifunctorComonad<functor_test::BoxT<1>> : BifunctorComonadDefaults<BifunctorComonad<functor_test::BoxT<1>>, functor_test::BoxT<1>> {
  static auto biextract() { return BifunctorComonad<functor_test::BoxT<0>>::biextract(); }
  template <class F>
  static auto biextend(F f) {
    return [f](const auto& x) {
      const auto field = f(x);
      return functor_test::box<platform::Tag2Of<std::decay_t<decltype(field)>>>(field);
    };
  }
};

}  // namespace Data::Duomorph::Functor

namespace functor_test {

namespace BF = Data::Duomorph::Functor;

using BoxedPair = Box<Pair_<>, Int, Int>;
const BoxedPair boxed{{1, 2}};

// A transformation from pairs to Either: the first component on the left.
const auto toLeft = [](const auto& p) {
  using P = std::decay_t<decltype(p)>;
  return Either<typename P::first_type, typename P::second_type>::left(p.first);
};
// A transformation from pairs to boxed pairs, with the components exchanged.
const auto swapped = [](const auto& p) { return box<Pair_<>>(std::pair(p.second, p.first)); };

TEST(BifunctorMonad, EachDefaultAgreesWithTheMethodItReplaces) {
  // BoxT<0> gives bijoin: bibind f x is bijoin (bifmap f x), the inner application deferred.
  const auto bound = BF::bibind<BoxT<0>>(swapped)(boxed);
  EXPECT_FALSE(joinArgumentWasEvaluated);
  EXPECT_EQ(bound, BF::bijoin<BoxT<0>>()(BF::bifmap<BoxT<0>>(swapped)(boxed)));
  EXPECT_EQ(bound, box<Pair_<>>(Pair{2, 1}));

  // BoxT<1> gives bibind: bijoin y is bibind id y.
  const Box<Box_<Pair_<>>, Int, Int> nested{boxed};
  EXPECT_EQ(BF::bijoin<BoxT<1>>()(nested), BF::bibind<BoxT<1>>(BF::identity)(nested));
  EXPECT_EQ(BF::bijoin<BoxT<1>>()(nested), boxed);
  EXPECT_EQ(BF::bibind<BoxT<1>>(swapped)(boxed), bound);
}

TEST(BifunctorComonad, EachDefaultAgreesWithTheMethodItReplaces) {
  const auto firstOfBox = [](const auto& b) { return std::pair(b.unBox.first, b.unBox.first); };
  // BoxT<0> gives biduplicate: biextend f x is bifmap f (biduplicate x), the duplication
  // deferred until bifmap f demands it.
  const auto extended = BF::biextend<BoxT<0>>(firstOfBox)(boxed);
  EXPECT_FALSE(fmapArgumentWasEvaluated);
  EXPECT_EQ(extended, BF::bifmap<BoxT<0>>(firstOfBox)(BF::biduplicate<BoxT<0>>()(boxed)));
  EXPECT_EQ(extended, box<Pair_<>>(Pair{1, 1}));

  // BoxT<1> gives biextend: biduplicate x is biextend id x.
  EXPECT_EQ(BF::biduplicate<BoxT<1>>()(boxed), BF::biextend<BoxT<1>>(BF::identity)(boxed));
  EXPECT_EQ(BF::biduplicate<BoxT<1>>()(boxed), (Box<Box_<Pair_<>>, Int, Int>{boxed}));
  EXPECT_EQ(BF::biextend<BoxT<1>>(firstOfBox)(boxed), extended);
}

TEST(BifunctorFunctor, LiftingTheIdentity) {
  // biliftM id is bibind bireturn; biliftW id is biextend biextract.
  EXPECT_EQ(BF::biliftM<BoxT<0>>(BF::identity)(boxed), BF::bibind<BoxT<0>>(BF::bireturn<BoxT<0>>())(boxed));
  EXPECT_EQ(BF::biliftM<BoxT<1>>(BF::identity)(boxed), boxed);
  EXPECT_EQ(BF::biliftW<BoxT<0>>(BF::identity)(boxed), BF::biextend<BoxT<0>>(BF::biextract<BoxT<0>>())(boxed));
  EXPECT_EQ(BF::biliftW<BoxT<1>>(BF::identity)(boxed), boxed);
  // A transformation between two types, lifted: p's values become q's, the wrapper stays.
  EXPECT_EQ(BF::biliftM<BoxT<1>>(toLeft)(boxed), box<platform::Either_<>>(Either<Int, Int>::left(1)));
  EXPECT_EQ(BF::biliftW<BoxT<0>>(toLeft)(boxed), box<platform::Either_<>>(Either<Int, Int>::left(1)));
}

}  // namespace functor_test
