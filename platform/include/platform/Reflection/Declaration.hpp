// Declaring an algebraic data type once.
//
// A type states its constructors and their fields by specialising `Declaration<T>`; the
// reflection headers (Typeable.hpp, Data.hpp, Generic.hpp), Derive.hpp (equality, ordering,
// printing, reading, hashing, deep evaluation) and DeriveLift.hpp (compile-time lifting) derive
// their instances from that one statement.
//
//   struct Point { Int x; Int y; };
//   template <>
//   struct platform::Declaration<Point> {
//     static constexpr TypeName type{"demo", "Demo.Geometry", "Point"};
//     static constexpr auto constructors =
//         std::tuple{record<Point>("Point", field("x", &Point::x), field("y", &Point::y))};
//   };
//
// Members of a declaration:
//   type          required: the package, module and name of the type;
//   constructors  required: a tuple of constructor declarations in declared order (at least one);
//   Parameters    the type's parameters in order, as a `TypeList` (default: none);
//   cases         for a sum kept as a `std::variant` of one struct per constructor: a pointer to
//                 that member, or a function from `const T&` to it;
//   instances     the instances to derive (default: `allInstances`);
//   newtype       true for a one-field wrapper that shares its field's representation.
//
// Constructor declarations, where `Alt` is the struct that holds the constructor's fields (T
// itself, or one alternative of T's cases) and a getter is a pointer to a data member of Alt
// or a function from `const Alt&` to the field's value:
//   prefix<Alt>(name, getters...)                           `C x y`
//   record<Alt>(name, field(fieldName, getter)...)          `C {f = x, g = y}`
//   infix<Alt>(name, associativity, precedence, getter, getter)   `x :& y`
//   constant(name, value)                                   a constructor without fields that is
//                                                           one value of T (an enumerator)
// When T is neither one struct nor a variant of structs, `.when(predicate)` tells which values
// of T the constructor matches and `.builtBy(function)` builds one from its fields; the getters
// then take `const T&`. Without `builtBy`, a constructor is built by aggregate initialisation
// of Alt from its fields in order (so the getters must be all of Alt's data members, in order).
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Ordering.hpp"
#include "platform/Proxy.hpp"
#include "platform/Unit.hpp"
#include "platform/Text/Utf8.hpp"

