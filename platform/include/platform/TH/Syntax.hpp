// The compile-time syntax tree: what code generators build, take apart and get back from
// reification.
//
// Every sum type of the tree keeps the host's constructors, in the host's order, as the
// alternatives of a `std::variant`; every constructor is a struct named after it, with its
// fields in the host's order. A constructor is written as an aggregate and converts to its sum:
//
//   Type maybeA = AppT{ConT{mkName("Maybe")}, VarT{mkName("a")}};
//   if (auto* app = maybeA.get_if<AppT>()) { … app->function … }
//
// The recursive sums (`Type`, `Pat`, `Exp`, `Dec`, `Con`) are immutable shared nodes: copying
// one copies a reference, `sameNode` tells whether two handles hold the very same node, and `==`
// is structural (two separately built trees of equal shape are equal). The other sums are plain
// variants (`Lit`, `Body`, `Guard`, `Stmt`, `Range`, `Info`, …) matched with `std::get_if` or
// `std::visit`.
//
// Depth: equality, destruction, `pprint` and `show` take a tree of any depth: equality and the
// printers go through `withStackRoom` at each level, and the last handle of a node frees it
// after the release already running on this thread (`platform::DeleteInLoop`), so a chain of
// nodes is freed in a loop.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Containers/Shared.hpp"
#include "platform/Maybe.hpp"
#include "platform/TH/Name.hpp"
#include "platform/Unit.hpp"

namespace platform::th {

// A visitor made of several callables, for `std::visit` over the tree's sums:
//   std::visit(Overloaded{[](const AppT& a) { … }, [](const auto&) { … }}, t.variant());
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

namespace detail {

template <class A, class Variant>
struct IsVariantAlternative : std::false_type {};
template <class A, class... Ts>
struct IsVariantAlternative<A, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<A, Ts> || ...)> {};

// The position of A among the alternatives of a variant.
template <class A, class Variant>
struct AlternativeIndex;
template <class A, class... Ts>
struct AlternativeIndex<A, std::variant<Ts...>> {
  static constexpr std::size_t value = [] {
    std::size_t index = 0;
    bool found = false;
    ((found = found || std::is_same_v<A, Ts>, index += found ? 0 : 1), ...);
    return index;
  }();
};

// A handle to an immutable shared node holding one alternative of `Node::Variant`.
//
// Nodes are made out of line (in the library), so that code building trees does not
// instantiate the node variant's copy, move and destruction for every alternative.
template <class Node>
class Tree {
 public:
  template <class A>
    requires(!std::is_base_of_v<Tree, std::remove_cvref_t<A>>) &&
            IsVariantAlternative<std::remove_cvref_t<A>, typename Node::Variant>::value
  Tree(A alternative)  // NOLINT: every constructor converts to its sum
      : node_(make(AlternativeIndex<A, typename Node::Variant>::value, &alternative)) {}

  Tree(const Tree&) = default;
  Tree(Tree&& other) noexcept;
  Tree& operator=(Tree other) noexcept {
    node_.swap(other.node_);
    return *this;
  }
  // Out of line, as the node's release: the last handle frees its node in a loop
  // (`platform::DeleteInLoop`), so a deep tree is freed one node after another.
  ~Tree();

  // The alternative held, if it is an `A`.
  template <class A>
  const A* get_if() const noexcept {
    return std::get_if<A>(&node_->value);
  }
  template <class A>
  bool is() const noexcept {
    return std::holds_alternative<A>(node_->value);
  }
  // For `std::visit`.
  const auto& variant() const noexcept { return node_->value; }
  // The alternative's position in the host's constructor order, from 0.
  std::size_t index() const noexcept { return node_->value.index(); }

  bool sameNode(const Tree& other) const noexcept { return node_.get() == other.node_.get(); }
  bool equals(const Tree& other) const;

  friend bool operator==(const Tree& a, const Tree& b) { return a.equals(b); }

 private:
  // A node holding the alternative at `index`, moved from `*alternative`.
  using Handle = Shared<Node, DeleteInLoop>;
  static Handle make(std::size_t index, void* alternative);

  Handle node_;
};

struct TypeNode;
struct PatNode;
struct ExpNode;
struct DecNode;
struct ConNode;

}  // namespace detail

