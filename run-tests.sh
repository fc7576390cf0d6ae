#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs all tests (headless ones and the
# real-window ones under Xvfb). Prints the build's progress in one line,
# one line per test with its verdict and time, the output of every failed
# test in full, and a summary. Exit code 0 when everything was built and
# every test passed, 1 otherwise. The full logs stay in build-tests/.
#   ./run-tests.sh [CTEST_OPTION...]   e.g. -R x11_ for the real-window tests alone
set -uo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
start=$SECONDS
"$root/scripts/install-packages.sh" || exit 1
build="$root/build-tests"
mkdir -p "$build"
# Parallel jobs: CMake's and CTest's own variables, else one per core.
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
test_jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMO_SANITIZE=ON >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    echo "run-tests.sh: configuring build-tests/ failed (the lines above say why)" >&2
    exit 1
fi

# Build: the percentage done, on one line; on a failure the compiler's
# words (everything but the progress lines).
printf 'building build-tests/ (sanitizers):'
cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 &
builder=$!
shown=-1
while kill -0 "$builder" 2>/dev/null; do
    # Only once something is compiled: a build with nothing to do says so at the end.
    done_pct=""
    grep -q '^\[ *[0-9]*%\] Building' "$build/build.log" &&
        done_pct=$(grep -o '^\[ *[0-9]*%\]' "$build/build.log" | tail -n 1 | tr -dc 0-9)
    if [ -n "$done_pct" ] && [ $((done_pct / 10)) -gt "$shown" ]; then
        shown=$((done_pct / 10))
        printf ' %d%%' $((shown * 10))
    fi
    sleep 1
done
wait "$builder"
built=$?
compiled=$(grep -c '^\[ *[0-9]*%\] Building' "$build/build.log")
if [ $built -ne 0 ]; then
    echo " failed"
    grep -v '^\[ *[0-9]*%\] \|^gmake\|^make' "$build/build.log" >&2
    echo "run-tests.sh: the build failed (the lines above say why; all of it: build-tests/build.log)" >&2
    exit 1
fi
if [ "$compiled" -eq 0 ]; then
    echo " up to date ($((SECONDS - start)) s)"
else
    echo " done, $compiled files compiled ($((SECONDS - start)) s)"
fi

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
tests_start=$SECONDS
# One line per test as it ends ("name ... ok (1.2 s)"); the output of a
# failed test, which ctest prints after its line, is kept for the end.
ctest --test-dir "$build" --output-on-failure -j"$test_jobs" --timeout 300 "$@" 2>&1 | tee "$build/tests.log" |
    awk -v failures="$build/failures.log" '
        function flush() {
            sub(/\n+$/, "\n", text)
            if (capturing) printf "%s\n", text >> failures
            capturing = 0
            text = ""
        }
        BEGIN { printf "" > failures }
        match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) {
            flush()
            rest = substr($0, RLENGTH + 1)
            if (!match(rest, / +[0-9.]+ sec$/)) next
            secs = substr(rest, RSTART, RLENGTH)
            gsub(/[^0-9.]/, "", secs)
            rest = substr(rest, 1, RSTART - 1)
            # "NAME ......   Passed" or "NAME ....***Failed" (***Timeout, ***Exception: ...)
            match(rest, / *\.*(\*\*\*| +)[^.]*$/)
            verdict = substr(rest, RSTART)
            name = substr(rest, 1, RSTART - 1)
            sub(/ +\.*$/, "", name)
            sub(/  # GetParam\(\) = .*/, "", name)
            sub(/^[ .*]+/, "", verdict)
            if (verdict == "Passed") {
                printf "%s ... ok (%.1f s)\n", name, secs
                passed++
            } else {
                printf "%s ... FAILED%s (%.1f s)\n", name, verdict == "Failed" ? "" : ": " verdict, secs
                failed++
                capturing = 1
                text = "==== " name ": " verdict "\n"
            }
            fflush()
            next
        }
        /^ *Start +[0-9]+: / { flush(); next }
        /^[0-9]+% tests passed/ { flush(); next }
        capturing { text = text $0 "\n" }
        END {
            flush()
            printf "%d %d\n", passed, failed > (failures ".counts")
        }'
ctest_status=${PIPESTATUS[0]}
read -r passed failed <"$build/failures.log.counts"
rm -f "$build/failures.log.counts"
if [ -s "$build/failures.log" ]; then
    echo
    echo "Output of the failed tests:"
    cat "$build/failures.log"
fi
echo
summary="$passed passed, $failed failed; tests $((SECONDS - tests_start)) s, in all $((SECONDS - start)) s"
if [ "$ctest_status" -ne 0 ] || [ "$failed" -ne 0 ] || [ "$passed" -eq 0 ]; then
    echo "FAILED: $summary (ctest's own log: build-tests/tests.log)"
    exit 1
fi
echo "all tests passed: $summary"
