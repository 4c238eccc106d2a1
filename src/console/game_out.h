// GameOut: the one output device of all game text. Each operation fills a
// 128-character buffer and ends with a flush; a flush shows the text on the
// screen and then, while the transcript is on, sends it to the printer one
// character at a time. A printer fault stops that flush's printing, is the
// operation's result, and switches the transcript off with one notice on
// the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_state.h"
#include "platform/printer.h"
#include "platform/terminal.h"

namespace talvo {

inline constexpr std::string_view PrinterFaultNotice = " *** Printer fault: the transcript is switched off ***";

// Sees every text that GameOut shows, as the screen gets it, the echo of
// typing included even when the terminal shows that itself.
class ScreenTap {
public:
    virtual ~ScreenTap() = default;
    virtual void shown(std::string_view bytes) = 0;
    // Writes out what it holds of the text so far: before each wait for
    // input, so that what was shown is kept while the game waits.
    virtual void write_out() {}
    // Writes what it holds back, the line not yet ended too, at the end of
    // the game.
    virtual void finish() {}
    // Why the tap could not keep the text, as "FILE (reason)"; empty while
    // it can.
    [[nodiscard]] virtual std::string fault() const { return {}; }
};

// The notice, once, of a tap that could not keep the text; the game goes on.
[[nodiscard]] std::string tap_fault_notice(std::string_view fault);

class GameOut {
public:
    static constexpr std::size_t BufferSize = 128;

    GameOut(platform::Terminal& terminal, platform::Printer& printer, ConsoleState& console)
        : terminal_(terminal), printer_(printer), console_(console) {}

    // Each returns the printer status of a failed character, 0 when all went well.
    uint8_t write(std::string_view text);
    uint8_t write_char(char c);
    uint8_t write_int(int16_t n);
    uint8_t write_line(std::string_view text);
    uint8_t blank_line() { return write_line(" "); }

    // The line editor's echo of typing: the same operations, but kept off
    // the screen when the keyboard has shown the typing itself (`shown`: a
    // terminal in line mode); the printer gets it either way.
    uint8_t echo(std::string_view text, bool shown = false);
    uint8_t echo_blank_line(bool shown = false);

    // The tap (--transcript); nullptr for none. When it fails, its notice
    // is given once: at once to a terminal that reports faults
    // (Terminal::report_fault), else on a line of its own on the screen by
    // tell_tap_fault, where it stays to be read (not on a title that is
    // cleared next).
    void set_tap(ScreenTap* tap) { tap_ = tap; }
    // Shows the notice of a tap that failed, if it has not been shown.
    void tell_tap_fault();
    // The tap's text so far written out, before each read of input (but
    // those that take input in hand on a terminal that says so) and, with
    // `waiting`, before a pause that waits whatever the input; a fault
    // found there is noticed as above.
    void write_out_tap(bool waiting = false) {
        if (tap_ != nullptr) write_out(waiting);
    }
    // The tap's last text written, and its fault told, before the end.
    void finish_tap();

private:
    uint8_t put(std::string_view text);
    uint8_t flush();
    void printer_fault();
    void check_tap();
    void write_out(bool waiting);

    platform::Terminal& terminal_;
    platform::Printer& printer_;
    ConsoleState& console_;
    std::array<char, BufferSize> buffer_{};
    std::size_t buffered_ = 0;  // the bytes of buffer_ in use
    bool screen_muted_ = false;
    ScreenTap* tap_ = nullptr;
    bool tap_failed_ = false;  // its fault has been seen
    std::string tap_notice_;   // ... and is yet to be shown on the screen
};

}  // namespace talvo
