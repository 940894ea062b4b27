"""End-to-end runs of print-line with its output redirected: the text form of
every kind of value, how a line is assembled, and malformed arguments.

Usage: print_line_test.py PATH-TO-print-line [unittest options]"""

import struct
import sys
import tempfile
import unittest

import harness

PROGRAM = None
USAGE_ERROR = 64


def f(value):
    """The print-line operand for a double."""
    return "f:" + struct.pack(">d", value).hex().upper()


def word_bits(path):
    """32 or 64: the ELF class of the built program, which is what its
    machine-word integer is."""
    with open(path, "rb") as binary:
        header = binary.read(5)
    return {1: 32, 2: 64}[header[4]]


def print_line(*arguments, **kwargs):
    return harness.run([PROGRAM, *arguments], **kwargs)


class TextForms(unittest.TestCase):
    def check(self, rows):
        for operand, text in rows:
            with self.subTest(operand=operand):
                result = print_line(operand)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, text.encode() + b"\n", b""))

    def test_floats(self):
        self.check([
            ("f:3FF0000000000000", "1"),
            (f(3.0), "3"),
            (f(207.0), "207"),
            (f(3105.0), "3105"),
            (f(0.5), "0.5"),
            (f(-2.5), "-2.5"),
            (f(0.0), "0"),
            ("f:8000000000000000", "-0"),
            ("f:7FF0000000000000", "+Inf"),
            ("f:FFF0000000000000", "-Inf"),
            ("f:7FF8000000000000", "NaN"),
            # Neither the sign bit nor the payload shows in a NaN's text.
            ("f:FFF8000000000000", "NaN"),
            ("f:7FF0000000000001", "NaN"),
            ("f:FFFFFFFFFFFFFFFF", "NaN"),
            # Where plain notation ends, on both sides.
            (f(1e-4), "0.0001"),
            (f(1e-5), "1e-05"),
            (f(9e-5), "9e-05"),
            (f(2.5e-5), "2.5e-05"),
            (f(1e5), "100000"),
            (f(999999.0), "999999"),
            (f(1e6), "1e+06"),
            # A short digit string still takes exponent notation from 10^6 on.
            (f(1.234567e6), "1.234567e+06"),
            (f(1e6 + 0.5), "1.0000005e+06"),
            (f(1e21), "1e+21"),
            (f(1e100), "1e+100"),
            (f(1e-100), "1e-100"),
            (f(2.0 ** 53), "9.007199254740992e+15"),
            # The float nearest 10^23 lies below it, and 10^23 is halfway to
            # the next float up; the tie reads back to this one, so "1" does.
            (f(1e23), "1e+23"),
            # Two 17-digit strings are equally near; the even one is taken.
            (f(1e15 + 0.25), "1.0000000000000002e+15"),
            (f(0.1 + 0.2), "0.30000000000000004"),
            (f(1 / 3), "0.3333333333333333"),
            (f(sys.float_info.max), "1.7976931348623157e+308"),
            (f(sys.float_info.min), "2.2250738585072014e-308"),
            ("f:0000000000000001", "5e-324"),
            # The bits are hex digits in either case.
            ("f:3ff0000000000000", "1"),
        ])

    def test_integers(self):
        bits = word_bits(PROGRAM)
        self.check([
            ("i:0", "0"),
            ("i:-1", "-1"),
            ("i:5", "5"),
            # Leading zeros in the argument don't survive into the text.
            ("i:007", "7"),
            ("i:-0", "0"),  # an integer zero has no sign
            (f"i:{2 ** (bits - 1) - 1}", str(2 ** (bits - 1) - 1)),
            (f"i:{-2 ** (bits - 1)}", str(-2 ** (bits - 1))),
            ("i:2147483647", "2147483647"),
            ("i:-2147483648", "-2147483648"),
        ])

    def test_texts(self):
        self.check([
            ("s:Синий", "Синий"),
            ("s:a b", "a b"),
            # A text that looks like another operand is only text.
            ("s:i:5", "i:5"),
            ("s:f:3FF0000000000000", "f:3FF0000000000000"),
            ('s:"quoted" \\back\\', '"quoted" \\back\\'),
            ("s:%s %d", "%s %d"),
        ])


