// The command line is read and the game loaded before the screen is taken
// over: the start-up messages and a load error stay readable on the terminal
// the program was started from, and the front end's terminal starts only for
// a game that is there to play. A game not found is first said in plain
// words on standard error (where it was looked for), then in the game's own
// message. With --json one JSON-lines terminal serves from the first
// message to the last, whatever the front end: its hello object comes
// first, start-up messages are its text, every fault of the start-up
// (options, game, transcript) its error object, and every run ends with its
// end object; standard error stays silent but for a fault of the program.

#include "control/start_up.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "console/transcript.h"
#include "control/command_line.h"
#include "control/control.h"
#include "platform/device_printer.h"
#include "platform/terminal_factory.h"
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

// --json among the port's options, even when they stop before it.
bool asks_for_json(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (arg == "--json") return true;
    }
    return false;
}

int run(const std::vector<std::string>& args, const TerminalMaker& make_terminal) {
    RunOptions options;
    PortOptions port = take_port_options(args, options);
    // With --json the hello object comes before anything else, and every
    // way out ends with the end object.
    std::unique_ptr<platform::JsonTerminal> json;
    if (options.json || (port.exit_status && asks_for_json(args))) {
        json = platform::make_json_terminal();
        json->send_hello(TALVO_VERSION);
    }
    std::string looked_for;  // the game's path, once the arguments have named one
    auto stop = [&json, &looked_for](int status) {
        if (json) {
            json->game_ended(
                {.exit_status = status, .outcome = platform::GameOutcome::NoGame, .looked_for = looked_for});
        }
        return status;
    };
    // A start-up fault: an error object with --json, else a line on stderr.
    auto fail = [&json, &stop](const std::string& message, const std::string& file = {}) {
        if (json) {
            json->report_error(message, file);
        } else {
            std::fprintf(stderr, "talvo: %s\n", message.c_str());
        }
        return stop(ExitNoGame);
    };
    if (port.exit_status) {
        if (!json) {
            std::fputs(port.output.c_str(), port.output_is_error ? stderr : stdout);
            return *port.exit_status;
        }
        if (port.output_is_error) {
            // The fault's line, without the program's name and the usage after it.
            std::string_view fault = port.output;
            fault = fault.substr(0, fault.find('\n'));
            if (fault.starts_with("talvo: ")) fault.remove_prefix(7);
            json->report_error(fault);
        } else {
            json->write(port.output);
        }
        return stop(*port.exit_status);
    }

    // Command line and loading, with messages in line mode (or as JSON).
    std::unique_ptr<platform::PlainTerminal> lines = platform::make_plain_terminal();
    NoPrinter no_printer;
    auto boot = std::make_unique<Game>(json ? static_cast<platform::Terminal&>(*json) : *lines, no_printer);
    boot->options = options;
    GameArguments arguments = read_arguments(*boot, port.arguments);
    if (arguments.no_game) {
        // Where the game was looked for, in plain words, then the game's own message.
        const NoGame& no_game = *arguments.no_game;
        looked_for = no_game.looked_for.string();
        if (json) {
            json->report_error(no_game.explanation);
        } else {
            std::fprintf(stderr, "talvo: %s\n", no_game.explanation.c_str());
            std::fflush(stderr);
        }
        print_no_game(*boot, no_game);
        lines->flush_output();
        return stop(ExitNoGame);
    }
    lines->flush_output();  // the usage text; before a load error on stderr and the game's own screen
    if (arguments.exit_status) {
        if (json && *arguments.exit_status == ExitUsageWrong) {
            json->report_error("the arguments name no game: " + usage_line().substr(0, usage_line().size() - 1));
        }
        return stop(*arguments.exit_status);
    }
    looked_for = game_path(boot->files).string();
    choose_save_folder(boot->files, options);
    init_verb_table(boot->world);
    boot->world.bonus_points = 0;
    init_token_params(boot->world);
    if (auto error = load_game(boot->world, boot->files)) {
        std::string file = (boot->files.directory / error->file).string();
        if (json) return fail(error->fault, file);
        return fail(file + ": " + error->fault);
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
            return fail("cannot write the transcript " + options.transcript + ": " + error, options.transcript);
        }
    }
    std::unique_ptr<Transcript> transcript;
    if (transcript_file) {
        const std::filesystem::path where = game_path(boot->files).parent_path();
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
        json_terminal->game_ended(
            {.exit_status = ExitInternal, .outcome = platform::GameOutcome::Fault, .looked_for = {}});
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
