// talvo-check: plays walkthrough tests against a game, or explores the game
// breadth first and reports what a player can never reach.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "explorer.h"
#include "test_file.h"
#include "walkthrough.h"
#include "world/build_version.h"

namespace {

// The defaults in brackets repeat those of ExploreOptions, so a change to either needs the other
// changed too.
const char* const Usage =
    "usage: talvo-check [-v] [--game GAME] TESTFILE...\n"
    "       talvo-check --explore GAME [--states N] [--seconds S] [--seed N]\n"
    "Plays the walkthrough tests of each TESTFILE against its game and reports each\n"
    "test as passed or failed; or, with --explore, plays GAME breadth first from\n"
    "its start and reports the rooms never reached, the points never awarded, the\n"
    "deaths and endings, the author's commands that never fired and a win. GAME\n"
    "is a compiled game (its path without extension) or a source NAME.toml.\n"
    "  -v, --verbose       print the whole text of every command of the tests\n"
    "      --game GAME     play this game in place of the test files' ** game:\n"
    "      --explore GAME  explore the game\n"
    "      --states N      stop the search at N states (100000)\n"
    "      --seconds S     stop the search after S seconds\n"
    "      --seed N        the seed of the random tokens of the search (1)\n"
    "      --help          this text\n"
    "      --version       the version\n";

// Takes plain digits, so a sign, a space or an empty text is refused and `value` stays as it was.
// The limit of 12 digits keeps stol within a 64-bit long.
bool number_of(const std::string& text, long& value) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stol(text);
    return true;
}

// Returns the exit status, so that main can report and leave in one statement. Status 2 means the
// run could not be done, as opposed to 1 for tests that failed.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "talvo-check: %s\n%s", message.c_str(), Usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    talvo::check::WalkOptions walk;
    talvo::check::ExploreOptions explore;
    std::string explore_game;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again as an option or a file. `a` still refers to the option itself.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string text;
        long number = 0;
        // Help and version act as soon as they are met: a bad argument before them is reported
        // first, one after them is not looked at.
        if (a == "--help" || a == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("talvo-check %s\n", std::string(talvo::build_version()).c_str());
            return 0;
        } else if (a == "-v" || a == "--verbose") {
            walk.verbose = true;
        } else if (a == "--game") {
            if (!value(walk.game)) return usage_error("--game needs a game");
        } else if (a == "--explore") {
            if (!value(explore_game)) return usage_error("--explore needs a game");
        } else if (a == "--states") {
            if (!value(text) || !number_of(text, number) || number < 1) {
                return usage_error("--states needs a number of states, 1 or more");
            }
            explore.max_states = number;
        } else if (a == "--seconds") {
            // Zero is refused here because a max_seconds of 0 means no limit of time; leaving the
            // option out gives that.
            if (!value(text) || !number_of(text, number) || number < 1) {
                return usage_error("--seconds needs a number of seconds, 1 or more");
            }
            explore.max_seconds = static_cast<double>(number);
        } else if (a == "--seed") {
            // Unlike the two limits above, a seed of 0 is accepted.
            if (!value(text) || !number_of(text, number)) return usage_error("--seed needs a number");
            explore.seed = static_cast<uint64_t>(number);
        } else if (!a.empty() && a[0] == '-') {
            return usage_error("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }

    if (!explore_game.empty()) {
        if (!files.empty()) return usage_error("--explore takes no test files");
        std::string error;
        const talvo::check::ExploreSummary summary = talvo::check::explore(explore_game, explore, std::cout, error);
        (void)summary;
        // The status tells whether the game could be loaded, not what the search found: a game
        // with unreached rooms or no win still gives 0.
        if (!error.empty()) {
            std::fprintf(stderr, "talvo-check: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (files.empty()) return usage_error("no test file");

    int failed = 0, passed = 0;
    for (const std::string& path : files) {
        // Binary mode hands the parser the bytes of the file as they are, line ends included.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "talvo-check: %s: cannot be read\n", path.c_str());
            // The first file that cannot be read, parsed or run ends the whole run with 2. Results
            // of the files before it are already printed, but no total follows.
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        const talvo::check::TestFile file = talvo::check::parse_test_file(text.str(), path, errors);
        // One error is enough to keep all the tests of the file from running, since its parsed
        // form may be incomplete.
        if (!errors.empty()) {
            for (const std::string& e : errors) std::fprintf(stderr, "talvo-check: %s\n", e.c_str());
            return 2;
        }
        talvo::check::WalkResult result = talvo::check::run_tests(file, walk, std::cout);
        if (!result.error.empty()) {
            std::fprintf(stderr, "talvo-check: %s\n", result.error.c_str());
            return 2;
        }
        const int tests = result.passed + result.failed;
        std::cout << path << ": " << tests << (tests == 1 ? " test, " : " tests, ") << result.passed << " passed, "
                  << result.failed << " failed\n";
        passed += result.passed;
        failed += result.failed;
    }
    // With a single file the total would repeat the line just printed.
    if (files.size() > 1) std::cout << "all files: " << passed << " passed, " << failed << " failed\n";
    // Only a run that got through all its files arrives here: 1 if some test failed, else 0.
    return failed > 0 ? 1 : 0;
}
