// Reification entry points and the look-ups of one constructor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NormalizeSupport.hpp"
#include "platform/TH/InMemoryQuasi.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace declshape_test {
namespace reification_test {

using D::ConstructorInfo;
using D::DatatypeInfo;

const Type intT = con("Int");

// Context, explicit binders, kind signature and deriving clauses are all left empty, so the
// variables of an instance have to come from its head: for DK g that is g.
Dec dataInstance(Type head, std::vector<Con> constructors) {
  return th::DataInstD{{}, platform::Nothing, std::move(head), platform::Nothing, std::move(constructors), {}};
}

//   data Pair a b = Pair a b | Rec {first :: a, second :: b} | Rec2 {first :: a}
//   newtype Wrap a = Wrap {unwrap :: a}          data Box = MkBox Int
//   class C a where m :: a -> a                  type family TF a         type Syn = Int
//   data family DF a
//   data instance DF Int = DInt Int | DIntR {dfield :: Int}
//   newtype instance DF Bool = DBool Bool
//   data family DK (f :: * -> *)                 data instance DK g = MkDK (g Int)
//   f :: Pair Int Bool -> Int    g :: Int    h :: [Int] -> Int    k :: a -> Int    sel :: DF Char -> Int
// and, given directly: a primitive type Int#, a type variable tv, a pattern synonym P, and two
// data constructors whose parents do not hold them: Lost (of DF) and Odd (of the class C).
std::unique_ptr<th::InMemoryQuasi> sampleModule() {
  // Only the pattern synonym P below uses this type; the declaration of Pair spells out its own
  // parameters and fields.
  const Type pairAB = app(con("Pair"), var("a"), var("b"));
  // These declarations are the whole world a look-up can see. A constructor or field is found
  // through the declaration that holds it, so a new sample entry needs a name no other entry uses,
  // except where a type and its constructor share one, as Pair does.
  auto module = std::make_unique<th::InMemoryQuasi>(std::vector<Dec>{
      dataD("Pair", params({"a", "b"}),
            {normalC("Pair", {field(var("a")), field(var("b"))}),
             recC("Rec", {recordField("first", var("a")), recordField("second", var("b"))}),
             recC("Rec2", {recordField("first", var("a"))})}),
      th::NewtypeD{{}, n("Wrap"), params({"a"}), platform::Nothing, recC("Wrap", {recordField("unwrap", var("a"))}), {}},
      dataD("Box", {}, {normalC("MkBox", {field(intT)})}),
      th::ClassD{{}, n("C"), params({"a"}), {}, {th::SigD{n("m"), arrow(var("a"), var("a"))}}},
      th::OpenTypeFamilyD{th::TypeFamilyHead{n("TF"), params({"a"}), th::NoSig{}, platform::Nothing}},
      th::TySynD{n("Syn"), {}, intT},
      th::DataFamilyD{n("DF"), params({"a"}), platform::Nothing},
      dataInstance(app(con("DF"), intT), {normalC("DInt", {field(intT)}), recC("DIntR", {recordField("dfield", intT)})}),
      th::NewtypeInstD{{}, platform::Nothing, app(con("DF"), con("Bool")), platform::Nothing,
                       normalC("DBool", {field(con("Bool"))}), {}},
      th::DataFamilyD{n("DK"), {kindedParam("f", arrow(star(), star()))}, platform::Nothing},
      dataInstance(app(con("DK"), var("g")), {normalC("MkDK", {field(app(var("g"), intT))})}),
      th::SigD{n("f"), arrow(app(con("Pair"), intT, con("Bool")), intT)},
      th::SigD{n("g"), intT},
      th::SigD{n("h"), arrow(app(th::ListT{}, intT), intT)},
      th::SigD{n("k"), arrow(var("a"), intT)},
      th::SigD{n("sel"), arrow(app(con("DF"), con("Char")), intT)},
  });
  // The five entries from here on have no declaration in the list above, so their information is
  // handed to the module as it stands.
  module->addInfo(n("Int#"), th::PrimTyConI{n("Int#"), 0, true});
  module->addInfo(n("tv"), th::TyVarI{n("tv"), star()});
  module->addInfo(n("P"), th::PatSynI{n("P"), pairAB});
  // DF is named as the parent, but its instances hold only DInt, DIntR and DBool. A search through
  // them for Lost therefore ends empty.
  module->addInfo(n("Lost"), th::DataConI{n("Lost"), app(con("DF"), con("Char")), n("DF")});
  // The parent named here is a class, which has no constructors to search at all.
  module->addInfo(n("Odd"), th::DataConI{n("Odd"), intT, n("C")});
  return module;
}

// Builds a new module for each call, so names handed out during one look-up cannot shift those of
// another and two results can be compared directly.
DatatypeInfo reify(const std::string& name) {
  const auto module = sampleModule();
  return D::reifyDatatype(n(name)).run(*module);
}

// The text begins with "fail: " when the action itself fails and with "error: " when a program
// error is raised while it runs. The tests below rely on that difference.
std::string reifyOutcome(const std::string& name) {
  const auto module = sampleModule();
  return outcome(D::reifyDatatype(n(name)), *module);
}

// The name is looked up directly on the module, before the action exists, so a failure in the text
// comes from normalizing the information and not from finding it.
std::string normalizeInfoOutcome(const std::string& name) {
  const auto module = sampleModule();
  return outcome(D::normalizeInfo(module->qReify(n(name))), *module);
}

// The three constructors of Pair as every look-up should return them. The number given to
// lazyFields has to equal the number of field types, and Rec2 has one field, so it mentions a
// alone.
const ConstructorInfo pairCon{n("Pair"), {}, {}, {var("a"), var("b")}, lazyFields(2), normal};
const ConstructorInfo recCon{n("Rec"), {}, {}, {var("a"), var("b")}, lazyFields(2), D::RecordConstructor{names({"first", "second"})}};
const ConstructorInfo rec2Con{n("Rec2"), {}, {}, {var("a")}, lazyFields(1), D::RecordConstructor{names({"first"})}};

// The function f is no field of Pair, but its type Pair Int Bool -> Int has Pair at the head of
// its argument, and that is enough to reach the type. The arguments Int and Bool are not carried
// over: the description still speaks of a and b.
TEST(Reification, TypeConstructorFieldAndFunctionGiveTheSameDescription) {
  // The declaration has bare parameters a and b. Reifying adds the kind * to each binder and a
  // matching signature to each instance type.
  const DatatypeInfo expected{{},
                              n("Pair"),
                              {kindedParam("a", star()), kindedParam("b", star())},
                              {sig(var("a"), star()), sig(var("b"), star())},
                              D::Datatype,
                              {pairCon, recCon, rec2Con}};
  for (const char* name : {"Pair", "Rec", "first", "second", "f"}) EXPECT_EQ(reify(name), expected) << name;
}

// The head DF Int has no variables, so the variable list is empty, and Int gets no signature,
// unlike the variables a and b of Pair.
TEST(Reification, DataFamilyConstructorsGiveTheirOwnInstance) {
  const DatatypeInfo dataInt{{},
                             n("DF"),
                             {},
                             {intT},
                             D::DataInstance,
                             {{n("DInt"), {}, {}, {intT}, lazyFields(1), normal},
                              {n("DIntR"), {}, {}, {intT}, lazyFields(1), D::RecordConstructor{names({"dfield"})}}}};
  // Both constructors and the field lead to the same instance, and its description lists both
  // constructors whichever name was asked for. The Bool instance of the same family stays out of
  // it.
  EXPECT_EQ(reify("DInt"), dataInt);
  EXPECT_EQ(reify("DIntR"), dataInt);
  EXPECT_EQ(reify("dfield"), dataInt);

  const DatatypeInfo newtypeBool = reify("DBool");
  EXPECT_EQ(newtypeBool.datatypeVariant, D::NewtypeInstance);
  EXPECT_EQ(newtypeBool.datatypeInstTypes, (std::vector<Type>{con("Bool")}));
  EXPECT_EQ(newtypeBool.datatypeCons.size(), 1U);

  // The instance's bare variables take the family's binder kinds.
  const DatatypeInfo borrowed = reify("MkDK");
  // This is the kind that the family DK declares for its own parameter f.
  const Type starToStar = arrow(star(), star());
  // The instance writes only g, so the kind is taken by position from the family's binder: g
  // stands where f stands and becomes g :: * -> *.
  EXPECT_EQ(borrowed.datatypeVars, (std::vector<th::TyVarBndr<Unit>>{kindedParam("g", starToStar)}));
  EXPECT_EQ(borrowed.datatypeInstTypes, (std::vector<Type>{sig(var("g"), starToStar)}));
  const auto module = sampleModule();
  // The same instance normalized on its own, with no look-up of the family. The variable g then
  // gets the kind * even though the field applies it to Int, so the kind in the result above comes
  // from the family and not from the way g is used.
  const DatatypeInfo unrepaired =
      D::normalizeDecFor(true, dataInstance(app(con("DK"), var("g")), {normalC("MkDK", {field(app(var("g"), intT))})}))
          .run(*module);
  EXPECT_EQ(unrepaired.datatypeVars, (std::vector<th::TyVarBndr<Unit>>{kindedParam("g", star())}));
}

TEST(Reification, InformationThatIsNoDatatype) {
  struct Case {
    const char* name;
    const char* reason;
  };
  // Each reason is the part of the message that both entry points share. A class method, a type
  // variable and a pattern synonym all fall under the same general reason, while the others have
  // their own.
  const std::vector<Case> cases = {
      {"C", ": Class not supported"},
      {"m", ": Expected a type constructor"},
      {"DF", ": Use a value constructor to reify a data family instance"},
      {"TF", ": Type families not supported"},
      {"Int#", ": Primitive type not supported"},
      {"tv", ": Expected a type constructor"},
      {"P", ": Expected a type constructor"},
  };
  for (const Case& c : cases) {
    // The text before the reason names the entry point that was called, so one table serves for
    // both.
    EXPECT_EQ(reifyOutcome(c.name), std::string("fail: reifyDatatype") + c.reason);
    EXPECT_EQ(normalizeInfoOutcome(c.name), std::string("fail: normalizeInfo") + c.reason);
  }
  // A synonym stands outside the table because it gets past the check on the kind of information.
  // Its declaration is refused one step later, which is why the message names normalizeDecFor.
  EXPECT_EQ(reifyOutcome("Syn"), "fail: normalizeDecFor: DataD or NewtypeD required");
}

TEST(Reification, RecordSelectorRuleAndParents) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // A function leads to a type only if its own type is an arrow whose argument has a named type
  // constructor at its head. Here g has no arrow, the list type in h is a node of its own and not
  // a named constructor, and the argument of k is a variable. The type of sel passes the rule with
  // DF, but no instance of DF has a field called sel.
  const std::vector<Case> cases = {
      {"g", "fail: reifyRecordType: Not a record selector type: g :: ConT Int"},
      {"h", "fail: reifyRecordType: Not a record selector type: h :: AppT (AppT ArrowT (AppT ListT (ConT Int))) (ConT Int)"},
      {"k", "fail: reifyRecordType: Not a record selector type: k :: AppT (AppT ArrowT (VarT a)) (ConT Int)"},
      {"sel", "fail: PANIC: reifyRecordType lost the instance"},
      {"Lost", "fail: PANIC: reifyParent lost the instance"},
      {"Odd", "fail: PANIC: reifyParent unexpected parent"},
  };
  for (const Case& c : cases) EXPECT_EQ(reifyOutcome(c.name), c.expected) << c.name;
}

