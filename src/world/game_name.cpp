/*
 * Turns what was typed on a command line into a game, or into an explanation of why there is none.
 * The directory part is checked first; then the name is tried as a game, as a folder holding one
 * game, and as a file name whose extension is taken off. The first reading that succeeds fills in
 * the GameFiles and sets final_version. An empty optional means success, so callers must test the
 * result and not the GameFiles, which may already hold the name of a failed attempt.
 */
#include "world/game_name.h"

#include <algorithm>
#include <vector>

#include "platform/ascii.h"
#include "platform/files.h"
#include "world/game_files.h"

namespace talvo {

namespace {

constexpr std::size_t ListedGames = 20;  // a folder's games named in its message, at most

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

NoGame no_game(NoGame::Kind kind, std::filesystem::path looked_for, std::string explanation) {
    NoGame found;
    found.kind = kind;
    found.looked_for = std::move(looked_for);
    found.explanation = std::move(explanation);
    return found;
}

NoGame game_not_found(const GameFiles& files) {
    const std::filesystem::path folder = absolute_folder(files.directory);
    const std::string name = files.game_name.str();
    std::vector<std::string> required;
    for (std::string_view extension : RequiredExtensions) required.push_back(name + std::string(extension));
    std::string explanation = name.empty() ? "no game named in " + folder.string()
                                           : "no game " + name + " in " + folder.string() + ": looked for " +
                                                 listed(required) + " (in any case)";
    // The missing files are named only when some of the required ones were found; when none is
    // there, the "looked for" list already says it. With just CASTLE.DA2 absent, the text ends in
    // "; CASTLE.DA2 is missing".
    std::vector<std::string> missing = missing_game_files(files);
    if (!name.empty() && missing.size() < required.size()) {
        explanation += "; " + listed(missing) + (missing.size() == 1 ? " is" : " are") + " missing";
    }
    return no_game(NoGame::Kind::Game, folder / name, explanation);
}

// The one game of a folder named whole.
std::optional<NoGame> folder_game(GameFiles& files, const std::filesystem::path& folder, std::string_view program) {
    const std::filesystem::path where = absolute_folder(folder);
    std::vector<std::string> games = games_in_folder(folder);
    if (games.empty()) {
        return no_game(NoGame::Kind::Folder, where,
                       "no game in the folder " + where.string() +
                           ": looked for the files NAME.D$$, NAME.DA1 and NAME.DA2 of a game (in any case)");
    }
    if (games.size() > 1) {
        // Built from the absolute folder, so the example does not depend on the current directory.
        const std::string example = (where / games.front()).string();
        std::string names;
        for (std::size_t i = 0; i < games.size() && i < ListedGames; ++i) names += (i > 0 ? ", " : "") + games[i];
        // With 23 games, 20 are named and " and 3 more" follows.
        if (games.size() > ListedGames) names += " and " + std::to_string(games.size() - ListedGames) + " more";
        return no_game(NoGame::Kind::SeveralGames, where,
                       "the folder " + where.string() + " holds " + std::to_string(games.size()) + " games: " + names +
                           "; name one, as in: " + std::string(program) + " " + example);
    }
    set_game_name(files, folder, games.front());
    files.final_version = true;
    return std::nullopt;
}

}  // namespace

std::filesystem::path absolute_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    // An empty folder stands for the current one. With the error code, a failing call reports
    // through ec and does not throw.
    std::filesystem::path where =
        std::filesystem::absolute(folder.empty() ? std::filesystem::path(".") : folder, ec).lexically_normal();
    // Normalising "games/" or "." leaves a trailing separator, seen as an empty file name;
    // parent_path() takes it off. The root keeps its separator, which is its whole path.
    if (!where.has_filename() && where.has_parent_path() && where != where.root_path()) where = where.parent_path();
    return where;
}

std::optional<NoGame> find_game(GameFiles& files, std::string_view typed, std::string_view program) {
    std::string name(typed);
    std::string whole = name;  // the argument as a path, when it names a folder
    std::replace(whole.begin(), whole.end(), '\\', '/');
    // The directory part, up to the last separator, keeps its case.
    std::size_t cut = name.find_last_of("/\\");
    std::string directory;
    if (cut != std::string::npos) {
        directory = name.substr(0, cut + 1);
        name = name.substr(cut + 1);
        // "games/castle" leaves "games", but a lone "/" must stay, since an empty directory would
        // mean the current folder.
        if (directory.size() > 1) directory.pop_back();
        std::string path = directory;
        std::replace(path.begin(), path.end(), '\\', '/');
        if (!platform::is_directory(path)) {
            const std::filesystem::path folder = absolute_folder(path);
            // The extension is dropped here too, so "nowhere/castle.da1" is reported as game
            // CASTLE.
            const std::string game = ascii::upper_case(without_game_extension(name).value_or(name));
            NoGame result = no_game(
                NoGame::Kind::Directory, game.empty() ? folder : folder / game,
                "no game " + (game.empty() ? "" : game + " ") + "in " + folder.string() + ": there is no such folder");
            // The typed spelling, backslashes included, is still in `directory`; only `path` has
            // been converted.
            result.directory = directory;
            return result;
        }
        directory = path;
    }
    // The name is tried as it stands first, so a game CASTLE wins over a folder named castle
    // beside it.
    set_game_name(files, directory, name);
    if (missing_game_files(files).empty()) {
        files.final_version = true;
        return std::nullopt;
    }
    // A name ending in a separator, such as "games/", gets here with an empty game name, and
    // `whole` still holds the folder.
    if (platform::is_directory(whole)) return folder_game(files, whole, program);
    if (std::optional<std::string> stem = without_game_extension(name)) {
        // "castle.da1" was first tried as a game CASTLE.DA1; now it is tried as CASTLE. If that
        // fails too, the message below names CASTLE, because `files` keeps the shortened name.
        set_game_name(files, directory, *stem);
        if (missing_game_files(files).empty()) {
            files.final_version = true;
            return std::nullopt;
        }
    }
    return game_not_found(files);
}

}  // namespace talvo
