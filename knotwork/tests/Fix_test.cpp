// Fix: wrapping, its records of equality, ordering, printing, reading, hashing, deep evaluation
// and generic representation, generic data and the type representations.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "Knotwork.hpp"
#include "Values.hpp"
#include "platform/Error.hpp"

namespace knotwork_test::fix_test {

using Knotwork::Fix;
using platform::Ordering;

// Wrapping and unwrapping must hand back the very same lazy cell, hence ptrEq rather than a
// comparison of values, which would force the layer. The counter rises to 1 at the first call of
// layer().
TEST(Fix, WrappingAndUnwrappingEvaluateNothing) {
  int computed = 0;
  const Lazy<Maybe<Nat>> layer = Lazy<Maybe<Nat>>::defer([&computed] {
    ++computed;
    return Maybe<Nat>(zero());
  });
  const Nat x = Knotwork::wrapFix<Maybe_>(layer);
  const Lazy<Maybe<Nat>> back = Knotwork::unwrapFix(x);
  EXPECT_TRUE(ptrEq(back, layer));
  EXPECT_TRUE(ptrEq(Knotwork::unFix(x), layer));
  EXPECT_EQ(computed, 0);
  EXPECT_TRUE(x.layer().has_value());
  EXPECT_EQ(computed, 1);
}

TEST(Fix, PrintsAtEachPrecedence) {
  const Nat two = nat(2);
  struct Case {
    int precedence;
    std::string text;
  };
  // Constructor application sits at precedence 10, so parentheses appear from 11 upwards. The
  // inner layers print as arguments, which is why they carry parentheses in all three cases.
  const Case cases[] = {
      {0, "Fix (Just (Fix (Just (Fix Nothing))))"},
      {10, "Fix (Just (Fix (Just (Fix Nothing))))"},
      {11, "(Fix (Just (Fix (Just (Fix Nothing)))))"},
  };
  for (const Case& c : cases) {
    std::string out;
    platform::showsPrec(c.precedence, two, out);
    EXPECT_EQ(out, c.text) << c.precedence;
  }
  EXPECT_EQ(platform::show(rose({rose({}), rose({rose({})})})), "Fix [Fix [],Fix [Fix []]]");
  std::string list;
  platform::Show<Nat>::showList(std::vector<Nat>{zero(), nat(1)}, list);
  EXPECT_EQ(list, "[Fix Nothing,Fix (Just (Fix Nothing))]");
}

TEST(Fix, ReadsWhatItPrints) {
  struct Case {
    const char* text;
    int precedence;
    Maybe<Int> layers;  // Nothing: no parse of the whole text
  };
  // Redundant parentheses and spaces are accepted, and at precedence 11 at least one pair is
  // required. The failing cases cover a missing pair around the Just argument, a name that merely
  // begins with Fix, a missing separator, and a Fix where a Maybe is expected.
  const Case cases[] = {
      {"Fix Nothing", 0, 0},
      {"Fix (Just (Fix Nothing))", 10, 1},
      {" ( (Fix (Just (Fix (Just (Fix Nothing)))) ))", 11, 2},
      {"Fix Nothing", 11, Nothing},
      {"Fix Just (Fix Nothing)", 0, Nothing},
      {"Fixed Nothing", 0, Nothing},
      {"FixNothing", 0, Nothing},
      {"Fix (Fix Nothing)", 0, Nothing},
  };
  for (const Case& c : cases) {
    Maybe<Nat> whole;
    for (const auto& [value, rest] : platform::readsPrec<Nat>(c.precedence, c.text)) {
      // readsPrec yields pairs of a value and the text left over. A parse that stops early does
      // not count, so whole stays Nothing unless some parse consumes the full text.
      if (rest.empty()) whole = value;
    }
    // This has to be an ASSERT: the check below dereferences c.layers whenever whole is set.
    ASSERT_EQ(whole.has_value(), c.layers.has_value()) << c.text;
    if (whole) {
      EXPECT_EQ(*whole, nat(*c.layers)) << c.text;
    }
  }
  EXPECT_EQ(platform::read<Rose>("Fix [Fix [], Fix [ Fix [] ]]"), rose({rose({}), rose({rose({})})}));
  EXPECT_EQ(platform::read<List<Nat>>("[Fix Nothing, Fix (Just (Fix Nothing))]"), (List<Nat>{zero(), nat(1)}));
}

TEST(Fix, ReadingHostileTextStaysBounded) {
  // Deep text reads as deep as it goes (Deep_test reads a hundred thousand layers back), and
  // fails where it is malformed, however deep.
  std::string deep;
  // Each turn opens two parentheses, one after Fix and one after Just, so the closing loop adds
  // two per turn as well. Removing the last character therefore leaves one parenthesis unclosed.
  for (int i = 0; i < 2000; ++i) deep += "Fix (Just (";
  deep += "Fix Nothing";
  for (int i = 0; i < 2000; ++i) deep += "))";
  EXPECT_EQ(platform::readMaybe<Nat>(deep), Maybe<Nat>(nat(2000)));
  EXPECT_EQ(platform::readMaybe<Nat>(deep.substr(0, deep.size() - 1)), Nothing);
  EXPECT_EQ(platform::readMaybe<Nat>(std::string(1000, '(') + "Fix Nothing" + std::string(1000, ')')), Nothing);
}

// Walks the shape from its end, so the children exist before the node that takes them. Popped
// trees are prepended, which puts the last one popped first: {2, 1, 0, 0} gives a root whose
// children are a leaf and then a node with one leaf. An entry asking for more trees than the stack
// holds takes what is there, so {3} gives a leaf.
Rose roseOfShape(const std::vector<int>& shape) {
  // Each entry is a number of children to give the next open node; built bottom up.
  std::vector<Rose> stack;
  for (auto it = shape.rbegin(); it != shape.rend(); ++it) {
    List<Rose> children;
    for (int i = 0; i < *it && !stack.empty(); ++i) {
      children = platform::cons(stack.back(), children);
      stack.pop_back();
    }
    stack.push_back(rose(children));
  }
  // The top of the stack is the tree of the first entry. Trees left beneath it are dropped, so {0,
  // 0} gives a single leaf, as an empty shape does.
  return stack.empty() ? rose({}) : stack.back();
}

RC_GTEST_PROP(Fix, ReadOfShowGivesTheValueBack, (const std::vector<unsigned char>& shape)) {
  std::vector<int> counts;
  // The remainder keeps each node to between 0 and 3 children.
  for (unsigned char c : shape) counts.push_back(c % 4);
  const Rose value = roseOfShape(counts);
  RC_ASSERT(platform::read<Rose>(platform::show(value)) == value);
  const Nat n = nat(Int(shape.size()));
  RC_ASSERT(platform::read<Nat>(platform::show(n)) == n);
}

// An Ord1 whose lifted comparison records the layers it is given, in order.
struct Probe_ {
  // apply and arg are inverses: A becomes Maybe<A>, and value_type gives A back. The layers look
  // like those of Nat, but Fix<Probe_> is a separate type, so it can have its own Ord1 without
  // touching the one for Maybe_.
  template <class A>
  using apply = Maybe<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// Global because liftCompare is static and has nowhere else to record. It grows across
// comparisons, so clear it before each one to be measured.
std::vector<Int> comparedLeft;

// Counts the Just layers by following pointers into x, without copying or recursing. It ends at
// the first Nothing, so an endless value would loop forever.
Int depth(const Fix<Probe_>& x) {
  Int n = 0;
  for (const Maybe<Fix<Probe_>>* layer = &x.layer(); *layer; layer = &(*layer)->layer()) ++n;
  return n;
}

}  // namespace knotwork_test::fix_test

// A specialisation must be declared in a namespace that encloses platform, which is why the test
// namespace is closed here and reopened below.
template <>
struct platform::Eq1<knotwork_test::fix_test::Probe_> : platform::Eq1<Maybe_> {};
template <>
struct platform::Ord1<knotwork_test::fix_test::Probe_> {
  using Eq1 = platform::Eq1<knotwork_test::fix_test::Probe_>;
  template <class F, class A>
  static Ordering liftCompare(F cmp, const Maybe<A>& x, const Maybe<A>& y) {
    // The value inside a layer is one level shallower than the layer, hence the + 1: the outer
    // layer of probe(3) holds a value of depth 2 and records 3. A Nothing layer records 0.
    knotwork_test::fix_test::comparedLeft.push_back(x ? knotwork_test::fix_test::depth(*x) + 1 : 0);
    return platform::Ord1<Maybe_>::liftCompare(std::move(cmp), x, y);
  }
};

namespace knotwork_test::fix_test {

Fix<Probe_> probe(Int n) {
  Fix<Probe_> x(Maybe<Fix<Probe_>>{});
  for (Int i = 0; i < n; ++i) x = Fix<Probe_>(Maybe<Fix<Probe_>>(x));
  return x;
}

TEST(Fix, OrderingPassesOperandsAsTheDefaultsDo) {
  using Ord = platform::Ord<Fix<Probe_>>;
  // The depths differ so that the first recorded number tells which operand stood on the left: 1
  // for one, 3 for three.
  const Fix<Probe_> one = probe(1), three = probe(3);
  struct Case {
    bool (*op)(const Fix<Probe_>&, const Fix<Probe_>&);
    bool result;
    Int firstLeft;  // depth of the left layer of the first lifted comparison
  };
  const Case cases[] = {
      {Ord::lt, true, 3},  // `<` compares y with x
      {Ord::le, true, 1},
      {Ord::gt, false, 1},
      {Ord::ge, false, 3},  // `>=` is `<=` of y and x
  };
  for (const Case& c : cases) {
    comparedLeft.clear();
    EXPECT_EQ(c.op(one, three), c.result);
    // front() on an empty vector is undefined, so stop here if no lifted comparison ran.
    ASSERT_FALSE(comparedLeft.empty());
    EXPECT_EQ(comparedLeft.front(), c.firstLeft);
  }
  EXPECT_EQ(Ord::compare(three, one), Ordering::GT);

  // Equal values built separately, so ptrEq can tell which operand is returned on a tie: max gives
  // the second, min the first.
  const Fix<Probe_> a = probe(2), b = probe(2);
  EXPECT_TRUE(ptrEq(Ord::max(a, b), b));
  EXPECT_TRUE(ptrEq(Ord::min(a, b), a));
  EXPECT_TRUE(ptrEq(Ord::max(three, one), three));
  EXPECT_TRUE(ptrEq(Ord::min(three, one), one));
  static_assert(std::is_same_v<Ord::Eq, platform::Eq<Fix<Probe_>>>);
}

TEST(Fix, EqualityStopsAtTheFirstDifference) {
  // The first layers already differ. Comparing two equal endless values would never finish, so
  // keep such operands different.
  EXPECT_NE(countFrom(0), countFrom(1));
  EXPECT_EQ(platform::compare(countFrom(0), countFrom(1)), Ordering::LT);
  EXPECT_NE(nat(3), nat(4));
  EXPECT_EQ(nat(4), nat(4));
  EXPECT_EQ(rose({rose({})}), rose({rose({})}));
  EXPECT_NE(rose({rose({})}), rose({rose({}), rose({})}));
}

TEST(Fix, PrintsAPrefixOfAnEndlessValue) {
  EXPECT_EQ(platform::showPrefix(40, countFrom(7)), "Fix (7,Fix (8,Fix (9,Fix (10,Fix (11,Fix");
  const Nat endless = Knotwork::unfoldFix<Maybe_>(countDown)(Int{-1});
  // Two layers of 11 characters, "Fix (Just (", and the next "Fix" make up the 25.
  EXPECT_EQ(platform::showPrefix(25, endless), "Fix (Just (Fix (Just (Fix");
}

TEST(Fix, HashesAsItsLayerWithItsOwnHasher) {
  using platform::Hashable;
  using platform::Hashable1;
  for (Int salt : {Int{0}, Int{42}, platform::defaultSalt}) {
    for (const Nat& n : {zero(), nat(1), nat(5)}) {
      // The hasher of Nat itself is passed for the nested values, so the equation holds at each
      // depth and the salt reaches the layer unchanged.
      EXPECT_EQ(Hashable<Nat>::hashWithSalt(salt, n),
                Hashable1<Maybe_>::liftHashWithSalt(Hashable<Nat>::hashWithSalt, salt, n.layer()));
    }
    const Rose r = rose({rose({}), rose({rose({})})});
    EXPECT_EQ(Hashable<Rose>::hashWithSalt(salt, r),
              Hashable1<List_>::liftHashWithSalt(Hashable<Rose>::hashWithSalt, salt, r.layer()));
  }
  EXPECT_EQ(platform::hash(nat(3)), Hashable<Nat>::hashWithSalt(platform::defaultSalt, nat(3)));
  // Nothing of the wrapper: a value hashes as Just over Just over Nothing does.
  EXPECT_EQ(platform::hash(nat(2)), platform::hash(Maybe<Maybe<Maybe<Int>>>(Maybe<Maybe<Int>>(Maybe<Int>()))));
}

TEST(Fix, DeepEvaluationForcesEveryLayer) {
  const Nat lazyThree = Knotwork::unfoldFix<Maybe_>(countDown)(Int{3});
  EXPECT_FALSE(lazyThree.unFix().isEvaluated());
  platform::rnf(lazyThree);
  const Nat* x = &lazyThree;
  // Three Just layers and the final Nothing make four cells to check. On the last turn there is no
  // further layer, so x stays where it is.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(x->unFix().isEvaluated());
    if (x->layer()) x = &*x->layer();
  }
  // The failing layer sits beneath a good one, so the error appears only if rnf goes past the
  // outermost layer.
  const Nat failing(Lazy<Maybe<Nat>>::defer([]() -> Maybe<Nat> { platform::raise("no layer"); }));
  EXPECT_THROW(platform::rnf(succ(failing)), platform::ErrorCall);
}

TEST(Fix, GenericRepresentationIsTheDeferredLayer) {
  using Generic = platform::Generic<Nat>;
  const Nat lazy = Knotwork::unfoldFix<Maybe_>(countDown)(Int{2});
  const auto rep = Generic::from(lazy);
  // Check this before the conversion back is compared with nat(2), since that comparison forces
  // the layers.
  EXPECT_FALSE(lazy.unFix().isEvaluated());
  // The three unM1 steps pass the datatype, constructor and selector metadata, and unK1 reaches
  // the field, which must be the same lazy cell and not a copy of its contents.
  EXPECT_TRUE(ptrEq(rep.unM1.unM1.unM1.unK1, lazy.unFix()));
  EXPECT_EQ(Generic::to(rep), nat(2));
  using Rep = platform::RepOf<Nat>;
  EXPECT_EQ(Rep::meta::datatypeName, "Fix");
  EXPECT_EQ(Rep::meta::moduleName, "Knotwork");
  EXPECT_EQ(Rep::meta::packageName, "knotwork");
  EXPECT_TRUE(Rep::meta::isNewtype);
  EXPECT_EQ(decltype(rep.unM1)::meta::conName, "Fix");
  EXPECT_TRUE(decltype(rep.unM1)::meta::conIsRecord);
  EXPECT_EQ(decltype(rep.unM1.unM1)::meta::selName, "unFix");
}

// ---------------------------------------------------------------------------------------------
// Generic data

TEST(FixData, DescriptorsDoNotLookAtTheValue) {
  // Forcing this value raises an error, so the checks below pass only while the descriptors leave
  // it alone.
  const Nat failing(Lazy<Maybe<Nat>>::defer([]() -> Maybe<Nat> { platform::raise("no layer"); }));
  const platform::Constr c = platform::toConstr(failing);
  EXPECT_EQ(c.name(), "Fix");
  EXPECT_EQ(c.index(), 1);
  EXPECT_EQ(c.fields(), std::vector<std::string>{"unFix"});
  EXPECT_EQ(c.fixity(), platform::Fixity::Prefix);
  const platform::DataType& type = platform::dataTypeOf(failing);
  EXPECT_EQ(type.name(), "Knotwork.Fix");
  ASSERT_EQ(type.constructors().size(), 1u);
  EXPECT_EQ(type.constructors()[0], c);
  EXPECT_EQ(c.dataType(), type);
  // One description serves Fix over any functor, so the address is the same for Rose and Nat.
  EXPECT_EQ(&platform::dataTypeOf(rose({})), &type);
}

// Gives 1 for a field seen as Maybe<Nat> and -1 for other types, so the results show that the
// traversal passes the layer itself and not its Lazy wrapper.
struct LayerCount {
  template <class T>
  Int operator()(const T&) const {
    if constexpr (std::is_same_v<T, Maybe<Nat>>) return 1;
    return -1;
  }
};

TEST(FixData, MapsOverItsOneField) {
  using Data = platform::Data<Nat>;
  const Nat two = nat(2);
  EXPECT_EQ(Data::gmapQ(LayerCount{}, two), std::vector<Int>{1});
  EXPECT_EQ(Data::gmapQi(0, LayerCount{}, two), 1);
  // The single field has index 0; these are the neighbours on either side.
  for (Int i : {Int{1}, Int{-1}}) {
    try {
      Data::gmapQi(i, LayerCount{}, two);
      FAIL() << "no error for " << i;
    } catch (const platform::ErrorCall& e) {
      EXPECT_STREQ(e.what(), "fromJust: Nothing");
    }
  }
  // Replaces a layer by the one beneath it and keeps Nothing as it is. For nat(2) the layer is
  // Just nat(1), which becomes the layer of nat(1), so the rebuilt value is nat(1).
  const auto dropLayer = [](const auto& field) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, Maybe<Nat>>) {
      return field ? field->layer() : field;
    } else {
      return field;
    }
  };
  EXPECT_EQ(Data::gmapT(dropLayer, two), nat(1));
  // The operator is not symmetric, so the digits show the direction of the fold: from the left 7 *
  // 10 + 1 = 71, from the right 1 * 10 + 7 = 17.
  EXPECT_EQ(Data::gmapQl([](Int a, Int b) { return a * 10 + b; }, Int{7}, LayerCount{}, two), 71);
  EXPECT_EQ(Data::gmapQr([](Int a, Int b) { return a * 10 + b; }, Int{7}, LayerCount{}, two), 17);
  EXPECT_EQ(Data::gmapM([&](const auto& field) { return Maybe<std::decay_t<decltype(field)>>(dropLayer(field)); }, two),
            Maybe<Nat>(nat(1)));

  // gunfold builds with Fix whatever the constructor description.
  const platform::Constr foreign = platform::toConstr(Maybe<Int>());
  // The second callback supplies the constructor function and the first applies it to a layer.
  // Just zero becomes nat(1), although the description passed in belongs to Maybe.
  const Nat built = Data::gunfold([](auto build, auto) { return build(Maybe<Nat>(zero())); },
                                  [](auto constructor) { return constructor; }, foreign);
  EXPECT_EQ(built, nat(1));

  // Both casts give Nothing because the parameter of Fix is a functor, not an ordinary type they
  // could match.
  const auto cast = Data::dataCast1<Maybe_, Int>([](auto) { return Int{1}; });
  EXPECT_EQ(cast, Nothing);
  EXPECT_EQ((Data::dataCast2<platform::Either_<>, Int>([](auto, auto) { return Int{1}; })), Nothing);
}

