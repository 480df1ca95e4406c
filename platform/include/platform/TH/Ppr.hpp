// `pprint`: the syntax tree printed as source text.
//
// The output is fixed (tests and error messages depend on it):
//
// Names. A plain name prints as its base text, a qualified or global name with its module
// ("Data.Maybe.Maybe"), a fresh or local name with its unique number ("x_1"). Built-in syntax
// ("()", "(,)", "(#,#)", "[]") prints without module. An operator in prefix position is
// parenthesised ("(+)"), an identifier in infix position backquoted ("`div`").
//
// Types. Application by juxtaposition ("Maybe a", "Either a (Maybe b)"), arrows "a -> b"
// (right-nested, the argument side parenthesised: "(a -> b) -> c"), lists "[a]", tuples
// "(a, b)", unboxed tuples "(# a, b #)", equality "a ~ b", other operators infix ("a :+: b"),
// "forall a (b :: k) {c} . Show a => a -> b" (binders without kind bare, with kind in
// parentheses, inferred ones in braces; the forall is left out when it binds nothing),
// contexts "C a => t" and "(C a, D b) => t", signatures "(t :: k)" where not at the top,
// "t @k" for kind application, "'Name" for promoted names, "*" and "Constraint", literals as
// in source, "?x :: t" for implicit parameters, unapplied constructors "(->)", "[]", "(,)",
// "(~)". Parentheses appear only where the grouping needs them (and where the tree has
// `ParensT`).
//
// Expressions and patterns print on one line: "\x_1 y_2 -> e", "f x (g y)", "x + y",
// sections "(x +)" and "(+ y)", negative literals "(-1)" except at the top, "if c then a else
// b", nested blocks with explicit braces: "case e of { p -> a; q | g -> b }", "case e of {}",
// "let { x = 1; y = 2 } in e", "do { x <- m; f x }", "\case { … }", "if { | g -> e … }";
// "[e | x <- xs, p x]", "[a .. b]", "(a, b)", "[a, b]", "e :: t", "C {f = e}", "r {f = e}".
// Constructor patterns with arguments are parenthesised as arguments ("f (Just x) _").
//
// Declarations use page layout, one line per clause, nested blocks indented by four spaces:
//   f x = e                        data Ctx a => T a (b :: k)      class C a where
//   g x                                = K a b                         m :: a -> a
//       | x > 0 = 1                    | L {f :: !Int}             instance C T where
//       | otherwise = 2                deriving (Eq, Ord)              m = \x_1 -> x_1
//       where
//           y = 1
// GADT constructors go under "data T a where", one per line ("K1, K2 :: forall a . a -> T
// a"). A list of declarations prints them one after the other, separated by a newline.
// Characters and strings are escaped as the host's `show` does.
#pragma once

#include <string>
#include <vector>

#include "platform/TH/Syntax.hpp"

namespace platform::th {

std::string pprint(const Name& name);
std::string pprint(const Lit& literal);
std::string pprint(const Type& type);
std::string pprint(const TyVarBndr<Unit>& binder);
std::string pprint(const TyVarBndr<Specificity>& binder);
std::string pprint(const Pat& pattern);
std::string pprint(const Exp& expression);
std::string pprint(const Match& match);
std::string pprint(const Con& constructor);
std::string pprint(const Dec& declaration);
std::string pprint(const std::vector<Dec>& declarations);

}  // namespace platform::th
