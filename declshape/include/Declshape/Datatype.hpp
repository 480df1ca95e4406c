// Declshape.Datatype: normalised descriptions of algebraic datatype declarations, and the type
// algebra code generators need around them.
//
// Sections, in order:
// - Descriptions: `DatatypeInfo` with its `ConstructorInfo`s and their small types. Field orders
//   are part of the interface (descriptions are built and read by position).
// - Substitution and free variables: the `TypeSubstitution` records for `Type`, vectors and
//   `ConstructorInfo`; `combineSubstitutions`; `freshenFreeVariables`.
// - Well-scoped variable order: `freeVariablesWellScoped`, `quantifyType`.
// - Synonym resolution and type decomposition.
// - Normalisation and reification: the constructor and declaration normalisers and the
//   entry points that reify a name and normalise what they find.
// - Unification: `unifyP` (a clash or a substitution) and `unifyTypes`.
// - Infix type resolution: `resolveInfixT`, `reifyFixityCompat`, `showFixity`,
//   `showFixityDirection`.
// - Declaration-building shims and predicate views.
// - Standard instances of the descriptions (equality, ordering, printing, reading, generic
//   representation, generic data, type representations): the declarations at the end of this
//   header.
//
// Guarantees callers rely on:
// - Everything is pure except the operations that return a `Q<T>` action, whose only effects are
//   the compile-time calls their comments name, in the order named.
// - Substitution is capture-avoiding: a variable free in a substituted type stays free in the
//   result. Any subtree a substitution or a synonym expansion leaves unchanged comes back as the
//   same node (`sameNode`); the empty substitution gives back the very node it was given.
// - Free-variable lists hold each name once, in a fixed order (see `TypeSubstitution<Type>`).
// - The walks over a type recurse once per level of nesting, each level through
//   `withStackRoom`, as the syntax tree's own equality and printing do: a type's depth is bounded
//   by memory, not by the stack.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Either.hpp"
#include "platform/Maybe.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Reflection.hpp"
#include "platform/TH/Syntax.hpp"
#include "platform/Unit.hpp"
#include "platform/Containers/StdVector.hpp"

