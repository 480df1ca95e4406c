// Strict ISO 8601 text: each parser, the first byte picking which. A parsed value prints to a
// text that parses again to an equal value, and that text is printed again unchanged.
#include <cstdint>
#include <string>

#include "Data/Datestamp/FromText.hpp"
#include "Data/Datestamp/ToText.hpp"
#include "FuzzSupport.hpp"

namespace {

namespace from = Data::Datestamp::FromText;
namespace to = Data::Datestamp::ToText;

template <class T>
void roundTrip(platform::Either<std::string, T> (*parse)(std::string_view),
               to::TextBuilder& (*print)(to::TextBuilder&, const T&), std::string_view text) {
  const platform::Either<std::string, T> parsed = parse(text);
  if (!parsed.isRight()) return;
  to::TextBuilder out;
  const std::string printed = print(out, parsed.fromRight()).toText();
  const platform::Either<std::string, T> again = parse(printed);
  fuzz::check(again.isRight(), "a printed value that does not parse", printed);
  fuzz::check(again.fromRight() == parsed.fromRight(), "a printed value that parses as another value", printed);
  to::TextBuilder second;
  fuzz::check(print(second, again.fromRight()).toText() == printed, "a value printed two ways", printed);
}

// `buildQuarterOfYear` takes its argument by value: adapted to the shape of the others.
to::TextBuilder& printQuarterOfYear(to::TextBuilder& out, const platform::QuarterOfYear& quarter) {
  return to::buildQuarterOfYear(out, quarter);
}

using Check = void (*)(std::string_view);
constexpr Check checks[] = {
    [](std::string_view t) { roundTrip(from::parseYear, to::buildYear, t); },
    [](std::string_view t) { roundTrip(from::parseMonth, to::buildMonth, t); },
    [](std::string_view t) { roundTrip(from::parseDay, to::buildDay, t); },
    [](std::string_view t) { roundTrip(from::parseQuarter, to::buildQuarter, t); },
    [](std::string_view t) { roundTrip(from::parseQuarterOfYear, printQuarterOfYear, t); },
    [](std::string_view t) { roundTrip(from::parseTimeOfDay, to::buildTimeOfDay, t); },
    [](std::string_view t) { roundTrip(from::parseTimeZone, to::buildTimeZone, t); },
    [](std::string_view t) { roundTrip(from::parseLocalTime, to::buildLocalTime, t); },
    [](std::string_view t) { roundTrip(from::parseUTCTime, to::buildUTCTime, t); },
    [](std::string_view t) { roundTrip(from::parseZonedTime, to::buildZonedTime, t); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  checks[input.below(std::size(checks))](input.rest());
  return 0;
}
