// The parsed sentence and the parser's memory between commands.
#pragma once

#include <array>
#include <cstdint>

#include "world/bounded_string.h"

namespace talvo {

inline constexpr int MaxCandidates = 200;

struct ParseState {
    WordStr verb_word;
    WordStr noun_word;
    WordStr prep_word;
    WordStr object_word;
    int16_t noun_number = 0;
    int16_t object_number = 0;
    WordStr noun_adjective;
    WordStr object_adjective;
    WordStr typed_verb;
    WordStr previous_verb;
    WordStr last_noun_word;
    int16_t addressee = 0;        // creature number, 106 anyone, 107 everyone, 0 none
    int16_t saved_addressee = 0;
    WordStr addressee_name;
    bool parse_failed = false;

    // Set by find_object when a word names several things.
    bool ambiguous = false;
    std::array<int16_t, MaxCandidates> candidates{};
    int candidate_count = 0;
};

}  // namespace talvo
