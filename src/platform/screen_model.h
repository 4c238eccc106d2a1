// The 80x25 text screen as cells of code page 437 bytes with colours, a
// window and a cursor, behaving as the PC console did: CR, LF, backspace and
// bell are interpreted, text wraps at the window's right edge and scrolls
// the window at its bottom. The test terminal captures it; the curses front
// end draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace talvo::platform {

struct Cell {
    uint8_t ch = ' ';
    uint8_t fg = 7;
    uint8_t bg = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenModel {
public:
    ScreenModel() {
        cells_.fill(Cell{});
        for (std::size_t r = 0; r < rows_.size(); ++r) rows_[r] = static_cast<uint8_t>(r);
    }

    // Ignored unless 1 <= left <= right <= 80 and 1 <= top <= bottom <= 25;
    // the cursor moves to the window's top left.
    void set_window(int left, int top, int right, int bottom);
    // Window-relative, 1-based; a position outside the window is ignored.
    void goto_xy(int column, int row);
    [[nodiscard]] int where_x() const { return column_; }
    [[nodiscard]] int where_y() const { return row_; }
    void clear_window();
    void clear_to_end_of_line();
    void set_colors(int foreground, int background);
    void write(std::string_view bytes);

    [[nodiscard]] const Cell& cell(int column, int row) const;  // screen coordinates
    // One screen row as bytes, trailing blanks removed.
    [[nodiscard]] std::string row_text(int row) const;
    // The cursor in screen coordinates.
    [[nodiscard]] int screen_column() const { return left_ + column_ - 1; }
    [[nodiscard]] int screen_row() const { return top_ + row_ - 1; }
    [[nodiscard]] int foreground() const { return fg_; }
    [[nodiscard]] int background() const { return bg_; }
    [[nodiscard]] int window_left() const { return left_; }
    [[nodiscard]] int window_top() const { return top_; }
    [[nodiscard]] int window_right() const { return right_; }
    [[nodiscard]] int window_bottom() const { return bottom_; }
    [[nodiscard]] long bells() const { return bells_; }

private:
    // Each screen row is stored at rows_[row - 1]: a scroll of the whole
    // width turns the rows round rather than copying the cells.
    [[nodiscard]] std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(rows_[static_cast<std::size_t>(row - 1)] * ScreenColumns + column - 1);
    }
    Cell& at(int column, int row) { return cells_[index(column, row)]; }
    void line_feed();
    void scroll_up();
    [[nodiscard]] Cell blank() const { return Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)}; }

    std::array<Cell, ScreenColumns * ScreenRows> cells_{};
    std::array<uint8_t, ScreenRows> rows_{};
    int left_ = 1, top_ = 1, right_ = ScreenColumns, bottom_ = ScreenRows;
    int column_ = 1, row_ = 1;
    int fg_ = 7, bg_ = 0;
    long bells_ = 0;
};

}  // namespace talvo::platform
