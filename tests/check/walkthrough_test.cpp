#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check_game.h"
#include "test_file.h"
#include "walkthrough.h"

namespace talvo::check {
namespace {

struct Ran {
    WalkResult result;
    std::string report;
    std::vector<std::string> errors;
};

// Plays a test file, written beside the check game.
Ran run(const std::string& tests, bool verbose = false) {
    const std::filesystem::path dir = testing::write_check_game();
    const std::string path = (dir / "game.check").string();
    Ran ran;
    TestFile file = parse_test_file("** game: game.toml\n" + tests, path, ran.errors);
    std::ostringstream out;
    if (ran.errors.empty()) ran.result = run_tests(file, {.game = "", .verbose = verbose}, out);
    ran.report = out.str();
    std::filesystem::remove_all(dir);
    return ran;
}

// Every kind of check holds: a substring across the game's line breaks, an
// expression, a text that must not appear, the status line; a question is
// answered by the next line, a pause by an empty one; a continuation goes
// on with the game of the test before it.
TEST(Walkthrough, PassesWhenEveryCheckHolds) {
    Ran ran = run(R"(
# the start and the hall
* the hall
A small test
/small test of a game\.$
>
You are in the hall.
{status} Hall
{status} /SCORE: 0 +MOVE: 0
!cellar
> YELL
What is the password?
> PLUGH
Correct. A bell rings.
!Wrong.
> D
You are in the cellar.
* + still in the cellar
> GET COIN
You are now carrying the coin.
{status} /SCORE: 10
* a fresh game starts in the hall
>
> LOOK
You are in the hall.
)");
    ASSERT_TRUE(ran.errors.empty()) << ran.errors[0];
    EXPECT_EQ(ran.result.failed, 0) << ran.report;
    EXPECT_EQ(ran.result.passed, 3);
}

// Each check that does not hold fails its test, and the report names the
// test, the command, the check and the text the game printed.
TEST(Walkthrough, ReportsTheCheckThatFails) {
    struct Case {
        const char* check;
        const char* shown;  // in the report besides the check
    };
    const Case cases[] = {
        {"You are in the kitchen.", "    | You are in the cellar."},
        {"/cellar\\.$x", "    | You are in the cellar."},
        {"!You are in the cellar", "    | You are in the cellar."},
        {"{status} Hall", "the status line was:"},
        {"{status} !Cellar", "the status line was:"},
    };
    for (const Case& c : cases) {
        Ran ran = run(std::string("* going down\n>\n> DOWN\n") + c.check + "\n");
        ASSERT_TRUE(ran.errors.empty()) << ran.errors[0];
        EXPECT_EQ(ran.result.failed, 1) << c.check;
        EXPECT_NE(ran.report.find("FAIL  going down (game.check:2)"), std::string::npos) << ran.report;
        EXPECT_NE(ran.report.find("line 4: > DOWN"), std::string::npos) << ran.report;
        EXPECT_NE(ran.report.find(std::string("the check at line 5 failed: ") + c.check), std::string::npos)
            << ran.report;
        EXPECT_NE(ran.report.find(c.shown), std::string::npos) << ran.report;
    }
}

// A command after the end of the game fails its test; so do the tests
// that continue it. -v prints every command's text.
TEST(Walkthrough, ACommandAfterTheEndFails) {
    Ran ran = run("* into the pit\n>\n> EAST\n> EAST\nYou fall into the pit.\n> LOOK\n* + and on\n> LOOK\n", true);
    EXPECT_EQ(ran.result.failed, 2) << ran.report;
    EXPECT_NE(ran.report.find("line 7: > LOOK\n  the game ended before it asked for this line"), std::string::npos)
        << ran.report;
    EXPECT_NE(ran.report.find("> EAST\n\nYou are in a corridor."), std::string::npos) << ran.report;
}

TEST(Walkthrough, AGameThatIsNotThereIsAnError) {
    std::vector<std::string> errors;
    TestFile file = parse_test_file("** game: nowhere/GAME\n* one\n> LOOK\n", "/tmp/x.check", errors);
    ASSERT_TRUE(errors.empty());
    std::ostringstream out;
    WalkResult result = run_tests(file, {}, out);
    EXPECT_EQ(result.error, "no game GAME in /tmp/nowhere: there is no such folder");
    EXPECT_EQ(result.passed + result.failed, 0);
}

TEST(Walkthrough, FaultsOfTheFileAreNamedByLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"> LOOK\n", "x.check:1: a command or check before the first test (* NAME)"},
        {"** seed: many\n* a\n", "x.check:1: unknown header \"** seed: many\""},
        {"* a\n/(\n", "x.check:2: the expression /( is not a valid regular expression"},
        {"* a\n/a{5000}\n", "x.check:2: the expression /a{5000} repeats a part more than 255 times"},
        {"* a\n/(a{255}){20}\n", "x.check:2: the expression /(a{255}){20} would repeat too much"},
        {"* a\n/(a)\\1\n", "x.check:2: the expression /(a)\\1 uses \\1: back-references are not supported"},
        {"* + a\n", "x.check:1: the first test cannot continue another (* + ...)"},
        {"* a\n>\n* + b\nA check\n", "x.check:4: a check before the first command of a test that continues another"},
        {"# nothing\n", "x.check: no tests: a test starts with \"* NAME\""},
    };
    for (const auto& [text, error] : cases) {
        std::vector<std::string> errors;
        (void)parse_test_file(text, "x.check", errors);
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_EQ(errors[0].substr(0, std::string(error).size()), error) << text;
    }
}

// The program: 0 when every test passes, 1 when one fails, 2 when the file
// or the game cannot be used.
TEST(Walkthrough, TheExitStatusSaysWhetherEveryTestPassed) {
    const std::filesystem::path dir = testing::write_check_game();
    std::ofstream(dir / "pass.check") << "** game: game.toml\n* one\n>\n> LOOK\nYou are in the hall.\n";
    std::ofstream(dir / "fail.check") << "** game: game.toml\n* one\n>\n> LOOK\nYou are in the attic.\n";
    std::ofstream(dir / "nogame.check") << "** game: missing.toml\n* one\n> LOOK\n";
    const std::string program = std::string(TALVO_BINARY_DIR) + "/tools/check/talvo-check ";
    auto status = [&](const std::string& file) {
        int raw = std::system((program + (dir / file).string() + " >/dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("pass.check"), 0);
    EXPECT_EQ(status("fail.check"), 1);
    EXPECT_EQ(status("nogame.check"), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace talvo::check
