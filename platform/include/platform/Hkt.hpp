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

// Tag2Of<FAB>: the two-parameter tag of an applied type, for two-parameter interfaces
// (Bifunctor …). A tag with no parameter fixed is the one-parameter tag's template with an
// empty argument list: Tag2Of<Either<L, R>> is Either_<>, TagOf<Either<L, R>> is Either_<L>.
// Such a tag recovers the two parameters with `arg1` and `arg2`.
template <class FAB>
struct Tag2OfImpl;
template <class FAB>
using Tag2Of = typename Tag2OfImpl<FAB>::type;

template <class Tag2, class FAB>
using Arg1 = typename Tag2::template arg1<FAB>;
template <class Tag2, class FAB>
using Arg2 = typename Tag2::template arg2<FAB>;

namespace detail {
template <class Given, class FA>
struct GivenOrTagOfImpl {
  using type = Given;
};
template <class FA>
struct GivenOrTagOfImpl<void, FA> {
  using type = TagOf<FA>;
};
template <class Given, class FAB>
struct GivenOrTag2OfImpl {
  using type = Given;
};
template <class FAB>
struct GivenOrTag2OfImpl<void, FAB> {
  using type = Tag2Of<FAB>;
};
}  // namespace detail

// GivenOrTagOf<Given, FA>: the tag a caller gave, or TagOf<FA> when it left the tag out (void),
// as functions with an optional leading tag parameter choose their record. TagOf<FA> is looked up
// only in that case, so a given tag serves for an FA that names no tag of its own.
template <class Given, class FA>
using GivenOrTagOf = typename detail::GivenOrTagOfImpl<Given, FA>::type;

// GivenOrTag2Of<Given, FAB>: the same for two-parameter tags (Tag2Of<FAB> when Given is void).
template <class Given, class FAB>
using GivenOrTag2Of = typename detail::GivenOrTag2OfImpl<Given, FAB>::type;

}  // namespace platform
