#!/usr/bin/env bash
# A build for a store: configured without the tests (and so without their tools), the test harness
# and the ad simulators, into a folder of its own. It links, runs headless, says in one line per
# network that none is installed, refuses the flags that need what it left out, and holds none of
# their code.
#   store_build_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=${1:?usage: store_build_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: store_build_test.sh SOURCE_DIR BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DILLUSIONS_HARNESS=OFF -DILLUSIONS_AD_SIMULATORS=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure"; }
grep -q "GTest\|benchmark" "$build/CMakeCache.txt" && grep -q "^GTest_DIR:" "$build/CMakeCache.txt" &&
  fail "configured with the test tools"
cmake --build "$build" -j4 >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "build"; }
program=$build/illusions

symbols=$(nm -C "$program" 2>/dev/null)
for code in rt::ProgramHarness rt::ScriptRunner rt::SoakDriver rt::adsim::; do
  grep -qF "$code" <<<"$symbols" && fail "the program holds $code"
done

"$program" --headless --frames 30 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "a headless run"; }
for network in primary secondary; do
  [ "$(grep -c "no $network ad network is installed" "$work/run.log")" = 1 ] ||
    { cat "$work/run.log"; fail "not one line for the missing $network network"; }
done

expect_refused() {
  local line=$1
  shift
  "$program" --data-dir "$work/data" "$@" >"$work/refused.log" 2>&1
  local code=$?
  [ "$code" = 2 ] || { cat "$work/refused.log"; fail "$* exited $code, not 2"; }
  grep -qF "illusions: $line" "$work/refused.log" || { cat "$work/refused.log"; fail "$*: no line \"$line\""; }
}
expect_refused "--script: this build has no test harness" --headless --script "$work/none.txt"
expect_refused "--soak: this build has no test harness" --soak 1
expect_refused "--ads: this build has no simulated ad networks" --headless --frames 1 --ads offline
expect_refused "a headless run of this build needs --seconds or --frames" --headless
echo "store_build_test: linked without the harness and the simulators, ran, refused what it lacks"
