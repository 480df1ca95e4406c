// The recursion schemes, and the Mu and Nu encodings.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "Knotwork.hpp"
#include "Values.hpp"

namespace knotwork_test::schemes_test {

using Knotwork::Fix;
using Knotwork::Mu;
using Knotwork::Nu;

// The natural transformation from Maybe to lists.
const auto maybeToList = [](const auto& m) {
  using A = typename std::decay_t<decltype(m)>::value_type;
  // The element type comes from the layer itself, so one lambda serves whatever stands in the
  // child position. Each node gets at most one child: a natural n becomes a chain of n + 1 nodes.
  return m ? List<A>{*m} : List<A>{};
};

// The algebra that looks at the outer layer only.
bool isPositive(const Maybe<Lazy<bool>>& layer) { return layer.has_value(); }

TEST(Schemes, FoldsGoAsDeepAsTheAlgebraDemands) {
  EXPECT_EQ(Knotwork::foldFix<Maybe_>(toInt)(nat(5)), 5);
  // From -1 the seeds run -2, -3 and so on, away from the 0 that would give Nothing, so only a
  // fold that leaves the child unforced can return.
  const Nat endless = Knotwork::unfoldFix<Maybe_>(countDown)(Int{-1});
  EXPECT_TRUE(Knotwork::foldFix<Maybe_>(isPositive)(endless));

  // An endless stream folded into an endless list, of which a few elements are taken.
  const auto toList = [](const std::pair<Int, Lazy<List<Int>>>& layer) { return platform::cons(layer.first, layer.second); };
  // `toList` hands the tail on unforced, which lets `take` bound the work; converting the untaken
  // list to a vector would not end.
  EXPECT_EQ(platform::toVector(platform::take(4, Knotwork::foldFix<Pair_<Int>>(toList)(countFrom(3)))),
            (std::vector<Int>{3, 4, 5, 6}));

  const auto countNodes = [](const List<Lazy<Int>>& children) {
    // The node itself counts as 1, so a leaf needs no case of its own. Below, the root, its leaf
    // child and the three-node subtree give 1 + 1 + 3 = 5.
    Int n = 1;
    for (const Lazy<Int>& c : children) n += c.force();
    return n;
  };
  EXPECT_EQ(Knotwork::foldFix<List_>(countNodes)(rose({rose({}), rose({rose({}), rose({})})})), 5);
}

TEST(Schemes, UnfoldsProduceLayersOnDemand) {
  int calls = 0;
  const auto counting = [&calls](Int k) {
    ++calls;
    return countDown(k);
  };
  const Nat three = Knotwork::unfoldFix<Maybe_>(counting)(Int{3});
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(three.layer().has_value());
  // Asking for the root layer runs the coalgebra on seed 3 only; the child with seed 2 stays
  // unevaluated.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(three, nat(3));
  // The comparison adds calls for seeds 2, 1 and 0 but none for 3: a layer of a Fix is kept once
  // made.
  EXPECT_EQ(calls, 4);
}

TEST(Schemes, RefoldConsumesEachLayerAsItIsMade) {
  EXPECT_EQ(Knotwork::refold<Maybe_>(toInt, countDown)(Int{10}), 10);
  int calls = 0;
  const auto counting = [&calls](Int k) {
    ++calls;
    return countDown(k);
  };
  // An algebra that stops demanding stops the coalgebra: only the seed's own layer is made.
  EXPECT_TRUE(Knotwork::refold<Maybe_>(isPositive, counting)(Int{-1}));
  EXPECT_EQ(calls, 1);
}

TEST(Schemes, HoistsConvertLayersOnDemand) {
  int conversions = 0;
  const auto counted = [&conversions](const auto& m) {
    ++conversions;
    return maybeToList(m);
  };
  const Nat endless = Knotwork::unfoldFix<Maybe_>(countDown)(Int{-1});
  // Both hoists get an endless source, so converting eagerly would hang here before the counter
  // could be checked.
  const Rose viaSource = Knotwork::hoistFix<List_>(counted, endless);
  const Rose viaTarget = Knotwork::hoistFixP<List_>(counted, endless);
  EXPECT_EQ(conversions, 0);
  EXPECT_EQ(platform::showPrefix(16, viaSource), "Fix [Fix [Fix [F");
  // Three opening brackets need three converted layers. The final "F" belongs to the fourth node's
  // constructor name, printed before its layer is demanded.
  EXPECT_EQ(conversions, 3);
  EXPECT_EQ(platform::showPrefix(16, viaTarget), "Fix [Fix [Fix [F");
  // The two results share no converted layers, so printing the second costs three conversions of
  // its own.
  EXPECT_EQ(conversions, 6);
  EXPECT_EQ(Knotwork::hoistFix<List_>(maybeToList, nat(2)), rose({rose({rose({})})}));
  EXPECT_EQ(Knotwork::hoistFixP<List_>(maybeToList, nat(2)), rose({rose({rose({})})}));
}

TEST(Schemes, SecondNamesAreTheSameFunctions) {
  // Equal addresses require one and the same function; a wrapper that merely forwarded would fail
  // to compile here.
  static_assert(&Knotwork::cata<Maybe_, Int> == &Knotwork::foldFix<Maybe_, Int>);
  static_assert(&Knotwork::ana<Maybe_> == &Knotwork::unfoldFix<Maybe_>);
  static_assert(&Knotwork::hylo<Maybe_> == &Knotwork::refold<Maybe_>);
  static_assert(&Knotwork::cataM<List_> == &Knotwork::foldFixM<List_>);
  static_assert(&Knotwork::anaM<List_> == &Knotwork::unfoldFixM<List_>);
  static_assert(&Knotwork::hyloM<List_> == &Knotwork::refoldM<List_>);
  EXPECT_EQ(Knotwork::cata<Maybe_>(toInt)(Knotwork::ana<Maybe_>(countDown)(Int{4})), 4);
}

// A monad that records its effects: a log written in order.
using Logged = std::pair<std::string, Int>;
using Writer_ = Pair_<std::string>;

// Seeds of a labelled tree: 1 has children 2 and 3, 3 has child 4.
List<Int> childrenOf(Int label) {
  if (label == 1) return {2, 3};
  if (label == 3) return {4};
  return {};
}

TEST(Schemes, MonadicSchemesRunEffectsInOrder) {
  // The children's effects, each subtree whole, before the node's own.
  const Rose tree = rose({rose({}), rose({rose({})})});
  // The children arrive as plain sizes rather than `Lazy` ones: their effects have already run
  // when the algebra is called, so it cannot skip them.
  const auto countChildren = [](const List<Int>& sizes) {
    Int n = 1;
    for (Int s : sizes) n += s;
    // The log records the number of direct children while the value carries the size of the whole
    // subtree.
    return Logged("a" + std::to_string(platform::length(sizes)) + " ", n);
  };
  // Post-order: the first leaf logs a0, the nested leaf a0, its parent a1 and the root a2, with
  // sizes 1, 1, 2 and 4.
  EXPECT_EQ(Knotwork::foldFixM<List_>(countChildren)(tree), Logged("a0 a0 a1 a2 ", 4));

  const auto expand = [](Int label) { return std::pair<std::string, List<Int>>("c" + std::to_string(label) + " ", childrenOf(label)); };
  const std::pair<std::string, Rose> unfolded = Knotwork::unfoldFixM<List_>(expand)(Int{1});
  // Expansion logs a label before those of its children, the reverse of the fold's order.
  EXPECT_EQ(unfolded.first, "c1 c2 c3 c4 ");
  EXPECT_EQ(unfolded.second, rose({rose({}), rose({rose({})})}));

  // The two kinds of effect interleave: leaf 2 is folded (a0) before 3 is expanded. An unfold
  // followed by a separate fold would log all four c entries first.
  EXPECT_EQ(Knotwork::refoldM<List_>(countChildren, expand)(Int{1}), Logged("c1 c2 a0 c3 c4 a0 a1 a2 ", 4));

  // A failing effect ends the rest.
  int algebraCalls = 0;
  const auto failOnLeaves = [&algebraCalls](const Maybe<Int>& layer) -> Maybe<Int> {
    ++algebraCalls;
    if (!layer) return Nothing;
    return *layer + 1;
  };
  EXPECT_EQ(Knotwork::foldFixM<Maybe_>(failOnLeaves)(nat(3)), Nothing);
  // The innermost layer is folded first and fails, so the algebra is never called for the three
  // Just layers around it.
  EXPECT_EQ(algebraCalls, 1);
}

// ---------------------------------------------------------------------------------------------
// Mu

TEST(Mu, FoldsAfreshWithAlgebrasOfAnyResultType) {
  int calls = 0;
  const auto counting = [&calls](Int k) {
    ++calls;
    return countDown(k);
  };
  const Mu<Maybe_> three = Knotwork::unfoldMu<Maybe_>(counting, Int{3});
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Knotwork::foldMu(toInt, three), 3);
  EXPECT_EQ(calls, 4);
  const auto toText = [](const Maybe<Lazy<std::string>>& layer) { return layer ? "S" + layer->force() : std::string("Z"); };
  EXPECT_EQ(Knotwork::foldMu(toText, three), "SSSZ");
  // The second fold runs the coalgebra again on seeds 3, 2, 1 and 0. Unlike a Fix, this Mu keeps
  // no layers between folds.
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(Knotwork::unMu(three)(toInt), 3);
  // The round trip must give back the same object, which is stricter than an equal value.
  EXPECT_TRUE(ptrEq(Knotwork::toMu(Knotwork::unMu(three)), three));

