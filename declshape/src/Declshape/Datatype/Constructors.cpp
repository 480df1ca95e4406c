// The constructor normaliser: a data constructor of the syntax tree, in any of its forms, as
// constructor descriptions.
#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/Error.hpp"

namespace Declshape::Datatype {

namespace {

using th::Overloaded;
using TyVarBndr::tvKind;
using TyVarBndr::tvName;
using UnitBinder = th::TyVarBndr<Unit>;
using NameMap = std::map<Name, Name>;
using KindMap = std::map<Name, Kind>;

// ---------------------------------------------------------------------------------------------
// Fields

FieldStrictness fieldStrictnessOf(const th::Bang& bang) {
  // Source and normalised annotations list the same three cases in the same order.
  return {static_cast<Unpackedness>(bang.unpackedness), static_cast<Strictness>(bang.strictness)};
}
static_assert(static_cast<int>(th::SourceUnpack) == static_cast<int>(Unpack) &&
              static_cast<int>(th::SourceNoUnpack) == static_cast<int>(NoUnpack));
static_assert(static_cast<int>(th::SourceStrict) == static_cast<int>(Strict) &&
              static_cast<int>(th::SourceLazy) == static_cast<int>(Lazy));

struct Fields {
  std::vector<Type> types;
  std::vector<FieldStrictness> strictness;

  void add(const th::Bang& bang, const Type& type) {
    types.push_back(type);
    strictness.push_back(fieldStrictnessOf(bang));
  }
};

Fields fieldsOf(const std::vector<th::BangType>& fields) {
  Fields result;
  for (const th::BangType& field : fields) result.add(field.bang, field.type);
  return result;
}

Fields fieldsOf(const std::vector<th::VarBangType>& fields) {
  Fields result;
  for (const th::VarBangType& field : fields) result.add(field.bang, field.type);
  return result;
}

RecordConstructor recordVariant(const std::vector<th::VarBangType>& fields) {
  RecordConstructor record;
  for (const th::VarBangType& field : fields) record.fieldNames.push_back(field.name);
  return record;
}

// `InfixConstructor` for an operator name (leading ':') with two fields and a declared fixity.
// The fixity is asked for in every case; a failed query counts as no declared fixity.
ConstructorVariant gadtInfixVariant(th::Quasi& quasi, std::size_t fieldCount, const Name& name) {
  const Maybe<th::Fixity> fixity =
      th::recover(Q<Maybe<th::Fixity>>::pure(Nothing), th::reifyFixity(name)).run(quasi);
  if (fixity && fieldCount == 2 && th::nameBase(name).starts_with(':')) return InfixConstructor{};
  return NormalConstructor{};
}

Type equality(const Type& left, const Type& right) { return th::AppT{th::AppT{th::EqualityT{}, left}, right}; }

// ---------------------------------------------------------------------------------------------
// Matching a GADT constructor's result against the data type's parameters

// Constructor-side variables identified with data-type variables, and the equality constraints
// for the arguments that are not such renamings.
struct Matches {
  NameMap names;
  Cxt constraints;
};

// Matches the pairs (outer[i], inner[i]), the last pair first; within an application the
// functions before the arguments. Constraints of earlier positions come first in the result.
Matches matchResultArguments(const std::vector<Type>& outer, const std::vector<Type>& inner) {
  Matches matches;
  std::vector<std::pair<Type, Type>> pending;  // the pair on top is matched next
  const std::size_t pairs = std::min(outer.size(), inner.size());
  for (std::size_t i = 0; i < pairs; ++i) pending.emplace_back(outer[i], inner[i]);
  while (!pending.empty()) {
    const auto [o, i] = std::move(pending.back());
    pending.pop_back();
    if (const auto* signature = o.get_if<th::SigT>()) {
      pending.emplace_back(signature->type, i);
      continue;
    }
    const auto* outerApp = o.get_if<th::AppT>();
    const auto* innerApp = i.get_if<th::AppT>();
    if (outerApp != nullptr && innerApp != nullptr) {
      pending.emplace_back(outerApp->argument, innerApp->argument);
      pending.emplace_back(outerApp->function, innerApp->function);
      continue;
    }
    if (const auto* outerVar = o.get_if<th::VarT>()) {
      const auto* innerVar = i.get_if<th::VarT>();
      if (innerVar == nullptr) {
        matches.constraints.push_back(equality(o, i));
      } else if (innerVar->name != outerVar->name) {
        const auto [entry, added] = matches.names.emplace(innerVar->name, outerVar->name);
        if (!added && entry->second != outerVar->name) matches.constraints.push_back(equality(o, i));
      }
      continue;
    }
    if (const auto* signature = i.get_if<th::SigT>()) pending.emplace_back(o, signature->type);
  }
  // Each constraint goes in front of those found before it.
  std::reverse(matches.constraints.begin(), matches.constraints.end());
  return matches;
}

// Adds the kind signatures inside `type` to `kinds`; an entry already there wins, and within
// the type an application's function before its argument, a signature's variable before the
// signatures inside its kind.
void addKindSignatures(const Type& type, KindMap& kinds) {
  std::vector<Type> pending{type};  // the type on top is read next
  while (!pending.empty()) {
    const Type next = std::move(pending.back());
    pending.pop_back();
    std::visit(Overloaded{
                   [&](const th::AppT& app) {
                     pending.push_back(app.argument);
                     pending.push_back(app.function);
                   },
                   [&](const th::SigT& signature) {
                     pending.push_back(signature.kind);
                     if (const auto* var = signature.type.get_if<th::VarT>()) {
                       kinds.emplace(var->name, signature.kind);
                     } else {
                       pending.push_back(signature.type);
                     }
                   },
                   [](const th::ForallT&) { platform::raise("`forall` type used in data family pattern"); },
                   [](const th::ForallVisT&) { platform::raise("`forall` type used in data family pattern"); },
                   [](const auto&) {},
               },
               next.variant());
  }
}

// Each binder's kind (the star kind for a plain one) and the signatures inside it; the first
// binder wins.
KindMap binderKindMap(const std::vector<UnitBinder>& binders) {
  KindMap kinds;
  for (const UnitBinder& binder : binders) {
    const Kind kind = tvKind(binder);
    kinds.emplace(tvName(binder), kind);
    addKindSignatures(kind, kinds);
  }
  return kinds;
}

// The kind map of some binders, built when first read.
class DeferredKindMap {
 public:
  explicit DeferredKindMap(const std::vector<UnitBinder>& binders) : binders_(binders) {}

