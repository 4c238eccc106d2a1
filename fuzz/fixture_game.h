// A game for a fuzz target to play, from a compiled fixture game.
#pragma once

#include <memory>

#include "fuzz_support.h"
#include "game/game.h"
#include "support/fixture.h"

namespace talvo::fuzzing {

// The fixture's files and world on the given terminal and printer, with no
// waits and a fixed seed, ready for play_game.
inline std::unique_ptr<Game> fixture_game(const testing::GameFixture& fixture, platform::Terminal& terminal,
                                          platform::Printer& printer) {
    auto g = std::make_unique<Game>(terminal, printer);
    g->options.no_wait = true;
    g->options.seed = 1;
    g->files = fixture.game.files;
    g->world = fixture.game.world;
    return g;
}

}  // namespace talvo::fuzzing
