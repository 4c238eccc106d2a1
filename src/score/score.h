// The score and the end-of-game reports: the score the status line and the
// score conditions use, QUIT's question, and the final report given by
// SCORE, the SHOW_SCORE action and the end of the game. Below the
// meta-commands and the verbs, above the parser and the console.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace talvo {

// The bonus points, the points of the rooms seen, and those of the nouns
// and creatures present or in the treasure room (nouns only); wraps at
// sixteen bits.
[[nodiscard]] int16_t compute_score(Game& g);

// QUIT's question: after a yes the verb word stays QUIT and the prompt loop
// ends the game; otherwise it becomes "qwerty", which ends nothing.
void confirm_quit(Game& g);

// Death and victory, the rooms seen, the score and the saves and restores.
void final_report(Game& g);

// The end of the game as data, for the terminal's game_ended hook: how it
// ended, the score, the turns and the rooms seen of the final report.
[[nodiscard]] platform::EndReport end_report(Game& g, int exit_status);

}  // namespace talvo
