// Console state kept in the Game: transcript switch, colours, input flags.
#pragma once

#include "world/bounded_string.h"

namespace talvo {

struct ConsoleState {
    // The line of an author's text being printed: kept so that a text's
    // lines are read and substituted without allocating.
    LineStr text_line;
    bool scripting = false;
    int text_color = 7;
    int text_background = 0;
    int input_color = 15;
    int status_color = 0;
    int status_background = 7;
    bool at_prompt = false;
    // The keyboard can give no more keys (plain mode at the end of its
    // input): the game ends as after a confirmed QUIT, and no question waits.
    bool input_ended = false;
};

}  // namespace talvo
