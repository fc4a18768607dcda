#!/usr/bin/env bash
# Runs the built-in tour headless and puts its screenshots of the illusions on one contact sheet,
# docs/screenshots/illusions.png (the README shows it), with the choose and play screenshots beside
# the other screens' in docs/screenshots/. Needs ImageMagick.
#   tools/make_contact_sheet.sh [ILLUSIONS_BINARY]     (default: build/release/illusions)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/release/illusions}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
(cd "$shots" && "$binary" --headless --data-dir "$shots/data" --script "$root/assets/tours/main.txt")
cp "$shots/choose.png" "$shots/play.png" "$root/docs/screenshots/"
montage "$shots"/illusion-*.png -tile 6x -geometry 216x384+6+6 -background '#140F2D' -depth 8 \
  "$root/docs/screenshots/illusions.png"
echo "wrote docs/screenshots/illusions.png"
