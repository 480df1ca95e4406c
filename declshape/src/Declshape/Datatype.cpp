/*
 * Applies a data type's name to its instance arguments, and keeps duplicate-free name lists in
 * insertion order.
 */
#include "Declshape/Datatype.hpp"

namespace Declshape::Datatype {

Type datatypeType(const DatatypeInfo& info) {
  Type type = th::ConT{info.datatypeName};
  for (const Type& argument : info.datatypeInstTypes) {
    const auto* signature = argument.get_if<th::SigT>();
    // Only an argument's outermost signature is dropped: (a :: k) and b give (T a) b.
    type = th::AppT{type, signature != nullptr ? signature->type : argument};
  }
  return type;
}

void detail::NameList::add(const Name& name) {
  if (seen_.insert(name).second) order_.push_back(name);
}

void detail::NameList::addAll(const std::vector<Name>& names) {
  for (const Name& name : names) add(name);
}

void detail::NameList::remove(const std::set<Name>& names) {
  std::erase_if(order_, [&](const Name& name) { return names.contains(name); });
  // Forgotten here too, so that a later add appends a removed name again.
  for (const Name& name : names) seen_.erase(name);
}

}  // namespace Declshape::Datatype