class Type : public detail::Tree<detail::TypeNode> {
  using Tree::Tree;
};
class Pat : public detail::Tree<detail::PatNode> {
  using Tree::Tree;
};
class Exp : public detail::Tree<detail::ExpNode> {
  using Tree::Tree;
};
class Dec : public detail::Tree<detail::DecNode> {
  using Tree::Tree;
};
class Con : public detail::Tree<detail::ConNode> {
  using Tree::Tree;
};

using Kind = Type;
using Pred = Type;
using Cxt = std::vector<Pred>;

// ---------------------------------------------------------------------------------------------
// Literals

struct CharL {
  char32_t value;
  friend bool operator==(const CharL&, const CharL&) = default;
};
struct StringL {
  std::string value;  // UTF-8
  friend bool operator==(const StringL&, const StringL&) = default;
};
struct IntegerL {
  Integer value;
  friend bool operator==(const IntegerL&, const IntegerL&) = default;
};
struct RationalL {
  Rational value;
  friend bool operator==(const RationalL&, const RationalL&) = default;
};
using Lit = std::variant<CharL, StringL, IntegerL, RationalL>;

struct NumTyLit {
  Integer value;
  friend bool operator==(const NumTyLit&, const NumTyLit&) = default;
};
struct StrTyLit {
  std::string value;
  friend bool operator==(const StrTyLit&, const StrTyLit&) = default;
};
struct CharTyLit {
  char32_t value;
  friend bool operator==(const CharTyLit&, const CharTyLit&) = default;
};
using TyLit = std::variant<NumTyLit, StrTyLit, CharTyLit>;

// ---------------------------------------------------------------------------------------------
// Type-variable binders. The flag is `Specificity` under `forall` and the unit value on the
// binders of declarations.

enum class Specificity : std::uint8_t { SpecifiedSpec, InferredSpec };
using enum Specificity;

template <class Flag>
struct PlainTV {
  Name name;
  Flag flag;
  friend bool operator==(const PlainTV&, const PlainTV&) = default;
};
template <class Flag>
struct KindedTV {
  Name name;
  Flag flag;
  Kind kind;
  friend bool operator==(const KindedTV&, const KindedTV&) = default;
};
template <class Flag>
using TyVarBndr = std::variant<PlainTV<Flag>, KindedTV<Flag>>;
// Binders are not ordered (types are not). libstdc++ 12's `<` of std::variant is unconstrained,
// so Clang, which instantiates it while checking whether a container of binders is ordered (the
// defaulted `<=>` of a generic representation holding one), stops with an error inside it; this
// deleted, more specialised `<` makes that check fail cleanly instead.
template <class Flag>
bool operator<(const TyVarBndr<Flag>&, const TyVarBndr<Flag>&) = delete;

// ---------------------------------------------------------------------------------------------
// Types and kinds

struct ForallT {
  std::vector<TyVarBndr<Specificity>> binders;
  Cxt context;
  Type body;
  friend bool operator==(const ForallT&, const ForallT&) = default;
};
struct ForallVisT {
  std::vector<TyVarBndr<Unit>> binders;
  Type body;
  friend bool operator==(const ForallVisT&, const ForallVisT&) = default;
};
struct AppT {
  Type function;
  Type argument;
  friend bool operator==(const AppT&, const AppT&) = default;
};
struct AppKindT {
  Type type;
  Kind kind;
  friend bool operator==(const AppKindT&, const AppKindT&) = default;
};
struct SigT {
  Type type;
  Kind kind;
  friend bool operator==(const SigT&, const SigT&) = default;
};
struct VarT {
  Name name;
  friend bool operator==(const VarT&, const VarT&) = default;
};
struct ConT {
  Name name;
  friend bool operator==(const ConT&, const ConT&) = default;
};
struct PromotedT {
  Name name;
  friend bool operator==(const PromotedT&, const PromotedT&) = default;
};
struct InfixT {
  Type left;
  Name op;
  Type right;
  friend bool operator==(const InfixT&, const InfixT&) = default;
};
struct UInfixT {
  Type left;
  Name op;
  Type right;
  friend bool operator==(const UInfixT&, const UInfixT&) = default;
};
struct PromotedInfixT {
  Type left;
  Name op;
  Type right;
  friend bool operator==(const PromotedInfixT&, const PromotedInfixT&) = default;
};
struct PromotedUInfixT {
  Type left;
  Name op;
  Type right;
  friend bool operator==(const PromotedUInfixT&, const PromotedUInfixT&) = default;
};
struct ParensT {
  Type type;
  friend bool operator==(const ParensT&, const ParensT&) = default;
};
struct TupleT {
  Int arity;
  friend bool operator==(const TupleT&, const TupleT&) = default;
};
struct UnboxedTupleT {
  Int arity;
  friend bool operator==(const UnboxedTupleT&, const UnboxedTupleT&) = default;
};
struct ArrowT {
  friend bool operator==(const ArrowT&, const ArrowT&) = default;
};
struct EqualityT {
  friend bool operator==(const EqualityT&, const EqualityT&) = default;
};
struct ListT {
  friend bool operator==(const ListT&, const ListT&) = default;
};
struct StarT {
  friend bool operator==(const StarT&, const StarT&) = default;
};
struct ConstraintT {
  friend bool operator==(const ConstraintT&, const ConstraintT&) = default;
};
struct LitT {
  TyLit literal;
  friend bool operator==(const LitT&, const LitT&) = default;
};
struct ImplicitParamT {
  std::string name;  // without the '?'
  Type type;
  friend bool operator==(const ImplicitParamT&, const ImplicitParamT&) = default;
};