class LineAssembly(unittest.TestCase):
    def test_operands_make_one_line(self):
        rows = [
            ([], b"\n"),
            (["s:a"], b"a\n"),
            (["i:1", "i:2"], b"1 2\n"),
            # An empty text still gets its separator.
            (["s:a", "s:"], b"a \n"),
            (["s:", "s:a"], b" a\n"),
            (["s:", "s:"], b" \n"),
            (["s:"], b"\n"),
            # The separator doesn't depend on the kinds next to it.
            (["s:x", "i:-1", f(0.5), "s:y"], b"x -1 0.5 y\n"),
            # The program's own first line, rebuilt from its values.
            (["s:Синий", f(3.0), "i:5", f(207.0)],
             bytes.fromhex("d0a1d0b8d0bdd0b8d0b9 20 33 20 35 20 323037 0a")),
            # Line feeds and carriage returns inside a text go out as they
            # are; the line still ends with one line feed of its own.
            (["s:a\nb", "s:c\r"], b"a\nb c\r\n"),
            (["s:\n"], b"\n\n"),
            (["s:\r\n"], b"\r\n\n"),
            # Bytes that aren't UTF-8 aren't checked or replaced here.
            ([b"s:\xff", b"s:\xfe\x80"], b"\xff \xfe\x80\n"),
            ([b"s:\xe2\x82"], b"\xe2\x82\n"),
            ([b"s:\xed\xa0\x80"], b"\xed\xa0\x80\n"),
        ]
        for arguments, line in rows:
            with self.subTest(arguments=arguments):
                result = print_line(*arguments)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, line, b""))

    def test_a_line_goes_out_in_one_write(self):
        cases = [
            ("empty line", [], b"\n"),
            ("several kilobytes", ["s:" + "x" * 5000, "i:-7", "s:" + "y" * 3000],
             b"x" * 5000 + b" -7 " + b"y" * 3000 + b"\n"),
            # Larger than a pipe's buffer: still one call, fully taken by a file.
            ("hundreds of kilobytes", ["s:" + "z" * 100000] * 3,
             b" ".join([b"z" * 100000] * 3) + b"\n"),
        ]
        for name, arguments, line in cases:
            with self.subTest(name), tempfile.TemporaryFile() as output:
                result, writes = harness.traced([PROGRAM, *arguments], stdout=output)
                output.seek(0)
                self.assertEqual((result.returncode, output.read()), (0, line))
                self.assertEqual([(w.fd, w.data, w.result) for w in writes],
                                 [(1, line, len(line))])


class MalformedArguments(unittest.TestCase):
    def test_reported_before_anything_is_written(self):
        bits = word_bits(PROGRAM)
        rows = [
            ["x:1"],
            ["S:a"],       # prefixes are lower case
            ["s"],         # no colon
            ["sa"],
            [""],
            ["i:"],
            ["i:12a"],
            ["i: 5"],
            ["i:0x10"],
            ["i:1.5"],
            [f"i:{2 ** (bits - 1)}"],        # one past the largest
            [f"i:{-2 ** (bits - 1) - 1}"],   # one below the smallest
            ["i:99999999999999999999999"],
            ["f:"],
            ["f:3FF000000000000"],           # 15 digits
            ["f:3FF00000000000000"],         # 17 digits
            ["f:3FF000000000000G"],
            ["f:0x3FF00000000000"],
            ["f:-3FF000000000000"],
            ["f:1.0"],
            # A bad argument after good ones still stops the whole line.
            ["s:first", "i:2", "q:3"],
            ["s:first", "f:1"],
        ]
        for arguments in rows:
            with self.subTest(arguments=arguments):
                result, writes = harness.traced([PROGRAM, *arguments])
                self.assertEqual(result.returncode, USAGE_ERROR)
                self.assertEqual(result.stdout, b"")
                self.assertNotEqual(result.stderr, b"")
                self.assertEqual([w for w in writes if w.fd == 1], [])


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
