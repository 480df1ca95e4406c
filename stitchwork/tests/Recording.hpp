// A writer-like functor whose values carry the log of the operations that built them, to see
// which record slots the defaults and the wrappers go through, and in which order effects run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Extend.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"

namespace stitchwork_test {

using Log = std::vector<std::string>;

template <class A>
struct Rec {
  using value_type = A;
  A value;
  Log log;
};

inline Log joined(Log a, const Log& b, const std::string& step) {
  a.insert(a.end(), b.begin(), b.end());
  a.push_back(step);
  return a;
}

// Rec with the Apply record giving only `ap` (Kind 0), only `liftF2` (1), or both plus own
// `then`/`before` that differ from the defaults (2).
template <int Kind>
struct Rec_ {
  template <class A>
  using apply = Rec<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace stitchwork_test

namespace platform {

template <int Kind>
struct Functor<stitchwork_test::Rec_<Kind>> : FunctorDefaults<Functor<stitchwork_test::Rec_<Kind> > > {
  template <class F, class A>
  static stitchwork_test::Rec<ResultOf<F, A>> fmap(F f, const stitchwork_test::Rec<A>& x) {
    auto log = x.log;
    log.push_back("fmap");
    return {f(x.value), std::move(log)};
  }
};

}  // namespace platform

template <>
struct Stitchwork::Functor::Bind::Class::Apply<stitchwork_test::Rec_<0>>
    : ApplyDefaults<Apply<stitchwork_test::Rec_<0>>, stitchwork_test::Rec_<0>> {
  template <class G, class A>
  static stitchwork_test::Rec<platform::ResultOf<G, A>> ap(const stitchwork_test::Rec<G>& f, const stitchwork_test::Rec<A>& x) {
    return {f.value(x.value), stitchwork_test::joined(f.log, x.log, "ap")};
  }
};

template <>
struct Stitchwork::Functor::Bind::Class::Apply<stitchwork_test::Rec_<1>>
    : ApplyDefaults<Apply<stitchwork_test::Rec_<1>>, stitchwork_test::Rec_<1>> {
  template <class F, class A, class B>
  static stitchwork_test::Rec<platform::ResultOf<F, A, B>> liftF2(F f, const stitchwork_test::Rec<A>& a,
                                                                   const stitchwork_test::Rec<B>& b) {
    return {f(a.value, b.value), stitchwork_test::joined(a.log, b.log, "liftF2")};
  }
};

// Every slot its own, `then` and `before` logging themselves: wrappers must not reach them.
template <>
struct Stitchwork::Functor::Bind::Class::Apply<stitchwork_test::Rec_<2>>
    : ApplyDefaults<Apply<stitchwork_test::Rec_<2>>, stitchwork_test::Rec_<2>> {
  template <class G, class A>
  static stitchwork_test::Rec<platform::ResultOf<G, A>> ap(const stitchwork_test::Rec<G>& f, const stitchwork_test::Rec<A>& x) {
    return {f.value(x.value), stitchwork_test::joined(f.log, x.log, "ap")};
  }
  template <class F, class A, class B>
  static stitchwork_test::Rec<platform::ResultOf<F, A, B>> liftF2(F f, const stitchwork_test::Rec<A>& a,
                                                                   const stitchwork_test::Rec<B>& b) {
    return {f(a.value, b.value), stitchwork_test::joined(a.log, b.log, "liftF2")};
  }
  template <class A, class B>
  static stitchwork_test::Rec<B> then(const stitchwork_test::Rec<A>& a, const stitchwork_test::Rec<B>& b) {
    return {b.value, stitchwork_test::joined(a.log, b.log, "then")};
  }
  template <class A, class B>
  static stitchwork_test::Rec<A> before(const stitchwork_test::Rec<A>& a, const stitchwork_test::Rec<B>& b) {
    return {a.value, stitchwork_test::joined(a.log, b.log, "before")};
  }
};

// Bind records giving only `bind` (over Rec_<0>) or only `join` (over Rec_<1>).
template <>
struct Stitchwork::Functor::Bind::Class::Bind<stitchwork_test::Rec_<0>>
    : BindDefaults<Bind<stitchwork_test::Rec_<0>>, stitchwork_test::Rec_<0>> {
  template <class A, class F>
  static auto bind(const stitchwork_test::Rec<A>& m, F f) {
    auto next = f(m.value);
    return decltype(next){next.value, stitchwork_test::joined(m.log, next.log, "bind")};
  }
};

template <>
struct Stitchwork::Functor::Bind::Class::Bind<stitchwork_test::Rec_<1>>
    : BindDefaults<Bind<stitchwork_test::Rec_<1>>, stitchwork_test::Rec_<1>> {
  template <class A>
  static stitchwork_test::Rec<A> join(const stitchwork_test::Rec<stitchwork_test::Rec<A>>& mm) {
    return {mm.value.value, stitchwork_test::joined(mm.log, mm.value.log, "join")};
  }
};

// Rec_<3>: a platform Applicative whose own `replace`, `liftA2`, `then` and `before` log
// themselves, so a wrapper that reaches them shows it.
template <>
struct platform::Functor<stitchwork_test::Rec_<3>> {
  template <class F, class A>
  static stitchwork_test::Rec<ResultOf<F, A>> fmap(F f, const stitchwork_test::Rec<A>& x) {
    return {f(x.value), stitchwork_test::joined(x.log, {}, "fmap")};
  }
  template <class B, class A>
  static stitchwork_test::Rec<B> replace(const B& b, const stitchwork_test::Rec<A>& x) {
    return {b, stitchwork_test::joined(x.log, {}, "replace")};
  }
};

template <>
struct platform::Applicative<stitchwork_test::Rec_<3>> : ApplicativeDefaults<Applicative<stitchwork_test::Rec_<3>>, stitchwork_test::Rec_<3>> {
  template <class A>
  static stitchwork_test::Rec<A> pure(A a) {
    return {std::move(a), {"pure"}};
  }
  template <class G, class A>
  static stitchwork_test::Rec<ResultOf<G, A>> ap(const stitchwork_test::Rec<G>& f, const stitchwork_test::Rec<A>& x) {
    return {f.value(x.value), stitchwork_test::joined(f.log, x.log, "ap")};
  }
  template <class F, class A, class B>
  static stitchwork_test::Rec<ResultOf<F, A, B>> liftA2(F f, const stitchwork_test::Rec<A>& a, const stitchwork_test::Rec<B>& b) {
    return {f(a.value, b.value), stitchwork_test::joined(a.log, b.log, "liftA2")};
  }
  template <class A, class B>
  static stitchwork_test::Rec<B> then(const stitchwork_test::Rec<A>& a, const stitchwork_test::Rec<B>& b) {
    return {b.value, stitchwork_test::joined(a.log, b.log, "*>")};
  }
  template <class A, class B>
  static stitchwork_test::Rec<A> before(const stitchwork_test::Rec<A>& a, const stitchwork_test::Rec<B>& b) {
    return {a.value, stitchwork_test::joined(a.log, b.log, "<*")};
  }
};

// Rec_<2>'s extension logs itself: each value is its one part, k applied to it.
template <>
struct Stitchwork::Functor::Extend::Extend<stitchwork_test::Rec_<2>>
    : ExtendDefaults<Extend<stitchwork_test::Rec_<2>>, stitchwork_test::Rec_<2>> {
  template <class K, class A>
  static stitchwork_test::Rec<platform::ResultOf<K, stitchwork_test::Rec<A>>> extended(K k, const stitchwork_test::Rec<A>& x) {
    return {k(x), stitchwork_test::joined(x.log, {}, "extended")};
  }
};

// The platform's transformer builders read a computation's tag off its type: Rec's is Rec_<0>
// for them, whose records are Apply and Bind, with no Applicative.
template <class A>
struct platform::TagOfImpl<stitchwork_test::Rec<A>> {
  using type = stitchwork_test::Rec_<0>;
};
