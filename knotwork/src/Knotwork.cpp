/*
 * Builds the runtime descriptions of the three types and of two promoted constructors, plus the
 * generic-data description of Fix. Each accessor holds its object in a function-local static, so
 * it is built on the first call and later calls return the same address. The constructor accessors
 * call the type accessors for their result kinds, so initialisation follows the calls and needs no
 * fixed order.
 */
#include "Knotwork.hpp"

namespace Knotwork {

namespace {

constexpr const char* package = "knotwork";
constexpr const char* moduleName = "Knotwork";

// (Type -> Type) -> Type
platform::Kind overFunctors() {
  const platform::Kind type = platform::Kind::type();
  return platform::Kind::arrow(platform::Kind::arrow(type, type), type);
}

}  // namespace

const platform::TyCon& fixTyCon() {
  static const platform::TyCon con(package, moduleName, "Fix", overFunctors());
  return con;
}

const platform::TyCon& muTyCon() {
  static const platform::TyCon con(package, moduleName, "Mu", overFunctors());
  return con;
}

const platform::TyCon& nuTyCon() {
  static const platform::TyCon con(package, moduleName, "Nu", overFunctors());
  return con;
}

// k0 (Fix k0) -> Fix k0
const platform::TyCon& fixConstructorTyCon() {
  // The last argument counts the kind variables: f is variable 0, so the count is 1. Using another
  // index means raising it.
  static const platform::TyCon con = [] {
    using platform::Kind;
    const Kind f = Kind::variable(0);
    const Kind fixOfF = Kind::constructor(fixTyCon(), {f});
    return platform::promotedTyCon(package, moduleName, "Fix", Kind::arrow(Kind::apply(f, fixOfF), fixOfF), 1);
  }();
  return con;
}

// (k1 -> k0 k1) -> k1 -> Nu k0
const platform::TyCon& nuConstructorTyCon() {
  static const platform::TyCon con = [] {
    using platform::Kind;
    const Kind f = Kind::variable(0);
    const Kind a = Kind::variable(1);
    const Kind coalgebra = Kind::arrow(a, Kind::apply(f, a));
    return platform::promotedTyCon(package, moduleName, "Nu",
                                   Kind::arrow(coalgebra, Kind::arrow(a, Kind::constructor(nuTyCon(), {f}))), 2);
  }();
  return con;
}

const platform::DataType& fixDataType() {
  static const platform::DataType type =
      platform::DataType::algebraic("Knotwork.Fix", {platform::ConstrSpec{"Fix", {"unFix"}, platform::Fixity::Prefix}});
  return type;
}

const platform::Constr& fixConstr() {
  // Constructor indices start at 1.
  static const platform::Constr constr = fixDataType().constr(1);
  return constr;
}

}  // namespace Knotwork
