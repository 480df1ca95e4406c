#include "Data/Duomorph/Biapplicative.hpp"

#include <array>

namespace Data::Duomorph::Biapplicative {

namespace {

constexpr const char* package = "duomorph";
constexpr const char* moduleName = "Data.Duomorph.Biapplicative";

using platform::Kind;
using platform::TyCon;

struct TyCons {
  // Biapplicative :: (Type -> Type -> Type) -> Constraint, the constraint kind written as Type.
  TyCon biapplicative{package, moduleName, "Biapplicative",
                      Kind::arrow(Kind::arrow(Kind::type(), Kind::arrow(Kind::type(), Kind::type())), Kind::type())};
  // Mag a b t: element type, leaf result type, produced type.
  TyCon mag{package, moduleName, "Mag", 3};
  // Each promoted constructor has the kind of the magma it builds, over its three parameters' kinds.
  Kind magK = Kind::constructor(mag, {Kind::variable(0), Kind::variable(1), Kind::variable(2)});
  std::array<TyCon, 5> constructors{
      platform::promotedTyCon(package, moduleName, "Pure", Kind::arrow(Kind::variable(2), magK), 3),
      platform::promotedTyCon(package, moduleName, "Map", magK, 3),
      platform::promotedTyCon(package, moduleName, "Ap", magK, 3),
      platform::promotedTyCon(package, moduleName, "LiftA2", magK, 3),
      platform::promotedTyCon(package, moduleName, "One", Kind::arrow(Kind::variable(0), magK), 3),
  };
};

const TyCons& tyCons() {
  static const TyCons cons;
  return cons;
}

}  // namespace

const platform::TyCon& biapplicativeTyCon() { return tyCons().biapplicative; }

const platform::TyCon& magTyCon() { return tyCons().mag; }

const platform::TyCon& magConstructorTyCon(MagKind kind) {
  return tyCons().constructors[static_cast<std::size_t>(kind) - 1];
}

}  // namespace Data::Duomorph::Biapplicative
