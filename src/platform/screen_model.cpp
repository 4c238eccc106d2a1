/*
 * Keeps the cursor relative to the window and converts it to screen coordinates only when cells
 * are touched. Written bytes go through write, which calls line_feed at a newline or a full row,
 * and that scrolls once the cursor is on the window's last row. Cells are reached through the row
 * table in rows_, so a row's place in storage can change while its screen number does not.
 */
#include "platform/screen_model.h"

#include <algorithm>

#include "platform/ascii.h"

namespace talvo::platform {

void ScreenModel::set_window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > ScreenColumns || bottom > ScreenRows || left > right || top > bottom) return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    column_ = 1;
    row_ = 1;
}

void ScreenModel::goto_xy(int column, int row) {
    if (column < 1 || row < 1 || column > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
    column_ = column;
    row_ = row;
}

void ScreenModel::clear_window() {
    const int width = right_ - left_ + 1;
    // Cells are contiguous only within one screen row, so each row is filled separately.
    for (int r = top_; r <= bottom_; ++r) std::fill_n(&at(left_, r), width, blank());
    column_ = 1;
    row_ = 1;
}

void ScreenModel::clear_to_end_of_line() {
    for (int c = screen_column(); c <= right_; ++c) at(c, screen_row()) = blank();
}

void ScreenModel::set_colors(int foreground, int background) {
    // Foregrounds keep four bits and backgrounds three: background 9 becomes 1.
    fg_ = foreground & 15;
    bg_ = background & 7;
}

void ScreenModel::write(std::string_view bytes) {
    int width = right_ - left_ + 1;
    for (char ch : bytes) {
        auto byte = static_cast<uint8_t>(ch);
        switch (byte) {
        case '\r': column_ = 1; break;
        // The column is kept; only a carriage return resets it.
        case '\n': line_feed(); break;
        case '\b': if (column_ > 1) --column_; break;
        case '\a': ++bells_; break;
        default:
            at(screen_column(), screen_row()) = Cell{byte, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
            // The wrap is immediate, so filling the window's bottom right cell already scrolls it.
            if (++column_ > width) {
                column_ = 1;
                line_feed();
            }
        }
    }
}

const Cell& ScreenModel::cell(int column, int row) const {
    static const Cell outside{};
    if (column < 1 || row < 1 || column > ScreenColumns || row > ScreenRows) return outside;
    return cells_[index(column, row)];
}

std::string ScreenModel::row_text(int row) const {
    std::string text;
    for (int c = 1; c <= ScreenColumns; ++c) text.push_back(static_cast<char>(cell(c, row).ch));
    return std::string(ascii::trim_end(text));
}

void ScreenModel::line_feed() {
    if (row_ < bottom_ - top_ + 1) {
        ++row_;
    } else {
        scroll_up();
    }
}

// The text window scrolls on every line written at its bottom. When it is
// as wide as the screen its rows turn round, the top one coming back blank
// at the bottom; a narrower window's cells are copied row by row.
void ScreenModel::scroll_up() {
    const int width = right_ - left_ + 1;
    if (width == ScreenColumns) {
        // With top_ 3 and bottom_ 5, row entries 2, 3, 4 become 3, 4, 2.
        std::rotate(&rows_[static_cast<std::size_t>(top_ - 1)], &rows_[static_cast<std::size_t>(top_)],
                    &rows_[static_cast<std::size_t>(bottom_)]);
    } else {
        // Going downwards, each row is copied up before it is overwritten itself.
        for (int r = top_; r < bottom_; ++r) std::copy_n(&at(left_, r + 1), width, &at(left_, r));
    }
    // This must follow the move: after a rotation bottom_ refers to the old top row's cells.
    std::fill_n(&at(left_, bottom_), width, blank());
}

}  // namespace talvo::platform
