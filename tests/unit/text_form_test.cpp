#include "text_form.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string FloatText(double value) {
  char text[writer::kMaxNumberText];
  return {text, writer::FormatFloat(value, text)};
}

std::string IntegerText(std::int64_t value) {
  char text[writer::kMaxNumberText];
  return {text, writer::FormatInteger(value, text)};
}

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

struct FloatCase {
  double value;
  const char* text;
};

TEST(FloatTextTest, Examples) {
  const FloatCase cases[] = {
      {3, "3"},
      {207, "207"},
      {3105, "3105"},
      {0.5, "0.5"},
      {1e-4, "0.0001"},  // the last plain exponent below zero
      {1e-5, "1e-05"},   // the first exponent form below zero
      {2.5e-5, "2.5e-05"},
      {9e-5, "9e-05"},
      {1e5, "100000"},
      {999999, "999999"},  // the last plain exponent above zero
      {1e6, "1e+06"},      // short digits, still the exponent form
      {1.234567e6, "1.234567e+06"},
      {1e6 + 0.5, "1.0000005e+06"},
      {1e21, "1e+21"},
      {1e100, "1e+100"},
      {1e-100, "1e-100"},
      {9007199254740992.0, "9.007199254740992e+15"},
      // 10^23 is halfway between two doubles; the nearest one below has an
      // even mantissa, so the single digit 1 reads back to it.
      {1e23, "1e+23"},
      // Two 17-digit strings, ...02 and ...03, are equally near: the even wins.
      {1e15 + 0.25, "1.0000000000000002e+15"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {-2.5, "-2.5"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "+Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {FromBits(0xFFF8000000000000), "NaN"},  // sign bit set
      {FromBits(0x7FF0000000000001), "NaN"},  // signalling, smallest payload
      {FromBits(0xFFFFFFFFFFFFFFFF), "NaN"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(FloatText(c.value), c.text)
        << "bits " << std::hex << std::bit_cast<std::uint64_t>(c.value);
  }
}

// The oracle below leans only on the C library: strtod to read a string
// back, and printf's %.*e for the correctly rounded digits of any length.
bool ReadsBackTo(const std::string& text, double value) {
  return std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)) ==
         std::bit_cast<std::uint64_t>(value);
}

// The value's digits correctly rounded to `digits` significant digits, as
// "d.ddde±X"; `digits` at least 1.
std::string Rounded(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  return text;
}

struct Decimal {
  std::string digits;  // significant digits, no leading or trailing zeros
  int exponent;        // decimal exponent of the first digit
};

// Splits a finite, non-zero value's text into digits and exponent, whichever
// notation it uses; fails the test on anything malformed.
Decimal Parse(const std::string& text) {
  std::string mantissa = text;
  int exponent_part = 0;
  if (const auto e = text.find('e'); e != std::string::npos) {
    mantissa = text.substr(0, e);
    exponent_part = std::stoi(text.substr(e + 1));
  }
  if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
  const auto point = mantissa.find('.');
  std::string integer = mantissa.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
  std::string all = integer + fraction;
  const auto first = all.find_first_not_of('0');
  const auto last = all.find_last_not_of('0');
  return {all.substr(first, last - first + 1),
          static_cast<int>(integer.size()) - 1 - static_cast<int>(first) +
              exponent_part};
}

// Neighbours of a digit string one unit in its last place away, written in
// exponent form so strtod can read them.
std::string WithExponent(const std::string& digits, int exponent) {
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
}

bool SomeShorterStringReadsBack(double value, std::size_t length) {
  if (length <= 1) return false;
  const int shorter = static_cast<int>(length) - 1;
  // The nearest shorter string, and its neighbours on either side: beside a
  // power of two the gaps differ, so the nearest may fail where one does not.
  const Decimal nearest = Parse(Rounded(std::fabs(value), shorter));
  std::string padded = nearest.digits;
  padded.resize(static_cast<std::size_t>(shorter), '0');
  const long long middle = std::stoll(padded);
  for (long long candidate = middle - 1; candidate <= middle + 1; ++candidate) {
    if (candidate <= 0) continue;
    std::string digits = std::to_string(candidate);
    // A carry (999 -> 1000) moves the exponent.
    const int exponent = nearest.exponent + static_cast<int>(digits.size()) - shorter;
    if (ReadsBackTo(WithExponent(digits, exponent), std::fabs(value))) return true;
  }
  return false;
}

void CheckFloat(double value) {
  const std::string text = FloatText(value);
  SCOPED_TRACE(text);
  ASSERT_TRUE(ReadsBackTo(text, value));
  ASSERT_EQ(text[0] == '-', std::signbit(value));
  if (value == 0) {
    ASSERT_EQ(text, std::signbit(value) ? "-0" : "0");
    return;
  }

  const Decimal decimal = Parse(text);
  ASSERT_LE(decimal.digits.size(), 17u);
  ASSERT_FALSE(SomeShorterStringReadsBack(value, decimal.digits.size()));

  // When the correctly rounded string of that length reads back, it is the
  // one: nearest, and ties to even through printf's own rounding.
  const std::string rounded = Rounded(std::fabs(value), static_cast<int>(decimal.digits.size()));
  if (ReadsBackTo(rounded, std::fabs(value))) {
    ASSERT_EQ(Parse(rounded).digits, decimal.digits);
  }

  // Plain for exponents -4 to 5, else d[.ddd]e±XX with two or three digits.
  const bool plain = decimal.exponent >= -4 && decimal.exponent <= 5;
  const auto e = text.find('e');
  ASSERT_EQ(e == std::string::npos, plain);
  if (!plain) {
    const std::string exponent = text.substr(e + 1);
    ASSERT_TRUE(exponent[0] == '+' || exponent[0] == '-');
    ASSERT_EQ(exponent.size() - 1, std::abs(decimal.exponent) >= 100 ? 3u : 2u);
    ASSERT_EQ(text.find('.') != std::string::npos, decimal.digits.size() > 1);
  } else if (decimal.exponent >= 0) {
    // A whole value has no point; otherwise the point follows the integer part.
    const auto point = text.find('.');
    const bool whole = decimal.digits.size() <= static_cast<std::size_t>(decimal.exponent) + 1;
    ASSERT_EQ(point == std::string::npos, whole);
  }
}

TEST(FloatTextTest, RandomBitPatternsAreShortestNearestAndRightlyNoted) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 200000; ++i) {
    const double value = FromBits(random());
    if (!std::isfinite(value)) continue;
    CheckFloat(value);
    if (HasFatalFailure()) return;
  }
}

TEST(FloatTextTest, ShortDecimalsAndNotationBoundaries) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digits(1, 999999);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 50000; ++i) {
    const std::string text = std::to_string(digits(random)) + "e" + std::to_string(exponent(random));
    CheckFloat(std::strtod(text.c_str(), nullptr));
    if (HasFatalFailure()) return;
  }
  // Either side of every notation switch, and the doubles right beside them.
  for (const double bound : {1e-5, 1e-4, 1e5, 1e6}) {
    for (const double value : {bound, std::nextafter(bound, 0.0), std::nextafter(bound, 1e300)}) {
      CheckFloat(value);
      CheckFloat(-value);
    }
  }
}

TEST(IntegerTextTest, DecimalWithSignOnlyWhenNegative) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {5, "5"},
      {-1, "-1"},
      {2147483647, "2147483647"},
      {-2147483647 - 1, "-2147483648"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      // Its magnitude has no signed 64-bit form.
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntegerText(c.value), c.text);
}

}  // namespace
