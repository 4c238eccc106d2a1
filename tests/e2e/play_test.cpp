// Whole games played through the talvo program in plain mode: small fixture
// worlds, the lines typed, and the lines that must (or must not) follow.
// The first line typed answers the pause after the introduction.
#include <gtest/gtest.h>

#include "support/talvo_run.h"

namespace talvo::testing {
namespace {

// Three rooms: the cellar needs a light; the lamp is lit.
constexpr const char* House = R"(
[game]
start_room = "hall"
treasure_room = "hall"
resurrection_room = "hall"
intro = "Welcome to the test house."

[[room]]
id = "hall"
name = "Hall"
description = "You are in the hall."
exits = { north = "kitchen", east = "cellar" }

[[room]]
id = "kitchen"
name = "Kitchen"
description = "You are in the kitchen."
exits = { south = "hall" }

[[room]]
id = "cellar"
name = "Cellar"
description = "A damp cellar."
exits = { west = "hall" }
light = 1

[[noun]]
id = "lamp"
name = "LAMP"
adjective = "BRASS"
short = "There is a brass lamp here."
location = "hall"
light_source = true
is_on = true
movable = true
weight = 1
size = 1

[[noun]]
id = "rock"
name = "ROCK"
short = "A rock lies here."
location = "cellar"
weight = 1
size = 1
)";

// The two reports fix which lines cost a turn. The pair joined by "and" brings the count to 2, the
// pair joined by "then" to 4, "again" to 5 and "wait and again" to 7. The failed xyzzy and the
// change of colors add nothing, so score, which counts itself, reports 8 and quit reports 9. The y
// that confirms is an answer, not a turn.
TEST(Play, TurnsAreCountedAcrossAndThenAgainAndFailedPieces) {
    // "Time passes..." is written twice where two turns are due, because the checker uses up an
    // output line once it has matched. Output that no script line mentions is let through, so a
    // turn too many shows up only in the counts.
    EXPECT_TRUE(talvo_plays_as(House, R"(
        Welcome to the test house.
        >
        You are in the hall.
        > wait and wait
        Time passes...
        Time passes...
        > wait then wait
        Time passes...
        Time passes...
        # AGAIN repeats the last piece of the line before: one turn
        > again
        Time passes...
        # AGAIN as a later piece repeats the piece before it, once
        > wait and again
        Time passes...
        Time passes...
        # A piece that fails drops the rest of the line and counts no turn
        > xyzzy and wait
        ~ understand
        ! Time passes...
        > colors white
        You are in the hall.
        > score
        You have seen 1 locations (out of 3), in 8 turns.
        > quit
        ~ Are you sure you want to quit now? (y/n)
        > y
        OK - quitting game.
        You have seen 1 locations (out of 3), in 9 turns.
    )"));
}

// Before any command the hall is shown in full again on the way back. After brief, a room already
// visited gives just its name between marks, even when a move is blocked. After verbose, a blocked
// move in a visited room shows neither name nor description, while look and entering a room print
// the full text.
TEST(Play, RoomsShowInFullByNameOrNotAtAll) {
    // A forbidden text holds only for the stretch after one typed line, so it is repeated under
    // each command it should guard.
    EXPECT_TRUE(talvo_plays_as(House, R"(
        >
        You are in the hall.
        =   There is a brass lamp here.
        > n
        You are in the kitchen.
        # Still a first visit: the blocked move shows the room again
        > n
        You can't go north from here!
        You are in the kitchen.
        > s
        You are in the hall.
        > brief
        ! You are in the hall.
        ! << Hall >>
        > n
        << Kitchen >>
        ! You are in the kitchen.
        > n
        You can't go north from here!
        << Kitchen >>
        > verbose
        > n
        You can't go north from here!
        ! << Kitchen >>
        ! You are in the kitchen.
        > wait
        ! You are in the kitchen.
        > look
        You are in the kitchen.
        > s
        You are in the hall.
        =   There is a brass lamp here.
    )"));
}

// The cellar asks for light and the lit lamp stays behind in the hall, so the first visit must
// give away neither description, exits nor rock. Carrying the lamp in is enough, since it starts
// switched on. The same two commands then tell the cases apart: going east shows the room and its
// rock, and list exits names west.
TEST(Play, DarknessHidesTheRoomUntilALightComes) {
    EXPECT_TRUE(talvo_plays_as(House, R"(
        >
        > e
        It is pitch black. You can see nothing, not even your hands.
        ! A damp cellar.
        > list exits
        It is too dark to see any exits!
        > examine rock
        It is pitch black.  You can examine nothing, not even your hands.
        > w
        You are in the hall.
        > get lamp
        > e
        A damp cellar.
        =   A rock lies here.
        > list exits
        Obvious directions: west
    )"));
}

// A yard with a dog that follows the player, a gate with two hostile guards
// (the ogre has the higher number) and a dark tunnel with a third.
constexpr const char* Gate = R"(
[game]
start_room = "yard"
treasure_room = "yard"
resurrection_room = "yard"
intro = "The gate."

[[room]]
id = "yard"
name = "Yard"
description = "A muddy yard."
exits = { north = "gate", east = "tunnel" }

[[room]]
id = "gate"
name = "Gate"
description = "A great gate."
exits = { south = "yard", north = "keep" }

[[room]]
id = "keep"
name = "Keep"
description = "The keep."
exits = { south = "gate" }

[[room]]
id = "tunnel"
name = "Tunnel"
description = "A tunnel."
exits = { west = "yard", east = "keep" }
light = 1

[[creature]]
id = "dog"
name = "DOG"
short = "A small dog wags its tail."
location = "yard"
follows_player = true

[[creature]]
id = "troll"
name = "TROLL"
short = "A troll glares at you."
location = "gate"
hostile = true
attack_limit = 99

[[creature]]
id = "ogre"
name = "OGRE"
short = "An ogre picks its teeth."
location = "gate"
hostile = true
attack_limit = 99

[[creature]]
id = "bat"
name = "BAT"
short = "A bat flaps about."
location = "tunnel"
hostile = true
attack_limit = 99
)";

// The route through the tunnel reaches the keep without passing the gate, and the dog arrives
// there too although the tunnel was dark. At the gate the ogre stops the move north and also the
// move back south, so a guard bars the way the player came as well. Enter and exit name no
// direction and get their own replies instead of the guard's.
TEST(Play, GuardsBarTheWayInTheLightAndFollowersComeAlong) {
    EXPECT_TRUE(talvo_plays_as(Gate, R"(
        >
        A muddy yard.
        =   A small dog wags its tail.
        # In the dark the bat cannot bar the way
        > e
        It is pitch black. You can see nothing, not even your hands.
        > e
        ! blocks your way
        The keep.
        =   A small dog wags its tail.
        > s
        A great gate.
        =   A small dog wags its tail.
        =   A troll glares at you.
        =   An ogre picks its teeth.
        # Of two guards the one with the higher number speaks
        > n
        The ogre blocks your way and will not let you leave!
        > enter
        There's nothing to enter here!
        > exit
        Exiting doesn't seem appropriate just now.
        > s
        The ogre blocks your way and will not let you leave!
    )"));
}

// A wasp with patience 5 (a hostile creature bars the way out) and a snake that strikes when met (attack limit 0).
constexpr const char* Nest = R"(
[game]
start_room = "path"
treasure_room = "path"
resurrection_room = "path"
intro = "The nest."

[[room]]
id = "path"
name = "Path"
description = "A path."
exits = { north = "nest", south = "pit" }

[[room]]
id = "nest"
name = "Nest"
description = "A wasps' nest."
exits = { south = "path" }

[[room]]
id = "pit"
name = "Pit"
description = "A snake pit."
exits = { north = "path" }

[[creature]]
id = "wasp"
name = "WASP"
short = "A wasp buzzes angrily."
location = "nest"
hostile = true
attack_limit = 99
patience = 5

[[creature]]
id = "snake"
name = "SNAKE"
short = "A snake coils."
location = "pit"
hostile = true
attack_limit = 0
gender = "she"
)";

// Patience 5 runs out on the fifth turn, counting the move into the nest: turn 1 is that move,
// turn 2 the blocked way out, turns 3 and 4 bring the warnings and turn 5 the attack. The first
// two stretches forbid the warning so that it cannot come early. This world sets no max_lives, and
// death ends the game without an offer of another life.
TEST(Play, ACreatureLosesPatienceWarnsAndAttacks) {
    EXPECT_TRUE(talvo_plays_as(Nest, R"(
        >
        > n
        A wasps' nest.
        ! angrier
        > s
        The wasp blocks your way and will not let you leave!
        ! angrier
        > wait
        =   The wasp seems to be getting angrier!
        > wait
        =   The wasp seems to be getting angrier!
        > wait
        The wasp seems to calm down for a moment,
        but suddenly attacks.
        Its mouth opens to reveal
        teeth tear your flesh into tiny pieces.
        *** You are dead. ***
        You have seen 2 locations (out of 3), in 5 turns.
    )"));
}

// The strike belongs to the same move that brings the player into the pit: the room is shown
// first, then the attack, with no further line typed.
TEST(Play, ACreatureAtItsAttackLimitStrikesAtOnce) {
    EXPECT_TRUE(talvo_plays_as(Nest, R"(
        >
        > s
        A snake pit.
        The snake seems to calm down for a moment,
        Hands suddenly grasp our throat and begin to
        You fight for breath, but the struggle is in vain.
        *** You are dead. ***
    )"));
}

// A pit that kills, two lives on offer.
constexpr const char* Cliff = R"(
[game]
start_room = "ledge"
treasure_room = "ledge"
resurrection_room = "camp"
max_lives = 2
intro = "The cliff."

[[room]]
id = "camp"
name = "Camp"
description = "A camp below the cliff."
exits = { up = "ledge" }

[[room]]
id = "ledge"
name = "Ledge"
description = "A narrow ledge."
exits = { down = "drop", north = "camp" }

[[room]]
id = "drop"
name = "Drop"
description = "You fall and fall."
death_room = true

[[noun]]
id = "rope"
name = "ROPE"
short = "A rope is here."
location = "carried"
)";

// With max_lives = 2 the first two deaths can be undone and the third is final. The player wakes
// in the camp, the resurrection room, and not on the ledge where the game began. Five moves make
// the 5 turns; y and yes are answers and cost none. The report gives 2 locations although the
// player has been to ledge, drop and camp.
TEST(Play, ResurrectionUpToTheLastLife) {
    EXPECT_TRUE(talvo_plays_as(Cliff, R"(
        >
        > d
        You fall and fall.
        Oh dear, you seem to have gotten yourself killed.
        > y
        I'll try...but don't blame me if something goes wr@#%&&
        =                  ---- POOF----
        you must start all over ...
        A camp below the cliff.
        > u
        A narrow ledge.
        > d
        Oh you clumsy oaf, you've gone and done it again!
        I don't know how long I can keep patching you up....
        > yes
        A camp below the cliff.
        > u
        > d
        I'm all out of orange smoke, and you've used all of
        your available lives. Better luck next time!
        *** You are dead. ***
        You have seen 2 locations (out of 3), in 5 turns.
    )"));
}

// The ledge has an exit north, yet n after a death is taken as the answer no and not as a move.
TEST(Play, DecliningResurrectionEndsTheGame) {
    EXPECT_TRUE(talvo_plays_as(Cliff, R"(
        >
        > d
        > n
        OKay. If you're so smart, do it yourself! I'm leaving!
        *** You are dead. ***
    )"));
}

// Points: rooms when seen, nouns while present or in the treasure room, a
// creature while present, an empty slot (room 4) that counts for nothing.
constexpr const char* Treasure = R"(
[game]
start_room = "hall"
treasure_room = "vault"
resurrection_room = "hall"
intro = "Treasure."

[[room]]
id = "hall"
name = "Hall"
description = "The hall."
exits = { north = "vault", east = "garden" }
points = 5

[[room]]
id = "vault"
name = "Vault"
description = "The vault."
exits = { south = "hall" }
points = 5

[[room]]
id = "garden"
number = 5
name = "Garden"
description = "The garden."
exits = { west = "hall" }
points = 5
wins_game = true

[[noun]]
id = "gold"
name = "GOLD"
short = "Some gold glitters."
location = "hall"
points = 20

[[creature]]
id = "cat"
name = "CAT"
short = "A cat sits here."
location = "vault"
points = 3
)";

// The possible 38 is three rooms at 5, the gold at 20 and the cat at 3. The first score is the
// hall and the gold beside the player: 5 + 20 = 25. In the vault the gold is left behind, so the
// score is two rooms, the cat and the 10 points for the order form: 10 + 3 + 10 = 23. The garden
// ends with 15 + 10 = 25. Printing the form costs no turn and leaves the possible total alone.
TEST(Play, TheFinalReportCountsRoomsTurnsAndPoints) {
    EXPECT_TRUE(talvo_plays_as(Treasure, R"(
        >
        > score
        You have seen 1 locations (out of 3), in 1 turns.
        Your score is 25 out of a possible 38 points.
        (This game was saved 0 times and restored 0 times.)
        > print order form
        THE ORDER FORM FILE (ORDERFRM.OSV) IS NOT ON THE DISK.
        You just received 10 extra points for printing the order form.
        The hall.
        > n
        > score
        You have seen 2 locations (out of 3), in 3 turns.
        Your score is 23 out of a possible 38 points.
        > s
        > e
        The garden.
        *** Congratulations. You have won the game. ***
        You have seen 3 locations (out of 3), in 5 turns.
        Your score is 25 out of a possible 38 points.
    )"));
}

// A study whose lever (the key noun) opens the way to a secret room, a hall
// whose key noun is a worn ring, and a shrine that a magic word leaves. The
// special text is the destination's.
constexpr const char* Study = R"(
[game]
start_room = "study"
treasure_room = "study"
resurrection_room = "study"
intro = "The study."

[synonyms]
MAGIC_WORD = ["XYZZY"]

[[room]]
id = "study"
name = "Study"
description = "A quiet study."
exits = { east = "shrine", west = "hall" }
special_room = "secret"
key_noun = "lever"

[[room]]
id = "secret"
name = "Secret Room"
description = "A secret room."
special = "The bookcase swings open!"
exits = { south = "study" }

[[room]]
id = "shrine"
name = "Shrine"
description = "A shrine."
special_room = "sky"
exits = { west = "study" }

[[room]]
id = "sky"
name = "Sky"
description = "High in the sky."
special = "A wind lifts you away!"
exits = { down = "study" }

[[room]]
id = "hall"
name = "Hall"
description = "A hall."
exits = { east = "study" }
special_room = "secret"
key_noun = "ring"

[[noun]]
id = "lever"
name = "LEVER"
short = "A lever sticks out of the wall."
location = "study"
pullable = true

[[noun]]
id = "ring"
name = "RING"
short = "A ring."
location = "worn"
turnable = true
)";

// In the study the magic word fails because that room has a key noun, and pushing the lever fails
// because it is only pullable. The shrine names a special room but no key noun, so there the word
// works. The hall's ring is turnable and is the key noun, which leaves its being worn as the
// reason that turning it moves nobody.
TEST(Play, TheKeyNounAndTheMagicWordMakeTheSpecialMove) {
    EXPECT_TRUE(talvo_plays_as(Study, R"(
        >
        A quiet study.
        > xyzzy
        "XYZZY" is a great word, but it doesn't seems to have any effect here.
        > push lever
        The lever cleverly resists your touch.
        > pull lever
        The bookcase swings open!
        A secret room.
        > s
        > e
        A shrine.
        > xyzzy
        A wind lifts you away!
        High in the sky.
        > d
        > w
        A hall.
        # A worn key noun does not count
        > turn ring
        Turning the ring doesn't seem to accomplish anything.
        ! A secret room.
    )"));
}

// The typed keys stop at the question after quit, so no answer ever arrives. The program must
// still leave with status 0 and print the report, in which wait and quit make 2 turns.
TEST(Play, TheEndOfInputEndsTheGameWithTheReport) {
    // The keys are given by hand because they have to break off before the y or n.
    TalvoRun run = run_talvo(House, "\nwait\nquit\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(check_transcript(run.output, R"(
        >
        > wait
        > quit
        ~ Are you sure you want to quit now? (y/n)
        You have seen 1 locations (out of 3), in 2 turns.
    )")) << run.output;
}

}  // namespace
}  // namespace talvo::testing