namespace platform {

template <class... Ts>
struct TypeList {};

struct TypeName {
  std::string_view package;
  std::string_view module;
  std::string_view name;
};

// The declaration of T; see the top of this header.
template <class T>
struct Declaration;

enum class Associativity { Left, Right, None };

enum class ConstructorForm { Prefix, Record, Infix };

// The instances a declaration derives, as a set of flags.
enum class Instance : unsigned {
  Eq = 1u << 0,
  Ord = 1u << 1,
  Show = 1u << 2,
  Read = 1u << 3,
  Hashable = 1u << 4,
  NFData = 1u << 5,
  Typeable = 1u << 6,
  Data = 1u << 7,
  Generic = 1u << 8,
  Generic1 = 1u << 9,
  Lift = 1u << 10,
};

constexpr Instance operator|(Instance a, Instance b) noexcept {
  return static_cast<Instance>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

inline constexpr Instance reflectionInstances =
    Instance::Typeable | Instance::Data | Instance::Generic | Instance::Generic1;
inline constexpr Instance allInstances = Instance::Eq | Instance::Ord | Instance::Show | Instance::Read |
                                         Instance::Hashable | Instance::NFData | reflectionInstances |
                                         Instance::Lift;

template <class T>
concept IsDeclared = requires {
  { Declaration<T>::type } -> std::convertible_to<TypeName>;
  Declaration<T>::constructors;
};

template <class T>
constexpr bool derives(Instance which) {
  if constexpr (requires { Declaration<T>::instances; }) {
    return (static_cast<unsigned>(Declaration<T>::instances) & static_cast<unsigned>(which)) != 0;
  } else {
    return true;
  }
}

// ---- Constructor declarations ----

template <class Get>
struct FieldDeclaration {
  std::string_view name;  // empty for a positional field
  Get get;
};

template <class Get>
constexpr FieldDeclaration<Get> field(std::string_view name, Get get) {
  return {name, get};
}

namespace detail {

// The default view: T itself, or its alternative Alt among the cases.
struct ViewByLayout {};
// The default builder: aggregate initialisation of Alt.
struct BuildByLayout {};

template <class Predicate>
struct ViewWhen {
  Predicate predicate;
};

template <class T>
struct EqualTo {
  T value;
  constexpr bool operator()(const T& x) const { return x == value; }
};

template <class T>
struct ValueOf {
  T value;
  constexpr T operator()() const { return value; }
};

}  // namespace detail

template <class Alt, class View, class Build, class... Gets>
struct ConstructorDeclaration {
  using Alternative = Alt;

  std::string_view name;
  ConstructorForm form;
  Associativity associativity;
  int precedence;
  View view;
  Build build;
  std::tuple<FieldDeclaration<Gets>...> fields;

  static constexpr std::size_t fieldCount = sizeof...(Gets);

  // Matches the values of Alt for which `predicate(value)` holds.
  template <class Predicate>
  constexpr auto when(Predicate predicate) const {
    return ConstructorDeclaration<Alt, detail::ViewWhen<Predicate>, Build, Gets...>{
        name, form, associativity, precedence, {predicate}, build, fields};
  }

  // Builds a value from the fields in order with `builder(fields...)`.
  template <class Builder>
  constexpr auto builtBy(Builder builder) const {
    return ConstructorDeclaration<Alt, View, Builder, Gets...>{
        name, form, associativity, precedence, view, builder, fields};
  }
};

template <class Alt, class... Gets>
constexpr auto prefix(std::string_view name, Gets... gets) {
  return ConstructorDeclaration<Alt, detail::ViewByLayout, detail::BuildByLayout, Gets...>{
      name, ConstructorForm::Prefix, Associativity::Left, 9, {}, {}, {FieldDeclaration<Gets>{"", gets}...}};
}

template <class Alt, class... Gets>
constexpr auto record(std::string_view name, FieldDeclaration<Gets>... fields) {
  return ConstructorDeclaration<Alt, detail::ViewByLayout, detail::BuildByLayout, Gets...>{
      name, ConstructorForm::Record, Associativity::Left, 9, {}, {}, {fields...}};
}

template <class Alt, class Left, class Right>
constexpr auto infix(std::string_view name, Associativity associativity, int precedence, Left left, Right right) {
  return ConstructorDeclaration<Alt, detail::ViewByLayout, detail::BuildByLayout, Left, Right>{
      name, ConstructorForm::Infix, associativity, precedence, {}, {}, {{"", left}, {"", right}}};
}

template <class T>
constexpr auto constant(std::string_view name, T value) {
  return prefix<T>(name).when(detail::EqualTo<T>{value}).builtBy(detail::ValueOf<T>{value});
}

// ---- Reading a declaration ----

namespace detail {

template <class T>
struct ParametersOf {
  using type = TypeList<>;
};
template <class T>
  requires requires { typename Declaration<T>::Parameters; }
struct ParametersOf<T> {
  using type = typename Declaration<T>::Parameters;
};

template <class Types>
struct LastOf;
template <class Only>
struct LastOf<TypeList<Only>> {
  using type = Only;
};
template <class First, class Second, class... Rest>
struct LastOf<TypeList<First, Second, Rest...>> : LastOf<TypeList<Second, Rest...>> {};

template <class Types>
struct SizeOf;
template <class... Ts>
struct SizeOf<TypeList<Ts...>> : std::integral_constant<std::size_t, sizeof...(Ts)> {};

template <class Declared, std::size_t I, class Positions>
struct FieldTypesOf;
template <class Declared, std::size_t I, std::size_t... J>
struct FieldTypesOf<Declared, I, std::index_sequence<J...>> {
  using type = TypeList<typename Declared::template FieldType<I, J>...>;
};

[[noreturn]] void raiseNoConstructorMatches(std::string_view typeName);

}  // namespace detail

template <class T>
using DeclaredParameters = typename detail::ParametersOf<T>::type;

// Everything the derivations read from `Declaration<T>`.
template <class T>
  requires IsDeclared<T>
struct DeclaredType {
  using Constructors = std::remove_cvref_t<decltype(Declaration<T>::constructors)>;
  static constexpr std::size_t constructorCount = std::tuple_size_v<Constructors>;
  static_assert(constructorCount > 0, "a declaration lists at least one constructor");

  static constexpr TypeName type = Declaration<T>::type;
  static constexpr std::size_t parameterCount = detail::SizeOf<DeclaredParameters<T>>::value;

  static constexpr bool isNewtype() {
    if constexpr (requires { Declaration<T>::newtype; }) {
      return Declaration<T>::newtype;
    } else {
      return false;
    }
  }

  template <std::size_t I>
  static constexpr const auto& constructor() {
    return std::get<I>(Declaration<T>::constructors);
  }

  template <std::size_t I>
  using Constructor = std::tuple_element_t<I, Constructors>;

  template <std::size_t I>
  using Alternative = typename Constructor<I>::Alternative;

  template <std::size_t I, std::size_t J>
  using FieldType = std::remove_cvref_t<std::invoke_result_t<
      decltype(std::get<J>(std::declval<const Constructor<I>&>().fields).get) const&, const Alternative<I>&>>;

  template <std::size_t I>
  static constexpr std::size_t fieldCount = Constructor<I>::fieldCount;

  // The fields' types of constructor I, as `TypeList<F...>`.
  template <std::size_t I>
  using FieldTypes = typename detail::FieldTypesOf<DeclaredType, I, std::make_index_sequence<fieldCount<I>>>::type;

  // The alternative holding x's fields when x is made by constructor I, else null.
  template <std::size_t I>
  static const Alternative<I>* view(const T& x) {
    using View = decltype(constructor<I>().view);
    if constexpr (std::is_same_v<View, detail::ViewByLayout>) {
      if constexpr (std::is_same_v<Alternative<I>, T>) {
        return &x;
      } else {
        return std::get_if<Alternative<I>>(&std::invoke(Declaration<T>::cases, x));
      }
    } else {
      static_assert(std::is_same_v<Alternative<I>, T>, "a constructor viewed by `when` has its fields in T itself");
      return constructor<I>().view.predicate(x) ? &x : nullptr;
    }
  }

  // The 0-based position of x's constructor.
  static std::size_t indexOf(const T& x) {
    return match(x, [](auto index, const auto&...) { return static_cast<std::size_t>(index); });
  }

  // `fn(index, fields...)` for x's constructor: index is a std::integral_constant holding its
  // 0-based position, the fields are its field values in order.
  template <class Fn>
  static decltype(auto) match(const T& x, Fn&& fn) {
    return matchFrom<0>(x, fn);
  }

  // `fn(fields...)` for x, which is made by constructor I.
  template <std::size_t I, class Fn>
  static decltype(auto) withFields(const T& x, Fn&& fn) {
    const Alternative<I>* alternative = view<I>(x);
    if (alternative == nullptr) detail::raiseNoConstructorMatches(type.name);
    return applyFields<I>(*alternative, fn);
  }

  // The value made by constructor I from its fields.
  template <std::size_t I, class... Fields>
  static T build(Fields&&... fields) {
    using Build = decltype(constructor<I>().build);
    if constexpr (std::is_same_v<Build, detail::BuildByLayout>) {
      static_assert(gettersAreMembers<I>(), "a constructor whose getters are functions is built with `builtBy`");
      Alternative<I> alternative{std::forward<Fields>(fields)...};
      if constexpr (std::is_same_v<Alternative<I>, T>) {
        return alternative;
      } else {
        using Cases = std::remove_cvref_t<std::invoke_result_t<decltype(Declaration<T>::cases), const T&>>;
        return T{Cases(std::move(alternative))};
      }
    } else {
      return T(std::invoke(constructor<I>().build, std::forward<Fields>(fields)...));
    }
  }

 private:
  template <std::size_t I>
  static constexpr bool gettersAreMembers() {
    return std::apply(
        [](const auto&... fields) { return (std::is_member_object_pointer_v<decltype(fields.get)> && ...); },
        constructor<I>().fields);
  }

  template <std::size_t I, class Fn>
  static decltype(auto) matchFrom(const T& x, Fn& fn) {
    if constexpr (I + 1 == constructorCount) {
      return withFields<I>(x, [&fn](const auto&... fields) -> decltype(auto) {
        return fn(std::integral_constant<std::size_t, I>{}, fields...);
      });
    } else {
      if (const Alternative<I>* alternative = view<I>(x)) {
        return applyFields<I>(*alternative, [&fn](const auto&... fields) -> decltype(auto) {
          return fn(std::integral_constant<std::size_t, I>{}, fields...);
        });
      }
      return matchFrom<I + 1>(x, fn);
    }
  }

  template <std::size_t I, class Fn>
  static decltype(auto) applyFields(const Alternative<I>& alternative, Fn&& fn) {
    return std::apply(
        [&](const auto&... fields) -> decltype(auto) { return fn(std::invoke(fields.get, alternative)...); },
        constructor<I>().fields);
  }
};

// ---- Declarations of the platform's algebraic types ----
//
// They derive only the reflection instances: equality, printing and the rest of the platform's
// types are written by hand in their own headers.

namespace detail {

// The text with the UTF-8 form of `c` put in front.
std::string consCodePoint(char32_t c, std::string_view rest);

}  // namespace detail

template <>
struct Declaration<bool> {
  static constexpr TypeName type{"platform", "platform.Prim", "Bool"};
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{constant("False", false), constant("True", true)};
};

template <>
struct Declaration<Unit> {
  static constexpr TypeName type{"platform", "platform.Unit", "()"};
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{constant("()", unit)};
};

template <>
struct Declaration<Ordering> {
  static constexpr TypeName type{"platform", "platform.Ordering", "Ordering"};
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors =
      std::tuple{constant("LT", Ordering::LT), constant("EQ", Ordering::EQ), constant("GT", Ordering::GT)};
};

template <class A>
struct Declaration<Maybe<A>> {
  static constexpr TypeName type{"platform", "platform.Maybe", "Maybe"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{
      prefix<Maybe<A>>("Nothing").when([](const Maybe<A>& m) { return !m; }).builtBy([] { return Maybe<A>(); }),
      prefix<Maybe<A>>("Just", [](const Maybe<A>& m) -> const A& { return *m; })
          .when([](const Maybe<A>& m) { return m.has_value(); })
          .builtBy([](A a) { return Maybe<A>(std::move(a)); }),
  };
};

template <class L, class R>
struct Declaration<Either<L, R>> {
  static constexpr TypeName type{"platform", "platform.Either", "Either"};
  using Parameters = TypeList<L, R>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{
      prefix<Either<L, R>>("Left", [](const Either<L, R>& e) -> const L& { return e.fromLeft(); })
          .when([](const Either<L, R>& e) { return e.isLeft(); })
          .builtBy([](L l) { return Either<L, R>::left(std::move(l)); }),
      prefix<Either<L, R>>("Right", [](const Either<L, R>& e) -> const R& { return e.fromRight(); })
          .when([](const Either<L, R>& e) { return e.isRight(); })
          .builtBy([](R r) { return Either<L, R>::right(std::move(r)); }),
  };
};

template <class A, class B>
struct Declaration<std::pair<A, B>> {
  static constexpr TypeName type{"platform", "platform.Tuple", "(,)"};
  using Parameters = TypeList<A, B>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors =
      std::tuple{prefix<std::pair<A, B>>("(,)", &std::pair<A, B>::first, &std::pair<A, B>::second)};
};

template <class A>
struct Declaration<List<A>> {
  static constexpr TypeName type{"platform", "platform.List", "[]"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{
      prefix<List<A>>("[]").when([](const List<A>& xs) { return xs.null(); }).builtBy([] { return List<A>(); }),
      infix<List<A>>(
          ":", Associativity::Right, 5, [](const List<A>& xs) -> const A& { return xs.head(); },
          [](const List<A>& xs) -> const List<A>& { return xs.tail(); })
          .when([](const List<A>& xs) { return !xs.null(); })
          .builtBy([](A x, List<A> xs) { return List<A>::cons(std::move(x), std::move(xs)); }),
  };
};

// The host's String is a list of characters; the C++ one holds them as UTF-8.
template <>
struct Declaration<std::string> {
  static constexpr TypeName type{"platform", "platform.List", "[]"};
  using Parameters = TypeList<char32_t>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{
      prefix<std::string>("[]").when([](const std::string& s) { return s.empty(); }).builtBy([] {
        return std::string();
      }),
      infix<std::string>(
          ":", Associativity::Right, 5, [](const std::string& s) { return decodeUtf8(s).value; },
          [](const std::string& s) { return s.substr(decodeUtf8(s).length); })
          .when([](const std::string& s) { return !s.empty(); })
          .builtBy([](char32_t c, const std::string& rest) { return detail::consCodePoint(c, rest); }),
  };
};

template <class A>
struct Declaration<NonEmpty<A>> {
  static constexpr TypeName type{"platform", "platform.NonEmpty", "NonEmpty"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{
      infix<NonEmpty<A>>(":|", Associativity::Right, 5, &NonEmpty<A>::head, &NonEmpty<A>::tail)};
};

template <class A>
struct Declaration<Identity<A>> {
  static constexpr TypeName type{"platform", "platform.Identity", "Identity"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{record<Identity<A>>("Identity", field("runIdentity", &Identity<A>::runIdentity))};
};

template <class A, class B>
struct Declaration<Const<A, B>> {
  static constexpr TypeName type{"platform", "platform.Const", "Const"};
  using Parameters = TypeList<A, B>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{record<Const<A, B>>("Const", field("getConst", &Const<A, B>::getConst))};
};

template <class T>
struct Declaration<Proxy<T>> {
  static constexpr TypeName type{"platform", "platform.Proxy", "Proxy"};
  using Parameters = TypeList<T>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{prefix<Proxy<T>>("Proxy")};
};

}  // namespace platform
