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


def failing_outputs():
    """(name, descriptor) for each kind of standard output that takes no
    write; the caller closes the descriptors."""
    outputs = []
    reader, writer = os.pipe()
    os.close(reader)
    outputs.append(("pipe whose reader has gone", writer))
    outputs.append(("full device", os.open("/dev/full", os.O_WRONLY)))
    # Open, but not for writing: the write itself is refused.
    outputs.append(("open for reading only", os.open("/dev/null", os.O_RDONLY)))
    # Still a terminal to the program, so the console path is taken, but
    # nothing is on the other side to show it.
    master, slave = os.openpty()
    os.close(master)
    outputs.append(("terminal whose other side has gone", slave))
    return outputs


class WritesThatFail(unittest.TestCase):
    def test_closed_stdout_makes_no_write_at_all(self):
        result, writes = harness.traced([PROGRAM], close_stdout=True)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(writes, [])
        # strace could change how descriptors behave, so once more without.
        result = harness.run([PROGRAM], close_stdout=True)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_failed_writes_change_nothing_else(self):
        outputs = failing_outputs()
        try:
            for name, output in outputs:
                with self.subTest(name):
                    result, writes = harness.traced([PROGRAM], stdout=output)
                    # Killed by SIGPIPE would be a negative status.
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    # The first line fails, and the second is still attempted.
                    self.assertEqual([(w.fd, w.data, w.result) for w in writes],
                                     [(1, FIRST_LINE, -1), (1, SECOND_LINE, -1)])
                with self.subTest(name, tracer=False):
                    result = harness.run([PROGRAM], stdout=output)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
        finally:
            for _, output in outputs:
                os.close(output)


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
