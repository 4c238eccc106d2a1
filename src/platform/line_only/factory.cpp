// The terminal of a build without curses: line mode always.
#include <unistd.h>

#include "platform/plain_terminal.h"
#include "platform/terminal_factory.h"

namespace talvo::platform {

std::unique_ptr<Terminal> make_terminal(bool) {
    return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, plain_settings_for_stdio());
}

}  // namespace talvo::platform