  const Kind* find(const Name& name) {
    if (!kinds_) kinds_ = binderKindMap(binders_);
    const auto entry = kinds_->find(name);
    return entry == kinds_->end() ? nullptr : &entry->second;
  }

 private:
  const std::vector<UnitBinder>& binders_;
  Maybe<KindMap> kinds_;
};

// Identifies the kinds of the variables `matches` identified, level after level: each level
// matches the kinds of the pairs the previous level found (in ascending order of the inner
// names). Maps of earlier levels win; constraints are listed once, first occurrence kept.
//
// A level's map depends only on the map before it, so when a level finds a map an earlier level
// already found, the levels would repeat for ever: matching stops there, with all they find.
Matches closeKindMatches(DeferredKindMap& innerKinds, DeferredKindMap& outerKinds, Matches matches) {
  NameMap all = matches.names;
  Cxt constraints = std::move(matches.constraints);
  std::vector<NameMap> levels{std::move(matches.names)};
  while (!levels.back().empty()) {
    std::vector<Kind> inner;
    std::vector<Kind> outer;
    for (const auto& [innerName, outerName] : levels.back()) {
      const Kind* innerKind = innerKinds.find(innerName);
      const Kind* outerKind = innerKind != nullptr ? outerKinds.find(outerName) : nullptr;
      if (outerKind == nullptr) continue;
      inner.push_back(*innerKind);
      outer.push_back(*outerKind);
    }
    Matches level = matchResultArguments(outer, inner);
    constraints.insert(constraints.end(), level.constraints.begin(), level.constraints.end());
    if (std::find(levels.begin(), levels.end(), level.names) != levels.end()) break;
    all.insert(level.names.begin(), level.names.end());
    levels.push_back(std::move(level.names));
  }
  Cxt distinct;
  for (Pred& constraint : constraints) {
    if (std::find(distinct.begin(), distinct.end(), constraint) == distinct.end()) distinct.push_back(std::move(constraint));
  }
  return {std::move(all), std::move(distinct)};
}

// ---------------------------------------------------------------------------------------------
// The walk

// The data type a constructor belongs to.
struct DataType {
  const Name& name;
  const std::vector<UnitBinder>& vars;
  const std::vector<Type>& instTypes;
};

// What the quantifiers around a constructor bring: the innermost quantifier's binders and
// constraints first.
struct Quantifiers {
  std::vector<UnitBinder> binders;
  Cxt context;
  bool any = false;
};

// `forall binders. context => f1 -> … -> fn -> result`.
Type signatureType(const Quantifiers& quantifiers, const std::vector<Type>& fields, const Type& result) {
  Type body = result;
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) body = th::AppT{th::AppT{th::ArrowT{}, *field}, body};
  return th::ForallT{TyVarBndr::changeTVFlags(th::SpecifiedSpec, quantifiers.binders), quantifiers.context, body};
}

// Each name to the variable of the name it is sent to.
Substitution substitutionOf(const NameMap& names) {
  Substitution substitution;
  for (const auto& [from, to] : names) substitution.emplace(from, th::VarT{to});
  return substitution;
}

template <class T>
  requires IsTypeSubstitution<T>
std::vector<T> substituteEach(const Substitution& substitution, const std::vector<T>& values) {
  return TypeSubstitution<std::vector<T>>::applySubstitution(substitution, values);
}

// A GADT constructor: its own variables renamed afresh, its result type matched against the
// data type's instance types; renamings are substituted away, other arguments become equality
// constraints. `recordVariant` is the variant of every name for the record form; the plain
// form asks for each name's fixity.
std::vector<ConstructorInfo> normalizeGadtC(th::Quasi& quasi, const DataType& data, const Quantifiers& quantifiers,
                                            const std::vector<Name>& names, const Fields& fields, const Type& result,
                                            const Maybe<RecordConstructor>& recordVariant) {
  // The implicitly quantified variables, then the declared ones.
  std::vector<UnitBinder> binders = freeVariablesWellScoped({signatureType(quantifiers, fields.types, result)});
  binders.insert(binders.end(), quantifiers.binders.begin(), quantifiers.binders.end());

  std::set<Name> renamed;
  for (const UnitBinder& binder : binders) {
    renamed.insert(tvName(binder));
    for (const Name& kindVariable : freeVariables(tvKind(binder))) renamed.insert(kindVariable);
  }
  NameMap fresh;
  for (const Name& name : renamed) fresh.emplace(name, quasi.qNewName(th::nameBase(name)));
  const Substitution renaming = substitutionOf(fresh);

  for (UnitBinder& binder : binders) {
    binder = TyVarBndr::mapTV([&](const Name& name) { return fresh.at(name); }, [](Unit flag) { return flag; },
                              [&](const Kind& kind) { return applySubstitution(renaming, kind); }, binder);
  }
  const Cxt context = substituteEach(renaming, quantifiers.context);
  const std::vector<Type> fieldTypes = substituteEach(renaming, fields.types);
  const Type freshResult = applySubstitution(renaming, result);

  const TypeApplicationSplit split = splitTypeApplication(resolveTypeSynonyms(freshResult).run(quasi));
  const auto* head = split.head.get_if<th::ConT>();
  if (head == nullptr || head->name != data.name) th::failWith(quasi, "normalizeGadtC: Expected type constructor application");

  DeferredKindMap innerKinds(binders);
  DeferredKindMap outerKinds(data.vars);
  const Matches matches =
      closeKindMatches(innerKinds, outerKinds, matchResultArguments(data.instTypes, detail::visibleArguments(split.arguments)));
  const Substitution identified = substitutionOf(matches.names);

  std::vector<UnitBinder> existentials;
  for (const UnitBinder& binder : binders) {
    if (matches.names.contains(tvName(binder))) continue;
    existentials.push_back(
        TyVarBndr::mapTVKind([&](const Kind& kind) { return applySubstitution(identified, kind); }, binder));
  }
  Cxt constraints = substituteEach(identified, matches.constraints);
  for (const Pred& predicate : context) constraints.push_back(applySubstitution(identified, predicate));
  const std::vector<Type> identifiedFields = substituteEach(identified, fieldTypes);

  std::vector<ConstructorInfo> constructors;
  for (const Name& name : names) {
    ConstructorVariant variant = recordVariant ? ConstructorVariant(*recordVariant)
                                               : gadtInfixVariant(quasi, identifiedFields.size(), name);
    constructors.push_back({name, existentials, constraints, identifiedFields, fields.strictness, std::move(variant)});
  }
  return constructors;
}

std::vector<ConstructorInfo> normalizeConstructor(th::Quasi& quasi, const DataType& data, const th::Con& constructor) {
  // The quantifiers around the constructor, outermost first.
  std::vector<const th::ForallC*> foralls;
  const th::Con* inner = &constructor;
  while (const auto* forall = inner->get_if<th::ForallC>()) {
    foralls.push_back(forall);
    inner = &forall->constructor;
  }
  Quantifiers quantifiers;
  quantifiers.any = !foralls.empty();
  for (auto forall = foralls.rbegin(); forall != foralls.rend(); ++forall) {
    const std::vector<UnitBinder> binders = TyVarBndr::changeTVFlags(platform::unit, (*forall)->binders);
    quantifiers.binders.insert(quantifiers.binders.end(), binders.begin(), binders.end());
    quantifiers.context.insert(quantifiers.context.end(), (*forall)->context.begin(), (*forall)->context.end());
  }

  const auto single = [&](const Name& name, Fields fields, ConstructorVariant variant) {
    return std::vector<ConstructorInfo>{{name, quantifiers.binders, quantifiers.context, std::move(fields.types),
                                         std::move(fields.strictness), std::move(variant)}};
  };
  return std::visit(
      Overloaded{
          [&](const th::NormalC& normal) {
            Fields fields = fieldsOf(normal.fields);
            ConstructorVariant variant = quantifiers.any ? gadtInfixVariant(quasi, fields.types.size(), normal.name)
                                                         : ConstructorVariant(NormalConstructor{});
            return single(normal.name, std::move(fields), std::move(variant));
          },
          [&](const th::RecC& record) { return single(record.name, fieldsOf(record.fields), recordVariant(record.fields)); },
          [&](const th::InfixC& infix) {
            return single(infix.name, fieldsOf(std::vector<th::BangType>{infix.left, infix.right}), InfixConstructor{});
          },
          [&](const th::GadtC& gadt) {
            return normalizeGadtC(quasi, data, quantifiers, gadt.names, fieldsOf(gadt.fields), gadt.result, Nothing);
          },
          [&](const th::RecGadtC& gadt) {
            return normalizeGadtC(quasi, data, quantifiers, gadt.names, fieldsOf(gadt.fields), gadt.result,
                                  recordVariant(gadt.fields));
          },
          [](const th::ForallC&) -> std::vector<ConstructorInfo> { platform::raise("normalizeConFor: unreachable quantifier"); },
      },
      inner->variant());
}

}  // namespace

