#!/usr/bin/env bash
# Peak memory of one long scripted session of the real game, headless and offline: a new player
# plays match after match from the home screen (the opponent search, the dressing, the grading
# show, the result, the gift box, back home), dismissing whatever roadmap popups her trophies
# bring. The first match is the guided one; each later one takes whatever topic comes and buys
# the pieces she wears. Two sessions, of SHORT and LONG matches (default 5 and 30: some 35
# minutes of game time): their peaks must be alike, memory must not grow from match to match.
#   bench/long_session.sh [path/to/glimmora]   (default: the release build)
#   KEEP=1 leaves the session's scripts, log and data directory behind for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/src/app/glimmora}"
short="${SHORT:-5}" long="${LONG:-30}"
[ -x "$game" ] || { echo "long_session: no game at $game (build the release preset first)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] && echo "long_session: kept $tmp" >&2 || rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cat >"$tmp/settings.json" <<'JSON'
{ "server_api_url": "http://127.0.0.1:9/", "server_resource_url": "http://127.0.0.1:9/",
  "time_api_url": "http://127.0.0.1:9/api/ip", "config_url": "http://127.0.0.1:9/config",
  "collector_url": "http://127.0.0.1:9/collect", "network": "on",
  "ads": { "sim": { "interstitial_fill": false } } }
JSON

# The guided first match: the tutorial's hand leads through shoes, hair, lips and a lens.
first_match() {
  cat <<'EOF'
wait-active startBtn 30
wait 1
tap startBtn
wait-active readyButton 30
wait 10
tap readyButton
wait 6
wait-active popupTask 10
tap btnCloseTask
wait 1
tap itemList/Content/item0
wait 1
tap typeList/Content/item3
wait 1
tap itemList/Content/item0
wait 1
tap typeList/Content/item4
wait 1
tap itemList/Content/item0
wait 1
tap makeupButton
wait 1.5
tap makeupList/Content/item0
wait 1
tap makeupTypeList/Content/item2
wait 1
tap makeupList/Content/item0
wait 1
tap makeupBackButton
wait 1.5
tap submitButton
wait 1
tap btnConfirmSubmit
wait 18.5
tap btnCollect
wait-active btnContinueGift
wait 3
tap btnContinueGift
wait 2
tap btnBackHome
wait 4
EOF
}

# pick LIST: its first piece, then its second, each bought when it is not hers yet.
pick() {
  for i in 0 1; do
    printf 'tap %s/Content/item%d\nwait 0.5\n' "$1" "$i"
    printf 'tap-if %s\n' buyCashButton buyGemButton buttonBuy buttonBuyHard
    printf 'wait 0.3\n'
  done
}

# One more match from the home screen and back. Her last match's pieces may still be on, and a
# tap on a worn piece takes it off: the first and then the second piece of each list leaves the
# second one on, bought if it is not hers yet.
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
# The day's missions and the starter pack that open by themselves after the first match.
tap-if closePanelBtn
wait 1
tap-if btnCloseStarterPack
wait 1
tap startBtn
wait-active readyButton 30
wait 10
tap readyButton
wait 6
wait-active popupTask 10
tap btnCloseTask
wait 0.5
EOF
  pick itemList
  printf 'tap typeList/Content/item4\nwait 0.3\n'
  pick itemList
  printf 'tap makeupButton\nwait 1.5\n'
  pick makeupList
  cat <<'EOF'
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
tap-if btnYesLike
wait 0.6
tap-if btnRateLater
tap-if btnQuickClose
wait 0.6
# A high score fills the gift box's bar for longer.
wait 6
tap-if btnContinueGift
tap-if btnNoThanks
wait 2
tap btnBackHome
wait 4
EOF
}

session() {  # session MATCHES: prints the peak resident set in KiB
  rm -rf "$tmp/data"
  # A short start before the measured one leaves her rich enough to buy any topic's first pieces
  # (the balances are read at the start, so they are stored a run ahead).
  printf 'wait 2\nset-pref SOFT_CURRENCY_VALUE 10000000\nset-pref HARD_CURRENCY_VALUE 1000000\nquit\n' \
    >"$tmp/rich.script"
  "$game" --headless --script "$tmp/rich.script" --seed 7 --start-time 1767258000 \
    --data-dir "$tmp/data" --settings "$tmp/settings.json" >"$tmp/out" 2>&1 ||
    { echo "long_session: the set-up start failed" >&2; tail -5 "$tmp/out" >&2; exit 1; }
  { first_match; for _ in $(seq 2 "$1"); do match; done; echo quit; } >"$tmp/session.script"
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
