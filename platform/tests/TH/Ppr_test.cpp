/*
 * Pins the exact text that pprint gives for types, expressions, patterns, declarations, names and
 * literals. Small builders make the trees, and the table tests loop over pairs of a tree and its
 * expected text, so a new case needs just a new row. The texts settle where parentheses go, how a
 * name is written in prefix or infix position, and how declarations break into indented lines. The
 * last test uses trees so deep that a walk taking one stack frame per level would not fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TH/Ppr.hpp"
#include "platform/TH/Syntax.hpp"
#include "testing/SmallStack.hpp"

namespace platform::th::th_ppr_test {

Name n(const char* text) { return mkName(text); }
Type var(const char* name) { return VarT{n(name)}; }
Type con(const char* name) { return ConT{n(name)}; }
// A node holds one argument, so wider applications nest on the left: app(app(f, x), y) is f
// applied to x and then to y. The parts come in by value and are moved on into the node.
Type app(Type f, Type x) { return AppT{std::move(f), std::move(x)}; }
// The arrow is itself a constructor applied to two types, so a -> b is the tree ((->) a) b, and
// the printer has to recognise that shape to write it infix.
Type arrow(Type a, Type b) { return app(app(ArrowT{}, std::move(a)), std::move(b)); }
Exp v(const char* name) { return VarE{n(name)}; }
Exp c(const char* name) { return ConE{n(name)}; }
Exp ap(Exp f, Exp x) { return AppE{std::move(f), std::move(x)}; }
// A negative value stays a single literal; it is not a negation applied to a positive one.
Exp integer(long i) { return LitE{IntegerL{Integer(i)}}; }
Pat vp(const char* name) { return VarP{n(name)}; }
Bang plain() { return Bang{NoSourceUnpackedness, NoSourceStrictness}; }

// Parentheses follow the position of a type in its parent. The arrow groups to the right, so a
// function type needs them on the left of an arrow, (a -> b) -> c, but not on the right, a -> b ->
// c. As an argument, an application, arrow, infix type or kind signature is wrapped, as in Either
// a (Maybe b).
TEST(THPpr, Types) {
  // The number in the name is printed as a suffix, which gives a_1 in the table.
  const Name fresh = mkNameU("a", 1);
  struct Case {
    Type type;
    const char* expected;
  };
  // Built-in constructors take their bracket form only when fully applied: TupleT{2} with two
  // arguments is (a, b), with one it is (,) a. InfixT states its grouping, so a nested one is
  // wrapped, (a + b) * c; UInfixT leaves the grouping open and prints flat, a + b * c. ParensT
  // keeps its own brackets and gets no second pair as an argument, Maybe (a). In a forall, an
  // inferred binder has braces and a kinded one parentheses, and an empty binder list drops the
  // forall and leaves just the context.
  const Case cases[] = {
      {app(con("Maybe"), var("a")), "Maybe a"},
      {app(ConT{mkNameG_tc("base", "Data.Maybe", "Maybe")}, VarT{fresh}), "Data.Maybe.Maybe a_1"},
      {arrow(var("a"), var("b")), "a -> b"},
      {arrow(arrow(var("a"), var("b")), var("c")), "(a -> b) -> c"},
      {arrow(var("a"), arrow(var("b"), var("c"))), "a -> b -> c"},
      {app(ListT{}, var("a")), "[a]"},
      {app(app(TupleT{2}, var("a")), var("b")), "(a, b)"},
      {app(TupleT{2}, var("a")), "(,) a"},
      {TupleT{0}, "()"},
      {TupleT{3}, "(,,)"},
      {ArrowT{}, "(->)"},
      {ListT{}, "[]"},
      {EqualityT{}, "(~)"},
      {app(app(UnboxedTupleT{2}, var("a")), var("b")), "(# a, b #)"},
      {app(app(con("Either"), var("a")), app(con("Maybe"), var("b"))), "Either a (Maybe b)"},
      {app(con("Maybe"), arrow(var("a"), var("b"))), "Maybe (a -> b)"},
      {app(app(EqualityT{}, var("a")), con("Int")), "a ~ Int"},
      {ForallT{{PlainTV<Specificity>{n("a"), SpecifiedSpec}, KindedTV<Specificity>{n("b"), SpecifiedSpec, var("k")},
                PlainTV<Specificity>{n("c"), InferredSpec}},
               {app(con("Show"), var("a"))},
               arrow(var("a"), var("b"))},
       "forall a (b :: k) {c} . Show a => a -> b"},
      {ForallT{{}, {app(con("Show"), var("a")), app(con("Eq"), var("a"))}, var("a")}, "(Show a, Eq a) => a"},
      {arrow(ForallT{{PlainTV<Specificity>{n("a"), SpecifiedSpec}}, {}, var("a")}, con("Int")),
       "(forall a . a) -> Int"},
      {ForallVisT{{PlainTV<Unit>{n("k"), unit}}, var("k")}, "forall k -> k"},
      {SigT{var("a"), arrow(StarT{}, StarT{})}, "a :: * -> *"},
      {app(con("Proxy"), SigT{var("a"), var("k")}), "Proxy (a :: k)"},
      {AppKindT{con("Proxy"), var("k")}, "Proxy @k"},
      {app(con("P"), PromotedT{n("True")}), "P 'True"},
      {InfixT{var("a"), n(":+:"), var("b")}, "a :+: b"},
      {InfixT{InfixT{var("a"), n("+"), var("b")}, n("*"), var("c")}, "(a + b) * c"},
      {UInfixT{UInfixT{var("a"), n("+"), var("b")}, n("*"), var("c")}, "a + b * c"},
      {InfixT{var("a"), n("Either"), var("b")}, "a `Either` b"},
      {app(con("Maybe"), InfixT{var("a"), n("+"), var("b")}), "Maybe (a + b)"},
      {ParensT{var("a")}, "(a)"},
      {app(con("Maybe"), ParensT{var("a")}), "Maybe (a)"},
      {ConT{n("+")}, "(+)"},
      {app(con("F"), LitT{NumTyLit{Integer(3)}}), "F 3"},
      {app(con("F"), LitT{StrTyLit{"a\"b"}}), "F \"a\\\"b\""},
      {ImplicitParamT{"x", con("Int")}, "?x :: Int"},
      {arrow(StarT{}, ConstraintT{}), "* -> Constraint"},
  };
  // A failed EXPECT does not end the loop, so one run reports all mismatching rows. The loop
  // variable hides the builder c in here.
  for (const Case& c : cases) EXPECT_EQ(pprint(c.type), c.expected);
}

// Blocks are written on one line with explicit braces and semicolons, so the text does not depend
// on layout. A lambda, an infix expression, a signature or a negative literal is wrapped when it
// is an argument, as in negate (-1), and left bare at the top.
TEST(THPpr, Expressions) {
  // The binder and its use share this name, so both print as x_1.
  const Name x1 = mkNameU("x", 1);
  struct Case {
    Exp expression;
    const char* expected;
  };
  // An InfixE with a missing operand is a section: (x +), (+ y), or (+) when both are missing. A
  // function name between operands gets backticks, and an operator used as a plain expression gets
  // parentheses that enclose its module too, (Data.Function..). In a comprehension the last
  // statement is the result and moves in front of the bar, so the statements x <- xs, p x, x print
  // as [x | x <- xs, p x]. A tuple with a missing part keeps its comma, (a, ).
  const Case cases[] = {
      {ap(ap(v("f"), v("x")), ap(v("g"), v("y"))), "f x (g y)"},
      {InfixE{v("x"), v("+"), v("y")}, "x + y"},
      {InfixE{v("x"), v("div"), v("y")}, "x `div` y"},
      {InfixE{InfixE{v("x"), v("+"), v("y")}, v("*"), v("z")}, "(x + y) * z"},
      {UInfixE{UInfixE{v("x"), v("+"), v("y")}, v("*"), v("z")}, "x + y * z"},
      {InfixE{v("x"), v("+"), Nothing}, "(x +)"},
      {InfixE{Nothing, v("+"), v("y")}, "(+ y)"},
      {InfixE{Nothing, v("+"), Nothing}, "(+)"},
      {ap(v("f"), InfixE{v("x"), v("+"), v("y")}), "f (x + y)"},
      {ap(v("negate"), integer(-1)), "negate (-1)"},
      {integer(-1), "-1"},
      {LamE{{VarP{x1}, WildP{}}, VarE{x1}}, "\\x_1 _ -> x_1"},
      {ap(v("map"), LamE{{vp("x")}, v("x")}), "map (\\x -> x)"},
      {LamE{{ConP{n("Just"), {}, {vp("x")}}}, v("x")}, "\\(Just x) -> x"},
      {CondE{v("c"), integer(1), integer(2)}, "if c then 1 else 2"},
      {CaseE{v("e"), {Match{ConP{n("Just"), {}, {vp("x")}}, NormalB{v("x")}, {}},
                      Match{WildP{}, NormalB{integer(0)}, {}}}},
       "case e of { Just x -> x; _ -> 0 }"},
      {CaseE{v("value"), {}}, "case value of {}"},
      {CaseE{v("e"), {Match{vp("x"), GuardedB{{GuardedExp{NormalG{v("p")}, integer(1)},
                                              GuardedExp{NormalG{v("otherwise")}, integer(2)}}},
                            {Dec(ValD{vp("y"), NormalB{integer(3)}, {}})}}}},
       "case e of { x | p -> 1 | otherwise -> 2 where { y = 3 } }"},
      {LetE{{Dec(ValD{vp("x"), NormalB{integer(1)}, {}}),
             Dec(FunD{n("f"), {Clause{{vp("y")}, NormalB{v("y")}, {}}}})},
            v("x")},
       "let { x = 1; f y = y } in x"},
      {DoE{Nothing, {BindS{vp("x"), v("m")}, NoBindS{ap(v("f"), v("x"))}}}, "do { x <- m; f x }"},
      {DoE{std::string("M"), {NoBindS{v("m")}}}, "M.do { m }"},
      {CompE{{BindS{vp("x"), v("xs")}, NoBindS{ap(v("p"), v("x"))}, NoBindS{v("x")}}}, "[x | x <- xs, p x]"},
      {ArithSeqE{FromToR{integer(1), integer(10)}}, "[1 .. 10]"},
      {ArithSeqE{FromThenR{integer(1), integer(3)}}, "[1, 3 ..]"},
      {ListE{{integer(1), integer(2)}}, "[1, 2]"},
      {TupE{{v("a"), v("b")}}, "(a, b)"},
      {TupE{{v("a"), Nothing}}, "(a, )"},
      {TupE{{}}, "()"},
      {SigE{integer(1), con("Int")}, "1 :: Int"},
      {ap(v("f"), SigE{integer(1), con("Int")}), "f (1 :: Int)"},
      {RecConE{n("P"), {FieldExp{n("x"), integer(1)}, FieldExp{n("y"), integer(2)}}}, "P {x = 1, y = 2}"},
      {RecUpdE{v("p"), {FieldExp{n("x"), integer(1)}}}, "p {x = 1}"},
      {AppTypeE{v("show"), con("Int")}, "show @Int"},
      {LitE{CharL{U'\n'}}, "'\\n'"},
      {LitE{StringL{"tab\there \"q\""}}, "\"tab\\there \\\"q\\\"\""},
      {LitE{RationalL{Rational(1, 2)}}, "1 / 2"},
      {ap(c("Just"), ConE{tupleDataName(0)}), "Just ()"},
      {ap(ap(ConE{tupleDataName(2)}, v("a")), v("b")), "(,) a b"},
      {VarE{mkNameG_v("base", "Data.Functor", "fmap")}, "Data.Functor.fmap"},
      {VarE{mkNameG_v("base", "Data.Function", ".")}, "(Data.Function..)"},
      {LamCaseE{{Match{WildP{}, NormalB{integer(0)}, {}}}}, "\\case { _ -> 0 }"},
      {MultiIfE{{GuardedExp{NormalG{v("p")}, integer(1)}}}, "if { | p -> 1 }"},
  };
  // The expected text is matched whole, so spacing counts as much as the tokens.
  for (const Case& c : cases) EXPECT_EQ(pprint(c.expression), c.expected);
}

TEST(THPpr, Patterns) {
  struct Case {
    Pat pattern;
    const char* expected;
  };
  // A constructor pattern with arguments is wrapped inside another constructor or after a tilde,
  // while a variable after a bang is not: (a, !b). Type arguments come before the value patterns
  // and carry an @, as in K @Int _. The literal -2 is bare on its own but wrapped as an argument,
  // Just (-2).
  const Case cases[] = {
      {ConP{n("Just"), {}, {ConP{n("Left"), {}, {vp("x")}}}}, "Just (Left x)"},
      {ConP{n("K"), {con("Int")}, {WildP{}}}, "K @Int _"},
      {InfixP{vp("x"), n(":"), vp("xs")}, "x : xs"},
      {TupP{{vp("a"), BangP{vp("b")}}}, "(a, !b)"},
      {AsP{n("all"), ListP{{vp("x"), WildP{}}}}, "all@[x, _]"},
      {TildeP{ConP{n("Just"), {}, {vp("x")}}}, "~(Just x)"},
      {RecP{n("P"), {FieldPat{n("x"), vp("a")}}}, "P {x = a}"},
      {SigP{vp("x"), con("Int")}, "x :: Int"},
      {ViewP{v("f"), vp("y")}, "f -> y"},
      {LitP{IntegerL{Integer(-2)}}, "-2"},
      {ConP{n("Just"), {}, {LitP{IntegerL{Integer(-2)}}}}, "Just (-2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(pprint(c.pattern), c.expected);
}

// Unlike expressions, declarations are laid out over several lines. Parts of a declaration are
// indented by four spaces and bindings below a nested where by four more, so y = 1 under the where
// of g starts at column eight.
TEST(THPpr, Declarations) {
  // Builds record fields without marks; the strict field f of L is spelled out because it needs a
  // Bang of its own.
  auto field = [](const char* name, Type t) { return VarBangType{n(name), plain(), std::move(t)}; };
  struct Case {
    Dec declaration;
    const char* expected;
  };
  // Constructors start with = and then |, unless they are in GADT form, where the head ends in
  // where and each gets a signature line; names sharing one signature are joined, I, J. A deriving
  // strategy such as stock comes before the classes, but via comes after them. An operator is
  // bracketed in a signature, (+) :: Int, and bare in a fixity line, where an ordinary name gets
  // backticks. An empty body drops the where, as in instance C T, and data V has no equals sign.
  const Case cases[] = {
      {FunD{n("f"), {Clause{{vp("x")}, NormalB{v("x")}, {}}, Clause{{WildP{}}, NormalB{integer(0)}, {}}}},
       "f x = x\nf _ = 0"},
      {FunD{n("g"),
            {Clause{{vp("x")},
                    GuardedB{{GuardedExp{NormalG{InfixE{v("x"), v(">"), integer(0)}}, v("y")},
                              GuardedExp{NormalG{v("otherwise")}, integer(0)}}},
                    {Dec(ValD{vp("y"), NormalB{integer(1)}, {}})}}}},
       "g x\n    | x > 0 = y\n    | otherwise = 0\n    where\n        y = 1"},
      {SigD{n("f"), arrow(var("a"), var("a"))}, "f :: a -> a"},
      {SigD{n("+"), con("Int")}, "(+) :: Int"},
      {DataD{{app(con("Show"), var("a"))},
             n("T"),
             {PlainTV<Unit>{n("a"), unit}, KindedTV<Unit>{n("b"), unit, var("k")}},
             Nothing,
             {Con(NormalC{n("K"), {BangType{plain(), var("a")}, BangType{plain(), app(con("Maybe"), var("b"))}}}),
              Con(RecC{n("L"), {VarBangType{n("f"), Bang{NoSourceUnpackedness, SourceStrict}, con("Int")},
                                field("g", var("b"))}})},
             {DerivClause{Nothing, {con("Eq"), con("Ord")}}, DerivClause{DerivStrategy{StockStrategy{}}, {con("Show")}}}},
       "data Show a => T a (b :: k)\n    = K a (Maybe b)\n    | L {f :: !Int, g :: b}\n    deriving (Eq, Ord)\n"
       "    deriving stock (Show)"},
      {DataD{{}, n("V"), {}, Nothing, {}, {}}, "data V"},
      {NewtypeD{{}, n("N"), {PlainTV<Unit>{n("a"), unit}}, Nothing, Con(RecC{n("N"), {field("unN", var("a"))}}),
                {DerivClause{DerivStrategy{ViaStrategy{con("Sum")}}, {con("Monoid")}}}},
       "newtype N a\n    = N {unN :: a}\n    deriving (Monoid) via Sum"},
      {DataD{{},
             n("G"),
             {PlainTV<Unit>{n("a"), unit}},
             Nothing,
             {Con(GadtC{{n("I"), n("J")}, {BangType{Bang{SourceUnpack, SourceStrict}, con("Int")}}, app(con("G"), con("Int"))}),
              Con(ForallC{{PlainTV<Specificity>{n("b"), SpecifiedSpec}},
                          {app(con("Show"), var("b"))},
                          Con(RecGadtC{{n("R")}, {field("r", var("b"))}, app(con("G"), var("b"))})})},
             {}},
       "data G a where\n    I, J :: {-# UNPACK #-} !Int -> G Int\n    R :: forall b . Show b => {r :: b} -> G b"},
      {DataD{{}, n("E"), {PlainTV<Unit>{n("a"), unit}}, Nothing,
             {Con(ForallC{{PlainTV<Specificity>{n("b"), SpecifiedSpec}}, {app(con("Show"), var("b"))},
                          Con(InfixC{BangType{plain(), var("b")}, n(":&"), BangType{plain(), app(con("Maybe"), var("a"))}})})},
             {}},
       "data E a\n    = forall b . Show b => b :& Maybe a"},
      {TypeDataD{n("K"), {}, Nothing, {Con(NormalC{n("A"), {}})}}, "type data K\n    = A"},
      {TySynD{n("S"), {PlainTV<Unit>{n("a"), unit}}, app(ListT{}, var("a"))}, "type S a = [a]"},
      {ClassD{{app(con("Eq"), var("a"))},
              n("C"),
              {PlainTV<Unit>{n("a"), unit}, PlainTV<Unit>{n("b"), unit}},
              {FunDep{{n("a")}, {n("b")}}},
              {Dec(SigD{n("m"), arrow(var("a"), var("b"))}),
               Dec(DefaultSigD{n("m"), arrow(var("a"), var("b"))}),
               Dec(InfixD{Fixity{4, InfixN}, n("m")})}},
       "class Eq a => C a b | a -> b where\n    m :: a -> b\n    default m :: a -> b\n    infix 4 `m`"},
      {InstanceD{Overlapping,
                 {},
                 app(con("C"), con("T")),
                 {Dec(FunD{n("m"), {Clause{{}, NormalB{LamE{{vp("x")}, v("x")}}, {}}}})}},
       "instance {-# OVERLAPPING #-} C T where\n    m = \\x -> x"},
      {InstanceD{Nothing, {}, app(con("C"), con("T")), {}}, "instance C T"},
      {InfixD{Fixity{6, InfixL}, n("+")}, "infixl 6 +"},
      {KiSigD{n("T"), arrow(StarT{}, StarT{})}, "type T :: * -> *"},
      {PragmaD{LineP{12, "src/F.x"}}, "{-# LINE 12 \"src/F.x\" #-}"},
      {DataFamilyD{n("F"), {PlainTV<Unit>{n("a"), unit}}, StarT{}}, "data family F a :: *"},
      {DataInstD{{}, Nothing, app(con("F"), con("Int")), Nothing, {Con(NormalC{n("FI"), {}})}, {}},
       "data instance F Int\n    = FI"},
      {NewtypeInstD{{}, std::vector<TyVarBndr<Unit>>{PlainTV<Unit>{n("a"), unit}}, app(con("F"), app(ListT{}, var("a"))),
                    Nothing, Con(NormalC{n("FL"), {BangType{plain(), var("a")}}}), {}},
       "newtype instance forall a . F [a]\n    = FL a"},
      {TySynInstD{TySynEqn{Nothing, app(con("G"), con("Int")), con("Bool")}}, "type instance G Int = Bool"},
      {OpenTypeFamilyD{TypeFamilyHead{n("G"), {PlainTV<Unit>{n("a"), unit}}, KindSig{StarT{}}, Nothing}},
       "type family G a :: *"},
      {ClosedTypeFamilyD{TypeFamilyHead{n("H"), {PlainTV<Unit>{n("a"), unit}},
                                        TyVarSig{KindedTV<Unit>{n("r"), unit, StarT{}}},
                                        InjectivityAnn{n("r"), {n("a")}}},
                         {TySynEqn{Nothing, app(con("H"), con("Int")), con("Bool")},
                          TySynEqn{Nothing, app(con("H"), var("a")), var("a")}}},
       "type family H a = (r :: *) | r -> a where\n    H Int = Bool\n    H a = a"},
      {RoleAnnotD{n("T"), {NominalR, PhantomR, InferR}}, "type role T nominal phantom _"},
      {StandaloneDerivD{DerivStrategy{NewtypeStrategy{}}, {app(con("Eq"), var("a"))}, app(con("Eq"), app(con("T"), var("a")))},
       "deriving newtype instance Eq a => Eq (T a)"},
  };
  // Line breaks and indentation are part of the comparison, so a changed indent fails the row.
  for (const Case& c : cases) EXPECT_EQ(pprint(c.declaration), c.expected);
}

TEST(THPpr, DeclarationListsAreSeparatedByNewlines) {
  std::vector<Dec> ds{Dec(SigD{n("x"), con("Int")}), Dec(ValD{vp("x"), NormalB{integer(1)}, {}})};
  // The newline stands between declarations and not after the last one, so an empty list prints as
  // an empty string.
  EXPECT_EQ(pprint(ds), "x :: Int\nx = 1");
  EXPECT_EQ(pprint(std::vector<Dec>{}), "");
}

TEST(THPpr, NamesAndLiterals) {
  EXPECT_EQ(pprint(mkNameU("x", 1)), "x_1");
  EXPECT_EQ(pprint(mkNameG_d("base", "Data.Maybe", "Just")), "Data.Maybe.Just");
  EXPECT_EQ(pprint(tupleDataName(2)), "(,)");
  EXPECT_EQ(pprint(Lit(IntegerL{Integer(-5)})), "-5");
  // A character literal escapes the single quote that would otherwise end it.
  EXPECT_EQ(pprint(Lit(CharL{U'\''})), "'\\''");
  // The two bytes decode to the code point E9, which is 233 in decimal, and the printer writes it
  // as a decimal escape so that the output stays ASCII.
  EXPECT_EQ(pprint(Lit(StringL{"\xC3\xA9"})), "\"\\233\"");
}

// Trees nested far beyond any written program: built, compared, printed and freed on a small
// stack.
TEST(THPpr, DeepTrees) {
  testing_support::runOnSmallStack([] {
    // Each round makes the tree so far the argument of a new f, so depth 2 gives f (f 1). Moving e
    // along avoids asking for a copy of the whole tree at each level.
    auto nested = [](int depth) {
      Exp e = integer(1);
      for (int i = 0; i < depth; ++i) e = ap(v("f"), std::move(e));
      return e;
    };
    {
      // The block ends the life of this tree before printing starts, so freeing a million levels
      // also happens on the small stack.
      const Exp deep = nested(1'000'000);
      EXPECT_TRUE(deep == nested(1'000'000));
      // The trees agree until 999,999 levels down, where one has the literal and the other a last
      // f 1, so the comparison cannot be decided near the root.
      EXPECT_FALSE(deep == nested(999'999));
    }
    // Printing uses a tenth of the depth used for comparing, which still gives a text of nearly
    // 400,000 characters.
    const std::string printed = pprint(nested(100'000));
    // Depth 3 gives f (f (f 1)), which has 4 * 3 - 1 = 11 characters.
    EXPECT_EQ(printed.size(), 4 * 100'000 - 1);  // "f (" and ")" around each level but the last, "f 1"
    EXPECT_EQ(printed.substr(0, 10), "f (f (f (f");
    Type t = con("Int");
    // Types get the same treatment as expressions, since they are printed through nodes of their
    // own.
    for (int i = 0; i < 100'000; ++i) t = app(con("Maybe"), std::move(t));
    EXPECT_EQ(pprint(t).substr(0, 14), "Maybe (Maybe (");
  });
}

}  // namespace platform::th::th_ppr_test
