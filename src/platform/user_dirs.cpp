/*
 * Works out folders from the environment and the running program's own path, and answers questions
 * about them from the file system. Paths are compared only after their links are resolved, and
 * failures come back as values or text, not as exceptions from the file system calls.
 */
#include "platform/user_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace talvo::platform {

namespace fs = std::filesystem;

std::optional<fs::path> user_data_home() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return fs::path(data);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share";
    return std::nullopt;
}

std::vector<fs::path> system_folders() {
    std::vector<fs::path> folders{"/usr", "/opt"};
    std::error_code ec;
    // Where this link cannot be read, the list keeps just the two fixed folders.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && program.has_parent_path()) {
        // Two steps up from PREFIX/bin/talvo is PREFIX.
        folders.push_back(program.parent_path().parent_path() / TALVO_INSTALLED_GAMES);
    }
    return folders;
}

bool is_inside_any(const fs::path& directory, const std::vector<fs::path>& folders) {
    std::error_code ec;
    // The weak form also accepts a path whose last parts do not exist yet.
    const fs::path dir = fs::weakly_canonical(directory.empty() ? fs::path(".") : directory, ec);
    if (ec) return false;
    for (const fs::path& folder : folders) {
        const fs::path top = fs::weakly_canonical(folder, ec);
        if (ec || top.empty()) continue;
        // Compared part by part, not as text: /usr holds /usr/share but not /usrlocal.
        auto [inside, rest] = std::mismatch(top.begin(), top.end(), dir.begin(), dir.end());
        // A trailing separator of top ends in an empty part.
        if (inside == top.end() || (std::next(inside) == top.end() && inside->empty())) return true;
    }
    return false;
}

bool is_writable_directory(const fs::path& directory) {
    const fs::path dir = directory.empty() ? fs::path(".") : directory;
    struct stat info {};
    // Making a file in a folder takes both write and search permission.
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string make_directories(const fs::path& directory) {
    if (directory.empty()) return {};
    fs::path made;
    for (const fs::path& part : directory) {
        made /= part;
        // For a/b/c this tries a, a/b and a/b/c in turn. A part that exists is passed over, as is
        // the root of an absolute path.
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return std::strerror(errno);
    }
    // EEXIST is also given for a plain file of that name, so the finished path is checked to be a
    // folder.
    struct stat info {};
    if (::stat(made.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return std::strerror(ENOTDIR);
    return {};
}

}  // namespace talvo::platform
