// Generic data: descriptors of data types and constructors, and a visitor over a value's fields.
//
// A `DataType` describes a type to generic code: its name and how its values are built, as
// algebraic constructors (with their `Constr` descriptors, numbered from 1) or as primitive
// integral, floating, character or abstract values. A `Constr` describes one constructor: its
// name, field names, fixity, representation and the data type it belongs to. Descriptors are
// immutable and cheap to copy (they share one allocation per data type).
//
// `Data<T>` is the interface record. Slots, in order: `Typeable` (the superclass record),
// `gfoldl`, `gunfold`, `toConstr`, `dataTypeOf`, `dataCast1`, `dataCast2`, `gmapT`, `gmapQl`,
// `gmapQr`, `gmapQ`, `gmapQi`, `gmapM`, `gmapMp`, `gmapMo`. A record defines the first five and
// inherits the rest from `DataDefaults<Self, T>`, which derives them from `gfoldl`.
//
// The host's rank-2 arguments are generic callables, called once per field with the field's
// own static type, so a callable reaches the field's record as `Data<D>`:
//   gfoldl(k, z, x)    z(constructor) starts, then acc = k(acc, field) per field in order; the
//                      constructor takes its fields one at a time (see `curried`); the result has
//                      the type of z(x).
//   gunfold(k, z, c)   z(constructor of c) starts, then acc = k(acc, Proxy<D>{}) per field type D.
//   gmapT(f, x)        x with every field d replaced by f(d).
//   gmapQ(f, x)        the vector of f(d) over the fields; a query returns one type U for every
//                      field type, and U is taken from f applied to a T.
//   gmapQl(o, r, f, x), gmapQr(o, r, f, x), gmapQi(i, f, x): folds of the queries from the left,
//                      from the right, and the query of field i (from 0).
//   gmapM(f, x), gmapMp(f, x), gmapMo(f, x): f(d) returns a computation in a monad (the monad
//                      is the tag of f's result); gmapMp and gmapMo need a monad with
//                      `Alternative` failure and choice.
//   dataCast1<Tag, R>(f), dataCast2<Tag, R>(f): for T = t a (t a b), f taken at the last
//                      parameter(s), f(Proxy<A>{}) (f(Proxy<A>{}, Proxy<B>{})), as a present
//                      `Maybe<R>` when Tag applied to them is T; absent otherwise. C++ types
//                      are static, so the comparison of the representations is made by the
//                      compiler.
//
// The platform's own failures:
//   gmapQi of a field that does not exist: ErrorCall "fromJust: Nothing" with the call site
//     fromJust, called at platform/Data:369:51 in platform:platform.Data;
//   the index of a constructor of a non-algebraic type: "constrIndex: <type> is not an
//     algebraic data type"; likewise "dataTypeConstrs: …" for its constructor list;
//   `DataType::constr` of an index without a constructor: "indexConstr: <type> has no
//     constructor <i>";
//   gunfold of a primitive type with a foreign constructor: "gunfold: constructor <c> is not of
//     type <type>".
//
// Records here: the primitive types (Int, Word, Integer, Rational, double, float, char32_t), and
// every declared type (Declaration.hpp) that derives `Data`, which includes the platform's
// algebraic types (bool, Unit, Ordering, Maybe, Either, pairs, List, std::string as a list of
// characters, NonEmpty, Identity, Const, Proxy).
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Interfaces/Alternative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Proxy.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace platform {

// ---- Descriptors ----

enum class Fixity { Prefix, Infix };

struct AlgConstr {
  Int index;  // from 1
  friend bool operator==(const AlgConstr&, const AlgConstr&) = default;
};
struct IntConstr {
  Integer value;
  friend bool operator==(const IntConstr& a, const IntConstr& b) { return a.value == b.value; }
};
struct FloatConstr {
  Rational value;
  friend bool operator==(const FloatConstr& a, const FloatConstr& b) { return a.value == b.value; }
};
struct CharConstr {
  char32_t value;
  friend bool operator==(const CharConstr&, const CharConstr&) = default;
};
using ConstrRep = std::variant<AlgConstr, IntConstr, FloatConstr, CharConstr>;

// One constructor of an algebraic data type, as `DataType::algebraic` takes it.
struct ConstrSpec {
  std::string name;
  std::vector<std::string> fields;  // field names of a record constructor, else empty
  Fixity fixity = Fixity::Prefix;
};

class Constr;

class DataType {
 public:
  enum class Representation { Algebraic, Integral, Floating, Character, Abstract };

  // An algebraic type whose constructors are numbered from 1 in the given order.
  static DataType algebraic(std::string name, std::vector<ConstrSpec> constructors);
  static DataType integral(std::string name);
  static DataType floating(std::string name);
  static DataType character(std::string name);
  // A type whose values generic code cannot take apart.
  static DataType abstract(std::string name);

  const std::string& name() const noexcept;
  Representation representation() const noexcept;
  bool isAlgebraic() const noexcept { return representation() == Representation::Algebraic; }

  // The constructors of an algebraic type in order; raises for any other.
  std::vector<Constr> constructors() const;
  // The constructor of index i (from 1) of an algebraic type; raises when there is none.
  Constr constr(Int index) const;
  Int maxConstrIndex() const;

  // The constructor of one primitive value, named by its printed form; each raises unless the
  // type has that representation.
  Constr integralConstr(const Integer& value) const;
  Constr floatingConstr(double value) const;
  Constr floatingConstr(float value) const;
  Constr floatingConstr(const Rational& value) const;
  Constr characterConstr(char32_t value) const;
  // A constructor of an abstract type, which has no index; its fixity is computed when asked.
  Constr abstractConstr(std::string name, std::vector<std::string> fields, Lazy<Fixity> fixity) const;

  friend bool operator==(const DataType& a, const DataType& b) { return a.name() == b.name(); }

 private:
  friend class Constr;
  struct ConstrNode;
  struct Node;
  explicit DataType(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  Constr primitiveConstr(Representation expected, ConstrRep rep, std::string name) const;

  std::shared_ptr<const Node> node_;
};

class Constr {
 public:
  // The constructor's name (for a primitive value, its printed form).
  const std::string& name() const noexcept;
  const std::vector<std::string>& fields() const noexcept;
  Fixity fixity() const;
  // Raises for a constructor of an abstract type.
  const ConstrRep& rep() const;
  // The index (from 1) of an algebraic constructor; raises the constructor-index error for any
  // other.
  Int index() const;
  DataType dataType() const { return DataType(type_); }

  // Two descriptors are equal when they belong to data types of the same name and have the
  // same representation (abstract ones: the same name).
  friend bool operator==(const Constr& a, const Constr& b);

 private:
  friend class DataType;
  Constr(std::shared_ptr<const DataType::Node> type, std::shared_ptr<const DataType::ConstrNode> node)
      : type_(std::move(type)), node_(std::move(node)) {}

  std::shared_ptr<const DataType::Node> type_;
  std::shared_ptr<const DataType::ConstrNode> node_;
};

// ---- The interface ----

template <class T>
struct Data;

template <class T>
concept IsData = requires(const T& x) {
  { Data<T>::toConstr(x) } -> std::same_as<Constr>;
  { Data<T>::dataTypeOf(x) } -> std::convertible_to<const DataType&>;
};

template <IsData T>
Constr toConstr(const T& x) {
  return Data<T>::toConstr(x);
}

template <IsData T>
const DataType& dataTypeOf(const T& x) {
  return Data<T>::dataTypeOf(x);
}

namespace detail {

template <class Build, class Held, class Remaining>
class Curried;

template <class Build, class... Held, class Next, class... Rest>
class Curried<Build, TypeList<Held...>, TypeList<Next, Rest...>> {
 public:
  Curried(Build build, std::tuple<Held...> held) : build_(std::move(build)), held_(std::move(held)) {}

  // A curried constructor can be applied more than once (a monad of many results does so), so
  // applying a shared one copies the fields it holds; applying a temporary moves them.
  auto operator()(Next next) const& { return step(build_, held_, std::move(next)); }
  auto operator()(Next next) && { return step(std::move(build_), std::move(held_), std::move(next)); }

 private:
  static auto step(Build build, std::tuple<Held...> held, Next next) {
    if constexpr (sizeof...(Rest) == 0) {
      return std::apply([&](Held&... fields) { return build(std::move(fields)..., std::move(next)); }, held);
    } else {
      return Curried<Build, TypeList<Held..., Next>, TypeList<Rest...>>(
          std::move(build), std::tuple_cat(std::move(held), std::tuple<Next>(std::move(next))));
    }
  }

  Build build_;
  std::tuple<Held...> held_;
};

template <class T, class... Fields, class Build>
auto curriedOf(TypeList<Fields...>, Build build) {
  if constexpr (sizeof...(Fields) == 0) {
    return T(build());
  } else {
    return Curried<Build, TypeList<>, TypeList<Fields...>>(std::move(build), {});
  }
}

[[noreturn]] void raiseNoSuchField();

}  // namespace detail

// The constructor `build` taking its fields one at a time: `curried<A, B>(build)(a)(b)` is
// `build(a, b)`; with no fields it is the value `build()`.
template <class... Fields, class Build>
auto curried(Build build) {
  return detail::curriedOf<std::invoke_result_t<Build&, Fields...>>(TypeList<Fields...>{}, std::move(build));
}

// The cast `dataCast1` makes for a type T = t a: f taken at a, when Tag applied to a is T.
template <class Tag, class R, class T, class A, class F>
Maybe<R> gcast1(F&& f) {
  if constexpr (requires { typename Ap<Tag, A>; }) {
    if constexpr (std::is_same_v<Ap<Tag, A>, T>) return Maybe<R>(R(f(Proxy<A>{})));
  }
  return Nothing;
}

// The cast `dataCast2` makes for a type T = t a b: f taken at a and b, when Tag applied to them
// is T.
template <class Tag, class R, class T, class A, class B, class F>
Maybe<R> gcast2(F&& f) {
  if constexpr (requires { typename Ap<Tag, A, B>; }) {
    if constexpr (std::is_same_v<Ap<Tag, A, B>, T>) return Maybe<R>(R(f(Proxy<A>{}, Proxy<B>{})));
  }
  return Nothing;
}

// The type a query f gives: f applied to a value of T (a query works for every type).
template <class F, class T>
using QueryResult = std::decay_t<std::invoke_result_t<F&, const T&>>;

// The defaults of the interface, all derived from `Self::gfoldl`.
template <class Self, class T>
struct DataDefaults {
  template <class Tag, class R, class F>
  static Maybe<R> dataCast1(F&&) {
    return Nothing;
  }

  template <class Tag, class R, class F>
  static Maybe<R> dataCast2(F&&) {
    return Nothing;
  }

  template <class F>
  static T gmapT(F f, const T& x) {
    return Self::gfoldl([&f](auto build, const auto& field) { return std::move(build)(f(field)); },
                        [](auto constructor) { return constructor; }, x);
  }

  template <class O, class R, class F>
  static R gmapQl(O o, R r, F f, const T& x) {
    return Self::gfoldl([&o, &f](R acc, const auto& field) { return R(o(std::move(acc), f(field))); },
                        [&r](const auto&) { return r; }, x);
  }

  template <class O, class R, class F>
  static R gmapQr(O o, R r, F f, const T& x) {
    std::vector<QueryResult<F, T>> results = Self::gmapQ(f, x);
    for (auto result = results.rbegin(); result != results.rend(); ++result) r = R(o(std::move(*result), std::move(r)));
    return r;
  }

  template <class F>
  static std::vector<QueryResult<F, T>> gmapQ(F f, const T& x) {
    using Results = std::vector<QueryResult<F, T>>;
    return Self::gmapQl(
        [](Results acc, QueryResult<F, T> u) {
          acc.push_back(std::move(u));
          return acc;
        },
        Results{}, f, x);
  }

  template <class F>
  static QueryResult<F, T> gmapQi(Int i, F f, const T& x) {
    struct Search {
      Int position;
      Maybe<QueryResult<F, T>> found;
    };
    Search search = Self::gfoldl(
        [i, &f](Search acc, const auto& field) {
          if (acc.position == i) acc.found.emplace(f(field));
          ++acc.position;
          return acc;
        },
        [](const auto&) { return Search{0, Nothing}; }, x);
    if (!search.found) detail::raiseNoSuchField();
    return std::move(*search.found);
  }

  template <class F>
  static auto gmapM(F f, const T& x) {
    using M = TagOf<std::invoke_result_t<F&, const T&>>;
    return Self::gfoldl(
        [f](auto built, const auto& field) {
          using D = std::decay_t<decltype(field)>;
          return Monad<M>::bind(std::move(built), [f, field](const auto& build) {
            return Monad<M>::bind(f(field), [build](const D& changed) { return Monad<M>::return_(build(changed)); });
          });
        },
        [](auto constructor) { return Monad<M>::return_(std::move(constructor)); }, x);
  }

  template <class F>
  static auto gmapMp(F f, const T& x) {
    return transformSome<false>(std::move(f), x);
  }

  template <class F>
  static auto gmapMo(F f, const T& x) {
    return transformSome<true>(std::move(f), x);
  }

 private:
  // gmapMp and gmapMo: each field is offered f's result (marking the value changed) or itself
  // (keeping the mark); the end fails unless something changed. With `firstOnly`, a field met
  // once the value is changed is kept without asking f.
  template <bool firstOnly, class F>
  static auto transformSome(F f, const T& x) {
    using M = TagOf<std::invoke_result_t<F&, const T&>>;
    auto marked = Self::gfoldl(
        [f](auto built, const auto& field) {
          using D = std::decay_t<decltype(field)>;
          return Monad<M>::bind(std::move(built), [f, field](const auto& partial) {
            const auto& build = partial.first;
            const bool changed = partial.second;
            using Next = decltype(std::pair(build(field), true));
            if (firstOnly && changed) return Monad<M>::return_(Next(build(field), true));
            auto transformed = Monad<M>::bind(
                f(field), [build](const D& value) { return Monad<M>::return_(Next(build(value), true)); });
            return Alternative<M>::alt(std::move(transformed), Monad<M>::return_(Next(build(field), changed)));
          });
        },
        [](auto constructor) { return Monad<M>::return_(std::pair(std::move(constructor), false)); }, x);
    return Monad<M>::bind(std::move(marked), [](const std::pair<T, bool>& result) {
      return result.second ? Monad<M>::return_(result.first) : Alternative<M>::template empty<T>();
    });
  }
};

// ---- Declared types ----

namespace detail {

template <class Constructor>
ConstrSpec constrSpecOf(const Constructor& constructor) {
  ConstrSpec spec{std::string(constructor.name), {}, Fixity::Prefix};
  if (constructor.form == ConstructorForm::Infix) spec.fixity = Fixity::Infix;
  if (constructor.form == ConstructorForm::Record) {
    std::apply([&](const auto&... fields) { (spec.fields.emplace_back(fields.name), ...); }, constructor.fields);
  }
  return spec;
}

template <class T>
DataType declaredDataType() {
  using Declared = DeclaredType<T>;
  std::vector<ConstrSpec> specs;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (specs.push_back(constrSpecOf(Declared::template constructor<I>())), ...);
  }(std::make_index_sequence<Declared::constructorCount>{});
  return DataType::algebraic(std::string(Declared::type.module) + "." + std::string(Declared::type.name),
                             std::move(specs));
}

// fn(std::integral_constant<std::size_t, I>{}) for the runtime position i < Count.
template <std::size_t Count, class R, class Fn>
R atPosition(std::size_t i, Fn&& fn) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    std::optional<R> result;
    static_cast<void>(((i == I && (result.emplace(fn(std::integral_constant<std::size_t, I>{})), true)) || ...));
    return std::move(*result);
  }(std::make_index_sequence<Count>{});
}

