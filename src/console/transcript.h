// The clean transcript of --transcript: the game's text and the typed lines
// as the screen showed them, made into UTF-8 lines with LF ends. Carriage
// returns and backspaces overwrite the line as they do on the screen, so
// only what was left there is kept; other control bytes are dropped, and
// trailing blanks are cut. Ended lines are held and written out together
// at each wait for input (write_out) and at the end.
#pragma once

#include <string>
#include <string_view>

#include "console/game_out.h"
#include "platform/text_sink.h"

namespace talvo {

class Transcript final : public ScreenTap {
public:
    // Writes the header (and, after earlier text, a separator first).
    // `title` names the game, `date` the time of the start.
    Transcript(platform::TextSink& sink, std::string_view title, std::string_view date);
    ~Transcript() override;
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    void shown(std::string_view bytes) override;
    void write_out() override { sink_.flush(); }
    // The line not yet ended, at the end of the game.
    void finish() override;
    [[nodiscard]] std::string fault() const override { return sink_.fault(); }

private:
    void end_line();

    platform::TextSink& sink_;
    std::string line_;  // the current line as bytes of the screen's character set
    std::size_t column_ = 0;
    std::string text_;  // an ended line in UTF-8, its storage kept from line to line
};

}  // namespace talvo
