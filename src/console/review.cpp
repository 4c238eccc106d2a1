// \review: the text the game has shown, page by page in the text window,
// from the console's own record; then the window as it was.
#include <algorithm>
#include <string>

#include "console/console.h"

namespace talvo {

namespace {

// One recorded line at the start of the window's row `row`, in its colours.
void draw_line(Game& g, int row, const RecordedLine& line) {
    auto& t = g.terminal;
    t.goto_xy(1, row);
    const auto& cells = line.cells;
    for (std::size_t start = 0; start < line.length;) {
        std::size_t end = start;
        std::string text;
        while (end < line.length && cells[end].fg == cells[start].fg && cells[end].bg == cells[start].bg) {
            text.push_back(cells[end].ch);
            ++end;
        }
        t.set_colors(cells[start].fg, cells[start].bg);
        t.write(text);
        start = end;
    }
}

// The window as the game left it: its last lines since it was cleared,
// and the cursor after the last one.
void restore_window(Game& g, int rows) {
    const ScreenRecord& record = g.console.record;
    const std::size_t shown =
        std::min<std::size_t>(record.size() - record.window_start(), static_cast<std::size_t>(rows));
    const std::size_t first = record.size() - shown;
    g.terminal.clear_window();
    for (std::size_t i = 0; i < shown; ++i) draw_line(g, static_cast<int>(i) + 1, record.line(first + i));
    g.terminal.goto_xy(record.column(), static_cast<int>(shown));
}

}  // namespace

void review_text(Game& g) {
    auto& t = g.terminal;
    if (t.is_line_mode()) {
        g.out.write_line(ReviewInLineMode);
        return;
    }
    const ScreenRecord& record = g.console.record;
    std::size_t total = record.size();
    if (total > 0 && record.line(total - 1).length == 0) --total;       // the line the cursor is on
    const int rows = t.screen_rows() - 1;                               // the text window's
    const auto page = static_cast<std::size_t>(std::max(1, rows - 1));  // the last row says where it is
    const std::size_t last_first = total > page ? total - page : 0;
    std::size_t first = last_first;
    set_cursor_shape(g, CursorHidden);
    while (true) {
        t.clear_window();
        for (std::size_t i = 0; i < page && first + i < total; ++i)
            draw_line(g, static_cast<int>(i) + 1, record.line(first + i));
        t.goto_xy(1, rows);
        use_input_colors(g);
        t.write("-- Review: lines " + std::to_string(total == 0 ? 0 : first + 1) + "-" +
                std::to_string(std::min(total, first + page)) + " of " + std::to_string(total) +
                ". PgUp PgDn Home End; Esc or Enter: back --");
        int key = t.read_key();
        if (key == platform::EndOfInput || key == '\r') break;
        if (key != 27) continue;
        if (!t.key_waiting()) break;  // Escape
        switch (t.read_key()) {
            case platform::scan::PageUp: first = first > page ? first - page : 0; break;
            case platform::scan::PageDown: first = std::min(last_first, first + page); break;
            case platform::scan::Up: first = first > 0 ? first - 1 : 0; break;
            case platform::scan::Down: first = std::min(last_first, first + 1); break;
            case platform::scan::Home: first = 0; break;
            case platform::scan::End: first = last_first; break;
            default: break;
        }
    }
    restore_window(g, rows);
    use_text_colors(g);
}

}  // namespace talvo
