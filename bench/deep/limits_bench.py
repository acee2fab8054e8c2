#!/usr/bin/env python3
"""Wall time and peak memory of `boxvane plan` at level 4 against its limit.

Writes the scale jobs (bench/jobs/make_scale_jobs.py) into JOBDIR, makes a
level-3 copy of each and a level-4 copy per time limit, and runs every
program given on each, round after round, under /usr/bin/time. Prints per
run the wall time, how far past the limit it answered, the peak resident
memory, and the plan: containers, boxes left and freight; then per program
and level the largest overrun and the largest peak.

  hq_1000x50_maxload  one 40'HQ, 1,000 boxes of 50 types, maxLoad
  hq_1000x50_multi    the same in multiCargo
  fleet_10000         10,000 boxes of 40 types, 20'GP / 40'GP / 40'HQ, multiCargo
  cartons_10000       10,000 cargo lines of one carton each (60 sizes), one 40'HQ,
                      multiCargo (level 3 alone takes minutes here)

A busy machine is stood in for by --busy N: each run is pinned to one core
(--core, 13 by default) that it shares with N busy loops of the same
niceness, so its threads get a fraction of that core; the whole run uses
that one core.

usage: limits_bench.py PROGRAM... [--jobs hq_1000x50_maxload,...] [--seconds 5,20,60]
                       [--threads 2] [--rounds 1] [--jobdir DIR] [--no-level3]
                       [--busy N] [--core C]
"""

import argparse
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_JOBS = os.path.join(HERE, "..", "jobs", "make_scale_jobs.py")
DEFAULT_JOBS = "hq_1000x50_maxload,hq_1000x50_multi,fleet_10000"


def make_jobs(jobdir):
    subprocess.run([sys.executable, MAKE_JOBS, jobdir, "--lines", "", "--cartons", "10000",
                    "--fleets", "10000"], check=True, stdout=subprocess.DEVNULL)


def job_copy(jobdir, name, level, budget_ms):
    with open(os.path.join(jobdir, name + ".json"), encoding="utf-8") as f:
        job = json.load(f)
    job["options"]["computeLevel"] = level
    job["options"]["timeBudgetMs"] = budget_ms
    path = os.path.join(jobdir, f"{name}_l{level}_{budget_ms}.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(job, f, ensure_ascii=False)
    return path


def run(program, job, threads, answer, busy=0, core=13):
    cmd = ["/usr/bin/time", "-v", program, "plan", job, "-o", answer, "--threads", str(threads)]
    loops = []
    if busy:
        cmd = ["taskset", "-c", str(core)] + cmd
        loops = [subprocess.Popen(["taskset", "-c", str(core), "sh", "-c", "while :; do :; done"])
                 for _ in range(busy)]
    try:
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()
    wall = peak = None
    for line in done.stderr.splitlines():
        if "Elapsed (wall clock)" in line:
            parts = line.rsplit(" ", 1)[1].split(":")
            wall = sum(float(p) * 60 ** i for i, p in enumerate(reversed(parts)))
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", line)
        if m:
            peak = int(m.group(1)) / 1024
    if done.returncode != 0:
        raise SystemExit(f"{program} failed on {job}:\n{done.stderr}")
    with open(answer, encoding="utf-8") as f:
        plan = json.load(f)["plan"]
    containers = plan["containers"]
    left = sum(u["remainder"] for c in containers for u in c["unplaced"])
    freight = sum(c["container"].get("freightCost", 0) for c in containers if c["placed"])
    used = sum(1 for c in containers if c["placed"])
    return wall, peak, used, left, freight, plan.get("name", "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--jobs", default=DEFAULT_JOBS)
    parser.add_argument("--seconds", default="5,20,60")
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--jobdir", default="/tmp/boxvane-limits")
    parser.add_argument("--no-level3", action="store_true")
    parser.add_argument("--busy", type=int, default=0)
    parser.add_argument("--core", type=int, default=13)
    args = parser.parse_args()
    os.makedirs(args.jobdir, exist_ok=True)
    make_jobs(args.jobdir)

    runs = []
    for name in args.jobs.split(","):
        if not args.no_level3:
            runs.append((name, 3, 20000, job_copy(args.jobdir, name, 3, 20000)))
        for s in (int(x) for x in args.seconds.split(",")):
            runs.append((name, 4, s * 1000, job_copy(args.jobdir, name, 4, s * 1000)))

    busy = f", pinned to core {args.core} with {args.busy} busy loop(s)" if args.busy else ""
    print(f"{args.threads} threads, {args.rounds} round(s){busy}; over = wall - limit (level 4)")
    print(f"{'job':20} {'lvl':>3} {'limit':>6} {'prog':>4} {'wall s':>7} {'over s':>7} "
          f"{'peak MB':>8} {'cont':>5} {'left':>5} {'freight':>8}  plan")
    worst = {}
    for r in range(args.rounds):
        for name, level, budget, job in runs:
            for p, program in enumerate(args.programs):
                answer = os.path.join(args.jobdir, f"answer_{p}.json")
                wall, peak, used, left, freight, plan = run(program, job, args.threads, answer,
                                                            args.busy, args.core)
                over = wall - budget / 1000 if level == 4 else float("nan")
                print(f"{name:20} {level:>3} {budget // 1000:>5}s {p:>4} {wall:7.2f} {over:7.2f} "
                      f"{peak:8.0f} {used:5} {left:5} {freight:8.0f}  {plan}", flush=True)
                w = worst.setdefault((p, level), [float("-inf"), 0.0])
                if level == 4:
                    w[0] = max(w[0], over)
                w[1] = max(w[1], peak)
    print()
    for p, program in enumerate(args.programs):
        for level in (3, 4):
            if (p, level) not in worst:
                continue
            over, peak = worst[(p, level)]
            over_text = f"largest overrun {over:.2f} s, " if level == 4 else ""
            print(f"program {p} ({program}) level {level}: {over_text}largest peak {peak:.0f} MB")


if __name__ == "__main__":
    main()
