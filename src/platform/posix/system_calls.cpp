// The seam on a POSIX system: standard output is file descriptor 1, and a
// terminal stands in for a console.
#include "system_calls.h"

#include "utf16_to_utf8.h"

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

// A terminal shows UTF-8: the console's wide write becomes one write of the
// units' UTF-8, and its count the units whose bytes all went out.
IoResult WriteConsoleWImpl(Handle handle, const char16_t* units,
                           std::size_t count) {
  const std::string bytes = Utf16ToUtf8(units, count);
  const IoResult written = WriteFileImpl(handle, bytes.data(), bytes.size());
  if (written.error) return written;
  if (written.count == bytes.size()) return {count, {}};
  return {Utf16UnitsIn(units, count, written.count), {}};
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
