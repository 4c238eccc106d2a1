// The terminal of a build without curses: line mode always.
#include "platform/terminal_factory.h"

namespace talvo::platform {

std::unique_ptr<Terminal> make_terminal(bool) { return make_plain_terminal(); }

}  // namespace talvo::platform
