#!/usr/bin/env bash
# Writes what a build of roadhaul prints and traces for every level's autoplay, the whole game from
# a fresh install and every QA play script, into one folder, so two builds can be compared with
# `diff -r` (an engine change that must not change the game shows no difference).
#   scripts/run_outputs.sh PROGRAM OUT_DIR
# The save folders live under OUT_DIR and are written as OUT in the traces, so two runs into
# different folders compare equal.
set -u
prog=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
scenes="$here/scenes"
rm -rf "$out"
mkdir -p "$out/save"

run() {  # NAME ARGS...
  local name=$1
  shift
  local save="$out/save/$name"
  mkdir -p "$save"
  "$prog" "$@" --fresh --save "$save" --scenes "$scenes" --trace "$out/$name.trace" --trace-extra \
    >"$out/$name.out" 2>"$out/$name.err"
  echo "exit $?" >>"$out/$name.out"
  sed -i "s#$out#OUT#g" "$out/$name.trace" "$out/$name.out" "$out/$name.err"
}

for level in 0 1 2 3 4; do
  run "level$level" autoplay --start 5_GamePlay --level "$level" &
done
run game autoplay &
wait
for script in "$here"/tests/scripts/*.rhs; do
  run "script_$(basename "$script" .rhs)" run "$script" &
  while (($(jobs -r | wc -l) >= 4)); do wait -n; done
done
wait
rm -rf "$out/save"
echo "outputs of $prog in $out"
