# What the window benchmarks share, on top of the real-window tests' lib.sh.
# Source it from bash after setting BUILD (the build directory).
#   bench_built VAR PATH TARGET   VAR becomes the absolute path of the program
#                                 $BUILD/PATH, or the benchmark stops and
#                                 names the TARGET to build
. "$(dirname "${BASH_SOURCE[0]}")/../tests/x11/lib.sh"

bench_built() {
    local path
    path=$(realpath "$BUILD/$2" 2>/dev/null)
    [ -n "$path" ] && [ -x "$path" ] || x11_fail "no $BUILD/$2: build the target $3 first"
    printf -v "$1" '%s' "$path"
}
