// What the game has shown in the text window, kept as it is written, for
// \review and for putting the window back after it: the lines of text, each
// cell with its colours, the newest last. It keeps the last ReviewLines
// lines (some 45 pages, 240 KB, taken at the first write); older ones are
// dropped. It reads nothing back from the terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace talvo {

inline constexpr std::size_t ReviewLines = 1000;

struct RecordedCell {
    char ch = ' ';
    uint8_t fg = 7;
    uint8_t bg = 0;
};

struct RecordedLine {
    std::array<RecordedCell, platform::ScreenColumns> cells;
    std::size_t length = 0;  // the cells written
};

class ScreenRecord {
public:
    // The bytes as the screen gets them: CR goes to column 1, LF ends the
    // line, backspace steps back, a line wraps after 80 columns.
    void write(std::string_view bytes);
    // The colours of what is written next.
    void set_colors(int foreground, int background);
    // The window was cleared: the text stays for review, the window is empty.
    void clear();

    // The lines kept, the last one the line being written (maybe empty);
    // line(0) is the oldest.
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] const RecordedLine& line(std::size_t index) const;
    // The index of the first line since the window was last cleared.
    [[nodiscard]] std::size_t window_start() const { return window_start_; }
    // The column after the last line's text.
    [[nodiscard]] int column() const { return column_; }

private:
    RecordedLine& last();
    void new_line();

    std::vector<RecordedLine> ring_;  // ReviewLines of them once written to
    std::size_t oldest_ = 0;          // the ring's index of line(0)
    std::size_t count_ = 1;           // an empty line to begin with
    std::size_t window_start_ = 0;
    int column_ = 1;
    uint8_t fg_ = 7;
    uint8_t bg_ = 0;
};

}  // namespace talvo
