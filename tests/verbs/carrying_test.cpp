// GET, WEAR, DROP, REMOVE, their ALL forms and INVENTORY on games/carrying.toml.
#include "verb_game.h"

namespace talvo::testing {
namespace {

constexpr const char* Fixture = "carrying.toml";

// A Case holds a name, a starting room and a list of steps, each with a typed line, the verb and
// the full text expected. The steps of a case build on each other, so their order matters: the
// second DROP ALL in the closet answers differently because the first one emptied the player's
// hands.
class Carrying : public ::testing::TestWithParam<Case> {};

TEST_P(Carrying, Transcript) { play_case(Fixture, GetParam()); }

// The load limit is 100 and a load of exactly 100 passes. With the lamp (5) still in hand the
// anvil makes 105, which is why GET ALL in the hall refuses it and yet goes on to the later
// things. A closed sack adds the weight of its brick although the brick itself can't be reached.
// In the inventory the scroll's line is two spaces of indent plus 20 characters, 22 in all, so it
// ends at "parchmen". case_name supplies the test names, which gtest requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    Messages, Carrying,
    ::testing::Values(
        // The lamp (5) is dropped first, so the anvil alone weighs 100.
        Case{"WeightOfExactlyOneHundred", "Hall",
             {{"DROP LAMP", Drop, "You drop the brass lamp.\n"},
              {"GET ANVIL", Get, "You are now carrying the iron anvil.\n"}}},
        Case{"SingleNounLimits", "Hall",
             {{"GET BOULDER", Get, "Too heavy! You aren't strong enough to carry the boulder.\n"},
              {"GET HAYSTACK", Get, "The haystack is far too bulky to carry.\n"},
              {"WEAR BOULDER", Wear, "Sorry, but the grey boulder can't be worn.\n"}}},
        // The closed sack (50) holds a brick (10): a carried load of 60.
        Case{"CarriedLoadWithAClosedContainer", "Vault",
             {{"DROP LAMP", Drop, "You drop the brass lamp.\n"},
              {"GET SACK", Get, "You are now carrying the cloth sack.\n"},
              {"GET BRICK", Get, "\nSorry, but there is no brick here to get.\n"},
              {"GET DUMBBELL", Get, "You are now carrying the light dumbbell.\n"},
              {"DROP DUMBBELL", Drop, "You drop the light dumbbell.\n"},
              {"GET KETTLEBELL", Get, "You aren't strong enough to carry your current load \nplus the kettlebell.\n"},
              {"GET PILLOW", Get, "Your load would be too bulky to manage if you took the pillow.\n"}}},
        Case{"Refusals", "Hall",
             {{"GET LAMP", Get, "You already have the brass lamp!\n"},
              {"GET SACK", Get, "\nSorry, but there is no sack here to get.\n"},
              {"TAKE STATUE", Get, "Sorry, but it is impossible to take the statue.\n"},
              {"DROP BOOK", Drop, "You don't seem to have the red book.\n"},
              {"GET COIN", Get, "You are now carrying the gold coin.\n"}}},
        Case{"DoorWithoutADoorNoun", "Hall", {{"GET DOOR", Get, "The doorway won't budge.\n"}}},
        Case{"LockedDoorWithoutADoorNoun", "Vault", {{"GET DOOR", Get, "The door won't budge.\n"}}},
        Case{"Creatures", "Hall",
             {{"GET TROLL", Get, "As you reach out to take the troll, he scowls\nat you. He doesn't seem to want to cooperate.\n"},
              {"WEAR TROLL", Wear, "As you reach out to take the troll, he scowls\nat you. He doesn't seem to want to cooperate.\n"},
              {"GET CAT", Get,
               "As you reach for her, the cat seems happy to be touched\n"
               "but as soon as she realizes that you want to take \n"
               "her, she slips from your grasp.\n"}}},
        // The hat's adjective is a single space: the phrase keeps two spaces.
        Case{"WornThings", "Hall",
             {{"WEAR HAT", Wear, "You are already wearing the  hat!\n"},
              {"WEAR LAMP", Wear, "Sorry, but the brass lamp can't be worn.\n"},
              {"WEAR SACK", Wear, "\nSorry, but there is no sack here to wear.\n\n"},
              {"GET HAT", Get, "You are now carrying the  hat.\n"},
              {"PUT ON CLOAK", Wear, "You are now wearing the velvet cloak.\n"},
              {"TAKE OFF CLOAK", Drop, "You take off the velvet cloak.\n"},
              {"REMOVE LAMP", Drop, "You remove the brass lamp.\n"}}},
        Case{"GetAllTakesWhatLiesInTheRoom", "Hall",
             {{"GET ALL", GetAll,
               "You aren't strong enough to carry your current load \nplus the anvil.\n"
               "Too heavy! You aren't strong enough to carry the boulder.\n"
               "The haystack is far too bulky to carry.\n"
               "You are now carrying the velvet cloak.\n"
               "You are now carrying the oak table.\n"
               "You are now carrying the red book.\n"}}},
        Case{"AllFormsWithNothingToDo", "Closet",
             {{"WEAR ALL", WearAll, "There is nothing here that can be worn!\n"},
              {"DROP ALL", DropAll, "You drop the brass lamp.\n"},
              {"DROP ALL", DropAll, "You weren't carrying anything!\n"},
              {"REMOVE ALL", RemoveAll, "You remove the  hat.\n"},
              {"REMOVE ALL", RemoveAll, "You weren't wearing anything!\n"},
              {"WEAR ALL", WearAll, "You are now wearing the  hat.\n"}}},
        // NO_ADJ is left out of the inventory only; a long line is cut to 22.
        Case{"Inventory", "Closet",
             {{"GET ALL", GetAll,
               "You are now carrying the ancientlong parchmentscroll.\n"
               "You are now carrying the no_adj rope.\n"
               "You are now carrying the paper bag.\n"},
              {"GET ALL", GetAll, "There is nothing here that can be taken!\n"},
              {"INVENTORY", Inventory,
               "You are carrying the following:\n"
               "  brass lamp\n"
               "  ancientlong parchmen\n"
               "  rope\n"
               "  paper bag\n"
               "    A white pebble. (in the bag) \n"
               "You are wearing the following:\n"
               "    hat\n"},
              {"DROP ALL", DropAll,
               "You drop the brass lamp.\n"
               "You drop the ancientlong parchmentscroll.\n"
               "You drop the no_adj rope.\n"
               "You drop the paper bag.\n"},
              {"INVENTORY", Inventory, "You aren't carrying anything.\nYou are wearing the following:\n    hat\n"}}}),
    case_name);

// Each move changes the count of the old place and of the new one.
TEST(CarryingCounts, FollowEveryMove) {
    VerbGame v(Fixture);
    // This refers to the world inside the running game, so each count read below reflects the
    // commands run so far.
    World& w = v.game().world;
    const int hall = v.room("Hall");
    // The hall is measured against its own starting count, so the test doesn't depend on how many
    // things the file puts there. Carried and Worn are checked as plain numbers: the player starts
    // with the lamp in hand and the hat on.
    const int16_t in_hall = w.count_at(hall);
    v.run("GET CLOAK", Get);
    EXPECT_EQ(w.count_at(hall), in_hall - 1);
    EXPECT_EQ(w.count_at(Carried), 2);
    v.run("WEAR CLOAK", Wear);
    // The cloak goes from carried to worn, so one count falls as the other rises: the lamp is left
    // in hand, and hat and cloak are worn.
    EXPECT_EQ(w.count_at(Carried), 1);
    EXPECT_EQ(w.count_at(Worn), 2);
    EXPECT_EQ(v.noun("CLOAK").location, Worn);
    v.run("REMOVE ALL", RemoveAll);
    EXPECT_EQ(w.count_at(Worn), 0);
    // Things taken off land in the room, not in the player's hands. The hall had lost the cloak
    // (-1) and now gets cloak and hat (+2), one more than at the start.
    EXPECT_EQ(w.count_at(hall), in_hall + 1);
    v.run("GET ALL", GetAll);  // cloak, hat, table, book: the anvil is too heavy then
    EXPECT_EQ(w.count_at(Carried), 5);
    // Four things leave the hall, so its difference goes from +1 to -3, and the four join the lamp
    // to make five carried.
    EXPECT_EQ(w.count_at(hall), in_hall - 3);
    // GET ALL takes only what lies directly in the room. GET COIN works by name in this hall, but
    // here the coin has to stay in its box.
    EXPECT_EQ(v.noun("COIN").location, v.thing("BOX"));
    v.run("DROP ALL", DropAll);
    EXPECT_EQ(w.count_at(Carried), 0);
    // All five carried things are put down: -3 + 5 = +2. The two extra are the lamp and the hat,
    // which began with the player.
    EXPECT_EQ(w.count_at(hall), in_hall + 2);
}

TEST(CarryingCounts, RefusalsChangeNothing) {
    VerbGame v(Fixture);
    World& w = v.game().world;
    const int hall = v.room("Hall");
    const int16_t in_hall = w.count_at(hall);
    // The refusals have different grounds: too heavy, too bulky, impossible to take, two creatures
    // that won't be taken, and a sack that isn't in this room. The replies are left to the
    // transcripts; only the state of the world is checked here.
    for (const char* line : {"GET BOULDER", "GET HAYSTACK", "GET STATUE", "GET TROLL", "GET CAT", "GET SACK"}) {
        v.run(line, Get);
    }
    // The book lies in the hall and isn't carried, so a drop that skipped that check would raise
    // the hall's count without anything having moved.
    v.run("DROP BOOK", Drop);
    EXPECT_EQ(w.count_at(hall), in_hall);
    EXPECT_EQ(w.count_at(Carried), 1);
    EXPECT_EQ(w.count_at(Worn), 1);
    // The counts alone could stay right while a location changed, so the places of the refused
    // things are checked as well.
    EXPECT_EQ(v.noun("BOULDER").location, hall);
    EXPECT_EQ(v.creature("TROLL").location, hall);
    EXPECT_EQ(v.creature("CAT").location, hall);
}

// Taking the reference noun ends the placements next to it; taking the
// placed noun ends only its own.
TEST(CarryingPositions, TakingClearsPlacements) {
    VerbGame v(Fixture);
    v.run("PUT BOOK ON TABLE", Put);
    v.run("PUT CLOAK BY TABLE", Put);
    // Both placements must hold before anything is taken; otherwise the checks for cleared
    // positions would pass without showing anything.
    ASSERT_EQ(v.noun("BOOK").position, "on the table");
    ASSERT_EQ(v.noun("CLOAK").position, "by the table");
    v.run("GET BOOK", Get);
    EXPECT_EQ(v.noun("BOOK").position, "none");
    EXPECT_EQ(v.noun("CLOAK").position, "by the table");
    // The cloak still stands by the table, so the table keeps its flag after the book has gone. It
    // may be cleared only when no placed noun is left.
    EXPECT_TRUE(v.noun("TABLE").has_positioned_nouns);
    v.run("GET TABLE", Get);
    EXPECT_EQ(v.noun("CLOAK").position, "none");
    // The cloak was never touched, yet its link has to go with the table: position returns to the
    // text "none" and near_noun to 0, or the cloak would still be described by something the
    // player carries away.
    EXPECT_EQ(v.noun("CLOAK").near_noun, 0);
    EXPECT_FALSE(v.noun("TABLE").has_positioned_nouns);
}

}  // namespace
}  // namespace talvo::testing
