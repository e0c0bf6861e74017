#!/usr/bin/env python3
"""The store's crash promise, against the real program: a play script saves generation after
generation (`key ...` then `app background`, which flushes), and the program is killed with
SIGKILL at a random moment, again and again. After every kill `roadhaul store` must read the file
(exit 0) and find exactly one whole generation; no copy may ever be moved aside as unreadable.

    python3 scripts/store_crash.py                      1,000 kills with build/dev/roadhaul
    python3 scripts/store_crash.py --kills 24 --program build/asan/roadhaul
"""
import argparse
import json
import os
import pathlib
import random
import signal
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAYLOAD = 4096


def write_script(path, generations):
    lines = []
    for g in range(1, generations + 1):
        tag = "A" if g % 2 == 0 else "B"
        other = "B" if tag == "A" else "A"
        lines += [f"key payload string {tag * PAYLOAD}", f"key tag string {tag}",
                  f"key only_{tag} int {g}", f"key only_{other} string gone",
                  f"key half float {g * 0.5}", f"key generation int {g}",
                  "app background", "app foreground"]
    path.write_text("\n".join(lines) + "\n")


def entries(program, save):
    out = subprocess.run([str(program), "store", "--save", str(save)], capture_output=True, text=True)
    if out.returncode != 0:
        return None, out.stderr.strip()
    doc = json.loads(out.stdout)
    return {e["key"]: next(v for k, v in e.items() if k != "key") for e in doc["entries"]}, ""


def check(store):
    """'' when the store holds one whole generation (or none yet), else what is wrong."""
    if not store:
        return ""
    g = store.get("generation")
    if g is None:
        return "no generation key"
    # The keys of generation g are written before its number, so the flushed file holds g's
    # values or, when the kill fell between two flushes, nothing newer than g + 1's partial keys,
    # which were never flushed: every flushed file is whole.
    tag = "A" if g % 2 == 0 else "B"
    if store.get("tag") != tag or store.get("payload") != tag * PAYLOAD:
        return f"generation {g} with tag {store.get('tag')!r}"
    if store.get(f"only_{tag}") != g or store.get("half") != g * 0.5:
        return f"generation {g} with mixed values"
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--program", default=str(ROOT / "build/dev/roadhaul"))
    parser.add_argument("--longest", type=float, default=1.0, help="latest kill after the start, in seconds")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    program = pathlib.Path(args.program).resolve()
    work = pathlib.Path(tempfile.mkdtemp(prefix="roadhaul-crash-"))
    save = work / "save"
    script = work / "saves.rhs"
    write_script(script, 2000)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")  # a killed process reports nothing anyway
    seen, empty, finished, broken = set(), 0, 0, []
    start = time.monotonic()
    for kill in range(args.kills):
        proc = subprocess.Popen([str(program), "run", str(script), "--save", str(save), "--scenes", str(ROOT / "scenes")],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        time.sleep(rng.uniform(0, args.longest))
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
        else:
            finished += 1
        proc.wait()
        store, why = entries(program, save)
        problem = why if store is None else check(store)
        asides = [p.name for p in save.glob("store.json.unreadable-*")] if save.exists() else []
        if asides:
            problem = f"moved aside: {asides}"
        if problem:
            broken.append((kill, problem))
            print(f"kill {kill}: {problem}", file=sys.stderr)
            break
        if store:
            seen.add(store["generation"])
        else:
            empty += 1
    took = time.monotonic() - start
    print(f"{args.kills if not broken else broken[0][0] + 1} kills in {took:.0f} s (seed {seed}, {program.name}): "
          f"{len(broken)} broken stores, {empty} before the first save, {finished} runs ended before the kill, "
          f"generations on disk {min(seen) if seen else 0} to {max(seen) if seen else 0} ({len(seen)} different)")
    if not broken:
        subprocess.run(["rm", "-rf", str(work)])
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
