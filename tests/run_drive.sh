#!/usr/bin/env bash
# Runs a driver script; compares the output with <script>.expect when that file exists.
set -u
drive="$1"; script="$2"
out=$(mktemp -d)
cd "$out"
"$drive" --script "$script" > output.txt 2>stderr.txt
rc=$?
cat output.txt
if [ $rc -ne 0 ]; then echo "driver exit status $rc"; cat stderr.txt; exit 1; fi
exp="${script%.drive}.expect"
if [ -f "$exp" ]; then
  diff -u "$exp" output.txt || exit 1
fi
exit 0
