// What several fuzz targets need around the code they drive: a scratch
// folder for the files an input becomes, standard input made of an input's
// bytes, and a printer that takes everything.
#pragma once

// GCC 12 warns falsely about overlapping copies in std::string assignments
// inlined from the Game's default members (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/printer.h"

namespace talvo::fuzzing {

// A folder of this process's own in the temporary folder, made empty on the
// first call and removed at exit. A process that ends without its exit
// handlers (a crash, a kill, libFuzzer's own exits) leaves its folder, which
// a later process of the same number must not find full.
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path path = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / ("talvo-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch_folder(), ignored);
        });
        return p;
    }();
    return path;
}

// A file in memory that holds the bytes, read from its start: standard
// input for a terminal. -1 when none can be made.
inline int memory_file(const uint8_t* data, std::size_t size) {
    const int fd = memfd_create("talvo_fuzz", 0);
    if (fd < 0) return -1;
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

class NoPrinter final : public platform::Printer {
public:
    uint8_t print_char(uint8_t) override { return platform::PrinterReady; }
    [[nodiscard]] uint8_t status() override { return platform::PrinterReady; }
};

}  // namespace talvo::fuzzing
