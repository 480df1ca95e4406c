// Applicatives with a choice and a failure: the interface record `Alternative<Tag>`.
//
// Superclass: `Applicative` (`Applicative<Tag>`). Slots, in order:
//
// | slot       | host   | meaning                                              |
// |------------|--------|------------------------------------------------------|
// | `empty<A>` | empty  | the failure, the unit of `alt`                       |
// | `alt`      | <|>    | a, or else b; b is deferred (`Lazy`), as in the host |
//
// `alt(a, b)` takes b deferred and forces it only where the choice needs it, so a right fold of
// `alt` over an endless list (`foldr` hands it the rest deferred) stops at the first success.
// The free `alt` takes b as a value or as a `Lazy`.
//
// (`some` and `many`, which only terminate for effects that can fail after succeeding, are left
// out.)
//
// Records here: Maybe_ (the first Just; b forced only after Nothing), List_ (concatenation, on
// demand: b forced once a is walked to its end) and Proxy_ (neither operand looked at).
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Lazy.hpp"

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

template <class FA, class B>
  requires IsAlternative<TagOf<FA>> &&
           (std::same_as<std::remove_cvref_t<B>, FA> || std::same_as<std::remove_cvref_t<B>, Lazy<FA>>)
FA alt(const FA& a, B&& b) {
  return Alternative<TagOf<FA>>::alt(a, Lazy<FA>(std::forward<B>(b)));
}

template <>
struct Alternative<Maybe_> {
  using Applicative = platform::Applicative<Maybe_>;
  template <class A>
  static Maybe<A> empty() {
    return Nothing;
  }
  template <class A>
  static Maybe<A> alt(const Maybe<A>& a, const std::type_identity_t<Lazy<Maybe<A>>>& b) {
    return a ? a : b.force();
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
  static List<A> alt(const List<A>& a, const std::type_identity_t<Lazy<List<A>>>& b) {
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
  static Proxy<A> alt(Proxy<A>, const std::type_identity_t<Lazy<Proxy<A>>>&) {
    return {};
  }
};

}  // namespace platform
