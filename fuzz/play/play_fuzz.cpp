// Fuzz target of a game played from its files: the input holds a whole set
// of game files, as the loader's target reads them, and after them the keys
// typed. Files that load are written into a folder of the target's own,
// loaded from there as the program loads a game, and played from the title
// to the end of the keys: every table, text and command of the files is
// then used as the game uses it. The player must stay in a room.
//
// Input: for NAME.DA1, .DA2, .DA3, .DA4, .DA5 and .D$$ in turn, a 3-byte
// little-endian length and that many bytes; the length 0xFFFFFF means the
// file is missing. What follows the last file is typed at the keyboard.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "control/control.h"
#include "fuzz_support.h"
#include "game/game.h"
#include "platform/test_terminal.h"
#include "world/game_files.h"
#include "world/loader.h"
#include "world/tables.h"

namespace {

namespace fs = std::filesystem;
using namespace talvo;

// Writes the files of the input into the folder, emptied first, and returns
// the keys after them.
std::string_view put_files(std::string_view input) {
    static const char* const Extensions[] = {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$"};
    for (const auto& entry : fs::directory_iterator(fuzzing::scratch_folder())) fs::remove_all(entry.path());
    for (const char* extension : Extensions) {
        if (input.size() < 3) return {};
        std::size_t length = static_cast<uint8_t>(input[0]) | (static_cast<uint8_t>(input[1]) << 8) |
                             (static_cast<std::size_t>(static_cast<uint8_t>(input[2])) << 16);
        input.remove_prefix(3);
        if (length == 0xFFFFFF) continue;
        length = std::min(length, input.size());
        std::ofstream(fuzzing::scratch_folder() / (std::string("FUZZ") + extension), std::ios::binary)
            .write(input.data(), static_cast<std::streamsize>(length));
        input.remove_prefix(length);
    }
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view keys = put_files(std::string_view(reinterpret_cast<const char*>(data), size));
    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    auto g = std::make_unique<Game>(terminal, printer);
    g->options.no_wait = true;
    g->options.seed = 1;
    set_game_name(g->files, fuzzing::scratch_folder(), "FUZZ");
    init_verb_table(g->world);
    init_token_params(g->world);
    if (load_game(g->world, g->files)) return 0;
    terminal.type(keys);
    play_game(*g);
    if (!g->world.is_room(g->world.current_room)) std::abort();
    return 0;
}