namespace Declshape::Datatype {

namespace th = platform::th;
using platform::Either;
using platform::Int;
using platform::Maybe;
using platform::Nothing;
using platform::Unit;
using th::Cxt;
using th::Kind;
using th::Name;
using th::Pred;
using th::Q;
using th::Specificity;
using th::Type;

// =============================================================================================
// Descriptions

enum class Unpackedness : std::uint8_t { UnspecifiedUnpackedness, NoUnpack, Unpack };
using enum Unpackedness;

enum class Strictness : std::uint8_t { UnspecifiedStrictness, Lazy, Strict };
using enum Strictness;

// The source annotations of one field.
struct FieldStrictness {
  Unpackedness fieldUnpackedness;
  Strictness fieldStrictness;
  friend bool operator==(const FieldStrictness&, const FieldStrictness&) = default;
};

inline constexpr FieldStrictness isStrictAnnot{UnspecifiedUnpackedness, Strict};
inline constexpr FieldStrictness notStrictAnnot{UnspecifiedUnpackedness, UnspecifiedStrictness};
inline constexpr FieldStrictness unpackedAnnot{Unpack, Strict};

// Which kind of declaration a description comes from: `Datatype` a `data` declaration,
// `TypeData` a `type data` declaration.
enum class DatatypeVariant : std::uint8_t { Datatype, Newtype, DataInstance, NewtypeInstance, TypeData };
using enum DatatypeVariant;

// How a constructor was declared.
struct NormalConstructor {
  friend bool operator==(const NormalConstructor&, const NormalConstructor&) = default;
};
struct InfixConstructor {
  friend bool operator==(const InfixConstructor&, const InfixConstructor&) = default;
};
struct RecordConstructor {
  std::vector<Name> fieldNames;  // in declaration order; empty for a record without fields
  friend bool operator==(const RecordConstructor&, const RecordConstructor&) = default;
};
using ConstructorVariant = std::variant<NormalConstructor, InfixConstructor, RecordConstructor>;

// One normalised data constructor.
struct ConstructorInfo {
  Name constructorName;
  // The variables the constructor itself quantifies (existentials).
  std::vector<th::TyVarBndr<Unit>> constructorVars;
  Cxt constructorContext;
  std::vector<Type> constructorFields;
  // One entry per field, in the order of `constructorFields`.
  std::vector<FieldStrictness> constructorStrictness;
  ConstructorVariant constructorVariant;
  friend bool operator==(const ConstructorInfo&, const ConstructorInfo&) = default;
};

// One normalised declaration.
struct DatatypeInfo {
  Cxt datatypeContext;
  // The type constructor; for a data or newtype instance, the data family.
  Name datatypeName;
  // Every type variable in scope, in well-scoped order (kind variables before the variables
  // whose kinds mention them).
  std::vector<th::TyVarBndr<Unit>> datatypeVars;
  // The arguments of the declared type, left to right.
  std::vector<Type> datatypeInstTypes;
  DatatypeVariant datatypeVariant;
  std::vector<ConstructorInfo> datatypeCons;
  friend bool operator==(const DatatypeInfo&, const DatatypeInfo&) = default;
};

// The type constructor applied with `AppT` to the instance types, each stripped of one
// outermost kind signature.
Type datatypeType(const DatatypeInfo& info);

// One argument of a type application: a visible type argument or a visible kind argument.
struct TANormal {
  Type type;
  friend bool operator==(const TANormal&, const TANormal&) = default;
};
struct TyArg {
  Kind kind;
  friend bool operator==(const TyArg&, const TyArg&) = default;
};
using TypeArg = std::variant<TANormal, TyArg>;

// =============================================================================================
// Substitution and free variables

// A substitution maps type-variable names to types, in the names' own order.
using Substitution = std::map<Name, Type>;

// The interface record `TypeSubstitution<T>`. Slots, in order:
//   applySubstitution(s, x)  x with the variables that s maps replaced;
//   freeVariables(x)         the free type variables of x, each once, in a fixed order.
template <class T>
struct TypeSubstitution;

template <class T>
concept IsTypeSubstitution = requires { sizeof(TypeSubstitution<T>); };

// Types. Substitution replaces only `VarT`s (never operator, constructor or promoted names),
// looks inside every form that holds types, and avoids capture under `ForallT`/`ForallVisT`:
// a binder that would capture a variable brought in by the substitution, or a variable of the
// forall type itself, is renamed to "f" followed by its base text, repeatedly ("fx", "ffx", …)
// until the name is free.
//
// Free variables come in order of first appearance, left to right, except that under a forall
// the variables of the binders' kinds come first, then those of the context, then those of the
// body (the forall's own binders removed).
template <>
struct TypeSubstitution<Type> {
  static Type applySubstitution(const Substitution& substitution, const Type& type);
  static std::vector<Name> freeVariables(const Type& type);
};

// Vectors: element by element; the free variables of the elements in order, later repeats
// dropped.
template <class T>
  requires IsTypeSubstitution<T>
struct TypeSubstitution<std::vector<T>> {
  static std::vector<T> applySubstitution(const Substitution& substitution, const std::vector<T>& values) {
    std::vector<T> result;
    result.reserve(values.size());
    for (const T& value : values) result.push_back(TypeSubstitution<T>::applySubstitution(substitution, value));
    return result;
  }
  static std::vector<Name> freeVariables(const std::vector<T>& values);
};

// Constructors: the constructor's own variables shadow the substitution (no renaming); the free
// variables are those of the variables' kinds, then the context, then the fields, without the
// constructor's own variables.
template <>
struct TypeSubstitution<ConstructorInfo> {
  static ConstructorInfo applySubstitution(const Substitution& substitution, const ConstructorInfo& constructor);
  static std::vector<Name> freeVariables(const ConstructorInfo& constructor);
};

template <class T>
  requires IsTypeSubstitution<T>
T applySubstitution(const Substitution& substitution, const T& value) {
  return TypeSubstitution<T>::applySubstitution(substitution, value);
}

template <class T>
  requires IsTypeSubstitution<T>
std::vector<Name> freeVariables(const T& value) {
  return TypeSubstitution<T>::freeVariables(value);
}

namespace detail {
// Names in order of first appearance, each once.
class NameList {
 public:
  void add(const Name& name);
  void addAll(const std::vector<Name>& names);
  bool contains(const Name& name) const { return seen_.contains(name); }
  // Drops every name of `names`.
  void remove(const std::set<Name>& names);
  std::vector<Name> take() && { return std::move(order_); }

