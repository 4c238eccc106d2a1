// talvo: plays a game of the Ostrevane adventure system.

// GCC 12 warns falsely about overlapping copies in std::string assignments
// inlined from the Game's default members (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "control/command_line.h"
#include "control/control.h"
#include "platform/device_printer.h"
#include "platform/stdout_terminal.h"
#include "platform/terminal_factory.h"
#include "world/game_files.h"
#include "world/loader.h"
#include "world/tables.h"

int main(int argc, char** argv) {
    using namespace talvo;
    std::vector<std::string> args(argv + 1, argv + argc);
    RunOptions options;
    PortOptions port = take_port_options(args, options);
    if (port.exit_status) {
        std::fputs(port.output.c_str(), port.output_is_error ? stderr : stdout);
        return *port.exit_status;
    }

    platform::StdoutTerminal terminal;
    platform::NullPrinter printer;
    auto game = std::make_unique<Game>(terminal, printer);
    Game& g = *game;
    g.options = options;
    if (options.seed) g.random.reseed(*options.seed);
    if (auto status = read_arguments(g, port.arguments)) return *status;

    init_verb_table(g.world);
    g.world.bonus_points = 0;
    init_token_params(g.world);
    if (auto error = load_game(g)) {
        std::string file = (g.files.directory / error->file).string();
        std::fprintf(stderr, "talvo: %s: %s\n", file.c_str(), error->fault.c_str());
        return ExitNoGame;
    }
    // The game is loaded: from here it is played on the real front end (the
    // full screen, or plain lines), which only now takes over the terminal,
    // so that the messages above stay readable.
    std::unique_ptr<platform::Terminal> screen = platform::make_terminal(options.plain);
    platform::DevicePrinter transcript(options.printer);
    transcript.set_default_path(g.files.directory / game_file_name(g.files, ".PRN"));
    auto play = std::make_unique<Game>(*screen, transcript);
    play->options = g.options;
    play->files = g.files;
    play->world = g.world;
    play->random = g.random;
    return play_game(*play);
}
