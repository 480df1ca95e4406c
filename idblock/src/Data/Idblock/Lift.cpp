/*
 * Turns a UUID value into a quoted expression that rebuilds it: the constructor's name applied to
 * the high and then the low word. The untyped and the typed lift both go through
 * appliedConstructor, so they give the same expression.
 */
#include "Data/Idblock/Internal.hpp"
#include "platform/TH/Lift.hpp"

namespace platform::th {

namespace {

using ::Data::Idblock::Internal::UUID;

const Name& uuidConstructor() {
  static const Name name = mkNameG_d("idblock", "Data.Idblock.Internal", "UUID");
  return name;
}

// `UUID high low` from the actions giving the two words, run high first.
Action<Quote, Exp> appliedConstructor(Action<Quote, Exp> high, Action<Quote, Exp> low) {
  return Action<Quote, Exp>([high = std::move(high), low = std::move(low)](Quote& on) {
    Exp h = high.run(on);
    Exp l = low.run(on);
    return Exp(AppE{AppE{ConE{uuidConstructor()}, std::move(h)}, std::move(l)});
  });
}

}  // namespace

Action<Quote, Exp> Lift<UUID>::lift(const UUID& u) { return appliedConstructor(th::lift(u.high), th::lift(u.low)); }

Code<Quote, UUID> Lift<UUID>::liftTyped(const UUID& u) {
  // The typed words are unwrapped to build the plain expression; the coercion then puts the UUID
  // type back without checking it.
  return unsafeCodeCoerce<UUID>(appliedConstructor(unTypeCode(th::liftTyped(u.high)), unTypeCode(th::liftTyped(u.low))));
}

}  // namespace platform::th
