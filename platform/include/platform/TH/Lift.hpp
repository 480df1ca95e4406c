// Lifting: a value that exists while a code generator runs becomes an expression that rebuilds
// it where the generated code is spliced.
//
// The interface is the record `Lift<T>`, with two slots:
//   static Action<Quote, Exp> lift(const T& x);       // the expression
//   static Code<Quote, T> liftTyped(const T& x);      // the same expression as typed code
// Both run in any quotation monad (an `Action<Quote, …>` converts to `Q<…>` and to actions over
// any other interface derived from `Quote`); they make no fresh names and have no effect of
// their own beyond those of the lifts they combine, which run left to right. `LiftDefaults`
// gives the usual `liftTyped`: `lift`'s expression, taken as typed code.
//
// Instances for the platform's types:
//   integers (`Int`, `Word`, other integer types, `Integer`)  `LitE (IntegerL n)`
//   `char32_t`                                                `LitE (CharL c)`
//   `bool`                                                    `ConE True`, `ConE False`
//   `Unit`                                                    `ConE ()`
//   `std::string` (a list of characters)                      `ListE [LitE (CharL c), …]`
//   `std::vector<T>`, `List<T>`                               `ListE [e1, …]`
//   `Maybe<T>`                                                `ConE Nothing`, `AppE (ConE Just) e`
//   `Either<L, R>`                                            `AppE (ConE Left) e`, `AppE (ConE Right) e`
//   pairs and tuples                                          `TupE [Just e1, …]`
// `liftString` gives the string literal `LitE (StringL s)` instead. A character outside Unicode
// (a surrogate or above U+10FFFF) and a string that is not UTF-8 raise an error.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Either.hpp"
#include "platform/Integer.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/TH/Code.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"
#include "platform/Unit.hpp"
#include "platform/detail/MachineInteger.hpp"

namespace platform::th {

template <class T>
struct Lift;

template <class T>
concept IsLift = requires(const T& x) {
  { Lift<T>::lift(x) } -> std::convertible_to<Action<Quote, Exp>>;
  { Lift<T>::liftTyped(x) } -> std::convertible_to<Code<Quote, T>>;
};

template <IsLift T>
Action<Quote, Exp> lift(const T& x) {
  return Lift<T>::lift(x);
}

template <IsLift T>
Code<Quote, T> liftTyped(const T& x) {
  return Lift<T>::liftTyped(x);
}

// The string literal expression `LitE (StringL s)`.
Action<Quote, Exp> liftString(std::string s);

// `liftTyped` as `lift`'s expression taken as typed code; a record inherits it.
template <class Self, class T>
struct LiftDefaults {
  static Code<Quote, T> liftTyped(const T& x) { return unsafeCodeCoerce<T>(Self::lift(x)); }
};

// The expression of `x`, lifted against `on`: for records whose `lift` builds its expression
// from the lifted parts inside one action.
template <class T>
Exp liftNow(const T& x, Quote& on) {
  return Lift<T>::lift(x).run(on);
}

// A data constructor applied to one lifted value.
template <class T>
Action<Quote, Exp> liftApplied(const Name& constructor, T value) {
  return Action<Quote, Exp>([constructor, value = std::move(value)](Quote& on) {
    return Exp(AppE{ConE{constructor}, liftNow(value, on)});
  });
}

namespace detail {
Action<Quote, Exp> liftInteger(Integer n);

// `ListE` of the lifted elements, in order.
template <class Range>
Action<Quote, Exp> liftElements(Range elements) {
  return Action<Quote, Exp>([elements = std::move(elements)](Quote& on) {
    std::vector<Exp> lifted;
    for (const auto& x : elements) lifted.push_back(liftNow(x, on));
    return Exp(ListE{std::move(lifted)});
  });
}
}  // namespace detail

template <platform::detail::MachineInteger T>
struct Lift<T> : LiftDefaults<Lift<T>, T> {
  static Action<Quote, Exp> lift(T n) {
    if constexpr (std::is_signed_v<T>) {
      return detail::liftInteger(intToInteger(static_cast<Int>(n)));
    } else {
      return detail::liftInteger(wordToInteger(static_cast<Word>(n)));
    }
  }
};

template <>
struct Lift<Integer> : LiftDefaults<Lift<Integer>, Integer> {
  static Action<Quote, Exp> lift(const Integer& n);
};

template <>
struct Lift<char32_t> : LiftDefaults<Lift<char32_t>, char32_t> {
  static Action<Quote, Exp> lift(char32_t c);
};

template <>
struct Lift<bool> : LiftDefaults<Lift<bool>, bool> {
  static Action<Quote, Exp> lift(bool b);
};

template <>
struct Lift<Unit> : LiftDefaults<Lift<Unit>, Unit> {
  static Action<Quote, Exp> lift(Unit);
};

template <>
struct Lift<std::string> : LiftDefaults<Lift<std::string>, std::string> {
  static Action<Quote, Exp> lift(const std::string& s);
};

template <IsLift T>
struct Lift<std::vector<T>> : LiftDefaults<Lift<std::vector<T>>, std::vector<T>> {
  static Action<Quote, Exp> lift(const std::vector<T>& xs) { return detail::liftElements(xs); }
};

// Lifting walks the whole list: an infinite list never finishes.
template <IsLift T>
struct Lift<List<T>> : LiftDefaults<Lift<List<T>>, List<T>> {
  static Action<Quote, Exp> lift(const List<T>& xs) { return detail::liftElements(xs); }
};

template <IsLift T>
struct Lift<Maybe<T>> : LiftDefaults<Lift<Maybe<T>>, Maybe<T>> {
  static Action<Quote, Exp> lift(const Maybe<T>& m) {
    if (!m) return Action<Quote, Exp>::pure(ConE{nothingName()});
    return liftApplied(justName(), *m);
  }
};

template <IsLift L, IsLift R>
struct Lift<Either<L, R>> : LiftDefaults<Lift<Either<L, R>>, Either<L, R>> {
  static Action<Quote, Exp> lift(const Either<L, R>& e) {
    if (e.isLeft()) return liftApplied(leftName(), e.fromLeft());
    return liftApplied(rightName(), e.fromRight());
  }
};

template <IsLift... Ts>
  requires(sizeof...(Ts) >= 2)
struct Lift<std::tuple<Ts...>> : LiftDefaults<Lift<std::tuple<Ts...>>, std::tuple<Ts...>> {
  static Action<Quote, Exp> lift(const std::tuple<Ts...>& t) {
    return Action<Quote, Exp>([t](Quote& on) {
      // Braced initialisation runs the lifts left to right.
      return std::apply([&](const Ts&... xs) { return Exp(TupE{{Just(liftNow(xs, on))...}}); }, t);
    });
  }
};

template <IsLift A, IsLift B>
struct Lift<std::pair<A, B>> : LiftDefaults<Lift<std::pair<A, B>>, std::pair<A, B>> {
  static Action<Quote, Exp> lift(const std::pair<A, B>& p) {
    return Action<Quote, Exp>([p](Quote& on) {
      Exp first = liftNow(p.first, on);
      Exp second = liftNow(p.second, on);
      return Exp(TupE{{Just(first), Just(second)}});
    });
  }
};

}  // namespace platform::th
