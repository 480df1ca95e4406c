// The zipping wrapper: semigroup, monoid, apply and applicative laws over lists of sums, and its
// text form.
#include "Data/Interlace/Zip.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Models.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace interlace_test::zippy_test {

using Data::Interlace::Zip::Zippy;
using Data::Interlace::Zip::Zippy_;
using interlace_test::prefix;
using platform::Int;
using platform::List;
using platform::Sum;

using Z = Zippy<platform::List_, Sum<Int>>;
using Semigroup = platform::Semigroup<Z>;
using Monoid = platform::Monoid<Z>;
using Applicative = platform::Applicative<Zippy_<platform::List_>>;
using Apply = Stitchwork::Functor::Bind::Class::Apply<Zippy_<platform::List_>>;

// Keeps the order of the input and wraps each number as a Sum, so that appending two of these adds
// position by position.
Z sums(const std::vector<int>& xs) {
  std::vector<Sum<Int>> wrapped;
  for (int x : xs) wrapped.push_back({Int{x}});
  return {platform::fromVector(wrapped)};
}

// This walks the whole list, so it must only be given finite ones. The endless mempty and pure
// need prefix instead.
std::vector<Int> values(const Z& z) {
  std::vector<Int> result;
  for (const Sum<Int>& s : z.getZippy) result.push_back(s.getSum);
  return result;
}

RC_GTEST_PROP(ZippySemigroup, IsAssociativeAndPositionwise,
              (const std::vector<int>& a, const std::vector<int>& b, const std::vector<int>& c)) {
  const Z x = sums(a), y = sums(b), z = sums(c);
  RC_ASSERT(Semigroup::append(Semigroup::append(x, y), z) == Semigroup::append(x, Semigroup::append(y, z)));
  std::vector<Int> expected;
  // The shorter list sets the length. Widening a[i] first makes the addition happen in Int, so two
  // large ints do not overflow.
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) expected.push_back(Int{a[i]} + b[i]);
  RC_ASSERT(values(Semigroup::append(x, y)) == expected);
  // The head x and the tail {y, z} must be combined in this order, with no element left out.
  RC_ASSERT(Semigroup::sconcat(platform::NonEmpty<Z>{x, List<Z>{y, z}}) == Semigroup::append(x, Semigroup::append(y, z)));
  // A fold that ends in mempty gives the same result, since mempty neither shortens nor changes
  // the other operand.
  RC_ASSERT(Monoid::mconcat(List<Z>{x, y, z}) == Semigroup::append(x, Semigroup::append(y, z)));
}

RC_GTEST_PROP(ZippyMonoid, MemptyIsEndlessAndNeutral, (const std::vector<int>& a)) {
  const Z x = sums(a);
  // Zipping cuts to the shorter side, so mempty must have no end: any finite list of zeros would
  // shorten a longer x.
  RC_ASSERT(Semigroup::append(Monoid::mempty(), x) == x);
  RC_ASSERT(Monoid::mappend(x, Monoid::mempty()) == x);
  // Only the first five elements are compared, as comparing the whole list would not finish.
  RC_ASSERT(prefix(5, Monoid::mempty().getZippy) == std::vector<Sum<Int>>(5, Sum<Int>{0}));
}

TEST(ZippySemigroup, TableOfCases) {
  EXPECT_EQ(values(Semigroup::append(sums({1, 2, 3}), sums({10, 20, 30, 40, 50}))), (std::vector<Int>{11, 22, 33}));
  const Z one = sums({4, 5});
  // With an empty tail there is nothing to combine, so the head comes back unchanged.
  EXPECT_EQ(Semigroup::sconcat(platform::NonEmpty<Z>{one, List<Z>()}), one);
  // Repeating three times adds each position to itself: 1 becomes 3 and 2 becomes 6, while the
  // length stays 2.
  EXPECT_EQ(values(Semigroup::stimes(3, sums({1, 2}))), (std::vector<Int>{3, 6}));
  // Combining no lists at all gives mempty, which is endless, hence the prefix.
  EXPECT_EQ(prefix(2, Monoid::mconcat(List<Z>()).getZippy), std::vector<Sum<Int>>(2, Sum<Int>{0}));
}

