#!/bin/sh
# Runs one journey: the reference server on a free loopback port, the game headless against it
# with the journey's script, then the journey's expected analytics events looked up: NAME.events
# (one event name a line) in what `glimmora events` prints, NAME.collected in what reached the
# server's collector by the end of the run. NAME.settings.json, when present, is merged over
# the server addresses (the journey's own settings: a consent region, advert fill...).
# Usage: run_journey.sh GLIMMORA GLIMMORA_SERVER SCRIPT WORKDIR
set -u
game=$1 server=$2 script=$3 work=$4
name=$(basename "$script" .script)
events="$(dirname "$script")/$name.events"
own_settings="$(dirname "$script")/$name.settings.json"
collected="$(dirname "$script")/$name.collected"
rm -rf "$work" && mkdir -p "$work/data"

"$server" --content server/content --port 0 --time 1767225600 \
    --collect-file "$work/collected.jsonl" >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null' EXIT
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's#.*glimmora-server on http://127\.0\.0\.1:\([0-9]*\)/.*#\1#p' "$work/server.log")
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || { echo "journey $name: the server did not start"; cat "$work/server.log"; exit 1; }

url="http://127.0.0.1:$port"
cat >"$work/settings.json" <<JSON
{ "server_api_url": "$url/", "server_resource_url": "$url/", "time_api_url": "$url/api/ip",
  "config_url": "$url/config", "collector_url": "$url/collect", "network": "on" }
JSON
if [ -f "$own_settings" ]; then
    python3 - "$work/settings.json" "$own_settings" <<'PY' || exit 1
import json, sys
def merge(a, b):
    for k, v in b.items():
        a[k] = merge(a.get(k, {}), v) if isinstance(v, dict) and isinstance(a.get(k), dict) else v
    return a
with open(sys.argv[1]) as f, open(sys.argv[2]) as g:
    merged = merge(json.load(f), json.load(g))
with open(sys.argv[1], "w") as f:
    json.dump(merged, f)
PY
fi

"$game" --headless --script "$script" --seed 7 --start-time 1767225600 \
    --data-dir "$work/data" --settings "$work/settings.json" || exit 1

# expect_events LIST FILE WHERE: every event name of LIST appears in FILE.
expect_events() {
    [ -f "$1" ] || return 0
    while read -r event; do
        case "$event" in ''|'#'*) continue ;; esac
        grep -q "\"name\":\"$event\"" "$2" ||
            { echo "journey $name: no \"$event\" in $3"; exit 1; }
    done <"$1"
}
"$game" events --data-dir "$work/data" >"$work/events.jsonl" || exit 1
expect_events "$events" "$work/events.jsonl" "glimmora events"
touch "$work/collected.jsonl"
expect_events "$collected" "$work/collected.jsonl" "the server's collected events"
echo "journey $name: passed"
