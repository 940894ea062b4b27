/*
 * Checks the conversion of UTF-16 to UTF-8, where an unpaired surrogate becomes U+FFFD, and the
 * reverse count, which tells how many units a given number of output bytes covers.
 */
#include "utf16_to_utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(TerminalConsoleTest, UnitsShowAsTheirUtf8) {
  const struct {
    const char* why;
    std::u16string units;
    std::string bytes;
  } cases[] = {
      {"ASCII and Cyrillic", u"Синий 3\n", "Синий 3\n"},
      {"a surrogate pair is one four-byte character", u"\U0001F600",
       "\xF0\x9F\x98\x80"},
      {"the last code point of each length", u"\x7F\x07FF\xFFFF\U0010FFFF",
       "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
      {"a lone high surrogate", {0xD83D, u'a'}, "\xEF\xBF\xBD" "a"},
      {"a lone low surrogate", {0xDE00}, "\xEF\xBF\xBD"},
      {"a high surrogate at the end", {u'a', 0xD83D}, "a\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Utf16ToUtf8(c.units.data(), c.units.size()), c.bytes)
        << c.why;
  }
}

// The running byte totals are 1, 3, 7 and 8. Two bytes end inside the second character, so the
// count stays 1; seven complete the surrogate pair, so it jumps from 2 to 4.
TEST(TerminalConsoleTest, APartialWriteCountsOnlyTheUnitsItCarriedWhole) {
  const std::u16string units = u"aС\U0001F600b";  // 1, 2, 4 and 1 bytes
  const struct {
    std::size_t bytes;
    std::size_t units;
  } cases[] = {
      {0, 0}, {1, 1}, {2, 1}, {3, 2}, {6, 2}, {7, 4}, {8, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Utf16UnitsIn(units.data(), units.size(), c.bytes), c.units)
        << c.bytes << " bytes";
  }
}

}  // namespace
