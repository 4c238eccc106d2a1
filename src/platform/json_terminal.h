// The JSON-lines front end (`talvo --json`): one JSON object per line on
// the output, one per line on the input, as docs/protocol.md describes.
//
// Output: first a `hello` object with the protocol's version; then the game's text as `text` objects (UTF-8, with its colours), the
// status line's values as `status` when they change, `clear`, `bell`,
// `wait`, `input` before each read with the kind of input wanted, `error`
// for a bad input line or a fault, and `end`. Nothing is drawn: there is
// no cursor addressing and no status row in the text.
//
// Input: `line` objects answer any input that takes a line; `key` objects
// answer a key wait and work wherever the keyboard works. An input object
// may carry a `gen` number, which the next `input` object (and the error
// object of a refused line) carries back. Every `input`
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

#include "platform/json.h"
#include "platform/terminal.h"

namespace talvo::platform {

// The longest input line taken; a longer one is refused whole.
inline constexpr std::size_t MaxJsonLine = 64 * 1024;

[[nodiscard]] std::string_view input_kind_name(InputKind kind);
[[nodiscard]] std::string_view outcome_name(GameOutcome outcome);

class JsonTerminal final : public Terminal {
public:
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
    void report_error(std::string_view message, std::string_view file = {});
    // ... and the same for a fault the game goes on after.
    bool report_fault(std::string_view message) override;

    void set_window(int, int, int, int) override {}
    void goto_xy(int, int) override {}
    [[nodiscard]] int where_x() const override { return column_; }
    [[nodiscard]] int where_y() const override { return 1; }
    void clear_window() override;
    void clear_to_end_of_line() override {}
    void set_colors(int foreground, int background) override;
    void write(std::string_view bytes) override;
    [[nodiscard]] bool key_waiting() override { return !keys_.empty(); }
    int read_key() override;
    void delay_ms(int milliseconds) override;
    void tone(int hertz) override;
    void no_tone() override {}
    [[nodiscard]] int video_mode() const override { return ColourMode; }
    void set_cursor_shape(uint16_t) override {}
    [[nodiscard]] bool is_line_mode() const override { return true; }
    [[nodiscard]] bool echoes_input() const override { return false; }
    [[nodiscard]] bool keys_by_line() const override { return false; }

    void input_wanted(InputKind kind) override;
    void status_shown(const StatusReport& status) override;
    void game_ended(const EndReport& report) override;

private:
    void flush_text();
    void send(const json::ObjectWriter& object);
    void send_input();
    // The next input line, without its line end; false at the end of input.
    // A line longer than MaxJsonLine comes back as `too_long`.
    bool next_line(std::string& line, bool& too_long);
    // Takes one message: its keys queued (true), or an error object sent.
    bool take_message(std::string_view line);
    bool take_gen(const json::Object& message);
    void refuse(std::string_view line, std::string_view why);

    int input_fd_;
    int output_fd_;
    std::string input_;
    std::size_t searched_ = 0;  // the bytes of input_ known to hold no line end
    bool input_eof_ = false;   // no more bytes come
    bool input_over_ = false;  // no more lines come
    long line_number_ = 0;

    std::deque<int> keys_;
    InputKind wanted_ = InputKind::Command;
    // The `gen` of the last input line that carried one, for the next
    // `input` object; and that of the line being taken.
    std::optional<long long> gen_;
    std::optional<long long> line_gen_;

    std::string text_;  // the text not yet sent, UTF-8
    int foreground_ = 7;  // the colours of text_
    int background_ = 0;
    int column_ = 1;

    bool status_sent_ = false;
    std::string status_room_;
    int status_score_ = 0;
    int status_moves_ = 0;
};

}  // namespace talvo::platform
