// The condition tokens over prepared states of one small world. Each case is
// a command "<condition> FLAG_SET 1" filed under DUMMY_VERB1 with its own
// noun word; the case holds when the command sets flag 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta_game.h"
#include "metacmd/metacmd.h"
#include "texts/texts.h"

namespace talvo::test {
namespace {

// The cases depend on this layout. The coin lies inside the open, carried bag, the hat is worn,
// the box is locked and the water is in another room. Rooms are numbered from 2 in file order, so
// the hall is 2, the cellar 3 and the vault 4, and some cases use those numbers directly. Changing
// a weight, a points value or a location here changes the expected results of the table below.
constexpr std::string_view world_source = R"(
[game]
start_room = "hall"

[[room]]
id = "hall"
name = "Hall"

[[room]]
id = "cellar"
name = "Cellar"
light = 1

[[room]]
id = "vault"
name = "Vault"

[[noun]]
id = "lamp"
name = "LAMP"
location = "hall"
light_source = true
is_on = true
movable = true
weight = 3
points = 5

[[noun]]
id = "bag"
name = "BAG"
location = "carried"
closable = true
is_open = true
weight = 2

[[noun]]
id = "coin"
name = "COIN"
location = "bag"
weight = 1
points = 10

[[noun]]
id = "hat"
name = "HAT"
location = "worn"
wearable = true

[[noun]]
id = "box"
name = "BOX"
location = "hall"
closable = true
lockable = true
is_locked = true

[[noun]]
id = "apple"
name = "APPLE"
location = "hall"
edible = true
poisonous = true

[[noun]]
id = "water"
name = "WATER"
location = "vault"
drinkable = true

[[creature]]
id = "troll"
name = "TROLL"
location = "hall"
follows_player = true
)";

// These numbers follow the order of the world source: nouns count up from 200 and creatures from
// 300. Inserting a noun before another one shifts the numbers after it, so new nouns belong at the
// end, with a constant added here.
constexpr int lamp = 200, bag = 201, coin = 202, hat = 203, box = 204, apple = 205, water = 206, troll = 300;

using Setup = std::function<void(Game&)>;

// One row of the table. The first two members are required; a row that stops after them runs on
// the world as loaded, under DUMMY_VERB1.
struct Case {
    // The text is pasted between double quotes in the world source, so it must not contain a
    // double quote itself. Operands may be ids such as lamp or plain numbers such as 999, which
    // allows cases about objects that do not exist.
    const char* condition;
    bool expected;
    // Changes the loaded game just before the command runs. Null means that the starting state is
    // already the one wanted.
    Setup setup = nullptr;
    const char* under = "DUMMY_VERB1";  // the list the command is filed under
};

// Sets only the number of the noun. The word used to find the command stays the case's own word,
// so a case can refer to the lamp and still match its private command.
void noun_is(Game& g, int noun) { g.parse.noun_number = static_cast<int16_t>(noun); }
// Closing the bag puts the coin out of reach: IS_PRESENT, IS_CARRIED and IS_WITH then fail for it.
// Its weight still counts, so the load stays 2 + 1 = 3.
void close_bag(Game& g) { g.world.noun(bag).is_open = false; }
void carry_lamp(Game& g) { set_location(g, lamp, Carried); }
// The main pass of a command addressed to someone: the list is the
// addressee's, and the addressee stays visible while it runs.
void address(Game& g, int addressee) {
    // A row that calls this must also name the same addressee in its last member, because the list
    // scanned is then the addressee's and not that of DUMMY_VERB1.
    g.parse.addressee = static_cast<int16_t>(addressee);
}

// The static vector is built on the first call and shared afterwards. Both loops of the test
// therefore see the same rows at the same indexes, which ties each generated command to its case.
// Many rows come in pairs around a limit: with the lamp carried, its 5 points satisfy
// CARRYING_TREASURE 5 but not CARRYING_TREASURE 6. Numbers out of range are cases too: counter 26
// and variable 40 read as 0, and flag 300 reads as off.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // The player and the room.
        {"AT_ROOM hall", true}, {"AT_ROOM cellar", false}, {"AT_ROOM_GT 1", true}, {"AT_ROOM_LT 2", false},
        {"FIRST_TURN", false}, {"FIRST_TURN", true, [](Game& g) { g.turn.first_turn = true; }},
        {"FIRST_VISIT", true, [](Game& g) { g.rooms.first_visit = true; }},
        {"CARRYING_SOMETHING", true}, {"CARRYING_NOTHING", false},
        {"CARRYING_NOTHING", true, [](Game& g) { set_location(g, bag, 2); }},
        {"WEARING_SOMETHING", true}, {"WEARING_NOTHING", false},
        // Treasure inside a carried bag and worn treasure do not count.
        {"CARRYING_TREASURE 1", false},
        {"CARRYING_TREASURE 1", false, [](Game& g) { g.world.noun(hat).points = 9; }},
        {"CARRYING_TREASURE 5", true, carry_lamp}, {"CARRYING_TREASURE 6", false, carry_lamp},
        // Carried weight: the bag and the coin in it, not the hat.
        {"LOAD_WEIGHT_EQ 3", true}, {"LOAD_WEIGHT_GT 2", true}, {"LOAD_WEIGHT_LT 3", false},
        {"LOAD_WEIGHT_EQ 3", true, close_bag},

