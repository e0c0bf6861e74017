#!/usr/bin/env bash
# The libFuzzer targets (ASan + UBSan, clang): the scene loader, the store reader, the play-script
# parser, field paths on a loaded mission, and whole scripts run in a session.
#   bash scripts/fuzz.sh            a short run of each (what CI does: 10 s a target)
#   bash scripts/fuzz.sh 600        ten minutes a target
#   bash scripts/fuzz.sh 600 store  one target
# Corpora grow in build/fuzz/corpus/<target>, seeded from scenes/, tests/scripts and fuzz/seeds;
# a crash leaves its input in build/fuzz/ (crash-*, timeout-*, leak-*), which replays with
#   ROADHAUL_FUZZ_SCENES=scenes build/fuzz/fuzz/fuzz_<target> build/fuzz/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
only=${2:-}
jobs=$(nproc)
root=$PWD
build=$root/build/fuzz

# The build is the larger part of a short run: -O0 without debug info (a report still names the
# functions), and each library as one unity file.
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="-O0" -DCMAKE_UNITY_BUILD=ON -DROADHAUL_SANITIZE=ON -DROADHAUL_FUZZ=ON -DROADHAUL_TESTS=OFF >/dev/null
targets=(scene_file store script_parse field_path session_script)
[ -n "$only" ] && targets=("$only")
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

# Seeds: the shipped scenes and fixtures, stored games, the QA scripts, the same scripts with
# their waits cut to a second (the session target allows two), and the paths they read and write.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/session_script" "$seeds/field_path"
for f in tests/scripts/*.rhs; do
  sed -E 's/^([[:space:]]*(wait|walk|drive))[[:space:]]+[0-9.e+]+/\1 1/' "$f" > "$seeds/session_script/$(basename "$f")"
done
python3 - "$seeds/field_path" tests/scripts/*.rhs <<'PY'
import pathlib, shlex, sys
out = pathlib.Path(sys.argv[1])
for n, name in enumerate(sys.argv[2:]):
    lines = []
    for raw in pathlib.Path(name).read_text().splitlines():
        try:
            w = shlex.split(raw, comments=True)
        except ValueError:
            continue
        if len(w) >= 3 and w[0] == "set":
            lines.append(w[1] + "\t" + " ".join(w[2:]))
        elif len(w) >= 3 and w[0] == "expect" and w[1] in ("value", "active", "inactive", "text", "played"):
            lines.append(w[2])
    if lines:
        (out / f"paths-{n}").write_bytes(bytes([n % 5]) + "\n".join(lines).encode())
PY
seeds_of() {
  case $1 in
    scene_file) echo "$root/scenes $root/tests/harness/fixtures/scenes" ;;
    store) echo "$root/fuzz/seeds/store" ;;
    script_parse) echo "$root/tests/scripts" ;;
    *) echo "$seeds/$1" ;;
  esac
}

export ROADHAUL_FUZZ_SCENES=$root/scenes
cd "$build"
for t in "${targets[@]}"; do
  echo "fuzz_$t: ${seconds} s"
  # -close_fd_mask=3: the game's own stdout and stderr stay quiet; reports still show.
  mkdir -p "corpus/$t"
  status=0
  # A whole script runs the game for up to 2 s a line: shorter inputs keep a run near its time.
  max_len=4096
  [ "$t" = session_script ] && max_len=1024
  fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -close_fd_mask=3 \
    -print_final_stats=1 "corpus/$t" $(seeds_of "$t") > "fuzz_$t.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|Done )' "fuzz_$t.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "fuzz_$t.log"
    echo "fuzz_$t found a fault (exit $status; its input is in $build)"
    exit 1
  fi
done
