// The game's integers are 16-bit signed and wrap around on overflow, as the
// original arithmetic did. Compute in int, then store through wrap16.
#pragma once

#include <cstdint>

namespace talvo {

[[nodiscard]] constexpr int16_t wrap16(long value) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu));
}

}  // namespace talvo
