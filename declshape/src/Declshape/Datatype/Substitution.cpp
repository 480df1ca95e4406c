// Substitution and free variables of types and constructor descriptions.
#include <algorithm>
#include <cstddef>
#include <map>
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

// For each binder of a forall, which names are free in its scope: the later binders' kinds, the
// context and the body, under the later binders. Computed on first demand, in one pass: for
// each name, the binders after which its status changes, in order (a binder whose kind mentions
// it makes it free before that binder, one that binds it makes it bound there); a name is free
// in a binder's scope when the first change after the binder says so, or, with no change after
// it, when the context or the body mentions it.
template <class Flag>
class BinderScopes {
 public:
  BinderScopes(const std::vector<th::TyVarBndr<Flag>>& binders, const Cxt& context, const Type& body)
      : binders_(binders), context_(context), body_(body) {}

  bool isFreeIn(const Name& name, std::size_t binder) {
    if (!computed_) compute();
    if (const auto changes = changes_.find(name); changes != changes_.end()) {
      const auto next = std::upper_bound(changes->second.begin(), changes->second.end(), binder,
                                         [](std::size_t at, const Change& change) { return at < change.binder; });
      if (next != changes->second.end()) return next->free;
    }
    return freeInContextOrBody_.contains(name);
  }

 private:
  struct Change {
    std::size_t binder;
    bool free;  // mentioned by the binder's kind, rather than bound by the binder
  };

  void compute() {
    freeInContextOrBody_ = freeVariableSet(body_);
    for (const Pred& predicate : context_) freeInContextOrBody_.merge(freeVariableSet(predicate));
    for (std::size_t i = 0; i < binders_.size(); ++i) {
      for (const Name& name : freeVariableSet(tvKind(binders_[i]))) changes_[name].push_back({i, true});
      std::vector<Change>& changes = changes_[tvName(binders_[i])];
      if (changes.empty() || changes.back().binder != i) changes.push_back({i, false});
    }
    computed_ = true;
  }

  const std::vector<th::TyVarBndr<Flag>>& binders_;
  const Cxt& context_;
  const Type& body_;
  bool computed_ = false;
  std::set<Name> freeInContextOrBody_;
  std::map<Name, std::vector<Change>> changes_;
};

// The substitution as the binders of a forall leave it, one binder after another, and, from the
// first time it is asked for, the variables free in the types it maps to: for each of them the
// names mapped to a type mentioning it. That index follows every change of the map, so each type
// the map holds has its variables collected once per forall.
class BinderSubstitution {
 public:
  explicit BinderSubstitution(Substitution substitution) : map_(std::move(substitution)) {}

  const Substitution& map() const { return map_; }
  Substitution take() && { return std::move(map_); }
  bool empty() const { return map_.empty(); }
  bool maps(const Name& name) const { return map_.contains(name); }

  void erase(const Name& name) {
    const auto entry = map_.find(name);
    if (entry == map_.end()) return;
    if (keysMentioning_) {
      for (const Name& variable : freeVariableSet(entry->second)) forget(variable, name);
    }
    map_.erase(entry);
  }

  // Maps `name` to the variable `renamed`.
  void rename(const Name& name, const Name& renamed) {
    erase(name);
    map_.emplace(name, th::VarT{renamed});
    if (keysMentioning_) (*keysMentioning_)[renamed].insert(name);
  }

  // True when a type the map holds mentions `name`.
  bool bringsIn(const Name& name) { return keysMentioning().contains(name); }

  // True when a variable free in the binder's scope, other than `name`, is mapped to a type
  // mentioning `name`.
  template <class Flag>
  bool bringsIn(const Name& name, BinderScopes<Flag>& scopes, std::size_t binder) {
    const auto keys = keysMentioning().find(name);
    if (keys == keysMentioning_->end()) return false;
    return std::any_of(keys->second.begin(), keys->second.end(),
                       [&](const Name& key) { return key != name && scopes.isFreeIn(key, binder); });
  }

 private:
  const std::map<Name, std::set<Name>>& keysMentioning() {
    if (!keysMentioning_) {
      keysMentioning_.emplace();
      for (const auto& [name, image] : map_) {
        for (const Name& variable : freeVariableSet(image)) (*keysMentioning_)[variable].insert(name);
      }
    }
    return *keysMentioning_;
  }

  void forget(const Name& variable, const Name& key) {
    const auto keys = keysMentioning_->find(variable);
    keys->second.erase(key);
    if (keys->second.empty()) keysMentioning_->erase(keys);
  }

  Substitution map_;
  std::optional<std::map<Name, std::set<Name>>> keysMentioning_;
};

// "f" put in front of the name until it is neither brought in by the substitution nor free,
// unsubstituted, in the binder's scope; at least once.
template <class Flag>
Name renamedBinder(const Name& name, BinderSubstitution& substitution, BinderScopes<Flag>& scopes, std::size_t binder) {
  Name candidate = name;
  do {
    candidate = th::mkName("f" + th::nameBase(candidate));
  } while (substitution.bringsIn(candidate) ||
           (scopes.isFreeIn(candidate, binder) && !substitution.maps(candidate)));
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
  BinderSubstitution current(std::move(substitution));
  for (std::size_t i = 0; i < binders.size(); ++i) {
    const auto& binder = binders[i];
    const Name& name = tvName(binder);
    auto newBinder = TyVarBndr::mapTVKind([&](const Kind& kind) { return substitute(current.map(), kind); }, binder);
    Maybe<Name> newName;
    if (current.maps(name)) {
      current.erase(name);
      if (!current.empty() && current.bringsIn(name, scopes, i)) newName = renamedBinder(name, current, scopes, i);
    } else if (!current.empty() && current.bringsIn(name)) {
      newName = renamedBinder(name, current, scopes, i);
    }
    if (newName) {
      newBinder = TyVarBndr::mapTVName([&](const Name&) { return *newName; }, newBinder);
      current.rename(name, *newName);
    }
    const auto* oldKinded = std::get_if<th::KindedTV<Flag>>(&binder);
    const auto* newKinded = std::get_if<th::KindedTV<Flag>>(&newBinder);
    result.changed = result.changed || newName || (oldKinded != nullptr && !oldKinded->kind.sameNode(newKinded->kind));
    result.binders.push_back(std::move(newBinder));
  }
  result.substitution = std::move(current).take();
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
