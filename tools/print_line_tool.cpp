// print-line: writes one line through the program's writer and stream, one
// operand per argument, so tests can reach every text form and every kind
// of standard output from outside the process.
//
//   s:TEXT               text: the bytes after the prefix, whatever they are
//   i:DECIMAL            a machine-word signed integer
//   f:HHHHHHHHHHHHHHHH   a double, as exactly 16 hex digits of its bits
//
// No arguments writes the empty line. A malformed argument is reported on
// standard error with status 64 before anything is written.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "line_writer.h"
#include "print_line_tool.h"
#include "standard_output.h"

namespace {

constexpr int kUsageError = 64;

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text, int base) {
  Number value{};
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size()) return {};
  return value;
}

std::optional<writer::Operand> ParseOperand(std::string_view argument) {
  if (argument.size() < 2 || argument[1] != ':') return {};
  const std::string_view body = argument.substr(2);
  switch (argument[0]) {
    case 's':
      return writer::Operand(body);
    case 'i':
      if (const auto value = ParseWhole<std::intptr_t>(body, 10)) {
        return writer::Operand(*value);
      }
      return {};
    case 'f':
      if (body.size() != 16) return {};
      if (const auto bits = ParseWhole<std::uint64_t>(body, 16)) {
        return writer::Operand(std::bit_cast<double>(*bits));
      }
      return {};
  }
  return {};
}

}  // namespace

int PrintLineMain(int argc, char** argv) {
  std::vector<writer::Operand> operands;
  for (int i = 1; i < argc; ++i) {
    std::optional<writer::Operand> operand = ParseOperand(argv[i]);
    if (!operand) {
      std::fprintf(stderr, "print-line: bad operand \"%s\"; expected s:TEXT, "
                           "i:DECIMAL or f:<16 hex digits>\n", argv[i]);
      return kUsageError;
    }
    operands.push_back(std::move(*operand));
  }
  (void)writer::WriteLine(stream::StandardOutput(), operands);
  return 0;
}
