#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace writer {

// One value of a line: a copy of the caller's value, tagged with its kind,
// so a line prints what the values were when the list was built.
class Operand {
 public:
  using Value = std::variant<std::string,     // text: UTF-8 bytes as they are
                             std::intptr_t,   // a machine-word integer
                             double>;         // a 64-bit float

  // Anything that reads as text: a std::string, a string_view, a literal.
  template <typename Text>
    requires std::convertible_to<const Text&, std::string_view>
  Operand(const Text& text)
      : value_(std::in_place_type<std::string>, std::string_view(text)) {}

  template <std::signed_integral Integer>
    requires(sizeof(Integer) <= sizeof(std::intptr_t))
  Operand(Integer value) : value_(static_cast<std::intptr_t>(value)) {}

  Operand(double value) : value_(value) {}

  // Neither says plainly whether it is text or a number.
  Operand(bool) = delete;
  Operand(char) = delete;

  const Value& value() const noexcept { return value_; }

 private:
  Value value_;
};

}  // namespace writer
