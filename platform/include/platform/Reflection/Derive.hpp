// Instances that follow from a declared type's constructors and fields.
//
// Include this header to give a type declared with `Declaration<T>` (platform/Reflection/Declaration.hpp)
// every instance its declaration asks for (`instances`, all by default): equality, ordering,
// printing, reading, hashing and deep evaluation here, and the type representation, generic data
// and generic representation of Typeable.hpp, Data.hpp and Generic.hpp. Each behaves as the host
// derives it:
//
// - Eq: equal constructors and equal fields, compared in order until the first unequal pair.
//   A type that defines `operator==` keeps that as its equality (its automatic record).
// - Ord: constructors in declared order; within one, the fields lexicographically. A type
//   that defines `operator<=>` keeps that as its ordering.
// - Show: a constructor without fields is its name; a prefix constructor its name and each field
//   at precedence 11, parenthesised above precedence 10; a record "C {f = x, g = y}" with the
//   fields at precedence 0, parenthesised from precedence 11; an infix constructor of precedence
//   p "x :& y" with both fields at p + 1, parenthesised above p. Operator names stand in
//   parentheses in prefix position, other names in backquotes in infix position.
// - Read: the same forms, each constructor an alternative, the whole in any number of
//   parentheses; a prefix constructor with fields fails unparenthesised above precedence 10, a
//   record above 11, an infix one above its own precedence.
// - Hashable: `hashWithSalt(salt, x)` folds the salt through x's fields in order
//   (s = hashWithSalt(s, field)); a type with several constructors first folds in the
//   constructor's 0-based position as an Int, and a type with one constructor and no fields
//   folds in the Int 0.
// - NFData: `rnf` forces the fields in order.
// Equality, ordering, printing, hashing and deep evaluation take each value they walk into
// through `withStackRoom` (DeepRecursion.hpp), as the readers take each level of nesting, so
// recursive types are walked however deep they nest.
// Compile-time lifting is derived in DeriveLift.hpp, so that only code that lifts compiles the
// syntax tree.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Ordering.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace platform {

namespace detail {

// An operator name (":&", "+++") as opposed to an identifier ("Just", "runFix").
bool isOperatorName(std::string_view name) noexcept;

// The name in prefix position: operators in parentheses.
void showPrefixName(std::string_view name, std::string& out);
// The name in infix position: identifiers in backquotes.
void showInfixName(std::string_view name, std::string& out);

ReadPrec<Unit> expectPrefixName(std::string_view name);
ReadPrec<Unit> expectInfixName(std::string_view name);

// Constructor I of T with its fields, as the host prints it.
template <class T, std::size_t I, class... Fields>
void showConstructor(int d, std::string& out, const Fields&... fields) {
  constexpr const auto& constructor = DeclaredType<T>::template constructor<I>();
  if constexpr (sizeof...(Fields) == 0) {
    showPrefixName(constructor.name, out);
  } else if constexpr (constructor.form == ConstructorForm::Infix) {
    constexpr int p = constructor.precedence;
    showParen(d > p, out, [&] {
      const auto& [left, right] = std::tie(fields...);
      showsPrec(p + 1, left, out);
      out.push_back(' ');
      showInfixName(constructor.name, out);
      out.push_back(' ');
      showsPrec(p + 1, right, out);
    });
  } else if constexpr (constructor.form == ConstructorForm::Record) {
    showParen(d >= 11, out, [&] {
      showPrefixName(constructor.name, out);
      out.append(" {");
      std::apply(
          [&](const auto&... declared) {
            std::size_t position = 0;
            auto showField = [&](std::string_view name, const auto& value) {
              if (position++ > 0) out.append(", ");
              showPrefixName(name, out);
              out.append(" = ");
              showsPrec(0, value, out);
            };
            (showField(declared.name, fields), ...);
          },
          constructor.fields);
      out.push_back('}');
    });
  } else {
    showParen(d > 10, out, [&] {
      showPrefixName(constructor.name, out);
      ((out.push_back(' '), showsPrec(11, fields, out)), ...);
    });
  }
}

// The parsers in turn, their values collected in a tuple.
template <class First>
ReadPrec<std::tuple<First>> readFieldSequence(ReadPrec<First> only) {
  return only.map([](First x) { return std::tuple<First>(std::move(x)); });
}
template <class First, class Second, class... Rest>
ReadPrec<std::tuple<First, Second, Rest...>> readFieldSequence(ReadPrec<First> first, ReadPrec<Second> second,
                                                        ReadPrec<Rest>... rest) {
  ReadPrec<std::tuple<Second, Rest...>> others = readFieldSequence(std::move(second), std::move(rest)...);
  return first.bind([others](const First& x) {
    return others.map(
        [x](std::tuple<Second, Rest...> xs) { return std::tuple_cat(std::tuple<First>(x), std::move(xs)); });
  });
}

template <class T>
struct DerivedRead {
  using Declared = DeclaredType<T>;

  static ReadPrec<T> readPrec() {
    if constexpr (Declared::constructorCount == 1) {
      return parens(readConstructor<0>());
    } else {
      return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return parens(alt(readConstructor<I>()...));
      }(std::make_index_sequence<Declared::constructorCount>{});
    }
  }

