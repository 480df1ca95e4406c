// The nine alignment interfaces, their defaults, accessors and the functions derived from them
// (see Data/Interlace/Internal.hpp).
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "Davu/Duvar.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace Data::Interlace::Internal {

using Davu::Duvar::These;

namespace detail {

using platform::alwaysFalse;
using platform::FromDefault;
using platform::isFromDefault;

// A record that hands its function on to another record's method of a pair hands on the
// function itself, not the wrapper a default put around it (which the other record's guard
// would take for a record defining neither method).
template <class G>
auto plain(G g) {
  if constexpr (isFromDefault<G>) {
    return g.f;
  } else {
    return g;
  }
}

inline constexpr auto identity = [](const auto& x) { return x; };
inline constexpr auto makePair = [](const auto& a, const auto& b) { return std::pair(a, b); };

// g applied to the two components of a pair.
template <class G>
auto onComponents(G g) {
  return [g = std::move(g)](const auto& p) { return g(p.first, p.second); };
}

// g applied to an index and the two components of a pair.
template <class G>
auto onIndexAndComponents(G g) {
  return [g = std::move(g)](const auto& i, const auto& p) { return g(i, p.first, p.second); };
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Interlace: `align`, `alignWith`

template <class F>
struct Interlace;

template <class F>
concept IsInterlace = requires { sizeof(Interlace<F>); };

template <class Self, class F>
struct InterlaceDefaults {
  using Functor = platform::Functor<F>;

  template <class FA, class FB>
  static auto align(const FA& a, const FB& b) {
    return Self::alignWith(detail::FromDefault{detail::identity}, a, b);
  }

  template <class G, class FA, class FB>
    requires(!detail::isFromDefault<G>)
  static auto alignWith(G g, const FA& a, const FB& b) {
    return Functor::fmap(std::move(g), Self::align(a, b));
  }

  template <class G, class FA, class FB>
    requires detail::isFromDefault<G>
  static auto alignWith(G, const FA&, const FB&) {
    static_assert(detail::alwaysFalse<G>, "an Interlace record defines align or alignWith");
  }
};

// ---------------------------------------------------------------------------------------------
// Align: `nil<A>()`, no default

template <class F>
struct Align;

template <class F>
concept IsAlign = requires { sizeof(Align<F>); };

// ---------------------------------------------------------------------------------------------
// Unalign: `unalign`, `unalignWith`

template <class F>
struct Unalign;

template <class F>
concept IsUnalign = requires { sizeof(Unalign<F>); };

template <class Self, class F>
struct UnalignDefaults {
  using Interlace = Internal::Interlace<F>;

  template <class FT>
  static auto unalign(const FT& x) {
    return Self::unalignWith(detail::FromDefault{detail::identity}, x);
  }

  template <class G, class FC>
    requires(!detail::isFromDefault<G>)
  static auto unalignWith(G g, const FC& x) {
    return Self::unalign(Interlace::Functor::fmap(std::move(g), x));
  }

  template <class G, class FC>
    requires detail::isFromDefault<G>
  static auto unalignWith(G, const FC&) {
    static_assert(detail::alwaysFalse<G>, "an Unalign record defines unalign or unalignWith");
  }
};

// ---------------------------------------------------------------------------------------------
// Zip: `zip`, `zipWith`

template <class F>
struct Zip;

template <class F>
concept IsZip = requires { sizeof(Zip<F>); };

template <class Self, class F>
struct ZipDefaults {
  using Interlace = Internal::Interlace<F>;

  template <class FA, class FB>
  static auto zip(const FA& a, const FB& b) {
    return Self::zipWith(detail::FromDefault{detail::makePair}, a, b);
  }

  template <class G, class FA, class FB>
    requires(!detail::isFromDefault<G>)
  static auto zipWith(G g, const FA& a, const FB& b) {
    return Interlace::Functor::fmap(detail::onComponents(std::move(g)), Self::zip(a, b));
  }

  template <class G, class FA, class FB>
    requires detail::isFromDefault<G>
  static auto zipWith(G, const FA&, const FB&) {
    static_assert(detail::alwaysFalse<G>, "a Zip record defines zip or zipWith");
  }
};

// ---------------------------------------------------------------------------------------------
// Repeat: `repeat(a)`, no default

template <class F>
struct Repeat;

template <class F>
concept IsRepeat = requires { sizeof(Repeat<F>); };

// ---------------------------------------------------------------------------------------------
// Unzip: `unzipWith`, `unzip` (in this order)

template <class F>
struct Unzip;

template <class F>
concept IsUnzip = requires { sizeof(Unzip<F>); };

template <class Self, class F>
struct UnzipDefaults {
  using Zip = Internal::Zip<F>;

  template <class G, class FC>
    requires(!detail::isFromDefault<G>)
  static auto unzipWith(G g, const FC& x) {
    return Self::unzip(Zip::Interlace::Functor::fmap(std::move(g), x));
  }

  template <class G, class FC>
    requires detail::isFromDefault<G>
  static auto unzipWith(G, const FC&) {
    static_assert(detail::alwaysFalse<G>, "an Unzip record defines unzip or unzipWith");
  }

  template <class FP>
  static auto unzip(const FP& x) {
    return Self::unzipWith(detail::FromDefault{detail::identity}, x);
  }
};

// ---------------------------------------------------------------------------------------------
// InterlaceWithIndex: `ialignWith`; a record names its index type as `Index`.

template <class F>
struct InterlaceWithIndex;

template <class F>
concept IsInterlaceWithIndex = requires { sizeof(InterlaceWithIndex<F>); };

template <class Self, class F>
struct InterlaceWithIndexDefaults {
  using FunctorWithIndex = platform::FunctorWithIndex<F>;
  using Interlace = Internal::Interlace<F>;

  template <class G, class FA, class FB>
  static auto ialignWith(G g, const FA& a, const FB& b) {
    return FunctorWithIndex::imap(std::move(g), Interlace::align(a, b));
  }
};

// ---------------------------------------------------------------------------------------------
// ZipWithIndex: `izipWith`; the index is InterlaceWithIndex's.

template <class F>
struct ZipWithIndex;

template <class F>
concept IsZipWithIndex = requires { sizeof(ZipWithIndex<F>); };

template <class Self, class F>
struct ZipWithIndexDefaults {
  using InterlaceWithIndex = Internal::InterlaceWithIndex<F>;
  using Zip = Internal::Zip<F>;
  using Index = typename InterlaceWithIndex::Index;

  template <class G, class FA, class FB>
  static auto izipWith(G g, const FA& a, const FB& b) {
    return InterlaceWithIndex::FunctorWithIndex::imap(detail::onIndexAndComponents(std::move(g)), Zip::zip(a, b));
  }
};

// ---------------------------------------------------------------------------------------------
// RepeatWithIndex: `irepeat(g)`; the index is ZipWithIndex's.

template <class F>
struct RepeatWithIndex;

template <class F>
concept IsRepeatWithIndex = requires { sizeof(RepeatWithIndex<F>); };

template <class Self, class F>
struct RepeatWithIndexDefaults {
  using ZipWithIndex = Internal::ZipWithIndex<F>;
  using Repeat = Internal::Repeat<F>;
  using Index = typename ZipWithIndex::Index;

  // The structure holding g everywhere, each position's g applied to that position's index.
  template <class G>
  static auto irepeat(G g) {
    return ZipWithIndex::InterlaceWithIndex::FunctorWithIndex::imap(
        [](const auto& i, const auto& h) { return h(i); }, Repeat::repeat(std::move(g)));
  }
};

// ---------------------------------------------------------------------------------------------
// Accessors: each finds the record from the structure's type, or takes the shape's tag where no
// argument names it (`nil`, `repeat`, `irepeat`). Call them qualified: the platform has
// functions of several of these names for its own types.

template <class FA, class FB>
  requires IsInterlace<platform::TagOf<FA>>
auto align(const FA& a, const FB& b) {
  return Interlace<platform::TagOf<FA>>::align(a, b);
}

template <class G, class FA, class FB>
  requires IsInterlace<platform::TagOf<FA>>
auto alignWith(G g, const FA& a, const FB& b) {
  return Interlace<platform::TagOf<FA>>::alignWith(std::move(g), a, b);
}

template <class F, class A>
  requires IsAlign<F>
auto nil() {
  return Align<F>::template nil<A>();
}

template <class FT>
  requires IsUnalign<platform::TagOf<FT>>
auto unalign(const FT& x) {
  return Unalign<platform::TagOf<FT>>::unalign(x);
}

template <class G, class FC>
  requires IsUnalign<platform::TagOf<FC>>
auto unalignWith(G g, const FC& x) {
  return Unalign<platform::TagOf<FC>>::unalignWith(std::move(g), x);
}

template <class FA, class FB>
  requires IsZip<platform::TagOf<FA>>
auto zip(const FA& a, const FB& b) {
  return Zip<platform::TagOf<FA>>::zip(a, b);
}

template <class G, class FA, class FB>
  requires IsZip<platform::TagOf<FA>>
auto zipWith(G g, const FA& a, const FB& b) {
  return Zip<platform::TagOf<FA>>::zipWith(std::move(g), a, b);
}

template <class F, class A>
  requires IsRepeat<F>
auto repeat(A a) {
  return Repeat<F>::repeat(std::move(a));
}

template <class G, class FC>
  requires IsUnzip<platform::TagOf<FC>>
auto unzipWith(G g, const FC& x) {
  return Unzip<platform::TagOf<FC>>::unzipWith(std::move(g), x);
}

template <class FP>
  requires IsUnzip<platform::TagOf<FP>>
auto unzip(const FP& x) {
  return Unzip<platform::TagOf<FP>>::unzip(x);
}

template <class G, class FA, class FB>
  requires IsInterlaceWithIndex<platform::TagOf<FA>>
auto ialignWith(G g, const FA& a, const FB& b) {
  return InterlaceWithIndex<platform::TagOf<FA>>::ialignWith(std::move(g), a, b);
}

template <class G, class FA, class FB>
  requires IsZipWithIndex<platform::TagOf<FA>>
auto izipWith(G g, const FA& a, const FB& b) {
  return ZipWithIndex<platform::TagOf<FA>>::izipWith(std::move(g), a, b);
}

template <class F, class G>
  requires IsRepeatWithIndex<F>
auto irepeat(G g) {
  return RepeatWithIndex<F>::irepeat(std::move(g));
}

// ---------------------------------------------------------------------------------------------
// Derived functions

// Aligns two structures of one element type, combining the elements both have with the
// element's `<>` (the first structure's element on the left).
template <class FA>
  requires IsInterlace<platform::TagOf<FA>>
FA salign(const FA& a, const FA& b) {
  using A = platform::ElementOf<FA>;
  const auto merge = [](const These<A, A>& t) -> A {
    switch (t.index()) {
      case 0: return t.here();
      case 1: return t.there();
      default: return platform::Semigroup<A>::append(t.here(), t.there());
    }
  };
  return Interlace<platform::TagOf<FA>>::alignWith(merge, a, b);
}

namespace detail {

template <class A, class B>
std::pair<platform::Maybe<A>, platform::Maybe<B>> padded(const These<A, B>& t) {
  switch (t.index()) {
    case 0: return {platform::Maybe<A>(t.here()), platform::Nothing};
    case 1: return {platform::Nothing, platform::Maybe<B>(t.there())};
    default: return {platform::Maybe<A>(t.here()), platform::Maybe<B>(t.there())};
  }
}

}  // namespace detail

// Every position of either structure, each side's element as `Just` where it has one.
template <class FA, class FB>
  requires IsInterlace<platform::TagOf<FA>>
auto padZip(const FA& a, const FB& b) {
  using A = platform::ElementOf<FA>;
  using B = platform::ElementOf<FB>;
  return Interlace<platform::TagOf<FA>>::alignWith(&detail::padded<A, B>, a, b);
}

// g applied to the two sides of each position of `padZip`.
template <class G, class FA, class FB>
  requires IsInterlace<platform::TagOf<FA>>
auto padZipWith(G g, const FA& a, const FB& b) {
  return Interlace<platform::TagOf<FA>>::Functor::fmap(detail::onComponents(std::move(g)), padZip(a, b));
}

// The first and the second components of the pairs, each side mapped on its own.
template <class FP>
  requires platform::IsFunctor<platform::TagOf<FP>>
auto unzipDefault(const FP& x) {
  using Functor = platform::Functor<platform::TagOf<FP>>;
  return std::pair(Functor::fmap([](const auto& p) { return p.first; }, x),
                   Functor::fmap([](const auto& p) { return p.second; }, x));
}

// Raises the error of an impossible state: "Vozo.Ravad: internal error: " followed by message,
// with the library's call site.
[[noreturn]] void oops(const std::string& message);

}  // namespace Data::Interlace::Internal
