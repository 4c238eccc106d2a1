/*
 * Builds the file names of a game from its upper-case name and looks for them on disk without
 * regard to case. A game counts as present when a file for each of RequiredExtensions is found.
 * That rule is applied in two ways: to one named game, by looking up each file, and to a whole
 * folder, by listing its files once and testing names against the list.
 */
#include "world/game_files.h"

#include <set>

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
    // The list starts with the folder that saves go to, so front() exists and a save found there
    // comes before one in the game's directory.
    std::vector<std::filesystem::path> folders{save_folder(files)};
    if (folders.front() != files.directory) folders.push_back(files.directory);
    return folders;
}

std::optional<std::string> without_game_extension(std::string_view name) {
    for (std::string_view extension : GameExtensions) {
        // The name must be longer than the extension, so a bare ".DA1" is not turned into an empty
        // game name.
        if (name.size() > extension.size() &&
            ascii::equal_ignoring_case(name.substr(name.size() - extension.size()), extension)) {
            return std::string(name.substr(0, name.size() - extension.size()));
        }
    }
    return std::nullopt;
}

std::vector<std::string> missing_game_files(const GameFiles& files) {
    std::vector<std::string> missing;
    for (std::string_view extension : RequiredExtensions) {
        std::string name = game_file_name(files, extension);
        if (!find_game_file(files, name)) missing.push_back(name);
    }
    return missing;
}

std::vector<std::string> games_in_folder(const std::filesystem::path& directory) {
    // The set also merges names that differ only in case, so a game is not listed twice.
    std::set<std::string> names;  // every file's name in capitals
    for (const std::string& name : platform::file_names(directory)) names.insert(ascii::upper_case(name));
    std::vector<std::string> games;
    for (const std::string& name : names) {
        // Each game is met once, through its file with the first required extension; the others
        // are then looked up by the same stem. With castle.d$$, Castle.DA1 and CASTLE.DA2 the
        // result is CASTLE.
        const std::string_view first = RequiredExtensions.front();
        if (!name.ends_with(first) || name.size() == first.size()) continue;
        const std::string game = name.substr(0, name.size() - first.size());
        bool all = true;
        for (std::string_view extension : RequiredExtensions)
            all = all && names.contains(game + std::string(extension));
        if (all) games.push_back(game);
    }
    return games;
}

std::string game_file_name(const GameFiles& files, std::string_view extension) {
    return files.game_name.str() + std::string(extension);
}

}  // namespace talvo
