#!/bin/sh
# Runs one journey: the reference server on a free loopback port, the game headless against it
# with the journey's script, then the journey's expected analytics events looked up: NAME.events
# (one event name a line) in what `glimmora events` prints, NAME.collected in what reached the
# server's collector by the end of the run. NAME.settings.json, when present, is merged over
# the server addresses (the journey's own settings: a consent region, advert fill...). With a
# NAME.offline file the server is down: the addresses point at a loopback port nobody serves.
# JOURNEY_SERVER_ARGS, when set, goes to every start of the server (a --fault on a route).
# Usage: run_journey.sh GLIMMORA GLIMMORA_SERVER SCRIPT WORKDIR
set -u
set -f  # routes such as "/export/*" in JOURNEY_SERVER_ARGS stay as they are
game=$1 server=$2 script=$3 work=$4
name=$(basename "$script" .script)
events="$(dirname "$script")/$name.events"
own_settings="$(dirname "$script")/$name.settings.json"
offline="$(dirname "$script")/$name.offline"
collected="$(dirname "$script")/$name.collected"
rm -rf "$work" && mkdir -p "$work/data"

# start_server TIME: the reference server answering the time service with TIME.
start_server() {
    : >"$work/server.log"
    if [ -f "$offline" ] || grep -q '^#@ offline' "$work/day$day.script" 2>/dev/null; then
        port=9  # the discard port: connections are refused
    else
        # shellcheck disable=SC2086
        "$server" --content server/content --port 0 --time "$1" \
            --collect-file "$work/collected.jsonl" ${JOURNEY_SERVER_ARGS:-} >"$work/server.log" 2>&1 &
        server_pid=$!
        port=""
        for _ in $(seq 1 100); do
            port=$(sed -n 's#.*glimmora-server on http://127\.0\.0\.1:\([0-9]*\)/.*#\1#p' "$work/server.log")
            [ -n "$port" ] && break
            sleep 0.05
        done
        [ -n "$port" ] || { echo "journey $name: the server did not start"; cat "$work/server.log"; exit 1; }
    fi

    url="http://127.0.0.1:$port"
    cat >"$work/settings.json" <<JSON
{ "server_api_url": "$url/", "server_resource_url": "$url/", "time_api_url": "$url/api/ip",
  "config_url": "$url/config", "collector_url": "$url/collect", "network": "on",
  "device": { "url_opener": "true" } }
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
}
stop_server() {
    [ -n "$server_pid" ] || return 0
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=""
}
server_pid=""
# Saved photos go to the journey's own pictures folder, never the user's; links open nothing.
export XDG_PICTURES_DIR="$work/pictures"
trap '[ -n "$server_pid" ] && kill $server_pid 2>/dev/null; wait 2>/dev/null' EXIT

# A journey over several game days marks each day with a line "#@ day UNIX_TIME": every day is
# one run of the game on the same data directory, with the server's clock and the device's
# starting at that time. Without such lines the journey is one run on 2026-01-01. A line
# "#@ args ..." gives that run's command-line arguments (--task 21); "@OUT@" in a script names
# the journey's work directory (for screenshots). A line "#@ again" plays that day twice from the
# same saved data and fails when the two runs leave different preferences.
# A day with a line "#@ offline" is played with the server down (stopped half-way through a
# journey). A line "#@ include FILE" is replaced by that file of the journey's folder (days that
# several journeys share).
cp "$script" "$work/journey.script"
for _ in 1 2 3; do  # included files may include others
    awk -v dir="$(dirname "$script")" '
        /^#@ include /{f = dir "/" $3; while ((getline line < f) > 0) print line; close(f); next}
        {print}' "$work/journey.script" >"$work/journey.expanded"
    mv "$work/journey.expanded" "$work/journey.script"
done
if grep -q '^#@ day ' "$work/journey.script"; then
    awk -v dir="$work" '/^#@ day /{n++; print $3 > (dir "/day" n ".time"); next}
                         n{gsub("@OUT@", dir); print > (dir "/day" n ".script")}' "$work/journey.script"
else
    echo 1767225600 >"$work/day1.time"
    sed "s#@OUT@#$work#g" "$work/journey.script" >"$work/day1.script"
fi

# sound_store: every SQLite file of the saved data passes SQLite's integrity check.
sound_store() {
    python3 - "$work/data" <<'PY' || { echo "journey $name: day $day left a damaged store"; exit 1; }
import os, sqlite3, sys
bad = 0
for root, _, files in os.walk(sys.argv[1]):
    for f in files:
        if f.endswith(".db"):
            with sqlite3.connect(os.path.join(root, f)) as db:
                answer = db.execute("pragma integrity_check").fetchall()
            if answer != [("ok",)]:
                print("  %s: %r" % (f, answer))
                bad = 1
sys.exit(bad)
PY
}
day=1
while [ -f "$work/day$day.script" ]; do
    time=$(cat "$work/day$day.time")
    args=$(sed -n 's/^#@ args *//p' "$work/day$day.script" | tr '\n' ' ')
    # "#@ clock SECONDS": the device's clock is that far off the server's (a player who sets it).
    clock=$((time + $(sed -n 's/^#@ clock *//p' "$work/day$day.script" | head -1 | grep . || echo 0)))
    start_server "$time"
    again=$(grep -c '^#@ again' "$work/day$day.script")
    [ "$again" -gt 0 ] && rm -rf "$work/data.before" && cp -r "$work/data" "$work/data.before"
    # shellcheck disable=SC2086
    "$game" --headless --script "$work/day$day.script" --seed 7 --start-time "$clock" \
        --data-dir "$work/data" --settings "$work/settings.json" $args ||
        { echo "journey $name: day $day failed"; exit 1; }
    stop_server
    sound_store
    # "#@ again": the day is played once more from the same saved data; with the same seed it
    # must leave every preference as the first run did (the random install ids aside).
    if [ "$again" -gt 0 ]; then
        rm -rf "$work/data.first" && mv "$work/data" "$work/data.first" && mv "$work/data.before" "$work/data"
        start_server "$time"
        # shellcheck disable=SC2086
        "$game" --headless --script "$work/day$day.script" --seed 7 --start-time "$clock" \
            --data-dir "$work/data" --settings "$work/settings.json" $args >"$work/again.log" 2>&1 ||
            { echo "journey $name: day $day played again failed"; cat "$work/again.log"; exit 1; }
        stop_server
        python3 - "$work/data.first/prefs.db" "$work/data/prefs.db" <<'PY' ||
import sqlite3, sys
def rows(path):
    with sqlite3.connect(path) as db:
        return {k: (kind, v) for k, kind, v in db.execute("select key, kind, value from prefs")
                if k not in ("UUID_KEY", "GAID")}
first, second = rows(sys.argv[1]), rows(sys.argv[2])
for key in sorted(set(first) | set(second)):
    if first.get(key) != second.get(key):
        print("  %s: %r then %r" % (key, first.get(key), second.get(key)))
sys.exit(first != second)
PY
            { echo "journey $name: day $day played again left other preferences"; exit 1; }
    fi
    day=$((day + 1))
done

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
