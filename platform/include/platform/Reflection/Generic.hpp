// Generic representation: a value as a tree of sums and products of its fields.
//
// `Generic<T>` converts a value to its representation and back: `Rep` is a type-constructor tag
// (Hkt.hpp) and `from(x)` gives `Ap<Rep, P>` for any parameter P (unused by `Generic`), `to(r)`
// rebuilds the value. `Generic1<F>` does the same for a type constructor F over its last
// parameter a: `from1(fa)` gives `Ap<Rep1, A>` and `to1` rebuilds `Ap<F, A>`; the
// representation shows where a occurs.
//
// The representation types, each a template whose last argument P is the representation's
// parameter (`parameter`), with its tag:
//   V1<P>             V1_              no values (a type without constructors)
//   U1<P>             U1_              a constructor without fields
//   Par1<P>           Par1_            the parameter itself               (field `unPar1`)
//   Rec1<F, P>        Rec1_<F>         F applied to the parameter         (field `unRec1`)
//   K1<I, C, P>       K1_<I, C>        a constant of type C               (field `unK1`)
//   M1<I, Meta, F, P> M1_<I, Meta, F>  metadata Meta around F             (field `unM1`)
//   Sum1<F, G, P>     Sum1_<F, G>      `:+:`, a choice: `L1(x)` or `R1(y)`
//   Product1<F,G,P>   Product1_<F, G>  `:*:`, both: fields `left`, `right`
//   Comp1<F, G, P>    Comp1_<F, G>     `:.:`, F of G of the parameter     (field `unComp1`)
// M1's index I is `DatatypeMark`, `ConstructorMark` or `SelectorMark` (aliases D1, C1, S1),
// K1's is `RecursionMark` (alias Rec0). The wrappers are plain structs: they cost nothing at run
// time.
//
// Metadata types have static members: a datatype's `datatypeName`, `moduleName`, `packageName`
// and `isNewtype`; a constructor's `conName`, `conFixity` and `conIsRecord`; a selector's
// `selName` (empty when the field has none), `selSourceUnpackedness`, `selSourceStrictness`
// and `selDecidedStrictness`.
//
// A declared type (Declaration.hpp) gets its records from its declaration: constructors in
// declared order split into a balanced tree of sums (the first half, n / 2 rounded down, on the
// left, the rest on the right; each half split again), and the fields of a constructor likewise
// into products; fields are lazy and carry no unpacking or strictness annotation. For
// `Generic1` of the tag F of a declared type, a field of type a is `Par1`, one that does not
// mention a is a constant `K1`, one of type g a is `Rec1 g`, and one of type f (g a) is
// `f :.: Rec1 g` (converted with f's `Functor`); any other use of a does not compile.
//
// Records here: the Functor of every representation tag (V1_'s can never be called: there is
// no V1 to map). Their Foldable, Traversable, Applicative, Monad and Alternative records are in
// GenericRecords.hpp, so that a declared type does not compile them.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <exception>
#include <source_location>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/Reflection/Declaration.hpp"
#include "platform/Error.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Unit.hpp"

namespace platform {

// ---- Representation types ----

struct DatatypeMark {};
struct ConstructorMark {};
struct SelectorMark {};
struct RecursionMark {};

template <class P>
struct V1 {
  using parameter = P;
  V1() = delete;
};

// Never called: no V1 exists, so a function given one cannot be reached (like `absurd` of
// Void). Ends the program should memory be forged into one.
template <class R, class P>
[[noreturn]] R absurd(const V1<P>&) noexcept {
  std::terminate();
}

template <class P>
struct U1 {
  using parameter = P;
  friend constexpr bool operator==(const U1&, const U1&) = default;
  friend constexpr auto operator<=>(const U1&, const U1&) = default;
};

template <class P>
struct Par1 {
  using parameter = P;
  P unPar1;
  friend bool operator==(const Par1&, const Par1&) = default;
  friend auto operator<=>(const Par1&, const Par1&) = default;
};

template <class F, class P>
struct Rec1 {
  using parameter = P;
  Ap<F, P> unRec1;
  friend bool operator==(const Rec1&, const Rec1&) = default;
  friend auto operator<=>(const Rec1&, const Rec1&) = default;
};

template <class I, class C, class P>
struct K1 {
  using parameter = P;
  C unK1;
  friend bool operator==(const K1&, const K1&) = default;
  friend auto operator<=>(const K1&, const K1&) = default;
};

template <class I, class Meta, class F, class P>
struct M1 {
  using parameter = P;
  using meta = Meta;
  Ap<F, P> unM1;
  friend bool operator==(const M1&, const M1&) = default;
  friend auto operator<=>(const M1&, const M1&) = default;
};

namespace detail {
template <class X>
struct LeftInjection {
  X value;
};
template <class X>
struct RightInjection {
  X value;
};
}  // namespace detail

// `:+:`. Every `L1` orders before every `R1`.
template <class F, class G, class P>
class Sum1 {
 public:
  using parameter = P;