 private:
  std::vector<Name> order_;
  std::set<Name> seen_;
};
}  // namespace detail

template <class T>
  requires IsTypeSubstitution<T>
std::vector<Name> TypeSubstitution<std::vector<T>>::freeVariables(const std::vector<T>& values) {
  detail::NameList names;
  for (const T& value : values) names.addAll(TypeSubstitution<T>::freeVariables(value));
  return std::move(names).take();
}

// Applying the result is applying `first`, then `second`: the types `first` maps to with
// `second` applied, and the entries of `second` whose names `first` does not map.
Substitution combineSubstitutions(const Substitution& first, const Substitution& second);

// The type with every free variable renamed to a fresh one of the same base text. The fresh
// names are asked for (`qNewName`) in ascending order of the names they replace, one each.
Q<Type> freshenFreeVariables(Type type);

// =============================================================================================
// Well-scoped variable order

// The free variables of the types, ordered so that a variable comes after every variable of its
// kind, otherwise in order of first appearance; each as `KindedTV` with the kind its first kind
// signature (`SigT` of the variable) gives it, or `PlainTV` when it has none.
std::vector<th::TyVarBndr<Unit>> freeVariablesWellScoped(const std::vector<Type>& types);

// The type closed over its free variables (well-scoped order, `SpecifiedSpec`): merged into the
// type's own outermost `ForallT`, ahead of its binders, if it has one. A closed type comes back
// as the same node.
Type quantifyType(const Type& type);

// =============================================================================================
// Synonym resolution and type decomposition

// `f a @k b` is the head f with the arguments [a, @k, b]; parentheses around intermediate heads
// are dropped.
struct TypeApplicationSplit {
  Type head;
  std::vector<TypeArg> arguments;
};
TypeApplicationSplit splitTypeApplication(const Type& type);

// The head applied to each argument in order: `AppT` for a type, `AppKindT` for a kind.
Type rebuildTypeApplication(const Type& head, const std::vector<TypeArg>& arguments);

// The head applied with `AppT` to each type in order.
Type applyTypeHead(const Type& head, const std::vector<Type>& types);

// `forall bs. ctx => a1 -> … -> r`, foralls met after arguments included; parentheses, kind
// signatures and other arrows are not looked through.
struct FunctionTypeSplit {
  std::vector<th::TyVarBndr<Specificity>> binders;
  Cxt context;
  std::vector<Type> arguments;
  Type result;
};
FunctionTypeSplit splitFunctionType(const Type& type);

// The type with every type synonym expanded, repeatedly, and every `ParensT` removed. Each
// constructor name at the head of an application is reified under `recover`, so a name that
// cannot be reified is left alone and the action never fails. A synonym is expanded only when
// applied to at least as many visible arguments as it has parameters; kind arguments of an
// expanded application are dropped. A synonym operator used infix counts only the arguments
// applied outside the infix form.
Q<Type> resolveTypeSynonyms(Type type);
Q<Kind> resolveKindSynonyms(Kind kind);
Q<Pred> resolvePredSynonyms(Pred predicate);

// =============================================================================================
// Normalisation and reification
//
// The reified flag (`reified`) tells a declaration the compiler handed out by reification (true)
// from one the caller built or quoted (false). With it set, plain binders and bare variables of
// the description get the star kind, and the constructors of a data or newtype instance are
// rewritten to use the instance's own variables.
//
// Failures go two ways. Through the monad's `fail` (a `th::Failure` that `recover` catches),
// with these texts: "<label>: Class not supported", "<label>: Expected a type constructor",
// "<label>: Use a value constructor to reify a data family instance", "<label>: Type families
// not supported", "<label>: Primitive type not supported" (label "reifyDatatype" or
// "normalizeInfo"); "reifyRecordType: Not a record selector type: <name> :: <type shown>";
// "PANIC: <label> lost the instance" and "PANIC: <label> unexpected parent" (label "reifyParent"
// or "reifyRecordType"); "normalizeDecFor: DataD or NewtypeD required"; "Unexpected data
// instance head: <head>" (or "newtype"); "Impossible free variable: <name>" and "Ambiguous free
// variable: <name>"; "normalizeGadtC: Expected type constructor application". As
// `platform::ErrorCall` (a program error, never caught by `recover`): the two lookups, and
// "`forall` type used in data family pattern" for a `forall` inside a binder's kind that the
// kind matching of a GADT constructor reads (only when its result type renames a parameter).
//
// Compile-time calls, in this order and no others:
// - a declaration: `kindArityBinders` of its kind signature (synonym resolution, then one
//   `qNewName "x"` per argument of the result kind), then each constructor's calls in
//   constructor order; a data or newtype instance whose head is rejected makes none;
// - a constructor: a normal constructor under a quantifier asks for its fixity; a GADT
//   constructor asks for fresh names for its variables (in ascending order of the names they
//   replace), resolves the synonyms of its result type, then (not the record form) asks for the
//   fixity of each of its names in order. A fixity query runs under `recover`: a failed one
//   counts as no declared fixity. Other constructors make no call;
// - `reifyDatatype`: `qReify` of the name; for a data constructor or record selector `qReify` of
//   its parent; for a data family parent, `kindArityBinders` of the family's kind once per
//   instance, then the normalisation of each instance, all before the instance is searched for.

// Normalises one constructor of the type `typeName` whose binders and instance types are
// `typeVars` and `instTypes` (those of the description, before the star kinds are filled in).
// Gives one description per name of a GADT constructor, otherwise one.
Q<std::vector<ConstructorInfo>> normalizeConFor(bool reified, Name typeName,
                                                std::vector<th::TyVarBndr<Unit>> typeVars,
                                                std::vector<Type> instTypes, th::Con constructor);

// `normalizeConFor` for a constructor the caller built: the variant is not used.
Q<std::vector<ConstructorInfo>> normalizeCon(Name typeName, std::vector<th::TyVarBndr<Unit>> typeVars,
                                             std::vector<Type> instTypes, DatatypeVariant variant,
                                             th::Con constructor);

// Normalises a data, newtype, `type data`, data instance or newtype instance declaration.
Q<DatatypeInfo> normalizeDecFor(bool reified, th::Dec declaration);

// `normalizeDecFor` for a declaration the caller built.
Q<DatatypeInfo> normalizeDec(th::Dec declaration);

// One kinded binder, named afresh from "x", per argument of the kind (the star kind when there
// is none) after its synonyms are resolved, left to right.
Q<std::vector<th::TyVarBndr<Unit>>> kindArityBinders(Maybe<Kind> kind);

// The description of the datatype a name denotes: a type constructor; a data constructor or
// record selector (of a data family instance: that instance alone); or a function whose first
// argument is headed by a type constructor.
Q<DatatypeInfo> reifyDatatype(Name name);

// The description from information the caller reified. A data constructor's or record
// selector's parent is normalised as reified.
Q<DatatypeInfo> normalizeInfo(th::Info info);

// The description of the constructor named, or of the record constructor with the field named.
// The lookup runs when the action runs: an absent constructor raises its program error then.
Q<ConstructorInfo> reifyConstructor(Name constructorName);
Q<ConstructorInfo> reifyRecord(Name fieldName);

// The first constructor of the description with that name, or the first record constructor
// with that field. Raise `platform::ErrorCall` when there is none: "Datatype <T> does not have a
// constructor named <C>", "Datatype <T> does not have any constructors with a record selector
// named <f>" (base texts).
ConstructorInfo lookupByConstructorName(const Name& constructorName, const DatatypeInfo& info);
ConstructorInfo lookupByRecordName(const Name& fieldName, const DatatypeInfo& info);

namespace detail {
// The types of the visible arguments (`TANormal`), in order.
std::vector<Type> visibleArguments(const std::vector<TypeArg>& arguments);
}  // namespace detail

// =============================================================================================
// Unification
//
// First-order and syntactic: no kind inference (kind signatures are skipped), no
// alpha-equivalence (foralls, `ParensT`, `AppKindT` and infix forms only match when equal).

// Two subterms that cannot be made equal; a variable that fails the occurs check comes first.
using Clash = std::pair<Type, Type>;

// `unify'`: the substitution that makes the two types equal, or the first clash. A variable is
// bound to the other type exactly as written (signatures and parentheses kept); of two
// variables the left one is bound. The occurs check looks at the whole other type, kind
// signatures included.
Either<Clash, Substitution> unifyP(const Type& left, const Type& right);

// Expands the types' synonyms in order, then unifies each later type with the first under what
// the earlier ones taught. A clash fails the action with "Unable to unify types <x> and <y>",
// both types shown at precedence 11. No types: the empty substitution, with no compile-time call.
Q<Substitution> unifyTypes(std::vector<Type> types);

// =============================================================================================
// Infix type resolution

// The type without infix or parenthesis nodes: every operator application becomes the
// operator's `ConT` (`PromotedT` for a promoted form) applied to its operands, and every
// unresolved chain (`UInfixT`, `PromotedUInfixT`) is grouped by its operators' fixities, asked
// for one operator at a time in source order (`reifyFixityCompat`; an operator without an answer
// counts as `th::defaultFixity`). A chain that mixes two operators of one precedence whose
// directions do not agree (or that are non-associative) fails the action with "Precedence
// parsing error: cannot mix ‘<op1>’ [<fixity1>] and ‘<op2>’ [<fixity2>] in the same infix type
// expression" (base names). An operator reduces every pending operator that binds at least as
// tightly, as a parser of the host language does.
Q<Type> resolveInfixT(Type type);

// The operator's declared fixity, `th::defaultFixity` when it declares none, and nothing when
// its name cannot be reified (the lookup runs under `recover`).
Q<Maybe<th::Fixity>> reifyFixityCompat(Name name);

// "infixl 6", "infixr 0", "infix 4".
std::string showFixity(const th::Fixity& fixity);
// "infixl", "infixr", "infix".
std::string showFixityDirection(th::FixityDirection direction);

// =============================================================================================
// Declaration-building shims and predicate views
//
// The declaration builders run the caller's actions in argument order (their failures pass
// through); the derived classes become one deriving clause without strategy (none for an
// empty list), and no kind signature is given.

Q<th::Dec> dataDCompat(Q<Cxt> context, Name name, std::vector<th::TyVarBndr<Unit>> binders,
                       std::vector<Q<th::Con>> constructors, std::vector<Name> derived);
Q<th::Dec> newtypeDCompat(Q<Cxt> context, Name name, std::vector<th::TyVarBndr<Unit>> binders,
                          Q<th::Con> constructor, std::vector<Name> derived);

// `TySynInstD` of one equation: the binder actions left to right (absent binders stay absent),
// then the arguments left to right, applied to `ConT family`, then the right-hand side.
Q<th::Dec> tySynInstDCompat(Name family, Maybe<std::vector<Q<th::TyVarBndr<Unit>>>> binders,
                            std::vector<Q<Type>> arguments, Q<Type> rhs);

// A `LINE` pragma; always present.
Maybe<Q<th::Dec>> pragLineDCompat(Int line, std::string file);

// `a -> b` as a kind.
Kind arrowKCompat(Kind from, Kind to);
// `a ~ b` with the `EqualityT` constant.
Pred equalPred(Type left, Type right);
// The class applied to the arguments in order.
Pred classPred(Name className, const std::vector<Type>& arguments);

// The two sides of `a ~ b` written exactly as `AppT (AppT f a) b`, f being `EqualityT` or
// `ConT eqTypeName`; parentheses are not looked through.
Maybe<std::pair<Type, Type>> asEqualPred(const Pred& predicate);

struct ClassPredView {
  Name className;
  std::vector<Type> arguments;  // the visible ones, in order; kind arguments are dropped
  friend bool operator==(const ClassPredView&, const ClassPredView&) = default;
};
// The class and arguments of a predicate headed by `ConT` of a name other than `eqTypeName`,
// parentheses looked through (`splitTypeApplication`).
Maybe<ClassPredView> asClassPred(const Pred& predicate);

}  // namespace Declshape::Datatype

