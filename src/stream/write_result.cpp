/*
 * Supplies the error category that turns StreamError values into std::error_code, so callers can
 * compare a short write with the system's errors.
 */
#include "write_result.h"

#include <string>

namespace stream {
namespace {

class Category final : public std::error_category {
 public:
  const char* name() const noexcept override { return "stream"; }
  std::string message(int value) const override {
    switch (static_cast<StreamError>(value)) {
      case StreamError::short_write:
        return "short write";
    }
    return "unknown stream error";
  }
};

}  // namespace

const std::error_category& StreamCategory() noexcept {
  // One object serves the whole process, because error codes match only when their categories have
  // the same address.
  static const Category category;
  return category;
}

}  // namespace stream
