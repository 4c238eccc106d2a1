// The pager: the lines written since the last pause or command line, and
// the pause once a page is full.
#include "console/console.h"
#include "world/int16.h"

namespace talvo {

int page_length(const Game& g) { return 21 - (platform::ScreenRows - g.terminal.screen_rows()); }

int title_page_length(const Game& g) { return page_length(g) + 1; }

bool page_break(Game& g, PageRule rule) {
    const int16_t counted = g.console.line_count;
    const bool full = rule == PageRule::Title ? counted > title_page_length(g) : counted >= page_length(g);
    if (!full) return false;
    g.console.line_count = 0;
    wait_for_return(g);
    return true;
}

void count_lines(Game& g, int lines) { g.console.line_count = wrap16(g.console.line_count + lines); }

void set_line_count(Game& g, int lines) { g.console.line_count = static_cast<int16_t>(lines); }

}  // namespace talvo
