// Inside the meta-command interpreter: the token numbers, the state of one
// call of execute_meta_commands, and the condition and action evaluators.
// Only the files of src/metacmd include this header.
#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"
#include "world/bounded_string.h"
#include "world/tables.h"
#include "world/tokens.h"

namespace talvo::metacmd {

// Token numbers of the meta-commands, made from the token list
// (world/tokens.h). 0..89 are conditions, 90 and 91 (NOT, OR) join them,
// 92..170 are actions; everything else is an illegal token.
enum Token : int {
#define TALVO_METACMD_TOKEN(name, number, group, first, second) name = number,
    TALVO_TOKENS(TALVO_METACMD_TOKEN)
#undef TALVO_METACMD_TOKEN
    LastCondition = TokenNot - 1,
    FirstAction = FirstActionToken,
    LastAction = LastToken,
};

static_assert(TokenTable[LastCondition].group == TokenGroup::Condition && TokenTable[TokenNot].group == TokenGroup::Join);
static_assert(TokenTable[FirstAction].group == TokenGroup::Action && TokenTable[FirstAction - 1].group == TokenGroup::Join);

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
    // END_TURN or KILL_PLAYER: the command goes no further this turn.
    bool ends_turn = false;
    // Whom the ADDRESSEE_ conditions see.
    int16_t addressee = 0;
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

}  // namespace talvo::metacmd
