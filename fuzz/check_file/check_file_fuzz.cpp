// Fuzz target of talvo-check's test files: the input is a test file's
// text. It is parsed (its faults reported by line), every check is tried on
// a text and a status line, and the first expressions are also searched for
// in the input itself, so that no file can crash or hang the checker and
// the matcher meets texts of every kind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "test_file.h"
#include "walkthrough.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const talvo::check::TestFile file = talvo::check::parse_test_file(text, "fuzz.check", errors);
    const std::string said = "\nYou are in the hall.\nA lamp lies here.\n\nWhat Now? ";
    const std::string status = " Hall                                             SCORE: 5       MOVE: 1";
    int searched = 0;  // a few on the whole input: the time is the text's length times the program's size
    auto try_check = [&](const talvo::check::Check& check) {
        (void)talvo::check::check_holds(check, said, status);
        if (check.expression && searched < 8) {
            ++searched;
            (void)check.expression->search(text);
        }
    };
    for (const talvo::check::Test& test : file.tests) {
        for (const talvo::check::Check& check : test.start) try_check(check);
        for (const talvo::check::Input& input : test.inputs) {
            for (const talvo::check::Check& check : input.checks) try_check(check);
        }
    }
    return 0;
}
