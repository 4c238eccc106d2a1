/*
 * Runs explore() on the small check game and on a path that holds no game, then compares the
 * summary it returns and the report it writes with fixed expectations. The two tests that play the
 * game each make their own scratch folder, so they share no state. The report is matched by
 * substrings: the text between the expected passages may change, but their wording, line breaks
 * and indents may not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "check_game.h"
#include "explorer.h"

namespace talvo::check {
namespace {

// The check game searched to its end: each finding with its shortest path.
TEST(Explorer, FindsWhatThePlayerCanNeverReach) {
    const std::filesystem::path dir = testing::write_check_game();
    std::ostringstream out;
    std::string error;
    ExploreSummary summary = explore((dir / "game.toml").string(), {}, out, error);
    // Removed before the first ASSERT, which would leave the test at once on failure and the
    // folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(error, "");
    const std::string report = out.str();
    EXPECT_TRUE(summary.complete) << report;
    EXPECT_NE(report.find("Every state found was tried: the search is complete."), std::string::npos) << report;
    EXPECT_NE(report.find("Random tokens ran on the seeded generator (seed 1)"), std::string::npos) << report;
    // Attic is the sixth room of the source yet room 7, and Corridor, the third, is room 4, so a
    // room added above them shifts these numbers.
    EXPECT_NE(report.find("Rooms never reached: 1 of 6\n  Attic (room 7)\n"), std::string::npos) << report;
    // 15 is the coin's 10 plus the gem's 5.
    EXPECT_NE(report.find("Highest score reached: 10 of a possible 15\n  by: DOWN\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  the noun GEM: 5 points, never carried or in the treasure room\n"), std::string::npos)
        << report;
    // The death is listed under the corridor, where the second EAST was typed, not under the pit.
    EXPECT_NE(report.find("Deaths: 1 (by the room of the fatal move)\n  in Corridor (room 4), after 2 commands:\n"
                          "    EAST, EAST\n"),
              std::string::npos)
        << report;
    // Both answers to the password were tried: only the attic's command never fired.
    EXPECT_NE(report.find("The author's commands that never fired: 1\n  command 3 under WAIT: WAIT ANY ANY: "
                          "AT_ROOM attic PRINT_MESSAGE 3 END_TURN\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("A win, after 1 command:\n    NORTH\n"), std::string::npos) << report;
    EXPECT_EQ(summary.rooms_unreached, 1);
    EXPECT_EQ(summary.deaths, 1);
    EXPECT_TRUE(summary.won);
}

// The budget stops the search and the report says so.
TEST(Explorer, StopsAtTheBudget) {
    const std::filesystem::path dir = testing::write_check_game();
    std::ostringstream out;
    std::string error;
    // Five rooms can be reached, so two states cannot finish the search.
    ExploreSummary summary = explore((dir / "game.toml").string(), {.max_states = 2}, out, error);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(summary.complete);
    EXPECT_EQ(summary.states, 2);
    EXPECT_NE(out.str().find("The budget stopped the search (2 states)"), std::string::npos) << out.str();
}

TEST(Explorer, AGameThatIsNotThereIsAnError) {
    std::ostringstream out;
    std::string error;
    (void)explore("/nowhere/GAME", {}, out, error);
    // The message splits the path at its last slash.
    EXPECT_EQ(error, "no game GAME in /nowhere: there is no such folder");
}

}  // namespace
}  // namespace talvo::check
