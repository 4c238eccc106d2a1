// Text routines shared by the parser and the rest of the game.
#include <array>
#include <string>

#include "parser/parser.h"

namespace talvo {

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool list_holds(std::string_view list, std::string_view word) {
    if (word.size() + 2 > list.size()) return false;
    for (std::size_t at = list.find(word, 1); at != std::string_view::npos; at = list.find(word, at + 1)) {
        if (at + word.size() >= list.size()) return false;
        if (list[at - 1] == ' ' && list[at + word.size()] == ' ') return true;
    }
    return false;
}

std::size_t skip_separators(std::string_view text, std::size_t position) {
    while (position < text.size() && !is_word_char(text[position])) ++position;
    return position;
}

namespace {

// Start and length of the first run of word characters.
std::pair<std::size_t, std::size_t> first_run(std::string_view text) {
    std::size_t start = skip_separators(text, 0);
    std::size_t end = start;
    while (end < text.size() && is_word_char(text[end])) ++end;
    return {start, end - start};
}

}  // namespace

WordStr first_word(std::string_view text) {
    auto [start, length] = first_run(text);
    return WordStr(text.substr(start, length));
}

LineStr rest_after_first_word(std::string_view text) {
    WordStr word = first_word(text);
    if (word.empty()) return LineStr(" ");
    std::size_t at = text.find(word.view());
    std::string rest(text.substr(at + word.size()));
    rest += ' ';
    return LineStr(rest);
}

void replace_all(std::string_view pattern, std::string_view replacement, LineStr& line, bool lower) {
    pattern = pattern.substr(0, WordStr::max_size);
    // Most lines hold no pattern: they are left without a copy being made.
    if (pattern.empty() || line.view().find(pattern) == std::string_view::npos) return;
    // The replacement, in lower case when asked, without a string of its own.
    std::array<char, WordStr::max_size> lowered{};
    std::string_view with = replacement.substr(0, WordStr::max_size);
    if (lower) {
        for (std::size_t i = 0; i < with.size(); ++i) lowered[i] = ascii::lower(with[i]);
        with = std::string_view(lowered.data(), with.size());
    }
    // A replacement that holds its own pattern would be found again for
    // ever; it is applied once to each occurrence, left to right.
    bool one_pass = with.find(pattern) != std::string_view::npos;
    std::size_t from = 0;
    // Without one_pass every round meets the first occurrence left; the
    // bound is a last guard against a replacement that, cut at 80
    // characters, keeps making the pattern anew.
    for (int round = 0; round < 10000; ++round) {
        std::size_t at = line.view().find(pattern, one_pass ? from : 0);
        if (at == std::string_view::npos) return;
        line.replace(at, pattern.size(), with);
        from = at + with.size();
    }
}

}  // namespace talvo
