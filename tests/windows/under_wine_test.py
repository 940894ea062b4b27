"""End-to-end tests of the Windows build, run under Wine: the programs with
standard output redirected to a file or a pipe, and on a terminal, where
Wine gives them a console.

Usage: under_wine_test.py WINE ITEM_COSTING_EXE PRINT_LINE_EXE
(WINEPREFIX comes from the environment, as for the unit tests.)"""

import fcntl
import os
import pty
import re
import signal
import subprocess
import sys
import tempfile
import unittest

WINE, ITEM_COSTING, PRINT_LINE = sys.argv[1:4]

# Long enough that a hung program fails the test instead of the whole run.
TIMEOUT = 120

EXPECTED = bytes.fromhex(
    "d0a1d0b8d0bdd0b8d0b9 20 33 20 35 20 323037 0a"  # Синий 3 5 207
    "33313035 0a")                                    # 3105

# Wine reads the terminal and the command line in the locale's character
# set; without UTF-8 there, the Cyrillic would be lost before the program
# ever ran. Its own diagnostics stay out of what the tests compare.
ENVIRONMENT = dict(os.environ, LC_ALL="C.UTF-8", WINEDEBUG="-all")

# What Wine's console adds when it draws on a terminal: cursor hiding and
# showing, positioning, and a carriage return before each line feed.
CONSOLE_DRAWING = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07|\r")


def run_redirected(argv, stdout):
    return subprocess.run([WINE] + argv, stdin=subprocess.DEVNULL,
                          stdout=stdout, stderr=subprocess.PIPE,
                          env=ENVIRONMENT, timeout=TIMEOUT, check=False)


def run_on_terminal(argv):
    """Runs argv with all three standard streams on a new pty; returns the
    exit status and what the terminal received."""
    master, slave = pty.openpty()
    try:
        process = subprocess.Popen([WINE] + argv, stdin=slave, stdout=slave,
                                   stderr=slave, env=ENVIRONMENT,
                                   start_new_session=True)
    finally:
        os.close(slave)
    shown = b""
    try:
        while True:
            try:
                data = os.read(master, 4096)
            except OSError:  # EIO: every writer of the terminal has gone
                break
            if not data:
                break
            shown += data
    finally:
        os.close(master)
    return process.wait(timeout=TIMEOUT), shown


class ItemCostingTest(unittest.TestCase):
    def test_redirected_writes_exactly_the_two_lines(self):
        with tempfile.TemporaryFile() as file:
            result = run_redirected([ITEM_COSTING], file)
            file.seek(0)
            self.assertEqual(file.read(), EXPECTED)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")

    def test_piped_writes_exactly_the_two_lines(self):
        result = run_redirected([ITEM_COSTING], subprocess.PIPE)
        self.assertEqual(result.stdout, EXPECTED)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")

    def test_console_shows_both_lines(self):
        # Wine's console starts with code page 437, where WriteFile would
        # show the id's UTF-8 bytes as box-drawing characters; the letters
        # come out right only if the stream found a console and wrote it
        # through WriteConsoleW.
        status, shown = run_on_terminal([ITEM_COSTING])
        self.assertEqual(CONSOLE_DRAWING.sub(b"", shown), EXPECTED)
        self.assertEqual(status, 0)


class PrintLineTest(unittest.TestCase):
    """print-line receives its arguments as UTF-16 and hands them on as
    UTF-8; its integers are the 32-bit machine word of this build."""

    CASES = [
        # (arguments, expected standard output, expected status)
        (["s:Синий", "i:5"], "Синий 5\n".encode(), 0),
        # A character beyond U+FFFF is a surrogate pair in UTF-16 and must
        # become one four-byte sequence, not two replacement characters.
        (["s:\U0001F600"], "\U0001F600\n".encode(), 0),
        (["i:-2147483648", "i:2147483647"], b"-2147483648 2147483647\n", 0),
        # One past the 32-bit range is no machine-word integer here.
        (["i:2147483648"], b"", 64),
        (["f:3ff0000000000000", "s:"], b"1 \n", 0),
    ]

    def test_arguments_reach_the_line_as_utf8(self):
        for arguments, expected, status in self.CASES:
            with self.subTest(arguments=arguments):
                result = run_redirected([PRINT_LINE] + arguments,
                                        subprocess.PIPE)
                self.assertEqual(result.stdout, expected)
                self.assertEqual(result.returncode, status)


class InterruptTest(unittest.TestCase):
    # Wine turns SIGINT into the console's Ctrl+C event. Left to the system,
    # Ctrl+C would end the process with STATUS_CONTROL_C_EXIT; status 2 shows
    # the platform's own control handler ran.
    def test_ctrl_c_while_writing_ends_the_run_with_status_2(self):
        read_end, write_end = os.pipe()
        # A pipe that holds one page and is never read: the write blocks.
        fcntl.fcntl(write_end, getattr(fcntl, "F_SETPIPE_SZ", 1031), 4096)
        line = "s:" + "x" * 30000
        try:
            process = subprocess.Popen([WINE, PRINT_LINE, line],
                                       stdin=subprocess.DEVNULL,
                                       stdout=write_end, stderr=subprocess.PIPE,
                                       env=ENVIRONMENT)
        finally:
            os.close(write_end)
        try:
            # Wait until the write has begun and filled the pipe.
            taken = os.read(read_end, 1)
            self.assertEqual(process.poll(), None)
            process.send_signal(signal.SIGINT)
            _, stderr = process.communicate(timeout=TIMEOUT)
            taken += _read_all(read_end)
        finally:
            os.close(read_end)
        self.assertEqual(process.returncode, 2)
        self.assertEqual(stderr, b"")
        self.assertLess(len(taken), len(line))


def _read_all(fd):
    data = b""
    while chunk := os.read(fd, 65536):
        data += chunk
    return data


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
