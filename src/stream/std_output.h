#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform_mutex.h"
#include "system_calls.h"
#include "write_result.h"

namespace stream {

// The process's standard output. Whether it is a console is settled once,
// when the stream is made; after that a byte stream (file, pipe, null
// device) gets each write as it stands, in one system call, and a console
// gets it decoded to UTF-16.
class StdOutput {
 public:
  // A console receives at most this many code points per system call.
  static constexpr std::size_t kPieceCodePoints = 16000;

  explicit StdOutput(const platform::SystemCalls& calls);
  StdOutput(const StdOutput&) = delete;
  StdOutput& operator=(const StdOutput&) = delete;

  // Writes the bytes of one line. Nothing is retried: a failed or short
  // write reports it and the rest is lost. On a console, a UTF-8 sequence
  // cut off at the end is held back, counted as written, and goes in front
  // of the next write.
  WriteResult Write(std::string_view bytes);

  bool is_console() const noexcept { return console_; }

 private:
  WriteResult WriteToFile(std::string_view bytes);
  WriteResult WriteToConsole(std::string_view bytes);
  bool WriteUnits(const char16_t* units, std::size_t count);

  const platform::SystemCalls& calls_;
  const platform::Handle handle_;
  const bool console_;

  platform::Mutex lock_;  // held for a whole write; guards all below
  std::array<char, 3> held_{};
  std::size_t held_size_ = 0;
  // Scratch for one piece, written before it is read; left uninitialised so
  // that making the stream does not clear 64 KB at start-up.
  std::array<char16_t, 2 * kPieceCodePoints> units_;
};

}  // namespace stream
