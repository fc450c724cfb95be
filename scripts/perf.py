#!/usr/bin/env python3
"""Measures velmora's performance targets end to end, one line per target.

Usage: perf.py PROGRAM DATA_DIR
Writes DATA_DIR/scale.dat (length, ms to the first pause, peak MiB) for the plot.
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAM, DATA_DIR = sys.argv[1], sys.argv[2]
PAUSE = 0.5


def write_input(text):
    handle, path = tempfile.mkstemp(prefix="velmora-perf-")
    os.write(handle, text.encode())
    os.close(handle)
    return path


def frames():
    """Writes per frame, counted by strace on a short run (insertion of 5), input from a pipe."""
    log = write_input("")
    with open(os.devnull, "w") as stdout:
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=write,clock_nanosleep", "-o", log,
                        PROGRAM], input=b"3\n5\n\n4\n", stdout=stdout, check=True)
    calls = [line for line in open(log) if "write(1," in line or "clock_nanosleep" in line]
    os.unlink(log)
    writes = sum("write(1," in c for c in calls)
    pauses = sum("clock_nanosleep" in c for c in calls)
    # Each pause must follow its frame's write directly: one write, then the sleep.
    followed = all("write(1," in calls[i - 1] for i, c in enumerate(calls)
                   if "clock_nanosleep" in c and i > 0)
    prompts = 4  # two menus, the length and the Return prompt; then the end
    bound = pauses + prompts + 1
    ok = writes <= bound and followed
    print(f"1 frames: {writes} writes to standard output for {pauses} frames, {prompts} prompts "
          f"and the end; each pause right after its frame's write: {followed} "
          f"(bound: {bound} writes) {'ok' if ok else 'MISSED'}")


def frame_arrivals(argv, stdin_text):
    """Times at which each element line reaches a reader of the program's output."""
    child = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    child.stdin.write(stdin_text.encode())
    child.stdin.close()
    arrivals, tail = [], b""
    while True:
        chunk = os.read(child.stdout.fileno(), 1 << 16)
        if not chunk:
            break
        now = time.monotonic()
        tail += chunk
        arrivals += [now] * tail.count(b"]\n")
        tail = tail[tail.rfind(b"\n") + 1:]
    child.wait()
    return arrivals


def task_clock_ms(argv, stdin_text):
    """Processor time of one run, from the scheduler's own count (perf stat)."""
    run = subprocess.run(["perf", "stat", "-x", ",", "-e", "task-clock", "--"] + argv,
                         input=stdin_text.encode(), stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, check=True)
    line = next(l for l in run.stderr.decode().splitlines() if "task-clock" in l)
    return float(line.split(",")[0])


def cpu_per_pause_ms(argv_long, argv_short, stdin_long, stdin_short):
    """Processor time of 20 more pauses, the run's other work taken away."""
    long = statistics.median(task_clock_ms(argv_long, stdin_long) for _ in range(3))
    short = statistics.median(task_clock_ms(argv_short, stdin_short) for _ in range(3))
    return (long - short) / 20


def pauses():
    """Lateness of twenty pauses, against a plain loop of 500 ms sleeps, and CPU per pause."""
    arrivals = frame_arrivals([PROGRAM], "3\n21\n\n4\n")
    late = [b - a - PAUSE for a, b in zip(arrivals, arrivals[1:])][:20]
    loop = ("import sys, time\n"
            "for _ in range(int(sys.argv[1])):\n"
            "    sys.stdout.write(']\\n'); sys.stdout.flush(); time.sleep(0.5)\n")
    base_arrivals = frame_arrivals([sys.executable, "-c", loop, "21"], "")
    base = [b - a - PAUSE for a, b in zip(base_arrivals, base_arrivals[1:])][:20]
    cpu_per_pause = cpu_per_pause_ms([PROGRAM], [PROGRAM], "3\n21\n\n4\n", "3\n1\n\n4\n") / 1e3
    extra = statistics.median(late) - statistics.median(base)
    ok = extra <= 1e-4 and max(late) <= 2e-3 and cpu_per_pause <= 1e-4
    # The reader's wake-up jitter makes a pause look a little shorter or longer
    # than it was; that none ends early the program's own clock check ensures.
    print(f"2 pauses, as a reader of the output sees them: shortest lateness "
          f"{min(late) * 1e3:.3f} ms, median "
          f"{statistics.median(late) * 1e3:.3f} ms vs {statistics.median(base) * 1e3:.3f} ms for "
          f"plain sleeps, +{extra * 1e3:.3f} ms (bound: 0.1), largest {max(late) * 1e3:.3f} ms "
          f"(bound: 2), processor {cpu_per_pause * 1e3:.4f} ms a pause (bound: 0.1) "
          f"{'ok' if ok else 'MISSED'}")


