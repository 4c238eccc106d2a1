// Choosing the front end: the full-screen terminal when a person sits at a
// terminal that can address its cursor, the plain line mode otherwise.
#pragma once

#include <memory>

#include "platform/terminal.h"

namespace talvo::platform {

// True when line mode must be used: asked for, standard input or output is
// not a terminal, or TERM is unset, empty or "dumb".
[[nodiscard]] bool plain_mode_needed(bool plain_requested);

// The terminal for this run (curses or plain; the curses one also falls
// back to plain when the terminal description has no cursor addressing).
// Defined by the full-screen front end, which only the program links (or,
// in a build without curses, by platform/line_only, which gives line mode).
[[nodiscard]] std::unique_ptr<Terminal> make_terminal(bool plain_requested);

}  // namespace talvo::platform
