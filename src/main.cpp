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
#include "platform/stdout_terminal.h"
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
    // The game is loaded; the title, the turn loop and the rest of start-up
    // follow from here.
    return 0;
}
