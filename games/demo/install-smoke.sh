#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks the installed
# programs (in bin, or games for the Debian package), each with its man
# page, the guides and the demo game, which must play its winning
# walkthrough there exactly as in the build tree. With --prefix it checks a
# tree installed already (the unpacked Debian package's usr/).
#
#   install-smoke.sh BUILD_DIR WIN_INPUT WIN_GOLDEN
#   install-smoke.sh --prefix PREFIX WIN_INPUT WIN_GOLDEN
set -euo pipefail

if [ $# -eq 4 ] && [ "$1" = "--prefix" ]; then
  prefix=$2 input=$3 golden=$4
  scratch=$(mktemp -d)
elif [ $# -eq 3 ]; then
  build=$1 input=$2 golden=$3
  scratch=$(mktemp -d)
  prefix=$scratch/prefix
  cmake --install "$build" --prefix "$prefix" > "$scratch/install.log"
else
  echo "usage: $0 BUILD_DIR|--prefix PREFIX WIN_INPUT WIN_GOLDEN" >&2
  exit 2
fi
trap 'rm -rf "$scratch"' EXIT

failed=0
bin=$prefix/bin
[ -d "$prefix/games" ] && bin=$prefix/games
# Every program has its man page and every man page its program.
programs=()
for page in "$prefix"/share/man/man1/*.1.gz; do
  [ -f "$page" ] && programs+=("$(basename "$page" .1.gz)")
done
for file in "$bin"/*; do
  [ -f "$file" ] || continue
  program=$(basename "$file")
  [ -f "$prefix/share/man/man1/$program.1.gz" ] || { echo "no man page: share/man/man1/$program.1.gz" >&2; failed=1; }
done
[[ " ${programs[*]} " == *" talvo "* ]] || { echo "not installed: share/man/man1/talvo.1.gz" >&2; failed=1; }
for program in "${programs[@]}"; do
  if [ ! -x "$bin/$program" ]; then
    echo "not installed: ${bin#"$prefix"/}/$program" >&2; failed=1; continue
  fi
  for option in --help --version; do
    if ! "$bin/$program" "$option" > "$scratch/out" 2>&1 || [ ! -s "$scratch/out" ]; then
      echo "$program $option did not print its text and succeed" >&2; failed=1
    fi
  done
done

for doc in writing-games.md game-source.md copyright changelog.gz; do
  if [ ! -f "$prefix/share/doc/talvo/$doc" ]; then
    echo "not installed: share/doc/talvo/$doc" >&2; failed=1
  fi
done

installed=$prefix/share/talvo/games/demo/DEMO
for ext in DA1 DA2 DA3 DA4 DA5 'D$$' TTL INS; do
  if [ ! -f "$installed.$ext" ]; then
    echo "not installed: share/talvo/games/demo/DEMO.$ext" >&2; failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

status=0
"$bin/talvo" --plain --no-wait --seed 1 "$installed" < "$input" > "$scratch/transcript" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$scratch/transcript"
  echo "the installed talvo ended with status $status" >&2
  exit 1
fi
if ! diff -u "$golden" "$scratch/transcript"; then
  echo "the installed demo plays differently from the build tree" >&2
  exit 1
fi

# The installed demo's folder is the system's, even where this user may
# write it (as root): a save goes to the player's save folder instead.
status=0
XDG_DATA_HOME=$scratch/data "$bin/talvo" --plain --no-wait --no-pause --seed 1 "$installed" \
  <<<$'n\nsave\nmine' > "$scratch/transcript" 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ ! -f "$scratch/data/talvo/demo-DEMO/MINE.\$AV" ] ||
   [ -n "$(find "$prefix/share/talvo/games/demo" -iname 'MINE.*')" ]; then
  cat "$scratch/transcript"
  echo "the save in the installed demo did not go to the save folder" >&2
  exit 1
fi
