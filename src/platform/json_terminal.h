// The JSON-lines front end (`talvo --json`): one JSON object per line on
// the output, one per line on the input, as docs/protocol.md describes.
//
// Output: first a `hello` object with the protocol's version; then the
// game's text as `text` objects (UTF-8, with its colours), the
// status line's values as `status` when they change, `clear`, `bell`,
// `wait`, `input` before each read with the kind of input wanted, `error`
// for a bad input line or a fault, and `end`. Nothing is drawn: there is
// no cursor addressing and no status row in the text.
//
// Input: `line` objects answer any input that takes a line, handed to the
// game whole (read_line), or as keys when they go on a line begun with
// keys; `key` objects answer a key wait and work wherever the keyboard
// works. Either may carry a `gen` number, which the next `input` object
// (and the error object of a refused line) carries back. Every `input`
// object is answered by one input line: what a message leaves unread when
// the game asks for the next input is dropped, and a message that leaves
// the input unfinished (a letter typed at the prompt) is followed by the
// same `input` object again. A bad line gets an `error` object naming it,
// then the same `input` again; nothing else changes. At the end of the
// input read_key gives EndOfInput for ever. Timed waits are reported, not
// waited.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event_stream.h"
#include "platform/json.h"
#include "platform/read_ahead.h"
#include "platform/terminal.h"

namespace talvo::platform {

// The longest input line taken; a longer one is refused whole.
inline constexpr std::size_t MaxJsonLine = 64 * 1024;
// The input read on ahead while the output has no room, at most.
inline constexpr std::size_t MaxReadAhead = 16 * 1024 * 1024;

class JsonTerminal final : public Terminal {
public:
    // A pipe or socket as the output is written without blocking (a pipe
    // through a description of its own, so that others sharing it are not
    // changed): while it has no room the input is read on, up to
    // MaxReadAhead, so that a client that writes its answers ahead before
    // it reads never waits on the game while the game waits on it.
    JsonTerminal(int input_fd, int output_fd);
    ~JsonTerminal() override;
    JsonTerminal(const JsonTerminal&) = delete;
    JsonTerminal& operator=(const JsonTerminal&) = delete;

    // The protocol's version of this terminal.
    static constexpr std::string_view Protocol = "1.0";
    // The `hello` object that opens the output, naming the protocol and the
    // program's version.
    void send_hello(std::string_view version);
    // An `error` object for a fault outside the game's own text: a damaged
    // game file (file names it) or a fault of the program.
    void report_error(std::string_view message, std::string_view file = {}) { events_.error(message, file); }
    // ... and the same for a fault the game goes on after.
    bool report_fault(std::string_view message) override {
        events_.error(message);
        return true;
    }

    void set_window(int, int, int, int) override {}
    void goto_xy(int, int) override {}
    [[nodiscard]] int where_x() const override { return events_.column(); }
    [[nodiscard]] int where_y() const override { return 1; }
    void clear_window() override { events_.clear(); }
    void clear_to_end_of_line() override {}
    void set_colors(int foreground, int background) override { events_.set_colors(foreground, background); }
    void write(std::string_view bytes) override { events_.write(bytes); }
    [[nodiscard]] bool key_waiting() override { return !keys_.empty(); }
    int read_key() override;
    // A `line` object's text, or none when a key object comes first.
    [[nodiscard]] std::optional<TypedLine> read_line(InputKind kind) override;
    void delay_ms(int milliseconds) override { events_.wait(milliseconds); }
    void tone(int hertz) override { events_.tone(hertz); }
    void no_tone() override {}
    [[nodiscard]] int video_mode() const override { return ColourMode; }
    void set_cursor_shape(uint16_t) override {}
    [[nodiscard]] bool is_line_mode() const override { return true; }

    void input_wanted(InputKind kind) override;
    void status_shown(const StatusReport& status) override { events_.status(status); }
    void game_ended(const EndReport& report) override { events_.end(report); }

private:
    // One object as one line of the output.
    void send_line(const json::ObjectWriter& object);
    // The next input line, without its line end; false at the end of input.
    // A line longer than MaxJsonLine comes back as `too_long`.
    bool next_line(std::string& line, bool& too_long);
    // Takes the next message, announcing the input first and again after
    // each refused line; false at the end of the input. A line object's
    // text goes to `whole` when it is given (and not to the keys).
    bool next_message(std::optional<std::string>* whole);
    // Takes one message: its keys queued or its text put in `whole`
    // (true), or an error object sent.
    bool take_message(std::string_view line, std::optional<std::string>* whole);
    void refuse(std::string_view line, std::string_view why);
    bool take_gen(const json::Object& message);
    void send_input();

    ReadAheadIo io_;            // its input is taken from the front, line by line
    std::size_t searched_ = 0;  // the bytes of io_.input known to hold no line end
    bool input_over_ = false;   // no more lines come
    long line_number_ = 0;

    std::deque<int> keys_;
    InputKind wanted_ = InputKind::Command;
    // The `gen` of the last input line that carried one, for the next
    // `input` object; and that of the line being taken.
    std::optional<long long> gen_;
    std::optional<long long> line_gen_;

    EventStream events_;
};

}  // namespace talvo::platform
