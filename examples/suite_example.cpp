// A tour of what the suite can do so far.
#include <iostream>

#include "platform/Either.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"

int main() {
  int evaluations = 0;
  auto answer = platform::defer([&evaluations] {
    ++evaluations;
    return 6 * 7;
  });
  std::cout << "deferred value: " << answer.force() << " (computed " << evaluations << " time)\n";
  std::cout << "forced again:   " << answer.force() << " (computed " << evaluations << " time)\n";

  platform::Either<std::string, int> parsed = platform::Right(12);
  std::cout << "either:         " << (parsed.isRight() ? parsed.fromRight() : -1) << "\n";
  return 0;
}
