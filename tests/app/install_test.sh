#!/usr/bin/env bash
# An install into a prefix, moved elsewhere, runs unchanged: the program finds its assets beside
# itself, draws headless and writes a screenshot; the desktop entry and the AppStream description
# validate; the icon is there at every size, the manual page, the README and the licence too;
# --version says the project's version; no build path is compiled into the program.
#   install_test.sh BUILD_DIR [plain|sanitized] [VERSION]
set -uo pipefail
build=${1:?usage: install_test.sh BUILD_DIR [plain|sanitized] [VERSION]}
kind=${2:-plain}
version=${3:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
mv "$work/first" "$work/moved"
prefix=$work/moved
id=app.illusions.Illusions
for f in bin/illusions share/illusions/scenes/main.json share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/man/man6/illusions.6 share/doc/illusions/README.md \
         share/doc/illusions/LICENSE; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -e "$prefix/share/illusions/scenes/demo.json" ] && fail "the demo scene is installed"
for n in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png
  size=$(identify -format '%wx%h' "$icon" 2>/dev/null)
  [ "$size" = "${n}x${n}" ] || fail "icon ${n}x${n} is ${size:-missing}"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the AppStream description does not validate"; }
fi
man_warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/illusions.6" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"
if [ -n "$version" ]; then
  said=$("$prefix/bin/illusions" --version)
  [ "$said" = "illusions $version" ] || fail "--version says \"$said\", not \"illusions $version\""
  grep -q "illusions $version" "$prefix/share/man/man6/illusions.6" || fail "the manual page is not of $version"
  grep -q "release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream description has no release $version"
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
