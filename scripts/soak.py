#!/usr/bin/env python3
"""Soak test (not in CI): for a set time, autoplays at several frame rates and random play
sessions, all under ASan + UBSan. A random session drives `roadhaul play` step by step: it looks
at the screen and taps one of the buttons it shows, drags and touches, sends the app to the
background and back, changes the network, answers ads, waits and changes scenes. It fails on any
sanitizer report, any `Fault in` line not in the expected list, or a store that `roadhaul store`
cannot read afterwards.

    cmake --preset asan && cmake --build --preset asan
    python3 scripts/soak.py --minutes 30                 # build/asan/roadhaul
    python3 scripts/soak.py --minutes 5 --seed 7         # the same sessions again
"""
import argparse
import os
import pathlib
import random
import re
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ["2_Splash", "3_MainMenu", "5_GamePlay"]
FORMATS = ["interstitial", "banner", "medium", "rewarded", "rewarded-interstitial", "app-open"]
# Fault lines a random player may cause on purpose-built edges; none is expected today.
EXPECTED_FAULTS = []
REPORT = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|Fault in ")


def random_command(rng, buttons):
    roll = rng.random()
    if buttons and roll < 0.35:
        return "tap " + rng.choice(buttons)
    if roll < 0.45:
        x1, y1, x2, y2 = (rng.randint(0, 1920) for _ in range(4))
        return f"touch drag {x1} {y1} {x2} {y2} {rng.uniform(0.05, 1.0):.2f}"
    if roll < 0.50:
        return f"touch pinch {rng.randint(0, 1920)} {rng.randint(0, 1080)} {rng.randint(10, 400)} {rng.randint(10, 400)} 0.3"
    if roll < 0.55:
        return f"touch tap {rng.randint(0, 1920)} {rng.randint(0, 1080)}"
    if roll < 0.60:
        return rng.choice(["app background", "app foreground"])
    if roll < 0.65:
        return "net " + rng.choice(["offline", "carrier", "lan"])
    if roll < 0.72:
        return rng.choice([f"ads fill {rng.choice(FORMATS)} {rng.choice(['on', 'off'])}", "ads close", "ads watch",
                           f"ads latency {rng.uniform(0, 3):.1f}"])
    if roll < 0.76:
        scene = rng.choice(SCENES)
        return f"start {scene} level {rng.randint(0, 4)}" if scene == "5_GamePlay" else f"start {scene}"
    if roll < 0.80:
        return rng.choice(["walk 5", "drive 5"])
    return f"wait {rng.uniform(0.1, 4):.1f}"


class Play:
    """`roadhaul play` on pipes; each step ends with `look` and a marker line to wait for."""

    def __init__(self, program, save, stderr):
        self.proc = subprocess.Popen([str(program), "play", "--save", str(save), "--scenes", str(ROOT / "scenes"),
                                      "--fps", "30"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr,
                                     text=True, errors="replace", bufsize=1)
        self.step = 0

    def send(self, command):
        self.step += 1
        marker = f"soak-marker-{self.step}"
        self.proc.stdin.write(f"{command}\nlook\n{marker}\n")
        self.proc.stdin.flush()
        lines = []
        for line in self.proc.stdout:
            if marker in line:
                return lines
            lines.append(line.rstrip("\n"))
        return None  # the program ended

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        return self.proc.wait(timeout=600)


def session(program, save, rng, steps, log):
    with open(log, "w") as err:
        play = Play(program, save, err)
        scene = rng.choice(SCENES)
        command = f"start {scene} level {rng.randint(0, 4)}" if scene == "5_GamePlay" else f"start {scene}"
        buttons, taps = [], 0
        for _ in range(steps):
            out = play.send(command)
            if out is None:
                break
            buttons = [l.split()[1] for l in out if l.startswith("button ") and len(l.split()) > 1]
            command = random_command(rng, buttons)
            taps += command.startswith("tap ")
        return play.close(), play.step, taps


def autoplay(program, save, rng, log):
    level, fps = rng.randint(0, 4), rng.choice([30, 60, 90, 120])
    with open(log, "w") as err:
        return subprocess.run([str(program), "autoplay", "--level", str(level), "--fps", str(fps), "--save", str(save),
                               "--scenes", str(ROOT / "scenes")], stdout=subprocess.DEVNULL, stderr=err).returncode, level, fps


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--program", default=str(ROOT / "build/asan/roadhaul"))
    parser.add_argument("--steps", type=int, default=60, help="commands in a random session")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    random.seed(seed)
    program = pathlib.Path(args.program).resolve()
    work = pathlib.Path(tempfile.mkdtemp(prefix="roadhaul-soak-"))
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
    deadline = time.monotonic() + args.minutes * 60
    counts = {"sessions": 0, "commands": 0, "taps": 0, "autoplays": 0, "autoplays not finished": 0}
    failures = []
    run = 0
    while time.monotonic() < deadline and not failures:
        run += 1
        save = work / f"save-{run % 4}"  # a few stores, each carried from run to run
        log = work / f"run-{run}.log"
        if rng.random() < 0.3:
            code, level, fps = autoplay(program, save, rng, log)
            counts["autoplays"] += 1
            what = f"autoplay level {level} at {fps} fps"
            if code != 0:
                counts["autoplays not finished"] += 1
        else:
            code, steps, taps = session(program, save, rng, args.steps, log)
            counts["sessions"] += 1
            counts["commands"] += steps
            counts["taps"] += taps
            what = "random session"
        text = log.read_text(errors="replace")
        for line in text.splitlines():
            if REPORT.search(line) and not any(e in line for e in EXPECTED_FAULTS):
                failures.append(f"run {run} ({what}): {line}")
        if code not in (0, 1):
            failures.append(f"run {run} ({what}) exited {code}")
        shown = subprocess.run([str(program), "store", "--save", str(save)], capture_output=True, text=True)
        if shown.returncode != 0:
            failures.append(f"run {run} ({what}): the store does not load: {shown.stderr.strip()}")
        if failures:
            print(f"logs in {work}", file=sys.stderr)
        else:
            log.unlink()
    print(f"soak: {args.minutes:g} min (seed {seed}): {counts['sessions']} random sessions ({counts['commands']} "
          f"commands, {counts['taps']} taps on shown buttons), {counts['autoplays']} "
          f"autoplays ({counts['autoplays not finished']} not finished), {len(failures)} failures")
    for f in failures:
        print("  " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
