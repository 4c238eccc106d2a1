/*
 * Reads the keys of a TOML table with type, range and length checks, and collects what is wrong
 * with line numbers. A bad value is filed in Diagnostics and replaced by a default or nullopt, so
 * reading goes on; fail() instead throws a Failure for a catcher to file. Each lookup passes
 * through get(), which records the key, and finish() reports the table's keys that were never
 * recorded, so it must come after all lookups.
 */
#include "table_reader.h"

#include "game_text.h"
#include "suggest.h"

namespace talvo::source {

void Diagnostics::error(int line, std::string message) {
    errors_.push_back({line, std::move(message)});
    // The error is stored before the throw, so errors() includes the last one. With a limit of 20,
    // the twentieth error throws.
    if (errors_.size() >= limit_) throw TooManyErrors{};
}
void Diagnostics::error(const toml::node* at, std::string message) { error(line_of(at), std::move(message)); }
void Diagnostics::warning(int line, std::string message) { warnings_.push_back({line, std::move(message)}); }
void Diagnostics::warning(const toml::node* at, std::string message) { warning(line_of(at), std::move(message)); }

// Gives 0, the mark for no line, when there is no node.
int line_of(const toml::node* at) { return at != nullptr ? static_cast<int>(at->source().begin.line) : 0; }

void fail(const toml::node* at, std::string message) { throw Failure{line_of(at), std::move(message)}; }
void fail_line(int line, std::string message) { throw Failure{line, std::move(message)}; }

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string to_game_text(const toml::node* at, std::string_view text, const std::string& what) {
    std::size_t bad = 0;
    std::optional<std::string> bytes = utf8_to_game_text(text, &bad);
    // The offset counts UTF-8 bytes from 0; adding 1 makes it count from 1.
    if (!bytes) fail(at, what + ": the character at position " + std::to_string(bad + 1) + " has no code page 437 form");
    return *bytes;
}

void check_single_line(const toml::node* at, std::string_view text, const std::string& what) {
    // A CR is kept: a line is read up to its LF, less one CR before it, and
    // written with CR LF after it.
    for (char c : text) {
        if (c == '\n' || c == '\x1A') fail(at, what + ": a line break or Ctrl-Z cannot be stored here");
    }
}

const toml::node* TableReader::get(std::string_view key) {
    // Recorded even when the table lacks the key, so that finish() can suggest it for a
    // misspelling.
    used_.insert(std::string(key));
    return table_.get(key);
}

bool TableReader::boolean(std::string_view key, bool fallback) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    if (!node->is_boolean()) {
        diagnostics_.error(node, what(key) + " must be true or false");
        return fallback;
    }
    return node->as_boolean()->get();
}

long TableReader::integer(std::string_view key, long fallback, long low, long high) {
    const toml::node* node = get(key);
    if (node == nullptr) return fallback;
    if (!node->is_integer()) {
        diagnostics_.error(node, what(key) + " must be a whole number");
        return fallback;
    }
    int64_t value = node->as_integer()->get();
    // Compared in 64 bits before the cast to long, which may be narrower.
    if (value < low || value > high) {
        diagnostics_.error(node, what(key) + " must be from " + std::to_string(low) + " to " + std::to_string(high));
        return fallback;
    }
    return static_cast<long>(value);
}

std::optional<std::string> TableReader::word(std::string_view key, std::size_t max) {
    const toml::node* node = get(key);
    if (node == nullptr) return std::nullopt;
    try {
        if (!node->is_string()) fail(node, what(key) + " must be a string");
        std::string text = to_game_text(node, node->as_string()->get(), what(key));
        // Measured after conversion, when each character is one byte: a two-byte UTF-8 letter
        // counts as one.
        if (text.size() > max) {
            fail(node, what(key) + " is " + std::to_string(text.size()) + " characters long; at most " +
                           std::to_string(max) + " fit");
        }
        return text;
    } catch (const Failure& f) {
        // Turns the Failure into a filed error; TooManyErrors thrown from here still passes to the
        // caller.
        diagnostics_.error(f.line, f.message);
        return std::nullopt;
    }
}

void TableReader::finish() const {
    // A nested table's context ends in "." ("exits."): say "exits: ".
    std::string where = context_;
    // The context "exits." becomes "exits: ", giving "exits: unknown key ...".
    if (!where.empty() && where.back() == '.') where.replace(where.size() - 1, 1, ": ");
    std::vector<std::string> known(used_.begin(), used_.end());
    for (auto&& [key, node] : table_) {
        if (used_.count(std::string(key.str())) == 0) {
            diagnostics_.error(&node, where + "unknown key " + in_quotes(key.str()) + did_you_mean(key.str(), known));
        }
    }
}

}  // namespace talvo::source
