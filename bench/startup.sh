#!/usr/bin/env bash
# Whole-process numbers of the demo, headless: time from process start to the first presented
# frame (printed by the game under --report-usage), wall time of a start-and-quit run and the
# peak resident memory (from /usr/bin/time -v). Medians of RUNS runs (default 5).
#   bench/startup.sh [path/to/glimmora]     (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/src/app/glimmora}"
runs="${RUNS:-5}"
[ -x "$game" ] || { echo "startup: no game at $game (build the release preset first)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
first=() wall=() rss=()
for i in $(seq "$runs"); do
  printf 'frames 1\nquit\n' | /usr/bin/time -v "$game" --headless --script - --data-dir "$tmp/data" \
    --report-usage >/dev/null 2>"$tmp/err"
  first+=("$(sed -n 's/^usage: first frame \([0-9.]*\) ms.*/\1/p' "$tmp/err")")
  wall+=("$(sed -n 's/.*Elapsed (wall clock) time.*: \(.*\)/\1/p' "$tmp/err" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.0f", s * 1000 }')")
  rss+=("$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\)/\1/p' "$tmp/err")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "startup: first frame $(median "${first[@]}") ms after process start (median of $runs)"
echo "startup: start-to-exit $(median "${wall[@]}") ms wall"
echo "startup: peak resident memory $(( $(median "${rss[@]}") / 1024 )) MiB"
