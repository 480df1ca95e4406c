// Substitution and free variables of types and constructor descriptions.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/DeepRecursion.hpp"

namespace Declshape::Datatype {

namespace {

using detail::NameList;
using th::Overloaded;
using TyVarBndr::tvKind;
using TyVarBndr::tvName;

// ---------------------------------------------------------------------------------------------
// Free variables

void collectFreeVariables(const Type& type, NameList& into);

template <class Flag>
std::set<Name> binderNames(const std::vector<th::TyVarBndr<Flag>>& binders) {
  std::set<Name> names;
  for (const auto& binder : binders) names.insert(tvName(binder));
  return names;
}

// The free variables of a forall: those of the binders' kinds, then of the context, then of
// the body, without the binders.
template <class Flag>
void collectForallFreeVariables(const std::vector<th::TyVarBndr<Flag>>& binders, const Cxt& context, const Type& body,
                                NameList& into) {
  NameList inner;
  for (const auto& binder : binders) collectFreeVariables(tvKind(binder), inner);
  for (const Pred& predicate : context) collectFreeVariables(predicate, inner);
  collectFreeVariables(body, inner);
  inner.remove(binderNames(binders));
  into.addAll(std::move(inner).take());
}

template <class Infix>
void collectInfixFreeVariables(const Infix& infix, NameList& into) {
  collectFreeVariables(infix.left, into);
  collectFreeVariables(infix.right, into);
}

// Each level goes through `withStackRoom`, so the depth of a type does not limit the walk.
void collectFreeVariables(const Type& type, NameList& into) {
  platform::withStackRoom([&] {
    std::visit(Overloaded{
                   [&](const th::VarT& var) { into.add(var.name); },
                   [&](const th::AppT& app) {
                     collectFreeVariables(app.function, into);
                     collectFreeVariables(app.argument, into);
                   },
                   [&](const th::AppKindT& app) {
                     collectFreeVariables(app.type, into);
                     collectFreeVariables(app.kind, into);
                   },
                   [&](const th::SigT& sig) {
                     collectFreeVariables(sig.type, into);
                     collectFreeVariables(sig.kind, into);
                   },
                   [&](const th::InfixT& infix) { collectInfixFreeVariables(infix, into); },
                   [&](const th::UInfixT& infix) { collectInfixFreeVariables(infix, into); },
                   [&](const th::PromotedInfixT& infix) { collectInfixFreeVariables(infix, into); },
                   [&](const th::PromotedUInfixT& infix) { collectInfixFreeVariables(infix, into); },
                   [&](const th::ParensT& parens) { collectFreeVariables(parens.type, into); },
                   [&](const th::ImplicitParamT& param) { collectFreeVariables(param.type, into); },
                   [&](const th::ForallT& forall) {
                     collectForallFreeVariables(forall.binders, forall.context, forall.body, into);
                   },
                   [&](const th::ForallVisT& forall) {
                     collectForallFreeVariables(forall.binders, {}, forall.body, into);
                   },
                   [](const auto&) {},
               },
               type.variant());
  });
}

std::set<Name> freeVariableSet(const Type& type) {
  NameList names;
  collectFreeVariables(type, names);
  std::vector<Name> list = std::move(names).take();
  return {list.begin(), list.end()};
}

// ---------------------------------------------------------------------------------------------
// Substitution

Type substitute(const Substitution& substitution, const Type& type);

// The free variables of everything the substitution maps to.
std::set<Name> rangeFreeVariables(const Substitution& substitution) {
  std::set<Name> names;
  for (const auto& [name, image] : substitution) names.merge(freeVariableSet(image));
  return names;
}

// For each binder of a forall, the variables free in its scope (the later binders' kinds, the
// context and the body, under the later binders); computed on first demand.
template <class Flag>
class BinderScopes {
 public:
  BinderScopes(const std::vector<th::TyVarBndr<Flag>>& binders, const Cxt& context, const Type& body)
      : binders_(binders), context_(context), body_(body) {}

  const std::set<Name>& freeIn(std::size_t binder) {
    if (!scopes_) compute();
    return (*scopes_)[binder];
  }

 private:
  void compute() {
    std::set<Name> free = freeVariableSet(body_);
    for (const Pred& predicate : context_) free.merge(freeVariableSet(predicate));
    scopes_.emplace(binders_.size());
    for (std::size_t i = binders_.size(); i-- > 0;) {
      (*scopes_)[i] = free;
      free.erase(tvName(binders_[i]));
      free.merge(freeVariableSet(tvKind(binders_[i])));
    }
  }

