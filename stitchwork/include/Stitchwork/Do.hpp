// Stitchwork.Do: the operations a qualified do-block needs, over Apply, Bind and Plus records.
// Each forwards to the record's own operation and adds no evaluation of its own.
//
// | name     | host | record   | forwards to                            |
// |----------|------|----------|----------------------------------------|
// | `ap`     | <*>  | Apply    | `ap` (<.>)                              |
// | `then`   | *>   | Apply    | `then` (.>)                             |
// | `before` | <*   | Apply    | `before` (<.)                           |
// | `bind`   | >>=  | Bind     | `bind` (>>-)                            |
// | `seq`    | >>   | Bind     | `then` of the Bind record's Apply record |
// | `fail`   | fail | Plus     | `zero`; the message is never looked at  |
//
// The record is the tag, given first or taken from the operand's type. Call them qualified:
// platform has functions of some of these names.
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Plus.hpp"

namespace Stitchwork::Do {

template <class Tag = void, class FF, class FA>
auto ap(const FF& ff, const FA& fa) {
  return ::Stitchwork::Functor::Bind::Class::Apply<platform::GivenOrTagOf<Tag, FA>>::ap(ff, fa);
}

template <class Tag = void, class FA, class FB>
auto then(const FA& fa, const FB& fb) {
  return ::Stitchwork::Functor::Bind::Class::Apply<platform::GivenOrTagOf<Tag, FA>>::then(fa, fb);
}

template <class Tag = void, class FA, class FB>
auto before(const FA& fa, const FB& fb) {
  return ::Stitchwork::Functor::Bind::Class::Apply<platform::GivenOrTagOf<Tag, FA>>::before(fa, fb);
}

template <class Tag = void, class MA, class F>
auto bind(const MA& m, F f) {
  return ::Stitchwork::Functor::Bind::Class::Bind<platform::GivenOrTagOf<Tag, MA>>::bind(m, std::move(f));
}

template <class Tag = void, class MA, class MB>
auto seq(const MA& ma, const MB& mb) {
  return ::Stitchwork::Functor::Bind::Class::Bind<platform::GivenOrTagOf<Tag, MA>>::Apply::then(ma, mb);
}

// `zero` of the Plus record; the message is not read.
template <class Tag, class A, class Message>
platform::Ap<Tag, A> fail(const Message&) {
  return ::Stitchwork::Functor::Plus::Plus<Tag>::template zero<A>();
}

}  // namespace Stitchwork::Do