        // Objects by number.
        {"IS_PRESENT lamp", true}, {"IS_PRESENT water", false}, {"IS_PRESENT coin", true},
        {"IS_PRESENT coin", false, close_bag}, {"IS_PRESENT 999", false}, {"IS_PRESENT 0", false},
        {"IS_WORN hat", true}, {"IS_CARRIED coin", true}, {"IS_CARRIED coin", false, close_bag},
        {"IS_NOWHERE lamp", false}, {"IS_NOWHERE 150", true}, {"IS_SOMEWHERE lamp", true},
        {"IS_IN_ROOM lamp", true}, {"IS_IN_ROOM water", false},
        {"IS_LOCATED_AT coin 1", false}, {"IS_LOCATED_AT coin bag", true}, {"IS_LOCATED_AT 150 0", true},
        {"IS_WITH coin bag", true}, {"IS_WITH coin bag", false, close_bag}, {"IS_WITH lamp box", true},
        {"IS_ON lamp", true}, {"IS_OFF lamp", false}, {"IS_ON troll", false}, {"IS_ON 150", false},
        {"IS_FOLLOWER troll", true}, {"IS_FOLLOWER lamp", false},
        {"IS_OPEN bag", true}, {"IS_CLOSED bag", false}, {"IS_CLOSED box", true},
        {"IS_LOCKED box", true}, {"IS_UNLOCKED box", false}, {"IS_UNLOCKED bag", true},
        {"IS_EDIBLE apple", true}, {"IS_EDIBLE lamp", false}, {"IS_DRINKABLE water", true},
        {"IS_POISONOUS apple", true}, {"IS_MOVABLE lamp", true}, {"IS_MOVABLE box", false},

        // The command's noun; a command without a noun has noun number 0.
        {"NOUN_PRESENT", false}, {"NOUN_PRESENT", true, [](Game& g) { noun_is(g, lamp); }},
        {"NOUN_WORN", true, [](Game& g) { noun_is(g, hat); }},
        {"NOUN_CARRIED", true, [](Game& g) { noun_is(g, coin); }},
        {"NOUN_NOWHERE", true}, {"NOUN_SOMEWHERE", false},
        {"NOUN_IN_ROOM", true, [](Game& g) { noun_is(g, apple); }},
        {"NOUN_LOCATED_AT hall", true, [](Game& g) { noun_is(g, lamp); }},
        {"NOUN_ON", true, [](Game& g) { noun_is(g, lamp); }}, {"NOUN_OFF", true, [](Game& g) { noun_is(g, box); }},
        {"NOUN_OPEN", true, [](Game& g) { noun_is(g, bag); }}, {"NOUN_CLOSED", true, [](Game& g) { noun_is(g, box); }},
        {"NOUN_LOCKED", true, [](Game& g) { noun_is(g, box); }},
        {"NOUN_UNLOCKED", false, [](Game& g) { noun_is(g, box); }},
        {"NOUN_EDIBLE", true, [](Game& g) { noun_is(g, apple); }},
        {"NOUN_DRINKABLE", true, [](Game& g) { noun_is(g, water); }},
        {"NOUN_POISONOUS", false, [](Game& g) { noun_is(g, water); }},
        {"NOUN_MOVABLE", true, [](Game& g) { noun_is(g, lamp); }}, {"NOUN_MOVABLE", false},
        {"NOUN_POINTS_EQ 5", true, [](Game& g) { noun_is(g, lamp); }},
        {"NOUN_POINTS_GT 4", true, [](Game& g) { noun_is(g, lamp); }},
        {"NOUN_POINTS_LT 5", false, [](Game& g) { noun_is(g, lamp); }},
        {"NOUN_WEIGHT_EQ 3", true, [](Game& g) { noun_is(g, lamp); }},
        {"NOUN_WEIGHT_GT 3", false, [](Game& g) { noun_is(g, lamp); }},
        {"NOUN_WEIGHT_LT 1", true}, {"NOUN_POINTS_EQ 0", true, [](Game& g) { noun_is(g, troll); }},

