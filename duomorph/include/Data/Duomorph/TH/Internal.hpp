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
//
// Guarantees callers rely on:
// - Everything is pure and total except `varTToName` (which raises `ErrorCall` for a type that
//   is not a type variable) and the two operations returning a `Q` action (`isInTypeFamilyApp`,
//   `newNameList`), whose only effects are the compile-time calls their comments name.
// - Substitution, free variables and applications are the datatype normaliser's own
//   (Declshape/Datatype.hpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "platform/Int.hpp"
#include "platform/Maybe.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"

namespace Data::Duomorph::TH::Internal {

namespace th = platform::th;
using platform::Int;
using platform::Maybe;
using th::Cxt;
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

}  // namespace Data::Duomorph::TH::Internal
