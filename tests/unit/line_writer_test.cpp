/*
 * Checks line assembly as pure text first, then WriteLine on top of a real StdOutput whose system
 * calls are faked. The fake keeps each write's bytes, which shows that a line travels as one call
 * and that the stream's count and error come back untouched.
 */
#include "line_writer.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_system_calls.h"

namespace {

using writer::Operand;

// Taking a vector lets the tests pass braced lists of mixed values; it then converts to the span
// that FormatLine expects.
std::string Format(const std::vector<Operand>& operands) {
  return writer::FormatLine(operands);
}

TEST(LineAssemblyTest, OneSpaceBetweenOperandsAndOneLineFeed) {
  const struct {
    const char* why;
    std::vector<Operand> operands;
    std::string line;
  } cases[] = {
      {"the program's first line", {"Синий", 3.0, std::intptr_t{5}, 207.0},
       "Синий 3 5 207\n"},
      {"the program's second line", {3105.0}, "3105\n"},
      {"no operands: the line feed alone", {}, "\n"},
      {"one operand gets no space", {"a"}, "a\n"},
      {"an empty text still gets its separator", {"a", ""}, "a \n"},
      {"two empty texts", {"", ""}, " \n"},
      {"numbers and texts alike", {1, 2.5, "x", -0.0}, "1 2.5 x -0\n"},
      {"embedded line feed and carriage return pass as they are",
       {"a\nb", "c\r\n"}, "a\nb c\r\n\n"},
      {"quotes, backslashes and invalid UTF-8 pass as they are",
       {"\"q\"\\", "\xFF\xE0"}, "\"q\"\\ \xFF\xE0\n"},
      {"integers at the machine word's limits",
       {std::numeric_limits<std::intptr_t>::min(), std::numeric_limits<std::intptr_t>::max()},
       std::to_string(std::numeric_limits<std::intptr_t>::min()) + " " +
           std::to_string(std::numeric_limits<std::intptr_t>::max()) + "\n"},
  };
  // The reason is printed with a mismatch, and EXPECT rather than ASSERT lets the remaining cases
  // run.
  for (const auto& c : cases) EXPECT_EQ(Format(c.operands), c.line) << c.why;
}

TEST(LineAssemblyTest, TextWithANulByteKeepsItsLength) {
  // The explicit length matters: a bare literal would be read as a C string and end at the NUL.
  // The expected four bytes are a, NUL, b and the line feed.
  EXPECT_EQ(Format({std::string_view("a\0b", 3)}), std::string("a\0b\n", 4));
}

TEST(LineAssemblyTest, OperandsAreCopiesTakenWhenTheListIsBuilt) {
  std::string id = "before";
  // The operand owns its own string from here on, so the assignment below cannot reach it.
  const std::vector<Operand> operands{id};
  id = "after";
  EXPECT_EQ(Format(operands), "before\n");
}

TEST(WriteLineTest, HandsTheWholeLineToTheStreamInOneWrite) {
  FakeSystemCalls fake;
  stream::StdOutput output(fake.calls());
  const std::vector<Operand> first{"Синий", 3.0, std::intptr_t{5}, 207.0};
  const std::vector<Operand> second{3105.0};

  // The count is in bytes: 10 for the five Cyrillic letters, 8 for the spaces and numbers, 1 for
  // the line feed.
  EXPECT_EQ(writer::WriteLine(output, first).count, 19u);
  EXPECT_EQ(writer::WriteLine(output, second).count, 5u);
  EXPECT_EQ(fake.file_writes,
            (std::vector<std::string>{"Синий 3 5 207\n", "3105\n"}));
}

TEST(WriteLineTest, ReturnsTheStreamsResultUnchanged) {
  FakeSystemCalls fake;
  // The first write fails outright; the second succeeds but takes only two of the line's four
  // bytes.
  fake.answers = {{0, std::make_error_code(std::errc::no_space_on_device)},
                  {2, {}}};
  stream::StdOutput output(fake.calls());
  const std::vector<Operand> line{"abc"};

  const stream::WriteResult failed = writer::WriteLine(output, line);
  EXPECT_EQ(failed.count, 0u);
  EXPECT_EQ(failed.error, std::errc::no_space_on_device);

  // The next call starts afresh and reports its own short write.
  const stream::WriteResult short_write = writer::WriteLine(output, line);
  EXPECT_EQ(short_write.count, 2u);
  EXPECT_EQ(short_write.error, stream::StreamError::short_write);
  // The second call sends the full line again; nothing is carried over from the failed one.
  EXPECT_EQ(fake.file_writes, (std::vector<std::string>{"abc\n", "abc\n"}));
}

TEST(WriteLineTest, ALongLineStillGoesOutInOneWrite) {
  FakeSystemCalls fake;
  stream::StdOutput output(fake.calls());
  const std::string text(10000, 'x');
  const std::vector<Operand> line{text, text};

  // Two texts of 10000 bytes, one space and one line feed.
  EXPECT_EQ(writer::WriteLine(output, line).count, 20002u);
  // An assertion that stops the test, because the next line indexes the first write.
  ASSERT_EQ(fake.file_writes.size(), 1u);
  EXPECT_EQ(fake.file_writes[0], text + " " + text + "\n");
}

}  // namespace
