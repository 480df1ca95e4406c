#include "Utils.hpp"

namespace Utils {

namespace {

// The largest power of ten built on request: 10^k takes k·log2(10) bits, and GMP aborts the
// process on a number above 2^31 limbs instead of reporting it.
constexpr Int largestBuildablePower = 40'000'000'000;

std::vector<platform::Lazy<Integer>> makeTable() {
  std::vector<platform::Lazy<Integer>> table;
  table.reserve(maxExpt);
  table.emplace_back(Integer(1));
  table.emplace_back(Integer(10));
  for (std::size_t i = 2; i < maxExpt; i += 2) {
    table.push_back(platform::defer([i] {
      const Integer& half = expts10()[i / 2].force();
      return Integer(half * half);
    }));
    table.push_back(platform::defer([i] { return Integer(10 * expts10()[i].force()); }));
  }
  return table;
}

}  // namespace

const std::vector<platform::Lazy<Integer>>& expts10() {
  static const std::vector<platform::Lazy<Integer>> table = makeTable();
  return table;
}

Integer magnitudeInteger(Int k) {
  if (k < 0) platform::raise("Utils.magnitude: negative exponent");
  if (k < maxExpt) return expts10()[static_cast<std::size_t>(k)].force();
  if (k > largestBuildablePower) platform::raise("Utils.magnitude: the power of ten is too large to build");
  Integer power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(k));
  return power;
}

std::pair<Int, std::vector<Int>> roundTo(Int d, const std::vector<Int>& digits) {
  return detail::roundDigits<Int>(d, digits.data(), digits.data() + digits.size(), 0);
}

}  // namespace Utils
