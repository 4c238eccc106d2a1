/*
 * Chooses the full-screen front end where it can run, and otherwise falls back to line mode on
 * standard input and output.
 */
#include <unistd.h>

#include <clocale>

#include "platform/curses/curses_terminal.h"
#include "platform/plain_terminal.h"
#include "platform/terminal_factory.h"

namespace talvo::platform {

std::unique_ptr<Terminal> make_terminal(bool plain_requested) {
    if (!plain_mode_needed(plain_requested)) {
        // ncurses needs the character set before it starts; only LC_CTYPE is set, so number
        // formatting keeps its locale.
        std::setlocale(LC_CTYPE, "");
        if (auto terminal = CursesTerminal::create()) return terminal;
    }
    return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, plain_settings_for_stdio());
}

}  // namespace talvo::platform
