// URI references: each parse entry point, the first byte picking which. A parsed reference
// prints (user information unmasked) to the text it was read from, that text parses again to an
// equal value, and the matching test agrees with the parser.
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "Linkform.hpp"

namespace {

struct EntryPoint {
  platform::Maybe<Linkform::URI> (*parse)(std::string_view);
  bool (*test)(std::string_view);
};

constexpr EntryPoint entryPoints[] = {
    {Linkform::parseURI, Linkform::isURI},
    {Linkform::parseURIReference, Linkform::isURIReference},
    {Linkform::parseRelativeReference, Linkform::isRelativeReference},
    {Linkform::parseAbsoluteURI, Linkform::isAbsoluteURI},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const EntryPoint& entry = entryPoints[input.below(std::size(entryPoints))];
  const std::string_view text = input.rest();
  const platform::Maybe<Linkform::URI> parsed = entry.parse(text);
  fuzz::check(parsed.has_value() == entry.test(text), "the test and the parser disagree", text);
  if (!parsed) return 0;
  std::string printed;
  Linkform::uriToString([](const std::string& userInfo) { return userInfo; }, *parsed, printed);
  fuzz::check(printed == text, "a reference that prints to another text", text);
  fuzz::check(entry.parse(printed) == parsed, "a printed reference that parses to another value", printed);
  return 0;
}
