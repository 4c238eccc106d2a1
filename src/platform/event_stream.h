// The game's output as the objects of the JSON-lines protocol
// (docs/protocol.md): its text in UTF-8 with its colours (`text`), `clear`,
// `bell`, `wait`, `input` with the kind of input wanted, `status` when the
// status line's values change, `error` and `end`. Each object goes to a
// sink: the JSON terminal writes it as a line, the web page's terminal hands
// it to the page's reader view.
//
// Text is gathered until something else is sent (or flush_text): a
// backspace takes back the character before it while that is not sent yet.
// The objects are written into one string kept from one to the next: the
// sink reads each during its call.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/json.h"
#include "platform/terminal.h"

namespace talvo::platform {

[[nodiscard]] std::string_view input_kind_name(InputKind kind);
[[nodiscard]] std::string_view outcome_name(GameOutcome outcome);

class EventStream {
public:
    using Sink = std::function<void(const json::ObjectWriter&)>;

    explicit EventStream(Sink sink) : sink_(std::move(sink)) {}

    // Code page 437 bytes: CR is dropped (the LF of CR LF ends the line),
    // LF ends a line, bell sends `bell`, backspace takes back a character.
    void write(std::string_view bytes);
    void set_colors(int foreground, int background);
    void clear();
    void wait(int milliseconds);
    void tone(int hertz);
    void input(InputKind kind);
    // Sent only when a value differs from the last sent.
    void status(const StatusReport& status);
    void end(const EndReport& report);
    // A fault outside the game's own text: a damaged game file (file names
    // it) or a fault of the program.
    void error(std::string_view message, std::string_view file = {});

    // Sends the text gathered, then the object.
    void send(const json::ObjectWriter& object);
    void flush_text();
    [[nodiscard]] bool holds_text() const { return !text_.empty(); }
    // The column the next character goes to, 1 after a line end.
    [[nodiscard]] int column() const { return column_; }

private:
    // The text gathered sent first, then a new object written in object_.
    [[nodiscard]] json::ObjectWriter object(std::string_view type);

    Sink sink_;
    std::string object_;  // the object being sent: its storage kept from one to the next
    std::string text_;    // the text not yet sent, UTF-8
    int foreground_ = 7;  // the colours of text_
    int background_ = 0;
    int column_ = 1;

    bool status_sent_ = false;
    std::string status_room_raw_;  // code page 437, trimmed
    std::string status_room_;      // the same in UTF-8
    int status_score_ = 0;
    int status_moves_ = 0;
};

}  // namespace talvo::platform
