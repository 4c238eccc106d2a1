// The prompt loop played in-process: start-up order, the pieces of a line,
// the line commands, the end of the game.
#include <gtest/gtest.h>

#include "control/control.h"
#include "support/fixture.h"
#include "support/play.h"

namespace talvo::testing {
namespace {

// Plays short games through the prompt loop and compares what comes out with a script that mixes
// typed lines, marked >, with the text expected after them. Most tests share this four-room map,
// where the east end ends the game, the shaft kills, and one life can be given back. Its scripts
// open with a bare > to answer the pause after the introduction. The turn count in the final
// report or in SCORE shows which pieces really ran, so a change in what takes a turn shows up
// here. The paging test builds its own room and reads the terminal directly.
constexpr const char* Corridor = R"(
[game]
start_room = "west_end"
treasure_room = "west_end"
resurrection_room = "west_end"
max_lives = 1
intro = """A corridor runs east.
Good luck."""

[[room]]
id = "west_end"
name = "West End"
description = "The west end of a corridor."
exits = { east = "middle" }

[[room]]
id = "middle"
name = "Middle"
description = "The middle of the corridor."
exits = { west = "west_end", east = "east_end", down = "shaft" }

[[room]]
id = "east_end"
name = "East End"
description = "The east end. A door closes behind you."
ends_game = true

[[room]]
id = "shaft"
name = "Shaft"
description = "You fall down a shaft."
exits = { up = "middle" }
death_room = true

[[noun]]
id = "lamp"
name = "LAMP"
short = "A lamp."
location = "west_end"
movable = true
)";

TEST(MainLoop, StartUpShowsTheIntroPausesThenShowsTheRoom) {
    EXPECT_TRUE(plays_as(Corridor, R"(
        A corridor runs east.
        Good luck.
        >
        The west end of a corridor.
        =   A lamp.
        > score
        You have seen 1 locations (out of 4), in 1 turns.
    )"));
}

// AGAIN picks up EAST alone, not the whole line, so the lamp is not mentioned a second time. GET,
// EAST and the repeated EAST make the 3 turns, and the end room closes the game without a death or
// a win.
TEST(MainLoop, AgainRepeatsTheLastPieceOfTheLineBefore) {
    EXPECT_TRUE(plays_as(Corridor, R"(
        >
        > get lamp and east
        ~ lamp
        The middle of the corridor.
        > again
        ! lamp
        The east end. A door closes behind you.
        ! You are dead.
        ! Congratulations
        You have seen 3 locations (out of 4), in 3 turns.
    )"));
}

// The first piece of a line can reach back to the line before. After E and W the player stands at
// the west end, so AGAIN tries W once more and fails, yet it counts as turn 3 and the line goes on
// to E as turn 4. G then repeats that E, not the AGAIN, for turn 5.
TEST(MainLoop, AgainFirstInALineRepeatsTheLineBeforeAndGIsAgain) {
    EXPECT_TRUE(plays_as(Corridor, R"(
        >
        > e
        > w
        The west end of a corridor.
        > again and e
        You can't go west from here!
        The middle of the corridor.
        > g
        The east end. A door closes behind you.
        You have seen 3 locations (out of 4), in 5 turns.
    )"));
}

// The unknown word drops the W behind it and takes no turn itself: E, W, E and SCORE make 4.
TEST(MainLoop, APieceAfterThenKeepsItsBlankAndAFailedPieceEndsTheLine) {
    EXPECT_TRUE(plays_as(Corridor, R"(
        >
        > e then w
        The middle of the corridor.
        The west end of a corridor.
        > e and frobnicate and w
        The middle of the corridor.
        ~ understand
        ! The west end of a corridor.
        > score
        ~ in 4 turns.
    )"));
}

// SCORE is the only turn here and counts itself. The order form pays 10 points on both printings,
// which gives 20 although the game has no points to find.
TEST(MainLoop, LineCommandsCountNoTurn) {
    EXPECT_TRUE(plays_as(Corridor, R"(
        >
        > colors yellow on blue
        The west end of a corridor.
        > print order form
        You just received 10 extra points for printing the order form.
        > print order form
        > score
        You have seen 1 locations (out of 4), in 1 turns.
        Your score is 20 out of a possible 0 points.
    )"));
}

// QUIT takes only the whole answer Y or YES, not any answer that begins
// with a Y as the other yes/no questions do.
TEST(MainLoop, QuitAnsweredNoGoesOnAndYesEnds) {
    // A QUIT that is answered no still costs its turn, so the three QUITs give 3 turns.
    EXPECT_TRUE(plays_as(Corridor, R"(
        >
        > quit
        > no
        ! OK - quitting game.
        > quit
        > yep
        ! OK - quitting game.
        > quit
        > yes
        OK - quitting game.
        You have seen 1 locations (out of 4), in 3 turns.
    )"));
}

// The fall asks about resurrection because max_lives is 1, and the script stops at that question.
// The missing answer ends the game as a death, with the report still printed and exit status 0.
TEST(MainLoop, TheEndOfInputInAQuestionEndsTheGame) {
    Played played = play_script(Corridor, R"(
        >
        > e
        > d
        You fall down a shaft.
        Oh dear, you seem to have gotten yourself killed.
    )");
    EXPECT_EQ(played.status, 0);
    EXPECT_TRUE(check_transcript(played.output, R"(
        >
        > e
        > d
        OKay. If you're so smart, do it yourself! I'm leaving!
        *** You are dead. ***
        You have seen 3 locations (out of 4), in 2 turns.
    )")) << played.output;
}

// \undo and \redo go back and forth over the lines that changed the game,
// a death and resurrection among them; they take no turn themselves.
TEST(PortCommands, UndoAndRedoOverMovesAndADeath) {
    EXPECT_TRUE(plays_as(Corridor, R"(
        >
        > \undo
        There is nothing to undo.
        > get lamp
        > e
        The middle of the corridor.
        > frobnicate
        > \undo
        Undone: "E"
        The west end of a corridor.
        > \undo
        Undone: "GET LAMP"
        =   A lamp.
        > \redo
        Redone: "GET LAMP"
        ! A lamp.
        > \redo
        Redone: "E"
        The middle of the corridor.
        > \redo
        There is nothing to redo.
        > d
        You fall down a shaft.
        Oh dear, you seem to have gotten yourself killed.
        > yes
        > \undo
        Undone: "D"
        The middle of the corridor.
        > d
        Oh dear, you seem to have gotten yourself killed.
        > no
        *** You are dead. ***
        You have seen 3 locations (out of 4), in 3 turns.
    )"));
}

// At least 50 lines back; the oldest beyond UndoDepth are let go.
TEST(PortCommands, UndoGoesBackUpToItsDepth) {
    std::string script = ">\n";
    // Even steps go east and odd ones west, so the 102 moves end where they began.
    for (int i = 0; i < 102; ++i) script += i % 2 == 0 ? "> e\n" : "> w\n";
    // These 100 undos use up the whole depth, taking back moves 102 down to 3.
    for (int i = 0; i < 100; ++i) script += "> \\undo\n";
    script += "~ Undone: \"E\"\nThe west end of a corridor.\n> \\undo\nThere is nothing to undo.\n"
              "> score\n~ in 3 turns.\n";
    EXPECT_TRUE(plays_as(Corridor, script));
}

TEST(PortCommands, KeysByBackslashHelpAndUnknownCommands) {
    // The four key commands and SCORE give 5 turns; \help and the unknown \XYZZY take none.
    EXPECT_TRUE(plays_as(Corridor, R"(
        >
        > \1 lamp
        ~ lamp
        > \>
        The middle of the corridor.
        > \<
        The west end of a corridor.
        > \7
        ~ lamp
        > \help
        ~ \undo
        ~ \1 GET  \2 DROP
        ~ \^ NORTH  \v SOUTH  \< WEST  \> EAST
        > \xyzzy
        Talvo has no command \XYZZY; \help lists its commands.
        > score
        ~ in 5 turns.
    )"));
}

// On a screen of 24 rows the text window is one row shorter, and so is a
// page of text before its pause.
TEST(Paging, APageFollowsTheWindow) {
    std::string source = "[game]\nstart_room = \"hall\"\n\n[[room]]\nid = \"hall\"\nname = \"Hall\"\ndescription = \"\"\"";
    for (int i = 1; i <= 30; ++i) source += "Line " + std::to_string(i) + (i < 30 ? "\n" : "\"\"\"\n");
    auto lines_before_the_pause = [&](int rows) {
        GameFixture f(source);
        f.terminal.rows = rows;
        f.terminal.type("\r\r\r");
        play_game(f.game);
        std::string out = f.terminal.take_text();
        // The search for the pause starts at the first description line, so an earlier pause is
        // not mistaken for the end of the page. Without a pause the whole output is counted, which
        // gives 30 and fails the upper bound below.
        std::string page = out.substr(0, out.find("-- Hit <RETURN> to continue --", out.find("Line 1\n")));
        int lines = 0;
        for (std::size_t at = page.find("Line "); at != std::string::npos; at = page.find("Line ", at + 1)) ++lines;
        return lines;
    };
    // The bounds show that a long page was cut before its end, without fixing its exact length.
    const int full = lines_before_the_pause(25);
    EXPECT_GT(full, 15);
    EXPECT_LT(full, 30);
    EXPECT_EQ(lines_before_the_pause(24), full - 1);
}

}  // namespace
}  // namespace talvo::testing
