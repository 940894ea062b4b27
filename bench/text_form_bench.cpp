// The float text against std::to_chars alone and against snprintf, each on
// the same million doubles: random finite bit patterns (long digit strings,
// every exponent) and short decimals such as prices (a few digits, small
// exponents).
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "text_form.h"

namespace {

constexpr std::size_t kValues = 1'000'000;

const std::vector<double>& RandomBits() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20240601);
    std::vector<double> out;
    out.reserve(kValues);
    while (out.size() < kValues) {
      const double value = std::bit_cast<double>(random());
      if (std::isfinite(value)) out.push_back(value);
    }
    return out;
  }();
  return values;
}

// One to seven significant digits with a decimal exponent from -6 to 6,
// read as the nearest double, as a written price or measure would be.
const std::vector<double>& ShortDecimals() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20240602);
    std::uniform_int_distribution<int> digits(1, 7);
    std::uniform_int_distribution<int> exponent(-6, 6);
    std::vector<double> out;
    out.reserve(kValues);
    while (out.size() < kValues) {
      const int count = digits(random);
      std::uniform_int_distribution<std::int64_t> mantissa(
          1, static_cast<std::int64_t>(std::pow(10, count)) - 1);
      const std::string text = std::to_string(mantissa(random)) + "e" +
                               std::to_string(exponent(random) - count + 1);
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      out.push_back(value);
    }
    return out;
  }();
  return values;
}

template <typename Format>
void Run(benchmark::State& state, const std::vector<double>& values,
         Format format) {
  char text[32];
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = format(values[i], text);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

char* FormatFloat(double value, char* out) {
  return writer::FormatFloat(value, out);
}

char* ToChars(double value, char* out) {
  return std::to_chars(out, out + 32, value).ptr;
}

char* Snprintf(double value, char* out) {
  return out + std::snprintf(out, 32, "%.17g", value);
}

void BM_FormatFloat_RandomBits(benchmark::State& state) {
  Run(state, RandomBits(), FormatFloat);
}
void BM_ToChars_RandomBits(benchmark::State& state) {
  Run(state, RandomBits(), ToChars);
}
void BM_Snprintf17g_RandomBits(benchmark::State& state) {
  Run(state, RandomBits(), Snprintf);
}
void BM_FormatFloat_ShortDecimals(benchmark::State& state) {
  Run(state, ShortDecimals(), FormatFloat);
}
void BM_ToChars_ShortDecimals(benchmark::State& state) {
  Run(state, ShortDecimals(), ToChars);
}
void BM_Snprintf17g_ShortDecimals(benchmark::State& state) {
  Run(state, ShortDecimals(), Snprintf);
}

BENCHMARK(BM_FormatFloat_RandomBits);
BENCHMARK(BM_ToChars_RandomBits);
BENCHMARK(BM_Snprintf17g_RandomBits);
BENCHMARK(BM_FormatFloat_ShortDecimals);
BENCHMARK(BM_ToChars_ShortDecimals);
BENCHMARK(BM_Snprintf17g_ShortDecimals);

}  // namespace
