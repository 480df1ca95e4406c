// Generated values and observations for the comonad tests.
//
// `Observe<W>::at(w, inner)` turns a W-structure into a plain comparable model, each element
// observed by `inner`; functions are observed at a fixed set of sample arguments. Nesting the
// observers compares the nested structures that `duplicate` builds.
#pragma once

#include <rapidcheck.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Trans/Env.hpp"
#include "Control/Cofocus/Trans/Store.hpp"
#include "Control/Cofocus/Trans/Traced.hpp"
#include "platform/Int.hpp"
#include "platform/Unit.hpp"

namespace cofocus_test {

using namespace platform;
using Control::Cofocus::Comonad;
using Control::Cofocus::ComonadApply;
using Control::Cofocus::Trans::Env::EnvT;
using Control::Cofocus::Trans::Env::EnvT_;
using Control::Cofocus::Trans::Store::StoreT;
using Control::Cofocus::Trans::Store::StoreT_;
using Control::Cofocus::Trans::Traced::TracedT_;

// The elements of a non-empty list and of a list, in order.
template <class A>
std::vector<A> elements(const NonEmpty<A>& xs) {
  // Starting from the head means the result has at least one element, even when the tail is empty.
  std::vector<A> out{xs.head};
  for (List<A> rest = xs.tail; !rest.null(); rest = rest.tail()) out.push_back(rest.head());
  return out;
}

template <class A>
std::vector<A> vectorOf(const List<A>& xs) {
  return std::vector<A>(xs.begin(), xs.end());
}

// Sample arguments of functions out of text (queries, positions, monoid elements).
inline const std::vector<std::string>& sampleTexts() {
  // The empty text stands for mempty, and "ab" beside "ba" exposes a mappend whose arguments are
  // swapped.
  static const std::vector<std::string> texts{"", "a", "b", "ab", "ba"};
  return texts;
}

// Sample arguments of functions out of S.
template <class S>
std::vector<S> samplesOf();
// The general template has no definition, so every argument type S that gets observed needs a
// specialization like this one.
template <>
inline std::vector<std::string> samplesOf<std::string>() {
  return sampleTexts();
}
template <>
inline std::vector<Unit> samplesOf<Unit>() {
  return {unit};
}

// A function of text that tells its arguments apart, made from two numbers.
inline std::function<Int(std::string)> textReader(Int k, Int b) {
  return [k, b](const std::string& s) {
    Int v = b;
    // Each step multiplies by 3, so the order of letters counts: with k = 2 and b = 1, "ab" gives
    // 1, 5, 14 while "ba" gives 1, 2, 8. The weights k and 1 - k differ for every integer k.
    for (char c : s) v = v * 3 + (c == 'a' ? k : 1 - k);
    return v;
  };
}

// The upper bound of `inRange` is excluded, so values run from -20 to 20. Dereferencing a
// generator draws from the running RapidCheck property, so the draw functions belong inside one.
inline Int drawInt() { return *rc::gen::inRange<Int>(-20, 21); }
inline std::string drawText() { return *rc::gen::elementOf(sampleTexts()); }

inline NonEmpty<Int> drawNonEmpty() {
  // `nonEmpty` guarantees the `xs[0]` read below, and `resize` keeps the list short.
  const auto xs = *rc::gen::resize(5, rc::gen::nonEmpty(rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-20, 21))));
  List<Int> tail;
  // Conses from the back to keep the order, stopping before index 0, which becomes the head: for
  // {7, 8, 9} it adds 9, then 8, and 7 is the head.
  for (std::size_t i = xs.size(); i-- > 1;) tail = List<Int>::cons(xs[i], tail);
  return {xs[0], tail};
}

// A tree of up to 7 nodes, each node's parent drawn among the earlier ones.
inline Tree<Int> drawTree() {
  const auto labels = *rc::gen::resize(7, rc::gen::nonEmpty(rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-20, 21))));
  std::vector<std::size_t> parent(labels.size(), 0);
  // A parent's index is always smaller than its child's, which rules out cycles and makes node 0
  // the root.
  for (std::size_t i = 1; i < labels.size(); ++i) parent[i] = *rc::gen::inRange<std::size_t>(0, i);
  std::vector<List<Tree<Int>>> forests(labels.size());
  // Going from the last node down means that `forests[i]` already holds all children of node i
  // when its tree is built. With parents 0, 0, 1 for nodes 1, 2, 3, node 3 enters `forests[1]`,
  // node 2 enters `forests[0]`, then node 1 goes in front of it with 3 below. Counting upwards
  // would lose grandchildren.
  for (std::size_t i = labels.size(); i-- > 1;) {
    forests[parent[i]] = List<Tree<Int>>::cons(Tree<Int>(labels[i], forests[i]), forests[parent[i]]);
  }
  return Tree<Int>(labels[0], forests[0]);
}

// Left undefined, so observing a structure without a specialization fails to compile.
template <class W>
struct Observe;

