/*
 * Runs compile-time actions against an in-memory environment filled with hand-written
 * declarations, in some tests through a recorder that logs the calls and passes them on. An action
 * does nothing until it is run, and running it twice repeats its effects. The environment keeps
 * the fresh-name counter, reports, stored values and documentation between runs, so the numbers
 * expected in names depend on the earlier runs in the same test. Each test makes its own
 * environment, so no such state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/TH/ActionMonad.hpp"
#include "platform/TH/Code.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/Lib.hpp"
#include "platform/TH/Ppr.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace platform::th::th_quasi_test {

Name n(const char* text) { return mkName(text); }
Type var(const char* name) { return VarT{n(name)}; }
Type con(const char* name) { return ConT{n(name)}; }
Type app(Type f, Type x) { return AppT{std::move(f), std::move(x)}; }
Type arrow(Type a, Type b) { return app(app(ArrowT{}, std::move(a)), std::move(b)); }
// With neither mark, reifyConStrictness answers DecidedLazy for such a field, as the test on R
// expects.
Bang lazy() { return Bang{NoSourceUnpackedness, NoSourceStrictness}; }
// The unit flag marks a binder in a declaration head, as opposed to one in a forall, which carries
// a Specificity.
TyVarBndr<Unit> binder(const char* name) { return PlainTV<Unit>{n(name), unit}; }

// A module with the declarations the reification tests ask about:
//   data T a b = K a | R {field :: b, other :: Int}     infixr 5 :+
//   data P a = P                                       newtype S = S !Int  (strict, unpacked)
//   class C a where { m :: a -> a }                    instance C Int; instance C [a]
//   type family F a; type instance F Int = Bool        data family D a
//   data instance D Int = DI Int; newtype instance D Bool = DB {unDB :: Bool}
//   type Syn a = [a];  f :: Int -> Int; f x = x;  g x = x (no signature)
//   data a :+ b = a :+ b;  type role P nominal
std::vector<Dec> sampleModule() {
  // T has to stay first, because a test compares the reified T with the front of this list. The
  // missing signature of g and the missing marks on the fields of T matter too: tests rely on
  // both.
  return {
      Dec(DataD{{},
                n("T"),
                {binder("a"), binder("b")},
                Nothing,
                {Con(NormalC{n("K"), {BangType{lazy(), var("a")}}}),
                 Con(RecC{n("R"), {VarBangType{n("field"), lazy(), var("b")}, VarBangType{n("other"), lazy(), con("Int")}}})},
                {}}),
      Dec(DataD{{}, n("P"), {binder("a")}, Nothing, {Con(NormalC{n("P"), {}})}, {}}),
      Dec(NewtypeD{{}, n("S"), {}, Nothing, Con(NormalC{n("S"), {BangType{Bang{SourceUnpack, SourceStrict}, con("Int")}}}), {}}),
      Dec(ClassD{{}, n("C"), {binder("a")}, {}, {Dec(SigD{n("m"), arrow(var("a"), var("a"))})}}),
      Dec(InstanceD{Nothing, {}, app(con("C"), con("Int")), {}}),
      Dec(InstanceD{Nothing, {}, app(con("C"), app(ListT{}, var("a"))), {}}),
      Dec(OpenTypeFamilyD{TypeFamilyHead{n("F"), {binder("a")}, NoSig{}, Nothing}}),
      Dec(TySynInstD{TySynEqn{Nothing, app(con("F"), con("Int")), con("Bool")}}),
      Dec(DataFamilyD{n("D"), {binder("a")}, Nothing}),
      Dec(DataInstD{{}, Nothing, app(con("D"), con("Int")), Nothing, {Con(NormalC{n("DI"), {BangType{lazy(), con("Int")}}})}, {}}),
      Dec(NewtypeInstD{{}, Nothing, app(con("D"), con("Bool")), Nothing,
                       Con(RecC{n("DB"), {VarBangType{n("unDB"), lazy(), con("Bool")}}}), {}}),
      Dec(TySynD{n("Syn"), {binder("a")}, app(ListT{}, var("a"))}),
      Dec(SigD{n("f"), arrow(con("Int"), con("Int"))}),
      Dec(FunD{n("f"), {Clause{{VarP{n("x")}}, NormalB{VarE{n("x")}}, {}}}}),
      Dec(FunD{n("g"), {Clause{{VarP{n("x")}}, NormalB{VarE{n("x")}}, {}}}}),
      Dec(DataD{{}, n(":+"), {binder("a"), binder("b")}, Nothing,
                {Con(InfixC{BangType{lazy(), var("a")}, n(":+"), BangType{lazy(), var("b")}})}, {}}),
      Dec(InfixD{Fixity{5, InfixR}, n(":+")}),
      Dec(RoleAnnotD{n("P"), {NominalR}}),
  };
}

// T is deduced from a Q itself, and deduction applies no conversions. An action of another type
// has to be converted first, as in Q<Name>(newName("z")).
template <class T>
T run(const Q<T>& action, Quasi& on) {
  return action.run(on);
}

TEST(THQ, PureBindFmapAndThenSequence) {
  InMemoryQuasi quasi({});
  Q<int> three = Q<int>::pure(3);
  Q<std::string> described = three.fmap([](int x) { return std::to_string(x * 2); });
  EXPECT_EQ(run(described, quasi), "6");
  // The first name is thrown away, but asking for it still advanced the counter, so y gets number
  // 2.
  Q<Name> twoNames = newName("x").bind([](const Name&) { return newName("y"); });
  Name y = run(twoNames, quasi);
  EXPECT_EQ(y, mkNameU("y", 2));
  // The value of the first action is dropped and its effect kept. In a Report, false marks a
  // warning and true an error.
  Q<int> sequenced = reportWarning("first").then(Q<int>::pure(1));
  EXPECT_EQ(run(sequenced, quasi), 1);
  EXPECT_EQ(quasi.reports(), (std::vector<InMemoryQuasi::Report>{{false, "first"}}));
}

TEST(THQ, ActionsAreAMonadThroughTheInterfaceRecords) {
  InMemoryQuasi quasi({});
  using M = Monad<Action_<Quasi>>;
  using A = Applicative<Action_<Quasi>>;
  // The numbers show the order of effects: a is requested first and gets 1, then b gets 2.
  Q<std::string> names = A::liftA2([](const Name& a, const Name& b) { return showName(a) + showName(b); },
                                   Q<Name>(newName("a")), Q<Name>(newName("b")));
  EXPECT_EQ(run(names, quasi), "a_1b_2") << "the first action's effects come first";
  // 20 + 1 gives 21 in the bind, and the fmap below doubles it to 42.
  Q<int> bound = M::bind(A::pure(20), [](int x) { return Q<int>::pure(x + 1); });
  EXPECT_EQ(run(Functor<Action_<Quasi>>::fmap([](int x) { return 2 * x; }, bound), quasi), 42);
  // The generic records are looked up by this tag, so Q has to map to it for the calls above to
  // apply to Q values.
  static_assert(std::is_same_v<TagOf<Q<int>>, Action_<Quasi>>);
}

TEST(THQ, FreshNamesAreDistinctAndKeepTheirBase) {
  InMemoryQuasi quasi({});
  // These are a hundred copies of one action, not of one name; each asks for its own name when the
  // sequence runs.
  std::vector<Q<Name>> requests(100, newName("x"));
  std::vector<Name> names = run(sequenceQ(requests), quasi);
  std::set<Name> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  for (const Name& name : names) EXPECT_EQ(nameBase(name), "x");
  EXPECT_EQ(pprint(names.front()), "x_1");
}

TEST(THQ, RecoverCatchesFailureAndNothingElse) {
  InMemoryQuasi quasi({});
  // The warning is issued before the failure, so recover has to take back a report that was
  // already made.
  Q<int> failing = reportWarning("kept?").then(fail<int>("boom"));
  EXPECT_EQ(run(recover(Q<int>::pure(7), failing), quasi), 7);
  EXPECT_TRUE(quasi.reports().empty()) << "reports of the failed action are dropped";

  // The second argument is the action tried first; it succeeds here, so the handler's 7 is not
  // used.
  EXPECT_EQ(run(recover(Q<int>::pure(7), Q<int>::pure(1)), quasi), 1);

  // This action returns 1 normally, yet the error it reported counts as a failure, so recover
  // answers 7. A warning alone does not have that effect.
  Q<int> reportsError = reportError("bad").then(Q<int>::pure(1));
  EXPECT_EQ(run(recover(Q<int>::pure(7), reportsError), quasi), 7);

  // raise throws an ErrorCall, which recover lets through; a broken program is not hidden behind
  // the handler.
  Q<int> programmingError([](Quasi&) -> int { raise("not a failure"); });
  EXPECT_THROW(run(recover(Q<int>::pure(7), programmingError), quasi), ErrorCall);

  try {
    run(fail<int>("uncaught"), quasi);
    // FAIL leaves the test at once, so the check of the reports below is reached only after a
    // Failure was caught.
    FAIL() << "fail must throw";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "uncaught");
  }
  // With no recover around it, the failure also leaves its message behind as an error report.
  EXPECT_EQ(quasi.reports().back(), (InMemoryQuasi::Report{true, "uncaught"}));
}

TEST(THQ, NestedRecoveryRecoversTheInnermostFailure) {
  InMemoryQuasi quasi({});
  Q<std::string> inner = recover(Q<std::string>::pure("inner"), fail<std::string>("x"));
  // The inner recover has already turned the failure into a value, so the outer one sees a
  // success.
  Q<std::string> outer = recover(Q<std::string>::pure("outer"), inner);
  EXPECT_EQ(run(outer, quasi), "inner");
  // A handler runs outside the protection of its own recover, so its failure travels on to the
  // next one out.
  Q<std::string> handlerFails = recover(fail<std::string>("again"), fail<std::string>("x"));
  EXPECT_EQ(run(recover(Q<std::string>::pure("outer"), handlerFails), quasi), "outer");
}

TEST(THInMemory, ReifiesATypeItsConstructorsAndRecordFields) {
  InMemoryQuasi quasi(sampleModule());
  Info type = run(reify(n("T")), quasi);
  // The ASSERT ends the test on a wrong alternative; otherwise std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<TyConI>(type));
  EXPECT_EQ(std::get<TyConI>(type).declaration, sampleModule().front());

  Info constructor = run(reify(n("K")), quasi);
  ASSERT_TRUE(std::holds_alternative<DataConI>(constructor));
  EXPECT_EQ(std::get<DataConI>(constructor).parent, n("T"));
  // The constructor's type is put together from the declaration: quantify over the parameters of
  // T, take the fields as arguments, and return T applied to those parameters.
  EXPECT_EQ(pprint(std::get<DataConI>(constructor).type), "forall a b . a -> T a b");

  Info field = run(reify(n("field")), quasi);
  ASSERT_TRUE(std::holds_alternative<VarI>(field));
  // A field is reified as its selector function, which goes from the whole record to the field's
  // type.
  EXPECT_EQ(pprint(std::get<VarI>(field).type), "forall a b . T a b -> b");
  EXPECT_EQ(std::get<VarI>(field).declaration, Nothing);
}

TEST(THInMemory, ReifiesClassesMethodsFamiliesAndInstanceConstructors) {
  InMemoryQuasi quasi(sampleModule());
  Info cls = run(reify(n("C")), quasi);
  ASSERT_TRUE(std::holds_alternative<ClassI>(cls));
  // The two are C Int and C [a].
  EXPECT_EQ(std::get<ClassI>(cls).instances.size(), 2u);

  Info method = run(reify(n("m")), quasi);
  ASSERT_TRUE(std::holds_alternative<ClassOpI>(method));
  EXPECT_EQ(std::get<ClassOpI>(method).parent, n("C"));

  Info family = run(reify(n("F")), quasi);
  ASSERT_TRUE(std::holds_alternative<FamilyI>(family));
  ASSERT_EQ(std::get<FamilyI>(family).instances.size(), 1u);
  EXPECT_EQ(pprint(std::get<FamilyI>(family).instances.front()), "type instance F Int = Bool");

  Info dataFamily = run(reify(n("D")), quasi);
  ASSERT_TRUE(std::holds_alternative<FamilyI>(dataFamily));
  // A data instance and a newtype instance both count as instances of the family.
  EXPECT_EQ(std::get<FamilyI>(dataFamily).instances.size(), 2u);

  Info instanceConstructor = run(reify(n("DB")), quasi);
  ASSERT_TRUE(std::holds_alternative<DataConI>(instanceConstructor));
  // The parent is the family D, not the single instance that declares the constructor.
  EXPECT_EQ(std::get<DataConI>(instanceConstructor).parent, n("D"));
  // The instance head D Bool has no variables, so there is no forall, and the result is the
  // instance type and not D a.
  EXPECT_EQ(pprint(std::get<DataConI>(instanceConstructor).type), "Bool -> D Bool");

  Info selector = run(reify(n("unDB")), quasi);
  EXPECT_EQ(pprint(std::get<VarI>(selector).type), "D Bool -> Bool");

  Info function = run(reify(n("f")), quasi);
  EXPECT_EQ(pprint(std::get<VarI>(function).type), "Int -> Int");
  // g has a definition, but its type is not inferred from it, so the query fails.
  EXPECT_THROW(run(reify(n("g")), quasi), Failure) << "no signature to answer with";
}

TEST(THInMemory, ResolvesNamesByFlavourAndNameSpace) {
  InMemoryQuasi quasi(sampleModule());
  // The type P comes first for a plain name; the data constructor P needs its name space.
  EXPECT_TRUE(std::holds_alternative<TyConI>(run(reify(n("P")), quasi)));
  EXPECT_TRUE(std::holds_alternative<DataConI>(run(reify(mkNameG_d("main", "Main", "P")), quasi)));
  // The qualifier has to match the environment's module, which is Main here; the same base name
  // under Other is not found.
  EXPECT_TRUE(std::holds_alternative<TyConI>(run(reify(mkNameQ("Main", "T")), quasi)));
  EXPECT_THROW(run(reify(mkNameQ("Other", "T")), quasi), Failure);
  // A name carrying a unique number is a different name from the plain T, even with the same base.
  EXPECT_THROW(run(reify(mkNameU("T", 1)), quasi), Failure);
  EXPECT_EQ(run(lookupTypeName("S"), quasi), Just(n("S")));
  EXPECT_EQ(run(lookupValueName("field"), quasi), Just(n("field")));
  // F exists only as a type, and a lookup in the wrong name space answers Nothing, whereas reify
  // fails on an unknown name.
  EXPECT_EQ(run(lookupValueName("F"), quasi), Nothing);
}

TEST(THInMemory, UnknownNamesFailAndRecoveryCatchesIt) {
  InMemoryQuasi quasi(sampleModule());
  EXPECT_THROW(run(reify(n("Missing")), quasi), Failure);
  // An existence test made from recover: a successful reify is mapped to true, and a failing one
  // skips the fmap and falls back to false.
  Q<bool> known = recover(Q<bool>::pure(false), reify(n("Missing")).fmap([](const Info&) { return true; }));
  EXPECT_FALSE(run(known, quasi));
  // An unknown name is a failure here, while a known name without a fixity declaration gives
  // Nothing, as K does further down.
  EXPECT_THROW(run(reifyFixity(n("Missing")), quasi), Failure);
}

TEST(THInMemory, GivenInformationTakesPrecedence) {
  InMemoryQuasi quasi(sampleModule());
  quasi.addInfo(n("Int#"), PrimTyConI{n("Int#"), 0, true});
  // T is also declared in the sample module, but the added entry wins over the declaration.
  quasi.addInfo(n("T"), TyVarI{n("T"), StarT{}});
  EXPECT_TRUE(std::holds_alternative<PrimTyConI>(run(reify(n("Int#")), quasi)));
  EXPECT_TRUE(std::holds_alternative<TyVarI>(run(reify(n("T")), quasi)));
  // An added entry is enough to make the name known, so the answer is Nothing and not a failure.
  EXPECT_EQ(run(reifyFixity(n("Int#")), quasi), Nothing);
}

TEST(THInMemory, FixitiesRolesStrictnessTypesAndInstances) {
  InMemoryQuasi quasi(sampleModule());
  EXPECT_EQ(run(reifyFixity(n(":+")), quasi), Just(Fixity{5, InfixR}));
  EXPECT_EQ(run(reifyFixity(n("K")), quasi), Nothing);

  // Both parameters of T occur directly as field types, which makes them representational.
  EXPECT_EQ(run(reifyRoles(n("T")), quasi), (std::vector<Role>{RepresentationalR, RepresentationalR}));
  // The parameter of P is not used in any field, so the answer comes from the role annotation and
  // not from the fields.
  EXPECT_EQ(run(reifyRoles(n("P")), quasi), (std::vector<Role>{NominalR})) << "annotated";
  // Class parameters are nominal without any annotation.
  EXPECT_EQ(run(reifyRoles(n("C")), quasi), (std::vector<Role>{NominalR}));
  EXPECT_THROW(run(reifyRoles(n("K")), quasi), Failure);

  // The parameter a appears in no field of Ph and becomes phantom; b is a field type and becomes
  // representational.
  InMemoryQuasi phantom({Dec(DataD{{}, n("Ph"), {binder("a"), binder("b")}, Nothing,
                                   {Con(NormalC{n("Ph"), {BangType{lazy(), var("b")}}})}, {}})});
  EXPECT_EQ(run(reifyRoles(n("Ph")), phantom), (std::vector<Role>{PhantomR, RepresentationalR}));

  // The field of S is marked both strict and unpacked in the source, and the decision follows the
  // marks.
  EXPECT_EQ(run(reifyConStrictness(n("S")), quasi), (std::vector<DecidedStrictness>{DecidedUnpack}));
  EXPECT_EQ(run(reifyConStrictness(n("R")), quasi), (std::vector<DecidedStrictness>{DecidedLazy, DecidedLazy}));

  // Each parameter adds one * on the left; a data type ends in * and a class in Constraint.
  EXPECT_EQ(pprint(run(reifyType(n("T")), quasi)), "* -> * -> *");
  EXPECT_EQ(pprint(run(reifyType(n("C")), quasi)), "* -> Constraint");
  EXPECT_EQ(pprint(run(reifyType(n("K")), quasi)), "forall a b . a -> T a b");

  EXPECT_EQ(run(reifyInstances(n("C"), {con("Int")}), quasi).size(), 1u);
  // The instance head C [a] matches [Bool] by taking a as Bool, so the query works by matching and
  // not by equality. C Bool below matches neither head.
  EXPECT_EQ(run(reifyInstances(n("C"), {app(ListT{}, con("Bool"))}), quasi).size(), 1u);
  EXPECT_TRUE(run(reifyInstances(n("C"), {con("Bool")}), quasi).empty());
  // The same query works for a data family, where it finds the instance that declares DB.
  EXPECT_EQ(run(reifyInstances(n("D"), {con("Bool")}), quasi).size(), 1u);
}

TEST(THInMemory, RecordsEffectsAndKeepsState) {
  InMemoryQuasi::Options options;
  options.extensions = {Extension{"GADTs"}};
  InMemoryQuasi quasi({}, options);
  EXPECT_EQ(run(runIO([] { return 41 + 1; }), quasi), 42);
  EXPECT_EQ(run(location(), quasi).module, "Main");
  EXPECT_TRUE(run(isExtEnabled(Extension{"GADTs"}), quasi));
  EXPECT_FALSE(run(isExtEnabled(Extension{"CPP"}), quasi));

  EXPECT_EQ(run(getQ<int>(), quasi), Nothing);
  // Stored values are kept by type: this fills the slot for int, and the one for std::string stays
  // empty.
  run(putQ(5), quasi);
  EXPECT_EQ(run(getQ<int>(), quasi), Just(5));
  EXPECT_EQ(run(getQ<std::string>(), quasi), Nothing);

  Dec added = SigD{n("z"), con("Int")};
  run(addTopDecls({added}), quasi);
  EXPECT_EQ(quasi.addedDeclarations(), std::vector<Dec>{added});
  run(addDependentFile("data.txt"), quasi);
  EXPECT_EQ(quasi.dependentFiles(), std::vector<std::string>{"data.txt"});

  run(putDoc(DeclDoc{n("z")}, "first"), quasi);
  // A second text for the same target replaces the first and is not appended to it.
  run(putDoc(DeclDoc{n("z")}, "second"), quasi);
  EXPECT_EQ(run(getDoc(DeclDoc{n("z")}), quasi), Just(std::string("second")));
  EXPECT_EQ(run(getDoc(ModuleDoc{}), quasi), Nothing);

  // The explicit std::string matters, since annotations are read back by type. The int 3 on the
  // same target is left out of the answer.
  quasi.annotate(AnnLookupName{n("z")}, std::string("note"));
  quasi.annotate(AnnLookupName{n("z")}, 3);
  EXPECT_EQ(run(reifyAnnotations<std::string>(AnnLookupName{n("z")}), quasi), std::vector<std::string>{"note"});

  int ran = 0;
  // Adding the finalizer just queues it. It refers to the local ran, so it has to run while that
  // variable is alive, which the call below ensures.
  run(addModFinalizer(runIO([&ran] { ++ran; })), quasi);
  EXPECT_EQ(ran, 0);
  quasi.runModFinalizers();
  EXPECT_EQ(ran, 1);
}

TEST(THRecording, LogsEveryCallInOrderIncludingRecoveredOnes) {
  InMemoryQuasi answers(sampleModule());
  RecordingQuasi recording(answers);
  Q<Maybe<Fixity>> fixityOrNothing = recover(Q<Maybe<Fixity>>::pure(Nothing), reifyFixity(n("Missing")));
  // The lambda copies fixityOrNothing into the action, which runs later. Its inner query fails, is
  // recovered to Nothing, and the steps after it still run.
  Q<Info> steps = newName("x").then(reify(n("T"))).bind([fixityOrNothing](const Info&) {
    return fixityOrNothing.then(reifyFixity(n(":+"))).then(reify(n("K")));
  });
  run(steps, recording);
  // qRecover is logged on entry, before the calls made under it, and the failed query for Missing
  // stays in the log.
  const std::vector<RecordingQuasi::Call> expected{
      {"qNewName", "x"},         {"qReify", "T"},      {"qRecover", ""},
      {"qReifyFixity", "Missing"}, {"qReifyFixity", ":+"}, {"qReify", "K"},
  };
  EXPECT_EQ(recording.calls(), expected);
  EXPECT_EQ(recording.operations().front(), "qNewName");
}

TEST(THRecording, PassesAnswersAndFailuresThrough) {
  InMemoryQuasi answers({});
  RecordingQuasi recording(answers);
  // The name gets number 1 from the environment behind the recorder, so logging uses up no
  // numbers.
  EXPECT_EQ(newName("a").run(recording), mkNameU("a", 1));
  EXPECT_THROW(run(reify(n("T")), recording), Failure);
  run(reportWarning("w").then(lookupTypeName("T")), recording);
  // The lookup is logged with the name space in front of the name, and the report just before it
  // with its severity.
  EXPECT_EQ(recording.calls().back(), (RecordingQuasi::Call{"qLookupName", "type T"}));
  EXPECT_EQ(recording.calls()[recording.calls().size() - 2], (RecordingQuasi::Call{"qReport", "warning: w"}));
  EXPECT_EQ(answers.reports().back(), (InMemoryQuasi::Report{false, "w"}));
}

TEST(THCode, TypedCodeIsItsActionUnchanged) {
  InMemoryQuasi quasi({});
  Action<Quote, Exp> expression = newName("x").fmap([](const Name& x) { return Exp(VarE{x}); });
  // The coercion attaches the type int without checking it: the expression is a bare variable.
  Code<Quote, int> code = unsafeCodeCoerce<int>(expression);
  // Code that needs just Quote can be used where Quasi is available, and its action stays the
  // same.
  Code<Quasi, int> widened = code;
  // The code runs again in each check below and takes a new name each time, so the expected
  // numbers rise: 1, 2, 3 and so on.
  EXPECT_EQ(run(unTypeCode(widened), quasi), Exp(VarE{mkNameU("x", 1)}));
  EXPECT_EQ(run(unTypeQ(examineCode(widened)), quasi), Exp(VarE{mkNameU("x", 2)}));

  Code<Quasi, int> hoisted = hoistCode([](const Q<TExp<int>>& action) { return action; }, widened);
  EXPECT_EQ(run(unTypeCode(hoisted), quasi), Exp(VarE{mkNameU("x", 3)}));

  // The name is requested first, and the function then builds the code around it; y gets number 4.
  Code<Quasi, int> bound = bindCode(newName("y"), [](const Name& y) {
    return liftCode(Q<TExp<int>>::pure(TExp<int>{VarE{y}}));
  });
  EXPECT_EQ(run(unTypeCode(bound), quasi), Exp(VarE{mkNameU("y", 4)}));

  Code<Quasi, int> joined = joinCode(Q<Code<Quasi, int>>::pure(widened));
  EXPECT_EQ(run(unTypeCode(joined), quasi), Exp(VarE{mkNameU("x", 5)}));
  // bindCode_ drops the name z but still runs its request, so z takes 6 and x gets 7.
  EXPECT_EQ(run(unTypeCode(bindCode_(Q<Name>(newName("z")), widened)), quasi), Exp(VarE{mkNameU("x", 7)}));
}

TEST(THLib, BuildersRunTheirActionsLeftToRight) {
  InMemoryQuasi quasi({});
  RecordingQuasi recording(quasi);
  // Each part asks for one name when it runs, so the suffixes in the printed text show the order
  // in which the parts ran.
  auto fresh = [](const char* base) { return Q<Name>(newName(base)); };
  auto pat = [&](const char* base) { return fresh(base).fmap([](const Name& x) { return Pat(VarP{x}); }); };
  auto expr = [&](const char* base) { return fresh(base).fmap([](const Name& x) { return Exp(VarE{x}); }); };
  // Patterns run before the body: f and g get 1 and 2, then h, i and j get 3 to 5.
  Q<Exp> lambda = lamE({pat("f"), pat("g")}, appsE({expr("h"), expr("i"), expr("j")}));
  EXPECT_EQ(pprint(run(lambda, recording)), "\\f_1 g_2 -> h_3 i_4 j_5");
  Q<Exp> cased = caseE(expr("s"), {Q<Match>::pure(Match{WildP{}, NormalB{VarE{n("x")}}, {}})});
  EXPECT_EQ(pprint(run(cased, recording)), "case s_6 of { _ -> x }");
  // The operator runs between its operands and gets 8. Its name is not a symbol, so it prints in
  // backticks.
  EXPECT_EQ(pprint(run(infixApp(expr("l"), expr("op"), expr("r")), recording)), "l_7 `op_8` r_9");
  // An application needs at least a function; the empty list is refused when the builder is
  // called, before anything runs.
  EXPECT_THROW(appsE({}), ErrorCall);

  Q<Dec> instance = instanceWithOverlapD(Nothing, Q<Cxt>::pure({}), Q<Type>::pure(app(con("C"), con("T"))),
                                         {funD(n("m"), {clause({}, Q<Body>::pure(NormalB{VarE{n("id")}}), {})})});
  EXPECT_EQ(pprint(run(instance, recording)), "instance C T where\n    m = id");
  Q<Dec> data = dataD(Q<Cxt>::pure({}), n("T"), {binder("a")}, Nothing,
                      {Q<Con>::pure(NormalC{n("K"), {BangType{lazy(), var("a")}}})},
                      {Q<DerivClause>::pure(DerivClause{Nothing, {con("Eq")}})});
  EXPECT_EQ(pprint(run(data, recording)), "data T a\n    = K a\n    deriving (Eq)");
  Q<Dec> newtypeDec = newtypeD(Q<Cxt>::pure({}), n("N"), {}, Nothing, Q<Con>::pure(NormalC{n("N"), {BangType{lazy(), con("Int")}}}), {});
  EXPECT_EQ(pprint(run(newtypeDec, recording)), "newtype N\n    = N Int");
  // These are the name requests alone: five for the lambda, one for the case and three for the
  // infix expression. The declarations were built from pure parts and call nothing.
  EXPECT_EQ(recording.operations().size(), 9u);
}

}  // namespace platform::th::th_quasi_test
