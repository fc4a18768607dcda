#!/usr/bin/env bash
# The app's tour under every shipped ads profile, then the advertisements' own tour; each run on a
# fresh store, side by side, with its screenshots in a folder of its own (named after the profile).
# A run fails on a failed expectation or any "illusions:" error line.
#   ads_profiles_tour.sh ILLUSIONS_BINARY PROFILE_DIR MAIN_TOUR ADS_TOUR
set -euo pipefail
binary=$1 profiles=$2 tour=$3 ads_tour=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run NAME ARGS...: one headless run in ./NAME with its own store; its stderr kept in the scratch folder.
run() {
  local name=$1 data="$scratch/$1"
  shift
  mkdir -p "$data" "$name"
  if ! (cd "$name" && "$binary" --headless --seed 7 --data-dir "$data" "$@") 2>"$data.stderr"; then
    cat "$data.stderr" >&2
    return 1
  fi
  if grep '^illusions:' "$data.stderr" >&2; then return 1; fi
}

declare -A pids
for profile in "$profiles"/*.json; do
  name=$(basename "$profile" .json)
  run "$name" --ads "$profile" --script "$tour" &
  pids[$name]=$!
done
run advertisements --ads "$profiles/fills.json" --script "$ads_tour" &
pids[advertisements]=$!

failed=0
for name in "${!pids[@]}"; do
  if wait "${pids[$name]}"; then
    echo "ads_profiles_tour: $name: passed"
  else
    echo "ads_profiles_tour: $name: FAILED" >&2
    failed=1
  fi
done
echo "ads_profiles_tour: screenshots in $(pwd)/<profile>/"
exit $failed
