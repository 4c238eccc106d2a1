#include "platform/curses/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/cp437.h"

namespace talvo::platform {

namespace {

constexpr short PcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int CtrlC = 3;

void restore_terminal() {
    if (!isendwin()) endwin();
}

void on_fatal_signal(int signal_number) {
    restore_terminal();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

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

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::create() {
    if (!terminal_addresses_cursor()) return nullptr;
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return nullptr;
    return std::unique_ptr<CursesTerminal>(new CursesTerminal(locale_is_utf8(), screen));
}

CursesTerminal::CursesTerminal(bool utf8, void* screen) : curses_screen_(screen), utf8_(utf8) {
    std::atexit(restore_terminal);
    std::set_terminate([] {
        restore_terminal();
        std::abort();
    });
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(s, on_fatal_signal);

    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(250);  // a key sequence can arrive in pieces on a loaded machine
    const char* no_color = std::getenv("NO_COLOR");
    if (has_colors() && (no_color == nullptr || *no_color == '\0') && start_color() == OK) {
        colour_ = true;
        sixteen_ = COLORS >= 16 && COLOR_PAIRS >= 129;
        for (short bg = 0; bg < 8; ++bg) {
            for (short fg = 0; fg < (sixteen_ ? 16 : 8); ++fg) {
                short colour = static_cast<short>(PcToCurses[fg & 7] + (fg >= 8 ? 8 : 0));
                int pair = 1 + bg * (sixteen_ ? 16 : 8) + fg;
                if (pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), colour, PcToCurses[bg]);
            }
        }
    }
    curs_set(0);
    // The screen's height is taken at the start: 25 rows when the terminal
    // has them, else 24 (and a smaller terminal is asked to grow to that).
    rows_ = LINES >= ScreenRows ? ScreenRows : SmallestScreenRows;
    screen_.set_window(1, 1, ScreenColumns, rows_);
    screen_.clear_window();
}

CursesTerminal::~CursesTerminal() {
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
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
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
    if (pair >= COLOR_PAIRS) {  // light gray on light gray with only 64 pairs
        pair = 0;
        attrs |= A_REVERSE;
    }
    return attrs;
}

void CursesTerminal::render() {
    if (!big_enough()) {
        erase();
        curs_set(0);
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
    while (bells_shown_ < screen_.bells()) {
        ++bells_shown_;
        beep();
    }
    move(screen_.screen_row() - 1, screen_.screen_column() - 1);
    curs_set(visibility_);
    refresh();
}

void CursesTerminal::queue_key(int key, bool function_key) {
    if (!function_key) {
        if (key == CtrlC) {
            ended_ = true;
            queue_.clear();
        } else if (key == '\n' || key == '\r') {
            queue_.push_back('\r');
        } else if (key == 127 || key == '\b') {
            queue_.push_back('\b');
        } else if (key < 128) {
            queue_.push_back(key);
        } else if (auto byte = unicode_to_cp437(static_cast<char32_t>(key))) {
            queue_.push_back(*byte);
        }
        return;
    }
    if (key == KEY_BACKSPACE) {
        queue_.push_back('\b');
    } else if (key == KEY_ENTER) {
        queue_.push_back('\r');
    } else if (int scan_code = scan_code_of(key); scan_code >= 0) {
        queue_.push_back(27);
        queue_.push_back(scan_code);
    }
}

bool CursesTerminal::fetch(int timeout_ms) {
    timeout(timeout_ms);
    wint_t key = 0;
    int kind = get_wch(&key);
    if (kind == ERR) return false;
    if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
        clear();
        render();
        return true;
    }
    if (!big_enough() && !(kind == OK && key == CtrlC)) return true;  // not seen, not taken
    queue_key(static_cast<int>(key), kind == KEY_CODE_YES);
    return true;
}

bool CursesTerminal::key_waiting() {
    render();
    while (queue_.empty() && !ended_ && fetch(0)) {
    }
    return !queue_.empty();
}

int CursesTerminal::read_key() {
    render();
    int failures = 0;
    while (queue_.empty() && !ended_) {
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
        int start = (shape >> 8) & 0x1F;
        int end = shape & 0x1F;
        visibility_ = end - start >= 3 ? 2 : 1;
    }
}

}  // namespace talvo::platform
