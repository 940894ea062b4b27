#include "utf8_decoder.h"

namespace stream {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct SequenceRule {
  int length;                  // 0: the byte cannot begin a sequence
  unsigned char second_low;    // the second byte's range, which is what
  unsigned char second_high;   // rules out overlong forms, surrogates and
};                             // values above U+10FFFF

constexpr SequenceRule RuleFor(unsigned char lead) noexcept {
  if (lead < 0x80) return {1, 0, 0};
  if (lead < 0xC2) return {0, 0, 0};  // continuation byte or overlong C0/C1
  if (lead < 0xE0) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead < 0xF0) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead < 0xF4) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

constexpr bool IsContinuation(unsigned char byte) noexcept {
  return (byte & 0xC0) == 0x80;
}

char16_t* PutCodePoint(char32_t code_point, char16_t* out) noexcept {
  if (code_point < 0x10000) {
    *out++ = static_cast<char16_t>(code_point);
  } else {
    code_point -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (code_point >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
  }
  return out;
}

}  // namespace

Utf8Chunk DecodeUtf8(std::string_view bytes, std::size_t max_code_points,
                     char16_t* out) noexcept {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const auto* in = begin;
  char16_t* const out_begin = out;
  std::size_t code_points = 0;

  while (in != end && code_points != max_code_points) {
    const unsigned char lead = *in;
    const SequenceRule rule = RuleFor(lead);
    if (rule.length == 1) {
      out = PutCodePoint(lead, out);
      ++in;
      ++code_points;
      continue;
    }

    // Check as many of the following bytes as there are; the first that
    // does not fit makes the lead byte invalid on its own.
    bool valid = rule.length != 0;
    int available = 1;
    for (int i = 1; valid && i < rule.length && in + i != end; ++i, ++available) {
      const unsigned char next = in[i];
      valid = i == 1 ? (next >= rule.second_low && next <= rule.second_high)
                     : IsContinuation(next);
    }
    if (valid && available < rule.length) break;  // a tail to hold back

    if (!valid) {
      *out++ = kReplacement;
      ++in;
    } else {
      char32_t code_point = lead & (0x7F >> rule.length);
      for (int i = 1; i < rule.length; ++i) {
        code_point = (code_point << 6) | (in[i] & 0x3F);
      }
      out = PutCodePoint(code_point, out);
      in += rule.length;
    }
    ++code_points;
  }

  return {static_cast<std::size_t>(in - begin),
          static_cast<std::size_t>(out - out_begin), code_points};
}

}  // namespace stream
