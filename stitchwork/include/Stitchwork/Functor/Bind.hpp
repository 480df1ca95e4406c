// Stitchwork.Functor.Bind: operators derived from a Bind record (Bind/Class.hpp), which it
// re-exports.
//
// | name          | host | meaning                                               |
// |---------------|------|-------------------------------------------------------|
// | `bindFlipped` | -<<  | `bind` with the function first                        |
// | `kleisliLR`   | ->-  | f, then g: f applied to the value, then bound to g    |
// | `kleisliRL`   | -<-  | g, then f: g applied to the value, then bound to f    |
#pragma once

#include <utility>

#include "Stitchwork/Functor/Bind/Class.hpp"

namespace Stitchwork::Functor::Bind {

using Class::Bind;
using Class::BindDefaults;
using Class::IsBind;
using Class::gbind;

template <class Tag = void, class F, class MA>
auto bindFlipped(F f, const MA& m) {
  return Bind<platform::GivenOrTagOf<Tag, MA>>::bind(m, std::move(f));
}

template <class Tag = void, class F, class G, class A>
auto kleisliLR(F f, G g, const A& a) {
  auto m = f(a);
  return Bind<platform::GivenOrTagOf<Tag, decltype(m)>>::bind(m, std::move(g));
}

template <class Tag = void, class F, class G, class A>
auto kleisliRL(F f, G g, const A& a) {
  auto m = g(a);
  return Bind<platform::GivenOrTagOf<Tag, decltype(m)>>::bind(m, std::move(f));
}

}  // namespace Stitchwork::Functor::Bind
