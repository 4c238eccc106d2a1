// A terminal for tests: keys come from a script; the screen is a captured
// 80x25 cell grid with colours, window and cursor, and everything written is
// also kept as a byte transcript; the semantic hooks are recorded. The
// printer keeps what it was sent.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/printer.h"
#include "platform/screen_model.h"
#include "platform/terminal.h"

namespace talvo::platform {

// One status_shown call, its room name copied.
struct RecordedStatus {
    std::string room;
    int score = 0;
    int moves = 0;
    bool operator==(const RecordedStatus&) const = default;
};

class TestTerminal : public Terminal {
public:
    // Queues key bytes; "\r" is the Enter key.
    void type(std::string_view keys);
    // Queues an extended key: 27 and then its scan code.
    void type_extended(int scan_code);
    [[nodiscard]] std::size_t keys_left() const { return keys_.size(); }

    // Everything written so far, bytes as sent (CR LF kept).
    [[nodiscard]] const std::string& output() const { return output_; }
    // The output with CR removed, taken and cleared.
    std::string take_text();

    // The captured screen.
    [[nodiscard]] const ScreenModel& screen() const { return screen_; }
    [[nodiscard]] const Cell& cell(int column, int row) const { return screen_.cell(column, row); }
    // One screen row (1..25) as bytes, trailing blanks removed.
    [[nodiscard]] std::string row_text(int row) const { return screen_.row_text(row); }
    // All 25 rows, each trailing-trimmed and ended by '\n'.
    [[nodiscard]] std::string screen_text() const;

    void set_window(int left, int top, int right, int bottom) override { screen_.set_window(left, top, right, bottom); }
    void goto_xy(int column, int row) override { screen_.goto_xy(column, row); }
    [[nodiscard]] int where_x() const override { return screen_.where_x(); }
    [[nodiscard]] int where_y() const override { return screen_.where_y(); }
    [[nodiscard]] int window_top() const override { return screen_.window_top(); }
    void clear_window() override;
    void clear_to_end_of_line() override { screen_.clear_to_end_of_line(); }
    void set_colors(int foreground, int background) override;
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override { return !keys_.empty(); }
    int read_key() override;
    // In line mode, the keys up to the next Enter, handed over whole.
    [[nodiscard]] std::optional<TypedLine> read_line(InputKind kind) override;
    // Back to the front of the keys, as a stream of lines would keep it.
    void keep_unread(TypedLine rest) override;
    void delay_ms(int milliseconds) override { delayed_ms += milliseconds; }
    void tone(int hertz) override { last_tone = hertz; ++tones; }
    void no_tone() override { last_tone = 0; }
    [[nodiscard]] int video_mode() const override { return mode; }
    void set_cursor_shape(uint16_t shape) override { cursor_shape = shape; }
    [[nodiscard]] bool is_line_mode() const override { return line_mode; }
    void input_wanted(InputKind kind) override { inputs_wanted.push_back(kind); }
    void status_shown(const StatusReport& status) override {
        statuses.push_back({std::string(status.room), status.score, status.moves});
    }
    void game_ended(const EndReport& report) override { end = report; }
    void game_saved(std::string_view file_name) override { saved_files.emplace_back(file_name); }
    [[nodiscard]] bool wants_turn_kept() override { return keep_turns; }
    void turn_kept(std::string_view saved_game) override { turns_kept.emplace_back(saved_game); }
    [[nodiscard]] int screen_rows() const override { return rows; }

    int mode = ColourMode;
    uint16_t cursor_shape = 0;
    int foreground = 7;
    int background = 0;
    int last_tone = 0;
    int tones = 0;
    long delayed_ms = 0;
    int clears = 0;
    bool line_mode = false;  // behave as a line-mode front end: lines handed over whole
    bool echoes = false;     // in line mode, a keyboard that shows the typing itself
    std::vector<InputKind> inputs_wanted;
    std::vector<RecordedStatus> statuses;
    std::optional<EndReport> end;
    std::vector<std::string> saved_files;  // each game_saved
    bool keep_turns = false;               // behave as a front end that keeps each turn
    std::vector<std::string> turns_kept;   // each turn_kept
    int rows = ScreenRows;   // the rows the game has (24 for a terminal of 24 rows)

private:
    std::deque<int> keys_;
    std::string output_;
    std::size_t taken_ = 0;
    ScreenModel screen_;
};

class TestPrinter : public Printer {
public:
    uint8_t print_char(uint8_t c) override;
    [[nodiscard]] uint8_t status() override { return ready_status; }

    std::string printed;
    uint8_t ready_status = PrinterReady;
    uint8_t char_status = PrinterReady;
    // When >= 0, the character with this index fails with fail_status.
    long fail_at = -1;
    uint8_t fail_status = 0x08;
};

}  // namespace talvo::platform
