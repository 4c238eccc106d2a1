// The questions a meta-command puts to the player, answered with
// scripted keys: numbers in a range, the game's questions, yes and no.
#include <gtest/gtest.h>

#include <string>

#include "meta_game.h"
#include "metacmd/metacmd.h"

namespace talvo::test {
namespace {

// Each noun selects one WAIT command, so a test picks its question by the noun it passes. Q3
// points at a question whose text is NONE, and Q26 at a number with no question defined here.
constexpr std::string_view source = R"(
[game]
start_room = "hall"

[[room]]
id = "hall"
name = "Hall"

[[question]]
text = "   Who freed the slaves? "
answer = "LINCOLN"

[[question]]
text = "Where is the statue?"
answer = "NEW YORK"

[[question]]
text = "NONE"
answer = "X"

[[command]]
under = "WAIT"
noun = "RANGE"
tokens = "ASK_NUMBER 1 10"

[[command]]
under = "WAIT"
noun = "ONE"
tokens = "ASK_NUMBER 5 5"

[[command]]
under = "WAIT"
noun = "REVERSED"
tokens = "ASK_NUMBER 10 1"

[[command]]
under = "WAIT"
noun = "NEGATIVE"
tokens = "ASK_NUMBER -9 -3"

[[command]]
under = "WAIT"
noun = "Q1"
tokens = "ASK_QUESTION 1"

[[command]]
under = "WAIT"
noun = "Q2"
tokens = "ASK_QUESTION 2"

[[command]]
under = "WAIT"
noun = "Q3"
tokens = "ASK_QUESTION 3"

[[command]]
under = "WAIT"
noun = "Q26"
tokens = "ASK_QUESTION 26"

[[command]]
under = "WAIT"
noun = "YES"
tokens = "ANSWER_YES FLAG_SET 1"

[[command]]
under = "WAIT"
noun = "NO"
tokens = "ANSWER_NO FLAG_SET 2"
)";

int occurrences(const std::string& text, std::string_view part) {
    int n = 0;
    // The search resumes one character after each match, so overlapping matches would count too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Numbers, NumberInText) {
    struct Case {
        const char* text;
        int16_t value;
    };
    // The first run of digits is the number: "x7y8" gives 7, and the minus of "-3" is dropped. The
    // result must fit int16_t, so 32767 is kept while 32768 gives 0. Leading zeros do no harm.
    for (const Case& c : {Case{"I think 42.", 42}, Case{"abc", 0}, Case{"x7y8", 7}, Case{"-3", 3}, Case{"12abc", 12},
                          Case{"", 0}, Case{"32767", 32767}, Case{"32768", 0}, Case{"0000000042", 42},
                          Case{"123456789012", 0}}) {
        EXPECT_EQ(number_in_text(c.text), c.value) << c.text;
    }
}

TEST(AskNumber, KeepsAskingUntilTheAnswerIsInRange) {
    MetaGame m(source);
    // Four answers make four prompts: 0 is too low, 11 too high, "nothing" holds no digits and
    // reads as 0, and 7 is accepted.
    m.terminal().type("0\r11\rnothing\r7 please\r");
    m.run("WAIT", "RANGE");
    const std::string text = m.text();
    EXPECT_EQ(occurrences(text, "What number (from 1 to 10) ? "), 4) << text;
    EXPECT_EQ(m.world().number_entered, 7);
}

// With equal bounds the prompt names no range and the answer is not checked, so 0 is stored
// although the bound is 5.
TEST(AskNumber, ASingleNumberTakesAnyAnswer) {
    MetaGame m(source);
    m.terminal().type("no idea\r");
    // Starts at a value the answer cannot give, so the 0 below must come from the question.
    m.world().number_entered = 9;
    m.run("WAIT", "ONE");
    EXPECT_NE(m.text().find("What number ? "), std::string::npos);
    EXPECT_EQ(m.world().number_entered, 0);
}

TEST(AskNumber, RangesNoAnswerCouldReachDoNotAskForEver) {
    MetaGame m(source);
    // The bounds 10 and 1 are put in order first, so 20 is refused and 4 accepted.
    m.terminal().type("20\r4\r");
    m.run("WAIT", "REVERSED");
    EXPECT_NE(m.text().find("What number (from 1 to 10) ? "), std::string::npos);
    EXPECT_EQ(m.world().number_entered, 4);

    // The reader drops signs, so no answer could lie between -9 and -3. The first one is taken as
    // it is, here 5.
    m.terminal().type("minus 5\r");
    m.run("WAIT", "NEGATIVE");
    EXPECT_EQ(m.world().number_entered, 5);

    // At the end of the input nothing more is asked.
    m.world().number_entered = 3;
    // The typed keys are used up, so the old 3 stays instead of becoming 0.
    m.run("WAIT", "RANGE");
    EXPECT_EQ(m.world().number_entered, 3);
}

TEST(AskQuestion, TheAnswerIsAWholeWordWithoutSpaces) {
    struct Case {
        const char* noun;
        const char* typed;
        bool right;
    };
    // The stored answer has its inner spaces removed and a space on each side. " LINCOLN " is
    // therefore found in a sentence but not in LINCOLNS, and NEW YORK typed as two words does not
    // match NEWYORK.
    for (const Case& c : {Case{"Q1", "IT WAS LINCOLN", true}, Case{"Q1", "lincoln", true},
                          Case{"Q1", "LINCOLNS", false}, Case{"Q2", "NEWYORK", true}, Case{"Q2", "NEW YORK", false}}) {
        MetaGame m(source);
        m.terminal().type(std::string(c.typed) + "\r");
        // Starts from the opposite of the expected result, so a question that left the flag alone
        // would fail.
        m.world().answer_correct = !c.right;
        m.run("WAIT", c.noun);
        EXPECT_EQ(m.world().answer_correct, c.right) << c.typed;
    }
}

TEST(AskQuestion, TheQuestionLosesItsLeadingSpacesAndAskingTwiceIsTheSame) {
    MetaGame m(source);
    m.terminal().type("LINCOLN\rLINCOLN\r");
    m.run("WAIT", "Q1");
    m.run("WAIT", "Q1");
    EXPECT_EQ(occurrences(m.text(), "Who freed the slaves? "), 2);
    EXPECT_TRUE(m.world().answer_correct);
    // After two askings the answer still has just one space on each side, so preparing a question
    // again does not pile up changes.
    EXPECT_EQ(m.world().questions[1], "Who freed the slaves? ");
    EXPECT_EQ(m.world().answers[1], " LINCOLN ");
}

// The flag starts out true, so a missing question has to clear it and not merely skip the prompt.
TEST(AskQuestion, NoQuestionAsksNothingAndIsWrong) {
    for (const char* noun : {"Q3", "Q26"}) {
        MetaGame m(source);
        m.world().answer_correct = true;
        m.run("WAIT", noun);
        EXPECT_FALSE(m.world().answer_correct) << noun;
        EXPECT_EQ(m.text(), "") << noun;
    }
}

TEST(YesNo, EachConditionAsksAnew) {
    struct Case {
        const char* noun;
        const char* typed;
        int flag;
        bool set;
    };
    // The flag is set behind the condition, so it tells whether the condition held. A bare N
    // counts as no, while "maybe" does not satisfy ANSWER_NO.
    for (const Case& c : {Case{"YES", "yes", 1, true}, Case{"YES", "no", 1, false}, Case{"NO", "N", 2, true},
                          Case{"NO", "maybe", 2, false}}) {
        MetaGame m(source);
        m.terminal().type(std::string(c.typed) + "\r");
        m.run("WAIT", c.noun);
        EXPECT_EQ(m.world().flags[c.flag], c.set) << c.typed;
        EXPECT_NE(m.text().find("Please answer Yes or No: "), std::string::npos);
    }
}

}  // namespace
}  // namespace talvo::test
