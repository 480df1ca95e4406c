// The entry points: derived instances, method expressions, composed expressions, the order of
// compile-time calls and the failures that stop a derivation.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "Support.hpp"

namespace duomorph_test {
namespace derive_test {

// The expected messages put this same mark on both sides of a quoted name, so a change here alters
// every expected message built from it.
const std::string quote = "\u2018";

// data T a b = K a [b]
std::vector<Dec> simpleType() {
  // The two fields cover a variable standing alone and a variable inside another type, so derived
  // bodies show both a direct call of f and a call of g through the list's own operation.
  return {dataD("T", binders({"a", "b"}), {constructor("K", {var("a"), listOf(var("b"))})})};
}

// data U (f :: * -> *) a b = U (f a) b
std::vector<Dec> higherType() {
  // f is given its kind explicitly because it takes an argument itself. Since it is applied to a,
  // an instance for U needs a constraint on f, which is what separates this type from T.
  return {
      th::DataD{{},
                n("U"),
                {th::KindedTV<platform::Unit>{n("f"), platform::unit, arrow(star(), star())}, binder("a"), binder("b")},
                platform::Nothing,
                {constructor("U", {app(var("f"), var("a")), var("b")})},
                {}}};
}

// The returned reference points into the given vector. Callers that pass a temporary must copy the
// result within the same statement, as the tests here do by storing an InstanceD value.
const th::InstanceD& instanceOf(const std::vector<Dec>& declarations) {
  // A wrong count is reported but does not stop the helper; on an empty vector the at call below
  // throws and ends the test.
  EXPECT_EQ(declarations.size(), 1u);
  const auto* instance = declarations.at(0).get_if<th::InstanceD>();
  if (instance == nullptr) throw std::runtime_error("not an instance declaration");
  return *instance;
}

// The methods of an instance: their names and the sketches of their bodies.
std::vector<std::pair<Name, std::string>> methodsOf(const th::InstanceD& instance) {
  std::vector<std::pair<Name, std::string>> methods;
  for (const Dec& declaration : instance.declarations) {
    const auto* function = declaration.get_if<th::FunD>();
    EXPECT_NE(function, nullptr);
    EXPECT_EQ(function->clauses.size(), 1u);
    // A derived method is one clause without patterns or local declarations; its parameters sit in
    // a lambda in the body, which is why the sketches begin with a backslash.
    const th::Clause& only = function->clauses.at(0);
    EXPECT_TRUE(only.patterns.empty());
    EXPECT_TRUE(only.declarations.empty());
    // std::get throws for a guarded body, so only a plain expression is accepted. The order of the
    // declarations is kept, and the comparison with the expected list depends on it.
    methods.emplace_back(function->name, sketch(std::get<th::NormalB>(only.body).expression));
  }
  return methods;
}

// Each call builds its own module, so it neither depends on nor disturbs the module of the test
// that asks. The text comes from the method entry point, so comparing with it shows that two entry
// points agree, not that the body is right; the literal texts in other tests check that.
std::string expressionFor(TH::BiFun method, const std::vector<Dec>& declarations, const char* type) {
  th::InMemoryQuasi module = moduleWith(declarations);
  return sketch(TH::makeMethodExpression(method, TH::defaultOptions, n(type)).run(module));
}

TEST(Derive, OneInstanceWithTheClassMethodsInOrder) {
  struct Case {
    TH::BiClass biClass;
    const Name& className;
    // The order matters, because the instance's methods are compared as a sequence: for
    // Bifoldable, bifoldr has to come before bifoldMap.
    std::vector<TH::BiFun> methods;
  };
  const std::vector<Case> cases = {
      {TH::Bifunctor, I::bifunctorTypeName(), {TH::Bimap}},
      {TH::Bifoldable, I::bifoldableTypeName(), {TH::Bifoldr, TH::BifoldMap}},
      {TH::Bitraversable, I::bitraversableTypeName(), {TH::Bitraverse}},
  };
  for (const Case& c : cases) {
    // Each class is derived for both types, which makes six instances. The context listed here is
    // the one for Bifunctor; the lines below adapt it to the other classes.
    for (const auto& [declarations, type, context, head] :
         std::vector<std::tuple<std::vector<Dec>, const char*, th::Cxt, Type>>{
             {simpleType(), "T", {}, con("T")},
             {higherType(), "U", {app(th::ConT{I::functorTypeName()}, var("f"))}, app(con("U"), var("f"))}}) {
      th::Cxt expectedContext = context;
      // The constraint on f follows the class being derived: Functor for Bifunctor, Foldable for
      // Bifoldable and Traversable for Bitraversable.
      if (c.biClass == TH::Bifoldable) expectedContext = {app(th::ConT{I::foldableTypeName()}, var("f"))};
      if (c.biClass == TH::Bitraversable) expectedContext = {app(th::ConT{I::traversableTypeName()}, var("f"))};
      // This has to come last, since the two lines above set a constraint whatever the type. T has
      // no f, so its context goes back to empty; for U the constraint stays.
      if (context.empty()) expectedContext = {};

      th::InMemoryQuasi module = moduleWith(declarations);
      const th::InstanceD instance =
          instanceOf(TH::deriveClassInstance(c.biClass, TH::defaultOptions, n(type)).run(module));
      EXPECT_EQ(instance.overlap, platform::Nothing);
      EXPECT_EQ(instance.context, expectedContext) << type;
      // The head is the type without its last two parameters: plain T for T a b, and U f for U f a
      // b.
      EXPECT_EQ(instance.head, app(th::ConT{c.className}, head)) << type;
      std::vector<std::pair<Name, std::string>> expected;
      for (TH::BiFun method : c.methods) {
        expected.emplace_back(TH::methodName(method), expressionFor(method, declarations, type));
      }
      EXPECT_EQ(methodsOf(instance), expected) << type;
    }
  }
}

TEST(Derive, TheNamedFormsAndThePrintedInstance) {
  th::InMemoryQuasi module = moduleWith(simpleType());
  // pprint keeps the unique numbers that sketch leaves out. The jump from g_2 to value_4 is no
  // slip: number 3 goes to z, which is named for each method even though only bifoldr uses it.
  EXPECT_EQ(th::pprint(TH::deriveBifunctor(n("T")).run(module)),
            "instance Data.Bifunctor.Bifunctor T where\n"
            "    Data.Bifunctor.bimap = \\f_1 g_2 value_4 -> Data.Duomorph.TH.Internal.bimapConst (case value_4 of "
            "{ K _arg1_5 _arg2_6 -> K (f_1 _arg1_5) (GHC.Base.fmap g_2 _arg2_6) }) f_1 g_2 value_4");
  // Each named form is its class (or method) with the default options; the Options forms pass theirs.
  const auto same = [&](const th::Q<std::vector<Dec>>& named, TH::BiClass biClass) {
    // Two fresh modules make both runs number their new names from the same start. With one shared
    // module the second run would get other numbers, and equal declarations would compare as
    // different.
    th::InMemoryQuasi left = moduleWith(simpleType());
    th::InMemoryQuasi right = moduleWith(simpleType());
    return named.run(left) == TH::deriveClassInstance(biClass, TH::defaultOptions, n("T")).run(right);
  };
  EXPECT_TRUE(same(TH::deriveBifunctor(n("T")), TH::Bifunctor));
  EXPECT_TRUE(same(TH::deriveBifoldable(n("T")), TH::Bifoldable));
  EXPECT_TRUE(same(TH::deriveBitraversable(n("T")), TH::Bitraversable));
  // T has a constructor, so the option must leave its instances as the defaults make them; the
  // test on the constructorless V shows where the two differ.
  EXPECT_TRUE(same(TH::deriveBifunctorOptions(TH::Options{true}, n("T")), TH::Bifunctor));
  EXPECT_TRUE(same(TH::deriveBifoldableOptions(TH::Options{true}, n("T")), TH::Bifoldable));
  EXPECT_TRUE(same(TH::deriveBitraversableOptions(TH::Options{true}, n("T")), TH::Bitraversable));
  // A constructor's name reaches the same type.
  th::InMemoryQuasi byConstructor = moduleWith(simpleType());
  // K is a constructor of T, and looking it up leads to the same body as asking for T.
  EXPECT_EQ(sketch(TH::makeBimap(n("K")).run(byConstructor)), expressionFor(TH::Bimap, simpleType(), "T"));
}

TEST(Derive, TheOptionsReachTheBodies) {
  // V has no constructors, the one shape in these tests for which the option changes the generated
  // body.
  const std::vector<Dec> empty = {dataD("V", binders({"a", "b"}), {}),
                                  th::RoleAnnotD{n("V"), {th::NominalR, th::NominalR}}};
  th::InMemoryQuasi module = moduleWith(empty);
  const th::InstanceD instance = instanceOf(TH::deriveBitraversableOptions(TH::Options{true}, n("V")).run(module));
  // With the option set, the body is a case without alternatives on the value. Bitraversable has
  // one method, so index 0 is the whole instance.
  EXPECT_EQ(methodsOf(instance).at(0).second, "\\f g value -> bitraverseConst (pure (case value of {})) f g value");
  EXPECT_EQ(sketch(TH::makeBimapOptions(TH::Options{true}, n("V")).run(module)),
            "\\f g value -> bimapConst (case value of {}) f g value");
  // With the defaults, the value is forced by seq first and an error naming the method follows.
  EXPECT_EQ(sketch(TH::makeBitraverseOptions(TH::defaultOptions, n("V")).run(module)),
            "\\f g value -> bitraverseConst (pure (seq value (error \"Void bitraverse\"))) f g value");
}

TEST(Derive, MethodExpressions) {
  const std::vector<Dec> type = simpleType();
  th::InMemoryQuasi module = moduleWith(type);
  EXPECT_EQ(sketch(TH::makeBimap(n("T")).run(module)), expressionFor(TH::Bimap, type, "T"));
  // The field actions nest from the right, so the action for _arg2 receives z and its result goes
  // to f along with _arg1. The small lambda swaps arguments, because foldr wants the starting
  // value before the list while the action gets the list first.
  EXPECT_EQ(sketch(TH::makeBifoldr(n("T")).run(module)),
            "\\f g z value -> bifoldrConst (case value of { K _arg1 _arg2 -> f _arg1 ((\\_n1 n2 -> foldr g n2 _n1) "
            "_arg2 z) }) f g z value");
  EXPECT_EQ(sketch(TH::makeBifoldMap(n("T")).run(module)), expressionFor(TH::BifoldMap, type, "T"));
  EXPECT_EQ(sketch(TH::makeBitraverse(n("T")).run(module)), expressionFor(TH::Bitraverse, type, "T"));
  // T has a constructor, so the option must not change this body or the next.
  EXPECT_EQ(sketch(TH::makeBifoldrOptions(TH::Options{true}, n("T")).run(module)),
            expressionFor(TH::Bifoldr, type, "T"));
  EXPECT_EQ(sketch(TH::makeBifoldMapOptions(TH::Options{true}, n("T")).run(module)),
            expressionFor(TH::BifoldMap, type, "T"));
}

TEST(Derive, ComposedExpressions) {
  const std::vector<Dec> type = simpleType();
  th::InMemoryQuasi module = moduleWith(type);
  // The composed forms are checked as wrappers around these two texts, so a change to a method
  // body does not break the expectations below.
  const std::string bifoldMap = expressionFor(TH::BifoldMap, type, "T");
  const std::string bitraverse = expressionFor(TH::Bitraverse, type, "T");

  // With id for both functions, the fields' values are themselves combined.
  EXPECT_EQ(sketch(TH::makeBifold(n("T")).run(module)), "(" + bifoldMap + ") id id");
  EXPECT_EQ(sketch(TH::makeBisequenceA(n("T")).run(module)), "(" + bitraverse + ") id id");
  // bitraverse works with applicative effects, so the results of f and g are wrapped in WrapMonad
  // on the way in and the whole is unwrapped at the end.
  const std::string bimapM = "\\f g -> unwrapMonad . (" + bitraverse + ") (WrapMonad . f) (WrapMonad . g)";
  EXPECT_EQ(sketch(TH::makeBimapM(n("T")).run(module)), bimapM);
  EXPECT_EQ(sketch(TH::makeBisequence(n("T")).run(module)), "(" + bimapM + ") id id");
  // Each element becomes a function on the accumulator, and Dual reverses their composition so
  // that the leftmost acts first. For K x [y] and start z this gives g (f z x) y.
  EXPECT_EQ(
      sketch(TH::makeBifoldl(n("T")).run(module)),
      "\\f g z t -> appEndo (getDual ((" + bifoldMap + ") (Dual . (Endo . flip f)) (Dual . (Endo . flip g)) t)) z");

  // The structure: two applications of the identity, compositions as `InfixE`.
  const Exp bifold = TH::makeBifoldOptions(TH::Options{true}, n("T")).run(module);
  // The text alone does not show how the tree is built. Two arguments mean two nested
  // applications: the outer one holds the second id, the inner one the first id and the method's
  // lambda.
  const auto* outer = bifold.get_if<th::AppE>();
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->argument, Exp(th::VarE{I::idValName()}));
  ASSERT_TRUE(outer->function.is<th::AppE>());
  EXPECT_TRUE(outer->function.get_if<th::AppE>()->function.is<th::LamE>());
  const Exp monadic = TH::makeBimapMOptions(TH::defaultOptions, n("T")).run(module);
  const auto* lambda = monadic.get_if<th::LamE>();
  ASSERT_NE(lambda, nullptr);
  const auto* composition = lambda->body.get_if<th::InfixE>();
  ASSERT_NE(composition, nullptr);
  EXPECT_EQ(composition->op, Exp(th::VarE{I::composeValName()}));
  // The operand is optional, since an infix expression may lack a side; here the left one must be
  // unwrapMonad, directly under the outermost composition.
  EXPECT_EQ(*composition->left, Exp(th::VarE{I::unwrapMonadValName()}));

