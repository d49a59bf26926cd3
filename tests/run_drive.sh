#!/usr/bin/env bash
# Runs a driver script; compares the output with <script>.expect when that file exists.
set -u
drive="$1"; script="$2"
out=$(mktemp -d)
cd "$out"
# A first line "#! args: ..." gives the driver extra options.
args=$(sed -n '1s/^#! *args: *//p' "$script")
# shellcheck disable=SC2086
"$drive" $args --script "$script" > output.txt 2>stderr.txt
rc=$?
cat output.txt
want=$(sed -n 's/^#! *status: *//p' "$script" | head -1)
if [ "$rc" -ne "${want:-0}" ]; then echo "driver exit status $rc"; cat stderr.txt; exit 1; fi
exp="${script%.drive}.expect"
if [ -f "$exp" ]; then
  diff -u "$exp" output.txt || exit 1
fi
exit 0
