// The interfaces over bifunctor transformers (their defaults and lifting functions), and Flip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Flip.hpp"
#include "Data/Duomorph/Functor.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace functor_flip_test {

using platform::Ap;
using platform::Either;
using platform::Int;
using platform::Lazy;
using platform::Maybe;
using platform::Pair_;
using Pair = std::pair<Int, Int>;

// ---- A transformer for the interface tests: Box p a b holds one p a b ----

template <class P, class A, class B>
struct Box {
  using first_parameter = A;
  using value_type = B;
  // The one field, holding P applied to both parameters. Box is an aggregate, which is why box and
  // the tests can fill it with plain braces.
  Ap<P, A, B> unBox;
  friend bool operator==(const Box&, const Box&) = default;
};

// The tag that stands for Box<P, ...> before its two parameters are given. It has the same form as
// Pair_<>, so it can itself serve as the P of another Box; the nested boxes in the tests depend on
// this.
template <class P>
struct Box_ {
  template <class A, class B>
  using apply = Box<P, A, B>;
  // Both parameters are read back from the member types Box declares, so those names must stay in
  // step with these two aliases.
  template <class FAB>
  using arg1 = typename FAB::first_parameter;
  template <class FAB>
  using arg2 = typename FAB::value_type;
};

// Only P is written by the caller; A and B are worked out from the field's type.
// box<Pair_<>>(Pair{2, 1}) is thus a Box<Pair_<>, Int, Int>.
template <class P, class Field>
Box<P, platform::Arg1<P, Field>, platform::Arg2<P, Field>> box(Field x) {
  return {std::move(x)};
}

// One transformer per way of giving the records (Variant): 0 gives bijoin and biduplicate, 1
// gives bibind and biextend.
template <int Variant>
struct BoxT {
  // Variant plays no part in the type built, so results from BoxT<0> and BoxT<1> have the same
  // type and can be compared directly.
  template <class P>
  using apply = Box_<P>;
};

// Whether the argument the last call of bifmap's or bijoin's transformation received was
// already evaluated.
bool fmapArgumentWasEvaluated = false;
// Each flag keeps only the latest call's answer, so a test must read it before it calls the same
// method again.
bool joinArgumentWasEvaluated = false;

}  // namespace functor_flip_test

// Lets Tag2Of recover Box_<P> from a box, which the wrapping functions below need when the value
// they wrap is itself a box. The namespace is closed first because a specialization must stand in
// a namespace that encloses platform.
template <class P, class A, class B>
struct platform::Tag2OfImpl<functor_flip_test::Box<P, A, B>> {
  using type = functor_flip_test::Box_<P>;
};

