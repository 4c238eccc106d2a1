// A line-mode terminal and a printer for the benchmarks: keys come from a
// string, output is counted and, when asked, kept; nothing is drawn, so the
// figures are those of the game and not of a screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/printer.h"
#include "platform/terminal.h"

namespace talvo::bench {

class BenchTerminal : public platform::Terminal {
public:
    explicit BenchTerminal(bool keep_output = false) : keep_output_(keep_output) {}

    // Queues key bytes ("\r" is Enter), replacing what was left.
    void type(std::string keys) {
        keys_ = std::move(keys);
        next_ = 0;
    }
    [[nodiscard]] const std::string& output() const { return output_; }
    [[nodiscard]] std::size_t bytes_written() const { return bytes_; }

    void set_window(int, int, int, int) override {}
    void goto_xy(int column, int) override { column_ = column; }
    [[nodiscard]] int where_x() const override { return column_; }
    [[nodiscard]] int where_y() const override { return platform::ScreenRows; }
    void clear_window() override { column_ = 1; }
    void clear_to_end_of_line() override {}
    void set_colors(int, int) override {}
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override { return next_ < keys_.size(); }
    int read_key() override {
        return next_ < keys_.size() ? static_cast<unsigned char>(keys_[next_++]) : platform::EndOfInput;
    }
    void delay_ms(int) override {}
    void tone(int) override {}
    void no_tone() override {}
    [[nodiscard]] int video_mode() const override { return platform::ColourMode; }
    void set_cursor_shape(uint16_t) override {}
    [[nodiscard]] bool is_line_mode() const override { return true; }

private:
    bool keep_output_;
    std::string keys_;
    std::size_t next_ = 0;
    std::string output_;
    std::size_t bytes_ = 0;
    int column_ = 1;
};

class BenchPrinter : public platform::Printer {
public:
    uint8_t print_char(uint8_t) override { return platform::PrinterReady; }
    [[nodiscard]] uint8_t status() override { return platform::PrinterReady; }
};

}  // namespace talvo::bench
