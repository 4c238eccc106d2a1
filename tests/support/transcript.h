// Transcripts of play: a script says what the player types and what the game
// must answer, and check_transcript holds a game's output against it.
//
// A script is text, one item per line:
//   > get lamp        a line the player types (">" alone: just Enter)
//   You are now ...   a line that must follow, whole (blanks at both ends ignored)
//   =   A lamp.       a line that must follow exactly as written after "= "
//                     (leading blanks count, trailing blanks are ignored)
//   ~ carrying        a line containing this text must follow
//   ! There is a      no line containing this text may appear in this stretch
//   # comment         ignored, as are empty lines
// Expected lines are looked for in order after the echo of the line typed
// before them and before the echo of the next one; lines before the first ">"
// hold for the start-up text. A typed line is found in the output as the echo
// at the end of a prompt line ("What Now? GET LAMP"); an empty one as the end
// of a prompt or pause line ("? ", ".... ", ": ", "-- Hit <RETURN> to continue --").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace talvo::testing {

// The typed lines of a script, in order, as the player types them.
[[nodiscard]] std::vector<std::string> typed_lines(std::string_view script);

// The typed lines as keyboard input: each line ended by "\r" (for the test
// terminal) or "\n" (for a program's standard input).
[[nodiscard]] std::string keys_of(std::string_view script, char line_end);

// Checks the output of a game against the script; the failure message shows
// the expectation that failed and the stretch of output it was looked for in.
[[nodiscard]] ::testing::AssertionResult check_transcript(std::string_view output, std::string_view script);

}  // namespace talvo::testing
