// Data.Foldkey.Internal: case-folded strings and the folding interface.
//
// `Foldkey<S>` keeps a string-like value (`original`) together with its case-folded form
// (`foldedCase`). Equality, ordering and hashing look at `foldedCase` only; printing shows
// `original`, so a wrapper prints, and reads back, as the value it was made from. Both fields are
// computed when the wrapper is made, `original` first; the invariant `foldedCase == foldCase(
// original)` holds for every wrapper made by `mk`, `map`, `traverse`, `fromString` and reading.
// `unsafeMk`, `foldCase` of a wrapper and rebuilding through generic data bypass the folding and
// leave the invariant to the caller.
//
//   mk(s)            original s, foldedCase foldCase(s)
//   unsafeMk(s)      s in both fields, not folded: the caller promises s is folded already
//   original(w), foldedCase(w)   (also as members)
//   map(f, w)        mk(f(original(w))): f never sees the folded form
//   traverse(f, w)   f(original(w)) with mk mapped over its result, in the applicative named by
//                    the type f returns (its `TagOf`)
//
// `FoldCase<S>` is the interface of types that can be folded; its slots, in order:
//   foldCase(s)          the folded form of one value
//   foldCaseList(xs)     the folded forms of a `platform::List<S>`, element by element;
//                        `FoldCaseDefaults` gives `foldCase` of each element, produced as the
//                        result is walked
// Records here:
//   char32_t         the simple lower-case mapping; its `foldCaseList` is full case folding of
//                    the whole list (one character may become up to three): surrogates become
//                    U+FFFD, the list is packed into lazy text, folded chunk by chunk and
//                    unpacked, all on demand, so an unending list folds from the front
//   std::string      UTF-8 text (the host's String and strict Text alike): full case folding
//                    (Unicode statuses C and F, no Turkic mappings), in one pass; a byte that
//                    does not start a well-formed UTF-8 sequence is copied unchanged
//   List<T>, std::vector<T>   the element's `foldCaseList` (so a list of characters folds as
//                    text does, and a list of strings folds each string)
//   LazyText         full case folding of each chunk into exactly one output chunk, on demand
//   ByteString       `foldCaseBS`: each byte by `toLower8`, the Latin-1 rule
//   LazyByteString   each chunk by `foldCaseBS`, one output chunk of the same length per input
//                    chunk, on demand
//   Foldkey<S>       its `foldedCase` in both fields (the original form is dropped)
// Folding one character and folding the one-character string of it can differ: U+00DF folds to
// itself as a character and to "ss" as a string.
//
// Records of `Foldkey<S>`, each from S's record of the same interface:
//   Eq, Ord          S's `==` and `compare` on the `foldedCase` fields; `max` of two equal
//                    wrappers is the second, `min` the first (also the C++ operators)
//   Hashable         S's `hashWithSalt` of `foldedCase` with the salt unchanged; `hash` uses
//                    the platform's `defaultSalt`
//   Show             S's `showsPrec` of `original` at the same precedence; `showList` prints
//                    each element by that `showsPrec` at 0, so a list of wrapped characters is
//                    a bracketed list of character literals
//   Read             S's reader with `mk` applied to each result (needs FoldCase of S)
//   Semigroup, Monoid   field by field, never folded again; `sconcat` nests to the right;
//                    `mempty` is S's in both fields; `mconcat` is S's `mconcat` of each field
//   NFData           `original`, then `foldedCase`
//   IsString         `mk` of S's `fromString`
//   Typeable, Data   the record constructor "Foldkey" of "Data.Foldkey.Internal.Foldkey" with
//                    the fields "original" and "foldedCase"; rebuilding never refolds
//
// Byte strings (`toLower8`, `foldCaseBS`) fold byte by byte as Latin-1: 0x41-0x5A, 0xC0-0xD6
// and 0xD8-0xDE gain 0x20, every other byte stays.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Text/ByteString.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Text/IsString.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Text/LazyText.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Ordering.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Text/Unicode.hpp"

