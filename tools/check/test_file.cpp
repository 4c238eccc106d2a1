/*
 * Parses a walkthrough test file line by line, telling headers, tests, inputs and checks apart by
 * their first characters. Each input joins the latest test, and each check joins that test's
 * latest input, or its start-up checks when there is no input yet. A fault is recorded with its
 * line number and parsing goes on, so one pass can report several, and the returned file may be
 * incomplete whenever errors were added.
 */
#include "test_file.h"

#include <sstream>

#include "platform/ascii.h"

namespace talvo::check {
namespace {

// Returns a new string, so a caller may assign the result to the very string the view points into.
// Text of blanks alone gives an empty string.
std::string trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace

TestFile parse_test_file(const std::string& text, const std::string& path, std::vector<std::string>& errors) {
    TestFile file;
    file.path = path;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    // Captures the line counter by reference, so a message names the line being read at the time
    // of the call.
    auto fault = [&](const std::string& message) {
        errors.push_back(path + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // Must be tested before the single star below, which would otherwise take a header for a
        // test named "* ...".
        if (line.starts_with("**")) {
            const std::string header = trim(std::string_view(line).substr(2));
            // Only the first colon divides key from value, so a path may contain others. Without a
            // colon the value is empty and the line ends up as an unknown header.
            const std::size_t colon = header.find(':');
            const std::string key = ascii::upper_case(trim(header.substr(0, colon)));
            const std::string value = colon == std::string::npos ? "" : trim(header.substr(colon + 1));
            if (!file.tests.empty()) {
                fault("a header line (** " + header + ") comes before the first test");
            } else if (key == "GAME" && !value.empty()) {
                file.game = value;
            } else if (key == "SEED" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
                       value.size() < 20) {
                // The conditions above leave 1 to 19 digits, and even 19 nines fit in 64 bits, so
                // the conversion cannot throw.
                file.seed = std::stoull(value);
            } else {
                fault("unknown header \"** " + header + "\" (the headers are ** game: PATH and ** seed: N)");
            }
            continue;
        }
        if (line[0] == '*') {
            Test test;
            test.line = number;
            std::string name = trim(std::string_view(line).substr(1));
            if (name.starts_with("+")) {
                test.continues = true;
                name = trim(std::string_view(name).substr(1));
            }
            test.name = name.empty() ? "test at line " + std::to_string(number) : name;
            // Asked before the test is added, while an empty list still means that this is the
            // first one.
            if (test.continues && file.tests.empty()) fault("the first test cannot continue another (* + ...)");
            file.tests.push_back(std::move(test));
            continue;
        }
        if (file.tests.empty()) {
            fault("a command or check before the first test (* NAME)");
            continue;
        }
        Test& test = file.tests.back();
        if (line[0] == '>') {
            Input input;
            input.line = number;
            // Only blanks can precede the first '>' in the raw line, so this cuts at the marker. A
            // lone '>' is kept as an input with empty text.
            std::string typed = std::string(std::string_view(raw).substr(raw.find('>') + 1));
            if (typed.starts_with(" ")) typed.erase(0, 1);
            input.text = trim(typed);
            test.inputs.push_back(std::move(input));
            continue;
        }
        Check check;
        check.line = number;
        check.source = line;
        std::string rest = line;
        // Takes {status} and ! in either order, each at most once. "! {status} Hall" gives both
        // marks and the pattern "Hall", while "!!x" is negated once and looks for "!x".
        for (bool more = true; more;) {
            more = false;
            if (!check.status && rest.starts_with("{status}")) {
                check.status = more = true;
                rest = trim(std::string_view(rest).substr(8));
            } else if (!check.negated && rest.starts_with("!")) {
                check.negated = more = true;
                rest = trim(std::string_view(rest).substr(1));
            }
        }
        // Everything after the slash belongs to the expression, a closing slash included. If it
        // does not compile, the check is still kept, with no compiled expression.
        if (rest.starts_with("/")) {
            check.regex = true;
            rest = rest.substr(1);
            std::string why;
            check.expression = Pattern::compile(rest, why);
            if (!check.expression) fault("the expression /" + rest + " " + why);
        }
        check.pattern = rest;
        if (check.pattern.empty()) fault("the check \"" + line + "\" has nothing to look for");
        if (test.inputs.empty()) {
            // A check here in a continuing test is reported and dropped, not stored.
            if (test.continues) {
                fault("a check before the first command of a test that continues another");
            } else {
                test.start.push_back(std::move(check));
            }
        } else {
            test.inputs.back().checks.push_back(std::move(check));
        }
    }
    if (file.tests.empty()) errors.push_back(path + ": no tests: a test starts with \"* NAME\"");
    return file;
}

}  // namespace talvo::check
