#!/usr/bin/env bash
# The demo game compiles without any diagnostic, and what talvo-dump prints of
# the compiled game compiles back to byte-identical files.
#
#   round-trip.sh TALVO_COMPILE TALVO_DUMP SOURCE GAME
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 TALVO_COMPILE TALVO_DUMP SOURCE GAME" >&2
  exit 2
fi
compile=$1 dump=$2 source=$3 game=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$game")
lower=$(echo "$name" | tr 'A-Z' 'a-z')

mkdir "$work/first" "$work/second"
"$compile" "$source" -o "$work/first" 2> "$work/compile.err"
if [ -s "$work/compile.err" ]; then
  echo "talvo-compile said something about $(basename "$source"):" >&2
  cat "$work/compile.err" >&2
  exit 1
fi

"$dump" "$game" > "$work/$lower.toml"
"$compile" "$work/$lower.toml" -o "$work/second" 2> "$work/recompile.err"
if [ -s "$work/recompile.err" ]; then
  echo "talvo-compile said something about the dumped source:" >&2
  cat "$work/recompile.err" >&2
  exit 1
fi

failed=0
for ext in DA1 DA2 DA3 DA4 DA5 'D$$' TTL INS; do
  if [ ! -f "$game.$ext" ]; then continue; fi
  for copy in first second; do
    if ! cmp "$game.$ext" "$work/$copy/$name.$ext"; then failed=1; fi
  done
done
if [ "$failed" -ne 0 ]; then
  echo "the recompiled game differs; the dumped source was:" >&2
  cat "$work/$lower.toml" >&2
  exit 1
fi
