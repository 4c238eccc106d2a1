// The game's random generator: a small, fully specified generator so that a
// seeded session replays exactly on every machine.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace talvo::platform {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) { state_ = seed; }
    // A uniform integer in 0..bound-1; 0 when bound is 1 or less.
    int below(int bound) {
        if (bound <= 1) return 0;
        return static_cast<int>(next() % static_cast<uint64_t>(bound));
    }

private:
    uint64_t next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_ = 1;
};

// The seed of a session: the one asked for (--seed N), so that a session
// replays exactly, or else the clock.
[[nodiscard]] inline uint64_t session_seed(const std::optional<uint64_t>& asked, const Clock& clock) {
    return asked ? *asked : clock.now_seed();
}

}  // namespace talvo::platform