// ---------------------------------------------------------------------------------------------
// Patterns

struct FieldPat {
  Name field;
  Pat pattern;
  friend bool operator==(const FieldPat&, const FieldPat&) = default;
};

struct LitP {
  Lit literal;
  friend bool operator==(const LitP&, const LitP&) = default;
};
struct VarP {
  Name name;
  friend bool operator==(const VarP&, const VarP&) = default;
};
struct TupP {
  std::vector<Pat> patterns;
  friend bool operator==(const TupP&, const TupP&) = default;
};
struct ConP {
  Name name;
  std::vector<Type> typeArguments;
  std::vector<Pat> arguments;
  friend bool operator==(const ConP&, const ConP&) = default;
};
struct InfixP {
  Pat left;
  Name op;
  Pat right;
  friend bool operator==(const InfixP&, const InfixP&) = default;
};
struct UInfixP {
  Pat left;
  Name op;
  Pat right;
  friend bool operator==(const UInfixP&, const UInfixP&) = default;
};
struct ParensP {
  Pat pattern;
  friend bool operator==(const ParensP&, const ParensP&) = default;
};
struct TildeP {
  Pat pattern;
  friend bool operator==(const TildeP&, const TildeP&) = default;
};
struct BangP {
  Pat pattern;
  friend bool operator==(const BangP&, const BangP&) = default;
};
struct AsP {
  Name name;
  Pat pattern;
  friend bool operator==(const AsP&, const AsP&) = default;
};
struct WildP {
  friend bool operator==(const WildP&, const WildP&) = default;
};
struct RecP {
  Name name;
  std::vector<FieldPat> fields;
  friend bool operator==(const RecP&, const RecP&) = default;
};
struct ListP {
  std::vector<Pat> patterns;
  friend bool operator==(const ListP&, const ListP&) = default;
};
struct SigP {
  Pat pattern;
  Type type;
  friend bool operator==(const SigP&, const SigP&) = default;
};
struct ViewP {
  Exp view;
  Pat pattern;
  friend bool operator==(const ViewP&, const ViewP&) = default;
};

// ---------------------------------------------------------------------------------------------
// Statements, guards, bodies, alternatives and clauses

struct BindS {
  Pat pattern;
  Exp expression;
  friend bool operator==(const BindS&, const BindS&) = default;
};
struct LetS {
  std::vector<Dec> declarations;
  friend bool operator==(const LetS&, const LetS&) = default;
};
struct NoBindS {
  Exp expression;
  friend bool operator==(const NoBindS&, const NoBindS&) = default;
};
using Stmt = std::variant<BindS, LetS, NoBindS>;

struct NormalG {
  Exp condition;
  friend bool operator==(const NormalG&, const NormalG&) = default;
};
struct PatG {
  std::vector<Stmt> statements;
  friend bool operator==(const PatG&, const PatG&) = default;
};
using Guard = std::variant<NormalG, PatG>;

