"""End-to-end runs of print-line interrupted in the middle of a write.

The line is far larger than the pipe it goes to, and nobody reads the pipe,
so the program is held inside its one write(2) when the signal arrives.

Usage: interrupt_test.py PATH-TO-print-line [unittest options]"""

import fcntl
import os
import select
import signal
import subprocess
import sys
import termios
import unittest

import harness

PROGRAM = None
PLATFORM_EXIT = 2
ARGUMENTS = ["s:" + "x" * 100000] * 4
LINE = " ".join(a[2:] for a in ARGUMENTS).encode() + b"\n"
SIGNALS = (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP, signal.SIGTERM)


def default_dispositions():
    # A test run started under nohup or in a background job would pass
    # ignored signals on; the program must start from the defaults.
    for number in SIGNALS:
        signal.signal(number, signal.SIG_DFL)


def interrupted(number):
    """Runs print-line until it blocks writing, sends `number`, and returns
    (exit status, bytes that reached the pipe, standard error)."""
    reader, writer = os.pipe()
    # A small pipe, so that the line can't fit in it whatever the default.
    fcntl.fcntl(writer, fcntl.F_SETPIPE_SZ, 4096)
    try:
        with subprocess.Popen([PROGRAM, *ARGUMENTS], stdin=subprocess.DEVNULL,
                              stdout=writer, stderr=subprocess.PIPE,
                              preexec_fn=default_dispositions) as process:
            os.close(writer)
            writer = None
            # The first bytes in the pipe mean the write has begun; the rest
            # of the line can't fit, so the program stays inside it.
            ready, _, _ = select.select([reader], [], [], harness.TIMEOUT)
            if not ready:
                process.kill()
                raise AssertionError("print-line wrote nothing")
            received = bytearray(os.read(reader, 1))
            process.send_signal(number)
            _, stderr = process.communicate(timeout=harness.TIMEOUT)
        while chunk := os.read(reader, 65536):
            received.extend(chunk)
        return process.returncode, bytes(received), stderr
    finally:
        os.close(reader)
        if writer is not None:
            os.close(writer)


def interrupted_on_terminal(key):
    """Runs print-line with a pseudo-terminal as its controlling terminal and
    standard output until it blocks writing there, then types the terminal's
    control character `key` (termios.VINTR, say); returns (exit status,
    bytes the terminal showed, standard error)."""
    master, slave = os.openpty()

    def take_terminal():
        default_dispositions()
        os.setsid()
        fcntl.ioctl(1, termios.TIOCSCTTY, 0)  # standard output is the slave

    try:
        with subprocess.Popen([PROGRAM, *ARGUMENTS], stdin=slave, stdout=slave,
                              stderr=subprocess.PIPE,
                              preexec_fn=take_terminal) as process:
            os.close(slave)
            slave = None
            ready, _, _ = select.select([master], [], [], harness.TIMEOUT)
            if not ready:
                process.kill()
                raise AssertionError("print-line showed nothing")
            shown = bytearray(os.read(master, 1))
            os.write(master, termios.tcgetattr(master)[6][key])
            _, stderr = process.communicate(timeout=harness.TIMEOUT)
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # EIO: the program's side is closed
                break
            if not chunk:
                break
            shown.extend(chunk)
        return process.returncode, bytes(shown), stderr
    finally:
        os.close(master)
        if slave is not None:
            os.close(slave)


class Interrupts(unittest.TestCase):
    def test_interrupt_and_break_end_the_run_with_status_2(self):
        for number in (signal.SIGINT, signal.SIGQUIT):
            with self.subTest(signal.Signals(number).name):
                status, received, stderr = interrupted(number)
                # Not killed by the signal (a negative status), not a core
                # dump from SIGQUIT's default: the platform's own end.
                self.assertEqual(status, PLATFORM_EXIT)
                self.assertEqual(stderr, b"")
                # The write stopped where it was; the line never completed.
                self.assertLess(len(received), len(LINE))
                self.assertTrue(LINE.startswith(received))

    def test_interrupt_and_break_keys_on_the_terminal(self):
        # The terminal's own interrupt and quit characters, as typed, reach
        # the program as SIGINT and SIGQUIT while it writes to that terminal.
        for name, key in (("interrupt key", termios.VINTR), ("quit key", termios.VQUIT)):
            with self.subTest(name):
                status, shown, stderr = interrupted_on_terminal(key)
                self.assertEqual(status, PLATFORM_EXIT)
                self.assertEqual(stderr, b"")
                self.assertNotIn(LINE, shown)

    def test_hang_up_and_termination_keep_their_default(self):
        for number in (signal.SIGHUP, signal.SIGTERM):
            with self.subTest(signal.Signals(number).name):
                status, received, stderr = interrupted(number)
                self.assertEqual(status, -number)
                self.assertEqual(stderr, b"")
                self.assertLess(len(received), len(LINE))


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