  const Mu<Maybe_> endless = Knotwork::unfoldMu<Maybe_>(countDown, Int{-1});
  EXPECT_TRUE(Knotwork::foldMu(isPositive, endless));
  EXPECT_EQ(platform::showPrefix(30, endless), "unfoldMu unFix (Fix (Just (Fix");

  // A fold function of one's own.
  const Nat two = nat(2);
  // The function must work for every result type, so it reads `Result` from the algebra it is
  // given and names it explicitly to `foldFix`. Capturing `two` by value keeps the natural alive
  // as long as the Mu.
  const Mu<Maybe_> fromFold([two](const auto& alg) {
    return Knotwork::foldFix<Maybe_, typename std::decay_t<decltype(alg)>::Result>(alg)(two);
  });
  EXPECT_EQ(Knotwork::foldMu(toInt, fromFold), 2);
}

TEST(Mu, WrapsUnwrapsAndHoists) {
  const Mu<Maybe_> zeroMu = Knotwork::wrapMu<Maybe_>(Maybe<Mu<Maybe_>>());
  const Mu<Maybe_> two = Knotwork::wrapMu<Maybe_>(Maybe<Mu<Maybe_>>(Knotwork::wrapMu<Maybe_>(Maybe<Mu<Maybe_>>(zeroMu))));
  EXPECT_EQ(Knotwork::foldMu(toInt, two), 2);
  const auto unwrap = Knotwork::unwrapMu<Maybe_>();
  const Maybe<Mu<Maybe_>> layer = unwrap(Knotwork::unfoldMu<Maybe_>(countDown, Int{5}));
  ASSERT_TRUE(layer.has_value());
  // Unwrapping takes off one layer: seed 5 gives Just 4, and the child folds to 4.
  EXPECT_EQ(Knotwork::foldMu(toInt, *layer), 4);
  EXPECT_FALSE(unwrap(zeroMu).has_value());

  int conversions = 0;
  const auto counted = [&conversions](const auto& m) {
    ++conversions;
    return maybeToList(m);
  };
  const Mu<List_> hoisted = Knotwork::hoistMu<List_>(counted, two);
  EXPECT_EQ(conversions, 0);
  EXPECT_EQ(platform::show(hoisted), "unfoldMu unFix (Fix [Fix [Fix []]])");
  // `two` has three layers, two Just and the closing Nothing, and printing converts each once.
  EXPECT_EQ(conversions, 3);
}

