// The field-type walk, observed through a record whose results describe the handlers called.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Support.hpp"
#include "testing/SmallStack.hpp"

namespace duomorph_test {
namespace field_walk_test {

using I::FFoldType;
using I::TupleSort;
using I::VarFunctionMap;

// An empty list gives "[]", and "a" with "b" gives "[a, b]". The separator depends on the text so
// far being non-empty, which works because the parts passed in are never empty strings at the
// front.
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return "[" + text + "]";
}

// Each slot names itself and its arguments: "var a", "fun (triv) (var a)", "ty_app [(a, var a)]".
FFoldType<std::string> describing() {
  return {
      .ft_triv = "triv",
      .ft_var = [](const Name& v) { return "var " + th::nameBase(v); },
      .ft_co_var = [](const Name& v) { return "co_var " + th::nameBase(v); },
      .ft_fun = [](std::string a, std::string b) { return "fun (" + a + ") (" + b + ")"; },
      .ft_tup =
          [](TupleSort sort, std::vector<std::string> components) {
            // The arity comes from the sort, not from the number of components, so a triple
            // applied to one type shows as 3 with a single entry.
            const bool boxed = std::holds_alternative<I::Boxed>(sort);
            const platform::Int arity = boxed ? std::get<I::Boxed>(sort).arity : std::get<I::Unboxed>(sort).arity;
            return std::string(boxed ? "tup Boxed " : "tup Unboxed ") + std::to_string(arity) + " " +
                   joined(components);
          },
      .ft_ty_app =
          [](std::vector<std::pair<Type, std::string>> arguments) {
            std::vector<std::string> parts;
            for (const auto& [type, result] : arguments) parts.push_back("(" + th::pprint(type) + ", " + result + ")");
            return "ty_app " + joined(parts);
          },
      .ft_bad_app = "bad_app",
      .ft_forall =
          [](const std::vector<th::TyVarBndr<th::Specificity>>& bound, std::string body) {
            std::vector<std::string> names;
            for (const auto& b : bound) names.push_back(th::nameBase(D::TyVarBndr::tvName(b)));
            return "forall " + joined(names) + " (" + body + ")";
          },
  };
}

// The keys are the type variables the walk looks for; the handlers in these tests are given the
// variable, so f and g do not show in the results.
const VarFunctionMap abToFg{{n("a"), n("f")}, {n("b"), n("g")}};

// Even with no declarations passed in, the module knows the types used below, such as Maybe, Id
// and Open.
std::string walked(const Type& type) {
  th::InMemoryQuasi module = moduleWith({});
  return I::walkFieldType(abToFg, describing(), type).run(module);
}

th::TyVarBndr<th::Specificity> specified(const char* name) {
  return th::PlainTV<th::Specificity>{n(name), th::SpecifiedSpec};
}
// The context between the bound variables and the body is left empty, so only the binding can
// affect the result.
Type forall(std::vector<th::TyVarBndr<th::Specificity>> bound, Type body) {
  return th::ForallT{std::move(bound), {}, std::move(body)};
}

// A type that mentions neither a nor b is trivial whatever its shape. Elsewhere the position
// counts: T3 Int a b is accepted because only its last two arguments mention variables, while T3 a
// Int b is a bad application because an earlier one does. A type family such as Open is refused
// even when the variable comes last, and a variable in a kind signature is refused too.
TEST(FieldWalk, ClassifiesEveryKindOfNode) {
  struct Case {
    const char* what;
    Type type;
    std::string result;
  };
  const Type a = var("a");
  const Type b = var("b");
  const Type i = con("Int");
  // Going left of an arrow flips the variance: a -> Int reports co_var a, and (a -> Int) -> Int
  // flips twice and is back at var a. Either b Int lists both arguments, the Int as trivial. A
  // forall that binds one of the two variables hides both, so even the free b in Either a b counts
  // as trivial there.
  const std::vector<Case> cases = {
      {"Int", i, "triv"},
      {"a", a, "var a"},
      {"[a]", listOf(a), "ty_app [(a, var a)]"},
      {"Either a b", app(con("Either"), a, b), "ty_app [(a, var a), (b, var b)]"},
      {"Either b Int", app(con("Either"), b, i), "ty_app [(b, var b), (Int, triv)]"},
      {"T3 Int a b", app(app(con("T3"), i), a, b), "ty_app [(a, var a), (b, var b)]"},
      {"T3 a Int b", app(app(con("T3"), a), i, b), "bad_app"},
      {"f a", app(var("f"), a), "ty_app [(a, var a)]"},
      {"a b", app(a, b), "bad_app"},
      {"a Int", app(a, i), "triv"},
      {"(a, Int, b)", tuple({a, i, b}), "tup Boxed 3 [var a, triv, var b]"},
      {"(# a, b #)", app(th::UnboxedTupleT{2}, a, b), "tup Unboxed 2 [var a, var b]"},
      {"a partly applied tuple", app(th::TupleT{3}, a), "tup Boxed 3 [var a]"},
      {"Int -> a", arrow(i, a), "fun (triv) (var a)"},
      {"a -> Int", arrow(a, i), "fun (co_var a) (triv)"},
      {"(a -> Int) -> Int", arrow(arrow(a, i), i), "fun (fun (var a) (triv)) (triv)"},
      {"Maybe a -> Int", arrow(maybeOf(a), i), "fun (ty_app [(a, co_var a)]) (triv)"},
      {"Int -> Int", arrow(i, i), "triv"},
      {"Maybe (a, b)", maybeOf(tuple({a, b})), "ty_app [((a, b), tup Boxed 2 [var a, var b])]"},
      {"[Maybe a]", listOf(maybeOf(a)), "ty_app [(Maybe a, ty_app [(a, var a)])]"},
      {"forall c. c -> a", forall({specified("c")}, arrow(var("c"), a)), "forall [c] (fun (triv) (var a))"},
      {"forall a. Maybe a", forall({specified("a")}, maybeOf(a)), "triv"},
      {"forall a. Either a b: a rebinding hides b too", forall({specified("a")}, app(con("Either"), a, b)), "triv"},
      {"forall c. Int", forall({specified("c")}, i), "triv"},
      {"Open a", app(con("Open"), a), "bad_app"},
      {"Closed a", app(con("Closed"), a), "bad_app"},
      {"Maybe (Open Int) mentions nothing", maybeOf(app(con("Open"), i)), "triv"},
      {"a :: *", sig(a, star()), "var a"},
      {"a :: k", sig(a, var("k")), "var a"},
      {"Int :: b: the kind mentions b", sig(i, b), "bad_app"},
      {"a :: b", sig(a, b), "bad_app"},
      {"Maybe (a :: *)", maybeOf(sig(a, star())), "ty_app [(a :: *, var a)]"},
      {"(Maybe :: * -> *) a: a signature on the head", app(sig(con("Maybe"), arrow(star(), star())), a),
       "ty_app [(a, var a)]"},
      {"a synonym expanding to a variable", app(con("Id"), b), "var b"},
      {"a synonym expanding to an application", app(con("Flip"), a, i), "ty_app [(Int, triv), (a, var a)]"},
      {"a bare arrow applied to one type", app(th::ArrowT{}, a), "ty_app [(a, var a)]"},
      {"a promoted constructor", th::PromotedT{n("Z")}, "triv"},
  };
  // The label is printed on a mismatch; without it, a failure in this long table would not say
  // which row it came from.
  for (const Case& c : cases) EXPECT_EQ(walked(c.type), c.result) << c.what;
}

TEST(FieldWalk, ConstructorFieldsResolveAllSynonymsFirstThenWalkEachField) {
  th::InMemoryQuasi module = moduleWith({});
  th::RecordingQuasi recording(module);
  D::ConstructorInfo constructor{
      n("K"), {}, {}, {app(con("Id"), var("a")), maybeOf(var("b"))}, {}, D::NormalConstructor{}};
  const std::vector<std::string> results = I::walkConstructorFields(abToFg, describing(), constructor).run(recording);
  // Results follow the order of the fields. Id a appears as var a, so the walk saw the resolved
  // type and not the synonym.
  EXPECT_EQ(results, (std::vector<std::string>{"var a", "ty_app [(b, var b)]"}));
  // Resolution of both fields (each head reified under `recover`), then per field resolution
  // again and the walk's own queries: `Maybe b` asks whether `Maybe` is a type family.
  const std::vector<th::RecordingQuasi::Call> expected = {
      {"qRecover", ""}, {"qReify", "Id"},    {"qRecover", ""},    {"qReify", "Maybe"},
      {"qRecover", ""}, {"qReify", "Maybe"}, {"qReify", "Maybe"},
  };
  // The first four calls resolve both fields before either is walked. In the second round Id is
  // already gone and the bare a asks nothing, so only Maybe returns: two calls to resolve it and
  // one for the type family question.
  EXPECT_EQ(recording.calls(), expected);
}

TEST(FieldWalk, TrivialFieldsMakeNoTypeFamilyQuery) {
  th::InMemoryQuasi module = moduleWith({});
  th::RecordingQuasi recording(module);
  // Resolution reifies each head under `recover`; the walk adds a bare `qReify` of the head only
  // for an application that mentions one of the variables.
  using Calls = std::vector<th::RecordingQuasi::Call>;
  // Both heads, Maybe and Int, are resolved, but with no variable inside, the walk stops at "triv"
  // without a query of its own.
  EXPECT_EQ(I::walkFieldType(abToFg, describing(), maybeOf(con("Int"))).run(recording), "triv");
  EXPECT_EQ(recording.calls(), (Calls{{"qRecover", ""}, {"qReify", "Maybe"}, {"qRecover", ""}, {"qReify", "Int"}}));
  recording.clear();
  EXPECT_EQ(I::walkFieldType(abToFg, describing(), maybeOf(var("a"))).run(recording), "ty_app [(a, var a)]");
  // The variable a has no head to look up, so the third call is the walk's own question about
  // Maybe.
  EXPECT_EQ(recording.calls(), (Calls{{"qRecover", ""}, {"qReify", "Maybe"}, {"qReify", "Maybe"}}));
}

// The argument a makes the walk ask about the head, which is where the failure arises. Only the
// first six characters, "fail: ", are compared, so the wording of the message is left open.
TEST(FieldWalk, FailuresOfReificationPassThrough) {
  th::InMemoryQuasi module = moduleWith({});
  // `Unknown` cannot be reified: resolution leaves it alone, the type-family question fails.
  EXPECT_EQ(outcomeOf(I::walkFieldType(abToFg, describing(), app(con("Unknown"), var("a"))), module).substr(0, 6),
            "fail: ");
}

TEST(FieldWalk, ANestingDeeperThanTheStackIsWalked) {
  // Each level goes through `withStackRoom`, so a walk 5000 levels deep runs on a thread of
  // 512 KiB. (Synonym resolution, which comes first in `walkFieldType`, recurses per level, so
  // the walk proper is run on its own here.)
  struct Walk {
    Type type = var("a");
    int result = 0;
  } walk;
  // The arrows nest to the right, Int -> (Int -> ... -> a), with 5000 of them above the single
  // variable at the bottom.
  for (int i = 0; i < 5000; ++i) walk.type = arrow(con("Int"), walk.type);
  // The walk's stack is 512 * 1024 = 524288 bytes. The type is built outside it and reached by
  // reference, and the result is written back through the same reference.
  testing_support::runOnStackOf(std::size_t{512} << 10, [&w = walk] {
    th::InMemoryQuasi module = moduleWith({});
    // The handlers count instead of describing: the variable gives 1 and each arrow adds 1 to the
    // result of its right side, ignoring the left.
    const FFoldType<int> depth{
        .ft_triv = 0,
        .ft_var = [](const Name&) { return 1; },
        .ft_co_var = [](const Name&) { return -1; },
        .ft_fun = [](int, int result) { return result + 1; },
        .ft_tup = [](TupleSort, const std::vector<int>&) { return 0; },
        .ft_ty_app = [](const std::vector<std::pair<Type, int>>&) { return 0; },
        .ft_bad_app = -1,
        .ft_forall = [](const auto&, int body) { return body; },
    };
    w.result = I::detail::FieldTypeWalk<int>(module, abToFg, depth).walk(false, w.type).first;
  });
  // 5000 arrows plus 1 for the variable; a level that was skipped or classified otherwise would
  // change the total.
  EXPECT_EQ(walk.result, 5001);
}

}  // namespace field_walk_test
}  // namespace duomorph_test
