#pragma once

#include <cstddef>
#include <system_error>

namespace stream {

// What one write to standard output achieved: the bytes it counts as
// written and, when it fell short or failed, why.
struct WriteResult {
  std::size_t count = 0;
  std::error_code error;
};

// The stream's own failure, beside the system's errors.
enum class StreamError {
  short_write = 1,  // part of the line, or none of it, reached the output
};

const std::error_category& StreamCategory() noexcept;

inline std::error_code make_error_code(StreamError error) noexcept {
  return {static_cast<int>(error), StreamCategory()};
}

}  // namespace stream

template <>
struct std::is_error_code_enum<stream::StreamError> : std::true_type {};
