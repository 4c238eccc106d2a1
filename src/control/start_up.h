// The program's start-up, shared by every front end (the terminal program,
// the web page): the port's options, the game's arguments and loading, with
// the start-up messages in line mode on standard output and a load error on
// standard error; then the game itself on the front end's own terminal.
// With --json the JSON-lines terminal takes the place of both.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "game/game.h"

namespace talvo {

// Makes the terminal the game is played on, once the game has loaded.
using TerminalMaker = std::function<std::unique_ptr<platform::Terminal>(const RunOptions&)>;

// Runs the program with its arguments (without the program's name) and
// returns the exit status (command_line.h). A fault of the program itself
// ends the game with one line on standard error, after the front end's
// terminal has been given back, and gives ExitInternal.
[[nodiscard]] int run_program(const std::vector<std::string>& args, const TerminalMaker& make_terminal);

}  // namespace talvo
