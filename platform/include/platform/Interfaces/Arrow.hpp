// Categories and arrows: the interface records `Category`, `Arrow`, `ArrowApply`, `ArrowChoice`,
// `ArrowLoop`, `ArrowZero` and `ArrowPlus`, each taking a two-parameter tag (`Ap<Tag, B, C>` is
// an arrow from B to C, `Arg1`/`Arg2` recover B and C).
//
// | interface     | slot        | host      | meaning                                              |
// |---------------|-------------|-----------|------------------------------------------------------|
// | `Category`    | `id`        | id        | `id<A>()`: the identity arrow on A                   |
// |               | `compose`   | .         | `compose(g, f)`: f, then g                           |
// | `Arrow`       | `arr`       | arr       | `arr<B>(f)`: the function f on B as an arrow         |
// |               | `first`     | first     | `first<D>(f)`: f on the first component of (B, D)    |
// |               | `second`    | second    | `second<D>(f)`: f on the second component of (D, B)  |
// |               | `split`     | ***       | f on the first component and g on the second        |
// |               | `fanout`    | &&&       | f and g on one input, their results paired           |
// | `ArrowApply`  | `app`       | app       | `app<B, C>()`: runs the arrow of a pair on its input |
// | `ArrowChoice` | `left`      | left      | `left<D>(f)`: f on Left, Right passed through        |
// |               | `right`     | right     | `right<D>(f)`: f on Right, Left passed through       |
// |               | `choose`    | +++       | f on Left, g on Right                                |
// |               | `fanin`     | \|\|\|    | f on Left, g on Right, one result type               |
// | `ArrowLoop`   | `loop`      | loop      | `loop<D>(f)`: feeds f's second output back as input  |
// | `ArrowZero`   | `zeroArrow` | zeroArrow | `zeroArrow<B, C>()`: the arrow with no result        |
// | `ArrowPlus`   | `plus`      | <+>       | `plus(f, g)`: f and g as alternatives, in that order |
//
// Superclasses: `Arrow` has `Category`; `ArrowApply`, `ArrowChoice`, `ArrowLoop` and
// `ArrowZero` have `Arrow`; `ArrowPlus` has `ArrowZero`.
// `ArrowDefaults` gives the host's defaults: `first` and `second` through `split` with `id`,
// `split` through `first` and the swap of a pair, `fanout` through `split` after duplicating the
// input; a record defines `arr` and `first` or `split`. `ArrowChoiceDefaults` likewise: `left`
// and `right` through `choose`, `choose` through `left` and the mirror of an Either, `fanin`
// through `choose`; a record defines `left` or `choose`. A record that defines neither slot of
// such a pair does not compile (each default's return type needs the other's).
//
// `leftApp<Tag, D>(f)` is `left` for any arrow with an `ArrowApply` record: it runs f, through
// `app`, on an arrow that ignores the unit value it is given and yields the Left content.
//
// Records here, for plain functions (`Function_<>`): Category, Arrow, ArrowApply and ArrowChoice.
#pragma once

#include <functional>
#include <utility>

#include "platform/Either.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Unit.hpp"

namespace platform {

template <class Tag>
struct Category;
template <class Tag>
struct Arrow;
template <class Tag>
struct ArrowApply;
template <class Tag>
struct ArrowChoice;
template <class Tag>
struct ArrowLoop;
template <class Tag>
struct ArrowZero;
template <class Tag>
struct ArrowPlus;

template <class Tag>
concept IsCategory = requires { sizeof(Category<Tag>); };
template <class Tag>
concept IsArrow = requires { sizeof(Arrow<Tag>); };
template <class Tag>
concept IsArrowApply = requires { sizeof(ArrowApply<Tag>); };
template <class Tag>
concept IsArrowChoice = requires { sizeof(ArrowChoice<Tag>); };
template <class Tag>
concept IsArrowLoop = requires { sizeof(ArrowLoop<Tag>); };
template <class Tag>
concept IsArrowZero = requires { sizeof(ArrowZero<Tag>); };
template <class Tag>
concept IsArrowPlus = requires { sizeof(ArrowPlus<Tag>); };

namespace detail {

template <class A, class B>
std::pair<B, A> swapPair(const std::pair<A, B>& p) {
  return {p.second, p.first};
}

}  // namespace detail

// The Either with its sides exchanged: a Left becomes a Right, a Right a Left.
template <class L, class R>
Either<R, L> mirrorEither(const Either<L, R>& e) {
  if (e.isLeft()) return Either<R, L>::right(e.fromLeft());
  return Either<R, L>::left(e.fromRight());
}

template <class Self, class Tag>
struct ArrowDefaults {
  using Category = platform::Category<Tag>;

