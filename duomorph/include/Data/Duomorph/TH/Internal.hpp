// Data.Duomorph.TH.Internal: what the bifunctor instance generator shares between its parts, and
// what the code it generates refers to.
//
// Sections, in order:
// - Quoted names: every function, data constructor and class that generated code mentions, as a
//   global name (package and module fixed here), so that it denotes that one entity wherever the
//   code is spliced. Each is built on first use and shared by every later use.
// - Constant functions: `bimapConst` … `bitraverseConst`, which generated method bodies wrap
//   their body in.
// - Kind classification, kind substitution, building and splitting types, type variables, the
//   eta-reduction check, type-family applications and fresh names.
// - List helpers.
// - The field-type walk: `FFoldType`, `TupleSort`, `VarFunctionMap`, `walkFieldType` and
//   `walkConstructorFields`, which classify where the last two type variables occur in a field
//   type and combine the findings with a record of eight handlers.
// - Method expression builders: fresh lambdas, the two case-alternative builders, the right
//   sides, the tuple case and the four handler records (one per method).
//
// Guarantees callers rely on:
// - Everything is pure and total except `varTToName` (which raises `ErrorCall` for a type that
//   is not a type variable) and the operations returning a `Q` action, whose only effects are
//   the compile-time calls their comments name (fresh names, reification, synonym resolution,
//   role queries and failure), in the order given there.
// - Substitution, free variables and applications are the datatype normaliser's own
//   (Declshape/Datatype.hpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Int.hpp"
#include "platform/Maybe.hpp"
#include "platform/TH/Lib.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"

