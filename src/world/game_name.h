// The game a name on a command line stands for: the game's path without an
// extension, one of its files with any of its extensions, or a folder that
// holds exactly one game. talvo, talvo-dump and talvo-check all take a game
// this way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "world/world.h"

namespace talvo {

// Why no game was found under a name.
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

// Finds the game `name` stands for and sets files' directory and game name
// (set_game_name) and final_version; or says why there is none. The
// directory part of the name (up to the last "/" or "\") keeps its case;
// only the game name is upper-cased. `program` is the command that the
// message of a folder of several games shows in its example.
[[nodiscard]] std::optional<NoGame> find_game(GameFiles& files, std::string_view name,
                                              std::string_view program = "talvo");

// The folder as an absolute path without a trailing separator.
[[nodiscard]] std::filesystem::path absolute_folder(const std::filesystem::path& folder);

}  // namespace talvo
