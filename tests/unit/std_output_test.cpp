/*
 * Drives StdOutput through a fake system to pin down its two paths. Without a console, bytes go
 * out unchanged in one call per write. With one, they are decoded to UTF-16, sent in bounded
 * pieces and continued after partial takes, and an unfinished character at the end is held for the
 * next write. On both paths the count is in input bytes, and the last test checks that concurrent
 * writes stay whole.
 */
#include "std_output.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fake_system_calls.h"

namespace {

using stream::StdOutput;
using stream::StreamError;
using stream::WriteResult;

TEST(StdOutputSetUpTest, AsksForTheHandleAndTheConsoleOnceForTheRun) {
  FakeSystemCalls fake;
  StdOutput output(fake.calls());
  output.Write("a\n");
  output.Write("b\n");
  EXPECT_EQ(fake.get_std_handle_calls, 1);
  EXPECT_EQ(fake.get_console_mode_calls, 1);
  EXPECT_FALSE(output.is_console());
}

TEST(StdOutputSetUpTest, WithoutAHandleEveryWriteFailsAndNoCallIsMade) {
  FakeSystemCalls fake;
  fake.handle = platform::kInvalidHandle;
  // Set to true so that only the invalid handle can explain why the console is never asked about.
  fake.console = true;
  StdOutput output(fake.calls());
  for (int i = 0; i < 2; ++i) {
    const WriteResult result = output.Write("line\n");
    EXPECT_EQ(result.count, 0u);
    EXPECT_EQ(result.error, std::errc::invalid_argument);
  }
  EXPECT_EQ(fake.get_console_mode_calls, 0);
  EXPECT_EQ(fake.write_calls(), 0);
}

TEST(StdOutputSetUpTest, ANullHandleIsAByteStreamWhoseWritesFail) {
  FakeSystemCalls fake;
  // Zero is not the invalid handle: set-up goes on, the write reaches the system, and the system's
  // own error comes back.
  fake.handle = 0;
  fake.answers = {{0, std::make_error_code(std::errc::bad_file_descriptor)}};
  StdOutput output(fake.calls());
  const WriteResult result = output.Write("x\n");
  EXPECT_EQ(result.count, 0u);
  EXPECT_EQ(result.error, std::errc::bad_file_descriptor);
  EXPECT_EQ(fake.file_writes.size(), 1u);
}

TEST(ByteStreamTest, EachWriteIsOneCallWithTheBytesAsTheyAre) {
  FakeSystemCalls fake;
  StdOutput output(fake.calls());
  // Invalid UTF-8 and a cut-off sequence pass unchanged; nothing is held.
  const std::vector<std::string> lines{"Синий 3 5 207\n", "\xFF\xD0", "\xA1\r\n"};
  for (const std::string& line : lines) {
    const WriteResult result = output.Write(line);
    EXPECT_EQ(result.count, line.size());
    EXPECT_FALSE(result.error);
  }
  EXPECT_EQ(fake.file_writes, lines);
}

TEST(ByteStreamTest, AFailedWriteCountsNothingAndTheNextGoesOn) {
  FakeSystemCalls fake;
  // The system took some bytes before failing: still a count of 0.
  fake.answers = {{3, std::make_error_code(std::errc::broken_pipe)}};
  StdOutput output(fake.calls());
  const WriteResult failed = output.Write("first\n");
  EXPECT_EQ(failed.count, 0u);
  EXPECT_EQ(failed.error, std::errc::broken_pipe);

  const WriteResult next = output.Write("second\n");
  EXPECT_EQ(next.count, 7u);
  EXPECT_FALSE(next.error);
  EXPECT_EQ(fake.file_writes.size(), 2u);
}

TEST(ByteStreamTest, AShortWriteIsReportedAndNotContinued) {
  FakeSystemCalls fake;
  // Four of the eleven bytes make two whole Cyrillic letters; the other seven are not sent again.
  fake.answers = {{4, {}}};
  StdOutput output(fake.calls());
  const WriteResult result = output.Write("Синий\n");
  EXPECT_EQ(result.count, 4u);
  EXPECT_EQ(result.error, StreamError::short_write);
  EXPECT_EQ(fake.file_writes.size(), 1u);
  EXPECT_EQ(fake.file, "Си");
}

// A fake that answers the console test with yes, before the stream asks.
struct FakeConsole : FakeSystemCalls {
  FakeConsole() { console = true; }
};

class ConsoleTest : public ::testing::Test {
 protected:
  // Declared before output_ because members are built in this order: the fake must be live, and
  // already a console, when the stream is set up. It is also destroyed last.
  FakeConsole fake_;
  StdOutput output_{fake_.calls()};
};

TEST_F(ConsoleTest, EachLineGoesOutAsUtf16InOneCall) {
  EXPECT_TRUE(output_.is_console());
  // Still UTF-8 bytes, although the console receives only 14 UTF-16 units.
  EXPECT_EQ(output_.Write("Синий 3 5 207\n").count, 19u);
  EXPECT_EQ(output_.Write("3105\n").count, 5u);
  EXPECT_EQ(fake_.console_writes,
            (std::vector<std::u16string>{u"Синий 3 5 207\n", u"3105\n"}));
  EXPECT_TRUE(fake_.file_writes.empty());
}

TEST_F(ConsoleTest, InvalidBytesShowAsReplacementCharacters) {
  // The literal is split so that the b is not read as another hex digit of \xFF. After E0 the
  // second byte must be at least A0, so E0 and 80 are each replaced on their own.
  output_.Write("a\xFF" "b\xE0\x80\n");
  EXPECT_EQ(fake_.screen, u"a\uFFFDb\uFFFD\uFFFD\n");
}

TEST(ConsoleHeldBytesTest, AnyTextSplitAtAnyByteShowsAsInOneWrite) {
  // Mixes sequences of one to four bytes, up to U+10FFFF, with invalid ones. The final full stop
  // leaves nothing held, so the single write shows everything.
  const std::string text = "Синий €\xF0\x9F\x98\x80 \xFF\xE0\x80 \xF4\x8F\xBF\xBF.";
  std::u16string whole;
  {
    // The inner scope ends this fake before the loop builds its own, as only one may be live at a
    // time.
    FakeConsole fake;
    StdOutput(fake.calls()).Write(text);
    whole = fake.screen;
  }
  // Both ends are included, so an empty first or second write is covered too.
  for (std::size_t split = 0; split <= text.size(); ++split) {
    FakeConsole fake;
    StdOutput output(fake.calls());
    const std::string first = text.substr(0, split);
    const std::string second = text.substr(split);
    // Held bytes count as written.
    EXPECT_EQ(output.Write(first).count, first.size());
    EXPECT_EQ(output.Write(second).count, second.size());
    EXPECT_EQ(fake.screen, whole) << "split at " << split;
  }
}

TEST_F(ConsoleTest, HeldBytesThatNoWriteCompletesAreNeverShown) {
  // D0 begins a two-byte character, so it is held back and the console sees only the text before
  // it.
  output_.Write("ok\xD0");
  EXPECT_EQ(fake_.screen, u"ok");
  ASSERT_EQ(fake_.console_writes.size(), 1u);
  // A write that brings only the rest of the character shows just it.
  output_.Write("\xA1");
  // D0 A1 decodes to U+0421: 0x10 << 6 gives 0x400, and the low six bits of A1 add 0x21.
  EXPECT_EQ(fake_.screen, u"okС");
}

TEST_F(ConsoleTest, ALongLineGoesOutInPiecesOfAtMost16000CodePoints) {
  std::string line;
  for (int i = 0; i < 32001; ++i) line += "\xF0\x9F\x98\x80";  // U+1F600
  line += "\n";
  EXPECT_EQ(output_.Write(line).count, line.size());

  // The line has 32002 code points: two full pieces of 16000, then the last emoji with the line
  // feed.
  ASSERT_EQ(fake_.console_writes.size(), 3u);
  std::u16string shown;
  for (const std::u16string& piece : fake_.console_writes) {
    // Two units a code point here: 16000 code points are 32000 units.
    EXPECT_LE(piece.size(), 32000u);
    // No surrogate pair is cut between two calls.
    EXPECT_FALSE(piece.back() >= 0xD800 && piece.back() < 0xDC00);
    shown += piece;
  }
  EXPECT_EQ(fake_.console_writes[2], u"\U0001F600\n");
  EXPECT_EQ(shown, fake_.screen);
  EXPECT_EQ(shown.size(), 2u * 32001 + 1);
}

TEST_F(ConsoleTest, APartialTakeIsContinuedUntilThePieceIsWritten) {
  // Of the six units the first call takes three and the second one; with the script used up, the
  // third takes the remaining two.
  fake_.answers = {{3, {}}, {1, {}}};
  const WriteResult result = output_.Write("Синий\n");
  EXPECT_EQ(result.count, 11u);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(fake_.console_writes,
            (std::vector<std::u16string>{u"Синий\n", u"ий\n", u"й\n"}));
  EXPECT_EQ(fake_.screen, u"Синий\n");
}

TEST_F(ConsoleTest, AFailedCallStopsTheWriteAndKeepsWhatIsShown) {
  // Exactly fills the first piece, so the tail would need a second one.
  std::string line(16000, 'a');
  line += "tail\n";
  fake_.answers = {{5, {}}, {0, std::make_error_code(std::errc::io_error)}};
  const WriteResult result = output_.Write(line);
  // Five letters are on the screen, yet a failed console write counts nothing, and its error is
  // short_write instead of the system's io_error.
  EXPECT_EQ(result.count, 0u);
  EXPECT_EQ(result.error, StreamError::short_write);
  // The rest of the first piece and the whole second piece are lost.
  EXPECT_EQ(fake_.console_writes.size(), 2u);
  EXPECT_EQ(fake_.screen, u"aaaaa");
}

TEST_F(ConsoleTest, ACallThatTakesNothingIsAFailureNotRepeated) {
  // No error but no progress either: continuing as after a partial take could repeat forever.
  fake_.answers = {{0, {}}};
  const WriteResult result = output_.Write("abc\n");
  EXPECT_EQ(result.count, 0u);
  EXPECT_EQ(result.error, StreamError::short_write);
  EXPECT_EQ(fake_.console_writes.size(), 1u);
  // The console recovers; the next line goes out whole.
  EXPECT_EQ(output_.Write("d\n").count, 2u);
  EXPECT_EQ(fake_.screen, u"d\n");
}

TEST_F(ConsoleTest, HeldBytesStayHeldWhenTheWriteFails) {
  // Held without any console call, so the scripted failure below meets the next write.
  output_.Write("\xD0");
  fake_.answers = {{0, std::make_error_code(std::errc::io_error)}};
  EXPECT_EQ(output_.Write("\xA1!").error, StreamError::short_write);
  EXPECT_EQ(fake_.screen, u"");
  // The failed write left D0 held and dropped its own bytes, so a new A1 completes the character
  // and no exclamation mark appears.
  output_.Write("\xA1");
  EXPECT_EQ(fake_.screen, u"С");
}

}  // namespace

namespace {

TEST_F(ConsoleTest, WritesFromTwoThreadsNeverInterleaveTheirPieces) {
  // Each line takes three console calls; another thread's line must not
  // come between them.
  const std::string a(40000, 'a');
  // 40000 letters split into pieces of 16000, 16000 and 8000.
  const std::string b(40000, 'b');
  // Both threads share one stream. The fake has no lock of its own, so its records stay whole only
  // if the stream lets one write at a time through.
  auto writer = [this](const std::string& line) {
    for (int i = 0; i < 20; ++i) output_.Write(line);
  };
  std::thread first(writer, a);
  std::thread second(writer, b);
  first.join();
  second.join();

  ASSERT_EQ(fake_.console_writes.size(), 2u * 20 * 3);
  // Steps through the calls one line at a time; the first letter of each group of three must fill
  // all its pieces.
  for (std::size_t call = 0; call < fake_.console_writes.size(); call += 3) {
    const char16_t letter = fake_.console_writes[call][0];
    for (std::size_t piece = call; piece < call + 3; ++piece) {
      EXPECT_EQ(fake_.console_writes[piece].find_first_not_of(letter),
                std::u16string::npos);
    }
  }
}

}  // namespace
