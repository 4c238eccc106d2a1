// The prompt loop's state; the options of this run are in game/run_options.h.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "game/run_options.h"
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
    LineStr typed_line;  // input_line as typed, before it is cleaned and cut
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

}  // namespace talvo