template <class K, class Acc, class... Fields>
auto foldFields(K& k, Acc acc, TypeList<Fields...>) {
  if constexpr (sizeof...(Fields) == 0) {
    return acc;
  } else {
    return [&]<class First, class... Rest>(TypeList<First, Rest...>) {
      return foldFields(k, k(std::move(acc), Proxy<First>{}), TypeList<Rest...>{});
    }(TypeList<Fields...>{});
  }
}

template <class K, class Acc>
Acc foldValues(K&, Acc acc) {
  return acc;
}
template <class K, class Acc, class First, class... Rest>
auto foldValues(K& k, Acc acc, const First& first, const Rest&... rest) {
  return foldValues(k, k(std::move(acc), first), rest...);
}

}  // namespace detail

// The record of a declared type. `gunfold` of a type with one constructor does not look at the
// descriptor; with several, an index without a constructor builds the last one. `dataCast1`
// casts a type with one parameter, `dataCast2` one with two.
template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Data))
struct Data<T> : DataDefaults<Data<T>, T> {
  using Typeable = platform::Typeable<T>;

  template <class K, class Z>
  static auto gfoldl(K k, Z z, const T& x) -> decltype(z(std::declval<T>())) {
    using Result = decltype(z(std::declval<T>()));
    return Declared::match(x, [&](auto index, const auto&... fields) -> Result {
      return detail::foldValues(k, z(constructorFunction<index>()), fields...);
    });
  }

