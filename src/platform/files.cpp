/*
 * Reads, writes and finds files, reporting failure through the result. What a game's folder
 * supplies goes through open_game_file, which accepts only a regular file; read_game_file then
 * reads it whole within a bound, while InputFile keeps it open for reads at any offset. read_file
 * and write_file use plain stdio instead, and find_file and file_names list a folder.
 */
#include "platform/files.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ascii.h"

namespace talvo::platform {

namespace fs = std::filesystem;

namespace {

// A file of the game's folder open for reading, or -1 with errno set.
int open_game_file(const fs::path& path) {
    // O_NONBLOCK makes the open of a FIFO return at once, so that the check of its kind below is
    // reached.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    // The open descriptor is examined, not the path, so the file checked is the very one that will
    // be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

}  // namespace

std::string GameFileRead::fault() const {
    if (error == ELOOP) return "is a symbolic link (only regular files of the game's folder are read)";
    if (error == EINVAL) return "is not a regular file";
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

GameFileRead read_game_file(const fs::path& path, std::size_t max_bytes) {
    GameFileRead out;
    int fd = open_game_file(path);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        // One byte past the bound tells whether the file goes on.
        std::size_t want = std::min(sizeof buffer, max_bytes + 1 - content.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = errno;
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
        // With max_bytes 10 the first read asks for 11: a file of 11 bytes or more is cut to 10
        // and marked longer, while one of exactly 10 ends at the next read, which gives 0.
        if (content.size() > max_bytes) {
            content.resize(max_bytes);
            out.longer = true;
            break;
        }
    }
    ::close(fd);
    out.content = std::move(content);
    return out;
}

std::optional<fs::path> find_file(const fs::path& directory, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    fs::path exact = directory / fs::path(std::string(name));
    // An exact name needs no listing of the folder.
    if (fs::is_regular_file(exact, ec)) return exact;
    fs::path where = directory.empty() ? fs::path(".") : directory;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!ascii::equal_ignoring_case(entry, name)) continue;
        // An error code of its own: a failure on one entry must not end the loop, which stops when
        // ec is set.
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec)) continue;
        // Built from `directory`, not from the entry's path, so that "" gives castle.da1 and not
        // ./castle.da1.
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

std::vector<std::string> file_names(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code kind_ec;
        if (it->is_regular_file(kind_ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> read_file(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string content;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
    // asked before the file is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return content;
}

bool write_file(const fs::path& path, std::string_view content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Closing writes out what is still buffered, so a full disk may show only here. fclose stands
    // first so that it runs even after a failed write.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

std::unique_ptr<InputFile> InputFile::open(const fs::path& path) {
    int fd = open_game_file(path);
    if (fd < 0) return nullptr;
    // Reads block again: the file is a regular one.
    fcntl(fd, F_SETFL, 0);
    // From here on the stream owns fd, and fclose closes both; only when fdopen fails is fd closed
    // by hand.
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    // Measured once: read_at keeps to this size even if the file grows later.
    long size = std::ftell(file);
    if (size < 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<InputFile>(new InputFile(file, static_cast<uint64_t>(size)));
}

InputFile::~InputFile() { std::fclose(file_); }

bool InputFile::read_at(uint64_t offset, char* out, std::size_t count) {
    // Written as a subtraction so that offset + count cannot overflow. With size 100, offset 90
    // allows a count of 10 but not 11.
    if (offset > size_ || count > size_ - offset) return false;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, count, file_) == count;
}

}  // namespace talvo::platform
