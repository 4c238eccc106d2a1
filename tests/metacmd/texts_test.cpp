// The actions that print: the author's messages by number, by variable and
// at random, the descriptions of rooms, nouns and creatures, the contents of
// a place, the inventory and the score; numbers that name no text print
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "meta_game.h"

namespace talvo::test {
namespace {

// Variable 4 is set to 2 and then used as a message number, so MESSAGES prints the second text
// that way. The range 3 to 3 leaves the random draw a single choice, which makes the output exact.
constexpr std::string_view source = R"(
[game]
start_room = "hall"

[messages]
1 = "One."
2 = "Two."
3 = "Three."
250 = "The last."

[[room]]
id = "hall"
name = "Hall"
description = "A bare hall."

[[noun]]
id = "lamp"
name = "LAMP"
short = "A lamp lies here."
description = "A brass lamp."
location = "hall"

[[noun]]
id = "coin"
name = "COIN"
short = "A coin."
location = "carried"

[[creature]]
id = "troll"
name = "TROLL"
short = "A troll."
description = "Big and green."
location = "hall"

[[command]]
under = "WAIT"
noun = "MESSAGES"
tokens = "PRINT_MESSAGE 1 VAR_SET 4 2 PRINT_VAR_MESSAGE 4 RANDOM_MESSAGE 3 3 PRINT_MESSAGE 250"

[[command]]
under = "WAIT"
noun = "NOTHING"
tokens = "PRINT_MESSAGE 0 PRINT_MESSAGE 251 PRINT_MESSAGE -1 PRINT_VAR_MESSAGE 30 RANDOM_MESSAGE 251 400"

[[command]]
under = "WAIT"
noun = "DESCRIBE"
tokens = "DESCRIBE hall DESCRIBE lamp DESCRIBE troll DESCRIBE 150 DESCRIBE 0 DESCRIBE 1000"

[[command]]
under = "WAIT"
noun = "RANDOM"
tokens = "RANDOM_MESSAGE 1 3"

[[command]]
under = "WAIT"
noun = "LISTS"
tokens = "LIST_CONTENTS hall SHOW_INVENTORY"
)";

TEST(Texts, MessagesByNumberVariableAndRange) {
    MetaGame m(source);
    m.run("WAIT", "MESSAGES");
    EXPECT_EQ(m.text(), "One.\nTwo.\nThree.\nThe last.\n");
}

// The numbers tried lie on both sides of the valid ones: 0 and -1 below, 251 just past the last
// message, 250.
TEST(Texts, NumbersThatNameNoTextPrintNothing) {
    MetaGame m(source);
    m.run("WAIT", "NOTHING");
    EXPECT_EQ(m.text(), "");
}

TEST(Texts, DescribeByKindOfNumber) {
    MetaGame m(source);
    m.run("WAIT", "DESCRIBE");
    const std::string text = m.text();
    const auto hall = text.find("A bare hall.");
    const auto lamp = text.find("A brass lamp.");
    const auto troll = text.find("Big and green.");
    // These checks must stop the test, because npos is the largest value of its type: a missing
    // troll text would otherwise still pass the order comparison below.
    ASSERT_NE(hall, std::string::npos) << text;
    ASSERT_NE(lamp, std::string::npos) << text;
    ASSERT_NE(troll, std::string::npos) << text;
    EXPECT_LT(hall, lamp);
    EXPECT_LT(lamp, troll);
}

TEST(Texts, RandomMessageStaysInItsRange) {
    MetaGame m(source);
    std::string seen;
    for (int i = 0; i < 60; ++i) {
        set_line_count(m.game(), 0);  // a new prompt each time: no pause
        m.run("WAIT", "RANDOM");
        // The comparison with a single message works only because text() hands over what was
        // printed since the last call.
        const std::string text = m.text();
        EXPECT_TRUE(text == "One.\n" || text == "Two.\n" || text == "Three.\n") << text;
        if (seen.find(text) == std::string::npos) seen += text;
    }
    // Each new text is added once, in whatever order it is drawn, so only the length is compared:
    // 5 + 5 + 7 = 17. With even draws, 60 rounds miss one of the three less than once in ten
    // billion runs.
    EXPECT_EQ(seen.size(), std::string("One.\nTwo.\nThree.\n").size()) << "all three are drawn";
}

TEST(Texts, ListContentsAndInventory) {
    MetaGame m(source);
    m.run("WAIT", "LISTS");
    const std::string text = m.text();
    EXPECT_NE(text.find("A lamp lies here."), std::string::npos) << text;
    EXPECT_NE(text.find("You are carrying the following:"), std::string::npos) << text;
    // The first letter is left out so that the check holds whether or not the listing writes it as
    // a capital.
    EXPECT_NE(text.find("oin"), std::string::npos) << text;
}

}  // namespace
}  // namespace talvo::test