namespace Data::Duomorph::TH::Internal {

namespace th = platform::th;
using platform::Int;
using platform::Maybe;
using th::Cxt;
using th::Exp;
using th::Kind;
using th::Name;
using th::Pred;
using th::Q;
using th::Type;

// =============================================================================================
// Quoted names

// Values (name space `VarName`). Operators are named without parentheses ("<*>", ".").
const Name& bimapConstValName();
const Name& bifoldrConstValName();
const Name& bifoldMapConstValName();
const Name& bitraverseConstValName();
const Name& bimapValName();
const Name& bifoldrValName();
const Name& bifoldMapValName();
const Name& bitraverseValName();
const Name& fmapValName();
const Name& foldrValName();
const Name& foldMapValName();
const Name& traverseValName();
const Name& pureValName();
const Name& apValName();  // <*>
const Name& liftA2ValName();
const Name& memptyValName();
const Name& mappendValName();
const Name& coerceValName();
const Name& seqValName();
const Name& errorValName();
const Name& idValName();
const Name& composeValName();  // .
const Name& flipValName();
const Name& appEndoValName();
const Name& getDualValName();
const Name& unwrapMonadValName();

// Data constructors (name space `DataName`).
const Name& dualDataName();
const Name& endoDataName();
const Name& wrapMonadDataName();

// Classes (name space `TcClsName`).
const Name& functorTypeName();
const Name& foldableTypeName();
const Name& traversableTypeName();
const Name& bifunctorTypeName();
const Name& bifoldableTypeName();
const Name& bitraversableTypeName();

// =============================================================================================
// Constant functions of generated code
//
// Each gives back its first argument and never looks at the others (they are taken by
// reference, so a deferred argument stays unevaluated).

template <class Body, class F, class G, class X>
constexpr Body bimapConst(Body body, const F&, const G&, const X&) {
  return body;
}
template <class Body, class F, class G, class Z, class X>
constexpr Body bifoldrConst(Body body, const F&, const G&, const Z&, const X&) {
  return body;
}
template <class Body, class F, class G, class X>
constexpr Body bifoldMapConst(Body body, const F&, const G&, const X&) {
  return body;
}
template <class Body, class F, class G, class X>
constexpr Body bitraverseConst(Body body, const F&, const G&, const X&) {
  return body;
}

// =============================================================================================
// Kind classification

// Whether a type variable's kind is `*` (`KindStar`), a kind variable (`IsKindVar`, with its
// name) or anything else (`NotKindStar`). Alternatives in this order.
struct NotKindStar {
  friend bool operator==(const NotKindStar&, const NotKindStar&) = default;
};
struct KindStar {
  friend bool operator==(const KindStar&, const KindStar&) = default;
};
struct IsKindVar {
  Name name;
  friend bool operator==(const IsKindVar&, const IsKindVar&) = default;
};
using StarKindStatus = std::variant<NotKindStar, KindStar, IsKindVar>;

// True for a `VarT` (no signature counts as `*`) and for a `SigT` whose kind is `StarT`.
bool hasKindStar(const Type& type);

// Looks at the outermost signature only: `VarT` and `t :: *` give `KindStar`, `t :: k` (k a
// bare `VarT`) gives `IsKindVar` k, everything else `NotKindStar`.
StarKindStatus canRealizeKindStar(const Type& type);

Maybe<Name> starKindStatusToName(const StarKindStatus& status);

// The names of the `IsKindVar` entries, in order.
std::vector<Name> catKindVarNames(const std::vector<StarKindStatus>& statuses);

// True for `StarT` and any `VarT`; no signature is looked through.
bool isStarOrVar(const Kind& kind);

// The kind of an outermost `SigT`; `StarT` for any other type.
Kind tyKind(const Type& type);

// The free variables of the type's kind split at its arrows, when the kind has exactly `arrows`
// arrows (compared first) and every part is `StarT` or a variable; nothing otherwise.
Maybe<std::vector<Name>> hasKindVarChain(Int arrows, const Type& type);

// =============================================================================================
// Kind substitution

Type applySubstitutionKind(const Declshape::Datatype::Substitution& substitution, const Type& type);

// The substitution of `kind` for the variable `name`, as a function of the type.
std::function<Type(const Type&)> substNameWithKind(Name name, Kind kind);

// Replaces each name by `StarT`, one name at a time, the last name first.
Type substNamesWithKindStar(const std::vector<Name>& names, Type type);

// =============================================================================================
// Building and splitting types

// `c v`: the class applied to the type variable.
Pred applyClass(const Name& className, const Name& variable);

// The head applied (`AppT`) to each argument, left to right; the head alone without arguments.
Type applyTy(const Type& head, const std::vector<Type>& arguments);
Type applyTyCon(const Name& constructor, const std::vector<Type>& arguments);

// An application's head and arguments in source order. Signatures and parentheses around the
// whole application are looked through and an `InfixT` counts as its operator applied to both
// operands; the head is returned as it stands below the last application (a signature or
// parentheses around it stay).
std::pair<Type, std::vector<Type>> unapplyTy(const Type& type);

// The constraints of the foralls on the spine and the parts between the arrows
// (`AppT (AppT ArrowT a) b`), looking through signatures. The last part is the result type, so
// the list is never empty.
std::pair<Cxt, std::vector<Type>> uncurryTy(const Type& type);
std::vector<Kind> uncurryKind(const Kind& kind);

// Removes one outermost signature.
Type unSigT(const Type& type);

// =============================================================================================
// Type variables

// Whether the type is a variable under any number of signatures, and its name.
bool isTyVar(const Type& type);
Maybe<Name> varTToName_maybe(const Type& type);

// The name of a variable under any number of signatures. Raises `ErrorCall` "Not a type
// variable!" (with the site of the raise in its call stack) for any other type.
Name varTToName(const Type& type);

// =============================================================================================
// Checks

// True when no two elements are equal; stops at the first repeat. Costs n set insertions.
template <class T>
bool allDistinct(const std::vector<T>& values) {
  std::set<T> seen;
  for (const T& value : values) {
    if (!seen.insert(value).second) return false;
  }
  return true;
}

// Whether the type has a `VarT` named in `names`, searching only through `AppT`, `SigT` and
// `VarT` (every other form, `ForallT` and `ParensT` included, mentions nothing).
bool mentionsName(const Type& type, const std::vector<Name>& names);
bool predMentionsName(const Pred& predicate, const std::vector<Name>& names);

// Whether an instance may drop the `dropped` types: they are type variables (a), distinct (b),
// and mentioned by no remaining type (c), tested in this order.
bool canEtaReduce(const std::vector<Type>& remaining, const std::vector<Type>& dropped);

// Whether the head is an open or closed type family one of whose declared arguments (the first
// k of `arguments`, k the family's parameter count) mentions one of `names`. Reifies the head
// (`qReify`) only when it is a `ConT`; a failure of reification is the action's failure.
Q<bool> isInTypeFamilyApp(std::vector<Name> names, Type head, std::vector<Type> arguments);

// Fresh names (`qNewName`) from prefix1, prefix2, … prefixN, made in that order; none for
// n <= 0.
Q<std::vector<Name>> newNameList(std::string prefix, Int count);

// =============================================================================================
// Lists

// The values where the flag is true; stops at the end of either list.
template <class T>
std::vector<T> filterByList(const std::vector<bool>& flags, const std::vector<T>& values) {
  std::vector<T> kept;
  const std::size_t length = std::min(flags.size(), values.size());
  for (std::size_t i = 0; i < length; ++i) {
    if (flags[i]) kept.push_back(values[i]);
  }
  return kept;
}

// At each position the value of `ifTrue` or of `ifFalse`, by the flag; stops at the end of any
// of the three lists.
template <class T>
std::vector<T> filterByLists(const std::vector<bool>& flags, const std::vector<T>& ifTrue,
                             const std::vector<T>& ifFalse) {
  std::vector<T> chosen;
  const std::size_t length = std::min({flags.size(), ifTrue.size(), ifFalse.size()});
  chosen.reserve(length);
  for (std::size_t i = 0; i < length; ++i) chosen.push_back(flags[i] ? ifTrue[i] : ifFalse[i]);
  return chosen;
}

// The values at true flags and those at false flags, each in order; stops at the end of either
// list.
template <class T>
std::pair<std::vector<T>, std::vector<T>> partitionByList(const std::vector<bool>& flags,
                                                          const std::vector<T>& values) {
  std::pair<std::vector<T>, std::vector<T>> parts;
  const std::size_t length = std::min(flags.size(), values.size());
  for (std::size_t i = 0; i < length; ++i) (flags[i] ? parts.first : parts.second).push_back(values[i]);
  return parts;
}

template <class A, class B, class C>
C thd3(const std::tuple<A, B, C>& triple) {
  return std::get<2>(triple);
}

// All values but the last, and the last; nothing for an empty list.
template <class T>
Maybe<std::pair<std::vector<T>, T>> unsnoc(std::vector<T> values) {
  if (values.empty()) return platform::Nothing;
  T last = std::move(values.back());
  values.pop_back();
  return std::pair<std::vector<T>, T>(std::move(values), std::move(last));
}

// =============================================================================================
// The field-type walk

// The data type's last two type variables, each mapped to the function variable that handles
// it: the penultimate to f, the last to g.
using VarFunctionMap = std::map<Name, Name>;

// The sort of a tuple type and its arity (the n of `TupleT n` or `UnboxedTupleT n`).
struct Boxed {
  Int arity;
  friend bool operator==(const Boxed&, const Boxed&) = default;
};
struct Unboxed {
  Int arity;
  friend bool operator==(const Unboxed&, const Unboxed&) = default;
};
using TupleSort = std::variant<Boxed, Unboxed>;

// The eight handlers the walk combines, bottom-up, into the result R of a field type. The walk
// only ever passes handler results along, never runs them: whether R is a function or an action,
// and when it fails, is the record's business, so a record may hold failing values in slots a
// given type never reaches.
template <class R>
struct FFoldType {
  // A type that does not mention the variables.
  R ft_triv;
  // One of the variables, bare, in a covariant position.
  std::function<R(const Name& variable)> ft_var;
  // One of the variables, bare, in a contravariant position.
  std::function<R(const Name& variable)> ft_co_var;
  // A function type that mentions the variables: the argument's result, then the result's.
  std::function<R(R argument, R result)> ft_fun;
  // A boxed or unboxed tuple that mentions the variables: one result per component.
  std::function<R(TupleSort sort, std::vector<R> components)> ft_tup;
  // A type constructor applied to arguments whose last one or two hold the occurrences: those
  // arguments with their results, in order.
  std::function<R(std::vector<std::pair<Type, R>> arguments)> ft_ty_app;
  // An occurrence in a position that cannot be handled.
  R ft_bad_app;
  // A forall whose body mentions the variables (and whose binders rebind neither).
  std::function<R(std::vector<th::TyVarBndr<th::Specificity>> binders, R body)> ft_forall;
};

// The result of the field type `type` under the handlers `record`. Resolves the type's synonyms
// (`resolveTypeSynonyms`), then walks it from the top in a covariant position, node by node:
// - a function type `a -> b`: `ft_fun` of the argument (walked in the opposite position) and
//   the result, when either mentions the variables;
// - any other application, split by `unapplyTy` into a head and n arguments: the head, then the
//   arguments left to right, are walked; when an argument mentions the variables it is a tuple
//   (`ft_tup`, every component may mention them), else `ft_bad_app` when the head or one of the
//   first n - 2 arguments mentions them or the head is a type family applied to a mention
//   (`isInTypeFamilyApp`, which may reify the head), else `ft_ty_app` of the last min(2, n);
// - `t :: k`: `ft_bad_app` when k mentions the variables, else t's result;
// - a variable of the map: `ft_var` or, in a contravariant position, `ft_co_var`;
// - `forall bs. u`: `ft_forall` when u mentions the variables and no binder rebinds one;
// - anything else, and every node that mentions neither variable: `ft_triv`.
// The walk itself never fails; the failures of synonym resolution and reification pass through.
// Each level of the type goes through `withStackRoom`, so a type's depth does not limit it.
template <class R>
Q<R> walkFieldType(VarFunctionMap variables, FFoldType<R> record, Type type);

// One result per field of the constructor, in field order: first the synonyms of every field
// type are resolved, all fields in order, then each resolved type is walked (`walkFieldType`,
// which resolves it once more).
template <class R>
Q<std::vector<R>> walkConstructorFields(VarFunctionMap variables, FFoldType<R> record,
                                        Declshape::Datatype::ConstructorInfo constructor);

namespace detail {

// The walk of one resolved field type, run against the compile-time interface.
template <class R>
class FieldTypeWalk {
 public:
  FieldTypeWalk(th::Quasi& on, const VarFunctionMap& variables, const FFoldType<R>& record)
      : on_(on), variables_(variables), record_(record) {
    for (const auto& entry : variables) keys_.push_back(entry.first);
  }