  // `L1(x)` and `R1(y)` below make side-tagged values that convert to any matching sum.
  template <class X>
    requires std::is_convertible_v<X, Ap<F, P>>
  Sum1(detail::LeftInjection<X> l) : v_(std::in_place_index<0>, std::move(l.value)) {}
  template <class Y>
    requires std::is_convertible_v<Y, Ap<G, P>>
  Sum1(detail::RightInjection<Y> r) : v_(std::in_place_index<1>, std::move(r.value)) {}

  bool isL1() const noexcept { return v_.index() == 0; }
  bool isR1() const noexcept { return v_.index() == 1; }
  // The value on the asked side. The other side raises ErrorCall "platform.Generic.fromL1: R1"
  // ("platform.Generic.fromR1: L1") with the caller's call site.
  const Ap<F, P>& fromL1(const std::source_location& caller = std::source_location::current()) const {
    if (!isL1()) [[unlikely]] raiseAtCaller("platform.Generic.fromL1: R1", "fromL1", caller);
    return *std::get_if<0>(&v_);
  }
  const Ap<G, P>& fromR1(const std::source_location& caller = std::source_location::current()) const {
    if (!isR1()) [[unlikely]] raiseAtCaller("platform.Generic.fromR1: L1", "fromR1", caller);
    return *std::get_if<1>(&v_);
  }

  // Comparable exactly when both sides are: std::variant's own operators are unconstrained.
  friend bool operator==(const Sum1&, const Sum1&)
    requires std::equality_comparable<Ap<F, P>> && std::equality_comparable<Ap<G, P>>
  = default;
  friend auto operator<=>(const Sum1&, const Sum1&)
    requires std::three_way_comparable<Ap<F, P>> && std::three_way_comparable<Ap<G, P>>
  = default;

