/*
 * Checks the helpers in B that build, read, map and traverse type-variable binders carrying either
 * a Specificity or a unit flag. Expected binders are compared by value, and node identity is
 * tested separately where a kind has to be shared. Effect order is observed in two ways: through
 * pairs whose string halves are joined as the actions combine, and through compile-time actions
 * that write to a log when they are made and again when they run. The pair version shows only the
 * order of effects, while the log also separates calling a function from running its action.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Support.hpp"
#include "platform/TH/ActionMonad.hpp"
#include "platform/TH/InMemoryQuasi.hpp"

namespace declshape_test {
namespace ty_var_bndr_test {

using th::KindedTV;
using th::PlainTV;
using th::Specificity;
using th::SpecifiedSpec;
using th::InferredSpec;

// A writer: each action records a mark.
using Marked = std::pair<std::string, Name>;
using MarkedFlag = std::pair<std::string, Specificity>;
using MarkedKind = std::pair<std::string, Type>;

// The three marking functions also change the value they are given, so a test sees both that the
// action ran and that its result reached the binder: a becomes a', the flag becomes InferredSpec
// whatever it was, and a kind k becomes Maybe k.
const auto markName = [](const Name& name) { return Marked{"N", th::mkName(th::nameBase(name) + "'")}; };
const auto markFlag = [](Specificity) { return MarkedFlag{"F", InferredSpec}; };
const auto markKind = [](const Type& kind) { return MarkedKind{"K", app(con("Maybe"), kind)}; };

TEST(Binders, BuildersAndAccessors) {
  // The expected side spells out the binder alternative by hand, so the builder is checked against
  // the data layout and not against another builder.
  EXPECT_EQ(B::plainTVInferred(n("a")), (th::TyVarBndr<Specificity>(PlainTV<Specificity>{n("a"), InferredSpec})));
  EXPECT_EQ(B::kindedTVSpecified(n("a"), star()),
            (th::TyVarBndr<Specificity>(KindedTV<Specificity>{n("a"), SpecifiedSpec, star()})));
  // A required binder is an invisible one.
  EXPECT_EQ(B::plainTVReq(n("a")), B::plainTVInvis(n("a")));
  // The kinded builders must agree in the same way, with the kind k carried through unchanged.
  EXPECT_EQ(B::kindedTVReq(n("a"), var("k")), B::kindedTVInvis(n("a"), var("k")));
  EXPECT_EQ(B::plainTVFlag(n("a"), unit), B::plainTVInvis(n("a")));

  const auto k = kinded("b", var("k"));
  EXPECT_EQ(B::tvName(k), n("b"));
  EXPECT_EQ(B::tvFlag(B::plainTVInferred(n("a"))), InferredSpec);
  // Tests identity, not equality: tvKind must hand back the node stored in the binder, so an equal
  // but rebuilt kind would fail here.
  EXPECT_TRUE(B::tvKind(k).sameNode(std::get<KindedTV<Specificity>>(k).kind));
  // Every plain binder has the one shared star kind.
  const Type plainKind = B::tvKind(plain("a"));
  EXPECT_TRUE(plainKind.is<th::StarT>());
  EXPECT_TRUE(plainKind.sameNode(B::tvKind(B::plainTVInvis(n("c")))));

  const auto describe = [](const auto& binder) {
    // The binder's form chooses the handler: a plain binder passes its name alone, a kinded one
    // its name and kind. Both handlers return a string, which gives the elimination one result
    // type.
    return B::elimTV([](const Name& name) { return th::nameBase(name); },
                     [](const Name& name, const Type& kind) { return th::nameBase(name) + " :: " + th::pprint(kind); },
                     binder);
  };
  EXPECT_EQ(describe(plain("a")), "a");
  EXPECT_EQ(describe(k), "b :: k");
  // The kinded handler returns false, so true can only come from the plain handler having received
  // the InferredSpec flag.
  EXPECT_EQ(B::elimTVFlag([](const Name&, Specificity flag) { return flag == InferredSpec; },
                          [](const Name&, Specificity, const Type&) { return false; }, B::plainTVInferred(n("a"))),
            true);
}

TEST(Binders, PureMappers) {
  const auto toUnit = [](Specificity) { return unit; };
  const auto rename = [](const Name& name) { return th::mkName("x" + th::nameBase(name)); };
  const auto wrap = [](const Type& kind) { return app(con("Maybe"), kind); };
  // The flag function turns a Specificity into unit, so the mapped binder has a different type
  // from the input. That is why the expected value comes from an Invis builder and not from
  // kinded.
  EXPECT_EQ(B::mapTV(rename, toUnit, wrap, kinded("a", var("k"))), B::kindedTVInvis(n("xa"), app(con("Maybe"), var("k"))));
  EXPECT_EQ(B::mapTV(rename, toUnit, wrap, plain("a")), B::plainTVInvis(n("xa")));
  EXPECT_EQ(B::mapTVName(rename, kinded("a", var("k"))), kinded("xa", var("k")));
  EXPECT_EQ(B::mapTVFlag(toUnit, plain("a")), B::plainTVInvis(n("a")));
  EXPECT_EQ(B::mapTVKind(wrap, kinded("a", var("k"))), kinded("a", app(con("Maybe"), var("k"))));

  // Counts calls of the kind function. A plain binder stores no kind, so neither mapper below may
  // call it, not even with the shared star kind that tvKind reports for such a binder.
  int kindCalls = 0;
  const auto countingKind = [&](const Type& kind) {
    ++kindCalls;
    return kind;
  };
  EXPECT_EQ(B::mapTVKind(countingKind, plain("a")), plain("a"));
  EXPECT_EQ(B::mapTV(rename, toUnit, countingKind, plain("a")), B::plainTVInvis(n("xa")));
  EXPECT_EQ(kindCalls, 0);

  // An empty vector gives no element to deduce the flag type from, so the type is written out in
  // full.
  EXPECT_TRUE(B::changeTVFlags(unit, std::vector<th::TyVarBndr<Specificity>>{}).empty());
  // Only the flags are replaced: order, names and the kind of the middle binder stay as they were.
  EXPECT_EQ(B::changeTVFlags(InferredSpec, std::vector{plain("a"), kinded("b", var("k")), plain("c")}),
            (std::vector{B::plainTVInferred(n("a")), B::kindedTVInferred(n("b"), var("k")), B::plainTVInferred(n("c"))}));
}

TEST(Binders, TraversalsRunTheirEffectsNameFlagKind) {
  // The marks are joined in the order the actions take effect, so "NFK" means name, then flag,
  // then kind. Any other order would change the string even though the resulting binder would be
  // the same.
  EXPECT_EQ(B::traverseTV(markName, markFlag, markKind, kinded("a", var("k"))),
            (std::pair{std::string("NFK"), B::kindedTVInferred(n("a'"), app(con("Maybe"), var("k")))}));
  EXPECT_EQ(B::traverseTV(markName, markFlag, markKind, plain("a")),
            (std::pair{std::string("NF"), B::plainTVInferred(n("a'"))}));
  EXPECT_EQ(B::mapMTV(markName, markFlag, markKind, kinded("a", var("k"))),
            (std::pair{std::string("NFK"), B::kindedTVInferred(n("a'"), app(con("Maybe"), var("k")))}));
  EXPECT_EQ(B::mapMTV(markName, markFlag, markKind, plain("a")), (std::pair{std::string("NF"), B::plainTVInferred(n("a'"))}));

  // The single-field operations run only their own action, and a plain binder no kind action.
  const auto k = kinded("a", var("k"));
  EXPECT_EQ(B::traverseTVName(markName, k), (std::pair{std::string("N"), kinded("a'", var("k"))}));
  EXPECT_EQ(B::traverseTVFlag(markFlag, k), (std::pair{std::string("F"), B::kindedTVInferred(n("a"), var("k"))}));
  EXPECT_EQ(B::traverseTVKind(markKind, k), (std::pair{std::string("K"), kinded("a", app(con("Maybe"), var("k")))}));
  EXPECT_EQ(B::traverseTVKind(markKind, plain("a")), (std::pair{std::string(), plain("a")}));
  EXPECT_EQ(B::mapMTVName(markName, k), (std::pair{std::string("N"), kinded("a'", var("k"))}));
  EXPECT_EQ(B::mapMTVFlag(markFlag, k), (std::pair{std::string("F"), B::kindedTVInferred(n("a"), var("k"))}));
  EXPECT_EQ(B::mapMTVKind(markKind, k), (std::pair{std::string("K"), kinded("a", app(con("Maybe"), var("k")))}));
  EXPECT_EQ(B::mapMTVKind(markKind, plain("a")), (std::pair{std::string(), plain("a")}));
}

// With compile-time actions the calls of the caller's functions and the runs of their actions
// are told apart: the traversal makes every action first, the monadic mapper makes each one
// after the previous one has run.
TEST(Binders, CompileTimeActionsRunInOrder) {
  // Shared by all the actions below, which hold it by reference, so it has to outlive their runs.
  std::vector<std::string> log;
  const auto logged = [&log](std::string mark, auto value) {
    // Written when the caller's function is called. The matching "run" entry appears only once the
    // returned action is run.
    log.push_back("make " + mark);
    using T = decltype(value);
    // The mark and the value are captured by copy because the action runs after this call has
    // returned and its parameters are gone.
    return th::Q<T>([&log, mark, value](th::Quasi&) {
      log.push_back("run " + mark);
      return value;
    });
  };
  const auto onName = [&](const Name& name) { return logged("name", name); };
  const auto onFlag = [&](Specificity flag) { return logged("flag", flag); };
  const auto onKind = [&](const Type& kind) { return logged("kind", kind); };
  // No declarations are needed, since the logged actions ignore the Quasi they are given.
  th::InMemoryQuasi quasi({});

  const auto k = kinded("a", var("k"));
  // Each logged action returns its input, so the result equals k and the log alone shows how the
  // two operations differ.
  EXPECT_EQ(B::traverseTV(onName, onFlag, onKind, k).run(quasi), k);
  EXPECT_EQ(log, (std::vector<std::string>{"make name", "make flag", "make kind", "run name", "run flag", "run kind"}));

  log.clear();
  // In the monadic mapper the flag function is not called until the name action has run, so "make"
  // and "run" entries alternate instead of forming two groups of three.
  EXPECT_EQ(B::mapMTV(onName, onFlag, onKind, k).run(quasi), k);
  EXPECT_EQ(log, (std::vector<std::string>{"make name", "run name", "make flag", "run flag", "make kind", "run kind"}));

  log.clear();
  EXPECT_EQ(B::mapMTVKind(onKind, plain("a")).run(quasi), plain("a"));
  // The action type is named explicitly here. With no kind to visit, the result must still be an
  // action that can be run and that yields the binder unchanged.
  EXPECT_EQ(B::traverseTVKind<th::Action_<th::Quasi>>(onKind, plain("a")).run(quasi), plain("a"));
  EXPECT_TRUE(log.empty());
}

TEST(Binders, VisibilityAndDefaultFlags) {
  // BndrInvis is tried first, so "required" is reached only when that pattern has rejected the
  // flag. Swapping the two tests would hide whether BndrInvis also matches.
  const auto visibility = [](Unit flag) -> std::string {
    if (B::BndrInvis::match(flag)) return "invisible";
    if (B::BndrReq::match(flag)) return "required";
    return "none";
  };
  EXPECT_EQ(visibility(B::tvFlag(B::plainTVInvis(n("a")))), "required");
  EXPECT_EQ(visibility(B::bndrInvis), "required");
  EXPECT_EQ(B::BndrReq::build(), B::bndrReq);

  // Checked at compile time, which also requires defaultBndrFlag to be usable in constant
  // expressions.
  static_assert(B::DefaultBndrFlag<Specificity>::defaultBndrFlag() == SpecifiedSpec);
  static_assert(B::DefaultBndrFlag<Unit>::defaultBndrFlag() == unit);
  static_assert(B::IsDefaultBndrFlag<Unit> && !B::IsDefaultBndrFlag<int>);
}

}  // namespace ty_var_bndr_test
}  // namespace declshape_test