  template <class D, class AB>
  static auto first(const AB& f) {
    return Self::split(f, Category::template id<D>());
  }

  template <class D, class AB>
  static auto second(const AB& f) {
    return Self::split(Category::template id<D>(), f);
  }

  // first f >>> arr swap >>> first g >>> arr swap
  template <class AB, class AC>
  static auto split(const AB& f, const AC& g) {
    using B2 = Arg1<Tag, AC>;
    using C = Arg2<Tag, AB>;
    using C2 = Arg2<Tag, AC>;
    const auto toSecond = Self::template arr<std::pair<C, B2>>(detail::swapPair<C, B2>);
    const auto back = Self::template arr<std::pair<C2, C>>(detail::swapPair<C2, C>);
    return Category::compose(
        back, Category::compose(Self::template first<C>(g), Category::compose(toSecond, Self::template first<B2>(f))));
  }

  // arr (\b -> (b, b)) >>> f *** g
  template <class AB, class AC>
  static auto fanout(const AB& f, const AC& g) {
    using B = Arg1<Tag, AB>;
    return Category::compose(Self::split(f, g), Self::template arr<B>([](const B& b) { return std::pair<B, B>(b, b); }));
  }
};

template <class Self, class Tag>
struct ArrowChoiceDefaults {
  using Arrow = platform::Arrow<Tag>;

  template <class D, class AB>
  static auto left(const AB& f) {
    return Self::choose(f, Arrow::Category::template id<D>());
  }

  template <class D, class AB>
  static auto right(const AB& f) {
    return Self::choose(Arrow::Category::template id<D>(), f);
  }

  // left f >>> arr mirror >>> left g >>> arr mirror
  template <class AB, class AC>
  static auto choose(const AB& f, const AC& g) {
    using Category = typename Arrow::Category;
    using B2 = Arg1<Tag, AC>;
    using C = Arg2<Tag, AB>;
    using C2 = Arg2<Tag, AC>;
    const auto toRight = Arrow::template arr<Either<C, B2>>(mirrorEither<C, B2>);
    const auto back = Arrow::template arr<Either<C2, C>>(mirrorEither<C2, C>);
    return Category::compose(
        back, Category::compose(Self::template left<C>(g), Category::compose(toRight, Self::template left<B2>(f))));
  }

  // f +++ g >>> arr untag
  template <class AB, class AC>
  static auto fanin(const AB& f, const AC& g) {
    using C = Arg2<Tag, AB>;
    const auto untag = [](const Either<C, C>& e) { return e.isLeft() ? e.fromLeft() : e.fromRight(); };
    return Arrow::Category::compose(Arrow::template arr<Either<C, C>>(untag), Self::choose(f, g));
  }
};

// `left` of f (an arrow from B to C) for an arrow type with an ArrowApply record: an input
// Left b runs, through `app`, the arrow that gives b whatever unit value it gets, then f, then
// Left; an input Right d runs the arrow that gives d, then Right.
template <class Tag, class D, class AB>
  requires IsArrowApply<Tag>
auto leftApp(const AB& f) {
  using Arrow = typename ArrowApply<Tag>::Arrow;
  using Category = typename Arrow::Category;
  using B = Arg1<Tag, AB>;
  using C = Arg2<Tag, AB>;
  using Out = Either<C, D>;
  using Chosen = std::pair<Ap<Tag, Unit, Out>, Unit>;
  const auto choose = [f](const Either<B, D>& e) -> Chosen {
    if (e.isLeft()) {
      const auto input = Arrow::template arr<Unit>([b = e.fromLeft()](Unit) { return b; });
      const auto toLeft = Arrow::template arr<C>([](const C& c) { return Out::left(c); });
      return {Category::compose(toLeft, Category::compose(f, input)), unit};
    }
    const auto toRight = Arrow::template arr<Unit>([d = e.fromRight()](Unit) { return Out::right(d); });
    return {toRight, unit};
  };
  return Category::compose(ArrowApply<Tag>::template app<Unit, Out>(), Arrow::template arr<Either<B, D>>(choose));
}

// ---- Plain functions ----

template <>
struct Category<Function_<>> {
  template <class A>
  static std::function<A(A)> id() {
    return [](const A& a) { return a; };
  }

