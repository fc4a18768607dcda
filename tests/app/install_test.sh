#!/usr/bin/env bash
# An install into a prefix, moved elsewhere, runs unchanged: the program finds its assets beside
# itself, draws headless and writes a screenshot; the desktop entry validates; no build path is
# compiled into the program.
#   install_test.sh BUILD_DIR [plain|sanitized]
set -uo pipefail
build=${1:?usage: install_test.sh BUILD_DIR [plain|sanitized]}
kind=${2:-plain}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
mv "$work/first" "$work/moved"
prefix=$work/moved
id=app.illusions.Illusions
for f in bin/illusions share/illusions/scenes/main.json share/applications/$id.desktop \
         share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -e "$prefix/share/illusions/scenes/demo.json" ] && fail "the demo scene is installed"
size=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/$id.png" 2>/dev/null)
[ "$size" = 256x256 ] || fail "icon is ${size:-unreadable}, not 256x256"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry does not validate"
fi

# Neither the source nor the build folder is named in the program's data (sanitizer builds name
# their sources in their reports, so they are left out of this check).
if [ "$kind" = plain ]; then
  strip -o "$work/stripped" "$prefix/bin/illusions"
  for dir in "$source_dir" "$(cd "$build" && pwd)"; do
    grep -qaF "$dir" "$work/stripped" && fail "the program holds the path $dir"
  done
fi

# Run from elsewhere, with the source tree out of reach of the working folder.
cd "$work"
"$prefix/bin/illusions" --headless --frames 40 --data-dir "$work/data" --screenshot "$work/shot.png" \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the moved program did not run"; }
[ -s "$work/shot.png" ] || fail "no screenshot"
colours=$(identify -format '%k' "$work/shot.png")
[ "$colours" -gt 16 ] || fail "the screenshot is nearly blank ($colours colours)"
"$prefix/bin/illusions" --headless --frames 2 --data-dir "$work/data" --scene demo >"$work/demo.log" 2>&1
[ $? -eq 2 ] || fail "--scene demo should be an unknown scene (exit 2) in an installed tree"
echo "install_test: installed, moved, ran and drew ($colours colours)"