  template <class K, class Z>
  static auto gunfold(K k, Z z, const Constr& c) -> decltype(z(std::declval<T>())) {
    using Result = decltype(z(std::declval<T>()));
    constexpr std::size_t count = Declared::constructorCount;
    if constexpr (count == 1) {
      return unfold<0>(k, z);
    } else {
      const Int index = c.index();
      const std::size_t position = index >= 1 && index <= Int(count) ? std::size_t(index - 1) : count - 1;
      return detail::atPosition<count, Result>(position, [&](auto i) -> Result { return unfold<i>(k, z); });
    }
  }

  static Constr toConstr(const T& x) { return dataTypeOf(x).constr(Int(Declared::indexOf(x)) + 1); }

  static const DataType& dataTypeOf(const T&) {
    static const DataType type = detail::declaredDataType<T>();
    return type;
  }

  template <class Tag, class R, class F>
  static Maybe<R> dataCast1(F&& f) {
    if constexpr (Declared::parameterCount == 1) {
      return gcast1<Tag, R, T, typename detail::LastOf<DeclaredParameters<T>>::type>(f);
    } else {
      return Nothing;
    }
  }

  template <class Tag, class R, class F>
  static Maybe<R> dataCast2(F&& f) {
    if constexpr (Declared::parameterCount == 2) {
      return [&]<class A, class B>(TypeList<A, B>) { return gcast2<Tag, R, T, A, B>(f); }(DeclaredParameters<T>{});
    } else {
      return Nothing;
    }
  }

