// Kept apart: the terminal description header defines macros with common
// names.
#include <curses.h>
#include <term.h>
#include <unistd.h>

// Declared in platform/curses/curses_terminal.h, which cannot be included
// after term.h.

namespace talvo::platform {

bool terminal_addresses_cursor();
bool terminal_addresses_cursor() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    const char* cup = tigetstr(const_cast<char*>("cup"));
    bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    return addressable;
}

}  // namespace talvo::platform
