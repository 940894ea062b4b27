/*
 * Sends each write down one of two paths, chosen by the console test made at construction. The
 * file path makes one system call and reports what it took. The console path puts any held bytes
 * in front, then decodes and writes piece by piece through the shared scratch buffer. Both run
 * under the lock, which keeps the held bytes and the buffer to one write at a time.
 */
#include "std_output.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "utf8_decoder.h"

namespace stream {

StdOutput::StdOutput(const platform::SystemCalls& calls)
    : calls_(calls),
      handle_(calls.GetStdHandle()),
      console_(handle_ != platform::kInvalidHandle &&
               calls.GetConsoleMode(handle_)) {}

WriteResult StdOutput::Write(std::string_view bytes) {
  // The handle is const after construction, so this test needs no lock.
  if (handle_ == platform::kInvalidHandle) {
    return {0, std::make_error_code(std::errc::invalid_argument)};
  }
  const std::lock_guard<platform::Mutex> guard(lock_);
  return console_ ? WriteToConsole(bytes) : WriteToFile(bytes);
}

WriteResult StdOutput::WriteToFile(std::string_view bytes) {
  const platform::IoResult result =
      calls_.WriteFile(handle_, bytes.data(), bytes.size());
  if (result.error) return {0, result.error};
  if (result.count < bytes.size()) {
    return {result.count, StreamError::short_write};
  }
  return {result.count, {}};
}

WriteResult StdOutput::WriteToConsole(std::string_view bytes) {
  // Bytes held back from the last write complete the front of this one.
  std::string joined;
  std::string_view input = bytes;
  if (held_size_ != 0) {
    joined.reserve(held_size_ + bytes.size());
    joined.append(held_.data(), held_size_).append(bytes);
    input = joined;
  }

  std::size_t read = 0;
  for (;;) {
    const Utf8Chunk chunk =
        DecodeUtf8(input.substr(read), kPieceCodePoints, units_.data());
    if (chunk.units != 0 && !WriteUnits(units_.data(), chunk.units)) {
      return {0, StreamError::short_write};  // held bytes stay held
    }
    read += chunk.bytes_read;
    // A full piece may have stopped at the limit with input left, so only a shorter one ends the
    // loop; input of exactly 16000 code points takes a second, empty pass.
    if (chunk.code_points < kPieceCodePoints) break;
  }

  // Whatever the decoder left is a cut-off sequence of at most three bytes.
  held_size_ = input.size() - read;
  std::copy(input.begin() + static_cast<std::ptrdiff_t>(read), input.end(),
            held_.begin());
  // Counts this call's bytes alone: with D0 held and A1 written, input is two bytes but 1 is
  // returned.
  return {bytes.size(), {}};
}

bool StdOutput::WriteUnits(const char16_t* units, std::size_t count) {
  while (count != 0) {
    const platform::IoResult result =
        calls_.WriteConsoleW(handle_, units, count);
    // A console that takes nothing would be asked again forever.
    if (result.error || result.count == 0) return false;
    // The cap keeps count from wrapping below zero.
    const std::size_t taken = std::min(result.count, count);
    units += taken;
    count -= taken;
  }
  return true;
}

}  // namespace stream
