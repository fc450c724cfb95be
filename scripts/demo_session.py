#!/usr/bin/env python3
"""Plays a short session of velmora at a terminal, as a person would type it:
an insertion sort of five elements, then quit. The program runs on a
pseudo-terminal of its own, so what is typed is echoed by the terminal as it
would be for a user; each line is typed once the program waits for it, seen
from the system (Linux's /proc), not from what it writes. Used by
scripts/demo.sh to record docs/session.svg."""
import os
import pty
import re
import select
import sys
import time

# What to type, a line each time the program waits for one: insertion, a
# length of five, Return to go on, then quit.
LINES = [b"3\r", b"5\r", b"\r", b"4\r"]
KEY_DELAY = 0.15
THINK_DELAY = 0.8
TIME_LIMIT = 60


def input_block():
    """The size of the console's reads of standard input, from the one place
    the program states it."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "console",
                          "console.hpp")
    with open(header) as source:
        found = re.search(r"input_block_size = std::size_t\{(\d+)\} \* (\d+);", source.read())
    if not found:
        sys.exit(f"no input_block_size in {header}")
    return int(found[1]) * int(found[2])


def reading(pid, block):
    """Whether the program waits in its read of standard input: a system call
    on descriptor 0 for one of the console's blocks, as Linux's /proc shows
    the call a process is blocked in, on every machine alike."""
    try:
        with open(f"/proc/{pid}/syscall") as calls:
            fields = calls.read().split()
    except OSError:
        return False
    return len(fields) > 3 and int(fields[1], 16) == 0 and int(fields[3], 16) == block


def main(program):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    deadline = time.monotonic() + TIME_LIMIT
    lines = list(LINES)
    block = input_block()

    def pump(timeout):
        ready, _, _ = select.select([master], [], [], timeout)
        if not ready:
            return True
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the program has ended and its terminal is gone
            return False
        if not chunk:
            return False
        os.write(sys.stdout.fileno(), chunk)
        return True

    while time.monotonic() < deadline:
        # A line is typed once the program waits for it, all it wrote shown.
        if lines and reading(pid, block) and not select.select([master], [], [], 0)[0]:
            keys = lines.pop(0)
            time.sleep(THINK_DELAY)
            for key in keys:
                os.write(master, bytes([key]))
                time.sleep(KEY_DELAY)
        if not pump(0.05):
            break
    _, status = os.waitpid(pid, 0)
    time.sleep(THINK_DELAY)
    return os.waitstatus_to_exitcode(status)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
