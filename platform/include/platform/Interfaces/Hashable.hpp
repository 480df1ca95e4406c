// Salted hashing: `Hashable<T>`, and its lifted forms `Hashable1<Tag>` and `Hashable2<Tag2>`.
//
// `Hashable<T>` — superclass `Eq` (`Eq<T>`); slots `hashWithSalt(salt, x)` and `hash(x)`. A
// record defines `hashWithSalt`; `HashableDefaults` gives `hash(x)` as
// `hashWithSalt(defaultSalt, x)`. Salts and hashes are `Int`; all arithmetic is on their
// 64-bit patterns modulo 2^64. Values equal by `Eq` hash alike under every salt.
//
// `Hashable1<Tag>::liftHashWithSalt(h, salt, fa)` hashes a layer with h(salt, a) -> Int on its
// elements (superclass `Eq1<Tag>`); `Hashable2<Tag2>::liftHashWithSalt2(h1, h2, salt, x)` with
// h1 on the first parameter and h2 on the second (superclass `Eq2<Tag2>`). The plain records of
// the containers are the lifted ones applied to the elements' `hashWithSalt`.
//
// How values enter the salt (each step's result is the salt of the next):
// - a machine word w (`hashWord`): four FNV-1 steps over its 16-bit chunks, most significant
//   first: salt = (salt × 0x100000001b3) xor chunk;
// - integers of any fixed width: their value as a 64-bit two's complement word; bool as 0 or 1;
//   char32_t as its code point; Ordering as its position (LT 0, EQ 1, GT 2); Unit and Proxy as 0;
// - double and float: their bit pattern as a word (zero-extended for float), with both zeros as
//   0 (they are ==) and every NaN as one canonical pattern;
// - Integer: in the Int range, as that Int; otherwise the bytes of its magnitude in 64-bit
//   limbs, least significant limb first, each little-endian, through `hashBytes`, then the
//   number of limbs as a word, the result negated for a negative number;
// - std::string (the host's String, a list of characters): as that list of code points (UTF-8
//   decoded; a byte that does not start a valid sequence counts as U+FFFD);
// - lists: each element in order, then the number of elements as a word; NonEmpty: the head,
//   then the tail as a list;
// - types with several constructors (Maybe, Either): the constructor's position (0-based) as a
//   word, then its fields; pairs and tuples: the components in order;
// - the one-field wrappers, Const and deferred values: exactly as the value inside.
//
// `hashBytes(salt, bytes, length)` is the salted byte-sequence hash: one FNV-1 step per byte,
// salt = (salt × 0x100000001b3) xor byte.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Ordering.hpp"
#include "platform/Proxy.hpp"
#include "platform/Tuple.hpp"
#include "platform/Unit.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

// The salt of `hash`: the 64-bit FNV offset basis 0xcbf29ce484222325, as an Int
// (-3750763034362895579).
inline constexpr Int defaultSalt = static_cast<Int>(0xcbf29ce484222325ULL);

inline constexpr Word fnvPrime = 0x100000001b3ULL;

// The salt with a machine word mixed in: four FNV-1 steps over its 16-bit chunks, most
// significant chunk first.
constexpr Int hashWord(Int salt, Word w) noexcept {
  Word h = static_cast<Word>(salt);
  for (int shift = 48; shift >= 0; shift -= 16) h = (h * fnvPrime) ^ ((w >> shift) & 0xffff);
  return static_cast<Int>(h);
}

// The salted hash of a byte sequence: one FNV-1 step per byte.
Int hashBytes(Int salt, const void* bytes, std::size_t length) noexcept;

Int hashInteger(Int salt, const Integer& n);
Int hashString(Int salt, const std::string& s) noexcept;
Int hashDouble(Int salt, double x) noexcept;
Int hashFloat(Int salt, float x) noexcept;

template <class T>
struct Hashable;

template <class T>
concept IsHashable = requires(const T& x) {
  { Hashable<T>::hashWithSalt(Int{}, x) } -> std::same_as<Int>;
};

template <class Self, class T>
struct HashableDefaults {
  using Eq = platform::Eq<T>;
  static Int hash(const T& x) { return Self::hashWithSalt(defaultSalt, x); }
};

template <IsHashable T>
Int hashWithSalt(Int salt, const T& x) {
  return Hashable<T>::hashWithSalt(salt, x);
}

template <IsHashable T>
Int hash(const T& x) {
  return Hashable<T>::hash(x);
}

template <class Tag>
struct Hashable1;

template <class Tag>
concept IsHashable1 = requires { sizeof(Hashable1<Tag>); };

template <class Tag2>
struct Hashable2;

