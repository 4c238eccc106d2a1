// The transcript printer of this machine: a file that the transcript is
// appended to, or a command that it is piped into ("|lp"). It answers with
// the status byte of the PC printer service: 0x90 ready; 0x90 for each
// character written; 0x09 (I/O error and time-out, not selected) for a
// character that could not be written, after which the device is closed
// and is opened again at the next status query.
//
// Nothing here holds the game: files are opened without blocking (a FIFO
// that nobody reads is a printer that is not ready), a reader that takes
// nothing for two seconds is a fault, and a command is waited for at most
// two seconds when the printer closes. The default NAME.PRN is used only
// when it is a regular file of its own, never through a symbolic link.
// Control bytes of game text (ESC, C1 and the other C0 bytes but the
// stream's own backspace, line feed, form feed and carriage return) reach
// the file as the screen's ASCII stand-ins, so that reading the transcript
// in a terminal replays no escape sequence.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/printer.h"

namespace talvo::platform {

inline constexpr uint8_t PrinterFault = 0x09;
inline constexpr uint8_t PrinterOffline = 0x08;

// The byte that the printer writes for byte c of the transcript.
[[nodiscard]] uint8_t printer_byte(uint8_t c);

class DevicePrinter final : public Printer {
public:
    // `target` is a path, "|command", or empty for the default file.
    explicit DevicePrinter(std::string target = {});
    ~DevicePrinter() override;
    DevicePrinter(const DevicePrinter&) = delete;
    DevicePrinter& operator=(const DevicePrinter&) = delete;

    // The file used when no target was given (NAME.PRN beside the game, or
    // in the player's save folder, which make_folder makes when it is first
    // opened).
    void set_default_path(std::filesystem::path path, bool make_folder = false) {
        default_path_ = std::move(path);
        make_folder_ = make_folder;
    }

    uint8_t print_char(uint8_t c) override;
    [[nodiscard]] uint8_t status() override;

private:
    bool open();
    void close();
    bool write_byte(uint8_t c);

    std::string target_;
    std::filesystem::path default_path_;
    bool make_folder_ = false;
    int fd_ = -1;
    pid_t child_ = -1;
};

}  // namespace talvo::platform
