// Applicatives with a choice and a failure: the interface record `Alternative<Tag>`.
//
// Superclass: `Applicative` (`Applicative<Tag>`). Slots, in order:
//
// | slot       | host   | meaning                          |
// |------------|--------|----------------------------------|
// | `empty<A>` | empty  | the failure, the unit of `alt`   |
// | `alt`      | <|>    | a, or else b                     |
//
// (`some` and `many`, which only terminate for effects that can fail after succeeding, are left
// out.)
//
// Records here: Maybe_ (the first Just), List_ (concatenation, on demand) and Proxy_.
#pragma once

#include "platform/Applicative.hpp"

namespace platform {

template <class Tag>
struct Alternative;

template <class Tag>
concept IsAlternative = requires { sizeof(Alternative<Tag>); };

template <class Tag, class A>
  requires IsAlternative<Tag>
Ap<Tag, A> empty() {
  return Alternative<Tag>::template empty<A>();
}

template <class FA>
  requires IsAlternative<TagOf<FA>>
FA alt(const FA& a, const FA& b) {
  return Alternative<TagOf<FA>>::alt(a, b);
}

template <>
struct Alternative<Maybe_> {
  using Applicative = platform::Applicative<Maybe_>;
  template <class A>
  static Maybe<A> empty() {
    return Nothing;
  }
  template <class A>
  static Maybe<A> alt(const Maybe<A>& a, const Maybe<A>& b) {
    return a ? a : b;
  }
};

template <>
struct Alternative<List_> {
  using Applicative = platform::Applicative<List_>;
  template <class A>
  static List<A> empty() {
    return {};
  }
  template <class A>
  static List<A> alt(const List<A>& a, const List<A>& b) {
    return append(a, b);
  }
};

template <>
struct Alternative<Proxy_> {
  using Applicative = platform::Applicative<Proxy_>;
  template <class A>
  static Proxy<A> empty() {
    return {};
  }
  template <class A>
  static Proxy<A> alt(Proxy<A>, Proxy<A>) {
    return {};
  }
};

}  // namespace platform
