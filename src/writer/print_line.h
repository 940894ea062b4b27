#pragma once

#include <array>

#include "line_writer.h"
#include "standard_output.h"

// Writes the values as one line on standard output, each in its default
// text form: PrintLine(id, price, quantity) -> "Синий 3 5\n". Returns the
// byte count and error of the one write that carried the line.
template <typename... Values>
stream::WriteResult PrintLine(const Values&... values) {
  // Every value is copied before anything is formatted or written.
  const std::array<writer::Operand, sizeof...(Values)> operands{
      writer::Operand(values)...};
  return writer::WriteLine(stream::StandardOutput(), operands);
}
