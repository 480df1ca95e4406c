// Typed code: an action that yields an expression known to have type T.
//
// `Code<I, T>` is exactly an `Action<I, TExp<T>>`: wrapping an action as typed code and
// unwrapping it (`examineCode`) change nothing. Typed code over `Quote` converts to typed code
// over any interface derived from it, as actions do. Nothing here checks types: the coercions
// (`unsafeCodeCoerce`, `unsafeTExpCoerce`) take the caller's word.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"

namespace platform::th {

template <class Interface, class T>
class Code {
 public:
  explicit Code(Action<Interface, TExp<T>> action) : action_(std::move(action)) {}

  template <class Base>
    requires(std::derived_from<Interface, Base> && !std::same_as<Interface, Base>)
  Code(Code<Base, T> code)  // NOLINT: widening is always safe
      : action_(code.examine()) {}

  const Action<Interface, TExp<T>>& examine() const noexcept { return action_; }

 private:
  Action<Interface, TExp<T>> action_;
};

// The action inside typed code.
template <class I, class T>
Action<I, TExp<T>> examineCode(const Code<I, T>& code) {
  return code.examine();
}

// Typed code from an action yielding a typed expression.
template <class I, class T>
Code<I, T> liftCode(Action<I, TExp<T>> action) {
  return Code<I, T>(std::move(action));
}

// The untyped expression of an action yielding a typed one.
template <class I, class T>
Action<I, Exp> unTypeQ(const Action<I, TExp<T>>& action) {
  return action.fmap([](const TExp<T>& typed) { return typed.unType; });
}

// An expression taken as having type T, unchecked.
template <class T, class I>
Action<I, TExp<T>> unsafeTExpCoerce(const Action<I, Exp>& action) {
  return action.fmap([](const Exp& e) { return TExp<T>{e}; });
}

// The untyped expression of typed code.
template <class I, class T>
Action<I, Exp> unTypeCode(const Code<I, T>& code) {
  return unTypeQ(code.examine());
}

// An expression action taken as typed code of type T, unchecked.
template <class T, class I>
Code<I, T> unsafeCodeCoerce(const Action<I, Exp>& action) {
  return Code<I, T>(unsafeTExpCoerce<T>(action));
}

// Typed code whose action is `transform` applied to the code's action; nothing else runs.
// `transform` maps an `Action<I, TExp<T>>` to an `Action<J, TExp<T>>`.
template <class F, class I, class T>
auto hoistCode(F transform, const Code<I, T>& code) {
  using Hoisted = std::invoke_result_t<F&, const Action<I, TExp<T>>&>;
  return Code<typename Hoisted::interface_type, T>(transform(code.examine()));
}

// Runs `action`, then the typed code `next(result)`.
template <class I, class A, class F>
auto bindCode(const Action<I, A>& action, F next) {
  using Next = std::invoke_result_t<F&, const A&>;
  return Next(action.bind([next = std::move(next)](const A& a) { return next(a).examine(); }));
}

// Runs `action`, drops its result, then runs `code`.
template <class I, class A, class T>
Code<I, T> bindCode_(const Action<I, A>& action, const Code<I, T>& code) {
  return Code<I, T>(action.then(code.examine()));
}

// Runs the action that yields typed code, then that code.
template <class I, class T>
Code<I, T> joinCode(const Action<I, Code<I, T>>& action) {
  return Code<I, T>(action.bind([](const Code<I, T>& code) { return code.examine(); }));
}

}  // namespace platform::th
