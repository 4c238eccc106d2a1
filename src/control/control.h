// Game control: the command line, start-up, the prompt loop, the title
// screen, the instructions and the order form, and the end of the game.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/game.h"

namespace talvo {

// Title screen, instructions, order form.
void show_title(Game& g);
void offer_instructions(Game& g);
void print_order_form(Game& g);
void centre_line(Game& g, std::string_view text);

// The end of a life: resurrection (the score and the final report are in
// score/score.h).
void resurrect(Game& g);

// Takes the next command of the typed line: command_text becomes the text
// before the first " AND " or " THEN " (the whole line when it has neither)
// and input_line what follows the separator; more_commands and
// line_was_split say whether the line was cut.
void cut_next_command(ControlState& c);

// Plays a loaded game (read_arguments, the verb and token tables and
// load_game done): the rest of start-up from the title on, the prompt loop
// and the end with the final report. Returns the exit status, 0.
int play_game(Game& g);

}  // namespace talvo