 private:
  using Declared = DeclaredType<T>;

  template <std::size_t I>
  static auto constructorFunction() {
    return detail::curriedOf<T>(typename Declared::template FieldTypes<I>{}, [](auto&&... fields) {
      return Declared::template build<I>(std::forward<decltype(fields)>(fields)...);
    });
  }

  template <std::size_t I, class K, class Z>
  static auto unfold(K& k, Z& z) {
    return detail::foldFields(k, z(constructorFunction<I>()), typename Declared::template FieldTypes<I>{});
  }
};

// ---- Primitive types ----

namespace detail {

// The value of a primitive constructor, or the gunfold error when it is foreign to `type`.
Integer integralOf(const Constr& c, const DataType& type);
Rational floatingOf(const Constr& c, const DataType& type);
char32_t characterOf(const Constr& c, const DataType& type);

const DataType& intDataType();
const DataType& wordDataType();
const DataType& integerDataType();
const DataType& rationalDataType();
const DataType& doubleDataType();
const DataType& floatDataType();
const DataType& charDataType();

// A value without fields: gfoldl gives z(x); gunfold builds `Self::fromConstr(c)`.
template <class Self, class T>
struct PrimitiveData : DataDefaults<Self, T> {
  using Typeable = platform::Typeable<T>;

  template <class K, class Z>
  static auto gfoldl(K, Z z, const T& x) -> decltype(z(x)) {
    return z(x);
  }

