// The seam on a POSIX system: standard output is file descriptor 1, and a
// terminal stands in for a console.
#include "system_calls.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace platform {
namespace {

// The status of a run that the platform ends: interrupted or out of memory.
constexpr int kPlatformExit = 2;

int Descriptor(Handle handle) { return static_cast<int>(handle); }

Handle GetStdHandleImpl() {
  // A closed descriptor 1 is a process without standard output.
  if (fcntl(STDOUT_FILENO, F_GETFD) == -1) return kInvalidHandle;
  return STDOUT_FILENO;
}

bool GetConsoleModeImpl(Handle handle) {
  return isatty(Descriptor(handle)) == 1;
}

IoResult WriteFileImpl(Handle handle, const char* bytes, std::size_t size) {
  const ssize_t written = write(Descriptor(handle), bytes, size);
  if (written < 0) return {0, std::error_code(errno, std::system_category())};
  return {static_cast<std::size_t>(written), {}};
}

// The character at the front of `units`, and how many units it takes; a
// lone surrogate stands for U+FFFD.
char32_t NextCodePoint(const char16_t* units, std::size_t count,
                       std::size_t* used) {
  const char32_t unit = units[0];
  *used = 1;
  if (unit < 0xD800 || unit >= 0xE000) return unit;
  if (unit < 0xDC00 && count > 1 && units[1] >= 0xDC00 && units[1] < 0xE000) {
    *used = 2;
    return 0x10000 + ((unit - 0xD800) << 10) + (units[1] - 0xDC00);
  }
  return 0xFFFD;
}

std::size_t Utf8Size(char32_t code_point) {
  return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

void AppendUtf8(char32_t code_point, std::string& out) {
  const std::size_t size = Utf8Size(code_point);
  static constexpr unsigned char kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0};
  char bytes[4];
  for (std::size_t i = size; i-- > 1;) {
    bytes[i] = static_cast<char>(0x80 | (code_point & 0x3F));
    code_point >>= 6;
  }
  bytes[0] = static_cast<char>(kLeadMark[size] | code_point);
  out.append(bytes, size);
}

// A terminal shows UTF-8, so the console's wide write becomes one write of
// the units' UTF-8, and its count the units whose bytes all went out.
IoResult WriteConsoleWImpl(Handle handle, const char16_t* units,
                           std::size_t count) {
  std::string bytes;
  bytes.reserve(count * 3);
  for (std::size_t i = 0, used = 0; i < count; i += used) {
    AppendUtf8(NextCodePoint(units + i, count - i, &used), bytes);
  }

  const IoResult written = WriteFileImpl(handle, bytes.data(), bytes.size());
  if (written.error) return written;
  std::size_t units_done = 0;
  for (std::size_t bytes_done = 0, used = 0; units_done < count; units_done += used) {
    bytes_done += Utf8Size(NextCodePoint(units + units_done, count - units_done, &used));
    if (bytes_done > written.count) break;
  }
  return {units_done, {}};
}

constexpr SystemCalls kSystemCalls{GetStdHandleImpl, GetConsoleModeImpl,
                                   WriteFileImpl, WriteConsoleWImpl};

// Ctrl+C and the terminal's break key (Ctrl+\) end the run at once, and
// write nothing more.
void EndOnInterrupt(int) { _exit(kPlatformExit); }

// Called by operator new when memory runs out: a short report, never an
// abort. Only async-signal-safe calls, as the heap can't be trusted here.
void EndOnOutOfMemory() {
  static constexpr char kReport[] = "fatal error: out of memory\n";
  (void)!write(STDERR_FILENO, kReport, sizeof kReport - 1);
  _exit(kPlatformExit);
}

}  // namespace

const SystemCalls& StartUp() {
  // A pipe whose reader has gone must fail the write, not end the process.
  signal(SIGPIPE, SIG_IGN);

  struct sigaction interrupt {};
  interrupt.sa_handler = EndOnInterrupt;
  sigemptyset(&interrupt.sa_mask);
  sigaction(SIGINT, &interrupt, nullptr);
  sigaction(SIGQUIT, &interrupt, nullptr);

  std::set_new_handler(EndOnOutOfMemory);
  return kSystemCalls;
}

}  // namespace platform
