#pragma once

#include <span>
#include <string>

#include "operand.h"
#include "std_output.h"

namespace writer {

// The operands' text forms, one space between each two, then a line feed.
std::string FormatLine(std::span<const Operand> operands);

// Formats one line and hands it to `output` in one write; the result is
// that write's, unchanged.
stream::WriteResult WriteLine(stream::StdOutput& output,
                              std::span<const Operand> operands);

}  // namespace writer
