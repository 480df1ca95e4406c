// Descriptions, substitution and free variables, and the well-scoped variable order.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

// Counts the allocations of this test binary, to check that the walks' work grows linearly.
namespace declshape_test::substitution_test {
std::atomic<long> allocationCount{0};
}  // namespace declshape_test::substitution_test

void* operator new(std::size_t size) {
  ++declshape_test::substitution_test::allocationCount;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that this pair replaces the global pair, and warns when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace declshape_test {
namespace substitution_test {

using D::Substitution;

std::vector<Name> fv(const Type& type) { return D::freeVariables(type); }

Type substitute(const Substitution& s, const Type& type) { return D::applySubstitution(s, type); }

// ---------------------------------------------------------------------------------------------
// Descriptions

TEST(Descriptions, DatatypeTypeStripsOneSignaturePerArgument) {
  D::DatatypeInfo info{{}, n("T"), {}, {sig(var("a"), star()), var("b"), sig(sig(var("c"), var("k")), star())},
                       D::Datatype, {}};
  EXPECT_EQ(D::datatypeType(info), app(app(app(con("T"), var("a")), var("b")), sig(var("c"), var("k"))));
  info.datatypeInstTypes.clear();
  EXPECT_EQ(D::datatypeType(info), con("T"));
}

TEST(Descriptions, AnnotationsAndVariants) {
  EXPECT_EQ(D::isStrictAnnot, (D::FieldStrictness{D::UnspecifiedUnpackedness, D::Strict}));
  EXPECT_EQ(D::notStrictAnnot, (D::FieldStrictness{D::UnspecifiedUnpackedness, D::UnspecifiedStrictness}));
  EXPECT_EQ(D::unpackedAnnot, (D::FieldStrictness{D::Unpack, D::Strict}));
  EXPECT_EQ(static_cast<int>(D::TypeData), 4);
  EXPECT_EQ(static_cast<int>(D::Lazy), 1);

  const D::ConstructorVariant record = D::RecordConstructor{names({"x", "y"})};
  EXPECT_EQ(std::get<D::RecordConstructor>(record).fieldNames, names({"x", "y"}));
  const D::ConstructorVariant emptyRecord = D::RecordConstructor{};
  EXPECT_EQ(emptyRecord.index(), 2U);
  EXPECT_NE(emptyRecord, D::ConstructorVariant(D::NormalConstructor{}));
}

// ---------------------------------------------------------------------------------------------
// Free variables

TEST(FreeVariables, OrderOfFirstAppearanceWithForallsKindsContextBody) {
  struct Case {
    Type type;
    std::vector<Name> expected;
  };
  const std::vector<Case> cases = {
      {app(app(var("a"), var("b")), var("a")), names({"a", "b"})},
      {forall({kinded("b", var("k"))}, {}, app(var("a"), var("b"))), names({"k", "a"})},
      {forall({kinded("b", var("k"))}, {app(con("Show"), var("c"))}, app(var("a"), var("b"))), names({"k", "c", "a"})},
      {app(var("x"), forall({plain("a")}, {app(con("C"), var("y"))}, app(var("a"), var("x")))), names({"x", "y"})},
      {th::ForallVisT{{B::kindedTVInvis(n("a"), var("k"))}, app(var("a"), var("b"))}, names({"k", "b"})},
      {sig(var("a"), var("k")), names({"a", "k"})},
      {th::AppKindT{var("f"), var("k")}, names({"f", "k"})},
      {th::InfixT{var("l"), n("r"), var("r")}, names({"l", "r"})},
      {th::PromotedUInfixT{var("r"), n("x"), var("l")}, names({"r", "l"})},
      {th::ParensT{var("a")}, names({"a"})},
      {th::ImplicitParamT{"x", var("y")}, names({"y"})},
      {th::PromotedT{n("a")}, {}},
      {con("Int"), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(fv(c.type), c.expected) << th::pprint(c.type);

  EXPECT_EQ(D::freeVariables(std::vector{app(var("a"), var("b")), app(var("b"), var("c"))}), names({"a", "b", "c"}));
  EXPECT_TRUE(D::freeVariables(std::vector<Type>{}).empty());
}

D::ConstructorInfo sampleConstructor() {
  return D::ConstructorInfo{n("K"),
                            {B::kindedTVInvis(n("a"), var("k"))},
                            {app(con("Show"), var("c")), app(con("Eq"), var("a"))},
                            {var("a"), app(var("d"), var("b"))},
                            {D::notStrictAnnot, D::isStrictAnnot},
                            D::RecordConstructor{names({"f", "g"})}};
}

TEST(FreeVariables, ConstructorsWithoutTheirOwnVariables) {
  EXPECT_EQ(D::freeVariables(sampleConstructor()), names({"k", "c", "d", "b"}));
  EXPECT_EQ(D::freeVariables(std::vector{sampleConstructor()}), names({"k", "c", "d", "b"}));
}

// ---------------------------------------------------------------------------------------------
// Substitution

TEST(Substitution, ReplacesOnlyVariables) {
  const Substitution s{{n("a"), con("Int")}, {n("x"), var("b")}};
  struct Case {
    Type type;
    Type expected;
  };
  const std::vector<Case> cases = {
      {app(var("a"), var("c")), app(con("Int"), var("c"))},
      {sig(var("c"), var("x")), sig(var("c"), var("b"))},
      {th::AppKindT{var("a"), var("x")}, th::AppKindT{con("Int"), var("b")}},
      {th::InfixT{var("a"), n("a"), var("x")}, th::InfixT{con("Int"), n("a"), var("b")}},
      {th::UInfixT{var("a"), n("x"), var("c")}, th::UInfixT{con("Int"), n("x"), var("c")}},
      {th::PromotedInfixT{var("c"), n("a"), var("a")}, th::PromotedInfixT{var("c"), n("a"), con("Int")}},
      {th::PromotedUInfixT{var("x"), n("a"), var("c")}, th::PromotedUInfixT{var("b"), n("a"), var("c")}},
      {th::ParensT{var("a")}, th::ParensT{con("Int")}},
      {th::ImplicitParamT{"a", var("a")}, th::ImplicitParamT{"a", con("Int")}},
      {th::PromotedT{n("a")}, th::PromotedT{n("a")}},
      {con("a"), con("a")},
  };
  for (const Case& c : cases) EXPECT_EQ(substitute(s, c.type), c.expected) << th::pprint(c.type);

  EXPECT_EQ(D::applySubstitution(s, std::vector{var("a"), var("x")}), (std::vector{con("Int"), var("b")}));
}

TEST(Substitution, UnchangedSubtreesAreTheSameNodes) {
  const Type untouched = app(con("Maybe"), var("c"));
  const Type type = app(untouched, var("a"));
  const Type result = substitute({{n("a"), con("Int")}}, type);
  EXPECT_TRUE(std::get<th::AppT>(result.variant()).function.sameNode(untouched));
  EXPECT_TRUE(substitute({{n("z"), con("Int")}}, type).sameNode(type));
  const Type bound = forall({plain("a")}, {app(con("C"), var("a"))}, var("a"));
  EXPECT_TRUE(substitute({{n("a"), con("Int")}}, bound).sameNode(bound));
}

TEST(Substitution, BindersShadowAndRename) {
  struct Case {
    const char* what;
    Substitution substitution;
    Type type;
    Type expected;
  };
  const std::vector<Case> cases = {
      {"a binder removes its name from the map",
       {{n("a"), var("b")}, {n("x"), con("Int")}},
       forall({plain("a")}, {}, app(var("a"), var("x"))),
       forall({plain("a")}, {}, app(var("a"), con("Int")))},
      {"a binder the range mentions is renamed",
       {{n("x"), var("a")}},
       forall({plain("a")}, {}, app(var("a"), var("x"))),
       forall({plain("fa")}, {}, app(var("fa"), var("a")))},
      {"the new name skips names the range mentions",
       {{n("x"), app(var("a"), var("fa"))}},
       forall({plain("a")}, {}, app(var("a"), var("x"))),
       forall({plain("ffa")}, {}, app(var("ffa"), app(var("a"), var("fa"))))},
      {"a later binder sees the names chosen before it",
       {{n("x"), app(var("a"), var("fa"))}},
       forall({plain("a"), plain("fa")}, {}, app(app(var("a"), var("fa")), var("x"))),
       forall({plain("ffa"), plain("fffa")}, {}, app(app(var("ffa"), var("fffa")), app(var("a"), var("fa"))))},
      {"a renamed binder's kind sees the map without its own entry",
       {{n("x"), var("a")}},
       forall({kinded("a", var("x"))}, {}, var("a")),
       forall({kinded("fa", var("a"))}, {}, var("fa"))},
      {"the kind of a shadowing binder sees the map before the removal",
       {{n("a"), con("K")}},
       forall({kinded("a", var("a"))}, {app(con("C"), var("a"))}, var("a")),
       forall({kinded("a", con("K"))}, {app(con("C"), var("a"))}, var("a"))},
      {"context and body use the extended map",
       {{n("x"), var("a")}},
       forall({plain("a")}, {app(con("C"), var("a"))}, var("x")),
       forall({plain("fa")}, {app(con("C"), var("fa"))}, var("a"))},
      {"visible foralls rename the same way",
       {{n("x"), var("a")}},
       th::ForallVisT{{B::plainTVInvis(n("a"))}, app(var("a"), var("x"))},
       th::ForallVisT{{B::plainTVInvis(n("fa"))}, app(var("fa"), var("a"))}},
      // Where the plain walk would capture, the binder is renamed as well.
      {"a shadowing binder that the rest of the map brings in is renamed",
       {{n("a"), con("Int")}, {n("y"), var("a")}},
       forall({plain("a")}, {}, app(var("a"), var("y"))),
       forall({plain("fa")}, {}, app(var("fa"), var("a")))},
      {"a new name free in the body is skipped",
       {{n("x"), var("a")}},
       forall({plain("a")}, {}, app(app(var("a"), var("fa")), var("x"))),
       forall({plain("ffa")}, {}, app(app(var("ffa"), var("fa")), var("a")))},
      {"a new name bound by an earlier binder is skipped",
       {{n("x"), var("a")}},
       forall({plain("fa"), plain("a")}, {}, app(app(var("a"), var("fa")), var("x"))),
       forall({plain("fa"), plain("ffa")}, {}, app(app(var("ffa"), var("fa")), var("a")))},
      // And where it would not, the result is the plain walk's.
      {"a shadowing binder is kept when the name brought in is not used",
       {{n("a"), con("Int")}, {n("y"), var("a")}},
       forall({plain("a")}, {}, var("a")),
       forall({plain("a")}, {}, var("a"))},
      {"a new name that is substituted away is free to use",
       {{n("x"), var("a")}, {n("fa"), con("Int")}},
       forall({plain("a")}, {}, app(app(var("fa"), var("a")), var("x"))),
       forall({plain("fa")}, {}, app(app(con("Int"), var("fa")), var("a")))},
      {"a new name the later binders bind is left to them",
       {{n("x"), var("a")}},
       forall({plain("a"), plain("fa")}, {}, app(app(var("fa"), var("a")), var("x"))),
       forall({plain("fa"), plain("ffa")}, {}, app(app(var("ffa"), var("fa")), var("a")))},
  };
  for (const Case& c : cases) EXPECT_EQ(substitute(c.substitution, c.type), c.expected) << c.what;
}

TEST(Substitution, ConstructorVariablesShadowWithoutRenaming) {
  const Substitution s{{n("a"), con("Int")}, {n("b"), var("a")}, {n("k"), star()}, {n("c"), con("Bool")}};
  D::ConstructorInfo expected = sampleConstructor();
  expected.constructorVars = {B::kindedTVInvis(n("a"), star())};
  expected.constructorContext = {app(con("Show"), con("Bool")), app(con("Eq"), var("a"))};
  expected.constructorFields = {var("a"), app(var("d"), var("a"))};
  EXPECT_EQ(D::applySubstitution(s, sampleConstructor()), expected);
  EXPECT_EQ(D::applySubstitution(s, std::vector{sampleConstructor()}), std::vector{expected});
}

TEST(Substitution, Combine) {
  const Substitution first{{n("a"), var("b")}};
  const Substitution second{{n("b"), con("T")}, {n("a"), con("U")}};
  EXPECT_EQ(D::combineSubstitutions(first, second), (Substitution{{n("a"), con("T")}, {n("b"), con("T")}}));
  EXPECT_EQ(D::combineSubstitutions({}, second), second);
  EXPECT_EQ(D::combineSubstitutions(first, {}), first);
}

TEST(Substitution, FreshenAsksForNamesInAscendingOrder) {
  th::InMemoryQuasi module({});
  th::RecordingQuasi recording(module);
  // b comes first in the type, a first in name order.
  const Type type = forall({plain("c")}, {}, app(app(var("b"), var("c")), var("a")));
  const Type fresh = D::freshenFreeVariables(type).run(recording);
  EXPECT_EQ(recording.calls(), (std::vector<th::RecordingQuasi::Call>{{"qNewName", "a"}, {"qNewName", "b"}}));
  EXPECT_EQ(fresh, forall({plain("c")}, {}, app(app(th::VarT{th::mkNameU("b", 2)}, var("c")), th::VarT{th::mkNameU("a", 1)})));

  recording.clear();
  const Type closed = forall({plain("c")}, {}, var("c"));
  EXPECT_TRUE(D::freshenFreeVariables(closed).run(recording).sameNode(closed));
  EXPECT_TRUE(recording.calls().empty());
}

// ---------------------------------------------------------------------------------------------
// Properties

const std::vector<std::string> variableNames = {"a", "b", "fa", "ffa", "x", "k"};

Type genForall(int depth, bool withForalls);

// A random type over a few variable names (some of them the names renaming produces).
Type genType(int depth, bool withForalls) {
  const int forms = depth <= 0 ? 2 : (withForalls ? 8 : 6);
  switch (*rc::gen::inRange(0, forms)) {
    case 0:
      return var(*rc::gen::elementOf(variableNames));
    case 1:
      return con(*rc::gen::element<std::string>("Int", "Maybe"));
    case 2:
      return app(genType(depth - 1, withForalls), genType(depth - 1, withForalls));
    case 3:
      return sig(genType(depth - 1, withForalls), genType(depth - 1, withForalls));
    case 4:
      return th::InfixT{genType(depth - 1, withForalls), n("a"), genType(depth - 1, withForalls)};
    case 5:
      return th::ParensT{genType(depth - 1, withForalls)};
    default:
      return genForall(depth, withForalls);
  }
}

Type genForall(int depth, bool withForalls) {
  std::vector<std::string> binderNames;
  const int count = *rc::gen::inRange(1, 3);
  for (int i = 0; i < count; ++i) binderNames.push_back(*rc::gen::elementOf(variableNames));
  // Free variables count every name a forall binds as bound in all its binders' kinds, though
  // a kind stands outside its own binder and the later ones; so no kind mentions them.
  std::vector<th::TyVarBndr<th::Specificity>> binders;
  for (const std::string& name : binderNames) {
    const Type kind = genType(0, false);
    const auto* kindVar = kind.get_if<th::VarT>();
    const bool bound = kindVar != nullptr && std::count(binderNames.begin(), binderNames.end(), th::nameBase(kindVar->name)) > 0;
    binders.push_back(*rc::gen::arbitrary<bool>() ? plain(name) : kinded(name, bound ? star() : kind));
  }
  th::Cxt context;
  if (*rc::gen::arbitrary<bool>()) context.push_back(app(con("C"), genType(depth - 1, withForalls)));
  return forall(std::move(binders), std::move(context), genType(depth - 1, withForalls));
}

Substitution genSubstitution(int depth, bool withForalls) {
  Substitution s;
  const int size = *rc::gen::inRange(0, 4);
  for (int i = 0; i < size; ++i) s.insert_or_assign(n(*rc::gen::elementOf(variableNames)), genType(depth, withForalls));
  return s;
}

// Replaces every variable the map has, everywhere: substitution where nothing binds.
Type naiveSubstitute(const Substitution& s, const Type& type) {
  return std::visit(th::Overloaded{
                        [&](const th::VarT& v) -> Type { return s.contains(v.name) ? s.at(v.name) : type; },
                        [&](const th::AppT& a) -> Type {
                          return app(naiveSubstitute(s, a.function), naiveSubstitute(s, a.argument));
                        },
                        [&](const th::SigT& a) -> Type { return sig(naiveSubstitute(s, a.type), naiveSubstitute(s, a.kind)); },
                        [&](const th::InfixT& a) -> Type {
                          return th::InfixT{naiveSubstitute(s, a.left), a.op, naiveSubstitute(s, a.right)};
                        },
                        [&](const th::ParensT& a) -> Type { return th::ParensT{naiveSubstitute(s, a.type)}; },
                        [&](const auto&) { return type; },
                    },
                    type.variant());
}

RC_GTEST_PROP(SubstitutionLaws, AgreesWithReplacementWithoutForalls, ()) {
  const Type type = genType(4, false);
  const Substitution s = genSubstitution(2, false);
  RC_ASSERT(substitute(s, type) == naiveSubstitute(s, type));
}

RC_GTEST_PROP(SubstitutionLaws, EmptySubstitutionGivesTheSameNode, ()) {
  const Type type = genType(4, true);
  RC_ASSERT(substitute({}, type).sameNode(type));
}

// The variables free in a type, each binder's kind taken outside its own scope and the later
// binders' (free-variable lists count every name a forall binds as bound in all its kinds).
std::set<Name> scopedFree(const Type& type);

template <class Flag>
std::set<Name> scopedFreeUnder(const std::vector<th::TyVarBndr<Flag>>& binders, const th::Cxt& context, const Type& body) {
  std::set<Name> free = scopedFree(body);
  for (const Type& predicate : context) free.merge(scopedFree(predicate));
  for (auto binder = binders.rbegin(); binder != binders.rend(); ++binder) {
    free.erase(B::tvName(*binder));
    free.merge(scopedFree(B::tvKind(*binder)));
  }
  return free;
}

std::set<Name> scopedFree(const Type& type) {
  const auto both = [](const Type& a, const Type& b) {
    std::set<Name> free = scopedFree(a);
    free.merge(scopedFree(b));
    return free;
  };
  return std::visit(th::Overloaded{
                        [](const th::VarT& v) { return std::set<Name>{v.name}; },
                        [&](const th::AppT& a) { return both(a.function, a.argument); },
                        [&](const th::SigT& a) { return both(a.type, a.kind); },
                        [&](const th::InfixT& a) { return both(a.left, a.right); },
                        [](const th::ParensT& a) { return scopedFree(a.type); },
                        [](const th::ForallT& a) { return scopedFreeUnder(a.binders, a.context, a.body); },
                        [](const auto&) { return std::set<Name>(); },
                    },
                    type.variant());
}

RC_GTEST_PROP(SubstitutionLaws, CapturesNothing, ()) {
  // Small images and foralls at the top make captures likely.
  const Type type = *rc::gen::arbitrary<bool>() ? genType(4, true) : genForall(3, true);
  const Substitution s = genSubstitution(*rc::gen::inRange(0, 3), true);
  const Type result = substitute(s, type);
  // What a free variable is replaced by stays free, and nothing else becomes free.
  std::set<Name> expected;
  for (const Name& name : scopedFree(type)) expected.merge(s.contains(name) ? scopedFree(s.at(name)) : std::set<Name>{name});
  RC_ASSERT(scopedFree(result) == expected);
}

// The binder step with every set worked out afresh where it is used, as the renaming rules
// read: the model the substitution must agree with, name for name.
std::set<Name> freeSet(const Type& type) {
  const std::vector<Name> free = fv(type);
  return {free.begin(), free.end()};
}

Type modelSubstitute(const Substitution& s, const Type& type);

std::set<Name> modelRange(const Substitution& s) {
  std::set<Name> range;
  for (const auto& [name, image] : s) range.merge(freeSet(image));
  return range;
}

std::set<Name> modelScope(const th::ForallT& forall, std::size_t binder) {
  std::set<Name> free = freeSet(forall.body);
  for (const Type& predicate : forall.context) free.merge(freeSet(predicate));
  for (std::size_t later = forall.binders.size(); later-- > binder + 1;) {
    free.erase(B::tvName(forall.binders[later]));
    free.merge(freeSet(B::tvKind(forall.binders[later])));
  }
  return free;
}

Name modelRenamed(const Name& name, const Substitution& s, const std::set<Name>& scope) {
  const std::set<Name> range = modelRange(s);
  Name candidate = name;
  do {
    candidate = th::mkName("f" + th::nameBase(candidate));
  } while (range.contains(candidate) || (scope.contains(candidate) && !s.contains(candidate)));
  return candidate;
}

Type modelSubstituteForall(Substitution s, const th::ForallT& forall) {
  std::vector<th::TyVarBndr<th::Specificity>> binders;
  for (std::size_t i = 0; i < forall.binders.size(); ++i) {
    const Name name = B::tvName(forall.binders[i]);
    auto binder = B::mapTVKind([&](const Type& kind) { return modelSubstitute(s, kind); }, forall.binders[i]);
    std::optional<Name> renamed;
    if (s.contains(name)) {
      s.erase(name);
      bool capturing = false;
      for (const Name& free : modelScope(forall, i)) {
        capturing = capturing || (free != name && s.contains(free) && freeSet(s.at(free)).contains(name));
      }
      if (capturing) renamed = modelRenamed(name, s, modelScope(forall, i));
    } else if (!s.empty() && modelRange(s).contains(name)) {
      renamed = modelRenamed(name, s, modelScope(forall, i));
    }
    if (renamed) {
      binder = B::mapTVName([&](const Name&) { return *renamed; }, binder);
      s.insert_or_assign(name, th::VarT{*renamed});
    }
    binders.push_back(binder);
  }
  th::Cxt context;
  for (const Type& predicate : forall.context) context.push_back(modelSubstitute(s, predicate));
  return th::ForallT{std::move(binders), std::move(context), modelSubstitute(s, forall.body)};
}

Type modelSubstitute(const Substitution& s, const Type& type) {
  return std::visit(th::Overloaded{
                        [&](const th::ForallT& a) -> Type { return modelSubstituteForall(s, a); },
                        [&](const th::AppT& a) -> Type { return app(modelSubstitute(s, a.function), modelSubstitute(s, a.argument)); },
                        [&](const th::SigT& a) -> Type { return sig(modelSubstitute(s, a.type), modelSubstitute(s, a.kind)); },
                        [&](const th::InfixT& a) -> Type {
                          return th::InfixT{modelSubstitute(s, a.left), a.op, modelSubstitute(s, a.right)};
                        },
                        [&](const th::ParensT& a) -> Type { return th::ParensT{modelSubstitute(s, a.type)}; },
                        [&](const auto&) { return naiveSubstitute(s, type); },
                    },
                    type.variant());
}

// A forall of up to eight binders over the few names, kinds and substitution images mentioning
// them, so that binders are mapped, captured, renamed past each other and past names in scope.
RC_GTEST_PROP(SubstitutionLaws, AgreesWithTheBinderStepWorkedOutAfresh, ()) {
  std::vector<th::TyVarBndr<th::Specificity>> binders;
  const int count = *rc::gen::inRange(1, 9);
  for (int i = 0; i < count; ++i) {
    const std::string name = *rc::gen::elementOf(variableNames);
    binders.push_back(*rc::gen::arbitrary<bool>() ? plain(name) : kinded(name, genType(1, false)));
  }
  th::Cxt context;
  if (*rc::gen::arbitrary<bool>()) context.push_back(app(con("C"), genType(2, false)));
  const Type type = forall(std::move(binders), std::move(context), genType(3, true));
  Substitution s;
  const int entries = *rc::gen::inRange(1, 6);
  for (int i = 0; i < entries; ++i) s.insert_or_assign(n(*rc::gen::elementOf(variableNames)), genType(*rc::gen::inRange(0, 3), true));
  RC_ASSERT(substitute(s, type) == modelSubstitute(s, type));
}

// ---------------------------------------------------------------------------------------------
// Well-scoped order

TEST(WellScoped, KindVariablesComeFirst) {
  using th::TyVarBndr;
  const auto p = [](const char* name) { return B::plainTVInvis(n(name)); };
  const auto k = [](const char* name, Type kind) { return B::kindedTVInvis(n(name), std::move(kind)); };
  struct Case {
    std::vector<Type> types;
    std::vector<TyVarBndr<Unit>> expected;
  };
  const std::vector<Case> cases = {
      {{sig(var("a"), var("k"))}, {p("k"), k("a", var("k"))}},
      {{app(var("b"), var("a"))}, {p("b"), p("a")}},
      {{arrow(sig(var("a"), var("k")), sig(var("b"), var("j")))}, {p("k"), k("a", var("k")), p("j"), k("b", var("j"))}},
      // The first signature of a variable counts.
      {{sig(var("a"), var("k1")), sig(var("a"), var("k2"))}, {p("k1"), k("a", var("k1")), p("k2")}},
      {{app(sig(var("a"), var("k1")), app(sig(var("a"), var("k2")), sig(var("b"), var("j"))))},
       {p("k1"), k("a", var("k1")), p("k2"), p("j"), k("b", var("j"))}},
      // A variable's entry replaces one found inside its own kind.
      {{sig(var("a"), sig(var("a"), var("j")))}, {p("j"), k("a", sig(var("a"), var("j")))}},
      // A kind variable needed by two variables lands before the first of them.
      {{app(app(var("b"), sig(var("a"), var("k"))), sig(var("c"), app(var("k"), var("j"))))},
       {p("b"), p("k"), k("a", var("k")), p("j"), k("c", app(var("k"), var("j")))}},
      // A variable moves forward alone: j, placed before k was met, stays after it.
      {{var("b"), var("j"), sig(var("b"), var("k")), sig(var("k"), var("j"))},
       {k("k", var("j")), k("b", var("k")), p("j")}},
      // Variables bound inside are not listed, and their signatures are forgotten.
      {{forall({plain("a")}, {}, arrow(sig(var("a"), var("k")), var("b")))}, {p("k"), p("b")}},
      {{th::ForallVisT{{B::plainTVInvis(n("a"))}, sig(var("a"), var("k"))}}, {p("k")}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(D::freeVariablesWellScoped(c.types), c.expected);
}

// A type whose kind signatures give a, b and c kinds over k and j, and k and j the star kind.
// (The order moves a variable forward past the variables that need it, but not the variables it
// needs in turn: with kinds of kinds, one placed before it may stay after it.)
Type genRankedType(int depth) {
  const auto kindOf = [](const std::string& name) -> Type {
    if (name == "j" || name == "k") return star();
    return *rc::gen::arbitrary<bool>() ? var("k") : app(var("k"), var("j"));
  };
  const std::string name = *rc::gen::element<std::string>("a", "b", "c", "k", "j");
  switch (depth <= 0 ? 0 : *rc::gen::inRange(0, 4)) {
    case 0:
      return var(name);
    case 1:
      return sig(var(name), kindOf(name));
    case 2:
      return app(genRankedType(depth - 1), genRankedType(depth - 1));
    default:
      // Only variables that no kind mentions are bound: a signature inside a forall that
      // mentions the forall's own variable keeps its place in the map, and the order cannot
      // account for a variable it does not list.
      return forall({plain(*rc::gen::element<std::string>("a", "b", "c"))}, {}, genRankedType(depth - 1));
  }
}

RC_GTEST_PROP(WellScopedLaws, EveryVariableComesAfterThoseOfItsKind, ()) {
  std::vector<Type> types;
  const int count = *rc::gen::inRange(1, 3);
  for (int i = 0; i < count; ++i) types.push_back(genRankedType(4));
  const auto binders = D::freeVariablesWellScoped(types);
  std::vector<Name> order;
  for (const auto& binder : binders) order.push_back(B::tvName(binder));
  const std::vector<Name> free = D::freeVariables(types);
  RC_ASSERT(std::is_permutation(order.begin(), order.end(), free.begin(), free.end()));
  for (std::size_t i = 0; i < binders.size(); ++i) {
    for (const Name& kindVariable : fv(B::tvKind(binders[i]))) {
      const auto at = std::find(order.begin(), order.end(), kindVariable);
      if (at != order.end()) RC_ASSERT(at < order.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// The insertion the order is specified by: the names placed so far are held last first, each
// beside the variables of its own kind and of the kinds of every name before it; a new name
// goes past those whose set holds it.
std::vector<Name> modelScopedSort(const std::vector<Name>& names, const std::map<Name, Type>& kinds) {
  std::vector<Name> placed;
  std::vector<std::set<Name>> needed;
  for (const Name& name : names) {
    const std::set<Name> ownKind = kinds.contains(name) ? freeSet(kinds.at(name)) : std::set<Name>();
    std::size_t position = 0;
    for (; position < placed.size() && needed[position].contains(name); ++position) {
      needed[position].insert(ownKind.begin(), ownKind.end());
    }
    std::set<Name> here = ownKind;
    if (position < placed.size()) here.insert(needed[position].begin(), needed[position].end());
    placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(position), name);
    needed.insert(needed.begin() + static_cast<std::ptrdiff_t>(position), here);
  }
  return {placed.rbegin(), placed.rend()};
}

// Whether the binders come in the model's order, given the kinds they carry.
bool agreesWithTheModel(const std::vector<Type>& types) {
  std::vector<Name> order;
  std::map<Name, Type> kinds;
  for (const auto& binder : D::freeVariablesWellScoped(types)) {
    order.push_back(B::tvName(binder));
    if (const auto* kinded = std::get_if<th::KindedTV<Unit>>(&binder)) kinds.emplace(kinded->name, kinded->kind);
  }
  return order == modelScopedSort(D::freeVariables(types), kinds);
}

const std::vector<std::string> signedNames = {"a", "b", "c", "j", "k", "l"};

// A type whose variables have kinds over each other, kinds of kinds among them.
Type genSignedType(int depth) {
  switch (depth <= 0 ? 0 : *rc::gen::inRange(0, 5)) {
    case 0:
      return var(*rc::gen::elementOf(signedNames));
    case 1:
    case 2:
      return sig(var(*rc::gen::elementOf(signedNames)), genSignedType(depth - 1));
    case 3:
      return app(genSignedType(depth - 1), genSignedType(depth - 1));
    default:
      return forall({plain(*rc::gen::elementOf(signedNames))}, {}, genSignedType(depth - 1));
  }
}

RC_GTEST_PROP(WellScopedLaws, AgreesWithTheSpecifiedInsertion, ()) {
  std::vector<Type> types;
  const int count = *rc::gen::inRange(1, 4);
  for (int i = 0; i < count; ++i) types.push_back(genSignedType(4));
  RC_ASSERT(agreesWithTheModel(types));
}

TEST(WellScoped, LongListsAgreeWithTheSpecifiedInsertion) {
  // Three hundred kind variables placed one after another just before the variable that needs
  // them all.
  Type kind = star();
  std::vector<th::TyVarBndr<Unit>> expected;
  for (int i = 300; i-- > 0;) kind = arrow(var("k" + std::to_string(i)), kind);
  for (int i = 0; i < 300; ++i) expected.push_back(B::plainTVInvis(n("k" + std::to_string(i))));
  expected.push_back(B::kindedTVInvis(n("a"), kind));
  EXPECT_EQ(D::freeVariablesWellScoped({sig(var("a"), kind)}), expected);

  // A thousand signatures over three hundred names, each kind mentioning two of them.
  std::vector<Type> types;
  unsigned state = 1;
  const auto someName = [&state] {
    state = state * 1103515245U + 12345U;
    return "v" + std::to_string((state >> 8) % 300);
  };
  for (int i = 0; i < 1000; ++i) {
    const std::string name = someName();
    types.push_back(sig(var(name), arrow(var(someName()), var(someName()))));
  }
  EXPECT_TRUE(agreesWithTheModel(types));
}

TEST(WellScoped, Quantify) {
  const Type closed = forall({plain("a")}, {}, var("a"));
  EXPECT_TRUE(D::quantifyType(closed).sameNode(closed));
  EXPECT_EQ(D::quantifyType(arrow(var("a"), var("b"))), forall({plain("a"), plain("b")}, {}, arrow(var("a"), var("b"))));
  const Type nested = forall({kinded("x", var("k"))}, {app(con("C"), var("x"))}, arrow(var("x"), var("y")));
  EXPECT_EQ(D::quantifyType(nested), forall({plain("k"), plain("y"), kinded("x", var("k"))}, {app(con("C"), var("x"))},
                                            arrow(var("x"), var("y"))));
}

// ---------------------------------------------------------------------------------------------
// Growth: the work a walk does on an input and on one eight times as large. Linear work grows
// about eightfold, quadratic work about 64-fold; the bounds lie between, well clear of both.

long allocationsOf(const std::function<void()>& work) {
  const long before = allocationCount.load();
  work();
  return allocationCount.load() - before;
}

// The least CPU time the calling thread spends on the work, over three runs.
double leastSecondsOf(const std::function<void()>& work) {
  double least = 0;
  for (int run = 0; run < 3; ++run) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    const double seconds = static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
    if (run == 0 || seconds < least) least = seconds;
  }
  return least;
}

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

TEST(Growth, WellScopedOrderOfManyVariables) {
  // a0 :: k0, a1 :: k1, …: each kind variable goes just before its variable.
  const auto kinded = [](int count) {
    std::vector<Type> types;
    for (int i = 0; i < count; ++i) types.push_back(sig(var(numbered("a", i)), var(numbered("k", i))));
    return types;
  };
  const auto allocations = [&](int count) {
    const std::vector<Type> types = kinded(count);
    const Type quantified = std::accumulate(types.begin(), types.end(), con("T"), [](Type f, const Type& x) { return app(std::move(f), x); });
    return allocationsOf([&] {
      EXPECT_EQ(D::freeVariablesWellScoped(types).size(), 2 * static_cast<std::size_t>(count));
      EXPECT_EQ(std::get<th::ForallT>(D::quantifyType(quantified).variant()).binders.size(), 2 * static_cast<std::size_t>(count));
    });
  };
  EXPECT_LT(allocations(4000), 16 * allocations(500));

  // a0, a1, …: nothing moves, and the order allocates alike whatever its cost, so it is timed,
  // relative to the free variables of the same types (a linear part of it, whose memory and cache
  // effects it shares): that ratio stays put for linear work and grows eightfold for quadratic.
  const auto relativeTime = [](int count) {
    std::vector<Type> types;
    for (int i = 0; i < count; ++i) types.push_back(var(numbered("a", i)));
    const double order = leastSecondsOf([&] { EXPECT_EQ(D::freeVariablesWellScoped(types).size(), static_cast<std::size_t>(count)); });
    return order / leastSecondsOf([&] { EXPECT_EQ(D::freeVariables(types).size(), static_cast<std::size_t>(count)); });
  };
  EXPECT_LT(relativeTime(80000), 4 * relativeTime(10000));
}

TEST(Growth, SubstitutionUnderManyBinders) {
  // forall a0 … an. a0 -> x0 -> … -> an -> xn -> y, every binder renamed: either each is
  // captured by the image of y, or each is mapped (to Int) and its x brings its name in.
  const auto allocations = [](int count, bool shadowing) {
    std::vector<th::TyVarBndr<th::Specificity>> binders;
    Type body = var("y");
    Type everyBinder = con("T");
    Substitution s;
    for (int i = count; i-- > 0;) {
      binders.push_back(plain(numbered("a", i)));
      body = arrow(var(numbered("a", i)), arrow(var(numbered("x", i)), std::move(body)));
      everyBinder = app(std::move(everyBinder), var(numbered("a", i)));
      if (shadowing) {
        s.emplace(n(numbered("a", i)), con("Int"));
        s.emplace(n(numbered("x", i)), var(numbered("a", i)));
      }
    }
    std::reverse(binders.begin(), binders.end());
    if (!shadowing) s.emplace(n("y"), everyBinder);
    const Type type = forall(std::move(binders), {}, body);
    return allocationsOf([&] {
      const Type result = substitute(s, type);
      EXPECT_EQ(B::tvName(std::get<th::ForallT>(result.variant()).binders.back()), n(numbered("fa", count - 1)));
    });
  };
  EXPECT_LT(allocations(2000, false), 16 * allocations(250, false));
  EXPECT_LT(allocations(2000, true), 16 * allocations(250, true));
}

// ---------------------------------------------------------------------------------------------
// Deep types: each walk on a type nested `deepNesting` levels, on a small stack (see Support.hpp)

// `forall x. x -> forall x. x -> … -> inner`, with `depth` foralls.
Type deepForalls(int depth, Type inner) {
  for (int i = 0; i < depth; ++i) inner = forall({plain("x")}, {}, arrow(var("x"), std::move(inner)));
  return inner;
}

TEST(FreeVariables, DeepTypes) {
  withSmallStack([] {
    struct Case {
      Type type;
      std::vector<Name> expected;
    };
    const std::vector<Case> cases = {
        {deepArrows(deepNesting, var("a"), var("b")), names({"a", "b"})},
        {deepApplications(deepNesting, var("f"), var("x")), names({"f", "x"})},
        {deepNest(deepNesting, con("Maybe"), sig(var("a"), var("k"))), names({"a", "k"})},
        {deepForalls(deepNesting, var("a")), names({"a"})},
    };
    for (const Case& c : cases) {
      std::vector<Name> free;
      withSmallStack([&] { free = fv(c.type); });
      EXPECT_EQ(free, c.expected);
    }
  });
}

TEST(Substitution, DeepTypes) {
  withSmallStack([] {
    const Substitution aIsInt{{n("a"), con("Int")}};
    struct Case {
      Type type;
      Type expected;
    };
    const std::vector<Case> cases = {
        {deepArrows(deepNesting, var("a"), var("b")), deepArrows(deepNesting, con("Int"), var("b"))},
        {deepApplications(deepNesting, var("f"), var("a")), deepApplications(deepNesting, var("f"), con("Int"))},
        {deepNest(deepNesting, con("Maybe"), var("a")), deepNest(deepNesting, con("Maybe"), con("Int"))},
        {deepForalls(deepNesting, var("a")), deepForalls(deepNesting, con("Int"))},
    };
    for (const Case& c : cases) {
      std::optional<Type> result;
      withSmallStack([&] { result = substitute(aIsInt, c.type); });
      EXPECT_TRUE(*result == c.expected);  // (a failure would print both types in full)
    }

    // Freshening: the free variables, then the substitution.
    th::InMemoryQuasi module({});
    const th::Q<Type> freshen = D::freshenFreeVariables(deepArrows(deepNesting, var("b"), var("a")));
    std::optional<Type> fresh;
    withSmallStack([&] { fresh = freshen.run(module); });
    EXPECT_TRUE(*fresh == deepArrows(deepNesting, th::VarT{th::mkNameU("b", 2)}, th::VarT{th::mkNameU("a", 1)}));
  });
}

TEST(WellScoped, DeepTypes) {
  withSmallStack([] {
    const auto p = [](const char* name) { return B::plainTVInvis(n(name)); };
    const auto k = [](const char* name, Type kind) { return B::kindedTVInvis(n(name), std::move(kind)); };
    const Type deepKind = deepArrows(deepNesting, var("j"), star());
    struct Case {
      Type type;
      std::vector<th::TyVarBndr<Unit>> expected;
    };
    const std::vector<Case> cases = {
        {deepArrows(deepNesting, sig(var("a"), var("k")), sig(var("b"), var("k"))),
         {p("k"), k("a", var("k")), k("b", var("k"))}},
        {deepApplications(deepNesting, var("f"), sig(var("a"), var("k"))), {p("f"), p("k"), k("a", var("k"))}},
        {deepNest(deepNesting, con("Maybe"), sig(var("a"), deepKind)), {p("j"), k("a", deepKind)}},
        {deepForalls(deepNesting, sig(var("a"), var("k"))), {p("k"), k("a", var("k"))}},
    };
    for (const Case& c : cases) {
      std::vector<th::TyVarBndr<Unit>> binders;
      withSmallStack([&] { binders = D::freeVariablesWellScoped({c.type}); });
      EXPECT_TRUE(binders == c.expected);
    }

    const Type type = deepArrows(deepNesting, sig(var("a"), var("k")), var("a"));
    std::optional<Type> quantified;
    withSmallStack([&] { quantified = D::quantifyType(type); });
    EXPECT_TRUE(*quantified == forall({plain("k"), kinded("a", var("k"))}, {}, type));
  });
}

}  // namespace substitution_test
}  // namespace declshape_test
