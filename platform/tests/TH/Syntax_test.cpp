/*
 * Checks how syntax-tree names are built, compared, ordered and rendered, and how the trees
 * holding them compare and print. Names come from the mkName family, and the tree tests nest them
 * inside types, declarations and constructors. Equality is tested by content and apart from node
 * identity, and the position of an alternative within its sum type is pinned by number. The
 * printing tests turn types into constructor syntax, including one nested deeply enough to exhaust
 * a small stack if printing recursed. No state passes between the tests.
 */
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/TH/Name.hpp"
#include "platform/TH/Show.hpp"
#include "platform/TH/Syntax.hpp"
#include "testing/SmallStack.hpp"

namespace platform::th::th_syntax_test {

// The text goes through mkName, so a dotted string with a module prefix would give a qualified
// name. Returning Type instead of VarT lets the result sit directly in the fields of larger trees.
Type var(const char* name) { return VarT{mkName(name)}; }
Type con(const char* name) { return ConT{mkName(name)}; }

// The flavour covers its kind as well as its contents. The same text and number still differ
// between mkNameU and mkNameL, and a global name differs by namespace and by module.
TEST(THName, EqualityNeedsBaseTextAndFlavour) {
  EXPECT_EQ(mkName("x"), mkNameS("x"));
  EXPECT_NE(mkNameS("x"), mkNameQ("M", "x"));
  EXPECT_NE(mkNameU("x", 1), mkNameU("x", 2));
  EXPECT_NE(mkNameU("x", 1), mkNameL("x", 1));
  EXPECT_EQ(mkNameG_tc("p", "M", "~"), mkNameG(TcClsName, "p", "M", "~"));
  EXPECT_NE(mkNameG_tc("p", "M", "~"), mkNameG_tc("p", "N", "~"));
  EXPECT_NE(mkNameG_tc("p", "M", "T"), mkNameG_d("p", "M", "T"));
}

TEST(THName, OrderingComparesFlavoursFirstThenBaseText) {
  // Plain names come first, then qualified, U, L and global ones. Text decides only between equal
  // flavours: z with unique 1 precedes a with unique 2, and among the globals the variable a
  // precedes the data constructor a.
  std::vector<Name> ascending{mkNameS("b"),     mkNameS("c"),     mkNameQ("A", "z"),        mkNameU("z", 1),
                              mkNameU("a", 2),  mkNameL("a", 0),  mkNameG_v("p", "M", "a"), mkNameG_d("p", "M", "a")};
  // Comparing i + 1 with the size avoids subtracting from an unsigned value, which would wrap
  // round for an empty list.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(ascending[i], ascending[i + 1]) << showName(ascending[i]) << " vs " << showName(ascending[i + 1]);
  }
}

RC_GTEST_PROP(THName, OrderingIsATotalOrderConsistentWithEquality, (std::string a, std::string b, bool freshA, bool freshB)) {
  // The unique is taken from the length, so equal strings give equal names when both flags agree.
  // Different strings of one length share a flavour and must be separated by their base text.
  Name x = freshA ? mkNameU(a, a.size()) : mkNameS(a);
  Name y = freshB ? mkNameU(b, b.size()) : mkNameS(b);
  RC_ASSERT((x == y) == ((x <=> y) == 0));
  RC_ASSERT((x < y) == (y > x));
}

TEST(THName, MkNameSplitsOffAModulePrefix) {
  struct Case {
    const char* text;
    Name expected;
  };
  // The split needs a capitalised module prefix and some text after the dot. "M.." therefore
  // yields the operator "." in module M, while "a.b" has a lower-case prefix and "M." has nothing
  // left to name, so both stay whole.
  const Case cases[] = {
      {"x", mkNameS("x")},
      {"Data.Map.lookup", mkNameQ("Data.Map", "lookup")},
      {"M..", mkNameQ("M", ".")},
      {".", mkNameS(".")},
      {"a.b", mkNameS("a.b")},
      {"M.", mkNameS("M.")},
      {"M.N.+", mkNameQ("M.N", "+")},
  };
  for (const Case& c : cases) EXPECT_EQ(mkName(c.text), c.expected) << c.text;
}

