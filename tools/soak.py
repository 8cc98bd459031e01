#!/usr/bin/env python3
"""Plays `vorlaith --headless --autoplay` for many shots and prints the CPU time per shot of each block of
shots, so cost that grows within one session shows as a rising column.

    python3 tools/soak.py build/ci/vorlaith --shots 1000 --block 100
"""
import argparse
import os
import subprocess
import sys
import tempfile


def cpu_seconds(pid):
    # utime and stime, fields 14 and 15 of /proc/<pid>/stat, in clock ticks.
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--shots", type=int, default=1000)
    parser.add_argument("--block", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as save:
        proc = subprocess.Popen(
            [args.binary, "--headless", "--autoplay", "--levels", "1000000", "--seed", str(args.seed),
             "--save-dir", save],
            stdout=subprocess.PIPE, text=True)
        shots = 0
        start = cpu_seconds(proc.pid)
        blocks = []
        for line in proc.stdout:
            # "level 3 shot 2/4: h ..., destroyed 1 (...)"
            if " shot " not in line.split(":")[0]:
                continue
            shots += 1
            if shots % args.block == 0:
                now = cpu_seconds(proc.pid)
                blocks.append((now - start) * 1000.0 / args.block)
                start = now
                print(f"shots {shots - args.block + 1:5d}-{shots:5d}: {blocks[-1]:7.1f} ms CPU per shot", flush=True)
            if shots >= args.shots:
                break
        proc.kill()
        proc.wait()
    if len(blocks) >= 2:
        print(f"last block / first block: {blocks[-1] / blocks[0]:.2f}")
    return 0 if shots >= args.shots else 1


if __name__ == "__main__":
    sys.exit(main())
