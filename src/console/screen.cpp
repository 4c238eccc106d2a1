// Colour sets, cursor shapes, the status line, the pause, the transcript
// switch and the timed waits. The pager that counts lines is pager.cpp.
#include <algorithm>

#include "console/console.h"
#include "console/input_keys.h"
#include "platform/ascii.h"

namespace talvo {

int video_mode(Game& g) { return g.terminal.video_mode(); }

namespace {
bool monochrome(Game& g) { return video_mode(g) == platform::MonochromeMode; }
}  // namespace

namespace {
// The terminal's colours, and the record's, for what is written next.
void paint(Game& g, int foreground, int background) {
    g.terminal.set_colors(foreground, background);
    g.console.record.set_colors(foreground, background);
}
}  // namespace

void use_text_colors(Game& g) {
    if (monochrome(g)) {
        paint(g, 7, 0);
    } else {
        paint(g, g.console.text_color, g.console.text_background);
    }
}

void use_input_colors(Game& g) {
    if (monochrome(g)) {
        paint(g, 15, 0);
    } else {
        paint(g, g.console.input_color, g.console.text_background);
    }
}

void use_status_colors(Game& g) {
    if (monochrome(g)) {
        paint(g, 0, 7);
    } else {
        paint(g, g.console.status_color, g.console.status_background);
    }
}

void set_cursor_shape(Game& g, uint16_t shape) { g.terminal.set_cursor_shape(shape); }

void restore_cursor(Game& g) { set_cursor_shape(g, monochrome(g) ? CursorEndMonochrome : CursorEndColour); }

void clear_screen(Game& g) {
    g.terminal.clear_window();
    g.console.record.clear();
}

void show_text(Game& g, std::string_view bytes) {
    g.terminal.write(bytes);
    if (!g.terminal.is_line_mode()) g.console.record.write(bytes);
}

namespace {

std::string room_name(const Game& g) {
    int room = g.world.current_room;
    return g.world.is_room(room) ? g.world.room(room).name.str() : std::string();
}

// The template, the room name at column 2, the score at 58 and the moves at
// 72, written straight to the screen at row 1.
void write_status_row(Game& g, int16_t score) {
    auto& t = g.terminal;
    t.set_window(1, 1, platform::ScreenColumns, t.screen_rows());
    t.goto_xy(1, 1);
    use_status_colors(g);
    t.write(StatusTemplate);
    t.write("\r\n");
    t.goto_xy(2, 1);
    t.write(room_name(g));
    t.goto_xy(58, 1);
    t.write(std::to_string(score));
    t.goto_xy(72, 1);
    t.write(std::to_string(g.world.turn_count));
}

// The status line's values, to front ends that present them as data.
void report_status(Game& g, int16_t score) {
    const std::string room = room_name(g);
    g.terminal.status_shown({room, score, g.world.turn_count});
}

void use_text_window(Game& g) { g.terminal.set_window(1, 2, platform::ScreenColumns, g.terminal.screen_rows()); }

}  // namespace

std::string status_line_text(const Game& g, int16_t score) {
    std::string line(StatusTemplate);
    auto put = [&line](std::size_t column, const std::string& text) {
        for (std::size_t i = 0; i < text.size() && column - 1 + i < line.size(); ++i) line[column - 1 + i] = text[i];
    };
    put(2, room_name(g));
    put(58, std::to_string(score));
    put(72, std::to_string(g.world.turn_count));
    return std::string(ascii::trim_end(line));
}

void draw_status_line(Game& g, int16_t score) {
    auto& t = g.terminal;
    report_status(g, score);
    if (t.is_line_mode()) {
        if (g.options.status_line) {
            t.write(status_line_text(g, score));
            t.write("\r\n");
        }
        use_text_colors(g);
        return;
    }
    // The cursor is kept at the same place on the screen. Before the first
    // status line the window is the whole screen, so its row is taken in
    // screen terms; text in row 1 comes back at the text window's top.
    int column = t.where_x();
    int screen_row = t.window_top() + t.where_y() - 1;
    write_status_row(g, score);
    use_text_window(g);
    t.goto_xy(column, std::max(1, screen_row - 1));
    use_text_colors(g);
}

void redraw_screen(Game& g, int16_t score) {
    auto& t = g.terminal;
    if (t.is_line_mode()) {
        draw_status_line(g, score);
        return;
    }
    t.set_window(1, 1, platform::ScreenColumns, t.screen_rows());
    use_text_colors(g);
    t.clear_window();
    report_status(g, score);
    write_status_row(g, score);
    use_text_window(g);
    use_text_colors(g);
    clear_screen(g);
}

void note_end_of_input(Game& g) {
    g.console.input_ended = true;
    if (g.terminal.where_x() != 1) g.out.blank_line();
}

// The console's own line input: echo on the screen only, backspace erases,
// Enter ends; what was typed is thrown away.
void read_plain_line(Game& g) {
    auto& t = g.terminal;
    int length = 0;
    if (g.console.input_ended) {
        note_end_of_input(g);
        return;
    }
    t.input_wanted(platform::InputKind::Key);
    InputKeys keys(g, platform::InputKind::Key);
    const bool echo = !keys.shown();
    while (!g.console.input_ended) {
        int key = keys.next();
        if (key == platform::EndOfInput) {
            note_end_of_input(g);
        } else if (key == '\r') {
            if (echo) show_text(g, "\r\n");
            return;
        } else if (key == '\b') {
            if (length > 0) {
                --length;
                if (echo) show_text(g, "\b \b");
            }
        } else if (key == 27 && keys.waiting()) {
            keys.next();  // an extended key means nothing here
        } else if (length < static_cast<int>(LineStr::max_size)) {
            ++length;
            char c = static_cast<char>(key);
            if (echo) show_text(g, std::string_view(&c, 1));
        }
    }
}

void wait_for_return(Game& g) {
    g.out.blank_line();
    use_input_colors(g);
    set_cursor_shape(g, CursorHidden);
    g.out.write(PauseText);
    if (g.options.no_pause && g.terminal.is_line_mode() && !g.console.input_ended) {
        // --no-pause: as if Return had been pressed. Nobody typed it, so
        // no keyboard has shown its line end.
        show_text(g, "\r\n");
    } else {
        read_plain_line(g);
    }
    use_text_colors(g);
    g.out.blank_line();
}

void start_transcript(Game& g) {
    if (g.printer.status() == platform::PrinterReady) {
        g.console.scripting = true;
    } else {
        g.out.write_line(PrinterNotReady);
    }
}

void stop_transcript(Game& g) { g.console.scripting = false; }

void set_at_prompt(Game& g, bool at_prompt) { g.console.at_prompt = at_prompt; }

void delay_ms(Game& g, int milliseconds) {
    if (g.options.no_wait || milliseconds <= 0) return;
    g.out.write_out_tap(true);  // what was shown is kept while the game waits
    g.terminal.delay_ms(milliseconds);
}

void sound_tone(Game& g, int hertz, int milliseconds) {
    if (hertz > 0) g.terminal.tone(hertz);
    delay_ms(g, milliseconds);
    g.terminal.no_tone();
}

}  // namespace talvo
