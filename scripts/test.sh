#!/usr/bin/env bash
# The whole test suite: the sanitizer build (ASan + UBSan) with every test, the threaded tests
# under ThreadSanitizer, the scene check, a short fuzz run, and a smoke run of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --test-dir build/tsan -L threads --output-on-failure -j "$jobs" --no-tests=ignore

build/asan/roadhaul check scenes

# A short run of the scene loader's fuzzer, where clang is there to build it.
if command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DROADHAUL_SANITIZE=ON -DROADHAUL_FUZZ=ON -DROADHAUL_TESTS=OFF >/dev/null
  cmake --build build/fuzz --target fuzz_scene_file -j "$jobs"
  corpus=$(mktemp -d)
  build/fuzz/fuzz/fuzz_scene_file -max_total_time=20 -max_len=4096 -print_final_stats=1 \
    "$corpus" scenes tests/harness/fixtures/scenes 2>&1 | tail -n 3
  rm -rf "$corpus"
fi

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
done
echo "benchmarks: smoke run done"
