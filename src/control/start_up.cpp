// The command line is read and the game loaded before the screen is taken
// over: the start-up messages and a load error stay readable on the terminal
// the program was started from, and the front end's terminal starts only for
// a game that is there to play. With --json one JSON-lines terminal serves
// from the first message to the last, whatever the front end: start-up
// messages are its text, a load error its error object, and every run ends
// with its end object.

#include "control/start_up.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "console/transcript.h"
#include "control/command_line.h"
#include "control/control.h"
#include "platform/device_printer.h"
#include "platform/json_terminal.h"
#include "platform/plain_terminal.h"
#include "platform/text_sink.h"
#include "world/game_files.h"
#include "world/loader.h"
#include "world/tables.h"

namespace talvo {
namespace {

// The start-up game prints nothing to a printer.
class NoPrinter final : public platform::Printer {
public:
    uint8_t print_char(uint8_t) override { return platform::PrinterReady; }
    [[nodiscard]] uint8_t status() override { return platform::PrinterReady; }
};

int run(const std::vector<std::string>& args, const TerminalMaker& make_terminal) {
    RunOptions options;
    PortOptions port = take_port_options(args, options);
    if (port.exit_status) {
        std::fputs(port.output.c_str(), port.output_is_error ? stderr : stdout);
        return *port.exit_status;
    }

    // Command line and loading, with messages in line mode (or as JSON).
    std::unique_ptr<platform::JsonTerminal> json;
    if (options.json) json = std::make_unique<platform::JsonTerminal>(STDIN_FILENO, STDOUT_FILENO);
    auto stop = [&json](int status) {
        if (json) json->game_ended({.exit_status = status, .outcome = platform::GameOutcome::NoGame});
        return status;
    };
    platform::PlainTerminal lines(STDIN_FILENO, STDOUT_FILENO, platform::plain_settings_for_stdio());
    NoPrinter no_printer;
    auto boot = std::make_unique<Game>(json ? static_cast<platform::Terminal&>(*json) : lines, no_printer);
    boot->options = options;
    if (auto status = read_arguments(*boot, port.arguments)) {
        lines.flush_output();  // the start-up message before the path on stderr
        const GameFiles& files = boot->files;
        if (*status == ExitNoGame && !files.game_name.empty()) {
            std::error_code ec;
            std::filesystem::path where = std::filesystem::absolute(files.directory, ec) / files.game_name.str();
            std::fprintf(stderr, "talvo: looked for %s.D$$, .DA1 and .DA2 (in any case)\n",
                         where.lexically_normal().c_str());
        }
        return stop(*status);
    }
    lines.flush_output();  // before a load error on stderr and before the game's own screen
    choose_save_folder(boot->files, options);
    init_verb_table(boot->world);
    boot->world.bonus_points = 0;
    init_token_params(boot->world);
    if (auto error = load_game(boot->world, boot->files)) {
        std::string file = (boot->files.directory / error->file).string();
        if (json) {
            json->report_error(error->fault, file);
            return stop(ExitNoGame);
        }
        std::fprintf(stderr, "talvo: %s: %s\n", file.c_str(), error->fault.c_str());
        return ExitNoGame;
    }

    // A kept game is checked while its fault can still be read; one that
    // cannot be read back is left, and the game starts afresh.
    std::optional<KeptGame> resume;
    if (!options.resume.empty()) {
        std::string refusal;
        resume = read_kept_game(*boot, options.resume, refusal);
        if (!resume) {
            std::string said = "cannot go on with the kept game " + options.resume + ": " + refusal +
                               "; the game starts afresh";
            if (json) {
                json->report_error(said);
            } else {
                std::fprintf(stderr, "talvo: %s\n", said.c_str());
            }
        }
    }

    // The transcript's file is opened while its fault can still be read.
    std::unique_ptr<platform::AppendFile> transcript_file;
    if (!options.transcript.empty()) {
        std::string error;
        transcript_file = platform::AppendFile::open(options.transcript, error);
        if (!transcript_file) {
            std::fprintf(stderr, "talvo: cannot write the transcript %s: %s\n", options.transcript.c_str(),
                         error.c_str());
            return ExitNoGame;
        }
    }
    std::unique_ptr<Transcript> transcript;
    if (transcript_file) {
        std::error_code ec;
        std::filesystem::path where = std::filesystem::absolute(boot->files.directory, ec).lexically_normal();
        if (!where.has_filename()) where = where.parent_path();
        transcript = std::make_unique<Transcript>(*transcript_file,
                                                  boot->files.game_name.str() + " (" + where.string() + ")",
                                                  platform::local_date_time());
    }

    // The game itself, on its own screen.
    platform::JsonTerminal* json_terminal = json.get();
    std::unique_ptr<platform::Terminal> terminal =
        json ? std::unique_ptr<platform::Terminal>(std::move(json)) : make_terminal(options);
    platform::DevicePrinter printer(options.printer);
    const std::filesystem::path saves = save_folder(boot->files);
    printer.set_default_path(saves / (boot->files.game_name.str() + ".PRN"), saves != boot->files.directory);
    auto game = std::make_unique<Game>(*terminal, printer);
    game->options = options;
    game->files = boot->files;
    game->world = boot->world;
    game->random = boot->random;
    game->control.resume = std::move(resume);
    boot.reset();
    game->out.set_tap(transcript.get());
    auto play = [&]() {
        int status = play_game(*game);
        if (transcript) transcript->finish();
        return status;
    };
    if (json_terminal == nullptr) return play();
    // A fault of the program ends the run with an error object and the end.
    try {
        return play();
    } catch (const std::exception& fault) {
        json_terminal->report_error(std::string("internal error: ") + fault.what());
        json_terminal->game_ended({.exit_status = ExitInternal, .outcome = platform::GameOutcome::Fault});
        std::fprintf(stderr, "talvo: internal error: %s\n", fault.what());
        return ExitInternal;
    }
}

}  // namespace

int run_program(const std::vector<std::string>& args, const TerminalMaker& make_terminal) {
    try {
        return run(args, make_terminal);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "talvo: internal error: %s\n", fault.what());
    } catch (...) {
        std::fprintf(stderr, "talvo: internal error\n");
    }
    return ExitInternal;
}

}  // namespace talvo
