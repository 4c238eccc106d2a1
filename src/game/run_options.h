// The options of this port for one run, kept at the level of Game so that
// every layer that needs them (the console's pauses and status line among
// them) reads down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvo {

// Options of this port, given as --name on the command line. Written only by
// src/control, at start-up.
struct RunOptions {
    bool plain = false;        // line mode even on a terminal
    bool no_wait = false;      // skip timed pauses
    bool status_line = false;  // plain mode: print the status line before each prompt
    bool json = false;         // the JSON-lines front end on standard input and output
    bool no_pause = false;     // line mode: the "Hit <RETURN>" pauses read no line
    std::optional<uint64_t> seed;
    std::string printer;     // file to append to, or |command; empty = NAME.PRN
    std::string restore;     // a saved game to restore at start-up
    std::string resume;      // a kept game to go on with, without the title
    std::string transcript;  // file of the clean transcript; empty = none
    std::string save_dir;    // where saves go; empty = the game's folder when it can be written
};

}  // namespace talvo
