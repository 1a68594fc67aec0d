#!/usr/bin/env bash
# Peak memory of one long scripted session of the real game, headless and offline: a new player
# plays match after match from the home screen (the opponent search, the dressing, the grading
# show, the result, the gift box, back home), dismissing whatever roadmap popups her trophies
# bring. Two sessions, of SHORT and LONG matches (default 5 and 30: some 35 minutes of game
# time): their peaks must be alike, memory must not grow from match to match.
#   bench/long_session.sh [path/to/glimmora]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/src/app/glimmora}"
short="${SHORT:-5}" long="${LONG:-30}"
[ -x "$game" ] || { echo "long_session: no game at $game (build the release preset first)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cat >"$tmp/settings.json" <<'JSON'
{ "server_api_url": "http://127.0.0.1:9/", "server_resource_url": "http://127.0.0.1:9/",
  "time_api_url": "http://127.0.0.1:9/api/ip", "config_url": "http://127.0.0.1:9/config",
  "collector_url": "http://127.0.0.1:9/collect", "network": "on",
  "ads": { "sim": { "interstitial_fill": false } } }
JSON

# One match from the home screen and back.
match() {
  cat <<'EOF'
wait-active startBtn 30
wait 1
# A new city opens the roadmap by itself: its welcome, its new items, then the panel's close.
tap-if btnCloseNewItem
wait 8
tap-if btnCloseNewItem
wait 1
tap-if roadMapPanel/#2/btnClose
wait 1
tap startBtn
wait-active readyButton 30
wait 10
tap readyButton
wait 6
wait-active popupTask 10
tap btnCloseTask
wait 0.5
tap itemList/Content/item0
wait 0.4
tap typeList/Content/item4
wait 0.3
tap itemList/Content/item0
wait 0.3
tap makeupButton
wait 1.5
tap makeupList/Content/item0
wait 0.5
tap makeupBackButton
wait 1.2
tap submitButton
wait 0.5
tap btnConfirmSubmit
wait 19
tap-if btnSubmitSpin
tap-if btnSubmitTool
tap-if btnSubmitAvatar
wait 1
tap-if btnCloseNewItem
wait 1
tap btnCollect
wait 30
tap-if btnContinueGift
tap-if btnNoThanks
wait 2
tap btnBackHome
wait 4
EOF
}

session() {  # session MATCHES: prints the peak resident set in KiB
  rm -rf "$tmp/data"
  { for _ in $(seq "$1"); do match; done; echo quit; } >"$tmp/session.script"
  /usr/bin/time -f '%M' -o "$tmp/peak" "$game" --headless --script "$tmp/session.script" \
    --seed 7 --start-time 1767258000 --data-dir "$tmp/data" --settings "$tmp/settings.json" \
    >"$tmp/out" 2>&1 || { echo "long_session: the session of $1 matches failed" >&2; tail -5 "$tmp/out" >&2; exit 1; }
  cat "$tmp/peak"
}

began=$(date +%s.%N)
a=$(session "$short")
b=$(session "$long")
took=$(echo "$(date +%s.%N) - $began" | bc)
echo "long_session: peak RSS $((a / 1024)) MiB after $short matches, $((b / 1024)) MiB after $long" \
  "($(( (b - a) / (long - short) )) KiB a match more; goal: at most 150 MiB, no growth); ${took%.*} s"
