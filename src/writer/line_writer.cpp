#include "line_writer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text_form.h"

namespace writer {
namespace {

// A line being built for one write. While it fits, it stays on the stack, so
// an ordinary line costs no allocation; past that it moves to a std::string
// and grows there with no limit but memory, running out of which reaches
// operator new's handler like any other allocation.
class LineBuffer {
 public:
  static constexpr std::size_t kInlineSize = 256;

  void append(const char* bytes, std::size_t size) {
    if (heap_.empty() && size <= kInlineSize - size_) {
      std::memcpy(inline_.data() + size_, bytes, size);
      size_ += size;
      return;
    }
    if (heap_.empty()) heap_.assign(inline_.data(), size_);
    heap_.append(bytes, size);
  }
  void push_back(char byte) { append(&byte, 1); }

  // Once the line has moved, heap_ holds more than kInlineSize bytes.
  std::string_view view() const noexcept {
    return heap_.empty() ? std::string_view(inline_.data(), size_) : heap_;
  }

 private:
  std::array<char, kInlineSize> inline_;  // only [0, size_) is ever read
  std::size_t size_ = 0;
  std::string heap_;
};

template <typename Line>
struct AppendOperand {
  Line& line;

  void operator()(const std::string& text) const {
    line.append(text.data(), text.size());
  }
  void operator()(std::intptr_t value) const {
    char text[kMaxNumberText];
    line.append(text, static_cast<std::size_t>(FormatInteger(value, text) - text));
  }
  void operator()(double value) const {
    char text[kMaxNumberText];
    line.append(text, static_cast<std::size_t>(FormatFloat(value, text) - text));
  }
};

template <typename Line>
void AppendLine(std::span<const Operand> operands, Line& line) {
  const AppendOperand<Line> append{line};
  bool first = true;
  for (const Operand& operand : operands) {
    if (!first) line.push_back(' ');
    first = false;
    std::visit(append, operand.value());
  }
  line.push_back('\n');
}

}  // namespace

std::string FormatLine(std::span<const Operand> operands) {
  std::string line;
  AppendLine(operands, line);
  return line;
}

stream::WriteResult WriteLine(stream::StdOutput& output,
                              std::span<const Operand> operands) {
  LineBuffer line;  // a fresh one for every call: each line starts empty
  AppendLine(operands, line);
  return output.Write(line.view());
}

}  // namespace writer
