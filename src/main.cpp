// talvo: plays a game of the Ostrevane adventure system.
//
// The command line is read and the game loaded before the screen is taken
// over: the start-up messages and a load error stay readable on the terminal
// the program was started from, and the full-screen front end (or the plain
// line mode) starts only for a game that is there to play.

// GCC 12 warns falsely about overlapping copies in std::string assignments
// inlined from the Game's default members (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "control/control.h"
#include "platform/device_printer.h"
#include "platform/plain_terminal.h"
#include "platform/terminal_factory.h"
#include "world/loader.h"
#include "world/tables.h"

namespace {

// The start-up game prints nothing to a printer.
class NoPrinter final : public talvo::platform::Printer {
public:
    uint8_t print_char(uint8_t) override { return talvo::platform::PrinterReady; }
    [[nodiscard]] uint8_t status() override { return talvo::platform::PrinterReady; }
};

}  // namespace

namespace {

int run(int argc, char** argv) {
    using namespace talvo;
    std::vector<std::string> args(argv + 1, argv + argc);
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
    init_verb_table(boot->world);
    boot->world.bonus_points = 0;
    init_token_params(boot->world);
    if (auto error = load_game(boot->world, boot->files)) {
        std::string file = (boot->files.directory / error->file).string();
        std::fprintf(stderr, "talvo: %s: %s\n", file.c_str(), error->fault.c_str());
        return ExitNoGame;
    }

    // The game itself, on its own screen.
    std::unique_ptr<platform::Terminal> terminal = platform::make_terminal(options.plain);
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

// A fault of the program itself ends the game with one line on stderr, after
// the terminal has been given back (the front end is gone by then).
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "talvo: internal error: %s\n", fault.what());
    } catch (...) {
        std::fprintf(stderr, "talvo: internal error\n");
    }
    return talvo::ExitInternal;
}
