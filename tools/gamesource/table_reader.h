// The compiler's reading of a TOML source: the faults it collects (errors
// and warnings, each with its line), and the reader of one table's keys,
// which checks every key's type and range and reports the keys it did not
// use.
#pragma once

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::source {

// A fault that abandons what is being read (a record, a key); the reader
// that catches it files it as an error and goes on with the next.
struct Failure {
    int line;
    std::string message;
};

// Thrown once the error limit is reached: the compilation stops.
struct TooManyErrors {};

struct Fault {
    int line = 0;  // 0 when the fault has no line
    std::string message;
};

class Diagnostics {
public:
    explicit Diagnostics(std::size_t error_limit) : limit_(error_limit) {}

    // Files an error; throws TooManyErrors when it is the last one allowed.
    void error(int line, std::string message);
    void error(const toml::node* at, std::string message);
    void warning(int line, std::string message);
    void warning(const toml::node* at, std::string message);

    [[nodiscard]] const std::vector<Fault>& errors() const { return errors_; }
    [[nodiscard]] const std::vector<Fault>& warnings() const { return warnings_; }
    [[nodiscard]] std::size_t limit() const { return limit_; }

private:
    std::size_t limit_;
    std::vector<Fault> errors_;
    std::vector<Fault> warnings_;
};

[[nodiscard]] int line_of(const toml::node* at);
[[noreturn]] void fail(const toml::node* at, std::string message);
[[noreturn]] void fail_line(int line, std::string message);

[[nodiscard]] std::string in_quotes(std::string_view text);

// Game text in the source is UTF-8; the game files hold code page 437.
[[nodiscard]] std::string to_game_text(const toml::node* at, std::string_view text, const std::string& what);
// One line of text for a file of lines: no line breaks, no Ctrl-Z.
void check_single_line(const toml::node* at, std::string_view text, const std::string& what);

// Reads the keys of one table. A key of the wrong type or range is filed
// as an error and read as its default; finish() files every key that was
// never asked for, with the nearest known key as a suggestion.
class TableReader {
public:
    TableReader(const toml::table& table, std::string context, Diagnostics& diagnostics)
        : table_(table), context_(std::move(context)), diagnostics_(diagnostics) {}

    const toml::node* get(std::string_view key);
    [[nodiscard]] bool has(std::string_view key) const { return table_.contains(key); }
    [[nodiscard]] const std::string& context() const { return context_; }
    [[nodiscard]] const toml::table& table() const { return table_; }
    [[nodiscard]] std::string what(std::string_view key) const { return context_ + std::string(key); }
    [[nodiscard]] Diagnostics& diagnostics() const { return diagnostics_; }

    bool boolean(std::string_view key, bool fallback);
    long integer(std::string_view key, long fallback, long low, long high);
    int16_t int16(std::string_view key, int16_t fallback = 0) {
        return static_cast<int16_t>(integer(key, fallback, -32768, 32767));
    }
    // A string of at most `max` characters of game text.
    std::optional<std::string> word(std::string_view key, std::size_t max);

    void finish() const;

private:
    const toml::table& table_;
    std::string context_;
    Diagnostics& diagnostics_;
    std::set<std::string> used_;
};

}  // namespace talvo::source
