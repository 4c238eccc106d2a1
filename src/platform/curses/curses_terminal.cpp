/*
 * Shows the game's text screen through curses and turns the keyboard's input into PC-style keys.
 * Written bytes change only the screen_ model; render() copies its cells to the terminal, as
 * happens before the program waits for a key, pauses or sounds a tone. Keys travel the other way:
 * fetch reads one from curses, decoder_ joins the bytes of a sequence, and the result waits in
 * queue_ until read_key takes it. Ctrl-C or a lost keyboard sets ended_, and from then on read_key
 * gives EndOfInput. However the program ends, restore_terminal should run before it is gone.
 */
#include "platform/curses/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>

#include "platform/cp437.h"

namespace talvo::platform {

namespace {

// Indexed by the low three bits of a PC colour. The two orders differ: PC colour 1 is blue, which
// curses numbers 4.
constexpr short PcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int CtrlC = 3;

void restore_terminal() {
    // Exit, a signal and the destructor may all come here; isendwin() keeps endwin() from running
    // a second time.
    if (!isendwin()) endwin();
}

void on_fatal_signal(int signal_number) {
    restore_terminal();
    // With the default action back in place, raising the signal again ends the process by that
    // signal, so its parent sees the true cause.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Function keys map by distance, so scan::F1 to F10 must be consecutive: F3 gives scan::F1 + 2.
// Keys without a scan code give -1, which queue_function_key drops.
int scan_code_of(int key) {
    if (key >= KEY_F(1) && key <= KEY_F(10)) return scan::F1 + (key - KEY_F(1));
    switch (key) {
    case KEY_HOME: case KEY_A1: return scan::Home;
    case KEY_UP: return scan::Up;
    case KEY_PPAGE: case KEY_A3: return scan::PageUp;
    case KEY_LEFT: return scan::Left;
    case KEY_RIGHT: return scan::Right;
    case KEY_END: case KEY_C1: return scan::End;
    case KEY_DOWN: return scan::Down;
    case KEY_NPAGE: case KEY_C3: return scan::PageDown;
    case KEY_IC: return scan::Insert;
    case KEY_DC: return scan::Delete;
    default: return -1;
    }
}

// A byte of a single-byte locale as its character; bytes that the locale
// does not know are taken as Latin-1.
std::optional<char32_t> locale_character(uint8_t byte) {
    std::wint_t wide = std::btowc(byte);
    return wide == WEOF ? static_cast<char32_t>(byte) : static_cast<char32_t>(wide);
}

// How long the rest of a UTF-8 sequence may take to come.
constexpr int SequenceWaitMs = 50;

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::create(std::FILE* output, std::FILE* input) {
    if (!terminal_addresses_cursor()) return nullptr;
    SCREEN* screen = newterm(nullptr, output, input);
    if (screen == nullptr) return nullptr;
    return std::unique_ptr<CursesTerminal>(new CursesTerminal(locale_is_utf8(), screen, output));
}

CursesTerminal::CursesTerminal(bool utf8, void* screen, std::FILE* output)
    : curses_screen_(screen), output_(output), utf8_(utf8), decoder_(utf8 ? KeyDecoder() : KeyDecoder(locale_character)) {
    std::atexit(restore_terminal);
    std::set_terminate([] {
        restore_terminal();
        std::abort();
    });
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(s, on_fatal_signal);

    // Raw mode brings Ctrl-C in as byte 3 instead of a SIGINT; queue_byte looks for it.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(250);  // a key sequence can arrive in pieces on a loaded machine
    const char* no_color = std::getenv("NO_COLOR");
    if (has_colors() && (no_color == nullptr || *no_color == '\0') && start_color() == OK) {
        colour_ = true;
        // 16 foregrounds on 8 backgrounds make 128 pairs, and curses reserves pair 0, hence 129.
        sixteen_ = COLORS >= 16 && COLOR_PAIRS >= 129;
        for (short bg = 0; bg < 8; ++bg) {
            for (short fg = 0; fg < (sixteen_ ? 16 : 8); ++fg) {
                short colour = static_cast<short>(PcToCurses[fg & 7] + (fg >= 8 ? 8 : 0));
                // attributes() works out the same number, so the two formulas must change
                // together. With 16 colours, foreground 14 on background 1 is pair 1 + 16 + 14 =
                // 31.
                int pair = 1 + bg * (sixteen_ ? 16 : 8) + fg;
                if (pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), colour, PcToCurses[bg]);
            }
        }
    }
    show_cursor(0);
    // The screen's height is taken at the start: 25 rows when the terminal
    // has them, else 24 (and a smaller terminal is asked to grow to that).
    rows_ = LINES >= ScreenRows ? ScreenRows : SmallestScreenRows;
    screen_.set_window(1, 1, ScreenColumns, rows_);
    screen_.clear_window();
}

// tmux's and screen's cvvis (2) does not undo civis (0) as xterm's does;
// their cnorm (1) does, so the very visible shape is asked for after it.
void CursesTerminal::show_cursor(int visibility) {
    if (visibility == cursor_shown_) return;
    if (visibility == 2 && cursor_shown_ == 0) curs_set(1);
    curs_set(visibility);
    cursor_shown_ = visibility;
}

CursesTerminal::~CursesTerminal() {
    // The terminal goes back to the normal screen first; otherwise the text printed below would
    // land on the screen that curses takes away.
    restore_terminal();
    delscreen(static_cast<SCREEN*>(curses_screen_));
    print_last_screen();
}

// The screen as it was left, as text on the normal screen.
void CursesTerminal::print_last_screen() const {
    int last = rows_;
    while (last > 0 && screen_.row_text(last).empty()) --last;
    std::string text;
    for (int row = 1; row <= last; ++row) {
        for (char c : screen_.row_text(row)) {
            if (utf8_) {
                append_cp437_utf8(text, static_cast<uint8_t>(c));
            } else {
                text.push_back(cp437_to_ascii(static_cast<uint8_t>(c)));
            }
        }
        text.push_back('\n');
    }
    std::fwrite(text.data(), 1, text.size(), output_);
    std::fflush(output_);
}

void CursesTerminal::write(std::string_view bytes) { screen_.write(bytes); }

bool CursesTerminal::big_enough() const { return LINES >= rows_ && COLS >= ScreenColumns; }

int CursesTerminal::attributes(const Cell& cell, short& pair) const {
    pair = 0;
    int attrs = A_NORMAL;
    if (!colour_) {
        if (cell.bg != 0) attrs |= A_REVERSE;
        if (cell.fg >= 8) attrs |= A_BOLD;
        return attrs;
    }
    if (sixteen_) {
        pair = static_cast<short>(1 + cell.bg * 16 + cell.fg);
    } else {
        pair = static_cast<short>(1 + cell.bg * 8 + (cell.fg & 7));
        if (cell.fg >= 8) attrs |= A_BOLD;
    }
    // Here 1 + 7 * 8 + 7 = 64 is one past the last pair, 63, so the constructor has not set it up.
    if (pair >= COLOR_PAIRS) {  // light gray on light gray with only 64 pairs
        pair = 0;
        attrs |= A_REVERSE;
    }
    return attrs;
}

void CursesTerminal::render() {
    if (!big_enough()) {
        erase();
        show_cursor(0);
        mvprintw(0, 0, "Talvo needs a terminal of 80 columns and %d rows.", rows_);
        mvprintw(1, 0, "This one has %d columns and %d rows: please make it larger,", COLS, LINES);
        mvaddstr(2, 0, "or play in line mode on any terminal with talvo --plain.");
        refresh();
        return;
    }
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& cell = screen_.cell(column, row);
            short pair = 0;
            int attrs = attributes(cell, pair);
            wchar_t glyph[2] = {utf8_ ? static_cast<wchar_t>(cp437_to_unicode(cell.ch))
                                      : static_cast<wchar_t>(cp437_to_ascii(cell.ch)),
                                L'\0'};
            cchar_t wide;
            setcchar(&wide, glyph, static_cast<attr_t>(attrs), pair, nullptr);
            mvadd_wch(row - 1, column - 1, &wide);
        }
    }
    // screen_ counts the bells as they are written; each is sounded once, and those written while
    // the terminal was too small are made up here.
    while (bells_shown_ < screen_.bells()) {
        ++bells_shown_;
        beep();
    }
    // Comes after the loop, because drawing the cells has moved the cursor.
    move(screen_.screen_row() - 1, screen_.screen_column() - 1);
    show_cursor(visibility_);
    refresh();
}

