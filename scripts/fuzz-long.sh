#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS on all cores, one target after the
# other, and prints a table of executions, coverage and findings.
#   scripts/fuzz-long.sh SECONDS [TARGET...]
#   FUZZ_JOBS=4 FUZZ_RUNS=10000000 scripts/fuzz-long.sh 7200 saves texts
# FUZZ_JOBS sets the cores (default: all); FUZZ_RUNS ends a target once it
# has run that many inputs, before its SECONDS are up.
# Each target grows its own corpus in build-fuzz/long/corpus/NAME (seeded from
# fuzz/NAME/corpus) and leaves what it finds in build-fuzz/long/findings/NAME;
# every finding is a reproducer for a test (run the target's binary on it).
# Not part of CI, which gives each target a short run (scripts/fuzz-smoke.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz-long.sh SECONDS [TARGET...]}
shift
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
runs=${FUZZ_RUNS:--1}
build=build-fuzz
if ! command -v clang++ >/dev/null; then
  echo "fuzz-long: clang++ is missing (scripts/install-deps.sh --fuzz)"; exit 1
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for dir in fuzz/*/; do names+=("$(basename "$dir")"); done
fi
targets=()
for name in "${names[@]}"; do targets+=("talvo_${name}_fuzz"); done
CC=clang CXX=clang++ cmake -S . -B "$build" -DTALVO_FUZZ=ON -DTALVO_BENCH=OFF -DTALVO_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >/dev/null

long="$build/long"
rows=()
for name in "${names[@]}"; do
  corpus="$long/corpus/$name" findings="$long/findings/$name" log="$long/$name.log"
  mkdir -p "$corpus" "$findings"
  echo "fuzz-long: $name, ${seconds}s on $jobs cores"
  start=$SECONDS
  # Fork mode: the parent keeps the totals of all jobs and goes on after a
  # finding, so that one fault does not end the run.
  "$build/fuzz/$name/talvo_${name}_fuzz" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" \
    "$corpus" "fuzz/$name/corpus" >"$log" 2>&1 || true
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$last")
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  found=$(find "$findings" -type f | wc -l)
  rows+=("$(printf '| %-13s | %5s | %6s | %12s | %6s | %7s | %8s |' "$name" "$jobs" "$((SECONDS - start))" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$found")")
done

echo
echo "| target        | cores | s      | executions   | edges  | features| findings |"
echo "|---------------|-------|--------|--------------|--------|---------|----------|"
printf '%s\n' "${rows[@]}"
