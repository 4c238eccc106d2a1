// The meta-command tokens, listed once: number, name, group and the kinds of
// their operands. The interpreter's enum (metacmd/interpreter.h), the operand
// counts loaded into World::token_params, the names the compiler, the dumper
// and the trace use (world/tables.h), and the authors' reference are all made
// from TALVO_TOKENS.
//
// Each row is X(NAME, number, group, first operand, second operand): the
// group is Condition, Join (NOT and OR) or Action; an operand kind of None
// means the token takes fewer operands. Rows are in number order, 0 to 170,
// with no gaps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// clang-format off
#define TALVO_TOKENS(X) \
    /* Conditions: the player and the room. */ \
    X(AT_ROOM,                   0, Condition, Room,     None) \
    X(AT_ROOM_GT,                1, Condition, Number,   None) \
    X(AT_ROOM_LT,                2, Condition, Number,   None) \
    X(FIRST_VISIT,               3, Condition, None,     None) \
    X(FIRST_TURN,                4, Condition, None,     None) \
    X(CARRYING_SOMETHING,        5, Condition, None,     None) \
    X(CARRYING_NOTHING,          6, Condition, None,     None) \
    X(WEARING_SOMETHING,         7, Condition, None,     None) \
    X(CARRYING_TREASURE,         8, Condition, Number,   None) \
    X(WEARING_NOTHING,           9, Condition, None,     None) \
    X(LOAD_WEIGHT_EQ,           10, Condition, Number,   None) \
    X(LOAD_WEIGHT_GT,           11, Condition, Number,   None) \
    X(LOAD_WEIGHT_LT,           12, Condition, Number,   None) \
    /* Conditions on an object given by number. */ \
    X(IS_PRESENT,               13, Condition, Object,   None) \
    X(IS_WORN,                  14, Condition, Object,   None) \
    X(IS_CARRIED,               15, Condition, Object,   None) \
    X(IS_NOWHERE,               16, Condition, Object,   None) \
    X(IS_SOMEWHERE,             17, Condition, Object,   None) \
    X(IS_IN_ROOM,               18, Condition, Object,   None) \
    X(IS_LOCATED_AT,            19, Condition, Object,   Location) \
    X(IS_WITH,                  20, Condition, Object,   Object) \
    X(IS_ON,                    21, Condition, Object,   None) \
    X(IS_OFF,                   22, Condition, Object,   None) \
    X(IS_FOLLOWER,              23, Condition, Object,   None) \
    X(IS_OPEN,                  24, Condition, Object,   None) \
    X(IS_CLOSED,                25, Condition, Object,   None) \
    X(IS_LOCKED,                26, Condition, Object,   None) \
    X(IS_UNLOCKED,              27, Condition, Object,   None) \
    X(IS_EDIBLE,                28, Condition, Object,   None) \
    X(IS_DRINKABLE,             29, Condition, Object,   None) \
    X(IS_POISONOUS,             30, Condition, Object,   None) \
    X(IS_MOVABLE,               31, Condition, Object,   None) \
    /* Conditions on the command's noun. */ \
    X(NOUN_PRESENT,             32, Condition, None,     None) \
    X(NOUN_WORN,                33, Condition, None,     None) \
    X(NOUN_CARRIED,             34, Condition, None,     None) \
    X(NOUN_NOWHERE,             35, Condition, None,     None) \
    X(NOUN_SOMEWHERE,           36, Condition, None,     None) \
    X(NOUN_IN_ROOM,             37, Condition, None,     None) \
    X(NOUN_LOCATED_AT,          38, Condition, Location, None) \
    X(NOUN_ON,                  39, Condition, None,     None) \
    X(NOUN_OFF,                 40, Condition, None,     None) \
    X(NOUN_OPEN,                41, Condition, None,     None) \
    X(NOUN_CLOSED,              42, Condition, None,     None) \
    X(NOUN_LOCKED,              43, Condition, None,     None) \
    X(NOUN_UNLOCKED,            44, Condition, None,     None) \
    X(NOUN_EDIBLE,              45, Condition, None,     None) \
    X(NOUN_DRINKABLE,           46, Condition, None,     None) \
    X(NOUN_POISONOUS,           47, Condition, None,     None) \
    X(NOUN_MOVABLE,             48, Condition, None,     None) \
    X(NOUN_POINTS_EQ,           49, Condition, Number,   None) \
    X(NOUN_POINTS_GT,           50, Condition, Number,   None) \
    X(NOUN_POINTS_LT,           51, Condition, Number,   None) \
    X(NOUN_WEIGHT_EQ,           52, Condition, Number,   None) \
    X(NOUN_WEIGHT_GT,           53, Condition, Number,   None) \
    X(NOUN_WEIGHT_LT,           54, Condition, Number,   None) \
    /* Conditions on light, flags, score, numbers, turns, counters, variables. */ \
    X(CAN_SEE,                  55, Condition, None,     None) \
    X(ROOM_NEEDS_LIGHT,         56, Condition, None,     None) \
    X(FLAG_ON,                  57, Condition, Flag,     None) \
    X(FLAG_OFF,                 58, Condition, Flag,     None) \
    X(SCORE_EQ,                 59, Condition, Number,   None) \
    X(SCORE_GT,                 60, Condition, Number,   None) \
    X(SCORE_LT,                 61, Condition, Number,   None) \
    X(NUMBER_EQ,                62, Condition, Number,   None) \
    X(NUMBER_GT,                63, Condition, Number,   None) \
    X(NUMBER_LT,                64, Condition, Number,   None) \
    X(ANSWER_RIGHT,             65, Condition, None,     None) \
    X(ANSWER_WRONG,             66, Condition, None,     None) \
    X(TURNS_EQ,                 67, Condition, Number,   None) \
    X(TURNS_GT,                 68, Condition, Number,   None) \
    X(TURNS_LT,                 69, Condition, Number,   None) \
    X(COUNTER_EQ,               70, Condition, Counter,  Number) \
    X(COUNTER_GT,               71, Condition, Counter,  Number) \
    X(COUNTER_LT,               72, Condition, Counter,  Number) \
    X(VAR_EQ,                   73, Condition, Variable, Number) \
    X(VAR_GT,                   74, Condition, Variable, Number) \
    X(VAR_LT,                   75, Condition, Variable, Number) \
    X(VAR_LT_VAR,               76, Condition, Variable, Variable) \
    X(VAR_LT_RANDOM,            77, Condition, Variable, Number) \
    /* Conditions on the player's words, the addressee, chance. */ \
    X(ADDRESSEE_PRESENT,        78, Condition, None,     None) \
    X(ADDRESSEE_IS,             79, Condition, Object,   None) \
    X(NOUN_IS,                  80, Condition, Object,   None) \
    X(OBJECT_IS,                81, Condition, Object,   None) \
    X(HAS_CONTENTS,             82, Condition, Location, None) \
    X(CHANCE,                   83, Condition, Number,   None) \
    X(ANSWER_YES,               84, Condition, None,     None) \
    X(ANSWER_NO,                85, Condition, None,     None) \
    X(VERB_IS_DIRECTION,        86, Condition, None,     None) \
    X(NOUN_IS_CREATURE,         87, Condition, None,     None) \
    X(OBJECT_IS_CREATURE,       88, Condition, None,     None) \
    X(OBJECT_PRESENT,           89, Condition, None,     None) \
    /* The joins of conditions. */ \
    X(NOT,                      90, Join,      None,     None) \
    X(OR,                       91, Join,      None,     None) \
    /* Actions. */ \
    X(GO_TO_ROOM,               92, Action,    Room,     None) \
    X(GO_TO_RANDOM_ROOM,        93, Action,    Room,     Room) \
    X(VAR_GETS_ROOM,            94, Action,    Variable, None) \
    X(VAR_GETS_NOUN,            95, Action,    Variable, None) \
    X(VAR_GETS_OBJECT,          96, Action,    Variable, None) \
    X(GO_TO_VAR_ROOM,           97, Action,    Variable, None) \
    X(PUT_AT_VAR_LOCATION,      98, Action,    Object,   Variable) \
    X(GET_VAR_OBJECT,           99, Action,    Variable, None) \
    X(PRINT_VAR_MESSAGE,       100, Action,    Variable, None) \
    X(GET_IT,                  101, Action,    Object,   None) \
    X(WEAR_IT,                 102, Action,    Object,   None) \
    X(DROP_IT,                 103, Action,    Object,   None) \
    X(REMOVE_IT,               104, Action,    Object,   None) \
    X(GET_NOUN,                105, Action,    None,     None) \
    X(WEAR_NOUN,               106, Action,    None,     None) \
    X(DROP_NOUN,               107, Action,    None,     None) \
    X(REMOVE_NOUN,             108, Action,    None,     None) \
    X(DROP_EVERYTHING,         109, Action,    None,     None) \
    X(REMOVE_EVERYTHING,       110, Action,    None,     None) \
    X(KILL_PLAYER,             111, Action,    None,     None) \
    X(BRING_HERE,              112, Action,    Object,   None) \
    X(PUT_AT,                  113, Action,    Object,   Location) \
    X(BRING_NOUN_HERE,         114, Action,    None,     None) \
    X(PUT_NOUN_AT,             115, Action,    Location, None) \
    X(MOVE_CARRIED,            116, Action,    Location, None) \
    X(MOVE_CARRIED_TREASURES,  117, Action,    Location, Number) \
    X(DESTROY,                 118, Action,    Object,   None) \
    X(DESTROY_NOUN,            119, Action,    None,     None) \
    X(SWAP_LOCATIONS,          120, Action,    Object,   Object) \
    X(PUT_WITH,                121, Action,    Object,   Object) \
    X(PUT_NOUN_WITH,           122, Action,    Object,   None) \
    X(START_FOLLOWING,         123, Action,    Object,   None) \
    X(STOP_FOLLOWING,          124, Action,    Object,   None) \
    X(SEND_FOLLOWERS,          125, Action,    Room,     None) \
    X(REDIRECT,                126, Action,    None,     None) \
    X(RANDOM_MESSAGE,          127, Action,    Message,  Message) \
    X(LIST_CONTENTS,           128, Action,    Location, None) \
    X(OPEN_IT,                 129, Action,    Object,   None) \
    X(CLOSE_IT,                130, Action,    Object,   None) \
    X(LOCK_IT,                 131, Action,    Object,   None) \
    X(UNLOCK_IT,               132, Action,    Object,   None) \
    X(OPEN_NOUN,               133, Action,    None,     None) \
    X(CLOSE_NOUN,              134, Action,    None,     None) \
    X(LOCK_NOUN,               135, Action,    None,     None) \
    X(UNLOCK_NOUN,             136, Action,    None,     None) \
    X(SHOW_SCORE,              137, Action,    None,     None) \
    X(ADD_POINTS,              138, Action,    Number,   None) \
    X(SUB_POINTS,              139, Action,    Number,   None) \
    X(SHOW_INVENTORY,          140, Action,    None,     None) \
    X(PAUSE,                   141, Action,    None,     None) \
    X(TIME_PASSES,             142, Action,    None,     None) \
    X(DELAY_SECONDS,           143, Action,    Number,   None) \
    X(CLEAR_SCREEN,            144, Action,    None,     None) \
    X(DESCRIBE,                145, Action,    Thing,    None) \
    X(REDESCRIBE_ROOM,         146, Action,    None,     None) \
    X(PRINT_MESSAGE,           147, Action,    Message,  None) \
    X(BLANK_LINE,              148, Action,    None,     None) \
    X(TONE,                    149, Action,    Number,   Number) \
    X(ASK_NUMBER,              150, Action,    Number,   Number) \
    X(ASK_QUESTION,            151, Action,    Question, None) \
    X(SET_PASSAGE,             152, Action,    Direction, Room) \
    X(FLAG_SET,                153, Action,    Flag,     None) \
    X(FLAG_CLEAR,              154, Action,    Flag,     None) \
    X(FLAG_TOGGLE,             155, Action,    Flag,     None) \
    X(COUNTER_START,           156, Action,    Counter,  None) \
    X(COUNTER_STOP,            157, Action,    Counter,  None) \
    X(VAR_SET,                 158, Action,    Variable, Number) \
    X(VAR_ADD,                 159, Action,    Variable, Number) \
    X(VAR_SUB,                 160, Action,    Variable, Number) \
    X(VAR_ADD_VAR,             161, Action,    Variable, Variable) \
    X(VAR_SUB_VAR,             162, Action,    Variable, Variable) \
    X(VAR_RANDOM,              163, Action,    Variable, Number) \
    X(VAR_FROM_NOUN_WORD,      164, Action,    Variable, None) \
    X(VAR_FROM_OBJECT_WORD,    165, Action,    Variable, None) \
    X(WIN_GAME,                166, Action,    None,     None) \
    X(END_GAME,                167, Action,    None,     None) \
    X(DONE,                    168, Action,    None,     None) \
    X(STOP_COMMANDS,           169, Action,    None,     None) \
    X(END_TURN,                170, Action,    None,     None)
