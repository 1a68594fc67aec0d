#!/usr/bin/env bash
# Whole-process time of the simulator's speed goal: 1,000 regular players over 30 days with two
# worker processes (goal: under a minute), and the rate its progress bar ends on.
#   bench/sim_run.sh [path/to/glimmora-sim]     (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${1:-build/release/src/sim/glimmora-sim}"
[ -x "$sim" ] || { echo "sim_run: no simulator at $sim (build the release preset first)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
start=$(date +%s.%N)
"$sim" --players "${PLAYERS:-1000}" --days "${DAYS:-30}" --policy regular --jobs 2 --no-charts \
  --out "$tmp/out" 2>"$tmp/err"
end=$(date +%s.%N)
echo "sim_run: $(tr '\r' '\n' < "$tmp/err" | grep players | tail -1)"
echo "sim_run: $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s wall for ${PLAYERS:-1000} players x ${DAYS:-30} days (goal < 60 s)"
