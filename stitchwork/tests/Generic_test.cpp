// Apply and Bind of the generic representation types, and operations taken over through a
// type's generic representation.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Recording.hpp"
#include "Stitchwork/Functor/Apply.hpp"
#include "Stitchwork/Functor/Bind.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Monoids/Alt.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Maybe.hpp"
#include "platform/Functors/WrappedArrow.hpp"
#include "platform/Functors/WrappedMonad.hpp"

namespace stitchwork_test::generic_test {

// data Twin a = Twin { one :: a, two :: a }
template <class A>
struct Twin {
  // The representation is a product of these two fields, and the operations below combine one with
  // one and two with two.
  A one;
  A two;
  friend bool operator==(const Twin&, const Twin&) = default;
};
// The tag the generic functions take as their template argument; apply<int> gives back Twin<int>.
struct Twin_ {
  template <class A>
  using apply = Twin<A>;
};

// data Box a = Box { item :: Maybe a }
template <class A>
struct Box {
  // The field is a Maybe of A rather than a plain A. That gives the representation an alternative
  // and a zero to take over, which galt and gzero need.
  platform::Maybe<A> item;
  friend bool operator==(const Box&, const Box&) = default;
};
struct Box_ {
  template <class A>
  using apply = Box<A>;
};

}  // namespace stitchwork_test::generic_test

// Links Box<A> to Box_. It is written at global scope because a specialization of a platform
// template cannot be declared inside the test namespace.
template <class A>
struct platform::TagOfImpl<stitchwork_test::generic_test::Box<A>> {
  using type = stitchwork_test::generic_test::Box_;
};

// Box is described with its single field, from which the generic code converts a Box to its
// representation and back.
template <class A>
struct platform::Declaration<stitchwork_test::generic_test::Box<A>> {
  static constexpr TypeName type{"demo", "Demo.Box", "Box"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<stitchwork_test::generic_test::Box<A>>("Box", field("item", &stitchwork_test::generic_test::Box<A>::item))};
};

template <class A>
struct platform::TagOfImpl<stitchwork_test::generic_test::Twin<A>> {
  using type = stitchwork_test::generic_test::Twin_;
};

