#!/usr/bin/env bash
# Process start to the first frame of the home screen that answers taps, headless: the boot's
# loading screen (its 2 s animation on the virtual clock), consent, the held load of the home
# screen and the content loader's start-up load. Two ways: on the built-in content with no server
# (every address refused), and against the reference server on a loopback port. Medians of RUNS
# runs (default 7) on a fresh data directory each.
#   bench/home_startup.sh [path/to/glimmora] [path/to/glimmora-server]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/src/app/glimmora}"
server="${2:-build/release/server/glimmora-server}"
runs="${RUNS:-7}"
[ -x "$game" ] || { echo "home_startup: no game at $game (build the release preset first)" >&2; exit 1; }
tmp="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill $server_pid 2>/dev/null; rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

settings() {  # settings PORT FILE
  local url="http://127.0.0.1:$1"
  cat >"$2" <<JSON
{ "server_api_url": "$url/", "server_resource_url": "$url/", "time_api_url": "$url/api/ip",
  "time_api_url_backup": "", "config_url": "$url/config", "collector_url": "$url/collect",
  "network": "on" }
JSON
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {  # measure LABEL SETTINGS
  local home=() i
  for i in $(seq "$runs"); do
    rm -rf "$tmp/data"
    printf 'wait 4\nquit\n' | "$game" --headless --script - --data-dir "$tmp/data" \
      --settings "$2" --report-usage >/dev/null 2>"$tmp/err"
    home+=("$(sed -n 's/^usage: home screen interactive \([0-9.]*\) ms.*/\1/p' "$tmp/err")")
  done
  echo "home_startup: $1: home screen interactive $(median "${home[@]}") ms after process start (median of $runs)"
}

settings 9 "$tmp/offline.json"  # the discard port: nothing answers
measure "built-in content, no server" "$tmp/offline.json"

if [ -x "$server" ]; then
  "$server" --content server/content --port 0 --collect-file "$tmp/collected.jsonl" \
    >"$tmp/server.log" 2>&1 &
  server_pid=$!
  port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's#.*glimmora-server on http://127\.0\.0\.1:\([0-9]*\)/.*#\1#p' "$tmp/server.log")
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "home_startup: the server did not start" >&2; exit 1; }
  settings "$port" "$tmp/server.json"
  measure "with the reference server" "$tmp/server.json"
fi
