// The line-mode front end: keys from a file descriptor (standard input),
// text to another (standard output), no escape sequences at all. Typed
// UTF-8 arrives as code page 437, like the keys of the full screen. Game text
// is shown as UTF-8 or as the nearest ASCII; the screen is a stream of lines
// with no window, colours or status line. Each input is a line, handed to
// the game whole (read_line); at the end of the input read_key gives
// EndOfInput for ever. Timed waits are real only when a terminal is
// at one end. What is written is kept and written out in one piece before
// the game waits for a key, before each delay, at a tone, when 64 KB have
// gathered and when the terminal goes. While the output waits for its
// reader, the input is read on (up to MaxReadAhead): a terminal that is
// given a long paste may take the game's output only once the game has
// taken the paste, and neither would ever go on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"
#include "platform/read_ahead.h"
#include "platform/terminal.h"

namespace talvo::platform {

struct PlainSettings {
    bool utf8 = false;           // show box drawing and accents as UTF-8
    bool input_echoes = false;   // the keyboard (a tty in line mode) shows the typing
    bool output_is_tty = false;  // a person watches: bell and backspace are sent
};

// The settings for standard input and output as they are now.
[[nodiscard]] PlainSettings plain_settings_for_stdio();

class PlainTerminal final : public Terminal {
public:
    PlainTerminal(int input_fd, int output_fd, PlainSettings settings);
    ~PlainTerminal() override;
    PlainTerminal(const PlainTerminal&) = delete;
    PlainTerminal& operator=(const PlainTerminal&) = delete;

    // The input read ahead while the output waits, at most: a paste of up
    // to this much never holds the game up.
    static constexpr std::size_t MaxReadAhead = 4 * 1024 * 1024;

    // Writes out what has been kept.
    void flush_output();

    void set_window(int, int, int, int) override {}
    void goto_xy(int, int) override {}
    [[nodiscard]] int where_x() const override { return column_; }
    [[nodiscard]] int where_y() const override { return 1; }
    void clear_window() override;
    void clear_to_end_of_line() override {}
    void set_colors(int, int) override {}
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override;
    int read_key() override;
    // The keys of the next line, up to its line end.
    [[nodiscard]] std::optional<TypedLine> read_line(InputKind kind) override;
    // The next read_line gives it first: the input is one stream.
    void keep_unread(TypedLine rest) override { unread_ = std::move(rest); }
    void delay_ms(int milliseconds) override;
    void tone(int hertz) override;
    void no_tone() override {}
    [[nodiscard]] int video_mode() const override { return MonochromeMode; }
    void set_cursor_shape(uint16_t) override {}
    [[nodiscard]] bool is_line_mode() const override { return true; }

private:
    int next_byte();            // EndOfInput at the end
    void take_plain_bytes(std::string& keys);  // the printable ASCII keys read already
    int peek_byte(bool wait);   // the byte after the ones taken, or EndOfInput
    int peek_at(std::size_t offset, bool wait);  // the byte `offset` further on
    void emit(std::string_view text);
    void take_pending_cr();

    static constexpr std::size_t OutputLimit = 64 * 1024;

    ReadAheadIo io_;  // its input is taken from io_.taken on
    PlainSettings settings_;
    KeyDecoder decoder_;
    std::string keys_;  // decoded key bytes not yet read
    std::size_t keys_pos_ = 0;
    int pending_scan_ = -1;  // the scan code after a translated escape sequence
    std::string output_;  // written, not yet out
    int column_ = 1;
    bool pending_cr_ = false;
    std::optional<TypedLine> unread_;  // a line's rest, for the next read_line
};

}  // namespace talvo::platform
