#include "platform/text_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace talvo::platform {

namespace {
std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}
}  // namespace

std::optional<std::filesystem::path> find_file(const std::filesystem::path& directory, std::string_view name) {
    std::error_code error;
    std::filesystem::path exact = directory / std::string(name);
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    const std::filesystem::path dir = directory.empty() ? std::filesystem::path(".") : directory;
    const std::string wanted = upper(name);
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (upper(it->path().filename().string()) == wanted && it->is_regular_file(error)) {
            return directory / it->path().filename();
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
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
