// The text screen and keyboard as the game sees them: an 80x25 screen of
// code page 437 cells with a window, a cursor, 16 colours, and a keyboard
// whose extended keys arrive as 27 followed by the PC scan code.
// Implementations: curses (full screen), plain (line mode), JSON lines and
// the test terminal (scripted keys, captured cells).
//
// Input is keys, or whole lines (read_line) from a front end that takes
// lines: line mode and JSON hand each line over whole, a screen front end
// leaves its keys to the console's line editor. Either way the console
// gives the typing its meaning, the same for all.
//
// Front ends that present the game as data rather than as a screen also get
// what the bytes do not say: the input the game waits for, the status line's
// values and the end of the game. The console and game control call these
// hooks; their defaults do nothing, so a screen front end ignores them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvo::platform {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr int MonochromeMode = 7;
inline constexpr int ColourMode = 3;
inline constexpr int EndOfInput = -1;  // read_key when no key can ever come

// PC keyboard scan codes of the extended keys the game knows.
namespace scan {
inline constexpr int F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F;
inline constexpr int F6 = 0x40, F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44;
inline constexpr int Home = 0x47, Up = 0x48, PageUp = 0x49, Left = 0x4B, Right = 0x4D;
inline constexpr int End = 0x4F, Down = 0x50, PageDown = 0x51, Insert = 0x52, Delete = 0x53;
}  // namespace scan

// What the game waits for, announced before each read of a line or a pause.
enum class InputKind {
    Command,  // a command at the prompt
    Line,     // a typed answer: a save name, a riddle's answer, which one
    YesNo,    // a yes or no question
    Number,   // a number in a range
    Key,      // a "Hit RETURN" pause, ended by Enter
};

// One line as a front end that reads whole lines hands it over. Its keys
// are the bytes read_key would have given for it: code page 437
// characters, 8 for a backspace, 27 and the scan code for an extended key;
// the Enter that ended it is not among them. What the line means (its
// case, the keys' texts, the backslash commands) is the console's.
struct TypedLine {
    std::string keys;
    // Ended by Enter; false when the input ended first (then no more comes).
    bool complete = true;
    // The keyboard has shown the typing itself (a terminal's own line
    // discipline): the game's echo of it goes to the transcript only.
    bool shown = false;
};

// The status line's values, each time the status line is drawn. The room
// name is code page 437 text, valid during the call.
struct StatusReport {
    std::string_view room;
    int score = 0;
    int moves = 0;
};

// Why the game ended, first match in this order; NoGame and Fault when the
// program stopped before or during the game for want of a game to play or
// for a fault of its own.
enum class GameOutcome { Won, Dead, Ended, InputOver, Quit, NoGame, Fault };

// The end of the game, after the final report.
struct EndReport {
    int exit_status = 0;
    GameOutcome outcome = GameOutcome::Quit;
    int score = 0;
    int possible_score = 0;
    int turns = 0;
    int rooms_seen = 0;
    int rooms = 0;  // the rooms a player can see
    // NoGame: where the game was looked for (its path without an extension,
    // or a folder), when the command line named one.
    std::string_view looked_for;
};

class Terminal {
public:
    virtual ~Terminal() = default;

    // Window in screen coordinates, 1-based and inclusive. Cursor positions
    // are relative to the window, 1-based, as the console library had them.
    virtual void set_window(int left, int top, int right, int bottom) = 0;
    virtual void goto_xy(int column, int row) = 0;
    [[nodiscard]] virtual int where_x() const = 0;
    [[nodiscard]] virtual int where_y() const = 0;
    // The screen row of the window's first row.
    [[nodiscard]] virtual int window_top() const { return 1; }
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
    // One line of input of the kind announced. The default gives none: the
    // console's line editor then reads the line key by key, echoing it.
    // A front end that takes whole lines (line mode, JSON) reads one and
    // hands it over whole; a front end may also give none for one input
    // (a key arrived first), and its keys are edited as usual.
    [[nodiscard]] virtual std::optional<TypedLine> read_line(InputKind) { return std::nullopt; }
    // The rest of a line the game has not taken (what follows the key
    // help's key). A front end whose input is a stream of lines hands it
    // over again at the next read_line; by default it is dropped, as what a
    // message leaves unread when the next input is wanted.
    virtual void keep_unread(TypedLine) {}

    virtual void delay_ms(int milliseconds) = 0;
    virtual void tone(int hertz) = 0;
    virtual void no_tone() = 0;

    [[nodiscard]] virtual int video_mode() const = 0;
    virtual void set_cursor_shape(uint16_t shape) = 0;

    // True for line-oriented front ends: no cursor addressing, the screen
    // is a stream of lines (no status line, no window, no colours).
    [[nodiscard]] virtual bool is_line_mode() const { return false; }

    // The rows of the screen the game has: ScreenRows, or one fewer on a
    // terminal of 24 rows. The text window and the page of text end there.
    [[nodiscard]] virtual int screen_rows() const { return ScreenRows; }

    // Semantic hooks (see the top of this file).
    virtual void input_wanted(InputKind) {}
    virtual void status_shown(const StatusReport&) {}
    virtual void game_ended(const EndReport&) {}
    // SAVE wrote this file (its name in the save folder) and it is whole.
    virtual void game_saved(std::string_view /*file_name*/) {}
    // A front end that keeps the game's state between visits (the web
    // page's autosave) is asked before every command prompt whether it
    // wants the state now, and is then given the saved-game text (the
    // NAME.$AV form). The web page wants it when no key is queued: a prompt
    // that typed-ahead keys answer at once is not kept.
    [[nodiscard]] virtual bool wants_turn_kept() { return false; }
    virtual void turn_kept(std::string_view /*saved_game*/) {}
    // Whether the next read takes input already in hand, without waiting.
    // The transcript is written out before every read but those: a front
    // end that nothing ends between its reads (no signal: the web page)
    // says so; the others say false, so that a signal that ends the program
    // while input is in hand loses none of the transcript.
    [[nodiscard]] virtual bool input_in_hand() { return false; }
    // A fault of the program beside the game, which goes on (a transcript
    // that could not be written): a front end that reports faults as data
    // does so and returns true; otherwise the caller shows it on the screen.
    virtual bool report_fault(std::string_view) { return false; }
};

// The smallest screen the full-screen front end plays on.
inline constexpr int SmallestScreenRows = ScreenRows - 1;

}  // namespace talvo::platform
