#pragma once

// What the text of a double must be, checked by its properties rather than
// against another formatter. Shared by the unit tests and the fuzzer, and
// leaning only on the C library: strtod to read a text back, and printf,
// which prints a double's exact binary value when asked for enough digits.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace float_text_oracle {

inline bool ReadsBackTo(const std::string& text, double value) {
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() &&
         std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(value);
}

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits: no leading or trailing zeros
  int exponent = 0;    // decimal exponent of the first digit
};

// Reads plain or exponent notation loosely, so that Render can tell whether
// the text was written in its one right form.
inline Decimal Parse(std::string_view text) {
  Decimal out;
  if (!text.empty() && text[0] == '-') {
    out.negative = true;
    text.remove_prefix(1);
  }
  int exponent = 0;
  if (const std::size_t e = text.find('e'); e != std::string_view::npos) {
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    text = text.substr(0, e);
  }
  int position = static_cast<int>(std::min(text.find('.'), text.size()));
  for (const char c : text) {
    if (c == '.') continue;
    --position;
    if (out.digits.empty() && c == '0') continue;
    if (out.digits.empty()) out.exponent = position + exponent;
    out.digits += c;
  }
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

// The one right text of a decimal: plain when -4 <= E <= 5, otherwise
// d[.ddd]e±XX with at least two exponent digits.
inline std::string Render(const Decimal& decimal) {
  std::string out = decimal.negative ? "-" : "";
  const std::string& d = decimal.digits;
  const int e = decimal.exponent;
  if (e >= -4 && e <= 5) {
    if (e < 0) {
      out += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    } else {
      const auto whole = static_cast<std::size_t>(e + 1);
      out += d.size() <= whole ? d + std::string(whole - d.size(), '0')
                               : d.substr(0, whole) + "." + d.substr(whole);
    }
    return out;
  }
  out += d.substr(0, 1);
  if (d.size() > 1) out += "." + d.substr(1);
  const std::string magnitude = std::to_string(std::abs(e));
  out += e < 0 ? "e-" : "e+";
  out += (magnitude.size() < 2 ? "0" : "") + magnitude;
  return out;
}

inline std::string WithExponent(const std::string& digits, int exponent) {
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
}

// Whether a decimal of `count` significant digits reads back to |value|.
// Only two can: the nearest below and the nearest above its exact value.
inline bool SomeStringOfLengthReadsBack(double value, std::size_t count) {
  if (count == 0) return false;
  const double magnitude = std::fabs(value);
  char exact[800];
  std::snprintf(exact, sizeof exact, "%.780e", magnitude);
  const std::string_view text(exact);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(exact + e + 1);
  std::string below = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  below.resize(count);
  if (ReadsBackTo(WithExponent(below, exponent), magnitude)) return true;

  std::string above = below;
  int above_exponent = exponent;
  std::size_t i = above.size();
  while (i > 0 && above[i - 1] == '9') above[--i] = '0';
  if (i == 0) {  // 99..9 carries into a new digit
    above = "1" + std::string(count - 1, '0');
    ++above_exponent;
  } else {
    ++above[i - 1];
  }
  return ReadsBackTo(WithExponent(above, above_exponent), magnitude);
}

// Empty when `text` is the right text of `value`; otherwise the first
// property it breaks.
inline std::string Fault(double value, const std::string& text) {
  if (std::isnan(value)) return text == "NaN" ? "" : "a NaN is not NaN";
  if (std::isinf(value)) {
    return text == (value > 0 ? "+Inf" : "-Inf") ? "" : "wrong infinity";
  }
  if (value == 0) {
    return text == (std::signbit(value) ? "-0" : "0") ? "" : "wrong zero";
  }
  if (!ReadsBackTo(text, value)) return "does not read back to the same bits";

  const Decimal decimal = Parse(text);
  if (decimal.negative != std::signbit(value)) return "wrong sign";
  if (decimal.digits.empty() || decimal.digits.size() > 17) {
    return "not 1 to 17 digits";
  }
  if (text != Render(decimal)) return "not in its form: " + Render(decimal);
  // Zeros would pad any shorter string to one digit fewer.
  if (SomeStringOfLengthReadsBack(value, decimal.digits.size() - 1)) {
    return "a shorter digit string reads back";
  }

  // When the correctly rounded string of that length reads back, it is the
  // one: nearest, and ties to even through printf's own rounding.
  char rounded[64];
  std::snprintf(rounded, sizeof rounded, "%.*e",
                static_cast<int>(decimal.digits.size()) - 1, std::fabs(value));
  if (ReadsBackTo(rounded, std::fabs(value)) &&
      Parse(rounded).digits != decimal.digits) {
    return std::string("not the nearest of the shortest: ") + rounded;
  }
  return "";
}

}  // namespace float_text_oracle
