/*
 * Decides from the request, the two standard streams and TERM whether line mode is needed, and
 * builds the JSON and line-mode terminals on standard input and output.
 */
#include "platform/terminal_factory.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace talvo::platform {

bool plain_mode_needed(bool plain_requested) {
    if (plain_requested) return true;
    // isatty gives 1 only for a terminal, so a closed descriptor also leads to line mode.
    if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) return true;
    const char* term = std::getenv("TERM");
    return term == nullptr || *term == '\0' || std::string_view(term) == "dumb";
}

std::unique_ptr<JsonTerminal> make_json_terminal() {
    return std::make_unique<JsonTerminal>(STDIN_FILENO, STDOUT_FILENO);
}

std::unique_ptr<PlainTerminal> make_plain_terminal() {
    return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, plain_settings_for_stdio());
}

}  // namespace talvo::platform