TEST(Reification, NormalizeInfoNormalizesATypeAsGivenAndAParentAsReified) {
  const auto module = sampleModule();
  // Information about a type is normalized just as it is, so the binders stay plain and the
  // instance types are bare variables.
  const DatatypeInfo asGiven = D::normalizeInfo(module->qReify(n("Pair"))).run(*module);
  EXPECT_EQ(asGiven.datatypeVars, params({"a", "b"}));
  EXPECT_EQ(asGiven.datatypeInstTypes, (std::vector<Type>{var("a"), var("b")}));
  // Information about a constructor only names its parent, which has to be reified first. That
  // path adds the kinds, so the result equals the full description and not the one above.
  EXPECT_EQ(D::normalizeInfo(module->qReify(n("Rec"))).run(*module), reify("Pair"));
}

TEST(Reification, Lookups) {
  const DatatypeInfo pair = reify("Pair");
  EXPECT_EQ(D::lookupByConstructorName(n("Rec2"), pair), rec2Con);
  EXPECT_EQ(D::lookupByConstructorName(n("Pair"), pair), pairCon);
  // Skips constructors that are not records; of two records with the field, the first.
  EXPECT_EQ(D::lookupByRecordName(n("first"), pair), recCon);
  EXPECT_EQ(D::lookupByRecordName(n("second"), pair), recCon);

  // The look-up is passed as a callable so that it runs inside errorText, where the exception can
  // be turned into its message.
  const auto errorOf = [](auto lookup) { return testing_support::errorText(lookup); };
  EXPECT_EQ(errorOf([&] { D::lookupByConstructorName(n("Nope"), pair); }),
            "Datatype Pair does not have a constructor named Nope");
  // Pair is the name of a constructor here, and the search by field does not consider constructor
  // names.
  EXPECT_EQ(errorOf([&] { D::lookupByRecordName(n("Pair"), pair); }),
            "Datatype Pair does not have any constructors with a record selector named Pair");
  // A copy is emptied, so the description used above keeps its constructors. With none to search,
  // both look-ups must raise their usual error.
  DatatypeInfo empty = pair;
  empty.datatypeCons.clear();
  EXPECT_EQ(errorOf([&] { D::lookupByConstructorName(n("Pair"), empty); }),
            "Datatype Pair does not have a constructor named Pair");
  EXPECT_THROW(D::lookupByRecordName(n("first"), empty), platform::ErrorCall);
}

