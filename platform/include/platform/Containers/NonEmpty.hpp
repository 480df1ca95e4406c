// A list with at least one element: the host's `a :| as`.
#pragma once

#include <compare>
#include <utility>

#include "platform/Hkt.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace platform {

template <class T>
struct NonEmpty {
  using value_type = T;

  T head;
  List<T> tail;

  friend bool operator==(const NonEmpty&, const NonEmpty&) = default;
  // Lexicographic over head then tail, as on the list of all elements.
  friend auto operator<=>(const NonEmpty&, const NonEmpty&) = default;
};

// All elements as a list: the head consed onto the shared tail.
template <class T>
List<T> toList(const NonEmpty<T>& xs) {
  return List<T>::cons(xs.head, xs.tail);
}

// Nothing for the empty list; otherwise its head and shared tail. The tail field is an
// evaluated list, so this forces the first tail of xs (and no more).
template <class T>
Maybe<NonEmpty<T>> fromList(const List<T>& xs) {
  if (xs.null()) return Nothing;
  return NonEmpty<T>{xs.head(), xs.tail()};
}

struct NonEmpty_ {
  template <class A>
  using apply = NonEmpty<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class T>
struct TagOfImpl<NonEmpty<T>> {
  using type = NonEmpty_;
};

}  // namespace platform
