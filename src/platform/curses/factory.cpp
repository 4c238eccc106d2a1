/*
 * Tries the curses terminal, with the character locale set first for it, and falls back to the
 * plain one.
 */
#include <clocale>

#include "platform/curses/curses_terminal.h"
#include "platform/terminal_factory.h"

namespace talvo::platform {

std::unique_ptr<Terminal> make_terminal(bool plain_requested) {
    if (!plain_mode_needed(plain_requested)) {
        std::setlocale(LC_CTYPE, "");
        if (auto terminal = CursesTerminal::create()) return terminal;
    }
    return make_plain_terminal();
}

}  // namespace talvo::platform
