// Fuzz target of talvo-check's test files: the input is a test file's
// text. It is parsed (its faults reported by line), and every check of a
// file without faults is tried on a text and a status line, expressions
// included, so that no file can crash or hang the checker.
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
    if (!errors.empty()) return 0;
    const std::string said = "\nYou are in the hall.\nA lamp lies here.\n\nWhat Now? ";
    const std::string status = " Hall                                             SCORE: 5       MOVE: 1";
    for (const talvo::check::Test& test : file.tests) {
        for (const talvo::check::Check& check : test.start) (void)talvo::check::check_holds(check, said, status);
        for (const talvo::check::Input& input : test.inputs) {
            for (const talvo::check::Check& check : input.checks) (void)talvo::check::check_holds(check, said, status);
        }
    }
    return 0;
}
