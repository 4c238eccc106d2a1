// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace talvo::testing {

class TempDir {
public:
    // mkdtemp writes the chosen name over the X's, so it needs a buffer it can change, not a
    // constant string.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvo-save-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // A test may have taken away the directory's permissions; without them its entries couldn't be
    // removed. The error codes keep the destructor from throwing.
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the directory while the first object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // The stream is closed at the end of the statement, so the content can be read as soon as this
    // returns.
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    // A missing file reads as an empty string.
    [[nodiscard]] std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every entry of the directory, hidden ones included.
    [[nodiscard]] std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.insert(e.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace talvo::testing
