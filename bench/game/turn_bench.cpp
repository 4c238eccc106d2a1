// Whole turns in-process: play_game on the full-size game with the walk's
// commands typed, every-turn meta-commands, room display and creatures
// included. The run with no command typed is start-up and the final report
// alone, so the difference of the two is the cost of the turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "alloc_count.h"
#include "bench_game.h"
#include "big_game.h"
#include "control/control.h"

namespace talvo::bench {
namespace {

// Return at the pause after the introduction, then the first `turns` lines
// of the walk.
std::string walk_keys(int turns) {
    std::string keys = "\r";
    for (int i = 0; i < turns; ++i) keys += walk_lines().at(static_cast<std::size_t>(i)) + "\r";
    return keys;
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

// What the game says when a command of the walk went wrong.
constexpr std::array<std::string_view, 8> Complaints{
    "I don't understand", "There is no", "There are no", "Which \"",
    "Eh?",                "Please repeat", "can't go",   "You are dead"};

// The calls of operator new in one play_game of the first `turns` commands
// of the walk.
std::uint64_t allocations_of_play(const BenchGame& loaded, int turns) {
    BenchTerminal terminal;
    BenchPrinter printer;
    auto g = game_for_play(terminal, printer, loaded);
    terminal.type(walk_keys(turns));
    const std::uint64_t before = allocation_count();
    play_game(*g);
    return allocation_count() - before;
}

// Plays the walk once with its output kept; empty when every command of it
// did what it should, else what went wrong.
std::string check_walk(const BenchGame& loaded, int turns) {
    BenchTerminal terminal(true);
    BenchPrinter printer;
    auto g = game_for_play(terminal, printer, loaded);
    terminal.type(walk_keys(turns));
    play_game(*g);
    if (g->world.turn_count != turns) {
        return "the walk took " + std::to_string(g->world.turn_count) + " turns, not " + std::to_string(turns);
    }
    const std::string& out = terminal.output();
    for (std::string_view complaint : Complaints) {
        std::size_t at = out.find(complaint);
        if (at != std::string::npos) {
            std::size_t from = at > 400 ? at - 400 : 0;
            return "the walk went wrong: ..." + out.substr(from, at - from + 100);
        }
    }
    return {};
}

void BM_PlayTurns(benchmark::State& state) {
    try {
        const int turns = static_cast<int>(state.range(0));
        auto loaded = std::make_unique<BenchGame>(full_game_source());
        if (std::string fault = check_walk(*loaded, turns); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        const std::string keys = walk_keys(turns);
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
        const std::uint64_t played = allocations_of_play(*loaded, turns);
        state.counters["allocs_per_play"] = static_cast<double>(played);
        if (turns > 0) {
            const std::uint64_t empty = allocations_of_play(*loaded, 0);
            state.counters["allocs_per_turn"] =
                (static_cast<double>(played) - static_cast<double>(empty)) / static_cast<double>(turns);
        }
        count_game_size(state);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_PlayTurns)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo::bench
