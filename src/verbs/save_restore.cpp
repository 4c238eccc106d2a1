// SAVE and RESTORE: the dialogues, the disk prompts, and the checks that keep
// a failed save from touching the old file and a damaged file from touching
// the world.
#include "verbs/save_restore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "console/console.h"
#include "parser/parser.h"
#include "platform/files.h"
#include "platform/user_dirs.h"
#include "rooms/rooms.h"
#include "verbs/verbs.h"
#include "world/game_files.h"
#include "world/int16.h"
#include "world/saved_game.h"

namespace talvo {

namespace {

constexpr double SaveEstimateK = 20.0;
constexpr double OverwriteEstimateK = 0.1;
constexpr double SpaceMargin = 1.05;
constexpr std::size_t MaxListed = 31;
constexpr std::size_t MaxSaveBytes = 256 * 1024;  // a full game's file is under 110 000 bytes
constexpr std::string_view HitReturn = "Hit RETURN when ready to proceed ";

// A name from the player or the disk as it may be shown: control characters
// become "?".
std::string shown(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = '?';
    return s;
}

// The same between double quotes.
std::string quoted(std::string_view text) { return std::string(1, '"').append(shown(text)).append(1, '"'); }

// "Hit RETURN" waits: a plain line read from the keyboard and thrown away.
void wait_for_enter(Game& g) {
    g.out.write(HitReturn);
    read_plain_line(g);
}

// The game's own files stand for the game disk: the description file, which
// the game reads all through the game, is in its directory.
bool game_disk_present(const Game& g) {
    return find_game_file(g.files, game_file_name(g.files, ".D$$")).has_value();
}

// Asks for the game disk back until its files can be found again. The end of
// input stops asking: no key could ever answer.
void ask_for_game_disk(Game& g, bool blank_after_wait) {
    do {
        g.out.blank_line();
        g.out.write_line("Please re-insert the Adventure Game Disk now.");
        g.out.blank_line();
        wait_for_enter(g);
        if (blank_after_wait) g.out.blank_line();
    } while (!game_disk_present(g) && !g.console.input_ended);
}

// Free space in K: (free bytes + 500) / 1000. A file system that cannot
// tell its free space is taken to have room for any save.
double free_space_k(const Game& g, const platform::SaveDisk& disk) {
    std::optional<uint64_t> bytes = disk.free_bytes(save_folder(g.files));
    if (!bytes) return HUGE_VAL;
    return (static_cast<double>(*bytes) + 500.0) / 1000.0;
}

// A size in whole K, rounded to the nearest, right-aligned in 5 characters.
std::string format_k(double k) {
    std::string digits = std::to_string(std::llround(k));
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
}

bool enough_space(double estimate, double free) { return SpaceMargin * estimate < free; }

void refuse_restore(Game& g, std::string_view line) { g.out.write_line(std::string(line) + " - can't restore"); }

// The saved game of that name in the folders RESTORE reads, the first found.
std::optional<std::filesystem::path> find_saved_game(const Game& g, std::string_view name) {
    for (const std::filesystem::path& folder : restore_folders(g.files)) {
        if (auto file = platform::find_file(folder, name)) return file;
    }
    return std::nullopt;
}

// A folder of the player's own is made when the first game is saved in it.
bool save_folder_ready(Game& g) {
    const std::filesystem::path folder = save_folder(g.files);
    if (folder == g.files.directory) return true;
    std::string fault = platform::make_directories(folder);
    if (fault.empty()) return true;
    g.out.write_line("Could not make the folder " + shown(folder.string()) + " (" + fault + ") - game not saved");
    return false;
}

}  // namespace

void save_game(Game& g) { save_game(g, platform::system_disk()); }

void save_game(Game& g, const platform::SaveDisk& disk) {
    g.out.write("Name to save under (1-8 characters, CR to abort): ");
    const LineStr answer = read_command_line(g, platform::InputKind::Line);
    if (answer.empty()) return;
    std::string name = save_file_name(answer.view());
    if (name.empty()) {
        g.out.write_line(quoted(answer.view()) + " is not a valid file name - can't save");
        return;
    }

    double estimate = SaveEstimateK;
    double free = free_space_k(g, disk);
    const std::filesystem::path folder = save_folder(g.files);
    if (std::optional<std::filesystem::path> existing = platform::find_file(folder, name)) {
        g.out.write("File exists. Overwrite (y/n)?");
        if (read_yes_no(g) != 'Y') return;
        estimate = OverwriteEstimateK;
        name = existing->filename().string();  // replace the file that is there, whatever the case of its name
    }

    bool ask_back = false;
    while (!enough_space(estimate, free)) {
        g.out.blank_line();
        g.out.write_line("Save files require approximately " + format_k(estimate) + " K bytes of disk space.");
        g.out.write_line("There are currently " + format_k(free) + " K bytes free on your disk.");
        g.out.blank_line();
        g.out.write_line("Please insert a fresh disk (already FORMATed).");
        ask_back = true;
        g.out.blank_line();
        wait_for_enter(g);
        free = free_space_k(g, disk);
        if (g.console.input_ended && !enough_space(estimate, free)) {
            g.out.write_line("Not enough disk space - game not saved");
            return;
        }
    }

    if (!save_folder_ready(g)) {
        if (ask_back) ask_for_game_disk(g, true);
        return;
    }
    SavedGame saved = capture_saved_game(g.world, g.files.dat_file_name);
    saved.save_count = wrap16(saved.save_count + 1);
    platform::WriteOutcome written = platform::write_file_atomically(folder, name, format_saved_game(saved), disk);
    if (written.ok) {
        g.world.save_count = saved.save_count;
        g.terminal.game_saved(name);
    } else {
        g.out.write_line("Could not write " + shown(name) + " (" + written.message() + ") - game not saved");
    }
    if (ask_back) ask_for_game_disk(g, true);
}

bool list_saved_games(Game& g) {
    std::vector<std::string> names;
    // Only names that RESTORE can be given back: NAME.$AV with a NAME that
    // could be typed (so no second full stop, and nothing to disturb the
    // screen). A name in both folders is listed once.
    for (const std::filesystem::path& folder : restore_folders(g.files)) {
        for (const std::string& file : platform::list_files_with_suffix(folder, SaveExtension)) {
            std::string base = file.substr(0, file.size() - SaveExtension.size());
            const std::string key = ascii::trim_upcase(base);
            bool listed = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& n) { return ascii::trim_upcase(n) == key; });
            if (!base.empty() && std::all_of(base.begin(), base.end(), is_dos_name_char) && !listed) {
                names.push_back(base);
            }
        }
    }
    std::sort(names.begin(), names.end());
    if (names.size() > MaxListed) names.resize(MaxListed);
    if (names.empty()) {
        g.out.write_line("No saved files on this disk.  Please insert another disk and try again.");
        return false;
    }
    g.out.write("Saved files on this disk:");
    for (const std::string& name : names) g.out.write(" " + name);
    g.out.blank_line();
    g.out.blank_line();
    return true;
}

