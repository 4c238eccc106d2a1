#include "console/input_keys.h"

#include <utility>

namespace talvo {

// The transcript is written out before every wait for a key or a line, so
// that it holds all that was shown while the game waits (or is stopped there).
InputKeys::InputKeys(Game& g, platform::InputKind kind) : g_(g), kind_(kind) {
    g.out.write_out_tap();
    take(g.terminal.read_line(kind));
}

void InputKeys::take(std::optional<platform::TypedLine> line) {
    line_ = std::move(line);
    pos_ = 0;
}

int InputKeys::next() {
    if (!line_) {
        g_.out.write_out_tap();
        return g_.terminal.read_key();
    }
    const std::size_t size = line_->keys.size();
    if (pos_ < size) return static_cast<unsigned char>(line_->keys[pos_++]);
    if (pos_ == size) {
        ++pos_;
        return line_->complete ? '\r' : platform::EndOfInput;
    }
    if (!line_->complete) return platform::EndOfInput;
    // A key took the line's Enter (Escape, then Enter at the prompt): the
    // input goes on with the next line.
    g_.out.write_out_tap();
    take(g_.terminal.read_line(kind_));
    return next();
}

bool InputKeys::waiting() const {
    if (!line_) return g_.terminal.key_waiting();
    const std::size_t size = line_->keys.size();
    if (pos_ <= size) return pos_ < size || line_->complete;
    return g_.terminal.key_waiting();
}

void InputKeys::drop_rest() { line_.reset(); }

void InputKeys::keep_rest() {
    if (!line_ || pos_ > line_->keys.size()) return;
    platform::TypedLine rest = *line_;
    rest.keys.erase(0, pos_);
    line_.reset();
    g_.terminal.keep_unread(std::move(rest));
}

}  // namespace talvo
