// The author's texts: placeholders, fallback lines, open containers, paging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/console.h"
#include "support/fixture.h"
#include "texts/texts.h"

namespace talvo::testing {
namespace {

// Numbers are handed out in source order, so lamp becomes noun 200, chest 201 and coin 202, while
// bead asks for 205; the tests below use these numbers directly. The gaps matter as much as the
// entries: message 12 is left undefined, the lamp has no description, and message 11 holds 25
// lines so that it overruns one screen.
constexpr const char* Texts = R"(
[game]
start_room = "hall"
treasure_room = "hall"
resurrection_room = "hall"

[messages]
1 = "You have #VAR3# coins."
2 = "#VAR12#"
3 = "#VAR3# and #VAR3#"
4 = "#VAR1# #VAR2#"
5 = "You $VERB$ the $ADJECTIVE$ $NOUN$."
6 = "$NAME$ says hello."
7 = "Left #VAR"
8 = "#CTR0# turns, #VARx5# coins."
9 = "Just $5, #VAR1"
10 = "$OBJECT$ $PREPOSITION$ $NOUN$ $VERB$"
11 = """1
2
3
4
5
6
7
8
9
10
11
12
13
14
15
16
17
18
19
20
21
22
23
24
25"""

[[room]]
id = "hall"
name = "Hall"
description = "The hall."

[[noun]]
id = "lamp"
name = "LAMP"
adjective = "BRASS"
short = "There is a brass lamp here."
location = "hall"

[[noun]]
id = "chest"
name = "CHEST"
short = "An open chest."
description = "A sturdy chest."
location = "hall"
is_open = true

[[noun]]
id = "coin"
name = "COIN"
short = "A coin."
location = "chest"

[[noun]]
id = "bead"
number = 205
name = "BEAD"
short = "A bead."
location = "hall"
)";

class Descriptions : public ::testing::Test {
protected:
    // The variables hold different values, one of them negative, so a marker that reads the wrong
    // slot shows up in the text. Variable 12 is left unset on purpose of message 2, whose marker
    // ends up at variable 2 and shows 22.
    Descriptions() {
        World& w = game.game.world;
        w.variables[1] = 1;
        w.variables[2] = 22;
        w.variables[3] = -2;
        w.variables[5] = 5;
        w.counters[0] = 7;
        ParseState& p = game.game.parse;
        p.typed_verb = "polish";
        p.noun_word = "LAMP";
        p.prep_word = "WITH";
        p.object_word = "RAG";
        p.addressee_name = "Bob";
    }
    // The first take_text throws away what earlier output left on the terminal, so the returned
    // string holds this message alone.
    std::string message(int n) {
        game.terminal.take_text();
        print_description(game.game, DescrKind::Message, n);
        return game.terminal.take_text();
    }
    GameFixture game{Texts};
};

TEST_F(Descriptions, PlaceholdersAreReplaced) {
    struct Case {
        int message;
        const char* shown;
    };
    // Parsed words are stored in capitals but expected in small letters, while the addressee's
    // name keeps its capital. Message 8 shows that a letter before the digit is skipped: #VARx5#
    // gives variable 5.
    const Case cases[] = {
        {1, "You have -2 coins.\n"},
        {2, "22\n"},  // the 1 is dropped, then #VAR2# shows variable 2
        {3, "-2 and -2\n"},
        {4, "1 22\n"},
        {5, "You polish the brass lamp.\n"},
        {6, "Bob says hello.\n"},
        {7, "Left \n"},  // a marker with no digit after it ends the loop
        {8, "7 turns, 5 coins.\n"},
        {9, "Just $5, \n"},
        {10, "rag with lamp polish\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(message(c.message), c.shown) << "message " << c.message;
}

TEST_F(Descriptions, ALineNeverGrowsPastEightyCharacters) {
    game.game.parse.typed_verb = "abcdefghijklmnopqrstuv";
    // Five words of 22 letters and four blanks would make 114 characters.
    LineStr line = substitute_line(game.game, "$VERB$ $VERB$ $VERB$ $VERB$ $VERB$");
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(line.view().substr(0, 23), "abcdefghijklmnopqrstuv ");
}

TEST_F(Descriptions, TextsThatAreMissingFallBackByNumber) {
    struct Case {
        DescrKind kind;
        int number;
        const char* shown;
    };
    // A noun without the asked text shows its short line. A number with no message is tried as a
    // noun: 205 finds the bead, 12 finds nothing and gets the apology. Kind None ignores message 2
    // although it exists.
    const Case cases[] = {
        {DescrKind::NounDescr, 200, "There is a brass lamp here.\n"},
        {DescrKind::PushDescr, 200, "There is a brass lamp here.\n"},
        {DescrKind::Message, 12, "Sorry, I can't describe that.\n"},
        {DescrKind::Message, 205, "A bead.\n"},
        {DescrKind::None, 2, "Sorry, I can't describe that.\n"},
        {DescrKind::None, 205, "A bead.\n"},
    };
    for (const Case& c : cases) {
        game.terminal.take_text();
        print_description(game.game, c.kind, c.number);
        EXPECT_EQ(game.terminal.take_text(), c.shown) << static_cast<int>(c.kind) << " " << c.number;
    }
}

TEST_F(Descriptions, AnOpenContainerListsWhatIsInside) {
    game.terminal.take_text();
    print_description(game.game, DescrKind::NounDescr, 201);
    EXPECT_EQ(game.terminal.take_text(), "A sturdy chest.\n    A coin. (in the chest) \n");
}

TEST_F(Descriptions, ALineThatCannotBeReadIsReportedAndTheRestLeftOut) {
    World& w = game.game.world;
    w.descr_file.use_lines({"zero", "one", "two"});
    // The range asks for records 1 to 5, but the file ends at record 2. The three line ends
    // counted below are the two lines read and a single report, not one per lost line.
    w.message_descr[1] = DescrRange{1, 5};
    std::string shown = message(1);
    EXPECT_EQ(shown.substr(0, 8), "one\ntwo\n");
    EXPECT_NE(shown.find("*** The game's text cannot be read: "), std::string::npos);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3);
}

TEST_F(Descriptions, LongTextsPauseEveryTwentyOneLines) {
    // The Return is typed ahead because the pause reads it while message() is still printing. The
    // count is then zeroed so that start-up lines do not bring the pause forward.
    game.terminal.type("\r");
    set_line_count(game.game, 0);
    std::string shown = message(11);
    std::size_t pause = shown.find("-- Hit <RETURN> to continue --");
    ASSERT_NE(pause, std::string::npos);
    EXPECT_NE(shown.rfind("\n21\n", pause), std::string::npos);
    EXPECT_EQ(shown.find("22\n"), shown.find("22\n", pause));
    EXPECT_EQ(shown.find("-- Hit", pause + 1), std::string::npos);
    EXPECT_EQ(game.game.console.line_count, 4);
}

}  // namespace
}  // namespace talvo::testing