void CursesTerminal::queue_byte(int key) {
    if (key == CtrlC) {
        ended_ = true;
        queue_.clear();
    } else if (key == '\n' || key == '\r') {
        queue_.push_back('\r');
    } else if (key == 127 || key == '\b') {
        queue_.push_back('\b');
    } else {
        queue_.push_back(key);
    }
}

void CursesTerminal::queue_decoded(bool flush) {
    std::string keys;
    if (flush) decoder_.flush(keys);
    // keys_ arrived before whatever the flush brings out, so it is queued first. The cast to
    // uint8_t keeps bytes above 127 from turning negative.
    for (char c : keys_) queue_byte(static_cast<uint8_t>(c));
    for (char c : keys) queue_byte(static_cast<uint8_t>(c));
    keys_.clear();
}

void CursesTerminal::queue_function_key(int key) {
    if (key == KEY_BACKSPACE) {
        queue_.push_back('\b');
    } else if (key == KEY_ENTER) {
        queue_.push_back('\r');
    } else if (int scan_code = scan_code_of(key); scan_code >= 0) {
        // Such a key takes two reads: 27, then the scan code.
        queue_.push_back(27);
        queue_.push_back(scan_code);
    }
}

// The bytes of a UTF-8 sequence come one by one; the rest of a sequence
// that has begun is waited for only a moment.
bool CursesTerminal::fetch(int timeout_ms) {
    const bool in_sequence = decoder_.pending();
    // A wait without end (-1) also becomes 50 ms, while a poll with 0 stays a poll.
    if (in_sequence && (timeout_ms < 0 || timeout_ms > SequenceWaitMs)) timeout_ms = SequenceWaitMs;
    timeout(timeout_ms);
    int key = getch();
    if (key == ERR) {
        // False means that nothing came in time and no sequence was open. True does not promise a
        // queued key: a resize, half a sequence or an ignored key gives true as well.
        if (!in_sequence) return false;
        queue_decoded(true);
        return true;
    }
    if (key == KEY_RESIZE) {
        clear();
        render();
        return true;
    }
    if (key >= KEY_MIN) {
        // A function key ends a sequence cut short.
        if (in_sequence) queue_decoded(true);
        if (big_enough()) queue_function_key(key);
        return true;
    }
    decoder_.push(static_cast<uint8_t>(key), keys_);
    if (!big_enough()) {
        // Not seen, not taken; only Ctrl-C counts.
        if (keys_.find(static_cast<char>(CtrlC)) != std::string::npos) queue_byte(CtrlC);
        keys_.clear();
        return true;
    }
    queue_decoded(false);
    return true;
}

