// Inside the meta-command interpreter: the token numbers, the state of one
// call of execute_meta_commands, and the condition and action evaluators.
// Only the files of src/metacmd include this header.
#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo::script {

// Token numbers of the author's commands. 0..89 are conditions, 90 and 91
// join them, 92..170 are actions; everything else is an illegal token.
enum Token : int {
    // Conditions: the player and the room.
    AT_ROOM = 0, AT_ROOM_GT, AT_ROOM_LT, FIRST_VISIT, FIRST_TURN, CARRYING_SOMETHING, CARRYING_NOTHING,
    WEARING_SOMETHING, CARRYING_TREASURE, WEARING_NOTHING, LOAD_WEIGHT_EQ, LOAD_WEIGHT_GT, LOAD_WEIGHT_LT,
    // An object given by number.
    IS_PRESENT = 13, IS_WORN, IS_CARRIED, IS_NOWHERE, IS_SOMEWHERE, IS_IN_ROOM, IS_LOCATED_AT, IS_WITH, IS_ON,
    IS_OFF, IS_FOLLOWER, IS_OPEN, IS_CLOSED, IS_LOCKED, IS_UNLOCKED, IS_EDIBLE, IS_DRINKABLE, IS_POISONOUS,
    IS_MOVABLE,
    // The command's noun.
    NOUN_PRESENT = 32, NOUN_WORN, NOUN_CARRIED, NOUN_NOWHERE, NOUN_SOMEWHERE, NOUN_IN_ROOM, NOUN_LOCATED_AT,
    NOUN_ON, NOUN_OFF, NOUN_OPEN, NOUN_CLOSED, NOUN_LOCKED, NOUN_UNLOCKED, NOUN_EDIBLE, NOUN_DRINKABLE,
    NOUN_POISONOUS, NOUN_MOVABLE, NOUN_POINTS_EQ, NOUN_POINTS_GT, NOUN_POINTS_LT, NOUN_WEIGHT_EQ, NOUN_WEIGHT_GT,
    NOUN_WEIGHT_LT,
    // Light, flags, score, numbers, turns, counters, variables.
    CAN_SEE = 55, ROOM_NEEDS_LIGHT, FLAG_ON, FLAG_OFF, SCORE_EQ, SCORE_GT, SCORE_LT, NUMBER_EQ, NUMBER_GT,
    NUMBER_LT, ANSWER_RIGHT, ANSWER_WRONG, TURNS_EQ, TURNS_GT, TURNS_LT, COUNTER_EQ, COUNTER_GT, COUNTER_LT,
    VAR_EQ, VAR_GT, VAR_LT, VAR_LT_VAR, VAR_LT_RANDOM,
    // The player's words, the addressee, chance.
    ADDRESSEE_PRESENT = 78, ADDRESSEE_IS, NOUN_IS, OBJECT_IS, HAS_CONTENTS, CHANCE, ANSWER_YES, ANSWER_NO,
    VERB_IS_DIRECTION, NOUN_IS_CREATURE, OBJECT_IS_CREATURE, OBJECT_PRESENT,
    LastCondition = OBJECT_PRESENT,

    NOT = 90, OR = 91,

