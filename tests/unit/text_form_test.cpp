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

#include "float_text_oracle.h"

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

// Shortest digits that read back, the nearest of them, in the right notation.
void CheckFloat(double value) {
  const std::string text = FloatText(value);
  ASSERT_EQ(float_text_oracle::Fault(value, text), "")
      << text << " (bits " << std::hex << std::bit_cast<std::uint64_t>(value) << ")";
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
