#!/usr/bin/env python3
"""Plays `vorlaith --headless --autoplay` for many shots and prints the CPU time per shot of each block of
shots, so cost that grows within one session shows as a rising column.

Beside the long session, fresh processes play the same levels from the start, one after another, at the same
time: each block's "fresh" column is what a process that has only just started spends per shot over the same
seconds, under the same machine load. The ratio of the two is the figure to watch; CPU time per shot alone
moves with whatever else the machine is doing.

    python3 tools/soak.py build/ci/vorlaith --shots 1000 --block 100
"""
import argparse
import bisect
import os
import subprocess
import sys
import tempfile
import threading
import time


def cpu_seconds(pid):
    # utime and stime, fields 14 and 15 of /proc/<pid>/stat, in clock ticks.
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def is_shot(line):
    # "level 3 shot 2/4: h ..., destroyed 1 (...)"
    return " shot " in line.split(":")[0]


def autoplay(binary, seed, save, levels):
    return subprocess.Popen(
        [binary, "--headless", "--autoplay", "--levels", str(levels), "--seed", str(seed), "--save-dir", save],
        stdout=subprocess.PIPE, text=True)


class Fresh(threading.Thread):
    """Runs one round of the levels in a new process, again and again, and keeps (time, CPU, shots) at every
    shot after each process's first, so its start-up is not counted."""

    def __init__(self, binary, seed, levels):
        super().__init__(daemon=True)
        self.binary, self.seed, self.levels = binary, seed, levels
        self.marks = [(time.monotonic(), 0.0, 0)]
        self.stop = threading.Event()
        self.lock = threading.Lock()

    def run(self):
        cpu, shots = 0.0, 0
        while not self.stop.is_set():
            with tempfile.TemporaryDirectory() as save:
                proc = autoplay(self.binary, self.seed, save, self.levels)
                last = None
                for line in proc.stdout:
                    if self.stop.is_set():
                        break
                    if not is_shot(line):
                        continue
                    now = cpu_seconds(proc.pid)
                    if last is not None:
                        cpu += now - last
                        shots += 1
                        with self.lock:
                            self.marks.append((time.monotonic(), cpu, shots))
                    last = now
                proc.kill()
                proc.wait()

    def per_shot(self, t0, t1):
        """CPU ms per shot of the fresh processes between two moments, from the marks nearest to them."""
        with self.lock:
            marks = list(self.marks)
        times = [m[0] for m in marks]
        a = marks[max(0, bisect.bisect_left(times, t0) - 1)]
        b = marks[max(0, bisect.bisect_right(times, t1) - 1)]
        return (b[1] - a[1]) * 1000.0 / (b[2] - a[2]) if b[2] > a[2] else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--shots", type=int, default=1000)
    parser.add_argument("--block", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-fresh", action="store_true", help="only the long session")
    args = parser.parse_args()

    fresh = None
    if not args.no_fresh:
        fresh = Fresh(args.binary, args.seed, 12)
        fresh.start()
    ratios, blocks = [], []
    with tempfile.TemporaryDirectory() as save:
        proc = autoplay(args.binary, args.seed, save, 1000000)
        shots = 0
        start, since = None, None
        for line in proc.stdout:
            if not is_shot(line):
                continue
            shots += 1
            if start is None:  # from the first shot on, like the fresh processes
                start, since = cpu_seconds(proc.pid), time.monotonic()
                shots = 0
                continue
            if shots % args.block == 0:
                now, at = cpu_seconds(proc.pid), time.monotonic()
                blocks.append((now - start) * 1000.0 / args.block)
                text = f"shots {shots - args.block + 1:5d}-{shots:5d}: {blocks[-1]:7.1f} ms CPU per shot"
                if fresh:
                    base = fresh.per_shot(since, at)
                    ratios.append(blocks[-1] / base)
                    text += f", fresh processes {base:7.1f} ms, ratio {ratios[-1]:.2f}"
                print(text, flush=True)
                start, since = now, at
            if shots >= args.shots:
                break
        proc.kill()
        proc.wait()
    if fresh:
        fresh.stop.set()
    if len(blocks) >= 2:
        print(f"last block / first block: {blocks[-1] / blocks[0]:.2f}")
    if len(ratios) >= 2:
        print(f"ratio to fresh processes: {min(ratios):.2f} to {max(ratios):.2f}, "
              f"last block's over the first's {ratios[-1] / ratios[0]:.2f}")
    return 0 if shots >= args.shots else 1


if __name__ == "__main__":
    sys.exit(main())
