#include "world/tables.h"

#include <string>

namespace talvo {

namespace {

constexpr std::array<std::string_view, 56> NamedVerbs{
    "ANY",        "NORTH",   "SOUTH",     "EAST",      "WEST",       "SOUTHEAST",        "SOUTHWEST",
    "NORTHEAST",  "NORTHWEST", "UP",      "DOWN",      "ENTER",      "EXIT",             "SPECIAL",
    "THROW",      "OPEN",    "CLOSE",     "LOCK",      "UNLOCK",     "LOOK",             "EXAMINE",
    "CHANGE_LOCATIONS", "READ", "EAT",    "DRINK",     "SCORE",      "ATTACK",           "WAIT",
    "YELL",       "PUT",     "QUIT",      "TELL",      "INVENTORY",  "GET",              "ASK",
    "TURN",       "PUSH",    "PULL",      "PLAY",      "LIST",       "SHOW",             "DROP",
    "LIST_EXITS", "BRIEF",   "VERBOSE",   "SAVE",      "RESTORE",    "LIGHT",            "EXTINGUISH",
    "FIRE",       "HELP",    "WEAR",      "REMOVE",    "SCRIPT",     "UNSCRIPT",         "MAGIC_WORD",
};

// DUMMY_VERB1..50, interleaved: 54 + 2k is DUMMY_VERBk and 55 + 2k is
// DUMMY_VERB(k + 25), for k = 1..25.
constexpr std::array<std::string_view, 50> DummyVerbs{
    "DUMMY_VERB1",  "DUMMY_VERB26", "DUMMY_VERB2",  "DUMMY_VERB27", "DUMMY_VERB3",  "DUMMY_VERB28",
    "DUMMY_VERB4",  "DUMMY_VERB29", "DUMMY_VERB5",  "DUMMY_VERB30", "DUMMY_VERB6",  "DUMMY_VERB31",
    "DUMMY_VERB7",  "DUMMY_VERB32", "DUMMY_VERB8",  "DUMMY_VERB33", "DUMMY_VERB9",  "DUMMY_VERB34",
    "DUMMY_VERB10", "DUMMY_VERB35", "DUMMY_VERB11", "DUMMY_VERB36", "DUMMY_VERB12", "DUMMY_VERB37",
    "DUMMY_VERB13", "DUMMY_VERB38", "DUMMY_VERB14", "DUMMY_VERB39", "DUMMY_VERB15", "DUMMY_VERB40",
    "DUMMY_VERB16", "DUMMY_VERB41", "DUMMY_VERB17", "DUMMY_VERB42", "DUMMY_VERB18", "DUMMY_VERB43",
    "DUMMY_VERB19", "DUMMY_VERB44", "DUMMY_VERB20", "DUMMY_VERB45", "DUMMY_VERB21", "DUMMY_VERB46",
    "DUMMY_VERB22", "DUMMY_VERB47", "DUMMY_VERB23", "DUMMY_VERB48", "DUMMY_VERB24", "DUMMY_VERB49",
    "DUMMY_VERB25", "DUMMY_VERB50",
};

constexpr std::array<TokenInfo, LastToken + 1> Tokens{{
    {0, "AT_ROOM", 1},
    {1, "AT_ROOM_GT", 1},
    {2, "AT_ROOM_LT", 1},
    {3, "FIRST_VISIT", 0},
    {4, "FIRST_TURN", 0},
    {5, "CARRYING_SOMETHING", 0},
    {6, "CARRYING_NOTHING", 0},
    {7, "WEARING_SOMETHING", 0},
    {8, "CARRYING_TREASURE", 1},
    {9, "WEARING_NOTHING", 0},
    {10, "LOAD_WEIGHT_EQ", 1},
    {11, "LOAD_WEIGHT_GT", 1},
    {12, "LOAD_WEIGHT_LT", 1},
    {13, "IS_PRESENT", 1},
    {14, "IS_WORN", 1},
    {15, "IS_CARRIED", 1},
    {16, "IS_NOWHERE", 1},
    {17, "IS_SOMEWHERE", 1},
    {18, "IS_IN_ROOM", 1},
    {19, "IS_LOCATED_AT", 2},
    {20, "IS_WITH", 2},
    {21, "IS_ON", 1},
    {22, "IS_OFF", 1},
    {23, "IS_FOLLOWER", 1},
    {24, "IS_OPEN", 1},
    {25, "IS_CLOSED", 1},
    {26, "IS_LOCKED", 1},
    {27, "IS_UNLOCKED", 1},
    {28, "IS_EDIBLE", 1},
    {29, "IS_DRINKABLE", 1},
    {30, "IS_POISONOUS", 1},
    {31, "IS_MOVABLE", 1},
    {32, "NOUN_PRESENT", 0},
    {33, "NOUN_WORN", 0},
    {34, "NOUN_CARRIED", 0},
    {35, "NOUN_NOWHERE", 0},
    {36, "NOUN_SOMEWHERE", 0},
    {37, "NOUN_IN_ROOM", 0},
    {38, "NOUN_LOCATED_AT", 1},
    {39, "NOUN_ON", 0},
    {40, "NOUN_OFF", 0},
    {41, "NOUN_OPEN", 0},
    {42, "NOUN_CLOSED", 0},
    {43, "NOUN_LOCKED", 0},
    {44, "NOUN_UNLOCKED", 0},
    {45, "NOUN_EDIBLE", 0},
    {46, "NOUN_DRINKABLE", 0},
    {47, "NOUN_POISONOUS", 0},
    {48, "NOUN_MOVABLE", 0},
    {49, "NOUN_POINTS_EQ", 1},
    {50, "NOUN_POINTS_GT", 1},
    {51, "NOUN_POINTS_LT", 1},
    {52, "NOUN_WEIGHT_EQ", 1},
    {53, "NOUN_WEIGHT_GT", 1},
    {54, "NOUN_WEIGHT_LT", 1},
    {55, "CAN_SEE", 0},
    {56, "ROOM_NEEDS_LIGHT", 0},
    {57, "FLAG_ON", 1},
    {58, "FLAG_OFF", 1},
    {59, "SCORE_EQ", 1},
    {60, "SCORE_GT", 1},
    {61, "SCORE_LT", 1},
    {62, "NUMBER_EQ", 1},
    {63, "NUMBER_GT", 1},
    {64, "NUMBER_LT", 1},
    {65, "ANSWER_RIGHT", 0},
    {66, "ANSWER_WRONG", 0},
    {67, "TURNS_EQ", 1},
    {68, "TURNS_GT", 1},
    {69, "TURNS_LT", 1},
    {70, "COUNTER_EQ", 2},
    {71, "COUNTER_GT", 2},
    {72, "COUNTER_LT", 2},
    {73, "VAR_EQ", 2},
    {74, "VAR_GT", 2},
    {75, "VAR_LT", 2},
    {76, "VAR_LT_VAR", 2},
    {77, "VAR_LT_RANDOM", 2},
    {78, "ADDRESSEE_PRESENT", 0},
    {79, "ADDRESSEE_IS", 1},
    {80, "NOUN_IS", 1},
    {81, "OBJECT_IS", 1},
    {82, "HAS_CONTENTS", 1},
    {83, "CHANCE", 1},
    {84, "ANSWER_YES", 0},
    {85, "ANSWER_NO", 0},
    {86, "VERB_IS_DIRECTION", 0},
    {87, "NOUN_IS_CREATURE", 0},
    {88, "OBJECT_IS_CREATURE", 0},
    {89, "OBJECT_PRESENT", 0},
    {90, "NOT", 0},
    {91, "OR", 0},
    {92, "GO_TO_ROOM", 1},
    {93, "GO_TO_RANDOM_ROOM", 2},
    {94, "VAR_GETS_ROOM", 1},
    {95, "VAR_GETS_NOUN", 1},
    {96, "VAR_GETS_OBJECT", 1},
    {97, "GO_TO_VAR_ROOM", 1},
    {98, "PUT_AT_VAR_LOCATION", 2},
    {99, "GET_VAR_OBJECT", 1},
    {100, "PRINT_VAR_MESSAGE", 1},
    {101, "GET_IT", 1},
    {102, "WEAR_IT", 1},
    {103, "DROP_IT", 1},
    {104, "REMOVE_IT", 1},
    {105, "GET_NOUN", 0},
    {106, "WEAR_NOUN", 0},
    {107, "DROP_NOUN", 0},
    {108, "REMOVE_NOUN", 0},
    {109, "DROP_EVERYTHING", 0},
    {110, "REMOVE_EVERYTHING", 0},
    {111, "KILL_PLAYER", 0},
    {112, "BRING_HERE", 1},
    {113, "PUT_AT", 2},
    {114, "BRING_NOUN_HERE", 0},
    {115, "PUT_NOUN_AT", 1},
    {116, "MOVE_CARRIED", 1},
    {117, "MOVE_CARRIED_TREASURES", 2},
    {118, "DESTROY", 1},
    {119, "DESTROY_NOUN", 0},
    {120, "SWAP_LOCATIONS", 2},
    {121, "PUT_WITH", 2},
    {122, "PUT_NOUN_WITH", 1},
    {123, "START_FOLLOWING", 1},
    {124, "STOP_FOLLOWING", 1},
    {125, "SEND_FOLLOWERS", 1},
    {126, "REDIRECT", 0},
    {127, "RANDOM_MESSAGE", 2},
    {128, "LIST_CONTENTS", 1},
    {129, "OPEN_IT", 1},
    {130, "CLOSE_IT", 1},
    {131, "LOCK_IT", 1},
    {132, "UNLOCK_IT", 1},
    {133, "OPEN_NOUN", 0},
    {134, "CLOSE_NOUN", 0},
    {135, "LOCK_NOUN", 0},
    {136, "UNLOCK_NOUN", 0},
    {137, "SHOW_SCORE", 0},
    {138, "ADD_POINTS", 1},
    {139, "SUB_POINTS", 1},
    {140, "SHOW_INVENTORY", 0},
    {141, "PAUSE", 0},
    {142, "TIME_PASSES", 0},
    {143, "DELAY_SECONDS", 1},
    {144, "CLEAR_SCREEN", 0},
    {145, "DESCRIBE", 1},
    {146, "REDESCRIBE_ROOM", 0},
    {147, "PRINT_MESSAGE", 1},
    {148, "BLANK_LINE", 0},
    {149, "TONE", 2},
    {150, "ASK_NUMBER", 2},
    {151, "ASK_QUESTION", 1},
    {152, "SET_PASSAGE", 2},
    {153, "FLAG_SET", 1},
    {154, "FLAG_CLEAR", 1},
    {155, "FLAG_TOGGLE", 1},
    {156, "COUNTER_START", 1},
    {157, "COUNTER_STOP", 1},
    {158, "VAR_SET", 2},
    {159, "VAR_ADD", 2},
    {160, "VAR_SUB", 2},
    {161, "VAR_ADD_VAR", 2},
    {162, "VAR_SUB_VAR", 2},
    {163, "VAR_RANDOM", 2},
    {164, "VAR_FROM_NOUN_WORD", 1},
    {165, "VAR_FROM_OBJECT_WORD", 1},
    {166, "WIN_GAME", 0},
    {167, "END_GAME", 0},
    {168, "DONE", 0},
    {169, "STOP_COMMANDS", 0},
    {170, "END_TURN", 0},
}};

constexpr int NoOperandTokens[] = {
    3,   4,   5,   6,   7,   9,   32,  33,  34,  35,  36,  37,  39,  40,  41,  42,  43,  44,  45,  46,
    47,  48,  55,  56,  65,  66,  78,  84,  85,  86,  87,  88,  89,  90,  91,  105, 106, 107, 108, 109,
    110, 111, 114, 119, 126, 133, 134, 135, 136, 137, 140, 141, 142, 144, 146, 148, 166, 167, 168, 169, 170,
};
constexpr int TwoOperandTokens[] = {
    19, 20, 70, 71, 72, 73, 74, 75, 76, 77, 93, 98, 113, 117, 120, 121, 127, 149, 150, 152,
    158, 159, 160, 161, 162, 163,
};

}  // namespace

std::string_view builtin_verb(int number) {
    if (number >= 0 && number < static_cast<int>(NamedVerbs.size())) return NamedVerbs[static_cast<std::size_t>(number)];
    if (number >= 56 && number <= LastVerb) return DummyVerbs[static_cast<std::size_t>(number - 56)];
    return {};
}

void init_verb_table(World& world) {
    for (auto& verb : world.verbs) verb = "none";
    for (auto& line : world.verb_synonyms) line = "none";
    for (int v = 0; v <= LastVerb; ++v) world.verbs[static_cast<std::size_t>(v)] = builtin_verb(v);
    world.last_verb = LastVerb;
}

void init_token_params(World& world) {
    for (int t = 0; t <= LastToken; ++t) world.token_params[static_cast<std::size_t>(t)] = 1;
    for (std::size_t t = LastToken + 1; t < world.token_params.size(); ++t) world.token_params[t] = 0;
    for (int t : NoOperandTokens) world.token_params[static_cast<std::size_t>(t)] = 0;
    for (int t : TwoOperandTokens) world.token_params[static_cast<std::size_t>(t)] = 2;
}

int verb_number(const World& world, std::string_view word) {
    int last = world.last_verb < VerbCount ? world.last_verb : VerbCount - 1;
    for (int v = 0; v <= last; ++v) {
        if (world.verbs[static_cast<std::size_t>(v)] == word) return v;
    }
    return VerbAny;
}

bool is_verb_word(const World& world, std::string_view word) {
    if (word == "VERB") return true;
    int last = world.last_verb < VerbCount ? world.last_verb : VerbCount - 1;
    for (int v = 0; v <= last; ++v) {
        if (world.verbs[static_cast<std::size_t>(v)] == word) return true;
    }
    return false;
}

bool is_direction_word(const World& world, std::string_view word) {
    for (int v = 1; v <= 13; ++v) {
        if (world.verbs[static_cast<std::size_t>(v)] == word) return true;
    }
    return false;
}

const TokenInfo* token_info(int number) {
    if (number < 0 || number > LastToken) return nullptr;
    return &Tokens[static_cast<std::size_t>(number)];
}

const TokenInfo* token_by_name(std::string_view name) {
    for (const TokenInfo& token : Tokens) {
        if (token.name == name) return &token;
    }
    return nullptr;
}

}  // namespace talvo