  template <class K, class Z>
  static auto gunfold(K, Z z, const Constr& c) -> decltype(z(std::declval<T>())) {
    return z(Self::fromConstr(c));
  }
};

}  // namespace detail

template <>
struct Data<Int> : detail::PrimitiveData<Data<Int>, Int> {
  static Constr toConstr(const Int& x) { return dataTypeOf(x).integralConstr(intToInteger(x)); }
  static const DataType& dataTypeOf(const Int&) { return detail::intDataType(); }
  static Int fromConstr(const Constr& c) { return integerToInt(detail::integralOf(c, detail::intDataType())); }
};

template <>
struct Data<Word> : detail::PrimitiveData<Data<Word>, Word> {
  static Constr toConstr(const Word& x) { return dataTypeOf(x).integralConstr(wordToInteger(x)); }
  static const DataType& dataTypeOf(const Word&) { return detail::wordDataType(); }
  static Word fromConstr(const Constr& c) { return integerToWord(detail::integralOf(c, detail::wordDataType())); }
};

template <>
struct Data<Integer> : detail::PrimitiveData<Data<Integer>, Integer> {
  static Constr toConstr(const Integer& x) { return dataTypeOf(x).integralConstr(x); }
  static const DataType& dataTypeOf(const Integer&) { return detail::integerDataType(); }
  static Integer fromConstr(const Constr& c) { return detail::integralOf(c, detail::integerDataType()); }
};

