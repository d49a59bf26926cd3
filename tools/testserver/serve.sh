#!/usr/bin/env bash
# The local content server for development: serves <repo>/build/server over HTTPS on
# 127.0.0.1:8443 with a certificate from a CA made for it in <repo>/build/server-ca (the CA
# file the default build trusts). A release build points at the real server instead.
# It sends at QUORVEL_SERVER_RATE bytes a second (default 1 MiB/s, a home connection, so the
# download screen is seen at work); 0 sends as fast as it can.
#   serve.sh start | stop | status
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
root=${QUORVEL_SERVER_ROOT:-$repo/build/server}
ca=$repo/build/server-ca
port=${QUORVEL_SERVER_PORT:-8443}
rate=${QUORVEL_SERVER_RATE:-1048576}
pidfile=$ca/server.pid
log=$ca/server.log
py=/usr/bin/python3
[ -x "$py" ] || py=python3

running() { [ -s "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

case "${1:-}" in
  start)
    if running; then echo "content server already running (pid $(cat "$pidfile"))"; exit 0; fi
    mkdir -p "$root"
    "$here/make_ca.sh" "$ca"
    "$py" "$here/server.py" --root "$root" --cert "$ca/server.pem" --key "$ca/server.key" \
      --port "$port" --rate "$rate" > "$log" 2>&1 < /dev/null &
    echo $! > "$pidfile"
    for _ in $(seq 50); do
      if grep -q "^listening on" "$log" 2>/dev/null; then
        echo "content server: https://127.0.0.1:$port/ serving $root at $rate bytes/s (0: unthrottled; CA: $ca/ca.pem)"
        exit 0
      fi
      running || break
      sleep 0.1
    done
    echo "content server did not start; see $log" >&2
    exit 1
    ;;
  stop)
    if running; then kill "$(cat "$pidfile")"; fi
    rm -f "$pidfile"
    ;;
  status)
    if running; then echo "running (pid $(cat "$pidfile"))"; else echo "stopped"; exit 1; fi
    ;;
  *)
    echo "usage: serve.sh start|stop|status" >&2
    exit 2
    ;;
esac
