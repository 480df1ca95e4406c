// Stitchwork.Bifunctor.Apply: operators derived from a Biapply record (Functor/Bind/Class.hpp),
// which it re-exports.
//
// | name          | host    | meaning                                                        |
// |---------------|---------|----------------------------------------------------------------|
// | `bilift2`     | bilift2 | the two sides combined by two two-argument functions           |
// | `bilift3`     | bilift3 | likewise with three operands, through `bimap` and `biap`       |
// | `biapFlipped` | <<..>>  | the functions on the right; `biap` still sees the values first |
#pragma once

#include <utility>

#include "Stitchwork/Functor/Bind/Class.hpp"

namespace Stitchwork::Bifunctor::Apply {

using ::Stitchwork::Functor::Bind::Class::Biapply;
using ::Stitchwork::Functor::Bind::Class::BiapplyDefaults;
using ::Stitchwork::Functor::Bind::Class::IsBiapply;

template <class Tag2 = void, class F, class G, class PAD, class PBE>
auto bilift2(F f, G g, const PAD& x, const PBE& y) {
  using T = platform::GivenOrTag2Of<Tag2, PAD>;
  using A = platform::Arg1<T, PAD>;
  using D = platform::Arg2<T, PAD>;
  using B = platform::Arg1<T, PBE>;
  using E = platform::Arg2<T, PBE>;
  const auto left = [f](const A& a) { return [f, a](const B& b) { return f(a, b); }; };
  const auto right = [g](const D& d) { return [g, d](const E& e) { return g(d, e); }; };
  return Biapply<T>::biap(platform::Bifunctor<T>::bimap(left, right, x), y);
}

template <class Tag2 = void, class F, class G, class P1, class P2, class P3>
auto bilift3(F f, G g, const P1& x, const P2& y, const P3& z) {
  using T = platform::GivenOrTag2Of<Tag2, P1>;
  using A = platform::Arg1<T, P1>;
  using E = platform::Arg2<T, P1>;
  using B = platform::Arg1<T, P2>;
  using Fb = platform::Arg2<T, P2>;
  using C = platform::Arg1<T, P3>;
  using Gc = platform::Arg2<T, P3>;
  const auto left = [f](const A& a) {
    return [f, a](const B& b) { return [f, a, b](const C& c) { return f(a, b, c); }; };
  };
  const auto right = [g](const E& e) {
    return [g, e](const Fb& fb) { return [g, e, fb](const Gc& gc) { return g(e, fb, gc); }; };
  };
  return Biapply<T>::biap(Biapply<T>::biap(platform::Bifunctor<T>::bimap(left, right, x), y), z);
}

// The values mapped to "apply to this value" on both sides, then `biap` with the functions.
template <class Tag2 = void, class PAC, class PF>
auto biapFlipped(const PAC& x, const PF& fs) {
  using T = platform::GivenOrTag2Of<Tag2, PAC>;
  using A = platform::Arg1<T, PAC>;
  using C = platform::Arg2<T, PAC>;
  const auto applyTo = [](const auto& v) { return [v](const auto& g) { return g(v); }; };
  return Biapply<T>::biap(platform::Bifunctor<T>::bimap([applyTo](const A& a) { return applyTo(a); },
                                                        [applyTo](const C& c) { return applyTo(c); }, x),
                          fs);
}

}  // namespace Stitchwork::Bifunctor::Apply