TEST(THName, ShowNameWritesModulesAndUniques) {
  EXPECT_EQ(showName(mkNameS("x")), "x");
  EXPECT_EQ(showName(mkNameQ("M", "x")), "M.x");
  EXPECT_EQ(showName(mkNameU("x", 7)), "x_7");
  // The package takes part in equality but is not printed.
  EXPECT_EQ(showName(mkNameG_d("base", "Data.Maybe", "Just")), "Data.Maybe.Just");
  // Applied puts an operator in parentheses with its module inside them. Infix puts backquotes
  // round an alphanumeric name and leaves an operator bare.
  EXPECT_EQ(showNameP(Applied, mkNameQ("M", "+")), "(M.+)");
  EXPECT_EQ(showNameP(Infix, mkNameS("div")), "`div`");
  EXPECT_EQ(showNameP(Infix, mkNameS(":+")), ":+");
  EXPECT_EQ(nameBase(mkNameG_v("p", "M", "f")), "f");
  EXPECT_EQ(nameModule(mkNameG_v("p", "M", "f")), Just(std::string("M")));
  // A qualified name records a module but no package, so the answer is Nothing and not an empty
  // string.
  EXPECT_EQ(namePackage(mkNameQ("M", "f")), Nothing);
  EXPECT_EQ(nameSpace(mkNameG_d("p", "M", "K")), Just(DataName));
}

// A tuple of n components is spelled with n - 1 commas, so 3 gives "(,,)". Zero is the unit "()",
// and a negative size throws.
TEST(THName, TupleNamesOfBuiltInSyntax) {
  EXPECT_EQ(tupleDataName(2).occName(), "(,)");
  EXPECT_EQ(tupleTypeName(3).occName(), "(,,)");
  EXPECT_EQ(tupleDataName(0).occName(), "()");
  EXPECT_EQ(unboxedTupleDataName(2).occName(), "(#,#)");
  EXPECT_EQ(nameSpace(tupleDataName(2)), Just(DataName));
  EXPECT_TRUE(isBuiltInSyntax(tupleDataName(2)));
  EXPECT_THROW(tupleDataName(-1), ErrorCall);
}

TEST(THSyntax, SeparatelyBuiltTreesCompareStructurally) {
  // Every call allocates a fresh tree, which is what separates the two notions of sameness: first
  // and second are equal but not the same node, while a copy shares its node with the source.
  auto build = [] {
    return Type(ForallT{{PlainTV<Specificity>{mkName("a"), SpecifiedSpec}},
                        {AppT{con("Show"), var("a")}},
                        AppT{AppT{ArrowT{}, var("a")}, con("String")}});
  };
  Type first = build();
  Type second = build();
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first.sameNode(second));
  Type copy = first;
  EXPECT_TRUE(copy.sameNode(first));
  // Only the binder's specificity differs here, so equality has to look inside the binder list.
  EXPECT_NE(first, Type(ForallT{{PlainTV<Specificity>{mkName("a"), InferredSpec}},
                                {AppT{con("Show"), var("a")}},
                                AppT{AppT{ArrowT{}, var("a")}, con("String")}}));
  EXPECT_NE(Type(AppT{con("Maybe"), var("a")}), Type(AppT{con("Maybe"), var("b")}));
}

TEST(THSyntax, DeclarationsCompareFieldByField) {
  // The parameter ends up as a record field name inside the constructor list, so the two
  // declarations differ at a single deep leaf.
  auto data = [](const char* field) {
    return Dec(DataD{{},
                     mkName("T"),
                     {PlainTV<Unit>{mkName("a"), unit}},
                     Nothing,
                     {Con(RecC{mkName("K"), {VarBangType{mkName(field), Bang{NoSourceUnpackedness, SourceStrict}, var("a")}}})},
                     {DerivClause{Nothing, {con("Eq")}}}});
  };
  EXPECT_EQ(data("f"), data("f"));
  EXPECT_NE(data("f"), data("g"));
  EXPECT_TRUE(data("f").is<DataD>());
  // Asking for an alternative that is not held gives a null pointer and does not throw.
  EXPECT_EQ(data("f").get_if<NewtypeD>(), nullptr);
}

// These numbers count from zero and follow the order in which the alternatives are declared, so
// inserting or moving one breaks them. ImplicitParamT at 21 is the last of the 22 type
// constructors.
TEST(THSyntax, AlternativesKeepTheDeclaredOrder) {
  EXPECT_EQ(Type(ForallT{{}, {}, StarT{}}).index(), 0u);
  EXPECT_EQ(Type(AppT{StarT{}, StarT{}}).index(), 2u);
  EXPECT_EQ(Type(ImplicitParamT{"x", StarT{}}).index(), 21u);
  EXPECT_EQ(Dec(FunD{mkName("f"), {}}).index(), 0u);
  EXPECT_EQ(Con(RecGadtC{{mkName("K")}, {}, StarT{}}).index(), 5u);
  EXPECT_EQ(Info(TyVarI{mkName("a"), StarT{}}).index(), 8u);
}

