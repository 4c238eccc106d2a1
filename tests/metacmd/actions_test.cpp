// The action tokens: moving the player and things with their item counts,
// followers, states, counters and variables, the map, the waits, and
// operands that name nothing in the game.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/console.h"
#include "meta_game.h"
#include "metacmd/metacmd.h"
#include "texts/texts.h"

namespace talvo::test {
namespace {

// Runs action tokens in a small world and checks what they change. A test hands its tokens to an
// Acting, which files them as commands under WAIT and builds a game of its own from a copy of this
// text; running WAIT then carries them out. The moving tests look at both a thing's location and
// the item count of places, so a token that updates one without the other fails. State that the
// tokens read, such as the parsed noun number, has to be set before the run.
constexpr std::string_view world_source = R"(
[game]
start_room = "hall"

[[room]]
id = "hall"
name = "Hall"
exits = { north = "attic" }

[[room]]
id = "attic"
name = "Attic"
exits = { south = "hall" }

[[room]]
id = "cellar"
name = "Cellar"

[[room]]
id = "vault"
name = "Vault"

[[noun]]
id = "lamp"
name = "LAMP"
location = "carried"

[[noun]]
id = "crown"
name = "CROWN"
location = "carried"
points = 20

[[noun]]
id = "bag"
name = "BAG"
location = "carried"
closable = true
is_open = true

[[noun]]
id = "coin"
name = "COIN"
location = "bag"
points = 10

[[noun]]
id = "hat"
name = "HAT"
location = "worn"
points = 30

[[noun]]
id = "rock"
name = "ROCK"
location = "cellar"
points = -1

[[noun]]
id = "box"
name = "BOX"
location = "hall"
closable = true
lockable = true

[[creature]]
id = "dog"
name = "DOG"
location = "hall"
follows_player = true

[[creature]]
id = "cat"
name = "CAT"
location = "hall"
)";

// These numbers follow the order of the entries in world_source: rooms count from 2, nouns from
// 200 and creatures from 300. An entry put in the middle shifts those after it, so add new ones at
// the end of their kind or renumber here.
constexpr int hall = 2, attic = 3, cellar = 4, vault = 5;
constexpr int lamp = 200, crown = 201, bag = 202, coin = 203, hat = 204, rock = 205, box = 206;
constexpr int dog = 300, cat = 301;

// Commands filed under WAIT, in order, one for each group of tokens
// separated by " ; ".
std::string wait_commands(std::string_view tokens) {
    // The commands are appended after the last creature, so they don't disturb the numbering of
    // rooms and things.
    std::string source(world_source);
    while (!tokens.empty()) {
        // With no separator left, end is npos and substr takes the whole rest. "FLAG_SET 1 ;
        // FLAG_SET 2" gives two commands in that order, and empty tokens give none.
        const auto end = tokens.find(" ; ");
        source += "[[command]]\nunder = \"WAIT\"\ntokens = \"" + std::string(tokens.substr(0, end)) + "\"\n";
        // The 3 skips the separator, a semicolon with a space on each side; a semicolon without
        // both spaces stays inside its group.
        tokens = end == std::string_view::npos ? std::string_view() : tokens.substr(end + 3);
    }
    return source;
}

struct Acting : MetaGame {
    explicit Acting(std::string_view tokens) : MetaGame(wait_commands(tokens)) {}
    int16_t location(int thing) { return location_of(game(), thing); }
    int16_t count(int place) { return world().count_at(place); }
};

// Three things are carried directly: lamp, crown and bag. The coin travels inside the bag, so the
// hall gains 3 and not 4, and the bag still counts 1.
TEST(Moving, DropEverythingLeavesWornThingsAndContainerContents) {
    Acting a("DROP_EVERYTHING");
    const int16_t hall_before = a.count(hall);
    a.run("WAIT");
    EXPECT_EQ(a.location(lamp), hall);
    EXPECT_EQ(a.location(crown), hall);
    EXPECT_EQ(a.location(bag), hall);
    EXPECT_EQ(a.location(coin), bag);
    EXPECT_EQ(a.location(hat), Worn);
    EXPECT_EQ(a.count(Carried), 0);
    EXPECT_EQ(a.count(hall), hall_before + 3);
    EXPECT_EQ(a.count(bag), 1);
}

TEST(Moving, RemoveEverythingAndTheCarriedMoves) {
    {
        Acting a("REMOVE_EVERYTHING");
        a.run("WAIT");
        EXPECT_EQ(a.location(hat), hall);
        EXPECT_EQ(a.count(Worn), 0);
    }
    {
        Acting a("MOVE_CARRIED vault");
        a.run("WAIT");
        EXPECT_EQ(a.count(vault), 3);
        EXPECT_EQ(a.count(Carried), 0);
        EXPECT_EQ(a.location(coin), bag);
    }
    {
        // The 15 is the least number of points that moves. The crown with 20 goes; the lamp and
        // the bag stay, which leaves 2 carried. The hat has 30 but is worn, and the coin is in the
        // bag, so the vault gets 1.
        Acting a("MOVE_CARRIED_TREASURES vault 15");
        a.run("WAIT");
        EXPECT_EQ(a.location(crown), vault);
        EXPECT_EQ(a.location(lamp), Carried);
        EXPECT_EQ(a.count(Carried), 2);
        EXPECT_EQ(a.count(vault), 1);
    }
}

// The rock lies in the cellar while the player stands in the hall, so the cases that get, wear or
// bring also show that a token needs no thing within reach. PUT_WITH takes the place of its second
// operand: the cellar for the rock, the hall for the dog.
TEST(Moving, SingleThingsKeepTheCountsOfBothPlaces) {
    struct Case {
        const char* tokens;
        int thing;
        int16_t expected;
        int noun_number = 0;
    };
    for (const Case& c : {
             Case{"GET_IT rock", rock, Carried}, Case{"WEAR_IT lamp", lamp, Worn},
             Case{"DROP_IT lamp", lamp, hall}, Case{"REMOVE_IT hat", hat, hall},
             Case{"BRING_HERE rock", rock, hall}, Case{"PUT_AT lamp vault", lamp, vault},
             Case{"PUT_AT lamp box", lamp, box}, Case{"DESTROY crown", crown, Nowhere},
             Case{"PUT_WITH lamp rock", lamp, cellar}, Case{"PUT_WITH lamp dog", lamp, hall},
             Case{"GET_NOUN", rock, Carried, rock}, Case{"WEAR_NOUN", lamp, Worn, lamp},
             Case{"DROP_NOUN", lamp, hall, lamp}, Case{"REMOVE_NOUN", hat, hall, hat},
             Case{"BRING_NOUN_HERE", rock, hall, rock}, Case{"PUT_NOUN_AT attic", lamp, attic, lamp},
             Case{"DESTROY_NOUN", lamp, Nowhere, lamp}, Case{"PUT_NOUN_WITH box", lamp, hall, lamp},
             Case{"PUT_AT dog cellar", dog, cellar},
             Case{"VAR_SET 3 rock GET_VAR_OBJECT 3", rock, Carried},
             Case{"VAR_SET 3 vault PUT_AT_VAR_LOCATION lamp 3", lamp, vault},
         }) {
        Acting a(c.tokens);
        // The NOUN tokens act on this number instead of an operand. It stays 0 in the cases whose
        // tokens name their thing.
        a.game().parse.noun_number = static_cast<int16_t>(c.noun_number);
        const int16_t from = a.location(c.thing);
        // Both counts must be read before the run, as the checks below compare against them.
        const int16_t at_from = a.count(from), at_to = a.count(c.expected);
        a.run("WAIT");
        SCOPED_TRACE(c.tokens);
        EXPECT_EQ(a.location(c.thing), c.expected);
        if (from != c.expected) {
            EXPECT_EQ(a.count(from), at_from - 1);
            // Nowhere is not a place whose count is checked; a destroyed thing only has to leave
            // its old place one short.
            if (c.expected != Nowhere) {
                EXPECT_EQ(a.count(c.expected), at_to + 1);
            }
        }
    }
}

TEST(Moving, SwapLocationsExchangesThePlaces) {
    Acting a("SWAP_LOCATIONS lamp rock");
    a.run("WAIT");
    EXPECT_EQ(a.location(lamp), cellar);
    EXPECT_EQ(a.location(rock), Carried);
    // An exchange leaves both totals as they were: 3 carried and 1 in the cellar.
    EXPECT_EQ(a.count(Carried), 3);
    EXPECT_EQ(a.count(cellar), 1);
}

// 150 lies between the rooms and the nouns, and the last three NOUN tokens run without a noun
// number being set. FLAG_SET 1 stands at the end to prove that a bad operand does not stop the
// rest of the command.
TEST(Moving, OperandsThatNameNoThingMoveNothing) {
    Acting a("GET_IT 150 GET_IT 0 DESTROY 999 PUT_AT 1000 hall BRING_HERE -3 SWAP_LOCATIONS lamp 150 "
             "PUT_WITH lamp 150 GET_NOUN WEAR_NOUN DESTROY_NOUN FLAG_SET 1");
    const int16_t carried = a.count(Carried), worn = a.count(Worn), here = a.count(hall);
    a.run("WAIT");
    EXPECT_TRUE(a.world().flags[1]);
    EXPECT_EQ(a.count(Carried), carried);
    EXPECT_EQ(a.count(Worn), worn);
    EXPECT_EQ(a.count(hall), here);
    EXPECT_EQ(a.location(lamp), Carried);
}

TEST(Player, GoToRoomTakesFollowersAlong) {
    Acting a("GO_TO_ROOM attic");
    a.run("WAIT");
    EXPECT_EQ(a.world().current_room, attic);
    EXPECT_EQ(a.location(dog), attic);
    EXPECT_EQ(a.location(cat), hall);
}

TEST(Player, SendFollowersSendsThemWithoutThePlayer) {
    Acting a("SEND_FOLLOWERS cellar");
    a.run("WAIT");
    EXPECT_EQ(a.world().current_room, hall);
    EXPECT_EQ(a.location(dog), cellar);
    EXPECT_EQ(a.location(cat), hall);
}

// Rooms start at 2, so 1 is refused like 0. The random ranges fail in different ways: 100 to 150
// holds no room, 9 to 3 is reversed, and the last two hold only the hall, where the player already
// is. The dog must stay too, since followers may not leave on a failed move.
TEST(Player, NoMoveToANumberThatIsNoRoom) {
    for (const char* tokens : {"GO_TO_ROOM 150", "GO_TO_ROOM 0", "GO_TO_ROOM 1", "GO_TO_ROOM -2",
                               "GO_TO_ROOM lamp", "GO_TO_VAR_ROOM 7", "GO_TO_VAR_ROOM 40",
                               "SEND_FOLLOWERS 150", "GO_TO_RANDOM_ROOM 100 150", "GO_TO_RANDOM_ROOM 9 3",
                               "GO_TO_RANDOM_ROOM hall hall", "GO_TO_RANDOM_ROOM -32768 2"}) {
        Acting a(tokens);
        a.run("WAIT");
        EXPECT_EQ(a.world().current_room, hall) << tokens;
        EXPECT_EQ(a.location(dog), hall) << tokens;
    }
}

TEST(Player, GoToRandomRoomNeverStaysWhenItCanLeave) {
    Acting a("GO_TO_RANDOM_ROOM hall attic");
    a.run("WAIT");
    EXPECT_EQ(a.world().current_room, attic);

    // The range is far wider than the four rooms, so numbers that are no room must not be chosen.
    // VAR_GETS_ROOM comes after the move in the same command and must see the new room.
    Acting b("GO_TO_RANDOM_ROOM 2 300 VAR_GETS_ROOM 1");
    for (int i = 0; i < 30; ++i) {
        const int16_t from = b.world().current_room;
        b.run("WAIT");
        EXPECT_NE(b.world().current_room, from);
        EXPECT_TRUE(b.world().is_room(b.world().current_room));
        EXPECT_EQ(b.world().variables[1], b.world().current_room);
    }
}

TEST(States, NounStatesAndFollowing) {
    // Locking does not ask for a closed box, so it ends both open and locked. The last two
    // operands are of the wrong kind, a creature to open and a noun to follow, and the run has to
    // come through them.
    Acting a("OPEN_IT box LOCK_IT box CLOSE_IT bag STOP_FOLLOWING dog START_FOLLOWING cat OPEN_IT dog "
             "START_FOLLOWING lamp");
    a.run("WAIT");
    const World& w = a.world();
    EXPECT_TRUE(w.noun(box).is_open);
    EXPECT_TRUE(w.noun(box).is_locked);
    EXPECT_FALSE(w.noun(bag).is_open);
    EXPECT_FALSE(w.creature(dog).follows_player);
    EXPECT_TRUE(w.creature(cat).follows_player);

    // Later tokens win: the lock is undone by UNLOCK_NOUN, and the final OPEN_NOUN undoes the
    // close.
    Acting b("OPEN_NOUN LOCK_NOUN UNLOCK_NOUN CLOSE_NOUN OPEN_NOUN");
    b.game().parse.noun_number = box;
    b.run("WAIT");
    EXPECT_TRUE(b.world().noun(box).is_open);
    EXPECT_FALSE(b.world().noun(box).is_locked);
}

TEST(Numbers, FlagsCountersAndVariables) {
    Acting a("FLAG_SET 4 FLAG_TOGGLE 4 FLAG_TOGGLE 5 FLAG_SET 255 FLAG_SET 256 FLAG_SET -1 ; "
             "COUNTER_START 3 COUNTER_START 26 COUNTER_START -1 ; "
             "VAR_SET 1 7 VAR_ADD 1 5 VAR_SUB 1 2 VAR_ADD_VAR 1 1 VAR_SET 2 3 VAR_SUB_VAR 1 2 ; "
             "VAR_SET 26 9 VAR_SET -1 9 VAR_ADD_VAR 3 99 VAR_SET 4 32767 VAR_ADD 4 1 ADD_POINTS 12 SUB_POINTS 2 ; "
             "COUNTER_EQ 3 1 FLAG_SET 9");
    const int16_t bonus = a.world().bonus_points;
    // A copy, so that the loop at the end can compare it with the counters after the run.
    const auto counters = a.world().counters;
    a.run("WAIT");
    const World& w = a.world();
    EXPECT_FALSE(w.flags[4]);
    EXPECT_TRUE(w.flags[5]);
    EXPECT_TRUE(w.flags[255]);
    EXPECT_EQ(w.counters[3], 1);
    EXPECT_TRUE(w.flags[9]) << "a counter started is read in the same turn";
    // 7 + 5 - 2 is 10, doubled by adding the variable to itself is 20, less the 3 in variable 2 is
    // 17.
    EXPECT_EQ(w.variables[1], 17);
    EXPECT_EQ(w.variables[3], 0);
    // 32767 + 1 wraps round to the lowest 16-bit value instead of stopping at the top.
    EXPECT_EQ(w.variables[4], -32768);
    EXPECT_EQ(w.bonus_points, bonus + 10);
    int changed = 0;
    for (int i = 0; i < CounterCount; ++i) changed += w.counters[i] != counters[i];
    // Only counter 3 may differ; starting 26 or -1 must not touch a neighbour.
    EXPECT_EQ(changed, 1);
}

TEST(Numbers, VariablesFromTheRoomTheNounAndTheWords) {
    Acting a("VAR_GETS_ROOM 0 VAR_GETS_NOUN 1 VAR_GETS_OBJECT 2 VAR_FROM_NOUN_WORD 3 VAR_FROM_OBJECT_WORD 4 "
             "VAR_RANDOM 5 0 VAR_RANDOM 6 -4");
    Game& g = a.game();
    struct Case {
        const char* word;
        int16_t value;
    };
    // A word that is not wholly a number, or does not fit 16 bits, gives 0: 99999 is not cut to
    // 32767. The game is shared by these runs, so a 0 after the 7 also shows that the old value is
    // overwritten.
    for (const Case& c : {Case{"-42", -42}, Case{"+7", 7}, Case{"12A", 0}, Case{"99999", 0}, Case{"", 0},
                          Case{"-32768", -32768}, Case{"ANY", 0}}) {
        a.run("WAIT", c.word, "15");
        EXPECT_EQ(a.world().variables[3], c.value) << c.word;
        EXPECT_EQ(a.world().variables[4], 15);
    }
    g.parse.noun_number = lamp;
    g.parse.object_number = box;
    WordStr verb = "WAIT", noun = "LAMP", object = "";
    execute_meta_commands(g, verb, noun, object);
    EXPECT_EQ(a.world().variables[0], hall);
    EXPECT_EQ(a.world().variables[1], lamp);
    EXPECT_EQ(a.world().variables[2], box);
    // A random range with a top of 0 or below gives 0.
    EXPECT_EQ(a.world().variables[5], 0);
    EXPECT_EQ(a.world().variables[6], 0);
}

TEST(Map, SetPassageBothWaysAndRemoved) {
    // Direction 3 is east, so the cellar gets the way back to the west. A target of 0, as in the
    // second command, removes both ends.
    Acting a("SET_PASSAGE 3 cellar");
    a.run("WAIT");
    const World& w = a.world();
    EXPECT_EQ(w.rooms[hall].exits[ExitEast], cellar);
    EXPECT_EQ(w.rooms[cellar].exits[ExitWest], hall);

    Acting b("SET_PASSAGE 3 cellar SET_PASSAGE 3 0");
    b.run("WAIT");
    EXPECT_EQ(b.world().rooms[hall].exits[ExitEast], 0);
    EXPECT_EQ(b.world().rooms[cellar].exits[ExitWest], 0);

    // Northeast and southwest are each other's way back; a passage that led
    // elsewhere before keeps its way back.
    Acting c("SET_PASSAGE 1 vault SET_PASSAGE 5 cellar");
    c.run("WAIT");
    EXPECT_EQ(c.world().rooms[hall].exits[ExitNorth], vault);
    EXPECT_EQ(c.world().rooms[attic].exits[ExitSouth], hall);
    EXPECT_EQ(c.world().rooms[cellar].exits[ExitSouthwest], hall);
}

TEST(Map, SetPassageOutsideItsRangesChangesNothing) {
    Acting a("SET_PASSAGE 0 attic SET_PASSAGE 13 attic SET_PASSAGE 2 150 SET_PASSAGE 2 1 SET_PASSAGE -3 0");
    // Indexed by room number directly; size 6 reaches the vault at 5, and the first two entries
    // stay unused.
    std::array<std::array<int16_t, ExitCount>, 6> exits{};
    for (int r = hall; r <= vault; ++r) exits[r] = a.world().rooms[r].exits;
    a.run("WAIT");
    for (int r = hall; r <= vault; ++r) EXPECT_EQ(a.world().rooms[r].exits, exits[r]) << r;

    // Removing a passage whose exit holds a number that is no room.
    Acting b("SET_PASSAGE 2 0");
    // Written straight into the world, since SET_PASSAGE refuses such a target. Removal must clear
    // the exit without looking for a way back in room 170.
    b.world().rooms[hall].exits[ExitSouth] = 170;
    b.run("WAIT");
    EXPECT_EQ(b.world().rooms[hall].exits[ExitSouth], 0);
}

TEST(Room, WinEndRedescribeAndKill) {
    Acting a("WIN_GAME END_GAME REDESCRIBE_ROOM");
    // Set beforehand, so that the clearing by REDESCRIBE_ROOM can be seen.
    a.world().rooms[hall].seen_flag = true;
    a.run("WAIT");
    EXPECT_TRUE(a.world().rooms[hall].wins_game);
    EXPECT_TRUE(a.world().rooms[hall].ends_game);
    EXPECT_FALSE(a.world().rooms[hall].seen_flag);
    EXPECT_FALSE(a.world().game_won) << "the end of the turn decides";
}

TEST(Screen, TimePassesBlankLineDelayAndTone) {
    Acting a("TIME_PASSES BLANK_LINE DELAY_SECONDS 2 TONE 440 500 DELAY_SECONDS -1 DELAY_SECONDS 0");
    set_line_count(a.game(), 3);
    a.run("WAIT");
    EXPECT_EQ(a.text(), "Time passes...\n\n");
    EXPECT_EQ(a.game().console.line_count, 4);
    // Two seconds of delay plus the 500 ms of the tone; delays of -1 and 0 add nothing.
    EXPECT_EQ(a.terminal().delayed_ms, 2500);
    EXPECT_EQ(a.terminal().last_tone, 0) << "the tone ends";

    Acting b("DELAY_SECONDS 100");
    b.run("WAIT");
    // 100 seconds would be 100000 ms, but a single delay is capped at 65000.
    EXPECT_EQ(b.terminal().delayed_ms, 65000);

    Acting c("DELAY_SECONDS 2 TONE 440 500");
    // With no_wait, the length of a tone is skipped as well as the delay.
    c.game().options.no_wait = true;
    c.run("WAIT");
    EXPECT_EQ(c.terminal().delayed_ms, 0);
}

}  // namespace
}  // namespace talvo::test
