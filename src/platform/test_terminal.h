// A terminal for tests: keys come from a script, everything written is kept
// as a transcript of bytes. The printer keeps what it was sent.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/terminal.h"

namespace talvo::platform {

class TestTerminal : public Terminal {
public:
    // Queues key bytes; "\r" is the Enter key.
    void type(std::string_view keys);
    // Queues an extended key: 27 and then its scan code.
    void type_extended(int scan_code);

    // Everything written so far, bytes as sent (CR LF kept).
    [[nodiscard]] const std::string& output() const { return output_; }
    // The output with CR removed, taken and cleared.
    std::string take_text();

    void set_window(int left, int top, int right, int bottom) override;
    void goto_xy(int column, int row) override;
    [[nodiscard]] int where_x() const override { return column_; }
    [[nodiscard]] int where_y() const override { return row_; }
    void clear_window() override;
    void clear_to_end_of_line() override {}
    void set_colors(int foreground, int background) override;
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override { return !keys_.empty(); }
    int read_key() override;
    void delay_ms(int milliseconds) override { delayed_ms += milliseconds; }
    void tone(int hertz) override { last_tone = hertz; }
    void no_tone() override { last_tone = 0; }
    [[nodiscard]] int video_mode() const override { return mode; }
    void set_cursor_shape(uint16_t shape) override { cursor_shape = shape; }

    int mode = ColourMode;
    uint16_t cursor_shape = 0;
    int foreground = 7;
    int background = 0;
    int last_tone = 0;
    long delayed_ms = 0;
    int clears = 0;

private:
    std::deque<int> keys_;
    std::string output_;
    std::size_t taken_ = 0;
    int left_ = 1, top_ = 1, right_ = ScreenColumns, bottom_ = ScreenRows;
    int column_ = 1, row_ = 1;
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