        // Light, flags, numbers, turns, counters, variables.
        {"CAN_SEE", true}, {"ROOM_NEEDS_LIGHT", false},
        {"CAN_SEE", false, [](Game& g) { g.world.current_room = 3; }},
        {"ROOM_NEEDS_LIGHT", true, [](Game& g) { g.world.current_room = 3; }},
        {"FLAG_ON 5", false}, {"FLAG_ON 5", true, [](Game& g) { g.world.flags[5] = true; }},
        {"FLAG_OFF 5", true}, {"FLAG_ON 300", false}, {"FLAG_OFF 300", true}, {"FLAG_ON -1", false},
        // The score: the lamp in the room and the coin in the carried bag.
        {"SCORE_EQ 15", true}, {"SCORE_GT 14", true}, {"SCORE_LT 15", false},
        {"SCORE_EQ 20", true, [](Game& g) { g.world.bonus_points = 5; }},
        {"NUMBER_EQ 7", true, [](Game& g) { g.world.number_entered = 7; }},
        {"NUMBER_GT 7", false, [](Game& g) { g.world.number_entered = 7; }},
        {"NUMBER_LT 8", true, [](Game& g) { g.world.number_entered = 7; }},
        {"ANSWER_RIGHT", false}, {"ANSWER_WRONG", true},
        {"ANSWER_RIGHT", true, [](Game& g) { g.world.answer_correct = true; }},
        {"TURNS_EQ 4", true, [](Game& g) { g.world.turn_count = 4; }},
        {"TURNS_GT 4", false, [](Game& g) { g.world.turn_count = 4; }},
        {"TURNS_LT 5", true, [](Game& g) { g.world.turn_count = 4; }},
        {"COUNTER_EQ 3 2", true, [](Game& g) { g.world.counters[3] = 2; }},
        {"COUNTER_GT 3 1", true, [](Game& g) { g.world.counters[3] = 2; }},
        {"COUNTER_LT 3 2", false, [](Game& g) { g.world.counters[3] = 2; }},
        {"COUNTER_EQ 26 0", true}, {"COUNTER_EQ -1 0", true},
        {"VAR_EQ 25 -4", true, [](Game& g) { g.world.variables[25] = -4; }},
        {"VAR_GT 25 -5", true, [](Game& g) { g.world.variables[25] = -4; }},
        {"VAR_LT 25 -4", false, [](Game& g) { g.world.variables[25] = -4; }},
        {"VAR_LT_VAR 1 2", true, [](Game& g) { g.world.variables[2] = 1; }},
        {"VAR_LT_VAR 1 99", false}, {"VAR_EQ 40 0", true},
        {"VAR_LT_RANDOM 1 0", false}, {"VAR_LT_RANDOM 1 0", true, [](Game& g) { g.world.variables[1] = -1; }},

