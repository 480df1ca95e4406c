#include "Vove/Vuderuz/Ezeze.hpp"

namespace Vove::Vuderuz::Ezeze {

namespace {

using platform::Kind;
using platform::TyCon;

constexpr const char* package = "inclusor";
constexpr const char* moduleName = "Vove.Vuderuz.Ezeze";

// The data constructors of `These1 f g a` as types, over the kind variables of f (k0), g (k1)
// and a (k2).
struct PromotedConstructors {
  Kind f = Kind::variable(0);
  Kind g = Kind::variable(1);
  Kind a = Kind::variable(2);
  Kind these1 = Kind::constructor(TyCon(package, moduleName, "These1", 3), {f, g, a});
  TyCon this1 = platform::promotedTyCon(package, moduleName, "This1", Kind::arrow(Kind::apply(f, a), these1), 3);
  TyCon that1 = platform::promotedTyCon(package, moduleName, "That1", Kind::arrow(Kind::apply(g, a), these1), 3);
  TyCon both = platform::promotedTyCon(package, moduleName, "These1",
                                       Kind::arrow(Kind::apply(f, a), Kind::arrow(Kind::apply(g, a), these1)), 3);
};

}  // namespace

const platform::TyCon& tyCon(DataConstructor constructor) {
  static const PromotedConstructors constructors;
  switch (constructor) {
    case DataConstructor::This1: return constructors.this1;
    case DataConstructor::That1: return constructors.that1;
    default: return constructors.both;
  }
}

}  // namespace Vove::Vuderuz::Ezeze
