#!/usr/bin/env bash
# Runs every fuzz target side by side for SECONDS each, from the seed files in tests/fuzz/corpus
# and what earlier runs added to the build folder's own corpus. Exits 1 when any target reports a
# finding (a crash, a sanitizer report, a broken round trip, a timeout); the input that caused it
# is written under BUILD/findings/<target>/, and the run's log is printed.
# Usage: tests/fuzz/run_fuzzers.sh BUILD SECONDS
set -euo pipefail

build=${1:?usage: $0 BUILD SECONDS}
seconds=${2:?usage: $0 BUILD SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
seeds=$here/corpus
targets=(save_record level_file script)

declare -A pids
for target in "${targets[@]}"; do
  findings="$build/findings/$target"
  corpus="$build/corpus/$target"
  mkdir -p "$findings" "$corpus"
  # The first folder takes the new inputs; the seeds in the repository are only read.
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$here/$target.dict" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds/$target" \
    >"$findings/last_run.log" 2>&1 &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/findings/$target/last_run.log" | grep -o '[0-9]*$')
    echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    failed+=("$target")
    echo "fuzz_$target: FINDING (log: $build/findings/$target/last_run.log)"
    tail -n 60 "$build/findings/$target/last_run.log"
  fi
done
[[ ${#failed[@]} -eq 0 ]]
