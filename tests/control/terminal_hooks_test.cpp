// The semantic hooks of the terminal, as a whole game calls them: the kind
// of every input, the status line's values, the end of the game, and what a
// front end that keeps the game is given (each prompt's state, each save);
// --resume goes on from a kept state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/control.h"
#include "support/fixture.h"
#include "support/talvo_run.h"
#include "world/save_image.h"
#include "world/saved_game.h"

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

Hooked play(std::string_view keys, bool line_mode = true, bool keep_turns = false) {
    Hooked h{std::make_unique<GameFixture>(Source)};
    h.terminal().line_mode = line_mode;
    h.terminal().keep_turns = keep_turns;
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
        std::vector<platform::RecordedStatus> expected = {
            {"Hall", 0, 0}, {"Hall", 0, 1}, {"Yard", 10, 2}, {"Yard", 10, 2}, {"Yard", 10, 2}};
        // The full screen draws the status line once more before the final
        // report, with the last turn's move counted.
        if (!line_mode) expected.push_back({"Yard", 10, 3});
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

TEST(TerminalHooks, AKeepingFrontEndGetsEachPromptsStateAndEachSave) {
    Hooked h = play("\rn\re\rsave\rkeep\r\\undo\rquit\ry\r", true, true);
    EXPECT_EQ(h.terminal().saved_files, std::vector<std::string>{"KEEP.$AV"});
    // A prompt before each line: the first, after E, after SAVE, after \UNDO.
    const std::vector<std::string>& kept = h.terminal().turns_kept;
    ASSERT_EQ(kept.size(), 4U) << h.terminal().output();
    std::vector<int> rooms;
    std::vector<int> turns;
    for (const std::string& text : kept) {
        // The saved game of now reads as NAME.$AV, up to its end-of-file mark.
        const std::string now = text.substr(0, text.find('\x1a') + 1);
        SaveCheck check = parse_saved_game(now, h.fixture->game.world, h.fixture->game.files.dat_file_name);
        ASSERT_EQ(check.fault, SaveFault::None) << text;
        rooms.push_back(check.saved.current_room);
        turns.push_back(check.saved.turn_count);
    }
    const int hall = rooms[0];
    EXPECT_NE(rooms[1], hall);
    EXPECT_EQ(rooms, (std::vector<int>{hall, rooms[1], rooms[1], rooms[1]}));
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 1}));
    // The undo steps follow it: none, E, E and SAVE, E (SAVE undone).
    const std::vector<std::size_t> steps = {0, 1, 2, 1};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(std::count(kept[i].begin(), kept[i].end(), '\x1a')), steps[i] + 1) << i;
    }
    EXPECT_NE(kept[2].find("\x1a" "E\r\n"), std::string::npos);
    EXPECT_NE(kept[2].find("\x1a" "SAVE\r\n"), std::string::npos);
    // Nothing is kept for a front end that does not ask.
    EXPECT_TRUE(play("\rn\re\rquit\ry\r").terminal().turns_kept.empty());
}

TEST(TerminalHooks, ResumeGoesOnFromAKeptStateOrSaysWhyNotAndStartsAfresh) {
    Hooked kept = play("\rn\re\rwait\rquit\ry\r", true, true);
    ASSERT_EQ(kept.terminal().turns_kept.size(), 3U);
    CompiledFixture game(Source);
    const std::filesystem::path file = game.directory() / "kept";
    std::ofstream(file, std::ios::binary) << kept.terminal().turns_kept.back();
    TalvoRun run = run_talvo_in(game.directory(),
                                {"--plain", "--no-wait", "--resume", file.string(), game.game_path().string()},
                                "score\nquit\ny\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("A quiet house."), std::string::npos) << run.output;  // no title, no introduction
    EXPECT_EQ(run.output.find("A yard."), run.output.find_first_not_of('\n')) << run.output;
    EXPECT_NE(run.output.find("in 3 turns"), std::string::npos) << run.output;  // E, WAIT and SCORE
    EXPECT_NE(run.output.find("saved 0 times and restored 0 times"), std::string::npos) << run.output;

    // The undo steps kept with it go back past the visit: WAIT, then E.
    run = run_talvo_in(game.directory(), {"--plain", "--no-wait", "--resume", file.string(), game.game_path().string()},
                       "\\undo\n\\undo\n\\undo\nquit\ny\n");
    EXPECT_NE(run.output.find("Undone: \"WAIT\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Undone: \"E\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("There is nothing to undo."), std::string::npos) << run.output;
    // A damaged step is left out with the older ones; the game still goes on.
    std::string damaged = kept.terminal().turns_kept.back();
    damaged.replace(damaged.find("\x1a" "E\r\n") + 4, 4, "junk");
    std::ofstream(file, std::ios::binary) << damaged;
    run = run_talvo_in(game.directory(), {"--plain", "--no-wait", "--resume", file.string(), game.game_path().string()},
                       "\\undo\n\\undo\nquit\ny\n");
    EXPECT_NE(run.output.find("Undone: \"WAIT\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("There is nothing to undo."), std::string::npos) << run.output;

    std::ofstream(file, std::ios::binary) << "not a saved game\r\n";
    run = run_talvo_in(game.directory(), {"--plain", "--no-wait", "--resume", file.string(), game.game_path().string()},
                       "\nn\nquit\ny\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("talvo: cannot go on with the kept game " + file.string() + ": "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("; the game starts afresh\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("A quiet house."), std::string::npos) << run.output;
}

// The steps are a file's bytes: one that leads to an image no world gives
// (a yes/no neither 0 nor 1) is left out with every older one, and never
// reaches the world.
TEST(TerminalHooks, AKeptStepToAnImpossibleImageIsLeftOutWithTheOlderOnes) {
    GameFixture f(Source);
    Game& g = f.game;
    SaveImage before, after;
    capture_image(g.world, before);
    g.world.verbose_mode = !g.world.verbose_mode;
    capture_image(g.world, after);
    g.world.verbose_mode = !g.world.verbose_mode;
    ImageDelta flip;
    image_difference(before, after, flip);
    ASSERT_EQ(flip.size(), 1U);
    ImageDelta impossible = flip;
    impossible[0].bits *= 3;  // 0 becomes 3, 1 becomes 2
    g.control.undo = {{flip, "OLDEST"}, {impossible, "IMPOSSIBLE"}, {flip, "NEWEST"}};
    const std::filesystem::path file = f.files.directory() / "kept";
    std::ofstream(file, std::ios::binary) << kept_game_text(g);

    std::string refusal;
    std::optional<KeptGame> kept = read_kept_game(g, file, refusal);
    ASSERT_TRUE(kept) << refusal;
    ASSERT_EQ(kept->undo.size(), 1U);
    EXPECT_EQ(kept->undo[0].command, "NEWEST");
}

}  // namespace
}  // namespace talvo::testing
