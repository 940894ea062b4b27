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

  Operand(std::string_view text) : value_(std::in_place_type<std::string>, text) {}
  Operand(const char* text) : Operand(std::string_view(text)) {}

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