// One guarded alternative: the host's pair (Guard, Exp).
struct GuardedExp {
  Guard guard;
  Exp expression;
  friend bool operator==(const GuardedExp&, const GuardedExp&) = default;
};

struct GuardedB {
  std::vector<GuardedExp> alternatives;
  friend bool operator==(const GuardedB&, const GuardedB&) = default;
};
struct NormalB {
  Exp expression;
  friend bool operator==(const NormalB&, const NormalB&) = default;
};
using Body = std::variant<GuardedB, NormalB>;

// A case alternative.
struct Match {
  Pat pattern;
  Body body;
  std::vector<Dec> declarations;  // its `where` bindings
  friend bool operator==(const Match&, const Match&) = default;
};

// One equation of a function.
struct Clause {
  std::vector<Pat> patterns;
  Body body;
  std::vector<Dec> declarations;  // its `where` bindings
  friend bool operator==(const Clause&, const Clause&) = default;
};

struct FromR {
  Exp from;
  friend bool operator==(const FromR&, const FromR&) = default;
};
struct FromThenR {
  Exp from;
  Exp then;
  friend bool operator==(const FromThenR&, const FromThenR&) = default;
};
struct FromToR {
  Exp from;
  Exp to;
  friend bool operator==(const FromToR&, const FromToR&) = default;
};
struct FromThenToR {
  Exp from;
  Exp then;
  Exp to;
  friend bool operator==(const FromThenToR&, const FromThenToR&) = default;
};
using Range = std::variant<FromR, FromThenR, FromToR, FromThenToR>;

// One field of a record construction or update: the host's pair (Name, Exp).
struct FieldExp {
  Name field;
  Exp expression;
  friend bool operator==(const FieldExp&, const FieldExp&) = default;
};

// ---------------------------------------------------------------------------------------------
// Expressions

struct VarE {
  Name name;
  friend bool operator==(const VarE&, const VarE&) = default;
};
struct ConE {
  Name name;
  friend bool operator==(const ConE&, const ConE&) = default;
};
struct LitE {
  Lit literal;
  friend bool operator==(const LitE&, const LitE&) = default;
};
struct AppE {
  Exp function;
  Exp argument;
  friend bool operator==(const AppE&, const AppE&) = default;
};
struct AppTypeE {
  Exp expression;
  Type type;
  friend bool operator==(const AppTypeE&, const AppTypeE&) = default;
};
// An operator application or section: `x + y`, `(x +)`, `(+ y)`, `(+)`.
struct InfixE {
  Maybe<Exp> left;
  Exp op;
  Maybe<Exp> right;
  friend bool operator==(const InfixE&, const InfixE&) = default;
};
// One link of an operator chain whose grouping the operators' fixities decide.
struct UInfixE {
  Exp left;
  Exp op;
  Exp right;
  friend bool operator==(const UInfixE&, const UInfixE&) = default;
};
struct ParensE {
  Exp expression;
  friend bool operator==(const ParensE&, const ParensE&) = default;
};
struct LamE {
  std::vector<Pat> patterns;
  Exp body;
  friend bool operator==(const LamE&, const LamE&) = default;
};
struct LamCaseE {
  std::vector<Match> matches;
  friend bool operator==(const LamCaseE&, const LamCaseE&) = default;
};
// A tuple; an absent component makes a tuple section.
struct TupE {
  std::vector<Maybe<Exp>> components;
  friend bool operator==(const TupE&, const TupE&) = default;
};
struct CondE {
  Exp condition;
  Exp whenTrue;
  Exp whenFalse;
  friend bool operator==(const CondE&, const CondE&) = default;
};
struct MultiIfE {
  std::vector<GuardedExp> alternatives;
  friend bool operator==(const MultiIfE&, const MultiIfE&) = default;
};
struct LetE {
  std::vector<Dec> declarations;
  Exp body;
  friend bool operator==(const LetE&, const LetE&) = default;
};
struct CaseE {
  Exp scrutinee;
  std::vector<Match> matches;
  friend bool operator==(const CaseE&, const CaseE&) = default;
};
struct DoE {
  Maybe<std::string> module;  // a qualified do block names the module of its operations
  std::vector<Stmt> statements;
  friend bool operator==(const DoE&, const DoE&) = default;
};
// A list comprehension: the last statement is the element expression.
struct CompE {
  std::vector<Stmt> statements;
  friend bool operator==(const CompE&, const CompE&) = default;
};
struct ArithSeqE {
  Range range;
  friend bool operator==(const ArithSeqE&, const ArithSeqE&) = default;
};
struct ListE {
  std::vector<Exp> elements;
  friend bool operator==(const ListE&, const ListE&) = default;
};
struct SigE {
  Exp expression;
  Type type;
  friend bool operator==(const SigE&, const SigE&) = default;
};
struct RecConE {
  Name name;
  std::vector<FieldExp> fields;
  friend bool operator==(const RecConE&, const RecConE&) = default;
};
struct RecUpdE {
  Exp record;
  std::vector<FieldExp> fields;
  friend bool operator==(const RecUpdE&, const RecUpdE&) = default;
};
struct UnboundVarE {
  Name name;
  friend bool operator==(const UnboundVarE&, const UnboundVarE&) = default;
};

