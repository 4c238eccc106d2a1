// The simplest terminal: text goes to standard output as UTF-8 lines, keys
// come from standard input. Used by the program until the full front ends
// take over; it has no window, colours or cursor.
#pragma once

#include "platform/printer.h"
#include "platform/terminal.h"

namespace talvo::platform {

class StdoutTerminal final : public Terminal {
public:
    void set_window(int, int, int, int) override {}
    void goto_xy(int, int) override {}
    [[nodiscard]] int where_x() const override { return 1; }
    [[nodiscard]] int where_y() const override { return 1; }
    void clear_window() override {}
    void clear_to_end_of_line() override {}
    void set_colors(int, int) override {}
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override { return false; }
    int read_key() override;
    void delay_ms(int) override {}
    void tone(int) override {}
    void no_tone() override {}
    [[nodiscard]] int video_mode() const override { return ColourMode; }
    void set_cursor_shape(uint16_t) override {}
    [[nodiscard]] bool is_line_mode() const override { return true; }
};

// A printer that takes every character and prints nothing.
class NullPrinter final : public Printer {
public:
    uint8_t print_char(uint8_t) override { return PrinterReady; }
    [[nodiscard]] uint8_t status() override { return PrinterReady; }
};

}  // namespace talvo::platform
