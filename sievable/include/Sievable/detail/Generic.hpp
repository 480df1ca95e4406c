// Filtering the generic representation types (see Sievable.hpp).
#pragma once

#include <utility>

#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Lazy.hpp"

namespace Sievable {

namespace detail {

// How a one-field wrapper (M1, Rec1) holds its inner structure.
template <class I, class Meta, class G>
struct M1Shape {
  using Inner = G;
  // Returns a reference into x, so reading the field copies nothing, and the result is good only
  // while x lives.
  template <class X>
  static const auto& inner(const X& x) {
    return x.unM1;
  }
  // The new element type is read off the filtered structure instead of being passed in. That lets
  // one function serve a mapMaybe that turns A into B, a catMaybes that turns Maybe<A> into A, and
  // a filter that keeps A.
  template <class GB>
  static auto wrap(GB gb) {
    return platform::M1<I, Meta, G, platform::ElementOf<GB>>{std::move(gb)};
  }
};

template <class G>
struct Rec1Shape {
  using Inner = G;
  template <class X>
  static const auto& inner(const X& x) {
    return x.unRec1;
  }
  template <class GB>
  static auto wrap(GB gb) {
    return platform::Rec1<G, platform::ElementOf<GB>>{std::move(gb)};
  }
};

// A wrapper hands its inner structure to the inner record and wraps the result again.
template <class Self, class Tag, class Shape>
struct WrapperFilterable : FilterableDefaults<Self, Tag> {
  using Inner = Filterable<typename Shape::Inner>;

  // Inner is chosen by the wrapped structure's tag, so nested wrappers unwind one layer per call
  // and are put back on the way out. X is left open because Shape alone knows the field's name.
  template <class G, class X>
  static auto mapMaybe(G g, const X& x) {
    return Shape::wrap(Inner::mapMaybe(std::move(g), Shape::inner(x)));
  }
  template <class X>
  static auto catMaybes(const X& x) {
    return Shape::wrap(Inner::catMaybes(Shape::inner(x)));
  }
  template <class P, class X>
  static auto filter(P p, const X& x) {
    return Shape::wrap(Inner::filter(std::move(p), Shape::inner(x)));
  }
};

template <class Self, class Tag, class Shape>
struct WrapperSievable : SievableDefaults<Self, Tag> {
  using Inner = Sievable<typename Shape::Inner>;

  // T is settled here, from the caller's tag and the function's result type, and then named
  // explicitly to the inner record. Inner call and rewrap therefore agree on one effect, even
  // where the inner structure holds no element to show it.
  template <class ApTag = void, class G, class X>
  static auto wither(G g, const X& x) {
    using T = EffectTag<ApTag, platform::ResultOf<G, platform::ElementOf<X>>>;
    return rewrap<T>(Inner::template wither<T>(std::move(g), Shape::inner(x)));
  }
  template <class MTag = void, class G, class X>
  static auto witherM(G g, const X& x) {
    using M = EffectTag<MTag, platform::ResultOf<G, platform::ElementOf<X>>>;
    return rewrap<M>(Inner::template witherM<M>(std::move(g), Shape::inner(x)));
  }
  template <class ApTag = void, class P, class X>
  static auto filterA(P p, const X& x) {
    using T = EffectTag<ApTag, platform::ResultOf<P, platform::ElementOf<X>>>;
    return rewrap<T>(Inner::template filterA<T>(std::move(p), Shape::inner(x)));
  }