// ---------------------------------------------------------------------------------------------
// Data constructors, with the source annotations of their fields

enum class SourceUnpackedness : std::uint8_t { NoSourceUnpackedness, SourceNoUnpack, SourceUnpack };
using enum SourceUnpackedness;
enum class SourceStrictness : std::uint8_t { NoSourceStrictness, SourceLazy, SourceStrict };
using enum SourceStrictness;
// What the compiler made of a field's annotations.
enum class DecidedStrictness : std::uint8_t { DecidedLazy, DecidedStrict, DecidedUnpack };
using enum DecidedStrictness;

struct Bang {
  SourceUnpackedness unpackedness;
  SourceStrictness strictness;
  friend bool operator==(const Bang&, const Bang&) = default;
};
// A positional field: the host's pair (Bang, Type).
struct BangType {
  Bang bang;
  Type type;
  friend bool operator==(const BangType&, const BangType&) = default;
};
// A record field: the host's triple (Name, Bang, Type).
struct VarBangType {
  Name name;
  Bang bang;
  Type type;
  friend bool operator==(const VarBangType&, const VarBangType&) = default;
};

struct NormalC {
  Name name;
  std::vector<BangType> fields;
  friend bool operator==(const NormalC&, const NormalC&) = default;
};
struct RecC {
  Name name;
  std::vector<VarBangType> fields;
  friend bool operator==(const RecC&, const RecC&) = default;
};
struct InfixC {
  BangType left;
  Name name;
  BangType right;
  friend bool operator==(const InfixC&, const InfixC&) = default;
};
struct ForallC {
  std::vector<TyVarBndr<Specificity>> binders;
  Cxt context;
  Con constructor;
  friend bool operator==(const ForallC&, const ForallC&) = default;
};
struct GadtC {
  std::vector<Name> names;  // not empty
  std::vector<BangType> fields;
  Type result;
  friend bool operator==(const GadtC&, const GadtC&) = default;
};
struct RecGadtC {
  std::vector<Name> names;  // not empty
  std::vector<VarBangType> fields;
  Type result;
  friend bool operator==(const RecGadtC&, const RecGadtC&) = default;
};

// ---------------------------------------------------------------------------------------------
// Pieces of declarations

enum class FixityDirection : std::uint8_t { InfixL, InfixR, InfixN };
using enum FixityDirection;

struct Fixity {
  Int precedence;
  FixityDirection direction;
  friend bool operator==(const Fixity&, const Fixity&) = default;
};
inline constexpr Int maxPrecedence = 9;
// The fixity of an operator that declares none.
inline constexpr Fixity defaultFixity{maxPrecedence, InfixL};

enum class Overlap : std::uint8_t { Overlappable, Overlapping, Overlaps, Incoherent };
using enum Overlap;

// A functional dependency `a b -> c`.
struct FunDep {
  std::vector<Name> determining;
  std::vector<Name> determined;
  friend bool operator==(const FunDep&, const FunDep&) = default;
};

