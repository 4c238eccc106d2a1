// Files of saved games in the game's directory: atomic replacement, free
// space, listing, bounded reading. (Files are found by find_file, files.h.)
//
// A saved game is written to a new temporary file beside the target, flushed
// to the disk, and renamed over the target; the directory is then flushed
// too. Until the rename the old file is untouched, and on any failure the
// temporary file is removed, so a save either replaces the old file whole or
// leaves it as it was.
//
// Several players may save into one folder at once, even under one name:
// every save is written, and the last rename wins. A writer holds an
// exclusive flock(2) on its temporary file until its rename is done. Each
// save sweeps the folder of the temporary files that saves killed before
// their rename left behind, of any name with the target's extension
// (".$AV"): only those that are provably dead, older than DeadTemporaryAge
// and not locked by a live writer.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::platform {

// The system calls that writing a saved game makes. Tests derive from it to
// make any one of them fail; the program uses system_disk().
class SaveDisk {
public:
    virtual ~SaveDisk() = default;
    // open(2) of a new file: O_WRONLY | O_CREAT | O_EXCL, mode 0666 less the umask.
    [[nodiscard]] virtual int create_new(const std::filesystem::path& path) const;
    virtual ssize_t write(int fd, const char* data, std::size_t size) const;
    virtual int sync(int fd) const;
    virtual int close(int fd) const;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Bytes free to this user on the file system of the directory; nothing
    // when the system cannot tell.
    [[nodiscard]] virtual std::optional<uint64_t> free_bytes(const std::filesystem::path& directory) const;
};

[[nodiscard]] const SaveDisk& system_disk();

// A temporary file older than this whose writer holds no lock is dead. A
// live writer holds its lock however long it takes; the age only covers the
// moment between making the file and locking it, and file systems where
// locks do not work, where ten minutes is far beyond any save's few
// kilobytes and one flush.
inline constexpr std::chrono::seconds DeadTemporaryAge{600};

struct WriteOutcome {
    bool ok = false;
    int error = 0;  // errno of the failed step
    [[nodiscard]] std::string message() const;  // the system's text for error
};

// Replaces (or creates) directory/name with exactly content.
WriteOutcome write_file_atomically(const std::filesystem::path& directory, std::string_view name,
                                   std::string_view content, const SaveDisk& disk = system_disk());

// Names of the regular, not hidden files of the directory whose name ends in
// suffix (ignoring case), sorted.
[[nodiscard]] std::vector<std::string> list_files_with_suffix(const std::filesystem::path& directory,
                                                              std::string_view suffix);

struct ReadOutcome {
    bool ok = false;
    bool too_large = false;
    int error = 0;
    std::string content;
    // Why the file could not be read: the system's text for error, or that
    // it is a symbolic link or not a regular file.
    [[nodiscard]] std::string message() const;
};

// The whole file, refused when it holds more than max_bytes; only a
// regular file, never through a symbolic link (read_game_file, files.h).
[[nodiscard]] ReadOutcome read_file_bounded(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace talvo::platform