namespace Data::Foldkey::Internal {

// ---------------------------------------------------------------------------------------------
// The folding interface

template <class S>
struct FoldCase;

template <class S>
concept IsFoldCase = requires(const S& s, const platform::List<S>& xs) {
  { FoldCase<S>::foldCase(s) } -> std::same_as<S>;
  { FoldCase<S>::foldCaseList(xs) } -> std::same_as<platform::List<S>>;
};

template <class Self, class S>
struct FoldCaseDefaults {
  // Each element by `foldCase`, folded when the walk reaches its cell.
  static platform::List<S> foldCaseList(const platform::List<S>& xs) {
    return platform::Functor<platform::List_>::fmap([](const S& s) { return S(Self::foldCase(s)); }, xs);
  }
};

template <IsFoldCase S>
S foldCase(const S& s) {
  return FoldCase<S>::foldCase(s);
}

template <IsFoldCase S>
platform::List<S> foldCaseList(const platform::List<S>& xs) {
  return FoldCase<S>::foldCaseList(xs);
}

// ---------------------------------------------------------------------------------------------
// Byte strings, as Latin-1

// 0x41-0x5A (A-Z), 0xC0-0xD6 and 0xD8-0xDE (the Latin-1 capitals) plus 0x20; any other byte
// unchanged.
constexpr std::uint8_t toLower8(std::uint8_t w) noexcept {
  const bool capital = (w >= 0x41 && w <= 0x5A) || (w >= 0xC0 && w <= 0xD6) || (w >= 0xD8 && w <= 0xDE);
  return capital ? static_cast<std::uint8_t>(w + 0x20) : w;
}

// A new byte string of the same length, each byte by `toLower8`.
platform::ByteString foldCaseBS(const platform::ByteString& bytes);

namespace detail {

// Full case folding of UTF-8 text in one pass: ASCII without a table, characters without a
// folding copied as their bytes, the others written from the platform's folding data. A byte
// that does not start a well-formed sequence is copied as it is; nothing past the end is read.
std::string foldCaseUtf8(std::string_view text);

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Records of the string types

template <>
struct FoldCase<char32_t> {
  static char32_t foldCase(char32_t c) { return platform::toLower(c); }
  static platform::List<char32_t> foldCaseList(const platform::List<char32_t>& chars);
};

template <>
struct FoldCase<std::string> : FoldCaseDefaults<FoldCase<std::string>, std::string> {
  static std::string foldCase(const std::string& text) { return detail::foldCaseUtf8(text); }
};

template <IsFoldCase T>
struct FoldCase<platform::List<T>> : FoldCaseDefaults<FoldCase<platform::List<T>>, platform::List<T>> {
  static platform::List<T> foldCase(const platform::List<T>& xs) { return FoldCase<T>::foldCaseList(xs); }
};

template <IsFoldCase T>
struct FoldCase<std::vector<T>> : FoldCaseDefaults<FoldCase<std::vector<T>>, std::vector<T>> {
  static std::vector<T> foldCase(const std::vector<T>& xs) {
    return platform::toVector(FoldCase<T>::foldCaseList(platform::fromVector(xs)));
  }
};

template <>
struct FoldCase<platform::LazyText> : FoldCaseDefaults<FoldCase<platform::LazyText>, platform::LazyText> {
  static platform::LazyText foldCase(const platform::LazyText& text);
};

template <>
struct FoldCase<platform::ByteString> : FoldCaseDefaults<FoldCase<platform::ByteString>, platform::ByteString> {
  static platform::ByteString foldCase(const platform::ByteString& bytes) { return foldCaseBS(bytes); }
};

template <>
struct FoldCase<platform::LazyByteString>
    : FoldCaseDefaults<FoldCase<platform::LazyByteString>, platform::LazyByteString> {
  static platform::LazyByteString foldCase(const platform::LazyByteString& bytes);
};

// ---------------------------------------------------------------------------------------------
// The wrapper

template <class S>
class Foldkey;

namespace detail {

// Builds a wrapper from both fields as given, folding nothing.
struct FoldkeyFields {
  template <class S>
  static Foldkey<S> make(S original, S foldedCase) {
    return Foldkey<S>(std::move(original), std::move(foldedCase));
  }
};

}  // namespace detail

template <class S>
class Foldkey {
 public:
  using value_type = S;

  const S& original() const noexcept { return original_; }
  const S& foldedCase() const noexcept { return foldedCase_; }

  friend bool operator==(const Foldkey& x, const Foldkey& y)
    requires platform::IsEq<S>
  {
    return platform::Eq<S>::eq(x.foldedCase_, y.foldedCase_);
  }

  // Weak: wrappers with equal folded forms compare equal whatever their originals.
  friend std::weak_ordering operator<=>(const Foldkey& x, const Foldkey& y)
    requires platform::IsOrd<S>
  {
    switch (platform::Ord<S>::compare(x.foldedCase_, y.foldedCase_)) {
      case platform::Ordering::LT: return std::weak_ordering::less;
      case platform::Ordering::EQ: return std::weak_ordering::equivalent;
      case platform::Ordering::GT: break;
    }
    return std::weak_ordering::greater;
  }

 private:
  friend struct detail::FoldkeyFields;

  Foldkey(S original, S foldedCase) : original_(std::move(original)), foldedCase_(std::move(foldedCase)) {}

