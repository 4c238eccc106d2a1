// Whole turns on the fixture games, where the turn matters: the creature's
// answer to an attack, death at the end of the turn, and the commands of a
// line that a refusal drops.
#include "support/play.h"
#include "verb_game.h"

namespace talvo::testing {
namespace {

// The troll (attack limit 3) answers the third bare-handed attack in the
// reactions of that same turn; with no lives on offer the game ends.
TEST(VerbPlay, ThirdBareHandedAttackBringsTheTrollsAttack) {
    EXPECT_TRUE(plays_as(fixture_source("fighting.toml"), R"(
        >
        > attack troll
        [With your bare hands]
        You leap out of way just in time.
        ! suddenly attacks
        > attack troll
        You leap out of way just in time.
        ! suddenly attacks
        > attack troll
        You leap out of way just in time.
        The troll seems to calm down for a moment,
        but suddenly attacks.
        ~ grasp our throat
        *** You are dead. ***
    )"));
}

// A shot with another gun angers as much as a bare hand.
TEST(VerbPlay, ShotsAndThrowsCountTowardsTheAttack) {
    EXPECT_TRUE(plays_as(fixture_source("fighting.toml"), R"(
        >
        > fire pistol at troll
        or hostile.
        ! suddenly attacks
        > throw rock at troll
        and appears to make him quite angry.
        ! suddenly attacks
        > kill troll
        but suddenly attacks.
        *** You are dead. ***
    )"));
}

TEST(VerbPlay, PoisonKillsAtTheEndOfTheTurn) {
    EXPECT_TRUE(plays_as(fixture_source("senses.toml"), R"(
        >
        > north
        > eat mushroom
        The mushroom slides down your throat, and your stomach quickly is full.
        for air.
        *** You are dead. ***
    )"));
}

// UNLOCK with no WITH ends the line: the box is not closed. (A line cut at
// AND without any preposition is already refused by the parser.)
TEST(VerbPlay, LockWithoutAToolDropsTheRestOfTheLine) {
    EXPECT_TRUE(plays_as(fixture_source("doors.toml"), R"(
        >
        > unlock chest on rock and close box
        What a strange request!  I really can't figure out what you mean by that.
        Perhaps, you need to specify a tool to unlock the chest with.
        ! now closed
        > close box
        The cardboard box is now closed.
    )"));
}

TEST(VerbPlay, PutWithoutAPlaceDropsTheRestOfTheLine) {
    EXPECT_TRUE(plays_as(fixture_source("putting.toml"), R"(
        >
        > put ruler over grandfatherclock, drop book
        Sorry, I don't understand what you mean.
        You need to "put" the "ruler" some place.
        ! You drop
    )"));
}

// The gun in the room is picked up and then carried.
TEST(VerbPlay, FireWithAGunOnTheFloor) {
    EXPECT_TRUE(plays_as(fixture_source("fighting.toml"), R"(
        >
        > fire rifle at nun
        You reach down to get the rifle.  You fumble and almost drop it.
        and perhaps betrayed.
        > inventory
        You are carrying the following:
        =   old rifle
    )"));
}

// TURN on a light source that cannot be turned lights or puts it out.
TEST(VerbPlay, TurnOnAndOffALightSource) {
    EXPECT_TRUE(plays_as(fixture_source("senses.toml"), R"(
        >
        > turn lamp on
        The lamp is now on!
        > turn lamp
        The lamp is now off!
        > light lamp
        The lamp is now lit!
    )"));
}

}  // namespace
}  // namespace talvo::testing