template <class Tag2>
concept IsHashable2 = requires { sizeof(Hashable2<Tag2>); };

// Primitive values.

template <std::integral T>
struct Hashable<T> : HashableDefaults<Hashable<T>, T> {
  static Int hashWithSalt(Int salt, T x) {
    if constexpr (std::signed_integral<T>) return hashWord(salt, static_cast<Word>(static_cast<Int>(x)));
    else return hashWord(salt, static_cast<Word>(x));
  }
};

template <>
struct Hashable<double> : HashableDefaults<Hashable<double>, double> {
  static Int hashWithSalt(Int salt, double x) { return hashDouble(salt, x); }
};

template <>
struct Hashable<float> : HashableDefaults<Hashable<float>, float> {
  static Int hashWithSalt(Int salt, float x) { return hashFloat(salt, x); }
};

template <>
struct Hashable<Integer> : HashableDefaults<Hashable<Integer>, Integer> {
  static Int hashWithSalt(Int salt, const Integer& n) { return hashInteger(salt, n); }
};

template <>
struct Hashable<std::string> : HashableDefaults<Hashable<std::string>, std::string> {
  static Int hashWithSalt(Int salt, const std::string& s) { return hashString(salt, s); }
};

template <>
struct Hashable<Ordering> : HashableDefaults<Hashable<Ordering>, Ordering> {
  static Int hashWithSalt(Int salt, Ordering o) { return hashWord(salt, static_cast<Word>(static_cast<int>(o) + 1)); }
};

template <>
struct Hashable<Unit> : HashableDefaults<Hashable<Unit>, Unit> {
  static Int hashWithSalt(Int salt, Unit) { return hashWord(salt, 0); }
};

template <IsHashable T>
struct Hashable<Lazy<T>> : HashableDefaults<Hashable<Lazy<T>>, Lazy<T>> {
  static Int hashWithSalt(Int salt, const Lazy<T>& x) { return Hashable<T>::hashWithSalt(salt, x.force()); }
};

template <>
struct Hashable<All> : HashableDefaults<Hashable<All>, All> {
  static Int hashWithSalt(Int salt, All x) { return Hashable<bool>::hashWithSalt(salt, x.getAll); }
};

template <>
struct Hashable<Any> : HashableDefaults<Hashable<Any>, Any> {
  static Int hashWithSalt(Int salt, Any x) { return Hashable<bool>::hashWithSalt(salt, x.getAny); }
};

// Lifted records.

template <>
struct Hashable2<Either_<>> {
  using Eq2 = platform::Eq2<Either_<>>;

  template <class H1, class H2, class A, class B>
  static Int liftHashWithSalt2(H1 h1, H2 h2, Int salt, const Either<A, B>& e) {
    return e.isLeft() ? h1(hashWord(salt, 0), e.fromLeft()) : h2(hashWord(salt, 1), e.fromRight());
  }
};

template <>
struct Hashable2<Pair_<>> {
  using Eq2 = platform::Eq2<Pair_<>>;

  template <class H1, class H2, class A, class B>
  static Int liftHashWithSalt2(H1 h1, H2 h2, Int salt, const std::pair<A, B>& p) {
    return h2(h1(salt, p.first), p.second);
  }
};

template <>
struct Hashable1<Maybe_> {
  using Eq1 = platform::Eq1<Maybe_>;

  template <class H, class A>
  static Int liftHashWithSalt(H h, Int salt, const Maybe<A>& m) {
    return m ? h(hashWord(salt, 1), *m) : hashWord(salt, 0);
  }
};

template <IsHashable L>
struct Hashable1<Either_<L>> {
  using Eq1 = platform::Eq1<Either_<L>>;

  template <class H, class A>
  static Int liftHashWithSalt(H h, Int salt, const Either<L, A>& e) {
    return Hashable2<Either_<>>::liftHashWithSalt2(Hashable<L>::hashWithSalt, std::move(h), salt, e);
  }
};

template <IsHashable C>
struct Hashable1<Pair_<C>> {
  using Eq1 = platform::Eq1<Pair_<C>>;

  template <class H, class A>
  static Int liftHashWithSalt(H h, Int salt, const std::pair<C, A>& p) {
    return Hashable2<Pair_<>>::liftHashWithSalt2(Hashable<C>::hashWithSalt, std::move(h), salt, p);
  }
};

template <>
struct Hashable1<List_> {
  using Eq1 = platform::Eq1<List_>;

  template <class H, class A>
  static Int liftHashWithSalt(H h, Int salt, const List<A>& xs) {
    Word count = 0;
    for (const A& x : xs) {
      salt = h(salt, x);
      ++count;
    }
    return hashWord(salt, count);
  }
};