 private:
  // The inner result sits inside an effect and can't be wrapped directly, so the wrapping is
  // mapped over it. This adds no effect of its own. The lambda sees each result by const
  // reference, and wrap, which takes its argument by value, gets a copy.
  template <class T, class Effect>
  static auto rewrap(const Effect& effect) {
    return platform::Functor<T>::fmap([](const auto& inner) { return Shape::wrap(inner); }, effect);
  }
};

}  // namespace detail

// V1: no value exists, so no method can be called.
template <>
struct Filterable<platform::V1_> : FilterableDefaults<Filterable<platform::V1_>, platform::V1_> {
  // The result type is still worked out in full, because a sum or product with V1 in it needs a
  // proper element type to compile. absurd supplies a value of that type from x, which can't
  // exist.
  template <class G, class A>
  static platform::V1<detail::JustOf<G, A>> mapMaybe(G, const platform::V1<A>& x) {
    return platform::absurd<platform::V1<detail::JustOf<G, A>>>(x);
  }
  template <class A>
  static platform::V1<A> catMaybes(const platform::V1<platform::Maybe<A>>& x) {
    return platform::absurd<platform::V1<A>>(x);
  }
  template <class P, class A>
  static platform::V1<A> filter(P, const platform::V1<A>& x) {
    return platform::absurd<platform::V1<A>>(x);
  }
};

template <>
struct Sievable<platform::V1_> : SievableDefaults<Sievable<platform::V1_>, platform::V1_> {
  template <class ApTag = void, class G, class A>
  static auto wither(G, const platform::V1<A>& x) {
    using Effect = platform::ResultOf<G, A>;
    return platform::absurd<platform::Ap<detail::EffectTag<ApTag, Effect>, platform::V1<detail::JustOf<G, A>>>>(x);
  }
  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::V1<A>& x) {
    return wither<MTag>(std::move(g), x);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P, const platform::V1<A>& x) {
    return platform::absurd<platform::Ap<detail::EffectTag<ApTag, platform::ResultOf<P, A>>, platform::V1<A>>>(x);
  }
};

// U1: no element; the function is never called.
template <>
struct Filterable<platform::U1_> : FilterableDefaults<Filterable<platform::U1_>, platform::U1_> {
  // g is taken only for its type. The answer is a fresh U1 and not x, since the element type may
  // change from A to B.
  template <class G, class A>
  static platform::U1<detail::JustOf<G, A>> mapMaybe(G, const platform::U1<A>&) {
    return {};
  }
  template <class A>
  static platform::U1<A> catMaybes(const platform::U1<platform::Maybe<A>>&) {
    return {};
  }
  template <class P, class A>
  static platform::U1<A> filter(P, const platform::U1<A>&) {
    return {};
  }
};

template <>
struct Sievable<platform::U1_> : SievableDefaults<Sievable<platform::U1_>, platform::U1_> {
  template <class ApTag = void, class G, class A>
  static auto wither(G, const platform::U1<A>&) {
    using Effect = platform::ResultOf<G, A>;
    using T = detail::EffectTag<ApTag, Effect>;
    // With no element there is no effect to run, so the empty structure is lifted with pure. B has
    // to come from types alone: for a function from int to an effect holding Maybe<string>, Arg
    // gives Maybe<string>, its value_type is string, and the result is T's pure U1<string>.
    return platform::Applicative<T>::pure(platform::U1<typename platform::Arg<T, Effect>::value_type>());
  }
  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::U1<A>& x) {
    return wither<MTag>(std::move(g), x);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P, const platform::U1<A>&) {
    // The predicate's effect carries only a verdict, so it picks the effect type while the element
    // type stays A.
    return platform::Applicative<detail::EffectTag<ApTag, platform::ResultOf<P, A>>>::pure(platform::U1<A>());
  }
};

// K1 holds no element: its constant comes back unchanged, the function never called.
template <class I, class C>
struct Filterable<platform::K1_<I, C>> : FilterableDefaults<Filterable<platform::K1_<I, C>>, platform::K1_<I, C>> {
  // K1<I, C, A> and K1<I, C, B> are different types although both hold just the constant, so x
  // can't be returned as it is and a new K1 is built around a copy of unK1.
  template <class G, class A>
  static platform::K1<I, C, detail::JustOf<G, A>> mapMaybe(G, const platform::K1<I, C, A>& x) {
    return {x.unK1};
  }
  template <class A>
  static platform::K1<I, C, A> catMaybes(const platform::K1<I, C, platform::Maybe<A>>& x) {
    return {x.unK1};
  }
  // Here the element type doesn't change, so the whole value can be copied back.
  template <class P, class A>
  static platform::K1<I, C, A> filter(P, const platform::K1<I, C, A>& x) {
    return x;
  }
};

