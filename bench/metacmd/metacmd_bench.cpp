// The cost of one call of the interpreter on the longest list a game can
// hold: 400 commands filed under one verb, each matching the words and
// running a full row of conditions (with NOT and OR) and actions.
#include <benchmark/benchmark.h>

#include <array>

#include "game/game.h"
#include "metacmd/metacmd.h"
#include "platform/test_terminal.h"
#include "world/indexes.h"
#include "world/tables.h"

namespace {

using namespace talvo;

void make_game(Game& g, bool every_command_matches) {
    World& w = g.world;
    init_verb_table(w);
    init_token_params(w);
    w.max_room = 3;
    w.max_noun = 201;
    w.current_room = 2;
    w.noun(200).location = 2;
    w.room(2).item_count = 1;
    // FLAG_ON 1 OR NOT FLAG_ON 2 VAR_LT 1 30000 IS_PRESENT 200 VAR_ADD 1 1
    // VAR_SUB 1 1 FLAG_TOGGLE 3 FLAG_TOGGLE 3 BRING_HERE 200 COUNTER_START 4
    constexpr std::array<int16_t, 27> row{57, 1, 91, 90, 57, 2, 75, 1, 30000, 13, 200, 159, 1, 1, 160, 1, 1,
                                          155, 3, 155, 3, 112, 200, 156, 4, 0, 0};
    const int get = verb_number(w, "GET");
    for (int c = 1; c <= MaxCommands; ++c) {
        MetaCommand& m = w.commands[static_cast<std::size_t>(c)];
        m.verb = "GET";
        m.noun = every_command_matches || c == MaxCommands ? "ANY" : "BOX";
        m.object = "ANY";
        for (std::size_t k = 0; k < row.size(); ++k) m.tokens[k] = row[k];
    }
    w.command_count = MaxCommands;
    w.has_meta_commands = true;
    w.command_start[static_cast<std::size_t>(get)] = 1;
    w.command_end[static_cast<std::size_t>(get)] = MaxCommands;
    build_indexes(w);
}

void run(benchmark::State& state, bool every_command_matches) {
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g(terminal, printer);
    make_game(g, every_command_matches);
    for (auto _ : state) {
        WordStr verb = "GET", noun = "LAMP", object = "";
        execute_meta_commands(g, verb, noun, object);
        benchmark::DoNotOptimize(g.world.variables[1]);
    }
    state.SetItemsProcessed(state.iterations() * MaxCommands);
}

void BM_FullListEveryCommandRuns(benchmark::State& state) { run(state, true); }
void BM_FullListOnlyTheLastMatches(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_FullListEveryCommandRuns);
BENCHMARK(BM_FullListOnlyTheLastMatches);

}  // namespace
