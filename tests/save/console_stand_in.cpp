// Until the line editor and the pause are on this branch: the two console
// calls that SAVE and RESTORE make, reduced to what their tests need (keys
// echoed through GameOut, Enter ends the line, the end of input ends it
// empty and sets input_ended).
#include "console/console.h"

namespace talvo {

LineStr read_command_line(Game& g) {
    LineStr line;
    for (;;) {
        int key = g.terminal.read_key();
        if (key == platform::EndOfInput) {
            g.console.input_ended = true;
            return {};
        }
        char c = static_cast<char>(key);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        g.out.write_char(c);
        if (c == '\r') {
            g.out.blank_line();
            return line;
        }
        line += c;
    }
}

void wait_for_return(Game& g) {
    g.out.blank_line();
    g.out.write("                    -- Hit <RETURN> to continue --");
    for (int key = g.terminal.read_key(); key != '\r'; key = g.terminal.read_key()) {
        if (key == platform::EndOfInput) {
            g.console.input_ended = true;
            break;
        }
    }
    g.out.blank_line();
}

}  // namespace talvo
