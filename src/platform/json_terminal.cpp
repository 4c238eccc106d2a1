/*
 * Turns lines of JSON input into key bytes or whole typed lines for the game, and reports back as
 * JSON lines through events_. read_line and read_key both pull through next_message, which
 * announces the wanted input, fetches a line with next_line and hands it to take_message until one
 * is accepted. Accepted keys wait in keys_, and read_key empties that queue before it asks for
 * more. input_wanted sets the kind that is announced and checked, and drops queued keys, so it
 * belongs before the reads it applies to.
 */
#include "platform/json_terminal.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace talvo::platform {

namespace {

// A key with a scan code is queued as two values, 27 and then the code; one without is queued as
// its byte alone. "Up" gives 27 and scan::Up, "Enter" gives just 13.
struct NamedKey {
    std::string_view name;
    int scan_code;  // 0: a plain key byte
    int byte;
};

// The size must match the rows: a spare element would have an empty name, so an empty "key" string
// would match it and queue a 0.
constexpr std::array<NamedKey, 22> KeyNames{{
    {"Enter", 0, '\r'},        {"Escape", 0, 27},
    {"F1", scan::F1, 0},       {"F2", scan::F2, 0},         {"F3", scan::F3, 0},     {"F4", scan::F4, 0},
    {"F5", scan::F5, 0},       {"F6", scan::F6, 0},         {"F7", scan::F7, 0},     {"F8", scan::F8, 0},
    {"F9", scan::F9, 0},       {"F10", scan::F10, 0},       {"Up", scan::Up, 0},     {"Down", scan::Down, 0},
    {"Left", scan::Left, 0},   {"Right", scan::Right, 0},   {"Home", scan::Home, 0}, {"End", scan::End, 0},
    {"PgUp", scan::PageUp, 0}, {"PgDn", scan::PageDown, 0}, {"Ins", scan::Insert, 0}, {"Del", scan::Delete, 0},
}};

constexpr std::size_t ShownLineBytes = 200;  // of a refused line, in its error object
// 2^53 itself is left out because 2^53 + 1 reads as the same double.
constexpr long long MaxGen = 9007199254740991;  // 2^53 - 1: the whole numbers every JSON reader keeps exactly

// The code page 437 byte typed for one character: '?' for a character the
// code page lacks or one whose byte would be a control key (the picture
// glyphs of bytes 1 to 31 and 127). nullopt for a control character.
std::optional<uint8_t> typed_byte(char32_t c) {
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    std::optional<uint8_t> byte = unicode_to_cp437(c);
    if (!byte || *byte < 0x20 || *byte == 0x7F) return static_cast<uint8_t>('?');
    return byte;
}

// The characters of a UTF-8 string (checked by the JSON reader).
std::u32string characters(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<Utf8Char> d = decode_utf8(utf8, i);
        out.push_back(d ? d->c : U'\uFFFD');
        i += d ? d->length : 1;
    }
    return out;
}

}  // namespace

// events_ sends through io_, so io_ has to be declared before it: built first, destroyed last.
JsonTerminal::JsonTerminal(int input_fd, int output_fd)
    : io_(input_fd, output_fd, MaxReadAhead), events_([this](const json::ObjectWriter& object) { send_line(object); }) {}

JsonTerminal::~JsonTerminal() { events_.flush_text(); }

// A reader that has gone away ends nothing: the game goes on to the end of
// its input.
void JsonTerminal::send_line(const json::ObjectWriter& object) { static_cast<void>(io_.write(object.text() + "\n")); }

void JsonTerminal::send_hello(std::string_view version) {
    events_.send(json::ObjectWriter("hello").field("protocol", Protocol).field("talvo", version));
}

void JsonTerminal::send_input() {
    json::ObjectWriter input("input");
    input.field("kind", input_kind_name(wanted_));
    // Tests presence, not value, so a gen of 0 is echoed too. The number is repeated on later
    // announcements until another line brings a new one.
    if (gen_) input.field("gen", *gen_);
    events_.send(input);
}

void JsonTerminal::input_wanted(InputKind kind) {
    wanted_ = kind;
    keys_.clear();  // what the last message left belongs to no later input
}

