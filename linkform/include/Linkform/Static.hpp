// URI literals checked before the program runs.
//
// For code generators (the compile-time layer): `staticURI` and `staticRelativeReference`
// parse their text when called (`parseURI`, `parseRelativeReference`) and give typed code that
// rebuilds the parsed `URI` through its `Lift` (string literals, no parse left for run time);
// an invalid text raises `ErrorCall` "Invalid URI: " or "Invalid relative reference: "
// followed by the text, with the call site of the raising `error`. The primed forms
// (`staticURIP`, `staticRelativeReferenceP`) return an expression action at once, which parses
// when it runs. `uri()` and `relativeReference()` are the quasi-quoters over the primed forms;
// their pattern, type and declaration operations raise the undefined-value error (before the
// text is looked at) when called.
//
// For C++ code: `URILiteral` and `RelativeReferenceLiteral` are checked by the C++ compiler,
// by the same grammar. Constructing one from a literal the grammar rejects does not compile (the
// error names `invalidURILiteral` or `invalidRelativeReferenceLiteral`); `value()` builds the
// record from the views found then, without parsing again.
#pragma once

#include <string>
#include <string_view>

#include "../Linkform.hpp"  // relative: no other header of that name can take its place
#include "Linkform/detail/Grammar.hpp"
#include "platform/TH/Code.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"

namespace Linkform::Static {

platform::th::Code<platform::th::Quasi, URI> staticURI(std::string_view text);
platform::th::Q<platform::th::Exp> staticURIP(std::string text);
const platform::th::QuasiQuoter& uri();

platform::th::Code<platform::th::Quasi, URI> staticRelativeReference(std::string_view text);
platform::th::Q<platform::th::Exp> staticRelativeReferenceP(std::string text);
const platform::th::QuasiQuoter& relativeReference();

namespace detail {
// Not constant expressions: a call in constant evaluation stops the compilation.
void invalidURILiteral();
void invalidRelativeReferenceLiteral();
}  // namespace detail

// A reference literal that the C++ compiler has parsed with `production`.
template <const auto& production, void (*reject)()>
class CheckedLiteral {
 public:
  consteval CheckedLiteral(const char* text) : text_(text) {  // NOLINT: a literal converts implicitly
    const std::optional<Linkform::detail::ReferenceText> parsed = Linkform::detail::parseWhole(production, text_);
    if (!parsed) reject();
    parsed_ = *parsed;
  }

  constexpr std::string_view text() const noexcept { return text_; }
  // A constant expression, except under Clang with libstdc++ 12 (see `nullURI`).
  constexpr URI value() const { return Linkform::detail::toURI(parsed_); }

 private:
  std::string_view text_;
  Linkform::detail::ReferenceText parsed_;
};

using URILiteral = CheckedLiteral<Linkform::detail::uri, detail::invalidURILiteral>;
using RelativeReferenceLiteral = CheckedLiteral<Linkform::detail::relativeReference, detail::invalidRelativeReferenceLiteral>;

}  // namespace Linkform::Static
