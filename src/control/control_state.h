// The prompt loop's state; the options of this run are in game/run_options.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "control/undo_steps.h"
#include "game/run_options.h"
#include "world/bounded_string.h"
#include "world/save_image.h"
#include "world/saved_game.h"

namespace talvo {

// A game as a front end kept it between visits (--resume): the saved fields
// then, and the undo steps that were kept with them, oldest first.
struct KeptGame {
    SavedGame now;
    UndoSteps undo;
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
    UndoSteps undo;  // newest last, at most UndoDepth
    UndoSteps redo;  // newest last
    // The image of the saved fields as the last typed line, \undo or \redo
    // left them: nothing between two prompts changes them but what marks
    // its record (World::written), so the next line's "before" is this one.
    // Empty until the first line is played.
    SaveImage image_now;
    // Scratch of update_image and a line's differences from image_now;
    // kept so that a line allocates nothing.
    SaveImage image_work;
    ImageDelta changes;
    // The game as the last prompt kept it (kept_game_text), in storage kept
    // from prompt to prompt.
    std::string kept_text;
    // The game to go on with instead of the title (--resume), checked
    // against this game at start-up.
    std::optional<KeptGame> resume;
};

}  // namespace talvo
