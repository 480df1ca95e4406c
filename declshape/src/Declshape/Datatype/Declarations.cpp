// The declaration normaliser: a datatype declaration of the syntax tree as a description.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/TH/Ppr.hpp"

namespace Declshape::Datatype {

namespace {

using th::Overloaded;
using TyVarBndr::tvKind;
using TyVarBndr::tvName;
using UnitBinder = th::TyVarBndr<Unit>;

// What a declaration says, before anything is filled in.
struct Declared {
  Cxt context;
  Name name;
  std::vector<Type> parameters;                    // the declared arguments of the type
  // Nothing for the plain data, newtype and type data forms. An instance passes on whatever its
  // own declaration holds, and when that is Nothing too, normalizeDeclaration computes the
  // variables from the parameters and the kind.
  Maybe<std::vector<UnitBinder>> explicitBinders;  // an instance's own binder list
  Maybe<Kind> kind;
  std::vector<th::Con> constructors;
  DatatypeVariant variant;
};

// Keeps the difference between a plain binder and a kinded one: `a` becomes a bare VarT, `(a ::
// k)` a SigT around it. defaultStarKinds depends on this, since it reads a bare VarT as a variable
// without a kind.
Type binderToType(const UnitBinder& binder) {
  return TyVarBndr::elimTV([](const Name& name) -> Type { return th::VarT{name}; },
                           [](const Name& name, const Kind& kind) -> Type { return th::SigT{th::VarT{name}, kind}; },
                           binder);
}

std::vector<Type> bindersToTypes(const std::vector<UnitBinder>& binders) {
  std::vector<Type> types;
  types.reserve(binders.size());
  for (const UnitBinder& binder : binders) types.push_back(binderToType(binder));
  return types;
}

// The family applied in an instance head, and its visible arguments; `word` names the
// declaration form in the failure.
template <class Instance>
Declared declaredInstance(th::Quasi& quasi, const Instance& instance, std::vector<th::Con> constructors,
                          DatatypeVariant variant, const char* word) {
  // For a head such as `F Int a` the split gives the constructor `F` and the arguments `Int` and
  // `a`. A head that is anything but a plain constructor fails here, so `family` can be
  // dereferenced below.
  const TypeApplicationSplit split = splitTypeApplication(instance.head);
  const auto* family = split.head.get_if<th::ConT>();
  if (family == nullptr) {
    th::failWith(quasi, std::string("Unexpected ") + word + " instance head: " + th::pprint(instance.head));
  }
  return {instance.context, family->name, detail::visibleArguments(split.arguments), instance.binders, instance.kind,
          std::move(constructors), variant};
}

// Brings the five accepted declaration forms to one shape, so that normalizeDeclaration needs no
// cases of its own. A newtype's single constructor becomes a list of one. Every other form of
// declaration ends in the same failure.
Declared declared(th::Quasi& quasi, const th::Dec& declaration) {
  return std::visit(
      Overloaded{
          [](const th::DataD& data) -> Declared {
            return {data.context, data.name, bindersToTypes(data.binders), Nothing, data.kind, data.constructors, Datatype};
          },
          [](const th::NewtypeD& newtype) -> Declared {
            return {newtype.context, newtype.name, bindersToTypes(newtype.binders), Nothing, newtype.kind,
                    {newtype.constructor}, Newtype};
          },
          [](const th::TypeDataD& typeData) -> Declared {
            // A type data declaration carries no context, hence the empty one.
            return {{}, typeData.name, bindersToTypes(typeData.binders), Nothing, typeData.kind, typeData.constructors,
                    TypeData};
          },
          [&](const th::DataInstD& instance) {
            return declaredInstance(quasi, instance, instance.constructors, DataInstance, "data");
          },
          [&](const th::NewtypeInstD& instance) {
            return declaredInstance(quasi, instance, {instance.constructor}, NewtypeInstance, "newtype");
          },
          [&](const auto&) -> Declared { th::failWith(quasi, "normalizeDecFor: DataD or NewtypeD required"); },
      },
      declaration.variant());
}

// Every plain binder kinded with the star kind, every bare variable given the star kind.
void defaultStarKinds(DatatypeInfo& info) {
  for (UnitBinder& binder : info.datatypeVars) binder = TyVarBndr::kindedTVInvis(tvName(binder), tvKind(binder));
  for (Type& type : info.datatypeInstTypes) {
    // Only arguments that are themselves variables are touched. A variable inside a larger
    // argument, such as the `a` of `Maybe a`, stays without a signature, and so does an argument
    // that already has one.
    if (type.is<th::VarT>()) type = th::SigT{type, th::StarT{}};
  }
}

// Rewrites the constructors' free variables to the declaration's variables of the same base
// text. The names are handled in ascending order, so the first that has no such variable, or
// more than one, names the failure.
void repairFreeVariables(th::Quasi& quasi, DatatypeInfo& info) {
  std::vector<Name> bound;
  for (const UnitBinder& binder : info.datatypeVars) bound.push_back(tvName(binder));
  // The set gives the ascending order and also drops repeats, so a name used in several
  // constructors is looked up once.
  std::set<Name> free;
  for (const Name& used : freeVariables(info.datatypeCons)) {
    if (std::find(bound.begin(), bound.end(), used) == bound.end()) free.insert(used);
  }
  Substitution repair;
  for (const Name& name : free) {
    // If the constructors mention one `a` and the declaration binds another `a` as a distinct
    // name, comparing base text finds exactly one candidate, and the constructors' `a` is replaced
    // by the bound one. Two bound variables spelled `a` would leave no way to choose.
    std::vector<Name> candidates;
    std::copy_if(bound.begin(), bound.end(), std::back_inserter(candidates),
                 [&](const Name& variable) { return th::nameBase(variable) == th::nameBase(name); });
    if (candidates.empty()) th::failWith(quasi, "Impossible free variable: " + th::showNameP(th::Alone, name));
    if (candidates.size() > 1) th::failWith(quasi, "Ambiguous free variable: " + th::showNameP(th::Alone, name));
    repair.emplace(name, th::VarT{candidates.front()});
  }
  // Applied in one go after the loop, so a failure on any name leaves the constructors as they
  // were.
  if (!repair.empty()) info.datatypeCons = applySubstitution(repair, info.datatypeCons);
}

DatatypeInfo normalizeDeclaration(th::Quasi& quasi, bool reified, const th::Dec& declaration) {
  Declared d = declared(quasi, declaration);
  std::vector<UnitBinder> vars;
  // An explicit list is taken as it stands, in its own order. Otherwise the kind has to be
  // searched along with the parameters, because a variable may occur only there: in `data T :: k
  // -> Type` nothing but the kind mentions `k`.
  if (d.explicitBinders) {
    vars = std::move(*d.explicitBinders);
  } else {
    std::vector<Type> mentioned = d.parameters;
    if (d.kind) mentioned.push_back(*d.kind);
    vars = freeVariablesWellScoped(mentioned);
  }
  // Safe to move from only now, as the branch above copied the parameters to search them.
  std::vector<Type> instTypes = std::move(d.parameters);
  // Each argument of the result kind stands for a parameter the declaration left unnamed. `data T
  // a :: Type -> Type` starts with the one parameter `a` and gains a fresh `x :: Type`, in both
  // lists. This must come before the constructors are normalised, since they are given both lists.
  for (const UnitBinder& binder : kindArityBinders(d.kind).run(quasi)) {
    vars.push_back(binder);
    instTypes.push_back(binderToType(binder));
  }

  std::vector<ConstructorInfo> constructors;
  for (const th::Con& constructor : d.constructors) {
    // One constructor declaration can yield several descriptions, as `A, B :: T` does in GADT
    // syntax, so the results are appended in source order. `d.name`, `vars` and `instTypes` are
    // still read here and may be moved from only after the loop.
    std::vector<ConstructorInfo> normalized = normalizeConFor(reified, d.name, vars, instTypes, constructor).run(quasi);
    constructors.insert(constructors.end(), std::make_move_iterator(normalized.begin()),
                        std::make_move_iterator(normalized.end()));
  }

  DatatypeInfo info{std::move(d.context), std::move(d.name), std::move(vars), std::move(instTypes), d.variant,
                    std::move(constructors)};
  // With `reified` false the description keeps its kinds and variable names as the steps above
  // left them. The repair is limited to instances and compares names only, so the kinds just added
  // do not affect it.
  if (reified) {
    defaultStarKinds(info);
    if (info.datatypeVariant == DataInstance || info.datatypeVariant == NewtypeInstance) repairFreeVariables(quasi, info);
  }
  return info;
}

}  // namespace

// Keeps the ordinary arguments in their order and drops the rest, so a head `F @k a` yields just
// `a`.
std::vector<Type> detail::visibleArguments(const std::vector<TypeArg>& arguments) {
  std::vector<Type> visible;
  for (const TypeArg& argument : arguments) {
    if (const auto* normal = std::get_if<TANormal>(&argument)) visible.push_back(normal->type);
  }
  return visible;
}

Q<std::vector<th::TyVarBndr<Unit>>> kindArityBinders(Maybe<Kind> kind) {
  return Q<std::vector<UnitBinder>>([kind = std::move(kind)](th::Quasi& quasi) {
    // A missing kind counts as the star kind and so gives no binders. Synonyms are resolved before
    // the split, because one that stands for `Type -> Type` would otherwise hide its arrow and the
    // binder would be lost.
    const Kind resolved = resolveKindSynonyms(kind.value_or(th::StarT{})).run(quasi);
    std::vector<UnitBinder> binders;
    for (const Kind& argument : splitFunctionType(resolved).arguments) {
      // Every binder is called `x`, but each comes from its own qNewName call, so `Type -> Type ->
      // Type` gives two distinct variables.
      binders.push_back(TyVarBndr::kindedTVInvis(quasi.qNewName("x"), argument));
    }
    return binders;
  });
}

Q<DatatypeInfo> normalizeDecFor(bool reified, th::Dec declaration) {
  // The declaration is held by value, so the action can run after the caller's copy is gone.
  return Q<DatatypeInfo>([reified, declaration = std::move(declaration)](th::Quasi& quasi) {
    return normalizeDeclaration(quasi, reified, declaration);
  });
}

// Passes `reified` as false, so star kinds are not filled in and instance variables are not
// repaired.
Q<DatatypeInfo> normalizeDec(th::Dec declaration) { return normalizeDecFor(false, std::move(declaration)); }

}  // namespace Declshape::Datatype
