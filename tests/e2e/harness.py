"""Shared helpers for the end-to-end tests: running a built program with its
standard output on a file, a pipe, a closed descriptor or a pseudo-terminal,
and reading back the write(2) calls it made under strace."""

import os
import re
import subprocess
import tempfile
import termios
import threading

# Long enough that a hung program fails the test instead of the whole run.
TIMEOUT = 60


def environment(**changes):
    """The test's own environment with `changes` applied (None removes)."""
    env = dict(os.environ)
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def run(argv, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, env=None,
        close_stdout=False, close_stdin=False):
    """Runs `argv` to the end; stdout and stderr come back as bytes.

    A closed descriptor is closed in the child just before it starts the
    program, so the program begins without it."""
    closed = [fd for fd, close in ((0, close_stdin), (1, close_stdout)) if close]

    def close_descriptors():
        for fd in closed:
            os.close(fd)

    return subprocess.run(argv, stdin=None if close_stdin else stdin,
                          stdout=None if close_stdout else stdout,
                          stderr=subprocess.PIPE, env=env,
                          preexec_fn=close_descriptors if closed else None,
                          timeout=TIMEOUT, check=False)


# One write(2) as strace prints it with -xx: every byte as \xHH.
_WRITE = re.compile(
    r'^(?:\d+ +)?write\((\d+), "((?:\\x[0-9a-f]{2})*)"(\.\.\.)?, (\d+)\) += (-?\d+)')


class Write:
    def __init__(self, fd, data, size, result):
        self.fd, self.data, self.size, self.result = fd, data, size, result

    def __repr__(self):
        return f"write({self.fd}, {self.data!r}, {self.size}) = {self.result}"


def traced(argv, **kwargs):
    """Runs `argv` under strace and returns (completed process, writes).

    Each write carries the whole of its bytes, so a test can check what
    every call handed to the system, not just how many calls there were."""
    with tempfile.NamedTemporaryFile(prefix="e2e-trace-") as trace:
        # LeakSanitizer can't work under ptrace; the rest of ASan can.
        env = kwargs.pop("env", None) or environment()
        env = dict(env)
        env["ASAN_OPTIONS"] = ":".join(
            filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
        command = ["strace", "-f", "-qq", "-e", "trace=write", "-xx",
                   "-s", "1000000", "-o", trace.name, "--"] + list(argv)
        runner = kwargs.pop("runner", run)
        result = runner(command, env=env, **kwargs)
        with open(trace.name, encoding="ascii") as lines:
            writes = []
            for line in lines:
                match = _WRITE.match(line)
                if match:
                    fd, hex_bytes, cut, size, returned = match.groups()
                    if cut:
                        raise AssertionError(f"strace cut a write short: {line[:200]}")
                    data = bytes.fromhex(hex_bytes.replace("\\x", ""))
                    writes.append(Write(int(fd), data, int(size), int(returned)))
                elif line.lstrip("0123456789 ").startswith("write("):
                    raise AssertionError(f"unparsed strace line: {line[:200]}")
        return result, writes


class TerminalRun:
    def __init__(self, returncode, shown, stderr):
        self.returncode, self.shown, self.stderr = returncode, shown, stderr


def on_terminal(argv, env=None):
    """Runs `argv` with standard output on a new pseudo-terminal and returns
    what the terminal received.

    The terminal's output processing would turn each line feed into CR LF;
    it is switched off so that the bytes read back are the program's own."""
    master, slave = os.openpty()
    try:
        attributes = termios.tcgetattr(slave)
        attributes[1] &= ~termios.ONLCR
        termios.tcsetattr(slave, termios.TCSANOW, attributes)

        shown = bytearray()

        def drain():
            # Read while the program writes: a long line fills the
            # terminal's buffer, and the program would block on it.
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # EIO: every slave descriptor is closed
                    return
                if not chunk:
                    return
                shown.extend(chunk)

        reader = threading.Thread(target=drain, daemon=True)
        reader.start()
        with subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=slave,
                              stderr=subprocess.PIPE, env=env) as process:
            os.close(slave)
            slave = None
            _, stderr = process.communicate(timeout=TIMEOUT)
        reader.join(TIMEOUT)
        if reader.is_alive():
            raise AssertionError("the terminal's reader did not finish")
        return TerminalRun(process.returncode, bytes(shown), stderr)
    finally:
        if slave is not None:
            os.close(slave)
        os.close(master)


def terminal_runner(command, env=None):
    """`on_terminal` in the shape `traced` expects of a runner."""
    return on_terminal(command, env=env)
