#!/usr/bin/env bash
# The whole test suite: the sanitizer build (ASan + UBSan) with every test, the threaded tests
# under ThreadSanitizer, the scene check, a short run of each fuzz target, and a smoke run of the
# benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_threads  # only the threaded tests run there
ctest --test-dir build/tsan -L threads --output-on-failure -j "$jobs" --no-tests=ignore

build/asan/roadhaul check scenes

# A short run of every fuzz target (scene loader, store, script parser, field paths, whole
# scripts), where clang is there to build them: 8 s a target.
if command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh 8
fi

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
done
echo "benchmarks: smoke run done"