  // The node's result and whether it mentions the variables (false exactly for `ft_triv`).
  std::pair<R, bool> walk(bool contravariant, const Type& type) {
    return platform::withStackRoom([&] { return node(contravariant, type); });
  }

 private:
  std::pair<R, bool> trivial() const { return {record_.ft_triv, false}; }
  std::pair<R, bool> bad() const { return {record_.ft_bad_app, true}; }

  std::pair<R, bool> node(bool contravariant, const Type& type) {
    if (type.is<th::AppT>()) {
      auto [head, arguments] = unapplyTy(type);
      if (head.is<th::ArrowT>() && arguments.size() == 2) return function(contravariant, arguments[0], arguments[1]);
      return application(contravariant, head, arguments);
    }
    if (const auto* signature = type.get_if<th::SigT>()) {
      if (walk(contravariant, signature->kind).second) return bad();
      return walk(contravariant, signature->type);
    }
    if (const auto* variable = type.get_if<th::VarT>()) {
      if (!variables_.contains(variable->name)) return trivial();
      return {contravariant ? record_.ft_co_var(variable->name) : record_.ft_var(variable->name), true};
    }
    if (const auto* forall = type.get_if<th::ForallT>()) return quantified(contravariant, *forall);
    return trivial();
  }

  std::pair<R, bool> function(bool contravariant, const Type& argument, const Type& result) {
    auto [argumentResult, argumentMentions] = walk(!contravariant, argument);
    auto [resultResult, resultMentions] = walk(contravariant, result);
    if (!argumentMentions && !resultMentions) return trivial();
    return {record_.ft_fun(std::move(argumentResult), std::move(resultResult)), true};
  }

