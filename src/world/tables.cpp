/*
 * Fills a World's verb and token-parameter tables from constant lists and answers look-ups on
 * them. The verb look-ups read the table held in the World, not the constants, so it must be
 * filled first and they follow any later change to its entries. The token look-ups read the
 * compile-time TokenTable and need no World.
 */
#include "world/tables.h"

#include <string>

namespace talvo {

namespace {

// Position is the verb number, so order matters: is_direction_word relies on NORTH to SPECIAL
// filling 1 to 13.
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

}  // namespace

std::string_view builtin_verb(int number) {
    if (number >= 0 && number < static_cast<int>(NamedVerbs.size())) return NamedVerbs[static_cast<std::size_t>(number)];
    // 56 is the size of NamedVerbs, so the two lists join without a gap: 56 gives index 0,
    // DUMMY_VERB1, and 105 gives index 49, DUMMY_VERB50. A change to either list's length must be
    // matched here and in LastVerb.
    if (number >= 56 && number <= LastVerb) return DummyVerbs[static_cast<std::size_t>(number - 56)];
    return {};
}

void init_verb_table(World& world) {
    for (auto& verb : world.verbs) verb = "none";
    for (auto& line : world.verb_synonyms) line = "none";
    for (int v = 0; v <= LastVerb; ++v) world.verbs[static_cast<std::size_t>(v)] = builtin_verb(v);
    world.last_verb = LastVerb;
}

// init_token_params indexes token_params by token number; as numbers equal row positions, this
// bound keeps each write inside the array.
static_assert(TokenTable.size() <= TokenCount);

void init_token_params(World& world) {
    // Clearing first leaves 0 in the slots past the last defined token, 171 to 255.
    for (auto& params : world.token_params) params = 0;
    for (const TokenInfo& token : TokenTable) {
        world.token_params[static_cast<std::size_t>(token.number)] = static_cast<int16_t>(token.operands);
    }
}

int verb_number(const World& world, std::string_view word) {
    // Clamped because last_verb is a plain World field: a value of 200 would otherwise run the
    // scan past entry 105.
    int last = world.last_verb < VerbCount ? world.last_verb : VerbCount - 1;
    for (int v = 0; v <= last; ++v) {
        if (world.verbs[static_cast<std::size_t>(v)] == word) return v;
    }
    // A caller can't tell a missing word from a match on entry 0 by this result; is_verb_word
    // makes that distinction.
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
    // The index knows the first entry that is the word: one of 1..13 is a
    // direction, above them or none is not; entry 0 may be a direction too.
    const WordIndex& index = world.words;
    if (index.answers_for(word)) {
        const int first = index.verb(index.find(word));
        // A first match above 13 rules out an earlier one. A match at 0 settles nothing, since the
        // same word may stand again in 1 to 13, so the scan below decides.
        if (first != 0) return first >= 1 && first <= 13;
    }
    for (int v = 1; v <= 13; ++v) {
        if (world.verbs[static_cast<std::size_t>(v)] == word) return true;
    }
    return false;
}

const TokenInfo* token_info(int number) {
    if (number < 0 || number > LastToken) return nullptr;
    // Direct indexing works because well_formed() in tokens.h proves at compile time that row i
    // holds token i.
    return &TokenTable[static_cast<std::size_t>(number)];
}

const TokenInfo* token_by_name(std::string_view name) {
    for (const TokenInfo& token : TokenTable) {
        if (token.name == name) return &token;
    }
    return nullptr;
}

}  // namespace talvo
