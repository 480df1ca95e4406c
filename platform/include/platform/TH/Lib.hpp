// Builders of syntax-tree nodes from compile-time actions, under the host's names.
//
// Each builder runs its argument actions left to right, in the order of its parameters and
// of the lists it is given, then builds the node; the actions' fresh names and failures happen
// in that order.
#pragma once

#include <vector>

#include "platform/Maybe.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"

namespace platform::th {

// `\p1 … pn -> body`: the patterns, then the body.
Q<Exp> lamE(std::vector<Q<Pat>> patterns, Q<Exp> body);

// `e1 e2 … en`: left-nested applications. Raises an error for an empty list.
Q<Exp> appsE(std::vector<Q<Exp>> expressions);

// `case e of { m1; … }`: the scrutinee, then the alternatives one after another.
Q<Exp> caseE(Q<Exp> scrutinee, std::vector<Q<Match>> alternatives);

// `l op r` as an `InfixE` with both operands.
Q<Exp> infixApp(Q<Exp> left, Q<Exp> op, Q<Exp> right);

Q<Dec> funD(Name name, std::vector<Q<Clause>> clauses);

Q<Clause> clause(std::vector<Q<Pat>> patterns, Q<Body> body, std::vector<Q<Dec>> declarations);

Q<Dec> instanceWithOverlapD(Maybe<Overlap> overlap, Q<Cxt> context, Q<Type> head, std::vector<Q<Dec>> declarations);

Q<Dec> dataD(Q<Cxt> context, Name name, std::vector<TyVarBndr<Unit>> binders, Maybe<Kind> kind,
             std::vector<Q<Con>> constructors, std::vector<Q<DerivClause>> deriving);

Q<Dec> newtypeD(Q<Cxt> context, Name name, std::vector<TyVarBndr<Unit>> binders, Maybe<Kind> kind,
                Q<Con> constructor, std::vector<Q<DerivClause>> deriving);

}  // namespace platform::th
