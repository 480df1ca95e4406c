// Monads with a failure and a choice: the interface record `MonadPlus<Tag>`.
//
// Superclasses: `Alternative` and `Monad` of the same tag. Slots, in order:
//
// | slot        | host  | meaning                                                  |
// |-------------|-------|----------------------------------------------------------|
// | `mzero<A>`  | mzero | the failure, the unit of `mplus`                          |
// | `mplus`     | mplus | a, or else b; b deferred (`Lazy`), forced only if needed  |
//
// Both are the Alternative record's `empty` and `alt`. The free `mplus` takes b as a value or
// as a `Lazy`.
//
// Records here: Maybe_ and List_; MaybeT.hpp has MaybeT_'s.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Alternative.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"

namespace platform {

template <class Tag>
struct MonadPlus;

template <class Tag>
concept IsMonadPlus = requires { sizeof(MonadPlus<Tag>); };

// The record of a monad whose `mzero` and `mplus` are its Alternative's `empty` and `alt`.
template <class Tag>
struct MonadPlusOfAlternative {
  using Alternative = platform::Alternative<Tag>;
  using Monad = platform::Monad<Tag>;

  template <class A>
  static Ap<Tag, A> mzero() {
    return Alternative::template empty<A>();
  }
  template <class FA>
  static FA mplus(const FA& a, const std::type_identity_t<Lazy<FA>>& b) {
    return Alternative::alt(a, b);
  }
};

template <class Tag, class A>
  requires IsMonadPlus<Tag>
Ap<Tag, A> mzero() {
  return MonadPlus<Tag>::template mzero<A>();
}

template <class FA, class B>
  requires IsMonadPlus<TagOf<FA>> &&
           (std::same_as<std::remove_cvref_t<B>, FA> || std::same_as<std::remove_cvref_t<B>, Lazy<FA>>)
FA mplus(const FA& a, B&& b) {
  return MonadPlus<TagOf<FA>>::mplus(a, Lazy<FA>(std::forward<B>(b)));
}

template <>
struct MonadPlus<Maybe_> : MonadPlusOfAlternative<Maybe_> {};

template <>
struct MonadPlus<List_> : MonadPlusOfAlternative<List_> {};

}  // namespace platform
