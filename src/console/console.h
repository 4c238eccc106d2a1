// The console: status line, colour sets, cursor shapes, the pause, the
// transcript switch, the line editor and yes/no questions, COLORS, and the
// timed waits. All game text itself goes through g.out (GameOut).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "world/bounded_string.h"

namespace talvo {

inline constexpr uint16_t CursorHidden = 0x2000;
inline constexpr uint16_t CursorInput = 0x000D;
inline constexpr uint16_t CursorEndMonochrome = 0x0B0C;
inline constexpr uint16_t CursorEndColour = 0x0607;

inline constexpr std::string_view StatusTemplate =
    "                                                  SCORE:         MOVE:          ";
inline constexpr std::string_view PauseText = "                    -- Hit <RETURN> to continue --";
inline constexpr std::string_view PrinterNotReady = " *** Printer is not ready to Print ***";

[[nodiscard]] int video_mode(Game& g);
void use_text_colors(Game& g);
void use_input_colors(Game& g);
void use_status_colors(Game& g);
void set_cursor_shape(Game& g, uint16_t shape);
void restore_cursor(Game& g);
void clear_screen(Game& g);  // clears the current window
// Bytes straight to the screen (not the printer), kept for \review on
// the full screen.
void show_text(Game& g, std::string_view bytes);

// The status line in row 1; the text window is rows 2 to 25 afterwards. In
// line mode it is one text line, and only when --status-line asked for it.
void draw_status_line(Game& g, int16_t score);
// The status line as one 80-column text, trailing blanks removed.
[[nodiscard]] std::string status_line_text(const Game& g, int16_t score);
// After COLORS: the whole screen cleared in the text colours, the status
// line drawn again (score as last computed), the text window cleared.
void redraw_screen(Game& g, int16_t score);

// The pager. g.console.line_count counts the lines written since the last
// pause or command line, and only these routines write it. A long text or
// listing calls page_break before each line and count_lines after it.
//
// page_length: the lines of text before a "-- Hit <RETURN> to continue --",
// 21 on the 25-row screen and as many fewer as the screen has fewer rows
// (20 on 24 rows). The title's pages hold more: its centred lines pause
// only once more than title_page_length (one more) are counted, and the
// instructions, which do not count the line after a pause, hold
// title_page_length lines on every page after the first.
enum class PageRule {
    Text,   // descriptions and listings: full at page_length lines
    Title,  // the title's centred lines: full past title_page_length lines
};
[[nodiscard]] int page_length(const Game& g);
[[nodiscard]] int title_page_length(const Game& g);
// Before a line: when the page is full by the rule, the pause, and the
// count starts again at 0. True when it paused.
bool page_break(Game& g, PageRule rule = PageRule::Text);
void count_lines(Game& g, int lines = 1);
void set_line_count(Game& g, int lines);

// "-- Hit <RETURN> to continue --". It leaves the line count alone: the
// pager restarts it after its own pauses. With --no-pause in line mode it
// reads no line and goes on as after Return.
void wait_for_return(Game& g);
// The console's own line input, thrown away: echo on the screen only,
// backspace erases, Enter or the end of input ends it. Announced to the
// terminal as a key wait.
void read_plain_line(Game& g);
// The input is over: every later read returns at once. A question left
// open on its line gets a line end, so that what follows (the final report)
// starts on a line of its own, as after Enter.
void note_end_of_input(Game& g);

// The player is at the command prompt (the keys' commands, Ctrl-Z and
// Ctrl-Y work only there).
void set_at_prompt(Game& g, bool at_prompt);

// SCRIPT and UNSCRIPT.
void start_transcript(Game& g);
void stop_transcript(Game& g);

// One edited line in upper case, announced to the terminal as the kind of
// input it is. At the end of input it returns an empty line and sets
// g.console.input_ended; every later call returns at once.
// At the prompt Ctrl-Z and Ctrl-Y give the lines "\UNDO" and "\REDO", and
// where keys are typed one by one Ctrl-P and Ctrl-N bring back the earlier
// and later commands (g.console.commands, the last RecalledCommands).
// The keys are the terminal's, or those of a line it hands over whole
// (Terminal::read_line): the same keys mean the same either way.
LineStr read_command_line(Game& g, platform::InputKind kind);
// The same, into `line`, whose storage is kept: the prompt's line every turn.
void read_command_line(Game& g, platform::InputKind kind, LineStr& line);
// A line that names a key after a backslash, for a keyboard or a screen
// reader without it: \1 to \0 for F1 to F10, \^ \v \< \> for the cursor
// keys. Gives the line that key types, with the rest of the line after it
// ("\1 LAMP" is "GET LAMP"); nothing for any other line.
[[nodiscard]] std::optional<std::string> expand_key_escape(std::string_view line);
// The keys that a backslash can name: "\1 GET  \2 DROP ..." for the
// function keys, then "\^ NORTH ..." for the cursor keys.
[[nodiscard]] std::vector<std::string> key_escape_help();
void explain_keys(Game& g);
// A yes/no answer after the caller's own question: one line read as a
// yes/no input, so in upper case, and its first character: 'Y', 'N', or
// anything else (0 for an empty answer).
[[nodiscard]] char read_yes_no(Game& g);
// "Please answer Yes or No: " and the answer, as read_yes_no.
[[nodiscard]] char ask_yes_no(Game& g);

// \review: the earlier text of this game (the console's ScreenRecord) in
// the text window, a page at a time (PgUp, PgDn, Home, End, and Up and
// Down by a line), from the last page; Esc or Enter (or the end of input)
// puts the window back as it was. In line mode it says that the
// terminal's own scrollback has the text.
void review_text(Game& g);
inline constexpr std::string_view ReviewInLineMode =
    "\\review is for the full screen; your terminal keeps the earlier text.";

// The COLORS command and the title file's colour line.
void set_colors(Game& g, const LineStr& text);
[[nodiscard]] int color_number(std::string_view word);

// Timed waits: real on a terminal, skipped with --no-wait.
void delay_ms(Game& g, int milliseconds);
// The speaker's tone (none for 0 Hz or less) becomes the terminal's bell,
// then the wait, then silence.
void sound_tone(Game& g, int hertz, int milliseconds);

}  // namespace talvo
