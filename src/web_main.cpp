// talvo on the web page: the same start-up as the terminal program (main.cpp),
// with the page's terminal. The page passes the arguments (the game's path in
// the page's file system, --seed, --no-wait, --transcript, --resume) and is
// told the exit status; a fault of the program reaches it as on the terminal,
// a line on standard error (the page's printErr) and ExitInternal.

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "control/start_up.h"
#include "platform/web/web_terminal.h"

EM_JS(void, talvo_game_over, (int status), { Module.talvoPage.game_over(status); });

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = talvo::run_program(
        args, [](const talvo::RunOptions&) { return std::make_unique<talvo::platform::WebTerminal>(); });
    talvo_game_over(status);
    return status;
}
