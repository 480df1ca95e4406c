// Contravariant records of the monad transformers over a contravariant inner functor.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Contravariant/Transformers.hpp"

namespace interfaces_test::contravariant_transformers_test {

using Fn = std::function<int(int)>;
using Out = std::string;

// The verdict vectors compare consumers only at these points, so two consumers that differ
// elsewhere count as equal. Negative values, zero and positive values are all present because the
// drawn predicates work on remainders.
const std::vector<int> samples = {-9, -4, -1, 0, 1, 2, 3, 7, 12};
// Serves both as reader environments and as incoming or resulting states.
const std::vector<int> states = {-2, 0, 5};
// The lengths 0, 1 and 3 are distinct on purpose: the drawn predicates see an output only through
// size(), so two strings of equal length could not be told apart.
const std::vector<Out> outputs = {"", "a", "abc"};

const Fn identity = [](int x) { return x; };

// A random predicate on the sum of n values each scaled by a random weight, so that every
// component of a result (value, state, output length, environment) can change the verdict.
template <class... Ints>
std::function<bool(Ints...)> anyTest() {
  // The modulus starts at 2 because modulo 1 would accept every sum. The draws happen here,
  // outside the returned lambda, so one predicate gives the same answer each time it is asked; the
  // comparisons of verdicts depend on that.
  const int m = drawInt(2, 4), r = drawInt(0, 3);
  // Five weights cover the widest use, anyTest with five ints; narrower predicates read only the
  // leading ones. A sixth argument would index past the end, so a wider predicate needs another
  // weight here.
  const std::vector<int> weights = {drawInt(-2, 2), drawInt(-2, 2), drawInt(-2, 2), drawInt(-2, 2), drawInt(-2, 2)};
  return [m, r, weights](Ints... xs) {
    // The fold over the comma operator runs left to right, so i pairs the first argument with
    // weights[0], the second with weights[1], and so on.
    int sum = 0, i = 0;
    ((sum += weights[i++] * xs), ...);
    // The remainder takes the sign of the sum in C++, so m is added before the second modulo: a
    // sum of -5 with m = 3 gives -2, then 1. The target r can exceed m and is reduced too: r = 3
    // with m = 2 accepts odd sums.
    return ((sum % m) + m) % m == r % m;
  };
}

int size(const Out& w) { return static_cast<int>(w.size()); }

// The verdicts of each transformer's consumers on every sample result, with f applied to the
// value part of the result first (the other parts as given). `verdicts(contramap<int>(f, x),
// identity)` is thus to equal `verdicts(x, f)`: the consumer unwrapped, its input converted.
template <class T>
struct Consumers;

template <>
struct Consumers<ReaderT<int, Predicate_, int>> {
  using T = ReaderT<int, Predicate_, int>;
  static T any() {
    const auto test = anyTest<int, int>();
    // r arrives by reference and is copied into the predicate, which may be kept after the
    // argument is gone. The environment takes part in the verdict, so running with the wrong one
    // can be noticed.
    return {[test](const int& r) { return Predicate<int>{[test, r](int a) { return test(a, r); }}; }};
  }
  // Verdicts are compared by position, so the loop order must not depend on x or f. Here there are
  // 3 environments times 9 values, or 27 entries.
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    std::vector<bool> result;
    for (int r : states) {
      for (int a : samples) result.push_back(x.runReaderT(r)(f(a)));
    }
    return result;
  }
};

// Partial in K, so one specialization serves both the lazy and the strict transformer.
template <Strictness K>
struct Consumers<StateT<K, int, Predicate_, int>> {
  using T = StateT<K, int, Predicate_, int>;
  using Result = std::pair<int, int>;
  static T any() {
    const auto test = anyTest<int, int, int>();
    // The weights fall on the value, the resulting state and the initial state, in that order.
    return {[test](const int& s) { return Predicate<Result>{[test, s](const Result& p) { return test(p.first, p.second, s); }}; }};
  }
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    std::vector<bool> result;
    for (int s : states) {
      for (int a : samples) {
        // The resulting state s2 varies independently of the initial state s, and f touches
        // neither. That makes 3 * 9 * 3 = 81 verdicts.
        for (int s2 : states) result.push_back(x.runStateT(s)(Result(f(a), s2)));
      }
    }
    return result;
  }
};

