#!/usr/bin/env bash
# The app's tour as a user takes it, headless, twice on one store: a first start on a fresh
# install, then a restart that must find what the first run stored. The tour's screenshots are
# written to the working folder (build/<preset>/tour/ under ctest).
#   main_tour.sh ILLUSIONS_BINARY TOUR_SCRIPT RESTART_SCRIPT
set -euo pipefail
binary=$1 tour=$2 restart=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --data-dir "$data" --script "$tour"
"$binary" --headless --data-dir "$data" --script "$restart"
echo "main_tour: both runs passed; screenshots in $(pwd)"