  EXPECT_EQ(sketch(TH::makeBisequenceAOptions(TH::defaultOptions, n("T")).run(module)), "(" + bitraverse + ") id id");
  EXPECT_EQ(sketch(TH::makeBisequenceOptions(TH::defaultOptions, n("T")).run(module)), "(" + bimapM + ") id id");
  EXPECT_EQ(sketch(TH::makeBifoldlOptions(TH::defaultOptions, n("T")).run(module)),
            sketch(TH::makeBifoldl(n("T")).run(module)));
}

std::vector<std::string> callsOf(const th::RecordingQuasi& recording) {
  std::vector<std::string> calls;
  // A call without an argument is listed by its operation alone, such as qRecover, so the expected
  // lists carry no trailing space.
  for (const auto& call : recording.calls()) {
    calls.push_back(call.argument.empty() ? call.operation : call.operation + " " + call.argument);
  }
  return calls;
}

TEST(Derive, TheOrderOfCompileTimeCalls) {
  // data T a b = K a (Maybe b) | L
  th::InMemoryQuasi module = moduleWith(
      {dataD("T", binders({"a", "b"}), {constructor("K", {var("a"), maybeOf(var("b"))}), constructor("L", {})})});
  th::RecordingQuasi recording(module);
  // The declarations are dropped; only the calls left in the recording are compared.
  TH::deriveBifoldable(n("T")).run(recording);
  // These are the sixteen calls of one bifoldr body. The field a is a bare variable and asks
  // nothing, so all queries between the roles and the names come from Maybe b.
  const std::vector<std::string> bifoldr = {
      "qNewName f", "qNewName g", "qNewName z", "qNewName value", "qReifyRoles T",
      // K: resolution of both fields, the walk of each (resolution again, the family question),
      // then the field actions ("_n1", "n2" of `Maybe b`), "_arg" names and "b" names.
      "qRecover", "qReify Maybe", "qRecover", "qReify Maybe", "qReify Maybe", "qNewName _n1", "qNewName n2",
      "qNewName _arg1", "qNewName _arg2", "qNewName b1", "qNewName b2",
      // L: no fields, no names.
  };
  // The type is reified once for the whole instance, while names and roles are asked for again by
  // each method.
  std::vector<std::string> expected = {"qReify T"};
  // This gives 1 + 2 * 16 = 33 calls, as if bifoldMap made the same ones as bifoldr; the
  // difference is taken out next.
  for (int method = 0; method < 2; ++method) expected.insert(expected.end(), bifoldr.begin(), bifoldr.end());
  // bifoldMap's trivial results and lambdas differ: `Maybe b` gives `foldMap g`, without names.
  expected.erase(expected.end() - 6, expected.end() - 4);
  EXPECT_EQ(callsOf(recording), expected);

  // Bimap: the "_arg" names come before the field handlers.
  th::InMemoryQuasi second =
      moduleWith({dataD("T", binders({"a", "b"}), {constructor("K", {arrow(con("Int"), var("a"))})})});
  th::RecordingQuasi mapRecording(second);
  TH::makeBimap(n("T")).run(mapRecording);
  // Int is looked up twice, once when all fields are resolved and once when the field is walked.
  // It mentions no variable, so no further question about it follows.
  EXPECT_EQ(
      callsOf(mapRecording),
      (std::vector<std::string>{"qReify T", "qNewName f", "qNewName g", "qNewName z", "qNewName value", "qReifyRoles T",
                                "qRecover", "qReify Int", "qRecover", "qReify Int", "qNewName _arg1", "qNewName _n"}));
}

TEST(Derive, ComposedExpressionsNameTheirArgumentsBeforeReifying) {
  th::InMemoryQuasi module = moduleWith({dataD("T", binders({"a", "b"}), {constructor("K", {var("a"), var("b")})})});
  th::RecordingQuasi recording(module);
  TH::makeBimapM(n("T")).run(recording);
  // f and g occur twice because the wrapper names its own pair before the bitraverse inside it
  // names another. Both fields are bare variables, so no type is looked up between the roles and
  // the argument names.
  EXPECT_EQ(callsOf(recording),
            (std::vector<std::string>{"qNewName f", "qNewName g", "qReify T", "qNewName f", "qNewName g", "qNewName z",
                                      "qNewName value", "qReifyRoles T", "qNewName _arg1", "qNewName _arg2",
                                      "qNewName b1", "qNewName b2"}));
  // The recording keeps adding calls, so without this the list below would still begin with those
  // of bimapM.
  recording.clear();
  TH::makeBifoldl(n("T")).run(recording);
  const std::vector<std::string> calls = callsOf(recording);
  // Only the opening is compared: the wrapper's four names, then the lookup of T, which begins the
  // work of the inner bifoldMap.
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5),
            (std::vector<std::string>{"qNewName f", "qNewName g", "qNewName z", "qNewName t", "qReify T"}));
}

