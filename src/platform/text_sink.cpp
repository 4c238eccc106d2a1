/*
 * Collects text in memory and appends it to a file in larger pieces. Opening also looks at what
 * the file already holds, so that a caller can tell whether new text would start on a fresh line.
 * Text reaches the file at 4096 buffered bytes, at a flush or on destruction, and the first failed
 * write stops all later ones.
 */
#include "platform/text_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace talvo::platform {

std::unique_ptr<AppendFile> AppendFile::open(const std::filesystem::path& path, std::string& error) {
    // Without blocking: a FIFO is refused below, and a device cannot hold the game.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode)))) {
        ::close(fd);
        fd = -1;
        // Set after close, which may change errno itself.
        errno = EINVAL;
    }
    if (fd < 0) {
        error = errno == EINVAL ? "not a regular file" : std::strerror(errno);
        return nullptr;
    }
    // An empty file or a device keeps this value and so counts as ending its line.
    char last = '\n';
    bool holds_text = S_ISREG(info.st_mode) && info.st_size > 0;
    if (holds_text && ::pread(fd, &last, 1, info.st_size - 1) != 1) last = '\n';
    return std::unique_ptr<AppendFile>(new AppendFile(fd, path.string(), holds_text, last == '\n'));
}

AppendFile::~AppendFile() {
    flush();
    ::close(fd_);
}

void AppendFile::append(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= 4096) flush();
}

void AppendFile::flush() {
    // After a fault nothing more is written, but the buffer is still cleared below, so it cannot
    // grow for the rest of the run.
    std::string_view rest = fault_.empty() ? std::string_view(buffer_) : std::string_view();
    while (!rest.empty()) {
        ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fault_ = name_ + " (" + (n < 0 ? std::strerror(errno) : "nothing could be written") + ")";
            break;
        }
        // write may take only part of the text; the loop goes on with what is left.
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
}

std::string local_date_time() {
    std::time_t now = std::time(nullptr);
    std::tm local {};
    char text[32] = {};
    if (localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) {
        return "an unknown date";
    }
    return text;
}

}  // namespace talvo::platform
