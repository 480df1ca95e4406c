/*
 * Creates, parses, compares and prints names. A Name holds an immutable shared block with its base
 * text and a flavour, and the flavour decides which module, package or name space can be reported
 * and how the name is printed. The mkName family picks the flavour, with mkName working it out
 * from dotted text. The tuple and constructor helpers at the end produce fixed global names
 * through mkNameG_d and mkNameG_tc.
 */
#include "platform/TH/Name.hpp"

#include <cctype>

#include "platform/Error.hpp"

namespace platform::th {

namespace {

const char* const platformPackage = "platform";

// Needs an upper-case first letter, then letters, digits, underscores or quotes. The casts to
// unsigned char matter because the cctype functions are undefined for negative char values.
bool isModuleComponent(std::string_view s) {
  if (s.empty() || !std::isupper(static_cast<unsigned char>(s.front()))) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '\'') return false;
  }
  return true;
}

bool isModuleName(std::string_view s) {
  for (;;) {
    auto dot = s.find('.');
    // With no dot left, substr(0, npos) takes the whole remainder. Empty components fail here, so
    // "A..B" and "A." are not module names.
    if (!isModuleComponent(s.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    s.remove_prefix(dot + 1);
  }
}

// A tuple of n parts has n - 1 commas: 3 gives ",,". Arities 0 and 1 give none, and the test keeps
// the count from going negative.
std::string commas(int arity) { return std::string(arity > 1 ? arity - 1 : 0, ','); }

void checkArity(int arity) {
  if (arity < 0) raise("tuple arity must not be negative: " + std::to_string(arity));
}

}  // namespace

Name::Name(std::string base, NameFlavour flavour)
    : data_(std::make_shared<const Data>(Data{std::move(base), std::move(flavour)})) {}

// Names sharing one block are equal without comparing text. Otherwise both base and flavour must
// match, so an unqualified "x" differs from a qualified one.
bool operator==(const Name& a, const Name& b) noexcept {
  return a.data_ == b.data_ || (a.data_->occ == b.data_->occ && a.data_->flavour == b.data_->flavour);
}

// Flavour is compared before text, so a sorted list is grouped by flavour and is not alphabetical
// overall. A result of equal agrees with operator==.
std::strong_ordering operator<=>(const Name& a, const Name& b) noexcept {
  if (a.data_ == b.data_) return std::strong_ordering::equal;
  if (auto byFlavour = a.data_->flavour <=> b.data_->flavour; byFlavour != 0) return byFlavour;
  return a.data_->occ <=> b.data_->occ;
}

Name mkName(const std::string& text) {
  // Try every dot from the right: "M.." is the operator "." of module M.
  for (auto dot = text.rfind('.'); dot != std::string::npos && dot > 0; dot = text.rfind('.', dot - 1)) {
    std::string_view module(text.data(), dot);
    // The text after the dot must not be empty and the text before it must be a module name. For
    // "M.." the last dot leaves nothing behind it, so the next one splits into "M" and ".". "f.g"
    // has no valid module part and stays whole.
    if (dot + 1 < text.size() && isModuleName(module)) return mkNameQ(std::string(module), text.substr(dot + 1));
  }
  return mkNameS(text);
}

Name mkNameS(const std::string& base) { return Name(base, NameS{}); }
Name mkNameQ(const std::string& module, const std::string& base) { return Name(base, NameQ{module}); }
Name mkNameU(const std::string& base, std::uint64_t unique) { return Name(base, NameU{unique}); }
Name mkNameL(const std::string& base, std::uint64_t unique) { return Name(base, NameL{unique}); }
Name mkNameG(NameSpace space, const std::string& package, const std::string& module, const std::string& base) {
  return Name(base, NameG{space, package, module});
}
Name mkNameG_v(const std::string& package, const std::string& module, const std::string& base) {
  return mkNameG(VarName, package, module, base);
}
Name mkNameG_d(const std::string& package, const std::string& module, const std::string& base) {
  return mkNameG(DataName, package, module, base);
}
Name mkNameG_tc(const std::string& package, const std::string& module, const std::string& base) {
  return mkNameG(TcClsName, package, module, base);
}

const std::string& nameBase(const Name& n) noexcept { return n.occName(); }

// Only the NameQ and NameG flavours carry a module; the others yield Nothing.
Maybe<std::string> nameModule(const Name& n) {
  if (auto* q = std::get_if<NameQ>(&n.flavour())) return q->module;
  if (auto* g = std::get_if<NameG>(&n.flavour())) return g->module;
  return Nothing;
}

Maybe<std::string> namePackage(const Name& n) {
  if (auto* g = std::get_if<NameG>(&n.flavour())) return g->package;
  return Nothing;
}

Maybe<NameSpace> nameSpace(const Name& n) {
  if (auto* g = std::get_if<NameG>(&n.flavour())) return g->space;
  return Nothing;
}

std::string showNameP(NameIs context, const Name& n) {
  std::string text = std::visit(
      [&](const auto& f) -> std::string {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, NameS>) {
          return n.occName();
        } else if constexpr (std::is_same_v<F, NameQ> || std::is_same_v<F, NameG>) {
          return f.module + "." + n.occName();
        } else {
          // The remaining flavours carry a unique number, which is appended to tell equal bases
          // apart: "x" with unique 7 prints as "x_7".
          return n.occName() + "_" + std::to_string(f.unique);
        }
      },
      n.flavour());
  // Judged by the base text alone, while the wrapping goes round the qualified text: operator "+"
  // of module M gives "(M.+)" when Applied, and "f" gives "`M.f`" when Infix.
  bool isOperator = isOperatorName(n);
  if (context == Applied && isOperator) return "(" + text + ")";
  if (context == Infix && !isOperator) return "`" + text + "`";
  return text;
}

