/*
 * Writes output in a loop that turns to poll whenever the descriptor has no room, and uses that
 * wait to take in input. Bytes read this way are appended to input, where the front end consumes
 * them by moving taken forward; over records the end. A write can therefore grow input as a side
 * effect.
 */
#include "platform/read_ahead.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::platform {

ReadAheadIo::ReadAheadIo(int input_fd, int output_fd, std::size_t limit)
    : input_fd_(input_fd), output_fd_(output_fd), limit_(limit) {
    struct stat info {};
    if (::fstat(output_fd, &info) != 0) return;
    if (S_ISSOCK(info.st_mode)) {
        output_is_socket_ = true;  // sent with MSG_DONTWAIT
    } else if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
        // Opening the /proc path makes a new open file, which dup would not. If that fails, the
        // original descriptor stays in use.
        const std::string path = "/proc/self/fd/" + std::to_string(output_fd);
        own_output_fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (own_output_fd_ >= 0) output_fd_ = own_output_fd_;
    }
}

ReadAheadIo::~ReadAheadIo() {
    if (own_output_fd_ >= 0) ::close(own_output_fd_);
}

bool ReadAheadIo::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer an error return here instead of a SIGPIPE.
        ssize_t n = output_is_socket_ ? ::send(output_fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL)
                                      : ::write(output_fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            wait_for_output_room();
            continue;
        }
        if (n <= 0) return false;  // nobody reads the output any more
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void ReadAheadIo::wait_for_output_room() {
    // Ended input must stay out of the poll: it would be ready at once every time, and write would
    // spin.
    const bool read_on = !over && input.size() - taken < limit_;
    std::array<pollfd, 2> wanted{{{output_fd_, POLLOUT, 0}, {input_fd_, POLLIN, 0}}};
    if (::poll(wanted.data(), read_on ? 2 : 1, -1) <= 0) return;  // a signal: the write is tried again
    // A hang-up is read too, so that read_chunk meets the end and sets over.
    if (read_on && (wanted[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_chunk();
}

void ReadAheadIo::read_chunk() {
    std::array<char, 4096> chunk{};
    ssize_t n = ::read(input_fd_, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
        over = true;
        return;
    }
    input.append(chunk.data(), static_cast<std::size_t>(n));
}

}  // namespace talvo::platform