 private:
  std::variant<Ap<F, P>, Ap<G, P>> v_;
};

template <class X>
detail::LeftInjection<std::decay_t<X>> L1(X&& x) {
  return {std::forward<X>(x)};
}
template <class Y>
detail::RightInjection<std::decay_t<Y>> R1(Y&& y) {
  return {std::forward<Y>(y)};
}

// `:*:`.
template <class F, class G, class P>
struct Product1 {
  using parameter = P;
  Ap<F, P> left;
  Ap<G, P> right;
  friend bool operator==(const Product1&, const Product1&) = default;
  friend auto operator<=>(const Product1&, const Product1&) = default;
};

// `:.:`: F outside, G inside.
template <class F, class G, class P>
struct Comp1 {
  using parameter = P;
  Ap<F, Ap<G, P>> unComp1;
  friend bool operator==(const Comp1&, const Comp1&) = default;
  friend auto operator<=>(const Comp1&, const Comp1&) = default;
};

// ---- Tags ----

template <class FA>
using ParameterOf = typename FA::parameter;

struct V1_ {
  template <class P>
  using apply = V1<P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
struct U1_ {
  template <class P>
  using apply = U1<P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
struct Par1_ {
  template <class P>
  using apply = Par1<P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
template <class F>
struct Rec1_ {
  template <class P>
  using apply = Rec1<F, P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
template <class I, class C>
struct K1_ {
  template <class P>
  using apply = K1<I, C, P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
template <class I, class Meta, class F>
struct M1_ {
  template <class P>
  using apply = M1<I, Meta, F, P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
template <class F, class G>
struct Sum1_ {
  template <class P>
  using apply = Sum1<F, G, P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
template <class F, class G>
struct Product1_ {
  template <class P>
  using apply = Product1<F, G, P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};
template <class F, class G>
struct Comp1_ {
  template <class P>
  using apply = Comp1<F, G, P>;
  template <class FA>
  using arg = ParameterOf<FA>;
};

template <class C>
using Rec0_ = K1_<RecursionMark, C>;
template <class Meta, class F>
using D1_ = M1_<DatatypeMark, Meta, F>;
template <class Meta, class F>
using C1_ = M1_<ConstructorMark, Meta, F>;
template <class Meta, class F>
using S1_ = M1_<SelectorMark, Meta, F>;

template <class C, class P>
using Rec0 = K1<RecursionMark, C, P>;
template <class Meta, class F, class P>
using D1 = M1<DatatypeMark, Meta, F, P>;
template <class Meta, class F, class P>
using C1 = M1<ConstructorMark, Meta, F, P>;
template <class Meta, class F, class P>
using S1 = M1<SelectorMark, Meta, F, P>;

template <class P>
struct TagOfImpl<V1<P>> {
  using type = V1_;
};
template <class P>
struct TagOfImpl<U1<P>> {
  using type = U1_;
};
template <class P>
struct TagOfImpl<Par1<P>> {
  using type = Par1_;
};
template <class F, class P>
struct TagOfImpl<Rec1<F, P>> {
  using type = Rec1_<F>;
};
template <class I, class C, class P>
struct TagOfImpl<K1<I, C, P>> {
  using type = K1_<I, C>;
};
template <class I, class Meta, class F, class P>
struct TagOfImpl<M1<I, Meta, F, P>> {
  using type = M1_<I, Meta, F>;
};
template <class F, class G, class P>
struct TagOfImpl<Sum1<F, G, P>> {
  using type = Sum1_<F, G>;
};
template <class F, class G, class P>
struct TagOfImpl<Product1<F, G, P>> {
  using type = Product1_<F, G>;
};
template <class F, class G, class P>
struct TagOfImpl<Comp1<F, G, P>> {
  using type = Comp1_<F, G>;
};

// ---- Metadata ----

struct MetaFixity {
  bool infix = false;
  Associativity associativity = Associativity::Left;
  int precedence = 9;
  friend constexpr bool operator==(const MetaFixity&, const MetaFixity&) = default;
};

enum class SourceUnpackedness { None, NoUnpack, Unpack };
enum class SourceStrictness { None, Lazy, Strict };
enum class DecidedStrictness { Lazy, Strict, Unpack };

// ---- The interfaces ----

template <class T>
struct Generic;

template <class F>
struct Generic1;

template <class T>
concept IsGeneric = requires(const T& x) {
  typename Generic<T>::Rep;
  { Generic<T>::to(Generic<T>::from(x)) } -> std::same_as<T>;
};

template <class F>
concept IsGeneric1 = requires { typename Generic1<F>::Rep1; };

// The representation of T at parameter P.
template <class T, class P = Unit>
using RepOf = Ap<typename Generic<T>::Rep, P>;

// ---- Declared types ----

template <class T>
struct DeclaredDatatypeMeta {
  static constexpr std::string_view datatypeName = Declaration<T>::type.name;
  static constexpr std::string_view moduleName = Declaration<T>::type.module;
  static constexpr std::string_view packageName = Declaration<T>::type.package;
  static constexpr bool isNewtype = DeclaredType<T>::isNewtype();
};

template <class T, std::size_t I>
struct DeclaredConstructorMeta {
 private:
  static constexpr const auto& constructor = DeclaredType<T>::template constructor<I>();

 public:
  static constexpr std::string_view conName = constructor.name;
  static constexpr MetaFixity conFixity = constructor.form == ConstructorForm::Infix
                                              ? MetaFixity{true, constructor.associativity, constructor.precedence}
                                              : MetaFixity{};
  static constexpr bool conIsRecord = constructor.form == ConstructorForm::Record;
};

template <class T, std::size_t I, std::size_t J>
struct DeclaredSelectorMeta {
  static constexpr std::string_view selName = std::get<J>(DeclaredType<T>::template constructor<I>().fields).name;
  static constexpr SourceUnpackedness selSourceUnpackedness = SourceUnpackedness::None;
  static constexpr SourceStrictness selSourceStrictness = SourceStrictness::None;
  static constexpr DecidedStrictness selDecidedStrictness = DecidedStrictness::Lazy;
};

namespace detail {

// The balanced trees of sums and products over a declared type. A `Shape` says what the type
// is (`Declared`, the metadata) and how one field is represented (`Field<I, J>` with `wrap` and
// `unwrap`).
template <class Shape, std::size_t I, std::size_t Lo, std::size_t Hi, std::size_t Width = Hi - Lo>
struct ProductTree {
  static constexpr std::size_t middle = Lo + Width / 2;
  using Left = ProductTree<Shape, I, Lo, middle>;
  using Right = ProductTree<Shape, I, middle, Hi>;
  using tag = Product1_<typename Left::tag, typename Right::tag>;

