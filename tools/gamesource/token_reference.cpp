/*
 * Keeps one table that describes the command tokens and serves it whole, by number, or as Markdown
 * tables put between two markers of a reference text. The entries are written with token names,
 * which token_number turns into numbers when the table is first built; the Markdown goes back
 * through token_info for the name and operand count. Groups, operand kinds and descriptions
 * therefore live here, while numbering and operand counts come from the world's tables, and the
 * two must agree. The table is built once and not changed afterwards, so references and pointers
 * to its entries last as long as the program runs its normal course.
 */
#include "token_reference.h"

#include "world/tables.h"

namespace talvo {

namespace {

using K = ReferenceKind;

// Lets the entries say None for an operand the token does not take. A token with one operand has
// its kind first and None second. An operand that token_info counts but that is None here shows up
// as "?" in the Markdown.
constexpr K None = K::None;

// The groups and their tokens, in the order of the reference.
const std::vector<TokenReference>& table() {
    // The order is the order of the printed reference. Entries of one group must stay together and
    // spell the group alike, because token_tables_markdown starts a new heading whenever the group
    // differs from the entry before. The two kinds stand in operand order: PUT_AT has a thing,
    // then a location. Descriptions go into Markdown table cells as they are, so backticks mark
    // code, and a vertical bar or a line break in one would split its row. A new token needs its
    // entry here as well as in the world's tables.
    static const std::vector<TokenReference> entries{
        // ---- conditions ----
        {"Conditions: the player and the room", token_number("AT_ROOM"), K::Room, None, "the player is in the room"},
        {"Conditions: the player and the room", token_number("AT_ROOM_GT"), K::RoomBound, None,
         "the number of the player's room is above this one"},
        {"Conditions: the player and the room", token_number("AT_ROOM_LT"), K::RoomBound, None,
         "the number of the player's room is below this one"},
        {"Conditions: the player and the room", token_number("FIRST_VISIT"), None, None,
         "the player has just come into a room not seen before (its full description was shown)"},
        {"Conditions: the player and the room", token_number("FIRST_TURN"), None, None,
         "this is the first command of the game, or the first after a resurrection"},
        {"Conditions: the player and the room", token_number("CARRYING_SOMETHING"), None, None,
         "the player carries something"},
        {"Conditions: the player and the room", token_number("CARRYING_NOTHING"), None, None,
         "the player carries nothing"},
        {"Conditions: the player and the room", token_number("WEARING_SOMETHING"), None, None,
         "the player wears something"},
        {"Conditions: the player and the room", token_number("WEARING_NOTHING"), None, None,
         "the player wears nothing"},
        {"Conditions: the player and the room", token_number("CARRYING_TREASURE"), K::Points, None,
         "the player carries (in the hands, not in a container) a noun of at least these `points`"},
        {"Conditions: the player and the room", token_number("LOAD_WEIGHT_EQ"), K::Weight, None,
         "the `weight` of what the player carries (containers and their contents, not what is worn) is this"},
        {"Conditions: the player and the room", token_number("LOAD_WEIGHT_GT"), K::Weight, None,
         "the carried weight is more than this"},
        {"Conditions: the player and the room", token_number("LOAD_WEIGHT_LT"), K::Weight, None,
         "the carried weight is less than this"},
        {"Conditions: the player and the room", token_number("CAN_SEE"), None, None,
         "the player can see: the room is lit, or a light source is here"},
        {"Conditions: the player and the room", token_number("ROOM_NEEDS_LIGHT"), None, None,
         "the player's room needs a light (`light` is not 0)"},

        {"Conditions: a thing", token_number("IS_PRESENT"), K::Thing, None,
         "the thing is here: in the room, carried or worn (also inside an open container that is)"},
        {"Conditions: a thing", token_number("IS_WORN"), K::Thing, None, "the thing is worn"},
        {"Conditions: a thing", token_number("IS_CARRIED"), K::Thing, None,
         "the thing is carried (also inside an open carried container)"},
        {"Conditions: a thing", token_number("IS_NOWHERE"), K::Thing, None, "the thing is nowhere"},
        {"Conditions: a thing", token_number("IS_SOMEWHERE"), K::Thing, None, "the thing is somewhere"},
        {"Conditions: a thing", token_number("IS_IN_ROOM"), K::Thing, None,
         "the thing is in the player's room, not carried or worn"},
        {"Conditions: a thing", token_number("IS_LOCATED_AT"), K::Thing, K::Location,
         "the thing's `location` is exactly this location (a thing in a container is at the container)"},
        {"Conditions: a thing", token_number("IS_WITH"), K::Thing, K::Thing, "the two things are in the same place"},
        {"Conditions: a thing", token_number("HAS_CONTENTS"), K::Location, None,
         "something is at the location (in the room, noun or creature)"},
        {"Conditions: a thing", token_number("IS_ON"), K::Noun, None, "the noun is on (`is_on`)"},
        {"Conditions: a thing", token_number("IS_OFF"), K::Noun, None, "the noun is off"},
        {"Conditions: a thing", token_number("IS_FOLLOWER"), K::Creature, None,
         "the creature follows the player (`follows_player`)"},
        {"Conditions: a thing", token_number("IS_OPEN"), K::Noun, None, "the noun is open (`is_open`)"},
        {"Conditions: a thing", token_number("IS_CLOSED"), K::Noun, None, "the noun is closed"},
        {"Conditions: a thing", token_number("IS_LOCKED"), K::Noun, None, "the noun is locked (`is_locked`)"},
        {"Conditions: a thing", token_number("IS_UNLOCKED"), K::Noun, None, "the noun is unlocked"},
        {"Conditions: a thing", token_number("IS_EDIBLE"), K::Noun, None, "the noun is `edible`"},
        {"Conditions: a thing", token_number("IS_DRINKABLE"), K::Noun, None, "the noun is `drinkable`"},
        {"Conditions: a thing", token_number("IS_POISONOUS"), K::Noun, None, "the noun is `poisonous`"},
        {"Conditions: a thing", token_number("IS_MOVABLE"), K::Noun, None, "the noun is `movable`"},

        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_PRESENT"), None,
         None, "it is here"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_WORN"), None,
         None, "it is worn"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_CARRIED"), None,
         None, "it is carried"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_NOWHERE"), None,
         None, "it is nowhere"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_SOMEWHERE"),
         None, None, "it is somewhere"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_IN_ROOM"), None,
         None, "it is in the player's room, not carried or worn"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_LOCATED_AT"),
         K::Location, None, "its `location` is exactly this location"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_ON"), None, None,
         "it is on"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_OFF"), None,
         None, "it is off"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_OPEN"), None,
         None, "it is open"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_CLOSED"), None,
         None, "it is closed"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_LOCKED"), None,
         None, "it is locked"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_UNLOCKED"), None,
         None, "it is unlocked"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_EDIBLE"), None,
         None, "it is `edible`"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_DRINKABLE"),
         None, None, "it is `drinkable`"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_POISONOUS"),
         None, None, "it is `poisonous`"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_MOVABLE"), None,
         None, "it is `movable`"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_POINTS_EQ"),
         K::Points, None, "its `points` are this"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_POINTS_GT"),
         K::Points, None, "its `points` are more than this"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_POINTS_LT"),
         K::Points, None, "its `points` are less than this"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_WEIGHT_EQ"),
         K::Weight, None, "its `weight` is this"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_WEIGHT_GT"),
         K::Weight, None, "its `weight` is more than this"},
        {"Conditions: the command's noun (the thing the player's noun word names)", token_number("NOUN_WEIGHT_LT"),
         K::Weight, None, "its `weight` is less than this"},

        {"Conditions: flags, counters, variables, score and turns", token_number("FLAG_ON"), K::Flag, None,
         "the flag is set"},
        {"Conditions: flags, counters, variables, score and turns", token_number("FLAG_OFF"), K::Flag, None,
         "the flag is clear"},
        {"Conditions: flags, counters, variables, score and turns", token_number("COUNTER_EQ"), K::Counter, K::Number,
         "the counter is this number (a started counter grows by 1 every turn)"},
        {"Conditions: flags, counters, variables, score and turns", token_number("COUNTER_GT"), K::Counter, K::Number,
         "the counter is more than the number"},
        {"Conditions: flags, counters, variables, score and turns", token_number("COUNTER_LT"), K::Counter, K::Number,
         "the counter is less than the number"},
        {"Conditions: flags, counters, variables, score and turns", token_number("VAR_EQ"), K::Variable, K::Number,
         "the variable is this number"},
        {"Conditions: flags, counters, variables, score and turns", token_number("VAR_GT"), K::Variable, K::Number,
         "the variable is more than the number"},
        {"Conditions: flags, counters, variables, score and turns", token_number("VAR_LT"), K::Variable, K::Number,
         "the variable is less than the number"},
        {"Conditions: flags, counters, variables, score and turns", token_number("VAR_LT_VAR"), K::Variable,
         K::Variable, "the first variable is less than the second"},
        {"Conditions: flags, counters, variables, score and turns", token_number("VAR_LT_RANDOM"), K::Variable,
         K::Number, "the variable is less than a number drawn from 0 to the number, anew at each test"},
        {"Conditions: flags, counters, variables, score and turns", token_number("SCORE_EQ"), K::Points, None,
         "the score (as the status line shows it) is this"},
        {"Conditions: flags, counters, variables, score and turns", token_number("SCORE_GT"), K::Points, None,
         "the score is more than this"},
        {"Conditions: flags, counters, variables, score and turns", token_number("SCORE_LT"), K::Points, None,
         "the score is less than this"},
        {"Conditions: flags, counters, variables, score and turns", token_number("TURNS_EQ"), K::Turns, None,
         "the turn count is this"},
        {"Conditions: flags, counters, variables, score and turns", token_number("TURNS_GT"), K::Turns, None,
         "the turn count is more than this"},
        {"Conditions: flags, counters, variables, score and turns", token_number("TURNS_LT"), K::Turns, None,
         "the turn count is less than this"},
        {"Conditions: flags, counters, variables, score and turns", token_number("CHANCE"), K::Percent, None,
         "true this percent of the time (never for 0, always for 100)"},

        {"Conditions: the player's answers and words", token_number("NUMBER_EQ"), K::Number, None,
         "the number last given to `ASK_NUMBER` is this"},
        {"Conditions: the player's answers and words", token_number("NUMBER_GT"), K::Number, None,
         "the number last given is more than this"},
        {"Conditions: the player's answers and words", token_number("NUMBER_LT"), K::Number, None,
         "the number last given is less than this"},
        {"Conditions: the player's answers and words", token_number("ANSWER_RIGHT"), None, None,
         "the last `ASK_QUESTION` was answered right"},
        {"Conditions: the player's answers and words", token_number("ANSWER_WRONG"), None, None,
         "the last `ASK_QUESTION` was answered wrong"},
        {"Conditions: the player's answers and words", token_number("ANSWER_YES"), None, None,
         "asks \"Please answer Yes or No: \" and is true for an answer beginning with Y (asked anew at each test)"},
        {"Conditions: the player's answers and words", token_number("ANSWER_NO"), None, None,
         "asks the same and is true for an answer beginning with N"},
        {"Conditions: the player's answers and words", token_number("VERB_IS_DIRECTION"), None, None,
         "the player's verb is a direction (NORTH ... EXIT) or SPECIAL"},
        {"Conditions: the player's answers and words", token_number("NOUN_IS_CREATURE"), None, None,
         "the player's noun word names a creature"},
        {"Conditions: the player's answers and words", token_number("OBJECT_IS_CREATURE"), None, None,
         "the player's object word names a creature"},
        {"Conditions: the player's answers and words", token_number("NOUN_IS"), K::Thing, None,
         "the command's noun is this thing"},
        {"Conditions: the player's answers and words", token_number("OBJECT_IS"), K::Thing, None,
         "the command's object (the noun after the preposition) is this thing"},
        {"Conditions: the player's answers and words", token_number("OBJECT_PRESENT"), None, None,
         "the command's object is here"},
        {"Conditions: the player's answers and words", token_number("ADDRESSEE_PRESENT"), None, None,
         "the player spoke to a creature (BOB, HELLO) and it is here"},
        {"Conditions: the player's answers and words", token_number("ADDRESSEE_IS"), K::Addressee, None,
         "the player spoke to this creature (or to ANYONE, 106, or EVERYONE, 107)"},

        {"NOT and OR", token_number("NOT"), None, None, "inverts the one condition that follows it"},
        {"NOT and OR", token_number("OR"), None, None,
         "`A OR B` holds when either holds; `A OR B C` means A, or B and C; `X A OR B` means X, and A or B"},

        // ---- actions ----
        {"Actions: moving the player", token_number("GO_TO_ROOM"), K::Room, None,
         "the player goes to the room; creatures that follow the player come along"},
        {"Actions: moving the player", token_number("GO_TO_RANDOM_ROOM"), K::RoomBound, K::RoomBound,
         "the player goes to a room drawn from this range of numbers, never the room the player is in"},
        {"Actions: moving the player", token_number("GO_TO_VAR_ROOM"), K::Variable, None,
         "the player goes to the room the variable holds"},
        {"Actions: moving the player", token_number("SEND_FOLLOWERS"), K::Room, None,
         "the creatures that follow the player and are in the player's room go to the room; the player stays"},

        {"Actions: moving things", token_number("GET_IT"), K::Thing, None, "the thing is carried"},
        {"Actions: moving things", token_number("WEAR_IT"), K::Thing, None, "the thing is worn"},
        {"Actions: moving things", token_number("DROP_IT"), K::Thing, None, "the thing is put in the player's room"},
        {"Actions: moving things", token_number("REMOVE_IT"), K::Thing, None, "the same as `DROP_IT`"},
        {"Actions: moving things", token_number("BRING_HERE"), K::Thing, None, "the thing is put in the player's room"},
        {"Actions: moving things", token_number("PUT_AT"), K::Thing, K::Location, "the thing is put at the location"},
        {"Actions: moving things", token_number("DESTROY"), K::Thing, None, "the thing goes nowhere"},
        {"Actions: moving things", token_number("SWAP_LOCATIONS"), K::Thing, K::Thing, "the two things change places"},
        {"Actions: moving things", token_number("PUT_WITH"), K::Thing, K::Thing,
         "the first thing is put where the second is"},
        {"Actions: moving things", token_number("PUT_AT_VAR_LOCATION"), K::Thing, K::Variable,
         "the thing is put at the location the variable holds"},
        {"Actions: moving things", token_number("GET_VAR_OBJECT"), K::Variable, None,
         "the thing whose number the variable holds is carried"},
        {"Actions: moving things", token_number("GET_NOUN"), None, None, "the command's noun is carried"},
        {"Actions: moving things", token_number("WEAR_NOUN"), None, None, "the command's noun is worn"},
        {"Actions: moving things", token_number("DROP_NOUN"), None, None,
         "the command's noun is put in the player's room"},
        {"Actions: moving things", token_number("REMOVE_NOUN"), None, None, "the same as `DROP_NOUN`"},
        {"Actions: moving things", token_number("BRING_NOUN_HERE"), None, None,
         "the command's noun is put in the player's room"},
        {"Actions: moving things", token_number("PUT_NOUN_AT"), K::Location, None,
         "the command's noun is put at the location"},
        {"Actions: moving things", token_number("DESTROY_NOUN"), None, None, "the command's noun goes nowhere"},
        {"Actions: moving things", token_number("PUT_NOUN_WITH"), K::Thing, None,
         "the command's noun is put where the thing is"},
        {"Actions: moving things", token_number("DROP_EVERYTHING"), None, None,
         "everything the player carries in the hands is put in the room (containers keep their contents)"},
        {"Actions: moving things", token_number("REMOVE_EVERYTHING"), None, None,
         "everything the player wears is put in the room"},
        {"Actions: moving things", token_number("MOVE_CARRIED"), K::Location, None,
         "everything carried in the hands whose `points` are 0 or more goes to the location"},
        {"Actions: moving things", token_number("MOVE_CARRIED_TREASURES"), K::Location, K::Points,
         "everything carried in the hands with more `points` than the number goes to the location"},

        {"Actions: creatures and nouns' states", token_number("START_FOLLOWING"), K::Creature, None,
         "the creature starts following the player"},
        {"Actions: creatures and nouns' states", token_number("STOP_FOLLOWING"), K::Creature, None,
         "the creature stops following the player"},
        {"Actions: creatures and nouns' states", token_number("OPEN_IT"), K::Noun, None,
         "the noun is open (whatever `closable` says)"},
        {"Actions: creatures and nouns' states", token_number("CLOSE_IT"), K::Noun, None, "the noun is closed"},
        {"Actions: creatures and nouns' states", token_number("LOCK_IT"), K::Noun, None,
         "the noun is locked (whatever `lockable` says)"},
        {"Actions: creatures and nouns' states", token_number("UNLOCK_IT"), K::Noun, None, "the noun is unlocked"},
        {"Actions: creatures and nouns' states", token_number("OPEN_NOUN"), None, None, "the command's noun is open"},
        {"Actions: creatures and nouns' states", token_number("CLOSE_NOUN"), None, None,
         "the command's noun is closed"},
        {"Actions: creatures and nouns' states", token_number("LOCK_NOUN"), None, None, "the command's noun is locked"},
        {"Actions: creatures and nouns' states", token_number("UNLOCK_NOUN"), None, None,
         "the command's noun is unlocked"},

        {"Actions: texts and the screen", token_number("PRINT_MESSAGE"), K::Message, None, "prints the message"},
        {"Actions: texts and the screen", token_number("RANDOM_MESSAGE"), K::Message, K::Message,
         "prints one of the messages from the first number to the second, drawn at random"},
        {"Actions: texts and the screen", token_number("PRINT_VAR_MESSAGE"), K::Variable, None,
         "prints the message whose number the variable holds"},
        {"Actions: texts and the screen", token_number("DESCRIBE"), K::Describable, None,
         "prints the room's, noun's or creature's `description`"},
        {"Actions: texts and the screen", token_number("LIST_CONTENTS"), K::Location, None,
         "lists the nouns at the location, as a room's listing does"},
        {"Actions: texts and the screen", token_number("REDESCRIBE_ROOM"), None, None,
         "the player's room counts as not seen, so it is shown in full next"},
        {"Actions: texts and the screen", token_number("SHOW_SCORE"), None, None,
         "shows the score report: rooms seen, turns, score"},
        {"Actions: texts and the screen", token_number("SHOW_INVENTORY"), None, None,
         "shows the inventory, as INVENTORY does"},
        {"Actions: texts and the screen", token_number("TIME_PASSES"), None, None,
         "prints \"Time passes...\", as WAIT does"},
        {"Actions: texts and the screen", token_number("BLANK_LINE"), None, None, "prints an empty line"},
        {"Actions: texts and the screen", token_number("CLEAR_SCREEN"), None, None,
         "clears the screen below the status line"},
        {"Actions: texts and the screen", token_number("PAUSE"), None, None, "waits for RETURN"},
        {"Actions: texts and the screen", token_number("DELAY_SECONDS"), K::Seconds, None, "waits this many seconds"},
        {"Actions: texts and the screen", token_number("TONE"), K::Hertz, K::Milliseconds,
         "sounds a tone of this pitch and length"},

        {"Actions: score, flags, counters and variables", token_number("ADD_POINTS"), K::Points, None,
         "adds the points to the score"},
        {"Actions: score, flags, counters and variables", token_number("SUB_POINTS"), K::Points, None,
         "takes the points off the score"},
        {"Actions: score, flags, counters and variables", token_number("FLAG_SET"), K::Flag, None,
         "sets the flag (flag 0 also turns the trace of commands on)"},
        {"Actions: score, flags, counters and variables", token_number("FLAG_CLEAR"), K::Flag, None, "clears the flag"},
        {"Actions: score, flags, counters and variables", token_number("FLAG_TOGGLE"), K::Flag, None,
         "sets the flag when clear, clears it when set"},
        {"Actions: score, flags, counters and variables", token_number("COUNTER_START"), K::Counter, None,
         "starts the counter at 1; it grows by 1 every turn"},
        {"Actions: score, flags, counters and variables", token_number("COUNTER_STOP"), K::Counter, None,
         "stops the counter (0)"},
        {"Actions: score, flags, counters and variables", token_number("VAR_SET"), K::Variable, K::Number,
         "the variable := the number"},
        {"Actions: score, flags, counters and variables", token_number("VAR_ADD"), K::Variable, K::Number,
         "adds the number to the variable"},
        {"Actions: score, flags, counters and variables", token_number("VAR_SUB"), K::Variable, K::Number,
         "takes the number off the variable"},
        {"Actions: score, flags, counters and variables", token_number("VAR_ADD_VAR"), K::Variable, K::Variable,
         "adds the second variable to the first"},
        {"Actions: score, flags, counters and variables", token_number("VAR_SUB_VAR"), K::Variable, K::Variable,
         "takes the second variable off the first"},
        {"Actions: score, flags, counters and variables", token_number("VAR_RANDOM"), K::Variable, K::Number,
         "the variable := a number drawn from 0 to the number"},
        {"Actions: score, flags, counters and variables", token_number("VAR_GETS_ROOM"), K::Variable, None,
         "the variable := the number of the player's room"},
        {"Actions: score, flags, counters and variables", token_number("VAR_GETS_NOUN"), K::Variable, None,
         "the variable := the number of the command's noun (0 for none)"},
        {"Actions: score, flags, counters and variables", token_number("VAR_GETS_OBJECT"), K::Variable, None,
         "the variable := the number of the command's object"},
        {"Actions: score, flags, counters and variables", token_number("VAR_FROM_NOUN_WORD"), K::Variable, None,
         "the variable := the player's noun word read as a number (0 when it is none)"},
        {"Actions: score, flags, counters and variables", token_number("VAR_FROM_OBJECT_WORD"), K::Variable, None,
         "the variable := the player's object word read as a number"},

        {"Actions: questions and the map", token_number("ASK_NUMBER"), K::Number, K::Number,
         "asks \"What number (from A to B) ? \" until the player gives one in the range (any, when the two are "
         "equal); `NUMBER_EQ` and its kin test it"},
        {"Actions: questions and the map", token_number("ASK_QUESTION"), K::Question, None,
         "asks the question; `ANSWER_RIGHT` holds when the player's line holds its answer as a word (an answer of "
         "several words is typed without its blanks)"},
        {"Actions: questions and the map", token_number("SET_PASSAGE"), K::Direction, K::RoomOrNone,
         "makes the exit of the player's room in this direction lead to the room, and the opposite exit of that "
         "room lead back; with 0, removes the exit and its way back"},

        {"Actions: the end of the command, the turn or the game", token_number("DONE"), None, None,
         "ends this command; the next command of the list is tried"},
        {"Actions: the end of the command, the turn or the game", token_number("STOP_COMMANDS"), None, None,
         "ends this command and the rest of this list; the game's own verb still runs"},
        {"Actions: the end of the command, the turn or the game", token_number("END_TURN"), None, None,
         "as `STOP_COMMANDS`, and the game's own verb does not run this turn"},
        {"Actions: the end of the command, the turn or the game", token_number("REDIRECT"), None, None,
         "goes on with the list and the words of its `redirect` target: the player's command as if typed otherwise"},
        {"Actions: the end of the command, the turn or the game", token_number("KILL_PLAYER"), None, None,
         "the player dies (at the end of this turn: resurrection or the end of the game); ends the turn"},
        {"Actions: the end of the command, the turn or the game", token_number("WIN_GAME"), None, None,
         "the game is won at the end of this turn"},
        {"Actions: the end of the command, the turn or the game", token_number("END_GAME"), None, None,
         "the game ends at the end of this turn, without a death or a victory"},
    };
    // Hands out the one static vector by reference, without a copy. token_reference keeps pointers
    // into it, so it has to stay unchanged once built: growing it could move the entries and leave
    // those pointers dangling.
    return entries;
}

}  // namespace

