// The built-in vocabulary: the 106 verbs with their numbers, the synonym
// lines the game attaches to them, the operand counts of the meta-command
// tokens, and the look-up of the tokens by number and name for the
// compiler, the dumper and the interpreter's trace.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "world/tokens.h"
#include "world/world.h"

namespace talvo {

// Verb numbers the program's own code keys on.
inline constexpr int VerbAny = 0;
inline constexpr int LastVerb = 105;
inline constexpr int IndexAnyone = 106;
inline constexpr int IndexEveryone = 107;

// Sets every verb and synonym line to "none", then the 106 verb words;
// last_verb := 105.
void init_verb_table(World& world);
// Operand counts of tokens 0..170 (0, 1 or 2); tokens above 170 have none.
void init_token_params(World& world);

// The number of the first verb-table entry equal to `word`; 0 ("ANY") when
// there is none.
[[nodiscard]] int verb_number(const World& world, std::string_view word);
// True when `word` is a verb-table entry, and for the word "VERB".
[[nodiscard]] bool is_verb_word(const World& world, std::string_view word);
// True for the entries 1..13: the twelve directions and "SPECIAL".
[[nodiscard]] bool is_direction_word(const World& world, std::string_view word);

// The fixed verb words by number, as init_verb_table writes them.
[[nodiscard]] std::string_view builtin_verb(int number);

// Meta-command tokens (the list is world/tokens.h).
inline constexpr int TokenNot = token_number("NOT");
inline constexpr int TokenOr = token_number("OR");
inline constexpr int FirstActionToken = token_number("GO_TO_ROOM");
inline constexpr int LastToken = static_cast<int>(TokenTable.size()) - 1;
inline constexpr int TokenRedirect = token_number("REDIRECT");

// The token of a number 0..170; nullptr for any other number.
[[nodiscard]] const TokenInfo* token_info(int number);
// The token of an exact (upper-case) name; nullptr when there is none.
[[nodiscard]] const TokenInfo* token_by_name(std::string_view name);

}  // namespace talvo