template <Strictness K>
struct Consumers<WriterT<K, Out, Predicate_, int>> {
  using T = WriterT<K, Out, Predicate_, int>;
  using Result = std::pair<int, Out>;
  static T any() {
    const auto test = anyTest<int, int>();
    // There is no argument to run with: the transformer wraps the predicate on the value and
    // output pair directly.
    return {Predicate<Result>{[test](const Result& p) { return test(p.first, size(p.second)); }}};
  }
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    std::vector<bool> result;
    for (int a : samples) {
      for (const Out& w : outputs) result.push_back(x.runWriterT(Result(f(a), w)));
    }
    return result;
  }
};

template <>
struct Consumers<cps::WriterT<Out, Predicate_, int>> {
  using T = cps::WriterT<Out, Predicate_, int>;
  using Result = std::pair<int, Out>;
  static T any() {
    const auto test = anyTest<int, int, int>();
    // This writer is a function of an output passed in, total, and the predicate it returns looks
    // at that as well as at the output inside the result.
    const auto run = [test](const Out& total) {
      return Predicate<Result>{[test, total](const Result& p) { return test(p.first, size(p.second), size(total)); }};
    };
    // The internal maker takes the function behind a shared pointer to const, so the lambda is
    // first converted to the exact std::function type named here.
    return cps::Internal::mkWriterT<Out, Predicate_, int>(std::make_shared<const std::function<Predicate<Result>(const Out&)>>(run));
  }
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    std::vector<bool> result;
    for (const Out& total : outputs) {
      for (int a : samples) {
        // The output passed to run and the one in the result vary separately, so a contramap that
        // altered either could change a verdict.
        for (const Out& w : outputs) result.push_back(x.run(total)(Result(f(a), w)));
      }
    }
    return result;
  }
};

template <Strictness K>
struct Consumers<RWST<K, int, Out, int, Predicate_, int>> {
  using T = RWST<K, int, Out, int, Predicate_, int>;
  using Result = std::tuple<int, int, Out>;
  static T any() {
    const auto test = anyTest<int, int, int, int, int>();
    // Both r and s are copied into the predicate along with test. All five weights are used:
    // value, resulting state, output length, environment, initial state.
    return {[test](const int& r, const int& s) {
      return Predicate<Result>{[test, r, s](const Result& t) {
        return test(std::get<0>(t), std::get<1>(t), size(std::get<2>(t)), r, s);
      }};
    }};
  }
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    std::vector<bool> result;
    for (int r : states) {
      for (int s : states) {
        for (int a : samples) {
          // The resulting state is s + 1, so it differs from the initial state in each run. With 3
          // environments, 3 states, 9 values and 3 outputs there are 243 verdicts.
          for (const Out& w : outputs) result.push_back(x.runRWST(r, s)(Result(f(a), s + 1, w)));
        }
      }
    }
    return result;
  }
};

template <>
struct Consumers<cps::RWST<int, Out, int, Predicate_, int>> {
  using T = cps::RWST<int, Out, int, Predicate_, int>;
  using Result = std::tuple<int, int, Out>;
  static T any() {
    const auto test = anyTest<int, int, int, int, int>();
    const auto run = [test](const int& r, const int& s, const Out& total) {
      return Predicate<Result>{[test, r, s, total](const Result& t) {
        // Six quantities meet five weights here, so the initial state s is added to the resulting
        // state and shares its weight.
        return test(std::get<0>(t), std::get<1>(t) + s, size(std::get<2>(t)), r, size(total));
      }};
    };
    using Function = std::function<Predicate<Result>(const int&, const int&, const Out&)>;
    return cps::Internal::mkRWST<int, Out, int, Predicate_, int>(std::make_shared<const Function>(run));
  }
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    std::vector<bool> result;
    for (int r : states) {
      for (const Out& total : outputs) {
        for (int a : samples) {
          // Both states derive from the environment, r - 1 going in and r coming out, which saves
          // a further loop: 3 * 3 * 9 * 3 = 243 verdicts.
          for (const Out& w : outputs) result.push_back(x.run(r, r - 1, total)(Result(f(a), r, w)));
        }
      }
    }
    return result;
  }
};