struct StockStrategy {
  friend bool operator==(const StockStrategy&, const StockStrategy&) = default;
};
struct AnyclassStrategy {
  friend bool operator==(const AnyclassStrategy&, const AnyclassStrategy&) = default;
};
struct NewtypeStrategy {
  friend bool operator==(const NewtypeStrategy&, const NewtypeStrategy&) = default;
};
struct ViaStrategy {
  Type via;
  friend bool operator==(const ViaStrategy&, const ViaStrategy&) = default;
};
using DerivStrategy = std::variant<StockStrategy, AnyclassStrategy, NewtypeStrategy, ViaStrategy>;

struct DerivClause {
  Maybe<DerivStrategy> strategy;
  Cxt predicates;
  friend bool operator==(const DerivClause&, const DerivClause&) = default;
};

struct LineP {
  Int line;
  std::string file;
  friend bool operator==(const LineP&, const LineP&) = default;
};
using Pragma = std::variant<LineP>;

// One equation of a type family: optional explicit binders, left-hand side, right-hand side.
struct TySynEqn {
  Maybe<std::vector<TyVarBndr<Unit>>> binders;
  Type lhs;
  Type rhs;
  friend bool operator==(const TySynEqn&, const TySynEqn&) = default;
};

struct NoSig {
  friend bool operator==(const NoSig&, const NoSig&) = default;
};
struct KindSig {
  Kind kind;
  friend bool operator==(const KindSig&, const KindSig&) = default;
};
struct TyVarSig {
  TyVarBndr<Unit> binder;
  friend bool operator==(const TyVarSig&, const TyVarSig&) = default;
};
using FamilyResultSig = std::variant<NoSig, KindSig, TyVarSig>;

// `| r -> a b`: the result variable determines the named arguments.
struct InjectivityAnn {
  Name result;
  std::vector<Name> determined;
  friend bool operator==(const InjectivityAnn&, const InjectivityAnn&) = default;
};

struct TypeFamilyHead {
  Name name;
  std::vector<TyVarBndr<Unit>> binders;
  FamilyResultSig result;
  Maybe<InjectivityAnn> injectivity;
  friend bool operator==(const TypeFamilyHead&, const TypeFamilyHead&) = default;
};

enum class Role : std::uint8_t { NominalR, RepresentationalR, PhantomR, InferR };
using enum Role;

// ---------------------------------------------------------------------------------------------
// Declarations

