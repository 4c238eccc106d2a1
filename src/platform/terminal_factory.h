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

// The terminals of the start-up, before the game has loaded: with --json
// the one JSON-lines terminal of the whole run, from the first message to
// the last; otherwise line mode for the start-up messages, and the game
// gets its own terminal once it has loaded (make_terminal).
struct StartUpTerminals {
    std::unique_ptr<JsonTerminal> json;    // with --json
    std::unique_ptr<PlainTerminal> lines;  // without
};
[[nodiscard]] StartUpTerminals make_start_up_terminals(bool json);

// Line mode on standard input and output.
[[nodiscard]] std::unique_ptr<PlainTerminal> make_plain_terminal();

// The terminal for this run (curses or plain; the curses one also falls
// back to plain when the terminal description has no cursor addressing).
// Defined by the full-screen front end, which only the program links (or,
// in a build without curses, by platform/line_only, which gives line mode).
[[nodiscard]] std::unique_ptr<Terminal> make_terminal(bool plain_requested);

}  // namespace talvo::platform