template <>
struct Hashable1<NonEmpty_> {
  using Eq1 = platform::Eq1<NonEmpty_>;

  template <class H, class A>
  static Int liftHashWithSalt(H h, Int salt, const NonEmpty<A>& xs) {
    return Hashable1<List_>::liftHashWithSalt(h, h(salt, xs.head), xs.tail);
  }
};

template <IsHashable C>
struct Hashable1<Const_<C>> {
  using Eq1 = platform::Eq1<Const_<C>>;

  template <class H, class A>
  static Int liftHashWithSalt(H, Int salt, const Const<C, A>& c) {
    return Hashable<C>::hashWithSalt(salt, c.getConst);
  }
};

template <>
struct Hashable1<Proxy_> {
  using Eq1 = platform::Eq1<Proxy_>;

  template <class H, class A>
  static Int liftHashWithSalt(H, Int salt, Proxy<A>) {
    return hashWord(salt, 0);
  }
};

template <WrapperTag Tag>
struct Hashable1<Tag> {
  using Eq1 = platform::Eq1<Tag>;

  template <class H, class W>
  static Int liftHashWithSalt(H h, Int salt, const W& w) {
    return h(salt, unwrap(w));
  }
};

// Containers: their lifted hash with the elements' own.

template <IsHashable A>
struct Hashable<Maybe<A>> : HashableDefaults<Hashable<Maybe<A>>, Maybe<A>> {
  static Int hashWithSalt(Int salt, const Maybe<A>& m) {
    return Hashable1<Maybe_>::liftHashWithSalt(Hashable<A>::hashWithSalt, salt, m);
  }
};

template <class L, class R>
  requires IsHashable<L> && IsHashable<R>
struct Hashable<Either<L, R>> : HashableDefaults<Hashable<Either<L, R>>, Either<L, R>> {
  static Int hashWithSalt(Int salt, const Either<L, R>& e) {
    return Hashable2<Either_<>>::liftHashWithSalt2(Hashable<L>::hashWithSalt, Hashable<R>::hashWithSalt, salt, e);
  }
};

template <class A, class B>
  requires IsHashable<A> && IsHashable<B>
struct Hashable<std::pair<A, B>> : HashableDefaults<Hashable<std::pair<A, B>>, std::pair<A, B>> {
  static Int hashWithSalt(Int salt, const std::pair<A, B>& p) {
    return Hashable2<Pair_<>>::liftHashWithSalt2(Hashable<A>::hashWithSalt, Hashable<B>::hashWithSalt, salt, p);
  }
};

template <class... T>
  requires(IsHashable<T> && ...)
struct Hashable<std::tuple<T...>> : HashableDefaults<Hashable<std::tuple<T...>>, std::tuple<T...>> {
  static Int hashWithSalt(Int salt, const std::tuple<T...>& t) {
    std::apply([&salt](const T&... component) { ((salt = Hashable<T>::hashWithSalt(salt, component)), ...); }, t);
    return salt;
  }
};

template <IsHashable A>
struct Hashable<List<A>> : HashableDefaults<Hashable<List<A>>, List<A>> {
  static Int hashWithSalt(Int salt, const List<A>& xs) {
    return Hashable1<List_>::liftHashWithSalt(Hashable<A>::hashWithSalt, salt, xs);
  }
};

template <IsHashable A>
struct Hashable<NonEmpty<A>> : HashableDefaults<Hashable<NonEmpty<A>>, NonEmpty<A>> {
  static Int hashWithSalt(Int salt, const NonEmpty<A>& xs) {
    return Hashable1<NonEmpty_>::liftHashWithSalt(Hashable<A>::hashWithSalt, salt, xs);
  }
};

template <class C, class A>
  requires IsHashable<C>
struct Hashable<Const<C, A>> : HashableDefaults<Hashable<Const<C, A>>, Const<C, A>> {
  static Int hashWithSalt(Int salt, const Const<C, A>& c) { return Hashable<C>::hashWithSalt(salt, c.getConst); }
};

template <class A>
struct Hashable<Proxy<A>> : HashableDefaults<Hashable<Proxy<A>>, Proxy<A>> {
  static Int hashWithSalt(Int salt, Proxy<A>) { return hashWord(salt, 0); }
};

template <Wrapper W>
  requires IsHashable<typename W::value_type>
struct Hashable<W> : HashableDefaults<Hashable<W>, W> {
  static Int hashWithSalt(Int salt, const W& w) { return Hashable<typename W::value_type>::hashWithSalt(salt, unwrap(w)); }
};

}  // namespace platform
