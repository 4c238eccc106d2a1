// Console state kept in the Game: transcript switch, colours, input flags,
// the pager's count. Written only by src/console.
#pragma once

#include <cstdint>

namespace talvo {

struct ConsoleState {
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
    // Lines written since the last pause or command line (the pager's).
    int16_t line_count = 0;
    // How many times the key help has covered the screen; the room display
    // shows the room as newly entered after each.
    int key_help_shown = 0;
};

}  // namespace talvo
