// PUT into containers and next to things, on games/putting.toml.
#include "rooms/rooms.h"
#include "texts/texts.h"
#include "verb_game.h"

namespace talvo::testing {
namespace {

// The tests below depend on what this game starts with: the book is one of three carried things,
// and the pen lies in the open trunk.
constexpr const char* Fixture = "putting.toml";

// Gives the table of cases below a test suite of its own, with one test for each Case.
class Putting : public ::testing::TestWithParam<Case> {};

// The expected texts are whole answers, line ends included, so a change of wording in the PUT
// handler shows up here.
TEST_P(Putting, Transcript) { play_case(Fixture, GetParam()); }

// A Case holds its name, the room, and lines with their handler and expected answer. The answers
// repeat the player's own verb and preposition, so PLACE BOOK INTO BOOK speaks of placing into
// itself and PUT BOOK WITH BOOK of putting with itself. OVER does not count as a place: PLACE BOOK
// OVER TABLE gets the same answer as a line with no place at all.
INSTANTIATE_TEST_SUITE_P(
    Messages, Putting,
    ::testing::Values(
        // The book is size 10: the case (10) is too small, the chest (11) not.
        Case{"IntoContainers", "Study",
             {{"PUT BOOK IN GLOBE", Put, "Sorry, but there is no globe here.\n"},
              {"PUT GLOBE IN CHEST", Put, "Sorry, but there is no globe here.\n"},
              {"PUT BOOK IN CASE", Put, "The book won't fit in the case!\n"},
              {"PUT BOOK IN CRATE", Put, "The crate isn't open!\n"},
              {"PUT BOOK IN GRANDFATHERCLOCK", Put, "It is impossible to put the book in the grandfatherclock\n"},
              {"PLACE BOOK INSIDE GRANDFATHERCLOCK", Put,
               "It is impossible to put the book inside the grandfatherclock\n"},
              {"PLACE BOOK INTO BOOK", Put, "Sorry, but it is impossible to place the book into itself!\n"},
              {"PUT BOOK IN OWL", Put, "Sorry, but the owl won't let you.\n"},
              {"PUT OWL IN CHEST", Put, "Sorry, but the owl won't let you.\n"},
              {"PUT BOOK IN CHEST", Put, "You have put the book in the chest.\n"}}},
        // The drawer (40) lies in the trunk (30): the trunk may not go into it.
        Case{"NoLoopOfContainers", "Study", {{"PUT TRUNK IN DRAWER", Put, "The trunk won't fit in the drawer!\n"}}},
        Case{"NextToThings", "Study",
             {{"PUT BOOK ON BAG", Put, "You are carrying the bag.\n"},
              {"PUT BOOK ON SCARF", Put, "You are wearing the scarf.\n"},
              {"PUT BOOK NEAR GLOBE", Put, "There is no globe here!\n"},
              {"PUT BOOK BY OWL", Put, "Sorry, but the owl won't let you.\n"},
              {"PUT OWL BY TABLE", Put, "Sorry, but the owl won't let you.\n"},
              {"PUT BOOK WITH BOOK", Put, "Sorry, but it is impossible to put the book with itself!\n"},
              {"PUT BOOK ON TABLE", Put, "The book is now on the table.\n"},
              {"PUT RULER BEHIND GRANDFATHERCLOCK", Put, "The ruler is now behind the grandfatherclock.\n"}}},
        // The pen lies in the open trunk (30): next to it means into the trunk.
        Case{"NextToAThingInAContainer", "Study",
             {{"PUT TABLE UNDER PEN", Put, "The table won't fit in the trunk under the pen.\n"},
              {"PUT RULER NEAR PEN", Put, "The ruler is now in the trunk near the pen.\n"}}},
        Case{"OneAtATime", "Study",
             {{"PUT ALL IN CHEST", Put, "Not everything at once - one at a time!\n"},
              {"PUT BOOK IN ALL", Put, "Not everything at once - one at a time!\n"}}},
        Case{"NoPlace", "Study",
             {{"PUT BOOK", Put, "Sorry, I don't understand what you mean.\nYou need to \"put\" the \"book\" some place.\n"},
              {"PLACE BOOK OVER TABLE", Put,
               "Sorry, I don't understand what you mean.\nYou need to \"place\" the \"book\" some place.\n"}}}),
    case_name);

// Follows the book through the world's tables: its location and the counts kept for the places it
// leaves and enters must change together.
TEST(PuttingWorld, IntoAContainerMovesTheNounAndItsCounts) {
    VerbGame v(Fixture);
    World& w = v.game().world;
    const int chest = v.thing("CHEST");
    v.run("PUT BOOK ON TABLE", Put);
    v.run("GET BOOK", Get);
    // Putting the book down and taking it again must bring the carried count back to 3, the base
    // for the 2 expected after the next PUT.
    ASSERT_EQ(w.count_at(Carried), 3);
    v.run("PUT BOOK IN CHEST", Put);
    EXPECT_EQ(v.noun("BOOK").location, chest);
    EXPECT_EQ(w.count_at(chest), 1);
    EXPECT_EQ(w.count_at(Carried), 2);
    v.run("PUT BOOK IN CASE", Put);  // too small: nothing moves
    EXPECT_EQ(v.noun("BOOK").location, chest);
    EXPECT_EQ(w.count_at(chest), 1);
}

TEST(PuttingWorld, PlacingRecordsThePosition) {
    VerbGame v(Fixture);
    World& w = v.game().world;
    const int study = v.room("Study");
    // Taken before the PUT, so the check below asks for one more thing in the room and does not
    // depend on how many the fixture places there.
    const int16_t in_study = w.count_at(study);
    v.run("PUT BOOK ON TABLE", Put);
    const Noun& book = v.noun("BOOK");
    EXPECT_EQ(book.location, study);
    EXPECT_EQ(book.position, "on the table");
    EXPECT_EQ(book.near_noun, v.thing("TABLE"));
    EXPECT_TRUE(v.noun("TABLE").has_positioned_nouns);
    // The book went from the player to the room, so the room gains one and the carried count falls
    // from 3 to 2.
    EXPECT_EQ(w.count_at(study), in_study + 1);
    EXPECT_EQ(w.count_at(Carried), 2);
    // A position text longer than 22 characters is cut.
    v.run("PUT RULER BEHIND GRANDFATHERCLOCK", Put);
    // The full text, "behind the grandfatherclock", has 27 characters; the first 22 end after
    // "grandfather". The answer shown to the player still has the whole word.
    EXPECT_EQ(v.noun("RULER").position, "behind the grandfather");
    // Into a container next to the pen: no position is recorded.
    v.run("PUT BAG NEAR PEN", Put);
    // The pen is inside the trunk, so the bag goes in there too, and its position stays at "none",
    // the value for no position.
    EXPECT_EQ(v.noun("BAG").location, v.thing("TRUNK"));
    EXPECT_EQ(v.noun("BAG").position, "none");
}

TEST(PuttingWorld, TheRoomListingShowsThePosition) {
    VerbGame v(Fixture);
    v.run("PUT BOOK ON TABLE", Put);
    Game& g = v.game();
    list_nouns(g, v.room("Study"), 1);
    // The listing adds the stored position in parentheses after the noun's own text. The check
    // searches for this one line because other things in the room may be listed too.
    EXPECT_NE(v.take_text().find("A red book lies here. (on the table) \n"), std::string::npos);
}

// A refused PUT must do two things besides answering: set parse_failed, which marks the rest of
// the typed line as dropped, and leave the book with the player.
TEST(PuttingWorld, NoPlaceFailsTheRestOfTheLine) {
    VerbGame v(Fixture);
    v.run("PUT BOOK", Put);
    EXPECT_TRUE(v.game().parse.parse_failed);
    EXPECT_EQ(v.noun("BOOK").location, Carried);
}

}  // namespace
}  // namespace talvo::testing