  std::pair<R, bool> application(bool contravariant, const Type& head, const std::vector<Type>& arguments) {
    const bool headMentions = walk(contravariant, head).second;
    std::vector<R> results;
    std::vector<bool> mentions;
    results.reserve(arguments.size());
    for (const Type& argument : arguments) {
      auto [result, mentioned] = walk(contravariant, argument);
      results.push_back(std::move(result));
      mentions.push_back(mentioned);
    }
    if (std::none_of(mentions.begin(), mentions.end(), [](bool mentioned) { return mentioned; })) return trivial();
    if (const auto* tuple = head.get_if<th::TupleT>())
      return {record_.ft_tup(Boxed{tuple->arity}, std::move(results)), true};
    if (const auto* tuple = head.get_if<th::UnboxedTupleT>()) {
      return {record_.ft_tup(Unboxed{tuple->arity}, std::move(results)), true};
    }
    const std::size_t first = arguments.size() - std::min<std::size_t>(2, arguments.size());
    if (headMentions || std::any_of(mentions.begin(), mentions.begin() + static_cast<std::ptrdiff_t>(first),
                                    [](bool mentioned) { return mentioned; })) {
      return bad();
    }
    if (isInTypeFamilyApp(keys_, head, arguments).run(on_)) return bad();
    std::vector<std::pair<Type, R>> last;
    for (std::size_t i = first; i < arguments.size(); ++i) last.emplace_back(arguments[i], std::move(results[i]));
    return {record_.ft_ty_app(std::move(last)), true};
  }

