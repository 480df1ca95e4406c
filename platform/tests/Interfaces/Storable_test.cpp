// Raw memory access in the host's byte order.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/Int.hpp"
#include "platform/Interfaces/Storable.hpp"

namespace storable_test {

using platform::Int;

// Offsets 3, 17 and 33 are odd, so the accesses cannot count on natural alignment, and memcpy
// checks the stored bytes without needing it either.
TEST(Storable, ReadsAndWritesInHostOrderAtAnyAlignment) {
  std::array<unsigned char, 40> memory{};
  const std::uint32_t word = 0x01020304;
  platform::Storable<std::uint32_t>::pokeByteOff(memory.data(), 3, word);
  std::uint32_t expected;
  std::memcpy(&expected, memory.data() + 3, 4);
  EXPECT_EQ(expected, word);
  EXPECT_EQ(platform::Storable<std::uint32_t>::peekByteOff(memory.data(), 3), word);

  // The index counts whole doubles from the given pointer: 1 + 2 * 8 = 17, so bytes 17 to 24 are
  // written, clear of the word at 3 to 6.
  platform::Storable<double>::pokeElemOff(memory.data() + 1, 2, 2.5);
  double stored;
  std::memcpy(&stored, memory.data() + 1 + 16, sizeof stored);
  EXPECT_EQ(stored, 2.5);
  EXPECT_EQ(platform::Storable<double>::peekElemOff(memory.data() + 1, 2), 2.5);

  platform::Storable<std::uint16_t>::poke(memory.data() + 33, std::uint16_t{0xbeef});
  EXPECT_EQ(platform::Storable<std::uint16_t>::peek(memory.data() + 33), 0xbeef);
  // Sizes and alignments are reported in bytes.
  EXPECT_EQ(platform::Storable<std::uint16_t>::sizeOf(), 2);
  EXPECT_EQ(platform::Storable<std::uint64_t>::alignment(), Int(alignof(std::uint64_t)));
}

}  // namespace storable_test
