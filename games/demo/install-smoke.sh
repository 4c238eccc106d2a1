#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks the installed
# programs, their man pages and the demo game, which must play its winning
# walkthrough there exactly as in the build tree.
#
#   install-smoke.sh BUILD_DIR WIN_INPUT WIN_GOLDEN
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 BUILD_DIR WIN_INPUT WIN_GOLDEN" >&2
  exit 2
fi
build=$1 input=$2 golden=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix/install.log"

failed=0
for program in talvo talvo-compile talvo-dump; do
  if [ ! -x "$prefix/bin/$program" ]; then
    echo "not installed: bin/$program" >&2; failed=1; continue
  fi
  for option in --help --version; do
    if ! "$prefix/bin/$program" "$option" > "$prefix/out" 2>&1 || [ ! -s "$prefix/out" ]; then
      echo "$program $option did not print its text and succeed" >&2; failed=1
    fi
  done
  if [ ! -f "$prefix/share/man/man1/$program.1" ]; then
    echo "not installed: share/man/man1/$program.1" >&2; failed=1
  fi
done

game=$prefix/share/talvo/games/demo/DEMO
for ext in DA1 DA2 DA3 DA4 DA5 'D$$' TTL INS; do
  if [ ! -f "$game.$ext" ]; then
    echo "not installed: share/talvo/games/demo/DEMO.$ext" >&2; failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

status=0
"$prefix/bin/talvo" --plain --no-wait --seed 1 "$game" < "$input" > "$prefix/transcript" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$prefix/transcript"
  echo "the installed talvo ended with status $status" >&2
  exit 1
fi
if ! diff -u "$golden" "$prefix/transcript"; then
  echo "the installed demo plays differently from the build tree" >&2
  exit 1
fi
