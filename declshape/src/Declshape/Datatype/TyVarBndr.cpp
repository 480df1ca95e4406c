/*
 * Builds type variable binders by pairing a name, and a kind where given, with a fixed flag:
 * inferred, specified or unit.
 */
#include "Declshape/Datatype/TyVarBndr.hpp"

namespace Declshape::Datatype::TyVarBndr {

const Kind& detail::sharedStarKind() {
  // Built on the first call, under the language's thread-safe initialisation, and kept until the
  // program ends, so the returned reference can be held and every caller shares one object.
  static const Kind star = th::StarT{};
  return star;
}

th::TyVarBndr<Specificity> plainTVInferred(Name name) { return plainTVFlag(std::move(name), th::InferredSpec); }
th::TyVarBndr<Specificity> plainTVSpecified(Name name) { return plainTVFlag(std::move(name), th::SpecifiedSpec); }
th::TyVarBndr<Unit> plainTVInvis(Name name) { return plainTVFlag(std::move(name), unit); }

th::TyVarBndr<Specificity> kindedTVInferred(Name name, Kind kind) {
  return kindedTVFlag(std::move(name), th::InferredSpec, std::move(kind));
}
th::TyVarBndr<Specificity> kindedTVSpecified(Name name, Kind kind) {
  return kindedTVFlag(std::move(name), th::SpecifiedSpec, std::move(kind));
}
th::TyVarBndr<Unit> kindedTVInvis(Name name, Kind kind) { return kindedTVFlag(std::move(name), unit, std::move(kind)); }

}  // namespace Declshape::Datatype::TyVarBndr
