// The command line: `talvo GAME [/L] [/B]` with the options of this port
// (--help, --version, --plain, --no-wait, --seed N, --printer PATH,
// --status-line, --json), which are taken out before the game's own arguments are
// looked at. Finds the game's directory and files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace talvo {

// Exit statuses of start-up.
inline constexpr int ExitUsageAsked = 0;   // ? or HELP asked for the usage text
inline constexpr int ExitNoGame = 1;       // no such directory, no game files, a damaged game
inline constexpr int ExitUsageWrong = 2;   // arguments that make no command
inline constexpr int ExitInternal = 3;     // a fault of the program itself stopped the game

struct PortOptions {
    std::vector<std::string> arguments;  // what is left for read_arguments
    std::optional<int> exit_status;      // set when the program is to stop now
    std::string output;                  // text to print before stopping
    bool output_is_error = false;        // ... on standard error
};

// Takes the options beginning with "--" out of the arguments (a lone "--"
// ends them) into `options`. --help and --version stop with status 0; an
// unknown option or a missing or bad value stops with status 2.
[[nodiscard]] PortOptions take_port_options(const std::vector<std::string>& args, RunOptions& options);

// The text --help prints.
[[nodiscard]] std::string help_text();

// Reads the game's arguments (`filename [/L] [/B]`, switches in either
// order, with or without the slash), sets g.files and prints the usage text
// or the start-up messages to g.out. Returns the exit status when the
// program must stop, nullopt when the game's files are there.
//
// The directory part of the name (up to the last "/" or "\") keeps its case;
// only the game name is upper-cased. The directory is kept in g.files, the
// current directory is not changed.
[[nodiscard]] std::optional<int> read_arguments(Game& g, const std::vector<std::string>& args);

// True when the game's directory holds a file of that name, in any case.
[[nodiscard]] bool file_exists(const Game& g, std::string_view name);

void print_usage(Game& g);

}  // namespace talvo
