#!/usr/bin/env bash
# Plays the driver's monkey (quorvel-drive --monkey SEED EVENTS) over sessions of the
# application until a number of events has been played, with a loopback content server of its
# own (so the units download for real), and stops at the first session that finds something:
# a sanitizer report, a crash, a hang (no frame for 10 s), a stuck screen. Every session starts
# the application afresh with its own seed and storage folder; a session that quits (the exit
# button) ends early, and more sessions follow.
#
#   tools/drive/monkey.sh [-d DRIVER] [-a BUILD] [-e EVENTS] [-n PER_SESSION] [-s FIRST_SEED] [-j JOBS] [-o DIR]
#     -d  the driver (default build/asan/quorvel-drive)
#     -a  the folder holding the generated app/ and server/ (default build; a copy keeps a long
#         run apart from builds that regenerate the course)
#     -e  events in all (default 3000)         -n  events per session (default 300)
#     -s  seed of the first session (default 1) -j  sessions at a time (default 2)
#     -o  folder for the logs (default build/monkey); the logs of good sessions are removed
# A finding prints the line that replays it (the same seed plays the same events).
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
driver=$repo/build/asan/quorvel-drive
events=3000
per=300
seed=1
jobs=2
out=$repo/build/monkey
built=$repo/build
while getopts "d:a:e:n:s:j:o:" o; do
  case $o in
    d) driver=$OPTARG ;; a) built=$OPTARG ;; e) events=$OPTARG ;; n) per=$OPTARG ;; s) seed=$OPTARG ;;
    j) jobs=$OPTARG ;; o) out=$OPTARG ;;
    *) sed -n '2,18p' "$0"; exit 2 ;;
  esac
done
driver=$(cd "$(dirname "$driver")" && pwd)/$(basename "$driver")
[ -x "$driver" ] || { echo "no driver at $driver"; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$repo/tests/lsan.supp:intercept_tls_get_addr=0}
export SDL_AUDIODRIVER=dummy

# The content server: the generated server tree over loopback HTTPS, with a CA made for it.
. "$repo/tools/testserver/loopback.sh"
server_pid=
trap '[ -n "$server_pid" ] && kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null' EXIT
start_loopback_server "$out" "$built/server" "Quorvel monkey CA" --exit-with-parent || exit 1

# One session: its log is $out/session-SEED.log, its status $out/session-SEED.rc.
session() {
  local s=$1
  "$driver" --monkey "$s" "$per" --app "$built/app" --server "$base" --server-ca "$out/ca/ca.pem" --storage "$out/storage-$s" \
    > "$out/session-$s.log" 2>&1
  echo $? > "$out/session-$s.rc"
  rm -rf "$out/storage-$s"
}

played=0
sessions=0
found=
while [ "$played" -lt "$events" ] && [ -z "$found" ]; do
  batch=()
  pids=()
  for _ in $(seq "$jobs"); do
    session "$seed" &
    pids+=($!)
    batch+=("$seed")
    seed=$((seed + 1))
  done
  wait "${pids[@]}"
  for s in "${batch[@]}"; do
    log=$out/session-$s.log
    rc=$(cat "$out/session-$s.rc")
    n=$(grep -o '^monkey [0-9]*:' "$log" | tail -1 | tr -dc 0-9)
    played=$((played + ${n:-0}))
    sessions=$((sessions + 1))
    if [ "$rc" -ne 0 ] || grep -qE 'Sanitizer|runtime error:|Tracer caught' "$log"; then
      [ -z "$found" ] && found=$s
      echo "monkey: session $s found something (exit status $rc) after ${n:-0} events; log: $log"
      grep -m5 -E '^monkey: |ERROR|runtime error|Tracer|SUMMARY' "$log" | sed 's/^/  /'
      echo "  replay: $driver --monkey $s $per --server URL --server-ca CA   (any loopback content server)"
    else
      rm -f "$log" "$out/session-$s.rc"
    fi
  done
done
echo "monkey: $sessions sessions, $played events, $([ -n "$found" ] && echo "a finding" || echo "nothing found")"
[ -z "$found" ]