// =============================================================================================
// Standard instances of the descriptions
//
// Each description type is declared once; the platform derives its records from that:
// - equality (`Eq`, all seven): the types' own `==`, field by field in declaration order,
//   stopping at the first unequal pair;
// - ordering (`Ord`): `FieldStrictness`, `Unpackedness`, `Strictness`, `ConstructorVariant`
//   and `DatatypeVariant` only, by constructor order, then fields lexicographically;
// - printing (`Show`, all seven): records in record syntax, parenthesised from precedence 11,
//   fields at precedence 0 (lists in the list form "[x,y]", names, types and binders by the
//   syntax tree's printers); constructors without fields never parenthesised;
//   `RecordConstructor` as "RecordConstructor [a,b]", parenthesised from precedence 11;
// - reading (`Read`): `DatatypeVariant` only, its five constructor names as whole identifiers,
//   in any number of parentheses (the platform's bounded `parens`), at every precedence;
// - generic representation (`Generic`, all seven): balanced choices and products, module
//   `Declshape.Datatype`, package `declshape`;
// - generic data (`Data`, all seven) with type representations (`Typeable`, package
//   `declshape`, module `Declshape.Datatype`): data types named "Declshape.Datatype." followed
//   by the type's name, built once; fields visited in declaration order with the records of
//   their own types (lists as the list type, platform/Containers/StdVector.hpp; names, types and binders,
//   platform/TH/Reflection.hpp). `gunfold` of a type with several constructors builds the last
//   one for an index without a constructor, and raises the platform's constructor-index error
//   for a descriptor that has no index; `gmapQi` of a missing field raises the platform's
//   empty-optional error; `gmapMp`/`gmapMo` fail through the monad's `Alternative`.

