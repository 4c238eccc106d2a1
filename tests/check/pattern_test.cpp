/*
 * Pins down which regular expressions Pattern accepts, what they find and how it refuses the rest.
 * Most tests walk a table that pairs an expression with a text and the expected answer, or with
 * the exact fault message. An expression goes through Pattern::compile() first, which gives an
 * empty optional and a reason in the fault string when it refuses; only a compiled pattern can be
 * searched. The limits are tested from both sides: one step past them in the refusals, and at or
 * just under them in the last test.
 */
#include <gtest/gtest.h>

#include <string>

#include "pattern.h"

namespace talvo::check {
namespace {

// Compiles and searches in one step, for expressions that must be valid. A refused one is recorded
// as a test failure with its fault, so a case that expects false cannot pass merely because its
// expression did not compile.
bool matches(const std::string& expression, const std::string& text) {
    std::string fault;
    const std::optional<Pattern> pattern = Pattern::compile(expression, fault);
    EXPECT_TRUE(pattern) << expression << ": " << fault;
    // The && keeps an empty optional from being dereferenced, since EXPECT_TRUE does not leave the
    // function.
    return pattern && pattern->search(text);
}

// A search may match anywhere in the text, so only ^ and $ tie it to a place, and they do so at
// every line: ^$ finds the empty middle line of "a\n\nb". Neither a dot nor a negated bracket
// matches a line break, while [[:space:]] does.
TEST(Pattern, MatchesAsAnExtendedExpression) {
    struct Case {
        const char* expression;
        const char* text;
        bool found;
    };
    // Some rows differ from what other regex dialects do. In a+? the ? makes a+ optional rather
    // than lazy, so it matches the empty string in "b". {,2} means from zero to two. A ^ in
    // mid-expression is still an anchor, so a^b does not find its own text. In brackets a
    // backslash is plain and a ] in first place is a member; outside them a } or ] with no opener
    // is plain, and so is a ) without its (.
    const Case cases[] = {
        // characters, in their case, anywhere in the text
        {"lamp", "A lamp lies here.", true},
        {"Lamp", "A lamp lies here.", false},
        {"a.c", "xabcx", true},
        {"a.c", "a\nc", false},
        {"caf.!", "caf\xc3\xa9!", true},  // é is one character
        {"^.{4}$", "caf\xc3\xa9", true},
        {"\xc3\xa9", "caf\xc3\xa9", true},
        {"\xff", "a\xff", true},  // a stray byte is itself
        {".", "\xff", true},
        // line starts and ends on every line
        {"^You are", "Yes.\nYou are in the hall.", true},
        {"hall\\.$", "You are in the hall.\nA lamp.", true},
        {"^A lamp\\.$", "You are in the hall.\nA lamp.", true},
        {"^lamp", "A lamp", false},
        {"hall$", "hall.", false},
        {"^$", "a\n\nb", true},
        {"^$", "ab", false},
        {"a^b", "a^b", false},
        {"", "", true},
        // brackets
        {"[abc]x", "bx", true},
        {"[^abc]x", "bx", false},
        {"[^abc]x", "dx", true},
        {"a[^b]c", "a\nc", false},
        {"[]a]", "]", true},
        {"[^]a]", "]", false},
        {"[a-]", "-", true},
        {"[-a]", "-", true},
        {"[a-c]+$", "abcabc", true},
        {"^[a-c]+$", "abcd", false},
        {"[\\]", "\\", true},
        {"[[:digit:]]{3}", "turn 123", true},
        {"[[:digit:]]{3}", "turn 12", false},
        {"^[[:upper:]][[:lower:]]+$", "Hall", true},
        {"^[[:upper:]][[:lower:]]+$", "HAll", false},
        {"[[:alpha:]]", "123", false},
        {"^[[:alnum:]]+$", "abc123", true},
        {"a[[:space:]]b", "a\nb", true},
        {"[[:punct:]]", "abc", false},
        {"[[:punct:]]", "ab,c", true},
        {"[[:xdigit:]]+$", "0x1F", true},
        {"[\xc3\xa0-\xc3\xbf]", "caf\xc3\xa9", true},
        {"[^\xc3\xa9]", "\xc3\xa9", false},
        // groups, alternatives and repetitions
        {"^You are in the (hall|cellar)\\.$", "You are in the cellar.", true},
        {"^You are in the (hall|cellar)\\.$", "You are in the attic.", false},
        {"(a|b|)c", "c", true},
        {"colou?r", "color", true},
        {"colou?r", "colouur", false},
        {"ab*c", "ac", true},
        {"ab+c", "ac", false},
        {"(ab)+c", "ababc", true},
        {"a+?", "b", true},
        {"x(ab){2}y", "xababy", true},
        {"x(ab){2}y", "xabababy", false},
        {"^a{2,}$", "aaaa", true},
        {"^a{2,}$", "a", false},
        {"^a{2,3}$", "aaa", true},
        {"^a{2,3}$", "aaaa", false},
        {"^a{,2}$", "aa", true},
        {"^a{0}$", "", true},
        {"^(a{2}){3}$", "aaaaaa", true},
        {"SCORE: 0 +MOVE: 0", "SCORE: 0       MOVE: 0", true},
        // escapes and plain specials
        {"\\.\\*\\(\\[\\{\\|\\^\\$\\\\", ".*([{|^$\\", true},
        {"a\\+", "aa", false},
        {"\\/ \\- \\!", "/ - !", true},
        {"a}b]", "a}b]", true},
        {"^1) (a|b)) c$", "1) b) c", true},
        // loops that can match nothing
        {"(a*)*b", "aaab", true},
        {"(a*)*", "", true},
        {"()*x", "x", true},
        {"(()|a)+b", "aab", true},
        {"(^)*x", "x", true},
        {"($|a)*x$", "aax", true},
        {"(a*)+$", "b", true},
    };
    // The message gives the text as well, because many expressions appear in more than one row.
    for (const Case& c : cases) EXPECT_EQ(matches(c.expression, c.text), c.found) << c.expression << " in " << c.text;
}

// Expressions that make a backtracking matcher take exponential time, or
// that stall a library's compiler, give their answer (in time in
// proportion to the text: see the benchmark BM_PatternSearch).
TEST(Pattern, AnswersWhateverTheExpression) {
    // Long enough that trying every path is hopeless: (a|a)* has two ways to take each a, which
    // makes 2 to the power 5000 paths before a missing b is certain.
    const std::string as(5000, 'a');
    struct Case {
        std::string expression;
        std::string text;
        bool found;
    };
    // The false rows lack the last character their expression needs, so a matcher must rule out
    // every split of the text. In (a?){30}a{30} on 30 a's, all thirty optional parts have to match
    // nothing to leave enough for a{30}. The row of stacked repetitions is true because its outer
    // loop may run zero times.
    const Case cases[] = {
        {"(a|a)*b", as, false},
        {"(x+x+)+y", std::string(5000, 'x'), false},
        {"(a*)*b", as, false},
        {"((((((((((a*)*)*)*)*)*)*)*)*)*)*b", as, false},
        {"($(a*)**)**++++++", "\xff\xff", true},
        {"(a?){30}a{30}", std::string(30, 'a'), true},
        {"(.*){20}x", as, false},
    };
    for (const Case& c : cases) EXPECT_EQ(matches(c.expression, c.text), c.found) << c.expression;
}

// Each fault reads on from the expression, as in "the expression /( is not a valid regular
// expression", which is how the test file parser reports it. A change of wording here therefore
// changes that message too.
TEST(Pattern, RefusesWhatItDoesNotUnderstand) {
    // [] is unclosed because its ] counts as a member. (a{255}){20} keeps each count within 255
    // but multiplies to 5100 characters, over the 5000 steps, so the product has to be checked as
    // well as each number. 99999999999 does not fit in 32 bits and must still be refused as too
    // large, not wrapped to a small count.
    const std::pair<std::string, std::string> cases[] = {
        {"(", "is not a valid regular expression: ( without its )"},
        {"(a|b", "is not a valid regular expression: ( without its )"},
        {"[abc", "is not a valid regular expression: [ without its ]"},
        {"[]", "is not a valid regular expression: [ without its ]"},
        {"*a", "is not a valid regular expression: * with nothing before it to repeat"},
        {"a|+", "is not a valid regular expression: + with nothing before it to repeat"},
        {"(?a)", "is not a valid regular expression: ? with nothing before it to repeat"},
        {"{2}", "is not a valid regular expression: { with nothing before it to repeat (\\{ is the character)"},
        {"^*", "is not a valid regular expression: * after ^, which cannot repeat"},
        {"a{x}",
         "is not a valid regular expression: { that begins no repetition {m}, {m,} or {m,n} (\\{ is the "
         "character)"},
        {"a{2",
         "is not a valid regular expression: { that begins no repetition {m}, {m,} or {m,n} (\\{ is the "
         "character)"},
        {"a{,}",
         "is not a valid regular expression: { that begins no repetition {m}, {m,} or {m,n} (\\{ is the "
         "character)"},
        {"a{3,2}", "is not a valid regular expression: {3,2} counts down"},
        {"[z-a]", "is not a valid regular expression: the range z-a runs backwards"},
        {"[[:alpha:]-z]", "is not a valid regular expression: a range cannot begin at a class"},
        {"[a-[:alpha:]]", "is not a valid regular expression: a range cannot end at a class"},
        {"[[:letter:]]", "is not a valid regular expression: unknown class [:letter:]"},
        {"[[:alpha]", "is not a valid regular expression: [: without its :]"},
        {"a\\", "is not a valid regular expression: \\ at the end"},
        {"(a)\\1", "uses \\1: back-references are not supported"},
        {"\\w+",
         "uses \\w, which is not supported: a \\ makes the character after it plain, and only a character that is "
         "not a letter or a digit"},
        {"[[.a.]]", "uses [.: collating elements [. .] and equivalence classes [= =] are not supported"},
        {"[[=a=]]", "uses [=: collating elements [. .] and equivalence classes [= =] are not supported"},
        {"a{256}", "repeats a part more than 255 times"},
        {"a{1,99999999999}", "repeats a part more than 255 times"},
        {"(a{255}){20}", "would repeat too much (a program of more than 5000 steps)"},
        {"((a{100}){100}){100}", "would repeat too much (a program of more than 5000 steps)"},
        {std::string(51, '(') + std::string(51, ')'), "nests more than 50 groups"},
        {std::string(1001, 'a'), "is longer than 1000 characters"},
    };
    for (const auto& [expression, why] : cases) {
        // Fresh for each row, so a message left by the row before cannot satisfy the comparison.
        std::string fault;
        EXPECT_FALSE(Pattern::compile(expression, fault)) << expression;
        EXPECT_EQ(fault, why) << expression;
    }
}

// The bounds themselves are allowed.
TEST(Pattern, AllowsWhatIsWithinItsBounds) {
    // Shared by all the compiles below, and read only to explain a failure.
    std::string fault;
    EXPECT_TRUE(Pattern::compile(std::string(50, '(') + "a" + std::string(50, ')'), fault)) << fault;
    EXPECT_TRUE(Pattern::compile(std::string(1000, 'a'), fault)) << fault;
    const std::optional<Pattern> counted = Pattern::compile("x{255}", fault);
    ASSERT_TRUE(counted) << fault;
    EXPECT_TRUE(counted->search(std::string(255, 'x')));
    // One x short must fail, which shows that all 255 repetitions are really required.
    EXPECT_FALSE(counted->search(std::string(254, 'x')));
    // 249 times 20 is 4980 characters, close under the limit of 5000 steps with a little room for
    // steps that match no character.
    const std::optional<Pattern> largest = Pattern::compile("(a{249}){20}", fault);
    ASSERT_TRUE(largest) << fault;
    EXPECT_LE(largest->size(), Pattern::MaxSteps);
    // The text holds more than the 4980 a's needed, so the nearly full program has to run through
    // to its end.
    EXPECT_TRUE(largest->search(std::string(5000, 'a')));
}

}  // namespace
}  // namespace talvo::check
