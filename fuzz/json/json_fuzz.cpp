// Fuzz target for the JSON-lines front end: the input is what a client
// sends on standard input, line by line, while a small game is played on
// the JSON terminal from its title to its end. Every line goes through the
// JSON reader and the message handling (lines, keys, errors), and the keys
// reach the line editor, the questions and the pauses.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "control/control.h"
#include "fixture_game.h"
#include "platform/json_terminal.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto fixture = std::make_unique<testing::GameFixture>(FuzzGame);
    static const int nowhere = open("/dev/null", O_WRONLY);
    const int input = fuzzing::memory_file(data, size);
    if (input < 0) return 0;
    {
        platform::JsonTerminal terminal(input, nowhere);
        fuzzing::NoPrinter printer;
        play_game(*fuzzing::fixture_game(*fixture, terminal, printer));
    }
    close(input);
    return 0;
}
