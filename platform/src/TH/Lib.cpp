/*
 * Combinators that build syntax tree nodes inside the Q action type. Each function moves its
 * parts, given as unrun actions or plain values, into a lambda and returns that as a new action,
 * so no child runs until the result is given a Quasi. The lambda then runs the children against
 * that one Quasi, in parameter order, and packs their results into a node.
 */
#include "platform/TH/Lib.hpp"

#include "platform/Error.hpp"

namespace platform::th {

namespace {

template <class T>
std::vector<T> runAll(const std::vector<Q<T>>& actions, Quasi& on) {
  // Joins the list into a single action with sequenceQ and runs that, turning many child actions
  // into one vector of results.
  return sequenceQ(actions).run(on);
}

}  // namespace

Q<Exp> lamE(std::vector<Q<Pat>> patterns, Q<Exp> body) {
  return Q<Exp>([patterns = std::move(patterns), body = std::move(body)](Quasi& on) {
    // A separate statement makes the patterns run before the body, so their effects on the Quasi
    // come first.
    std::vector<Pat> ps = runAll(patterns, on);
    return Exp(LamE{std::move(ps), body.run(on)});
  });
}

Q<Exp> appsE(std::vector<Q<Exp>> expressions) {
  // Checked when the action is built, not when it runs: front() and begin() + 1 below need at
  // least one element.
  if (expressions.empty()) raise("appsE: empty list of expressions");
  return Q<Exp>([expressions = std::move(expressions)](Quasi& on) {
    Exp applied = expressions.front().run(on);
    // Folds to the left, as application associates: {f, x, y} becomes AppE{AppE{f, x}, y}. A
    // single expression comes back with no AppE around it.
    for (auto it = expressions.begin() + 1; it != expressions.end(); ++it) applied = AppE{applied, it->run(on)};
    return applied;
  });
}

Q<Exp> caseE(Q<Exp> scrutinee, std::vector<Q<Match>> alternatives) {
  return Q<Exp>([scrutinee = std::move(scrutinee), alternatives = std::move(alternatives)](Quasi& on) {
    Exp e = scrutinee.run(on);
    return Exp(CaseE{e, runAll(alternatives, on)});
  });
}

Q<Exp> infixApp(Q<Exp> left, Q<Exp> op, Q<Exp> right) {
  return Q<Exp>([left = std::move(left), op = std::move(op), right = std::move(right)](Quasi& on) {
    Exp l = left.run(on);
    Exp o = op.run(on);
    return Exp(InfixE{l, o, right.run(on)});
  });
}

Q<Dec> funD(Name name, std::vector<Q<Clause>> clauses) {
  return Q<Dec>([name = std::move(name), clauses = std::move(clauses)](Quasi& on) {
    // The lambda is not mutable, so its captures are const. The name is copied into the node,
    // which leaves the action intact for another run.
    return Dec(FunD{name, runAll(clauses, on)});
  });
}

Q<Clause> clause(std::vector<Q<Pat>> patterns, Q<Body> body, std::vector<Q<Dec>> declarations) {
  return Q<Clause>([patterns = std::move(patterns), body = std::move(body),
                    declarations = std::move(declarations)](Quasi& on) {
    std::vector<Pat> ps = runAll(patterns, on);
    Body b = body.run(on);
    // Braces evaluate from left to right, so the declarations run last, after ps and b have been
    // handed over.
    return Clause{std::move(ps), std::move(b), runAll(declarations, on)};
  });
}

Q<Dec> instanceWithOverlapD(Maybe<Overlap> overlap, Q<Cxt> context, Q<Type> head, std::vector<Q<Dec>> declarations) {
  return Q<Dec>([overlap, context = std::move(context), head = std::move(head),
                 declarations = std::move(declarations)](Quasi& on) {
    Cxt cxt = context.run(on);
    Type h = head.run(on);
    return Dec(InstanceD{overlap, std::move(cxt), h, runAll(declarations, on)});
  });
}

Q<Dec> dataD(Q<Cxt> context, Name name, std::vector<TyVarBndr<Unit>> binders, Maybe<Kind> kind,
             std::vector<Q<Con>> constructors, std::vector<Q<DerivClause>> deriving) {
  return Q<Dec>([context = std::move(context), name = std::move(name), binders = std::move(binders),
                 kind = std::move(kind), constructors = std::move(constructors),
                 deriving = std::move(deriving)](Quasi& on) {
    Cxt cxt = context.run(on);
    std::vector<Con> cons = runAll(constructors, on);
    // Only values made during this run are moved; name, binders and kind are captures and get
    // copied.
    return Dec(DataD{std::move(cxt), name, binders, kind, std::move(cons), runAll(deriving, on)});
  });
}

Q<Dec> newtypeD(Q<Cxt> context, Name name, std::vector<TyVarBndr<Unit>> binders, Maybe<Kind> kind,
                Q<Con> constructor, std::vector<Q<DerivClause>> deriving) {
  return Q<Dec>([context = std::move(context), name = std::move(name), binders = std::move(binders),
                 kind = std::move(kind), constructor = std::move(constructor),
                 deriving = std::move(deriving)](Quasi& on) {
    Cxt cxt = context.run(on);
    Con con = constructor.run(on);
    return Dec(NewtypeD{std::move(cxt), name, binders, kind, con, runAll(deriving, on)});
  });
}

}  // namespace platform::th
