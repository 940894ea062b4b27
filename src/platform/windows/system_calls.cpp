// The seam on Windows: each call is the system call of the same name, and
// the console control handler stands where the POSIX build has signals.
#include "system_calls.h"

#include <windows.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <new>

// The shipped build is a 32-bit program, so a quantity is a 32-bit integer.
static_assert(sizeof(void*) == 4 && sizeof(std::intptr_t) == 4,
              "the Windows build is a 32-bit program");

// The 32-bit target's default x87 arithmetic keeps products in 80 bits, so
// a cost would skip the rounding to double after each multiplication; the
// build must do its arithmetic in SSE2 registers instead.
static_assert(FLT_EVAL_METHOD == 0,
              "double arithmetic must round each result to a double");

namespace platform {
namespace {

// The status of a run that the platform ends: interrupted or out of memory.
constexpr UINT kPlatformExit = 2;

HANDLE Native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// A count the system can take in one call. Above that (only possible in a
// 64-bit build) the call takes the first part and the stream sees a short
// write, as with any other.
DWORD Narrow(std::size_t size) {
  return static_cast<DWORD>(
      std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

IoResult LastError() {
  return {0, std::error_code(static_cast<int>(GetLastError()),
                             std::system_category())};
}

Handle GetStdHandleImpl() {
  // INVALID_HANDLE_VALUE is all ones, the seam's kInvalidHandle; a null
  // handle passes through and fails in WriteFile.
  return reinterpret_cast<Handle>(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool GetConsoleModeImpl(Handle handle) {
  DWORD mode = 0;
  return GetConsoleMode(Native(handle), &mode) != 0;
}

IoResult WriteFileImpl(Handle handle, const char* bytes, std::size_t size) {
  DWORD written = 0;
  if (!WriteFile(Native(handle), bytes, Narrow(size), &written, nullptr)) {
    return LastError();
  }
  return {written, {}};
}

IoResult WriteConsoleWImpl(Handle handle, const char16_t* units,
                           std::size_t count) {
  DWORD written = 0;
  if (!WriteConsoleW(Native(handle), units, Narrow(count), &written,
                     nullptr)) {
    return LastError();
  }
  return {written, {}};
}

constexpr SystemCalls kSystemCalls{GetStdHandleImpl, GetConsoleModeImpl,
                                   WriteFileImpl, WriteConsoleWImpl};

// Ctrl+C and Ctrl+Break end the run at once, and write nothing more.
// Closing the console, logging off and shutting down are declined, which
// leaves them to the system's default handling.
BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      ExitProcess(kPlatformExit);
  }
  return FALSE;
}

// Called by operator new when memory runs out: a short report, never an
// abort. Straight system calls only, as the heap can't be trusted here.
void EndOnOutOfMemory() {
  static constexpr char kReport[] = "fatal error: out of memory\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kReport, sizeof kReport - 1,
            &written, nullptr);
  ExitProcess(kPlatformExit);
}

}  // namespace

const SystemCalls& StartUp() {
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  std::set_new_handler(EndOnOutOfMemory);
  return kSystemCalls;
}

}  // namespace platform
