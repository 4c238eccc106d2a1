// Input a person or a script may really send: the input ending at every kind
// of question, and text in UTF-8.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/talvo_run.h"

namespace talvo::testing {
namespace {

// Every kind of question: the quit and save dialogues, the restore dialogue,
// the which-one question (two keys), the resurrection (the pit), the author's
// number, yes/no and word questions (PONDER, WONDER, RIDDLE).
constexpr const char* Porch = R"(
[game]
start_room = "porch"
max_lives = 1
intro = "A porch."

[synonyms]
DUMMY_VERB1 = ["PONDER"]
DUMMY_VERB2 = ["WONDER"]
DUMMY_VERB3 = ["RIDDLE"]

[[question]]
text = "What walks on four legs?"
answer = "MAN"

[[room]]
id = "porch"
name = "Porch"
description = "You are on a porch."
exits = { east = "pit" }

[[room]]
id = "pit"
name = "Pit"
description = "You fall into a pit."
death_room = true

[[noun]]
id = "brass_key"
name = "KEY"
adjective = "BRASS"
short = "A brass key lies here."
location = "porch"
movable = true

[[noun]]
id = "iron_key"
name = "KEY"
adjective = "IRON"
short = "An iron key lies here."
location = "porch"
movable = true

[[command]]
under = "DUMMY_VERB1"
tokens = "ASK_NUMBER 1 9 DONE"

[[command]]
under = "DUMMY_VERB2"
tokens = "ANSWER_YES DONE"

[[command]]
under = "DUMMY_VERB3"
tokens = "ASK_QUESTION 1 DONE"
)";

// The text before `needle` on the line where it stands.
std::string text_before_on_its_line(const std::string& output, const std::string& needle) {
    std::size_t at = output.find(needle);
    if (at == std::string::npos) return "<" + needle + " not found>";
    std::size_t start = output.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    return output.substr(start, at - start);
}

TEST(OddInput, TheEndOfInputAtAnyQuestionLeavesTheReportOnLinesOfItsOwn) {
    struct Case {
        const char* question;
        const char* input;
    };
    const Case cases[] = {
        {"Are you sure you want to quit now? (y/n) ", "\nquit\n"},
        {"Name to save under (1-8 characters, CR to abort): ", "\nsave\n"},
        {"File exists. Overwrite (y/n)?", "\nsave\nabc\nsave\nabc\n"},
        {"Name saved under (1-8 characters, CR to abort): ", "\nsave\nabc\nrestore\n"},
        {"Does File exists on another disk (y/n)? ", "\nsave\nabc\nrestore\nxyz\n"},
        {"Hit RETURN when ready to proceed ", "\nrestore\n"},
        {"Which \"KEY\", the BRASS KEY or the IRON KEY?", "\nget key\n"},
        {"Would you like me to try to get you resurrected?.... ", "\ne\n"},
        {"What number (from 1 to 9) ? ", "\nponder\n"},
        {"Please answer Yes or No: ", "\nwonder\n"},
        {"What walks on four legs?", "\nriddle\n"},
        {"What Now? ", "\n"},
    };
    for (const Case& c : cases) {
        TalvoRun run = run_talvo(Porch, c.input);
        EXPECT_EQ(run.status, 0) << c.question;
        EXPECT_NE(run.output.find(c.question), std::string::npos) << c.question << "\n" << run.output;
        for (const char* report : {"You have seen ", "Your score is ", "(This game was saved "}) {
            EXPECT_EQ(text_before_on_its_line(run.output, report), "") << c.question << "\n" << run.output;
        }
    }
}

}  // namespace
}  // namespace talvo::testing
