// The parser and object lookup in the full-size game, and the climb through
// deep chains of containers.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>

#include "bench_game.h"
#include "big_game.h"
#include "parser/parser.h"

namespace talvo::bench {
namespace {

// One command through parse_command, in the start room of the full game
// (three lamps, a box, a coin, a worn book; the player holds a bag and a key).
void BM_ParseCommand(benchmark::State& state, const char* line, bool fails) {
    try {
        auto bg = std::make_unique<BenchGame>(full_game_source());
        Game& g = bg->game;
        g.control.game_started = true;
        ControlState& c = g.control;
        const LineStr text = line;
        for (auto _ : state) {
            c.input_line = text;
            c.command_text = text;
            c.line_was_split = false;
            c.more_commands = false;
            g.parse.previous_verb = " ";
            parse_command(g, c.command_text, c.input_line.view(), c.line_was_split || c.more_commands);
            benchmark::DoNotOptimize(g.parse.noun_number);
        }
        if (g.parse.parse_failed != fails) {
            state.SkipWithError(fails ? "the line was expected to fail" : "the line did not parse");
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_ParseCommand, adjective, "GET THE RED LAMP", false);
BENCHMARK_CAPTURE(BM_ParseCommand, prepositions, "PUT SILVER COIN IN WOODEN BOX", false);
BENCHMARK_CAPTURE(BM_ParseCommand, all, "GET ALL", false);
BENCHMARK_CAPTURE(BM_ParseCommand, synonym, "READ THE WORN TOME", false);
BENCHMARK_CAPTURE(BM_ParseCommand, look_in, "LOOK IN BOX", false);
BENCHMARK_CAPTURE(BM_ParseCommand, direction, "N", false);
BENCHMARK_CAPTURE(BM_ParseCommand, unknown_noun, "GET XYZZY", true);

// find_object in the full game from the start room, with the adjective the
// parser would have set.
void BM_FindObject(benchmark::State& state, const char* word, const char* adjective) {
    try {
        auto bg = std::make_unique<BenchGame>(full_game_source());
        Game& g = bg->game;
        for (auto _ : state) {
            g.parse.lookup_adjective = adjective;
            benchmark::DoNotOptimize(find_object(g, word));
        }
        state.counters["ambiguous"] = g.parse.ambiguous ? 1 : 0;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_FindObject, lamp_by_adjective, "LAMP", "RED");
BENCHMARK_CAPTURE(BM_FindObject, lamp_three_in_reach, "LAMP", "");
BENCHMARK_CAPTURE(BM_FindObject, synonym, "TOME", "WORN");
BENCHMARK_CAPTURE(BM_FindObject, creature, "OWL", "");
BENCHMARK_CAPTURE(BM_FindObject, unknown_word, "XYZZY", "");

// The scope of the whole full game from the start room: is_present for
// every noun and creature, as a room display or ALL goes through them.
void BM_PresenceOfEveryThing(benchmark::State& state) {
    try {
        auto bg = std::make_unique<BenchGame>(full_game_source());
        Game& g = bg->game;
        int present = 0;
        for (auto _ : state) {
            present = 0;
            for (int t = FirstNoun; t <= LastNounSlot; ++t) present += is_present(g, t) ? 1 : 0;
            for (int t = FirstCreature; t <= LastCreatureSlot; ++t) present += is_present(g, t) ? 1 : 0;
            benchmark::DoNotOptimize(present);
        }
        state.counters["present"] = present;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_PresenceOfEveryThing);

// The innermost of `depth` open boxes, each inside the one before.
void BM_EffectiveLocation(benchmark::State& state) {
    try {
        const int depth = static_cast<int>(state.range(0));
        auto bg = std::make_unique<BenchGame>(container_chain_source(depth));
        Game& g = bg->game;
        const int innermost = FirstNoun + depth - 1;
        for (auto _ : state) benchmark::DoNotOptimize(effective_location(g, innermost));
        if (effective_location(g, innermost) != g.world.current_room) {
            state.SkipWithError("the chain does not end in the room");
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_EffectiveLocation)->Arg(1)->Arg(10)->Arg(100);

void BM_IsPresent(benchmark::State& state) {
    try {
        const int depth = static_cast<int>(state.range(0));
        auto bg = std::make_unique<BenchGame>(container_chain_source(depth));
        Game& g = bg->game;
        const int innermost = FirstNoun + depth - 1;
        for (auto _ : state) benchmark::DoNotOptimize(is_present(g, innermost));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_IsPresent)->Arg(1)->Arg(100);

// carried_weight climbs from every noun to its outermost place: with the
// whole chain that is depth x depth / 2 steps.
void BM_CarriedWeight(benchmark::State& state) {
    try {
        const int depth = static_cast<int>(state.range(0));
        auto bg = std::make_unique<BenchGame>(container_chain_source(depth));
        Game& g = bg->game;
        for (auto _ : state) benchmark::DoNotOptimize(carried_weight(g));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_CarriedWeight)->Arg(10)->Arg(100);

}  // namespace
}  // namespace talvo::bench