namespace Declshape::Datatype::detail {
inline constexpr platform::Instance descriptionInstances = platform::Instance::Eq | platform::Instance::Show |
                                                           platform::Instance::Generic |
                                                           platform::Instance::Typeable | platform::Instance::Data;
inline constexpr platform::Instance orderedDescriptionInstances = descriptionInstances | platform::Instance::Ord;
inline constexpr platform::TypeName descriptionType(std::string_view name) {
  return {"declshape", "Declshape.Datatype", name};
}
}  // namespace Declshape::Datatype::detail

template <>
struct platform::Declaration<Declshape::Datatype::DatatypeInfo> {
  using T = Declshape::Datatype::DatatypeInfo;
  static constexpr TypeName type = Declshape::Datatype::detail::descriptionType("DatatypeInfo");
  static constexpr Instance instances = Declshape::Datatype::detail::descriptionInstances;
  static constexpr auto constructors = std::tuple{record<T>(
      "DatatypeInfo", field("datatypeContext", &T::datatypeContext), field("datatypeName", &T::datatypeName),
      field("datatypeVars", &T::datatypeVars), field("datatypeInstTypes", &T::datatypeInstTypes),
      field("datatypeVariant", &T::datatypeVariant), field("datatypeCons", &T::datatypeCons))};
};

