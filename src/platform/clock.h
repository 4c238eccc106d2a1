// Wall-clock time, for seeding the random generator.
#pragma once

#include <cstdint>

namespace talvo::platform {

class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual uint64_t now_seed() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] uint64_t now_seed() const override;
};

}  // namespace talvo::platform
