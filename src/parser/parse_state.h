// The parsed sentence and the parser's memory between commands.
#pragma once

#include <array>
#include <cstdint>

#include "world/bounded_string.h"

namespace talvo {

// The "Which ...?" question names at most this many things; with more in
// reach the player is asked to be more specific straight away.
inline constexpr int MaxCandidates = 5;

// A thing in reach that fits an ambiguous word.
struct Candidate {
    int16_t number = 0;
    WordStr adjective;
    WordStr name;
};

struct ParseState {
    // The sentence of the current command.
    WordStr verb_word;
    WordStr noun_word;
    WordStr prep_word;
    WordStr object_word;
    int16_t noun_number = 0;
    int16_t object_number = 0;
    WordStr noun_adjective;
    WordStr object_adjective;
    WordStr typed_verb;       // the verb as the player phrased it, lower case
    WordStr previous_verb;    // verb of the previous command of the same line
    int16_t addressee = 0;    // a creature, AnyoneAddressee, EveryoneAddressee, 0 none
    WordStr addressee_name;   // as typed, first letter capital: "Bob"
    bool parse_failed = false;

    // What IT, THEM, HIM and HER stand for: the noun of the last command
    // that did not use a pronoun as its noun. Kept across lines, not saved.
    WordStr last_noun_word;
    WordStr last_noun_adjective;

    // Object lookup: the adjective find_object prefers, and what it found
    // when a word fits several things in reach.
    WordStr lookup_adjective;
    bool ambiguous = false;
    std::array<Candidate, MaxCandidates> candidates{};
    int candidate_count = 0;  // may exceed MaxCandidates; only that many are kept
};

}  // namespace talvo
