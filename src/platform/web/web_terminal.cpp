#include "platform/web/web_terminal.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/cp437.h"

// The page's side (web/bridge.js). Keys are numbers: a byte as the
// keyboard gives it (13 Enter, 8 backspace, 27 and a scan code for the
// extended keys), or KeyChar plus a Unicode character typed.

EM_JS(int, talvo_take_key, (), { return Module.talvoPage.take_key(); });
EM_JS(int, talvo_key_waiting, (), { return Module.talvoPage.key_waiting() ? 1 : 0; });
// The line queued first (text, or its code points), as up to `capacity`
// code points at `buffer`: their count, or -1 when no line comes first.
EM_JS(int, talvo_take_line, (char32_t* buffer, int capacity), {
    const line = Module.talvoPage.take_line();
    if (line === null) return -1;
    const at = buffer >> 2;
    if (typeof line !== 'string') {
        const count = Math.min(line.length, capacity);
        for (let i = 0; i < count; ++i) HEAPU32[at + i] = line[i];
        return count;
    }
    let count = 0;
    for (const ch of line) {
        if (count === capacity) break;
        HEAPU32[at + count] = ch.codePointAt(0);
        count += 1;
    }
    return count;
});
EM_ASYNC_JS(int, talvo_next_input, (), { return await Module.talvoPage.next_input(); });
EM_JS(void, talvo_present, (const void* cells, int count, int column, int row, int cursor), {
    Module.talvoPage.present(new Uint16Array(HEAPU16.buffer, cells, count * 2), column, row, cursor);
});
EM_JS(void, talvo_log, (const char* bytes, int length), {
    Module.talvoPage.log(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, talvo_bell, (), { Module.talvoPage.bell(); });
EM_JS(void, talvo_code_page, (const void* table), {
    Module.talvoPage.code_page(Array.from(new Uint16Array(HEAPU16.buffer, table, 256)));
});
EM_JS(void, talvo_tone, (int hertz), { Module.talvoPage.tone(hertz); });
// The events since the page last took them: a JSON array of the objects
// in UTF-8, one crossing and one parse for all of them (the page reads the
// bytes in place).
EM_JS(void, talvo_events, (const char* json, int length), {
    Module.talvoPage.events(HEAPU8.subarray(json, json + length));
});

// The page keeps the game: a save file written, the state at each prompt.
EM_JS(void, talvo_saved, (const char* name, int length), {
    Module.talvoPage.saved(UTF8ToString(name, length));
});
EM_JS(void, talvo_autosave, (const char* bytes, int length), {
    Module.talvoPage.autosave(HEAPU8.slice(bytes, bytes + length));
});

namespace talvo::platform {
namespace {

constexpr int NoKey = -2;
constexpr int KeyChar = 0x100000;
constexpr std::size_t LogChunk = 1 << 16;
#ifdef TALVO_WEB_TEST_HOOKS
// The test build's key that provokes a fault of the program, as an index
// out of range would: the page's tests see the fault path work end to end.
constexpr int FaultKey = -3;

void provoke_fault(int key) {
    std::array<int, 1> one{};
    static_cast<void>(one.at(static_cast<std::size_t>(-key)));
}
#endif

// The code page 437 byte typed for a character: none for a character the
// code page lacks, nor for one whose byte is a control key's (the pictures
// of bytes 1 to 31 and 127: a typed ♪ is no Enter, a typed ← no Escape).
std::optional<uint8_t> typed_byte(char32_t c) {
    auto byte = unicode_to_cp437(c);
    if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
    return byte;
}

}  // namespace

WebTerminal::WebTerminal()
    : events_([this](const json::ObjectWriter& object) {
          event_list_ += event_list_.empty() ? '[' : ',';
          event_list_ += object.view();
      }) {
    std::array<uint16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] = static_cast<uint16_t>(cp437_to_unicode(static_cast<uint8_t>(byte)));
    }
    talvo_code_page(table.data());
}

WebTerminal::~WebTerminal() {
    events_.flush_text();
    present();
}

void WebTerminal::set_window(int left, int top, int right, int bottom) {
    screen_.set_window(left, top, right, bottom);
    if (top > 1) drawing_status_ = false;
}

void WebTerminal::set_colors(int foreground, int background) {
    screen_.set_colors(foreground, background);
    events_.set_colors(foreground, background);
}

void WebTerminal::goto_xy(int column, int row) {
    screen_.goto_xy(column, row);
    changed_ = true;
}

void WebTerminal::clear_window() {
    screen_.clear_window();
    changed_ = true;
    if (!drawing_status_) events_.clear();
}

void WebTerminal::clear_to_end_of_line() {
    screen_.clear_to_end_of_line();
    changed_ = true;
}

// The bytes go to the page's log too, so that the page's text can be read
// as a stream as well as a screen. They are handed over with the screen.
void WebTerminal::write(std::string_view bytes) {
    screen_.write(bytes);
    changed_ = true;
    log_.append(bytes);
    if (log_.size() >= LogChunk) flush_log();
    if (!drawing_status_) {
        events_.write(bytes);
        if (bytes.find('\n') != std::string_view::npos) echo_open_ = false;
    }
    if (screen_.bells() != bells_shown_) {
        bells_shown_ = screen_.bells();
        flush_events();
        talvo_bell();
    }
}

void WebTerminal::flush_log() {
    if (log_.empty()) return;
    talvo_log(log_.data(), static_cast<int>(log_.size()));
    log_.clear();
}

void WebTerminal::flush_events() {
    if (event_list_.empty()) return;
    event_list_ += ']';
    talvo_events(event_list_.data(), static_cast<int>(event_list_.size()));
    event_list_.clear();
}

void WebTerminal::present() {
    flush_log();
    if (!echo_open_) events_.flush_text();
    flush_events();
    if (!changed_) return;
    changed_ = false;
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& cell = screen_.cell(column, row);
            cells_[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)] =
                PageCell{static_cast<uint16_t>(cp437_to_unicode(cell.ch)), cell.fg, cell.bg};
        }
    }
    talvo_present(cells_.data(), static_cast<int>(cells_.size()), screen_.screen_column(), screen_.screen_row(),
                  cursor_);
}

