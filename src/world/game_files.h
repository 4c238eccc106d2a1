// The game's files by name: NAME.DA1 .. NAME.DA5, NAME.D$$, NAME.TTL,
// NAME.INS, NAME.$AV, all in the game's directory, found whatever the case
// of their names on disk.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.h"

namespace talvo {

// Sets the directory, the upper-case game name and the file names derived
// from it (NAME.DAT, NAME.TTL, NAME.D$$, NAME.INS).
void set_game_name(GameFiles& files, const std::filesystem::path& directory, std::string_view name);

// The file of that name in the game's directory, ignoring case; nullopt
// when there is none.
[[nodiscard]] std::optional<std::filesystem::path> find_game_file(const GameFiles& files, std::string_view name);
// Where saved games are written: save_directory, or the game's directory
// when no other folder was chosen.
[[nodiscard]] std::filesystem::path save_folder(const GameFiles& files);
// The folders that RESTORE reads, in order: save_folder, then the game's
// directory when that is another one.
[[nodiscard]] std::vector<std::filesystem::path> restore_folders(const GameFiles& files);

// The extensions of a game's own files, in capitals.
inline constexpr std::array<std::string_view, 8> GameExtensions = {".D$$", ".DA1", ".DA2", ".DA3",
                                                                   ".DA4", ".DA5", ".TTL", ".INS"};
// The files a game cannot be played without, in the order they are looked for.
inline constexpr std::array<std::string_view, 3> RequiredExtensions = {".D$$", ".DA1", ".DA2"};

// The name without its extension when that is one of GameExtensions, in
// any case ("castle.da1" gives "castle"); nullopt for any other name.
[[nodiscard]] std::optional<std::string> without_game_extension(std::string_view name);

// The required files of the game that are not in its directory
// (RequiredExtensions after the name); none when the game is there.
[[nodiscard]] std::vector<std::string> missing_game_files(const GameFiles& files);

// The games of a folder: the names, in capitals and in order, whose
// required files are all there, in any case.
[[nodiscard]] std::vector<std::string> games_in_folder(const std::filesystem::path& directory);

// NAME followed by the extension (".DA1", ".D$$" ...).
[[nodiscard]] std::string game_file_name(const GameFiles& files, std::string_view extension);

}  // namespace talvo