    // Actions.
    GO_TO_ROOM = 92, GO_TO_RANDOM_ROOM, VAR_GETS_ROOM, VAR_GETS_NOUN, VAR_GETS_OBJECT, GO_TO_VAR_ROOM,
    PUT_AT_VAR_LOCATION, GET_VAR_OBJECT, PRINT_VAR_MESSAGE, GET_IT, WEAR_IT, DROP_IT, REMOVE_IT, GET_NOUN,
    WEAR_NOUN, DROP_NOUN, REMOVE_NOUN, DROP_EVERYTHING, REMOVE_EVERYTHING, KILL_PLAYER, BRING_HERE, PUT_AT,
    BRING_NOUN_HERE, PUT_NOUN_AT, MOVE_CARRIED, MOVE_CARRIED_TREASURES, DESTROY, DESTROY_NOUN, SWAP_LOCATIONS,
    PUT_WITH, PUT_NOUN_WITH, START_FOLLOWING, STOP_FOLLOWING, SEND_FOLLOWERS, REDIRECT, RANDOM_MESSAGE,
    LIST_CONTENTS, OPEN_IT, CLOSE_IT, LOCK_IT, UNLOCK_IT, OPEN_NOUN, CLOSE_NOUN, LOCK_NOUN, UNLOCK_NOUN,
    SHOW_SCORE, ADD_POINTS, SUB_POINTS, SHOW_INVENTORY, PAUSE, TIME_PASSES, DELAY_SECONDS, CLEAR_SCREEN,
    DESCRIBE, REDESCRIBE_ROOM, PRINT_MESSAGE, BLANK_LINE, TONE, ASK_NUMBER, ASK_QUESTION, SET_PASSAGE,
    FLAG_SET, FLAG_CLEAR, FLAG_TOGGLE, COUNTER_START, COUNTER_STOP, VAR_SET, VAR_ADD, VAR_SUB, VAR_ADD_VAR,
    VAR_SUB_VAR, VAR_RANDOM, VAR_FROM_NOUN_WORD, VAR_FROM_OBJECT_WORD, WIN_GAME, END_GAME, DONE,
    STOP_COMMANDS, END_TURN,
    FirstAction = GO_TO_ROOM, LastAction = END_TURN,
};

[[nodiscard]] constexpr bool is_condition(int token) { return token >= 0 && token <= LastCondition; }
[[nodiscard]] constexpr bool is_action(int token) { return token >= FirstAction && token <= LastAction; }

// A bound on REDIRECT hops within one call: a target that leads back to a
// list whose command redirects again would otherwise never end.
inline constexpr int MaxRedirects = 100;

// One call of execute_meta_commands: the three words (REDIRECT rewrites the
// caller's variables), the trace switch, the scan position and the orders
// that actions give to the scan.
struct Call {
    WordStr& verb;
    WordStr& noun;
    WordStr& object;
    bool trace = false;
    int index = 0;        // the list being scanned
    int command = 0;      // the command being run (i)
    int last = 0;         // the last command of the list
    bool stop_scan = false;
    int redirects = 0;
    // The three words as numbers of the world's word index, for the
    // decoded commands; words_known is false once the words may have
    // changed (a REDIRECT, or an action that may rewrite them).
    std::array<int, 3> word_numbers{};
    bool words_known = false;
};

// The condition tokens: the truth of token with its operands.
[[nodiscard]] bool evaluate_condition(Game& g, const Call& call, int token, int16_t p1, int16_t p2);

// The action tokens. Returns false when the action ends the command; the
// actions that steer the scan (STOP_COMMANDS, END_TURN, KILL_PLAYER,
// REDIRECT) also set the call's fields.
[[nodiscard]] bool perform_action(Game& g, Call& call, int token, int16_t p1, int16_t p2);

// Questions to the player.
void ask_number(Game& g, int16_t low, int16_t high);
void ask_question(Game& g, int16_t question);

// Points the call at another list (the command's list or a REDIRECT
// target's), keeping the scan inside the loaded commands. Returns false
// when the list is empty.
bool start_list(Game& g, Call& call, int index);

// REDIRECT: the record after the current command names the new list and
// words; the call's words are overwritten and the scan moves to that list.
void redirect(Game& g, Call& call);

// Safe reads of the author's tables: an index outside the table reads as 0
// or false, and a write to it does nothing.
[[nodiscard]] bool flag_at(const Game& g, int index);
[[nodiscard]] int16_t counter_at(const Game& g, int index);
[[nodiscard]] int16_t variable_at(const Game& g, int index);
[[nodiscard]] int16_t* variable_slot(Game& g, int index);

// The effective location of a noun or creature; 0 for any other number.
[[nodiscard]] int16_t where_is(const Game& g, int thing);
// is_present for a noun or creature; false for any other number.
[[nodiscard]] bool present(const Game& g, int thing);

}  // namespace talvo::script
