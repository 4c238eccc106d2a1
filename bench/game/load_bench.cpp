// Loading, compiling and dumping the full-size game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "alloc_count.h"
#include "bench_game.h"
#include "big_game.h"
#include "compiler.h"
#include "dumper.h"
#include "world/game_writer.h"
#include "world/loader.h"
#include "world/tables.h"

namespace talvo::bench {
namespace {

std::size_t total_bytes(const GameFileSet& set) {
    return set.da1.size() + set.da2.size() + set.da3.size() + set.da4.size() + set.da5.size() + set.descr.size();
}

CompiledGame compiled_full_game() {
    auto result = compile_source(full_game_source(), "bench.toml");
    if (auto* error = std::get_if<CompileError>(&result)) throw std::runtime_error(error->text());
    return std::move(std::get<CompiledGame>(result));
}

// load_game from the files on disk, into a fresh Game each time: the whole
// of step 8 of start-up.
void BM_LoadGame(benchmark::State& state) {
    try {
        testing::CompiledFixture files(full_game_source(), "BENCH");
        BenchTerminal terminal;
        BenchPrinter printer;
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            auto g = std::make_unique<Game>(terminal, printer);
            set_up_tables(g->world);
            const std::uint64_t before = allocation_count();
            load_files(*g, files);
            allocations += allocation_count() - before;
            benchmark::DoNotOptimize(g->world.command_count);
        }
        // The calls of operator new in load_game alone (reading the files included).
        state.counters["allocs_per_load"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        // The generated game is as large as the format allows.
        auto g = std::make_unique<Game>(terminal, printer);
        set_up_tables(g->world);
        load_files(*g, files);
        const World& w = g->world;
        if (w.max_room != LastRoomSlot || w.max_noun != LastNounSlot || w.max_creature != LastCreatureSlot ||
            w.command_count != MaxCommands) {
            state.SkipWithError("the full game is not full size");
        }
        count_game_size(state);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

// The same files decoded from memory: the loader without the file system.
void BM_DecodeGame(benchmark::State& state) {
    try {
        const GameFileSet set = game_files(compiled_full_game());
        const std::map<std::string, const std::string*> by_name{
            {"BENCH.DA1", &set.da1}, {"BENCH.DA2", &set.da2}, {"BENCH.DA3", &set.da3},
            {"BENCH.DA4", &set.da4}, {"BENCH.DA5", &set.da5}, {"BENCH.D$$", &set.descr}};
        GameFileSource source;
        source.read = [&by_name](const std::string& name) -> std::optional<std::string> {
            auto it = by_name.find(name);
            if (it == by_name.end()) return std::nullopt;
            return *it->second;
        };
        source.size = [&by_name](const std::string& name) -> std::optional<uint64_t> {
            auto it = by_name.find(name);
            if (it == by_name.end()) return std::nullopt;
            return it->second->size();
        };
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            auto world = std::make_unique<World>();
            set_up_tables(*world);
            const std::uint64_t before = allocation_count();
            if (auto error = decode_game(*world, "BENCH", source)) {
                state.SkipWithError(error->message().c_str());
                break;
            }
            allocations += allocation_count() - before;
            benchmark::DoNotOptimize(world->command_count);
        }
        // The calls of operator new in decode_game (the copies of the files included).
        state.counters["allocs_per_decode"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total_bytes(set)));
        state.counters["file_bytes"] = static_cast<double>(total_bytes(set));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_DecodeGame)->Unit(benchmark::kMicrosecond);

// The compiler on the game source: TOML to a world and description lines.
void BM_CompileSource(benchmark::State& state) {
    const std::string& source = full_game_source();
    for (auto _ : state) {
        auto result = compile_source(source, "bench.toml");
        if (std::holds_alternative<CompileError>(result)) {
            state.SkipWithError(std::get<CompileError>(result).text().c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
    state.counters["source_bytes"] = static_cast<double>(source.size());
}
BENCHMARK(BM_CompileSource)->Unit(benchmark::kMillisecond);

// The compiled world written as the bytes of its game files.
void BM_EncodeGameFiles(benchmark::State& state) {
    try {
        const CompiledGame game = compiled_full_game();
        for (auto _ : state) {
            GameFileSet set = game_files(game);
            benchmark::DoNotOptimize(set.da1.data());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_EncodeGameFiles)->Unit(benchmark::kMicrosecond);

// The dumper on the loaded game: the source text, which it compiles again
// to check that it gives the same files.
void BM_DumpSource(benchmark::State& state) {
    try {
        testing::CompiledFixture files(full_game_source(), "BENCH");
        auto image = std::make_unique<GameImage>();
        if (auto error = read_game_image(files.directory(), files.name(), *image)) throw std::runtime_error(*error);
        std::size_t dumped = 0;
        for (auto _ : state) {
            std::string error;
            std::string source = dump_source(*image, error);
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                break;
            }
            dumped = source.size();
            benchmark::DoNotOptimize(source.data());
        }
        state.counters["dump_bytes"] = static_cast<double>(dumped);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_DumpSource)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvo::bench
