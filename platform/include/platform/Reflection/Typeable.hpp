// Run-time type representations.
//
// A `TyCon` names a type constructor (package, module, name) and carries its kind (see `Kind`)
// and the number of kind variables it is quantified over, so it says how many type arguments
// it takes; a data constructor used as a type is a `TyCon` named with an apostrophe ("'Fix",
// `promotedTyCon`). The kind is not part of the fingerprint; a `TypeRep` is a type constructor applied to the representations of
// some of its arguments, so `Maybe Int`, `HashMap Text` and the bare `Either` are all
// representations. Both carry a 128-bit fingerprint: two representations are equal exactly
// when their fingerprints are, which makes comparison O(1).
//
// Fingerprints are FNV-1a with 128-bit words (offset basis 0x6c62272e07bb014262b821756295c58d,
// prime 2^88 + 0x13b): a type constructor hashes the bytes of its package, module and name,
// each followed by a zero byte; an application hashes the constructor's fingerprint followed
// by its arguments' fingerprints, each as 16 big-endian bytes. The values are stable across
// runs and builds.
//
// `typeRep<T>()` gives the representation of a type, computed on first use and then shared.
// A type gets one by specialising `Typeable<T>` with `static TypeRep typeRep()`; declared types
// (platform/Reflection/Declaration.hpp) get one from their declaration. A type-constructor tag (Hkt.hpp)
// needs no specialisation: its representation is that of the applied type without the
// arguments the tag leaves open, so `typeRep<HashMap_<K>>()` is `HashMap K`.
//
// Printed forms follow the host: `Maybe Int`, `Either Int (Maybe Char)`, `[Int]`, `[Char]`,
// `(Int,Char)`, `()`, and partial applications as `(,) Int` or `[]`.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Reflection/Declaration.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Unit.hpp"

namespace platform {

struct Fingerprint {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(const Fingerprint&, const Fingerprint&) = default;
  friend constexpr auto operator<=>(const Fingerprint&, const Fingerprint&) = default;
};

// FNV-1a (128-bit) of some bytes.
Fingerprint fingerprintBytes(std::string_view bytes);

// The fingerprint of a sequence of fingerprints (each fed as 16 big-endian bytes).
Fingerprint fingerprintFingerprints(const std::vector<Fingerprint>& parts);

class TyCon;

// The kind of a type constructor: the type kind `Type`, an arrow `k1 -> k2`, a type constructor
// applied to kinds (`Fix f`), a kind variable, or a kind applied to a kind (`f a`, f a variable).
// Kind variables are numbered from 0 in the order the constructor quantifies them.
//
// Printed forms: "Type"; variable i as "k<i>" ("k0", "k1"); arrows right-associative, with an
// arrow on the left in parentheses ("(Type -> Type) -> Type"); applications by juxtaposition,
// an argument that is itself an application or arrow in parentheses ("k0 (Fix k0)").
class Kind {
 public:
  enum class Form : std::uint8_t { Type, Arrow, Constructor, Variable, Apply };

  static Kind type();
  static Kind arrow(Kind argument, Kind result);
  static Kind constructor(TyCon con, std::vector<Kind> arguments = {});
  static Kind variable(int index);
  static Kind apply(Kind function, Kind argument);

  Form form() const noexcept;
  // Arrow: argument and result; Apply: function and argument.
  const Kind& left() const noexcept;
  const Kind& right() const noexcept;
  // Constructor: the constructor and its arguments.
  const TyCon& tyCon() const noexcept;
  const std::vector<Kind>& arguments() const noexcept;
  // Variable: its number.
  int variableIndex() const noexcept;

  // The number of arrows along the result side: the type arguments the kind takes.
  int arity() const noexcept;

  void showsPrec(int precedence, std::string& out) const;
  std::string show() const;

  friend bool operator==(const Kind& a, const Kind& b) noexcept;

 private:
  struct Node;
  explicit Kind(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  std::shared_ptr<const Node> node_;
};

class TyCon {
 public:
  // A constructor of `arity` type arguments of kind Type: Type -> … -> Type.
  TyCon(std::string package, std::string module, std::string name, int arity);
  // A constructor of the given kind, quantified over `kindVariables` kind variables; its arity is
  // the kind's.
  TyCon(std::string package, std::string module, std::string name, Kind kind, int kindVariables = 0);

  const std::string& package() const noexcept { return node_->package; }
  const std::string& module() const noexcept { return node_->module; }
  const std::string& name() const noexcept { return node_->name; }
  // The number of type arguments the constructor takes.
  int arity() const noexcept { return node_->arity; }
  const Kind& kind() const noexcept { return node_->kind; }
  int kindVariables() const noexcept { return node_->kindVariables; }
  const Fingerprint& fingerprint() const noexcept { return node_->fingerprint; }

  friend bool operator==(const TyCon& a, const TyCon& b) noexcept { return a.fingerprint() == b.fingerprint(); }

 private:
  struct Node {
    std::string package;
    std::string module;
    std::string name;
    int arity;
    Kind kind;
    int kindVariables;
    Fingerprint fingerprint;
  };
  std::shared_ptr<const Node> node_;
};

// A data constructor used as a type: represented under its name with an apostrophe ("'Yield").
TyCon promotedTyCon(std::string package, std::string module, const std::string& constructor, Kind kind,
                    int kindVariables = 0);

class TypeRep {
 public:
  // `con` applied to `arguments`, which must not be more than it takes.
  explicit TypeRep(TyCon con, std::vector<TypeRep> arguments = {});