RC_GTEST_PROP(ZippyApplicative, KeepsTheLaws, (const std::vector<int>& a, const std::vector<int>& b, int k)) {
  const Z x = sums(a), y = sums(b);
  const auto identity = [](const Sum<Int>& s) { return s; };
  // Identity: pure id <*> v = v.
  RC_ASSERT(Applicative::ap(Applicative::pure(identity), x) == x);
  // Homomorphism, on a prefix of the endless results.
  const auto add = [k](const Sum<Int>& s) { return Sum<Int>{s.getSum + k}; };
  // Both operands on each side are made by pure, so neither result ends and only three elements
  // can be compared.
  RC_ASSERT(prefix(3, Applicative::ap(Applicative::pure(add), Applicative::pure(Sum<Int>{1})).getZippy) ==
            prefix(3, Applicative::pure(add(Sum<Int>{1})).getZippy));
  // Interchange: u <*> pure y = pure ($ y) <*> u.
  const auto fs = platform::Functor<Zippy_<platform::List_>>::fmap(
      [](const Sum<Int>& s) { return [n = s.getSum](const Sum<Int>& t) { return Sum<Int>{n * t.getSum}; }; }, x);
  const Sum<Int> at{k};
  using Fn = platform::ElementOf<std::decay_t<decltype(fs)>>;
  // fs holds one multiplying function per element of x. On both sides the endless pure adapts to
  // that length, and position i holds a[i] * k.
  RC_ASSERT(Applicative::ap(fs, Applicative::pure(at)) ==
            Applicative::ap(Applicative::pure([at](const Fn& f) { return f(at); }), fs));
  // liftA2, then and before are zips of the two operands.
  const auto plus = [](const Sum<Int>& s, const Sum<Int>& t) { return Sum<Int>{s.getSum + t.getSum}; };
  RC_ASSERT(Applicative::liftA2(plus, x, y) == Semigroup::append(x, y));
  const std::size_t common = std::min(a.size(), b.size());
  // The values come from the second operand, but the first still limits the length: {1} then {5,
  // 6} gives {5}, not {5, 6}.
  RC_ASSERT(values(Applicative::then(x, y)) == std::vector<Int>(b.begin(), b.begin() + common));
  // The mirror image: values from the first operand, cut to the common length.
  RC_ASSERT(values(Applicative::before(x, y)) == std::vector<Int>(a.begin(), a.begin() + common));
  // The Apply record gives the same combinations.
  RC_ASSERT(Apply::ap(fs, y) == Applicative::ap(fs, y));
  // Apply has its own entry points for the same combinations, so each one is held against its
  // Applicative counterpart.
  RC_ASSERT(Apply::liftF2(plus, x, y) == Semigroup::append(x, y));
  RC_ASSERT(Apply::then(x, y) == Applicative::then(x, y));
  RC_ASSERT(Apply::before(x, y) == Applicative::before(x, y));
}

RC_GTEST_PROP(ZippyApplicative, Composes, (const std::vector<int>& a, const std::vector<int>& b, const std::vector<int>& c)) {
  using S = Sum<Int>;
  using Fn = std::function<S(S)>;
  const auto adders = [](const std::vector<int>& ns) {
    std::vector<Fn> fs;
    // Doubling before adding makes the order of composition matter. With n = 1 outside and n = 3
    // inside, 1 goes to 5 and then 11; the other way round it goes to 3 and then 9. Plain
    // additions would hide a swap.
    for (int n : ns) fs.push_back([n](const S& s) { return S{s.getSum * 2 + n}; });
    return Zippy<platform::List_, Fn>{platform::fromVector(fs)};
  };
  const auto u = adders(a), v = adders(b);
  const Z w = sums(c);
  // pure (.) <*> u <*> v <*> w = u <*> (v <*> w)
  const std::function<std::function<Fn(Fn)>(Fn)> compose = [](Fn f) {
    // The composition takes its two functions one at a time, because each ap supplies a single
    // argument. Both are captured by value, so the result does not depend on the lists they came
    // from.
    return std::function<Fn(Fn)>([f](Fn g) { return Fn([f, g](const S& s) { return f(g(s)); }); });
  };
  // The endless pure takes the length of u, and v then cuts the result to the shorter of the two.
  const auto composed = Applicative::ap(Applicative::ap(Applicative::pure(compose), u), v);
  RC_ASSERT(Applicative::ap(composed, w) == Applicative::ap(u, Applicative::ap(v, w)));
}

