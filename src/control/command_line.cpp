#include "control/command_line.h"

#include <charconv>

#include "platform/files.h"
#include "world/game_files.h"

namespace talvo {

namespace {

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// A switch argument as the game compares it: cut to 22, trimmed, capitals.
std::string switch_word(std::string_view arg) { return upper(trimmed(WordStr(arg).view())); }

PortOptions stop(int status, std::string output, bool is_error) {
    PortOptions result;
    result.exit_status = status;
    result.output = std::move(output);
    result.output_is_error = is_error;
    return result;
}

}  // namespace

std::string help_text() {
    return "usage: talvo [options] GAME [/L] [/B]\n"
           "Plays the adventure game GAME: the path of its files without an extension\n"
           "(games/CASTLE for games/CASTLE.DA1 ...); the files are found in any case.\n"
           "  /L                echo typed letters as typed instead of in capitals\n"
           "  /B                accepted for compatibility; changes nothing here\n"
           "  --plain           line mode, even on a terminal\n"
           "  --no-wait         skip the timed pauses\n"
           "  --seed N          seed the random generator with N (replays a session)\n"
           "  --printer PATH    where the printer transcript goes (a file, or |COMMAND);\n"
           "                    NAME.PRN beside the game by default\n"
           "  --status-line     in line mode, print the status line before each prompt\n"
           "  --json            JSON lines on standard input and output, for programs\n"
           "                    (see docs/protocol.md)\n"
           "  --help            this text\n"
           "  --version         the version\n";
}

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
            ended = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        auto take_value = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (name == "--help") return stop(0, help_text(), false);
        if (name == "--version") return stop(0, std::string("talvo ") + TALVO_VERSION + "\n", false);
        if (name == "--plain" && !value) {
            options.plain = true;
        } else if (name == "--no-wait" && !value) {
            options.no_wait = true;
        } else if (name == "--status-line" && !value) {
            options.status_line = true;
        } else if (name == "--json" && !value) {
            options.json = true;
        } else if (name == "--seed") {
            std::optional<std::string> text = take_value();
            uint64_t seed = 0;
            const char* end = text ? text->data() + text->size() : nullptr;
            if (!text || text->empty() || std::from_chars(text->data(), end, seed).ptr != end) {
                return stop(2, "talvo: --seed needs a whole number\n" + help_text(), true);
            }
            options.seed = seed;
        } else if (name == "--printer") {
            std::optional<std::string> path = take_value();
            if (!path || path->empty()) return stop(2, "talvo: --printer needs a path\n" + help_text(), true);
            options.printer = *path;
        } else {
            return stop(2, "talvo: unknown option " + arg + "\n" + help_text(), true);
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

std::optional<int> read_arguments(Game& g, const std::vector<std::string>& args) {
    GameFiles& files = g.files;
    files.final_version = false;
    files.echo_upper = true;
    std::size_t n = args.size();
    std::string name = n >= 1 ? trimmed(args[0]) : std::string();
    std::string a1 = n >= 1 ? switch_word(args[0]) : std::string();
    std::string a2 = n >= 2 ? switch_word(args[1]) : std::string();
    std::string a3 = n >= 3 ? switch_word(args[2]) : std::string();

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
    if (n != 1 || a1 == "?" || a1 == "HELP") {
        print_usage(g);
        return n == 1 ? ExitUsageAsked : ExitUsageWrong;
    }

    // The directory part, up to the last separator, keeps its case.
    std::size_t cut = name.find_last_of("/\\");
    std::string directory;
    if (cut != std::string::npos) {
        directory = name.substr(0, cut + 1);
        name = name.substr(cut + 1);
        if (directory.size() > 1) directory.pop_back();
        std::string path = directory;
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        if (!platform::is_directory(path)) {
            g.out.write_line("Cannot find directory: " + directory);
            return ExitNoGame;
        }
        directory = path;
    }
    set_game_name(files, directory, name);

    std::string base = upper(name);
    if (find_game_file(files, base + ".D$$") && find_game_file(files, base + ".DA1") &&
        find_game_file(files, base + ".DA2")) {
        files.final_version = true;
        return std::nullopt;
    }
    // A directory with only NAME.DAT has no game this program can play
    // either: it gets the same message.
    g.out.blank_line();
    g.out.write_line("Final version data file not present on default drive.");
    g.out.write_line("You need to compile your adventure, before playing it.");
    g.out.write_line("(i.e., First \"KELDRA VESPERIN\")");
    g.out.write_line("TALVO program terminated.");
    return ExitNoGame;
}

}  // namespace talvo
