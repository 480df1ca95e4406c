// The byte forms and the incremental decoder: a decoding of the whole input and one fed in
// chunks of fuzzer-chosen sizes agree in every respect, and a decoded value encodes to bytes
// that decode to it again.
#include <cstdint>
#include <vector>

#include "Data/Exactdec.hpp"
#include "FuzzSupport.hpp"
#include "platform/Text/Binary.hpp"

namespace {

using namespace platform;

// Input is consumed in a fixed order: one byte for the number of chunk sizes, one for each size,
// and the rest is the encoding that both decoders read.
template <class T>
void decode(fuzz::Input& input) {
  std::vector<std::size_t> chunkSizes;
  // Gives 1 to 8 sizes, so the modulo below never divides by zero; once the bytes run out, each
  // further size is 0.
  for (std::size_t n = input.below(8) + 1; n > 0; --n) chunkSizes.push_back(input.below(64));
  const std::string_view bytes = input.rest();
  const auto whole = decodeOrFail<T>(bytes);

  Decoder<T> chunked = runGetIncremental<T>();
  for (std::size_t at = 0, k = 0; at < bytes.size(); ++k) {
    // The added 1 makes each step advance even for a size of 0: sizes 0 and 2 over 5 bytes give
    // chunks of 1, 3 and 1. substr clips a last chunk that is too long.
    const std::size_t n = chunkSizes[k % chunkSizes.size()] + 1;
    chunked.pushChunk(bytes.substr(at, n));
    at += n;
  }
  chunked.pushEndOfInput();

  if (whole.isLeft()) {
    const DecodeFailure& failure = whole.fromLeft();
    fuzz::check(chunked.state() == Decoder<T>::State::Fail, "only the chunked decoding succeeds", bytes);
    fuzz::check(chunked.message() == failure.message && chunked.offset() == failure.offset &&
                    chunked.remaining() == failure.remaining,
                "the decodings fail differently", bytes);
    return;
  }
  const DecodeSuccess<T>& success = whole.fromRight();
  fuzz::check(chunked.state() == Decoder<T>::State::Done, "only the whole decoding succeeds", bytes);
  fuzz::check(chunked.value() == success.value && chunked.offset() == success.offset &&
                  chunked.remaining() == success.remaining,
              "the decodings succeed differently", bytes);
  // The round trip compares values, not bytes, since the input may end in an unread tail; the
  // fresh encoding must leave none.
  const ByteString again = encode(success.value);
  const auto back = decodeOrFail<T>(again.view());
  fuzz::check(back.isRight() && back.fromRight().value == success.value && back.fromRight().remaining.size() == 0,
              "an encoding that does not decode to its value", bytes);
}

using Decode = void (*)(fuzz::Input&);
// The first byte modulo 6 is the position here, so byte 7 runs decode<Integer>; reordering entries
// changes what saved inputs exercise.
constexpr Decode decoders[] = {
    decode<::Data::Exactdec::Scientific>, decode<Integer>, decode<Int>, decode<std::uint8_t>,
    decode<std::vector<Integer>>, decode<std::vector<std::uint8_t>>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  decoders[input.below(std::size(decoders))](input);
  return 0;
}
