// Walkthrough test files, in the format interactive-fiction authors use for
// regression tests of parser games:
//
//   ** game: demo.toml          the game (a source or a compiled game), relative
//   ** seed: 1                  to the file; the seed (1 unless given)
//   # a comment
//   * the mayor answers         a test: a fresh game
//   THE GREAT SOUP SPOON        a check on the text before the first command
//   >                           an input line: a command, the Return at a
//   > N                         pause, an answer to a question
//   > MAYOR, HELLO
//   Yes, that is me             a check on the text this input brought:
//   /Soup Festival is (ruined)  a substring, /REGEX, ! before either for
//   !nobody called              "must not appear", {status} for the status
//   {status} Village Hall       line (room, score, moves)
//   * + and then                a continuation: the game of the test before
//   > S                         goes on
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pattern.h"

namespace talvo::check {

struct Check {
    int line = 0;                       // in the file
    std::string source;                 // the line as written
    bool negated = false;               // !: must not match
    bool regex = false;                 // /REGEX, an extended expression (pattern.h)
    bool status = false;                // {status}: against the status line
    std::string pattern;                // the text or the expression
    std::optional<Pattern> expression;  // a /REGEX compiled, when it compiles
};

struct Input {
    int line = 0;
    std::string text;           // the typed line, without "> "
    std::vector<Check> checks;  // on the text this input brought
};

struct Test {
    int line = 0;
    std::string name;
    bool continues = false;    // * + NAME: goes on from the test before
    std::vector<Check> start;  // on the start-up text, before the first input
    std::vector<Input> inputs;
};

struct TestFile {
    std::string path;
    std::string game;  // as the header gives it, relative to the file
    unsigned long long seed = 1;
    std::vector<Test> tests;
};

// Parses a test file's text; the faults (with their lines) in `errors`.
[[nodiscard]] TestFile parse_test_file(const std::string& text, const std::string& path,
                                       std::vector<std::string>& errors);

}  // namespace talvo::check
