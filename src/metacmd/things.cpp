// The author's tables, the opposite exits and numbers in text, as the
// meta-command tokens read and change them. Operands come straight from the
// game files, so every lookup here checks its number first.
#include <array>
#include <cctype>

#include "metacmd/interpreter.h"
#include "metacmd/metacmd.h"
#include "parser/parser.h"

namespace talvo {

int opposite_direction(int exit_index) {
    // Position i holds the way back from exit i, so this order must follow the numbering of the
    // Exit constants.
    static constexpr std::array<int, ExitCount> opposite{
        ExitSouth, ExitNorth, ExitWest, ExitEast, ExitSouthwest, ExitSoutheast,
        ExitNorthwest, ExitNortheast, ExitDown, ExitUp, ExitExit, ExitEnter};
    // A number that is no exit comes back unchanged, so the caller cannot tell it from a real
    // answer.
    if (exit_index < 0 || exit_index >= ExitCount) return exit_index;
    return opposite[static_cast<std::size_t>(exit_index)];
}

int16_t number_in_text(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && !std::isdigit(static_cast<unsigned char>(text[start]))) ++start;
    // For "BOX 12B34" the scan stops at the 1 and the loop below at the B, giving 12.
    if (start == text.size()) return 0;
    // At most ten digits are read; a value beyond 32767 does not convert.
    long value = 0;
    for (std::size_t i = start; i < text.size() && i < start + 10; ++i) {
        char c = text[i];
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
    }
    // 32767 is kept, 32768 becomes 0, and the caller sees the same result as for a typed 0.
    return value > INT16_MAX ? 0 : static_cast<int16_t>(value);
}

namespace metacmd {

// Unlike location_of, this looks through open containers: for a coin in an open box lying in room
// 5 it gives 5, where location_of gives the box's number.
int16_t where_is(const Game& g, int thing) {
    return g.world.is_thing(thing) ? effective_location(g, thing) : Nowhere;
}

bool present(const Game& g, int thing) { return g.world.is_thing(thing) && is_present(g, thing); }

}  // namespace metacmd
}  // namespace talvo