template <>
struct Consumers<MaybeT<Predicate_, int>> {
  using T = MaybeT<Predicate_, int>;
  static T any() {
    const auto test = anyTest<int>();
    // The answer for Nothing is drawn once, apart from test, so either answer can occur and must
    // survive contramap.
    const bool onNothing = drawInt(0, 1) == 1;
    return {Predicate<Maybe<int>>{[test, onNothing](const Maybe<int>& m) { return m ? test(*m) : onNothing; }}};
  }
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    // The first entry is the verdict on Nothing, where f has nothing to convert; the nine values
    // follow.
    std::vector<bool> result = {x.runMaybeT(Nothing)};
    for (int a : samples) result.push_back(x.runMaybeT(Maybe<int>(f(a))));
    return result;
  }
};

template <>
struct Consumers<ExceptT<int, Predicate_, int>> {
  using T = ExceptT<int, Predicate_, int>;
  using E = Either<int, int>;
  static T any() {
    // Each side gets its own predicate, so handing a value to the wrong side can show.
    const auto onLeft = anyTest<int>(), onRight = anyTest<int>();
    return {Predicate<E>{[onLeft, onRight](const E& e) { return e.isLeft() ? onLeft(e.fromLeft()) : onRight(e.fromRight()); }}};
  }
  static std::vector<bool> verdicts(const T& x, const Fn& f) {
    std::vector<bool> result;
    for (int a : samples) {
      // The left value goes in as a, not f(a), although it is also an int. A contramap that
      // converted errors as well would differ from this baseline.
      result.push_back(x.runExceptT(E::left(a)));
      result.push_back(x.runExceptT(E::right(f(a))));
    }
    return result;
  }
};

// contramap f agrees with the consumers unwrapped, their values converted by f; hence the laws:
// contramap id = id, contramap f . contramap g = contramap (g . f), and b >$ x = contramap
// (const b) x.
template <class T>
void checkContravariant() {
  using C = Consumers<T>;
  using Record = Contravariant<TagOf<T>>;
  const T x = C::any();
  const Fn f = anyFn(), g = anyFn();
  const int b = drawInt(-5, 5);
  // On the left, identity leaves the samples raw and contramap does the converting; on the right,
  // verdicts itself applies f before asking x.
  RC_ASSERT(C::verdicts(contramap<int>(f, x), identity) == C::verdicts(x, f));
  RC_ASSERT(C::verdicts(contramap<int>(identity, x), identity) == C::verdicts(x, identity));
  // The outer contramap meets the input first, so f runs before g. With f adding 1 and g doubling,
  // the sample 3 reaches x as 8 on both sides.
  RC_ASSERT(C::verdicts(contramap<int>(f, contramap<int>(g, x)), identity) ==
            C::verdicts(contramap<int>([f, g](int a) { return g(f(a)); }, x), identity));
  // Each sample value is replaced by b, while states, outputs and missing values still vary as
  // before.
  RC_ASSERT(C::verdicts(Record::template replace<int>(b, x), identity) == C::verdicts(x, [b](int) { return b; }));
}

RC_GTEST_PROP(ContravariantTransformers, ReaderAndState, ()) {
  checkContravariant<ReaderT<int, Predicate_, int>>();
  checkContravariant<lazy::StateT<int, Predicate_, int>>();
  checkContravariant<strict::StateT<int, Predicate_, int>>();
}

RC_GTEST_PROP(ContravariantTransformers, Writers, ()) {
  checkContravariant<lazy::WriterT<Out, Predicate_, int>>();
  checkContravariant<strict::WriterT<Out, Predicate_, int>>();
  checkContravariant<cps::WriterT<Out, Predicate_, int>>();
}

RC_GTEST_PROP(ContravariantTransformers, ReaderWriterStates, ()) {
  checkContravariant<lazy::RWST<int, Out, int, Predicate_, int>>();
  checkContravariant<strict::RWST<int, Out, int, Predicate_, int>>();
  checkContravariant<cps::RWST<int, Out, int, Predicate_, int>>();
}

RC_GTEST_PROP(ContravariantTransformers, Failures, ()) {
  checkContravariant<MaybeT<Predicate_, int>>();
  checkContravariant<ExceptT<int, Predicate_, int>>();
}

