/*
 * Builds the run-time descriptions of `EnvT` (data type, constructor, kinded type constructor) and
 * raises the `gunfold` error with its call site. Each description is a function-local static, made
 * on the first call and then shared by reference, so callers must not expect a fresh object.
 */
#include "Control/Cofocus/Trans/Env.hpp"

namespace Control::Cofocus::Trans::Env {

namespace {

constexpr const char* package = "cofocus";
constexpr const char* moduleName = "Control.Cofocus.Trans.Env";

}  // namespace

const platform::DataType& envTDataType() {
  static const platform::DataType type =
      platform::DataType::algebraic("Control.Cofocus.Trans.Env.EnvT", {platform::ConstrSpec{"EnvT", {}, platform::Fixity::Prefix}});
  return type;
}

const platform::Constr& envTConstr() {
  // Looked up in the data type rather than built apart, so the first call here also creates that
  // type; index 1 is its single constructor.
  static const platform::Constr constr = envTDataType().constr(1);
  return constr;
}

// Type -> (Type -> Type) -> Type -> Type
const platform::TyCon& envTTyCon() {
  static const platform::TyCon con = [] {
    using platform::Kind;
    const Kind type = Kind::type();
    return platform::TyCon(package, moduleName, "EnvT",
                           Kind::arrow(type, Kind::arrow(Kind::arrow(type, type), Kind::arrow(type, type))));
  }();
  return con;
}

namespace detail {

void raiseGunfold() {
  platform::raise("gunfold", {platform::CallSite{"error", package, moduleName, "src/Control/Cofocus/Trans/Env", 124, 14, 124, 19}});
}

}  // namespace detail

}  // namespace Control::Cofocus::Trans::Env
