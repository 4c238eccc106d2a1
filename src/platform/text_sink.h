// A text file that is appended to: the clean transcript of --transcript.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace talvo::platform {

class TextSink {
public:
    virtual ~TextSink() = default;
    // The file held text before this run.
    [[nodiscard]] virtual bool holds_text() const = 0;
    // ... and that text ended with a line end.
    [[nodiscard]] virtual bool ends_line() const = 0;
    virtual void append(std::string_view text) = 0;
    virtual void flush() = 0;
    // Why the text could not be written, as "FILE (reason)", after the
    // first write that failed; empty while every write went well.
    [[nodiscard]] virtual std::string fault() const { return {}; }
};

// A file opened for appending (made, mode 0644 less the umask, when it is not
// there): a regular file, or a character device (/dev/null), which is
// written without blocking. When a write fails (a full disk) the rest of
// the text is dropped and fault() says why: the game goes on.
class AppendFile final : public TextSink {
public:
    // nullptr, with the system's reason in `error`, when it cannot be opened.
    static std::unique_ptr<AppendFile> open(const std::filesystem::path& path, std::string& error);
    ~AppendFile() override;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    [[nodiscard]] bool holds_text() const override { return holds_text_; }
    [[nodiscard]] bool ends_line() const override { return ends_line_; }
    void append(std::string_view text) override;
    void flush() override;
    [[nodiscard]] std::string fault() const override { return fault_; }

private:
    AppendFile(int fd, std::string name, bool holds_text, bool ends_line)
        : fd_(fd), name_(std::move(name)), holds_text_(holds_text), ends_line_(ends_line) {}
    int fd_;
    std::string name_;
    std::string fault_;
    bool holds_text_;
    bool ends_line_;
    std::string buffer_;
};

// The local date and time as "2026-12-18 20:15".
[[nodiscard]] std::string local_date_time();

}  // namespace talvo::platform
