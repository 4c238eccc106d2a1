#!/bin/sh
# Instructions per turn of the talvo binary on the full benchmark game.
#
#     bench/instructions.sh [--keep DIR] [BUILD_DIR]
#
# Builds talvo and talvo_bench_write in BUILD_DIR (default build), writes the
# full game and a walk of 2,000 commands (bench/game/big_game.h) into a
# temporary directory, and plays the walk under valgrind --tool=callgrind in
# line mode (--plain --no-wait --seed 1). A second run types no command at
# all; the difference of the two, divided by the number of commands, is the
# cost of one turn. With --keep DIR the game, the walk, the output and both
# callgrind files are left in DIR for callgrind_annotate.
set -eu

keep=
if [ "${1:-}" = "--keep" ]; then
    keep=$2
    shift 2
fi
build=${1:-build}
count=2000

command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target talvo talvo_bench_write >/dev/null

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    dir=$keep
else
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
fi
"$build/bench/talvo_bench_write" "$dir" "$count"

# Total instructions of one run with the given keys.
run() {
    valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.$1" \
        "$build/src/talvo" --plain --no-wait --seed 1 "$dir/BENCH" <"$dir/$1.txt" >"$dir/$1.out" 2>"$dir/$1.valgrind"
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$dir/callgrind.$1"
}

walk=$(run walk)
empty=$(run empty)

# The walk must have played as planned: one prompt per command and the one
# at the end, none of the parser's or the verbs' complaints.
prompts=$(grep -c "What Now? " "$dir/walk.out" || true)
if [ "$prompts" -ne $((count + 1)) ]; then
    echo "instructions.sh: the walk showed $prompts prompts, not $((count + 1))" >&2
    exit 1
fi
if grep -E "I don't understand|There (is|are) no|Which \"|Eh\?|Please repeat|can't go|You are dead" "$dir/walk.out" >&2; then
    echo "instructions.sh: the walk went wrong (above)" >&2
    exit 1
fi

echo "walk of $count commands: $walk instructions"
echo "no command:              $empty instructions"
echo "per turn:                $(( (walk - empty) / count )) instructions"