 private:
  template <std::size_t I>
  static ReadPrec<T> readConstructor() {
    constexpr const auto& constructor = Declared::template constructor<I>();
    if constexpr (Declared::template fieldCount<I> == 0) {
      return expectPrefixName(constructor.name).map([](Unit) { return Declared::template build<I>(); });
    } else {
      return [&]<std::size_t... J>(std::index_sequence<J...>) {
        if constexpr (constructor.form == ConstructorForm::Infix) {
          ReadPrec<FieldType<I, 1>> right =
              expectInfixName(constructor.name).then(readp::step(readPrecOf<FieldType<I, 1>>()));
          return readp::prec(constructor.precedence,
                             readFieldSequence(readp::step(readPrecOf<FieldType<I, 0>>()), std::move(right)))
              .map(builder<I>());
        } else if constexpr (constructor.form == ConstructorForm::Record) {
          ReadPrec<Unit> open = expectPrefixName(constructor.name).then(expectP(Lexeme::punc("{")));
          ReadPrec<Unit> close = expectP(Lexeme::punc("}"));
          auto fields = open.then(readFieldSequence(readRecordField<I, J>()...));
          return readp::prec(11, fields.bind([close](const auto& values) {
            return close.map([values](Unit) { return builder<I>()(values); });
          }));
        } else {
          auto fields = readFieldSequence(readp::step(readPrecOf<FieldType<I, J>>())...);
          return readp::prec(10, expectPrefixName(constructor.name).then(std::move(fields))).map(builder<I>());
        }
      }(std::make_index_sequence<Declared::template fieldCount<I>>{});
    }
  }

  template <std::size_t I, std::size_t J>
  using FieldType = typename Declared::template FieldType<I, J>;

  // "name = x", preceded by a comma after the first field.
  template <std::size_t I, std::size_t J>
  static ReadPrec<FieldType<I, J>> readRecordField() {
    const std::string_view name = std::get<J>(Declared::template constructor<I>().fields).name;
    ReadPrec<FieldType<I, J>> value =
        expectPrefixName(name).then(expectP(Lexeme::punc("="))).then(readp::reset(readPrecOf<FieldType<I, J>>()));
    if constexpr (J == 0) {
      return value;
    } else {
      return expectP(Lexeme::punc(",")).then(std::move(value));
    }
  }

  // Builds constructor I from a tuple of its fields.
  template <std::size_t I>
  static auto builder() {
    return [](auto fields) {
      return std::apply([](auto&... field) { return Declared::template build<I>(std::move(field)...); }, fields);
    };
  }
};

}  // namespace detail

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Eq) && !std::equality_comparable<T>)
struct Eq<T> : EqDefaults<Eq<T>, T> {
  static bool eq(const T& a, const T& b) {
    using Declared = DeclaredType<T>;
    return withStackRoom([&] {
      return Declared::match(a, [&b](auto index, const auto&... left) {
        if (Declared::indexOf(b) != index) return false;
        return Declared::template withFields<index>(
            b, [&](const auto&... right) { return (platform::eq(left, right) && ...); });
      });
    });
  }
};

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Ord) && !std::three_way_comparable<T>)
struct Ord<T> : OrdDefaults<Ord<T>, T> {
  static Ordering compare(const T& a, const T& b) {
    using Declared = DeclaredType<T>;
    const std::size_t first = Declared::indexOf(a);
    const std::size_t second = Declared::indexOf(b);
    if (first != second) return first < second ? Ordering::LT : Ordering::GT;
    return withStackRoom([&] {
      return Declared::match(a, [&b](auto index, const auto&... left) {
        return Declared::template withFields<index>(b, [&](const auto&... right) {
          Ordering order = Ordering::EQ;
          [[maybe_unused]] auto compareField = [&order](const auto& l, const auto& r) {
            if (order == Ordering::EQ) order = platform::compare(l, r);
          };
          (compareField(left, right), ...);
          return order;
        });
      });
    });
  }
};

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Show))
struct Show<T> : ShowDefaults<Show<T>, T> {
  static void showsPrec(int d, const T& x, std::string& out) {
    withStackRoom([&] {
      DeclaredType<T>::match(x, [&](auto index, const auto&... fields) {
        detail::showConstructor<T, index>(d, out, fields...);
      });
    });
  }
};

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Read))
struct Read<T> : ReadDefaults<Read<T>, T> {
  static ReadPrec<T> readPrec() { return detail::DerivedRead<T>::readPrec(); }
};

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Hashable))
struct Hashable<T> : HashableDefaults<Hashable<T>, T> {
  static Int hashWithSalt(Int salt, const T& x) {
    using Declared = DeclaredType<T>;
    return withStackRoom([&] {
      return Declared::match(x, [salt](auto index, const auto&... fields) {
        Int s = salt;
        if constexpr (Declared::constructorCount > 1 || sizeof...(fields) == 0) s = platform::hashWithSalt(s, Int(index));
        ((s = platform::hashWithSalt(s, fields)), ...);
        return s;
      });
    });
  }
};

template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::NFData) && !detail::NormalForm<T>)
struct NFData<T> {
  static void rnf(const T& x) {
    withStackRoom([&] { DeclaredType<T>::match(x, [](auto, const auto&... fields) { (platform::rnf(fields), ...); }); });
  }
};

}  // namespace platform
