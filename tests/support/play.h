// In-process play of fixture games, for the tests of every module.
//
//   EXPECT_TRUE(plays_as(source, R"(
//       A corridor runs east.      the introduction
//       >                          the Return at the pause after it
//       > get lamp
//       You are now carrying the lamp.
//       ! There is no lamp here.
//   )"));
//
// plays_as compiles the game source (docs/game-source.md) into a temporary
// directory, runs play_game on the test terminal (in line mode, like the
// plain front end) with the script's typed lines as keys, and checks the
// output against the script (support/transcript.h tells the script's form).
// When the keys run out the game ends as at the end of the input: any
// question left open gets an empty answer and the final report follows.
//
// For unit tests that call one operation at a time, support/fixture.h gives
// the same game loaded and not started (GameFixture).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "transcript.h"

namespace talvo::testing {

struct Played {
    std::string output;  // everything the game wrote, CR removed
    int status = -1;     // play_game's result
};

// Plays the script's typed lines to the end of the game.
[[nodiscard]] Played play_script(std::string_view source, std::string_view script, uint64_t seed = 1);

// Plays the script and checks the output against it.
[[nodiscard]] ::testing::AssertionResult plays_as(std::string_view source, std::string_view script,
                                                  uint64_t seed = 1);

}  // namespace talvo::testing
