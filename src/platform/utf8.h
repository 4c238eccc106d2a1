// UTF-8, decoded and encoded in one place for every reader and writer of it:
// the JSON lines, the keys of a terminal, the compiler's game text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvo::platform {

// How a decoder judges a sequence.
enum class Utf8Rule {
    // Well-formed only: no overlong form, no surrogate, nothing above
    // U+10FFFF (leads C2..F4, the second byte narrowed after E0, ED, F0, F4).
    Strict,
    // Any lead and continuation bytes by their bit patterns (leads C0..F7),
    // the character as they spell it.
    Lenient,
};

struct Utf8Char {
    char32_t c;
    std::size_t length;  // in bytes, 1 to 4
};

// The bytes of a sequence begun by `lead` (1 for ASCII); 0 for a byte that
// begins none under the rule.
[[nodiscard]] std::size_t utf8_length(uint8_t lead, Utf8Rule rule = Utf8Rule::Strict);
// True when `byte` may follow `lead` at place `index` (1 to 3) of its
// sequence under the rule.
[[nodiscard]] bool utf8_continues(uint8_t lead, std::size_t index, uint8_t byte, Utf8Rule rule = Utf8Rule::Strict);
// The character of a complete, valid sequence (its first utf8_length bytes).
[[nodiscard]] char32_t utf8_value(const uint8_t* bytes, std::size_t length);

// The character at text[at], or nothing when no valid sequence under the
// rule starts there (a cut-short one included).
[[nodiscard]] std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t at,
                                                  Utf8Rule rule = Utf8Rule::Strict);

// One character (up to U+10FFFF) appended in UTF-8.
void append_utf8(std::string& out, char32_t c);

}  // namespace talvo::platform
