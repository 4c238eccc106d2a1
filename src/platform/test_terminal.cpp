/*
 * Plays a terminal from memory: one queue of key codes feeds both read_key and read_line, and
 * written bytes go to a log as well as to the screen model. A key taken by either reader is gone
 * unless keep_unread puts it back.
 */
#include "platform/test_terminal.h"

namespace talvo::platform {

void TestTerminal::type(std::string_view keys) {
    // The cast keeps bytes from 0x80 up positive: where char is signed, 0xFF would otherwise queue
    // as -1, which is EndOfInput.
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
    // Only the mark moves; output_ stays whole for output().
    taken_ = output_.size();
    return text;
}

std::string TestTerminal::screen_text() const {
    std::string text;
    for (int row = 1; row <= ScreenRows; ++row) text += screen_.row_text(row) + "\n";
    return text;
}

void TestTerminal::clear_window() {
    ++clears;
    screen_.clear_window();
}

void TestTerminal::set_colors(int fg, int bg) {
    foreground = fg;
    background = bg;
    screen_.set_colors(fg, bg);
}

void TestTerminal::write(std::string_view bytes) {
    output_.append(bytes);
    screen_.write(bytes);
}

int TestTerminal::read_key() {
    if (keys_.empty()) return EndOfInput;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<TypedLine> TestTerminal::read_line(InputKind) {
    if (!line_mode) return std::nullopt;
    TypedLine line;
    line.shown = echoes;
    while (true) {
        if (keys_.empty()) {
            // With no keys left this hands over an empty, incomplete line, not nullopt, which
            // would mean key-by-key editing.
            line.complete = false;
            break;
        }
        int key = keys_.front();
        keys_.pop_front();
        if (key == '\r') break;
        line.keys.push_back(static_cast<char>(key));
    }
    return line;
}

void TestTerminal::keep_unread(TypedLine rest) {
    if (rest.complete) keys_.push_front('\r');
    // Pushed last to first, after the Enter, so "ab" comes out again as a, b, Enter.
    for (auto key = rest.keys.rbegin(); key != rest.keys.rend(); ++key) keys_.push_front(static_cast<uint8_t>(*key));
}

uint8_t TestPrinter::print_char(uint8_t c) {
    // A failed character is not stored, so the size stays at fail_at and later calls fail too.
    if (fail_at >= 0 && static_cast<long>(printed.size()) == fail_at) return fail_status;
    printed.push_back(static_cast<char>(c));
    return char_status;
}

}  // namespace talvo::platform
