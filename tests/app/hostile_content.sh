#!/bin/sh
# The real binary against a content tree an outside probe damaged: special files in place of
# layouts, settings and sounds, and links out of the tree. Start-up must neither block nor read
# outside the tree, every content read must come from --content-dir, and each fault is one line.
# Usage: hostile_content.sh GLIMMORA SOURCE_DIR WORK_DIR
set -u
bin=$1 src=$2 work=$3
rm -rf "$work" && mkdir -p "$work/content/builtin/sounds" "$work/content/screens/app" \
  "$work/content/screens/sdk" "$work/outside"
c=$work/content
# Layouts come from this tree: the demo says so in its title.
sed 's/"text": "Glimmora"/"text": "Hostile tree"/' "$src/content/screens/app/demo.json" \
  > "$c/screens/app/demo.json"
# So do the base settings: nested far past the limit, they are refused with one line.
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "{\"a\":"; printf "1"; for (i = 0; i < 100000; i++) printf "}" }' \
  > "$c/builtin/settings.json"
mkfifo "$c/screens/sdk/store.json"                           # would block a plain open
ln -s /dev/zero "$c/screens/sdk/advert.json"                 # would read until memory runs out
cp "$src/content/screens/sdk/consent.json" "$work/outside/"  # a good file, but outside the tree
ln -s "$work/outside/consent.json" "$c/screens/sdk/consent.json"
ln -s "$src/content/screens/demo" "$c/screens/demo"          # pictures linked out of the tree
mkfifo "$c/builtin/sounds/bgm_home.ogg"
ln -s /dev/zero "$c/builtin/sounds/tap.wav"
mkfifo "$work/settings.json"                                 # --settings names a FIFO

log=$work/log.txt
printf 'frames 3\nexpect-text title Hostile tree\nquit\n' |
  "$bin" --headless --scene Demo --script - --data-dir "$work/data" --content-dir "$c" \
    --settings "$work/settings.json" > "$log" 2>&1
code=$?
cat "$log"
fail() { echo "hostile_content: $1"; exit 1; }
[ $code -eq 0 ] || fail "the run ended with $code"
expect() {  # expect COUNT TEXT: TEXT appears on exactly COUNT lines
  n=$(grep -cF -- "$2" "$log")
  [ "$n" -eq "$1" ] || fail "expected $1 line(s) with \"$2\", found $n"
}
expect 1 "$c/builtin/settings.json is not a JSON object (nested deeper than 100 levels)"
expect 1 "$work/settings.json (not a regular file)"
expect 1 "store.json: layout not read: not a regular file"
expect 1 "screens/sdk/advert.json: layout path outside the content directory"
expect 1 "screens/sdk/consent.json: layout path outside the content directory"
expect 1 "Demo/world/backdrop: picture outside the content directory: screens/demo/backdrop.png"
expect 1 "sounds/tap.wav leads outside"
grep -q "$src/content/screens" "$log" && fail "a file outside the tree was named as read"
exit 0
