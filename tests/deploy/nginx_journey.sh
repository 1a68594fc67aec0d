#!/bin/sh
# The content served by nginx, as a deployment serves it: plays a journey that downloads an
# event's catalogue and pictures (run_journey.sh, with nginx_front.sh standing for the server),
# then checks in nginx's access log that those files came from the content folder through
# nginx, not from the reference server behind it.
# Usage: nginx_journey.sh GLIMMORA GLIMMORA_SERVER SCRIPT WORKDIR
set -u
game=$1 server=$2 script=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
front="$work-nginx"
rm -rf "$front" && mkdir -p "$front"
GLIMMORA_REAL_SERVER=$server FRONT_WORK=$front \
    sh "$here/../journeys/run_journey.sh" "$game" "$here/nginx_front.sh" "$script" "$work" || exit 1
log="$front/access.log"
[ -f "$log" ] || { echo "nginx journey: nginx logged no request"; exit 1; }
# static: served by nginx itself (no upstream); dynamic: passed to the reference server.
expect() {
    grep -q "$1" "$log" || { echo "nginx journey: no \"$1\" in nginx's access log:"; cat "$log"; exit 1; }
}
expect '^GET /export/topic_101.json HTTP/1.1 200 upstream=-$'
expect '^GET /uploads/[^ ]*\.png HTTP/1.1 200 upstream=-$'
expect '^GET /config HTTP/1.1 200 upstream=-$'
expect '^GET /api/ip HTTP/1.1 200 upstream=127.0.0.1:'
expect '^GET /api/event/1 HTTP/1.1 200 upstream=127.0.0.1:'
if grep -E '^GET /(export|uploads)/' "$log" | grep -qv 'upstream=-$'; then
    echo "nginx journey: static content went to the reference server:"; grep -E '^GET /(export|uploads)/' "$log"; exit 1
fi
echo "nginx journey: passed ($(grep -c 'upstream=-$' "$log") static files from nginx)"
