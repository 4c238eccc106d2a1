// The game a front end keeps at each prompt (kept_game_text): the saved
// fields of the max game formatted, then its undo steps' changes, after a
// walk of 300 mostly failing commands (the undo history full).
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>

#include "alloc_count.h"
#include "bench_game.h"
#include "big_game.h"
#include "control/control.h"

namespace talvo::bench {
namespace {

void BM_KeptGameText(benchmark::State& state) {
    try {
        auto loaded = std::make_unique<BenchGame>(max_game_source(false));
        BenchTerminal terminal;
        BenchPrinter printer;
        auto g = std::make_unique<Game>(terminal, printer);
        g->world = loaded->game.world;
        g->files = loaded->game.files;
        g->options.no_wait = true;
        g->options.seed = 1;
        std::string keys = "\r";
        for (const std::string& line : failing_walk_lines(300)) keys += line + "\r";
        terminal.type(keys);
        play_game(*g);
        if (g->control.undo.size() != UndoDepth) {
            state.SkipWithError("the walk did not fill the undo history");
            return;
        }
        std::string text;
        for (auto _ : state) {
            kept_game_text(*g, text);
            benchmark::DoNotOptimize(text.data());
        }
        const std::uint64_t before = allocation_count();
        kept_game_text(*g, text);
        state.counters["allocs_per_call"] = static_cast<double>(allocation_count() - before);
        state.counters["kept_bytes"] = static_cast<double>(text.size());
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_KeptGameText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo::bench
