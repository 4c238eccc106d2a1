// Saving and restoring the full-size game in memory: the saved fields taken
// and formatted as the NAME.$AV text, and that text parsed, checked and
// applied to the world.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>

#include "bench_game.h"
#include "big_game.h"
#include "world/saved_game.h"

namespace talvo::bench {
namespace {

// Capture and formatting are timed together: both calls sit inside the loop, so each pass takes
// the fields from the world again and builds a new string, while loading the game stays untimed.
void BM_SaveFormat(benchmark::State& state) {
    try {
        auto bg = std::make_unique<BenchGame>(full_game_source());
        const Game& g = bg->game;
        // Declared outside the loop because each pass's string dies with it. The last size stands
        // for all passes: 1000 passes at 2000 bytes report 2000000.
        std::size_t bytes = 0;
        for (auto _ : state) {
            std::string text = format_saved_game(capture_saved_game(g.world, g.files.dat_file_name));
            bytes = text.size();
            benchmark::DoNotOptimize(text.data());
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
        state.counters["save_bytes"] = static_cast<double>(bytes);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_SaveFormat)->Unit(benchmark::kMicrosecond);

// The text is made once, untimed, from the very world it is applied to, so passes put back that
// world's own saved values with no reset between them.
void BM_RestoreParse(benchmark::State& state) {
    try {
        auto bg = std::make_unique<BenchGame>(full_game_source());
        Game& g = bg->game;
        const std::string text = format_saved_game(capture_saved_game(g.world, g.files.dat_file_name));
        for (auto _ : state) {
            SaveCheck check = parse_saved_game(text, g.world, g.files.dat_file_name);
            if (check.fault != SaveFault::None) {
                state.SkipWithError(("the saved game does not parse: " + check.reason).c_str());
                // SkipWithError does not leave the loop itself; without the break, the rejected
                // save would still be applied.
                break;
            }
            apply_saved_game(check.saved, g.world);
            benchmark::DoNotOptimize(g.world.current_room);
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_RestoreParse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo::bench
