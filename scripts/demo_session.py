#!/usr/bin/env python3
"""Plays a short session of velmora at a terminal, as a person would type it:
an insertion sort of five elements, then quit. The program runs on a
pseudo-terminal of its own, so what is typed is echoed by the terminal as it
would be for a user. Used by scripts/demo.sh to record docs/session.svg."""
import os
import pty
import select
import sys
import time

# What to wait for on the screen, then what to type there.
STEPS = [
    (b"Saisir votre Choix : ", b"3\r"),
    (b"Donner la longueur du vecteur : ", b"5\r"),
    (b"Taper la touche Ret pour continuer... ", b"\r"),
    (b"Saisir votre Choix : ", b"4\r"),
]
KEY_DELAY = 0.15
THINK_DELAY = 0.8
TIME_LIMIT = 60


def main(program):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    deadline = time.monotonic() + TIME_LIMIT
    seen = b""
    steps = list(STEPS)

    def pump(timeout):
        nonlocal seen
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
        seen += chunk
        return True

    while time.monotonic() < deadline:
        if steps and seen.endswith(steps[0][0]):
            _, keys = steps.pop(0)
            seen = b""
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
