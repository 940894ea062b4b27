#pragma once

#include <cstddef>
#include <cstdint>
#include <system_error>

// The seam between the standard-output stream and the operating system:
// the four calls the stream makes, as plain function pointers, so tests
// can put a fake in their place and each real binding stays a few lines.
namespace platform {

// An operating-system handle, wide enough for a pointer.
using Handle = std::uintptr_t;

// What the system hands out when a process has no standard output.
inline constexpr Handle kInvalidHandle = ~Handle{0};

// A system call's outcome: how much it took, and why it failed if it did.
struct IoResult {
  std::size_t count = 0;
  std::error_code error;
};

struct SystemCalls {
  // The process's standard-output handle, or kInvalidHandle.
  Handle (*GetStdHandle)();
  // True when the handle is a console; its mode itself is never needed.
  bool (*GetConsoleMode)(Handle handle);
  // One write of raw bytes; count is what the system took.
  IoResult (*WriteFile)(Handle handle, const char* bytes, std::size_t size);
  // One write of UTF-16 units to a console; count is in units.
  IoResult (*WriteConsoleW)(Handle handle, const char16_t* units,
                            std::size_t count);
};

// Readies the platform's own services for the run (signal handling, the
// out-of-memory report) and returns the real calls. Called once, by the
// standard-output stream's set-up, before main.
const SystemCalls& StartUp();

}  // namespace platform
