/*
 * Seeds the random generator from the system clock's raw tick count.
 */
#include "platform/clock.h"

#include <chrono>

namespace talvo::platform {

uint64_t SystemClock::now_seed() const {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace talvo::platform