TEST(Mu, ComparesPrintsAndReadsThroughFix) {
  const Mu<Maybe_> one = Knotwork::unfoldMu<Maybe_>(countDown, Int{1});
  EXPECT_EQ(platform::show(one), "unfoldMu unFix (Fix (Just (Fix Nothing)))");
  std::string out;
  // Precedence 11 is that of a constructor argument, so the application gets outer parentheses.
  platform::showsPrec(11, one, out);
  EXPECT_EQ(out, "(unfoldMu unFix (Fix (Just (Fix Nothing))))");

  const Mu<Maybe_> other = Knotwork::unfoldMu<Maybe_>([](Int k) { return k == 10 ? Maybe<Int>() : Maybe<Int>(k - 1); }, Int{11});
  // Seeds 11, 10 and seeds 1, 0 both unfold to one Just over Nothing; equality sees the layers,
  // not the seeds.
  EXPECT_TRUE(platform::eq(one, other));
  EXPECT_TRUE(platform::eq(platform::read<Mu<Maybe_>>(platform::show(one)), one));
  EXPECT_TRUE(platform::eq(platform::read<Mu<Maybe_>>(out), one));
  EXPECT_FALSE(platform::eq(one, Knotwork::unfoldMu<Maybe_>(countDown, Int{2})));
  // The outer layers are both Just; the second decides, where Nothing sorts before Just.
  EXPECT_EQ(platform::compare(one, Knotwork::unfoldMu<Maybe_>(countDown, Int{2})), platform::Ordering::LT);
  // For equal operands `max` returns the second and `min` the first; only identity can tell them
  // apart.
  EXPECT_TRUE(ptrEq(platform::Ord<Mu<Maybe_>>::max(one, other), other));
  EXPECT_TRUE(ptrEq(platform::Ord<Mu<Maybe_>>::min(one, other), one));

  // Each text breaks one part of the printed form: the inner parentheses, either word, or the
  // presence of `unFix`.
  for (const char* bad : {"unfoldMu unFix Fix Nothing", "unfoldMux unFix (Fix Nothing)", "unfoldMu (Fix Nothing)",
                          "unfoldNu unFix (Fix Nothing)", "unfoldMu unFixed (Fix Nothing)"}) {
    EXPECT_EQ(platform::readMaybe<Mu<Maybe_>>(bad).has_value(), false) << bad;
  }
  // At precedence 11 the outer parentheses are mandatory, so the bare form has no parse at all.
  EXPECT_EQ(platform::readsPrec<Mu<Maybe_>>(11, "unfoldMu unFix (Fix Nothing)").size(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Nu

TEST(Nu, UnfoldsOnDemandWithItsHiddenSeed) {
  int calls = 0;
  const auto counting = [&calls](Int k) {
    ++calls;
    return countDown(k);
  };
  const Nu<Maybe_> three = Knotwork::unfoldNu<Maybe_>(counting, Int{3});
  const Nu<List_> hoisted = Knotwork::hoistNu<List_>(maybeToList, three);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Knotwork::foldNu(toInt, three), 3);
  EXPECT_EQ(calls, 4);

  const Maybe<Nu<Maybe_>> layer = Knotwork::unwrapNu(three);
  // `unwrapNu` runs the coalgebra once more on seed 3, since the earlier fold left no layer
  // behind.
  EXPECT_EQ(calls, 5);
  ASSERT_TRUE(layer.has_value());
  EXPECT_EQ(Knotwork::foldNu(toInt, *layer), 2);

  const auto wrap = Knotwork::wrapNu<Maybe_>();
  // Wrapping puts one Just on top of the three existing ones, hence 4.
  EXPECT_EQ(Knotwork::foldNu(toInt, wrap(Maybe<Nu<Maybe_>>(three))), 4);
  EXPECT_EQ(Knotwork::foldNu(toInt, wrap(Maybe<Nu<Maybe_>>())), 0);
  EXPECT_EQ(platform::show(hoisted), "unfoldNu unFix (Fix [Fix [Fix [Fix []]]])");
}

TEST(Nu, ComparesPrintsAndReadsThroughFix) {
  const Nu<Maybe_> one = Knotwork::unfoldNu<Maybe_>(countDown, Int{1});
  EXPECT_EQ(platform::show(one), "unfoldNu unFix (Fix (Just (Fix Nothing)))");
  std::string out;
  platform::showsPrec(11, one, out);
  EXPECT_EQ(out, "(unfoldNu unFix (Fix (Just (Fix Nothing))))");

  // Different coalgebras and seed types, the same unfolding.
  const Nu<Maybe_> other = Knotwork::unfoldNu<Maybe_>([](const std::string& s) { return s.empty() ? Maybe<std::string>() : Maybe<std::string>(s.substr(1)); },
                                                      std::string("x"));
  // "x" steps to "" and then stops, giving the same two layers as seeds 1 and 0.
  EXPECT_TRUE(platform::eq(one, other));
  EXPECT_TRUE(ptrEq(platform::Ord<Nu<Maybe_>>::max(one, other), other));
  EXPECT_TRUE(ptrEq(platform::Ord<Nu<Maybe_>>::min(one, other), one));
  EXPECT_TRUE(platform::eq(platform::read<Nu<Maybe_>>(platform::show(one)), one));
  EXPECT_FALSE(platform::readMaybe<Nu<Maybe_>>("unfoldNu unFix Fix (Just (Fix Nothing))").has_value());
  EXPECT_TRUE(platform::readMaybe<Nu<Maybe_>>("(unfoldNu unFix (Fix (Just (Fix Nothing))))").has_value());

  // Endless values: a prefix of the text, and unequal as soon as an outer layer differs.
  const auto step = [](Int s) { return std::pair<Int, Int>(s, s + 1); };
  const Nu<Pair_<Int>> from0 = Knotwork::unfoldNu<Pair_<Int>>(step, Int{0});
  EXPECT_EQ(platform::showPrefix(36, from0), "unfoldNu unFix (Fix (0,Fix (1,Fix (2");
  // The first components, 0 and 1, settle the answer at the outermost layer; two equal endless
  // streams would be compared forever.
  EXPECT_FALSE(platform::eq(from0, Knotwork::unfoldNu<Pair_<Int>>(step, Int{1})));
  EXPECT_TRUE(platform::Ord<Nu<Pair_<Int>>>::lt(from0, Knotwork::unfoldNu<Pair_<Int>>(step, Int{1})));
}

}  // namespace knotwork_test::schemes_test
