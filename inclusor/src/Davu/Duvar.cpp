#include "Davu/Duvar.hpp"

#include <string>

namespace Davu::Duvar {

namespace {

using platform::Kind;
using platform::TyCon;

constexpr const char* package = "inclusor";
constexpr const char* moduleName = "Davu.Duvar";

// The data constructors of `These a b` as types, over the kind variables of a (k0) and b (k1).
struct PromotedConstructors {
  Kind k0 = Kind::variable(0);
  Kind k1 = Kind::variable(1);
  Kind these = Kind::constructor(TyCon(package, moduleName, "These", 2), {k0, k1});
  TyCon thisC = platform::promotedTyCon(package, moduleName, "This", Kind::arrow(k0, these), 2);
  TyCon thatC = platform::promotedTyCon(package, moduleName, "That", Kind::arrow(k1, these), 2);
  TyCon theseC = platform::promotedTyCon(package, moduleName, "These", Kind::arrow(k0, Kind::arrow(k1, these)), 2);
};

}  // namespace

const platform::TyCon& tyCon(DataConstructor constructor) {
  static const PromotedConstructors constructors;
  switch (constructor) {
    case DataConstructor::This: return constructors.thisC;
    case DataConstructor::That: return constructors.thatC;
    default: return constructors.theseC;
  }
}

namespace detail {

void raiseEqualityFallback() { throw platform::PatternMatchFail("src/Davu/Duvar:106:13-14|case"); }

}  // namespace detail

}  // namespace Davu::Duvar
