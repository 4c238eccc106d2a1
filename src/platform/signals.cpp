#include "platform/signals.h"

#include <csignal>

namespace talvo::platform {

// The setting holds for the whole process, every thread included.
void ignore_write_signals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace talvo::platform
