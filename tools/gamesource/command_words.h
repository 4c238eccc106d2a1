// The author's commands as the game reads them, for the compiler's checks,
// the map and talvo-check: the tokens of a command with their operands, and
// the word a player types for a verb of the table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/world.h"

namespace talvo {

struct TokenStep {
    int token = 0;
    int16_t p1 = 0, p2 = 0;  // 0 past the token's operand count
};

// The tokens of the slots, up to the last slot that is not 0.
[[nodiscard]] std::vector<TokenStep> token_steps(const std::array<int16_t, TokenSlots>& slots);

// The word the player types for a verb of the table: the verb itself, or for
// one that has no plain word (DUMMY_VERB1, LIST_EXITS, SPECIAL) its first
// synonym; empty when it has none.
[[nodiscard]] std::string typed_verb(const World& world, int verb);

}  // namespace talvo