// The parts of a result other than its value reach the inner consumer unchanged, and f is not
// called where there is no value.
TEST(ContravariantTransformers, KeepTheRestOfTheResult) {
  // Any call throws, so the expectations below fail if the conversion runs on Nothing or on an
  // error.
  const Fn fails = [](int) -> int { throw std::logic_error("converted a missing value"); };
  const MaybeT<Predicate_, int> isNothing{Predicate<Maybe<int>>{[](const Maybe<int>& m) { return !m; }}};
  EXPECT_TRUE(contramap<int>(fails, isNothing).runMaybeT(Nothing));
  using E = Either<std::string, int>;
  const ExceptT<std::string, Predicate_, int> isError{Predicate<E>{[](const E& e) { return e.isLeft() && e.fromLeft() == "e"; }}};
  EXPECT_TRUE(contramap<int>(fails, isError).runExceptT(E::left("e")));

  using Result = std::tuple<std::string, int, std::string>;
  // Accepts only the value 2, a state equal to r + s and the output "w", which ties the verdict to
  // each part of the result and to both arguments of the run.
  const strict::RWST<int, std::string, int, Predicate_, int> sees{[](const int& r, const int& s) {
    return Predicate<std::tuple<int, int, std::string>>{
        [r, s](const auto& t) { return std::get<0>(t) == 2 && std::get<1>(t) == r + s && std::get<2>(t) == "w"; }};
  }};
  // Changes the consumed value type from int to std::string; the state and output types stay the
  // same.
  const auto byLength = contramap<std::string>([](const std::string& v) { return int(v.size()); }, sees);
  // "ab" becomes 2 and the state 3 equals 1 + 2, so this passes. The next two each spoil one part:
  // state 4, then a string of length 3.
  EXPECT_TRUE(byLength.runRWST(1, 2)(Result("ab", 3, "w")));
  EXPECT_FALSE(byLength.runRWST(1, 2)(Result("ab", 4, "w")));
  EXPECT_FALSE(byLength.runRWST(1, 2)(Result("abc", 3, "w")));
}

// An inner functor that consumes nothing: contramap retypes it and never calls f.
TEST(ContravariantTransformers, PhantomInner) {
  const Fn fails = [](int) -> int { throw std::logic_error("a phantom's contramap called f"); };
  // Const holds only the string, here the environment as text, so there is no int for a conversion
  // to act on.
  const ReaderT<int, Const_<std::string>, int> named{[](const int& r) { return Const<std::string, int>{std::to_string(r)}; }};
  const ReaderT<int, Const_<std::string>, char> renamed = contramap<char>(fails, named);
  EXPECT_EQ(renamed.runReaderT(7).getConst, "7");
  const lazy::StateT<int, Const_<std::string>, int> counted{
      [](const int& s) { return Const<std::string, std::pair<int, int>>{std::to_string(s)}; }};
  // The value type inside the pair changes from int to char, yet the stored text "3" is carried
  // over.
  EXPECT_EQ(contramap<char>(fails, counted).runStateT(3).getConst, "3");
}

// A chain of 100,000 contramaps runs and is freed without exhausting the stack.
TEST(ContravariantTransformers, LongChains) {
  using Result = std::pair<int, int>;
  strict::StateT<int, Predicate_, int> x{
      [](const int& s) { return Predicate<Result>{[s](const Result& p) { return p.first == 100000 + s; }}; }};
  // Each pass wraps the previous transformer and adds 1 on the way in, so an input v reaches the
  // first predicate as v + 100000.
  for (int i = 0; i < 100000; ++i) x = contramap<int>([](int a) { return a + 1; }, x);
  // With state 1 the predicate wants 100001: the input 1 arrives as that, while 0 arrives as
  // 100000 and is refused.
  EXPECT_TRUE(x.runStateT(1)(Result(1, 0)));
  EXPECT_FALSE(x.runStateT(1)(Result(0, 0)));

  ReaderT<int, Predicate_, int> y{[](const int& r) { return Predicate<int>{[r](int a) { return a == 100000 + r; }}; }};
  for (int i = 0; i < 100000; ++i) y = contramap<int>([](int a) { return a + 1; }, y);
  // The input 2 arrives as 100002, which equals 100000 plus the environment 2.
  EXPECT_TRUE(y.runReaderT(2)(2));
}

}  // namespace interfaces_test::contravariant_transformers_test