template <class E>
struct Observe<Pair_<E>> {
  template <class A, class Inner>
  static auto at(const std::pair<E, A>& p, const Inner& inner) {
    return std::pair{p.first, inner(p.second)};
  }
};

template <class K>
struct Observe<semigroup::Arg_<K>> {
  template <class A, class Inner>
  static auto at(const semigroup::Arg<K, A>& x, const Inner& inner) {
    return std::pair{x.key, inner(x.value)};
  }
};

template <>
struct Observe<Identity_> {
  template <class A, class Inner>
  static auto at(const Identity<A>& x, const Inner& inner) {
    return inner(x.runIdentity);
  }
};

template <class S>
struct Observe<Tagged_<S>> {
  template <class A, class Inner>
  static auto at(const Tagged<S, A>& x, const Inner& inner) {
    return inner(x.unTagged);
  }
};

template <>
struct Observe<NonEmpty_> {
  template <class A, class Inner>
  static auto at(const NonEmpty<A>& xs, const Inner& inner) {
    std::vector<ResultOf<Inner, A>> model{inner(xs.head)};
    for (const A& x : xs.tail) model.push_back(inner(x));
    return model;
  }
};

template <>
struct Observe<Tree_> {
  template <class A, class Inner>
  static auto at(const Tree<A>& t, const Inner& inner) {
    // The model stays a tree, so branching is kept along with the labels.
    return Functor<Tree_>::fmap(inner, t);
  }
};

template <class S>
struct Observe<Function_<S>> {
  template <class A, class Inner>
  static auto at(const std::function<A(S)>& f, const Inner& inner) {
    // Functions cannot be compared directly, so the model lists the observed results in sample
    // order; two functions that differ only outside the samples get equal models.
    std::vector<ResultOf<Inner, A>> model;
    for (const S& s : samplesOf<S>()) model.push_back(inner(f(s)));
    return model;
  }
};

template <class F, class G>
struct Observe<functor::Sum_<F, G>> {
  template <class A, class Inner>
  static auto at(const functor::Sum<F, G, A>& s, const Inner& inner) {
    using Model = decltype(Observe<F>::at(s.fromInL(), inner));
    // Both branches below must return one type, so the two sides need the same model type;
    // `decltype` evaluates neither accessor.
    static_assert(std::is_same_v<Model, decltype(Observe<G>::at(s.fromInR(), inner))>);
    // The leading 0 or 1 keeps a left and a right value apart even when their contents have equal
    // models.
    if (s.isInL()) return std::pair{0, Observe<F>::at(s.fromInL(), inner)};
    return std::pair{1, Observe<G>::at(s.fromInR(), inner)};
  }
};

template <class W>
struct Observe<IdentityT_<W>> {
  template <class A, class Inner>
  static auto at(const IdentityT<W, A>& x, const Inner& inner) {
    return Observe<W>::at(x.runIdentityT, inner);
  }
};

template <class E, class W>
struct Observe<EnvT_<E, W>> {
  template <class A, class Inner>
  static auto at(const EnvT<E, W, A>& x, const Inner& inner) {
    return std::pair{x.environment, Observe<W>::at(x.lowered, inner)};
  }
};

template <class S, class W>
struct Observe<StoreT_<S, W>> {
  template <class A, class Inner>
  static auto at(const StoreT<S, W, A>& x, const Inner& inner) {
    // W is observed outermost and each accessor function it holds is read at the sample positions,
    // so accessors are compared beyond the current position, which is recorded separately.
    return std::pair{x.position, Observe<W>::at(x.accessor, [&inner](const std::function<A(S)>& f) {
                       return Observe<Function_<S>>::at(f, inner);
                     })};
  }
};

// A traced value has the type of a plain W-structure, so this specialization is reached only by
// naming the tag; it covers text queries.
template <class W>
struct Observe<TracedT_<std::string, W>> {
  template <class TA, class Inner>
  static auto at(const TA& t, const Inner& inner) {
    using A = platform::Arg<TracedT_<std::string, W>, TA>;
    return Observe<W>::at(t, [&inner](const std::function<A(std::string)>& f) {
      return Observe<Function_<std::string>>::at(f, inner);
    });
  }
};

// Observers of a structure nested one, two and three levels deep, with plain elements.
template <class W>
struct Levels {
  // Each level passes the one before it as the inner observer, so `two` fits the result of
  // `duplicate` and `three` that of duplicating twice. The work multiplies with depth: for a store
  // over `Identity` with text positions, the five samples give 5, 25 and 125 innermost values.
  static constexpr auto one = [](const auto& w) { return Observe<W>::at(w, [](const auto& x) { return x; }); };
  static constexpr auto two = [](const auto& ww) { return Observe<W>::at(ww, one); };
  static constexpr auto three = [](const auto& www) { return Observe<W>::at(www, two); };
};

}  // namespace cofocus_test