namespace {

// Steps of RESTORE up to the game-disk prompt; true when the world now holds
// the saved game.
bool restore_from_disk(Game& g, bool& ask_back) {
    if (!list_saved_games(g)) {
        wait_for_return(g);
        if (!list_saved_games(g)) {
            ask_back = true;
            return false;
        }
    }
    g.out.write("Name saved under (1-8 characters, CR to abort): ");
    const LineStr answer = read_command_line(g, platform::InputKind::Line);
    g.out.blank_line();
    if (answer.empty()) return false;
    const std::string name = restore_file_name(answer.view());
    if (name.empty()) {
        g.out.write_line(quoted(answer.view()) + " is not a valid file name - can't restore");
        return false;
    }

    // Looked for among the folders' files only: the name holds no separator.
    std::optional<std::filesystem::path> file = find_saved_game(g, name);
    if (!file) {
        g.out.write_line("File not found, can't restore " + name);
        g.out.write("Does File exists on another disk (y/n)? ");
        if (read_yes_no(g) != 'Y') return false;
        g.out.blank_line();
        g.out.write_line("Please insert the disk with the saved game on it now.");
        g.out.blank_line();
        wait_for_enter(g);
        ask_back = true;
        file = find_saved_game(g, name);
        if (!file) {
            g.out.write_line("File not found, can't restore " + name);
            return false;
        }
    }

    return restore_file(g, *file);
}

}  // namespace

std::optional<SavedGame> check_save(const Game& g, std::string_view text, const std::string& file_name,
                                    std::string& refusal) {
    SaveCheck check = parse_saved_game(text, g.world, g.files.dat_file_name);
    switch (check.fault) {
    case SaveFault::OtherGame:
        refusal = "Saved from game " + quoted(check.saved_game.view());
        return std::nullopt;
    case SaveFault::ChangedDescriptions:
        refusal = "File changed since this game was saved";
        return std::nullopt;
    case SaveFault::Damaged:
        refusal = "File " + shown(file_name) + " is damaged" +
                  (check.line > 0 ? " (line " + std::to_string(check.line) + ")" : std::string());
        return std::nullopt;
    case SaveFault::None:
        break;
    }
    return std::move(check.saved);
}

std::optional<SavedGame> read_save(const Game& g, const std::filesystem::path& file, std::string& refusal) {
    const std::string file_name = file.filename().string();
    platform::ReadOutcome read = platform::read_file_bounded(file, MaxSaveBytes);
    if (read.too_large) {
        refusal = "File " + shown(file_name) + " is damaged";
        return std::nullopt;
    }
    if (!read.ok) {
        refusal = "Could not read " + shown(file_name) + " (" + read.message() + ")";
        return std::nullopt;
    }
    return check_save(g, read.content, file_name, refusal);
}

bool restore_file(Game& g, const std::filesystem::path& file) {
    std::string refusal;
    std::optional<SavedGame> saved = read_save(g, file, refusal);
    if (!saved) {
        refuse_restore(g, refusal);
        return false;
    }
    apply_saved_game(*saved, g.world);
    g.world.restore_count = wrap16(saved->restore_count + 1);
    // The caller clears the screen and shows the room: shown as newly
    // entered, so that a restore into the room the player is in does not
    // leave the screen empty.
    show_room_as_entered(g);
    return true;
}

bool restore_named(Game& g, std::string_view given) {
    // As if typed: the line editor gives capitals.
    const std::string answer = ascii::trim_upcase(given);
    const std::string name = restore_file_name(answer);
    std::optional<std::filesystem::path> file = name.empty() ? std::nullopt : find_saved_game(g, name);
    if (!file) {
        g.out.write_line("File not found, can't restore " + shown(name.empty() ? answer : name));
        return false;
    }
    return restore_file(g, *file);
}

bool restore_game(Game& g) {
    bool ask_back = false;
    bool restored = restore_from_disk(g, ask_back);
    if (ask_back) ask_for_game_disk(g, false);
    return restored;
}

}  // namespace talvo