  const TyCon& tyCon() const noexcept { return node_->con; }
  const std::vector<TypeRep>& arguments() const noexcept { return node_->arguments; }
  const Fingerprint& fingerprint() const noexcept { return node_->fingerprint; }

  // The same constructor applied to all but the last `count` arguments: for `HashMap K V`,
  // `withoutLastArguments(1)` is `HashMap K` and `withoutLastArguments(2)` the bare `HashMap`.
  // Raises an error when the representation has fewer arguments.
  TypeRep withoutLastArguments(std::size_t count) const;

  // The host's printed form; parenthesised when applied and `precedence` exceeds 9.
  void showsPrec(int precedence, std::string& out) const;
  std::string show() const;

  friend bool operator==(const TypeRep& a, const TypeRep& b) noexcept { return a.fingerprint() == b.fingerprint(); }
  // An arbitrary but fixed total order (by fingerprint), for use as a key.
  friend std::strong_ordering operator<=>(const TypeRep& a, const TypeRep& b) noexcept {
    return a.fingerprint() <=> b.fingerprint();
  }

 private:
  struct Node {
    TyCon con;
    std::vector<TypeRep> arguments;
    Fingerprint fingerprint;
  };
  std::shared_ptr<const Node> node_;
};

// Specialise with `static TypeRep typeRep()`.
template <class T>
struct Typeable;

template <class T>
concept IsTypeable = requires {
  { Typeable<T>::typeRep() } -> std::same_as<TypeRep>;
};

// The representation of T, built once and shared.
template <class T>
  requires IsTypeable<T>
const TypeRep& typeRep() {
  static const TypeRep rep = Typeable<T>::typeRep();
  return rep;
}

template <class T>
  requires IsTypeable<T>
const TypeRep& typeOf(const T&) {
  return typeRep<T>();
}

// `con` applied to the representations of Args: the usual body of a specialisation, as in
//   template <class K, class V>
//   struct Typeable<HashMap<K, V>> {
//     static TypeRep typeRep() {
//       return applyTyCon<K, V>(TyCon("hashtrie", "Daru.VovoRuz.Ezurezez", "HashMap", 2));
//     }
//   };
template <class... Args>
TypeRep applyTyCon(const TyCon& con) {
  return TypeRep(con, std::vector<TypeRep>{typeRep<Args>()...});
}

namespace detail {

// A type constructor of the platform without arguments.
TypeRep primitiveTypeRep(std::string module, std::string name);

// Tags (Hkt.hpp) of one or two open arguments.
struct TagProbe {};
template <class Tag>
concept TagOfOne = requires { typename Tag::template apply<TagProbe>; };
template <class Tag>
concept TagOfTwo = requires { typename Tag::template apply<TagProbe, TagProbe>; };

std::string tupleName(std::size_t size);

}  // namespace detail

template <>
struct Typeable<Int> {
  static TypeRep typeRep() { return detail::primitiveTypeRep("platform.Int", "Int"); }
};
template <>
struct Typeable<Word> {
  static TypeRep typeRep() { return detail::primitiveTypeRep("platform.Int", "Word"); }
};
template <>
struct Typeable<Integer> {
  static TypeRep typeRep() { return detail::primitiveTypeRep("platform.Integer", "Integer"); }
};
template <>
struct Typeable<Rational> {
  static TypeRep typeRep() { return detail::primitiveTypeRep("platform.Integer", "Rational"); }
};
template <>
struct Typeable<double> {
  static TypeRep typeRep() { return detail::primitiveTypeRep("platform.Prim", "Double"); }
};
template <>
struct Typeable<float> {
  static TypeRep typeRep() { return detail::primitiveTypeRep("platform.Prim", "Float"); }
};
template <>
struct Typeable<char32_t> {
  static TypeRep typeRep() { return detail::primitiveTypeRep("platform.Prim", "Char"); }
};

// Tuples of three or more; pairs and the unit are declared types.
template <class A, class B, class C, class... Rest>
struct Typeable<std::tuple<A, B, C, Rest...>> {
  static TypeRep typeRep() {
    constexpr int size = 3 + static_cast<int>(sizeof...(Rest));
    return applyTyCon<A, B, C, Rest...>(TyCon("platform", "platform.Tuple", detail::tupleName(size), size));
  }
};

// A declared type: its declared constructor applied to its declared parameters.
template <class T>
  requires(IsDeclared<T> && derives<T>(Instance::Typeable))
struct Typeable<T> {
  static TypeRep typeRep() { return apply(DeclaredParameters<T>{}); }

 private:
  template <class... Parameters>
  static TypeRep apply(TypeList<Parameters...>) {
    constexpr TypeName type = Declaration<T>::type;
    return applyTyCon<Parameters...>(TyCon(std::string(type.package), std::string(type.module),
                                           std::string(type.name), static_cast<int>(sizeof...(Parameters))));
  }
};

// A tag: the applied type without the arguments the tag leaves open.
template <class Tag>
  requires(detail::TagOfOne<Tag> && IsTypeable<Ap<Tag, Unit>>)
struct Typeable<Tag> {
  static TypeRep typeRep() { return platform::typeRep<Ap<Tag, Unit>>().withoutLastArguments(1); }
};
template <class Tag>
  requires(detail::TagOfTwo<Tag> && IsTypeable<Ap<Tag, Unit, Unit>>)
struct Typeable<Tag> {
  static TypeRep typeRep() { return platform::typeRep<Ap<Tag, Unit, Unit>>().withoutLastArguments(2); }
};

}  // namespace platform