TEST(FixData, TransformsSomeInTheListMonad) {
  using Data = platform::Data<Nat>;
  // Offers n replacement layers, Just nat(0) up to Just nat(n - 1). Wrapped in Fix, each is one
  // deeper, so n = 3 yields nat(1), nat(2), nat(3), and n = 0 yields an empty list.
  const auto alternatives = [](Int n) {
    return [n](const auto& field) {
      using T = std::decay_t<decltype(field)>;
      std::vector<T> results;
      if constexpr (std::is_same_v<T, Maybe<Nat>>) {
        for (Int i = 0; i < n; ++i) results.push_back(Maybe<Nat>(nat(i)));
      }
      return platform::fromVector(results);
    };
  };
  const Nat x = nat(5);
  for (Int n : {Int{0}, Int{1}, Int{3}}) {
    std::vector<Nat> expected;
    for (Int i = 0; i < n; ++i) expected.push_back(nat(i + 1));
    EXPECT_EQ(platform::toVector(Data::gmapMp(alternatives(n), x)), expected) << n;
    // With a single field, changing at least one and changing exactly one come to the same results
    // in the same order.
    EXPECT_EQ(platform::toVector(Data::gmapMo(alternatives(n), x)), expected) << n;
  }
}

TEST(FixTypes, NamesKindsAndFingerprints) {
  struct Case {
    const platform::TyCon& con;
    const char* name;
    const char* kind;
    int kindVariables;
  };
  const Case cases[] = {
      {Knotwork::fixTyCon(), "Fix", "(Type -> Type) -> Type", 0},
      {Knotwork::muTyCon(), "Mu", "(Type -> Type) -> Type", 0},
      {Knotwork::nuTyCon(), "Nu", "(Type -> Type) -> Type", 0},
      {Knotwork::fixConstructorTyCon(), "'Fix", "k0 (Fix k0) -> Fix k0", 1},
      {Knotwork::nuConstructorTyCon(), "'Nu", "(k1 -> k0 k1) -> k1 -> Nu k0", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.con.name(), c.name);
    EXPECT_EQ(c.con.package(), "knotwork");
    EXPECT_EQ(c.con.module(), "Knotwork");
    EXPECT_EQ(c.con.kind().show(), c.kind) << c.name;
    EXPECT_EQ(c.con.kindVariables(), c.kindVariables) << c.name;
    // Rebuilt from package, module and name with a different kind, the fingerprint still matches,
    // so the kind plays no part in it. The leading quote in the promoted names is what keeps 'Fix
    // apart from Fix.
    EXPECT_EQ(c.con.fingerprint(), platform::TyCon("knotwork", "Knotwork", c.name, 0).fingerprint()) << c.name;
    // Both sides refer into the same array, so equal addresses mean the same case: fingerprints
    // must agree there and differ for each other pair.
    for (const Case& other : cases) EXPECT_EQ(&c == &other, c.con.fingerprint() == other.con.fingerprint());
  }
  EXPECT_EQ(&Knotwork::fixTyCon(), &Knotwork::fixTyCon());
  EXPECT_EQ(platform::typeRep<Nat>().show(), "Fix Maybe");
  EXPECT_EQ(platform::typeRep<Knotwork::Mu<List_>>().show(), "Mu []");
  EXPECT_EQ(platform::typeRep<Knotwork::Nu<Maybe_>>().show(), "Nu Maybe");
  // A type representation is the constructor applied to those of its arguments, so Nat is Fix
  // applied to Maybe_.
  EXPECT_EQ(platform::typeRep<Nat>(), platform::TypeRep(Knotwork::fixTyCon(), {platform::typeRep<Maybe_>()}));
  EXPECT_NE(platform::typeRep<Nat>(), platform::typeRep<Rose>());
  EXPECT_EQ(platform::typeRep<Nat>().tyCon(), Knotwork::fixTyCon());
}

}  // namespace knotwork_test::fix_test
