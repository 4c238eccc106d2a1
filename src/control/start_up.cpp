// The command line is read and the game loaded before the screen is taken
// over: the start-up messages and a load error stay readable on the terminal
// the program was started from, and the front end's terminal starts only for
// a game that is there to play. With --json one JSON-lines terminal serves
// from the first message to the last, whatever the front end: start-up
// messages are its text, a load error its error object, and every run ends
// with its end object.

// GCC 12 warns falsely about overlapping copies in std::string assignments
// inlined from the Game's default members (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "control/start_up.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "control/command_line.h"
#include "control/control.h"
#include "platform/device_printer.h"
#include "platform/json_terminal.h"
#include "platform/plain_terminal.h"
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
    if (auto status = read_arguments(*boot, port.arguments)) return stop(*status);
    lines.flush_output();  // before a load error on stderr and before the game's own screen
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

    // The game itself, on its own screen.
    platform::JsonTerminal* json_terminal = json.get();
    std::unique_ptr<platform::Terminal> terminal =
        json ? std::unique_ptr<platform::Terminal>(std::move(json)) : make_terminal(options);
    platform::DevicePrinter printer(options.printer);
    printer.set_default_path(boot->files.directory / (boot->files.game_name.str() + ".PRN"));
    auto game = std::make_unique<Game>(*terminal, printer);
    game->options = options;
    game->files = boot->files;
    game->world = boot->world;
    game->random = boot->random;
    boot.reset();
    if (json_terminal == nullptr) return play_game(*game);
    // A fault of the program ends the run with an error object and the end.
    try {
        return play_game(*game);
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