template <>
struct platform::Declaration<Declshape::Datatype::ConstructorInfo> {
  using T = Declshape::Datatype::ConstructorInfo;
  static constexpr TypeName type = Declshape::Datatype::detail::descriptionType("ConstructorInfo");
  static constexpr Instance instances = Declshape::Datatype::detail::descriptionInstances;
  static constexpr auto constructors = std::tuple{record<T>(
      "ConstructorInfo", field("constructorName", &T::constructorName), field("constructorVars", &T::constructorVars),
      field("constructorContext", &T::constructorContext), field("constructorFields", &T::constructorFields),
      field("constructorStrictness", &T::constructorStrictness),
      field("constructorVariant", &T::constructorVariant))};
};

template <>
struct platform::Declaration<Declshape::Datatype::FieldStrictness> {
  using T = Declshape::Datatype::FieldStrictness;
  static constexpr TypeName type = Declshape::Datatype::detail::descriptionType("FieldStrictness");
  static constexpr Instance instances = Declshape::Datatype::detail::orderedDescriptionInstances;
  static constexpr auto constructors = std::tuple{record<T>(
      "FieldStrictness", field("fieldUnpackedness", &T::fieldUnpackedness), field("fieldStrictness", &T::fieldStrictness))};
};

template <>
struct platform::Declaration<Declshape::Datatype::Unpackedness> {
  using enum Declshape::Datatype::Unpackedness;
  static constexpr TypeName type = Declshape::Datatype::detail::descriptionType("Unpackedness");
  static constexpr Instance instances = Declshape::Datatype::detail::orderedDescriptionInstances;
  static constexpr auto constructors = std::tuple{constant("UnspecifiedUnpackedness", UnspecifiedUnpackedness),
                                                  constant("NoUnpack", NoUnpack), constant("Unpack", Unpack)};
};

