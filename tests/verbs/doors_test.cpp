// OPEN, CLOSE, LOCK and UNLOCK on games/doors.toml.
#include "verb_game.h"

namespace talvo::testing {
namespace {

constexpr const char* Fixture = "doors.toml";
// The reply to UNLOCK CHEST without a tool. The same command also sets parse_failed, which the
// last test checks.
constexpr const char* StrangeUnlock =
    "What a strange request!  I really can't figure out what you mean by that.\n"
    "Perhaps, you need to specify a tool to unlock the chest with.\n";

// The steps of a case share one world and depend on their order. Different cases begin again from
// the state in the file: the chest is opened in the first one and is locked once more at the start
// of Unlock.
class Doors : public ::testing::TestWithParam<Case> {};

TEST_P(Doors, Transcript) { play_case(Fixture, GetParam()); }

// OPEN accepts a key that lies on the floor, while LOCK and UNLOCK want it carried. A tool named
// for something that isn't locked is ignored, as with the shutters and the rock. DOOR means the
// room's own door unless a door noun is present. The gates start open and locked, so UNLOCK
// refuses them until CLOSE ALL has shut them. The safe's key is 0, and a missing tool also counts
// as no noun, so the two must not be taken as a match.
INSTANTIATE_TEST_SUITE_P(
    Messages, Doors,
    ::testing::Values(
        // The key lies on the floor: enough to open the chest with it.
        Case{"OpenALockedChest", "Cellar",
             {{"OPEN CHEST", Open, "You need to unlock it first!\n"},
              {"OPEN CHEST WITH PIN", Open, "You can't open the chest with the pin!\n"},
              {"UNLOCK CHEST WITH KEY", Unlock, "You aren't carrying the key!\n"},
              {"OPEN CHEST WITH KEY", Open, "You have opened the iron chest with the key.\n"},
              {"OPEN CHEST", Open, "The iron chest is already open!\n"}}},
        Case{"OpenRefusals", "Cellar",
             {{"OPEN CHEST ON KEY", Open, "I'm not sure what you mean by that.\n"},
              {"OPEN ROCK", Open, "There doesn't seem to be any way to open the rock.\n"},
              {"OPEN RAT", Open, "There doesn't seem to be any way to open the rat.\n"},
              {"OPEN SHUTTERS WITH ROCK", Open, "The green shutters are now open.\n"}}},
        Case{"OpenWhatIsNotHere", "Porch",
             {{"OPEN CHEST", Open, "There is no iron chest here.\n"},
              {"OPEN DOOR WITH KEY", Open, "There is no key here.\n"}}},
        // The porch has a door noun: DOOR then means that noun.
        Case{"ADoorNoun", "Porch",
             {{"GET DOOR", Get, "The doorway won't budge.\n"},
              {"OPEN DOOR", Open, "The oak door is now open.\n"},
              {"CLOSE DOOR", Close, "The oak door is now closed.\n"},
              {"CLOSE DOOR", Close, "The door isn't open!\n"},
              {"LOCK DOOR WITH PIN", Lock, "The door can't be locked!\n"}}},
        Case{"TheRoomsLockedDoor", "Prison",
             {{"OPEN DOOR", Open, "You try your best, but the door won't open!\n"},
              {"CLOSE DOOR", Close, "The door is already closed!\n"},
              {"LOCK DOORS WITH PIN", Lock, "The door is already locked!\n"},
              {"UNLOCK DOOR WITH PIN", Unlock, "Nice try, but you can't seem to unlock the door.\n"}}},
        Case{"TheRoomsOpenDoorway", "Cellar",
             {{"OPEN DOOR", Open, "Open what door? There isn't any closed door here!\n"},
              {"CLOSE DOORS", Close, "None of the doors here seem to be closable!\n"},
              {"LOCK DOOR WITH PIN", Lock, "You can't lock these doors!\n"},
              {"UNLOCK DOOR WITH PIN", Unlock, "All the doors here are already open!\n"}}},
        Case{"Close", "Cellar",
             {{"CLOSE ROCK", Close, "The rock can't be closed!\n"},
              {"SHUT SHUTTERS", Close, "The shutters isn't open!\n"},
              {"CLOSE BOX", Close, "The cardboard box is now closed.\n"}}},
        Case{"CloseWhatIsNotHere", "Porch", {{"CLOSE BOX", Close, "The cardboard box is not here!\n"}}},
        // The pin, the box's key, is carried.
        Case{"Lock", "Cellar",
             {{"LOCK BOX", Lock,
               "What a strange request!  I really can't figure out what you mean by that.\n"
               "Perhaps, you need to specify a tool to lock the box with.\n"},
              {"LOCK BOX WITH PIN", Lock, "The cardboard box has to be closed before you can lock it!\n"},
              {"CLOSE BOX", Close, "The cardboard box is now closed.\n"},
              {"LOCK BOX WITH ROCK", Lock, "You aren't carrying the rock!\n"},
              {"GET ROCK", Get, "You are now carrying the smooth rock.\n"},
              {"LOCK BOX WITH ROCK", Lock, "You can't seem to lock the box with the rock.\n"},
              {"LOCK BOX WITH PIN", Lock, "You have now locked the cardboard box securely with the pin.\n"},
              {"LOCK BOX WITH PIN", Lock, "The box is already locked!\n"},
              {"LOCK ROCK WITH PIN", Lock, "The rock can't be locked!\n"},
              {"LOCK SHUTTERS WITH PIN", Lock, "You have now locked the green shutters securely with the pin.\n"},
              {"LOCK SHUTTERS WITH PIN", Lock, "The shutters are already locked!\n"}}},
        Case{"Unlock", "Cellar",
             {{"UNLOCK CHEST", Unlock, StrangeUnlock},
              {"UNLOCK CHEST WITH DOORS", Unlock, "You aren't carrying the doors!\n"},
              {"UNLOCK BOX WITH PIN", Unlock, "The box isn't locked!\n"},
              {"UNLOCK ROCK WITH PIN", Unlock, "The rock can't be locked or unlocked!\n"},
              {"UNLOCK GATES WITH PIN", Unlock, "The gates are open. Why unlock them?\n"},
              {"GET KEY", Get, "You are now carrying the silver key.\n"},
              {"UNLOCK CHEST WITH PIN", Unlock, "You can't seem to unlock the chest with the pin.\n"},
              {"UNLOCK CHEST WITH KEY", Unlock, "You have now unlocked the iron chest, using the key.\n"},
              {"UNLOCK CHEST WITH KEY", Unlock, "The chest isn't locked!\n"},
              {"OPEN CHEST", Open, "The iron chest is now open.\n"}}},
        Case{"UnlockWhatIsNotHere", "Porch", {{"UNLOCK CHEST WITH PIN", Unlock, "The iron chest is not here.\n"}}},
        Case{"AllForms", "Cellar",
             {{"OPEN ALL", Open,
               "You need to unlock it first!\n"
               "The cardboard box is already open!\n"
               "The green shutters are now open.\n"
               "The iron gates are already open!\n"},
              {"CLOSE ALL", Close,
               "The chest isn't open!\n"
               "The cardboard box is now closed.\n"
               "The green shutters are now closed.\n"
               "The iron gates are now closed.\n"},
              {"UNLOCK ALL WITH PIN", Unlock,
               "You can't seem to unlock the chest with the pin.\n"
               "The box isn't locked!\n"
               "The shutters isn't locked!\n"
               "You have now unlocked the iron gates, using the pin.\n"}}},
        // Two crates of one name: each call acts on its own crate.
        Case{"AllFormsNameEachNoun", "Porch",
             {{"OPEN ALL", Open,
               "The oak door is now open.\n"
               "The red crate is now open.\n"
               "The blue crate is now open.\n"}}},
        Case{"AllFormsWithNothingThere", "Yard",
             {{"OPEN ALL", Open, "There's nothing here to open!\n"},
              {"CLOSE ALL", Close, "There's nothing here to close!\n"},
              {"LOCK ALL WITH PIN", Lock, "There's nothing here to lock!\n"},
              {"UNLOCK ALL WITH PIN", Unlock, "There's nothing here to unlock!\n"}}},
        // The safe has no key (0): naming no tool is not naming its key.
        Case{"NoKeyOpensAKeylessSafe", "Prison",
             {{"OPEN SAFE WITH DOORS", Open, "There is no doors here.\n"},
              {"OPEN SAFE WITH", Open, "You can't open the safe with the !\n"}}}),
    case_name);

TEST(DoorsWorld, StatesChangeOnlyOnSuccess) {
    VerbGame v(Fixture);
    // A reference into the game's own world, so the flags read below change with each command and
    // needn't be fetched again.
    Noun& chest = v.noun("CHEST");
    // The pin is not the chest's key, so the attempt must leave both flags alone: still locked and
    // still shut.
    v.run("OPEN CHEST WITH PIN", Open);
    EXPECT_TRUE(chest.is_locked);
    EXPECT_FALSE(chest.is_open);
    // The key has not been picked up yet. OPEN needs it only to be present, and it clears the lock
    // and opens the lid in one step.
    v.run("OPEN CHEST WITH KEY", Open);  // from locked straight to open
    EXPECT_FALSE(chest.is_locked);
    EXPECT_TRUE(chest.is_open);
    // Refused for want of a carried key. The flag isn't checked until after the next attempt, so
    // one check covers both refusals.
    v.run("LOCK CHEST WITH KEY", Lock);  // the key lies on the floor
    v.run("GET KEY", Get);
    // The key is in hand now, which leaves the open lid as the only obstacle. A chest can't become
    // locked while it is open.
    v.run("LOCK CHEST WITH KEY", Lock);  // open: refused
    EXPECT_FALSE(chest.is_locked);
    v.run("CLOSE CHEST", Close);  // closing never locks
    EXPECT_FALSE(chest.is_open);
    EXPECT_FALSE(chest.is_locked);
    // Closed lid and carried key: the first LOCK in this test that meets both conditions, so it is
    // the one that must set the flag.
    v.run("LOCK CHEST WITH KEY", Lock);
    EXPECT_TRUE(chest.is_locked);
    // Unlike OPEN with the key, UNLOCK takes away only the lock. The lid stays down until a
    // separate OPEN.
    v.run("UNLOCK CHEST WITH KEY", Unlock);  // unlocked, still closed
    EXPECT_FALSE(chest.is_locked);
    EXPECT_FALSE(chest.is_open);
    // The room has a locked_door flag of its own, which the door commands use when no door noun is
    // there. Working on the chest must not write to it.
    EXPECT_FALSE(v.game().world.room(v.room("Cellar")).locked_door);
}

TEST(DoorsWorld, LockWithoutAToolFailsTheRestOfTheLine) {
    VerbGame v(Fixture);
    // Naming no tool counts as a line that wasn't understood, not as an ordinary refusal, and
    // parse_failed carries that to the code that handles the rest of the line.
    v.run("UNLOCK CHEST", Unlock);
    EXPECT_TRUE(v.game().parse.parse_failed);
    // The box starts open, so this command is refused as well, with the reply that it has to be
    // closed first. It does name a tool, however, so the flag is false afterwards: a refusal by
    // the world doesn't fail the line, and the earlier failure doesn't stick.
    v.run("LOCK BOX WITH PIN", Lock);
    EXPECT_FALSE(v.game().parse.parse_failed);
}

}  // namespace
}  // namespace talvo::testing