// Gives the entries in the order of the reference, not by number, so an index into this list is
// not a token number; token_reference finds an entry by its number.
const std::vector<TokenReference>& token_references() { return table(); }

// Finds an entry by number through an index built at the first call, so later calls do not search
// the table. The result is nullptr for a number outside 0 to LastToken and also for a number
// within it that has no entry, so callers have to test it. The pointer refers to the shared table
// and must not be deleted.
const TokenReference* token_reference(int number) {
    // The lambda is called on the spot and its result kept in a static, so the index is built
    // once. It calls table(), which builds the entries first if nobody has asked for them yet.
    static const std::vector<const TokenReference*> by_number = [] {
        // One slot more than LastToken, so that LastToken itself is a valid index. Slots start as
        // nullptr, and those that no entry fills stay so, which is how a token without a
        // description is told apart.
        std::vector<const TokenReference*> list(LastToken + 1, nullptr);
        // The loop variable has to be a reference: its address is stored, and the address of a
        // copy would be useless after the loop step ends.
        for (const TokenReference& entry : table()) {
            // A number outside the range is left out of the index, since its slot would lie beyond
            // the vector. Should two entries carry the same number, the later one in the table
            // takes the slot.
            if (entry.number >= 0 && entry.number <= LastToken) list[static_cast<std::size_t>(entry.number)] = &entry;
        }
        return list;
    }();
    // Tested while the number is still signed: -1 cast to std::size_t would become a huge index.
    // Both limits are inclusive, matching the size of the index.
    if (number < 0 || number > LastToken) return nullptr;
    return by_number[static_cast<std::size_t>(number)];
}

