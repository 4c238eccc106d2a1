// Console state kept in the Game: transcript switch, colours, input flags,
// the pager's count, the commands typed and the text shown, for recall and
// review. Written only by src/console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "console/screen_record.h"

namespace talvo {

// The commands typed at the prompt that Ctrl-P and Ctrl-N bring back.
inline constexpr std::size_t RecalledCommands = 100;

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
    // The commands typed at the prompt, newest last, at most RecalledCommands.
    std::deque<std::string> commands;
    // The text window's text as written (ScreenRecord).
    ScreenRecord record;
};

}  // namespace talvo