template <>
struct Data<Rational> : detail::PrimitiveData<Data<Rational>, Rational> {
  static Constr toConstr(const Rational& x) { return dataTypeOf(x).floatingConstr(x); }
  static const DataType& dataTypeOf(const Rational&) { return detail::rationalDataType(); }
  static Rational fromConstr(const Constr& c) { return detail::floatingOf(c, detail::rationalDataType()); }
};

template <>
struct Data<double> : detail::PrimitiveData<Data<double>, double> {
  static Constr toConstr(const double& x) { return dataTypeOf(x).floatingConstr(x); }
  static const DataType& dataTypeOf(const double&) { return detail::doubleDataType(); }
  static double fromConstr(const Constr& c) {
    return rationalToDouble(detail::floatingOf(c, detail::doubleDataType()));
  }
};

template <>
struct Data<float> : detail::PrimitiveData<Data<float>, float> {
  static Constr toConstr(const float& x) { return dataTypeOf(x).floatingConstr(x); }
  static const DataType& dataTypeOf(const float&) { return detail::floatDataType(); }
  static float fromConstr(const Constr& c) { return rationalToFloat(detail::floatingOf(c, detail::floatDataType())); }
};

template <>
struct Data<char32_t> : detail::PrimitiveData<Data<char32_t>, char32_t> {
  static Constr toConstr(const char32_t& x) { return dataTypeOf(x).characterConstr(x); }
  static const DataType& dataTypeOf(const char32_t&) { return detail::charDataType(); }
  static char32_t fromConstr(const Constr& c) { return detail::characterOf(c, detail::charDataType()); }
};

}  // namespace platform
