# Sourced by the scripts that need a content server of their own (tests/run_drive.sh,
# tools/drive/monkey.sh):
#   start_loopback_server OUT ROOT CA-NAME [server.py options...]
# makes a CA in OUT/ca, serves ROOT over HTTPS on a free loopback port with a certificate from
# it, and sets `server_pid` and `base` (https://127.0.0.1:PORT/). Returns 1, having said why,
# when the server does not start.
start_loopback_server() {
  local out=$1 root=$2 name=$3
  shift 3
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  "$here/make_ca.sh" "$out/ca" "$name" > /dev/null || return 1
  local py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  "$py" "$here/server.py" --root "$root" --cert "$out/ca/server.pem" --key "$out/ca/server.key" --port 0 "$@" \
    > "$out/server.out" 2>&1 &
  server_pid=$!
  base=
  for _ in $(seq 100); do
    base=$(sed -n 's/^listening on //p' "$out/server.out")
    [ -n "$base" ] && return 0
    sleep 0.1
  done
  echo "the test server did not start"
  cat "$out/server.out"
  return 1
}
