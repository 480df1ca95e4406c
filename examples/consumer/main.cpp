// A program of its own, built against an installed copy of the suite (through the CMake package
// and through pkg-config, see tools/check-install): it uses libraries that link others, and
// fails when a result is not the expected one.
#include <iostream>
#include <string>
#include <string_view>

#include "Data/Datestamp/FromText.hpp"
#include "Data/Datestamp/ToText.hpp"
#include "Data/Digitfold.hpp"
#include "Data/Exactdec.hpp"
#include "Hashtrie/Lazy.hpp"
#include "Linkform.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace {

int failures = 0;

void expect(std::string_view what, const std::string& got, std::string_view wanted) {
  std::cout << what << ": " << got << "\n";
  if (got != wanted) {
    std::cout << "  expected " << wanted << "\n";
    ++failures;
  }
}

}  // namespace

int main() {
  const auto day = Data::Datestamp::FromText::parseDay("2024-02-29");
  platform::TextBuilder text;
  if (day.isRight()) Data::Datestamp::ToText::buildDay(text, day.fromRight());
  expect("ISO 8601 day", text.toText(), "2024-02-29");

  expect("URI", Linkform::normalizePathSegments("https://example.org/a/./b/../c"), "https://example.org/a/c");

  const platform::Integer digits = Data::Digitfold::textToInteger("123456789012345678901234567890") + 1;
  expect("digits", platform::show(digits), "123456789012345678901234567891");

  namespace Dec = Data::Exactdec;
  const Dec::Scientific total = platform::read<Dec::Scientific>("19.99") * Dec::scientific(3, 0);
  expect("decimal", platform::show(total), "59.97");

  namespace Map = Hashtrie::Lazy;
  const auto ages = Map::fromList<std::string, int>({{"ada", 36}, {"alan", 41}});
  expect("hash map", std::to_string(Map::at(Map::insert("grace", 85, ages), "grace").force()), "85");

  return failures == 0 ? 0 : 1;
}
