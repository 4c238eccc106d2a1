// The clean transcript of --transcript: the game's text and the typed lines
// as the screen showed them, made into UTF-8 lines with LF ends. Carriage
// returns and backspaces overwrite the line as they do on the screen, so
// only what was left there is kept; other control bytes are dropped, and
// trailing blanks are cut.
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
    // The line not yet ended, at the end of the game.
    void finish() override;
    [[nodiscard]] std::string fault() const override { return sink_.fault(); }

private:
    void end_line();

    platform::TextSink& sink_;
    std::string line_;  // the current line as bytes of the screen's character set
    std::size_t column_ = 0;
};

}  // namespace talvo