        // The player's words, the addressee, chance.
        {"ADDRESSEE_PRESENT", false},
        {"ADDRESSEE_PRESENT", true, [](Game& g) { address(g, troll); }, "troll"},
        {"ADDRESSEE_PRESENT", false, [](Game& g) { address(g, 106); }, "ANYONE"},
        {"ADDRESSEE_IS troll", true, [](Game& g) { address(g, troll); }, "troll"},
        {"ADDRESSEE_IS 107", true, [](Game& g) { address(g, 107); }, "EVERYONE"},
        {"NOUN_IS lamp", true, [](Game& g) { noun_is(g, lamp); }}, {"NOUN_IS lamp", false},
        {"OBJECT_IS box", true, [](Game& g) { g.parse.object_number = box; }},
        {"HAS_CONTENTS bag", true}, {"HAS_CONTENTS bag", true, close_bag}, {"HAS_CONTENTS hall", true},
        {"HAS_CONTENTS vault", true}, {"HAS_CONTENTS lamp", false}, {"HAS_CONTENTS 150", false},
        {"HAS_CONTENTS 1", true}, {"HAS_CONTENTS 1000", true},
        {"CHANCE 0", false}, {"CHANCE 100", true}, {"CHANCE -5", false},
        {"VERB_IS_DIRECTION", true, [](Game& g) { g.parse.verb_word = "NORTH"; }},
        {"VERB_IS_DIRECTION", true, [](Game& g) { g.parse.verb_word = "SPECIAL"; }},
        {"VERB_IS_DIRECTION", false},
        {"NOUN_IS_CREATURE", true, [](Game& g) { g.parse.noun_word = "TROLL"; }},
        {"NOUN_IS_CREATURE", false, [](Game& g) { g.parse.noun_word = "LAMP"; }},
        {"OBJECT_IS_CREATURE", true, [](Game& g) { g.parse.object_word = "TROLL"; }},
        {"OBJECT_PRESENT", true, [](Game& g) { g.parse.object_number = box; }},
        {"OBJECT_PRESENT", false, [](Game& g) { g.parse.object_number = water; }},
        {"OBJECT_PRESENT", false},
    };
    return all;
}

// Gives each row a noun word of its own, C0, C1 and so on, so that one run matches one command
// even though nearly all rows share a list. The number is the row's position and also appears in
// the failure message.
std::string case_word(std::size_t i) { return "C" + std::to_string(i); }

// All commands go into one source first, and then each case loads that source into a new game,
// applies its setup and runs its own command.
TEST(Conditions, TableOverPreparedStates) {
    std::string source(world_source);
    for (std::size_t i = 0; i < cases().size(); ++i) {
        // Row 0 becomes a command under DUMMY_VERB1 with noun C0 and tokens "AT_ROOM hall FLAG_SET
        // 1". A condition that fails ends the command before FLAG_SET, so flag 1 stays off.
        source += "[[command]]\nunder = \"" + std::string(cases()[i].under) + "\"\nnoun = \"" + case_word(i) +
                  "\"\ntokens = \"" + cases()[i].condition + " FLAG_SET 1\"\n";
    }
    for (std::size_t i = 0; i < cases().size(); ++i) {
        const Case& c = cases()[i];
        // A new game for each case keeps flags, moved objects and counters of one case from
        // reaching the next.
        MetaGame m(source);
        Game& g = m.game();
        // This must come before the setup, because the VERB_IS_DIRECTION cases replace the word
        // with NORTH or SPECIAL. The case without a setup relies on DUMMY_VERB1 not being a
        // direction.
        g.parse.verb_word = "DUMMY_VERB1";
        // Calling an empty std::function throws, so rows without a setup have to be skipped.
        if (c.setup) c.setup(g);
        // The words used for matching are separate from those in g.parse. A setup can therefore
        // change the parsed verb, noun or object word without losing the command filed for the
        // case.
        WordStr verb = "DUMMY_VERB1", noun = case_word(i), object = "";
        execute_meta_commands(g, verb, noun, object);
        EXPECT_EQ(m.world().flags[1], c.expected) << "case " << i << ": " << c.condition;
    }
}

// Checks that CHANCE draws anew on each run. A single draw kept for the whole game would leave the
// variable at 0 or 200, and both lie outside the limits.
TEST(Conditions, ChanceFiftyDrawsAtEachEvaluation) {
    MetaGame m(std::string(world_source) + R"(
[[command]]
under = "WAIT"
tokens = "CHANCE 50 VAR_ADD 1 1"
)");
    // The same game is used throughout, so variable 1 adds up the successes.
    for (int i = 0; i < 200; ++i) m.run("WAIT");
    // With 200 draws at 50 percent the mean is 100 and the standard deviation about 7. Limits 40
    // away from the mean make a chance failure very unlikely.
    EXPECT_GT(m.world().variables[1], 60);
    EXPECT_LT(m.world().variables[1], 140);
}

}  // namespace
}  // namespace talvo::test
