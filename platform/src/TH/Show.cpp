/*
 * Prints syntax trees as constructor applications, in the style of Haskell's derived `Show`. A
 * `showsPrec` visits the variant and passes the alternative's name and fields to `constructor`,
 * which writes the name and sends each field to `field`. That calls the `Show` of the field's
 * type, so nested trees recurse until they reach leaves. All output is appended to the one string
 * `out`, and the precedence `d` carries the only context a nested value gets from its parent.
 */
#include "platform/TH/Show.hpp"

#include <string_view>
#include <vector>

#include "platform/DeepRecursion.hpp"

namespace platform {

namespace {

// One more than the 10 at which application binds, so a constructor with fields parenthesises
// itself when it is an argument: `AppT (ConT f) (ConT a)`.
constexpr int fieldPrecedence = 11;

template <class T>
void field(std::string& out, const T& value) {
  Show<T>::showsPrec(fieldPrecedence, value, out);
}

// Overload resolution prefers this more specialised form for vectors. The element type's
// `showList` decides how the whole list looks, and no precedence is passed to it.
template <class T>
void field(std::string& out, const std::vector<T>& items) {
  Show<T>::showList(items, out);
}

// "Name f1 f2 …", parenthesised above precedence 10 when there are fields.
template <class... Fields>
void constructor(std::string& out, int d, std::string_view name, const Fields&... fields) {
  // `TupleT` with arity 2 prints as `TupleT 2` at precedence 0 and as `(TupleT 2)` at 11. A
  // constructor without fields, such as `ArrowT`, stays bare at any precedence.
  bool parenthesise = sizeof...(Fields) > 0 && d >= fieldPrecedence;
  if (parenthesise) out += '(';
  // The comma fold after the name runs left to right, so fields appear in argument order, each
  // after one space. With no fields it expands to nothing.
  out += name;
  ((out += ' ', field(out, fields)), ...);
  if (parenthesise) out += ')';
}

}  // namespace

// The precedence is ignored: a name is written as bare text, without parentheses even as a field.
void Show<th::Name>::showsPrec(int, const th::Name& name, std::string& out) { out += th::showName(name); }

void Show<th::TyLit>::showsPrec(int d, const th::TyLit& literal, std::string& out) {
  using namespace th;
  std::visit(Overloaded{
                 [&](const NumTyLit& n) { constructor(out, d, "NumTyLit", n.value); },
                 [&](const StrTyLit& s) { constructor(out, d, "StrTyLit", s.value); },
                 [&](const CharTyLit& c) { constructor(out, d, "CharTyLit", c.value); },
             },
             literal);
}

// Each level of a type through withStackRoom, so that a type of any depth prints.
void Show<th::Type>::showsPrec(int d, const th::Type& type, std::string& out) {
  using namespace th;
  withStackRoom([&] {
    // Names and field order are spelled out by hand, so a renamed constructor or reordered field
    // must be changed here too. An alternative without a lambda does not compile.
    std::visit(Overloaded{
                   [&](const ForallT& t) { constructor(out, d, "ForallT", t.binders, t.context, t.body); },
                   [&](const ForallVisT& t) { constructor(out, d, "ForallVisT", t.binders, t.body); },
                   [&](const AppT& t) { constructor(out, d, "AppT", t.function, t.argument); },
                   [&](const AppKindT& t) { constructor(out, d, "AppKindT", t.type, t.kind); },
                   [&](const SigT& t) { constructor(out, d, "SigT", t.type, t.kind); },
                   [&](const VarT& t) { constructor(out, d, "VarT", t.name); },
                   [&](const ConT& t) { constructor(out, d, "ConT", t.name); },
                   [&](const PromotedT& t) { constructor(out, d, "PromotedT", t.name); },
                   [&](const InfixT& t) { constructor(out, d, "InfixT", t.left, t.op, t.right); },
                   [&](const UInfixT& t) { constructor(out, d, "UInfixT", t.left, t.op, t.right); },
                   [&](const PromotedInfixT& t) { constructor(out, d, "PromotedInfixT", t.left, t.op, t.right); },
                   [&](const PromotedUInfixT& t) { constructor(out, d, "PromotedUInfixT", t.left, t.op, t.right); },
                   [&](const ParensT& t) { constructor(out, d, "ParensT", t.type); },
                   [&](const TupleT& t) { constructor(out, d, "TupleT", t.arity); },
                   [&](const UnboxedTupleT& t) { constructor(out, d, "UnboxedTupleT", t.arity); },
                   [&](const ArrowT&) { constructor(out, d, "ArrowT"); },
                   [&](const EqualityT&) { constructor(out, d, "EqualityT"); },
                   [&](const ListT&) { constructor(out, d, "ListT"); },
                   [&](const StarT&) { constructor(out, d, "StarT"); },
                   [&](const ConstraintT&) { constructor(out, d, "ConstraintT"); },
                   [&](const LitT& t) { constructor(out, d, "LitT", t.literal); },
                   [&](const ImplicitParamT& t) { constructor(out, d, "ImplicitParamT", t.name, t.type); },
               },
               type.variant());
  });
}

// No fields means no parentheses, so the precedence is unused.
void Show<th::Specificity>::showsPrec(int, th::Specificity flag, std::string& out) {
  out += flag == th::SpecifiedSpec ? "SpecifiedSpec" : "InferredSpec";
}

// The flag is printed as a field between name and kind, so a `Unit` flag is shown as well and not
// left out.
template <class Flag>
  requires std::same_as<Flag, Unit> || std::same_as<Flag, th::Specificity>
void Show<th::TyVarBndr<Flag>>::showsPrec(int d, const th::TyVarBndr<Flag>& binder, std::string& out) {
  using namespace th;
  std::visit(Overloaded{
                 [&](const PlainTV<Flag>& p) { constructor(out, d, "PlainTV", p.name, p.flag); },
                 [&](const KindedTV<Flag>& k) { constructor(out, d, "KindedTV", k.name, k.flag, k.kind); },
             },
             binder);
}

// The member template is defined in this source file, so these instantiations provide it to other
// files. A further flag type needs a line here and a place in the constraint above.
template struct Show<th::TyVarBndr<Unit>>;
template struct Show<th::TyVarBndr<th::Specificity>>;

}  // namespace platform
