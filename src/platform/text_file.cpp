/*
 * Splits a file's bytes into lines in two ways: one takes the whole file, the other stops at
 * limits and reports whether text was left out. Both first drop everything from the first Ctrl-Z
 * on, then walk from one '\n' to the next.
 */
#include "platform/text_file.h"

#include <algorithm>
#include <string_view>

namespace talvo::platform {

std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path) {
    std::optional<std::string> content = read_file(path);
    if (!content) return std::nullopt;
    std::string& text = *content;
    if (auto end = text.find('\x1A'); end != std::string::npos) text.resize(end);

    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final '\n' opens no further line: "a\r\nb" and "a\r\nb\n" both give "a" and "b", and an
    // empty file gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::optional<BoundedText> read_game_text(const std::filesystem::path& path, const TextLimits& limits) {
    GameFileRead read = read_game_file(path, limits.max_bytes);
    if (!read.content) return std::nullopt;
    std::string_view text = *read.content;
    BoundedText out;
    out.cut = read.longer;
    if (auto end = text.find('\x1A'); end != std::string_view::npos) {
        text = text.substr(0, end);
        // The text ended inside the part that was read, so bytes beyond the byte limit were not
        // part of it.
        out.cut = false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        // Tested only while text remains, so a file of exactly max_lines lines is not marked as
        // cut.
        if (out.lines.size() == limits.max_lines) {
            out.cut = true;
            break;
        }
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.lines.emplace_back(line.substr(0, std::min(line.size(), limits.max_length)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace talvo::platform
