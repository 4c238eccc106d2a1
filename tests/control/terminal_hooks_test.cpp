// The semantic hooks of the terminal, as a whole game calls them: the kind
// of every input, the status line's values and the end of the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/control.h"
#include "support/fixture.h"

namespace talvo::testing {
namespace {

using platform::GameOutcome;
using platform::InputKind;

// Runs whole games on a test terminal and checks what it recorded: the kind of each input asked
// for, the status values, and the report at the end. The play helper queues the keys, runs the
// game to its end and hands back the fixture, whose terminal then holds the records. This small
// house gives each ending a room of its own and puts its only points, 10, in the yard. Four
// made-up verbs lead to a yes/no question, a number, a word question and a pause.
constexpr const char* Source = R"(
[game]
start_room = "hall"
intro = "A quiet house."
instructions = "Read me."

[synonyms]
DUMMY_VERB1 = ["ASK"]
DUMMY_VERB2 = ["COUNT"]
DUMMY_VERB3 = ["RIDDLE"]
DUMMY_VERB4 = ["HOLD"]

[[room]]
id = "hall"
name = "Hall"
description = "A hall."
exits = { east = "yard", west = "pit", north = "gate", south = "exit" }

[[room]]
id = "yard"
name = "Yard"
description = "A yard."
points = 10
exits = { west = "hall" }

[[room]]
id = "pit"
name = "Pit"
description = "You fall."
death_room = true

[[room]]
id = "gate"
name = "Gate"
description = "The way out."
wins_game = true

[[room]]
id = "exit"
name = "Exit"
description = "The end."
ends_game = true

[[question]]
text = "Who built it? "
answer = "JACK"

[[command]]
under = "DUMMY_VERB1"
tokens = "ANSWER_YES FLAG_SET 1"

[[command]]
under = "DUMMY_VERB2"
tokens = "ASK_NUMBER 1 10"

[[command]]
under = "DUMMY_VERB3"
tokens = "ASK_QUESTION 1"

[[command]]
under = "DUMMY_VERB4"
tokens = "PAUSE"
)";

// Owns the fixture on the heap, so the game and its terminal stay in place when the result is
// returned by value. References from terminal() last only as long as this object.
struct Hooked {
    std::unique_ptr<GameFixture> fixture;
    int status = -1;
    platform::TestTerminal& terminal() { return fixture->terminal; }
};

// The keys must be queued before play_game, which returns only when the game is over; running out
// of keys is itself one of the endings. A status of -1 would mean that play_game never returned a
// value.
Hooked play(std::string_view keys, bool line_mode = true) {
    Hooked h{std::make_unique<GameFixture>(Source)};
    h.terminal().line_mode = line_mode;
    h.fixture->game.options.no_wait = true;
    h.terminal().type(keys);
    h.status = play_game(h.fixture->game);
    return h;
}

TEST(TerminalHooks, EveryReadAnnouncesItsKind) {
    Hooked h = play(
        "\r"                  // the pause after the introduction
        "y\r\r"               // the instructions asked for, and their pause
        "ask\ry\r"            // a yes/no question
        "count\r5\r"          // a number
        "riddle\rjack\r"      // the author's question
        "hold\r\r"            // the author's pause
        "?\r"                 // the key help and its pause, at the prompt
        "save\r\r"            // the save name, left empty
        "quit\ry\r");
    // The author's word question and the save name both count as Line, and the three pauses after
    // the introduction count as Key like the first.
    const std::vector<InputKind> expected = {
        InputKind::Key,     InputKind::YesNo,   InputKind::Key,     InputKind::Command, InputKind::YesNo,   InputKind::Command, InputKind::Number,
        InputKind::Command, InputKind::Line,    InputKind::Command, InputKind::Key,     InputKind::Command,
        InputKind::Key,     InputKind::Command, InputKind::Line,    InputKind::Command, InputKind::YesNo,
    };
    EXPECT_EQ(h.terminal().inputs_wanted, expected) << h.terminal().output();
    // A key left over would mean that some expected wait never came.
    EXPECT_EQ(h.terminal().keys_left(), 0U);
}

// Answering n skips the instructions and their pause, so only one Key appears. The list must stop
// at the question that ASK raises: no further prompt or pause is announced once the keys run out.
TEST(TerminalHooks, NothingIsAnnouncedAfterTheEndOfInput) {
    Hooked h = play("\rn\rask\r");  // the question gets no answer
    const std::vector<InputKind> expected = {InputKind::Key, InputKind::YesNo, InputKind::Command, InputKind::YesNo};
    EXPECT_EQ(h.terminal().inputs_wanted, expected);
}

TEST(TerminalHooks, TheStatusIsShownAtEveryPromptOnEitherScreen) {
    for (bool line_mode : {true, false}) {
        Hooked h = play("\rn\rwait\re\rcolors\rquit\ry\r", line_mode);
        // WAIT brings the turns to 1 and E brings them to 2 with the yard's 10 points. COLORS
        // takes no turn, so the values repeat, and the turn that QUIT takes is not seen here.
        const std::vector<platform::RecordedStatus> expected = {
            {"Hall", 0, 0}, {"Hall", 0, 1}, {"Yard", 10, 2}, {"Yard", 10, 2}, {"Yard", 10, 2}};
        EXPECT_EQ(h.terminal().statuses, expected) << (line_mode ? "line mode" : "full screen");
    }
}

TEST(TerminalHooks, TheEndReportsHowTheGameEnded) {
    struct Case {
        const char* keys;
        GameOutcome outcome;
        int score;
        int turns;
        int rooms_seen;
    };
    // Only the yard gives points, so the runs that go there score 10 and the others 0. The start
    // room counts as seen, hence 2 rooms after one move. The first case has 2 turns because QUIT
    // counts as one; the last makes the same move but stops without QUIT.
    for (const Case& c : {
             Case{"\rn\re\rquit\ry\r", GameOutcome::Quit, 10, 2, 2},
             Case{"\rn\rn\r", GameOutcome::Won, 0, 1, 2},
             Case{"\rn\rw\r", GameOutcome::Dead, 0, 1, 2},
             Case{"\rn\rs\r", GameOutcome::Ended, 0, 1, 2},
             Case{"\rn\re\r", GameOutcome::InputOver, 10, 1, 2},
         }) {
        Hooked h = play(c.keys);
        // The report is optional, so this check must come before it is dereferenced.
        ASSERT_TRUE(h.terminal().end.has_value()) << c.keys;
        const platform::EndReport& end = *h.terminal().end;
        EXPECT_EQ(end.exit_status, h.status) << c.keys;
        EXPECT_EQ(end.outcome, c.outcome) << c.keys;
        EXPECT_EQ(end.score, c.score) << c.keys;
        EXPECT_EQ(end.possible_score, 10) << c.keys;
        EXPECT_EQ(end.turns, c.turns) << c.keys;
        EXPECT_EQ(end.rooms_seen, c.rooms_seen) << c.keys;
        EXPECT_EQ(end.rooms, 5) << c.keys;
    }
}

}  // namespace
}  // namespace talvo::testing
