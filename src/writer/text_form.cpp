#include "text_form.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace writer {
namespace {

char* Put(const char* text, char* out) noexcept {
  const std::size_t size = std::strlen(text);
  std::memcpy(out, text, size);
  return out + size;
}

}  // namespace

char* FormatInteger(std::int64_t value, char* out) noexcept {
  return std::to_chars(out, out + kMaxNumberText, value).ptr;
}

char* FormatFloat(double value, char* out) noexcept {
  if (std::isnan(value)) return Put("NaN", out);
  if (std::isinf(value)) return Put(value > 0 ? "+Inf" : "-Inf", out);
  // Shortest round-trip digits in the general format already follow the
  // notation rule above (exponent from -4 to 5 stays plain); the tests hold
  // it to that.
  return std::to_chars(out, out + kMaxNumberText, value,
                       std::chars_format::general)
      .ptr;
}

}  // namespace writer