TEST(Derive, FailuresStopEveryEntryPoint) {
  // The form is printed with dots because One has a single parameter, too few for a class over
  // two.
  const std::string kindText = [] {
    return "Cannot derive well-kinded instance of form " + quote + "Bifoldable (One ...)" + quote +
           "\n\tClass Bifoldable expects an argument of kind * -> * -> *";
  }();
  // The declarations are refused on different grounds: One has too few parameters, Kinds is a type
  // data declaration and C is a class.
  th::InMemoryQuasi module = moduleWith({dataD("One", binders({"a"}), {constructor("One", {var("a")})}),
                                         th::TypeDataD{n("Kinds"), binders({"a", "b"}), platform::Nothing, {}},
                                         th::ClassD{{}, n("C"), binders({"a"}), {}, {}}});
  th::RecordingQuasi recording(module);
  EXPECT_EQ(outcomeOf(TH::makeBifoldr(n("One")), recording), "fail: " + kindText);
  EXPECT_EQ(outcomeOf(TH::deriveBifoldable(n("One")), recording), "fail: " + kindText);
  // The composed form adds no wording of its own; the failure of the bifoldMap inside it comes out
  // unchanged.
  EXPECT_EQ(outcomeOf(TH::makeBifold(n("One")), recording), "fail: " + kindText);
  // Nothing is named before the head's checks pass.
  for (const auto& call : recording.calls()) EXPECT_NE(call.operation, "qNewName");

  const std::string typeData = "fail: Cannot derive instance for " + quote + "Kinds" + quote + ", which is a " + quote +
                               "type data" + quote + " declaration";
  EXPECT_EQ(outcomeOf(TH::deriveBifunctor(n("Kinds")), module), typeData);
  EXPECT_EQ(outcomeOf(TH::makeBitraverse(n("Kinds")), module), typeData);
  EXPECT_EQ(outcomeOf(TH::makeBisequence(n("Kinds")), module), typeData);
  // This message starts with reifyDatatype because the class is already refused at the lookup,
  // before any check tied to deriving.
  EXPECT_EQ(outcomeOf(TH::deriveBifunctor(n("C")), module), "fail: reifyDatatype: Class not supported");

  // A failing method body stops the whole declaration.
  th::InMemoryQuasi functions =
      moduleWith({dataD("T", binders({"a", "b"}), {constructor("K", {arrow(var("a"), var("b"))})})});
  // A function field cannot be folded, so no partial instance comes out. Bifunctor does accept a
  // function field, as the Int -> a case above shows.
  EXPECT_EQ(outcomeOf(TH::deriveBifoldable(n("T")), functions),
            "fail: Constructor " + quote + "K" + quote + " must not contain function types");
}

