// Lifting derived from declarations.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/Reflection/DeriveLift.hpp"
#include "platform/TH/Ppr.hpp"
#include "testing/CountingQuote.hpp"

namespace reflection_lift_test::liftdemo {

using namespace platform;

// data Token = Key | Door
enum class Token { Key, Door };

// data Step = Move Int Int | Label {text :: String, weight :: Maybe Int} | Int :-> Int | Stop
//   (infixr 5 :->)
struct Move {
  Int dx;
  Int dy;
};
struct Label {
  std::string text;
  Maybe<Int> weight;
};
struct Link {
  Int from;
  Int to;
};
// A constructor without fields still needs a type of its own, to be an alternative of the variant
// below.
struct Stop {};
struct Step {
  // The alternatives stand in the order in which the Declaration lists the constructors; keep the
  // two in step.
  std::variant<Move, Label, Link, Stop> cases;
};

// data Pair a = Pair a a
template <class A>
struct Pair {
  A first;
  A second;
};

// A field whose lifting asks for a fresh name, so the order of the fields' lifts shows.
struct Probe {
  std::string label;
};

// Declared without lifting.
struct Plain {
  Int value;
  friend bool operator==(const Plain&, const Plain&) = default;
};

}  // namespace reflection_lift_test::liftdemo

template <>
struct platform::Declaration<reflection_lift_test::liftdemo::Token> {
  // The package and module become part of each lifted constructor's global name, and `route` below
  // repeats them; change both together.
  static constexpr TypeName type{"demo", "Demo.Route", "Token"};
  static constexpr auto constructors = std::tuple{constant("Key", reflection_lift_test::liftdemo::Token::Key),
                                                  constant("Door", reflection_lift_test::liftdemo::Token::Door)};
};

template <>
struct platform::Declaration<reflection_lift_test::liftdemo::Step> {
  static constexpr TypeName type{"demo", "Demo.Route", "Step"};
  // Tells where the variant is kept. Pair and Plain have a single constructor and therefore no
  // such member.
  static constexpr auto cases = &reflection_lift_test::liftdemo::Step::cases;
  static constexpr auto constructors = std::tuple{
      prefix<reflection_lift_test::liftdemo::Move>("Move", &reflection_lift_test::liftdemo::Move::dx,
                                                   &reflection_lift_test::liftdemo::Move::dy),
      record<reflection_lift_test::liftdemo::Label>("Label",
                                                    field("text", &reflection_lift_test::liftdemo::Label::text),
                                                    field("weight", &reflection_lift_test::liftdemo::Label::weight)),
      infix<reflection_lift_test::liftdemo::Link>(":->", Associativity::Right, 5,
                                                  &reflection_lift_test::liftdemo::Link::from,
                                                  &reflection_lift_test::liftdemo::Link::to),
      prefix<reflection_lift_test::liftdemo::Stop>("Stop"),
  };
};

template <class A>
struct platform::Declaration<reflection_lift_test::liftdemo::Pair<A>> {
  static constexpr TypeName type{"demo", "Demo.Route", "Pair"};
  using Parameters = TypeList<A>;
  static constexpr auto constructors = std::tuple{prefix<reflection_lift_test::liftdemo::Pair<A>>(
      "Pair", &reflection_lift_test::liftdemo::Pair<A>::first, &reflection_lift_test::liftdemo::Pair<A>::second)};
};

template <>
struct platform::Declaration<reflection_lift_test::liftdemo::Plain> {
  static constexpr TypeName type{"demo", "Demo.Route", "Plain"};
  // Naming instances replaces the default set: with Eq alone, Plain gets no Lift, while Step and
  // Pair, which name none, do get it.
  static constexpr Instance instances = Instance::Eq;
  static constexpr auto constructors =
      std::tuple{prefix<reflection_lift_test::liftdemo::Plain>("Plain", &reflection_lift_test::liftdemo::Plain::value)};
};