bool CursesTerminal::key_waiting() {
    while (queue_.empty() && !ended_ && fetch(0)) {
    }
    // Drawn only when no key waits, so keys typed ahead do not cost a repaint each.
    if (queue_.empty()) render();
    return !queue_.empty();
}

int CursesTerminal::read_key() {
    if (queue_.empty() && !ended_) fetch(0);
    if (queue_.empty() && !ended_) render();
    int failures = 0;
    while (queue_.empty() && !ended_) {
        // Without a time limit, failure after failure means that getch no longer waits for keys.
        // The 101st in a row ends the input instead of looping for ever.
        if (fetch(-1)) {
            failures = 0;
        } else if (++failures > 100) {
            ended_ = true;  // the keyboard has gone (the terminal was closed)
        }
    }
    if (ended_) return EndOfInput;
    int key = queue_.front();
    queue_.pop_front();
    return key;
}

// Keys typed during the wait are kept for the next read.
void CursesTerminal::delay_ms(int milliseconds) {
    render();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!ended_) {
        // fetch returns early when a key comes, so the time left is worked out anew each round.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        fetch(static_cast<int>(left.count()));
    }
}

void CursesTerminal::tone(int) {
    render();
    beep();
}

void CursesTerminal::set_cursor_shape(uint16_t shape) {
    if (shape & 0x2000) {
        visibility_ = 0;
    } else {
        // The start line sits in the high byte and the end line in the low one: 0x0607 spans 7 - 6
        // = 1 and gives the normal cursor, 0x0007 spans 7 and gives the very visible one. The
        // change shows at the next render().
        int start = (shape >> 8) & 0x1F;
        int end = shape & 0x1F;
        visibility_ = end - start >= 3 ? 2 : 1;
    }
}

}  // namespace talvo::platform
