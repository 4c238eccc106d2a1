// A text file that is appended to: the clean transcript of --transcript.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
};

// A file opened for appending (made, mode 0644 less the umask, when it is not
// there). A write that fails is dropped: the game goes on.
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

private:
    AppendFile(int fd, bool holds_text, bool ends_line) : fd_(fd), holds_text_(holds_text), ends_line_(ends_line) {}
    int fd_;
    bool holds_text_;
    bool ends_line_;
    std::string buffer_;
};

// The local date and time as "2026-12-18 20:15".
[[nodiscard]] std::string local_date_time();

}  // namespace talvo::platform