Q<std::vector<ConstructorInfo>> normalizeConFor(bool reified, Name typeName, std::vector<th::TyVarBndr<Unit>> typeVars,
                                                std::vector<Type> instTypes, th::Con constructor) {
  return Q<std::vector<ConstructorInfo>>([reified, typeName = std::move(typeName), typeVars = std::move(typeVars),
                                          instTypes = std::move(instTypes),
                                          constructor = std::move(constructor)](th::Quasi& quasi) {
    std::vector<ConstructorInfo> constructors =
        normalizeConstructor(quasi, DataType{typeName, typeVars, instTypes}, constructor);
    if (reified) {
      for (ConstructorInfo& info : constructors) {
        for (UnitBinder& binder : info.constructorVars) binder = TyVarBndr::kindedTVInvis(tvName(binder), tvKind(binder));
      }
    }
    return constructors;
  });
}

Q<std::vector<ConstructorInfo>> normalizeCon(Name typeName, std::vector<th::TyVarBndr<Unit>> typeVars,
                                             std::vector<Type> instTypes, DatatypeVariant /*variant*/,
                                             th::Con constructor) {
  return normalizeConFor(false, std::move(typeName), std::move(typeVars), std::move(instTypes), std::move(constructor));
}

}  // namespace Declshape::Datatype
