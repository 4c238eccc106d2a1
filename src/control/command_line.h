// The command line: `talvo GAME [/L] [/B]` with the options of this port,
// which are taken out before the game's own arguments are looked at. One
// table of the options gives both their parser and the --help text. Finds
// the game's directory and files.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/user_dirs.h"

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

// The last line of the usage text that wrong arguments bring.
inline constexpr std::string_view TryHelp = "Try 'talvo --help' for more.";

// One option of this port, --name or --name VALUE (also --name=VALUE).
struct PortOption {
    enum Kind { Flag, Value, Help, Version };
    std::string_view name;   // without the leading "--"
    std::string_view value;  // the value's name in the help ("N", "PATH"); empty for a flag
    std::string_view help;   // its help text; "\n" starts a continued line
    Kind kind;
    bool RunOptions::*flag;  // Flag: the option that is set
    // Value: sets the option from the value; says what is wrong with it, or
    // gives an empty text.
    std::string (*set)(RunOptions&, const std::string&);
};

// The table, in the order of the help text.
[[nodiscard]] std::span<const PortOption> port_options();

// Takes the options beginning with "--" out of the arguments (a lone "--"
// ends them) into `options`. --help and --version stop with status 0; an
// unknown option or a missing or bad value stops with status 2, with the
// fault, the usage line and TryHelp on standard error.
[[nodiscard]] PortOptions take_port_options(const std::vector<std::string>& args, RunOptions& options);

// The text --help prints, made from the table.
[[nodiscard]] std::string help_text();
// "usage: talvo [options] GAME [/L] [/B]" and its line end.
[[nodiscard]] std::string usage_line();
// The text --version prints.
[[nodiscard]] std::string version_text();

// Why read_arguments found no game to play.
struct NoGame {
    enum class Kind {
        Directory,     // the directory part of the name is not there
        Game,          // the named game's required files are not all there
        Folder,        // the folder named holds no game
        SeveralGames,  // the folder named holds more than one game
    };
    Kind kind = Kind::Game;
    // Where the game was looked for, absolute: the game's path without an
    // extension (Directory, Game), or the folder (Folder, SeveralGames).
    std::filesystem::path looked_for;
    // The same in plain words, one sentence without the program's name:
    // "no game CASTLE in /home/ann/games: looked for CASTLE.D$$, ...".
    std::string explanation;
    std::string directory;  // Directory: the directory part as it was typed
};

struct GameArguments {
    std::optional<int> exit_status;  // set when the program must stop
    std::optional<NoGame> no_game;   // ... for want of a game (ExitNoGame)
};

// Reads the game's arguments (`filename [/L] [/B]`, switches in either
// order, with or without the slash) and sets g.files; prints the usage text
// to g.out when that is asked for or the arguments are wrong. Returns no
// exit status when the game's files are there.
//
// The game is named as the original takes it, by its path without an
// extension; or by one of its files, with any extension of GameExtensions
// in any case (games/CASTLE.DA1); or by a folder that holds exactly one
// game. The directory part of the name (up to the last "/" or "") keeps
// its case; only the game name is upper-cased. The directory is kept in
// g.files, the current directory is not changed.
[[nodiscard]] GameArguments read_arguments(Game& g, const std::vector<std::string>& args);

// The game's own message for a game not found, to g.out: "Cannot find
// directory: ..." or the lines that ask for the game to be compiled. A
// folder of several games has none: its explanation says it all.
void print_no_game(Game& g, const NoGame& no_game);

// The game's path without an extension, absolute: /home/ann/games/CASTLE.
[[nodiscard]] std::filesystem::path game_path(const GameFiles& files);

// True when the game's directory holds a file of that name, in any case.
[[nodiscard]] bool file_exists(const Game& g, std::string_view name);

// Sets files.save_directory: the folder of --save-dir; else none (the
// game's own directory) when that can be written and is none of the
// system's folders (platform::system_folders, which tests replace); else
// the game's folder of the player's data home,
// $XDG_DATA_HOME/talvo/FOLDER-NAME (FOLDER the last part of the game's
// directory, NAME the game's name). It is not made here.
void choose_save_folder(GameFiles& files, const RunOptions& options,
                        const std::vector<std::filesystem::path>& system_folders = platform::system_folders());

// The game's usage text. read_arguments adds TryHelp after it when the
// arguments were wrong (status 2).
void print_usage(Game& g);

}  // namespace talvo
