// Biapply records: tuples combine their leading components, the wrappers delegate to the
// wrapped type's `biap` and never to its own `bithen`/`bibefore` or the functors' `then`/`before`.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "Data/Duomorph/Biff.hpp"
#include "Data/Duomorph/Wrapped.hpp"
#include "Recording.hpp"
#include "Stitchwork/Bifunctor/Apply.hpp"
#include "platform/Arg.hpp"
#include "platform/Const.hpp"
#include "platform/Identity.hpp"
#include "platform/Tagged.hpp"

namespace stitchwork_test {
namespace {

namespace C = Stitchwork::Functor::Bind::Class;

const auto inc = [](int x) { return x + 1; };
const auto dbl = [](int x) { return x * 2; };

TEST(TupleBiapply, LeadingComponentsCombineInOrder) {
  using T4 = std::tuple<std::string, std::string, int, int>;
  const auto fs = std::tuple<std::string, std::string, decltype(inc), decltype(dbl)>{"a", "b", inc, dbl};
  EXPECT_EQ(C::biap(fs, T4{"c", "d", 1, 2}), (T4{"ac", "bd", 2, 4}));
  EXPECT_EQ(C::bithen(T4{"a", "b", 1, 2}, T4{"c", "d", 3, 4}), (T4{"ac", "bd", 3, 4}));
  EXPECT_EQ(C::bibefore(T4{"a", "b", 1, 2}, T4{"c", "d", 3, 4}), (T4{"ac", "bd", 1, 2}));
  using T3 = std::tuple<std::string, int, int>;
  EXPECT_EQ(C::bithen(T3{"x", 1, 2}, T3{"y", 3, 4}), (T3{"xy", 3, 4}));
  using T5 = std::tuple<std::string, std::string, std::string, int, int>;
  EXPECT_EQ(C::bibefore(T5{"1", "2", "3", 1, 2}, T5{"4", "5", "6", 3, 4}), (T5{"14", "25", "36", 1, 2}));
}

TEST(PlainBiapply, PairsArgConstTagged) {
  EXPECT_EQ(C::biap(std::pair{inc, dbl}, std::pair{1, 2}), (std::pair{2, 4}));
  EXPECT_EQ(C::bithen(std::pair{1, 2}, std::pair{3, 4}), (std::pair{3, 4}));
  EXPECT_EQ(C::bibefore(std::pair{1, 2}, std::pair{3, 4}), (std::pair{1, 2}));

  using platform::semigroup::Arg;
  const auto args = C::biap(Arg<decltype(inc), decltype(dbl)>{inc, dbl}, Arg<int, int>{1, 2});
  EXPECT_EQ(args.key, 2);
  EXPECT_EQ(args.value, 4);
  EXPECT_EQ(C::bithen(Arg<int, int>{1, 2}, Arg<int, int>{3, 4}).key, 3);
  EXPECT_EQ(C::bibefore(Arg<int, int>{1, 2}, Arg<int, int>{3, 4}).key, 1);

  EXPECT_EQ((C::biap(platform::Const<decltype(inc), decltype(dbl)>{inc}, platform::Const<int, int>{5}).getConst), 6);
  EXPECT_EQ((C::biap(platform::Tagged<decltype(inc), decltype(dbl)>{dbl}, platform::Tagged<int, int>{5}).unTagged), 10);
  EXPECT_EQ((C::bithen(platform::Const<int, int>{1}, platform::Const<int, int>{2}).getConst), 2);
  EXPECT_EQ((C::bibefore(platform::Tagged<int, int>{1}, platform::Tagged<int, int>{2}).unTagged), 1);
}

// A pair whose own bithen/bibefore give something else: the wrappers must not reach them.
struct OddPair_ : platform::Pair_<> {};

}  // namespace
}  // namespace stitchwork_test

template <>
struct platform::Bifunctor<stitchwork_test::OddPair_> : platform::Bifunctor<platform::Pair_<>> {};

template <>
struct Stitchwork::Functor::Bind::Class::Biapply<stitchwork_test::OddPair_> : Biapply<platform::Pair_<>> {
  template <class A, class B, class Cc, class D>
  static std::pair<Cc, D> bithen(const std::pair<A, B>&, const std::pair<Cc, D>&) {
    throw std::logic_error("own bithen");
  }
  template <class A, class B, class Cc, class D>
  static std::pair<A, B> bibefore(const std::pair<A, B>&, const std::pair<Cc, D>&) {
    throw std::logic_error("own bibefore");
  }
};

namespace stitchwork_test {
namespace {

TEST(WrapperBiapply, WrappedBifunctorDelegatesToBiapOnly) {
  using W = Data::Duomorph::Wrapped::WrappedBifunctor<OddPair_, int, int>;
  EXPECT_EQ(C::bithen(W{{1, 2}}, W{{3, 4}}).unwrapBifunctor, (std::pair{3, 4}));
  EXPECT_EQ(C::bibefore(W{{1, 2}}, W{{3, 4}}).unwrapBifunctor, (std::pair{1, 2}));
  using WF = Data::Duomorph::Wrapped::WrappedBifunctor<OddPair_, decltype(inc), decltype(dbl)>;
  EXPECT_EQ(C::biap(WF{{inc, dbl}}, W{{1, 2}}).unwrapBifunctor, (std::pair{2, 4}));
}

TEST(WrapperBiapply, BiffGoesThroughTheFunctorsAp) {
  // Biff over pairs of recorded functors whose own then/before throw-log differently.
  using B = Data::Duomorph::Biff::Biff<OddPair_, Rec_<2>, Rec_<2>, int, int>;
  const B x{{Rec<int>{1, {"x1"}}, Rec<int>{2, {"x2"}}}};
  const B y{{Rec<int>{3, {"y1"}}, Rec<int>{4, {"y2"}}}};
  const auto kept = C::bithen(x, y).runBiff;
  EXPECT_EQ(kept.first.value, 3);
  EXPECT_EQ(kept.second.value, 4);
  EXPECT_EQ(kept.first.log, (Log{"x1", "fmap", "y1", "ap"}));
  const auto left = C::bibefore(x, y).runBiff;
  EXPECT_EQ(left.second.value, 2);
  EXPECT_EQ(left.second.log, (Log{"x2", "fmap", "y2", "ap"}));
}

}  // namespace
}  // namespace stitchwork_test
