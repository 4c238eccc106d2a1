#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while on
# a copy of its corpus, so that a target that no longer builds, or an input
# that now crashes or stalls it, shows up. The mutations start from a fixed
# seed, so a run on a slower machine tries a prefix of what a faster one
# tried; an input that takes more than 10 seconds counts as a hang at once
# (libFuzzer's own default waits 20 minutes). Usage:
# scripts/fuzz-smoke.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
build=build-fuzz
if ! command -v clang++ >/dev/null; then
  echo "fuzz smoke: clang++ is missing, skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DTALVO_FUZZ=ON -DTALVO_BENCH=OFF -DTALVO_WERROR=ON >/dev/null
targets=()
for target in fuzz/*/; do targets+=("talvo_$(basename "$target")_fuzz"); done
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in fuzz/*/; do
  name=$(basename "$target")
  binary="$build/fuzz/$name/talvo_${name}_fuzz"
  [ -x "$binary" ] || continue
  mkdir -p "$work/$name"
  cp "$target"corpus/* "$work/$name/" 2>/dev/null || true
  echo "fuzz smoke: $name for ${seconds}s"
  "$binary" -max_total_time="$seconds" -timeout=10 -seed=1 -rss_limit_mb=2048 -artifact_prefix="$work/" "$work/$name" \
    >"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; exit 1; }
done
