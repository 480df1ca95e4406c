// A tour of what the suite can do so far.
#include <iostream>

#include "Data/Digitfold.hpp"
#include "Data/Exactdec.hpp"
#include "Davu/Duvar.hpp"
#include "Hashtrie/Lazy.hpp"
#include "platform/Either.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "Vozo/Ravad.hpp"

int main() {
  int evaluations = 0;
  // The lambda captures the counter by reference, so evaluations must outlive every force of
  // answer.
  auto answer = platform::defer([&evaluations] {
    ++evaluations;
    return 6 * 7;
  });
  // Operands of << are evaluated left to right, so force() has run the lambda before evaluations
  // is read for the same line.
  std::cout << "deferred value: " << answer.force() << " (computed " << evaluations << " time)\n";
  std::cout << "forced again:   " << answer.force() << " (computed " << evaluations << " time)\n";

  platform::Either<std::string, int> parsed = platform::Right(12);
  // fromRight() is reached only after isRight() holds; a Left would print -1.
  std::cout << "either:         " << (parsed.isRight() ? parsed.fromRight() : -1) << "\n";

  // Sixty digits, far beyond any 64-bit integer, so both parsers need arbitrary precision.
  const std::string digits = "123456789012345678901234567890123456789012345678901234567890";
  std::cout << "digits:         " << Data::Digitfold::byteStringToInteger(digits) << " (+1 = "
            << Data::Digitfold::textToInteger(digits) + 1 << ")\n";

  namespace Map = Hashtrie::Lazy;
  const auto ages = Map::fromList<std::string, int>({{"ada", 36}, {"alan", 41}, {"grace", 85}});
  // ages is const and keeps 36 for ada while older holds 37, which is why the next statement can
  // print both.
  const auto older = Map::adjust([](int age) { return age + 1; }, "ada", ages);
  std::cout << "hash map:       ada " << Map::at(older, "ada").force() << " (was " << Map::at(ages, "ada").force()
            << "), " << Map::size(Map::delete_("alan", older)) << " left after a delete\n";

  // Two stocks aligned key by key: each fruit of either as This (first only), That (second only)
  // or These (both), then folded into a total and a count of the fruits only one stock has.
  const auto north = Map::fromList<std::string, int>({{"apples", 3}, {"pears", 5}});
  const auto south = Map::fromList<std::string, int>({{"pears", 2}, {"plums", 7}});
  const auto stock = Vozo::Ravad::align(north, south);
  // The accumulator is (total, one-sided count). Apples 3, pears 5 + 2 and plums 7 give (17, 2);
  // both parts are plain sums, so the visiting order does not matter.
  const auto [fruits, oneSided] = Map::foldlP(
      [](std::pair<int, int> acc, const Davu::Duvar::These<int, int>& t) {
        // Index 2 holds both values, 0 only here() and 1 only there(), so the index must be tested
        // before either accessor is called.
        return t.index() == 2 ? std::pair(acc.first + t.here() + t.there(), acc.second)
                              : std::pair(acc.first + (t.index() == 0 ? t.here() : t.there()), acc.second + 1);
      },
      std::pair(0, 0), stock);
  std::cout << "aligned maps:   " << Map::size(stock) << " fruits, " << fruits << " in all, " << oneSided
            << " in one stock only; pears " << platform::show(Map::at(stock, "pears").force()) << "\n";

  namespace Dec = Data::Exactdec;
  const Dec::Scientific price = platform::read<Dec::Scientific>("19.99");
  // 19.99 * 3 is 59.97, and adding 0.03 gives exactly 60.
  const Dec::Scientific total = price * Dec::scientific(3, 0) + platform::read<Dec::Scientific>("0.03");
  // Each double is turned into a decimal before the addition, so 0.1 + 0.2 is summed in decimal,
  // without binary rounding.
  std::cout << "decimal:        " << platform::show(total) << " = "
            << Dec::formatScientific(platform::FPFormat::Exponent, 2, total) << " (0.1 + 0.2 = "
            << platform::show(Dec::fromFloatDigits(0.1) + Dec::fromFloatDigits(0.2)) << ")\n";
  return 0;
}
