#!/bin/sh
# Stands where glimmora-server stands for run_journey.sh: starts the reference server with the
# arguments given, then nginx on a free loopback port in front of it. nginx serves the static
# content (export/, uploads/, config.json) straight from the content folder and passes the rest
# (time, leaderboards, collector) to the reference server. Prints the line run_journey.sh reads
# the address from, with nginx's port. Stops both on TERM.
# Environment: GLIMMORA_REAL_SERVER (the glimmora-server binary), FRONT_WORK (a folder for
# nginx's prefix, configuration and logs; its access.log stays for the caller to check).
set -u
content=server/content
prev=""
for arg in "$@"; do
    [ "$prev" = "--content" ] && content=$arg
    prev=$arg
done
content=$(cd "$content" && pwd)
nginx=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx" ] || { echo "nginx_front: nginx is not installed (scripts/setup installs nginx-light)"; exit 1; }
mkdir -p "$FRONT_WORK/tmp"

# free_port: a port the kernel just handed out and let go (whoever binds it next is tried again
# when it was taken meanwhile).
free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# listening PORT PID: waits until PORT takes connections; fails once PID has ended.
listening() {
    for _ in $(seq 1 100); do
        python3 -c "import socket; socket.create_connection(('127.0.0.1', $1), 0.2)" 2>/dev/null && return 0
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

api=""
ngx=""
trap 'kill $api $ngx 2>/dev/null; wait; exit 0' TERM INT
# The reference server on a port of its own: the caller's "--port 0" is replaced.
for _ in 1 2 3 4 5; do
    api_port=$(free_port)
    prev="" n=0
    for arg in "$@"; do
        n=$((n + 1))
        if [ "$prev" = "--port" ]; then arg=$api_port; fi
        [ $n -eq 1 ] && set --
        set -- "$@" "$arg"
        prev=$arg
    done
    "$GLIMMORA_REAL_SERVER" "$@" >"$FRONT_WORK/api.log" 2>&1 &
    api=$!
    listening "$api_port" $api && break
    kill $api 2>/dev/null; wait $api 2>/dev/null; api=""
done
[ -n "$api" ] || { echo "nginx_front: the reference server did not start"; cat "$FRONT_WORK/api.log"; exit 1; }

for _ in 1 2 3 4 5; do
    port=$(free_port)
    cat >"$FRONT_WORK/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $FRONT_WORK/nginx.pid;
error_log $FRONT_WORK/error.log warn;
events { worker_connections 256; }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    log_format front '\$request \$status upstream=\$upstream_addr';
    access_log $FRONT_WORK/access.log front;
    client_body_temp_path $FRONT_WORK/tmp/body;
    proxy_temp_path $FRONT_WORK/tmp/proxy;
    fastcgi_temp_path $FRONT_WORK/tmp/fastcgi;
    uwsgi_temp_path $FRONT_WORK/tmp/uwsgi;
    scgi_temp_path $FRONT_WORK/tmp/scgi;
    server {
        listen 127.0.0.1:$port;
        location /export/ { root $content; }
        location /uploads/ { root $content; }
        location = /config { default_type application/json; alias $content/config.json; }
        location / { proxy_pass http://127.0.0.1:$api_port; }
    }
}
CONF
    "$nginx" -p "$FRONT_WORK" -e "$FRONT_WORK/error.log" -c "$FRONT_WORK/nginx.conf" &
    ngx=$!
    listening "$port" $ngx && break
    kill $ngx 2>/dev/null; wait $ngx 2>/dev/null; ngx=""
done
[ -n "$ngx" ] || { echo "nginx_front: nginx did not start"; cat "$FRONT_WORK/error.log"; kill $api; exit 1; }
echo "glimmora-server on http://127.0.0.1:$port/ (nginx in front of the reference server on port $api_port)"
wait
