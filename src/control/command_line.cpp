/*
 * Turns the program's arguments into run options, a game's directory and name, and a folder for
 * its saves. take_port_options runs first and passes on what it does not take; read_arguments
 * reads that remainder, tries the name in several ways and leaves the result in g.files. Failures
 * come back as values with an exit status, not as exceptions, and a NoGame carries the reason.
 * choose_save_folder and game_path use the directory and name in GameFiles, so they belong after a
 * successful read_arguments.
 */
#include "control/command_line.h"

#include <algorithm>
#include <charconv>

#include "platform/ascii.h"
#include "platform/files.h"
#include "world/build_version.h"
#include "platform/user_dirs.h"
#include "verbs/save_restore.h"
#include "world/game_files.h"

namespace talvo {

namespace {

// A switch argument as the game compares it: cut to 22, trimmed, capitals.
std::string switch_word(std::string_view arg) { return ascii::trim_upcase(WordStr(arg).view()); }

// A result with exit_status set tells the caller to print the output and end; its arguments stay
// empty, so there is nothing in it to play.
PortOptions stop(int status, std::string output, bool is_error) {
    PortOptions result;
    result.exit_status = status;
    result.output = std::move(output);
    result.output_is_error = is_error;
    return result;
}

}  // namespace

namespace {

// Setters of the options that take a value: what is wrong with the value,
// or an empty text.
std::string set_seed(RunOptions& options, const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so the pointer must have reached
    // the end: "12x" stops at the x and is refused. The type is unsigned, so "-1" is refused at
    // its first character.
    if (text.empty() || std::from_chars(text.data(), end, seed).ptr != end) return "needs a whole number";
    options.seed = seed;
    return {};
}

std::string set_printer(RunOptions& options, const std::string& path) {
    if (path.empty()) return "needs a path";
    options.printer = path;
    return {};
}

std::string set_save_dir(RunOptions& options, const std::string& path) {
    if (path.empty()) return "needs a folder";
    options.save_dir = path;
    return {};
}

std::string set_restore(RunOptions& options, const std::string& name) {
    // restore_file_name serves as the check here, an empty result meaning that no file name can be
    // made of the text. The name itself is stored as typed, not the file name made from it.
    if (name.empty() || restore_file_name(name).empty()) return "needs the name of a saved game";
    options.restore = name;
    return {};
}

std::string set_resume(RunOptions& options, const std::string& path) {
    if (path.empty()) return "needs a file";
    options.resume = path;
    return {};
}

std::string set_transcript(RunOptions& options, const std::string& path) {
    if (path.empty()) return "needs a file";
    options.transcript = path;
    return {};
}

// The options of this port: the parser reads them and the help text shows
// them, in this order.
constexpr PortOption Options[] = {
    {"plain", "", "line mode, even on a terminal", PortOption::Flag, &RunOptions::plain, nullptr},
    {"no-wait", "", "skip the timed pauses", PortOption::Flag, &RunOptions::no_wait, nullptr},
    {"no-pause", "", "in line mode, go on at each \"-- Hit <RETURN> to continue --\"\n"
     "without reading a line", PortOption::Flag, &RunOptions::no_pause, nullptr},
    {"seed", "N", "seed the random generator with N (replays a session)", PortOption::Value, nullptr,
     set_seed},
    {"printer", "PATH",
     "where the printer transcript goes (a file, or |COMMAND);\n"
     "NAME.PRN beside the game by default",
     PortOption::Value, nullptr, set_printer},
    {"transcript", "FILE",
     "append a clean transcript of the play to FILE (UTF-8 lines,\n"
     "a header with the game and the date)",
     PortOption::Value, nullptr, set_transcript},
    {"restore", "NAME", "restore the saved game NAME after the title", PortOption::Value, nullptr,
     set_restore},
    {"resume", "FILE",
     "go on with the game kept in FILE (a saved game's form), without\n"
     "the title; a FILE that cannot be read back is said and left",
     PortOption::Value, nullptr, set_resume},
    {"save-dir", "DIR",
     "where saved games and NAME.PRN go (made when needed); by default\n"
     "the game's folder, or $XDG_DATA_HOME/talvo/FOLDER-NAME when that\n"
     "folder cannot be written",
     PortOption::Value, nullptr, set_save_dir},
    {"status-line", "", "in line mode, print the status line before each prompt", PortOption::Flag,
     &RunOptions::status_line, nullptr},
    {"json", "", "JSON lines on standard input and output, for programs\n"
     "(see docs/protocol.md)", PortOption::Flag, &RunOptions::json, nullptr},
    {"help", "", "this text", PortOption::Help, nullptr, nullptr},
    {"version", "", "the version", PortOption::Version, nullptr, nullptr},
};

// The width of the left part of the help, counting the two blanks before it and at least one after
// it.
constexpr std::size_t HelpColumn = 20;

// The name must match a table entry exactly, in the same case and without abbreviation. The
// pointer leads into the constant table, so it stays valid for the whole run.
const PortOption* find_option(std::string_view name) {
    for (const PortOption& option : Options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// One entry of the help: the option and its value, then its text from the
// help column on, continued lines indented to it. An option too wide for the
// column has its text on the next line.
std::string help_entry(std::string_view left, std::string_view text) {
    std::string entry = "  " + std::string(left);
    // One blank must remain between the option and its text. "--transcript FILE" takes 2 + 17 = 19
    // characters and just fits in 20; one character more would put the text on the next line.
    if (entry.size() + 1 > HelpColumn) {
        entry += "\n" + std::string(HelpColumn, ' ');
    } else {
        entry.resize(HelpColumn, ' ');
    }
    for (char c : text) {
        entry += c;
        if (c == '\n') entry += std::string(HelpColumn, ' ');
    }
    return entry + '\n';
}

PortOptions wrong(const std::string& message) {
    // usage_line brings its own line end, but TryHelp has none and gets one here.
    return stop(ExitUsageWrong, "talvo: " + message + "\n" + usage_line() + std::string(TryHelp) + "\n", true);
}

}  // namespace

std::span<const PortOption> port_options() { return Options; }

std::string usage_line() { return "usage: talvo [options] GAME [/L] [/B]\n"; }

std::string version_text() { return std::string("talvo ").append(build_version()).append("\n"); }

std::string help_text() {
    std::string text = usage_line() +
                       "Plays the adventure game GAME: the path of its files without an extension\n"
                       "(games/CASTLE for games/CASTLE.DA1 ...), one of its files (games/CASTLE.DA1),\n"
                       "or a folder that holds one game (games); the files are found in any case.\n";
    // The game's own two switches are not in the table, since read_arguments takes them, so their
    // help is written by hand; a change to them there needs one here too.
    text += help_entry("/L", "echo typed letters as typed instead of in capitals");
    text += help_entry("/B", "accepted for compatibility; changes nothing here");
    for (const PortOption& option : Options) {
        std::string left = "--" + std::string(option.name);
        if (!option.value.empty()) left += " " + std::string(option.value);
        text += help_entry(left, option.help);
    }
    return text;
}

// Options may stand before or after the game's name, as whatever does not begin with "--" is
// passed on in its order. Values are stored as they are met, so `options` may be partly filled
// when a later argument stops the program.
PortOptions take_port_options(const std::vector<std::string>& args, RunOptions& options) {
    PortOptions result;
    bool ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (ended || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            result.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            // From here on each argument is passed on as it is, so a game whose name begins with
            // "--" can still be given.
            ended = true;
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // The first "=" divides name and value, so the value may hold more of them. "--seed="
        // gives a value that is present but empty: the next argument is not taken for it, and the
        // setter refuses it. The value is copied before the name is cut, as both come from the
        // same string.
        if (std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const PortOption* option = find_option(name);
        // A value given to an option that takes none, as in "--plain=1", is refused as an unknown
        // option, with the whole argument in the message.
        if (!option || (option->kind != PortOption::Value && value)) return wrong("unknown option " + arg);
        switch (option->kind) {
        case PortOption::Help:
            // Stops at once, so the order counts: "--help --bogus" prints the help, while "--bogus
            // --help" fails on the first.
            return stop(ExitUsageAsked, help_text(), false);
        case PortOption::Version:
            return stop(ExitUsageAsked, version_text(), false);
        case PortOption::Flag:
            options.*(option->flag) = true;
            break;
        case PortOption::Value: {
            // The next argument is taken whatever it looks like: "--transcript --plain" writes to
            // a file named "--plain". When no argument is left, the setter gets an empty text,
            // which each setter in the table refuses, so a missing value needs no check of its
            // own.
            if (!value && i + 1 < args.size()) value = args[++i];
            std::string fault = option->set(options, value.value_or(std::string()));
            if (!fault.empty()) return wrong("--" + name + " " + fault);
            break;
        }
        }
    }
    return result;
}

void print_usage(Game& g) {
    g.out.blank_line();
    g.out.write_line("Command format: TALVO filename");
    g.out.write_line(" (where \"filename\" is 1..8 characters; do not specify any file extension.)");
    g.out.blank_line();
}

bool file_exists(const Game& g, std::string_view name) {
    return find_game_file(g.files, WordStr(name).view()).has_value();
}

namespace {

constexpr std::size_t ListedGames = 20;  // a folder's games named in its message, at most

// The folder as an absolute path without a trailing separator.
std::filesystem::path absolute_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The overload with an error code gives an empty path on failure instead of throwing. An empty
    // folder means the current directory.
    std::filesystem::path where =
        std::filesystem::absolute(folder.empty() ? std::filesystem::path(".") : folder, ec).lexically_normal();
    // A normalised path that ends in a separator has an empty last part: "/home/games/" becomes
    // "/home/games" through its parent. The root has nothing to cut and stays as it is.
    if (!where.has_filename() && where.has_parent_path() && where != where.root_path()) where = where.parent_path();
    return where;
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// Prints nothing: the caller gets the status and the explanation and decides what to show.
GameArguments no_game(NoGame::Kind kind, std::filesystem::path looked_for, std::string explanation) {
    NoGame found;
    found.kind = kind;
    found.looked_for = std::move(looked_for);
    found.explanation = std::move(explanation);
    return {.exit_status = ExitNoGame, .no_game = std::move(found)};
}

GameArguments game_not_found(const GameFiles& files) {
    const std::filesystem::path folder = absolute_folder(files.directory);
    const std::string name = files.game_name.str();
    std::vector<std::string> required;
    for (std::string_view extension : RequiredExtensions) required.push_back(name + std::string(extension));
    std::string explanation = name.empty() ? "no game named in " + folder.string()
                                           : "no game " + name + " in " + folder.string() + ": looked for " +
                                                 listed(required) + " (in any case)";
    std::vector<std::string> missing = missing_game_files(files);
    // The missing files are named only when some of the required ones are there. With none
    // present, the "looked for" list has said it already; with one of three absent, its name and
    // "is missing" are added.
    if (!name.empty() && missing.size() < required.size()) {
        explanation += "; " + listed(missing) + (missing.size() == 1 ? " is" : " are") + " missing";
    }
    return no_game(NoGame::Kind::Game, folder / name, explanation);
}

// The one game of a folder named whole.
GameArguments folder_game(GameFiles& files, const std::filesystem::path& folder) {
    // The absolute form is for the messages and looked_for; the search and g.files use the folder
    // as it was given.
    const std::filesystem::path where = absolute_folder(folder);
    std::vector<std::string> games = games_in_folder(folder);
    if (games.empty()) {
        return no_game(NoGame::Kind::Folder, where,
                       "no game in the folder " + where.string() +
                           ": looked for the files NAME.D$$, NAME.DA1 and NAME.DA2 of a game (in any case)");
    }
    if (games.size() > 1) {
        const std::string example = (where / games.front()).string();
        std::string names;
        // At most ListedGames names are written out and the rest are counted: 23 games give 20
        // names and " and 3 more".
        for (std::size_t i = 0; i < games.size() && i < ListedGames; ++i) names += (i > 0 ? ", " : "") + games[i];
        if (games.size() > ListedGames) names += " and " + std::to_string(games.size() - ListedGames) + " more";
        return no_game(NoGame::Kind::SeveralGames, where,
                       "the folder " + where.string() + " holds " + std::to_string(games.size()) +
                           " games: " + names + "; name one, as in: talvo " + example);
    }
    // Replaces the directory and name left by the first attempt in read_arguments. The files are
    // not checked again here, so this relies on what games_in_folder counts as a game.
    set_game_name(files, folder, games.front());
    files.final_version = true;
    return {};
}

}  // namespace

std::filesystem::path game_path(const GameFiles& files) {
    return absolute_folder(files.directory) / files.game_name.str();
}

GameArguments read_arguments(Game& g, const std::vector<std::string>& args) {
    GameFiles& files = g.files;
    // Stays false on each return without a game, and is set only where one was found.
    files.final_version = false;
    files.echo_upper = true;
    std::size_t n = args.size();
    std::string name = n >= 1 ? std::string(ascii::trim(args[0])) : std::string();
    std::string a1 = n >= 1 ? switch_word(args[0]) : std::string();
    std::string a2 = n >= 2 ? switch_word(args[1]) : std::string();
    std::string a3 = n >= 3 ? switch_word(args[2]) : std::string();

    // Each switch recognised takes one off n, so a good command ends with n at 1. "CASTLE /B /L"
    // goes from 3 to 2 here and to 1 at the third argument; "CASTLE FOO /L" ends at 2 and is
    // refused.
    if (a2 == "/L" || a2 == "L") {
        files.echo_upper = false;
        a2 = a3;
        --n;
    } else if (a2 == "/B" || a2 == "B") {
        files.bios_output = true;
        a2 = a3;
        --n;
    }
    if (a3 == "/L" || a3 == "L") {
        files.echo_upper = false;
        --n;
    } else if (a3 == "/B" || a3 == "B") {
        files.bios_output = true;
        --n;
    }
    // Tested before any file is looked for, so a game called HELP cannot be named bare, but
    // "./HELP" gets past this. Here n is 1 only when the usage was asked for, which separates
    // status 0 from status 2; no arguments at all also give status 2.
    if (n != 1 || a1 == "?" || a1 == "HELP") {
        print_usage(g);
        if (n == 1) return {.exit_status = ExitUsageAsked, .no_game = std::nullopt};
        g.out.write_line(TryHelp);
        return {.exit_status = ExitUsageWrong, .no_game = std::nullopt};
    }

    std::string whole = name;  // the argument as a path, when it names a folder
    std::replace(whole.begin(), whole.end(), '\\', '/');
    // The directory part, up to the last separator, keeps its case.
    std::size_t cut = name.find_last_of("/\\");
    std::string directory;
    if (cut != std::string::npos) {
        directory = name.substr(0, cut + 1);
        name = name.substr(cut + 1);
        // Drops the separator, except when the directory is the separator alone: cutting "/" would
        // leave an empty text, which means the current directory.
        if (directory.size() > 1) directory.pop_back();
        std::string path = directory;
        std::replace(path.begin(), path.end(), '\\', '/');
        // The test uses the copy with forward slashes, while `directory` still has the typed form
        // that print_no_game shows.
        if (!platform::is_directory(path)) {
            const std::filesystem::path folder = absolute_folder(path);
            const std::string game = ascii::upper_case(without_game_extension(name).value_or(name));
            GameArguments result =
                no_game(NoGame::Kind::Directory, game.empty() ? folder : folder / game,
                        "no game " + (game.empty() ? "" : game + " ") + "in " + folder.string() +
                            ": there is no such folder");
            result.no_game->directory = directory;
            return result;
        }
        directory = path;
    }
    // The order of the attempts decides what a name means: first a game of exactly this name, then
    // a folder, then a game file with its extension cut. So a complete game CASTLE comes before a
    // folder CASTLE beside it, and "games/CASTLE.DA1" is looked for as CASTLE.DA1 before it
    // becomes CASTLE.
    set_game_name(files, directory, name);
    if (missing_game_files(files).empty()) {
        files.final_version = true;
        return {};
    }
    if (platform::is_directory(whole)) return folder_game(files, whole);
    if (std::optional<std::string> stem = without_game_extension(name)) {
        // The shorter name stays in g.files even when this attempt fails, so game_not_found then
        // reports CASTLE and not CASTLE.DA1.
        set_game_name(files, directory, *stem);
        if (missing_game_files(files).empty()) {
            files.final_version = true;
            return {};
        }
    }
    return game_not_found(files);
}

void print_no_game(Game& g, const NoGame& no_game) {
    switch (no_game.kind) {
    case NoGame::Kind::Directory:
        // The `directory` field is filled for this kind alone; the other kinds leave it empty.
        g.out.write_line("Cannot find directory: " + no_game.directory);
        return;
    case NoGame::Kind::Game:
    case NoGame::Kind::Folder:
        // A directory with only NAME.DAT has no game this program can play
        // either: it gets the same message.
        g.out.blank_line();
        g.out.write_line("Final version data file not present on default drive.");
        g.out.write_line("You need to compile your adventure, before playing it.");
        g.out.write_line("(i.e., First \"KELDRA VESPERIN\")");
        g.out.write_line("TALVO program terminated.");
        return;
    case NoGame::Kind::SeveralGames:
        return;
    }
}

void choose_save_folder(GameFiles& files, const RunOptions& options,
                        const std::vector<std::filesystem::path>& system_folders) {
    namespace fs = std::filesystem;
    // An empty save_directory stands for the game's own directory, so the early returns below
    // choose that folder. Clearing it first removes an earlier choice.
    files.save_directory.clear();
    if (!options.save_dir.empty()) {
        files.save_directory = options.save_dir;
        return;
    }
    // Both tests are needed: a player with rights over a system folder could write there, yet the
    // saves still go to the data home.
    if (platform::is_writable_directory(files.directory) && !platform::is_inside_any(files.directory, system_folders)) {
        return;
    }
    std::optional<fs::path> home = platform::user_data_home();
    // Without a data home the game's directory remains the choice, even if the test above found
    // that it cannot be written.
    if (!home) return;
    std::error_code ec;
    fs::path game_folder = fs::absolute(files.directory.empty() ? fs::path(".") : files.directory, ec);
    std::string folder = game_folder.lexically_normal().filename().string();
    // A directory that ends in a separator, or an empty one made from ".", has no last part after
    // normalising, so the parent's name is taken: "/home/games/" gives "games". At the root there
    // is no such name either, and the game's name is used alone.
    if (folder.empty() || folder == ".") folder = game_folder.lexically_normal().parent_path().filename().string();
    std::string name = files.game_name.str();
    // CASTLE in the folder games gets "games-CASTLE", which keeps it apart from a CASTLE in a
    // folder of another name.
    files.save_directory = *home / "talvo" / (folder.empty() ? name : folder + "-" + name);
}

}  // namespace talvo
