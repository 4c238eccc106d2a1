// The keys of one input, for the line editor and the pause: the keys of a
// line the terminal read whole, or else the terminal's keys one by one.
// The meaning of the keys is the editor's either way, so a line typed on a
// line-mode front end means what the same keys mean on the full screen.
#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"

namespace talvo {

class InputKeys {
public:
    // Announces nothing: the caller has called input_wanted.
    InputKeys(Game& g, platform::InputKind kind);

    // The next key; after a whole line's keys its Enter (or EndOfInput when
    // the input ended inside it); after that Enter the next line. Waits.
    int next();
    // A key is there without waiting.
    [[nodiscard]] bool waiting() const;
    // The keys are a whole line's, not typed one by one on the screen.
    [[nodiscard]] bool whole_line() const { return line_.has_value(); }
    // The next key is a key of the whole line, there without asking the
    // terminal.
    [[nodiscard]] bool in_hand() const { return line_ && pos_ < line_->keys.size(); }
    // Takes the keys in hand from the next one on while `fits` holds for
    // them, as next() would give them; empty when no key is in hand.
    template <typename F>
    std::string_view take_while(F&& fits) {
        if (!in_hand()) return {};
        const std::string_view rest = std::string_view(line_->keys).substr(pos_);
        std::size_t n = 0;
        while (n < rest.size() && fits(static_cast<unsigned char>(rest[n]))) ++n;
        pos_ += n;
        return rest.substr(0, n);
    }
    // The keyboard has shown the typing itself.
    [[nodiscard]] bool shown() const { return line_ && line_->shown; }
    // A key that ended the input took the rest of its line with it.
    void drop_rest();
    // The rest of a whole line goes back to the terminal, which keeps it
    // for the next input or drops it (Terminal::keep_unread).
    void keep_rest();

private:
    void take(std::optional<platform::TypedLine> line);

    Game& g_;
    platform::InputKind kind_;
    std::optional<platform::TypedLine> line_;
    std::size_t pos_ = 0;  // the next key of line_; its size: the Enter
};

}  // namespace talvo
