// The decimal text forms: every reading of a text against a simple model of its value, and every
// printed form of a reading read back as the same value.
#include <cstdint>
#include <string>

#include <gmpxx.h>

#include "Data/ByteString/Builder/Exactdec.hpp"
#include "Data/Exactdec.hpp"
#include "FuzzSupport.hpp"
#include "platform/Error.hpp"
#include "platform/Text/Show.hpp"

namespace {

using namespace Data::Exactdec;
using Data::ByteString::Builder::Exactdec::scientificBuilder;

// The value of a consumed number text, "[+-]d+(.d+)?([eE][+-]?d+)?", as a rational, when its
// exponent is small enough to build one.
platform::Maybe<mpq_class> model(std::string_view text) {
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') ++i;
  mpz_class digits = 0;
  long scale = 0;
  bool fraction = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      fraction = true;
      continue;
    }
    digits = digits * 10 + (text[i] - '0');
    if (fraction) --scale;
  }
  if (i < text.size()) {
    const std::string_view exponent = text.substr(i + 1);
    const std::string_view magnitude = exponent.substr(exponent[0] == '+' || exponent[0] == '-' ? 1 : 0);
    if (magnitude.size() > 5) return platform::Nothing;
    const long value = std::stol(std::string(magnitude));
    scale += exponent[0] == '-' ? -value : value;
  }
  if (scale > 100000 || scale < -100000) return platform::Nothing;
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
  mpq_class q = scale < 0 ? mpq_class(digits, power) : mpq_class(digits * power);
  q.canonicalize();
  return negative ? mpq_class(-q) : q;
}

mpq_class valueOf(const Scientific& x) {
  const Int e = x.base10Exponent();
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
  mpq_class q = e < 0 ? mpq_class(x.coefficient(), power) : mpq_class(x.coefficient() * power);
  q.canonicalize();
  return q;
}

bool readsAs(const std::string& printed, const Scientific& x) {
  for (const auto& [y, rest] : scientificReadings(printed)) {
    if (rest.empty() && y == x) return true;
  }
  return false;
}

// A printed form that reads back as x, or the printers' designed failure on an exponent past the
// 64-bit range.
template <class Print>
bool printsBack(const Scientific& x, Print print) {
  std::string printed;
  try {
    printed = print();
  } catch (const platform::ErrorCall& e) {
    return fuzz::isExponentOutOfRange(e.message());
  }
  return readsAs(printed, x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [x, rest] : scientificReadings(text)) {
    const std::string_view consumed = text.substr(0, text.size() - rest.size());
    const platform::Maybe<mpq_class> expected = model(consumed);
    const Int e = x.base10Exponent();
    if (expected && e > -100000 && e < 100000) fuzz::check(*expected == valueOf(x), "a reading of another value", consumed);
    fuzz::check(printsBack(x, [&] { return platform::show(x); }), "a shown number that does not read back", consumed);
    fuzz::check(printsBack(x, [&] { return formatScientific(platform::FPFormat::Exponent, platform::Nothing, x); }),
                "an exponent form that does not read back", consumed);
    if (e > -10000 && e < 10000) {
      fuzz::check(readsAs(formatScientific(platform::FPFormat::Fixed, platform::Nothing, x), x),
                  "a fixed form that does not read back", consumed);
      fuzz::check(scientificBuilder(x).toByteString().view() == platform::show(x), "the builder and show differ",
                  consumed);
    }
  }
  return 0;
}