template <class A>
struct platform::Declaration<stitchwork_test::generic_test::Twin<A>> {
  static constexpr TypeName type{"demo", "Demo.Twin", "Twin"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  // The entries follow the member order, so the first part of the product is one and the second is
  // two.
  static constexpr auto constructors = std::tuple{
      record<stitchwork_test::generic_test::Twin<A>>("Twin", field("one", &stitchwork_test::generic_test::Twin<A>::one), field("two", &stitchwork_test::generic_test::Twin<A>::two))};
};

namespace stitchwork_test::generic_test {

namespace C = Stitchwork::Functor::Bind::Class;
using platform::Maybe;

TEST(GenericRepresentation, TakenOverThroughTheRepresentation) {
  const auto plus = [](int a, int b) { return a + b; };
  // Fields are paired by position, not combined crosswise: 1 + 10 and 2 + 20.
  EXPECT_EQ((C::gliftF2<Twin_>(plus, Twin<int>{1, 2}, Twin<int>{10, 20})), (Twin<int>{11, 22}));
  // Each argument takes its own decimal place, so the digits reveal the operand order: 1, 3, 5
  // gives 135 and 2, 4, 6 gives 246.
  EXPECT_EQ((C::gliftF3<Twin_>([](int a, int b, int c) { return a * 100 + b * 10 + c; }, Twin<int>{1, 2}, Twin<int>{3, 4}, Twin<int>{5, 6})),
            (Twin<int>{135, 246}));
  // Bind of the product: each side binds with its own part of the function's result.
  EXPECT_EQ((C::gbind<Twin_>(Twin<int>{1, 2}, [](int x) { return Twin<int>{x * 10, x * 100}; })), (Twin<int>{10, 200}));
}

TEST(GenericRepresentation, SmallRepresentationTypes) {
  const auto plus = [](int a, int b) { return a + b; };
  EXPECT_EQ(C::liftF2(plus, platform::Par1<int>{1}, platform::Par1<int>{2}).unPar1, 3);
  // Par1 holds exactly one value, so join just removes one of the two layers around 4.
  EXPECT_EQ(C::join(platform::Par1<platform::Par1<int>>{{4}}).unPar1, 4);
  // U1 carries no int, so there is nothing to pass to plus and the result is again the one empty
  // shape.
  EXPECT_EQ(C::liftF2(plus, platform::U1<int>{}, platform::U1<int>{}), platform::U1<int>{});
  using K = platform::K1<platform::RecursionMark, std::string, int>;
  // K1 holds a string, and its int parameter is never stored. The function is therefore ignored
  // and the strings are appended, left before right.
  EXPECT_EQ(C::liftF2(plus, K{"a"}, K{"b"}).unK1, "ab");
  // Even then keeps both strings, because in K1 they play the part of effects and not of results.
  EXPECT_EQ(C::then(K{"a"}, K{"b"}).unK1, "ab");
  // Rec1 delegates every slot to the wrapped type's record.
  using R = platform::Rec1<platform::Maybe_, int>;
  EXPECT_EQ(C::liftF2(plus, R{1}, R{2}).unRec1, Maybe<int>(3));
  EXPECT_EQ(C::bind(R{1}, [](int x) { return R{x + 1}; }).unRec1, Maybe<int>(2));
  EXPECT_EQ(C::join(platform::Rec1<platform::Maybe_, R>{R{5}}).unRec1, Maybe<int>(5));
}

TEST(GenericRepresentation, ProductThenGoesThroughEachSidesAp) {
  using P = platform::Product1<Rec_<2>, Rec_<2>, int>;
  // Each side of the product has its own log, which shows that the two computations run
  // independently of each other.
  const P a{Rec<int>{1, {"a1"}}, Rec<int>{2, {"a2"}}};
  const P b{Rec<int>{3, {"b1"}}, Rec<int>{4, {"b2"}}};
  const auto kept = C::then(a, b);
  EXPECT_EQ(kept.left.value, 3);
  // The sequence fmap, then ap, shows that then maps the left operand and applies it to the right
  // one. Going through liftF2 would leave a liftF2 entry instead.
  EXPECT_EQ(kept.left.log, (Log{"a1", "fmap", "b1", "ap"}));
  EXPECT_EQ(kept.right.log, (Log{"a2", "fmap", "b2", "ap"}));
  using Q = platform::Comp1<platform::Maybe_, platform::Maybe_, int>;
  const auto inc = [](int x) { return x + 1; };
  using QF = platform::Comp1<platform::Maybe_, platform::Maybe_, decltype(inc)>;
  // The function and its argument both sit under two Maybe layers, and ap has to pass through both
  // to reach inc and 1.
  EXPECT_EQ(C::ap(QF{Maybe<Maybe<decltype(inc)>>(Maybe<decltype(inc)>(inc))}, Q{Maybe<Maybe<int>>(Maybe<int>(1))}).unComp1,
            Maybe<Maybe<int>>(Maybe<int>(2)));
  // before would keep the left value, but the right operand's inner Maybe is empty. The outer
  // layer is present on both sides and stays, so the result is a Maybe holding an empty Maybe.
  EXPECT_EQ(C::before(Q{Maybe<Maybe<int>>(Maybe<int>(1))}, Q{Maybe<Maybe<int>>(Maybe<int>())}).unComp1, Maybe<Maybe<int>>(Maybe<int>()));
}

TEST(GenericRepresentation, AltAndPlus) {
  namespace Alt = Stitchwork::Functor::Alt;
  namespace Plus = Stitchwork::Functor::Plus;
  using R = platform::Rec1<platform::Maybe_, int>;
  EXPECT_EQ(Alt::alt(R{Maybe<int>()}, R{Maybe<int>(2)}).unRec1, Maybe<int>(2));
  // many accepts zero repetitions, so an operand that fails at once yields a present, empty list
  // and not a missing one.
  EXPECT_EQ(Alt::many(R{Maybe<int>()}).unRec1, Maybe<platform::List<int>>(platform::List<int>()));
  EXPECT_EQ((Plus::zero<platform::Rec1_<platform::Maybe_>, int>()).unRec1, Maybe<int>());
  using K = platform::K1<platform::RecursionMark, std::string, int>;
  // K1 has no choice to make between alternatives, so alt appends the strings just as liftF2 does.
  EXPECT_EQ(Alt::alt(K{"a"}, K{"b"}).unK1, "ab");
  EXPECT_EQ((Plus::zero<platform::K1_<platform::RecursionMark, std::string>, int>()).unK1, "");
  using P = platform::Product1<platform::Maybe_, platform::List_, int>;
  const P left{Maybe<int>(), platform::fromVector(std::vector<int>{1})};
  const P right{Maybe<int>(2), platform::fromVector(std::vector<int>{3})};
  // Each side uses its own alt: the Maybe side takes the first value present, 2, while the list
  // side concatenates to 1, 3.
  const P both = Alt::alt(left, right);
  EXPECT_EQ(both.left, Maybe<int>(2));
  EXPECT_EQ(platform::toVector(both.right), (std::vector<int>{1, 3}));
  using Q = platform::Comp1<platform::Maybe_, platform::List_, int>;
  // The outer Maybe alone decides. The right operand holds a list, and although that list is empty
  // it counts as present and is chosen.
  EXPECT_EQ(Alt::alt(Q{Maybe<platform::List<int>>()}, Q{Maybe<platform::List<int>>(platform::List<int>())}).unComp1,
            Maybe<platform::List<int>>(platform::List<int>()));
  // The zero comes from the outer Maybe, so it is a missing list and not a present empty one.
  EXPECT_EQ((Plus::zero<platform::Comp1_<platform::Maybe_, platform::List_>, int>()).unComp1, Maybe<platform::List<int>>());
  // Taken over through a representation holding a Maybe field.
  EXPECT_EQ((Alt::galt<Box_>(Box<int>{Maybe<int>()}, Box<int>{Maybe<int>(4)})), (Box<int>{Maybe<int>(4)}));
  // Both boxes hold a value here, and the left one wins.
  EXPECT_EQ((Alt::galt<Box_>(Box<int>{Maybe<int>(1)}, Box<int>{Maybe<int>(4)})), (Box<int>{Maybe<int>(1)}));
  EXPECT_EQ((Plus::gzero<Box_, int>()), (Box<int>{Maybe<int>()}));
}

TEST(DelegatingWrappers, MonoidAltWrappedMonadWrappedArrow) {
  namespace Alt = Stitchwork::Functor::Alt;
  namespace Plus = Stitchwork::Functor::Plus;
  const auto plus = [](int a, int b) { return a + b; };
  using A = platform::Alt<platform::Maybe_, int>;
  EXPECT_EQ(C::liftF2(plus, A{1}, A{2}).getAlt, Maybe<int>(3));
  EXPECT_EQ(C::bind(A{1}, [](int x) { return A{x * 7}; }).getAlt, Maybe<int>(7));

  using W = platform::WrappedMonad<platform::Maybe_, int>;
  EXPECT_EQ(C::liftF2(plus, W{1}, W{2}).unwrapMonad, Maybe<int>(3));
  // The result would come from the right operand, but a missing left operand still makes the whole
  // missing.
  EXPECT_EQ(C::then(W{Maybe<int>()}, W{2}).unwrapMonad, Maybe<int>());
  // Both layers are WrappedMonad, so join has to unwrap the inner one as well before the two
  // Maybes can be merged.
  EXPECT_EQ(C::join(platform::WrappedMonad<platform::Maybe_, W>{W{5}}).unwrapMonad, Maybe<int>(5));
  EXPECT_EQ(Alt::alt(W{Maybe<int>()}, W{2}).unwrapMonad, Maybe<int>(2));
  EXPECT_EQ((Plus::zero<platform::WrappedMonad_<platform::Maybe_>, int>()).unwrapMonad, Maybe<int>());

  // Kleisli arrows of Maybe: the input goes to both arrows.
  using K = platform::Kleisli<platform::Maybe_, int, int>;
  using WA = platform::WrappedArrow<platform::Kleisli_<platform::Maybe_>, int, int>;
  // Fails on odd input, while succ below succeeds on every input the test uses. That difference
  // lets one pair of arrows show both combining and choosing.
  const WA half{K{[](int x) { return x % 2 == 0 ? Maybe<int>(x / 2) : Maybe<int>(); }}};
  const WA succ{K{[](int x) { return Maybe<int>(x + 1); }}};
  // For 10, half gives 5 and succ gives 11, and plus makes 16 of them.
  EXPECT_EQ(C::liftF2(plus, half, succ).unwrapArrow.runKleisli(10), Maybe<int>(16));
  // 3 is odd, so half fails and the answer is succ's 4.
  EXPECT_EQ(Alt::alt(half, succ).unwrapArrow.runKleisli(3), Maybe<int>(4));
  // The zero arrow is still a function that can be run; it answers the input with Nothing.
  EXPECT_EQ((Plus::zero<platform::WrappedArrow_<platform::Kleisli_<platform::Maybe_>, int>, int>()).unwrapArrow.runKleisli(3), Maybe<int>());
}

}  // namespace stitchwork_test::generic_test
