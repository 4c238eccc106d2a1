// Inside the meta-command interpreter: the token numbers, the state of one
// call of execute_meta_commands, and the condition and action evaluators.
// Only the files of src/metacmd include this header.
#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"
#include "world/bounded_string.h"
#include "world/int16.h"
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
    // decoded commands: the numbers last looked up, checked against the
    // words before they are used again.
    std::array<int, 3> word_numbers{NoWord, NoWord, NoWord};
    // A tool watches which commands fire (World::fired_commands is sized).
    bool watched = false;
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
[[nodiscard]] inline bool flag_at(const Game& g, int index) {
    return index >= 0 && index < FlagCount && g.world.flags[static_cast<std::size_t>(index)];
}
[[nodiscard]] inline int16_t counter_at(const Game& g, int index) {
    return index >= 0 && index < CounterCount ? g.world.counters[static_cast<std::size_t>(index)] : 0;
}
[[nodiscard]] inline int16_t variable_at(const Game& g, int index) {
    return index >= 0 && index < VariableCount ? g.world.variables[static_cast<std::size_t>(index)] : 0;
}
[[nodiscard]] inline int16_t* variable_slot(Game& g, int index) {
    return index >= 0 && index < VariableCount ? &g.world.variables[static_cast<std::size_t>(index)] : nullptr;
}

// The comparison triples: base token = value, base + 1 = value > operand,
// base + 2 = value < operand.
[[nodiscard]] constexpr bool compare(int kind, int16_t value, int16_t operand) {
    return kind == 0 ? value == operand : kind == 1 ? value > operand : value < operand;
}

// The conditions that read a number of the world or the parse and have no
// side effect, done in line by the interpreter's loop: 1 or 0 for the truth
// of such a token, -1 for any other (evaluate_condition does those). A
// thing inside a noun is left to evaluate_condition, which climbs the
// containers.
// (Both compilers of the project read the attribute.)
#define TALVO_HOT_INLINE [[gnu::always_inline]] inline
[[nodiscard]] TALVO_HOT_INLINE int quick_condition(const Game& g, int token, int16_t p1, int16_t p2) {
    const World& w = g.world;
    auto located = [&w](int thing, auto test) -> int {
        int16_t at = Nowhere;
        if (w.is_noun(thing)) {
            at = w.nouns[static_cast<std::size_t>(thing - FirstNoun)].location;
        } else if (w.is_creature(thing)) {
            at = w.creatures[static_cast<std::size_t>(thing - FirstCreature)].location;
        }
        return w.is_noun(at) ? -1 : test(at);
    };
    switch (token) {
        case AT_ROOM: case AT_ROOM_GT: case AT_ROOM_LT: return compare(token - AT_ROOM, w.current_room, p1);
        case CARRYING_SOMETHING: return w.carried_count > 0;
        case CARRYING_NOTHING: return w.carried_count < 1;
        case WEARING_SOMETHING: return w.worn_count > 0;
        case WEARING_NOTHING: return w.worn_count < 1;
        case IS_WORN: return located(p1, [](int at) { return at == Worn; });
        case IS_CARRIED: return located(p1, [](int at) { return at == Carried; });
        case IS_NOWHERE: return located(p1, [](int at) { return at == Nowhere; });
        case IS_SOMEWHERE: return located(p1, [](int at) { return at != Nowhere; });
        case IS_IN_ROOM: return located(p1, [&w](int at) { return at == w.current_room; });
        case FLAG_ON: return flag_at(g, p1);
        case FLAG_OFF: return !flag_at(g, p1);
        case TURNS_EQ: case TURNS_GT: case TURNS_LT: return compare(token - TURNS_EQ, w.turn_count, p1);
        case COUNTER_EQ: case COUNTER_GT: case COUNTER_LT:
            return compare(token - COUNTER_EQ, counter_at(g, p1), p2);
        case VAR_EQ: case VAR_GT: case VAR_LT: return compare(token - VAR_EQ, variable_at(g, p1), p2);
        case VAR_LT_VAR: return variable_at(g, p1) < variable_at(g, p2);
        case NOUN_IS: return g.parse.noun_number == p1;
        case OBJECT_IS: return g.parse.object_number == p1;
        default: return -1;
    }
}

// The actions that only set a flag, counter, variable or the bonus points,
// done in line by the interpreter's loop: true when the token was one of
// them (and was done). None of them ends the command or changes the words.
[[nodiscard]] TALVO_HOT_INLINE bool quick_action(Game& g, int token, int16_t p1, int16_t p2) {
    World& w = g.world;
    auto set_flag = [&w](int index, bool value) {
        if (index >= 0 && index < FlagCount) w.flags[static_cast<std::size_t>(index)] = value;
    };
    auto set_counter = [&w](int index, int16_t value) {
        if (index >= 0 && index < CounterCount) w.counters[static_cast<std::size_t>(index)] = value;
    };
    auto set_variable = [&g](int index, long value) {
        if (int16_t* slot = variable_slot(g, index)) *slot = wrap16(value);
    };
    switch (token) {
        case ADD_POINTS: w.bonus_points = wrap16(w.bonus_points + p1); return true;
        case SUB_POINTS: w.bonus_points = wrap16(w.bonus_points - p1); return true;
        case FLAG_SET: set_flag(p1, true); return true;
        case FLAG_CLEAR: set_flag(p1, false); return true;
        case FLAG_TOGGLE: set_flag(p1, !flag_at(g, p1)); return true;
        case COUNTER_START: set_counter(p1, 1); return true;
        case COUNTER_STOP: set_counter(p1, 0); return true;
        case VAR_SET: set_variable(p1, p2); return true;
        case VAR_ADD: set_variable(p1, variable_at(g, p1) + p2); return true;
        case VAR_SUB: set_variable(p1, variable_at(g, p1) - p2); return true;
        case VAR_ADD_VAR: set_variable(p1, variable_at(g, p1) + variable_at(g, p2)); return true;
        case VAR_SUB_VAR: set_variable(p1, variable_at(g, p1) - variable_at(g, p2)); return true;
        default: return false;
    }
}

// The effective location of a noun or creature; 0 for any other number.
[[nodiscard]] int16_t where_is(const Game& g, int thing);
// is_present for a noun or creature; false for any other number.
[[nodiscard]] bool present(const Game& g, int thing);

}  // namespace talvo::metacmd