TEST(Derive, ADataFamilyInstanceOverASynonymOfAVariable) {
  // data family F x y;  data instance F (Id a) b = FK a b
  th::InMemoryQuasi module = moduleWith({th::DataFamilyD{n("F"), binders({"x", "y"}), platform::Nothing},
                                         th::DataInstD{{},
                                                       platform::Nothing,
                                                       app(con("F"), app(con("Id"), var("a")), var("b")),
                                                       platform::Nothing,
                                                       {constructor("FK", {var("a"), var("b")})},
                                                       {}}});
  // The instance is reached through its constructor FK, since the family F may have several
  // instances.
  const th::InstanceD instance = instanceOf(TH::deriveBifunctor(n("FK")).run(module));
  // Both arguments are taken off the head, leaving plain F. Id a counts as a parameter only
  // because the synonym resolves to the variable a.
  EXPECT_EQ(instance.head, app(th::ConT{I::bifunctorTypeName()}, con("F")));
  EXPECT_EQ(methodsOf(instance).at(0).second,
            "\\f g value -> bimapConst (case value of { FK _arg1 _arg2 -> FK (f _arg1) (g _arg2) }) f g value");
  // Two effects are joined with liftA2, and the lambda over b1 and b2 rebuilds FK from their
  // results.
  EXPECT_EQ(sketch(TH::makeBitraverse(n("FK")).run(module)),
            "\\f g value -> bitraverseConst (case value of { FK _arg1 _arg2 -> liftA2 (\\b1 b2 -> FK b1 b2) (f _arg1) "
            "(g _arg2) }) f g value");
}

}  // namespace derive_test
}  // namespace duomorph_test
