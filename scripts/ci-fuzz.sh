#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a bounded time
# on a copy of its seed corpus in fuzz/corpus/. Fails on any finding (crash,
# sanitizer report, broken invariant, timeout, memory limit); the input that
# caused it is kept and its name printed.
#
#   scripts/ci-fuzz.sh                   every harness for 60 s
#   FUZZ_SECONDS=3600 scripts/ci-fuzz.sh every harness for an hour
#   FUZZ_JOBS=4 ...                      that many fuzzing processes each
#   scripts/ci-fuzz.sh fuzz_road_ar      only the harnesses named
#
# New inputs found go to build-fuzz/corpus/<harness>/ (kept between runs, so
# that a longer run goes on from there); findings to build-fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-1}"

"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DDEMO_FUZZ=ON -DDEMO_TESTS=OFF >/dev/null

all=(fuzz_polygon_file fuzz_road_ar fuzz_road_cr)
harnesses=("${all[@]}")
[ $# -gt 0 ] && harnesses=("$@")
mkdir -p "$build"
cmake --build "$build" -j"$(nproc)" --target "${harnesses[@]}" >"$build/build.log" 2>&1 ||
  { tail -n 40 "$build/build.log" >&2; echo "FAIL: the harnesses do not build" >&2; exit 1; }

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# The programs' scratch files go to memory, not to the disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

failed=0
passed=0
for h in "${harnesses[@]}"; do
  seeds="$root/fuzz/corpus/${h#fuzz_}"
  corpus="$build/corpus/${h#fuzz_}"
  findings="$build/findings/$h"
  log="$build/findings/$h.log"
  mkdir -p "$corpus" "$findings"
  # Files of the table's size (700 points and more, 8 kB and more) are
  # allowed to every harness, and the length control is off, so that long
  # inputs are mutated from the start rather than after a long warm-up. A
  # road run draws its polygon 2 pixels a step: slow runs are cut by the
  # harness's own budget and by -timeout.
  max_len=16384
  args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len="$max_len" -len_control=0
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds")
  [ "$jobs" -gt 1 ] && args=(-fork="$jobs" "${args[@]}")
  echo "== $h: ${seconds} s"
  rc=0
  (cd "$build" && "$build/fuzz/$h" "${args[@]}") >"$log" 2>&1 || rc=$?
  runs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1 || true)
  [ -n "$runs" ] || runs=$(grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' | tail -n 1 || true)
  if [ "$rc" -ne 0 ] || grep -qE 'INVARIANT BROKEN|ERROR: (Address|Undefined|libFuzzer)|runtime error:' "$log"; then
    failed=$((failed + 1))
    echo "FAIL: $h found a fault (exit code $rc); log $log" >&2
    grep -E 'INVARIANT BROKEN|ERROR:|runtime error:|SUMMARY|Test unit written' "$log" | head -n 20 >&2 || true
    echo "reproduce: $build/fuzz/$h FILE  (the file named above)" >&2
  else
    passed=$((passed + 1))
    echo "$h: ${runs:-?} executions in ${seconds} s, no finding; corpus $(ls "$corpus" | wc -l) files"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
