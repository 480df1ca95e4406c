// Every reader through one driver: the first byte picks the type, the rest is the text. Each
// reading of the text must print to a text that reads back as an equal value.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Data/Exactdec.hpp"
#include "FuzzSupport.hpp"
#include "Hashtrie/Set.hpp"
#include "platform/Text/ByteString.hpp"
#include "platform/Error.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Text/LazyText.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "testing/SameValue.hpp"

namespace {

using namespace platform;

using testing_support::sameValue;

// Checks every reading the parser yields, including those that leave a rest. A type without a Show
// record gets only the suffix check, as there is no printed form to read back.
template <class T>
void readings(std::string_view text) {
  for (const auto& [x, rest] : reads<T>(text)) {
    // Compares pointers, not contents: a rest must be a view into the given text that stops at its
    // very end. A copy with equal characters would fail, and an empty rest must still point at the
    // end.
    fuzz::check(rest.data() >= text.data() && rest.data() + rest.size() == text.data() + text.size(),
                "a rest that is not a suffix of the text", text);
    if constexpr (IsShow<T>) {
      std::string printed;
      try {
        printed = show(x);
      } catch (const ErrorCall& e) {
        // An exponent out of range is the one printing failure accepted, and the reading is then
        // skipped because nothing was printed; an ErrorCall with another message is a finding.
        fuzz::check(fuzz::isExponentOutOfRange(e.message()), "a reading whose printing fails", text);
        continue;
      }
      const Maybe<T> back = readMaybe<T>(printed);
      // Must come before the next check, which dereferences the result; a failed check aborts, so
      // an empty one never gets there.
      fuzz::check(back.has_value(), "a printed reading that does not read back", printed);
      // Uses sameValue because a NaN is unequal to itself under ==.
      fuzz::check(sameValue(*back, x), "a printed reading that reads back as another value", printed);
    }
  }
}

using Scientific = ::Data::Exactdec::Scientific;
using HashMap = Daru::VovoRuz::Ezurezez::HashMap<Int, std::string>;
using HashSet = Hashtrie::Set::HashSet<Int>;

using Reader = void (*)(std::string_view);
// The first byte modulo the table's size selects the entry, so adding or moving one changes which
// type a saved input reaches.
constexpr Reader readers[] = {
    readings<Int>,
    readings<std::uint8_t>,
    readings<double>,
    readings<float>,
    readings<mpz_class>,
    readings<mpq_class>,
    readings<bool>,
    readings<Ordering>,
    readings<Unit>,
    readings<char32_t>,
    readings<std::string>,
    readings<List<Int>>,
    readings<List<List<Maybe<Int>>>>,
    readings<Maybe<Int>>,
    readings<Either<Int, std::string>>,
    readings<std::pair<Int, bool>>,
    readings<std::pair<std::pair<std::pair<Int, Int>, Int>, Int>>,
    readings<std::tuple<Int, char32_t, std::string>>,
    readings<NonEmpty<Int>>,
    readings<Identity<Int>>,
    readings<Sum<Int>>,
    readings<ByteString>,
    readings<LazyByteString>,
    readings<LazyText>,
    readings<Tree<Int>>,
    readings<Scientific>,
    readings<Maybe<Scientific>>,
    readings<HashMap>,
    readings<HashSet>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  // Drawn before rest() is taken, so that the selecting byte is not part of the text. Empty input
  // selects entry 0 with an empty text.
  const std::size_t which = input.below(std::size(readers));
  readers[which](input.rest());
  return 0;
}