// Gives the wording of the operands column. The results are string literals, so the views stay
// valid for good. The switch has no default, which lets a compiler that checks switches over
// enumerations warn when a new kind lacks its case.
std::string_view operand_kind_name(ReferenceKind kind) {
    switch (kind) {
        // Empty means there is nothing to name. token_tables_markdown asks for a name only for
        // operands the token does take, and prints "?" when it gets this.
        case K::None: return "";
        case K::Room: return "room";
        // A number to compare with or the end of a range, as in AT_ROOM_GT and GO_TO_RANDOM_ROOM,
        // where Room names the one room that is meant.
        case K::RoomBound: return "room number";
        // Used for the second operand of SET_PASSAGE, where 0 stands for removing the exit and its
        // way back.
        case K::RoomOrNone: return "room or 0";
        // For tokens that take either sort of thing, such as IS_PRESENT; Noun and Creature are for
        // those that take one sort, such as IS_OPEN and IS_FOLLOWER.
        case K::Thing: return "noun or creature";
        case K::Noun: return "noun";
        case K::Creature: return "creature";
        // Wider than a room: the entry for HAS_CONTENTS counts a room, a noun or a creature as a
        // location, and a thing in a container is at that container.
        case K::Location: return "location";
        // The two numbers are those that the entry for ADDRESSEE_IS gives for ANYONE and EVERYONE.
        // They are written out as text in both places, so a change has to be made in both.
        case K::Addressee: return "creature, 106 or 107";
        case K::Describable: return "room, noun or creature";
        // Counted from 1, unlike the 0-based ExitKeys: 1 is north and 12 is exit. The map writer
        // subtracts 1 from the operand of SET_PASSAGE for this reason.
        case K::Direction: return "direction 1..12";
        // The ranges in this and the next names are plain text, not taken from constants, so they
        // have to be kept in step by hand with the limits they describe.
        case K::Flag: return "flag 0..255";
        case K::Counter: return "counter 0..25";
        // Counters and variables have the same range but are separate kinds, because their tokens
        // act on different things: a started counter grows by itself every turn, while the entries
        // for variables speak of no such growth.
        case K::Variable: return "variable 0..25";
        case K::Message: return "message";
        case K::Question: return "question";
        // A bare value with no range named, used where a counter, a variable or the player's
        // answer is compared or set, and for both bounds of ASK_NUMBER.
        case K::Number: return "number";
        // Serves both the points of a noun, as in NOUN_POINTS_EQ, and the score, as in SCORE_EQ
        // and ADD_POINTS.
        case K::Points: return "points";
        case K::Weight: return "weight";
        case K::Turns: return "turns";
        // The name gives no range; the entry for CHANCE tells that 0 is never true and 100 always.
        case K::Percent: return "percent";
        case K::Seconds: return "seconds";
        // Hertz and milliseconds are the two operands of TONE, in that order: pitch first, then
        // length. DELAY_SECONDS counts in whole seconds instead, so the two time units are kept as
        // separate kinds.
        case K::Hertz: return "hertz";
        case K::Milliseconds: return "milliseconds";
    }
    // Reached when the value is none of the enumerators, as a cast could make it; the function
    // then still returns a value, the same empty name as for no operand.
    return "";
}

