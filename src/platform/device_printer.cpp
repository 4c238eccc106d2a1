#include "platform/device_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/cp437.h"

#include "platform/user_dirs.h"

namespace talvo::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long a write may wait for room before it counts as a printer fault,
// and how long the end of the game waits for a command to finish.
constexpr auto WriteWait = std::chrono::milliseconds(2000);
constexpr auto ExitWait = std::chrono::milliseconds(2000);

int milliseconds_until(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

uint8_t printer_byte(uint8_t c) {
    bool stream_control = c == '\b' || c == '\n' || c == '\f' || c == '\r';
    bool control = (c < 0x20 && !stream_control) || c == 0x7F || (c >= 0x80 && c < 0xA0);
    return control ? static_cast<uint8_t>(cp437_to_ascii(c)) : c;
}

DevicePrinter::DevicePrinter(std::string target) : target_(std::move(target)) {}

DevicePrinter::~DevicePrinter() { close(); }

bool DevicePrinter::open() {
    if (fd_ >= 0) return true;
    if (!target_.empty() && target_[0] == '|') {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        pid_t pid = fork();
        if (pid < 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            return false;
        }
        if (pid == 0) {
            // The command's own output would land on the game's screen.
            int null = ::open("/dev/null", O_WRONLY);
            dup2(ends[0], STDIN_FILENO);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execl("/bin/sh", "sh", "-c", target_.c_str() + 1, static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(ends[0]);
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        fd_ = ends[1];
        child_ = pid;
        return true;
    }
    // Never blocking: a FIFO nobody reads makes the printer not ready. The
    // default file beside the game is used only as a regular file of its
    // own, never through a link; a path the player names is the player's
    // choice.
    const bool default_file = target_.empty();
    std::filesystem::path path = default_file ? default_path_ : std::filesystem::path(target_);
    if (path.empty()) return false;
    // The default file may sit in the save folder, made when first needed.
    if (default_file && make_folder_ && !make_directories(path.parent_path()).empty()) return false;
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | (default_file ? O_NOFOLLOW : 0);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return false;
    struct stat info {};
    if (default_file && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

// The command has had its input closed; a command that does not end soon
// is left to finish on its own.
void DevicePrinter::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (child_ > 0) {
        auto deadline = Clock::now() + ExitWait;
        for (;;) {
            pid_t done = waitpid(child_, nullptr, WNOHANG);
            if (done == child_ || (done < 0 && errno != EINTR)) break;
            if (Clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    child_ = -1;
}

uint8_t DevicePrinter::status() { return open() ? PrinterReady : PrinterOffline; }

// A command that has gone away must not end the game with SIGPIPE: the
// signal is held back while writing and a pending one is taken away. A
// reader that takes nothing for WriteWait is a fault.
bool DevicePrinter::write_byte(uint8_t c) {
    sigset_t pipe_signal, old_mask;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
    const auto deadline = Clock::now() + WriteWait;
    ssize_t n;
    for (;;) {
        n = ::write(fd_, &c, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd room{fd_, POLLOUT, 0};
            if (poll(&room, 1, milliseconds_until(deadline)) != 0 || Clock::now() < deadline) continue;
        }
        break;
    }
    if (n < 0 && errno == EPIPE) {
        timespec zero{0, 0};
        sigtimedwait(&pipe_signal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    return n == 1;
}

uint8_t DevicePrinter::print_char(uint8_t c) {
    if (!open()) return PrinterFault;
    if (write_byte(printer_byte(c))) return PrinterReady;
    close();
    return PrinterFault;
}

}  // namespace talvo::platform