struct FunD {
  Name name;
  std::vector<Clause> clauses;
  friend bool operator==(const FunD&, const FunD&) = default;
};
struct ValD {
  Pat pattern;
  Body body;
  std::vector<Dec> declarations;
  friend bool operator==(const ValD&, const ValD&) = default;
};
struct DataD {
  Cxt context;
  Name name;
  std::vector<TyVarBndr<Unit>> binders;
  Maybe<Kind> kind;
  std::vector<Con> constructors;
  std::vector<DerivClause> deriving;
  friend bool operator==(const DataD&, const DataD&) = default;
};
struct NewtypeD {
  Cxt context;
  Name name;
  std::vector<TyVarBndr<Unit>> binders;
  Maybe<Kind> kind;
  Con constructor;
  std::vector<DerivClause> deriving;
  friend bool operator==(const NewtypeD&, const NewtypeD&) = default;
};
struct TypeDataD {
  Name name;
  std::vector<TyVarBndr<Unit>> binders;
  Maybe<Kind> kind;
  std::vector<Con> constructors;
  friend bool operator==(const TypeDataD&, const TypeDataD&) = default;
};
struct TySynD {
  Name name;
  std::vector<TyVarBndr<Unit>> binders;
  Type type;
  friend bool operator==(const TySynD&, const TySynD&) = default;
};
struct ClassD {
  Cxt context;
  Name name;
  std::vector<TyVarBndr<Unit>> binders;
  std::vector<FunDep> dependencies;
  std::vector<Dec> declarations;
  friend bool operator==(const ClassD&, const ClassD&) = default;
};
struct InstanceD {
  Maybe<Overlap> overlap;
  Cxt context;
  Type head;
  std::vector<Dec> declarations;
  friend bool operator==(const InstanceD&, const InstanceD&) = default;
};
struct SigD {
  Name name;
  Type type;
  friend bool operator==(const SigD&, const SigD&) = default;
};
// A standalone kind signature.
struct KiSigD {
  Name name;
  Kind kind;
  friend bool operator==(const KiSigD&, const KiSigD&) = default;
};
struct InfixD {
  Fixity fixity;
  Name name;
  friend bool operator==(const InfixD&, const InfixD&) = default;
};
struct PragmaD {
  Pragma pragma;
  friend bool operator==(const PragmaD&, const PragmaD&) = default;
};
struct DataFamilyD {
  Name name;
  std::vector<TyVarBndr<Unit>> binders;
  Maybe<Kind> kind;
  friend bool operator==(const DataFamilyD&, const DataFamilyD&) = default;
};
struct DataInstD {
  Cxt context;
  Maybe<std::vector<TyVarBndr<Unit>>> binders;
  Type head;  // the family applied to the instance's arguments
  Maybe<Kind> kind;
  std::vector<Con> constructors;
  std::vector<DerivClause> deriving;
  friend bool operator==(const DataInstD&, const DataInstD&) = default;
};
struct NewtypeInstD {
  Cxt context;
  Maybe<std::vector<TyVarBndr<Unit>>> binders;
  Type head;
  Maybe<Kind> kind;
  Con constructor;
  std::vector<DerivClause> deriving;
  friend bool operator==(const NewtypeInstD&, const NewtypeInstD&) = default;
};
struct TySynInstD {
  TySynEqn equation;
  friend bool operator==(const TySynInstD&, const TySynInstD&) = default;
};
struct OpenTypeFamilyD {
  TypeFamilyHead head;
  friend bool operator==(const OpenTypeFamilyD&, const OpenTypeFamilyD&) = default;
};
struct ClosedTypeFamilyD {
  TypeFamilyHead head;
  std::vector<TySynEqn> equations;
  friend bool operator==(const ClosedTypeFamilyD&, const ClosedTypeFamilyD&) = default;
};
struct RoleAnnotD {
  Name name;
  std::vector<Role> roles;
  friend bool operator==(const RoleAnnotD&, const RoleAnnotD&) = default;
};
struct StandaloneDerivD {
  Maybe<DerivStrategy> strategy;
  Cxt context;
  Type head;
  friend bool operator==(const StandaloneDerivD&, const StandaloneDerivD&) = default;
};
// A default method signature inside a class.
struct DefaultSigD {
  Name name;
  Type type;
  friend bool operator==(const DefaultSigD&, const DefaultSigD&) = default;
};

// ---------------------------------------------------------------------------------------------
// The nodes of the recursive sums, alternatives in the host's order

