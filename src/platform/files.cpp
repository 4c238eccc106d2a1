#include "platform/files.h"

#include <system_error>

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
    std::error_code ec;
    fs::path exact = directory / fs::path(std::string(name));
    if (fs::is_regular_file(exact, ec)) return exact;
    fs::path where = directory.empty() ? fs::path(".") : directory;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!same_ignoring_case(entry, name)) continue;
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec)) continue;
        fs::path candidate = directory / entry;
        // Several spellings of one name: take the first in byte order, so the
        // choice does not depend on the order the directory lists them.
        if (!found || candidate.filename().string() < found->filename().string()) found = candidate;
    }
    return found;
}

bool is_directory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> read_file(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string content;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return content;
}

bool write_file(const fs::path& path, std::string_view content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

std::unique_ptr<InputFile> InputFile::open(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    long size = std::ftell(file);
    if (size < 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<InputFile>(new InputFile(file, static_cast<uint64_t>(size)));
}

InputFile::~InputFile() { std::fclose(file_); }

bool InputFile::read_at(uint64_t offset, char* out, std::size_t count) {
    if (offset > size_ || count > size_ - offset) return false;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, count, file_) == count;
}

}  // namespace talvo::platform
