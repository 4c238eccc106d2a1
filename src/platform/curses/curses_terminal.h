// The full-screen front end: the game's 80x25 screen model drawn with
// ncurses at the top left of the terminal. Row 1 is the status line, the
// window below it scrolls; the 16 PC colours come through the terminal's 16
// colours, or as 8 colours with bold for the bright ones, or as normal,
// bold and reverse text on a terminal without colour (which reports itself
// as the monochrome display, as it does when NO_COLOR is set).
//
// On a terminal of 24 rows the game plays on the top 24 rows of its screen
// (screen_rows). A terminal smaller than 80x24 shows what size is needed
// (and that --plain plays on any terminal) instead of the game, and the
// game's screen comes back as soon as the terminal is large enough; keys
// pressed meanwhile are ignored. The screen is drawn only when no key is
// waiting, so a paste costs one drawing, not one for each key. Ctrl-C ends the input, so the
// game ends as after QUIT. The terminal is restored when the object goes,
// at exit() and on fatal signals; the last screen is then printed to the
// normal screen so that the final report stays readable.
#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "platform/key_decoder.h"
#include "platform/screen_model.h"
#include "platform/terminal.h"

namespace talvo::platform {

// True when the terminal description of TERM exists and can move the cursor.
[[nodiscard]] bool terminal_addresses_cursor();

class CursesTerminal final : public Terminal {
public:
    // Nothing when the terminal cannot be driven (no description, no cursor
    // addressing); the caller falls back to line mode. The screen is drawn
    // on `output` and keys come from `input`.
    static std::unique_ptr<CursesTerminal> create(std::FILE* output = stdout, std::FILE* input = stdin);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void set_window(int left, int top, int right, int bottom) override { screen_.set_window(left, top, right, bottom); }
    void goto_xy(int column, int row) override { screen_.goto_xy(column, row); }
    [[nodiscard]] int where_x() const override { return screen_.where_x(); }
    [[nodiscard]] int where_y() const override { return screen_.where_y(); }
    [[nodiscard]] int window_top() const override { return screen_.window_top(); }
    void clear_window() override { screen_.clear_window(); }
    void clear_to_end_of_line() override { screen_.clear_to_end_of_line(); }
    void set_colors(int foreground, int background) override { screen_.set_colors(foreground, background); }
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override;
    int read_key() override;
    void delay_ms(int milliseconds) override;
    void tone(int hertz) override;
    void no_tone() override {}
    [[nodiscard]] int video_mode() const override { return colour_ ? ColourMode : MonochromeMode; }
    void set_cursor_shape(uint16_t shape) override;
    [[nodiscard]] int screen_rows() const override { return rows_; }

private:
    CursesTerminal(bool utf8, void* screen, std::FILE* output);
    void render();
    [[nodiscard]] bool big_enough() const;
    // Waits up to timeout_ms (-1: for ever) for one key and queues its
    // bytes; false when none came.
    bool fetch(int timeout_ms);
    void queue_byte(int key);
    void queue_function_key(int key);
    // Queues the decoded key bytes, and with `flush` those of a sequence cut short.
    void queue_decoded(bool flush);
    void show_cursor(int visibility);
    [[nodiscard]] int attributes(const Cell& cell, short& pair) const;
    void print_last_screen() const;

    ScreenModel screen_;
    void* curses_screen_;  // the SCREEN of newterm
    std::FILE* output_;
    bool utf8_;
    bool colour_ = false;
    bool sixteen_ = false;
    int visibility_ = 0;
    int rows_ = ScreenRows;
    long bells_shown_ = 0;
    bool ended_ = false;
    int cursor_shown_ = -1;
    KeyDecoder decoder_;
    std::string keys_;  // decoded, not yet queued
    std::deque<int> queue_;
};

}  // namespace talvo::platform