// clang-format on

namespace talvo {

enum class TokenGroup : uint8_t { Condition, Join, Action };

// What an operand of a token stands for.
enum class OperandKind : uint8_t {
    None,       // no operand in this place
    Room,       // a room number
    Object,     // a noun or creature number
    Thing,      // a room, noun or creature number
    Location,   // a location code: 0 nowhere, 1 carried, 1000 worn, a room, a noun or creature
    Flag,       // an index into the flags, 0..255
    Counter,    // an index into the counters, 0..25
    Variable,   // an index into the variables, 0..25
    Message,    // a message number
    Question,   // a question number, 1..25
    Direction,  // an exit, 1..12 in the order N, S, E, W, NE, NW, SE, SW, UP, DOWN, ENTER, EXIT
    Number,     // a plain number: a bound, an amount, a duration, a percentage
};

struct TokenInfo {
    int number;
    std::string_view name;  // "AT_ROOM", "NOT", "OR", "GO_TO_ROOM" ...
    int operands;           // 0, 1 or 2
    TokenGroup group;
    std::array<OperandKind, 2> kinds;  // None past the operand count
};

namespace token_list {

constexpr TokenInfo row(int number, std::string_view name, TokenGroup group, OperandKind first, OperandKind second) {
    int operands = (first != OperandKind::None) + (second != OperandKind::None);
    return TokenInfo{number, name, operands, group, {first, second}};
}

}  // namespace token_list

// Every token by number.
inline constexpr std::array TokenTable{
#define TALVO_TOKEN_ROW(name, number, group, first, second) \
    token_list::row(number, #name, TokenGroup::group, OperandKind::first, OperandKind::second),
    TALVO_TOKENS(TALVO_TOKEN_ROW)
#undef TALVO_TOKEN_ROW
};

// Never defined and not constexpr: reaching it in a constant evaluation is
// what makes an unknown name fail to compile (a throw would not build where
// exceptions are off, as in the web build).
void no_token_of_that_name();

// The number of a token by its name, at compile time; an unknown name does
// not compile.
consteval int token_number(std::string_view name) {
    for (const TokenInfo& token : TokenTable) {
        if (token.name == name) return token.number;
    }
    no_token_of_that_name();
    return -1;
}

namespace token_list {

constexpr bool well_formed() {
    for (std::size_t i = 0; i < TokenTable.size(); ++i) {
        const TokenInfo& token = TokenTable[i];
        if (token.number != static_cast<int>(i)) return false;  // in number order, no gaps
        if (token.kinds[0] == OperandKind::None && token.kinds[1] != OperandKind::None) return false;
        // The conditions come first, then NOT and OR, then the actions.
        if (i > 0 && token.group < TokenTable[i - 1].group) return false;
    }
    return true;
}
static_assert(well_formed(), "TALVO_TOKENS: rows out of order, or an operand after a None");

}  // namespace token_list

}  // namespace talvo
