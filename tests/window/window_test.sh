#!/usr/bin/env bash
# The program in a real window: under a virtual X server (Xvfb) of a laptop's 1366 x 768 it opens a
# window that fits the screen at the app's 9:16, with the app's icon and the desktop entry's window
# class, draws something that is not blank, quits when Escape (the Back key) is pressed, and says in
# one line of its own how audio went (on a machine without a sound card: no "ALSA lib" noise from the
# sound libraries). The next start opens the window at the size the last one had; --window sets it.
# Usage: window_test.sh PATH/TO/illusions. Exit 77 (skipped) when the X tools are not installed.
set -uo pipefail

bin=${1:?usage: window_test.sh PATH/TO/illusions}
for tool in Xvfb xdotool xprop import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup installs xvfb, xauth, xdotool, x11-utils and imagemagick)"
    exit 77
  fi
done

fail() {
  echo "FAIL: $*"
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log"
  [ -f "$work/app.err" ] && sed 's/^/  app stderr: /' "$work/app.err"
  exit 1
}

work=$(mktemp -d)
app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number no other X server uses, and the server on it.
for n in $(seq 91 160); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    ready=""
    for _ in $(seq 50); do
      if xdotool getdisplaygeometry >/dev/null 2>&1; then ready=1; break; fi
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$ready" ] && break
    kill "$xvfb" 2>/dev/null
    xvfb=""
  fi
done
[ -n "$xvfb" ] || { cat "$work/xvfb.log"; fail "no virtual X server could be started"; }
unset WAYLAND_DISPLAY

# A real window loads the desktop's libraries (D-Bus, the GL driver), which keep allocations to the
# end of the process; in a sanitizer build their leak report would fail the run, so leak checking
# is off here (the headless tests keep it).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --data-dir "$work/data" >"$work/app.log" 2>"$work/app.err" &
app=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Illusions$' 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window named Illusions appeared within 10 s"
# size WINDOW: "WIDTHxHEIGHT" of the window's drawable area.
size() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: *//p'; }
geometry=$(size "$window")
w=${geometry%x*} h=${geometry#*x}
echo "window: $geometry on a 1366x768 screen"
[ "$h" -le 768 ] && [ "$w" -le 1366 ] || fail "the window ($geometry) does not fit the 1366x768 screen"
[ "$h" -ge 600 ] || fail "the window ($geometry) is much smaller than the screen allows"
awk -v w="$w" -v h="$h" 'BEGIN { r = w / h; exit !(r > 0.55 && r < 0.575) }' || fail "the window ($geometry) is not 9:16"
class=$(xprop -id "$window" WM_CLASS)
entry=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../desktop/app.illusions.Illusions.desktop")
[ -n "$entry" ] || fail "the desktop entry names no StartupWMClass"
echo "$class" | grep -q "\"$entry\"" || fail "window class $class does not match the desktop entry's $entry"
# The icon is set just after the window appears: look again for up to 5 s.
for _ in $(seq 20); do
  xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)' && break
  sleep 0.25
done
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no icon"
# Let it draw: a first frame comes within a second here, later on a slow machine or a sanitizer
# build, so look again for up to 10 s.
for _ in $(seq 20); do
  sleep 0.5
  import -window "$window" "$work/shot.png" || fail "cannot take a screenshot of the window"
  colours=$(identify -format '%k' "$work/shot.png")
  [ "$colours" -gt 20 ] && break
done
deviation=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
echo "window screenshot: $(identify -format '%wx%h' "$work/shot.png"), $colours colours, deviation $deviation"
[ "$colours" -gt 20 ] || fail "the window looks blank ($colours colours)"
awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || fail "the window looks blank (deviation $deviation)"

xdotool windowfocus --sync "$window" 2>/dev/null || true
# The app runs until it is told to quit: still running here, it must end because of the Escape.
kill -0 "$app" 2>/dev/null || fail "the app ended before Escape was pressed"
xdotool key --window "$window" Escape
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
  fail "still running 10 s after Escape"
fi
wait "$app"
rc=$?
app=""
[ "$rc" -eq 0 ] || fail "exit code $rc after Escape"
grep -q '^\[error\]' "$work/app.err" && fail "error lines in the log"
grep -q 'ALSA lib' "$work/app.err" && fail "the sound libraries' own messages reached stderr"
audio_lines=$(grep -ci 'audio' "$work/app.err")
# One line when there is no audio device, none when sound works.
[ "$audio_lines" -le 1 ] || fail "$audio_lines audio lines on stderr, expected at most one"

# start WINDOW-ARGS...: starts the app in the background and sets $window to its window.
start() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --data-dir "$work/data" "$@" >"$work/app.log" 2>"$work/app.err" &
  app=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Illusions$' 2>/dev/null | head -1)
  [ -n "$window" ] || fail "no window named Illusions appeared within 10 s"
}
quit() {
  xdotool key --window "$window" Escape
  wait "$app"
  app=""
}
# The size the last run left (the user resized it), then the size --window asks for.
start
xdotool windowsize --sync "$window" 450 800 2>/dev/null || xdotool windowsize "$window" 450 800
sleep 0.5
quit
start
[ "$(size "$window")" = 450x800 ] || fail "the window opened at $(size "$window"), not at the 450x800 it was left at"
quit
start --window 400x700
[ "$(size "$window")" = 400x700 ] || fail "--window 400x700 opened a $(size "$window") window"
quit
echo "PASS: window opened fitting the screen, with its icon and class, drew, quit on Escape, and kept its size"