  template <class P, class Fields>
  static Ap<tag, P> build(const Fields& fields) {
    return {Left::template build<P>(fields), Right::template build<P>(fields)};
  }

  template <std::size_t J, class P>
  static const auto& at(const Ap<tag, P>& product) {
    if constexpr (J < middle) {
      return Left::template at<J, P>(product.left);
    } else {
      return Right::template at<J, P>(product.right);
    }
  }
};

template <class Shape, std::size_t I, std::size_t Lo, std::size_t Hi>
struct ProductTree<Shape, I, Lo, Hi, 0> {
  using tag = U1_;
  template <class P, class Fields>
  static U1<P> build(const Fields&) {
    return {};
  }
};

template <class Shape, std::size_t I, std::size_t Lo, std::size_t Hi>
struct ProductTree<Shape, I, Lo, Hi, 1> {
  using Field = typename Shape::template Field<I, Lo>;
  using tag = S1_<DeclaredSelectorMeta<typename Shape::Meta, I, Lo>, typename Field::tag>;

  template <class P, class Fields>
  static Ap<tag, P> build(const Fields& fields) {
    return {Field::template wrap<P>(std::get<Lo>(fields))};
  }

  template <std::size_t J, class P>
  static const Ap<tag, P>& at(const Ap<tag, P>& selector) {
    return selector;
  }
};

template <class Shape, std::size_t Lo, std::size_t Hi, std::size_t Width = Hi - Lo>
struct SumTree {
  static constexpr std::size_t middle = Lo + Width / 2;
  using Left = SumTree<Shape, Lo, middle>;
  using Right = SumTree<Shape, middle, Hi>;
  using tag = Sum1_<typename Left::tag, typename Right::tag>;

  template <std::size_t I, class P, class Fields>
  static Ap<tag, P> inject(const Fields& fields) {
    if constexpr (I < middle) {
      return L1(Left::template inject<I, P>(fields));
    } else {
      return R1(Right::template inject<I, P>(fields));
    }
  }

  template <class P>
  static auto extract(const Ap<tag, P>& sum) {
    return sum.isL1() ? Left::template extract<P>(sum.fromL1()) : Right::template extract<P>(sum.fromR1());
  }
};

template <class Shape, std::size_t I, std::size_t Hi>
struct SumTree<Shape, I, Hi, 1> {
  using Declared = DeclaredType<typename Shape::Meta>;
  using Product = ProductTree<Shape, I, 0, Declared::template fieldCount<I>>;
  using tag = C1_<DeclaredConstructorMeta<typename Shape::Meta, I>, typename Product::tag>;

  template <std::size_t, class P, class Fields>
  static Ap<tag, P> inject(const Fields& fields) {
    return {Product::template build<P>(fields)};
  }

  template <class P>
  static auto extract(const Ap<tag, P>& constructor) {
    using Value = DeclaredType<typename Shape::template Value<P>>;
    if constexpr (Declared::template fieldCount<I> == 0) {
      return Value::template build<I>();
    } else {
      return [&]<std::size_t... J>(std::index_sequence<J...>) {
        return Value::template build<I>(
            Shape::template Field<I, J>::unwrap(Product::template at<J, P>(constructor.unM1).unM1)...);
      }(std::make_index_sequence<Declared::template fieldCount<I>>{});
    }
  }
};

// The whole representation of a declared type, and the conversions.
template <class Shape>
struct DeclaredRepresentation {
  using Declared = DeclaredType<typename Shape::Meta>;
  using Sum = SumTree<Shape, 0, Declared::constructorCount>;
  using tag = D1_<DeclaredDatatypeMeta<typename Shape::Meta>, typename Sum::tag>;

