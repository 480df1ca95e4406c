// Input-output actions: `IO<A>` is an action that yields an A when it is run (`run()`), as often
// as it is run, with whatever effects it has each time.
//
// `io(f)` makes the action that calls f. Records for `IO_`: Functor, Applicative and Monad
// (effects left to right: the first action's, then the second's; the second operand of
// `liftA2Lazy` is forced when the combination runs) and MonadLoop (the steps in a loop). Binds
// nested as deep as memory allows run (`withStackRoom`), and a long chain of actions is copied
// as one handle and freed in a loop.
//
// `catchAny(action, handler)` runs the action and, when building or running it throws any
// exception, runs `handler(std::exception_ptr)` instead, an action of the same type. Building
// is caught when the action is given deferred (`Lazy<IO<A>>`), forced when the result runs. The
// unwinding of a cancelled thread (`abi::__forced_unwind`) is not an error of the action: it is
// passed on, never handed to the handler, as is any other exception that is no C++ exception
// (it has no `std::exception_ptr`).
#pragma once

#include <cxxabi.h>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadLoop.hpp"
#include "platform/SharedFunction.hpp"

namespace platform {

template <class A>
class IO {
 public:
  using value_type = A;

  explicit IO(std::function<A()> action) : action_(std::move(action)) {}

  A run() const { return action_(); }

 private:
  std::function<A()> action_;
};

struct IO_ {
  template <class A>
  using apply = IO<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<IO<A>> {
  using type = IO_;
};

// The action that calls f.
template <class F>
IO<std::decay_t<std::invoke_result_t<F&>>> io(F f) {
  using A = std::decay_t<std::invoke_result_t<F&>>;
  return IO<A>(std::function<A()>(shareFunction(std::move(f))));
}

template <>
struct Functor<IO_> : FunctorDefaults<Functor<IO_>> {
  template <class F, class A>
  static IO<ResultOf<F, A>> fmap(F f, const IO<A>& m) {
    return io([f, m] { return f(m.run()); });
  }
};

template <>
struct Applicative<IO_> : ApplicativeDefaults<Applicative<IO_>, IO_> {
  template <class A>
  static IO<A> pure(A a) {
    return io([a] { return a; });
  }
  template <class F, class A, class B>
  static IO<ResultOf<F, A, B>> liftA2(F f, const IO<A>& x, const IO<B>& y) {
    return io([f, x, y] {
      A a = x.run();
      B b = y.run();
      return f(a, b);
    });
  }
  template <class F, class A, class B>
  static IO<ResultOf<F, A, B>> liftA2Lazy(F f, const IO<A>& x, const Lazy<IO<B>>& y) {
    return io([f, x, y] {
      A a = x.run();
      B b = y.force().run();
      return f(a, b);
    });
  }
};

template <>
struct Monad<IO_> : MonadDefaults<Monad<IO_>, IO_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const IO<A>& m, F f) {
    return io([m, f] {
      A a = m.run();
      return f(a).run();
    });
  }
};

template <>
struct MonadLoop<IO_> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<ElementOf<std::invoke_result_t<F&, const A&>>>;
    return io([f, a]() -> B {
      A x = a;
      for (;;) {
        auto step = f(x).run();
        if (step.isRight()) return step.fromRight();
        x = step.fromLeft();
      }
    });
  }
};

// Whether the exception being handled is no C++ exception: the unwinding of a cancelled thread
// (`abi::__forced_unwind`, which has no object to bind a reference to) or another language's.
// A handler that catches everything rethrows these rather than turning them into values.
inline bool isForeignException() noexcept { return abi::__cxa_current_exception_type() == nullptr; }

template <class A, class H>
IO<A> catchAny(Lazy<IO<A>> action, H handler) {
  return io([action = std::move(action), handler]() -> A {
    std::exception_ptr caught;
    try {
      return action.force().run();
    } catch (...) {
      if (isForeignException()) throw;
      caught = std::current_exception();
    }
    return handler(caught).run();
  });
}

template <class A, class H>
IO<A> catchAny(const IO<A>& action, H handler) {
  return catchAny(Lazy<IO<A>>(action), std::move(handler));
}

}  // namespace platform
