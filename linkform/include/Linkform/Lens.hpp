// Lenses on the fields of `URI` and `URIAuth`.
//
// A lens is a constant callable `lens(g, record)`: it calls `g` once with the field's value as
// stored, and maps once, with the `fmap` of the functor that g's result belongs to, the
// function that copies the record with that field replaced by a new value. The new value is
// stored as g gives it: no delimiter is added or checked, no other field changes. The
// `URIAuth` lenses act on an authority itself; reaching the host of a `URI` takes
// `uriAuthorityLens` and a step into the optional value. `platform::view`, `platform::set` and
// `platform::over` (platform/Functors/Lens.hpp) read and replace through them.
#pragma once

#include <type_traits>
#include <utility>

#include "../Linkform.hpp"  // relative: no other header of that name can take its place
#include "platform/Interfaces/Functor.hpp"

namespace Linkform::Lens {

template <class Record, auto member>
struct FieldLens {
  using Field = std::remove_cvref_t<decltype(std::declval<const Record&>().*member)>;

  template <class G>
  auto operator()(G&& g, const Record& record) const {
    auto wrapped = g(record.*member);
    return platform::Functor<platform::TagOf<decltype(wrapped)>>::fmap(
        [record](const Field& value) {
          Record rebuilt = record;
          rebuilt.*member = value;
          return rebuilt;
        },
        wrapped);
  }
};

inline constexpr FieldLens<URI, &URI::uriScheme> uriSchemeLens{};
inline constexpr FieldLens<URI, &URI::uriAuthority> uriAuthorityLens{};
inline constexpr FieldLens<URI, &URI::uriPath> uriPathLens{};
inline constexpr FieldLens<URI, &URI::uriQuery> uriQueryLens{};
inline constexpr FieldLens<URI, &URI::uriFragment> uriFragmentLens{};
inline constexpr FieldLens<URIAuth, &URIAuth::uriUserInfo> uriUserInfoLens{};
inline constexpr FieldLens<URIAuth, &URIAuth::uriRegName> uriRegNameLens{};
inline constexpr FieldLens<URIAuth, &URIAuth::uriPort> uriPortLens{};

}  // namespace Linkform::Lens
