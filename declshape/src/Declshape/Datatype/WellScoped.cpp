// The well-scoped order of free variables, and quantification over it.
#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/DeepRecursion.hpp"

namespace Declshape::Datatype {

namespace {

using th::Overloaded;
using KindSignatures = std::map<Name, Kind>;

KindSignatures kindSignatures(const Type& type);

// Joins `right` into `left`; on a name found in both, the left (earlier) entry wins. The smaller
// map's entries are the ones moved, so joining up a long chain of types stays near linear.
void joinInto(KindSignatures& left, KindSignatures right) {
  if (left.size() >= right.size()) {
    left.merge(right);
    return;
  }
  right.swap(left);
  for (auto& [name, kind] : right) left.insert_or_assign(name, std::move(kind));
}

KindSignatures joined(const Type& first, const Type& second) {
  KindSignatures signatures = kindSignatures(first);
  joinInto(signatures, kindSignatures(second));
  return signatures;
}

template <class Flag>
void forgetBinders(KindSignatures& signatures, const std::vector<th::TyVarBndr<Flag>>& binders) {
  for (const auto& binder : binders) signatures.erase(TyVarBndr::tvName(binder));
}

// The kind each variable is given by a signature (`SigT` of the variable) in the type, outside
// the foralls that bind it. Kinds written on forall binders are not signatures. Each level goes
// through `withStackRoom`, so the depth of a type does not limit the walk.
KindSignatures kindSignatures(const Type& type) {
  return platform::withStackRoom([&] {
    return std::visit(Overloaded{
                          [](const th::SigT& sig) {
                            if (const auto* var = sig.type.get_if<th::VarT>()) {
                              KindSignatures signatures = kindSignatures(sig.kind);
                              signatures.insert_or_assign(var->name, sig.kind);
                              return signatures;
                            }
                            return joined(sig.type, sig.kind);
                          },
                          [](const th::AppT& app) { return joined(app.function, app.argument); },
                          [](const th::AppKindT& app) { return joined(app.type, app.kind); },
                          [](const th::ForallT& forall) {
                            KindSignatures signatures;
                            for (const Pred& predicate : forall.context) {
                              joinInto(signatures, kindSignatures(predicate));
                            }
                            joinInto(signatures, kindSignatures(forall.body));
                            forgetBinders(signatures, forall.binders);
                            return signatures;
                          },
                          [](const th::ForallVisT& forall) {
                            KindSignatures signatures = kindSignatures(forall.body);
                            forgetBinders(signatures, forall.binders);
                            return signatures;
                          },
                          [](const th::ImplicitParamT& param) { return kindSignatures(param.type); },
                          [](const auto&) { return KindSignatures(); },
                      },
                      type.variant());
  });
}

// Orders the names so that each comes after the variables of its kind signature; a name moves
// forward only as far as that requires, so the order is otherwise kept.
//
// `placed` holds the names placed so far, last in the final order first; beside each, the
// variables of its own kind and of the kinds of every name before it in the final order.
std::vector<Name> scopedSort(const std::vector<Name>& names, const KindSignatures& signatures) {
  std::vector<Name> placed;
  std::vector<std::set<Name>> needed;
  for (const Name& name : names) {
    std::set<Name> kindVariables;
    if (const auto signature = signatures.find(name); signature != signatures.end()) {
      for (const Name& variable : freeVariables(signature->second)) kindVariables.insert(variable);
    }
    // Step past the names that need this one before them.
    std::size_t position = 0;
    while (position < placed.size() && needed[position].contains(name)) {
      needed[position].insert(kindVariables.begin(), kindVariables.end());
      ++position;
    }
    std::set<Name> neededHere = std::move(kindVariables);
    if (position < placed.size()) neededHere.insert(needed[position].begin(), needed[position].end());
    placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(position), name);
    needed.insert(needed.begin() + static_cast<std::ptrdiff_t>(position), std::move(neededHere));
  }
  return {placed.rbegin(), placed.rend()};
}

}  // namespace

std::vector<th::TyVarBndr<Unit>> freeVariablesWellScoped(const std::vector<Type>& types) {
  KindSignatures signatures;
  for (const Type& type : types) joinInto(signatures, kindSignatures(type));
  std::vector<th::TyVarBndr<Unit>> binders;
  for (const Name& name : scopedSort(freeVariables(types), signatures)) {
    const auto signature = signatures.find(name);
    if (signature == signatures.end()) {
      binders.push_back(TyVarBndr::plainTVInvis(name));
    } else {
      binders.push_back(TyVarBndr::kindedTVInvis(name, signature->second));
    }
  }
  return binders;
}

Type quantifyType(const Type& type) {
  std::vector<th::TyVarBndr<Specificity>> binders = TyVarBndr::changeTVFlags(th::SpecifiedSpec, freeVariablesWellScoped({type}));
  if (binders.empty()) return type;
  if (const auto* forall = type.get_if<th::ForallT>()) {
    binders.insert(binders.end(), forall->binders.begin(), forall->binders.end());
    return th::ForallT{std::move(binders), forall->context, forall->body};
  }
  return th::ForallT{std::move(binders), {}, type};
}

}  // namespace Declshape::Datatype
