// Fuzz target of the game's own text files: the title (NAME.TTL), the
// instructions (NAME.INS) and the order form (ORDERFRM.OSV) are written into
// a folder of the target's own and shown as at start-up and at PRINT ORDER
// FORM, with the instructions asked for and paged through.
//
// Input: a flags byte (bit 0: the instructions are declined; bit 1: a final
// version), two 2-byte little-endian lengths for the title and the
// instructions, then the title, the instructions and the order form. A length
// of 0xFFFF leaves that file out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "control/control.h"
#include "platform/test_terminal.h"
#include "game/game.h"

namespace {

namespace fs = std::filesystem;

void put(const std::string& name, std::string_view bytes, bool present) {
    fs::path path = talvo::fuzzing::scratch_folder() / name;
    std::error_code ignored;
    fs::remove(path, ignored);
    if (!present) return;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace talvo;
    if (size < 5) return 0;
    const uint8_t flags = data[0];
    std::size_t lengths[2] = {static_cast<std::size_t>(data[1] | (data[2] << 8)),
                              static_cast<std::size_t>(data[3] | (data[4] << 8))};
    std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const char* const names[2] = {"FUZZ.TTL", "FUZZ.INS"};
    for (int i = 0; i < 2; ++i) {
        bool present = lengths[i] != 0xFFFF;
        std::size_t length = present ? std::min(lengths[i], rest.size()) : 0;
        put(names[i], rest.substr(0, length), present);
        rest.remove_prefix(length);
    }
    put("ORDERFRM.OSV", rest, !rest.empty());

    platform::TestTerminal terminal;
    platform::TestPrinter printer;
    Game g(terminal, printer);
    g.options.no_wait = true;
    g.files.directory = talvo::fuzzing::scratch_folder();
    g.files.game_name = "FUZZ";
    g.files.final_version = (flags & 2) != 0;
    terminal.type((flags & 1) != 0 ? "N\r" : "Y\r");
    terminal.type(std::string(64, '\r'));

    show_title(g);
    offer_instructions(g);
    print_order_form(g);
    return 0;
}
