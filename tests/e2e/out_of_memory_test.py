"""End-to-end runs of the built programs when memory runs out: a preloaded
malloc fails every request from a given size on.

Usage: out_of_memory_test.py PATH-TO-print-line PATH-TO-item-costing
                             PATH-TO-failing-malloc-library [unittest options]
Exits 77 (skipped) when the programs are statically linked, as nothing can
be preloaded into them then."""

import struct
import sys
import unittest

import harness

PRINT_LINE = None
ITEM_COSTING = None
FAILING_MALLOC = None
PLATFORM_EXIT = 2
PT_INTERP = 3
SKIPPED = 77


def dynamically_linked(path):
    """Whether the ELF file at `path` asks for a program interpreter, which
    is what loads LD_PRELOAD libraries."""
    with open(path, "rb") as binary:
        elf = binary.read()
    order = {1: "<", 2: ">"}[elf[5]]
    if elf[4] == 2:  # 64-bit
        (phoff,) = struct.unpack_from(order + "Q", elf, 32)
        phentsize, phnum = struct.unpack_from(order + "HH", elf, 54)
    else:
        (phoff,) = struct.unpack_from(order + "I", elf, 28)
        phentsize, phnum = struct.unpack_from(order + "HH", elf, 42)
    return any(struct.unpack_from(order + "I", elf, phoff + i * phentsize)[0] == PT_INTERP
               for i in range(phnum))


def run_with_limit(argv, limit):
    return harness.run(argv, env=harness.environment(
        LD_PRELOAD=FAILING_MALLOC, E2E_MALLOC_LIMIT=str(limit)))


class OutOfMemory(unittest.TestCase):
    def test_a_failed_allocation_ends_the_run_with_a_report(self):
        big_text = "s:" + "x" * 100000
        rows = [
            # The copy of a 100 KB text operand is the one request too big.
            ("copy of a large operand", [PRINT_LINE, big_text], 64 * 1024),
            # No allocation at all succeeds, start-up's included.
            ("every allocation", [PRINT_LINE, "s:a"], 1),
            ("every allocation, the program", [ITEM_COSTING], 1),
            # The program's 19-byte first line outgrows a string's own
            # storage, so building it in memory fails.
            ("the program's first line", [ITEM_COSTING], 17),
        ]
        for name, argv, limit in rows:
            with self.subTest(name):
                result = run_with_limit(argv, limit)
                self.assertEqual(result.returncode, PLATFORM_EXIT)
                self.assertEqual(result.stdout, b"")
                self.assertIn(b"out of memory", result.stderr)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)

    def test_allocations_under_the_limit_still_succeed(self):
        # The preloaded library by itself changes nothing, so a failure
        # above is the limit's doing.
        rows = [
            ("short line", [PRINT_LINE, "s:a"], 64 * 1024, b"a\n"),
            ("large operand, higher limit", [PRINT_LINE, "s:" + "x" * 100000],
             16 * 1024 * 1024, b"x" * 100000 + b"\n"),
            ("the program", [ITEM_COSTING], 64 * 1024,
             bytes.fromhex("d0a1d0b8d0bdd0b8d0b9 20 33 20 35 20 323037 0a 33313035 0a")),
        ]
        for name, argv, limit, output in rows:
            with self.subTest(name):
                result = run_with_limit(argv, limit)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, output, b""))


if __name__ == "__main__":
    PRINT_LINE, ITEM_COSTING, FAILING_MALLOC = sys.argv[1:4]
    del sys.argv[1:4]
    static = [p for p in (PRINT_LINE, ITEM_COSTING) if not dynamically_linked(p)]
    if static:
        print("skipped: statically linked, nothing can be preloaded:", *static)
        sys.exit(SKIPPED)
    unittest.main()
