#!/usr/bin/env bash
# Plays a walkthrough of the demo game through `talvo --json` with the
# example client, and checks that the client reads the same texts as the
# golden transcript of line mode and the score that the walkthrough earns;
# and that the client reports a missing talvo in one line.
#
#   json-walkthrough.sh PYTHON CLIENT TALVO GAME INPUT GOLDEN SCORE
set -euo pipefail

if [ $# -ne 7 ]; then
  echo "usage: $0 PYTHON CLIENT TALVO GAME INPUT GOLDEN SCORE" >&2
  exit 2
fi
python=$1 client=$2 talvo=$3 game=$4 input=$5 golden=$6 score=$7

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$game")
for ext in DA1 DA2 DA3 DA4 DA5 'D$$' TTL INS; do
  if [ -f "$game.$ext" ]; then cp "$game.$ext" "$work/"; fi
done

summary=$(cd "$work" && "$python" "$client" --talvo "$talvo" --transcript "$work/transcript" "$work/$name" "$input")
echo "$summary"
case "$summary" in
  "score $score of "*) ;;
  *) echo "the client reported \"$summary\", not a score of $score" >&2; exit 1 ;;
esac
if ! diff -u "$golden" "$work/transcript"; then
  echo "the texts read through --json differ from $(basename "$golden")" >&2
  exit 1
fi

# A talvo that is not there: the client says so in one line, status 1.
if said=$("$python" "$client" --talvo "$work/no-talvo" "$work/$name" "$input" 2>&1); then
  echo "the client ended with status 0 without a talvo" >&2
  exit 1
fi
if [ "$(printf '%s\n' "$said" | wc -l)" -ne 1 ] || [[ "$said" != *"cannot run $work/no-talvo: No such file or directory" ]]; then
  printf 'the client, without a talvo, said:\n%s\n' "$said" >&2
  exit 1
fi
