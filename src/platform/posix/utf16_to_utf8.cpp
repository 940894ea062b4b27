/*
 * Both entry points step through the units with NextCodePoint and size each character with
 * Utf8Size, so a byte count from a partial write maps back onto the same character boundaries the
 * conversion used.
 */
#include "utf16_to_utf8.h"

namespace platform {
namespace {

// The character at the front of `units`, and how many units it takes.
char32_t NextCodePoint(const char16_t* units, std::size_t count,
                       std::size_t* used) {
  const char32_t unit = units[0];
  *used = 1;
  if (unit < 0xD800 || unit >= 0xE000) return unit;
  if (unit < 0xDC00 && count > 1 && units[1] >= 0xDC00 && units[1] < 0xE000) {
    *used = 2;
    // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    return 0x10000 + ((unit - 0xD800) << 10) + (units[1] - 0xDC00);
  }
  return 0xFFFD;
}

std::size_t Utf8Size(char32_t code_point) {
  return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

void AppendUtf8(char32_t code_point, std::string& out) {
  static constexpr unsigned char kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0};
  const std::size_t size = Utf8Size(code_point);
  char bytes[4];
  // Filled from the last byte back, six bits at a time, so what remains fits the lead byte: U+0421
  // gives A1, then D0.
  for (std::size_t i = size; i-- > 1;) {
    bytes[i] = static_cast<char>(0x80 | (code_point & 0x3F));
    code_point >>= 6;
  }
  bytes[0] = static_cast<char>(kLeadMark[size] | code_point);
  out.append(bytes, size);
}

}  // namespace

std::string Utf16ToUtf8(const char16_t* units, std::size_t count) {
  std::string bytes;
  // Three bytes per unit is the most needed, as a pair's four bytes cover two units.
  bytes.reserve(count * 3);
  for (std::size_t i = 0, used = 0; i < count; i += used) {
    AppendUtf8(NextCodePoint(units + i, count - i, &used), bytes);
  }
  return bytes;
}

std::size_t Utf16UnitsIn(const char16_t* units, std::size_t count,
                         std::size_t bytes) {
  std::size_t units_done = 0;
  for (std::size_t bytes_done = 0, used = 0; units_done < count; units_done += used) {
    bytes_done += Utf8Size(NextCodePoint(units + units_done, count - units_done, &used));
    // A character only partly sent adds no units, so a pair is never split.
    if (bytes_done > bytes) break;
  }
  return units_done;
}

}  // namespace platform