  template <class P, class T>
  static Ap<tag, P> from(const T& x) {
    return DeclaredType<T>::match(x, [](auto index, const auto&... fields) -> Ap<tag, P> {
      return {Sum::template inject<index, P>(std::forward_as_tuple(fields...))};
    });
  }

  template <class P>
  static auto to(const Ap<tag, P>& rep) {
    return Sum::template extract<P>(rep.unM1);
  }
};

template <class T>
struct ShapeOf {
  using Meta = T;
  template <class P>
  using Value = T;

  template <std::size_t I, std::size_t J>
  struct Field {
    using Type = typename DeclaredType<T>::template FieldType<I, J>;
    using tag = Rec0_<Type>;
    template <class P>
    static Rec0<Type, P> wrap(const Type& x) {
      return {x};
    }
    template <class P>
    static const Type& unwrap(const Rec0<Type, P>& k) {
      return k.unK1;
    }
  };
};

// Generic1: how a field shows the parameter, found by comparing the field's types at two
// distinct probe types given for the parameter.
struct ParameterProbe {};
struct OtherParameterProbe {};

template <class AtProbe, class AtOtherProbe>
struct ParameterField;

// The parameter does not occur: a constant.
template <class X>
struct ConstantField {
  using tag = Rec0_<X>;
  template <class P>
  static Rec0<X, P> wrap(const X& x) {
    return {x};
  }
  template <class P>
  static const X& unwrap(const Rec0<X, P>& k) {
    return k.unK1;
  }
};

// The parameter itself.
struct BareParameterField {
  using tag = Par1_;
  template <class P>
  static Par1<P> wrap(const P& x) {
    return {x};
  }
  template <class P>
  static const P& unwrap(const Par1<P>& p) {
    return p.unPar1;
  }
};

// g a.
template <class Outer>
struct AppliedField {
  using tag = Rec1_<Outer>;
  template <class P>
  static Rec1<Outer, P> wrap(const Ap<Outer, P>& x) {
    return {x};
  }
  template <class P>
  static const Ap<Outer, P>& unwrap(const Rec1<Outer, P>& r) {
    return r.unRec1;
  }
};

// f (g a): the inner part is converted under f with f's Functor.
template <class Outer, class Inner>
struct ComposedField {
  using tag = Comp1_<Outer, typename Inner::tag>;
  template <class P, class X>
  static Comp1<Outer, typename Inner::tag, P> wrap(const X& x) {
    return {Functor<Outer>::fmap([](const auto& y) { return Inner::template wrap<P>(y); }, x)};
  }
  template <class P>
  static auto unwrap(const Comp1<Outer, typename Inner::tag, P>& c) {
    return Functor<Outer>::fmap([](const auto& r) { return Inner::unwrap(r); }, c.unComp1);
  }
};

template <class X, class Y>
struct ApplicationField {
  using Outer = TagOf<X>;
  static_assert(std::is_same_v<TagOf<Y>, Outer>,
                "Generic1: the parameter occurs in a field other than as the last argument of a type constructor");
  using InnerX = Arg<Outer, X>;
  using InnerY = Arg<Outer, Y>;
  static_assert(!std::is_same_v<InnerX, InnerY>,
                "Generic1: the parameter occurs in a field other than as the last argument of a type constructor");
  using type = std::conditional_t<std::is_same_v<InnerX, ParameterProbe>, AppliedField<Outer>,
                                  ComposedField<Outer, ParameterField<InnerX, InnerY>>>;
};

template <class AtProbe, class AtOtherProbe>
struct ParameterField : ApplicationField<AtProbe, AtOtherProbe>::type {};
template <class X>
struct ParameterField<X, X> : ConstantField<X> {};
template <>
struct ParameterField<ParameterProbe, OtherParameterProbe> : BareParameterField {};

template <class Tag>
struct ShapeOfConstructor {
  using Meta = Ap<Tag, ParameterProbe>;
  template <class P>
  using Value = Ap<Tag, P>;

  template <std::size_t I, std::size_t J>
  using Field = ParameterField<typename DeclaredType<Ap<Tag, ParameterProbe>>::template FieldType<I, J>,
                               typename DeclaredType<Ap<Tag, OtherParameterProbe>>::template FieldType<I, J>>;
};

}  // namespace detail

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Generic))
struct Generic<T> {
 private:
  using Representation = detail::DeclaredRepresentation<detail::ShapeOf<T>>;

 public:
  using Rep = typename Representation::tag;