  template <class B, class C, class A>
  static std::function<C(A)> compose(std::function<C(B)> g, std::function<B(A)> f) {
    return [g = std::move(g), f = std::move(f)](const A& a) { return g(f(a)); };
  }
};

template <>
struct Arrow<Function_<>> {
  using Category = platform::Category<Function_<>>;

  template <class B, class F>
  static std::function<ResultOf<F, B>(B)> arr(F f) {
    return f;
  }

  template <class D, class B, class C>
  static std::function<std::pair<C, D>(std::pair<B, D>)> first(std::function<C(B)> f) {
    return [f = std::move(f)](const std::pair<B, D>& p) { return std::pair<C, D>(f(p.first), p.second); };
  }

  template <class D, class B, class C>
  static std::function<std::pair<D, C>(std::pair<D, B>)> second(std::function<C(B)> f) {
    return [f = std::move(f)](const std::pair<D, B>& p) { return std::pair<D, C>(p.first, f(p.second)); };
  }

  template <class B, class C, class B2, class C2>
  static std::function<std::pair<C, C2>(std::pair<B, B2>)> split(std::function<C(B)> f, std::function<C2(B2)> g) {
    return [f = std::move(f), g = std::move(g)](const std::pair<B, B2>& p) {
      return std::pair<C, C2>(f(p.first), g(p.second));
    };
  }

  template <class B, class C, class C2>
  static std::function<std::pair<C, C2>(B)> fanout(std::function<C(B)> f, std::function<C2(B)> g) {
    return [f = std::move(f), g = std::move(g)](const B& b) { return std::pair<C, C2>(f(b), g(b)); };
  }
};

template <>
struct ArrowApply<Function_<>> {
  using Arrow = platform::Arrow<Function_<>>;

  template <class B, class C>
  static std::function<C(std::pair<std::function<C(B)>, B>)> app() {
    return [](const std::pair<std::function<C(B)>, B>& p) { return p.first(p.second); };
  }
};

// Only the chosen function is called.
template <>
struct ArrowChoice<Function_<>> {
  using Arrow = platform::Arrow<Function_<>>;

  template <class D, class B, class C>
  static std::function<Either<C, D>(Either<B, D>)> left(std::function<C(B)> f) {
    return [f = std::move(f)](const Either<B, D>& e) {
      return e.isLeft() ? Either<C, D>::left(f(e.fromLeft())) : Either<C, D>::right(e.fromRight());
    };
  }

  template <class D, class B, class C>
  static std::function<Either<D, C>(Either<D, B>)> right(std::function<C(B)> f) {
    return [f = std::move(f)](const Either<D, B>& e) {
      return e.isLeft() ? Either<D, C>::left(e.fromLeft()) : Either<D, C>::right(f(e.fromRight()));
    };
  }

  template <class B, class C, class B2, class C2>
  static std::function<Either<C, C2>(Either<B, B2>)> choose(std::function<C(B)> f, std::function<C2(B2)> g) {
    return [f = std::move(f), g = std::move(g)](const Either<B, B2>& e) {
      return e.isLeft() ? Either<C, C2>::left(f(e.fromLeft())) : Either<C, C2>::right(g(e.fromRight()));
    };
  }

  template <class B, class C, class B2>
  static std::function<C(Either<B, B2>)> fanin(std::function<C(B)> f, std::function<C(B2)> g) {
    return [f = std::move(f), g = std::move(g)](const Either<B, B2>& e) {
      return e.isLeft() ? f(e.fromLeft()) : g(e.fromRight());
    };
  }
};

}  // namespace platform
