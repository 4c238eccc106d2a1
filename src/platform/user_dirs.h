// Folders of this user: where a player's own files go when a game's folder
// cannot take them, whether a folder can be written, and making one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvo::platform {

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; nothing when neither is set.
[[nodiscard]] std::optional<std::filesystem::path> user_data_home();

// The folders of the system's own files, never written to for a player:
// /usr, /opt and the installed games beside this program
// (PREFIX/share/talvo/games when the program is PREFIX/bin/talvo).
[[nodiscard]] std::vector<std::filesystem::path> system_folders();

// True when the folder ("" is the current one), its links resolved, is one
// of the folders or inside one.
[[nodiscard]] bool is_inside_any(const std::filesystem::path& directory,
                                 const std::vector<std::filesystem::path>& folders);

// True when this user may create files in the folder ("" is the current one).
[[nodiscard]] bool is_writable_directory(const std::filesystem::path& directory);

// Makes the folder and the missing folders above it (mode 0700, less the
// umask). Empty when the folder is there afterwards, else what went wrong.
[[nodiscard]] std::string make_directories(const std::filesystem::path& directory);

}  // namespace talvo::platform