TEST(ZippyApplicative, PureAgainstAFiniteListKeepsItsLength) {
  // The function returns a plain Int, so this also shows that ap may change the element type.
  const auto doubled = Applicative::ap(Applicative::pure([](const Sum<Int>& s) { return s.getSum * 2; }), sums({1, 2, 3}));
  EXPECT_EQ(platform::toVector(doubled.getZippy), (std::vector<Int>{2, 4, 6}));
}

TEST(ZippyText, PrintsAndReadsInRecordSyntax) {
  using ZI = Zippy<platform::List_, int>;
  const ZI x{List<int>{1, 2}};
  EXPECT_EQ(platform::show(x), "Zippy {getZippy = [1,2]}");
  std::string atEleven;
  // showsPrec writes into the string it is given, which is why an empty one is set up first. At
  // precedence 11, that of a constructor's argument, the parentheses appear.
  platform::showsPrec(11, x, atEleven);
  EXPECT_EQ(atEleven, "(Zippy {getZippy = [1,2]})");
  EXPECT_EQ(platform::show(platform::Just(x)), "Just (Zippy {getZippy = [1,2]})");
  EXPECT_EQ(platform::readMaybe<ZI>("Zippy {getZippy = [1,2]}"), platform::Just(x));
  // Extra spaces and repeated parentheses are accepted on reading, although show does not write
  // them.
  EXPECT_EQ(platform::readMaybe<ZI>(" ((Zippy { getZippy = [1, 2] })) "), platform::Just(x));
  // Reading is more lenient than printing: the record form is accepted as the argument of Just
  // without the parentheses that show puts there.
  EXPECT_EQ(platform::readMaybe<platform::Maybe<ZI>>("Just Zippy {getZippy = [1,2]}"), platform::Just(platform::Just(x)));
  // Each text breaks one part of the syntax: no braces, no field name, no equals sign, a misspelt
  // constructor, no closing brace.
  const char* rejected[] = {"Zippy [1,2]", "Zippy {[1,2]}", "Zippy {getZippy [1,2]}", "Zipy {getZippy = [1,2]}",
                            "Zippy {getZippy = [1,2]"};
  // The text is added to the failure message, since the loop alone would not tell which entry was
  // accepted.
  for (const char* text : rejected) EXPECT_EQ(platform::readMaybe<ZI>(text), platform::Nothing) << text;
  // Above precedence 11 only a parenthesised form reads.
  EXPECT_TRUE(platform::Read<ZI>::readsPrec(12, "Zippy {getZippy = [1]}").empty());
  // readsPrec returns the possible parses, and an empty result means failure. Precedence 11 is the
  // highest at which the bare form still reads.
  EXPECT_FALSE(platform::Read<ZI>::readsPrec(11, "Zippy {getZippy = [1]}").empty());
  // Inside parentheses the outer precedence no longer counts, so the same text reads even at 12.
  EXPECT_FALSE(platform::Read<ZI>::readsPrec(12, "(Zippy {getZippy = [1]})").empty());
}

RC_GTEST_PROP(ZippyText, RoundTrips, (const std::vector<int>& a)) {
  const Zippy<platform::List_, int> x{platform::fromVector(a)};
  // Whatever show prints for a drawn list must read back as an equal value, so a change to the
  // printed form needs a matching change in the reader.
  RC_ASSERT((platform::readMaybe<Zippy<platform::List_, int>>(platform::show(x)) == platform::Just(x)));
}

}  // namespace interlace_test::zippy_test
