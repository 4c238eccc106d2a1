#include "platform/device_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/user_dirs.h"

namespace talvo::platform {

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
        fd_ = ends[1];
        child_ = pid;
        return true;
    }
    std::filesystem::path path = target_.empty() ? default_path_ : std::filesystem::path(target_);
    if (path.empty()) return false;
    if (target_.empty() && make_folder_ && !make_directories(path.parent_path()).empty()) return false;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

void DevicePrinter::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (child_ > 0) {
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    child_ = -1;
}

uint8_t DevicePrinter::status() { return open() ? PrinterReady : PrinterOffline; }

// A command that has gone away must not end the game with SIGPIPE: the
// signal is held back while writing and a pending one is taken away.
bool DevicePrinter::write_byte(uint8_t c) {
    sigset_t pipe_signal, old_mask;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
    ssize_t n;
    do {
        n = ::write(fd_, &c, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && errno == EPIPE) {
        timespec zero{0, 0};
        sigtimedwait(&pipe_signal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    return n == 1;
}

uint8_t DevicePrinter::print_char(uint8_t c) {
    if (!open()) return PrinterFault;
    if (write_byte(c)) return PrinterReady;
    close();
    return PrinterFault;
}

}  // namespace talvo::platform