TEST(Reification, ReifyConstructorAndRecordLookUpWhenRun) {
  const auto module = sampleModule();
  EXPECT_EQ(D::reifyConstructor(n("Rec2")).run(*module), rec2Con);
  EXPECT_EQ(D::reifyRecord(n("unwrap")).run(*module).constructorName, n("Wrap"));
  EXPECT_EQ(D::reifyRecord(n("first")).run(*module), recCon);

  // The name of a type whose constructor has another name: the look-up raises a program error,
  // which recovery does not catch.
  const auto boxConstructor = D::reifyConstructor(n("Box"));
  EXPECT_EQ(outcome(boxConstructor, *module), "error: Datatype Box does not have a constructor named Box");
  // If recovery caught the error, the outcome would be pairCon and the text would not begin with
  // "error: ".
  EXPECT_EQ(outcome(th::recover(th::Q<ConstructorInfo>::pure(pairCon), boxConstructor), *module),
            "error: Datatype Box does not have a constructor named Box");
  // Reifying f succeeds through its argument type Pair, as in the first test. Only the search for
  // a field called f goes wrong, hence a program error and not a failed action.
  EXPECT_EQ(outcome(D::reifyRecord(n("f")), *module),
            "error: Datatype Pair does not have any constructors with a record selector named f");
}

