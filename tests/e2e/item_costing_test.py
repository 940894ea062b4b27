"""End-to-end runs of the built item-costing program.

Usage: item_costing_test.py PATH-TO-item-costing [unittest options]"""

import os
import sys
import tempfile
import unittest

import harness

PROGRAM = None

FIRST_LINE = bytes.fromhex("d0a1d0b8d0bdd0b8d0b9 20 33 20 35 20 323037 0a")
SECOND_LINE = bytes.fromhex("33313035 0a")
OUTPUT = FIRST_LINE + SECOND_LINE


class Redirected(unittest.TestCase):
    def test_file_holds_exactly_the_two_lines(self):
        with tempfile.TemporaryFile() as output:
            result = harness.run([PROGRAM], stdout=output)
            output.seek(0)
            self.assertEqual(output.read(), OUTPUT)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")

    def test_one_write_per_line(self):
        with tempfile.TemporaryFile() as output:
            result, writes = harness.traced([PROGRAM], stdout=output)
        self.assertEqual(result.returncode, 0)
        self.assertEqual([(w.fd, w.data, w.result) for w in writes],
                         [(1, FIRST_LINE, 19), (1, SECOND_LINE, 5)])

    def test_pipe_receives_the_two_lines(self):
        result = harness.run([PROGRAM])
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, OUTPUT, b""))

    def test_nothing_it_could_read_changes_the_output(self):
        with tempfile.TemporaryFile() as typed:
            typed.write(b"1 2 3\nexit\n")
            typed.seek(0)
            cases = [
                ("arguments", dict(argv=["x", "--help", "-1", "Синий", ""])),
                ("no environment at all", dict(env={})),
                # A locale or numeric setting must not reach the number text.
                ("foreign locale", dict(env=harness.environment(
                    LC_ALL="ru_RU.UTF-8", LANG="de_DE.UTF-8", LC_NUMERIC="de_DE"))),
                ("unrelated settings", dict(env=harness.environment(
                    POSIXLY_CORRECT="1", TERM="dumb", COLUMNS="3"))),
                ("input waiting on stdin", dict(stdin=typed)),
                ("stdin closed", dict(close_stdin=True)),
            ]
            for name, case in cases:
                with self.subTest(name):
                    argv = [PROGRAM] + case.pop("argv", [])
                    result = harness.run(argv, **case)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (0, OUTPUT, b""))


class WritesThatFail(unittest.TestCase):
    def test_closed_stdout_makes_no_write_at_all(self):
        result, writes = harness.traced([PROGRAM], close_stdout=True)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(writes, [])

    def test_full_device(self):
        with open("/dev/full", "wb") as full:
            result, writes = harness.traced([PROGRAM], stdout=full)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        # The first line fails, and the second is still attempted.
        self.assertEqual([(w.fd, w.data, w.result) for w in writes],
                         [(1, FIRST_LINE, -1), (1, SECOND_LINE, -1)])

    def test_pipe_whose_reader_has_gone(self):
        reader, writer = os.pipe()
        os.close(reader)
        try:
            result, writes = harness.traced([PROGRAM], stdout=writer)
        finally:
            os.close(writer)
        # Killed by SIGPIPE would be a negative status.
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual([(w.fd, w.data, w.result) for w in writes],
                         [(1, FIRST_LINE, -1), (1, SECOND_LINE, -1)])

    def test_failures_without_a_tracer(self):
        # strace could change how signals and descriptors behave, so the same
        # outcomes are checked on a plain run too.
        reader, writer = os.pipe()
        os.close(reader)
        with open("/dev/full", "wb") as full:
            cases = [("closed", dict(close_stdout=True)),
                     ("full", dict(stdout=full)),
                     ("reader gone", dict(stdout=writer))]
            try:
                for name, case in cases:
                    with self.subTest(name):
                        result = harness.run([PROGRAM], **case)
                        self.assertEqual((result.returncode, result.stderr), (0, b""))
            finally:
                os.close(writer)


class OnTerminal(unittest.TestCase):
    def test_terminal_shows_exactly_the_two_lines(self):
        shown = harness.on_terminal([PROGRAM])
        self.assertEqual((shown.returncode, shown.shown, shown.stderr),
                         (0, OUTPUT, b""))

    def test_one_terminal_write_per_line(self):
        shown, writes = harness.traced([PROGRAM], runner=harness.terminal_runner)
        self.assertEqual((shown.returncode, shown.shown), (0, OUTPUT))
        self.assertEqual([(w.fd, w.data, w.result) for w in writes],
                         [(1, FIRST_LINE, 19), (1, SECOND_LINE, 5)])


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
