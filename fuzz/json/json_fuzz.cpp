// Fuzz target for the JSON-lines front end: the input is what a client
// sends on standard input, line by line, while a small game is played on
// the JSON terminal from its title to its end. Every line goes through the
// JSON reader and the message handling (lines, keys, errors), and the keys
// reach the line editor, the questions and the pauses.

// GCC 12 warns falsely about overlapping copies in std::string assignments
// inlined from the Game's default members (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "control/control.h"
#include "platform/json_terminal.h"
#include "support/fixture.h"

namespace {

using namespace talvo;

// A pause, a yes/no question, a number, a riddle and two rooms.
constexpr std::string_view FuzzGame = R"(
[game]
start_room = "hall"
intro = "A hall."
instructions = "Read me."

[synonyms]
DUMMY_VERB1 = ["ASK"]
DUMMY_VERB2 = ["COUNT"]
DUMMY_VERB3 = ["RIDDLE"]

[[question]]
text = "Who? "
answer = "ME"

[[room]]
id = "hall"
name = "Hall"
description = "A hall."
exits = { east = "yard" }

[[room]]
id = "yard"
name = "Yard"
description = "A yard."
points = 5
exits = { west = "hall" }

[[command]]
under = "DUMMY_VERB1"
tokens = "ANSWER_YES PAUSE DONE"

[[command]]
under = "DUMMY_VERB2"
tokens = "ASK_NUMBER 1 9 DONE"

[[command]]
under = "DUMMY_VERB3"
tokens = "ASK_QUESTION 1 DONE"
)";

class NoPrinter final : public platform::Printer {
public:
    uint8_t print_char(uint8_t) override { return platform::PrinterReady; }
    [[nodiscard]] uint8_t status() override { return platform::PrinterReady; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto fixture = std::make_unique<testing::GameFixture>(FuzzGame);
    static const int nowhere = open("/dev/null", O_WRONLY);
    const int input = memfd_create("json_fuzz", 0);
    if (input < 0) return 0;
    for (std::size_t done = 0; done < size;) {
        ssize_t n = write(input, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    lseek(input, 0, SEEK_SET);
    {
        platform::JsonTerminal terminal(input, nowhere);
        NoPrinter printer;
        auto g = std::make_unique<Game>(terminal, printer);
        g->options.no_wait = true;
        g->options.seed = 1;
        g->files = fixture->game.files;
        g->world = fixture->game.world;
        play_game(*g);
    }
    close(input);
    return 0;
}