// Walks the table once and writes a heading and a Markdown table for each run of entries with the
// same group, one row for each token. For SET_PASSAGE, with two operands, the operands cell reads
// "direction 1..12, room or 0". The text begins with a line break and its last row ends with one;
// with_token_tables counts on this for its blank lines.
std::string token_tables_markdown() {
    std::string out;
    // Starts empty, which differs from the first entry's group, so the first entry opens a heading
    // like any later change of group.
    std::string_view group;
    for (const TokenReference& entry : table()) {
        const TokenInfo* token = token_info(entry.number);
        // An entry that token_info does not know is left out. The test comes before the one for
        // the group, so a group with no known token writes no heading over an empty table, and the
        // pointer is not used while null.
        if (token == nullptr) continue;
        // Compares with the group of the last row written, not with all groups so far: entries of
        // one group parted by another would get the same heading twice.
        if (entry.group != group) {
            group = entry.group;
            // The leading line break leaves a blank line after the rows before, which ends their
            // table. The blank line after the heading and the row of dashes are what makes
            // Markdown read the following rows as a table of four columns.
            out += "\n### " + std::string(group) + "\n\n| token | no. | operands | what it does |\n|---|---|---|---|\n";
        }
        // A token without operands shows "none"; the loop then does not run. Otherwise the cell
        // starts empty and the loop fills it.
        std::string operands = token->operands == 0 ? "none" : "";
        // The count comes from token_info, not from the kinds in the entry. A token with one
        // operand therefore shows its first kind alone, whatever stands second.
        for (int k = 0; k < token->operands; ++k) {
            // An entry holds two kinds, so this suits tokens of up to two operands; a third would
            // be shown with the second kind again.
            std::string_view kind = operand_kind_name(k == 0 ? entry.first : entry.second);
            // The separator goes before each kind but the first, so no comma trails: IS_LOCATED_AT
            // gives "noun or creature, location". The "?" keeps an operand without a kind visible
            // in the reference instead of leaving a gap.
            operands += (k == 0 ? "" : ", ") + std::string(kind.empty() ? "?" : kind);
        }
        // The name is set in backticks so that its underscores are not read as emphasis. The
        // description goes in unescaped, which is why the entries must keep bars and line breaks
        // out.
        out += "| `" + std::string(token->name) + "` | " + std::to_string(token->number) + " | " + operands + " | " +
               std::string(entry.description) + " |\n";
    }
    return out;
}

