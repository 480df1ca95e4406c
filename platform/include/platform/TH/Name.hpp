// Names of the compile-time syntax tree.
//
// A `Name` is a base text (the unqualified identifier or operator, e.g. "map", "+", "Just")
// together with a flavour that says how the name is bound:
//   NameS  a plain name, resolved where the code is spliced ("x");
//   NameQ  a name qualified by a module ("Data.List.map");
//   NameU  a fresh name made by `newName`, told apart by a unique number ("x_7");
//   NameL  a local name bound inside a quotation, with a unique number;
//   NameG  a global name: its name space, package and defining module, so it denotes one
//          entity wherever the code is spliced.
//
// Equality is the host's: same base text and same flavour (a user's operator "~" of one module
// is not the "~" of another). Ordering compares the flavours first (NameS < NameQ < NameU <
// NameL < NameG, then the flavours' fields in declaration order), then the base texts; fresh
// names therefore order by their unique numbers, i.e. by creation.
//
// Names are immutable and cheap to copy (one shared, reference-counted representation).
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/Maybe.hpp"

namespace platform::th {

enum class NameSpace : std::uint8_t {
  VarName,    // a value: variable, function or method
  DataName,   // a data constructor
  TcClsName,  // a type constructor or class
};
using enum NameSpace;

struct NameS {
  friend auto operator<=>(const NameS&, const NameS&) = default;
};
struct NameQ {
  std::string module;
  friend auto operator<=>(const NameQ&, const NameQ&) = default;
};
struct NameU {
  std::uint64_t unique;
  friend auto operator<=>(const NameU&, const NameU&) = default;
};
struct NameL {
  std::uint64_t unique;
  friend auto operator<=>(const NameL&, const NameL&) = default;
};
struct NameG {
  NameSpace space;
  std::string package;
  std::string module;
  friend auto operator<=>(const NameG&, const NameG&) = default;
};

// Alternatives in the host's order; the ordering of names relies on it.
using NameFlavour = std::variant<NameS, NameQ, NameU, NameL, NameG>;

class Name {
 public:
  Name(std::string base, NameFlavour flavour);

  // The base text: the identifier without module or unique number (the host's `nameBase`).
  const std::string& occName() const noexcept { return data_->occ; }
  const NameFlavour& flavour() const noexcept { return data_->flavour; }

  friend bool operator==(const Name& a, const Name& b) noexcept;
  friend std::strong_ordering operator<=>(const Name& a, const Name& b) noexcept;

 private:
  struct Data {
    std::string occ;
    NameFlavour flavour;
  };
  std::shared_ptr<const Data> data_;
};

// Makes a name from text: "M.N.x" (a dotted prefix of capitalised module components and a
// non-empty rest) is qualified by module "M.N"; any other text is a plain name.
Name mkName(const std::string& text);
Name mkNameS(const std::string& base);
Name mkNameQ(const std::string& module, const std::string& base);
Name mkNameU(const std::string& base, std::uint64_t unique);
Name mkNameL(const std::string& base, std::uint64_t unique);
Name mkNameG(NameSpace space, const std::string& package, const std::string& module, const std::string& base);
Name mkNameG_v(const std::string& package, const std::string& module, const std::string& base);
Name mkNameG_d(const std::string& package, const std::string& module, const std::string& base);
Name mkNameG_tc(const std::string& package, const std::string& module, const std::string& base);

// The base text, the module (qualified or global names), the package and the name space
// (global names only).
const std::string& nameBase(const Name& n) noexcept;
Maybe<std::string> nameModule(const Name& n);
Maybe<std::string> namePackage(const Name& n);
Maybe<NameSpace> nameSpace(const Name& n);

// How a name is to be shown: on its own, as something applied (operators in parentheses) or
// between operands (identifiers in backquotes).
enum class NameIs : std::uint8_t { Alone, Applied, Infix };
using enum NameIs;

// The host's text of a name: the base text, preceded by "M." for a qualified or global name,
// followed by "_u" for a fresh or local name with unique u. `showName` is `showNameP(Alone, n)`
// and is also the name's `show`.
std::string showNameP(NameIs context, const Name& n);
std::string showName(const Name& n);

// True for names whose base text is an operator (it starts with a symbol character, ':' included).
bool isOperatorName(const Name& n);

// Names of built-in syntax and of the platform's own constructors that lifted and generated code
// refers to. Tuples: "()" for arity 0, "Solo"/"MkSolo" for arity 1, "(,)", "(,,)", … otherwise;
// unboxed tuples "(##)", "(# #)", "(#,#)", …. They are global names of package "platform"
// (modules named after the platform's headers: "platform.Tuple", "platform.Maybe", …).
Name tupleTypeName(int arity);
Name tupleDataName(int arity);
Name unboxedTupleTypeName(int arity);
Name unboxedTupleDataName(int arity);
const Name& trueName();
const Name& falseName();
const Name& nothingName();
const Name& justName();
const Name& leftName();
const Name& rightName();

// True for the names of built-in syntax ("()", "(,)", "(#,#)", "[]"), which print without module.
bool isBuiltInSyntax(const Name& n);

}  // namespace platform::th
