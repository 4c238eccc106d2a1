// The prompt loop's state and the options of this run.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "world/bounded_string.h"
#include "world/save_image.h"
#include "world/saved_game.h"

namespace talvo {

// One typed line that changed the game: the words of the saved fields'
// image (world/save_image.h) that it changed, as differences that turn the
// image after the line into the one before it and back again: what \undo
// goes back by (and \redo forward by).
struct UndoStep {
    ImageDelta changes;
    std::string command;
};

inline constexpr std::size_t UndoDepth = 100;

// A game as a front end kept it between visits (--resume): the saved fields
// then, and the undo steps that were kept with them, oldest first.
struct KeptGame {
    SavedGame now;
    std::deque<UndoStep> undo;
};

// The typed line as the prompt loop cuts it into commands, and the undo
// history. Written only by src/control.
struct ControlState {
    LineStr input_line;
    LineStr command_text;
    LineStr last_command = " ";
    bool line_was_split = false;
    bool more_commands = false;
    bool game_started = false;
    std::deque<UndoStep> undo;  // newest last, at most UndoDepth
    std::deque<UndoStep> redo;  // newest last
    // The image of the saved fields as the last typed line, \undo or \redo
    // left them: nothing between two prompts changes them, so the next
    // line's "before" is this one. Empty until the first line is played.
    SaveImage image_now;
    // The image after a line and its differences from image_now; kept so
    // that a line allocates nothing.
    SaveImage image_next;
    ImageDelta changes;
    // The game to go on with instead of the title (--resume), checked
    // against this game at start-up.
    std::optional<KeptGame> resume;
};

// Options of this port, given as --name on the command line.
struct RunOptions {
    bool plain = false;          // line mode even on a terminal
    bool no_wait = false;        // skip timed pauses
    bool status_line = false;    // plain mode: print the status line before each prompt
    bool json = false;           // the JSON-lines front end on standard input and output
    bool no_pause = false;       // line mode: the "Hit <RETURN>" pauses read no line
    std::optional<uint64_t> seed;
    std::string printer;         // file to append to, or |command; empty = NAME.PRN
    std::string restore;         // a saved game to restore at start-up
    std::string resume;          // a kept game to go on with, without the title
    std::string transcript;      // file of the clean transcript; empty = none
    std::string save_dir;        // where saves go; empty = the game's folder when it can be written
};

}  // namespace talvo
