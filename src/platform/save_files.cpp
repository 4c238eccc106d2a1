/*
 * Saves, lists and reads game files, with failures carried as errno values in the outcome structs.
 * write_file_atomically takes its steps in a fixed order through SaveDisk: create, write, sync,
 * close, rename, then a sync of the directory. The first step to fail up to the rename decides the
 * error reported. An empty directory path stands for the current directory throughout.
 */
#include "platform/save_files.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/ascii.h"

namespace talvo::platform {

namespace fs = std::filesystem;

namespace {

// The error_code form does not throw: a file that vanished or cannot be examined counts as not
// regular.
bool is_regular(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec);
}

// A name beside the target that no listing of saved games shows.
std::string temporary_name(std::string_view name) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device device;
    std::string t = std::string(1, '.').append(name).append(1, '.');
    // Each digit takes the low four bits and shifts them out, so one 32-bit draw fills all eight:
    // 0x1A2B3C4D gives "d4c3b2a1".
    for (unsigned bits = device(), i = 0; i < 8; ++i, bits >>= 4) t += Hex[bits & 15u];
    return t + ".tmp";
}

// True for the names temporary_name gives for `name`: "." name "." eight
// lower-case hex digits ".tmp".
bool is_temporary_of(std::string_view entry, std::string_view name) {
    // The 14 is two dots, eight digits and the four characters of ".tmp", so "a.sav" needs an
    // entry of 19. Checking the length first keeps the fixed positions below in range.
    if (entry.size() != name.size() + 14 || entry[0] != '.' || entry.substr(1, name.size()) != name) return false;
    std::string_view rest = entry.substr(name.size() + 1);
    if (rest[0] != '.' || rest.substr(9) != ".tmp") return false;
    return std::all_of(rest.begin() + 1, rest.begin() + 9,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The temporary files that a save of this name killed before its rename
// left behind.
void remove_stale_temporaries(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        std::error_code kind_ec;
        // is_regular_file follows links, so the symlink test is what keeps a link with a matching
        // name from being removed.
        if (is_temporary_of(entry, name) && it->is_regular_file(kind_ec) && !it->is_symlink(kind_ec)) {
            ::unlink(it->path().c_str());
        }
    }
}

// Gives 0 or an errno. A short write is not an error: the loop goes on with the rest.
int write_all(const SaveDisk& disk, int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = disk.write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing sets no errno and could repeat for ever, so it is reported as
        // a full disk.
        if (n == 0) return ENOSPC;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

int SaveDisk::create_new(const fs::path& path) const {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
ssize_t SaveDisk::write(int fd, const char* data, std::size_t size) const { return ::write(fd, data, size); }
int SaveDisk::sync(int fd) const { return ::fsync(fd); }
int SaveDisk::close(int fd) const { return ::close(fd); }
int SaveDisk::rename(const fs::path& from, const fs::path& to) const { return ::rename(from.c_str(), to.c_str()); }

std::optional<uint64_t> SaveDisk::free_bytes(const fs::path& directory) const {
    struct statvfs info {};
    fs::path dir = directory.empty() ? fs::path(".") : directory;
    if (::statvfs(dir.c_str(), &info) != 0) return std::nullopt;
    // Both factors are widened before the product, so it is computed in 64 bits even where the
    // fields are narrower.
    return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
}

const SaveDisk& system_disk() {
    static const SaveDisk disk;
    return disk;
}

std::string WriteOutcome::message() const { return std::strerror(error); }

WriteOutcome write_file_atomically(const fs::path& directory, std::string_view name, std::string_view content,
                                   const SaveDisk& disk) {
    const fs::path dir = directory.empty() ? fs::path(".") : directory;
    const fs::path target = dir / std::string(name);
    // This must come before the new temporary is created, whose name would match as well.
    remove_stale_temporaries(dir, name);
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir / temporary_name(name);
        fd = disk.create_new(temp);
        // EEXIST means the random name is taken, and another is drawn; any other error would only
        // repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    // errno is still that of the last create_new, which is EEXIST after 16 clashes.
    if (fd < 0) return {false, errno};

    int error = write_all(disk, fd, content);
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (error == 0 && disk.sync(fd) != 0) error = errno;
    // The descriptor is closed even after a failure, but an earlier error is kept. A failed close
    // also prevents the rename.
    if (disk.close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && disk.rename(temp, target) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return {false, error};
    }
    // The new file is in place; flushing the directory makes the rename
    // itself durable. A file system that cannot flush a directory keeps the
    // save all the same.
    int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        (void)disk.sync(dir_fd);
        ::close(dir_fd);
    }
    return {true, 0};
}

std::vector<std::string> list_files_with_suffix(const fs::path& directory, std::string_view suffix) {
    const fs::path dir = directory.empty() ? fs::path(".") : directory;
    std::vector<std::string> names;
    std::error_code ec;
    // A directory that cannot be opened gives an empty list; an error midway ends the scan with
    // the names found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Skipping names with a leading dot also hides the temporaries. The length test keeps the
        // subtraction below from wrapping around.
        if (entry.empty() || entry.front() == '.' || entry.size() < suffix.size()) continue;
        if (!ascii::equal_ignoring_case(std::string_view(entry).substr(entry.size() - suffix.size()), suffix)) continue;
        if (is_regular(*it)) names.push_back(entry);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadOutcome::message() const {
    if (error == ELOOP) return "a symbolic link, not read";
    if (error == EINVAL) return "not a regular file";
    return std::strerror(error);
}

ReadOutcome read_file_bounded(const fs::path& path, std::size_t max_bytes) {
    GameFileRead read = read_game_file(path, max_bytes);
    ReadOutcome out;
    out.error = read.error;
    out.too_large = read.longer;
    // A file over the limit has ok false and too_large set, and its content is not passed on.
    out.ok = read.content.has_value() && !read.longer;
    if (out.ok) out.content = std::move(*read.content);
    return out;
}

}  // namespace talvo::platform