namespace detail {
struct TypeNode : RefCounted {
  using Variant = std::variant<ForallT, ForallVisT, AppT, AppKindT, SigT, VarT, ConT, PromotedT, InfixT, UInfixT,
                               PromotedInfixT, PromotedUInfixT, ParensT, TupleT, UnboxedTupleT, ArrowT, EqualityT,
                               ListT, StarT, ConstraintT, LitT, ImplicitParamT>;
  Variant value;
};
struct PatNode : RefCounted {
  using Variant = std::variant<LitP, VarP, TupP, ConP, InfixP, UInfixP, ParensP, TildeP, BangP, AsP, WildP, RecP,
                               ListP, SigP, ViewP>;
  Variant value;
};
struct ExpNode : RefCounted {
  using Variant = std::variant<VarE, ConE, LitE, AppE, AppTypeE, InfixE, UInfixE, ParensE, LamE, LamCaseE, TupE,
                               CondE, MultiIfE, LetE, CaseE, DoE, CompE, ArithSeqE, ListE, SigE, RecConE, RecUpdE,
                               UnboundVarE>;
  Variant value;
};
struct DecNode : RefCounted {
  using Variant = std::variant<FunD, ValD, DataD, NewtypeD, TypeDataD, TySynD, ClassD, InstanceD, SigD, KiSigD,
                               InfixD, PragmaD, DataFamilyD, DataInstD, NewtypeInstD, TySynInstD, OpenTypeFamilyD,
                               ClosedTypeFamilyD, RoleAnnotD, StandaloneDerivD, DefaultSigD>;
  Variant value;
};
struct ConNode : RefCounted {
  using Variant = std::variant<NormalC, RecC, InfixC, ForallC, GadtC, RecGadtC>;
  Variant value;
};

extern template class Tree<TypeNode>;
extern template class Tree<PatNode>;
extern template class Tree<ExpNode>;
extern template class Tree<DecNode>;
extern template class Tree<ConNode>;
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Reified information: what the compiler answers about a name, in the host's order.

struct ClassI {
  Dec declaration;
  std::vector<Dec> instances;
  friend bool operator==(const ClassI&, const ClassI&) = default;
};
// A class method, with the class it belongs to.
struct ClassOpI {
  Name name;
  Type type;
  Name parent;
  friend bool operator==(const ClassOpI&, const ClassOpI&) = default;
};
// A type constructor: data, newtype, `type data` or synonym declaration.
struct TyConI {
  Dec declaration;
  friend bool operator==(const TyConI&, const TyConI&) = default;
};
// A data or type family, with its instances.
struct FamilyI {
  Dec declaration;
  std::vector<Dec> instances;
  friend bool operator==(const FamilyI&, const FamilyI&) = default;
};
struct PrimTyConI {
  Name name;
  Int arity;
  bool unlifted;
  friend bool operator==(const PrimTyConI&, const PrimTyConI&) = default;
};
// A data constructor, with its type and the type (or data family) it belongs to.
struct DataConI {
  Name name;
  Type type;
  Name parent;
  friend bool operator==(const DataConI&, const DataConI&) = default;
};
struct PatSynI {
  Name name;
  Type type;
  friend bool operator==(const PatSynI&, const PatSynI&) = default;
};
// A variable, function or record field.
struct VarI {
  Name name;
  Type type;
  Maybe<Dec> declaration;
  friend bool operator==(const VarI&, const VarI&) = default;
};
struct TyVarI {
  Name name;
  Type type;  // its kind
  friend bool operator==(const TyVarI&, const TyVarI&) = default;
};
using Info = std::variant<ClassI, ClassOpI, TyConI, FamilyI, PrimTyConI, DataConI, PatSynI, VarI, TyVarI>;

// ---------------------------------------------------------------------------------------------
// Other values the compile-time interface hands out or takes

// A position in a source file: line and column, from 1.
struct CharPos {
  Int line;
  Int column;
  friend bool operator==(const CharPos&, const CharPos&) = default;
};

// Where the code being compiled stands.
struct Loc {
  std::string filename;
  std::string package;
  std::string module;
  CharPos start;
  CharPos end;
  friend bool operator==(const Loc&, const Loc&) = default;
};

struct Module {
  std::string package;
  std::string name;
  friend bool operator==(const Module&, const Module&) = default;
};
// What reifying a module tells: the modules it imports.
struct ModuleInfo {
  std::vector<Module> imports;
  friend bool operator==(const ModuleInfo&, const ModuleInfo&) = default;
};

// The target of an annotation.
struct AnnLookupModule {
  Module module;
  friend bool operator==(const AnnLookupModule&, const AnnLookupModule&) = default;
};
struct AnnLookupName {
  Name name;
  friend bool operator==(const AnnLookupName&, const AnnLookupName&) = default;
};
using AnnLookup = std::variant<AnnLookupModule, AnnLookupName>;

// The language of a foreign source file added to the compilation.
enum class ForeignSrcLang : std::uint8_t { LangC, LangCxx, LangObjc, LangObjcxx, LangAsm, LangJs, RawObject };
using enum ForeignSrcLang;

// Where a documentation text is attached.
struct ModuleDoc {
  friend bool operator==(const ModuleDoc&, const ModuleDoc&) = default;
};
struct DeclDoc {
  Name name;
  friend bool operator==(const DeclDoc&, const DeclDoc&) = default;
};
struct ArgDoc {
  Name name;
  Int argument;  // from 0
  friend bool operator==(const ArgDoc&, const ArgDoc&) = default;
};
struct InstDoc {
  Type head;
  friend bool operator==(const InstDoc&, const InstDoc&) = default;
};
using DocLoc = std::variant<ModuleDoc, DeclDoc, ArgDoc, InstDoc>;

// A language extension, by its name (e.g. "ScopedTypeVariables").
struct Extension {
  std::string name;
  friend auto operator<=>(const Extension&, const Extension&) = default;
};

// ---------------------------------------------------------------------------------------------
// Typed expressions: an expression known to have type T (nothing checks it).

template <class T>
struct TExp {
  Exp unType;
  friend bool operator==(const TExp&, const TExp&) = default;
};

}  // namespace platform::th
