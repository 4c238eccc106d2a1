/*
 * Plays a script inside the test process: the source is compiled and loaded, the typed lines are
 * queued as keys, and the game runs to its end before its output is taken and compared.
 */
#include "play.h"

#include <memory>

#include "control/control.h"
#include "fixture.h"

namespace talvo::testing {

Played play_script(std::string_view source, std::string_view script, uint64_t seed) {
    auto fixture = std::make_unique<GameFixture>(source);
    fixture->terminal.line_mode = true;  // like the plain front end: no status line
    Game& game = fixture->game;
    game.options.no_wait = true;
    game.options.seed = seed;
    // The keys must be queued before play_game starts, since it returns only when the game is
    // over.
    fixture->terminal.type(keys_of(script, '\r'));
    Played played;
    played.status = play_game(game);
    played.output = fixture->terminal.take_text();
    return played;
}

::testing::AssertionResult plays_as(std::string_view source, std::string_view script, uint64_t seed) {
    Played played = play_script(source, script, seed);
    // A bad status is reported first, with the output, instead of as a transcript mismatch.
    if (played.status != 0) {
        return ::testing::AssertionFailure() << "play_game ended with status " << played.status << ":\n"
                                             << played.output;
    }
    ::testing::AssertionResult checked = check_transcript(played.output, script);
    if (!checked) checked << "\nwhole output:\n" << played.output;
    return checked;
}

}  // namespace talvo::testing
