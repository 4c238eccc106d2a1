/*
 * Turns the game's code page 437 output into protocol objects and hands them to sink_. Bytes
 * gather in text_ as UTF-8, and object() sends them before it starts a new object, so the sink
 * gets text and events in the order the game made them. Objects built here share the string
 * object_, so each must reach the sink before the next is begun.
 */
#include "platform/event_stream.h"

#include "platform/ascii.h"
#include "platform/cp437.h"

namespace talvo::platform {

namespace {

constexpr bool printable_ascii(char c) { return c >= ' ' && c < '\x7f'; }

std::string trimmed_utf8(std::string_view cp437) {
    std::string out;
    for (char c : ascii::trim_end(cp437)) append_cp437_utf8(out, static_cast<uint8_t>(c));
    return out;
}

}  // namespace

std::string_view input_kind_name(InputKind kind) {
    switch (kind) {
        case InputKind::Command: return "command";
        case InputKind::Line: return "line";
        case InputKind::YesNo: return "yesno";
        case InputKind::Number: return "number";
        case InputKind::Key: return "key";
    }
    return "line";
}

std::string_view outcome_name(GameOutcome outcome) {
    switch (outcome) {
        case GameOutcome::Won: return "won";
        case GameOutcome::Dead: return "dead";
        case GameOutcome::Ended: return "ended";
        case GameOutcome::InputOver: return "input_over";
        case GameOutcome::Quit: return "quit";
        case GameOutcome::NoGame: return "no_game";
        case GameOutcome::Fault: return "fault";
    }
    return "fault";
}

// The object passed in must live in a string of the caller's own, since the flush may write a text
// object into object_.
void EventStream::send(const json::ObjectWriter& object) {
    flush_text();
    sink_(object);
}

json::ObjectWriter EventStream::object(std::string_view type) {
    flush_text();
    return json::ObjectWriter(object_, type);
}

void EventStream::flush_text() {
    // With nothing gathered no object is sent, so a flush is harmless at any point.
    if (text_.empty()) return;
    json::ObjectWriter written(object_, "text");
    written.field("text", text_).field("fg", foreground_).field("bg", background_);
    text_.clear();  // keeps its storage for the next text
    sink_(written);
}

void EventStream::error(std::string_view message, std::string_view file) {
    json::ObjectWriter error = object("error");
    error.field("message", message);
    if (!file.empty()) error.field("file", file);
    sink_(error);
}

// The text before the clear is sent first, by object(); the colours stay as they were.
void EventStream::clear() {
    sink_(object("clear"));
    column_ = 1;
}

void EventStream::set_colors(int foreground, int background) {
    // Setting the same pair again must not cut the text in two. On a real change the gathered text
    // goes out first, still with its old colours.
    if (foreground == foreground_ && background == background_) return;
    flush_text();
    foreground_ = foreground;
    background_ = background;
}

void EventStream::write(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A run of printable ASCII is the same in code page 437 and UTF-8.
        std::size_t run = i;
        while (run < bytes.size() && printable_ascii(bytes[run])) ++run;
        if (run > i) {
            text_.append(bytes.substr(i, run - i));
            column_ += static_cast<int>(run - i);
            // The loop's own ++i then lands on the byte after the run: for "Hi" and a line feed,
            // run is 2, i becomes 1, and the next turn reads index 2.
            i = run - 1;
            continue;
        }
        const auto c = static_cast<uint8_t>(bytes[i]);
        if (c == '\r') continue;  // CR LF ends a line; the LF says so
        if (c == '\n') {
            text_ += '\n';
            column_ = 1;
        } else if (c == '\a') {
            sink_(object("bell"));
        } else if (c == '\b') {
            // Erases the character before it, when it has not been sent yet.
            if (column_ > 1) --column_;
            while (!text_.empty() && (static_cast<uint8_t>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
            // The continuation bytes are gone by now, so this takes the lead byte: é is C3 A9,
            // losing A9 above and C3 here. A line end is kept, and when the text was already sent
            // only the column moves.
            if (!text_.empty() && text_.back() != '\n') text_.pop_back();
        } else {
            append_cp437_utf8(text_, c);
            // One byte of the game is one column, however many UTF-8 bytes it became.
            ++column_;
        }
    }
}

void EventStream::wait(int milliseconds) { sink_(object("wait").field("ms", milliseconds)); }

void EventStream::tone(int hertz) { sink_(object("bell").field("hz", hertz)); }

void EventStream::input(InputKind kind) { sink_(object("input").field("kind", input_kind_name(kind))); }

void EventStream::status(const StatusReport& status) {
    // The room's name is made UTF-8 only when it changes.
    const std::string_view raw = ascii::trim_end(status.room);
    // status_sent_ lets the first report through even when it equals the initial values, an empty
    // room with 0 and 0. Trailing blanks do not count as a change of room.
    if (!status_sent_ || raw != status_room_raw_) {
        status_room_raw_ = raw;
        status_room_ = trimmed_utf8(raw);
    } else if (status.score == status_score_ && status.moves == status_moves_) {
        return;
    }
    const std::string& room = status_room_;
    status_sent_ = true;
    status_score_ = status.score;
    status_moves_ = status.moves;
    sink_(object("status").field("room", room).field("score", status.score).field("moves", status.moves));
}

void EventStream::end(const EndReport& report) {
    json::ObjectWriter end = object("end");
    end.field("exit_status", report.exit_status).field("outcome", outcome_name(report.outcome));
    if (!report.looked_for.empty()) end.field("looked_for", report.looked_for);
    // For these two outcomes the object carries no score, turns or rooms.
    if (report.outcome != GameOutcome::NoGame && report.outcome != GameOutcome::Fault) {
        end.field("score", report.score)
            .field("possible_score", report.possible_score)
            .field("turns", report.turns)
            .field("rooms_seen", report.rooms_seen)
            .field("rooms", report.rooms);
    }
    sink_(end);
}

}  // namespace talvo::platform
