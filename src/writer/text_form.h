#pragma once

#include <cstddef>
#include <cstdint>

// The text forms of the numbers a line can hold. Each writes at `out`,
// which has room for kMaxNumberText chars, and returns the end.
namespace writer {

// Long enough for "-1.7976931348623157e+308" and "-9223372036854775808".
inline constexpr std::size_t kMaxNumberText = 24;

// Decimal, a minus sign only when negative, the most negative value in full.
char* FormatInteger(std::int64_t value, char* out) noexcept;

// The shortest digits that read back to the same double, nearest and ties
// to even; plain notation when the first digit's decimal exponent is from -4
// to 5, otherwise d.ddde+XX. "-0" keeps its sign; the infinities are "+Inf"
// and "-Inf", every NaN is "NaN".
char* FormatFloat(double value, char* out) noexcept;

}  // namespace writer
