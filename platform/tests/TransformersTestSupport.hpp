// Sample computations of the monad transformers, over three inner monads, for the transformer
// tests.
//
// `Inner<M>` builds an action of the inner monad M from seeds (small integers) and a shift, and
// turns any action of M into a value that compares with `==` (`observe`). The inner monads:
// Maybe_ (Nothing for some seed lists), List_ (several results) and `Log`, a state monad whose
// state is a log of the steps that ran, so that effect order shows.
//
// `Subject<T>` does the same for a transformer tag T: `sample(seeds, shift)` is a computation
// that uses the transformer's layer (reads the environment, changes the state, writes output,
// fails, exits early) and whose inner actions come from `Inner<M>`; `observe(x)` runs it at a
// fixed environment, state and output so far and observes the inner action.
#pragma once

#include <rapidcheck.h>

#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Transformers/ContT.hpp"
#include "platform/Transformers/ExceptT.hpp"
#include "platform/Identity.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace transformers_test {

using namespace platform;

using Log = strict::StateT_<std::string, Identity_>;

inline std::vector<int> drawSeeds() {
  return *rc::gen::resize(6, rc::gen::container<std::vector<int>>(rc::gen::inRange(-20, 21)));
}

inline int drawInt(int low, int high) { return *rc::gen::inRange(low, high + 1); }

inline int total(const std::vector<int>& seeds) { return std::accumulate(seeds.begin(), seeds.end(), 0); }

template <class M>
struct Inner;

template <>
struct Inner<Maybe_> {
  static Maybe<int> sample(const std::vector<int>& seeds, int shift) {
    if (seeds.size() % 3 == 2) return Nothing;
    return total(seeds) + shift;
  }
  template <class X>
  static Maybe<X> observe(const Maybe<X>& m) {
    return m;
  }
};

// Up to three results.
template <>
struct Inner<List_> {
  static List<int> sample(const std::vector<int>& seeds, int shift) {
    std::vector<int> values;
    for (std::size_t i = 0; i < seeds.size() && i < 3; ++i) values.push_back(seeds[i] + shift);
    return fromVector(std::move(values));
  }
  template <class X>
  static List<X> observe(const List<X>& xs) {
    return xs;
  }
};

// Each step appends a letter of its value to the log.
template <>
struct Inner<Log> {
  static strict::StateT<std::string, Identity_, int> sample(const std::vector<int>& seeds, int shift) {
    const int value = total(seeds) + shift;
    return {[value](const std::string& log) {
      return Identity<std::pair<int, std::string>>{{value, log + static_cast<char>('a' + (value % 26 + 26) % 26)}};
    }};
  }
  template <class X>
  static std::pair<X, std::string> observe(const strict::StateT<std::string, Identity_, X>& m) {
    return m.runStateT("").runIdentity;
  }
};

inline std::string output(int v) { return std::string(1, static_cast<char>('p' + (v % 5 + 5) % 5)); }

template <class T>
struct Subject;

template <class M>
struct Subject<ReaderT_<int, M>> {
  static ReaderT<int, M, int> sample(const std::vector<int>& seeds, int shift) {
    return {[seeds, shift](const int& r) { return Inner<M>::sample(seeds, shift + r); }};
  }
  template <class X>
  static auto observe(const ReaderT<int, M, X>& x) {
    return Inner<M>::observe(x.runReaderT(2));
  }
};

template <Strictness K, class M>
struct Subject<StateT_<K, int, M>> {
  static StateT<K, int, M, int> sample(const std::vector<int>& seeds, int shift) {
    return {[seeds, shift](const int& s) {
      return Functor<M>::fmap([s](int v) { return std::pair(v, s + v % 3); }, Inner<M>::sample(seeds, shift + s));
    }};
  }
  template <class X>
  static auto observe(const StateT<K, int, M, X>& x) {
    return Inner<M>::observe(x.runStateT(1));
  }
};

