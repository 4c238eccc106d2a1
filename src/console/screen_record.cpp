/*
 * Records shown text with each character's colours in a ring of ReviewLines lines, indexed from
 * the oldest. write() follows the control characters and has new_line() reuse the oldest slot once
 * the ring is full. clear() erases no earlier lines; it only moves the window's start to the
 * newest one.
 */
#include "console/screen_record.h"

namespace talvo {

namespace {
const RecordedLine NoLine{};
}  // namespace

const RecordedLine& ScreenRecord::line(std::size_t index) const {
    if (ring_.empty() || index >= count_) return NoLine;
    return ring_[(oldest_ + index) % ReviewLines];
}

RecordedLine& ScreenRecord::last() {
    if (ring_.empty()) ring_.resize(ReviewLines);
    return ring_[(oldest_ + count_ - 1) % ReviewLines];
}

void ScreenRecord::new_line() {
    if (count_ < ReviewLines) {
        ++count_;
    } else {
        oldest_ = (oldest_ + 1) % ReviewLines;
        // Indexes count from the oldest line, so dropping that line shifts the window's start too.
        if (window_start_ > 0) --window_start_;
    }
    last().length = 0;
    column_ = 1;
}

void ScreenRecord::write(std::string_view bytes) {
    for (char ch : bytes) {
        switch (ch) {
            case '\r': column_ = 1; break;
            case '\n': new_line(); break;
            case '\b':
                // Length stays: "AB" then "\b \b" leaves 'A' and a blank, length 2.
                if (column_ > 1) --column_;
                break;
            case '\a': break;
            default: {
                RecordedLine& line = last();
                const auto at = static_cast<std::size_t>(column_ - 1);
                for (std::size_t i = line.length; i < at; ++i) line.cells[i] = {' ', fg_, bg_};
                line.cells[at] = {ch, fg_, bg_};
                if (line.length <= at) line.length = at + 1;
                // Wraps at once, so a line end after a full row adds an empty line.
                if (++column_ > platform::ScreenColumns) new_line();
            }
        }
    }
}

void ScreenRecord::set_colors(int foreground, int background) {
    fg_ = static_cast<uint8_t>(foreground);
    bg_ = static_cast<uint8_t>(background);
}

void ScreenRecord::clear() {
    if (line(count_ - 1).length != 0) new_line();
    window_start_ = count_ - 1;
    column_ = 1;
}

}  // namespace talvo
