/*
 * Builds the name and the application expression of a constructor from its already lifted fields.
 */
#include "platform/Reflection/DeriveLift.hpp"

#include <string>
#include <utility>

namespace platform::th::detail {

Name declaredConstructorName(TypeName type, std::string_view constructor) {
  return mkNameG_d(std::string(type.package), std::string(type.module), std::string(constructor));
}

Exp constructorApplication(const Name& constructor, ConstructorForm form, std::vector<Exp> fields) {
  // An infix constructor with any other number of fields takes the prefix path, where C with a and
  // b becomes (C a) b.
  if (form == ConstructorForm::Infix && fields.size() == 2) {
    return InfixE{Just(std::move(fields[0])), ConE{constructor}, Just(std::move(fields[1]))};
  }
  Exp applied = ConE{constructor};
  for (Exp& field : fields) applied = AppE{std::move(applied), std::move(field)};
  return applied;
}

}  // namespace platform::th::detail
