/*
 * Supplies the names and the type analysis that instance generation rests on. Kinds are
 * represented as types, so one set of walkers takes both apart: unapplyTy peels applications,
 * uncurryTy peels arrows, and the kind checks and the eta-reduction test are built over them and
 * over varTToName_maybe. Most of this is pure and leaves its input untouched. Only
 * isInTypeFamilyApp and newNameList need the compiler, so they return Q actions that do nothing
 * until they are run against a Quasi.
 */
#include "Data/Duomorph/TH/Internal.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Error.hpp"

namespace Data::Duomorph::TH::Internal {

namespace D = Declshape::Datatype;

// =============================================================================================
// Quoted names

namespace {
// These two strings go both into the names of this package's own functions and into the call site
// that varTToName reports.
constexpr const char* duomorphPackage = "duomorph";
constexpr const char* thisModule = "Data.Duomorph.TH.Internal";
}  // namespace

// One function-local constant per name: built on first use, thread-safely, then shared.
#define DUOMORPH_QUOTED_NAME(function, make, package, module, occurrence) \
  const Name& function() {                                                \
    static const Name name = th::make(package, module, occurrence);       \
    return name;                                                          \
  }

// The suffix of the maker picks the name space: _v for values, _d for data constructors, _tc for
// type constructors and classes. Such a global name points at the module that defines the entity,
// so generated code resolves whatever the user's module has imported. The module given must
// therefore be the defining one, not one that re-exports it.
DUOMORPH_QUOTED_NAME(bimapConstValName, mkNameG_v, duomorphPackage, thisModule, "bimapConst")
DUOMORPH_QUOTED_NAME(bifoldrConstValName, mkNameG_v, duomorphPackage, thisModule, "bifoldrConst")
DUOMORPH_QUOTED_NAME(bifoldMapConstValName, mkNameG_v, duomorphPackage, thisModule, "bifoldMapConst")
DUOMORPH_QUOTED_NAME(bitraverseConstValName, mkNameG_v, duomorphPackage, thisModule, "bitraverseConst")
DUOMORPH_QUOTED_NAME(bimapValName, mkNameG_v, "base", "Data.Bifunctor", "bimap")
DUOMORPH_QUOTED_NAME(bifoldrValName, mkNameG_v, "base", "Data.Bifoldable", "bifoldr")
DUOMORPH_QUOTED_NAME(bifoldMapValName, mkNameG_v, "base", "Data.Bifoldable", "bifoldMap")
DUOMORPH_QUOTED_NAME(bitraverseValName, mkNameG_v, "base", "Data.Bitraversable", "bitraverse")
DUOMORPH_QUOTED_NAME(fmapValName, mkNameG_v, "base", "GHC.Base", "fmap")
DUOMORPH_QUOTED_NAME(foldrValName, mkNameG_v, "base", "Data.Foldable", "foldr")
DUOMORPH_QUOTED_NAME(foldMapValName, mkNameG_v, "base", "Data.Foldable", "foldMap")
DUOMORPH_QUOTED_NAME(traverseValName, mkNameG_v, "base", "Data.Traversable", "traverse")
DUOMORPH_QUOTED_NAME(pureValName, mkNameG_v, "base", "GHC.Base", "pure")
DUOMORPH_QUOTED_NAME(apValName, mkNameG_v, "base", "GHC.Base", "<*>")
DUOMORPH_QUOTED_NAME(liftA2ValName, mkNameG_v, "base", "GHC.Base", "liftA2")
DUOMORPH_QUOTED_NAME(memptyValName, mkNameG_v, "base", "GHC.Base", "mempty")
DUOMORPH_QUOTED_NAME(mappendValName, mkNameG_v, "base", "GHC.Base", "mappend")
DUOMORPH_QUOTED_NAME(coerceValName, mkNameG_v, "ghc-prim", "GHC.Prim", "coerce")
DUOMORPH_QUOTED_NAME(seqValName, mkNameG_v, "ghc-prim", "GHC.Prim", "seq")
DUOMORPH_QUOTED_NAME(errorValName, mkNameG_v, "base", "GHC.Err", "error")
DUOMORPH_QUOTED_NAME(idValName, mkNameG_v, "base", "GHC.Base", "id")
DUOMORPH_QUOTED_NAME(composeValName, mkNameG_v, "base", "GHC.Base", ".")
DUOMORPH_QUOTED_NAME(flipValName, mkNameG_v, "base", "GHC.Base", "flip")
DUOMORPH_QUOTED_NAME(appEndoValName, mkNameG_v, "base", "Data.Semigroup.Internal", "appEndo")
DUOMORPH_QUOTED_NAME(getDualValName, mkNameG_v, "base", "Data.Semigroup.Internal", "getDual")
DUOMORPH_QUOTED_NAME(unwrapMonadValName, mkNameG_v, "base", "Control.Applicative", "unwrapMonad")
DUOMORPH_QUOTED_NAME(dualDataName, mkNameG_d, "base", "Data.Semigroup.Internal", "Dual")
DUOMORPH_QUOTED_NAME(endoDataName, mkNameG_d, "base", "Data.Semigroup.Internal", "Endo")
DUOMORPH_QUOTED_NAME(wrapMonadDataName, mkNameG_d, "base", "Control.Applicative", "WrapMonad")
DUOMORPH_QUOTED_NAME(functorTypeName, mkNameG_tc, "base", "GHC.Base", "Functor")
DUOMORPH_QUOTED_NAME(foldableTypeName, mkNameG_tc, "base", "Data.Foldable", "Foldable")
DUOMORPH_QUOTED_NAME(traversableTypeName, mkNameG_tc, "base", "Data.Traversable", "Traversable")
DUOMORPH_QUOTED_NAME(bifunctorTypeName, mkNameG_tc, "base", "Data.Bifunctor", "Bifunctor")
DUOMORPH_QUOTED_NAME(bifoldableTypeName, mkNameG_tc, "base", "Data.Bifoldable", "Bifoldable")
DUOMORPH_QUOTED_NAME(bitraversableTypeName, mkNameG_tc, "base", "Data.Bitraversable", "Bitraversable")

#undef DUOMORPH_QUOTED_NAME

// =============================================================================================
// Kind classification

namespace {
const Kind& starKind() {
  static const Kind star = th::StarT{};
  return star;
}
}  // namespace

// A variable without a signature is taken to have kind star. For a signature only the kind is
// looked at, so `(a :: k)` gives false and so does a plain constructor without a signature.
bool hasKindStar(const Type& type) {
  if (type.is<th::VarT>()) return true;
  const auto* signature = type.get_if<th::SigT>();
  return signature != nullptr && signature->kind.is<th::StarT>();
}

// Finer than hasKindStar: it separates a kind that is star already from one that can still become
// star by substitution.
StarKindStatus canRealizeKindStar(const Type& type) {
  if (type.is<th::VarT>()) return KindStar{};
  if (const auto* signature = type.get_if<th::SigT>()) {
    if (signature->kind.is<th::StarT>()) return KindStar{};
    // `(a :: k)` ends here and yields k, which a caller can then replace through
    // substNamesWithKindStar.
    if (const auto* kindVariable = signature->kind.get_if<th::VarT>()) return IsKindVar{kindVariable->name};
  }
  return NotKindStar{};
}

Maybe<Name> starKindStatusToName(const StarKindStatus& status) {
  if (const auto* kindVariable = std::get_if<IsKindVar>(&status)) return kindVariable->name;
  return platform::Nothing;
}

// Keeps the order of the statuses and any repeats: `(a :: k)` and `(b :: k)` give k twice, while
// star and not-star statuses give nothing.
std::vector<Name> catKindVarNames(const std::vector<StarKindStatus>& statuses) {
  std::vector<Name> names;
  for (const StarKindStatus& status : statuses) {
    if (Maybe<Name> name = starKindStatusToName(status)) names.push_back(std::move(*name));
  }
  return names;
}

bool isStarOrVar(const Kind& kind) { return kind.is<th::StarT>() || kind.is<th::VarT>(); }

// A type without a signature is assumed to have kind star, and its real kind is not looked up.
Kind tyKind(const Type& type) {
  if (const auto* signature = type.get_if<th::SigT>()) return signature->kind;
  return starKind();
}

// Succeeds when the type's kind has exactly the given number of arrows and each part is star or a
// kind variable. For one arrow, `f :: k -> Type` splits into k and Type and yields the name k. An
// empty list is a success with no variables, which differs from Nothing.
Maybe<std::vector<Name>> hasKindVarChain(Int arrows, const Type& type) {
  const std::vector<Kind> parts = uncurryKind(tyKind(type));
  // A chain of n arrows has n + 1 parts, the last being the result. The sign is tested before the
  // cast because a negative count would wrap around as an unsigned size.
  if (arrows < 0 || parts.size() != static_cast<std::size_t>(arrows) + 1) return platform::Nothing;
  if (!std::all_of(parts.begin(), parts.end(), isStarOrVar)) return platform::Nothing;
  return D::freeVariables(parts);
}

// =============================================================================================
// Kind substitution

Type applySubstitutionKind(const D::Substitution& substitution, const Type& type) {
  return D::applySubstitution(substitution, type);
}

// The returned function owns its one-entry substitution, so it can outlive the arguments and be
// applied to many types.
std::function<Type(const Type&)> substNameWithKind(Name name, Kind kind) {
  return [substitution = D::Substitution{{std::move(name), std::move(kind)}}](const Type& type) {
    return applySubstitutionKind(substitution, type);
  };
}

Type substNamesWithKindStar(const std::vector<Name>& names, Type type) {
  // Replaces the last name first. The star kind contains no variables, so no step can bring back a
  // name that another step has removed.
  for (auto name = names.rbegin(); name != names.rend(); ++name) type = substNameWithKind(*name, starKind())(type);
  return type;
}

// =============================================================================================
// Building and splitting types

Pred applyClass(const Name& className, const Name& variable) {
  // A constraint is an ordinary type here: class C on variable a is the application `C a`.
  return th::AppT{th::ConT{className}, th::VarT{variable}};
}

Type applyTy(const Type& head, const std::vector<Type>& arguments) { return D::applyTypeHead(head, arguments); }

Type applyTyCon(const Name& constructor, const std::vector<Type>& arguments) {
  return applyTy(th::ConT{constructor}, arguments);
}

// Splits `T a b` into the head T and the arguments a and b, looking through signatures,
// parentheses and infix operators along the spine. The head and the cursor are kept apart because
// the head changes only at an application. So `(f :: k) a` returns `f :: k` with its signature
// still on, and a type with no application comes back as it was, with no arguments.
std::pair<Type, std::vector<Type>> unapplyTy(const Type& type) {
  Type head = type;
  Type current = type;
  std::vector<Type> argumentsLastFirst;
  while (true) {
    if (const auto* application = current.get_if<th::AppT>()) {
      argumentsLastFirst.push_back(application->argument);
      head = application->function;
      current = application->function;
    } else if (const auto* signature = current.get_if<th::SigT>()) {
      current = signature->type;
    } else if (const auto* infix = current.get_if<th::InfixT>()) {
      // Rewrites the operator form as a prefix application, so the next two rounds take off the
      // right operand, then the left, and leave the operator as head.
      current = th::AppT{th::AppT{th::ConT{infix->op}, infix->left}, infix->right};
    } else if (const auto* parenthesised = current.get_if<th::ParensT>()) {
      current = parenthesised->type;
    } else {
      break;
    }
  }
  // Peeling starts from the outermost application, so `T a b` collected b before a.
  std::reverse(argumentsLastFirst.begin(), argumentsLastFirst.end());
  return {std::move(head), std::move(argumentsLastFirst)};
}

namespace {
// The two sides of `AppT (AppT ArrowT a) b`.
const th::AppT* arrowSides(const Type& type) {
  // Returns the outer application: its argument is the result side, and the parameter side sits
  // one level down, in its function. A partly applied arrow gives null. The pointer refers into
  // the given type and is valid only as long as that type is.
  const auto* outer = type.get_if<th::AppT>();
  if (outer == nullptr) return nullptr;
  const auto* inner = outer->function.get_if<th::AppT>();
  if (inner == nullptr || !inner->function.is<th::ArrowT>()) return nullptr;
  return outer;
}
}  // namespace

// Splits a function type into its constraints and its parts, with the result last. `forall a. Show
// a => a -> (b :: Type) -> c` gives the context `Show a` and the parts a, `b :: Type` and c.
// Signatures are dropped along the spine but stay on the parameters. There is at least one part,
// since a type that is no arrow is its own result.
std::pair<Cxt, std::vector<Type>> uncurryTy(const Type& type) {
  Cxt context;
  std::vector<Type> parts;
  Type current = type;
  while (true) {
    if (const th::AppT* arrow = arrowSides(current)) {
      // The inner lookup cannot be null, because arrowSides has just checked that shape.
      parts.push_back(arrow->function.get_if<th::AppT>()->argument);
      current = arrow->argument;
    } else if (const auto* signature = current.get_if<th::SigT>()) {
      current = signature->type;
    } else if (const auto* forall = current.get_if<th::ForallT>()) {
      // Nested foralls add their constraints after the outer ones, and their binders are dropped.
      context.insert(context.end(), forall->context.begin(), forall->context.end());
      current = forall->body;
    } else {
      parts.push_back(current);
      return {std::move(context), std::move(parts)};
    }
  }
}

std::vector<Kind> uncurryKind(const Kind& kind) { return uncurryTy(kind).second; }

// Removes one signature only, whereas varTToName_maybe removes nested ones too.
Type unSigT(const Type& type) {
  if (const auto* signature = type.get_if<th::SigT>()) return signature->type;
  return type;
}

// =============================================================================================
// Type variables

namespace {
// The site of the raise in `varTToName`, as the host records it.
const platform::CallSite& notATypeVariableSite() {
  static const platform::CallSite site{"error", duomorphPackage, thisModule, "src/Data/Duomorph/TH/Internal",
                                       216,     25,              216,        30};
  return site;
}
}  // namespace

bool isTyVar(const Type& type) { return varTToName_maybe(type).has_value(); }

// Follows signatures inwards by pointer, without copying, until something else is found. `((a ::
// k) :: Type)` gives a.
Maybe<Name> varTToName_maybe(const Type& type) {
  const Type* current = &type;
  while (const auto* signature = current->get_if<th::SigT>()) current = &signature->type;
  if (const auto* variable = current->get_if<th::VarT>()) return variable->name;
  return platform::Nothing;
}

// Raises an error on anything but a variable, so callers test with isTyVar first unless they know
// the shape.
Name varTToName(const Type& type) {
  Maybe<Name> name = varTToName_maybe(type);
  if (!name) platform::raise("Not a type variable!", {notATypeVariableSite()});
  return std::move(*name);
}

// =============================================================================================
// Checks

bool mentionsName(const Type& type, const std::vector<Name>& names) {
  // An explicit stack: the depth of a type does not limit the search.
  std::vector<const Type*> pending{&type};
  // The pointers refer into `type`, which stays unchanged during the search. The function of an
  // application is pushed last and so is searched first.
  while (!pending.empty()) {
    const Type& current = *pending.back();
    pending.pop_back();
    if (const auto* variable = current.get_if<th::VarT>()) {
      if (std::find(names.begin(), names.end(), variable->name) != names.end()) return true;
    } else if (const auto* application = current.get_if<th::AppT>()) {
      pending.push_back(&application->argument);
      pending.push_back(&application->function);
    } else if (const auto* signature = current.get_if<th::SigT>()) {
      // Kinds count as well: `(a :: k)` mentions k.
      pending.push_back(&signature->kind);
      pending.push_back(&signature->type);
    }
  }
  return false;
}

bool predMentionsName(const Pred& predicate, const std::vector<Name>& names) {
  return mentionsName(predicate, names);
}

// The dropped types can be removed from the end of an instance head only if they are distinct
// variables that the remaining types do not use. Dropping a and b from behind Int passes, dropping
// a twice fails, and dropping a from behind `Maybe a` fails.
bool canEtaReduce(const std::vector<Type>& remaining, const std::vector<Type>& dropped) {
  if (!std::all_of(dropped.begin(), dropped.end(), isTyVar)) return false;
  std::vector<Name> droppedNames;
  droppedNames.reserve(dropped.size());
  // varTToName cannot raise here, because every dropped type has passed isTyVar above.
  for (const Type& type : dropped) droppedNames.push_back(varTToName(type));
  if (!allDistinct(droppedNames)) return false;
  return std::none_of(remaining.begin(), remaining.end(),
                      [&](const Type& type) { return mentionsName(type, droppedNames); });
}

namespace {
// The number of declared parameters of an open or closed type family; nothing for any other
// reified answer.
Maybe<std::size_t> typeFamilyArity(const th::Info& info) {
  const auto* family = std::get_if<th::FamilyI>(&info);
  if (family == nullptr) return platform::Nothing;
  if (const auto* open = family->declaration.get_if<th::OpenTypeFamilyD>()) return open->head.binders.size();
  if (const auto* closed = family->declaration.get_if<th::ClosedTypeFamilyD>()) return closed->head.binders.size();
  return platform::Nothing;
}
}  // namespace

// Tells whether one of the names occurs in the arguments that the family itself takes. A head that
// is no constructor answers false without asking the compiler.
Q<bool> isInTypeFamilyApp(std::vector<Name> names, Type head, std::vector<Type> arguments) {
  return Q<bool>([names = std::move(names), head = std::move(head), arguments = std::move(arguments)](th::Quasi& on) {
    const auto* constructor = head.get_if<th::ConT>();
    if (constructor == nullptr) return false;
    const Maybe<std::size_t> arity = typeFamilyArity(on.qReify(constructor->name));
    if (!arity) return false;
    // Arguments beyond the declared parameters go to the family's result and do not count: with
    // one parameter and the arguments a and b, only a is looked at. The minimum keeps the range
    // valid when fewer arguments are given than declared.
    const std::vector<Type> declared(arguments.begin(),
                                     arguments.begin() + static_cast<std::ptrdiff_t>(std::min(*arity, arguments.size())));
    const std::vector<Name> free = D::freeVariables(declared);
    return std::any_of(names.begin(), names.end(),
                       [&](const Name& name) { return std::find(free.begin(), free.end(), name) != free.end(); });
  });
}

// Numbers from 1, so "_arg" with 3 gives _arg1, _arg2 and _arg3. A count of zero or less gives an
// empty list. The names come from qNewName, so equal text in two lists does not make them the same
// variable.
Q<std::vector<Name>> newNameList(std::string prefix, Int count) {
  return Q<std::vector<Name>>([prefix = std::move(prefix), count](th::Quasi& on) {
    std::vector<Name> names;
    for (Int i = 1; i <= count; ++i) names.push_back(on.qNewName(prefix + std::to_string(i)));
    return names;
  });
}

}  // namespace Data::Duomorph::TH::Internal
