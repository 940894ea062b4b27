#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "system_calls.h"

// Stands in for the operating system behind the stream: records every call
// and answers writes as scripted. One is live at a time; the seam's plain
// function pointers reach it through a static.
class FakeSystemCalls {
 public:
  FakeSystemCalls();
  ~FakeSystemCalls();
  FakeSystemCalls(const FakeSystemCalls&) = delete;
  FakeSystemCalls& operator=(const FakeSystemCalls&) = delete;

  const platform::SystemCalls& calls() const;

  // What set-up finds.
  platform::Handle handle = 1;
  bool console = false;

  // Answers for the coming writes, in order; once they run out, a write
  // takes all it is given. An answer's count is clipped to what was passed.
  std::deque<platform::IoResult> answers;

  // What the stream did.
  int get_std_handle_calls = 0;
  int get_console_mode_calls = 0;
  std::vector<std::string> file_writes;        // bytes passed, per call
  std::vector<std::u16string> console_writes;  // units passed, per call
  std::string file;                            // bytes the "file" took
  std::u16string screen;                       // units the console took

  int write_calls() const {
    return static_cast<int>(file_writes.size() + console_writes.size());
  }

 private:
  platform::IoResult Answer(std::size_t passed);

  static FakeSystemCalls* live_;
  static platform::Handle GetStdHandle();
  static bool GetConsoleMode(platform::Handle handle);
  static platform::IoResult WriteFile(platform::Handle handle, const char* bytes,
                                      std::size_t size);
  static platform::IoResult WriteConsoleW(platform::Handle handle,
                                          const char16_t* units, std::size_t count);
};