namespace Data::Duomorph::Functor {

// bifmap takes its argument deferred, to show where the defaults leave it unevaluated.
template <int Variant>
struct BifunctorFunctor<functor_flip_test::BoxT<Variant>> {
  template <class F>
  static auto bifmap(F f) {
    return takesDeferred([f](const auto& x) {
      // The flag has to be taken before force() runs, since forcing evaluates the argument and
      // would make the answer true every time.
      functor_flip_test::fmapArgumentWasEvaluated = x.isEvaluated();
      const auto field = f(x.force().unBox);
      // The new box takes its tag from the result, not from the argument, so f may change the type
      // held, as toLeft does from pair to Either.
      return functor_flip_test::box<platform::Tag2Of<std::decay_t<decltype(field)>>>(field);
    });
  }
};

// This variant supplies bireturn and bijoin and takes bibind from the defaults base, which
// receives this class as a parameter so that it can call back into it.
template <>
struct BifunctorMonad<functor_flip_test::BoxT<0>> : BifunctorMonadDefaults<BifunctorMonad<functor_flip_test::BoxT<0>>, functor_flip_test::BoxT<0>> {
  static auto bireturn() {
    return [](const auto& x) { return functor_flip_test::box<platform::Tag2Of<std::decay_t<decltype(x)>>>(x); };
  }
  static auto bijoin() {
    return takesDeferred([](const auto& xx) {
      // As in bifmap, the state is noted before the argument is forced. The result is the box
      // found inside, so exactly one layer is removed.
      functor_flip_test::joinArgumentWasEvaluated = xx.isEvaluated();
      return xx.force().unBox;
    });
  }
};

// The opposite choice: bibind is written out and bijoin comes from the defaults.
template <>
struct BifunctorMonad<functor_flip_test::BoxT<1>> : BifunctorMonadDefaults<BifunctorMonad<functor_flip_test::BoxT<1>>, functor_flip_test::BoxT<1>> {
  // Borrowing the other variant's function is possible because both variants wrap into the same
  // Box type.
  static auto bireturn() { return BifunctorMonad<functor_flip_test::BoxT<0>>::bireturn(); }
  template <class F>
  static auto bibind(F f) {
    // f already returns a box, so its result is passed on without another layer.
    return [f](const auto& x) { return f(x.unBox); };
  }
};

template <>
struct BifunctorComonad<functor_flip_test::BoxT<0>> : BifunctorComonadDefaults<BifunctorComonad<functor_flip_test::BoxT<0>>, functor_flip_test::BoxT<0>> {
  static auto biextract() {
    // Extracting takes off the one layer of Box and is the reverse of bireturn's wrapping.
    return [](const auto& x) { return x.unBox; };
  }
  static auto biduplicate() {
    // The argument is a whole box, so its tag is Box_<P> and the result is a box within a box.
    return [](const auto& x) { return functor_flip_test::box<platform::Tag2Of<std::decay_t<decltype(x)>>>(x); };
  }
};

// Here biextend is written out and biduplicate is left to the defaults.
template <>
struct BifunctorComonad<functor_flip_test::BoxT<1>> : BifunctorComonadDefaults<BifunctorComonad<functor_flip_test::BoxT<1>>, functor_flip_test::BoxT<1>> {
  static auto biextract() { return BifunctorComonad<functor_flip_test::BoxT<0>>::biextract(); }
  template <class F>
  static auto biextend(F f) {
    return [f](const auto& x) {
      // f receives the whole box, not just its contents, and the plain value it returns is wrapped
      // again.
      const auto field = f(x);
      return functor_flip_test::box<platform::Tag2Of<std::decay_t<decltype(field)>>>(field);
    };
  }
};

}  // namespace Data::Duomorph::Functor

