#include "platform/test_terminal.h"

namespace talvo::platform {

void TestTerminal::type(std::string_view keys) {
    for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

void TestTerminal::type_extended(int scan_code) {
    keys_.push_back(27);
    keys_.push_back(scan_code);
}

std::string TestTerminal::take_text() {
    std::string text;
    for (std::size_t i = taken_; i < output_.size(); ++i) {
        if (output_[i] != '\r') text.push_back(output_[i]);
    }
    taken_ = output_.size();
    return text;
}

void TestTerminal::set_window(int left, int top, int right, int bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    column_ = 1;
    row_ = 1;
}

void TestTerminal::goto_xy(int column, int row) {
    column_ = column;
    row_ = row;
}

void TestTerminal::clear_window() {
    ++clears;
    column_ = 1;
    row_ = 1;
}

void TestTerminal::set_colors(int fg, int bg) {
    foreground = fg;
    background = bg;
}

void TestTerminal::write(std::string_view bytes) {
    output_.append(bytes);
    int width = right_ - left_ + 1;
    int height = bottom_ - top_ + 1;
    for (char c : bytes) {
        if (c == '\r') {
            column_ = 1;
        } else if (c == '\n') {
            if (row_ < height) ++row_;
        } else if (c == '\b') {
            if (column_ > 1) --column_;
        } else if (c != '\a') {
            if (++column_ > width) {
                column_ = 1;
                if (row_ < height) ++row_;
            }
        }
    }
}

int TestTerminal::read_key() {
    if (keys_.empty()) return EndOfInput;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

uint8_t TestPrinter::print_char(uint8_t c) {
    if (fail_at >= 0 && static_cast<long>(printed.size()) == fail_at) return fail_status;
    printed.push_back(static_cast<char>(c));
    return char_status;
}

}  // namespace talvo::platform
