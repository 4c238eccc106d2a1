#include "platform/text_file.h"

#include <system_error>

#include "platform/files.h"

namespace talvo::platform {

namespace fs = std::filesystem;

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> find_file(const fs::path& directory, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::error_code error;
    fs::path exact = directory / fs::path(std::string(name));
    if (fs::is_regular_file(exact, error)) return exact;
    const fs::path where = directory.empty() ? fs::path(".") : directory;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        std::error_code kind_error;
        if (!same_ignoring_case(entry, name) || !it->is_regular_file(kind_error)) continue;
        // The choice must not depend on the order the directory lists them.
        if (!found || entry < found->filename().string()) found = directory / entry;
    }
    return found;
}

std::optional<std::vector<std::string>> read_text_lines(const fs::path& path) {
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