template <class I, class C>
struct Sievable<platform::K1_<I, C>> : SievableDefaults<Sievable<platform::K1_<I, C>>, platform::K1_<I, C>> {
  template <class ApTag = void, class G, class A>
  static auto wither(G, const platform::K1<I, C, A>& x) {
    using Effect = platform::ResultOf<G, A>;
    using T = detail::EffectTag<ApTag, Effect>;
    // As for U1, pure stands in for the missing effects and B is taken from the function's result
    // type. The constant has to go into the new value, or it would be lost.
    return platform::Applicative<T>::pure(platform::K1<I, C, typename platform::Arg<T, Effect>::value_type>{x.unK1});
  }
  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::K1<I, C, A>& x) {
    return wither<MTag>(std::move(g), x);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P, const platform::K1<I, C, A>& x) {
    return platform::Applicative<detail::EffectTag<ApTag, platform::ResultOf<P, A>>>::pure(x);
  }
};

template <class I, class Meta, class G>
  requires IsFilterable<G>
struct Filterable<platform::M1_<I, Meta, G>>
    : detail::WrapperFilterable<Filterable<platform::M1_<I, Meta, G>>, platform::M1_<I, Meta, G>, detail::M1Shape<I, Meta, G>> {};

template <class I, class Meta, class G>
  requires IsSievable<G>
struct Sievable<platform::M1_<I, Meta, G>>
    : detail::WrapperSievable<Sievable<platform::M1_<I, Meta, G>>, platform::M1_<I, Meta, G>, detail::M1Shape<I, Meta, G>> {};

template <class G>
  requires IsFilterable<G>
struct Filterable<platform::Rec1_<G>>
    : detail::WrapperFilterable<Filterable<platform::Rec1_<G>>, platform::Rec1_<G>, detail::Rec1Shape<G>> {};

template <class G>
  requires IsSievable<G>
struct Sievable<platform::Rec1_<G>> : detail::WrapperSievable<Sievable<platform::Rec1_<G>>, platform::Rec1_<G>, detail::Rec1Shape<G>> {};

// `:*:`: both parts filtered, the left part's effects first; the right part's effect is made
// only when the left one does not decide the combination alone.
template <class G, class H>
  requires IsFilterable<G> && IsFilterable<H>
struct Filterable<platform::Product1_<G, H>>
    : FilterableDefaults<Filterable<platform::Product1_<G, H>>, platform::Product1_<G, H>> {
  // e is handed to both parts as an lvalue; moving it into the first call could leave the second
  // with an emptied function. C++ doesn't fix the order in which the two arguments are evaluated,
  // so e must not depend on seeing the left part first.
  template <class E, class A>
  static auto mapMaybe(E e, const platform::Product1<G, H, A>& x) {
    return product(Filterable<G>::mapMaybe(e, x.left), Filterable<H>::mapMaybe(e, x.right));
  }
  template <class A>
  static auto catMaybes(const platform::Product1<G, H, A>& x) {
    return product(Filterable<G>::catMaybes(x.left), Filterable<H>::catMaybes(x.right));
  }
  template <class P, class A>
  static auto filter(P p, const platform::Product1<G, H, A>& x) {
    return product(Filterable<G>::filter(p, x.left), Filterable<H>::filter(p, x.right));
  }

 private:
  // The element type is read from the left result, so the right part must come back with the same
  // one.
  template <class GB, class HB>
  static auto product(GB left, HB right) {
    return platform::Product1<G, H, platform::ElementOf<GB>>{std::move(left), std::move(right)};
  }
};

template <class G, class H>
  requires IsSievable<G> && IsSievable<H>
struct Sievable<platform::Product1_<G, H>> : SievableDefaults<Sievable<platform::Product1_<G, H>>, platform::Product1_<G, H>> {
  template <class ApTag = void, class E, class A>
  static auto wither(E e, const platform::Product1<G, H, A>& x) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<E, A>>;
    // record is an empty argument that only carries a type: G's record on one call, H's on the
    // other. It is taken by value because decltype of a reference could not be followed by `::`. e
    // is captured by copy, since the call for the right part is deferred.
    return both<T>([e](auto record, const auto& part) { return decltype(record)::template wither<T>(e, part); }, x);
  }
  template <class MTag = void, class E, class A>
  static auto witherM(E e, const platform::Product1<G, H, A>& x) {
    using M = detail::EffectTag<MTag, platform::ResultOf<E, A>>;
    return both<M>([e](auto record, const auto& part) { return decltype(record)::template witherM<M>(e, part); }, x);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::Product1<G, H, A>& x) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    return both<T>([p](auto record, const auto& part) { return decltype(record)::template filterA<T>(p, part); }, x);
  }

 private:
  // liftA2 of the product's constructor over method on the left part and on the right part.
  template <class T, class Method, class A>
  static auto both(const Method& method, const platform::Product1<G, H, A>& x) {
    // The left effect is built at once. The type HB below comes from a decltype, which is never
    // evaluated, so naming it does not call method on the right part.
    auto left = method(Sievable<G>(), x.left);
    using GB = platform::Arg<T, decltype(left)>;
    using HB = platform::Arg<T, decltype(method(Sievable<H>(), x.right))>;
    using B = platform::ElementOf<GB>;
    // method and x are captured by copy because the deferred call may be forced after this
    // function has returned, when references to its parameters would dangle.
    auto right = platform::Lazy<platform::Ap<T, HB>>::defer([method, x] { return method(Sievable<H>(), x.right); });
    // With Maybe as the effect, a left part that gives Nothing settles the answer and the function
    // never sees the right part. The lambda copies l and r because one left outcome may be paired
    // with several right ones: in a list effect, 2 left and 3 right outcomes make 6 products.
    return platform::Applicative<T>::liftA2Lazy(
        [](const GB& l, const HB& r) { return platform::Product1<G, H, B>{l, r}; }, left, right);
  }
};

