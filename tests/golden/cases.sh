# The pictures kept as golden images: for each bundled example of both
# programs ("PROGRAM EXAMPLE-DIR NAME", the directory under examples/ that
# holds the program's polygon file) every display mode, as the renderer
# draws it after the mode key (-k KEY -s). Sourced by tests/golden/golden_test.sh
# and tools/record_golden.sh; a picture is tests/golden/NAME-MODE.png.
GOLDEN_EXAMPLES=(
  "ar . ar-comb"
  "ar square ar-square"
  "ar tooth ar-tooth"
  "cr . cr-notches"
  "cr square cr-square"
  "cr tooth cr-notch"
)
GOLDEN_MODES=(border:b pin:p mosaic:m circuit:c)
