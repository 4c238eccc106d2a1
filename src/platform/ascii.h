// ASCII case and spaces, as the game compares its words and names: only
// a..z and A..Z change case, only the space is trimmed, and every other byte
// (a tab, a code page 437 letter, a byte of UTF-8) stays as it is. Header
// only, so that every layer, the tools and the benchmarks can use it.
#pragma once

#include <string>
#include <string_view>

namespace talvo::ascii {

[[nodiscard]] constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
[[nodiscard]] constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[nodiscard]] inline std::string upper_case(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upper(c);
    return result;
}

[[nodiscard]] inline std::string lower_case(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = lower(c);
    return result;
}

// The text without its leading spaces, its trailing spaces, or both.
[[nodiscard]] constexpr std::string_view trim_start(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}
[[nodiscard]] constexpr std::string_view trim_end(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}
[[nodiscard]] constexpr std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

// Trimmed and in capitals: a word or a line as the game compares it.
[[nodiscard]] inline std::string trim_upcase(std::string_view text) { return upper_case(trim(text)); }

[[nodiscard]] constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

}  // namespace talvo::ascii