  const std::vector<th::TyVarBndr<Flag>>& binders_;
  const Cxt& context_;
  const Type& body_;
  std::optional<std::vector<std::set<Name>>> scopes_;
};

// True when a variable free in the binder's scope, other than the binder's own name, is mapped to
// a type mentioning that name: keeping the name would capture it.
bool bringsIn(const Substitution& substitution, const Name& name, const std::set<Name>& scope) {
  for (const Name& free : scope) {
    if (free == name) continue;
    const auto image = substitution.find(free);
    if (image != substitution.end() && freeVariableSet(image->second).contains(name)) return true;
  }
  return false;
}

// "f" put in front of the name until it is neither brought in by the substitution (`range`) nor
// free, unsubstituted, in the binder's scope; at least once.
Name renamedBinder(const Name& name, const Substitution& substitution, const std::set<Name>& range,
                   const std::set<Name>& scope) {
  Name candidate = name;
  do {
    candidate = th::mkName("f" + th::nameBase(candidate));
  } while (range.contains(candidate) || (scope.contains(candidate) && !substitution.contains(candidate)));
  return candidate;
}

template <class Flag>
struct SubstitutedBinders {
  Substitution substitution;  // for the scope of the binders
  std::vector<th::TyVarBndr<Flag>> binders;
  bool changed = false;
};

// Walks the binders left to right, each seeing the substitution as the binders before it left it.
// A binder whose name the substitution maps leaves the map; a binder whose name would capture a
// variable the substitution brings in, or a variable free in its scope, is renamed. The kind of
// each binder is substituted with the substitution it sees.
template <class Flag>
SubstitutedBinders<Flag> substituteBinders(Substitution substitution, const std::vector<th::TyVarBndr<Flag>>& binders,
                                           BinderScopes<Flag>& scopes) {
  SubstitutedBinders<Flag> result;
  result.binders.reserve(binders.size());
  for (std::size_t i = 0; i < binders.size(); ++i) {
    const auto& binder = binders[i];
    const Name& name = tvName(binder);
    auto newBinder = TyVarBndr::mapTVKind([&](const Kind& kind) { return substitute(substitution, kind); }, binder);
    Maybe<Name> newName;
    if (substitution.contains(name)) {
      substitution.erase(name);
      if (!substitution.empty() && bringsIn(substitution, name, scopes.freeIn(i))) {
        newName = renamedBinder(name, substitution, rangeFreeVariables(substitution), scopes.freeIn(i));
      }
    } else if (!substitution.empty()) {
      const std::set<Name> range = rangeFreeVariables(substitution);
      if (range.contains(name)) newName = renamedBinder(name, substitution, range, scopes.freeIn(i));
    }
    if (newName) {
      newBinder = TyVarBndr::mapTVName([&](const Name&) { return *newName; }, newBinder);
      substitution.insert_or_assign(name, th::VarT{*newName});
    }
    const auto* oldKinded = std::get_if<th::KindedTV<Flag>>(&binder);
    const auto* newKinded = std::get_if<th::KindedTV<Flag>>(&newBinder);
    result.changed = result.changed || newName || (oldKinded != nullptr && !oldKinded->kind.sameNode(newKinded->kind));
    result.binders.push_back(std::move(newBinder));
  }
  result.substitution = std::move(substitution);
  return result;
}

// Each type substituted; `changed` is set when one of them comes back as a different node.
std::vector<Type> substituteAll(const Substitution& substitution, const std::vector<Type>& types, bool& changed) {
  std::vector<Type> result;
  result.reserve(types.size());
  for (const Type& type : types) {
    result.push_back(substitute(substitution, type));
    changed = changed || !result.back().sameNode(type);
  }
  return result;
}

Type substituteForall(const Substitution& substitution, const Type& type, const th::ForallT& forall) {
  BinderScopes<Specificity> scopes(forall.binders, forall.context, forall.body);
  auto [inner, binders, changed] = substituteBinders(substitution, forall.binders, scopes);
  Cxt context = substituteAll(inner, forall.context, changed);
  Type body = substitute(inner, forall.body);
  if (!changed && body.sameNode(forall.body)) return type;
  return th::ForallT{std::move(binders), std::move(context), std::move(body)};
}

Type substituteForallVis(const Substitution& substitution, const Type& type, const th::ForallVisT& forall) {
  const Cxt noContext;
  BinderScopes<Unit> scopes(forall.binders, noContext, forall.body);
  auto [inner, binders, changed] = substituteBinders(substitution, forall.binders, scopes);
  Type body = substitute(inner, forall.body);
  if (!changed && body.sameNode(forall.body)) return type;
  return th::ForallVisT{std::move(binders), std::move(body)};
}

// A form of two types (function and argument, type and kind, the operands of an infix form):
// rebuilt by `make` only when one of them changes.
template <class Make>
Type substituteTwo(const Substitution& substitution, const Type& type, const Type& first, const Type& second,
                   Make make) {
  Type newFirst = substitute(substitution, first);
  Type newSecond = substitute(substitution, second);
  if (newFirst.sameNode(first) && newSecond.sameNode(second)) return type;
  return make(std::move(newFirst), std::move(newSecond));
}

template <class Infix>
Type substituteInfix(const Substitution& substitution, const Type& type, const Infix& infix) {
  return substituteTwo(substitution, type, infix.left, infix.right,
                       [&](Type left, Type right) -> Type { return Infix{std::move(left), infix.op, std::move(right)}; });
}

// Each level goes through `withStackRoom`, so the depth of a type does not limit the walk.
Type substitute(const Substitution& substitution, const Type& type) {
  if (substitution.empty()) return type;
  return platform::withStackRoom([&] {
    return std::visit(
        Overloaded{
            [&](const th::VarT& var) -> Type {
              const auto image = substitution.find(var.name);
              return image == substitution.end() ? type : image->second;
            },
            [&](const th::AppT& app) -> Type {
              return substituteTwo(substitution, type, app.function, app.argument,
                                   [](Type f, Type x) -> Type { return th::AppT{std::move(f), std::move(x)}; });
            },
            [&](const th::AppKindT& app) -> Type {
              return substituteTwo(substitution, type, app.type, app.kind,
                                   [](Type t, Type k) -> Type { return th::AppKindT{std::move(t), std::move(k)}; });
            },
            [&](const th::SigT& sig) -> Type {
              return substituteTwo(substitution, type, sig.type, sig.kind,
                                   [](Type t, Type k) -> Type { return th::SigT{std::move(t), std::move(k)}; });
            },
            [&](const th::InfixT& infix) { return substituteInfix(substitution, type, infix); },
            [&](const th::UInfixT& infix) { return substituteInfix(substitution, type, infix); },
            [&](const th::PromotedInfixT& infix) { return substituteInfix(substitution, type, infix); },
            [&](const th::PromotedUInfixT& infix) { return substituteInfix(substitution, type, infix); },
            [&](const th::ParensT& parens) -> Type {
              Type inner = substitute(substitution, parens.type);
              if (inner.sameNode(parens.type)) return type;
              return th::ParensT{std::move(inner)};
            },
            [&](const th::ImplicitParamT& param) -> Type {
              Type inner = substitute(substitution, param.type);
              if (inner.sameNode(param.type)) return type;
              return th::ImplicitParamT{param.name, std::move(inner)};
            },
            [&](const th::ForallT& forall) { return substituteForall(substitution, type, forall); },
            [&](const th::ForallVisT& forall) { return substituteForallVis(substitution, type, forall); },
            [&](const auto&) { return type; },
        },
        type.variant());
  });
}

}  // namespace

Type TypeSubstitution<Type>::applySubstitution(const Substitution& substitution, const Type& type) {
  return substitute(substitution, type);
}

std::vector<Name> TypeSubstitution<Type>::freeVariables(const Type& type) {
  NameList names;
  collectFreeVariables(type, names);
  return std::move(names).take();
}

ConstructorInfo TypeSubstitution<ConstructorInfo>::applySubstitution(const Substitution& substitution,
                                                                     const ConstructorInfo& constructor) {
  Substitution unshadowed = substitution;
  for (const auto& var : constructor.constructorVars) unshadowed.erase(tvName(var));
  const auto substituteKind = [&](const Kind& kind) { return substitute(unshadowed, kind); };
  ConstructorInfo result = constructor;
  for (auto& var : result.constructorVars) var = TyVarBndr::mapTVKind(substituteKind, var);
  bool changed = false;
  result.constructorContext = substituteAll(unshadowed, constructor.constructorContext, changed);
  result.constructorFields = substituteAll(unshadowed, constructor.constructorFields, changed);
  return result;
}

std::vector<Name> TypeSubstitution<ConstructorInfo>::freeVariables(const ConstructorInfo& constructor) {
  NameList names;
  for (const auto& var : constructor.constructorVars) collectFreeVariables(tvKind(var), names);
  for (const Pred& predicate : constructor.constructorContext) collectFreeVariables(predicate, names);
  for (const Type& field : constructor.constructorFields) collectFreeVariables(field, names);
  names.remove(binderNames(constructor.constructorVars));
  return std::move(names).take();
}

Substitution combineSubstitutions(const Substitution& first, const Substitution& second) {
  Substitution combined;
  for (const auto& [name, image] : first) combined.emplace(name, substitute(second, image));
  combined.insert(second.begin(), second.end());
  return combined;
}

Q<Type> freshenFreeVariables(Type type) {
  return Q<Type>([type = std::move(type)](th::Quasi& quasi) {
    const std::vector<Name> free = TypeSubstitution<Type>::freeVariables(type);
    const std::set<Name> ascending(free.begin(), free.end());
    Substitution fresh;
    for (const Name& name : ascending) fresh.emplace(name, th::VarT{quasi.qNewName(th::nameBase(name))});
    return substitute(fresh, type);
  });
}

}  // namespace Declshape::Datatype
