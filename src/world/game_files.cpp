/*
 * Derives the game's file names from one game name and picks the folders to use. set_game_name
 * fills the GameFiles first; the other functions only read it, and find_game_file alone asks the
 * platform what is on disk.
 */
#include "world/game_files.h"

#include "platform/ascii.h"
#include "platform/files.h"

namespace talvo {

void set_game_name(GameFiles& files, const std::filesystem::path& directory, std::string_view name) {
    const std::string upper = ascii::upper_case(name);
    files.directory = directory;
    files.game_name = upper;
    files.dat_file_name = upper + ".DAT";
    files.ttl_file_name = upper + ".TTL";
    files.descr_file_name = upper + ".D$$";
    files.ins_file_name = upper + ".INS";
}

std::optional<std::filesystem::path> find_game_file(const GameFiles& files, std::string_view name) {
    return platform::find_file(files.directory, name);
}

std::filesystem::path save_folder(const GameFiles& files) {
    return files.save_directory.empty() ? files.directory : files.save_directory;
}

std::vector<std::filesystem::path> restore_folders(const GameFiles& files) {
    std::vector<std::filesystem::path> folders{save_folder(files)};
    // Paths are compared as written, without asking the disk, so one folder in two spellings is
    // listed twice. The save folder stays first.
    if (folders.front() != files.directory) folders.push_back(files.directory);
    return folders;
}

std::string game_file_name(const GameFiles& files, std::string_view extension) {
    return files.game_name.str() + std::string(extension);
}

}  // namespace talvo