  std::pair<R, bool> quantified(bool contravariant, const th::ForallT& forall) {
    auto [body, mentioned] = walk(contravariant, forall.body);
    if (!mentioned) return trivial();
    for (const Name& key : keys_) {
      for (const auto& binder : forall.binders) {
        if (Declshape::Datatype::TyVarBndr::tvName(binder) == key) return trivial();
      }
    }
    return {record_.ft_forall(forall.binders, std::move(body)), true};
  }

  th::Quasi& on_;
  const VarFunctionMap& variables_;
  const FFoldType<R>& record_;
  std::vector<Name> keys_;  // ascending
};

}  // namespace detail

template <class R>
Q<R> walkFieldType(VarFunctionMap variables, FFoldType<R> record, Type type) {
  return Q<R>([variables = std::move(variables), record = std::move(record), type = std::move(type)](th::Quasi& on) {
    const Type resolved = Declshape::Datatype::resolveTypeSynonyms(type).run(on);
    return detail::FieldTypeWalk<R>(on, variables, record).walk(false, resolved).first;
  });
}

template <class R>
Q<std::vector<R>> walkConstructorFields(VarFunctionMap variables, FFoldType<R> record,
                                        Declshape::Datatype::ConstructorInfo constructor) {
  return Q<std::vector<R>>([variables = std::move(variables), record = std::move(record),
                            fields = std::move(constructor.constructorFields)](th::Quasi& on) {
    std::vector<Type> resolved;
    resolved.reserve(fields.size());
    for (const Type& field : fields) resolved.push_back(Declshape::Datatype::resolveTypeSynonyms(field).run(on));
    std::vector<R> results;
    results.reserve(resolved.size());
    for (const Type& field : resolved) results.push_back(walkFieldType(variables, record, field).run(on));
    return results;
  });
}

// =============================================================================================
// Method expression builders
//
// Fresh names come from `newName` (or `newNameList`) with these bases: "_n" for the variable of
// a one-argument lambda, "_n1" then "n2" for a two-argument one, "_arg1" … for the fields of a
// constructor or the components of a tuple, "b1" … for the rebuilt fields of a traversal.
// Failures are the compile-time monad's `fail`, with texts beginning "Constructor ‘" and the
// base name of the constructor whose field is walked:
//   contravariant occurrence  "‘ must not use the last type variable(s) in a function argument"
//   function type             "‘ must not contain function types"
//   occurrence out of place   "‘ must only use its last two type variable(s) within the last
//                              two argument(s) of a data type"

// `\_n -> body(_n)`: the name first, then the body's actions.
Q<Exp> freshLambda(std::function<Q<Exp>(Exp)> body);

// `\_n1 n2 -> body(_n1, n2)`: "_n1", then "n2", then the body's actions.
Q<Exp> freshLambda2(std::function<Q<Exp>(Exp, Exp)> body);

// The code a field's handler gives for the value found in it.
using FieldHandler = std::function<Q<Exp>(Exp)>;
// A right side from the constructor and the actions of its fields' expressions.
using AllFieldsRhs = std::function<Q<Exp>(const Name& constructor, std::vector<Q<Exp>> fields)>;

// `C _arg1 … _argn -> rhs(C, [h1 _arg1, …, hn _argn])`: the "_arg" names, then the right side
// (which runs the handlers' actions).
Q<th::Match> matchAllFields(AllFieldsRhs rhs, Name constructor, std::vector<FieldHandler> handlers);

// The map's right side: the constructor applied to the fields' expressions, left to right
// (`appsE`); the constructor alone without fields.
Q<Exp> bimapRhs(const Name& constructor, std::vector<Q<Exp>> fields);

// Whether a field's type mentions the variables, and the expression of a function handling it.
using MentionedField = std::pair<bool, Exp>;
// A right side from the constructor expression and the expressions of the mentioned fields.
using MentionedFieldsRhs = std::function<Q<Exp>(Exp constructor, std::vector<Exp> fields)>;

// `C _arg1 … _argn -> rhs(con, [e_i _arg_i for each mentioning field i])`. Makes the "_arg" names;
// then, when some field mentions the variables, the "b" names (one per field) and the
// constructor expression `\b_i … -> C (b_i or _arg_i) …` (lambda over the mentioning fields),
// otherwise `C _arg1 … _argn`; then runs the right side.
Q<th::Match> matchMentionedFields(MentionedFieldsRhs rhs, Name constructor, std::vector<MentionedField> fields);

// The right sides of `matchMentionedFields`, for the field expressions x1 … xk:
//   right fold  `x1 (x2 (… (xk seed)))`, the seed alone for none;
//   fold map    `mappend x1 (mappend x2 (… xk))`, x1 alone for one, `mempty` for none;
//   traverse    `liftA2 con x1 x2 <*> x3 <*> …` (`<*>` as `InfixE`, nested to the left),
//               `fmap con x1` for one, `pure con` for none.
Exp bifoldrRhs(const Exp& seed, const std::vector<Exp>& fields);
Exp bifoldMapRhs(const std::vector<Exp>& fields);
Exp bitraverseRhs(const Exp& constructor, const std::vector<Exp>& fields);

// `case scrutinee of alternative`, the alternative built by `alternative` from the tuple data
// constructor of the sort (`tupleDataName` k or `unboxedTupleDataName` k) and the component
// results: a tuple is taken apart with a constructor pattern.
template <class FieldResult>
Q<Exp> tupleCase(std::function<Q<th::Match>(const Name&, std::vector<FieldResult>)> alternative, TupleSort sort,
                 std::vector<FieldResult> components, Exp scrutinee) {
  const Name constructor = std::visit(
      [](const auto& tuple) {
        const int arity = static_cast<int>(tuple.arity);
        if constexpr (std::is_same_v<std::decay_t<decltype(tuple)>, Boxed>)
          return th::tupleDataName(arity);
        else
          return th::unboxedTupleDataName(arity);
      },
      sort);
  return th::caseE(Q<Exp>::pure(std::move(scrutinee)), {alternative(constructor, std::move(components))});
}

// What the `Bimap` handlers give for a position of a field type: the code mapping a value found
// there. `contravariantVariable` marks the result of `ft_co_var`, so that an application over a
// bare variable in a contravariant position (a field `Maybe a -> Int`) reports that variable
// instead of mapping it with its function variable, which would not fit the data type.
struct BimapResult {
  FieldHandler map;
  bool contravariantVariable = false;
  Q<Exp> operator()(Exp value) const { return map(std::move(value)); }
};

// What the `Bifoldr`, `BifoldMap` and `Bitraverse` handlers give for a position: an action, not
// run by the walk, giving whether the position mentions the variables and a function handling a
// value there (of the element and the accumulator for `Bifoldr`).
using FoldResult = Q<MentionedField>;

// The handler records of the four methods for the fields of `constructor`. Function variables
// come from `variables`; the failing slots name the constructor.
FFoldType<BimapResult> bimapHandlers(Name constructor, VarFunctionMap variables);
FFoldType<FoldResult> bifoldrHandlers(Name constructor, VarFunctionMap variables);
FFoldType<FoldResult> bifoldMapHandlers(Name constructor, VarFunctionMap variables);
FFoldType<FoldResult> bitraverseHandlers(Name constructor, VarFunctionMap variables);

extern template Q<BimapResult> walkFieldType(VarFunctionMap, FFoldType<BimapResult>, Type);
extern template Q<FoldResult> walkFieldType(VarFunctionMap, FFoldType<FoldResult>, Type);
extern template Q<std::vector<BimapResult>> walkConstructorFields(VarFunctionMap, FFoldType<BimapResult>,
                                                                  Declshape::Datatype::ConstructorInfo);
extern template Q<std::vector<FoldResult>> walkConstructorFields(VarFunctionMap, FFoldType<FoldResult>,
                                                                 Declshape::Datatype::ConstructorInfo);

}  // namespace Data::Duomorph::TH::Internal