TEST(Reification, FamilyInstancesAreAllRepairedThenAllNormalizedBeforeTheSearch) {
  //   data family E a :: * -> *
  //   data instance E Int b = forall. Int :%% b
  //   data instance E Bool b = forall. Bool :## b
  const auto module = [](Con secondConstructor) {
    // E names one parameter and has the result kind * -> *, while each instance gives two
    // arguments. The second argument has no binder in the family to match, so its kind has to come
    // from the result kind.
    return th::InMemoryQuasi({
        th::DataFamilyD{n("E"), params({"a"}), arrow(star(), star())},
        dataInstance(app(con("E"), intT, var("b")), {forallC({}, {}, normalC(":%%", {field(intT), field(var("b"))}))}),
        dataInstance(app(con("E"), con("Bool"), var("b")), {std::move(secondConstructor)}),
    });
  };
  th::InMemoryQuasi family = module(forallC({}, {}, normalC(":##", {field(con("Bool")), field(var("b"))})));
  th::RecordingQuasi recording(family);
  const DatatypeInfo info = D::reifyDatatype(n(":%%")).run(recording);
  // The two requests for x, one per instance, come before the first fixity look-up. Handling one
  // instance completely before the next would give x, fixity, x, fixity. The fixity of :## is
  // asked for as well, although the wanted constructor is already in the first instance.
  EXPECT_EQ(callsOf(recording),
            (std::vector<std::string>{"qReify :%%", "qReify E", "qNewName x", "qNewName x", "qRecover",
                                      "qReifyFixity :%%", "qRecover", "qReifyFixity :##"}));
  EXPECT_EQ(info.datatypeVariant, D::DataInstance);
  // Int is left alone, and b takes the * to the left of the arrow in the result kind of E.
  EXPECT_EQ(info.datatypeInstTypes, (std::vector<Type>{intT, sig(var("b"), star())}));
  EXPECT_EQ(info.datatypeVars, (std::vector<th::TyVarBndr<Unit>>{kindedParam("b", star())}));
  EXPECT_EQ(info.datatypeCons.at(0).constructorName, n(":%%"));

  // A failure in any instance fails the whole call.
  th::InMemoryQuasi broken = module(gadtC({n("K")}, {}, app(con("Maybe"), intT)));
  // The wanted constructor sits in the first instance, which is well formed, but the second is
  // normalized before the search begins and its failure ends the call.
  EXPECT_EQ(outcome(D::reifyDatatype(n(":%%")), broken), "fail: normalizeGadtC: Expected type constructor application");
}

TEST(Reification, PlainTypesReifyTheNameAndTheParentOnly) {
  const auto module = sampleModule();
  th::RecordingQuasi recording(*module);
  // The description is dropped, since only the calls matter. Pair needs no new names, and having
  // no operator constructors it asks for no fixities.
  D::reifyDatatype(n("Rec")).run(recording);
  EXPECT_EQ(callsOf(recording), (std::vector<std::string>{"qReify Rec", "qReify Pair"}));
}

}  // namespace reification_test
}  // namespace declshape_test
