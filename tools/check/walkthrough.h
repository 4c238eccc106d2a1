// Plays the tests of a test file (test_file.h) and reports each as passed
// or failed: a test plays in a fresh game, or goes on with the game of the
// test before it when it continues it; every input is one line given to
// the game at its next request for input (a command, a question, a pause),
// and its checks look at the text from that line to the next request.
#pragma once

#include <ostream>
#include <string>

#include "test_file.h"

namespace talvo::check {

struct WalkOptions {
    std::string game;      // in place of the file's ** game: (relative to the current folder)
    bool verbose = false;  // print the whole text of every input
};

struct WalkResult {
    int passed = 0;
    int failed = 0;
    std::string error;  // the game could not be loaded: no test was played
};

// Plays the file's tests, printing failures (and with verbose, every text)
// to `out`.
[[nodiscard]] WalkResult run_tests(const TestFile& file, const WalkOptions& options, std::ostream& out);

// Whether a check holds for a text; `status` is the status line then.
[[nodiscard]] bool check_holds(const Check& check, const std::string& text, const std::string& status);

}  // namespace talvo::check
