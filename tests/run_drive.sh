#!/usr/bin/env bash
# Runs a driver script; compares the output with <script>.expect when that file exists.
# Header lines of the script:
#   "#! args: ..."     extra driver options
#   "#! status: N"     the exit status expected (default 0)
#   "#! server [MODE]" serves the generated content-server tree ($QUORVEL_SERVER_ROOT, by
#                      default build/server) on a loopback HTTPS server of its own, with a CA
#                      made for the run; the driver fetches
#                      units from it (through the server's fault MODE, e.g. "slow", when given)
#                      and keeps its storage folder in the run's folder
#   "#! sizes: WxH ..." runs the script once at each size (--size W H), every run against the
#                      same expected output
# In the output, the run's folder reads as RUN, so paths below it compare as they stand.
# KEEP_STDERR=1 also prints what the driver wrote to its standard error.
set -u
drive="$1"; script="$2"
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
  rm -rf "$out"
}
trap cleanup EXIT
cd "$out"
# shellcheck disable=SC2207
args=($(sed -n '1,5s/^#! *args: *//p' "$script"))
server_line=$(grep -m1 '^#! *server\b' "$script")
if [ -n "$server_line" ]; then
  mode=$(echo "$server_line" | sed -n 's/^#! *server *\([a-z0-9]*\).*/\1/p')
  root="${QUORVEL_SERVER_ROOT:-$here/../build/server}"
  . "$here/../tools/testserver/loopback.sh"
  start_loopback_server "$out" "$root" "Quorvel driver test CA" --faults --exit-with-parent --lifetime 600 || exit 1
  [ -n "$mode" ] && base="${base}_fault/$mode/"
  args+=(--server "$base" --server-ca "$out/ca/ca.pem" --storage "$out/storage")
fi
want=$(sed -n 's/^#! *status: *//p' "$script" | head -1)
exp="${script%.drive}.expect"
sizes=$(sed -n '1,5s/^#! *sizes: *//p' "$script")
for size in ${sizes:-default}; do
  size_args=()
  if [ "$size" != default ]; then
    echo "size $size"
    size_args=(--size "${size%x*}" "${size#*x}")
  fi
  "$drive" "${args[@]}" "${size_args[@]}" --script "$script" > output.txt 2>stderr.txt
  rc=$?
  sed -i "s|$out|RUN|g" output.txt
  cat output.txt
  if [ "$rc" -ne "${want:-0}" ]; then echo "driver exit status $rc"; cat stderr.txt; exit 1; fi
  if [ -f "$exp" ]; then
    if ! diff -u "$exp" output.txt; then echo "--- the driver's standard error:"; tail -n 40 stderr.txt; exit 1; fi
  fi
  [ -n "${KEEP_STDERR:-}" ] && cat stderr.txt >&2
done
exit 0
