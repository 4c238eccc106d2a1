// Fuzz target of the command line: the input is the arguments, separated by
// NUL bytes, as the program receives them. The port's options are taken out
// first, then the game's own arguments are read. An argument beginning with
// "@" has the "@" replaced by a folder of the target's own that holds the
// files of a game called FUZZ, so that the found-game path is reached too.
// Every outcome is one of the documented exit statuses, with its text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "control/command_line.h"
#include "platform/test_terminal.h"
#include "game/game.h"

namespace {

namespace fs = std::filesystem;

// The scratch folder, holding the files of a game called FUZZ.
const fs::path& folder() {
    static const fs::path& path = [&]() -> const fs::path& {
        const fs::path& p = talvo::fuzzing::scratch_folder();
        fs::create_directories(p / "sub");
        for (const char* name : {"FUZZ.DA1", "FUZZ.DA2", "fuzz.d$$", "sub/OTHER.DAT"}) std::ofstream(p / name) << "\n";
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace talvo;
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (!arg.empty() && arg[0] == '@') arg = folder().string() + arg.substr(1);
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }

    RunOptions options;
    PortOptions port = take_port_options(args, options);
    if (port.exit_status) {
        if (*port.exit_status != 0 && *port.exit_status != ExitUsageWrong) std::abort();
        if (port.output.empty() || port.output_is_error != (*port.exit_status != 0)) std::abort();
        return 0;
    }
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g(terminal, printer);
    g.options = options;
    GameArguments read = read_arguments(g, port.arguments);
    if (read.no_game) {
        if (read.exit_status != ExitNoGame || read.no_game->explanation.empty()) std::abort();
        if (!read.no_game->looked_for.is_absolute()) std::abort();
        print_no_game(g, *read.no_game);
    } else if (std::optional<int> status = read.exit_status) {
        if (*status != ExitUsageAsked && *status != ExitUsageWrong) std::abort();
        if (terminal.screen_text().empty()) std::abort();
    } else if (g.files.game_name.empty() || !file_exists(g, g.files.game_name.str() + ".DA1")) {
        std::abort();
    }
    return 0;
}