// `:+:`: the alternative present is filtered and stays on its side.
template <class G, class H>
  requires IsFilterable<G> && IsFilterable<H>
struct Filterable<platform::Sum1_<G, H>> : FilterableDefaults<Filterable<platform::Sum1_<G, H>>, platform::Sum1_<G, H>> {
  // Both returns spell out the same Sum1 type, since the return type is deduced and the bare L1
  // and R1 results would differ.
  template <class E, class A>
  static auto mapMaybe(E e, const platform::Sum1<G, H, A>& x) {
    using B = detail::JustOf<E, A>;
    // isL1 has to be tested before either accessor is used; passing this line means that the right
    // alternative is present.
    if (x.isL1()) return platform::Sum1<G, H, B>(platform::L1(Filterable<G>::mapMaybe(e, x.fromL1())));
    return platform::Sum1<G, H, B>(platform::R1(Filterable<H>::mapMaybe(e, x.fromR1())));
  }
  template <class A>
  static auto catMaybes(const platform::Sum1<G, H, platform::Maybe<A>>& x) {
    if (x.isL1()) return platform::Sum1<G, H, A>(platform::L1(Filterable<G>::catMaybes(x.fromL1())));
    return platform::Sum1<G, H, A>(platform::R1(Filterable<H>::catMaybes(x.fromR1())));
  }
  // The declared return type lets the L1 and R1 results convert on return, so no explicit Sum1 is
  // needed here.
  template <class P, class A>
  static platform::Sum1<G, H, A> filter(P p, const platform::Sum1<G, H, A>& x) {
    if (x.isL1()) return platform::L1(Filterable<G>::filter(p, x.fromL1()));
    return platform::R1(Filterable<H>::filter(p, x.fromR1()));
  }
};

template <class G, class H>
  requires IsSievable<G> && IsSievable<H>
struct Sievable<platform::Sum1_<G, H>> : SievableDefaults<Sievable<platform::Sum1_<G, H>>, platform::Sum1_<G, H>> {
  template <class ApTag = void, class E, class A>
  static auto wither(E e, const platform::Sum1<G, H, A>& x) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<E, A>>;
    // Capturing e by reference is enough, unlike in the product: either calls method before it
    // returns and defers nothing.
    return either<T>([&e](auto record, const auto& part) { return decltype(record)::template wither<T>(e, part); }, x);
  }
  template <class MTag = void, class E, class A>
  static auto witherM(E e, const platform::Sum1<G, H, A>& x) {
    using M = detail::EffectTag<MTag, platform::ResultOf<E, A>>;
    return either<M>([&e](auto record, const auto& part) { return decltype(record)::template witherM<M>(e, part); }, x);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::Sum1<G, H, A>& x) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    return either<T>([&p](auto record, const auto& part) { return decltype(record)::template filterA<T>(p, part); }, x);
  }

 private:
  // The effect of method on the alternative present, with its injection mapped over it.
  template <class T, class Method, class A>
  static auto either(const Method& method, const platform::Sum1<G, H, A>& x) {
    using GB = platform::Arg<T, decltype(method(Sievable<G>(), x.fromL1()))>;
    using Result = platform::Sum1<G, H, platform::ElementOf<GB>>;
    // The types above name fromL1 only inside decltype, so it isn't run when the right alternative
    // is present. Both branches map to the same Result, which the deduced return type requires.
    if (x.isL1()) {
      return platform::Functor<T>::fmap([](const auto& l) { return Result(platform::L1(l)); }, method(Sievable<G>(), x.fromL1()));
    }
    return platform::Functor<T>::fmap([](const auto& r) { return Result(platform::R1(r)); }, method(Sievable<H>(), x.fromR1()));
  }
};

