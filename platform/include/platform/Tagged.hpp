// Values tagged with a phantom type: `Tagged<S, A>` holds an A and only carries S in its type.
//
// A one-field wrapper (`Tagged_<S>` satisfies `WrapperTag`), so its Functor, Applicative, Monad,
// Foldable, Traversable, Hashable and NFData records are the wrappers' (as its content). Equality
// and ordering are the content's; printed and read as "Tagged 1".
#pragma once

#include <compare>
#include <tuple>

#include "platform/Declaration.hpp"
#include "platform/Derive.hpp"
#include "platform/Hkt.hpp"
#include "platform/Wrappers.hpp"

namespace platform {

template <class S, class A>
struct Tagged {
  using value_type = A;
  A unTagged;
  friend bool operator==(const Tagged&, const Tagged&) = default;
  friend auto operator<=>(const Tagged&, const Tagged&) = default;
};

template <class S>
struct Tagged_ {
  template <class A>
  using apply = Tagged<S, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class S, class A>
struct TagOfImpl<Tagged<S, A>> {
  using type = Tagged_<S>;
};

template <class S>
inline constexpr bool isWrapperTag<Tagged_<S>> = true;

template <class S, class A>
struct Declaration<Tagged<S, A>> {
  static constexpr TypeName type{"platform", "platform.Tagged", "Tagged"};
  using Parameters = TypeList<S, A>;
  static constexpr bool newtype = true;
  // Hashing and deep evaluation are the wrappers' records.
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show | Instance::Read |
                                        reflectionInstances | Instance::Lift;
  static constexpr auto constructors = std::tuple{prefix<Tagged<S, A>>("Tagged", &Tagged<S, A>::unTagged)};
};

}  // namespace platform