  S original_;
  S foldedCase_;
};

// The tag of the type constructor (for casts and other code that names it).
struct Foldkey_ {
  template <class S>
  using apply = Foldkey<S>;
  template <class FS>
  using arg = typename FS::value_type;
};

template <IsFoldCase S>
Foldkey<S> mk(S s) {
  S folded = FoldCase<S>::foldCase(s);
  return detail::FoldkeyFields::make(std::move(s), std::move(folded));
}

// The record is required but not used: the caller promises that s is folded already.
template <IsFoldCase S>
Foldkey<S> unsafeMk(S s) {
  S folded = s;
  return detail::FoldkeyFields::make(std::move(s), std::move(folded));
}

template <class S>
const S& original(const Foldkey<S>& w) noexcept {
  return w.original();
}

template <class S>
const S& foldedCase(const Foldkey<S>& w) noexcept {
  return w.foldedCase();
}

template <class F, class S1>
  requires IsFoldCase<std::invoke_result_t<F&, const S1&>>
Foldkey<std::invoke_result_t<F&, const S1&>> map(F f, const Foldkey<S1>& w) {
  return mk(f(w.original()));
}

template <class F, class S1>
auto traverse(F f, const Foldkey<S1>& w) {
  return platform::fmap([](const auto& s) { return mk(s); }, f(w.original()));
}

// Dropping the original form: the folded one in both fields.
template <class S>
struct FoldCase<Foldkey<S>> : FoldCaseDefaults<FoldCase<Foldkey<S>>, Foldkey<S>> {
  static Foldkey<S> foldCase(const Foldkey<S>& w) { return detail::FoldkeyFields::make(w.foldedCase(), w.foldedCase()); }
};

}  // namespace Data::Foldkey::Internal

// ---------------------------------------------------------------------------------------------
// Platform records of the wrapper

namespace platform {

template <class S>
struct TagOfImpl<::Data::Foldkey::Internal::Foldkey<S>> {
  using type = ::Data::Foldkey::Internal::Foldkey_;
};

template <class S>
  requires IsEq<S>
struct Eq<::Data::Foldkey::Internal::Foldkey<S>> : EqDefaults<Eq<::Data::Foldkey::Internal::Foldkey<S>>, ::Data::Foldkey::Internal::Foldkey<S>> {
  static bool eq(const ::Data::Foldkey::Internal::Foldkey<S>& x, const ::Data::Foldkey::Internal::Foldkey<S>& y) {
    return Eq<S>::eq(x.foldedCase(), y.foldedCase());
  }
};

// `compare` on the folded forms; the rest from it, `<` with the arguments swapped as the host
// derives it, and `>=` as `<=` swapped.
template <class S>
  requires IsOrd<S>
struct Ord<::Data::Foldkey::Internal::Foldkey<S>> : OrdDefaults<Ord<::Data::Foldkey::Internal::Foldkey<S>>, ::Data::Foldkey::Internal::Foldkey<S>> {
  using Wrapper = ::Data::Foldkey::Internal::Foldkey<S>;
  using Defaults = OrdDefaults<Ord<Wrapper>, Wrapper>;
  static Ordering compare(const Wrapper& x, const Wrapper& y) { return Ord<S>::compare(x.foldedCase(), y.foldedCase()); }
  static bool lt(const Wrapper& x, const Wrapper& y) { return compare(y, x) == Ordering::GT; }
  static bool ge(const Wrapper& x, const Wrapper& y) { return Defaults::le(y, x); }
};

// The salt passes to S's hash unchanged and nothing of the wrapper is mixed in; `hash` is
// S's `hashWithSalt` at `defaultSalt` (the default), not S's own `hash`.
template <class S>
  requires IsHashable<S>
struct Hashable<::Data::Foldkey::Internal::Foldkey<S>>
    : HashableDefaults<Hashable<::Data::Foldkey::Internal::Foldkey<S>>, ::Data::Foldkey::Internal::Foldkey<S>> {
  static Int hashWithSalt(Int salt, const ::Data::Foldkey::Internal::Foldkey<S>& w) {
    return Hashable<S>::hashWithSalt(salt, w.foldedCase());
  }
};

template <class S>
  requires IsShow<S>
struct Show<::Data::Foldkey::Internal::Foldkey<S>> : ShowDefaults<Show<::Data::Foldkey::Internal::Foldkey<S>>, ::Data::Foldkey::Internal::Foldkey<S>> {
  static void showsPrec(int d, const ::Data::Foldkey::Internal::Foldkey<S>& w, std::string& out) {
    Show<S>::showsPrec(d, w.original(), out);
  }
};

template <class S>
  requires IsRead<S> && ::Data::Foldkey::Internal::IsFoldCase<S>
struct Read<::Data::Foldkey::Internal::Foldkey<S>> : ReadDefaults<Read<::Data::Foldkey::Internal::Foldkey<S>>, ::Data::Foldkey::Internal::Foldkey<S>> {
  static ReadPrec<::Data::Foldkey::Internal::Foldkey<S>> readPrec() {
    return readPrecOf<S>().map([](S s) { return ::Data::Foldkey::Internal::mk(std::move(s)); });
  }
};

template <class S>
  requires IsSemigroup<S>
struct Semigroup<::Data::Foldkey::Internal::Foldkey<S>>
    : SemigroupDefaults<Semigroup<::Data::Foldkey::Internal::Foldkey<S>>, ::Data::Foldkey::Internal::Foldkey<S>> {
  using Wrapper = ::Data::Foldkey::Internal::Foldkey<S>;

  static Wrapper append(const Wrapper& x, const Wrapper& y) {
    return ::Data::Foldkey::Internal::detail::FoldkeyFields::make(Semigroup<S>::append(x.original(), y.original()),
                                                                  Semigroup<S>::append(x.foldedCase(), y.foldedCase()));
  }

  // x1 <> (x2 <> (… <> xn)), combined from the right in a loop.
  static Wrapper sconcat(const NonEmpty<Wrapper>& xs) {
    std::vector<const Wrapper*> operands{&xs.head};
    for (const Wrapper& x : xs.tail) operands.push_back(&x);
    Wrapper result = *operands.back();
    for (std::size_t i = operands.size() - 1; i-- > 0;) result = append(*operands[i], result);
    return result;
  }
};

template <class S>
  requires IsMonoid<S>
struct Monoid<::Data::Foldkey::Internal::Foldkey<S>>
    : MonoidDefaults<Monoid<::Data::Foldkey::Internal::Foldkey<S>>, ::Data::Foldkey::Internal::Foldkey<S>> {
  using Wrapper = ::Data::Foldkey::Internal::Foldkey<S>;

  static Wrapper mempty() {
    S empty = Monoid<S>::mempty();
    return ::Data::Foldkey::Internal::detail::FoldkeyFields::make(empty, empty);
  }
  static Wrapper mappend(const Wrapper& x, const Wrapper& y) {
    return ::Data::Foldkey::Internal::detail::FoldkeyFields::make(Monoid<S>::mappend(x.original(), y.original()),
                                                                  Monoid<S>::mappend(x.foldedCase(), y.foldedCase()));
  }
  // Field by field, S's `mconcat` over the fields read on demand (so a lazy S concatenates an
  // unending list).
  static Wrapper mconcat(const List<Wrapper>& xs) {
    return ::Data::Foldkey::Internal::detail::FoldkeyFields::make(
        Monoid<S>::mconcat(Functor<List_>::fmap([](const Wrapper& w) { return S(w.original()); }, xs)),
        Monoid<S>::mconcat(Functor<List_>::fmap([](const Wrapper& w) { return S(w.foldedCase()); }, xs)));
  }
};

template <class S>
  requires IsNFData<S>
struct NFData<::Data::Foldkey::Internal::Foldkey<S>> {
  static void rnf(const ::Data::Foldkey::Internal::Foldkey<S>& w) {
    NFData<S>::rnf(w.original());
    NFData<S>::rnf(w.foldedCase());
  }
};

template <class S>
  requires IsIsString<S> && ::Data::Foldkey::Internal::IsFoldCase<S>
struct IsString<::Data::Foldkey::Internal::Foldkey<S>> {
  static ::Data::Foldkey::Internal::Foldkey<S> fromString(std::string_view s) {
    return ::Data::Foldkey::Internal::mk(IsString<S>::fromString(s));
  }
};

// Typeable and Data: generic traversals see both fields and rebuild the wrapper from them as
// they are, folding nothing.
template <class S>
struct Declaration<::Data::Foldkey::Internal::Foldkey<S>> {
  using Wrapper = ::Data::Foldkey::Internal::Foldkey<S>;
  static constexpr TypeName type{"foldkey", "Data.Foldkey.Internal", "Foldkey"};
  using Parameters = TypeList<S>;
  static constexpr Instance instances = Instance::Typeable | Instance::Data;
  static constexpr auto constructors = std::tuple{
      record<Wrapper>("Foldkey", field("original", [](const Wrapper& w) -> const S& { return w.original(); }),
                      field("foldedCase", [](const Wrapper& w) -> const S& { return w.foldedCase(); }))
          .builtBy([](S original, S foldedCase) {
            return ::Data::Foldkey::Internal::detail::FoldkeyFields::make(std::move(original), std::move(foldedCase));
          })};
};

}  // namespace platform