std::string showName(const Name& n) { return showNameP(Alone, n); }

// Looks at the first character only. The empty check must come first, since front() needs a
// character.
bool isOperatorName(const Name& n) {
  const std::string& occ = n.occName();
  if (occ.empty()) return false;
  auto c = static_cast<unsigned char>(occ.front());
  // Non-ASCII text counts as an identifier; '(' and '[' begin built-in syntax.
  return c < 0x80 && !std::isalnum(c) && c != '_' && c != '\'' && c != '(' && c != '[';
}

// Arity 0 gives "()", 2 gives "(,)" and 3 gives "(,,)". Arity 1 has no comma to set it apart from
// "()", so it uses a word instead.
Name tupleTypeName(int arity) {
  checkArity(arity);
  return mkNameG_tc(platformPackage, "platform.Tuple", arity == 1 ? "Solo" : "(" + commas(arity) + ")");
}

Name tupleDataName(int arity) {
  checkArity(arity);
  return mkNameG_d(platformPackage, "platform.Tuple", arity == 1 ? "MkSolo" : "(" + commas(arity) + ")");
}

// Arity 0 gives "(##)", 1 gives "(# #)" with a space, and 2 gives "(#,#)". The data version uses
// the same spellings, so only the name space separates the two.
Name unboxedTupleTypeName(int arity) {
  checkArity(arity);
  return mkNameG_tc(platformPackage, "platform.Tuple", arity == 1 ? "(# #)" : "(#" + commas(arity) + "#)");
}

Name unboxedTupleDataName(int arity) {
  checkArity(arity);
  return mkNameG_d(platformPackage, "platform.Tuple", arity == 1 ? "(# #)" : "(#" + commas(arity) + "#)");
}

// Built on the first call and kept for the life of the program, so the reference stays valid and
// repeated uses share one block, which lets comparisons take the pointer shortcut. The constructor
// names below work the same way.
const Name& trueName() {
  static const Name name = mkNameG_d(platformPackage, "platform.Bool", "True");
  return name;
}
const Name& falseName() {
  static const Name name = mkNameG_d(platformPackage, "platform.Bool", "False");
  return name;
}
const Name& nothingName() {
  static const Name name = mkNameG_d(platformPackage, "platform.Maybe", "Nothing");
  return name;
}
const Name& justName() {
  static const Name name = mkNameG_d(platformPackage, "platform.Maybe", "Just");
  return name;
}
const Name& leftName() {
  static const Name name = mkNameG_d(platformPackage, "platform.Either", "Left");
  return name;
}
const Name& rightName() {
  static const Name name = mkNameG_d(platformPackage, "platform.Either", "Right");
  return name;
}

// Matches tuple spellings such as "()" and "(,)" as well as "[]", but not the word used for arity
// 1. isOperatorName rejects these same forms, so showNameP adds no second pair of parentheses when
// Applied.
bool isBuiltInSyntax(const Name& n) {
  const std::string& occ = n.occName();
  return !occ.empty() && (occ.front() == '(' || occ == "[]");
}

}  // namespace platform::th
