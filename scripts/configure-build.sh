#!/usr/bin/env bash
# Configures the release build of the programs and tools (no tests) in the
# given directory, with Ninja when it is there (a build with nothing to do
# then takes a fraction of a second). Quiet; on a failure cmake's output is
# shown, not when it was interrupted (Ctrl+C or Ctrl+\: status 130).
#   scripts/configure-build.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: scripts/configure-build.sh BUILD_DIR}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
interrupted=0
trap 'interrupted=1' INT QUIT
if ! cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DDEMO_TESTS=OFF >"$log" 2>&1; then
    [ "$interrupted" -eq 0 ] || exit 130
    cat "$log" >&2
    echo "configuring the build in $build failed (the lines above say why)" >&2
    exit 1
fi
