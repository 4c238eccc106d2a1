// The web page's front end: the game's 80x25 screen model, the same one the
// test terminal and the full screen keep, handed cell by cell to the page
// (web/bridge.js), which draws it as text in the DOM; and the game's output
// as the objects of `talvo --json` (event_stream.h), from which the page's
// reader view builds its scrollback. Keys come from the page's queue; when
// it is empty, read_key awaits the page's promise of the next key
// (Asyncify), and delay_ms sleeps without holding the page up.
//
// The events are gathered and handed over together, as one JSON array,
// whenever the page is to see anything else: when the game waits (with the
// screen), and before a sound, a save, the state kept at a prompt. A turn
// whose keys are all queued costs the page one crossing, not one an event.
//
// The events leave out the status row that the screen draws (its values
// come as `status`), and the echo of a line being typed is held back until
// the line ends, so that its backspaces take back what they erase. An
// `input` object is sent each time the game starts to wait for an input,
// whether or not its keys are already queued. A line typed in the page's
// command field is handed over whole (read_line), as line mode's are: what
// follows a key that completes the input (the key help's ?) is dropped.
//
// The page's side of the bridge is Module.talvoPage; web/bridge.js lists
// its calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event_stream.h"
#include "platform/screen_model.h"
#include "platform/terminal.h"

namespace talvo::platform {

class WebTerminal final : public Terminal {
public:
    // Each cell as the page takes it: its character (UTF-16), foreground,
    // background.
    struct PageCell {
        uint16_t ch;
        uint8_t fg;
        uint8_t bg;
    };

    // Gives the page the characters of code page 437 (for the transcript).
    WebTerminal();
    // The page keeps the last screen.
    ~WebTerminal() override;
    WebTerminal(const WebTerminal&) = delete;
    WebTerminal& operator=(const WebTerminal&) = delete;

    void set_window(int left, int top, int right, int bottom) override;
    void goto_xy(int column, int row) override;
    [[nodiscard]] int where_x() const override { return screen_.where_x(); }
    [[nodiscard]] int where_y() const override { return screen_.where_y(); }
    [[nodiscard]] int window_top() const override { return screen_.window_top(); }
    void clear_window() override;
    void clear_to_end_of_line() override;
    void set_colors(int foreground, int background) override;
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override;
    int read_key() override;
    // A line the page handed over whole (its command field); none when keys
    // come first, or for a pause, which takes keys.
    [[nodiscard]] std::optional<TypedLine> read_line(InputKind kind) override;
    void delay_ms(int milliseconds) override;
    void tone(int hertz) override;
    void no_tone() override;
    [[nodiscard]] int video_mode() const override { return ColourMode; }
    void set_cursor_shape(uint16_t shape) override;
    void game_saved(std::string_view file_name) override;
    [[nodiscard]] bool wants_turn_kept() override { return !key_waiting(); }
    void turn_kept(std::string_view saved_game) override;
    // Keys queued: the transcript's lines are written out only when the
    // game waits, where the page reads them.
    [[nodiscard]] bool input_in_hand() override { return key_waiting(); }

    void input_wanted(InputKind kind) override;
    void status_shown(const StatusReport& status) override;
    void game_ended(const EndReport& report) override { events_.end(report); }

private:
    // Hands the screen to the page when it has changed since the last time,
    // and the text written since then.
    void present();
    void flush_log();
    // Hands the events gathered to the page.
    void flush_events();

    ScreenModel screen_;
    std::string event_list_;  // the events not handed over yet: "[" and the objects, comma-separated
    EventStream events_;
    bool drawing_status_ = false;  // from status_shown until the text window is set again
    bool echo_open_ = false;       // from input_wanted until the typed line ends
    std::string log_;
    std::array<PageCell, ScreenColumns * ScreenRows> cells_{};
    // A line handed over whole, as code points: far more than the game's
    // line holds, which keeps its first characters; the rest of a longer
    // paste is dropped.
    std::array<char32_t, 4096> line_{};
    bool changed_ = true;
    long bells_shown_ = 0;
    int cursor_ = 1;  // 0 hidden, 1 underline, 2 block
};

}  // namespace talvo::platform
