/*
 * Turns source text into a game ready to play: the fixture compiles it, the verb and token tables
 * are set up, then the files are loaded.
 */
#include "bench_game.h"

#include <stdexcept>

#include "world/game_files.h"
#include "world/loader.h"
#include "world/tables.h"

namespace talvo::bench {

void set_up_tables(World& world) {
    init_verb_table(world);
    init_token_params(world);
}

void load_files(Game& g, const testing::CompiledFixture& files) {
    // load_game is handed g.files, so directory and name must be in it first.
    set_game_name(g.files, files.directory(), files.name());
    if (auto error = load_game(g.world, g.files)) throw std::runtime_error(error->message());
}

BenchGame::BenchGame(std::string_view source) : files(source, "BENCH"), game(terminal, printer) {
    set_up_tables(game.world);
    load_files(game, files);
}

void count_game_size(benchmark::State& state) {
    state.counters["Game_bytes"] = static_cast<double>(sizeof(Game));
    state.counters["World_bytes"] = static_cast<double>(sizeof(World));
}

}  // namespace talvo::bench