// Puts freshly made tables between the two markers of a reference text and keeps everything
// outside them, the markers too. Whatever stood between them is dropped, so the result can be
// passed in again to renew the tables. It returns nullopt when the begin marker is absent or no
// end marker follows it; the argument itself is not changed.
std::optional<std::string> with_token_tables(std::string_view reference) {
    std::size_t begin = reference.find(TokenTablesBegin);
    // Tested before the marker's length is added: npos plus a length wraps round to a small
    // number, and a missing marker would pass for a position near the start of the text.
    if (begin == std::string_view::npos) return std::nullopt;
    // Moves past the begin marker, so that the part copied in front includes it and the search for
    // the end marker starts behind it.
    begin += TokenTablesBegin.size();
    // Looks only behind the begin marker: an end marker that stands earlier in the text is
    // ignored, and the first one after it closes the section.
    std::size_t end = reference.find(TokenTablesEnd, begin);
    if (end == std::string_view::npos) return std::nullopt;
    // The position of the end marker is not moved past it, so the tail begins with the marker and
    // keeps it. As the tables begin and end with a line break of their own, the two added here
    // leave a blank line after the begin marker and another before the end marker.
    return std::string(reference.substr(0, begin)) + "\n" + token_tables_markdown() + "\n" +
           std::string(reference.substr(end));
}

}  // namespace talvo