template <>
struct platform::th::Lift<reflection_lift_test::liftdemo::Probe>
    : LiftDefaults<Lift<reflection_lift_test::liftdemo::Probe>, reflection_lift_test::liftdemo::Probe> {
  // Nothing happens until the action is run on a Quote. The probe is captured by value, so the
  // action does not depend on the argument still being alive then.
  static Action<Quote, Exp> lift(const reflection_lift_test::liftdemo::Probe& probe) {
    return Action<Quote, Exp>([probe](Quote& on) { return Exp(VarE{on.newName(probe.label)}); });
  }
};

namespace reflection_lift_test {

using namespace platform;

using namespace platform::th;

static_assert(IsLift<liftdemo::Step>);
static_assert(IsLift<liftdemo::Pair<liftdemo::Token>>);
static_assert(!IsLift<liftdemo::Plain>, "a declaration that leaves out Instance::Lift gets no record");


Name route(const std::string& constructor) { return mkNameG_d("demo", "Demo.Route", constructor); }
Exp integer(Int n) { return LitE{IntegerL{Integer(n)}}; }

// Each call runs on a new CountingQuote, so no row of the table below depends on names drawn by
// another.
template <class T>
Exp lifted(const T& x) {
  testing_support::CountingQuote quote;
  return lift(x).run(quote);
}

TEST(ReflectionLift, ConstructorsApplyTheirGlobalNameToTheLiftedFields) {
  struct Case {
    Exp lifted;
    Exp expected;
    std::string printed;
  };
  // Prefix constructors are applied to one field at a time: Move 3 (-4) is Move applied to 3, and
  // that applied to -4. A record such as Label is lifted by position too, without its field names,
  // and its text becomes a list of character literals. The infix constructor makes an InfixE with
  // both operands present.
  const std::vector<Case> cases = {
      {lifted(liftdemo::Token::Door), ConE{route("Door")}, "Demo.Route.Door"},
      {lifted(liftdemo::Step{liftdemo::Stop{}}), ConE{route("Stop")}, "Demo.Route.Stop"},
      {lifted(liftdemo::Step{liftdemo::Move{3, -4}}), AppE{AppE{ConE{route("Move")}, integer(3)}, integer(-4)},
       "Demo.Route.Move 3 (-4)"},
      {lifted(liftdemo::Step{liftdemo::Label{"hi", Just(Int{2})}}),
       AppE{AppE{ConE{route("Label")}, ListE{{LitE{CharL{U'h'}}, LitE{CharL{U'i'}}}}},
            AppE{ConE{justName()}, integer(2)}},
       "Demo.Route.Label ['h', 'i'] (platform.Maybe.Just 2)"},
      {lifted(liftdemo::Step{liftdemo::Link{1, 2}}), InfixE{Just(integer(1)), ConE{route(":->")}, Just(integer(2))},
       "1 Demo.Route.:-> 2"},
      {lifted(liftdemo::Pair<liftdemo::Token>{liftdemo::Token::Key, liftdemo::Token::Door}),
       AppE{AppE{ConE{route("Pair")}, ConE{route("Key")}}, ConE{route("Door")}},
       "Demo.Route.Pair Demo.Route.Key Demo.Route.Door"},
  };
  // Checks the tree and its printed form separately: a negative literal or a nested application
  // gains parentheses only when printed. The text sent to the assertion names the failing row.
  for (const Case& c : cases) {
    EXPECT_EQ(c.lifted, c.expected) << c.printed;
    EXPECT_EQ(pprint(c.lifted), c.printed);
  }
}

TEST(ReflectionLift, FieldsLiftFirstToLastAndTypedLiftingAgrees) {
  const liftdemo::Pair<liftdemo::Probe> pair{{"a"}, {"b"}};
  testing_support::CountingQuote quote;
  const Exp e = lift(pair).run(quote);
  // The numbers show the order of the lifts: "a" draws 1 and "b" draws 2. Lifting the second field
  // first would swap them, though the tree would have the same shape.
  EXPECT_EQ(e, Exp(AppE{AppE{ConE{route("Pair")}, VarE{mkNameU("a", 1)}}, VarE{mkNameU("b", 2)}}));
  // Typed lifting runs on a second quote because the first has already given out two names;
  // reusing it would number these differently and the trees would not be equal.
  testing_support::CountingQuote fresh;
  EXPECT_EQ(unTypeCode(liftTyped(pair)).run(fresh), e);
}

}  // namespace reflection_lift_test
