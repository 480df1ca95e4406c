// The C++ integer types that print and read as numbers.
#pragma once

#include <type_traits>

namespace platform::detail {

// Every integer type but bool and the character types: `char` is a byte of text and `char32_t`
// a character, and they print as such.
template <class T>
concept MachineInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                         !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                         !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

}  // namespace platform::detail