template <>
struct platform::Declaration<Declshape::Datatype::Strictness> {
  using enum Declshape::Datatype::Strictness;
  static constexpr TypeName type = Declshape::Datatype::detail::descriptionType("Strictness");
  static constexpr Instance instances = Declshape::Datatype::detail::orderedDescriptionInstances;
  static constexpr auto constructors = std::tuple{constant("UnspecifiedStrictness", UnspecifiedStrictness),
                                                  constant("Lazy", Lazy), constant("Strict", Strict)};
};

template <>
struct platform::Declaration<Declshape::Datatype::ConstructorVariant> {
  using T = Declshape::Datatype::ConstructorVariant;
  static constexpr TypeName type = Declshape::Datatype::detail::descriptionType("ConstructorVariant");
  static constexpr Instance instances = Declshape::Datatype::detail::orderedDescriptionInstances;
  static constexpr auto cases = [](const T& variant) -> const T& { return variant; };
  static constexpr auto constructors = std::tuple{
      prefix<Declshape::Datatype::NormalConstructor>("NormalConstructor"),
      prefix<Declshape::Datatype::InfixConstructor>("InfixConstructor"),
      prefix<Declshape::Datatype::RecordConstructor>("RecordConstructor",
                                                     &Declshape::Datatype::RecordConstructor::fieldNames),
  };
};

template <>
struct platform::Declaration<Declshape::Datatype::DatatypeVariant> {
  using enum Declshape::Datatype::DatatypeVariant;
  static constexpr TypeName type = Declshape::Datatype::detail::descriptionType("DatatypeVariant");
  static constexpr Instance instances =
      Declshape::Datatype::detail::orderedDescriptionInstances | platform::Instance::Read;
  static constexpr auto constructors =
      std::tuple{constant("Datatype", Datatype), constant("Newtype", Newtype), constant("DataInstance", DataInstance),
                 constant("NewtypeInstance", NewtypeInstance), constant("TypeData", TypeData)};
};
