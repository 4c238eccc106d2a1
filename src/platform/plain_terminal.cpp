#include "platform/plain_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "platform/cp437.h"

namespace talvo::platform {

PlainSettings plain_settings_for_stdio() {
    PlainSettings settings;
    settings.utf8 = environment_is_utf8();
    settings.input_echoes = isatty(STDIN_FILENO) == 1;
    settings.output_is_tty = isatty(STDOUT_FILENO) == 1;
    return settings;
}

PlainTerminal::PlainTerminal(int input_fd, int output_fd, PlainSettings settings)
    : io_(input_fd, output_fd, MaxReadAhead), settings_(settings) {}

PlainTerminal::~PlainTerminal() { flush_output(); }

// Nobody reading the output any more ends nothing: the game goes on to the
// end of its input.
void PlainTerminal::emit(std::string_view text) { static_cast<void>(io_.write(text)); }

void PlainTerminal::flush_output() {
    if (output_.empty()) return;
    emit(output_);
    output_.clear();
}

// A carriage return that is not part of a line end moves to column 1; only
// a terminal can show that.
void PlainTerminal::take_pending_cr() {
    if (!pending_cr_) return;
    pending_cr_ = false;
    if (column_ != 1 && settings_.output_is_tty) output_.push_back('\r');
    column_ = 1;
}

namespace {

bool is_printable(uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

// The end of the run of printable ASCII from `at` on: eight bytes at a time
// while all eight are printable, then byte by byte.
std::size_t printable_end(std::string_view bytes, std::size_t at) {
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t highs = 0x8080808080808080u;
    while (bytes.size() - at >= 8) {
        uint64_t v = 0;
        std::memcpy(&v, bytes.data() + at, 8);
        // Some byte is below 0x20, or else some byte is 0x7F or above.
        const uint64_t below = (v - 0x20 * ones) & ~v & highs;
        const uint64_t above = (v | (v + ones)) & highs;
        if ((below | above) != 0) break;
        at += 8;
    }
    while (at < bytes.size() && is_printable(static_cast<uint8_t>(bytes[at]))) ++at;
    return at;
}

}  // namespace

void PlainTerminal::write(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto byte = static_cast<uint8_t>(bytes[i]);
        // A run of printable ASCII goes as it is, in one piece.
        if (is_printable(byte)) {
            const std::size_t end = printable_end(bytes, i + 1);
            take_pending_cr();
            for (std::size_t left = end - i; left > 0;) {
                // The column wraps to 1 after column 80, as for every other byte.
                const std::size_t room = static_cast<std::size_t>(ScreenColumns + 1 - column_);
                const std::size_t taken = left < room ? left : room;
                output_.append(bytes.substr(i, taken));
                i += taken;
                left -= taken;
                column_ += static_cast<int>(taken);
                if (column_ > ScreenColumns) column_ = 1;
            }
            --i;
            continue;
        }
        switch (byte) {
        case '\r':
            pending_cr_ = true;
            break;
        case '\n':
            pending_cr_ = false;
            output_.push_back('\n');
            column_ = 1;
            break;
        case '\b':
            take_pending_cr();
            if (column_ > 1) {
                --column_;
                if (settings_.output_is_tty) output_.push_back('\b');
            }
            break;
        case '\a':
            if (settings_.output_is_tty) output_.push_back('\a');
            break;
        default:
            take_pending_cr();
            if (settings_.utf8) {
                append_cp437_utf8(output_, byte);
            } else {
                output_.push_back(cp437_to_ascii(byte));
            }
            if (++column_ > ScreenColumns) column_ = 1;
        }
    }
    if (output_.size() >= OutputLimit) flush_output();
}

void PlainTerminal::clear_window() {
    pending_cr_ = false;
    if (column_ != 1) {
        output_.push_back('\n');
        column_ = 1;
    }
}

int PlainTerminal::peek_byte(bool wait) { return peek_at(0, wait); }

int PlainTerminal::peek_at(std::size_t offset, bool wait) {
    while (io_.taken + offset >= io_.input.size() && !io_.over) {
        if (wait) {
            // What the game has written is shown before it waits for the
            // player; the input read meanwhile may be what it waits for.
            flush_output();
            if (io_.taken + offset < io_.input.size() || io_.over) break;
        } else {
            pollfd p{io_.input_fd(), POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) return EndOfInput;
        }
        io_.read_chunk();
    }
    if (io_.taken + offset >= io_.input.size()) return EndOfInput;
    return static_cast<uint8_t>(io_.input[io_.taken + offset]);
}

int PlainTerminal::next_byte() {
    int byte = peek_byte(true);
    if (byte != EndOfInput) ++io_.taken;
    return byte;
}

bool PlainTerminal::key_waiting() {
    return pending_scan_ >= 0 || keys_pos_ < keys_.size() || peek_byte(false) != EndOfInput;
}

namespace {

// The scan code of an ANSI cursor or function key: ESC [ final, or
// ESC [ number ~.
int scan_of_csi(int number, int final_byte) {
    switch (final_byte) {
    case 'A': return scan::Up;
    case 'B': return scan::Down;
    case 'C': return scan::Right;
    case 'D': return scan::Left;
    case 'H': return scan::Home;
    case 'F': return scan::End;
    case '~': break;
    default: return -1;
    }
    switch (number) {
    case 1: case 7: return scan::Home;
    case 2: return scan::Insert;
    case 3: return scan::Delete;
    case 4: case 8: return scan::End;
    case 5: return scan::PageUp;
    case 6: return scan::PageDown;
    case 11: case 12: case 13: case 14: case 15: return scan::F1 + number - 11;
    case 17: case 18: case 19: case 20: case 21: return scan::F6 + number - 17;
    default: return -1;
    }
}

}  // namespace

int PlainTerminal::read_key() {
    if (io_.taken >= io_.input.size()) {
        io_.input.clear();
        io_.taken = 0;
    }
    if (pending_scan_ >= 0) {
        int scan = pending_scan_;
        pending_scan_ = -1;
        return scan;
    }
    // Typed UTF-8 becomes the game's code page 437, as on the full screen; a
    // character the game cannot show is left out.
    while (keys_pos_ >= keys_.size()) {
        keys_.clear();
        keys_pos_ = 0;
        int next = next_byte();
        if (next == EndOfInput) {
            decoder_.flush(keys_);
            if (keys_.empty()) return EndOfInput;
            break;
        }
        decoder_.push(static_cast<uint8_t>(next), keys_);
        // A sequence cut short where the input stops for now is not waited for.
        if (decoder_.pending() && peek_byte(false) == EndOfInput) decoder_.flush(keys_);
    }
    int byte = static_cast<uint8_t>(keys_[keys_pos_++]);
    // An ASCII byte is always the last one a push gives, so the input goes
    // on right after it.
    if (byte >= 0x80) return byte;
    if (byte == '\n') return '\r';
    if (byte == '\r') {
        if (peek_byte(false) == '\n') ++io_.taken;
        return '\r';
    }
    if (byte == 127) return '\b';
    // A terminal's escape sequence for a cursor or function key becomes the
    // PC's 27 and scan code; Escape followed by any other character stays
    // as it is, as on the PC keyboard.
    if (byte == 27 && peek_byte(false) == '[') {
        std::size_t start = io_.taken;
        ++io_.taken;
        int number = 0;
        int next = peek_byte(false);
        while (next >= '0' && next <= '9' && number < 100) {
            number = number * 10 + (next - '0');
            ++io_.taken;
            next = peek_byte(false);
        }
        int scan = next == EndOfInput ? -1 : scan_of_csi(number, next);
        if (scan >= 0) {
            ++io_.taken;
            pending_scan_ = scan;
        } else {
            io_.taken = start;
        }
    }
    return byte;
}

// The printable ASCII bytes already read, each the key read_key would
// give for it, taken in one go; read_key goes on from the first other byte.
void PlainTerminal::take_plain_bytes(std::string& keys) {
    if (pending_scan_ >= 0 || keys_pos_ < keys_.size() || decoder_.pending()) return;
    auto plain = [](char c) { return static_cast<uint8_t>(c) >= 0x20 && static_cast<uint8_t>(c) < 0x7F; };
    std::size_t end = io_.taken;
    while (end < io_.input.size() && plain(io_.input[end])) ++end;
    keys.append(io_.input, io_.taken, end - io_.taken);
    io_.taken = end;
}

std::optional<TypedLine> PlainTerminal::read_line(InputKind) {
    if (unread_) {
        std::optional<TypedLine> rest = std::move(unread_);
        unread_.reset();
        return rest;
    }
    TypedLine line;
    line.shown = settings_.input_echoes;
    take_plain_bytes(line.keys);
    for (int key = read_key(); key != '\r'; key = read_key()) {
        if (key == EndOfInput) {
            line.complete = false;
            break;
        }
        line.keys.push_back(static_cast<char>(key));  // no scan code is a line end
    }
    return line;
}

// A pause is for a person at a terminal; a script piped through the game
// is not held up by it.
void PlainTerminal::delay_ms(int milliseconds) {
    flush_output();
    if (milliseconds <= 0 || !(settings_.output_is_tty || settings_.input_echoes)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void PlainTerminal::tone(int) {
    if (!settings_.output_is_tty) return;
    output_.push_back('\a');
    flush_output();
}

}  // namespace talvo::platform
