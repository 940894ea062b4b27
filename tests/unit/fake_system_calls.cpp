/*
 * Routes the stream's plain function pointers to the one live fake, which logs each call and
 * answers it from the script. A fake must therefore be alive whenever the stream makes a call.
 */
#include "fake_system_calls.h"

#include <algorithm>
#include <cstdlib>

FakeSystemCalls* FakeSystemCalls::live_ = nullptr;

FakeSystemCalls::FakeSystemCalls() {
  if (live_ != nullptr) std::abort();  // two fakes would share the statics
  live_ = this;
}

FakeSystemCalls::~FakeSystemCalls() { live_ = nullptr; }

const platform::SystemCalls& FakeSystemCalls::calls() const {
  // The table holds only static functions and no state, so all fakes can share it.
  static constexpr platform::SystemCalls kCalls{GetStdHandle, GetConsoleMode,
                                                WriteFile, WriteConsoleW};
  return kCalls;
}

platform::IoResult FakeSystemCalls::Answer(std::size_t passed) {
  if (answers.empty()) return {passed, {}};
  platform::IoResult answer = answers.front();
  answers.pop_front();
  // A scripted count of 4 for a 2-byte write becomes 2, so a fake never claims more than it was
  // given.
  answer.count = std::min(answer.count, passed);
  return answer;
}

platform::Handle FakeSystemCalls::GetStdHandle() {
  ++live_->get_std_handle_calls;
  return live_->handle;
}

bool FakeSystemCalls::GetConsoleMode(platform::Handle) {
  ++live_->get_console_mode_calls;
  return live_->console;
}

platform::IoResult FakeSystemCalls::WriteFile(platform::Handle, const char* bytes,
                                              std::size_t size) {
  live_->file_writes.emplace_back(bytes, size);
  const platform::IoResult answer = live_->Answer(size);
  // The attempt is already logged in full; the file gains only what a call without an error took,
  // whatever count a failing answer carries.
  if (!answer.error) live_->file.append(bytes, answer.count);
  return answer;
}

platform::IoResult FakeSystemCalls::WriteConsoleW(platform::Handle,
                                                  const char16_t* units,
                                                  std::size_t count) {
  live_->console_writes.emplace_back(units, count);
  const platform::IoResult answer = live_->Answer(count);
  if (!answer.error) live_->screen.append(units, answer.count);
  return answer;
}
