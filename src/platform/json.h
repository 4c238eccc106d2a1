// Flat JSON objects, one per line: written field by field, and read from
// one line of text. Flat means the values are strings, numbers, true,
// false or null (the writer writes whole numbers, the reader takes any JSON
// number as a double); an array or an object as a value is refused.
// Strings are UTF-8; the writer escapes what JSON requires (quote,
// backslash, control characters), the reader checks the UTF-8 and decodes
// every escape, surrogate pairs included.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace talvo::platform::json {

// Builds one object: {"type":"text","text":"...","fg":7}. The object is
// whole after each field. Written into its own string, or into one the
// caller keeps (cleared first, its storage kept: no allocation once it has
// grown).
class ObjectWriter {
public:
    explicit ObjectWriter(std::string_view type) : ObjectWriter(own_, type) {}
    ObjectWriter(std::string& out, std::string_view type);
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    ObjectWriter& field(std::string_view name, std::string_view utf8);
    ObjectWriter& field(std::string_view name, const char* utf8) { return field(name, std::string_view(utf8)); }
    ObjectWriter& field(std::string_view name, long long number);
    ObjectWriter& field(std::string_view name, int number) { return field(name, static_cast<long long>(number)); }
    ObjectWriter& field(std::string_view name, bool value);
    // The object's text, without a line end.
    [[nodiscard]] std::string text() const { return *out_; }
    [[nodiscard]] std::string_view view() const { return *out_; }

private:
    void name(std::string_view name);
    std::string own_;
    std::string* out_;
};

// A string as a JSON string literal, quotes included. Bytes that are not
// valid UTF-8 become U+FFFD.
[[nodiscard]] std::string quoted(std::string_view utf8);
// The same, appended to out.
void append_quoted(std::string& out, std::string_view utf8);

struct Null {
    bool operator==(const Null&) const = default;
};
using Value = std::variant<Null, bool, double, std::string>;

struct Object {
    std::map<std::string, Value, std::less<>> fields;
    // The string value of a field, if it is there and a string.
    [[nodiscard]] const std::string* string(std::string_view name) const;
};

struct ParseResult {
    std::optional<Object> object;
    std::string error;  // what is wrong and where, when object is empty
};

// One line holding one flat object, with blanks around it allowed. A
// field given twice keeps its last value, as most readers do.
[[nodiscard]] ParseResult parse_object(std::string_view line);

}  // namespace talvo::platform::json
