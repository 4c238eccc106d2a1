// Games for the benchmarks: a generated source compiled into a temporary
// directory by the project's compiler (tests/support/fixture.h) and loaded
// into a Game that plays on the benchmark terminal.
#pragma once

#include <string_view>

#include <benchmark/benchmark.h>

#include "bench_terminal.h"
#include "game/game.h"
#include "support/fixture.h"

namespace talvo::bench {

// The verb table and the token parameters, as start-up sets them up.
void set_up_tables(World& world);

// Loads the compiled files into the game; throws std::runtime_error with the
// loader's message when they do not load.
void load_files(Game& g, const testing::CompiledFixture& files);

// A source compiled and loaded, ready to play or to look things up in.
// It is large (it holds a Game): keep it on the heap.
struct BenchGame {
    explicit BenchGame(std::string_view source);

    testing::CompiledFixture files;
    BenchTerminal terminal;
    BenchPrinter printer;
    Game game;
};

// The memory figures: sizeof(Game) and sizeof(World), as counters.
void count_game_size(benchmark::State& state);

}  // namespace talvo::bench
