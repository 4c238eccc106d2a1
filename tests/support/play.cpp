// GCC 12 reports a false overlap in the inlined string copies of Game's
// constructor in this file (a known -Wrestrict false positive).
#pragma GCC diagnostic ignored "-Wrestrict"

#include "play.h"

#include <memory>

#include "control/control.h"
#include "fixture.h"
#include "platform/test_terminal.h"
#include "world/game.h"
#include "world/game_files.h"

namespace talvo::testing {

Played play_script(std::string_view source, std::string_view script, uint64_t seed) {
    CompiledFixture files(source);
    platform::TestTerminal terminal;
    terminal.line_mode = true;  // like the plain front end: no status line
    platform::TestPrinter printer;
    auto game = std::make_unique<Game>(terminal, printer);
    game->options.no_wait = true;
    game->options.seed = seed;
    set_game_name(game->files, files.directory(), files.name());
    terminal.type(keys_of(script, '\r'));
    Played played;
    played.status = play_game(*game);
    played.output = terminal.take_text();
    return played;
}

::testing::AssertionResult plays_as(std::string_view source, std::string_view script, uint64_t seed) {
    Played played = play_script(source, script, seed);
    if (played.status != 0) {
        return ::testing::AssertionFailure() << "play_game ended with status " << played.status << ":\n"
                                             << played.output;
    }
    ::testing::AssertionResult checked = check_transcript(played.output, script);
    if (!checked) checked << "\nwhole output:\n" << played.output;
    return checked;
}

}  // namespace talvo::testing
