// The text screen and keyboard as the game sees them: an 80x25 screen of
// code page 437 cells with a window, a cursor, 16 colours, and a keyboard
// whose extended keys arrive as 27 followed by the PC scan code.
// Implementations: curses (full screen), plain (line mode) and the test
// terminal (scripted keys, captured cells).
#pragma once

#include <cstdint>
#include <string_view>

namespace talvo::platform {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr int MonochromeMode = 7;
inline constexpr int ColourMode = 3;
inline constexpr int EndOfInput = -1;  // read_key when no key can ever come

class Terminal {
public:
    virtual ~Terminal() = default;

    // Window in screen coordinates, 1-based and inclusive. Cursor positions
    // are relative to the window, 1-based, as the console library had them.
    virtual void set_window(int left, int top, int right, int bottom) = 0;
    virtual void goto_xy(int column, int row) = 0;
    [[nodiscard]] virtual int where_x() const = 0;
    [[nodiscard]] virtual int where_y() const = 0;
    virtual void clear_window() = 0;
    virtual void clear_to_end_of_line() = 0;
    virtual void set_colors(int foreground, int background) = 0;

    // Writes code page 437 bytes at the cursor in the current colours;
    // interprets CR, LF, backspace and bell; wraps at the window's edge and
    // scrolls the window at its bottom.
    virtual void write(std::string_view bytes) = 0;

    [[nodiscard]] virtual bool key_waiting() = 0;
    // The next key byte, waiting for it; EndOfInput when the input is over.
    virtual int read_key() = 0;

    virtual void delay_ms(int milliseconds) = 0;
    virtual void tone(int hertz) = 0;
    virtual void no_tone() = 0;

    [[nodiscard]] virtual int video_mode() const = 0;
    virtual void set_cursor_shape(uint16_t shape) = 0;

    // True for line-oriented front ends: no cursor addressing, the screen
    // is a stream of lines.
    [[nodiscard]] virtual bool is_line_mode() const { return false; }
};

}  // namespace talvo::platform
