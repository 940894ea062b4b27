#pragma once

#include <cstddef>
#include <string>

// What lets a terminal stand in for a console: it shows UTF-8, while the
// console's write takes UTF-16.
namespace platform {

// The units as UTF-8; a lone surrogate, which has no UTF-8 form, becomes
// U+FFFD.
std::string Utf16ToUtf8(const char16_t* units, std::size_t count);

// How many of the units the first `bytes` bytes of their UTF-8 carry whole.
std::size_t Utf16UnitsIn(const char16_t* units, std::size_t count,
                         std::size_t bytes);

}  // namespace platform
