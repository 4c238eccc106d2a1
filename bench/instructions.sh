#!/bin/sh
# Instructions per turn of the talvo binary on the benchmark games.
#
#     bench/instructions.sh [--keep DIR] [BUILD_DIR]
#
# Builds talvo and talvo_bench_write in BUILD_DIR (default build) and, for
# each game, writes it and a walk of 2,000 commands (bench/game/big_game.h)
# into a directory of its own, and plays the walk under valgrind
# --tool=callgrind in line mode (--plain --no-wait --seed 1). A second run
# types no command at all; the difference of the two, divided by the number
# of commands, is the cost of one turn. The games:
#
#   full     the full game and its long walk, every-turn commands that
#            mostly stop at their first condition
#   max      400 every-turn commands that all run, a walk of mostly
#            failing GET, DROP and EXAMINE
#   longest  the max game with every token list 30 slots long
#
# With --keep DIR each game's files, walk, output and both callgrind files
# are left in DIR/GAME for callgrind_annotate.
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
    top=$keep
else
    top=$(mktemp -d)
    trap 'rm -rf "$top"' EXIT
fi

# Total instructions of one run of the game in $dir with the given keys.
run() {
    valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.$1" \
        "$build/src/talvo" --plain --no-wait --seed 1 "$dir/BENCH" <"$dir/$1.txt" >"$dir/$1.out" 2>"$dir/$1.valgrind"
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$dir/callgrind.$1"
}

# One game: its walk must play as planned, one prompt per command and the
# one at the end, and none of the complaints given in $2 (an extended
# regular expression).
measure() {
    game=$1
    dir=$top/$game
    mkdir -p "$dir"
    "$build/bench/talvo_bench_write" "$dir" "$count" "$game"
    walk=$(run walk)
    empty=$(run empty)
    prompts=$(grep -c "What Now? " "$dir/walk.out" || true)
    if [ "$prompts" -ne $((count + 1)) ]; then
        echo "instructions.sh: the $game walk showed $prompts prompts, not $((count + 1))" >&2
        exit 1
    fi
    if grep -E "$2" "$dir/walk.out" >&2; then
        echo "instructions.sh: the $game walk went wrong (above)" >&2
        exit 1
    fi
    printf '%-8s walk of %d commands: %d instructions, no command: %d, per turn: %d\n' \
        "$game" "$count" "$walk" "$empty" $(( (walk - empty) / count ))
}

# The full walk names only things that are there; the max walk's GET, DROP
# and EXAMINE mostly name things that are not, so only the parser's
# complaints and a death count as faults there.
measure full "I don't understand|There (is|are) no|Which \"|Eh\?|Please repeat|can't go|You are dead"
measure max "I don't understand|Which \"|Eh\?|Please repeat|can't go|You are dead"
measure longest "I don't understand|Which \"|Eh\?|Please repeat|can't go|You are dead"
