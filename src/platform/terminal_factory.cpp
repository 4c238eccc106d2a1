/*
 * Decides on line mode from the caller's request, the two standard streams and the environment.
 */
#include "platform/terminal_factory.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace talvo::platform {

bool plain_mode_needed(bool plain_requested) {
    if (plain_requested) return true;
    if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) return true;
    const char* term = std::getenv("TERM");
    // The null test comes first because the other two read through the pointer.
    return term == nullptr || *term == '\0' || std::string_view(term) == "dumb";
}

}  // namespace talvo::platform
