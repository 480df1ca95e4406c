// The declaration of `These`, from which its type representation, generic data and generic
// representation follow (see Davu/Duvar.hpp).
#pragma once

#include "Davu/Duvar.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace platform {

// Describes the type as data: its name, its parameters and, for each constructor, how to recognise
// it, read its fields and build it again.
template <class A, class B>
struct Declaration<Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;
  static constexpr TypeName type{"inclusor", "Davu.Duvar", "These"};
  using Parameters = TypeList<A, B>;
  static constexpr Instance instances = reflectionInstances;
  // Entries stand in index order 0, 1, 2, and each builder takes its arguments in the order of its
  // accessors. An accessor is meaningful only when the entry's own test holds. The reference
  // return types are spelled out because a lambda's deduced type would drop the reference and copy
  // the part.
  static constexpr auto constructors = std::tuple{
      prefix<T>("This", [](const T& t) -> const A& { return t.here(); })
          .when([](const T& t) { return t.index() == 0; })
          .builtBy([](A a) { return T::this_(std::move(a)); }),
      prefix<T>("That", [](const T& t) -> const B& { return t.there(); })
          .when([](const T& t) { return t.index() == 1; })
          .builtBy([](B b) { return T::that(std::move(b)); }),
      prefix<T>("These", [](const T& t) -> const A& { return t.here(); },
                [](const T& t) -> const B& { return t.there(); })
          .when([](const T& t) { return t.index() == 2; })
          .builtBy([](A a, B b) { return T(std::move(a), std::move(b)); }),
  };
};

}  // namespace platform
