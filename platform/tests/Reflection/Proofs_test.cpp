// Proofs of type equality and of a shared representation.
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/Reflection/Coercion.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Identity.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/TypeEquality.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace proofs_test {

using namespace platform;

// Refl builds a proof only of a type's equality with itself.
static_assert(std::constructible_from<TypeEqual<int, int>, ReflProof>);
static_assert(!std::constructible_from<TypeEqual<int, long>, ReflProof>);
static_assert(!std::constructible_from<TypeEqual<int, const int>, ReflProof>);
static_assert(!std::default_initializable<TypeEqual<int, int>>);
static_assert(std::constructible_from<HTypeEqual<Maybe<int>, Maybe<int>>, HReflProof>);
static_assert(!std::constructible_from<HTypeEqual<Maybe<int>, Maybe<long>>, HReflProof>);
static_assert(!std::constructible_from<HTypeEqual<int, int>, ReflProof>);
static_assert(std::is_empty_v<TypeEqual<int, int>> && std::is_empty_v<HTypeEqual<int, int>>);

// sym and trans keep the types they relate, and compute at compile time.
static_assert(std::same_as<decltype(sym(TypeEqual<int, int>(Refl))), TypeEqual<int, int>>);
static_assert(std::same_as<decltype(trans(TypeEqual<int, int>(Refl), TypeEqual<int, int>(Refl))), TypeEqual<int, int>>);
static_assert(std::same_as<decltype(sym(HTypeEqual<char, char>(HRefl))), HTypeEqual<char, char>>);
constexpr TypeEqual<int, int> composedAtCompileTime = trans(sym(TypeEqual<int, int>(Refl)), TypeEqual<int, int>(Refl));

// Types share a representation when equal, or when one wraps the other, either way round.
static_assert(Coercible<int, int>);
static_assert(Coercible<Sum<int>, int> && Coercible<int, Sum<int>>);
static_assert(Coercible<Identity<std::string>, std::string>);
static_assert(Coercible<Const<int, char>, int>);
static_assert(Coercible<Compose<Maybe_, Identity_, int>, Maybe<Identity<int>>>);
static_assert(Coercible<Predicate<int>, std::function<bool(int)>>);
static_assert(Coercible<Op<int, char>, std::function<int(char)>>);
static_assert(Coercible<Kleisli<Maybe_, int, char>, std::function<Maybe<char>(int)>>);
static_assert(!Coercible<Sum<int>, long>);
static_assert(!Coercible<Sum<int>, Product<int>>);
static_assert(!Coercible<Maybe<int>, int>);
static_assert(std::default_initializable<Coercion<Sum<int>, int>>);
static_assert(!std::default_initializable<Coercion<Sum<int>, Product<int>>>);
static_assert(std::is_empty_v<Coercion<int, int>>);

// The proofs' two-parameter tags give back both sides.
static_assert(std::same_as<Ap<Tag2Of<Coercion<Sum<int>, int>>, int, Sum<int>>, Coercion<int, Sum<int>>>);
static_assert(std::same_as<Arg1<Coercion_, Coercion<Sum<int>, int>>, Sum<int>> && std::same_as<Arg2<Coercion_, Coercion<Sum<int>, int>>, int>);
static_assert(std::same_as<Tag2Of<TypeEqual<int, int>>, TypeEqual_> && std::same_as<Tag2Of<HTypeEqual<int, int>>, HTypeEqual_>);
static_assert(std::same_as<Arg2<TypeEqual_, TypeEqual<char, char>>, char>);

// Proofs compose: through int, Sum<int> and Product<int> share a representation, and only a
// composition of proofs can say so.
static_assert(std::same_as<decltype(trans(Coercion<Sum<int>, int>(), Coercion<int, Product<int>>())),
                           Coercion<Sum<int>, Product<int>>>);
static_assert(std::same_as<decltype(sym(Coercion<Sum<int>, int>())), Coercion<int, Sum<int>>>);

// Proofs held in variables compose as the ones built in place: the checks are on the types of
// the results, which is all a proof carries, so they stand here rather than in a test body.
constexpr TypeEqual<int, int> intRefl = Refl;
static_assert(std::same_as<decltype(composedAtCompileTime), const TypeEqual<int, int>>);
static_assert(std::same_as<decltype(trans(intRefl, sym(intRefl))), TypeEqual<int, int>>);
constexpr HTypeEqual<int, int> intHRefl = HRefl;
static_assert(std::same_as<decltype(trans(sym(intHRefl), intHRefl)), HTypeEqual<int, int>>);
static_assert(std::same_as<decltype(trans(TypeEqual<std::string, std::string>(Refl), sym(TypeEqual<std::string, std::string>(Refl)))),
                           TypeEqual<std::string, std::string>>);

constexpr Coercion<Sum<int>, int> unwrapSum;
constexpr Coercion<Identity<int>, int> unwrapIdentity;
constexpr auto sumToIdentity = trans(unwrapSum, sym(unwrapIdentity));
static_assert(std::same_as<decltype(sumToIdentity), const Coercion<Sum<int>, Identity<int>>>);
static_assert(std::same_as<decltype(trans(sumToIdentity, sym(sumToIdentity))), Coercion<Sum<int>, Sum<int>>>);

}  // namespace proofs_test
