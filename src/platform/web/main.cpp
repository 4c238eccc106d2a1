// The web page's program: the same start-up as the terminal program, with
// the page's terminal. The page passes the arguments (the game's path in
// the page's file system, --seed, --no-wait) and is told the exit status.
// Like src/main.cpp it stands above every layer: the one file of
// src/platform that calls up, into control's start-up.

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "control/start_up.h"
#include "platform/web/web_terminal.h"

EM_JS(void, talvo_game_over, (int status), { Module.talvoPage.game_over(status); });

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = talvo::run_program(args, [](const talvo::RunOptions&) {
        return std::make_unique<talvo::platform::WebTerminal>();
    });
    talvo_game_over(status);
    return status;
}
