// `std::vector<T>` as the host's list: the records that let a record type keep its list fields
// in vectors.
//
// - Show: the list form of the element's `showList` ("[x,y]", elements at precedence 0; a
//   vector of characters would print as a string), at every precedence.
// - Typeable, Data: those of the list type "[] T": the data type "platform.List.[]" with the
//   constructors "[]" and ":" (infix, right-associative at 5). `gfoldl` of a non-empty vector
//   visits its first element and then the vector of the others (a copy), as the list's does of
//   its head and tail.
// Equality and ordering are the vector's own operators (the automatic records).
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace platform {

template <class T>
struct Show<std::vector<T>> : ShowDefaults<Show<std::vector<T>>, std::vector<T>> {
  static void showsPrec(int, const std::vector<T>& xs, std::string& out) { Show<T>::showList(xs, out); }
};

template <class A>
struct Declaration<std::vector<A>> {
  static constexpr TypeName type{"platform", "platform.List", "[]"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Typeable | Instance::Data;
  static constexpr auto constructors = std::tuple{
      prefix<std::vector<A>>("[]").when([](const std::vector<A>& xs) { return xs.empty(); }).builtBy([] {
        return std::vector<A>();
      }),
      infix<std::vector<A>>(
          ":", Associativity::Right, 5, [](const std::vector<A>& xs) -> const A& { return xs.front(); },
          [](const std::vector<A>& xs) { return std::vector<A>(xs.begin() + 1, xs.end()); })
          .when([](const std::vector<A>& xs) { return !xs.empty(); })
          .builtBy([](A x, std::vector<A> xs) {
            xs.insert(xs.begin(), std::move(x));
            return xs;
          }),
  };
};

}  // namespace platform
