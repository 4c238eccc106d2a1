#!/usr/bin/env bash
# Plays a walkthrough of the demo game through the real program in plain mode
# and compares the transcript with its golden file.
#
#   walkthrough.sh TALVO GAME INPUT GOLDEN [--update | --no-pause]
#
# GAME is the compiled game without extension (build/games/demo/DEMO). The
# game files are copied into a scratch directory first, so that saved games
# and the printer file of the walkthrough land there. With --update the
# golden file is written from the transcript instead. With --no-pause the
# walkthrough is played without its empty lines (the Returns at the pauses)
# under --no-pause, and must give the same transcript.
set -euo pipefail

if [ $# -lt 4 ]; then
  echo "usage: $0 TALVO GAME INPUT GOLDEN [--update]" >&2
  exit 2
fi
talvo=$1 game=$2 input=$3 golden=$4 mode=${5:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$game")
for ext in DA1 DA2 DA3 DA4 DA5 'D$$' TTL INS; do
  if [ -f "$game.$ext" ]; then cp "$game.$ext" "$work/"; fi
done

options=(--plain --no-wait --seed 1)
if [ "$mode" = "--no-pause" ]; then
  grep -v '^$' "$input" > "$work/input" || true
  input=$work/input
  options+=(--no-pause)
fi

status=0
"$talvo" "${options[@]}" "$work/$name" < "$input" > "$work/transcript" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/transcript"
  echo "talvo ended with status $status" >&2
  exit 1
fi

if [ "$mode" = "--update" ]; then
  cp "$work/transcript" "$golden"
  echo "wrote $golden"
  exit 0
fi
if ! diff -u "$golden" "$work/transcript"; then
  echo "the transcript of $(basename "$input") differs from $(basename "$golden")" >&2
  exit 1
fi
