// Whole turns in-process: play_game on the full-size game with the walk's
// commands typed, every-turn meta-commands, room display and creatures
// included; and on the max game with its walk of mostly failing commands.
// The run with no command typed is start-up and the final report alone, so
// the difference of the two is the cost of the turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "alloc_count.h"
#include "bench_game.h"
#include "big_game.h"
#include "control/control.h"

namespace talvo::bench {
namespace {

// A game and its walk.
struct Walk {
    const std::string& source;
    std::vector<std::string> lines;
    bool may_fail;  // the walk's commands mostly name things that are not there
};

Walk full_walk() { return {full_game_source(), walk_lines(), false}; }
Walk max_walk() {
    static const std::string source = max_game_source(false);
    return {source, failing_walk_lines(300), true};
}

// Return at the pause after the introduction, then the first `turns` lines
// of the walk.
std::string walk_keys(const Walk& walk, int turns) {
    std::string keys = "\r";
    for (int i = 0; i < turns; ++i) keys += walk.lines.at(static_cast<std::size_t>(i)) + "\r";
    return keys;
}

// The bytes the undo history holds: its steps with their changes and
// commands, and the two images of the saved fields.
std::size_t undo_bytes(const ControlState& c) {
    return (c.image_now.capacity() + c.image_work.capacity()) * sizeof(uint64_t) +
           c.changes.capacity() * sizeof(ImageChange) + c.undo.storage_bytes() + c.redo.storage_bytes();
}

// A fresh game with the loaded world, ready for play_game.
std::unique_ptr<Game> game_for_play(BenchTerminal& terminal, BenchPrinter& printer, const BenchGame& loaded) {
    auto g = std::make_unique<Game>(terminal, printer);
    g->world = loaded.game.world;
    g->files = loaded.game.files;
    g->options.no_wait = true;
    g->options.seed = 1;
    return g;
}

// What the game says when a command of the walk went wrong; the first two
// are what a walk of failing commands expects.
constexpr std::array<std::string_view, 8> Complaints{
    "There is no", "There are no", "I don't understand", "Which \"",
    "Eh?",         "Please repeat", "can't go",          "You are dead"};

// The calls of operator new in one play_game of the first `turns` commands
// of the walk.
std::uint64_t allocations_of_play(const BenchGame& loaded, const Walk& walk, int turns) {
    BenchTerminal terminal;
    BenchPrinter printer;
    auto g = game_for_play(terminal, printer, loaded);
    terminal.type(walk_keys(walk, turns));
    const std::uint64_t before = allocation_count();
    play_game(*g);
    return allocation_count() - before;
}

// Plays the walk once with its output kept; empty when every command of it
// did what it should, else what went wrong. `undo` gets the bytes of the
// undo history at the end.
std::string check_walk(const BenchGame& loaded, const Walk& walk, int turns, std::size_t& undo) {
    BenchTerminal terminal(true);
    BenchPrinter printer;
    auto g = game_for_play(terminal, printer, loaded);
    terminal.type(walk_keys(walk, turns));
    play_game(*g);
    undo = undo_bytes(g->control);
    if (g->world.turn_count != turns) {
        return "the walk took " + std::to_string(g->world.turn_count) + " turns, not " + std::to_string(turns);
    }
    const std::string& out = terminal.output();
    for (std::string_view complaint : std::span(Complaints).subspan(walk.may_fail ? 2 : 0)) {
        std::size_t at = out.find(complaint);
        if (at != std::string::npos) {
            std::size_t from = at > 400 ? at - 400 : 0;
            return "the walk went wrong: ..." + out.substr(from, at - from + 100);
        }
    }
    return {};
}

void play_turns(benchmark::State& state, const Walk& walk) {
    try {
        const int turns = static_cast<int>(state.range(0));
        auto loaded = std::make_unique<BenchGame>(walk.source);
        std::size_t undo = 0;
        if (std::string fault = check_walk(*loaded, walk, turns, undo); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        const std::string keys = walk_keys(walk, turns);
        BenchTerminal terminal;
        BenchPrinter printer;
        std::size_t written = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto g = game_for_play(terminal, printer, *loaded);
            terminal.type(keys);
            const std::size_t before = terminal.bytes_written();
            state.ResumeTiming();
            play_game(*g);
            written = terminal.bytes_written() - before;
        }
        state.SetItemsProcessed(state.iterations() * turns);
        state.counters["output_bytes"] = static_cast<double>(written);
        // The calls of operator new in play_game, and (for a walk) per turn:
        // the walk's allocations less those of a run with no command, over
        // the turns.
        const std::uint64_t played = allocations_of_play(*loaded, walk, turns);
        state.counters["allocs_per_play"] = static_cast<double>(played);
        if (turns > 0) {
            const std::uint64_t empty = allocations_of_play(*loaded, walk, 0);
            state.counters["allocs_per_turn"] =
                (static_cast<double>(played) - static_cast<double>(empty)) / static_cast<double>(turns);
            state.counters["undo_bytes"] = static_cast<double>(undo);
        }
        // Once the undo history is full, its oldest step lends its storage to
        // the new one: the turns after the first UndoDepth, on their own.
        if (turns > static_cast<int>(UndoDepth)) {
            const auto full = static_cast<int>(UndoDepth);
            const std::uint64_t first = allocations_of_play(*loaded, walk, full);
            state.counters["allocs_per_turn_after_100"] =
                (static_cast<double>(played) - static_cast<double>(first)) / static_cast<double>(turns - full);
        }
        count_game_size(state);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
void BM_PlayTurns(benchmark::State& state) { play_turns(state, full_walk()); }
void BM_PlayMaxTurns(benchmark::State& state) { play_turns(state, max_walk()); }
BENCHMARK(BM_PlayTurns)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayMaxTurns)->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo::bench
