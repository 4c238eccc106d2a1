// The prompt loop's state and the options of this run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/bounded_string.h"

namespace talvo {

struct ControlState {
    LineStr input_line;
    LineStr command_text;
    LineStr last_command = " ";
    bool line_was_split = false;
    bool more_commands = false;
    bool command_pending = false;
    bool new_life = true;
    bool first_turn = false;
    bool game_started = false;
    int16_t previous_room = 1000;
    // The room display found the current room not yet seen when it was
    // entered; kept until the next room change.
    bool first_visit = false;
    int16_t line_count = 0;
};

// Options of this port, given as --name on the command line.
struct RunOptions {
    bool plain = false;          // line mode even on a terminal
    bool no_wait = false;        // skip timed pauses
    bool status_line = false;    // plain mode: print the status line before each prompt
    bool json = false;           // the JSON-lines front end on standard input and output
    std::optional<uint64_t> seed;
    std::string printer;         // file to append to, or |command; empty = NAME.PRN
};

}  // namespace talvo
