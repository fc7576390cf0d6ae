#!/usr/bin/env bash
# ThreadSanitizer over the window variant: builds the kit's window variant,
# its probe and both programs with -fsanitize=thread in build-tsan/ (no
# other sanitizer), then runs the window tests and, for each program, one
# real-window run with keys typed and one with the close box pressed during
# a delay, all under their own Xvfb. Fails on any report.
#
#   scripts/ci-tsan.sh
#
# SDL (with the X11 and ALSA libraries it loads), FreeType and fontconfig
# are not instrumented; scripts/tsan.supp is where reports whose frames lie
# in them, and only those, would be suppressed (it names the libraries; no
# run gives such a report today). TSAN_JOBS sets the build's parallelism.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-tsan"
x11="$root/tests/x11"

"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMO_SANITIZE=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
targets=(kit_window_probe x11_close_window x11_count_boxes x11_capture DemoTavrin-AR DemoTavrin-CR)
programs=("anticlockwise/DemoTavrin-AR DataPellorin-AR.txt examples/square/DataPellorin-AR.txt"
  "clockwise/DemoTavrin-CR DataPellorin-CR.txt examples/DataPellorin-CR.txt")
cmake --build "$build" -j"${TSAN_JOBS:-4}" --target "${targets[@]}" >"$build/build.log" 2>&1 ||
  { tail -n 40 "$build/build.log" >&2; echo "FAIL: the ThreadSanitizer build failed" >&2; exit 1; }

reports="$build/reports"
rm -rf "$reports"
mkdir -p "$reports"
# Each process that finds something writes reports/tsan.PID; none may appear.
# A process ends without the sanitizer's customary second of waiting first
# (the exit-time tests time it).
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp log_path=$reports/tsan second_deadlock_stack=1 atexit_sleep_ms=50 ${TSAN_OPTIONS:-}"
# The kernel's address-space randomisation can collide with the sanitizer's
# fixed memory layout; runs go without it where the kernel allows.
run=()
setarch "$(uname -m)" -R true 2>/dev/null && run=(setarch "$(uname -m)" -R)

probe="$build/tests/x11/kit_window_probe"
close="$build/tests/x11/x11_close_window"
failed=0
check() {  # WHAT COMMAND...
  local what=$1
  shift
  echo "== $what"
  if ! "${run[@]}" "$@"; then
    echo "FAIL: $what" >&2
    failed=1
  fi
}
check "window keys" bash "$x11/window_keys_test.sh" "$probe" "$close"
check "scaled window" bash "$x11/window_scaled_test.sh" "$probe" "$close" "$build/tests/x11/x11_count_boxes"
check "no display" bash "$x11/window_nodisplay_test.sh" "$probe"
check "presenting (shared memory)" bash "$x11/window_present_test.sh" "$probe"
check "presenting (no shared memory)" bash "$x11/window_present_test.sh" "$probe" noshm
X11_CAPTURE="$build/tests/x11/x11_capture" check "colours (shared memory)" bash "$x11/window_colours_test.sh" "$probe"
X11_CAPTURE="$build/tests/x11/x11_capture" check "colours (no shared memory)" \
  bash "$x11/window_colours_test.sh" "$probe" noshm
check "sound" bash "$x11/sound_disk_test.sh" "$probe"
check "sound at exit" bash "$x11/sound_exit_test.sh" "$probe" "$close"
check "sound streamed" bash "$x11/sound_stream_test.sh" "$probe"
for p in "${programs[@]}"; do
  read -r exe name polygon <<<"$p"
  X11_CLOSE_HELPER="$close" check "$(basename "$exe"): keys and close box" \
    bash "$x11/program_keys_close.sh" "$build/$exe" "$name" "$root/$polygon"
done

if compgen -G "$reports/tsan.*" >/dev/null; then
  echo "FAIL: ThreadSanitizer reports:" >&2
  cat "$reports"/tsan.* >&2
  failed=1
fi
[ $failed -eq 0 ] && echo "ThreadSanitizer: no reports"
exit $failed
