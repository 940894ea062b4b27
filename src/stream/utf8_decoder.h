#pragma once

#include <cstddef>
#include <string_view>

namespace stream {

// How far one decoding step went.
struct Utf8Chunk {
  std::size_t bytes_read = 0;   // input bytes consumed
  std::size_t units = 0;        // UTF-16 units written to the output
  std::size_t code_points = 0;  // code points those units carry
};

// Decodes UTF-8 from the front of `bytes` into UTF-16 at `out`, until
// `max_code_points` code points are out or the input is used up. `out` must
// have room for 2 * max_code_points units.
//
// Only well-formed UTF-8 is accepted: no overlong forms, no surrogates, nothing
// above U+10FFFF. A byte that does not begin a valid sequence becomes one
// U+FFFD and decoding goes on at the next byte. A sequence that is valid so
// far but cut off by the end of the input is left unread, so that the caller
// can hold it back for the next write: bytes_read < bytes.size() with fewer
// than max_code_points out means the rest (at most three bytes) is such a tail.
Utf8Chunk DecodeUtf8(std::string_view bytes, std::size_t max_code_points,
                     char16_t* out) noexcept;

}  // namespace stream
