/*
 * Reads a line holding one flat JSON object, and writes such objects. parse_object runs a Reader,
 * whose methods all move the one cursor at_; a step that fails leaves its message in error_ and
 * returns nothing, and object() adds the byte position. On the writing side ObjectWriter appends
 * fields to the caller's string, with append_quoted escaping the names and texts. Invalid UTF-8 is
 * refused when reading but replaced when writing.
 */
#include "platform/json.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "platform/utf8.h"

namespace talvo::platform::json {

namespace {

// The value of a number already checked against the grammar, worked out by
// hand: the same in every locale, and in every standard library (not all of
// them convert floating-point text with from_chars). Out of range gives an
// infinity or 0; no message uses such a value.
double number_value(std::string_view text) {
    std::size_t at = 0;
    bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    double value = 0;
    // The digits on both sides of the point gather in one whole number, and scale counts the
    // powers of ten still owed. For -12.5e3 value is 125 and scale -1, then 2 after the exponent,
    // so the result is -12500.
    int scale = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            value = value * 10 + (text[at] - '0');
            --scale;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool minus = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        int exponent = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            // Stops growing once it has six digits, so it stays at or below 999999 and cannot
            // overflow; further digits are still passed over.
            if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
        }
        scale += minus ? -exponent : exponent;
    }
    // The tests on value end these loops early: 0e999999 takes no turn at all, and 1e-999999 stops
    // after a few hundred divisions, when value has become 0.
    for (; scale > 0 && value != 0 && value < 1e308; --scale) value *= 10;
    for (; scale < 0 && value != 0; ++scale) value /= 10;
    return negative ? -value : value;
}

constexpr char32_t Replacement = 0xFFFD;

// The reader: a cursor over one line.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    ParseResult object() {
        ParseResult result;
        Object object;
        blanks();
        if (!take('{')) return fail("a line must hold one JSON object, starting with {");
        blanks();
        // An empty object is complete here. After a comma, though, a name must follow, so {"a":1,}
        // fails.
        if (!take('}')) {
            while (true) {
                blanks();
                if (peek() != '"') return fail("a field name in quotes was expected");
                std::optional<std::string> name = string();
                if (!name) return fail(error_);
                blanks();
                if (!take(':')) return fail("a colon was expected after the field name");
                blanks();
                std::optional<Value> value = this->value();
                if (!value) return fail(error_);
                // A repeated name keeps its last value: {"a":1,"a":2} gives 2.
                object.fields.insert_or_assign(std::move(*name), std::move(*value));
                blanks();
                if (take(',')) continue;
                if (take('}')) break;
                return fail("a comma or } was expected");
            }
        }
        blanks();
        if (at_ != text_.size()) return fail("only one object may stand on a line");
        result.object = std::move(object);
        return result;
    }

