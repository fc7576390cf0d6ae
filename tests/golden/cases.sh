# The pictures kept as golden images. Sourced by tests/golden/golden_test.sh
# and tools/record_golden.sh; a picture is tests/golden/NAME.png.
#
# GOLDEN_EXAMPLES: "PROGRAM DIR NAME", DIR (from the project root) holding
# the program's polygon file; every display mode of each, as the renderer
# draws it after the mode key (-k KEY -s), is NAME-MODE.png.
GOLDEN_EXAMPLES=(
  "ar examples ar-comb"
  "ar examples/square ar-square"
  "ar examples/tooth ar-tooth"
  "cr examples cr-notches"
  "cr examples/square cr-square"
  "cr examples/tooth cr-notch"
  "ar tests/fixtures/rejected-edge ar-rejected-edge"
  "cr tests/fixtures/rejected-edge cr-rejected-edge"
)
GOLDEN_MODES=(border:b pin:p mosaic:m circuit:c)
# GOLDEN_FINAL: "PROGRAM DIR NAME" for runs that end without reading a key
# (the empty-input road): the picture the run leaves, NAME.png.
GOLDEN_FINAL=(
  "ar tests/fixtures/empty-input ar-empty-input"
  "cr tests/fixtures/empty-input cr-empty-input"
)

# Every picture, one line each: "NAME PROGRAM DIR KEY", KEY "-" for none.
golden_cases() {
  local example mode prog dir name
  for example in "${GOLDEN_EXAMPLES[@]}"; do
    read -r prog dir name <<<"$example"
    for mode in "${GOLDEN_MODES[@]}"; do
      echo "$name-${mode%%:*} $prog $dir ${mode##*:}"
    done
  done
  for example in "${GOLDEN_FINAL[@]}"; do
    read -r prog dir name <<<"$example"
    echo "$name $prog $dir -"
  done
}

# The renderer's arguments for one picture: golden_render DEMO_RENDER PROGRAM DIR KEY OUTPUT.png
# (DIR from the project root, in $GOLDEN_ROOT).
golden_render() {
  local render=$1 prog=$2 dir=$3 key=$4 out=$5
  if [ "$key" = - ]; then
    "$render" -p "$prog" "$GOLDEN_ROOT/$dir" "$out"
  else
    "$render" -p "$prog" -k "$key" -s "$GOLDEN_ROOT/$dir" "$out"
  fi
}
