// Choosing the front end, and the one place where the terminals that read
// standard input are made: the JSON-lines terminal (--json), the line-mode
// terminal, and the full-screen one when a person sits at a terminal that
// can address its cursor.
#pragma once

#include <memory>

#include "platform/json_terminal.h"
#include "platform/plain_terminal.h"
#include "platform/terminal.h"

namespace talvo::platform {

// True when line mode must be used: asked for, standard input or output is
// not a terminal, or TERM is unset, empty or "dumb".
[[nodiscard]] bool plain_mode_needed(bool plain_requested);

// The JSON-lines terminal (--json), the one terminal of the whole run,
// from the first message to the last.
[[nodiscard]] std::unique_ptr<JsonTerminal> make_json_terminal();

// Line mode on standard input and output: the start-up messages' terminal,
// and the game's when it is played in line mode.
[[nodiscard]] std::unique_ptr<PlainTerminal> make_plain_terminal();

// The terminal for this run (curses or plain; the curses one also falls
// back to plain when the terminal description has no cursor addressing).
// Defined by the full-screen front end, which only the program links (or,
// in a build without curses, by platform/line_only, which gives line mode).
[[nodiscard]] std::unique_ptr<Terminal> make_terminal(bool plain_requested);

}  // namespace talvo::platform