private:
    ParseResult fail(const std::string& what) {
        ParseResult result;
        // at_ counts from 0 and the message from 1, so a line that starts wrongly is reported at
        // byte 1. The cursor stands where reading stopped, which may be just after the faulty
        // character.
        result.error = what + " (at byte " + std::to_string(at_ + 1) + ")";
        return result;
    }
    // The '\0' given at the end equals none of the characters the grammar looks for, so callers
    // need no separate test for the end.
    [[nodiscard]] char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool take(char c) {
        // The second test tells a real zero byte from the '\0' that peek() gives at the end, and
        // so keeps at_ from passing the size.
        if (peek() != c || at_ >= text_.size()) return false;
        ++at_;
        return true;
    }
    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }
    bool word(std::string_view w) {
        // Near the end substr gives a shorter piece, which does not match. The cursor moves only
        // on a match, so value() can try one word after another.
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    std::optional<Value> value() {
        const char c = peek();
        if (c == '"') {
            std::optional<std::string> s = string();
            if (!s) return std::nullopt;
            return Value(std::move(*s));
        }
        // Refusing nested values keeps the reader free of recursion, whatever the line holds.
        if (c == '{' || c == '[') return error("values are strings, numbers, true, false or null, never nested");
        // What follows the word is not looked at here: for truex the word is taken, and object()
        // then fails for want of a comma.
        if (word("true")) return Value(true);
        if (word("false")) return Value(false);
        if (word("null")) return Value(Null{});
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        return error("a value was expected");
    }

    std::optional<Value> number() {
        // The JSON grammar: -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
        const std::size_t start = at_;
        take('-');
        // A leading zero stands alone: for 012 the number ends after the 0, and object() then
        // finds a 1 where a comma or } should be.
        if (take('0')) {
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++at_;
        } else {
            // Reached by a minus sign with no digit after it.
            return error("a number was expected");
        }
        if (take('.')) {
            if (!(peek() >= '0' && peek() <= '9')) return error("a digit was expected after the point");
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (!take('+')) take('-');
            if (!(peek() >= '0' && peek() <= '9')) return error("a digit was expected in the exponent");
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        // Only text that passed the grammar above gets here, which number_value relies on, as it
        // reports no errors.
        return Value(number_value(text_.substr(start, at_ - start)));
    }

    // To be called with the cursor on the opening quote, which is skipped unchecked. On success
    // the cursor stands just after the closing one.
    std::optional<std::string> string() {
        std::string out;
        ++at_;  // the opening quote
        while (true) {
            if (at_ >= text_.size()) return error_string("the string is not closed");
            const auto c = static_cast<uint8_t>(text_[at_]);
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c < 0x20) return error_string("a control character must be escaped in a string");
            if (c == '\\') {
                // escape() has set error_ already when it returns false; otherwise it leaves the
                // cursor after the whole escape.
                if (!escape(out)) return std::nullopt;
                continue;
            }
            // Decoded only to check it: the bytes of a valid character are copied unchanged.
            std::optional<Utf8Char> d = decode_utf8(text_, at_);
            if (!d) return error_string("the string is not valid UTF-8");
            out.append(text_.substr(at_, d->length));
            at_ += d->length;
        }
    }

    std::optional<char32_t> hex4() {
        // Checked for all four at once, so the loop below can read without testing for the end.
        if (at_ + 4 > text_.size()) return std::nullopt;
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            // Each digit makes room for four more bits: 00e9 goes through 0, 0, 0xE and ends as
            // 0xE9.
            v <<= 4;
            if (h >= '0' && h <= '9') {
                v |= static_cast<char32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                v |= static_cast<char32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                v |= static_cast<char32_t>(h - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        return v;
    }

    bool escape(std::string& out) {
        ++at_;  // the backslash
        if (at_ >= text_.size()) return error_bool("the string is not closed");
        const char e = text_[at_++];
        switch (e) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': {
            std::optional<char32_t> c = hex4();
            if (!c) return error_bool("\\u needs four hexadecimal digits");
            if (*c >= 0xDC00 && *c <= 0xDFFF) return error_bool("a low surrogate without its high one");
            if (*c >= 0xD800 && *c <= 0xDBFF) {
                if (!word("\\u")) return error_bool("a high surrogate without its low one");
                std::optional<char32_t> low = hex4();
                if (!low || *low < 0xDC00 || *low > 0xDFFF) return error_bool("a high surrogate without its low one");
                *c = 0x10000 + ((*c - 0xD800) << 10) + (*low - 0xDC00);
            }
            append_utf8(out, *c);
            return true;
        }
        default: return error_bool("an unknown escape in a string");
        }
    }

    // The error helpers differ only in what they return, so that each method can record its
    // message and leave in one statement.
    std::optional<Value> error(const std::string& what) {
        error_ = what;
        return std::nullopt;
    }
    std::optional<std::string> error_string(const std::string& what) {
        error_ = what;
        return std::nullopt;
    }
    bool error_bool(const std::string& what) {
        error_ = what;
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

std::string quoted(std::string_view utf8) {
    std::string out;
    // Room for the text and its two quotes; escapes may make the string grow further.
    out.reserve(utf8.size() + 2);
    append_quoted(out, utf8);
    return out;
}

void append_quoted(std::string& out, std::string_view utf8) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<uint8_t>(utf8[i]);
        // A run of printable ASCII but the quote and the backslash goes as it is.
        const auto plain = [](uint8_t b) { return b >= 0x20 && b < 0x7F && b != '"' && b != '\\'; };
        if (plain(c)) {
            std::size_t end = i + 1;
            while (end < utf8.size() && plain(static_cast<uint8_t>(utf8[end]))) ++end;
            out.append(utf8.substr(i, end - i));
            i = end;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n", ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
            ++i;
        } else if (std::optional<Utf8Char> d = decode_utf8(utf8, i)) {
            out.append(utf8.substr(i, d->length));
            i += d->length;
        } else {
            // One bad byte gives one replacement character, and reading goes on at the next byte:
            // a, 0xFF, b comes out as a, U+FFFD, b.
            append_utf8(out, Replacement);
            ++i;
        }
    }
    out += '"';
}

// Written in place: an object's text is put together without a string
// made for each of its parts. The closing brace is there after each field.
ObjectWriter::ObjectWriter(std::string& out, std::string_view type) : out_(&out) {
    // Whatever the string held is lost, so a second writer on the same string wipes the first
    // one's object. The writer keeps only a pointer, and the string must outlive it.
    out.clear();
    out += "{\"type\":";
    append_quoted(out, type);
    out += '}';
}

void ObjectWriter::name(std::string_view name) {
    // Turns the closing brace into the comma before the new field. The comma is right even for the
    // first field, because the type already stands before it. Each field() must put the brace
    // back: {"type":"wait"} becomes {"type":"wait","ms": and then gets 5}.
    out_->back() = ',';
    append_quoted(*out_, name);
    *out_ += ':';
}

ObjectWriter& ObjectWriter::field(std::string_view name, std::string_view utf8) {
    this->name(name);
    append_quoted(*out_, utf8);
    *out_ += '}';
    return *this;
}

ObjectWriter& ObjectWriter::field(std::string_view name, long long number) {
    this->name(name);
    std::array<char, 24> digits{};
    // to_chars ignores the locale, so no grouping marks can get into the number.
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    static_cast<void>(error);  // 24 characters hold any long long
    out_->append(digits.data(), end);
    *out_ += '}';
    return *this;
}

ObjectWriter& ObjectWriter::field(std::string_view name, bool value) {
    this->name(name);
    *out_ += value ? "true}" : "false}";
    return *this;
}

const std::string* Object::string(std::string_view name) const {
    auto it = fields.find(name);
    if (it == fields.end()) return nullptr;
    // nullptr also when the field holds another kind of value, so callers cannot tell that from a
    // missing field. The pointer leads into this object and lasts only as long as the field does.
    return std::get_if<std::string>(&it->second);
}

ParseResult parse_object(std::string_view line) { return Reader(line).object(); }

}  // namespace talvo::platform::json