def first_pause_seconds(length):
    """From exec to the first pause, output to /dev/null, traced at those two calls only."""
    path = write_input(f"1\n{length}\n")
    with open(path) as stdin, open(os.devnull, "w") as stdout:
        tracer = subprocess.Popen(["strace", "--seccomp-bpf", "-f", "-qq", "-ttt", "-e",
                                   "trace=execve,clock_nanosleep", PROGRAM],
                                  stdin=stdin, stdout=stdout, stderr=subprocess.PIPE, text=True)
        stamps = []
        for line in tracer.stderr:
            stamp = re.search(r"(\d+\.\d+) (execve|clock_nanosleep)\(", line)
            if stamp:
                stamps.append(float(stamp.group(1)))
            if "clock_nanosleep(" in line:
                subprocess.run(["pkill", "-KILL", "-P", str(tracer.pid)], check=False)
                break
        tracer.kill()
        tracer.wait()
    os.unlink(path)
    return stamps[1] - stamps[0]


def peak_kib(length):
    """GNU time's maximum resident set size over the fill and first drawing."""
    path = write_input(f"1\n{length}\n")
    with open(path) as stdin:
        child = subprocess.Popen(["/usr/bin/time", "-v", PROGRAM], stdin=stdin,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # The first drawing has been written whole when its element line ends.
        tail = b""
        while b"]\n" not in tail:
            chunk = os.read(child.stdout.fileno(), 1 << 20)
            if not chunk:
                break
            tail = tail[-1:] + chunk
        subprocess.run(["pkill", "-KILL", "-P", str(child.pid)], check=False)
        _, report = child.communicate()
    os.unlink(path)
    return int(re.search(rb"Maximum resident set size \(kbytes\): (\d+)", report).group(1))


def scale():
    rows = []
    for length in [100_000, 1_000_000, 10_000_000, 100_000_000, 268_435_455]:
        seconds = statistics.median(first_pause_seconds(length) for _ in range(5))
        peak = peak_kib(length)
        rows.append((length, seconds, peak))
    with open(os.path.join(DATA_DIR, "scale.dat"), "w") as data:
        data.write("# length  ms_to_first_pause  peak_MiB\n")
        for length, seconds, peak in rows:
            data.write(f"{length} {seconds * 1e3:.2f} {peak / 1024:.2f}\n")
    ten_million = next(s for n, s, _ in rows if n == 10_000_000)
    per_element = ", ".join(f"{n:,}: {s * 1e9 / n:.2f} ns" for n, s, _ in rows)
    memory_ok = all(peak * 1024 <= 4 * n + (4 << 20) for n, _, peak in rows)
    memory = ", ".join(f"{n:,}: {peak / 1024:.1f} MiB (bound {(4 * n + (4 << 20)) / 2**20:.1f})"
                       for n, _, peak in rows)
    ok = ten_million <= 0.08 and memory_ok
    print(f"3 scale: fill and first drawing of 10,000,000 in {ten_million * 1e3:.1f} ms "
          f"(bound: 80); per element {per_element}; largest length completes in "
          f"{rows[-1][1]:.2f} s; peak memory {memory} {'ok' if ok else 'MISSED'}")


def start_up():
    """The menu and the end of input, against /bin/true: medians of 500 runs by hyperfine.

    Without a shell, which would cost more than the program; hyperfine gives
    both no input, so the program ends at its first prompt (status 1)."""
    handle, report = tempfile.mkstemp(prefix="velmora-perf-", suffix=".json")
    os.close(handle)
    subprocess.run(["hyperfine", "--shell=none", "--ignore-failure", "--style", "none",
                    "--warmup", "50", "--runs", "500", "--export-json", report,
                    PROGRAM, "/bin/true"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(report) as results:
        program, true = (r["median"] for r in json.load(results)["results"])
    os.unlink(report)
    ratio = program / true
    print(f"4 start-up: menu and end of input in {program * 1e3:.3f} ms, "
          f"/bin/true in {true * 1e3:.3f} ms, ratio {ratio:.2f} "
          f"(bound: 1.3) {'ok' if ratio <= 1.3 else 'MISSED'}")


for target in sys.argv[3:] or ["frames", "pauses", "scale", "start_up"]:
    globals()[target]()