TEST(THShow, TypesPrintInConstructorSyntax) {
  struct Case {
    Type type;
    int precedence;
    const char* expected;
  };
  // Parentheses appear from precedence 11, the level of a constructor argument, and not at 10.
  // StarT has no arguments and stays bare even at 11, while a negative literal gets its own pair.
  const Case cases[] = {
      {AppT{ConT{mkNameQ("M", "T")}, VarT{mkNameU("a", 1)}}, 0, "AppT (ConT M.T) (VarT a_1)"},
      {AppT{ConT{mkNameQ("M", "T")}, VarT{mkNameU("a", 1)}}, 11, "(AppT (ConT M.T) (VarT a_1))"},
      {AppT{ConT{mkNameQ("M", "T")}, VarT{mkNameU("a", 1)}}, 10, "AppT (ConT M.T) (VarT a_1)"},
      {StarT{}, 11, "StarT"},
      {TupleT{2}, 11, "(TupleT 2)"},
      {ForallT{{PlainTV<Specificity>{mkName("a"), SpecifiedSpec}, KindedTV<Specificity>{mkName("b"), InferredSpec, StarT{}}},
               {AppT{con("Show"), var("a")}, AppT{con("Eq"), var("b")}},
               var("a")},
       0, "ForallT [PlainTV a SpecifiedSpec,KindedTV b InferredSpec StarT] [AppT (ConT Show) (VarT a),AppT (ConT Eq) (VarT b)] (VarT a)"},
      {ForallVisT{{PlainTV<Unit>{mkName("k"), unit}}, var("k")}, 0, "ForallVisT [PlainTV k ()] (VarT k)"},
      {LitT{NumTyLit{Integer(-3)}}, 0, "LitT (NumTyLit (-3))"},
      {LitT{StrTyLit{"a\"b\n"}}, 0, "LitT (StrTyLit \"a\\\"b\\n\")"},
      {LitT{CharTyLit{U'x'}}, 0, "LitT (CharTyLit 'x')"},
      {ImplicitParamT{"x", con("Int")}, 0, "ImplicitParamT \"x\" (ConT Int)"},
      {InfixT{var("a"), mkName("+"), var("b")}, 0, "InfixT (VarT a) + (VarT b)"},
      {SigT{var("a"), AppT{AppT{ArrowT{}, StarT{}}, StarT{}}}, 0, "SigT (VarT a) (AppT (AppT ArrowT StarT) StarT)"},
  };
  for (const Case& c : cases) {
    // showsPrec appends to its output, so every case needs a fresh string.
    std::string out;
    Show<Type>::showsPrec(c.precedence, c.type, out);
    EXPECT_EQ(out, c.expected);
  }
  EXPECT_EQ(show(TyVarBndr<Unit>(KindedTV<Unit>{mkNameU("a", 3), unit, StarT{}})), "KindedTV a_3 () StarT");
}

TEST(THShow, DeepTypesPrintOnASmallStack) {
  testing_support::runOnSmallStack([] {
    constexpr std::size_t depth = 100'000;
    Type t = con("Int");
    // Moving t into the new node makes it the argument of another Maybe, so the tree grows one
    // level per step. Building, printing and destroying it all happen on the small stack.
    for (std::size_t i = 0; i < depth; ++i) t = AppT{con("Maybe"), std::move(t)};
    const std::string printed = show(t);
    // "AppT (ConT Maybe) " at every level, parentheses round every level but the outermost,
    // and "(ConT Int)" innermost.
    EXPECT_EQ(printed.size(), depth * 18 + (depth - 1) * 2 + 10);
    // One level opens with 19 characters, the 18 of "AppT (ConT Maybe) " and a parenthesis, so 38
    // characters cover exactly two levels.
    EXPECT_EQ(printed.substr(0, 38), "AppT (ConT Maybe) (AppT (ConT Maybe) (");
    // The tail is the 10 characters of "(ConT Int)" and depth - 1 closing parentheses, depth + 9
    // in all.
    EXPECT_EQ(printed.substr(printed.size() - depth - 9), "(ConT Int)" + std::string(depth - 1, ')'));
  });
}

}  // namespace platform::th::th_syntax_test
