// Fuzz target of the line-mode front end (talvo --lines, or standard input
// not a terminal): the input is what arrives on standard input, read by the
// plain terminal while a small game is played from its title to its end.
// The bytes go through the read-ahead, the key decoder (UTF-8 or not) and
// the line splitting (CR, LF, CR LF, a line cut short at the end), and the
// lines reach the prompt, the questions and the pauses.
//
// Input: a settings byte (bit 0: UTF-8 shown; bit 1: the input echoes;
// bit 2: a person watches the output), then the bytes of standard input.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "control/control.h"
#include "fixture_game.h"
#include "platform/plain_terminal.h"

namespace {

using namespace talvo;

// A title pause, a question of each kind, a long text that pages, and
// three rooms.
constexpr std::string_view LinesGame = R"(
[game]
start_room = "porch"
intro = "A porch."
instructions = "Type to play."

[synonyms]
DUMMY_VERB1 = ["WAIT"]
DUMMY_VERB2 = ["PICK"]
DUMMY_VERB3 = ["GUESS"]
DUMMY_VERB4 = ["READ"]

[messages]
1 = """One.
Two.
Three.
Four.
Five.
Six.
Seven.
Eight.
Nine.
Ten.
Eleven.
Twelve.
Thirteen.
Fourteen.
Fifteen.
Sixteen.
Seventeen.
Eighteen.
Nineteen.
Twenty.
Twenty-one.
Twenty-two.
Twenty-three.
Twenty-four.
Twenty-five."""

[[question]]
text = "Which? "
answer = "THIS"

[[room]]
id = "porch"
name = "Porch"
description = "A porch."
exits = { north = "hallway" }

[[room]]
id = "hallway"
name = "Hallway"
description = "A hallway."
exits = { south = "porch", up = "loft" }

[[room]]
id = "loft"
name = "Loft"
description = "A loft."
points = 3
exits = { down = "hallway" }

[[command]]
under = "DUMMY_VERB1"
tokens = "ANSWER_YES PAUSE DONE"

[[command]]
under = "DUMMY_VERB2"
tokens = "ASK_NUMBER 2 7 DONE"

[[command]]
under = "DUMMY_VERB3"
tokens = "ASK_QUESTION 1 DONE"

[[command]]
under = "DUMMY_VERB4"
tokens = "PRINT_MESSAGE 1 DONE"
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto fixture = std::make_unique<testing::GameFixture>(LinesGame);
    static const int nowhere = open("/dev/null", O_WRONLY);
    if (size == 0) return 0;
    const platform::PlainSettings settings{
        .utf8 = (data[0] & 1) != 0, .input_echoes = (data[0] & 2) != 0, .output_is_tty = (data[0] & 4) != 0};
    const int input = fuzzing::memory_file(data + 1, size - 1);
    if (input < 0) return 0;
    {
        platform::PlainTerminal terminal(input, nowhere, settings);
        fuzzing::NoPrinter printer;
        play_game(*fuzzing::fixture_game(*fixture, terminal, printer));
    }
    close(input);
    return 0;
}
