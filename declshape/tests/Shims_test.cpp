// Declaration-building shims and the predicate views.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype/Internal.hpp"
#include "Support.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace declshape_test {
namespace shims_test {

using platform::Maybe;
using platform::Nothing;
using Q = th::Q<Type>;

// An action that asks for a fresh name (so the recording double sees when it runs) and yields
// the type `make(name)`.
template <class T, class Make>
th::Q<T> marked(const std::string& base, Make make) {
  // The function is captured by value because the action may run long after this call has
  // returned.
  return th::newName(base).fmap([make](const Name& fresh) { return T(make(fresh)); });
}
Q typeAction(const std::string& base) {
  return marked<Type>(base, [](const Name& fresh) { return Type(th::VarT{fresh}); });
}

// Lists the base names in the order in which the actions asked for them, leaving out every other
// kind of call, so the list is a trace of the order of execution.
std::vector<std::string> freshBases(const th::RecordingQuasi& recording) {
  std::vector<std::string> bases;
  for (const auto& call : recording.calls()) {
    if (call.operation == "qNewName") bases.push_back(call.argument);
  }
  return bases;
}

TEST(Shims, DataAndNewtypeDeclarations) {
  // An empty module is enough, because the builders are given finished parts and look nothing up.
  th::InMemoryQuasi module({});
  const th::Con constructor = th::NormalC{n("MkT"), {}};
  const th::Q<th::Cxt> context = th::Q<th::Cxt>::pure({app(con("Show"), var("a"))});
  const std::vector<th::TyVarBndr<Unit>> binders = {B::plainTVInvis(n("a"))};

  const th::Dec bare = D::dataDCompat(context, n("T"), binders, {th::Q<th::Con>::pure(constructor)}, {}).run(module);
  EXPECT_EQ(bare, th::Dec(th::DataD{{app(con("Show"), var("a"))}, n("T"), binders, Nothing, {constructor}, {}}));

  // Both class names end up in a single clause without a strategy, not in one clause each.
  const th::DerivClause clause{Nothing, {con("A"), con("B")}};
  const th::Dec derived =
      D::dataDCompat(context, n("T"), binders, {th::Q<th::Con>::pure(constructor)}, names({"A", "B"})).run(module);
  EXPECT_EQ(derived, th::Dec(th::DataD{{app(con("Show"), var("a"))}, n("T"), binders, Nothing, {constructor}, {clause}}));

  const th::Dec newtype =
      D::newtypeDCompat(context, n("N"), binders, th::Q<th::Con>::pure(constructor), names({"A", "B"})).run(module);
  EXPECT_EQ(newtype, th::Dec(th::NewtypeD{{app(con("Show"), var("a"))}, n("N"), binders, Nothing, constructor, {clause}}));
  const th::Dec plainNewtype =
      D::newtypeDCompat(context, n("N"), binders, th::Q<th::Con>::pure(constructor), {}).run(module);
  // An empty list of names gives no clause at all, rather than one clause with nothing in it.
  EXPECT_TRUE(plainNewtype.get_if<th::NewtypeD>()->deriving.empty());
}

TEST(Shims, DeclarationBuildersRunTheirActionsInArgumentOrder) {
  th::InMemoryQuasi module({});
  th::RecordingQuasi recording(module);
  // Each constructor action leaves its own label in the recording when it runs.
  auto conAction = [](const std::string& base) {
    return marked<th::Con>(base, [](const Name& fresh) { return th::Con(th::NormalC{fresh, {}}); });
  };
  const th::Q<th::Cxt> context = marked<th::Cxt>("context", [](const Name& fresh) { return th::Cxt{th::VarT{fresh}}; });
  D::dataDCompat(context, n("T"), {}, {conAction("c1"), conAction("c2")}, names({"A"})).run(recording);
  // The class name A leaves no trace, as it is passed as a plain name and not as an action.
  EXPECT_EQ(freshBases(recording), (std::vector<std::string>{"context", "c1", "c2"}));
}

TEST(Shims, TypeFamilyInstances) {
  th::InMemoryQuasi module({});
  th::RecordingQuasi recording(module);
  auto binder = [](const std::string& base) {
    return marked<th::TyVarBndr<Unit>>(base, [](const Name& fresh) { return B::plainTVInvis(fresh); });
  };
  const th::Dec withBinders =
      D::tySynInstDCompat(n("F"), std::vector{binder("b1"), binder("b2")}, {typeAction("x1"), typeAction("x2")},
                          typeAction("rhs"))
          .run(recording);
  // Binders run first, then the arguments, then the right-hand side, each list from left to right.
  EXPECT_EQ(freshBases(recording), (std::vector<std::string>{"b1", "b2", "x1", "x2", "rhs"}));
  const auto* instance = withBinders.get_if<th::TySynInstD>();
  ASSERT_NE(instance, nullptr);
  // The module numbers new names from 1 in the order they are requested, so b1 carries 1 and rhs
  // carries 5. Comparing whole names thus checks both the order and that each result landed in its
  // own place.
  const auto fresh = [](platform::Int unique, const char* base) { return th::mkNameU(base, unique); };
  EXPECT_EQ(instance->equation.binders,
            (Maybe<std::vector<th::TyVarBndr<Unit>>>(
                std::vector{B::plainTVInvis(fresh(1, "b1")), B::plainTVInvis(fresh(2, "b2"))})));
  EXPECT_EQ(instance->equation.lhs, app(con("F"), th::VarT{fresh(3, "x1")}, th::VarT{fresh(4, "x2")}));
  EXPECT_EQ(instance->equation.rhs, Type(th::VarT{fresh(5, "rhs")}));

  // Having no binder list is different from having an empty one. This call must keep Nothing, and
  // the next must keep a list that is present but has no entries.
  const th::Dec absent = D::tySynInstDCompat(n("F"), Nothing, {}, th::Q<Type>::pure(con("Int"))).run(module);
  EXPECT_EQ(absent, th::Dec(th::TySynInstD{th::TySynEqn{Nothing, con("F"), con("Int")}}));
  const th::Dec empty = D::tySynInstDCompat(n("F"), std::vector<th::Q<th::TyVarBndr<Unit>>>{}, {},
                                            th::Q<Type>::pure(con("Int")))
                            .run(module);
  EXPECT_EQ(empty.get_if<th::TySynInstD>()->equation.binders, (Maybe<std::vector<th::TyVarBndr<Unit>>>(std::vector<th::TyVarBndr<Unit>>{})));
}

TEST(Shims, LinePragmaAndTypeBuilders) {
  th::InMemoryQuasi module({});
  const Maybe<th::Q<th::Dec>> pragma = D::pragLineDCompat(12, "Gen.hs");
  // The result is optional, so the test stops here if it is absent instead of reading through it
  // below.
  ASSERT_TRUE(pragma.has_value());
  EXPECT_EQ(pragma->run(module), th::Dec(th::PragmaD{th::LineP{12, "Gen.hs"}}));
  EXPECT_EQ(D::arrowKCompat(star(), th::ConstraintT{}), app(th::ArrowT{}, star(), th::ConstraintT{}));
  EXPECT_EQ(D::equalPred(var("a"), con("Int")), app(th::EqualityT{}, var("a"), con("Int")));
  // With no arguments there is nothing to apply, and the bare constructor is the whole predicate.
  EXPECT_EQ(D::classPred(n("C"), {}), con("C"));
  EXPECT_EQ(D::classPred(n("C"), {var("x"), var("y")}), app(con("C"), var("x"), var("y")));
}

TEST(Shims, PredicateViews) {
  using Pair = std::pair<Type, Type>;
  const Type a = var("a"), b = var("b"), x = var("x");
  const Type eqByName = app(th::ConT{D::Internal::eqTypeName()}, a, b);
  // Written like the built-in equality but defined in module Main, so it tells a comparison of
  // full names from one of spelling alone.
  const Type userTilde = app(th::ConT{th::mkNameG_tc("main", "Main", "~")}, a, b);

  EXPECT_EQ(D::asEqualPred(D::equalPred(a, b)), Maybe<Pair>(Pair{a, b}));
  EXPECT_EQ(D::asEqualPred(eqByName), Maybe<Pair>(Pair{a, b}));
  // The equality view does not look through parentheses, whereas the class view below does.
  EXPECT_EQ(D::asEqualPred(th::ParensT{D::equalPred(a, b)}), Maybe<Pair>());
  EXPECT_EQ(D::asEqualPred(userTilde), Maybe<Pair>());
  // An equality applied to one side only is not yet a predicate with two sides to return.
  EXPECT_EQ(D::asEqualPred(app(th::EqualityT{}, a)), Maybe<Pair>());

  using View = D::ClassPredView;
  EXPECT_EQ(D::asClassPred(th::ParensT{D::classPred(n("C"), {x})}), Maybe<View>(View{n("C"), {x}}));
  // The kind argument is dropped from the view: C applied to the kind * and then to x gives the
  // class C with x as its only argument.
  EXPECT_EQ(D::asClassPred(app(th::AppKindT{con("C"), star()}, x)), Maybe<View>(View{n("C"), {x}}));
  EXPECT_EQ(D::asClassPred(con("C")), Maybe<View>(View{n("C"), {}}));
  // Both spellings of equality are kept out of the class view, so a caller can try the two views
  // in either order.
  EXPECT_EQ(D::asClassPred(eqByName), Maybe<View>());
  EXPECT_EQ(D::asClassPred(D::equalPred(a, b)), Maybe<View>());
  // A class predicate needs a named constructor at its head, and c is a variable.
  EXPECT_EQ(D::asClassPred(app(var("c"), x)), Maybe<View>());
  // The operator from Main, turned away by the equality view, is an ordinary class name here and
  // keeps both arguments.
  EXPECT_EQ(D::asClassPred(userTilde), Maybe<View>(View{th::mkNameG_tc("main", "Main", "~"), {a, b}}));
}

}  // namespace shims_test
}  // namespace declshape_test
