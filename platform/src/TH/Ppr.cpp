/*
 * Renders Haskell syntax trees (names, types, patterns, expressions, constructors and
 * declarations) as Haskell source text. The public pprint overloads start at the loosest
 * precedence and hand a string, or a list of lines for declarations, to recursive printers that
 * append to it. The precedence passed down tells a child how tightly its place binds, and the
 * child decides whether to parenthesise itself. Declarations are laid out over indented lines,
 * while anything nested in an expression uses braces and semicolons so that it does not depend on
 * layout. The printers keep no state outside their arguments, so text comes out in the order of
 * the calls.
 */
#include "platform/TH/Ppr.hpp"

#include <string_view>

#include "platform/DeepRecursion.hpp"
#include "platform/Text/Show.hpp"

namespace platform::th {

namespace {

// Every layer of a type, pattern, expression or declaration is printed through withStackRoom
// (the `…Layer` functions do the work), so trees of any depth print.

// Where an expression stands; a construct is parenthesised when it stands tighter than it binds.
enum ExpPrec : int { ExpTop = 0, ExpOperand = 1, ExpFunction = 2, ExpArgument = 3 };
// Places where a type can stand, from loosest to tightest. Arrows, foralls and kind signatures
// need parentheses from TypeArrowLeft up, infix operators and equalities from TypeOperand, and
// ordinary applications only at TypeArgument. The comparisons use >=, so the numeric order of the
// values matters.
enum TypePrec : int { TypeTop = 0, TypeArrowLeft = 1, TypeOperand = 2, TypeArgument = 3 };
// The same scheme for patterns. PatTop is used inside brackets, where even a signature or view
// pattern may stand bare; PatAlternative is the place before an arrow, "=" or "<-", where those
// two need parentheses but an infix pattern does not.
enum PatPrec : int { PatTop = 0, PatAlternative = 1, PatOperand = 2, PatArgument = 3 };

using Lines = std::vector<std::string>;

// Spaces added per nesting level. A where keyword sits one step inside its equation and the
// declarations under it two steps, so 4 and 8 columns for an equation at column 0.
constexpr int indentStep = 4;

// The separator goes between items only, so an empty list adds nothing. The callback does its own
// appending and must write to the same string; if it writes nothing for an item the separator
// still appears, which tuple sections rely on.
template <class T, class F>
void joinWith(std::string& out, const std::vector<T>& items, std::string_view separator, F each) {
  bool first = true;
  for (const T& item : items) {
    if (!first) out += separator;
    first = false;
    each(item);
  }
}

// ---- names and literals

std::string qualified(const Name& n) { return isBuiltInSyntax(n) ? n.occName() : showName(n); }

// Form for a name in ordinary, non-infix position. An operator such as + becomes (+), with any
// module qualifier inside the parentheses; other names come out unchanged.
void prefixName(std::string& out, const Name& n) {
  showParen(isOperatorName(n), out, [&] { out += qualified(n); });
}

// Counterpart of prefixName for a name between two operands: an operator stays bare, while a name
// such as div gets backquotes around its whole qualified form.
void infixName(std::string& out, const Name& n) {
  bool backquote = !isOperatorName(n);
  if (backquote) out += '`';
  out += qualified(n);
  if (backquote) out += '`';
}

// Parentheses appear only for a value below zero and only when the caller asks for them, since f
// -5 would parse as a subtraction. With the flag set, -5 gives (-5) and 5 gives 5.
void integer(std::string& out, const Integer& value, bool parenthesiseNegative) {
  showParen(parenthesiseNegative && value < 0, out, [&] { out += value.get_str(); });
}

// standsAlone means that nothing around the literal can capture its minus sign or its division.
// Without it, negative numbers and fractions are parenthesised; characters and strings delimit
// themselves and ignore it.
void literal(std::string& out, const Lit& l, bool standsAlone) {
  std::visit(Overloaded{
                 [&](const CharL& c) { Show<char32_t>::showsPrec(0, c.value, out); },
                 [&](const StringL& s) { Show<std::string>::showsPrec(0, s.value, out); },
                 [&](const IntegerL& i) { integer(out, i.value, !standsAlone); },
                 [&](const RationalL& r) {
                   const Integer& numerator = r.value.get_num();
                   const Integer& denominator = r.value.get_den();
                   // A whole number held as a rational prints as a plain integer, so 4/1 gives 4.
                   if (denominator == 1) {
                     integer(out, numerator, !standsAlone);
                   } else {
                     // Rationals are written as a division. 3/2 gives 3 / 2 when alone and (3 / 2)
                     // as an operand or argument.
                     showParen(!standsAlone, out, [&] {
                       // A negative numerator is wrapped even when the literal stands alone,
                       // because it is now an operand of the division: -3/2 gives (-3) / 2.
                       integer(out, numerator, true);
                       out += " / " + denominator.get_str();
                     });
                   }
                 },
             },
             l);
}

// Takes no precedence, so a negative number is parenthesised even at the top of a type.
void typeLiteral(std::string& out, const TyLit& l) {
  std::visit(Overloaded{
                 [&](const NumTyLit& n) { integer(out, n.value, true); },
                 [&](const StrTyLit& s) { Show<std::string>::showsPrec(0, s.value, out); },
                 [&](const CharTyLit& c) { Show<char32_t>::showsPrec(0, c.value, out); },
             },
             l);
}

// ---- types

void type(std::string& out, const Type& t, int prec);

// Serves both kinds of binder flag. A plain variable prints as a and one with a kind as (a :: k);
// if it is inferred, braces take the place of the parentheses, giving {a} and {a :: k}.
template <class Flag>
void binder(std::string& out, const TyVarBndr<Flag>& b) {
  bool inferred = false;
  // The flag is compared with InferredSpec only in the Specificity instantiation; for other flag
  // types the branch is discarded at compile time and inferred stays false.
  if constexpr (std::is_same_v<Flag, Specificity>) {
    inferred = std::visit([](const auto& v) { return v.flag == InferredSpec; }, b);
  }
  out += inferred ? "{" : "";
  if (auto* plain = std::get_if<PlainTV<Flag>>(&b)) {
    prefixName(out, plain->name);
  } else {
    const auto& kinded = std::get<KindedTV<Flag>>(b);
    out += inferred ? "" : "(";
    prefixName(out, kinded.name);
    out += " :: ";
    type(out, kinded.kind, TypeTop);
    out += inferred ? "" : ")";
  }
  out += inferred ? "}" : "";
}

// Puts a space before each binder rather than between them, so callers append this directly after
// a keyword or name and an empty list leaves no trailing space.
template <class Flag>
void binders(std::string& out, const std::vector<TyVarBndr<Flag>>& bs) {
  for (const auto& b : bs) {
    out += ' ';
    binder(out, b);
  }
}

// "forall a b . " (nothing for no binders).
template <class Flag>
void forallPrefix(std::string& out, const std::vector<TyVarBndr<Flag>>& bs) {
  if (bs.empty()) return;
  out += "forall";
  binders(out, bs);
  out += " . ";
}

// "C a => " or "(C a, D b) => " (nothing for an empty context).
void context(std::string& out, const Cxt& cxt) {
  if (cxt.empty()) return;
  if (cxt.size() == 1) {
    // A lone constraint has no brackets of its own, so one containing an arrow or a forall must be
    // parenthesised, as in (forall a . C a) => t. An equality binds tighter and stays bare: a ~ b
    // => t.
    type(out, cxt.front(), TypeArrowLeft);
  } else {
    out += '(';
    // Inside the parenthesised list the commas already delimit the constraints, so each prints at
    // the loosest level.
    joinWith(out, cxt, ", ", [&](const Type& p) { type(out, p, TypeTop); });
    out += ')';
  }
  out += " => ";
}

// An application spine: the head and its arguments, kind arguments marked.
struct SpineArgument {
  Type type;
  bool isKind;
};

// Flattens nested applications and returns the innermost head. The recursion comes before the
// push, so arguments end up in source order: ((T a) b) yields head T with a, then b. The vector is
// appended to and should start empty.
Type spine(const Type& t, std::vector<SpineArgument>& arguments) {
  if (auto* app = t.get_if<AppT>()) {
    Type head = spine(app->function, arguments);
    arguments.push_back({app->argument, false});
    return head;
  }
  if (auto* app = t.get_if<AppKindT>()) {
    Type head = spine(app->type, arguments);
    arguments.push_back({app->kind, true});
    return head;
  }
  return t;
}

// The bracketed and infix notations have no place for a kind argument, so one is enough to force
// the prefix form. An empty list counts as all visible.
bool allVisible(const std::vector<SpineArgument>& arguments) {
  for (const auto& a : arguments) {
    if (a.isKind) return false;
  }
  return true;
}

void tupleComponents(std::string& out, const std::vector<SpineArgument>& arguments) {
  joinWith(out, arguments, ", ", [&](const SpineArgument& a) { type(out, a.type, TypeTop); });
}

// Shared by the four infix type nodes. Operands that are infix themselves are parenthesised, so
// the tree's grouping is visible: a + (b * c). A promoted operator gets a tick in front, as in a
// ': b.
template <class Infix>
void infixType(std::string& out, const Infix& t, bool promoted, bool chain, int prec) {
  auto operand = [&](const Type& side) {
    // For the unresolved nodes (chain is true), an operand of the same node type prints without
    // parentheses, so the chain appears flat as a + b * c. An operand of a different infix node
    // type still gets them.
    bool sameChain = chain && side.is<Infix>();
    type(out, side, sameChain ? TypeArrowLeft : TypeOperand);
  };
  showParen(prec >= TypeOperand, out, [&] {
    operand(t.left);
    out += promoted ? " '" : " ";
    infixName(out, t.op);
    out += ' ';
    operand(t.right);
  });
}

// Applications with a syntax of their own: arrows, equalities, lists and saturated tuples.
bool specialApplication(std::string& out, const Type& head, const std::vector<SpineArgument>& arguments, int prec) {
  // Returns false without having written anything when no special form fits, which lets
  // application fall back to prefix notation on the same output string.
  if (!allVisible(arguments)) return false;
  std::size_t n = arguments.size();
  // Only exactly two arguments make these infix. A partial application such as an arrow with one
  // argument keeps the prefix form, (->) a.
  if ((head.is<ArrowT>() || head.is<EqualityT>()) && n == 2) {
    bool arrow = head.is<ArrowT>();
    showParen(prec >= (arrow ? TypeArrowLeft : TypeOperand), out, [&] {
      // Arrows associate to the right, so only the left side is tightened: a -> (b -> c) prints as
      // a -> b -> c, but (a -> b) -> c keeps its parentheses. An equality treats both sides alike
      // and parenthesises an arrow or another equality on either side.
      type(out, arguments[0].type, arrow ? TypeArrowLeft : TypeOperand);
      out += arrow ? " -> " : " ~ ";
      type(out, arguments[1].type, arrow ? TypeTop : TypeOperand);
    });
    return true;
  }
  if (head.is<ListT>() && n == 1) {
    out += '[';
    type(out, arguments[0].type, TypeTop);
    out += ']';
    return true;
  }
  // The tuple must have exactly as many arguments as its arity; with fewer or more it prints as a
  // prefix application. Arity 1 is left out because (a) would read as a in parentheses, not as a
  // one-element tuple.
  if (auto* tuple = head.get_if<TupleT>(); tuple && tuple->arity != 1 && static_cast<std::size_t>(tuple->arity) == n) {
    out += '(';
    tupleComponents(out, arguments);
    out += ')';
    return true;
  }
  if (auto* tuple = head.get_if<UnboxedTupleT>(); tuple && static_cast<std::size_t>(tuple->arity) == n && n > 0) {
    out += "(# ";
    tupleComponents(out, arguments);
    out += " #)";
    return true;
  }
  return false;
}

// Prints a whole application chain at once. The spine is collected first because the special
// notations depend on the head and the full argument count, which a single application node does
// not show.
void application(std::string& out, const Type& t, int prec) {
  std::vector<SpineArgument> arguments;
  Type head = spine(t, arguments);
  if (specialApplication(out, head, arguments, prec)) return;
  showParen(prec >= TypeArgument, out, [&] {
    // The head is printed one level looser than the arguments, so an infix or arrow head is
    // parenthesised, as in (a + b) c. Arguments need parentheses for applications too: T (F a) b,
    // or T @k a with a kind argument.
    type(out, head, TypeOperand);
    for (const auto& a : arguments) {
      out += a.isKind ? " @" : " ";
      type(out, a.type, TypeArgument);
    }
  });
}

void typeLayer(std::string& out, const Type& t, int prec);
void type(std::string& out, const Type& t, int prec) {
  withStackRoom([&] { typeLayer(out, t, prec); });
}
// Chooses the notation for one node. Atomic forms such as names, brackets and literals ignore
// prec, and the others compare it with their own binding strength. Children go back through type
// rather than here, so that each level gets its stack check.
void typeLayer(std::string& out, const Type& t, int prec) {
  std::visit(Overloaded{
                 [&](const ForallT& f) {
                   showParen(prec >= TypeArrowLeft, out, [&] {
                     forallPrefix(out, f.binders);
                     context(out, f.context);
                     type(out, f.body, TypeTop);
                   });
                 },
                 [&](const ForallVisT& f) {
                   showParen(prec >= TypeArrowLeft, out, [&] {
                     out += "forall";
                     binders(out, f.binders);
                     out += " -> ";
                     type(out, f.body, TypeTop);
                   });
                 },
                 [&](const AppT&) { application(out, t, prec); },
                 [&](const AppKindT&) { application(out, t, prec); },
                 [&](const SigT& s) {
                   showParen(prec >= TypeArrowLeft, out, [&] {
                     // The subject of a kind signature is tightened so that an arrow or a nested
                     // signature on the left stays grouped, as in (a -> b) :: k. The kind on the
                     // right extends to the end and needs no parentheses.
                     type(out, s.type, TypeArrowLeft);
                     out += " :: ";
                     type(out, s.kind, TypeTop);
                   });
                 },
                 [&](const VarT& v) { prefixName(out, v.name); },
                 [&](const ConT& c) { prefixName(out, c.name); },
                 [&](const PromotedT& p) {
                   // The tick is written before prefixName runs, so it lands outside the
                   // parentheses of an operator name: '(:+) rather than ('+).
                   out += '\'';
                   prefixName(out, p.name);
                 },
                 [&](const InfixT& i) { infixType(out, i, false, false, prec); },
                 [&](const UInfixT& i) { infixType(out, i, false, true, prec); },
                 [&](const PromotedInfixT& i) { infixType(out, i, true, false, prec); },
                 [&](const PromotedUInfixT& i) { infixType(out, i, true, true, prec); },
                 [&](const ParensT& p) {
                   // Parentheses recorded in the tree are printed whatever the precedence. The
                   // content starts again at the loosest level, so no second pair is added around
                   // it.
                   out += '(';
                   type(out, p.type, TypeTop);
                   out += ')';
                 },
                 [&](const TupleT& tuple) { prefixName(out, tupleTypeName(static_cast<int>(tuple.arity))); },
                 [&](const UnboxedTupleT& tuple) { out += unboxedTupleTypeName(static_cast<int>(tuple.arity)).occName(); },
                 [&](const ArrowT&) { out += "(->)"; },
                 [&](const EqualityT&) { out += "(~)"; },
                 [&](const ListT&) { out += "[]"; },
                 [&](const StarT&) { out += '*'; },
                 [&](const ConstraintT&) { out += "Constraint"; },
                 [&](const LitT& l) { typeLiteral(out, l.literal); },
                 [&](const ImplicitParamT& i) {
                   showParen(prec >= TypeArrowLeft, out, [&] {
                     out += '?' + i.name + " :: ";
                     type(out, i.type, TypeTop);
                   });
                 },
             },
             t.variant());
}

// ---- expressions and patterns

void expression(std::string& out, const Exp& e, int prec);
// Declared ahead because the printers are mutually recursive: expressions contain patterns and
// declarations, view patterns contain expressions, and declarations contain both.
void pattern(std::string& out, const Pat& p, int prec);
void inlineDeclarations(std::string& out, const std::vector<Dec>& ds);

// A statement has no terminator of its own; callers join statements with semicolons in do blocks
// and with commas in comprehensions and guards.
void statement(std::string& out, const Stmt& s) {
  std::visit(Overloaded{
                 [&](const BindS& b) {
                   // The pattern is printed at PatAlternative so that a signature or view pattern
                   // is wrapped. In x :: T <- e, the arrow would otherwise follow directly after a
                   // type.
                   pattern(out, b.pattern, PatAlternative);
                   out += " <- ";
                   expression(out, b.expression, ExpTop);
                 },
                 [&](const LetS& l) {
                   out += "let ";
                   inlineDeclarations(out, l.declarations);
                 },
                 [&](const NoBindS& n) { expression(out, n.expression, ExpTop); },
             },
             s);
}

// Writes only the condition. The leading bar and the following arrow or equals sign belong to the
// caller, since they differ between equations, case alternatives and multi-way ifs.
void guard(std::string& out, const Guard& g) {
  std::visit(Overloaded{
                 [&](const NormalG& n) { expression(out, n.condition, ExpTop); },
                 [&](const PatG& p) { joinWith(out, p.statements, ", ", [&](const Stmt& s) { statement(out, s); }); },
             },
             g);
}

// " = e", or " | g = e | h = f": the body after a clause head or a pattern, on one line.
void inlineBody(std::string& out, const Body& body, std::string_view arrow) {
  // Adds the space on both sides, so arrow is passed bare: "=" for equations and "->" for case
  // alternatives. In a guarded body the arrow is repeated after each guard, not written once in
  // front.
  auto rhs = [&](const Exp& e) {
    out += ' ';
    out += arrow;
    out += ' ';
    expression(out, e, ExpTop);
  };
  if (auto* normal = std::get_if<NormalB>(&body)) {
    rhs(normal->expression);
    return;
  }
  for (const GuardedExp& alternative : std::get<GuardedB>(body).alternatives) {
    out += " | ";
    guard(out, alternative.guard);
    rhs(alternative.expression);
  }
}

void inlineWhere(std::string& out, const std::vector<Dec>& ds) {
  // Without this test inlineDeclarations would turn an empty list into a superfluous where {}.
  if (ds.empty()) return;
  out += " where ";
  inlineDeclarations(out, ds);
}

// One case alternative without braces or separator, for example Just x -> x where { y = 1 }.
// matches adds the punctuation between alternatives.
void match(std::string& out, const Match& m) {
  pattern(out, m.pattern, PatAlternative);
  inlineBody(out, m.body, "->");
  inlineWhere(out, m.declarations);
}

// Explicit braces and semicolons stand in for layout, so that a case can sit on one line inside a
// larger expression. No alternatives gives {}, which is valid for an empty case.
void matches(std::string& out, const std::vector<Match>& ms) {
  if (ms.empty()) {
    out += "{}";
    return;
  }
  out += "{ ";
  joinWith(out, ms, "; ", [&](const Match& m) { match(out, m); });
  out += " }";
}

// Starts with a space because it directly follows the constructor or the record expression. An
// empty list still writes the braces, since R {} differs from R.
void fields(std::string& out, const std::vector<FieldExp>& fs) {
  out += " {";
  joinWith(out, fs, ", ", [&](const FieldExp& f) {
    prefixName(out, f.field);
    out += " = ";
    expression(out, f.expression, ExpTop);
  });
  out += '}';
}

// Variables and constructors go through infixName, which adds backquotes only to names that are
// not operators. Other expressions are printed at argument level between backquotes.
void operatorExpression(std::string& out, const Exp& op) {
  if (auto* v = op.get_if<VarE>()) return infixName(out, v->name);
  if (auto* c = op.get_if<ConE>()) return infixName(out, c->name);
  if (auto* u = op.get_if<UnboundVarE>()) return infixName(out, u->name);
  out += '`';
  expression(out, op, ExpArgument);
  out += '`';
}

void infixExpression(std::string& out, const InfixE& i, int prec) {
  bool section = !i.left || !i.right;
  // A missing operand makes a section, which is parenthesised even at the top: (+ 1), (1 +), or
  // (+) with neither side. A complete infix expression gets parentheses only as an operand or
  // tighter.
  showParen(section || prec >= ExpOperand, out, [&] {
    if (i.left) {
      // Both operands use the same level, so a nested infix expression is wrapped on either side:
      // (1 + 2) * 3. The tree's grouping is thereby kept without knowing the fixity of the
      // operators.
      expression(out, *i.left, ExpOperand);
      out += ' ';
    }
    operatorExpression(out, i.op);
    if (i.right) {
      out += ' ';
      expression(out, *i.right, ExpOperand);
    }
  });
}

// The space before the dots is needed: in [False ..] it keeps the lexer from reading False.. as an
// operator qualified by a module name.
void range(std::string& out, const Range& r) {
  auto e = [&](const Exp& x) { expression(out, x, ExpTop); };
  out += '[';
  std::visit(Overloaded{
                 [&](const FromR& f) {
                   e(f.from);
                   out += " ..";
                 },
                 [&](const FromThenR& f) {
                   e(f.from);
                   out += ", ";
                   e(f.then);
                   out += " ..";
                 },
                 [&](const FromToR& f) {
                   e(f.from);
                   out += " .. ";
                   e(f.to);
                 },
                 [&](const FromThenToR& f) {
                   e(f.from);
                   out += ", ";
                   e(f.then);
                   out += " .. ";
                   e(f.to);
                 },
             },
             r);
  out += ']';
}

// The result expression is stored as the last statement but written first, so the statements x <-
// xs, x give [x | x <- xs]. A single statement has no bar, and an empty list gives [].
void comprehension(std::string& out, const std::vector<Stmt>& statements) {
  out += '[';
  if (!statements.empty()) {
    statement(out, statements.back());
    if (statements.size() > 1) {
      out += " | ";
      // Everything except the last statement, copied so that joinWith can take it as a vector. The
      // subtraction is valid because the list has at least two entries here.
      std::vector<Stmt> qualifiers(statements.begin(), statements.end() - 1);
      joinWith(out, qualifiers, ", ", [&](const Stmt& s) { statement(out, s); });
    }
  }
  out += ']';
}

void tupleExpression(std::string& out, const TupE& t, int prec) {
  // (x) would just be x in parentheses, so a one-element tuple is built as an application of its
  // named constructor and printed by the ordinary rules. If the component is missing, the
  // constructor stands alone.
  if (t.components.size() == 1) {
    const Exp solo = ConE{tupleDataName(1)};
    if (!t.components.front()) return expression(out, solo, prec);
    return expression(out, AppE{solo, *t.components.front()}, prec);
  }
  out += '(';
  // A missing component writes nothing but keeps its comma, which forms a tuple section: no first
  // component and x as the second gives (, x). An empty component list gives ().
  joinWith(out, t.components, ", ", [&](const Maybe<Exp>& c) {
    if (c) expression(out, *c, ExpTop);
  });
  out += ')';
}

void expressionLayer(std::string& out, const Exp& e, int prec);
void expression(std::string& out, const Exp& e, int prec) {
  withStackRoom([&] { expressionLayer(out, e, prec); });
}
void expressionLayer(std::string& out, const Exp& e, int prec) {
  // For constructs that run as far to the right as they can, such as lambdas, conditionals and
  // let. They are wrapped everywhere except at the top, because following text would become part
  // of their body: (\x -> x) y.
  auto block = [&](auto body) { showParen(prec > ExpTop, out, body); };
  std::visit(Overloaded{
                 [&](const VarE& v) { prefixName(out, v.name); },
                 [&](const ConE& c) { prefixName(out, c.name); },
                 [&](const LitE& l) { literal(out, l.literal, prec == ExpTop); },
                 [&](const AppE& a) {
                   showParen(prec >= ExpArgument, out, [&] {
                     // Application associates to the left, so an application in function position
                     // needs no parentheses while one in argument position does: f a b against f
                     // (a b).
                     expression(out, a.function, ExpFunction);
                     out += ' ';
                     expression(out, a.argument, ExpArgument);
                   });
                 },
                 [&](const AppTypeE& a) {
                   showParen(prec >= ExpArgument, out, [&] {
                     expression(out, a.expression, ExpFunction);
                     out += " @";
                     type(out, a.type, TypeArgument);
                   });
                 },
                 [&](const InfixE& i) { infixExpression(out, i, prec); },
                 [&](const UInfixE& u) {
                   // A nested unresolved node prints at ExpTop so that the whole chain is flat, as
                   // in a + b * c; the tree shape says nothing yet about real grouping. Other
                   // operands are wrapped as in a resolved infix expression.
                   auto operand = [&](const Exp& side) { expression(out, side, side.is<UInfixE>() ? ExpTop : ExpOperand); };
                   showParen(prec >= ExpOperand, out, [&] {
                     operand(u.left);
                     out += ' ';
                     operatorExpression(out, u.op);
                     out += ' ';
                     operand(u.right);
                   });
                 },
                 [&](const ParensE& p) {
                   out += '(';
                   expression(out, p.expression, ExpTop);
                   out += ')';
                 },
                 [&](const LamE& l) {
                   block([&] {
                     out += '\\';
                     // Lambda parameters stand side by side, so an applied constructor must be
                     // wrapped: \(Just x) y -> x.
                     joinWith(out, l.patterns, " ", [&](const Pat& p) { pattern(out, p, PatArgument); });
                     out += " -> ";
                     expression(out, l.body, ExpTop);
                   });
                 },
                 [&](const LamCaseE& l) {
                   block([&] {
                     out += "\\case ";
                     matches(out, l.matches);
                   });
                 },
                 [&](const TupE& t) { tupleExpression(out, t, prec); },
                 [&](const CondE& c) {
                   block([&] {
                     out += "if ";
                     expression(out, c.condition, ExpTop);
                     out += " then ";
                     expression(out, c.whenTrue, ExpTop);
                     out += " else ";
                     expression(out, c.whenFalse, ExpTop);
                   });
                 },
                 [&](const MultiIfE& m) {
                   block([&] {
                     // The braces mark where the alternatives end. Without them, a multi-way if
                     // nested in the last alternative could take over guards that belong to the
                     // outer one.
                     out += "if {";
                     for (const GuardedExp& alternative : m.alternatives) {
                       out += " | ";
                       guard(out, alternative.guard);
                       out += " -> ";
                       expression(out, alternative.expression, ExpTop);
                     }
                     out += " }";
                   });
                 },
                 [&](const LetE& l) {
                   block([&] {
                     out += "let ";
                     inlineDeclarations(out, l.declarations);
                     out += " in ";
                     expression(out, l.body, ExpTop);
                   });
                 },
                 [&](const CaseE& c) {
                   block([&] {
                     out += "case ";
                     expression(out, c.scrutinee, ExpTop);
                     out += " of ";
                     matches(out, c.matches);
                   });
                 },
                 [&](const DoE& d) {
                   block([&] {
                     // A qualified do puts the module name directly before the keyword, as in M.do
                     // { ... }.
                     if (d.module) out += *d.module + ".";
                     out += "do { ";
                     joinWith(out, d.statements, "; ", [&](const Stmt& s) { statement(out, s); });
                     out += " }";
                   });
                 },
                 [&](const CompE& c) { comprehension(out, c.statements); },
                 [&](const ArithSeqE& a) { range(out, a.range); },
                 [&](const ListE& l) {
                   out += '[';
                   joinWith(out, l.elements, ", ", [&](const Exp& x) { expression(out, x, ExpTop); });
                   out += ']';
                 },
                 [&](const SigE& s) {
                   block([&] {
                     // Printing the subject at ExpOperand wraps infix expressions as well as
                     // nested signatures and lambdas, so (a + b) :: T shows what the annotation
                     // covers.
                     expression(out, s.expression, ExpOperand);
                     out += " :: ";
                     type(out, s.type, TypeTop);
                   });
                 },
                 [&](const RecConE& r) {
                   // Treated like an application for parentheses: as an argument it becomes f (R
                   // {x = 1}), although the braces alone would bind tightly enough.
                   showParen(prec >= ExpArgument, out, [&] {
                     prefixName(out, r.name);
                     fields(out, r.fields);
                   });
                 },
                 [&](const RecUpdE& r) {
                   showParen(prec >= ExpArgument, out, [&] {
                     // A record update binds tighter than application, so the record must be
                     // atomic or wrapped. (f x) {a = 1} updates the result of f x, whereas f x {a
                     // = 1} would update x.
                     expression(out, r.record, ExpArgument);
                     fields(out, r.fields);
                   });
                 },
                 [&](const UnboundVarE& u) { prefixName(out, u.name); },
             },
             e.variant());
}

void patternLayer(std::string& out, const Pat& p, int prec);
void pattern(std::string& out, const Pat& p, int prec) {
  withStackRoom([&] { patternLayer(out, p, prec); });
}
// Works like expressionLayer, with pattern as the way back in for children. Wildcards, variables
// and bracketed lists never need parentheses, so they ignore prec.
void patternLayer(std::string& out, const Pat& p, int prec) {
  std::visit(Overloaded{
                 [&](const LitP& l) { literal(out, l.literal, prec == PatTop); },
                 [&](const VarP& v) { prefixName(out, v.name); },
                 [&](const TupP& t) {
                   // As with expressions, a one-element tuple is rewritten as a constructor
                   // pattern, because parentheses around a single pattern only group.
                   if (t.patterns.size() == 1) {
                     return pattern(out, ConP{tupleDataName(1), {}, t.patterns}, prec);
                   }
                   out += '(';
                   joinWith(out, t.patterns, ", ", [&](const Pat& x) { pattern(out, x, PatTop); });
                   out += ')';
                 },
                 [&](const ConP& c) {
                   // A constructor without arguments is atomic and never wrapped, so Just Nothing
                   // has no parentheses, while a nested Just x becomes Just (Just x). Type
                   // arguments count as arguments here and are printed first, each with an @.
                   bool applied = !c.typeArguments.empty() || !c.arguments.empty();
                   showParen(applied && prec >= PatArgument, out, [&] {
                     prefixName(out, c.name);
                     for (const Type& t : c.typeArguments) {
                       out += " @";
                       type(out, t, TypeArgument);
                     }
                     for (const Pat& a : c.arguments) {
                       out += ' ';
                       pattern(out, a, PatArgument);
                     }
                   });
                 },
                 [&](const InfixP& i) {
                   showParen(prec >= PatOperand, out, [&] {
                     pattern(out, i.left, PatOperand);
                     out += ' ';
                     infixName(out, i.op);
                     out += ' ';
                     pattern(out, i.right, PatOperand);
                   });
                 },
                 [&](const UInfixP& u) {
                   // An unresolved operand inside an unresolved pattern prints flat, since
                   // PatAlternative is below the level at which infix patterns are wrapped.
                   // Resolved infix operands get PatOperand and keep their parentheses.
                   auto operand = [&](const Pat& side) { pattern(out, side, side.is<UInfixP>() ? PatAlternative : PatOperand); };
                   showParen(prec >= PatOperand, out, [&] {
                     operand(u.left);
                     out += ' ';
                     infixName(out, u.op);
                     out += ' ';
                     operand(u.right);
                   });
                 },
                 [&](const ParensP& p2) {
                   out += '(';
                   pattern(out, p2.pattern, PatTop);
                   out += ')';
                 },
                 [&](const TildeP& t) {
                   out += '~';
                   // Laziness, bang and as-patterns apply to a single atomic pattern, so the inner
                   // one is printed at argument level: ~(Just x), !(Just x) and p@(Just x).
                   pattern(out, t.pattern, PatArgument);
                 },
                 [&](const BangP& b) {
                   out += '!';
                   pattern(out, b.pattern, PatArgument);
                 },
                 [&](const AsP& a) {
                   prefixName(out, a.name);
                   out += '@';
                   pattern(out, a.pattern, PatArgument);
                 },
                 [&](const WildP&) { out += '_'; },
                 [&](const RecP& r) {
                   showParen(prec >= PatArgument, out, [&] {
                     prefixName(out, r.name);
                     out += " {";
                     joinWith(out, r.fields, ", ", [&](const FieldPat& f) {
                       prefixName(out, f.field);
                       out += " = ";
                       pattern(out, f.pattern, PatTop);
                     });
                     out += '}';
                   });
                 },
                 [&](const ListP& l) {
                   out += '[';
                   joinWith(out, l.patterns, ", ", [&](const Pat& x) { pattern(out, x, PatTop); });
                   out += ']';
                 },
                 [&](const SigP& s) {
                   // Signature and view patterns are bare only at PatTop, that is inside commas,
                   // brackets or field lists, as in (x :: Int, y). In front of an arrow or "="
                   // they are wrapped.
                   showParen(prec >= PatAlternative, out, [&] {
                     pattern(out, s.pattern, PatAlternative);
                     out += " :: ";
                     type(out, s.type, TypeTop);
                   });
                 },
                 [&](const ViewP& v) {
                   showParen(prec >= PatAlternative, out, [&] {
                     expression(out, v.view, ExpOperand);
                     out += " -> ";
                     // The inner pattern is one level tighter than the top, so a view pattern
                     // inside another is wrapped: f -> (g -> x).
                     pattern(out, v.pattern, PatAlternative);
                   });
                 },
             },
             p.variant());
}

// ---- constructors

void bangType(std::string& out, const Bang& bang, const Type& t, int prec) {
  if (bang.unpackedness == SourceUnpack) out += "{-# UNPACK #-} ";
  if (bang.unpackedness == SourceNoUnpack) out += "{-# NOUNPACK #-} ";
  if (bang.strictness == SourceStrict) out += '!';
  if (bang.strictness == SourceLazy) out += '~';
  bool annotated = bang.strictness != NoSourceStrictness;
  type(out, t, annotated ? TypeArgument : prec);
}

// Each field carries its own type; neighbouring fields of equal type are not merged. The type
// prints at the loosest level because a comma or brace ends it, so functions are not wrapped
// unless marked strict or lazy.
void recordFields(std::string& out, const std::vector<VarBangType>& fs) {
  out += '{';
  joinWith(out, fs, ", ", [&](const VarBangType& f) {
    prefixName(out, f.name);
    out += " :: ";
    bangType(out, f.bang, f.type, TypeTop);
  });
  out += '}';
}

// Looks through any number of enclosing foralls, since these can wrap both forms and only the
// innermost constructor shows whether the declaration needs the where syntax.
bool isGadtForm(const Con& c) {
  const Con* inner = &c;
  while (auto* forall = inner->get_if<ForallC>()) inner = &forall->constructor;
  return inner->is<GadtC>() || inner->is<RecGadtC>();
}

// "K1, K2 :: forall a . C a => a -> T a": quantifiers of enclosing `ForallC`s go after "::".
void gadtConstructor(std::string& out, const Con& c, std::string& quantifiers) {
  // The names come before the quantifiers in the output but lie deeper in the tree. Each forall
  // therefore adds to the separate quantifiers string, outermost first, and names writes that
  // string after the double colon.
  if (auto* forall = c.get_if<ForallC>()) {
    forallPrefix(quantifiers, forall->binders);
    context(quantifiers, forall->context);
    return gadtConstructor(out, forall->constructor, quantifiers);
  }
  auto names = [&](const std::vector<Name>& ns) {
    joinWith(out, ns, ", ", [&](const Name& n) { prefixName(out, n); });
    out += " :: " + quantifiers;
  };
  if (auto* g = c.get_if<GadtC>()) {
    names(g->names);
    for (const BangType& f : g->fields) {
      // Fields become the left sides of arrows, so a function-typed field is wrapped: K :: (a ->
      // b) -> T.
      bangType(out, f.bang, f.type, TypeArrowLeft);
      out += " -> ";
    }
    type(out, g->result, TypeTop);
  } else {
    // Relies on the isGadtForm check in constructor. With another kind of constructor std::get
    // would throw std::bad_variant_access.
    const auto& r = std::get<RecGadtC>(c.variant());
    names(r.names);
    recordFields(out, r.fields);
    out += " -> ";
    type(out, r.result, TypeTop);
  }
}

void constructor(std::string& out, const Con& c) {
  if (isGadtForm(c)) {
    // Must start empty for each constructor, or the quantifiers of one would leak into the next.
    std::string quantifiers;
    return gadtConstructor(out, c, quantifiers);
  }
  std::visit(Overloaded{
                 [&](const NormalC& n) {
                   prefixName(out, n.name);
                   for (const BangType& f : n.fields) {
                     out += ' ';
                     // Ordinary constructor fields are separated only by spaces, so an applied
                     // type needs parentheses: K (Maybe a) b.
                     bangType(out, f.bang, f.type, TypeArgument);
                   }
                 },
                 [&](const RecC& r) {
                   prefixName(out, r.name);
                   out += ' ';
                   recordFields(out, r.fields);
                 },
                 [&](const InfixC& i) {
                   // Infix constructor fields may hold a bare application, as in Maybe a :+ b, but
                   // a function or another infix type is wrapped.
                   bangType(out, i.left.bang, i.left.type, TypeOperand);
                   out += ' ';
                   infixName(out, i.name);
                   out += ' ';
                   bangType(out, i.right.bang, i.right.type, TypeOperand);
                 },
                 [&](const ForallC& f) {
                   // Outside the GADT form the quantifiers go before the constructor name, as in
                   // forall a . Show a => K a. Nested foralls each write their own prefix through
                   // the recursion.
                   forallPrefix(out, f.binders);
                   context(out, f.context);
                   constructor(out, f.constructor);
                 },
                 [](const auto&) {},
             },
             c.variant());
}

// ---- declarations

void declarationLines(Lines& lines, const Dec& d, const std::string& indent);

// Indentation is passed down as a ready string of spaces, so a nested level just extends its
// parent's.
std::string moreIndented(const std::string& indent) { return indent + std::string(indentStep, ' '); }

void nestedDeclarations(Lines& lines, const std::vector<Dec>& ds, const std::string& indent) {
  for (const Dec& d : ds) declarationLines(lines, d, indent);
}

// A clause or pattern binding: its head, then its body and `where` block in page layout.
void equation(Lines& lines, const std::string& indent, std::string head, const Body& body,
              const std::vector<Dec>& where) {
  // head arrives without indentation; it is added here as lines are pushed. With guards the head
  // gets a line of its own and each guard follows one step further in. For f x with one guard and
  // a where block, the columns are 0 for f x, 4 for the bar and for where, and 8 for the local
  // declarations.
  std::string inner = moreIndented(indent);
  if (auto* normal = std::get_if<NormalB>(&body)) {
    head += " = ";
    expression(head, normal->expression, ExpTop);
    lines.push_back(indent + head);
  } else {
    lines.push_back(indent + head);
    for (const GuardedExp& alternative : std::get<GuardedB>(body).alternatives) {
      std::string line = inner + "| ";
      guard(line, alternative.guard);
      line += " = ";
      expression(line, alternative.expression, ExpTop);
      lines.push_back(line);
    }
  }
  if (where.empty()) return;
  lines.push_back(inner + "where");
  nestedDeclarations(lines, where, moreIndented(inner));
}

void derivingClauses(Lines& lines, const std::vector<DerivClause>& clauses, const std::string& indent) {
  for (const DerivClause& clause : clauses) {
    std::string line = indent + "deriving ";
    // The via type comes after the class list, unlike the other strategy keywords, so it is only
    // remembered here. The pointer refers into the clause, which outlives its use below.
    const ViaStrategy* via = nullptr;
    if (clause.strategy) {
      std::visit(Overloaded{
                     [&](const StockStrategy&) { line += "stock "; },
                     [&](const AnyclassStrategy&) { line += "anyclass "; },
                     [&](const NewtypeStrategy&) { line += "newtype "; },
                     [&](const ViaStrategy& v) { via = &v; },
                 },
                 *clause.strategy);
    }
    // The parentheses are written for any number of classes: one gives deriving (Show) and none
    // gives deriving ().
    line += '(';
    joinWith(line, clause.predicates, ", ", [&](const Type& p) { type(line, p, TypeTop); });
    line += ')';
    if (via) {
      line += " via ";
      type(line, via->via, TypeArgument);
    }
    lines.push_back(line);
  }
}

// The constructors and deriving clauses of a data-like declaration whose header is `header`.
void dataBody(Lines& lines, std::string header, const std::vector<Con>& constructors,
              const std::vector<DerivClause>& deriving, const std::string& indent) {
  std::string inner = moreIndented(indent);
  // The first constructor decides the syntax for the whole declaration, so the list is expected
  // not to mix the two forms. Without constructors only the header and any deriving clauses are
  // printed.
  bool gadt = !constructors.empty() && isGadtForm(constructors.front());
  lines.push_back(indent + header + (gadt ? " where" : ""));
  bool first = true;
  for (const Con& c : constructors) {
    // In the ordinary form the first constructor gets "= " and later ones "| ", each on its own
    // line. In the GADT form the layout under where separates them, so no prefix is used.
    std::string line = inner + (gadt ? "" : first ? "= " : "| ");
    constructor(line, c);
    lines.push_back(line);
    first = false;
  }
  derivingClauses(lines, deriving, inner);
}

// Builds the text up to the equals sign or where, for example data C a => T a :: k. Declaration
// forms without a context pass an empty one, which prints nothing.
std::string dataHeader(const char* keyword, const Cxt& cxt, const Name& name, const std::vector<TyVarBndr<Unit>>& bs,
                       const Maybe<Kind>& kind) {
  std::string header = keyword;
  header += ' ';
  context(header, cxt);
  prefixName(header, name);
  binders(header, bs);
  if (kind) {
    header += " :: ";
    type(header, *kind, TypeTop);
  }
  return header;
}

std::string instanceHeader(const char* keyword, const Cxt& cxt, const Maybe<std::vector<TyVarBndr<Unit>>>& bs,
                           const Type& head, const Maybe<Kind>& kind) {
  std::string header = keyword;
  header += ' ';
  // Absent binders and an empty list are different here: absent prints nothing, while an empty
  // list still prints an explicit forall. This is why forallPrefix, which drops empty lists, is
  // not used.
  if (bs) {
    header += "forall";
    binders(header, *bs);
    header += " . ";
  }
  context(header, cxt);
  type(header, head, TypeTop);
  if (kind) {
    header += " :: ";
    type(header, *kind, TypeTop);
  }
  return header;
}

void equationText(std::string& out, const TySynEqn& eqn) {
  // As in instanceHeader, a present but empty binder list still prints its forall.
  if (eqn.binders) {
    out += "forall";
    binders(out, *eqn.binders);
    out += " . ";
  }
  type(out, eqn.lhs, TypeTop);
  out += " = ";
  type(out, eqn.rhs, TypeTop);
}

// The result part takes one of three forms: nothing, a kind as in F a :: k, or a named result as
// in F a = r. The injectivity note follows it and refers to that name, giving F a = r | r -> a.
void familyHead(std::string& out, const TypeFamilyHead& head) {
  prefixName(out, head.name);
  binders(out, head.binders);
  std::visit(Overloaded{
                 [](const NoSig&) {},
                 [&](const KindSig& k) {
                   out += " :: ";
                   type(out, k.kind, TypeTop);
                 },
                 [&](const TyVarSig& t) {
                   out += " = ";
                   binder(out, t.binder);
                 },
             },
             head.result);
  if (head.injectivity) {
    out += " | ";
    prefixName(out, head.injectivity->result);
    out += " ->";
    for (const Name& n : head.injectivity->determined) {
      out += ' ';
      prefixName(out, n);
    }
  }
}

const char* overlapPragma(Overlap overlap) {
  switch (overlap) {
    case Overlappable:
      return "{-# OVERLAPPABLE #-} ";
    case Overlapping:
      return "{-# OVERLAPPING #-} ";
    case Overlaps:
      return "{-# OVERLAPS #-} ";
    case Incoherent:
      return "{-# INCOHERENT #-} ";
  }
  return "";
}

const char* roleText(Role role) {
  switch (role) {
    case NominalR:
      return "nominal";
    case RepresentationalR:
      return "representational";
    case PhantomR:
      return "phantom";
    case InferR:
      // An inferred role is written as an underscore, the wildcard that role annotations accept.
      return "_";
  }
  return "_";
}

const char* fixityKeyword(FixityDirection direction) {
  switch (direction) {
    case InfixL:
      return "infixl";
    case InfixR:
      return "infixr";
    case InfixN:
      return "infix";
  }
  return "infix";
}

// A header line, then the nested declarations under " where" when there are any.
void withMembers(Lines& lines, std::string header, const std::vector<Dec>& members, const std::string& indent) {
  // Leaving out where for an empty member list also avoids opening a layout block with nothing in
  // it.
  lines.push_back(indent + header + (members.empty() ? "" : " where"));
  nestedDeclarations(lines, members, moreIndented(indent));
}

// The keyword must bring its own trailing space ("type ", "default "), and an empty one gives an
// ordinary signature. Operators are parenthesised, as in (+) :: a -> a -> a.
void signature(std::string& out, const char* keyword, const Name& name, const Type& t) {
  out += keyword;
  prefixName(out, name);
  out += " :: ";
  type(out, t, TypeTop);
}

void declarationLinesLayer(Lines& lines, const Dec& d, const std::string& indent);
void declarationLines(Lines& lines, const Dec& d, const std::string& indent) {
  withStackRoom([&] { declarationLinesLayer(lines, d, indent); });
}
void declarationLinesLayer(Lines& lines, const Dec& d, const std::string& indent) {
  // For declarations whose own text fits on one line. Those with a body or members pass indent on
  // instead, and their helpers add it, so it must not be added twice.
  auto line = [&](std::string text) { lines.push_back(indent + text); };
  std::visit(Overloaded{
                 [&](const FunD& f) {
                   // The function name is repeated for each clause, and a clause has its own
                   // guards and where block. Patterns are printed as arguments, so f (Just x)
                   // keeps its parentheses.
                   for (const Clause& c : f.clauses) {
                     std::string head;
                     prefixName(head, f.name);
                     for (const Pat& p : c.patterns) {
                       head += ' ';
                       pattern(head, p, PatArgument);
                     }
                     equation(lines, indent, head, c.body, c.declarations);
                   }
                 },
                 [&](const ValD& v) {
                   std::string head;
                   // PatAlternative wraps a signature pattern, so (x :: Int) = 3 is not mistaken
                   // for a type signature of x.
                   pattern(head, v.pattern, PatAlternative);
                   equation(lines, indent, head, v.body, v.declarations);
                 },
                 [&](const DataD& x) {
                   dataBody(lines, dataHeader("data", x.context, x.name, x.binders, x.kind), x.constructors, x.deriving,
                            indent);
                 },
                 [&](const NewtypeD& x) {
                   // A newtype has exactly one constructor, so it is wrapped in a one-element list
                   // to share dataBody with the data declarations.
                   dataBody(lines, dataHeader("newtype", x.context, x.name, x.binders, x.kind), {x.constructor},
                            x.deriving, indent);
                 },
                 [&](const TypeDataD& x) {
                   dataBody(lines, dataHeader("type data", {}, x.name, x.binders, x.kind), x.constructors, {}, indent);
                 },
                 [&](const TySynD& x) {
                   std::string text = "type ";
                   prefixName(text, x.name);
                   binders(text, x.binders);
                   text += " = ";
                   type(text, x.type, TypeTop);
                   line(text);
                 },
                 [&](const ClassD& x) {
                   std::string header = "class ";
                   context(header, x.context);
                   prefixName(header, x.name);
                   binders(header, x.binders);
                   if (!x.dependencies.empty()) header += " |";
                   // The separator is a bare comma because each name brings its own leading space.
                   // Two dependencies give class C a b | a -> b, b -> a.
                   joinWith(header, x.dependencies, ",", [&](const FunDep& dep) {
                     for (const Name& n : dep.determining) {
                       header += ' ';
                       prefixName(header, n);
                     }
                     header += " ->";
                     for (const Name& n : dep.determined) {
                       header += ' ';
                       prefixName(header, n);
                     }
                   });
                   withMembers(lines, header, x.declarations, indent);
                 },
                 [&](const InstanceD& x) {
                   std::string header = "instance ";
                   if (x.overlap) header += overlapPragma(*x.overlap);
                   context(header, x.context);
                   type(header, x.head, TypeTop);
                   withMembers(lines, header, x.declarations, indent);
                 },
                 [&](const SigD& x) {
                   std::string text;
                   signature(text, "", x.name, x.type);
                   line(text);
                 },
                 [&](const KiSigD& x) {
                   std::string text;
                   signature(text, "type ", x.name, x.kind);
                   line(text);
                 },
                 [&](const InfixD& x) {
                   std::string text = fixityKeyword(x.fixity.direction);
                   text += ' ' + std::to_string(x.fixity.precedence) + ' ';
                   infixName(text, x.name);
                   line(text);
                 },
                 [&](const PragmaD& x) {
                   const auto& lineP = std::get<LineP>(x.pragma);
                   std::string text = "{-# LINE " + std::to_string(lineP.line) + ' ';
                   // Written through Show, like the string literals in expressions, so the file
                   // name comes out quoted.
                   Show<std::string>::showsPrec(0, lineP.file, text);
                   line(text + " #-}");
                 },
                 [&](const DataFamilyD& x) { line(dataHeader("data family", {}, x.name, x.binders, x.kind)); },
                 [&](const DataInstD& x) {
                   dataBody(lines, instanceHeader("data instance", x.context, x.binders, x.head, x.kind),
                            x.constructors, x.deriving, indent);
                 },
                 [&](const NewtypeInstD& x) {
                   dataBody(lines, instanceHeader("newtype instance", x.context, x.binders, x.head, x.kind),
                            {x.constructor}, x.deriving, indent);
                 },
                 [&](const TySynInstD& x) {
                   std::string text = "type instance ";
                   equationText(text, x.equation);
                   line(text);
                 },
                 [&](const OpenTypeFamilyD& x) {
                   std::string text = "type family ";
                   familyHead(text, x.head);
                   line(text);
                 },
                 [&](const ClosedTypeFamilyD& x) {
                   std::string text = "type family ";
                   familyHead(text, x.head);
                   // The where is written even if there are no equations; without it an empty
                   // closed family would print the same as an open one.
                   line(text + " where");
                   for (const TySynEqn& eqn : x.equations) {
                     std::string equationLine = moreIndented(indent);
                     equationText(equationLine, eqn);
                     lines.push_back(equationLine);
                   }
                 },
                 [&](const RoleAnnotD& x) {
                   std::string text = "type role ";
                   prefixName(text, x.name);
                   for (Role role : x.roles) text += std::string(" ") + roleText(role);
                   line(text);
                 },
                 [&](const StandaloneDerivD& x) {
                   std::string text = "deriving ";
                   if (x.strategy) {
                     std::visit(Overloaded{
                                    [&](const StockStrategy&) { text += "stock "; },
                                    [&](const AnyclassStrategy&) { text += "anyclass "; },
                                    [&](const NewtypeStrategy&) { text += "newtype "; },
                                    [&](const ViaStrategy& v) {
                                      // Here the via type stands before the instance keyword,
                                      // whereas a deriving clause puts it at the end. It is
                                      // printed as an argument, so an applied type is wrapped:
                                      // deriving via (T a) instance C b.
                                      text += "via ";
                                      type(text, v.via, TypeArgument);
                                      text += ' ';
                                    },
                                },
                                *x.strategy);
                   }
                   text += "instance ";
                   context(text, x.context);
                   type(text, x.head, TypeTop);
                   line(text);
                 },
                 [&](const DefaultSigD& x) {
                   std::string text;
                   signature(text, "default ", x.name, x.type);
                   line(text);
                 },
             },
             d.variant());
}

// Declarations inside an expression: "{ d1; d2 }" on one line, one entry per clause.
void inlineDeclarationLayer(std::string& out, const Dec& d, bool& first);
void inlineDeclaration(std::string& out, const Dec& d, bool& first) {
  withStackRoom([&] { inlineDeclarationLayer(out, d, first); });
}
// first is shared by all declarations of one brace block and passed by reference, because a
// function with several clauses yields several entries. Two clauses of f followed by a binding of
// x give f 0 = 1; f n = n; x = 2.
void inlineDeclarationLayer(std::string& out, const Dec& d, bool& first) {
  auto separate = [&] {
    if (!first) out += "; ";
    first = false;
  };
  auto equationInline = [&](const std::string& head, const Body& body, const std::vector<Dec>& where) {
    separate();
    out += head;
    inlineBody(out, body, "=");
    inlineWhere(out, where);
  };
  if (auto* f = d.get_if<FunD>()) {
    for (const Clause& c : f->clauses) {
      std::string head;
      prefixName(head, f->name);
      for (const Pat& p : c.patterns) {
        head += ' ';
        pattern(head, p, PatArgument);
      }
      equationInline(head, c.body, c.declarations);
    }
    return;
  }
  if (auto* v = d.get_if<ValD>()) {
    std::string head;
    pattern(head, v->pattern, PatAlternative);
    return equationInline(head, v->body, v->declarations);
  }
  // Other declarations do not occur inside expressions; print their page form on one line.
  Lines lines;
  // The lines are produced with no base indentation; the leading spaces of nested lines are cut
  // off below before they are joined by single spaces.
  declarationLines(lines, d, "");
  separate();
  joinWith(out, lines, " ", [&](const std::string& l) {
    auto start = l.find_first_not_of(' ');
    if (start != std::string::npos) out += l.substr(start);
  });
}

// Used after let and where inside expressions. The braces fix the extent of the block whatever
// column it starts in, and an empty list gives {}.
void inlineDeclarations(std::string& out, const std::vector<Dec>& ds) {
  if (ds.empty()) {
    out += "{}";
    return;
  }
  out += "{ ";
  bool first = true;
  for (const Dec& d : ds) inlineDeclaration(out, d, first);
  out += " }";
}

// Newlines go between lines only, so the result has no trailing newline and an empty list gives an
// empty string.
std::string joinLines(const Lines& lines) {
  std::string text;
  joinWith(text, lines, "\n", [&](const std::string& l) { text += l; });
  return text;
}

}  // namespace

// Gives the name alone, without the parentheses or backquotes that its position in code might
// require: an operator prints as + and not (+).
std::string pprint(const Name& name) { return qualified(name); }

// A literal printed by itself counts as standing alone, so -5 and 3 / 2 have no parentheses.
std::string pprint(const Lit& l) {
  std::string out;
  literal(out, l, true);
  return out;
}

std::string pprint(const Type& t) {
  std::string out;
  type(out, t, TypeTop);
  return out;
}

std::string pprint(const TyVarBndr<Unit>& b) {
  std::string out;
  binder(out, b);
  return out;
}

// Unlike the overload for Unit flags, this one can print braces, since its flag can mark a
// variable as inferred.
std::string pprint(const TyVarBndr<Specificity>& b) {
  std::string out;
  binder(out, b);
  return out;
}

std::string pprint(const Pat& p) {
  std::string out;
  pattern(out, p, PatTop);
  return out;
}

std::string pprint(const Exp& e) {
  std::string out;
  expression(out, e, ExpTop);
  return out;
}

// Prints one alternative as it would appear inside a case, without the surrounding braces.
std::string pprint(const Match& m) {
  std::string out;
  match(out, m);
  return out;
}

std::string pprint(const Con& c) {
  std::string out;
  constructor(out, c);
  return out;
}

// Starts at column 0. The result may span several lines, for instance with guards, constructors or
// class members.
std::string pprint(const Dec& d) {
  Lines lines;
  declarationLines(lines, d, "");
  return joinLines(lines);
}

// All declarations share one line list, so they follow each other without blank lines. An empty
// list gives an empty string.
std::string pprint(const std::vector<Dec>& ds) {
  Lines lines;
  for (const Dec& d : ds) declarationLines(lines, d, "");
  return joinLines(lines);
}

}  // namespace platform::th
