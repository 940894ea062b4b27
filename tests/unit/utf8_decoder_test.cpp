/*
 * Checks the UTF-8 decoder through one helper that runs a single call and returns the units, bytes
 * read and code points. The tables separate three outcomes: valid sequences are decoded, bytes
 * that can't begin one become U+FFFD, and an unfinished but still possible sequence at the end
 * stays unread. The last test covers the limit on code points.
 */
#include "utf8_decoder.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Decoded {
  std::u16string units;
  std::size_t bytes_read;
  std::size_t code_points;
};

// A code point takes at most two UTF-16 units, so twice the limit is enough room. Only the units
// reported as written are copied into the result.
Decoded Decode(std::string_view bytes, std::size_t max_code_points = 1000) {
  std::vector<char16_t> out(2 * max_code_points);
  const stream::Utf8Chunk chunk = stream::DecodeUtf8(bytes, max_code_points, out.data());
  return {std::u16string(out.data(), chunk.units), chunk.bytes_read, chunk.code_points};
}

// The replacement is a single unit, so the number of R entries in an expected string is the number
// of bytes replaced.
constexpr char16_t R = 0xFFFD;

struct DecodeCase {
  const char* why;
  std::string_view bytes;
  std::u16string units;
};

TEST(Utf8DecoderTest, ValidSequencesOfEachLength) {
  const DecodeCase cases[] = {
      {"ASCII", "A\n", u"A\n"},
      {"NUL is a character", std::string_view("\0", 1), std::u16string(1, u'\0')},
      {"last one-byte", "\x7F", u"\x7F"},
      {"first two-byte", "\xC2\x80", u"\x80"},
      {"Cyrillic", "Синий", u"Синий"},
      {"last two-byte", "\xDF\xBF", u"\x07FF"},
      {"first three-byte", "\xE0\xA0\x80", u"\x0800"},
      {"just below the surrogates", "\xED\x9F\xBF", u"\xD7FF"},
      {"just above the surrogates", "\xEE\x80\x80", u"\xE000"},
      {"last three-byte", "\xEF\xBF\xBF", u"\xFFFF"},
      {"first four-byte, a surrogate pair", "\xF0\x90\x80\x80", u"\U00010000"},
      {"emoji", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const DecodeCase& c : cases) {
    const Decoded decoded = Decode(c.bytes);
    EXPECT_EQ(decoded.units, c.units) << c.why;
    EXPECT_EQ(decoded.bytes_read, c.bytes.size()) << c.why;
  }
}

// In E0 80, no valid sequence starts that way, so E0 is replaced at once, and 80 is then a stray
// continuation byte: two replacements, with nothing kept back for more input.
TEST(Utf8DecoderTest, EachByteThatBeginsNoValidSequenceBecomesOneReplacement) {
  const DecodeCase cases[] = {
      {"stray continuation", "\x80", {R}},
      {"FF never occurs", "a\xFF" "b", {u'a', R, u'b'}},
      {"FE never occurs", "\xFE", {R}},
      {"overlong two-byte", "\xC0\x80", {R, R}},
      {"overlong two-byte, C1", "\xC1\xBF", {R, R}},
      {"overlong three-byte", "\xE0\x80\x80", {R, R, R}},
      {"overlong three-byte, top", "\xE0\x9F\xBF", {R, R, R}},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"last surrogate", "\xED\xBF\xBF", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"lead byte past F4", "\xF5\x80\x80\x80", {R, R, R, R}},
      // The lead byte alone is replaced; the rest is decoded afresh.
      {"cut by a non-continuation byte", "\xE2\x82" "A", {R, R, u'A'}},
      {"cut by a new lead byte", "\xC3\xC3\xA9", {R, u'\xE9'}},
      {"prefix that can no longer become valid: E0 80", "\xE0\x80", {R, R}},
      {"prefix that can no longer become valid: ED A0", "\xED\xA0", {R, R}},
      {"prefix that can no longer become valid: F4 90", "\xF4\x90", {R, R}},
  };
  for (const DecodeCase& c : cases) {
    const Decoded decoded = Decode(c.bytes);
    EXPECT_EQ(decoded.units, c.units) << c.why;
    EXPECT_EQ(decoded.bytes_read, c.bytes.size()) << c.why << ": nothing held";
  }
}

// Here the final bytes could still be completed by later input, so bytes_read stops before them.
// For 61 E2 82 it is 1, which leaves E2 82 to be offered again with what follows.
TEST(Utf8DecoderTest, AValidPrefixCutOffByTheEndIsLeftUnread) {
  const struct {
    std::string_view bytes;
    std::u16string units;
    std::size_t bytes_read;
  } cases[] = {
      {"a\xC3", u"a", 1},
      {"a\xE2\x82", u"a", 1},
      {"\xF0", u"", 0},
      {"\xF0\x9F\x98", u"", 0},
      {"\xF4\x8F\xBF", u"", 0},
      {"\xFF\xE2", {R}, 1},  // the invalid byte goes, the prefix stays
  };
  for (const auto& c : cases) {
    const Decoded decoded = Decode(c.bytes);
    EXPECT_EQ(decoded.units, c.units);
    EXPECT_EQ(decoded.bytes_read, c.bytes_read);
  }
}

TEST(Utf8DecoderTest, StopsAfterTheGivenNumberOfCodePoints) {
  // Code points, not units: two emoji are four units.
  const Decoded decoded = Decode("\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "a\xFF", 2);
  EXPECT_EQ(decoded.units, u"\U0001F600\U0001F600");
  EXPECT_EQ(decoded.code_points, 2u);
  EXPECT_EQ(decoded.bytes_read, 8u);

  // A replacement uses up the limit like any other code point, so the third FF is left unread.
  const Decoded replaced = Decode("\xFF\xFF\xFF", 2);
  EXPECT_EQ(replaced.units, (std::u16string{R, R}));
  EXPECT_EQ(replaced.bytes_read, 2u);
}

}  // namespace
