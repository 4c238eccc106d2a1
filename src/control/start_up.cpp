// The command line is read and the game loaded before the screen is taken
// over: the start-up messages and a load error stay readable on the terminal
// the program was started from, and the front end's terminal starts only for
// a game that is there to play.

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

    // Command line and loading, with messages in line mode.
    platform::PlainTerminal lines(STDIN_FILENO, STDOUT_FILENO, platform::plain_settings_for_stdio());
    NoPrinter no_printer;
    auto boot = std::make_unique<Game>(lines, no_printer);
    boot->options = options;
    if (auto status = read_arguments(*boot, port.arguments)) return *status;
    lines.flush_output();  // before a load error on stderr and before the game's own screen
    init_verb_table(boot->world);
    boot->world.bonus_points = 0;
    init_token_params(boot->world);
    if (auto error = load_game(boot->world, boot->files)) {
        std::string file = (boot->files.directory / error->file).string();
        std::fprintf(stderr, "talvo: %s: %s\n", file.c_str(), error->fault.c_str());
        return ExitNoGame;
    }

    // The game itself, on its own screen.
    std::unique_ptr<platform::Terminal> terminal = make_terminal(options);
    platform::DevicePrinter printer(options.printer);
    printer.set_default_path(boot->files.directory / (boot->files.game_name.str() + ".PRN"));
    auto game = std::make_unique<Game>(*terminal, printer);
    game->options = options;
    game->files = boot->files;
    game->world = boot->world;
    game->random = boot->random;
    boot.reset();
    return play_game(*game);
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