  template <class P = Unit>
  static Ap<Rep, P> from(const T& x) {
    return Representation::template from<P>(x);
  }

  template <class R>
    requires std::same_as<R, Ap<Rep, ParameterOf<R>>>
  static T to(const R& rep) {
    return Representation::to(rep);
  }
};

template <class Tag>
  requires(IsDeclared<Ap<Tag, detail::ParameterProbe>> &&
           derives<Ap<Tag, detail::ParameterProbe>>(Instance::Generic1))
struct Generic1<Tag> {
 private:
  using Representation = detail::DeclaredRepresentation<detail::ShapeOfConstructor<Tag>>;

 public:
  using Rep1 = typename Representation::tag;

  template <class FA>
  static auto from1(const FA& x) {
    using A = typename detail::LastOf<DeclaredParameters<FA>>::type;
    static_assert(std::is_same_v<FA, Ap<Tag, A>>, "from1 takes a value of the tag's type");
    return Representation::template from<A>(x);
  }

  template <class R>
    requires std::same_as<R, Ap<Rep1, ParameterOf<R>>>
  static Ap<Tag, ParameterOf<R>> to1(const R& rep) {
    return Representation::to(rep);
  }
};

// ---- Functor of the representation types ----

template <>
struct Functor<V1_> : FunctorDefaults<Functor<V1_>> {
  template <class F, class A>
  static V1<ResultOf<F, A>> fmap(F, const V1<A>& x) {
    return absurd<V1<ResultOf<F, A>>>(x);
  }
};

template <>
struct Functor<U1_> : FunctorDefaults<Functor<U1_>> {
  template <class F, class A>
  static U1<ResultOf<F, A>> fmap(F, const U1<A>&) {
    return {};
  }
};

template <>
struct Functor<Par1_> : FunctorDefaults<Functor<Par1_>> {
  template <class F, class A>
  static Par1<ResultOf<F, A>> fmap(F f, const Par1<A>& x) {
    return {f(x.unPar1)};
  }
};

template <class G>
struct Functor<Rec1_<G>> : FunctorDefaults<Functor<Rec1_<G>>> {
  template <class F, class A>
  static Rec1<G, ResultOf<F, A>> fmap(F f, const Rec1<G, A>& x) {
    return {Functor<G>::fmap(std::move(f), x.unRec1)};
  }
};

template <class I, class C>
struct Functor<K1_<I, C>> : FunctorDefaults<Functor<K1_<I, C>>> {
  template <class F, class A>
  static K1<I, C, ResultOf<F, A>> fmap(F, const K1<I, C, A>& x) {
    return {x.unK1};
  }
};

template <class I, class Meta, class G>
struct Functor<M1_<I, Meta, G>> : FunctorDefaults<Functor<M1_<I, Meta, G>>> {
  template <class F, class A>
  static M1<I, Meta, G, ResultOf<F, A>> fmap(F f, const M1<I, Meta, G, A>& x) {
    return {Functor<G>::fmap(std::move(f), x.unM1)};
  }
};

template <class G, class H>
struct Functor<Sum1_<G, H>> : FunctorDefaults<Functor<Sum1_<G, H>>> {
  template <class F, class A>
  static Sum1<G, H, ResultOf<F, A>> fmap(F f, const Sum1<G, H, A>& x) {
    if (x.isL1()) return L1(Functor<G>::fmap(std::move(f), x.fromL1()));
    return R1(Functor<H>::fmap(std::move(f), x.fromR1()));
  }
};

template <class G, class H>
struct Functor<Product1_<G, H>> : FunctorDefaults<Functor<Product1_<G, H>>> {
  template <class F, class A>
  static Product1<G, H, ResultOf<F, A>> fmap(F f, const Product1<G, H, A>& x) {
    return {Functor<G>::fmap(f, x.left), Functor<H>::fmap(f, x.right)};
  }
};

template <class G, class H>
struct Functor<Comp1_<G, H>> : FunctorDefaults<Functor<Comp1_<G, H>>> {
  template <class F, class A>
  static Comp1<G, H, ResultOf<F, A>> fmap(F f, const Comp1<G, H, A>& x) {
    return {Functor<G>::fmap([f](const auto& inner) { return Functor<H>::fmap(f, inner); }, x.unComp1)};
  }
};

}  // namespace platform
