#include "platform/text_file.h"

namespace talvo::platform {

std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path) {
    std::optional<std::string> content = read_file(path);
    if (!content) return std::nullopt;
    std::string& text = *content;
    if (auto end = text.find('\x1A'); end != std::string::npos) text.resize(end);

    std::vector<std::string> lines;
    std::size_t start = 0;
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

}  // namespace talvo::platform
