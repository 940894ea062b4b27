// The text form of a double, held to its properties rather than to another
// formatter: the input's first eight bytes are the double's bits.
//
//  - zero, the infinities and NaN have their fixed forms;
//  - any other value's text reads back to the same bits with from_chars;
//  - no digit string one digit shorter reads back to it (and so none shorter
//    at all: zeros could pad a shorter one to that length);
//  - the text is exactly what its digits and decimal exponent E make: plain
//    when -4 <= E <= 5, otherwise d[.ddd]e±XX with at least two exponent
//    digits, no leading or trailing zeros in the digits, a minus sign only
//    when negative.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "text_form.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool ReadsBackTo(std::string_view text, double value) {
  double read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  return error == std::errc{} && end == text.data() + text.size() &&
         std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(value);
}

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, the first non-zero
  int exponent = 0;    // decimal exponent of the first digit
};

// Reads any plain or exponent-notation text loosely, so that Render below
// can say whether it was written in its one right form.
Decimal Parse(std::string_view text) {
  Decimal out;
  if (!text.empty() && text[0] == '-') {
    out.negative = true;
    text.remove_prefix(1);
  }
  int exponent = 0;
  if (const std::size_t e = text.find('e'); e != std::string_view::npos) {
    const std::string_view tail = text.substr(e + 1);
    const char* begin = tail.data() + (!tail.empty() && tail[0] == '+');
    Check(std::from_chars(begin, tail.data() + tail.size(), exponent).ec == std::errc{});
    text = text.substr(0, e);
  }
  const std::size_t point = std::min(text.find('.'), text.size());
  int position = static_cast<int>(point);  // digits before the point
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

std::string Render(const Decimal& decimal) {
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

// The two decimals of `count` significant digits just below and just above
// |value|: the only ones of that length that could read back to it.
void CheckNoShorter(double value, std::size_t count) {
  if (count == 0) return;
  // glibc prints the exact binary value when asked for enough digits.
  char exact[800];
  std::snprintf(exact, sizeof exact, "%.780e", std::fabs(value));
  const std::string_view text(exact);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(exact + e + 1);
  std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  digits.resize(count);

  const auto as_text = [&](const std::string& d, int exp) {
    return std::string(value < 0 ? "-" : "") + d.substr(0, 1) + "." + d.substr(1) +
           "e" + std::to_string(exp);
  };
  Check(!ReadsBackTo(as_text(digits, exponent), value));  // truncated
  std::string up = digits;
  int up_exponent = exponent;
  std::size_t i = up.size();
  while (i > 0 && up[i - 1] == '9') up[--i] = '0';
  if (i == 0) {
    up = "1" + std::string(count - 1, '0');
    ++up_exponent;
  } else {
    ++up[i - 1];
  }
  Check(!ReadsBackTo(as_text(up, up_exponent), value));  // one unit above
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min(size, sizeof bits));
  const double value = std::bit_cast<double>(bits);

  char buffer[writer::kMaxNumberText];
  const std::string_view text(buffer,
                              static_cast<std::size_t>(writer::FormatFloat(value, buffer) - buffer));

  if (std::isnan(value)) return Check(text == "NaN"), 0;
  if (std::isinf(value)) return Check(text == (value > 0 ? "+Inf" : "-Inf")), 0;
  if (value == 0) return Check(text == (std::signbit(value) ? "-0" : "0")), 0;

  Check(ReadsBackTo(text, value));
  const Decimal decimal = Parse(text);
  Check(decimal.negative == std::signbit(value));
  Check(!decimal.digits.empty() && decimal.digits.size() <= 17);
  Check(text == Render(decimal));
  CheckNoShorter(value, decimal.digits.size() - 1);
  return 0;
}
