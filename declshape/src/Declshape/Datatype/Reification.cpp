// Reification entry points: from a name, or from reified information, to the description of
// the datatype behind it; and the look-ups of one constructor in a description.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/Error.hpp"
#include "platform/TH/Show.hpp"

namespace Declshape::Datatype {

namespace {

using th::Overloaded;
using UnitBinder = th::TyVarBndr<Unit>;

const ConstructorInfo* findConstructor(const DatatypeInfo& info, const Name& constructorName) {
  const auto& cons = info.datatypeCons;
  const auto found = std::find_if(cons.begin(), cons.end(),
                                  [&](const ConstructorInfo& con) { return con.constructorName == constructorName; });
  return found == cons.end() ? nullptr : &*found;
}

const ConstructorInfo* findRecordField(const DatatypeInfo& info, const Name& fieldName) {
  const auto& cons = info.datatypeCons;
  const auto found = std::find_if(cons.begin(), cons.end(), [&](const ConstructorInfo& con) {
    const auto* record = std::get_if<RecordConstructor>(&con.constructorVariant);
    return record != nullptr &&
           std::find(record->fieldNames.begin(), record->fieldNames.end(), fieldName) != record->fieldNames.end();
  });
  return found == cons.end() ? nullptr : &*found;
}

// Which constructor of a parent's descriptions a name was found through.
using Finder = const ConstructorInfo* (*)(const DatatypeInfo&, const Name&);

// The instance's visible head arguments with the family's binder kinds (and those of the extra
// binders its result kind implies) put on the bare variables, pairwise as far as both go.
Type borrowBinderKinds(th::Quasi& quasi, const th::DataFamilyD& family, const Type& head) {
  std::vector<UnitBinder> binders = family.binders;
  const std::vector<UnitBinder> extra = kindArityBinders(family.kind).run(quasi);
  binders.insert(binders.end(), extra.begin(), extra.end());
  const TypeApplicationSplit split = splitTypeApplication(head);
  const std::vector<Type> arguments = detail::visibleArguments(split.arguments);
  std::vector<Type> kinded;
  for (std::size_t i = 0; i < std::min(arguments.size(), binders.size()); ++i) {
    const Type& argument = arguments[i];
    kinded.push_back(argument.is<th::VarT>() ? th::SigT{argument, TyVarBndr::tvKind(binders[i])} : argument);
  }
  return applyTypeHead(split.head, kinded);
}

// A data or newtype instance of a data family with its head's variables kinded as the family's
// binders; anything else unchanged.
th::Dec repairFamilyInstance(th::Quasi& quasi, const th::Dec& family, const th::Dec& instance) {
  const auto* dataFamily = family.get_if<th::DataFamilyD>();
  if (dataFamily == nullptr) return instance;
  if (const auto* newtypeInstance = instance.get_if<th::NewtypeInstD>()) {
    th::NewtypeInstD repaired = *newtypeInstance;
    repaired.head = borrowBinderKinds(quasi, *dataFamily, newtypeInstance->head);
    return repaired;
  }
  if (const auto* dataInstance = instance.get_if<th::DataInstD>()) {
    th::DataInstD repaired = *dataInstance;
    repaired.head = borrowBinderKinds(quasi, *dataFamily, dataInstance->head);
    return repaired;
  }
  return instance;
}

// The description of the parent of a constructor or record field `member`. For a data family:
// every instance is repaired, then every one normalised, then the first holding `member` is it.
DatatypeInfo reifyParentDeclaration(th::Quasi& quasi, const std::string& label, Finder finder, const Name& member,
                                    const Name& parent) {
  const th::Info info = quasi.qReify(parent);
  if (const auto* tyCon = std::get_if<th::TyConI>(&info)) return normalizeDecFor(true, tyCon->declaration).run(quasi);
  const auto* family = std::get_if<th::FamilyI>(&info);
  if (family == nullptr) th::failWith(quasi, "PANIC: " + label + " unexpected parent");
  std::vector<th::Dec> repaired;
  for (const th::Dec& instance : family->instances) {
    repaired.push_back(repairFamilyInstance(quasi, family->declaration, instance));
  }
  std::vector<DatatypeInfo> instances;
  for (const th::Dec& instance : repaired) instances.push_back(normalizeDecFor(true, instance).run(quasi));
  for (DatatypeInfo& instance : instances) {
    if (finder(instance, member) != nullptr) return std::move(instance);
  }
  th::failWith(quasi, "PANIC: " + label + " lost the instance");
}

// A variable taken for a record selector: the datatype heading its first argument type.
DatatypeInfo reifyRecordType(th::Quasi& quasi, const Name& field, const Type& type) {
  const FunctionTypeSplit split = splitFunctionType(type);
  if (!split.arguments.empty()) {
    const Type head = splitTypeApplication(split.arguments.front()).head;
    if (const auto* con = head.get_if<th::ConT>()) {
      return reifyParentDeclaration(quasi, "reifyRecordType", findRecordField, field, con->name);
    }
  }
  th::failWith(quasi, "reifyRecordType: Not a record selector type: " + th::nameBase(field) + " :: " +
                          platform::show(type));
}

// `label` names the entry point in failures; `reified` is passed on for a type constructor only.
DatatypeInfo normalizeInfoFor(th::Quasi& quasi, const std::string& label, bool reified, const th::Info& info) {
  const auto unsupported = [&](const char* reason) -> DatatypeInfo { th::failWith(quasi, label + ": " + reason); };
  return std::visit(
      Overloaded{
          [&](const th::ClassI&) { return unsupported("Class not supported"); },
          [&](const th::TyConI& tyCon) { return normalizeDecFor(reified, tyCon.declaration).run(quasi); },
          [&](const th::FamilyI& family) {
            return unsupported(family.declaration.is<th::DataFamilyD>()
                                   ? "Use a value constructor to reify a data family instance"
                                   : "Type families not supported");
          },
          [&](const th::PrimTyConI&) { return unsupported("Primitive type not supported"); },
          [&](const th::DataConI& con) {
            return reifyParentDeclaration(quasi, "reifyParent", findConstructor, con.name, con.parent);
          },
          [&](const th::VarI& var) { return reifyRecordType(quasi, var.name, var.type); },
          // Class methods, pattern synonyms, type variables.
          [&](const auto&) { return unsupported("Expected a type constructor"); },
      },
      info);
}

}  // namespace

Q<DatatypeInfo> reifyDatatype(Name name) {
  return Q<DatatypeInfo>([name = std::move(name)](th::Quasi& quasi) {
    return normalizeInfoFor(quasi, "reifyDatatype", true, quasi.qReify(name));
  });
}

Q<DatatypeInfo> normalizeInfo(th::Info info) {
  return Q<DatatypeInfo>(
      [info = std::move(info)](th::Quasi& quasi) { return normalizeInfoFor(quasi, "normalizeInfo", false, info); });
}

Q<ConstructorInfo> reifyConstructor(Name constructorName) {
  return reifyDatatype(constructorName).fmap([constructorName](const DatatypeInfo& info) {
    return lookupByConstructorName(constructorName, info);
  });
}

Q<ConstructorInfo> reifyRecord(Name fieldName) {
  return reifyDatatype(fieldName).fmap(
      [fieldName](const DatatypeInfo& info) { return lookupByRecordName(fieldName, info); });
}

ConstructorInfo lookupByConstructorName(const Name& constructorName, const DatatypeInfo& info) {
  if (const ConstructorInfo* found = findConstructor(info, constructorName)) return *found;
  platform::raise("Datatype " + th::nameBase(info.datatypeName) + " does not have a constructor named " +
                  th::nameBase(constructorName));
}

ConstructorInfo lookupByRecordName(const Name& fieldName, const DatatypeInfo& info) {
  if (const ConstructorInfo* found = findRecordField(info, fieldName)) return *found;
  platform::raise("Datatype " + th::nameBase(info.datatypeName) +
                  " does not have any constructors with a record selector named " + th::nameBase(fieldName));
}

}  // namespace Declshape::Datatype