bool WebTerminal::key_waiting() { return talvo_key_waiting() != 0; }

int WebTerminal::read_key() {
    for (;;) {
        int key = talvo_take_key();
        if (key == NoKey) {
            present();
            talvo_next_input();
            continue;
        }
        if (key == EndOfInput) return EndOfInput;
#ifdef TALVO_WEB_TEST_HOOKS
        if (key == FaultKey) provoke_fault(key);
#endif
        if (key < 0) continue;  // no key the game knows
        if (key < KeyChar) return key;
        if (auto byte = typed_byte(static_cast<char32_t>(key - KeyChar))) return *byte;
    }
}

std::optional<TypedLine> WebTerminal::read_line(InputKind kind) {
    if (kind == InputKind::Key) return std::nullopt;
    for (;;) {
        const int count = talvo_take_line(line_.data(), static_cast<int>(line_.size()));
        if (count >= 0) {
            TypedLine typed;
            for (int i = 0; i < count; ++i) {
                if (auto byte = typed_byte(line_[static_cast<std::size_t>(i)])) typed.keys += static_cast<char>(*byte);
            }
            return typed;
        }
        if (talvo_key_waiting() != 0) return std::nullopt;  // keys come first: the editor reads them
        present();
        talvo_next_input();
    }
}

void WebTerminal::delay_ms(int milliseconds) {
    if (milliseconds > 0) events_.wait(milliseconds);
    present();
    if (milliseconds > 0) emscripten_sleep(static_cast<unsigned>(milliseconds));
}

void WebTerminal::game_saved(std::string_view file_name) {
    flush_events();
    talvo_saved(file_name.data(), static_cast<int>(file_name.size()));
}

void WebTerminal::turn_kept(std::string_view saved_game) {
    flush_events();
    talvo_autosave(saved_game.data(), static_cast<int>(saved_game.size()));
}

void WebTerminal::tone(int hertz) {
    events_.tone(hertz);
    flush_events();
    talvo_tone(hertz);
}

void WebTerminal::no_tone() {
    flush_events();
    talvo_tone(0);
}

void WebTerminal::set_cursor_shape(uint16_t shape) {
    int cursor = 0;
    if ((shape & 0x2000) == 0) cursor = (shape & 0x1F) - ((shape >> 8) & 0x1F) >= 3 ? 2 : 1;
    if (cursor != cursor_) changed_ = true;
    cursor_ = cursor;
}

void WebTerminal::input_wanted(InputKind kind) {
    events_.input(kind);
    echo_open_ = true;
}

// The status row that follows is drawn on the screen only.
void WebTerminal::status_shown(const StatusReport& status) {
    events_.status(status);
    drawing_status_ = true;
}

}  // namespace talvo::platform
