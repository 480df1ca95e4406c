/*
 * Turns a Scientific into a quoted expression that rebuilds it: its constructor applied to the
 * lifted coefficient and the lifted exponent. The untyped and typed forms share one builder, the
 * typed one dropping its parts' types first.
 */
#include "Data/Exactdec.hpp"
#include "platform/TH/Lift.hpp"

namespace platform::th {

namespace {

using ::Data::Exactdec::Scientific;

const Name& scientificConstructor() {
  static const Name name = mkNameG_d("exactdec", "Data.Exactdec", "Scientific");
  return name;
}

// `Scientific c e` from the actions giving c and e, run in that order.
Action<Quote, Exp> appliedConstructor(Action<Quote, Exp> coefficient, Action<Quote, Exp> exponent) {
  return Action<Quote, Exp>([coefficient = std::move(coefficient), exponent = std::move(exponent)](Quote& on) {
    Exp c = coefficient.run(on);
    Exp e = exponent.run(on);
    return Exp(AppE{AppE{ConE{scientificConstructor()}, std::move(c)}, std::move(e)});
  });
}

}  // namespace

Action<Quote, Exp> Lift<Scientific>::lift(const Scientific& x) {
  return appliedConstructor(th::lift(x.coefficient()), th::lift(x.base10Exponent()));
}

Code<Quote, Scientific> Lift<Scientific>::liftTyped(const Scientific& x) {
  // The coercion is unchecked; it holds because the constructor applied to these two parts yields
  // a Scientific.
  return unsafeCodeCoerce<Scientific>(appliedConstructor(unTypeCode(th::liftTyped(x.coefficient())),
                                                         unTypeCode(th::liftTyped(x.base10Exponent()))));
}

}  // namespace platform::th
