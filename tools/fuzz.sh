#!/usr/bin/env bash
# Runs the fuzz targets (tests/fuzz) as libFuzzer programs: clang with ASan and UBSan, in
# build/fuzz. Each target starts from its committed seeds (tests/fuzz/corpus/<target>; the
# player also from every slide of the generated course) and its dictionary, and keeps what it
# learns in build/fuzz/corpus/<target>. Findings (the inputs that crashed, leaked, hung or ran
# out of memory) go to build/fuzz/findings/<target>/; rerun one with
# build/fuzz/tests/fuzz/fuzz_<target> FILE.
#
#   tools/fuzz.sh [-t SECONDS | -r RUNS] [-j JOBS] [TARGET...]
#     -t  seconds per target (default 60)
#     -r  executions per target instead (shared out over the processes)
#     -j  parallel fuzzing processes per target (default 2; the machine is shared)
#     TARGET: atlas particles unzip text lesson_content player (default: all)
# Prints per target the executions made, the coverage reached (edges and features, as libFuzzer
# counts them) and the findings; exits 1 if there is any finding.
# QUORVEL_FUZZ_APP names a copy of build/app for the player, so that a long run is not
# disturbed by builds that regenerate the course.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
seconds=60
runs_wanted=0
jobs=2
while getopts "t:r:j:" o; do
  case $o in
    t) seconds=$OPTARG ;;
    r) runs_wanted=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,20p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(atlas particles unzip text lesson_content player)

./tools/deps.sh --fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF > /dev/null
ninja -C build/fuzz -j4 "${targets[@]/#/fuzz_}"

# Options per target: dictionary, longest input, seconds before an input counts as hung.
dict_of() { case $1 in lesson_content | player) echo lesson ;; unzip) echo zip ;; *) echo "$1" ;; esac; }
max_len_of() { case $1 in player) echo 8192 ;; text) echo 2048 ;; *) echo 4096 ;; esac; }
# Generous: the machine is shared, and a loaded one can stall a process for many seconds.
timeout_of() { case $1 in player) echo 120 ;; *) echo 60 ;; esac; }

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:intercept_tls_get_addr=0
export SDL_AUDIODRIVER=dummy
status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  findings=build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  cp -n tests/fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  app=${QUORVEL_FUZZ_APP:-build/app}  # the player's application folder (a copy for a long run)
  if [ "$t" = player ] && [ -f "$app/data/xmls/quorvel1.xml" ]; then
    /usr/bin/python3 tests/fuzz/course_slides.py "$app/data/xmls/quorvel1.xml" "$corpus"
  fi
  if [ "$runs_wanted" -gt 0 ]; then
    limit="-runs=$(((runs_wanted + jobs - 1) / jobs))"
    what="$runs_wanted executions"
  else
    limit="-max_total_time=$seconds"
    what="$seconds s"
  fi
  # JOBS independent processes sharing the corpus folder (each reloads what the others add).
  run=build/fuzz/run/$t
  rm -rf "$run"
  mkdir -p "$run"
  touch "$run/start"
  set +e
  (cd "$run" && "$repo"/build/fuzz/tests/fuzz/fuzz_"$t" "$repo/$corpus" -jobs="$jobs" -workers="$jobs" \
    $limit -dict="$repo"/tests/fuzz/dict/"$(dict_of "$t")".dict -max_len="$(max_len_of "$t")" \
    -timeout="$(timeout_of "$t")" -report_slow_units="$(timeout_of "$t")" -rss_limit_mb=4096 -artifact_prefix="$repo/$findings"/ -print_final_stats=1 \
    > /dev/null 2>&1)
  set -e
  # Executions: each process's final count, or its last status line when it stopped early.
  # Coverage (edges) and features: the largest a process reached.
  runs=0 cov=0 ft=0
  for log in "$run"/fuzz-*.log; do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    [ -z "$n" ] && n=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    runs=$((runs + ${n:-0}))
    last=$(grep '^#[0-9].* cov: ' "$log" | tail -1 || true)
    c=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    f=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
    if [ "${c:-0}" -gt "$cov" ]; then cov=$c; fi
    if [ "${f:-0}" -gt "$ft" ]; then ft=$f; fi
  done
  found=$(find "$findings" -type f -newer "$run/start" | wc -l)
  secs=$(( $(date +%s) - $(stat -c %Y "$run/start") ))
  echo "fuzz $t: $runs executions in $secs s on $jobs processes (asked: $what), coverage $cov edges, $ft features, $found findings (logs: $run)"
  if [ "$found" -gt 0 ]; then
    status=1
    find "$findings" -type f -newer "$run/start" | sed 's/^/  /'
  fi
done
exit $status