template <Strictness K, class M>
struct Subject<WriterT_<K, std::string, M>> {
  static WriterT<K, std::string, M, int> sample(const std::vector<int>& seeds, int shift) {
    return {Functor<M>::fmap([](int v) { return std::pair(v, output(v)); }, Inner<M>::sample(seeds, shift))};
  }
  template <class X>
  static auto observe(const WriterT<K, std::string, M, X>& x) {
    return Inner<M>::observe(x.runWriterT);
  }
};

template <class M>
struct Subject<cps::WriterT_<std::string, M>> {
  static cps::WriterT<std::string, M, int> sample(const std::vector<int>& seeds, int shift) {
    return cps::writerT<std::string>(
        Functor<M>::fmap([](int v) { return std::pair(v, output(v)); }, Inner<M>::sample(seeds, shift)));
  }
  // Run from a total that is not empty, so that threading it shows.
  template <class X>
  static auto observe(const cps::WriterT<std::string, M, X>& x) {
    return Inner<M>::observe(x.run("z"));
  }
};

template <class M>
inline auto rwsStep(const std::vector<int>& seeds, int shift) {
  return [seeds, shift](const int& r, const int& s) {
    const auto step = [s](int v) { return std::tuple(v, s + v % 3, output(v)); };
    return Functor<M>::fmap(step, Inner<M>::sample(seeds, shift + r * 10 + s));
  };
}

template <Strictness K, class M>
struct Subject<RWST_<K, int, std::string, int, M>> {
  static RWST<K, int, std::string, int, M, int> sample(const std::vector<int>& seeds, int shift) {
    return {rwsStep<M>(seeds, shift)};
  }
  template <class X>
  static auto observe(const RWST<K, int, std::string, int, M, X>& x) {
    return Inner<M>::observe(x.runRWST(2, 1));
  }
};

template <class M>
struct Subject<cps::RWST_<int, std::string, int, M>> {
  static cps::RWST<int, std::string, int, M, int> sample(const std::vector<int>& seeds, int shift) {
    return cps::rwsT<int, std::string, int>(rwsStep<M>(seeds, shift));
  }
  template <class X>
  static auto observe(const cps::RWST<int, std::string, int, M, X>& x) {
    return Inner<M>::observe(x.run(2, 1, "z"));
  }
};

template <class M>
struct Subject<MaybeT_<M>> {
  static MaybeT<M, int> sample(const std::vector<int>& seeds, int shift) {
    return {Functor<M>::fmap([](int v) { return v % 4 == 0 ? Maybe<int>() : Maybe<int>(v); }, Inner<M>::sample(seeds, shift))};
  }
  template <class X>
  static auto observe(const MaybeT<M, X>& x) {
    return Inner<M>::observe(x.runMaybeT);
  }
};

template <class M>
struct Subject<ExceptT_<std::string, M>> {
  static ExceptT<std::string, M, int> sample(const std::vector<int>& seeds, int shift) {
    const auto check = [](int v) {
      return v % 4 == 0 ? Either<std::string, int>::left(std::to_string(v)) : Either<std::string, int>::right(v);
    };
    return {Functor<M>::fmap(check, Inner<M>::sample(seeds, shift))};
  }
  template <class X>
  static auto observe(const ExceptT<std::string, M, X>& x) {
    return Inner<M>::observe(x.runExceptT);
  }
};

// Some samples exit early: they never call their continuation.
template <class M>
struct Subject<ContT_<int, M>> {
  static ContT<int, M, int> sample(const std::vector<int>& seeds, int shift) {
    return {[seeds, shift](const std::function<Ap<M, int>(const int&)>& c) {
      if (seeds.size() % 4 == 3) return Inner<M>::sample(seeds, shift - 100);
      return Monad<M>::bind(Inner<M>::sample(seeds, shift), c);
    }};
  }
  template <class X>
  static auto observe(const ContT<int, M, X>& x) {
    return Inner<M>::observe(x.runContT([](const X& v) { return Applicative<M>::pure(observedValue(v)); }));
  }

 private:
  static int observedValue(int v) { return v * 2 + 1; }
  static int observedValue(const std::pair<int, int>& p) { return p.first * 100 + p.second; }
};

}  // namespace transformers_test
