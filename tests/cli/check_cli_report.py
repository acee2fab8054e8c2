#!/usr/bin/env python3
"""The built boxvane program writes the PDF report of a job with
--report, without a display, and its answer keeps its form."""

import json
import os
import subprocess
import sys
import tempfile


def main():
    boxvane, job = sys.argv[1], sys.argv[2]
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    with tempfile.TemporaryDirectory() as folder:
        pdf = os.path.join(folder, "报告 one.pdf")
        done = subprocess.run([boxvane, "plan", job, "--threads", "1", "--report", pdf,
                               "--paper", "letter", "--with-weight"],
                              capture_output=True, env=env)
        if done.returncode != 0:
            print("FAIL: exit %d: %s" % (done.returncode, done.stderr.decode()))
            sys.exit(1)
        if done.stderr:
            print("FAIL: standard error not empty: " + done.stderr.decode())
            sys.exit(1)
        answer = json.loads(done.stdout)
        if list(answer.keys()) != ["plan", "alternatives", "weight"]:
            print("FAIL: answer keys %s" % list(answer.keys()))
            sys.exit(1)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
        if "612 x 792" not in info:
            print("FAIL: not Letter:\n" + info)
            sys.exit(1)
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True,
                              check=True).stdout.decode()
        if "尽量装载" not in text or "第 1 步" not in text:
            print("FAIL: report text:\n" + text[:2000])
            sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
