/*
 * Builds the whole line in memory, visiting each operand with the overload for its kind, and only
 * then hands it to the stream.
 */
#include "line_writer.h"

#include <cstdint>

#include "text_form.h"

namespace writer {
namespace {

struct AppendOperand {
  std::string& line;

  void operator()(const std::string& text) const { line += text; }
  void operator()(std::intptr_t value) const {
    char text[kMaxNumberText];
    // The formatter returns the end of its text and adds no terminator, so the append takes a
    // pointer range.
    line.append(text, FormatInteger(value, text));
  }
  void operator()(double value) const {
    char text[kMaxNumberText];
    line.append(text, FormatFloat(value, text));
  }
};

}  // namespace

std::string FormatLine(std::span<const Operand> operands) {
  std::string line;
  const AppendOperand append{line};
  bool first = true;
  for (const Operand& operand : operands) {
    // The separator comes before an operand, not after, so no space precedes the line feed unless
    // the last text is empty.
    if (!first) line += ' ';
    first = false;
    std::visit(append, operand.value());
  }
  line += '\n';
  return line;
}

stream::WriteResult WriteLine(stream::StdOutput& output,
                              std::span<const Operand> operands) {
  return output.Write(FormatLine(operands));
}

}  // namespace writer
