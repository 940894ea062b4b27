// The UTF-8 decoder and the stream's console branch, against a reference
// decoder that shares no code or tables with them.
//
// The reference works by arithmetic: a lead byte's high bits give the length
// of its sequence, the continuation bytes' low bits the code point, and the
// code point is then checked against the range its length may encode. A byte
// that does not begin a valid sequence is one U+FFFD; a valid sequence cut
// off by the end of the input is left over, unread.
//
// Checked for every input:
//  - the decoder in one call gives the reference's units, code points and
//    bytes read;
//  - the decoder called again and again with a small code-point limit gives
//    the same, joined;
//  - the console shows the reference's units after one write, and the same
//    after the input is split at any point into two writes;
//  - a write of more code points than fit in one console call shows the same
//    units, no call carrying more than the limit (for input lengths that are
//    a multiple of eight).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fake_system_calls.h"
#include "std_output.h"
#include "utf8_decoder.h"

namespace {

struct Reference {
  std::u16string units;
  std::size_t code_points = 0;
  std::size_t bytes_read = 0;
};

void PutUtf16(char32_t code_point, std::u16string& out) {
  if (code_point < 0x10000) {
    out += static_cast<char16_t>(code_point);
  } else {
    const char32_t offset = code_point - 0x10000;
    out += static_cast<char16_t>(0xD800 | (offset >> 10));
    out += static_cast<char16_t>(0xDC00 | (offset & 0x3FF));
  }
}

// Whether a sequence of `length` bytes may encode `code_point`: not in fewer
// bytes, not a surrogate, not beyond U+10FFFF.
bool Encodable(std::size_t length, char32_t code_point) {
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  return code_point >= kLeast[length] && code_point <= 0x10FFFF &&
         !(code_point >= 0xD800 && code_point <= 0xDFFF);
}

// The sequence's length from its lead byte, or nullopt for a byte that
// cannot lead one.
std::optional<std::size_t> LengthOf(unsigned char lead) {
  if (lead >> 7 == 0) return 1;
  if (lead >> 5 == 0b110) return 2;
  if (lead >> 4 == 0b1110) return 3;
  if (lead >> 3 == 0b11110) return 4;
  return std::nullopt;
}

Reference ReferenceDecode(std::string_view text) {
  Reference out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::optional<std::size_t> length = LengthOf(lead);
    if (length == 1) {
      PutUtf16(lead, out.units);
      ++out.code_points;
      ++at;
      continue;
    }
    bool decodable = length.has_value();
    if (decodable) {
      const std::size_t have = std::min(*length, text.size() - at);
      // Low and high ends of every code point that the bytes present could
      // still become: missing continuation bytes as 80 and as BF.
      char32_t low = lead & (0xFF >> (*length + 1));
      char32_t high = low;
      for (std::size_t i = 1; i < *length; ++i) {
        if (i < have) {
          const auto next = static_cast<unsigned char>(text[at + i]);
          if (next >> 6 != 0b10) decodable = false;
          low = (low << 6) | (next & 0x3F);
          high = (high << 6) | (next & 0x3F);
        } else {
          low <<= 6;
          high = (high << 6) | 0x3F;
        }
      }
      if (decodable && have < *length) {
        // Cut off: left over if some completion would be valid.
        bool completable = false;
        // The valid ones are a range with a hole, so a completion exists
        // when one of these ends lies between low and high.
        for (char32_t bound : {low, high, char32_t{0x80}, char32_t{0x800},
                               char32_t{0xD7FF}, char32_t{0xE000},
                               char32_t{0x10000}, char32_t{0x10FFFF}}) {
          if (bound >= low && bound <= high && Encodable(*length, bound)) {
            completable = true;
          }
        }
        if (completable) break;
        decodable = false;
      }
      if (decodable && Encodable(*length, low)) {
        PutUtf16(low, out.units);
        ++out.code_points;
        at += *length;
        continue;
      }
    }
    out.units += char16_t{0xFFFD};
    ++out.code_points;
    ++at;
  }
  out.bytes_read = at;
  return out;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckDecoder(std::string_view text, const Reference& expected) {
  std::vector<char16_t> out(2 * text.size() + 2);
  const stream::Utf8Chunk whole = stream::DecodeUtf8(text, text.size() + 1, out.data());
  Check(std::u16string_view(out.data(), whole.units) == expected.units);
  Check(whole.code_points == expected.code_points);
  Check(whole.bytes_read == expected.bytes_read);

  // A small limit, from the input itself, stops each call early.
  const std::size_t limit = text.empty() ? 1 : 1 + static_cast<unsigned char>(text[0]) % 7;
  std::u16string joined;
  std::size_t read = 0;
  std::size_t code_points = 0;
  for (;;) {
    std::vector<char16_t> piece(2 * limit);
    const stream::Utf8Chunk chunk = stream::DecodeUtf8(text.substr(read), limit, piece.data());
    Check(chunk.code_points <= limit);
    joined.append(piece.data(), chunk.units);
    read += chunk.bytes_read;
    code_points += chunk.code_points;
    if (chunk.code_points < limit) break;
  }
  Check(joined == expected.units);
  Check(code_points == expected.code_points);
  Check(read == expected.bytes_read);
}

// What a console shows after `writes`, each counted as written in full.
std::u16string Screen(const std::vector<std::string_view>& writes,
                      std::vector<std::u16string>* calls = nullptr) {
  FakeSystemCalls fake;
  fake.console = true;
  stream::StdOutput output(fake.calls());
  for (const std::string_view bytes : writes) {
    const stream::WriteResult result = output.Write(bytes);
    Check(!result.error && result.count == bytes.size());
  }
  if (calls != nullptr) *calls = fake.console_writes;
  return fake.screen;
}

std::size_t CodePoints(std::u16string_view units) {
  std::size_t count = 0;
  for (const char16_t unit : units) count += unit < 0xDC00 || unit > 0xDFFF;
  return count;
}

void CheckConsole(std::string_view text, const Reference& expected) {
  Check(Screen({text}) == expected.units);
  for (std::size_t split = 0; split <= text.size(); ++split) {
    Check(Screen({text.substr(0, split), text.substr(split)}) == expected.units);
  }

  // Repeated past one console call's limit. The copies' joins are decoded
  // like any other bytes, so the reference decodes the repeated text too.
  // That costs some 16 KB of decoding, so only one input length in eight
  // takes it, which the fuzzer finds and keeps for the coverage it adds.
  if (text.empty() || text.size() % 8 != 0) return;
  std::string repeated;
  while (repeated.size() <= stream::StdOutput::kPieceCodePoints) repeated += text;
  std::vector<std::u16string> calls;
  Check(Screen({repeated}, &calls) == ReferenceDecode(repeated).units);
  for (const std::u16string& call : calls) {
    Check(CodePoints(call) <= stream::StdOutput::kPieceCodePoints);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Reference expected = ReferenceDecode(text);
  CheckDecoder(text, expected);
  CheckConsole(text, expected);
  return 0;
}
