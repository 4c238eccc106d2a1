// The transcript checker itself: what it accepts and what it reports.
#include <gtest/gtest.h>

#include "support/transcript.h"

namespace talvo::testing {
namespace {

// A short recorded game serves as fixed input for the checker, so no program has to run. One test
// turns a script into the keys to type; the others match scripts against this text, first one that
// must pass and then some that must fail.
constexpr const char* Output =
    "Welcome.\n"
    "                    -- Hit <RETURN> to continue --\n"
    "\n"
    "<< Hall >>\n"
    "  There is a lamp here. \n"
    " \n"
    "What Now? GET LAMP\n"
    "You are now carrying the lamp.\n"
    " \n"
    "What Now? N\n"
    "You can't go north from here!\n"
    " \n"
    "What Now? \n";

TEST(Transcript, TypedLinesBecomeKeys) {
    const char* script = "Welcome.\n> \n> get lamp\n# a comment\n> n\n";
    EXPECT_EQ(typed_lines(script), (std::vector<std::string>{"", "get lamp", "n"}));
    EXPECT_EQ(keys_of(script, '\r'), "\rget lamp\rn\r");
}

// "can't go" does appear in the output, but after N, so forbidding it after get lamp passes. Typed
// lines match whatever their case, and trailing blanks do not count.
TEST(Transcript, AcceptsLinesInOrderWithinTheirStretch) {
    EXPECT_TRUE(check_transcript(Output, R"(
        Welcome.
        >
        << Hall >>
        =   There is a lamp here.
        > get lamp
        ~ carrying the lamp
        ! can't go
        > n
        You can't go north from here!
    )"));
}

TEST(Transcript, RejectsWhatIsMissingMisplacedOrForbidden) {
    struct Case {
        const char* script;
        const char* why;
    };
    // Apart from the line never typed, these scripts use text that does occur in the output.
    const Case cases[] = {
        {"> get lamp\nYou can't go north from here!\n> n\n", "a line of the next stretch"},
        {">\n= There is a lamp here.\n", "indentation differs"},
        {"> n\n! north\n", "forbidden text present"},
        {"> drop lamp\n", "nothing typed like that"},
        {"> get lamp\n~ carrying\n~ carrying\n", "the line is used once"},
    };
    for (const Case& c : cases) EXPECT_FALSE(check_transcript(Output, c.script)) << c.why;
}

}  // namespace
}  // namespace talvo::testing
