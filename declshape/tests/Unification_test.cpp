// Unification, and the resolution of infix types by the operators' fixities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace declshape_test {
namespace unification_test {

using D::Clash;
using D::Substitution;

// EXPECT_TRUE records a failure without leaving the function, so a placeholder clash is returned
// when there is no left side to read.
Clash clashOf(const platform::Either<Clash, Substitution>& result) {
  EXPECT_TRUE(result.isLeft());
  return result.isLeft() ? result.fromLeft() : Clash{star(), star()};
}
// The counterpart for successful results: an unexpected clash is recorded as a failure and an
// empty substitution stands in for the answer.
Substitution substitutionOf(const platform::Either<Clash, Substitution>& result) {
  EXPECT_FALSE(result.isLeft());
  return result.isLeft() ? Substitution{} : result.fromRight();
}

// Covers the cases where at least one side is a variable: which side gets bound, to what, and when
// binding is refused because the variable occurs inside the other type.
TEST(Unification, VariablesAndTheOccursCheck) {
  const Type a = var("a");
  const Type maybeA = app(con("Maybe"), a);
  EXPECT_EQ(substitutionOf(D::unifyP(a, a)), Substitution{});
  // Between two different variables the left one is bound to the right one, giving a ↦ b and not b
  // ↦ a.
  EXPECT_EQ(substitutionOf(D::unifyP(a, var("b"))), (Substitution{{n("a"), var("b")}}));
  EXPECT_EQ(substitutionOf(D::unifyP(con("Int"), a)), (Substitution{{n("a"), con("Int")}}));
  // The occurs check, with the variable first on either side.
  EXPECT_EQ(clashOf(D::unifyP(a, maybeA)), Clash(a, maybeA));
  // The clash puts the variable first even though it was the second argument, so its order does
  // not always follow the order of the call.
  EXPECT_EQ(clashOf(D::unifyP(maybeA, a)), Clash(a, maybeA));
  // The check looks at kind signatures too, before they are stripped.
  EXPECT_EQ(clashOf(D::unifyP(a, sig(a, star()))), Clash(a, sig(a, star())));
  // Here k occurs only in the kind of the signature, not in the type b that the signature
  // annotates. That is enough for a clash, where stripping first would have given k ↦ b.
  EXPECT_EQ(clashOf(D::unifyP(var("k"), sig(var("b"), var("k")))), Clash(var("k"), sig(var("b"), var("k"))));
  // A variable is bound to the other type as written.
  const Type parens = th::ParensT{sig(con("Int"), star())};
  // Neither the parentheses nor the signature is removed from the bound type, although signatures
  // are skipped when two types are compared.
  EXPECT_EQ(substitutionOf(D::unifyP(a, parens)), (Substitution{{n("a"), parens}}));
}

TEST(Unification, ApplicationsAndSignatures) {
  const Type maybe = con("Maybe");
  EXPECT_EQ(substitutionOf(D::unifyP(app(maybe, var("a")), app(maybe, con("Int")))),
            (Substitution{{n("a"), con("Int")}}));
  // What the function part taught is applied to the arguments before they are unified.
  EXPECT_EQ(substitutionOf(D::unifyP(app(con("Either"), var("a"), var("a")), app(con("Either"), con("Int"), var("b")))),
            (Substitution{{n("a"), con("Int")}, {n("b"), con("Int")}}));
  // The first clash stops the walk: the arguments (which would clash too) are not looked at.
  EXPECT_EQ(clashOf(D::unifyP(app(maybe, con("Int")), app(con("List"), con("Bool")))), Clash(maybe, con("List")));
  // The function parts agree, so the walk reaches the arguments. The clash names that inner pair,
  // Int and Bool, and not the two whole applications.
  EXPECT_EQ(clashOf(D::unifyP(app(maybe, con("Int")), app(maybe, con("Bool")))), Clash(con("Int"), con("Bool")));
  // Signatures are skipped on either side.
  EXPECT_EQ(substitutionOf(D::unifyP(sig(var("a"), var("k")), con("Int"))), (Substitution{{n("a"), con("Int")}}));
  // Once the signature is skipped, Int meets Int, which teaches nothing and gives an empty
  // substitution. The kind in the signature adds no binding.
  EXPECT_EQ(substitutionOf(D::unifyP(con("Int"), sig(con("Int"), star()))), Substitution{});
  // Anything else matches only when equal.
  EXPECT_EQ(clashOf(D::unifyP(th::ParensT{con("Int")}, con("Int"))), Clash(th::ParensT{con("Int")}, con("Int")));
  // Two built-in constructors without arguments are compared directly, and the clash holds them in
  // argument order.
  EXPECT_EQ(clashOf(D::unifyP(th::ListT{}, th::TupleT{1})), Clash(th::ListT{}, th::TupleT{1}));
}

// Two foralls that differ only in the name of the bound variable are different types to unifyP.
// The clash holds the whole foralls, because the walk does not enter their bodies looking for a
// match.
TEST(Unification, ForallsAreComparedWithoutRenaming) {
  const Type idA = forall({plain("a")}, {}, arrow(var("a"), var("a")));
  const Type idB = forall({plain("b")}, {}, arrow(var("b"), var("b")));
  EXPECT_EQ(substitutionOf(D::unifyP(idA, idA)), Substitution{});
  EXPECT_EQ(clashOf(D::unifyP(idA, idB)), Clash(idA, idB));
}

TEST(Unification, DeepTypesDoNotExhaustTheStack) {
  Type left = var("a");
  Type right = con("Int");
  // Nests each side 20000 applications deep through the argument, with the only difference at the
  // very bottom. A walk that used a call frame per level could run out of stack before it got to
  // bind a.
  for (int i = 0; i < 20000; ++i) {
    left = app(con("Maybe"), left);
    right = app(con("Maybe"), right);
  }
  EXPECT_EQ(substitutionOf(D::unifyP(left, right)), (Substitution{{n("a"), con("Int")}}));
}

// Runs unifyTypes and turns both endings into text: "ok", or the message of the failure. `result`
// may be null and is written only on success, so after a failure it keeps its earlier value.
std::string unifyOutcome(const std::vector<Type>& types, Substitution* result = nullptr) {
  // Number is declared as a synonym for Int, which lets a test see whether synonyms were expanded
  // before unifying.
  th::InMemoryQuasi module({th::TySynD{n("Number"), {}, con("Int")}});
  try {
    Substitution s = D::unifyTypes(types).run(module);
    if (result != nullptr) *result = s;
    return "ok";
  } catch (const th::Failure& failure) {
    return failure.message();
  }
}

TEST(Unification, UnifyTypes) {
  Substitution result;
  EXPECT_EQ(unifyOutcome({}, &result), "ok");
  EXPECT_EQ(result, Substitution{});
  // A single type has nothing to be unified with, so the variable inside it stays unbound.
  EXPECT_EQ(unifyOutcome({app(con("Maybe"), var("a"))}, &result), "ok");
  EXPECT_EQ(result, Substitution{});
  // Synonyms are expanded first; every type is unified with the first, under the earlier answers.
  EXPECT_EQ(unifyOutcome({var("a"), con("Number"), var("b")}, &result), "ok");
  // Number expands to Int, so the first step gives a ↦ Int. The third type b then meets a under
  // that answer, that is Int, which gives b ↦ Int and not b ↦ a or a ↦ b.
  EXPECT_EQ(result, (Substitution{{n("a"), con("Int")}, {n("b"), con("Int")}}));
  // By the time Bool is reached, a already stands for Int, so the message names Int and Bool
  // although the first type in the list is a variable.
  EXPECT_EQ(unifyOutcome({var("a"), con("Int"), con("Bool")}), "Unable to unify types (ConT Int) and (ConT Bool)");
  // The message puts parentheses around a type that has arguments, such as (ConT Int), and leaves
  // a bare constructor such as ListT without them.
  EXPECT_EQ(unifyOutcome({th::ListT{}, th::ArrowT{}}), "Unable to unify types ListT and ArrowT");
  // The shared outer Maybe is peeled off first, and the occurs check then fails on a against Maybe
  // a. The message shows that inner pair, not the two types in the list.
  EXPECT_EQ(unifyOutcome({app(con("Maybe"), var("a")), app(con("Maybe"), app(con("Maybe"), var("a")))}),
            "Unable to unify types (VarT a) and (AppT (ConT Maybe) (VarT a))");
}

TEST(Unification, EmptyListMakesNoCompileTimeCall) {
  th::InMemoryQuasi module({});
  th::RecordingQuasi recording(module);
  // The recording wrapper notes the calls made through it, so an empty record shows that the empty
  // list is answered without asking the compiler anything.
  D::unifyTypes({}).run(recording);
  EXPECT_TRUE(recording.calls().empty());
}

// ---- Infix types ----

th::Dec opType(const char* name) { return th::DataD{{}, n(name), {}, platform::Nothing, {}, {}}; }
// Builds a fixity declaration for an operator. It is kept apart from opType because an operator
// may be declared without one, as :+: is.
th::Dec fixity(const char* name, platform::Int precedence, th::FixityDirection direction) {
  return th::InfixD{th::Fixity{precedence, direction}, n(name)};
}

//   infixl 6 +, -      infixl 7 *      infixr 8 ^      infixr 6 ++      infix 4 ==, /=
//   :+: declared without fixity;  ?? not declared at all.
th::InMemoryQuasi operatorModule() {
  return th::InMemoryQuasi({
      opType("+"), opType("-"), opType("*"), opType("^"), opType("++"), opType("=="), opType("/="), opType(":+:"),
      fixity("+", 6, th::InfixL), fixity("-", 6, th::InfixL), fixity("*", 7, th::InfixL), fixity("^", 8, th::InfixR),
      fixity("++", 6, th::InfixR), fixity("==", 4, th::InfixN), fixity("/=", 4, th::InfixN),
  });
}

// The unresolved form: an infix node that says nothing yet about how it groups with its
// neighbours.
Type u(Type left, const char* op, Type right) { return th::UInfixT{std::move(left), n(op), std::move(right)}; }
// The resolved form that expectations are written in: the operator as a constructor applied to its
// two operands, in prefix order.
Type o(const char* op, Type left, Type right) { return app(con(op), std::move(left), std::move(right)); }

// A chain written left to right: operands and operators alternate, the tree leaning left.
Type leftChain(std::vector<Type> operands, std::vector<const char*> ops) {
  // Needs at least one operand, and exactly one more operand than operators for the whole list to
  // be used.
  Type chain = operands[0];
  // For operands a, b, c and operators "-", "-" the chain grows from a to (a - b), then to ((a -
  // b) - c), with each new node taking the previous chain as its left side.
  for (std::size_t i = 0; i < ops.size(); ++i) chain = u(chain, ops[i], operands[i + 1]);
  return chain;
}

// The infix counterpart of unifyOutcome: it builds a new operator module for each call, returns
// "ok" or the failure's message, and fills in `result` only on success.
std::string resolveOutcome(const Type& type, Type* result = nullptr) {
  th::InMemoryQuasi module = operatorModule();
  try {
    Type resolved = D::resolveInfixT(type).run(module);
    if (result != nullptr) *result = resolved;
    return "ok";
  } catch (const th::Failure& failure) {
    return failure.message();
  }
}

// For chains that must resolve. If resolution fails, the failure is recorded and star is returned,
// so the caller's comparison still has a value to work on.
Type resolved(const Type& type) {
  Type result = star();
  EXPECT_EQ(resolveOutcome(type, &result), "ok");
  return result;
}

// Each case pairs an input tree with its full grouping. Parentheses only mark a group, so no
// expected tree keeps a ParensT, and promoted operators come out as PromotedT constructors instead
// of ConT ones.
TEST(InfixResolution, ChainsGroupByFixity) {
  const Type a = var("a"), b = var("b"), c = var("c"), d = var("d"), e = var("e");
  struct Case {
    const char* what;
    Type chain;
    Type expected;
  };
  // The longest chain, a * b + c * d + e, shows the rule at work: the second + closes c * d first
  // because * binds tighter, then closes the earlier + because both are infixl 6, which leaves ((a
  // * b) + (c * d)) + e.
  const std::vector<Case> cases = {
      {"left-associative", leftChain({a, b, c}, {"-", "-"}), o("-", o("-", a, b), c)},
      {"right-associative", leftChain({a, b, c}, {"^", "^"}), o("^", a, o("^", b, c))},
      {"tree shape does not matter", u(a, "-", u(b, "-", c)), o("-", o("-", a, b), c)},
      {"higher precedence on the right", leftChain({a, b, c}, {"+", "*"}), o("+", a, o("*", b, c))},
      {"higher precedence on the left", leftChain({a, b, c}, {"*", "+"}), o("+", o("*", a, b), c)},
      {"two reductions at one operator", leftChain({a, b, c, d, e}, {"*", "+", "*", "+"}),
       o("+", o("+", o("*", a, b), o("*", c, d)), e)},
      {"mixed directions at different precedences", leftChain({a, b, c, d}, {"^", "+", "=="}),
       o("==", o("+", o("^", a, b), c), d)},
      {"non-associative below others", leftChain({a, b, c}, {"==", "+"}), o("==", a, o("+", b, c))},
      {"no declared fixity is infixl 9", leftChain({a, b, c}, {"*", ":+:"}), o("*", a, o(":+:", b, c))},
      {"a name that does not reify is infixl 9", leftChain({a, b, c}, {"??", ":+:"}), o(":+:", o("??", a, b), c)},
      {"a parenthesised group is one operand", u(th::ParensT{u(a, "+", b)}, "*", c), o("*", o("+", a, b), c)},
      {"a resolved infix node", th::InfixT{a, n("+"), th::InfixT{b, n("*"), c}}, o("+", a, o("*", b, c))},
      {"promoted chain", th::PromotedUInfixT{a, n("+"), th::PromotedUInfixT{b, n("*"), c}},
       app(th::PromotedT{n("+")}, a, app(th::PromotedT{n("*")}, b, c))},
      {"promoted and plain operators in one chain", th::PromotedUInfixT{u(a, "*", b), n("+"), c},
       app(th::PromotedT{n("+")}, o("*", a, b), c)},
      {"promoted infix node", th::PromotedInfixT{a, n(":+:"), b}, app(th::PromotedT{n(":+:")}, a, b)},
      {"inside other forms", app(con("Maybe"), sig(th::ParensT{u(a, "+", b)}, star())),
       app(con("Maybe"), sig(o("+", a, b), star()))},
      {"under a forall", forall({kinded("k", th::ParensT{star()})}, {u(a, "+", b)}, th::ImplicitParamT{"x", th::ParensT{a}}),
       forall({kinded("k", star())}, {o("+", a, b)}, th::ImplicitParamT{"x", a})},
  };
  // The loop variable hides the type variable c used in the table. The label is printed on a
  // mismatch, since one assertion serves all the cases.
  for (const Case& c : cases) EXPECT_EQ(resolved(c.chain), c.expected) << c.what;
}

TEST(InfixResolution, AmbiguousChainsFail) {
  const Type a = var("a"), b = var("b"), c = var("c"), d = var("d");
  // Both operators have precedence 6, but one groups left and the other right, so neither grouping
  // of a + b ++ c can be preferred and resolution fails.
  EXPECT_EQ(resolveOutcome(leftChain({a, b, c}, {"+", "++"})),
            "Precedence parsing error: cannot mix ‘+’ [infixl 6] and ‘++’ [infixr 6] in the same infix type expression");
  // Equal precedence with no direction on either side is just as ambiguous. The next case shows
  // that repeating the same non-associative operator fails too.
  EXPECT_EQ(resolveOutcome(leftChain({a, b, c}, {"==", "/="})),
            "Precedence parsing error: cannot mix ‘==’ [infix 4] and ‘/=’ [infix 4] in the same infix type expression");
  // Found only after the higher operator between them is reduced.
  EXPECT_EQ(resolveOutcome(leftChain({a, b, c, d}, {"==", "*", "=="})),
            "Precedence parsing error: cannot mix ‘==’ [infix 4] and ‘==’ [infix 4] in the same infix type expression");
  // Base names only.
  EXPECT_EQ(resolveOutcome(u(a, "Main.+", u(b, "Main.++", c))),
            "Precedence parsing error: cannot mix ‘+’ [infixl 6] and ‘++’ [infixr 6] in the same infix type expression");
}

TEST(InfixResolution, FixitiesAreAskedOneOperatorAtATimeInSourceOrder) {
  th::InMemoryQuasi module = operatorModule();
  th::RecordingQuasi recording(module);
  // Written out, the chain is a * (x ^ y) + c. The parenthesised group counts as a single operand
  // of the outer chain, so ^ is not among the outer chain's operators.
  const Type chain = u(u(var("a"), "*", th::ParensT{u(var("x"), "^", var("y"))}), "+", var("c"));
  D::resolveInfixT(chain).run(recording);
  // Every lookup is preceded by a qRecover, which is what allows a name that cannot be reified to
  // fall back instead of failing the whole resolution. The order is part of the contract tested
  // here: * and + from the outer chain, then ^ from inside the group.
  const std::vector<th::RecordingQuasi::Call> expected = {
      {"qRecover", ""}, {"qReifyFixity", th::pprint(n("*"))},  //
      {"qRecover", ""}, {"qReifyFixity", th::pprint(n("+"))},  //
      {"qRecover", ""}, {"qReifyFixity", th::pprint(n("^"))},  // the group, on the second pass
  };
  EXPECT_EQ(recording.calls(), expected);
}

TEST(InfixResolution, ReifyFixityCompatAndTexts) {
  th::InMemoryQuasi module = operatorModule();
  // A declared fixity comes back as it was declared, here precedence 8 grouping to the right.
  EXPECT_EQ(D::reifyFixityCompat(n("^")).run(module), platform::Maybe<th::Fixity>(th::Fixity{8, th::InfixR}));
  EXPECT_EQ(D::reifyFixityCompat(n(":+:")).run(module), platform::Maybe<th::Fixity>(th::defaultFixity));
  // A name that cannot be looked up gives Nothing, while :+:, declared without a fixity, gives the
  // default one. The chain tests treat both as infixl 9, so only this function tells them apart.
  EXPECT_EQ(D::reifyFixityCompat(n("??")).run(module), platform::Maybe<th::Fixity>());
  EXPECT_EQ(D::showFixity(th::Fixity{6, th::InfixL}), "infixl 6");
  EXPECT_EQ(D::showFixity(th::Fixity{4, th::InfixN}), "infix 4");
  // The precedence is printed as it stands, with no range check, so a negative number appears with
  // its sign.
  EXPECT_EQ(D::showFixity(th::Fixity{-1, th::InfixR}), "infixr -1");
  EXPECT_EQ(D::showFixityDirection(th::InfixL), "infixl");
  EXPECT_EQ(D::showFixityDirection(th::InfixR), "infixr");
  EXPECT_EQ(D::showFixityDirection(th::InfixN), "infix");
}

// The input leans left while ^ groups to the right, so all 20000 operators have to be regrouped.
// The test passes only if resolving a chain of this length does not exhaust the stack.
TEST(InfixResolution, LongChainsAreLoops) {
  std::vector<Type> operands(20001, var("a"));
  std::vector<const char*> ops(20000, "^");
  Type expected = var("a");
  // Builds the expected tree from the innermost operand outwards: the old tree becomes the right
  // operand, giving a ^ (a ^ (... ^ a)). The 20000 steps match the number of operators, and the
  // starting a is the last of the 20001 operands.
  for (int i = 0; i < 20000; ++i) expected = o("^", var("a"), expected);
  EXPECT_EQ(resolved(leftChain(operands, ops)), expected);
}

}  // namespace unification_test
}  // namespace declshape_test
