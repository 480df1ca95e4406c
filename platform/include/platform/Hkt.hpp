// Type constructors as tags.
//
// A type constructor (Maybe, Either e, HashMap k …) is passed to interfaces as a tag: an empty
// struct with a member alias template `apply` that builds the applied type, and a member alias
// template `arg` that recovers the element type from an applied type. Every applied type names
// its tag through `TagOf`, so a caller may leave the tag out where the argument type settles it.
#pragma once

namespace platform {

// Ap<Tag, A...>: the tag applied to its arguments (Ap<Maybe_, int> is Maybe<int>).
template <class Tag, class... A>
using Ap = typename Tag::template apply<A...>;

// Arg<Tag, FA>: the element type of an applied type (Arg<Maybe_, Maybe<int>> is int).
template <class Tag, class FA>
using Arg = typename Tag::template arg<FA>;

// TagOf<FA>: the tag of an applied type. Each type constructor specialises TagOfImpl.
template <class FA>
struct TagOfImpl;
template <class FA>
using TagOf = typename TagOfImpl<FA>::type;

}  // namespace platform
