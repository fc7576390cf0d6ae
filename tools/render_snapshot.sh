#!/bin/bash
# Writes everything the renderer makes of every polygon file the project
# holds, for both programs, into OUTDIR: the tables (-t), the picture, stdout,
# stderr and the exit code of each run, and the file check (-c). Two
# snapshots taken before and after a change that must not change what the
# programs do compare with diff -r (no difference when nothing changed):
#   tools/render_snapshot.sh /tmp/main/tools/demo_render /tmp/before
#   tools/render_snapshot.sh build/tools/demo_render /tmp/after
#   diff -rq /tmp/before /tmp/after
# The files: examples/, tests/fixtures/ and the fuzz seeds in fuzz/corpus/
# (a road seed's "keys:" line is its key script), each given to both
# programs. The key scripts: none, each mode key with -s, all eight mode keys
# then x, and a road seed's own keys with and without -s.
#   tools/render_snapshot.sh DEMO_RENDER OUTDIR [JOBS]   (JOBS: 3 by default)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RENDER=$(realpath "$1")
OUT=$(mkdir -p "$2" && cd "$2" && pwd)
JOBS=${3:-3}
[ -x "$RENDER" ] || { echo "render_snapshot.sh: no renderer at $1" >&2; exit 2; }

# One run: NAME PROGRAM TAG INPUTDIR KEYS (KEYS: "-" for none) SNAP (-s or -).
run_one() {
  local name=$1 prog=$2 tag=$3 input=$4 keys=$5 snap=$6
  local stem="$OUT/$name.$prog.$tag" work args
  work=$(mktemp -d)
  cp "$input/polygon" "$work/DataPellorin-AR.txt"
  cp "$input/polygon" "$work/DataPellorin-CR.txt"
  if [ "$tag" = check ]; then
    args=(-p "$prog" -c "$work")
  else
    args=(-p "$prog")
    [ "$keys" = - ] || args+=(-k "$keys")
    [ "$snap" = - ] || args+=(-s)
    args+=(-t "$stem.tables" "$work" "$stem.png")
  fi
  local rc=0
  (cd "$work" && timeout 300 "$RENDER" "${args[@]}" >"$stem.stdout" 2>"$stem.stderr") || rc=$?
  echo "$rc" >"$stem.rc"
  # The scratch directory's name may stand in a message.
  sed -i "s|$work|WORKDIR|g" "$stem.stdout" "$stem.stderr"
  rm -rf "$work"
}
export -f run_one
export RENDER OUT

# The renderer's escapes for every byte of a key script.
escaped_keys() {
  local b
  for b in $(od -An -tu1 -v); do printf '\\%d;' "$b"; done
}

inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT
jobs_file="$inputs/jobs"
: >"$jobs_file"
add_input() {  # NAME FILE SEEDKEYS(yes/no)
  local name=$1 file=$2 seed=$3 dir="$inputs/$1" keys=-
  mkdir -p "$dir"
  if [ "$seed" = yes ] && [ "$(head -c 5 "$file" | tr -d '\0')" = "keys:" ]; then
    keys=$(head -n 1 "$file" | tail -c +6 | tr -d '\n' | escaped_keys)
    [ -n "$keys" ] || keys=-
    tail -n +2 "$file" >"$dir/polygon"
  else
    cp "$file" "$dir/polygon"
  fi
  local prog mode
  for prog in ar cr; do
    echo "$name $prog none $dir - -" >>"$jobs_file"
    for mode in b p m c; do
      echo "$name $prog $mode $dir $mode -s" >>"$jobs_file"
    done
    echo "$name $prog all $dir bpmcMPBCx -" >>"$jobs_file"
    if [ "$keys" != - ]; then
      echo "$name $prog seed $dir $keys -" >>"$jobs_file"
      echo "$name $prog seeds $dir $keys -s" >>"$jobs_file"
    fi
    echo "$name $prog check $dir - -" >>"$jobs_file"
  done
}
count=0
while IFS= read -r -d '' f; do
  rel=${f#"$ROOT"/}
  add_input "${rel//\//_}" "$f" no
  count=$((count + 1))
done < <(find "$ROOT/examples" "$ROOT/tests/fixtures" -type f -print0 | sort -z)
for sub in polygon_file road_ar road_cr; do
  seed=yes
  [ "$sub" = polygon_file ] && seed=no
  while IFS= read -r -d '' f; do
    add_input "corpus_${sub}_$(basename "$f")" "$f" "$seed"
    count=$((count + 1))
  done < <(find "$ROOT/fuzz/corpus/$sub" -type f -print0 | sort -z)
done

# One line a run; read -r keeps the backslashes of the key scripts.
xargs -d '\n' -n 1 -P "$JOBS" bash -c 'read -r a b c d e f <<<"$1" && run_one "$a" "$b" "$c" "$d" "$e" "$f"' run_one \
  <"$jobs_file"
echo "$count polygon files, $(wc -l <"$jobs_file") runs, $(find "$OUT" -type f | wc -l) files in $OUT"
