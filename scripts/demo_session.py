#!/usr/bin/env python3
"""Plays a short session of velmora at a terminal, as a person would type it:
an insertion sort of five elements, then quit. The program runs on a
pseudo-terminal of its own, so what is typed is echoed by the terminal as it
would be for a user; each line is typed once the program waits for it, seen
from the system (Linux's /proc), not from what it writes. Used by
scripts/demo.sh to record docs/session.svg."""
import os
import pty
import select
import sys
import time

# What to type, a line each time the program waits for one: insertion, a
# length of five, Return to go on, then quit.
LINES = [b"3\r", b"5\r", b"\r", b"4\r"]
KEY_DELAY = 0.15
THINK_DELAY = 0.8
TIME_LIMIT = 60


def reading(pid):
    """Whether the program waits in a read of standard input: blocked in a
    system call on descriptor 0 where the terminal's read waits for a line,
    as Linux's /proc shows it, whatever the call's number on the machine. A
    pause waits in a timer instead."""
    try:
        with open(f"/proc/{pid}/syscall") as calls:
            fields = calls.read().split()
        with open(f"/proc/{pid}/wchan") as wait:
            where = wait.read()
    except OSError:
        return False
    return len(fields) > 1 and int(fields[1], 16) == 0 and where in ("wait_woken", "n_tty_read")


def main(program):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    deadline = time.monotonic() + TIME_LIMIT
    lines = list(LINES)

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
        if lines and reading(pid) and not select.select([master], [], [], 0)[0]:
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
