/*
 * Translates between the game's bytes and the C standard streams, dropping carriage returns and
 * bells on output.
 */
#include "platform/stdout_terminal.h"

#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace talvo::platform {

void StdoutTerminal::write(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        auto byte = static_cast<uint8_t>(c);
        if (c == '\r' || c == '\a') continue;
        if (c == '\n' || c == '\b' || c == '\t') {
            text.push_back(c);
        } else {
            append_cp437_utf8(text, byte);
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed at once, so a prompt without a line end shows before read_key blocks.
    std::fflush(stdout);
}

int StdoutTerminal::read_key() {
    int c = std::getchar();
    if (c == EOF) return EndOfInput;
    // Enter arrives as a line feed, but is handed on as a carriage return.
    return c == '\n' ? '\r' : c;
}

}  // namespace talvo::platform
