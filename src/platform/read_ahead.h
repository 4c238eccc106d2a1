// The input and output of a front end that talks to a peer over a terminal,
// a pipe or a socket: the output is written without blocking, and while it
// has no room the input is read on, so that a peer that writes its answers
// ahead before it reads (a paste, a client) never waits on the game while
// the game waits on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvo::platform {

class ReadAheadIo {
public:
    // At most `limit` bytes are read ahead, not yet taken, while the output
    // waits. A terminal or pipe as the output is written through an open
    // file of its own (the non-blocking flag belongs to the open file, and
    // others share the original); a socket is sent to without waiting; any
    // other output (a file) never holds a write up and is written as it is.
    ReadAheadIo(int input_fd, int output_fd, std::size_t limit);
    ~ReadAheadIo();
    ReadAheadIo(const ReadAheadIo&) = delete;
    ReadAheadIo& operator=(const ReadAheadIo&) = delete;

    // Writes all of `bytes`, reading the input on while the output has no
    // room. False when nobody reads the output any more.
    bool write(std::string_view bytes);
    // One read of the input into `input` (waiting for it), or marks its end.
    void read_chunk();

    [[nodiscard]] int input_fd() const { return input_fd_; }

    std::string input;      // read; the bytes before `taken` are used up
    std::size_t taken = 0;  // how many bytes of `input` the front end has used
    bool over = false;      // no more bytes come

private:
    void wait_for_output_room();

    int input_fd_;
    int output_fd_;
    int own_output_fd_ = -1;  // the output reopened without blocking, or -1
    bool output_is_socket_ = false;
    std::size_t limit_;
};

}  // namespace talvo::platform