namespace functor_flip_test {

namespace BF = Data::Duomorph::Functor;

using BoxedPair = Box<Pair_<>, Int, Int>;
const BoxedPair boxed{{1, 2}};

// A transformation from pairs to Either: the first component on the left.
const auto toLeft = [](const auto& p) {
  using P = std::decay_t<decltype(p)>;
  // The target type keeps the pair's second type for the right side even though only the first
  // component is carried over.
  return Either<typename P::first_type, typename P::second_type>::left(p.first);
};
// A transformation from pairs to boxed pairs, with the components exchanged.
const auto swapped = [](const auto& p) { return box<Pair_<>>(std::pair(p.second, p.first)); };

TEST(BifunctorMonad, EachDefaultAgreesWithTheMethodItReplaces) {
  // BoxT<0> gives bijoin: bibind f x is bijoin (bifmap f x), the inner application deferred.
  const auto bound = BF::bibind<BoxT<0>>(swapped)(boxed);
  // This must be checked before the next line, whose direct call to bijoin sets the flag anew.
  EXPECT_FALSE(joinArgumentWasEvaluated);
  EXPECT_EQ(bound, BF::bijoin<BoxT<0>>()(BF::bifmap<BoxT<0>>(swapped)(boxed)));
  // swapped turns (1, 2) into a box of (2, 1), and joining removes the extra layer that mapping
  // had put around it.
  EXPECT_EQ(bound, box<Pair_<>>(Pair{2, 1}));

  // BoxT<1> gives bibind: bijoin y is bibind id y.
  const Box<Box_<Pair_<>>, Int, Int> nested{boxed};
  EXPECT_EQ(BF::bijoin<BoxT<1>>()(nested), BF::bibind<BoxT<1>>(BF::identity)(nested));
  // The outer of the two layers is removed, leaving the box that nested was built from.
  EXPECT_EQ(BF::bijoin<BoxT<1>>()(nested), boxed);
  // Both variants must agree, whichever of the two methods was written by hand.
  EXPECT_EQ(BF::bibind<BoxT<1>>(swapped)(boxed), bound);
}

TEST(BifunctorComonad, EachDefaultAgreesWithTheMethodItReplaces) {
  // Takes a box and returns a bare pair with the first component twice, the form biextend expects:
  // a box in, an unboxed value out.
  const auto firstOfBox = [](const auto& b) { return std::pair(b.unBox.first, b.unBox.first); };
  // BoxT<0> gives biduplicate: biextend f x is bifmap f (biduplicate x), the duplication
  // deferred until bifmap f demands it.
  const auto extended = BF::biextend<BoxT<0>>(firstOfBox)(boxed);
  // As with the join flag, this comes before the direct bifmap call in the next line, which
  // overwrites the answer.
  EXPECT_FALSE(fmapArgumentWasEvaluated);
  EXPECT_EQ(extended, BF::bifmap<BoxT<0>>(firstOfBox)(BF::biduplicate<BoxT<0>>()(boxed)));
  // firstOfBox sees the duplicated inner box of (1, 2) and gives (1, 1), which bifmap then boxes.
  EXPECT_EQ(extended, box<Pair_<>>(Pair{1, 1}));

  // BoxT<1> gives biextend: biduplicate x is biextend id x.
  EXPECT_EQ(BF::biduplicate<BoxT<1>>()(boxed), BF::biextend<BoxT<1>>(BF::identity)(boxed));
  // Duplicating adds one outer layer and leaves the original box inside unchanged.
  EXPECT_EQ(BF::biduplicate<BoxT<1>>()(boxed), (Box<Box_<Pair_<>>, Int, Int>{boxed}));
  EXPECT_EQ(BF::biextend<BoxT<1>>(firstOfBox)(boxed), extended);
}

TEST(BifunctorFunctor, LiftingTheIdentity) {
  // biliftM id is bibind bireturn; biliftW id is biextend biextract.
  EXPECT_EQ(BF::biliftM<BoxT<0>>(BF::identity)(boxed), BF::bibind<BoxT<0>>(BF::bireturn<BoxT<0>>())(boxed));
  // Lifting the identity unwraps and wraps again, so the box comes back equal to what it was.
  EXPECT_EQ(BF::biliftM<BoxT<1>>(BF::identity)(boxed), boxed);
  EXPECT_EQ(BF::biliftW<BoxT<0>>(BF::identity)(boxed), BF::biextend<BoxT<0>>(BF::biextract<BoxT<0>>())(boxed));
  EXPECT_EQ(BF::biliftW<BoxT<1>>(BF::identity)(boxed), boxed);
  // A transformation between two types, lifted: p's values become q's, the wrapper stays.
  EXPECT_EQ(BF::biliftM<BoxT<1>>(toLeft)(boxed), box<platform::Either_<>>(Either<Int, Int>::left(1)));
  // The held pair (1, 2) becomes Left 1 inside a new box, whose tag changes from Pair_ to Either_
  // along with the contents.
  EXPECT_EQ(BF::biliftW<BoxT<0>>(toLeft)(boxed), box<platform::Either_<>>(Either<Int, Int>::left(1)));
}

// ---- Flip ----

using Data::Duomorph::Flip::Flip;
using Data::Duomorph::Flip::Flip_;
using Data::Duomorph::Flip::flip;
namespace Bia = Data::Duomorph::Biapplicative;
using duomorph_test::Recorded_;
using duomorph_test::increment;
using duomorph_test::takeRecordedCalls;

using FP = Flip<Pair_<>, Int, Int>;
// Arguments are given in the order the pair holds them: x is the value of the wrapper's last
// parameter, y that of its first.
FP flipped(Int x, Int y) { return {{x, y}}; }
using FE = Flip<platform::Either_<>, Int, Int>;

// Used beside increment so that a function sent to the wrong place gives a different number.
const auto twice = [](Int x) { return x * 2; };

// A function for the last parameter changes the held first component and one for the first
// parameter the held second. So first(increment) takes (1, 2) to (1, 3), and second(twice) takes
// it to (2, 2).
TEST(Flip, MapsExchangeThePositions) {
  EXPECT_EQ(platform::fmap(increment, flipped(1, 2)), flipped(2, 2));
  EXPECT_EQ(platform::replace(Int(7), flipped(1, 2)), flipped(7, 2));
  EXPECT_EQ(platform::bimap(increment, twice, flipped(1, 2)), flipped(2, 3));
  EXPECT_EQ(platform::first(increment, flipped(1, 2)), flipped(1, 3));
  EXPECT_EQ(platform::second(twice, flipped(1, 2)), flipped(2, 2));
  EXPECT_EQ(platform::swap(flipped(1, 2)), flipped(2, 1));
  EXPECT_EQ(Bia::bipure<Flip_<Pair_<>>>(Int(1), Int(2)), flipped(2, 1));
}

TEST(Flip, FoldsAndTraversalsKeepTheHeldValuesOrder) {
  const auto text = [](const char* tag) { return [tag](Int v) { return std::string(tag) + std::to_string(v); }; };
  // g handles the held first component and f the second, and the pieces are joined in held order.
  EXPECT_EQ(platform::bifoldMap(text("f"), text("g"), flipped(1, 2)), "g1f2");
  EXPECT_EQ(platform::toList(flipped(1, 2)), platform::List<Int>::cons(1, platform::List<Int>()));
  EXPECT_EQ(platform::length(flipped(1, 2)), 1);

  // bitraverse: g's effect on the held value's first component before f's on its second.
  std::vector<std::string> effects;
  // The returned functions never fail, so each traversal runs to its end and the log shows the
  // full order of visits.
  const auto logging = [&effects](const char* tag) {
    return [&effects, tag](Int v) {
      effects.push_back(std::string(tag) + std::to_string(v));
      return Maybe<Int>(v * 10);
    };
  };
  EXPECT_EQ(platform::bitraverse(logging("f"), logging("g"), flipped(1, 2)), Maybe<FP>(flipped(10, 20)));
  EXPECT_EQ(effects, (std::vector<std::string>{"g1", "f2"}));
  // Without this, the entries of the bitraverse above would still be in the log when traverse is
  // checked.
  effects.clear();
  EXPECT_EQ(platform::traverse(logging("f"), flipped(1, 2)), Maybe<FP>(flipped(10, 2)));
  EXPECT_EQ(effects, (std::vector<std::string>{"f1"}));

  // Over Either, a Right holds no element of the wrapper's last parameter.
  const FE right{Either<Int, Int>::right(5)};
  // A Right belongs to the wrapper's first parameter, which one-parameter folds do not visit.
  // foldMap therefore yields the empty string.
  EXPECT_TRUE(platform::null(right));
  EXPECT_EQ(platform::foldMap(text("f"), right), "");
  // These folds have no value to return for an empty structure, so each row pairs such a call with
  // the exact error text expected.
  const std::vector<std::pair<std::string, std::function<void()>>> failures{
      {"foldr1: empty structure", [&] { platform::foldr1([](Int a, Lazy<Int>) { return a; }, right); }},
      {"maximum: empty structure", [&] { platform::maximum(right); }},
  };
  for (const auto& [message, call] : failures) {
    try {
      call();
      // Reached only if the call returns without throwing. The loop then goes on, so one silent
      // fold does not hide the result of the next row.
      ADD_FAILURE() << message;
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  const FE left{Either<Int, Int>::left(5)};
  EXPECT_EQ(platform::toList(left), platform::List<Int>::cons(5, platform::List<Int>()));
  // Mapping reaches the Left, 5 to 6, because that side carries the wrapper's last parameter.
  EXPECT_EQ(platform::fmap(increment, left), (FE{Either<Int, Int>::left(6)}));
}

TEST(Flip, BiapplicativeDefaultsGoThroughFlipsOwnMaps) {
  using Fn = std::function<Int(Int)>;
  const Flip<Pair_<>, Fn, Fn> fs{{twice, increment}};
  // The held pairs line up, so twice meets 10 and increment meets 20.
  EXPECT_EQ(Bia::biap(fs, flipped(10, 20)), flipped(20, 21));
  // Minus belongs to the first parameter, held second, so 2 - 20 = -18 stands in second place
  // after 1 + 10 = 11.
  EXPECT_EQ(Bia::biliftA2(std::minus<>(), std::plus<>(), flipped(1, 2), flipped(10, 20)), flipped(11, -18));
  EXPECT_EQ(Bia::bithen(flipped(1, 2), flipped(3, 4)), flipped(3, 4));
  EXPECT_EQ(Bia::bibefore(flipped(1, 2), flipped(3, 4)), flipped(1, 2));
}

TEST(Flip, AssocAndUnassocAreInverses) {
  // assoc turns Flip (z, Flip (y, x)) into Flip (Flip (z, y), x).
  using Inner = Flip<Pair_<>, Int, Int>;
  // Held as (3, (2, 1)); assoc moves the grouping to the left and gives ((3, 2), 1) without
  // reordering the values.
  const Flip<Pair_<>, Inner, Int> nested{{Int(3), Inner{{Int(2), Int(1)}}}};
  const auto associated = platform::assoc(nested);
  const Flip<Pair_<>, Int, Inner> expected{{Inner{{Int(3), Int(2)}}, Int(1)}};
  EXPECT_EQ(associated, expected);
  EXPECT_EQ(platform::unassoc(associated), nested);

  using EI = Flip<platform::Either_<>, Int, Int>;
  using Outer = Flip<platform::Either_<>, EI, Int>;
  // The three values place a number in z, in y and in x, which covers each alternative of the
  // nested Either.
  for (const Outer& x : {Outer{Either<Int, EI>::left(3)}, Outer{Either<Int, EI>::right(EI{Either<Int, Int>::left(2)})},
                         Outer{Either<Int, EI>::right(EI{Either<Int, Int>::right(1)})}}) {
    EXPECT_EQ(platform::unassoc(platform::assoc(x)), x);
  }
}

TEST(Flip, BifmapTransformsTheHeldValueAsItIs) {
  const auto viaFlip = BF::bifmap<Flip_<>>(toLeft);
  // Left 1 shows that toLeft was given the held pair as it stands, with 1 as its first component.
  EXPECT_EQ(viaFlip(flipped(1, 2)), (Flip<platform::Either_<>, Int, Int>{Either<Int, Int>::left(1)}));
}

// Each two-parameter operation goes to P's with the positions exchanged.
TEST(Flip, RecordsRouteThroughPsSlots) {
  using RF = Flip<Recorded_<>, Int, Int>;
  const RF x{{1, 2}};
  // Calls recorded before this point are discarded, so they cannot be counted against the first
  // row.
  takeRecordedCalls();
  // The lambdas delay each operation until the loop runs it, so its calls are recorded on their
  // own and compared with the list beside it. The names listed are those of P's operations, which
  // is why first and second appear exchanged.
  const std::vector<std::pair<std::vector<std::string>, std::function<void()>>> routes{
      {{"first"}, [&] { platform::fmap(increment, x); }},
      {{"bimap"}, [&] { platform::bimap(increment, twice, x); }},
      {{"second"}, [&] { platform::first(increment, x); }},
      {{"first"}, [&] { platform::second(increment, x); }},
      {{"bifoldMap"}, [&] { platform::toList(x); }},
      {{"bitraverse"}, [&] { platform::traverse([](Int v) { return Maybe<Int>(v); }, x); }},
      {{"bipure"}, [&] { Bia::bipure<Flip_<Recorded_<>>>(Int(1), Int(2)); }},
      {{"bimap", "biap"}, [&] { Bia::biliftA2(std::plus<>(), std::plus<>(), x, x); }},
      {{"swap"}, [&] { platform::swap(x); }},
  };
  for (const auto& [expected, call] : routes) {
    call();
    EXPECT_EQ(takeRecordedCalls(), expected);
  }
}

// ---- Flip's standard family ----

using Show2 = platform::Show2<Flip_<Pair_<>>>;
using Show1 = platform::Show1<Flip_<Pair_<>, Int>>;
using Read2 = platform::Read2<Flip_<Pair_<>>>;
using Read1 = platform::Read1<Flip_<Pair_<>, Int>>;
using FS = Flip<Pair_<>, Int, std::string>;  // holds (std::string, Int)

// The three printers are three routes to one text: the type's own instance, the one lifted over
// both parameters and the one lifted over the last. A test can loop over them and expect equal
// results.
std::string showWith(int d, const FS& x, int printer) {
  std::string out;
  if (printer == 0) platform::showsPrec(d, x, out);
  if (printer == 1) {
    Show2::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>, platform::showsPrecOf<std::string>,
                          platform::showListOf<std::string>, d, x, out);
  }
  if (printer == 2) {
    Show1::liftShowsPrec(platform::showsPrecOf<std::string>, platform::showListOf<std::string>, d, x, out);
  }
  return out;
}

// The numbers match showWith's: 0 for the type's own reader, 1 for both parameters' readers passed
// in, 2 for the last one's only. Any other number gives no readings.
std::vector<FS> readWith(int d, std::string_view text, int reader) {
  platform::Parses<FS> parses;
  if (reader == 0) parses = platform::Read<FS>::readsPrec(d, text);
  if (reader == 1) {
    parses = Read2::liftReadPrec2(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(),
                                  platform::readPrecOf<std::string>(), platform::readListPrecOf<std::string>())(d, text);
  }
  if (reader == 2) {
    parses = Read1::liftReadPrec(platform::readPrecOf<std::string>(), platform::readListPrecOf<std::string>())(d, text);
  }
  std::vector<FS> out;
  for (auto& [x, rest] : parses) {
    // A reading that stops early leaves text behind and is dropped; trailing spaces alone do not
    // count as text left over.
    if (platform::skipSpacesIn(rest).empty()) out.push_back(x);
  }
  return out;
}

TEST(FlipFamily, TextsThroughEveryPrinterAndReader) {
  const FS x{{"a", 1}};
  const std::string body = "Flip {runFlip = (\"a\",1)}";
  for (int printer = 0; printer < 3; ++printer) {
    SCOPED_TRACE(printer);
    // Precedences 0 and 10 print the bare form; parentheses appear at 11.
    EXPECT_EQ(showWith(0, x, printer), body);
    EXPECT_EQ(showWith(10, x, printer), body);
    EXPECT_EQ(showWith(11, x, printer), "(" + body + ")");
  }
  EXPECT_EQ(platform::show(x), body);
  for (int reader = 0; reader < 3; ++reader) {
    SCOPED_TRACE(reader);
    EXPECT_EQ(readWith(0, body, reader), std::vector<FS>{x});
    EXPECT_EQ(readWith(11, "(" + body + ")", reader), std::vector<FS>{x});
    // The stock reader takes the bare form at 11; the lifted ones need the parentheses.
    EXPECT_EQ(readWith(11, body, reader).size(), reader == 0 ? 1u : 0u);
    // Parameters exchanged in the type are not exchanged in the text, so an Int in the first place
    // cannot be read as the string held there.
    EXPECT_TRUE(readWith(0, "Flip {runFlip = (1,\"a\")}", reader).empty());
    EXPECT_TRUE(readWith(0, "Flip {runFlp = (\"a\",1)}", reader).empty());
  }
}

TEST(FlipFamily, LiftedComparisonsExchangeTheRelations) {
  // Generic parameters let one lambda serve for strings and Ints alike.
  const auto anything = [](const auto&, const auto&) { return true; };
  const auto never = [](const auto&, const auto&) { return false; };
  using Eq2 = platform::Eq2<Flip_<Pair_<>>>;
  // The wrapper's first relation judges the held value's second component.
  EXPECT_FALSE(Eq2::liftEq2(anything, never, FS{{"a", 1}}, FS{{"a", 2}}));
  EXPECT_FALSE(Eq2::liftEq2(never, anything, FP{{1, 1}}, FP{{2, 2}}));
  // The first relation ignores the Ints 1 and 2, and equal_to accepts the two equal strings, so
  // the whole is equal.
  EXPECT_TRUE(Eq2::liftEq2(anything, std::equal_to<>(), FS{{"a", 1}}, FS{{"a", 2}}));
  using Eq1 = platform::Eq1<Flip_<Pair_<>, Int>>;
  EXPECT_TRUE(Eq1::liftEq(anything, FS{{"a", 1}}, FS{{"b", 1}}));
  // The lifted relation would accept any strings, so it is the instance's own comparison of the
  // Ints that refuses here.
  EXPECT_FALSE(Eq1::liftEq(anything, FS{{"a", 1}}, FS{{"a", 2}}));
  using Ord2 = platform::Ord2<Flip_<Pair_<>>>;
  const auto reversed = [](Int a, Int b) { return platform::compare(b, a); };
  const auto ascending = [](Int a, Int b) { return platform::compare(a, b); };
  // ascending finds the held first components equal, so reversed decides on the second: 1 against
  // 2 becomes GT.
  EXPECT_EQ(Ord2::liftCompare2(reversed, ascending, flipped(1, 1), flipped(1, 2)), platform::Ordering::GT);
  // The held first components settle it, 1 before 2, although the wrapper's own first parameter
  // has 2 against 1.
  EXPECT_EQ(platform::compare(flipped(1, 2), flipped(2, 1)), platform::Ordering::LT);
  EXPECT_TRUE(flipped(1, 2) != flipped(2, 1));
}

TEST(FlipFamily, GenericAndTypeRepresentation) {
  using G = platform::Generic<FP>;
  // The names are read from the representation's type through decltype, one unM1 for each level
  // inward, while the value itself is needed only for the round trip.
  const auto rep = G::from(flipped(1, 2));
  EXPECT_EQ(G::to(rep), flipped(1, 2));
  EXPECT_EQ(decltype(rep)::meta::datatypeName, "Flip");
  EXPECT_EQ(decltype(rep.unM1)::meta::conName, "Flip");
  EXPECT_EQ(decltype(rep.unM1.unM1)::meta::selName, "runFlip");
  EXPECT_EQ(platform::typeRep<FP>().tyCon().module(), "Data.Duomorph.Flip");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<FP>()).show(), "'Flip");
}

}  // namespace functor_flip_test
