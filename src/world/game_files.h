// The game's files by name: NAME.DA1 .. NAME.DA5, NAME.D$$, NAME.TTL,
// NAME.INS, NAME.$AV, all in the game's directory, found whatever the case
// of their names on disk.
#pragma once

#include <filesystem>
#include <optional>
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

// NAME followed by the extension (".DA1", ".D$$" ...).
[[nodiscard]] std::string game_file_name(const GameFiles& files, std::string_view extension);

}  // namespace talvo