bool JsonTerminal::next_line(std::string& line, bool& too_long) {
    too_long = false;
    line.clear();
    while (true) {
        // With "abc" read and no line end found, searched_ is 3; when "d" and a line end follow,
        // the search starts at 3, finds 4, and five bytes are erased.
        std::size_t end = io_.input.find('\n', searched_);
        if (end != std::string::npos) {
            if (!too_long) line.assign(io_.input, 0, end);
            io_.input.erase(0, end + 1);
            searched_ = 0;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        // The next search looks for the line end only in what comes next.
        searched_ = io_.input.size();
        // Drops what has piled up so the buffer cannot grow without bound. The flag stays set
        // while reading goes on, so the rest of the line is discarded up to its end and the whole
        // counts as one line.
        if (io_.input.size() > MaxJsonLine) {
            too_long = true;
            io_.input.clear();
            searched_ = 0;
        }
        if (io_.over) {
            // An over-long last line without a line end is still reported once; the call after it
            // finds the buffer empty and returns false.
            if (io_.input.empty() && !too_long) return false;
            if (!too_long) line = io_.input;  // the last line, without a line end
            io_.input.clear();
            searched_ = 0;
            return true;
        }
        io_.read_chunk();
    }
}

void JsonTerminal::refuse(std::string_view line, std::string_view why) {
    json::ObjectWriter error("error");
    error.field("message", why)
        .field("input_line", static_cast<long long>(line_number_))
        .field("text", line.substr(0, ShownLineBytes));
    if (line_gen_) error.field("gen", *line_gen_);
    events_.send(error);
}

// The line's `gen`, if it has one, as line_gen_ (and from now on gen_);
// false when it is not a whole number in range.
bool JsonTerminal::take_gen(const json::Object& message) {
    line_gen_.reset();
    auto field = message.fields.find("gen");
    if (field == message.fields.end()) return true;
    const double* number = std::get_if<double>(&field->second);
    // The range is checked before the cast, which is undefined for a double that does not fit. 2.0
    // passes as 2, while 2.5, -1, a string or null is refused.
    if (number == nullptr || !(*number >= 0 && *number <= MaxGen) || *number != std::floor(*number)) return false;
    line_gen_ = static_cast<long long>(*number);
    gen_ = line_gen_;
    return true;
}

bool JsonTerminal::take_message(std::string_view line, std::optional<std::string>* whole) {
    // Cleared before parsing, so a line that is not JSON does not report an earlier line's number.
    line_gen_.reset();
    json::ParseResult parsed = json::parse_object(line);
    if (!parsed.object) {
        refuse(line, "not a JSON object: " + parsed.error);
        return false;
    }
    const json::Object& message = *parsed.object;
    // Done before the type is looked at, so later refusals of this line, and the announcement
    // after them, carry its number.
    if (!take_gen(message)) {
        refuse(line, "\"gen\" must be a whole number from 0 to " + std::to_string(MaxGen));
        return false;
    }
    const std::string* type = message.string("type");
    if (type == nullptr) {
        refuse(line, "the object has no \"type\" string");
        return false;
    }
    if (*type == "line") {
        const std::string* text = message.string("text");
        if (text == nullptr) {
            refuse(line, "a line object needs a \"text\" string");
            return false;
        }
        if (wanted_ == InputKind::Key) {
            refuse(line, "a key is wanted here, not a line: {\"type\":\"key\",\"key\":\"Enter\"}");
            return false;
        }
        // Converted aside first: a control character halfway through refuses the line with keys_
        // and whole untouched.
        std::string typed;
        for (char32_t c : characters(*text)) {
            std::optional<uint8_t> byte = typed_byte(c);
            if (!byte) {
                refuse(line, "a line holds no control characters");
                return false;
            }
            typed.push_back(static_cast<char>(*byte));
        }
        if (whole != nullptr) {
            *whole = std::move(typed);
        } else {
            keys_.clear();
            // The cast through uint8_t keeps bytes from 0x80 up positive as int. "go" ends up as
            // 'g', 'o', 13.
            for (char c : typed) keys_.push_back(static_cast<uint8_t>(c));
            keys_.push_back('\r');
        }
        return true;
    }
    if (*type == "key") {
        const std::string* key = message.string("key");
        if (key == nullptr) {
            refuse(line, "a key object needs a \"key\" string");
            return false;
        }
        for (const NamedKey& named : KeyNames) {
            if (named.name != *key) continue;
            if (named.scan_code != 0) {
                keys_.push_back(27);
                keys_.push_back(named.scan_code);
            } else {
                keys_.push_back(named.byte);
            }
            return true;
        }
        std::u32string chars = characters(*key);
        // One character means one code point: an empty string, or a letter followed by a combining
        // mark, is refused.
        std::optional<uint8_t> byte = chars.size() == 1 ? typed_byte(chars[0]) : std::nullopt;
        if (!byte) {
            refuse(line, "unknown key \"" + *key + "\" (a key name or one character)");
            return false;
        }
        keys_.push_back(*byte);
        return true;
    }
    refuse(line, "unknown type \"" + *type + "\" (line or key)");
    return false;
}

bool JsonTerminal::next_message(std::optional<std::string>* whole) {
    // Set again only after a refusal, so blank lines bring no second announcement.
    bool announce = true;
    std::string line;
    while (true) {
        if (announce) send_input();
        announce = false;
        bool too_long = false;
        if (!next_line(line, too_long)) {
            input_over_ = true;
            return false;
        }
        // Blank and over-long lines count too, so input_line in an error matches the client's own
        // count of lines sent.
        ++line_number_;
        if (too_long) {
            refuse("", "the line is longer than " + std::to_string(MaxJsonLine) + " bytes");
            announce = true;
        } else if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;  // a blank line says nothing
        } else if (take_message(line, whole)) {
            return true;
        } else {
            announce = true;
        }
    }
}

std::optional<TypedLine> JsonTerminal::read_line(InputKind kind) {
    if (kind == InputKind::Key || !keys_.empty() || input_over_) return std::nullopt;
    std::optional<std::string> whole;
    // When a key object came instead, its keys are already queued and read_key hands them out
    // without announcing again.
    if (!next_message(&whole) || !whole) return std::nullopt;  // the end, or keys to edit
    return TypedLine{.keys = std::move(*whole)};
}

int JsonTerminal::read_key() {
    if (keys_.empty() && !input_over_) next_message(nullptr);
    // Without whole, an accepted message queues at least one key (an empty line still gives 13),
    // so an empty queue here means the input has ended.
    if (keys_.empty()) return EndOfInput;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace talvo::platform