// `:.:`: the outer structure is mapped or traversed, each inner one filtered.
template <class G, class H>
  requires platform::IsFunctor<G> && IsFilterable<H>
struct Filterable<platform::Comp1_<G, H>> : FilterableDefaults<Filterable<platform::Comp1_<G, H>>, platform::Comp1_<G, H>> {
  template <class E, class A>
  static auto mapMaybe(E e, const platform::Comp1<G, H, A>& x) {
    return inside([e = std::move(e)](const auto& inner) { return Filterable<H>::mapMaybe(e, inner); }, x);
  }
  template <class A>
  static auto catMaybes(const platform::Comp1<G, H, A>& x) {
    return inside([](const auto& inner) { return Filterable<H>::catMaybes(inner); }, x);
  }
  // Only inner structures lose elements; the outer one keeps its shape, as G need only be a
  // functor. Keeping even numbers in the lists [1, 2], [3], [] gives [2], [], [], still three
  // lists.
  template <class P, class A>
  static auto filter(P p, const platform::Comp1<G, H, A>& x) {
    return inside([p = std::move(p)](const auto& inner) { return Filterable<H>::filter(p, inner); }, x);
  }

 private:
  template <class Inner, class A>
  static auto inside(Inner inner, const platform::Comp1<G, H, A>& x) {
    auto outer = platform::Functor<G>::fmap(std::move(inner), x.unComp1);
    // ElementOf is applied twice because outer is a G of H of B: the first step gives the filtered
    // inner structure, the second its element B.
    return platform::Comp1<G, H, platform::ElementOf<platform::ElementOf<decltype(outer)>>>{std::move(outer)};
  }
};

// `wither` and `filterA` run the outer traversal, `witherM` the outer mapM.
template <class G, class H>
  requires platform::IsTraversable<G> && IsSievable<H>
struct Sievable<platform::Comp1_<G, H>> : SievableDefaults<Sievable<platform::Comp1_<G, H>>, platform::Comp1_<G, H>> {
  template <class ApTag = void, class E, class A>
  static auto wither(E e, const platform::Comp1<G, H, A>& x) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<E, A>>;
    // Each inner structure yields an effect holding its filtered self, and traverse joins these
    // into one effect holding the whole outer structure. e is moved into the closure once and then
    // passed on as an lvalue, so it remains usable for the next inner structure.
    return rewrap<T>(platform::Traversable<G>::template traverse<T>(
        [e = std::move(e)](const auto& inner) { return Sievable<H>::template wither<T>(e, inner); }, x.unComp1));
  }
  template <class MTag = void, class E, class A>
  static auto witherM(E e, const platform::Comp1<G, H, A>& x) {
    using M = detail::EffectTag<MTag, platform::ResultOf<E, A>>;
    // The tag M is named to both mapM and the inner witherM, so the two levels sequence in the
    // same monad.
    return rewrap<M>(platform::Traversable<G>::template mapM<M>(
        [e = std::move(e)](const auto& inner) { return Sievable<H>::template witherM<M>(e, inner); }, x.unComp1));
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::Comp1<G, H, A>& x) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    return rewrap<T>(platform::Traversable<G>::template traverse<T>(
        [p = std::move(p)](const auto& inner) { return Sievable<H>::template filterA<T>(p, inner); }, x.unComp1));
  }

 private:
  // The traversal's result holds a bare G of H of B. This maps the Comp1 constructor over it,
  // peeling the types in the order effect, outer, inner to find B.
  template <class T, class Effect>
  static auto rewrap(const Effect& effect) {
    using GHB = platform::Arg<T, Effect>;
    using B = platform::ElementOf<platform::ElementOf<GHB>>;
    return platform::Functor<T>::fmap([](const GHB& outer) { return platform::Comp1<G, H, B>{outer}; }, effect);
  }
};

}  // namespace Sievable
