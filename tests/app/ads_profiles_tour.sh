#!/usr/bin/env bash
# The app's tour under every shipped ads profile, then the advertisements' own tour; each run on a
# fresh store. A run fails on a failed expectation or any "illusions:" error line.
#   ads_profiles_tour.sh ILLUSIONS_BINARY PROFILE_DIR MAIN_TOUR ADS_TOUR
set -euo pipefail
binary=$1 profiles=$2 tour=$3 ads_tour=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
  rm -rf "${data:?}"/*
  if ! "$binary" --headless --seed 7 --data-dir "$data" "$@" 2>"$data/stderr"; then
    cat "$data/stderr" >&2
    return 1
  fi
  if grep '^illusions:' "$data/stderr" >&2; then return 1; fi
}
for profile in "$profiles"/*.json; do
  run --ads "$profile" --script "$tour"
  echo "ads_profiles_tour: $(basename "$profile"): passed"
done
run --ads "$profiles/fills.json" --script "$ads_tour"
echo "ads_profiles_tour: advertisements: passed; screenshots in $(pwd)"
