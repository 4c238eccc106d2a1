// The interpreter's token numbers against the token table that the
// compiler and the dumper use: every name gives the same number, and every
// token 0..170 is a condition, NOT, OR or an action.
#include <gtest/gtest.h>

#include "metacmd/script.h"
#include "world/tables.h"

namespace talvo::test {
namespace {

// The names stand in number order, five to a row, so a row's first number is five times its place
// counted from 0: NOT opens row 18 and is 90, and END_TURN closes the list as 170. The numbers
// themselves are not written here, so a misplaced name breaks this reading aid but no test. Each
// line but the last must end in its backslash, and a // comment before one would swallow the rest
// of the list.
#define TALVO_TOKENS(X) \
    X(AT_ROOM) X(AT_ROOM_GT) X(AT_ROOM_LT) X(FIRST_VISIT) X(FIRST_TURN) \
    X(CARRYING_SOMETHING) X(CARRYING_NOTHING) X(WEARING_SOMETHING) X(CARRYING_TREASURE) X(WEARING_NOTHING) \
    X(LOAD_WEIGHT_EQ) X(LOAD_WEIGHT_GT) X(LOAD_WEIGHT_LT) X(IS_PRESENT) X(IS_WORN) \
    X(IS_CARRIED) X(IS_NOWHERE) X(IS_SOMEWHERE) X(IS_IN_ROOM) X(IS_LOCATED_AT) \
    X(IS_WITH) X(IS_ON) X(IS_OFF) X(IS_FOLLOWER) X(IS_OPEN) \
    X(IS_CLOSED) X(IS_LOCKED) X(IS_UNLOCKED) X(IS_EDIBLE) X(IS_DRINKABLE) \
    X(IS_POISONOUS) X(IS_MOVABLE) X(NOUN_PRESENT) X(NOUN_WORN) X(NOUN_CARRIED) \
    X(NOUN_NOWHERE) X(NOUN_SOMEWHERE) X(NOUN_IN_ROOM) X(NOUN_LOCATED_AT) X(NOUN_ON) \
    X(NOUN_OFF) X(NOUN_OPEN) X(NOUN_CLOSED) X(NOUN_LOCKED) X(NOUN_UNLOCKED) \
    X(NOUN_EDIBLE) X(NOUN_DRINKABLE) X(NOUN_POISONOUS) X(NOUN_MOVABLE) X(NOUN_POINTS_EQ) \
    X(NOUN_POINTS_GT) X(NOUN_POINTS_LT) X(NOUN_WEIGHT_EQ) X(NOUN_WEIGHT_GT) X(NOUN_WEIGHT_LT) \
    X(CAN_SEE) X(ROOM_NEEDS_LIGHT) X(FLAG_ON) X(FLAG_OFF) X(SCORE_EQ) \
    X(SCORE_GT) X(SCORE_LT) X(NUMBER_EQ) X(NUMBER_GT) X(NUMBER_LT) \
    X(ANSWER_RIGHT) X(ANSWER_WRONG) X(TURNS_EQ) X(TURNS_GT) X(TURNS_LT) \
    X(COUNTER_EQ) X(COUNTER_GT) X(COUNTER_LT) X(VAR_EQ) X(VAR_GT) \
    X(VAR_LT) X(VAR_LT_VAR) X(VAR_LT_RANDOM) X(ADDRESSEE_PRESENT) X(ADDRESSEE_IS) \
    X(NOUN_IS) X(OBJECT_IS) X(HAS_CONTENTS) X(CHANCE) X(ANSWER_YES) \
    X(ANSWER_NO) X(VERB_IS_DIRECTION) X(NOUN_IS_CREATURE) X(OBJECT_IS_CREATURE) X(OBJECT_PRESENT) \
    X(NOT) X(OR) X(GO_TO_ROOM) X(GO_TO_RANDOM_ROOM) X(VAR_GETS_ROOM) \
    X(VAR_GETS_NOUN) X(VAR_GETS_OBJECT) X(GO_TO_VAR_ROOM) X(PUT_AT_VAR_LOCATION) X(GET_VAR_OBJECT) \
    X(PRINT_VAR_MESSAGE) X(GET_IT) X(WEAR_IT) X(DROP_IT) X(REMOVE_IT) \
    X(GET_NOUN) X(WEAR_NOUN) X(DROP_NOUN) X(REMOVE_NOUN) X(DROP_EVERYTHING) \
    X(REMOVE_EVERYTHING) X(KILL_PLAYER) X(BRING_HERE) X(PUT_AT) X(BRING_NOUN_HERE) \
    X(PUT_NOUN_AT) X(MOVE_CARRIED) X(MOVE_CARRIED_TREASURES) X(DESTROY) X(DESTROY_NOUN) \
    X(SWAP_LOCATIONS) X(PUT_WITH) X(PUT_NOUN_WITH) X(START_FOLLOWING) X(STOP_FOLLOWING) \
    X(SEND_FOLLOWERS) X(REDIRECT) X(RANDOM_MESSAGE) X(LIST_CONTENTS) X(OPEN_IT) \
    X(CLOSE_IT) X(LOCK_IT) X(UNLOCK_IT) X(OPEN_NOUN) X(CLOSE_NOUN) \
    X(LOCK_NOUN) X(UNLOCK_NOUN) X(SHOW_SCORE) X(ADD_POINTS) X(SUB_POINTS) \
    X(SHOW_INVENTORY) X(PAUSE) X(TIME_PASSES) X(DELAY_SECONDS) X(CLEAR_SCREEN) \
    X(DESCRIBE) X(REDESCRIBE_ROOM) X(PRINT_MESSAGE) X(BLANK_LINE) X(TONE) \
    X(ASK_NUMBER) X(ASK_QUESTION) X(SET_PASSAGE) X(FLAG_SET) X(FLAG_CLEAR) \
    X(FLAG_TOGGLE) X(COUNTER_START) X(COUNTER_STOP) X(VAR_SET) X(VAR_ADD) \
    X(VAR_SUB) X(VAR_ADD_VAR) X(VAR_SUB_VAR) X(VAR_RANDOM) X(VAR_FROM_NOUN_WORD) \
    X(VAR_FROM_OBJECT_WORD) X(WIN_GAME) X(END_GAME) X(DONE) X(STOP_COMMANDS) \
    X(END_TURN)

// For each name, X makes both a string to look up in the table and the constant of the same
// spelling in script, so the two sides cannot be paired wrongly. A name missing from the list
// above is not noticed here.
TEST(TokenTable, TheInterpreterNumbersAreTheTableNumbers) {
#define X(name)                                                            \
    {                                                                      \
        const TokenInfo* info = token_by_name(#name);                      \
        ASSERT_NE(info, nullptr) << #name;                                 \
        EXPECT_EQ(info->number, script::name) << #name;                    \
    }
    // Every entry expands to a block of its own, which lets each declare its own info. The ASSERT
    // in the block leaves the whole test, so the first unknown name hides the results of those
    // after it.
    TALVO_TOKENS(X)
#undef X
}

// This goes by number where the test above goes by name, so it also finds a gap in the table that
// no listed name would show.
TEST(TokenTable, EveryNumberUpTo170HasItsGroup) {
    for (int t = 0; t <= 170; ++t) {
        const TokenInfo* info = token_info(t);
        ASSERT_NE(info, nullptr) << t;
        const bool joins = t == script::NOT || t == script::OR;
        // The three results add up as 0 or 1 each. A sum of 0 would be a token in no group, and 2
        // one in two groups; 90, NOT, must give 0 + 0 + 1.
        EXPECT_EQ(script::is_condition(t) + script::is_action(t) + joins, 1) << info->name;
    }
    // The first number past END_TURN must give null, not an entry read from beyond the table.
    EXPECT_EQ(token_info(171), nullptr);
}

}  // namespace
}  // namespace talvo::test
