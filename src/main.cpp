// talvo: plays a game of the Ostrevane adventure system on a terminal: full
// screen when a person sits at one that can address its cursor, line mode
// otherwise (control/start_up.h does the rest).

#include <string>
#include <vector>

#include "control/start_up.h"
#include "platform/terminal_factory.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return talvo::run_program(args, [](const talvo::RunOptions& options) {
        return talvo::platform::make_terminal(options.plain);
    });
}
