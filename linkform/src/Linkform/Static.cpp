// Literals checked by code generators.
#include "Linkform/Static.hpp"

#include <string>
#include <utility>

#include "platform/Error.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/Undefined.hpp"

namespace Linkform::Static {

namespace th = platform::th;

namespace {

// Turns literal text into code that rebuilds the parsed record, so a malformed literal fails while
// the generator runs. The typed functions go through checked, which parses at once, raises on
// failure and lifts the result. The variants ending in P wrap the typed ones in a computation that
// parses only when it is run. Each quasi-quoter is built on such a variant and serves expressions
// alone.
constexpr const char* moduleName = "Linkform.Static";
constexpr const char* sourceFile = "linkform/src/Linkform/Static.cpp";

// The call site of `function` written at line:column of this module.
platform::CallSite at(const char* function, int line, int column) {
  // The end column is one past the name: "error" at column 15 ends at 20.
  const int end = column + static_cast<int>(std::char_traits<char>::length(function));
  return platform::CallSite{function, "linkform", moduleName, sourceFile, line, column, line, end};
}

// The typed code that rebuilds `text` parsed by `parse`, or the error `message` + text.
template <class Parse>
th::Code<th::Quasi, URI> checked(Parse parse, std::string_view text, const char* message, int line, int column) {
  const platform::Maybe<URI> parsed = parse(text);
  // The raise happens during the call itself, before there is any code to run.
  if (!parsed) platform::raise(message + std::string(text), {at("error", line, column)});
  const th::Q<th::Exp> rebuilt = th::lift(*parsed);
  return th::unsafeCodeCoerce<URI>(rebuilt);
}

th::QuasiQuoter quoter(th::Q<th::Exp> (*expression)(std::string), int firstLine) {
  // The pattern, type and declaration uses all end in undefined, reported at firstLine and the two
  // lines after it: 87, 88 and 89 for a firstLine of 87.
  return th::QuasiQuoter{
      [expression](const std::string& text) { return expression(text); },
      [firstLine](const std::string&) -> th::Q<th::Pat> { platform::undefined(at("undefined", firstLine, 16)); },
      [firstLine](const std::string&) -> th::Q<th::Type> { platform::undefined(at("undefined", firstLine + 1, 17)); },
      [firstLine](const std::string&) -> th::Q<std::vector<th::Dec>> {
        platform::undefined(at("undefined", firstLine + 2, 16));
      }};
}

}  // namespace

th::Code<th::Quasi, URI> staticURI(std::string_view text) {
  return checked(parseURI, text, "Invalid URI: ", 59, 15);
}

th::Q<th::Exp> staticURIP(std::string text) {
  // The closure owns the text because it may run after this function has returned. An error for
  // bad text therefore surfaces in run, not here.
  return th::Q<th::Exp>([text = std::move(text)](th::Quasi& on) { return th::unTypeCode(staticURI(text)).run(on); });
}

const th::QuasiQuoter& uri() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const th::QuasiQuoter quasiQuoter = quoter(staticURIP, 87);
  return quasiQuoter;
}

th::Code<th::Quasi, URI> staticRelativeReference(std::string_view text) {
  return checked(parseRelativeReference, text, "Invalid relative reference: ", 112, 31);
}

th::Q<th::Exp> staticRelativeReferenceP(std::string text) {
  return th::Q<th::Exp>(
      [text = std::move(text)](th::Quasi& on) { return th::unTypeCode(staticRelativeReference(text)).run(on); });
}

const th::QuasiQuoter& relativeReference() {
  static const th::QuasiQuoter quasiQuoter = quoter(staticRelativeReferenceP, 142);
  return quasiQuoter;
}

namespace detail {
void invalidURILiteral() { platform::raise("Linkform.Static.URILiteral: the text is no URI"); }
void invalidRelativeReferenceLiteral() {
  platform::raise("Linkform.Static.RelativeReferenceLiteral: the text is no relative reference");
}
}  // namespace detail

}  // namespace Linkform::Static
