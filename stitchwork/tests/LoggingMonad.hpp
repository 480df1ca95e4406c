// A state-like monad whose state is the log of the effects run so far, for the transformer
// records: `Logged<A>` takes the log so far and returns its value, or none (a failure, which
// ends a bind and lets `alt` try its right operand), with the log extended.
//
// Its records: the platform's Functor, Applicative (effects left to right; `liftA2Lazy` forces
// its second operand only when it runs) and Monad; stitchwork's Apply and Bind, whose own
// `then`, `before`, `liftF2` and `join` leave a mark in the log, so that a record reaching them
// shows; Alt (the right operand runs after a failure, from the log the left one left) and Plus
// (`zero` fails without an effect).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Recording.hpp"
#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"

namespace stitchwork_test {

template <class A>
struct Logged {
  using value_type = A;
  using Result = std::pair<platform::Maybe<A>, Log>;
  std::function<Result(const Log&)> run;
};

struct Logged_ {
  template <class A>
  using apply = Logged<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// The effect `name`, yielding value.
template <class A>
Logged<A> step(std::string name, A value) {
  return {[name, value](Log log) {
    log.push_back(name);
    return std::pair(platform::Maybe<A>(value), std::move(log));
  }};
}

// The effect `name`, yielding nothing.
template <class A>
Logged<A> failure(std::string name) {
  return {[name](Log log) {
    log.push_back(name);
    return std::pair(platform::Maybe<A>(), std::move(log));
  }};
}

template <class A>
typename Logged<A>::Result runLogged(const Logged<A>& m) {
  return m.run({});
}

// m, then k of its value from the log m left; a failure ends it.
template <class A, class K>
auto sequenceLogged(const Logged<A>& m, K k) {
  using MB = std::invoke_result_t<K&, const A&>;
  return MB{[m, k](const Log& log) {
    auto [a, after] = m.run(log);
    if (!a) return typename MB::Result(platform::Nothing, std::move(after));
    return k(*a).run(after);
  }};
}

template <class A>
Logged<A> marked(const Logged<A>& m, std::string mark) {
  return {[m, mark](const Log& log) {
    auto result = m.run(log);
    result.second.push_back(mark);
    return result;
  }};
}

}  // namespace stitchwork_test

namespace platform {

template <class A>
struct TagOfImpl<stitchwork_test::Logged<A>> {
  using type = stitchwork_test::Logged_;
};

template <>
struct Functor<stitchwork_test::Logged_> : FunctorDefaults<Functor<stitchwork_test::Logged_>> {
  template <class F, class A>
  static stitchwork_test::Logged<ResultOf<F, A>> fmap(F f, const stitchwork_test::Logged<A>& m) {
    return stitchwork_test::sequenceLogged(m, [f](const A& a) { return stitchwork_test::Logged<ResultOf<F, A>>{[b = f(a)](const auto& log) {
      return std::pair(Maybe<ResultOf<F, A>>(b), log);
    }}; });
  }
};

template <>
struct Applicative<stitchwork_test::Logged_> : ApplicativeDefaults<Applicative<stitchwork_test::Logged_>, stitchwork_test::Logged_> {
  template <class A>
  static stitchwork_test::Logged<A> pure(A a) {
    return {[a](const stitchwork_test::Log& log) { return std::pair(Maybe<A>(a), log); }};
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const stitchwork_test::Logged<A>& x, const stitchwork_test::Logged<B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<stitchwork_test::Logged<B>>(y));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const stitchwork_test::Logged<A>& x, const Lazy<stitchwork_test::Logged<B>>& y) {
    return stitchwork_test::sequenceLogged(x, [f, y](const A& a) {
      return platform::Functor<stitchwork_test::Logged_>::fmap([f, a](const B& b) { return f(a, b); }, y.force());
    });
  }
};

template <>
struct Monad<stitchwork_test::Logged_> : MonadDefaults<Monad<stitchwork_test::Logged_>, stitchwork_test::Logged_> {
  template <class A, class K>
  static auto bind(const stitchwork_test::Logged<A>& m, K k) {
    return stitchwork_test::sequenceLogged(m, std::move(k));
  }
};

}  // namespace platform

template <>
struct Stitchwork::Functor::Bind::Class::Apply<stitchwork_test::Logged_>
    : ApplyDefaults<Apply<stitchwork_test::Logged_>, stitchwork_test::Logged_> {
  template <class G, class A>
  static auto ap(const stitchwork_test::Logged<G>& f, const stitchwork_test::Logged<A>& x) {
    return platform::Applicative<stitchwork_test::Logged_>::ap(f, x);
  }
  template <class F, class A, class B>
  static auto liftF2(F f, const stitchwork_test::Logged<A>& a, const stitchwork_test::Logged<B>& b) {
    return stitchwork_test::marked(platform::Applicative<stitchwork_test::Logged_>::liftA2(std::move(f), a, b), "inner liftF2");
  }
  template <class A, class B>
  static stitchwork_test::Logged<B> then(const stitchwork_test::Logged<A>& a, const stitchwork_test::Logged<B>& b) {
    return stitchwork_test::marked(platform::Applicative<stitchwork_test::Logged_>::then(a, b), "inner then");
  }
  template <class A, class B>
  static stitchwork_test::Logged<A> before(const stitchwork_test::Logged<A>& a, const stitchwork_test::Logged<B>& b) {
    return stitchwork_test::marked(platform::Applicative<stitchwork_test::Logged_>::before(a, b), "inner before");
  }
};

template <>
struct Stitchwork::Functor::Bind::Class::Bind<stitchwork_test::Logged_>
    : BindDefaults<Bind<stitchwork_test::Logged_>, stitchwork_test::Logged_> {
  template <class A, class K>
  static auto bind(const stitchwork_test::Logged<A>& m, K k) {
    return stitchwork_test::sequenceLogged(m, std::move(k));
  }
  template <class A>
  static stitchwork_test::Logged<A> join(const stitchwork_test::Logged<stitchwork_test::Logged<A>>& mm) {
    return stitchwork_test::marked(bind(mm, [](const stitchwork_test::Logged<A>& m) { return m; }), "inner join");
  }
};

template <>
struct Stitchwork::Functor::Alt::Alt<stitchwork_test::Logged_> : AltDefaults<Alt<stitchwork_test::Logged_>, stitchwork_test::Logged_> {
  template <class A>
  static stitchwork_test::Logged<A> alt(const platform::Lazy<stitchwork_test::Logged<A>>& a,
                                        const platform::Lazy<stitchwork_test::Logged<A>>& b) {
    return {[a, b](const stitchwork_test::Log& log) {
      auto first = a.force().run(log);
      if (first.first) return first;
      return b.force().run(first.second);
    }};
  }
};

template <>
struct Stitchwork::Functor::Plus::Plus<stitchwork_test::Logged_> : PlusDefaults<Plus<stitchwork_test::Logged_>, stitchwork_test::Logged_> {
  template <class A>
  static stitchwork_test::Logged<A> zero() {
    return {[](const stitchwork_test::Log& log) { return std::pair(platform::Maybe<A>(), log); }};
  }
};
