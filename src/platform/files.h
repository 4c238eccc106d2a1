// Files as the game sees them: whole files read and written in one go, and a
// file kept open for reading records at any position, and finding a file
// whatever the case of its name (castle.da1, CASTLE.DA1).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::platform {

// The file in `directory` whose name equals `name` ignoring the case of the
// letters A-Z; an exact match wins. "" as the directory is the current one.
[[nodiscard]] std::optional<std::filesystem::path> find_file(const std::filesystem::path& directory,
                                                             std::string_view name);

[[nodiscard]] bool is_directory(const std::filesystem::path& path);

// The names of the regular files in `directory` ("" is the current one), in
// byte order; none when it cannot be read.
[[nodiscard]] std::vector<std::string> file_names(const std::filesystem::path& directory);

// The whole content of a file; nullopt when it cannot be opened or read.
// For files the user names (a game source); a file of a game's folder is
// read with read_game_file.
[[nodiscard]] std::optional<std::string> read_file(const std::filesystem::path& path);

// A file that a game's folder supplies (game files, title, instructions,
// order form, saves), read within a bound. Only a regular file is read,
// never through a symbolic link (which could lead out of the folder), and
// it is opened without blocking, so a FIFO or device under the name cannot
// hold the game. At most max_bytes are read.
struct GameFileRead {
    std::optional<std::string> content;  // nothing when the file is not read
    bool longer = false;                 // the file goes on past the max_bytes given
    int error = 0;                       // errno when not read (ELOOP: a link; EINVAL: not a regular file)
    // Why the file was not read, as the end of a sentence: "is a symbolic link ...".
    [[nodiscard]] std::string fault() const;
};
[[nodiscard]] GameFileRead read_game_file(const std::filesystem::path& path, std::size_t max_bytes);

// Replaces the file with `content`; false when it cannot be written.
[[nodiscard]] bool write_file(const std::filesystem::path& path, std::string_view content);

// A file open for reading at any byte position until it is destroyed.
class InputFile {
public:
    // nullptr when the file cannot be opened; as read_game_file, only a
    // regular file is opened, never through a symbolic link.
    static std::unique_ptr<InputFile> open(const std::filesystem::path& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    [[nodiscard]] uint64_t size() const { return size_; }
    // Reads exactly `count` bytes at `offset` into `out`; false when the
    // file cannot give them all.
    bool read_at(uint64_t offset, char* out, std::size_t count);

private:
    InputFile(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
    std::FILE* file_;
    uint64_t size_;
};

}  // namespace talvo::platform
