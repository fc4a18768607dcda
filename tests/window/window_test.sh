#!/usr/bin/env bash
# The program in a real window: under a virtual X server (Xvfb) it opens, draws something that is
# not blank, quits when Escape (the Back key) is pressed, and says in one line of its own how audio
# went (on a machine without a sound card: no "ALSA lib" noise from the sound libraries).
# Usage: window_test.sh PATH/TO/illusions. Exit 77 (skipped) when the X tools are not installed.
set -uo pipefail

bin=${1:?usage: window_test.sh PATH/TO/illusions}
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup installs xvfb, xauth, xdotool and imagemagick)"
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
    Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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
echo "PASS: window opened, drew, and quit on Escape"
