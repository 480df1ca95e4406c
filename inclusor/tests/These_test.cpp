// The inclusive-or value and the functions of Davu.Duvar and Davu.Duvar.Combinators.
#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Davu/Duvar.hpp"
#include "Davu/Duvar/Combinators.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/NonEmpty.hpp"

namespace these_test {

using Davu::Duvar::That;
using Davu::Duvar::These;
using Davu::Duvar::This;
using platform::Int;
using platform::Just;
using platform::List;
using platform::Nothing;
namespace C = Davu::Duvar::Combinators;

using TI = These<Int, std::string>;

// A field type whose handle tells whether a value was copied or rebuilt.
using Handle = std::shared_ptr<const int>;
using TH = These<Handle, Handle>;

// Each call allocates anew, and shared pointers compare by address. Two handles are therefore
// equal only when one was copied from the other, even if the numbers they point to agree.
Handle handle(int x) { return std::make_shared<const int>(x); }

// The three constructors of TH over fresh handles.
std::vector<TH> threeHandled() {
  // The order is that of index(), and the numbers 1, 2, 3 and 4 are all different. The map test
  // below relies on both when it expects 11, 12, 13 and 14.
  return {TH(This(handle(1))), TH(That(handle(2))), TH(handle(3), handle(4))};
}

// A function that counts its calls.
struct Counted {
  // The counter sits behind a shared pointer so that copies of the object add to the same total,
  // and so that the const call operator can still increase it.
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  template <class X>
  X operator()(const X& x) const {
    ++*calls;
    return x;
  }
};

TEST(These, ConstructorsAndIndices) {
  const TI a = This(Int{1});
  const TI b = That(std::string("x"));
  const TI c = These(Int{1}, std::string("x"));
  // Both parts are given, so the types come from the arguments: Int and, for 'y', char. This and
  // That name one side, so a and b need the target type written out.
  const auto deduced = These(Int{2}, 'y');
  static_assert(std::is_same_v<decltype(deduced), const These<Int, char>>);
  EXPECT_EQ(a.index(), 0u);
  EXPECT_EQ(b.index(), 1u);
  EXPECT_EQ(c.index(), 2u);
  EXPECT_EQ(a.here(), 1);
  EXPECT_EQ(b.there(), "x");
  EXPECT_EQ(c.here(), 1);
  EXPECT_EQ(c.there(), "x");
  // A These whose two parts have one type keeps the sides apart.
  using Same = These<Int, Int>;
  // The number and its type are the same on both sides, so the constructor alone makes the two
  // values different.
  EXPECT_NE(Same(This(Int{1})), Same(That(Int{1})));
}

TEST(These, CaseAnalysisDefaultsAndMerging) {
  // The three handlers give visibly different texts, so the result tells which one ran. One
  // handler runs per value, chosen by the constructor.
  const auto onThis = [](Int a) { return "this " + std::to_string(a); };
  const auto onThat = [](const std::string& b) { return "that " + b; };
  const auto onThese = [](Int a, const std::string& b) { return std::to_string(a) + b; };
  EXPECT_EQ(Davu::Duvar::these(onThis, onThat, onThese, TI(This(Int{1}))), "this 1");
  EXPECT_EQ(Davu::Duvar::these(onThis, onThat, onThese, TI(That(std::string("x")))), "that x");
  EXPECT_EQ(Davu::Duvar::these(onThis, onThat, onThese, TI(Int{2}, "y")), "2y");

  using P = std::pair<Int, std::string>;
  // A default fills in for a part that is absent: This 1 becomes (1, "d") and That "x" becomes (0,
  // "x"). With both parts present neither default is used.
  EXPECT_EQ(Davu::Duvar::fromThese(Int{0}, std::string("d"), TI(This(Int{1}))), P(1, "d"));
  EXPECT_EQ(Davu::Duvar::fromThese(Int{0}, std::string("d"), TI(That(std::string("x")))), P(0, "x"));
  EXPECT_EQ(Davu::Duvar::fromThese(Int{0}, std::string("d"), TI(Int{1}, "x")), P(1, "x"));

  using II = These<Int, Int>;
  // Subtraction depends on the order of its arguments, so 5 and 2 giving 3 shows that the first
  // part is passed first. A single part comes back as it is, without a call.
  const auto minus = [](Int a, Int b) { return a - b; };
  EXPECT_EQ(Davu::Duvar::mergeThese(minus, II(This(Int{5}))), 5);
  EXPECT_EQ(Davu::Duvar::mergeThese(minus, II(That(Int{6}))), 6);
  EXPECT_EQ(Davu::Duvar::mergeThese(minus, II(Int{5}, Int{2})), 3);

  // Both parts are first brought to a common type, here a length, and are combined only when both
  // exist. 12 has two digits and "abcd" four letters, so times gives 2 * 10 + 4 = 24. For This 123
  // the result is simply 3.
  const auto len = [](Int a) { return std::to_string(a).size(); };
  const auto size = [](const std::string& b) { return b.size(); };
  const auto times = [](std::size_t a, std::size_t b) { return a * 10 + b; };
  EXPECT_EQ(Davu::Duvar::mergeTheseWith(len, size, times, TI(This(Int{123}))), 3u);
  EXPECT_EQ(Davu::Duvar::mergeTheseWith(len, size, times, TI(That(std::string("ab")))), 2u);
  EXPECT_EQ(Davu::Duvar::mergeTheseWith(len, size, times, TI(Int{12}, "abcd")), 24u);
}

template <class T>
std::vector<T> forced(const platform::Lazy<List<T>>& xs) {
  // The partition functions return lazy lists, which have to be forced before they are copied. The
  // copy reads to the end, so this must not be used on an endless list.
  return platform::toVector(xs.force());
}

TEST(These, Partitions) {
  using TC = These<Int, char>;
  const List<TC> empty;
  // An empty input gives three empty outputs, and forcing them raises no error.
  const auto [a0, b0, c0] = Davu::Duvar::partitionThese(empty);
  EXPECT_TRUE(a0.force().null() && b0.force().null() && c0.force().null());

  // The input mixes the constructors, and each output keeps the input's order. The pair (2, 'x')
  // goes to the third output alone and does not show up in the first two.
  const List<TC> xs{TC(This(Int{1})), TC(Int{2}, 'x'), TC(That('y')), TC(This(Int{3}))};
  const auto [as, bs, cs] = Davu::Duvar::partitionThese(xs);
  EXPECT_EQ(forced(as), (std::vector<Int>{1, 3}));
  EXPECT_EQ(forced(bs), (std::vector<char>{'y'}));
  EXPECT_EQ(forced(cs), (std::vector<std::pair<Int, char>>{{2, 'x'}}));

  const List<TC> ys{TC(Int{1}, 'a'), TC(This(Int{2})), TC(That('b'))};
  // Unlike partitionThese, a value with both parts feeds both outputs: 1 goes to the first and 'a'
  // to the second.
  const auto [heres, theres] = Davu::Duvar::partitionHereThere(ys);
  EXPECT_EQ(forced(heres), (std::vector<Int>{1, 2}));
  EXPECT_EQ(forced(theres), (std::vector<char>{'a', 'b'}));
}

// An endless input: This 1, This 2, … with a That at every 1000th position. Each element is
// classified once however many outputs read it.
TEST(These, PartitionsOfAnEndlessListAreReadInPart) {
  using TC = These<Int, Int>;
  // The mapping function runs whenever the list is read, so it holds the counter by shared pointer
  // and not by reference to a local.
  auto examined = std::make_shared<int>(0);
  const List<Int> naturals = platform::iterate([](Int n) { return n + 1; }, Int{1});
  const List<TC> xs = platform::Functor<platform::List_>::fmap(
      [examined](Int n) {
        // The count goes up when an element is computed, and a second reading of the same element
        // would show as an extra count.
        ++*examined;
        return n % 1000 == 0 ? TC(That(n)) : TC(This(n));
      },
      naturals);
  const auto [thisParts, thatParts, theseParts] = Davu::Duvar::partitionThese(xs);
  // Elements 1, 2 and 3 are all This, so three results need three elements. The bound of 4 below
  // leaves room for looking one element ahead.
  EXPECT_EQ(platform::toVector(platform::take(3, thisParts.force())), (std::vector<Int>{1, 2, 3}));
  EXPECT_LE(*examined, 4);
  // The second That is element 2000, so everything before it has to be classified to find it.
  EXPECT_EQ(platform::toVector(platform::take(2, thatParts.force())), (std::vector<Int>{1000, 2000}));
  const int afterThat = *examined;
  // Exactly 2000 means that the first three elements, already read through the other output, were
  // not counted again.
  EXPECT_EQ(afterThat, 2000);
  // Reading further along the first output examines nothing again.
  EXPECT_EQ(platform::take(1500, thisParts.force()).null(), false);
  // Of the first 1501 elements one is a That, number 1000, so 1500 This parts are found there.
  // That is within the 2000 elements already examined, and the count stays where it was.
  EXPECT_EQ(platform::length(platform::take(1500, thisParts.force())), 1500);
  EXPECT_EQ(*examined, afterThat);
  (void)theseParts;

  // The same endless list goes through the other partition, which must also return before its
  // input is read to an end.
  const auto [heres, theres] = Davu::Duvar::partitionHereThere(xs);
  EXPECT_EQ(platform::toVector(platform::take(2, theres.force())), (std::vector<Int>{1000, 2000}));
  EXPECT_EQ(heres.force().head(), 1);
}

TEST(These, PartitionEithersNE) {
  using E = platform::Either<char, Int>;
  using R = These<platform::NonEmpty<char>, platform::NonEmpty<Int>>;
  using NC = platform::NonEmpty<char>;
  using NI = platform::NonEmpty<Int>;
  struct Case {
    platform::NonEmpty<E> input;
    R expected;
  };
  // An input with at least one element cannot leave both sides empty, and the constructor of the
  // result says which side is missing: this_ when there is no Right, that when there is no Left.
  // In the mixed case 1, a, 2, b the order is kept on each side, giving a, b and 1, 2, although
  // the input begins with a Right.
  const Case cases[] = {
      {{E(platform::Left('x')), {E(platform::Right(Int{1}))}}, R(NC{'x', {}}, NI{1, {}})},
      {{E(platform::Left('x')), {E(platform::Left('y')), E(platform::Left('z'))}}, R::this_(NC{'x', {'y', 'z'}})},
      {{E(platform::Right(Int{1})), {E(platform::Left('a')), E(platform::Right(Int{2})), E(platform::Left('b'))}},
       R(NC{'a', {'b'}}, NI{1, {2}})},
      {{E(platform::Right(Int{1})), {}}, R::that(NI{1, {}})},
      {{E(platform::Right(Int{1})), {E(platform::Right(Int{2}))}}, R::that(NI{1, {2}})},
  };
  for (const Case& c : cases) EXPECT_EQ(Davu::Duvar::partitionEithersNE(c.input), c.expected);
}

TEST(These, DistributionOverPairs) {
  using P = std::pair<Int, char>;
  using In = These<P, std::string>;
  using L = These<Int, std::string>;
  using Rt = These<char, std::string>;
  using D = std::pair<L, Rt>;
  // The pair is split across two results and the other part goes into both: This (1, 'a') gives
  // This 1 and This 'a', and a "c" beside it appears on each side.
  EXPECT_EQ(Davu::Duvar::distrThesePair(In(This(P(1, 'a')))), D(This(Int{1}), This('a')));
  EXPECT_EQ(Davu::Duvar::distrThesePair(In(That(std::string("c")))), D(That(std::string("c")), That(std::string("c"))));
  EXPECT_EQ(Davu::Duvar::distrThesePair(In(P(1, 'a'), "c")), D(L(1, "c"), Rt('a', "c")));

  // undistrThesePair, x down and y across; both are always looked at, the right part is x's.
  const L xs[] = {L(This(Int{1})), L(That(std::string("cx"))), L(Int{1}, "cx")};
  const Rt ys[] = {Rt(This('b')), Rt(That(std::string("cy"))), Rt('b', "cy")};
  // A pair needs a first part from both x and y. Where one of them is a That, the first part of
  // the other is dropped: This 1 with That "cy" gives That "cy". When both have a right part, x's
  // wins, as in the middle of the last row.
  const In expected[3][3] = {
      {In(This(P(1, 'b'))), In(That(std::string("cy"))), In(P(1, 'b'), "cy")},
      {In(That(std::string("cx"))), In(That(std::string("cx"))), In(That(std::string("cx")))},
      {In(P(1, 'b'), "cx"), In(That(std::string("cx"))), In(P(1, 'b'), "cx")},
  };
  for (int i = 0; i < 3; ++i) {
    // The two indices are printed on failure, x first, and so name the table cell.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Davu::Duvar::undistrThesePair(D(xs[i], ys[j])), expected[i][j]) << i << j;
  }
  // distr then undistr gives the input back.
  for (const In& t : {In(This(P(1, 'a'))), In(That(std::string("c"))), In(P(1, 'a'), "c")}) {
    // The other direction does not hold in general: by the table, This 1 with That "cy" becomes
    // That "cy", and distributing that cannot bring the 1 back.
    EXPECT_EQ(Davu::Duvar::undistrThesePair(Davu::Duvar::distrThesePair(t)), t);
  }

  using TB = These<Int, char>;
  using Out = These<std::pair<Int, std::string>, std::pair<char, std::string>>;
  const std::string c = "c";
  // The second component of the pair is attached to whichever parts are present, so a value with
  // both parts ends up holding it twice, as two lines below.
  EXPECT_EQ(Davu::Duvar::distrPairThese(std::pair(TB(This(Int{1})), c)), Out(This(std::pair(Int{1}, c))));
  EXPECT_EQ(Davu::Duvar::distrPairThese(std::pair(TB(That('b')), c)), Out(That(std::pair('b', c))));
  EXPECT_EQ(Davu::Duvar::distrPairThese(std::pair(TB(Int{1}, 'b'), c)), Out(std::pair(Int{1}, c), std::pair('b', c)));
  // Two strings come in and one can go out. The one paired with the first part is kept, and the
  // other is taken only when there is no first part, as in the next case.
  EXPECT_EQ(Davu::Duvar::undistrPairThese(Out(std::pair(Int{1}, c), std::pair('b', std::string("dropped")))),
            std::pair(TB(Int{1}, 'b'), c));
  EXPECT_EQ(Davu::Duvar::undistrPairThese(Out(That(std::pair('b', c)))), std::pair(TB(That('b')), c));
}

TEST(These, AccessorsAndPredicates) {
  using TC = These<Int, char>;
  const TC a = This(Int{1});
  const TC b = That('b');
  const TC c = TC(Int{3}, 'c');
  EXPECT_EQ(C::justHere(a), Just(Int{1}));
  EXPECT_EQ(C::justHere(b), Nothing);
  // justHere asks whether a first part is present and so accepts a value with both. justThis,
  // below, asks for the constructor itself and gives Nothing for the same value.
  EXPECT_EQ(C::justHere(c), Just(Int{3}));
  EXPECT_EQ(C::justThere(a), Nothing);
  EXPECT_EQ(C::justThere(b), Just('b'));
  EXPECT_EQ(C::justThere(c), Just('c'));
  EXPECT_EQ(C::justThis(c), Nothing);
  EXPECT_EQ(C::justThat(c), Nothing);
  EXPECT_EQ(C::justThese(c), Just(std::pair(Int{3}, 'c')));
  EXPECT_EQ(C::justThese(a), Nothing);
  // The rows are This, That and These. In the last row both parts are present, yet isThis and
  // isThat are false, which is where the two kinds of predicate differ.
  const bool expected[3][5] = {
      // hasHere hasThere isThis isThat isThese
      {true, false, true, false, false},
      {false, true, false, true, false},
      {true, true, false, false, true},
  };
  // The order must match the rows of the table above, since both are read with the same i.
  const TC values[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const bool got[5] = {C::hasHere(values[i]), C::hasThere(values[i]), C::isThis(values[i]), C::isThat(values[i]),
                         C::isThese(values[i])};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(got[j], expected[i][j]) << i << " " << j;
  }
  const List<TC> xs{a, b, c};
  // The first two functions collect a part from any value that has it, so 3 and 'c' are included.
  // catThis and catThat skip values with both parts, which go to catThese as pairs.
  EXPECT_EQ(platform::toVector(C::catHere(xs)), (std::vector<Int>{1, 3}));
  EXPECT_EQ(platform::toVector(C::catThere(xs)), (std::vector<char>{'b', 'c'}));
  EXPECT_EQ(platform::toVector(C::catThis(xs)), (std::vector<Int>{1}));
  EXPECT_EQ(platform::toVector(C::catThat(xs)), (std::vector<char>{'b'}));
  EXPECT_EQ(platform::toVector(C::catThese(xs)), (std::vector<std::pair<Int, char>>{{3, 'c'}}));
  // A list can come out empty although its input was not: the one element has both parts, so it
  // does not count as a This.
  EXPECT_TRUE(C::catThis(List<TC>{c}).null());
}

// here of a That and there of a This raise the platform's error at the caller's line, in every
// build (these tests run with NDEBUG).
TEST(These, MissingPartsRaiseAtTheCallersSite) {
  using TC = These<Int, char>;
  const TC a = This(Int{1});
  const TC b = That('b');
  const TC c = TC(Int{3}, 'c');
  EXPECT_EQ(a.here(), 1);
  EXPECT_EQ(b.there(), 'b');
  EXPECT_EQ(c.here(), 3);
  EXPECT_EQ(c.there(), 'c');
  // One expected failure: the accessor's name, the call that raises, the line of that call and the
  // message.
  struct Refusal {
    const char* accessor;
    std::function<void()> access;
    int line;
    const char* message;
  };
  // The lambda and __LINE__ have to share a source line in each entry, because the recorded line
  // is the one where the accessor is called. Breaking an entry over two lines would shift the
  // expected number.
  const Refusal refusals[] = {
      {"here", [&] { (void)b.here(); }, __LINE__, "Davu.Duvar.here: That"},
      {"there", [&] { (void)a.there(); }, __LINE__, "Davu.Duvar.there: This"},
  };
  for (const Refusal& r : refusals) {
    // Adds the accessor's name to any failure reported inside the loop, which would otherwise not
    // tell the two entries apart.
    SCOPED_TRACE(r.accessor);
    try {
      r.access();
      // Reached when the access returns normally. Without it the iteration would check nothing and
      // still pass.
      ADD_FAILURE() << "no ErrorCall raised";
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(e.message(), r.message);
      ASSERT_EQ(e.callStack().size(), 1u);
      EXPECT_EQ(e.callStack()[0].function, r.accessor);
      EXPECT_EQ(e.callStack()[0].startLine, r.line);
      // The file name is searched for and not compared whole, since the path in front of it
      // depends on how the test is built.
      EXPECT_NE(e.callStack()[0].file.find("These_test.cpp"), std::string::npos);
    }
  }
}

// Values of incomparable parts do not compare, and lists of them still iterate.
struct Opaque {
  // std::function has no comparison with another std::function, and Opaque declares none, so
  // nothing containing it can be compared.
  std::function<int(int)> f;
};
// The concepts have to answer false here and not stop the compilation, which requires the
// comparison to be constrained on the parts. The third line checks the same through a list and an
// Either, and the last one shows that comparable parts do give an order.
static_assert(!std::equality_comparable<These<Int, Opaque>>);
static_assert(!std::three_way_comparable<These<Int, Opaque>>);
static_assert(!std::equality_comparable<List<These<platform::Either<Int, Opaque>, Int>>>);
static_assert(std::totally_ordered<These<Int, platform::Either<Int, char>>>);

TEST(These, ListsOfIncomparableValuesIterate) {
  using TE = These<platform::Either<Int, Opaque>, Int>;
  const List<TE> xs{TE(This(platform::Either<Int, Opaque>::left(2))), TE(That(Int{5}))};
  Int total = 0;
  // Index 0 is the This that holds Left 2, and the other element is a That holding 5, so each
  // accessor is used on a value that has the part: 2 + 5 = 7.
  for (const TE& x : xs) total += x.index() == 0 ? x.here().fromLeft() : x.there();
  EXPECT_EQ(total, 7);
}

// The text form reads in up to maxRedundantParens pairs of parentheses, and no more.
TEST(These, TextFormReadsInBoundedParentheses) {
  using TI2 = These<Int, Int>;
  // Puts the given number of parentheses on both sides of the same text, so that the number of
  // pairs is the one thing that varies.
  const auto within = [](std::size_t pairs) { return std::string(pairs, '(') + "These 1 2" + std::string(pairs, ')'); };
  // The limit itself is still accepted and one pair more is refused. readMaybe reports the refusal
  // as Nothing and not as an error.
  EXPECT_EQ(platform::readMaybe<TI2>(within(platform::maxRedundantParens)), Just(TI2(Int{1}, Int{2})));
  EXPECT_EQ(platform::readMaybe<TI2>(within(platform::maxRedundantParens + 1)), Nothing);
}

// The maps, per constructor: what comes out, and which inputs come back with their handles and
// without a call of the function.
TEST(These, MapsKeepUnchangedValues) {
  // Makes a new handle and leaves the old number as it was, so a part that went through the
  // function is recognised by its address as well as by its value.
  const auto plusTen = [](const Handle& h) { return handle(*h + 10); };
  for (const TH& t : threeHandled()) {
    // A fresh counter for each value, so the expected number of calls covers just the four maps
    // applied to this one.
    Counted counted;
    const auto countedPlusTen = [&](const Handle& h) {
      counted(h);
      return plusTen(h);
    };
    // mapHere and mapThere act on a part wherever it is present, while mapThis and mapThat act on
    // a value that consists of that part alone.
    const TH here = C::mapHere(countedPlusTen, t);
    const TH there = C::mapThere(countedPlusTen, t);
    const TH thisMapped = C::mapThis(countedPlusTen, t);
    const TH thatMapped = C::mapThat(countedPlusTen, t);
    switch (t.index()) {
      case 0:
        // For This 1, mapHere and mapThis each call the function, which makes the two calls. The
        // other two maps find nothing to change and return the handle they were given.
        EXPECT_EQ(*here.here(), 11);
        EXPECT_EQ(there.here(), t.here());  // the same handle
        EXPECT_EQ(*thisMapped.here(), 11);
        EXPECT_EQ(thatMapped.here(), t.here());
        EXPECT_EQ(*counted.calls, 2);
        break;
      case 1:
        // The mirror image for That 2: mapThere and mapThat give 12, and the other two keep the
        // handle.
        EXPECT_EQ(here.there(), t.there());
        EXPECT_EQ(*there.there(), 12);
        EXPECT_EQ(thisMapped.there(), t.there());
        EXPECT_EQ(*thatMapped.there(), 12);
        EXPECT_EQ(*counted.calls, 2);
        break;
      default:
        // With both parts, mapHere turns 3 into 13 and keeps the second handle, and mapThere turns
        // 4 into 14 and keeps the first. mapThis and mapThat leave the value alone, so the count
        // is again 2.
        EXPECT_EQ(*here.here(), 13);
        EXPECT_EQ(here.there(), t.there());
        EXPECT_EQ(there.here(), t.here());
        EXPECT_EQ(*there.there(), 14);
        EXPECT_EQ(thisMapped.here(), t.here());
        EXPECT_EQ(thatMapped.there(), t.there());
        EXPECT_EQ(*counted.calls, 2);
        break;
    }
  }
}

// Results that hold an input's parts unchanged hold the same handles.
TEST(These, ReshapingSharesTheParts) {
  const Handle c = handle(3);
  // A lone That goes into both halves of the result, and both must hold the handle passed in, not
  // a new one to an equal number.
  const auto [left, right] = Davu::Duvar::distrThesePair(These<std::pair<Handle, Handle>, Handle>(That(c)));
  EXPECT_EQ(left.there(), c);
  EXPECT_EQ(right.there(), c);
  EXPECT_EQ(Davu::Duvar::undistrThesePair(std::pair(left, right)).there(), c);
  // Regrouping moves the part one level deeper, so there() is applied twice to reach it. The
  // handle is still the same.
  EXPECT_EQ(C::assocThese(These<TH, Handle>(That(c))).there().there(), c);
  const Handle a = handle(1);
  EXPECT_EQ(C::unassocThese(These<Handle, TH>(This(a))).here().here(), a);
  EXPECT_EQ(Davu::Duvar::distrPairThese(std::pair(TH(This(a)), c)).here().second, c);
}

TEST(These, MapTheseCallsItsFunctionOnce) {
  using II = These<Int, Int>;
  int calls = 0;
  const auto swapPair = [&calls](const std::pair<Int, Int>& p) {
    ++calls;
    return std::pair(p.second, p.first);
  };
  // The function receives both parts as one pair and its result replaces both, so the swap turns
  // 1, 2 into 2, 1.
  EXPECT_EQ(C::mapThese(swapPair, II(Int{1}, Int{2})), II(Int{2}, Int{1}));
  EXPECT_EQ(calls, 1);
  for (const TH& t : {TH(This(handle(1))), TH(That(handle(2)))}) {
    const TH same = C::mapThese([&calls](const std::pair<Handle, Handle>& p) {
      ++calls;
      return p;
    }, t);
    EXPECT_EQ(same.index(), t.index());
    // The index picks the accessor on both sides, as the other one would raise an error on a value
    // with one part.
    EXPECT_EQ(t.index() == 0 ? same.here() : same.there(), t.index() == 0 ? t.here() : t.there());
  }
  // The counter is shared with the first call and has not moved: values with a single part are
  // returned without calling the function.
  EXPECT_EQ(calls, 1);
}

TEST(These, BimapSwapAndTraverse) {
  using TC = These<Int, char>;
  const auto twice = [](Int a) { return a * 2; };
  // In ASCII a lower-case letter is 32 above its capital, so 'a', 97, becomes 'A', 65. The step
  // suits lower-case letters, and the test passes nothing else.
  const auto upper = [](char c) { return static_cast<char>(c - 32); };
  EXPECT_EQ(C::bimapThese(twice, upper, TC(This(Int{2}))), TC(This(Int{4})));
  EXPECT_EQ(C::bimapThese(twice, upper, TC(That('a'))), TC(That('A')));
  EXPECT_EQ(C::bimapThese(twice, upper, TC(Int{2}, 'a')), TC(Int{4}, 'A'));

  using CT = These<char, Int>;
  // Both the types and the constructor change sides: a This of an Int becomes a That of the same
  // Int.
  EXPECT_EQ(C::swapThese(TC(This(Int{1}))), CT(That(Int{1})));
  EXPECT_EQ(C::swapThese(TC(That('a'))), CT(This('a')));
  EXPECT_EQ(C::swapThese(TC(Int{1}, 'a')), CT('a', Int{1}));

  // The effects of f before those of g.
  std::string log;
  const auto f = [&log](Int a) {
    log += "f";
    return Just(a + 1);
  };
  const auto g = [&log](char c) {
    log += "g";
    return Just(static_cast<char>(c + 1));
  };
  // Both effects succeed, so the new parts, 2 and 'b', are put together inside one Just. The log
  // shows f before g.
  EXPECT_EQ(C::bitraverseThese(f, g, TC(Int{1}, 'a')), Just(TC(Int{2}, 'b')));
  EXPECT_EQ(log, "fg");
  // With a single part the function for the other side is not needed. These two calls still write
  // to the log, which is why it is cleared before the next check.
  EXPECT_EQ(C::bitraverseThese(f, g, TC(This(Int{1}))), Just(TC(This(Int{2}))));
  EXPECT_EQ(C::bitraverseThese(f, g, TC(That('a'))), Just(TC(That('b'))));
  // A left effect that decides alone: g is not called.
  log.clear();
  const auto fails = [&log](Int) {
    log += "f";
    return platform::Maybe<Int>();
  };
  // f gives Nothing for the first part, so the whole is Nothing although g would have succeeded.
  EXPECT_EQ(C::bitraverseThese(fails, g, TC(Int{1}, 'a')), Nothing);
  EXPECT_EQ(log, "f");
}

TEST(These, AssocAndUnassoc) {
  using Inner = These<Int, char>;
  using Nested = These<Inner, std::string>;
  using Out = These<Int, These<char, std::string>>;
  using OutInner = These<char, std::string>;
  const std::string s = "s";
  struct Case {
    Nested input;
    Out expected;
  };
  // Three parts, at least one of them present, make 2^3 - 1 = 7 combinations, and the table has
  // one entry for each. The grouping changes and the set of parts does not: Int and "s" without a
  // char become 1 next to That "s".
  const Case cases[] = {
      {Nested(This(Inner(This(Int{1})))), Out(This(Int{1}))},
      {Nested(This(Inner(That('b')))), Out(That(OutInner(This('b'))))},
      {Nested(This(Inner(Int{1}, 'b'))), Out(Int{1}, OutInner(This('b')))},
      {Nested(That(s)), Out(That(OutInner(That(s))))},
      {Nested(Inner(This(Int{1})), s), Out(Int{1}, OutInner(That(s)))},
      {Nested(Inner(That('b')), s), Out(That(OutInner('b', s)))},
      {Nested(Inner(Int{1}, 'b'), s), Out(Int{1}, OutInner('b', s))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::assocThese(c.input), c.expected);
    // Each combination has one form in either grouping, so the two functions undo each other. This
    // line starts from the left grouping and the next one from the right.
    EXPECT_EQ(C::unassocThese(C::assocThese(c.input)), c.input);
    EXPECT_EQ(C::assocThese(C::unassocThese(c.expected)), c.expected);
  }
}

}  // namespace these_test
