// Method bodies: the alternatives the builders make for each kind of field, and the bodies of
// phantom, empty and constrained data types.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Support.hpp"

namespace duomorph_test {
namespace methods_test {

using TH::BiFun;

// The expected messages put this same mark both before and after the constructor's name.
const std::string quote = "\u2018";

// The "fail: " prefix matches what generated puts before the message of a th::Failure, so an
// expected refusal is compared as an ordinary string.
std::string contravariant(const std::string& constructor) {
  return "fail: Constructor " + quote + constructor + quote +
         " must not use the last type variable(s) in a function argument";
}
// Expected from the two folds and bitraverse for any function field, even one such as Int -> a
// that bimap can map.
std::string functionType(const std::string& constructor) {
  return "fail: Constructor " + quote + constructor + quote + " must not contain function types";
}
// Expected from all four methods when a variable sits in an earlier argument, as a does in T3 a
// Int b.
std::string outOfPlace(const std::string& constructor) {
  return "fail: Constructor " + quote + constructor + quote +
         " must only use its last two type variable(s) within the last two argument(s) of a data type";
}
// Expected when a constructor's context constrains one of the last two type variables and the
// method has to rebuild the constructor.
std::string notTrulyPolymorphic(const std::string& constructor) {
  return "fail: Constructor " + quote + constructor + quote +
         " must be truly polymorphic in the last argument(s) of the data type";
}

// The count must match the number of type parameters. Without the annotation, a type whose last
// two parameters go unused counts as phantom and gets a coerce body instead of a walk over its
// constructors, which would spoil rows such as "no field".
th::Dec representationalRoles(const char* type, std::size_t count) {
  return th::RoleAnnotD{n(type), std::vector<th::Role>(count, th::RepresentationalR)};
}

// The sketch of the method's expression for a declared data type named T, or "fail: …".
std::string generated(BiFun method, std::vector<Dec> declarations, TH::Options options = TH::defaultOptions) {
  // The declarations must include a type named T, since that is the name looked up below.
  th::InMemoryQuasi module = moduleWith(std::move(declarations));
  try {
    // The sketch shows names without their numbers, so the expected texts can say _arg1 at every
    // level of nesting. Tests that care about distinct names use brief instead.
    return sketch(TH::makeMethodExpression(method, options, n("T")).run(module));
  } catch (const th::Failure& failure) {
    // Only a th::Failure becomes text; any other exception leaves this function and fails the
    // test.
    return "fail: " + failure.message();
  }
}

// For `data T a b = K fields` (both parameters representational).
std::string generatedFor(BiFun method, std::vector<Type> fields) {
  // Wraps the fields in a single constructor K, which is why the expected texts and messages speak
  // of K throughout.
  return generated(
      method, {dataD("T", binders({"a", "b"}), {constructor("K", std::move(fields))}), representationalRoles("T", 2)});
}

// The lambda of a method around its body (parenthesised unless a single word).
std::string lambdaAround(BiFun method, std::string body) {
  // So z stays bare, as in "bifoldrConst z f g z value", while "coerce value" becomes "(coerce
  // value)".
  if (body.find(' ') != std::string::npos) body = "(" + body + ")";
  // Each lambda hands its own parameters on again after the body, in the same order. Only the
  // right fold has the extra start value z.
  switch (method) {
    case TH::Bimap: return "\\f g value -> bimapConst " + body + " f g value";
    case TH::Bifoldr: return "\\f g z value -> bifoldrConst " + body + " f g z value";
    case TH::BifoldMap: return "\\f g value -> bifoldMapConst " + body + " f g value";
    case TH::Bitraverse: return "\\f g value -> bitraverseConst " + body + " f g value";
  }
  return body;
}
std::string expected(BiFun method, const std::string& alternatives) {
  // A refused method has no lambda, so the failure text is compared as it stands.
  if (alternatives.starts_with("fail: ")) return alternatives;
  return lambdaAround(method, "case value of { " + alternatives + " }");
}

const std::vector<BiFun> allMethods = {TH::Bimap, TH::Bifoldr, TH::BifoldMap, TH::Bitraverse};

// Function fields follow the sign of the position. In Int -> a the variable is a result, so bimap
// applies f after the call. In (a -> Int) -> Int it is the argument of an argument, which makes it
// a result again, and f is applied before the inner function. In a -> Int it is a plain argument,
// and bimap refuses.
TEST(MethodAlternatives, OneAlternativePerKindOfField) {
  struct Case {
    const char* what;
    std::vector<Type> fields;
    // Each text is the alternative alone; expected adds the case and the surrounding lambda. A
    // text starting with "fail: " marks a refusal instead.
    std::string bimap, bifoldr, bifoldMap, bitraverse;
  };
  // Fields of type a are handled by f and those of type b by g; the rows with both variables would
  // show a swap.
  const Type a = var("a");
  const Type b = var("b");
  const Type i = con("Int");
  // In the first row the Int field is kept by bimap, skipped by the folds and captured by the
  // traversal's lambda, whose names b2 and b3 take their numbers from field positions, not from a
  // count of mentioned fields. The right fold nests so that f on the second field receives the
  // fold of the third as its accumulator. The Id b row expects g on the field itself, so the
  // synonym is looked through.
  const std::vector<Case> cases = {
      {"Int, a, Maybe b",
       {i, a, maybeOf(b)},
       "K _arg1 _arg2 _arg3 -> K _arg1 (f _arg2) (fmap g _arg3)",
       "K _arg1 _arg2 _arg3 -> f _arg2 ((\\_n1 n2 -> foldr g n2 _n1) _arg3 z)",
       "K _arg1 _arg2 _arg3 -> mappend (f _arg2) (foldMap g _arg3)",
       "K _arg1 _arg2 _arg3 -> liftA2 (\\b2 b3 -> K _arg1 b2 b3) (f _arg2) (traverse g _arg3)"},
      {"no field", {}, "K -> K", "K -> z", "K -> mempty", "K -> pure K"},
      {"a field that mentions neither variable",
       {i},
       "K _arg1 -> K _arg1",
       "K _arg1 -> z",
       "K _arg1 -> mempty",
       "K _arg1 -> pure (K _arg1)"},
      {"one mentioned field",
       {a},
       "K _arg1 -> K (f _arg1)",
       "K _arg1 -> f _arg1 z",
       "K _arg1 -> f _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) (f _arg1)"},
      {"three mentioned fields",
       {a, b, a},
       "K _arg1 _arg2 _arg3 -> K (f _arg1) (g _arg2) (f _arg3)",
       "K _arg1 _arg2 _arg3 -> f _arg1 (g _arg2 (f _arg3 z))",
       "K _arg1 _arg2 _arg3 -> mappend (f _arg1) (mappend (g _arg2) (f _arg3))",
       "K _arg1 _arg2 _arg3 -> liftA2 (\\b1 b2 b3 -> K b1 b2 b3) (f _arg1) (g _arg2) <*> f _arg3"},
      {"(a, Int)",
       {tuple({a, i})},
       "K _arg1 -> K (case _arg1 of { (,) _arg1 _arg2 -> (,) (f _arg1) _arg2 })",
       "K _arg1 -> (\\_n1 n2 -> case _n1 of { (,) _arg1 _arg2 -> f _arg1 n2 }) _arg1 z",
       "K _arg1 -> (\\_n -> case _n of { (,) _arg1 _arg2 -> f _arg1 }) _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) ((\\_n -> case _n of { (,) _arg1 _arg2 -> fmap (\\b1 -> (,) b1 _arg2) (f "
       "_arg1) }) _arg1)"},
      {"an unboxed pair (# a, b #)",
       {app(th::UnboxedTupleT{2}, a, b)},
       "K _arg1 -> K (case _arg1 of { (#,#) _arg1 _arg2 -> (#,#) (f _arg1) (g _arg2) })",
       "K _arg1 -> (\\_n1 n2 -> case _n1 of { (#,#) _arg1 _arg2 -> f _arg1 (g _arg2 n2) }) _arg1 z",
       "K _arg1 -> (\\_n -> case _n of { (#,#) _arg1 _arg2 -> mappend (f _arg1) (g _arg2) }) _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) ((\\_n -> case _n of { (#,#) _arg1 _arg2 -> liftA2 (\\b1 b2 -> (#,#) b1 b2) (f "
       "_arg1) (g _arg2) }) _arg1)"},
      {"[a]",
       {listOf(a)},
       "K _arg1 -> K (fmap f _arg1)",
       "K _arg1 -> (\\_n1 n2 -> foldr f n2 _n1) _arg1 z",
       "K _arg1 -> foldMap f _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) (traverse f _arg1)"},
      {"[Maybe a]",
       {listOf(maybeOf(a))},
       "K _arg1 -> K (fmap (\\_n -> fmap f _n) _arg1)",
       "K _arg1 -> (\\_n1 n2 -> foldr (\\_n1 n2 -> foldr f n2 _n1) n2 _n1) _arg1 z",
       "K _arg1 -> foldMap (foldMap f) _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) (traverse (traverse f) _arg1)"},
      {"Either Int b",
       {app(con("Either"), i, b)},
       "K _arg1 -> K (bimap (\\_n -> _n) g _arg1)",
       "K _arg1 -> (\\_n1 n2 -> bifoldr (\\_n1 n2 -> n2) g n2 _n1) _arg1 z",
       "K _arg1 -> bifoldMap (\\_n -> mempty) g _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) (bitraverse pure g _arg1)"},
      {"Int -> a",
       {arrow(i, a)},
       "K _arg1 -> K (\\_n -> f (_arg1 _n))",
       functionType("K"),
       functionType("K"),
       functionType("K")},
      {"(a -> Int) -> Int",
       {arrow(arrow(a, i), i)},
       "K _arg1 -> K (\\_n -> _arg1 (\\_n -> _n (f _n)))",
       functionType("K"),
       functionType("K"),
       functionType("K")},
      {"a -> Int", {arrow(a, i)}, contravariant("K"), functionType("K"), functionType("K"), functionType("K")},
      {"Maybe a -> Int: a bare variable under an application in a contravariant position",
       {arrow(maybeOf(a), i)},
       contravariant("K"),
       functionType("K"),
       functionType("K"),
       functionType("K")},
      {"T3 a Int b",
       {app(app(con("T3"), a), i, b)},
       outOfPlace("K"),
       outOfPlace("K"),
       outOfPlace("K"),
       outOfPlace("K")},
      {"forall c. Maybe a",
       {th::ForallT{{th::PlainTV<th::Specificity>{n("c"), th::SpecifiedSpec}}, {}, maybeOf(a)}},
       "K _arg1 -> K (fmap f _arg1)",
       "K _arg1 -> (\\_n1 n2 -> foldr f n2 _n1) _arg1 z",
       "K _arg1 -> foldMap f _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) (traverse f _arg1)"},
      {"a synonym of the last variable",
       {app(con("Id"), b)},
       "K _arg1 -> K (g _arg1)",
       "K _arg1 -> g _arg1 z",
       "K _arg1 -> g _arg1",
       "K _arg1 -> fmap (\\b1 -> K b1) (g _arg1)"},
  };
  // Every row goes through all four methods; the label printed on failure tells which kind of
  // field went wrong.
  for (const Case& c : cases) {
    EXPECT_EQ(generatedFor(TH::Bimap, c.fields), expected(TH::Bimap, c.bimap)) << c.what;
    EXPECT_EQ(generatedFor(TH::Bifoldr, c.fields), expected(TH::Bifoldr, c.bifoldr)) << c.what;
    EXPECT_EQ(generatedFor(TH::BifoldMap, c.fields), expected(TH::BifoldMap, c.bifoldMap)) << c.what;
    EXPECT_EQ(generatedFor(TH::Bitraverse, c.fields), expected(TH::Bitraverse, c.bitraverse)) << c.what;
  }
}

TEST(MethodAlternatives, TupleComponentsGetNamesOfTheirOwn) {
  // K (a, Int): the inner _arg names are fresh, distinct from the constructor's.
  th::InMemoryQuasi module =
      moduleWith({dataD("T", binders({"a", "b"}), {constructor("K", {tuple({var("a"), con("Int")})})}),
                  representationalRoles("T", 2)});
  // Here the numbers are kept. They give the constructor's _arg1 the number 5 and the pair's
  // components 6 and 7, so the inner _arg1 does not capture the outer one, a difference the sketch
  // would hide.
  EXPECT_EQ(brief(TH::makeBimap(n("T")).run(module)),
            "\\f_1 g_2 value_4 -> bimapConst (case value_4 of { K _arg1_5 -> K (case _arg1_5 of { (,) _arg1_6 _arg2_7 "
            "-> (,) (f_1 _arg1_6) _arg2_7 }) }) f_1 g_2 value_4");
}

TEST(MethodAlternatives, TheBuildersByThemselves) {
  // One module serves the whole test and its name counter runs on from call to call: the first
  // lambda takes 1, the next 2 and 3, the matches go on from 4. Adding or moving a run that draws
  // names changes the numbers expected after it.
  th::InMemoryQuasi module({});
  const Exp x = th::VarE{n("x")};
  const Exp y = th::VarE{n("y")};
  const Exp w = th::VarE{n("w")};
  const Exp s = th::VarE{n("s")};
  const Exp c = th::ConE{n("C")};
  // With no fields the start value is the result; with fields it goes innermost, so x is the
  // outermost call and sees the rest of the fold as its argument.
  EXPECT_EQ(brief(I::bifoldrRhs(s, {})), "s");
  EXPECT_EQ(brief(I::bifoldrRhs(s, {x, y, w})), "x (y (w s))");
  EXPECT_EQ(brief(I::bifoldMapRhs({})), "mempty");
  // A lone field stands by itself: mempty appears only when there is nothing to fold, never as an
  // extra operand.
  EXPECT_EQ(brief(I::bifoldMapRhs({x})), "x");
  EXPECT_EQ(brief(I::bifoldMapRhs({x, y, w})), "mappend x (mappend y w)");
  // The number of fields picks the form: pure for none, fmap for one, liftA2 for two, and from the
  // third on one <*> per further field.
  EXPECT_EQ(brief(I::bitraverseRhs(c, {})), "pure C");
  EXPECT_EQ(brief(I::bitraverseRhs(c, {x})), "fmap C x");
  EXPECT_EQ(brief(I::bitraverseRhs(c, {x, y})), "liftA2 C x y");
  // <*> nests to the left.
  const Exp four = I::bitraverseRhs(c, {x, y, w, s});
  // For x, y, w, s the shape is ((liftA2 C x y) <*> w) <*> s. The outermost operator therefore has
  // s on its right, and two steps down the left side lies the liftA2.
  const auto* outer = four.get_if<th::InfixE>();
  // An assertion that stops the test, because the pointer is dereferenced straight after.
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(*outer->right, s);
  EXPECT_EQ(outer->op, Exp(th::VarE{I::apValName()}));
  ASSERT_TRUE(outer->left->is<th::InfixE>());
  EXPECT_EQ(brief(*outer->left->get_if<th::InfixE>()->left), "liftA2 C x y");

  EXPECT_EQ(brief(I::freshLambda([](Exp v) { return th::Q<Exp>::pure(v); }).run(module)), "\\_n_1 -> _n_1");
  // The body ignores the first parameter, yet both names are drawn and bound, the first with its
  // underscore.
  EXPECT_EQ(brief(I::freshLambda2([](const Exp&, Exp v) { return th::Q<Exp>::pure(v); }).run(module)),
            "\\_n1_2 n2_3 -> n2_3");
  // No mentioned field: no "b" names.
  const th::Match plain =
      I::matchMentionedFields([](Exp con, const std::vector<Exp>&) { return th::Q<Exp>::pure(con); }, n("L"),
                              {{false, x}, {false, y}})
          .run(module);
  // The flag in each pair says whether the field is mentioned. Neither is, so the constructor
  // expression handed to the callback already has both arguments applied.
  EXPECT_EQ(th::pprint(plain), "L _arg1_4 _arg2_5 -> L _arg1_4 _arg2_5");
  const th::Match mixed = I::matchMentionedFields(
                              [](Exp con, const std::vector<Exp>& fields) {
                                // The list holds the mentioned fields only, so index 0 is the
                                // second field of L, already rewritten to y applied to _arg2.
                                return th::Q<Exp>::pure(th::AppE{con, fields[0]});
                              },
                              n("L"), {{false, x}, {true, y}})
                              .run(module);
  // The constructor arrives as a lambda over the mentioned positions, with _arg1 captured inside.
  // Its parameter is called b2 because it fills the second position.
  EXPECT_EQ(th::pprint(mixed), "L _arg1_6 _arg2_7 -> (\\b2_9 -> L _arg1_6 b2_9) (y _arg2_7)");
}

// ---------------------------------------------------------------------------------------------
// Bodies that do not walk constructors

TEST(MethodBodies, ATypeWithoutConstructors) {
  // The roles are given explicitly because parameters of a type without constructors are otherwise
  // unused, which would lead to the phantom bodies tested further down.
  const std::vector<Dec> empty = {dataD("T", binders({"a", "b"}), {}), representationalRoles("T", 2)};
  // There is no value to map, so the body forces the argument and then raises an error naming the
  // method. The traversal puts the same thing under pure, while the folds ignore the value and
  // return z or mempty.
  EXPECT_EQ(generated(TH::Bimap, empty), lambdaAround(TH::Bimap, "seq value (error \"Void bimap\")"));
  EXPECT_EQ(generated(TH::Bitraverse, empty),
            lambdaAround(TH::Bitraverse, "pure (seq value (error \"Void bitraverse\"))"));
  EXPECT_EQ(generated(TH::Bifoldr, empty), lambdaAround(TH::Bifoldr, "z"));
  EXPECT_EQ(generated(TH::BifoldMap, empty), lambdaAround(TH::BifoldMap, "mempty"));

  // With this option set, bimap and bitraverse use a case without alternatives in place of the
  // error. The folds come out the same under either setting.
  const TH::Options emptyCase{true};
  EXPECT_EQ(generated(TH::Bimap, empty, emptyCase), lambdaAround(TH::Bimap, "case value of {}"));
  EXPECT_EQ(generated(TH::Bitraverse, empty, emptyCase), lambdaAround(TH::Bitraverse, "pure (case value of {})"));
  EXPECT_EQ(generated(TH::Bifoldr, empty, emptyCase), lambdaAround(TH::Bifoldr, "z"));
  EXPECT_EQ(generated(TH::BifoldMap, empty, emptyCase), lambdaAround(TH::BifoldMap, "mempty"));

  // Structurally: one string literal, the value forced first.
  th::InMemoryQuasi module = moduleWith(empty);
  // The numbers are chosen by hand to equal those a new module gives: f is 1, g is 2 and value is
  // 4, as in the numbered text of the tuple test above. Other numbers would make the comparison
  // below fail.
  const Name f = th::mkNameU("f", 1);
  const Name g = th::mkNameU("g", 2);
  const Name value = th::mkNameU("value", 4);
  // The argument of seq comes first, so an undefined value fails as itself before the error text
  // is reached.
  const Exp body = th::AppE{th::AppE{th::VarE{I::seqValName()}, th::VarE{value}},
                            th::AppE{th::VarE{I::errorValName()}, th::LitE{th::StringL{"Void bimap"}}}};
  // Compared as a tree and not as text, so the names of seq, error and the const helper must be
  // the very names the library refers to, not just spelled alike.
  const Exp lambda =
      th::LamE{{th::VarP{f}, th::VarP{g}, th::VarP{value}},
               th::AppE{th::AppE{th::AppE{th::AppE{th::VarE{I::bimapConstValName()}, body}, th::VarE{f}}, th::VarE{g}},
                        th::VarE{value}}};
  EXPECT_EQ(TH::makeBimap(n("T")).run(module), lambda);
}

TEST(MethodBodies, PhantomLastParametersSkipTheConstructors) {
  // Both unmentioned, so both phantom; the constructor's function field is never looked at.
  const std::vector<Dec> phantom = {
      dataD("T", binders({"a", "b"}), {constructor("K", {arrow(con("Int"), con("Int"))})})};
  // Phantom parameters have no values to change, so a coercion replaces the mapping and the folds
  // find nothing. Without this shortcut the Int -> Int field would bring the folds and the
  // traversal to a function type.
  EXPECT_EQ(generated(TH::Bimap, phantom), lambdaAround(TH::Bimap, "coerce value"));
  EXPECT_EQ(generated(TH::Bitraverse, phantom), lambdaAround(TH::Bitraverse, "pure (coerce value)"));
  EXPECT_EQ(generated(TH::Bifoldr, phantom), lambdaAround(TH::Bifoldr, "z"));
  EXPECT_EQ(generated(TH::BifoldMap, phantom), lambdaAround(TH::BifoldMap, "mempty"));

  // Nothing is reified or named after the roles.
  th::InMemoryQuasi module = moduleWith(phantom);
  // Wraps the module and notes each query made of it. The role query being the last entry shows
  // that generation stops asking once both parameters prove phantom.
  th::RecordingQuasi recording(module);
  TH::makeBimap(n("T")).run(recording);
  EXPECT_EQ(recording.calls().back(), (th::RecordingQuasi::Call{"qReifyRoles", "T"}));

  // Only the last one phantom: the normal road.
  EXPECT_EQ(generated(TH::Bimap, {dataD("T", binders({"a", "b"}), {constructor("K", {var("a")})})}),
            expected(TH::Bimap, "K _arg1 -> K (f _arg1)"));
}

// Bimap and bitraverse must build a new K at other types, for which the Show instance in its
// context may not exist. The folds only take K apart, so the same constructor is fine for them.
TEST(MethodBodies, ConstrainedConstructorsAreRefusedByMapAndTraverseOnly) {
  const Type showB = app(con("Show"), var("b"));
  // Of the three parameters only a and b count as the last two; x comes first and is left alone by
  // all the methods.
  const std::vector<Dec> onTheLast = {
      dataD("T", binders({"x", "a", "b"}), {constrained({showB}, constructor("K", {var("a"), var("b")}))})};
  EXPECT_EQ(generated(TH::Bimap, onTheLast), notTrulyPolymorphic("K"));
  EXPECT_EQ(generated(TH::Bitraverse, onTheLast), notTrulyPolymorphic("K"));
  EXPECT_EQ(generated(TH::Bifoldr, onTheLast), expected(TH::Bifoldr, "K _arg1 _arg2 -> f _arg1 (g _arg2 z)"));
  EXPECT_EQ(generated(TH::BifoldMap, onTheLast),
            expected(TH::BifoldMap, "K _arg1 _arg2 -> mappend (f _arg1) (g _arg2)"));

  // The constraint is now on x, whose type stays the same through the mapping, so K can be rebuilt
  // with the instance it already carries.
  const std::vector<Dec> onAnother = {
      dataD("T", binders({"x", "a", "b"}),
            {constrained({app(con("Show"), var("x"))}, constructor("K", {var("x"), var("b")}))})};
  EXPECT_EQ(generated(TH::Bimap, onAnother), expected(TH::Bimap, "K _arg1 _arg2 -> K _arg1 (g _arg2)"));
  // The only mentioned field is the second, hence fmap with one parameter named b2 and _arg1 kept
  // from the match.
  EXPECT_EQ(generated(TH::Bitraverse, onAnother),
            expected(TH::Bitraverse, "K _arg1 _arg2 -> fmap (\\b2 -> K _arg1 b2) (g _arg2)"));
}

TEST(MethodBodies, TheFirstFailingConstructorIsNamed) {
  const Type showA = app(con("Show"), var("a"));
  // Second breaks two rules, a constraint on a and a function field, so the message tells which
  // test ran first. Third breaks the constraint rule too, but Second is declared before it and is
  // the one reported.
  const std::vector<Dec> three = {dataD("T", binders({"a", "b"}),
                                        {constructor("Fine", {var("a"), var("b")}),
                                         constrained({showA}, constructor("Second", {arrow(var("a"), var("b"))})),
                                         constrained({showA}, constructor("Third", {var("a")}))})};
  // The check comes before the fields' walk.
  EXPECT_EQ(generated(TH::Bimap, three), notTrulyPolymorphic("Second"));
  // The folds skip the check and fail on the field.
  EXPECT_EQ(generated(TH::BifoldMap, three), functionType("Second"));
  // First passes and Second takes b as a function argument. The message names Second, so Third's
  // field does not decide the outcome.
  const std::vector<Dec> fields = {
      dataD("T", binders({"a", "b"}),
            {constructor("First", {var("b")}), constructor("Second", {arrow(var("b"), var("a"))}),
             constructor("Third", {app(var("a"), var("b"))})})};
  EXPECT_EQ(generated(TH::Bimap, fields), contravariant("Second"));
}

TEST(MethodBodies, TheFunctionVariablesNeedVariablesAmongTheLastTwoTypes) {
  th::InMemoryQuasi module = moduleWith({dataD("T", binders({"a", "b"}), {}), representationalRoles("T", 2)});
  // Built by hand and passed straight to makeBiFunForCons, so the list of last types can be given
  // freely instead of coming from a declaration.
  const D::ConstructorInfo k{n("K"), {}, {}, {var("a")}, {}, D::NormalConstructor{}};
  // `Maybe a` where a variable must stand: a program error once a constructor is reached.
  EXPECT_EQ(outcomeOf(TH::makeBiFunForCons(TH::Bimap, TH::defaultOptions, n("T"), {maybeOf(var("a")), var("b")}, {k}),
                      module),
            "error: Not a type variable!");
  // The same unusable type with no constructors at all: it is looked at only on reaching a
  // constructor, so generation finishes and the outcome is "ok".
  th::InMemoryQuasi emptyModule = moduleWith({dataD("T", binders({"a", "b"}), {}), representationalRoles("T", 2)});
  EXPECT_EQ(outcomeOf(TH::makeBiFunForCons(TH::Bimap, TH::defaultOptions, n("T"), {maybeOf(var("a")), var("b")}, {}),
                      emptyModule),
            "ok");
  // Variables under signatures are variables.
  th::InMemoryQuasi kinded = moduleWith({dataD("T", binders({"a", "b"}), {constructor("K", {var("a")})})});
  // The signature a :: * is stripped down to a, so the field of type a is matched with f just as
  // if the bare variable had been given.
  EXPECT_EQ(sketch(TH::makeBiFunForCons(TH::Bimap, TH::defaultOptions, n("T"), {sig(var("a"), star()), var("b")}, {k})
                       .run(kinded)),
            expected(TH::Bimap, "K _arg1 -> K (f _arg1)"));
}

}  // namespace methods_test
}  // namespace duomorph_test
