"""End-to-end runs of print-line on a real pseudo-terminal, where the stream
decodes each line and writes it to the terminal as characters.

Usage: print_line_terminal_test.py PATH-TO-print-line [unittest options]"""

import sys
import unittest

import harness

PROGRAM = None
REPLACEMENT = "\ufffd".encode()  # EF BF BD
PIECE_CODE_POINTS = 16000


class Decoding(unittest.TestCase):
    def test_terminal_shows_the_decoded_line(self):
        r = REPLACEMENT
        rows = [
            ("ascii", b"plain text", b"plain text"),
            ("each length of valid sequence",
             "Синий € \U0001F600".encode(), "Синий € \U0001F600".encode()),
            ("edges of the valid ranges",
             b"\xc2\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf",
             b"\xc2\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf"),
            ("FF", b"a\xffb", b"a" + r + b"b"),
            ("stray continuation", b"\x80", r),
            # Each byte that can't begin a valid sequence becomes one
            # replacement, and decoding goes on at the next byte.
            ("overlong two bytes", b"\xc0\xaf", r * 2),
            ("overlong three bytes", b"\xe0\x80", r * 2),
            ("surrogate", b"\xed\xa0\x80", r * 3),
            ("above U+10FFFF", b"\xf4\x90\x80\x80", r * 4),
            ("never a lead byte", b"\xf5", r),
            ("cut by a non-continuation byte", b"\xe2\x82A", r * 2 + b"A"),
            # The writer's own line feed cuts a sequence left open at the end
            # of the text; nothing is held back, it can't become valid.
            ("cut by the line feed", b"\xe2\x82", r * 2),
        ]
        for name, text, shown in rows:
            with self.subTest(name):
                result = harness.on_terminal([PROGRAM, b"s:" + text])
                self.assertEqual((result.returncode, result.shown, result.stderr),
                                 (0, shown + b"\n", b""))

    def test_redirected_the_same_bytes_go_out_unchanged(self):
        # The decoding above belongs to the terminal alone.
        text = b"a\xff\xc0\xaf\xed\xa0\x80\xe2\x82"
        result = harness.run([PROGRAM, b"s:" + text])
        self.assertEqual((result.returncode, result.stdout), (0, text + b"\n"))


class Pieces(unittest.TestCase):
    def test_short_line_is_one_terminal_write(self):
        line = "Синий 3 5 207\n".encode()
        result, writes = harness.traced(
            [PROGRAM, "s:Синий", "i:3", "i:5", "i:207"], runner=harness.terminal_runner)
        self.assertEqual((result.returncode, result.shown), (0, line))
        self.assertEqual([(w.fd, w.data) for w in writes], [(1, line)])

    def test_long_line_goes_out_in_pieces(self):
        # One argument may hold at most 128 KiB, so the four-byte characters
        # are spread over three: a line of 33003 code points.
        emoji = ["s:" + "\U0001F600" * 11000] * 3
        rows = [
            ("four-byte characters", emoji,
             " ".join(a[2:] for a in emoji).encode() + b"\n"),
            ("single bytes", ["s:" + "x" * 40000], b"x" * 40000 + b"\n"),
            # Each invalid byte is one code point, shown as three bytes.
            ("invalid bytes", [b"s:" + b"\xff" * 40000], REPLACEMENT * 40000 + b"\n"),
        ]
        for name, arguments, shown in rows:
            with self.subTest(name):
                result, writes = harness.traced([PROGRAM, *arguments],
                                                runner=harness.terminal_runner)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.shown, shown)
                self.assertTrue(all(w.fd == 1 for w in writes), writes)
                self.assertGreater(len(writes), 1)
                for write in writes:
                    self.assertEqual(write.result, write.size)
                    self.assertLessEqual(write.size, 4 * PIECE_CODE_POINTS)
                    # Each piece decodes by itself: no character is split
                    # between two writes.
                    self.assertLessEqual(len(write.data.decode("utf-8")),
                                         PIECE_CODE_POINTS)
                self.assertEqual(b"".join(w.data for w in writes), shown)

if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
