// The description file NAME.D$$: one 80-character line per 81-byte record,
// open from the end of loading to the end of the game and read by record
// number. A copy shares the open file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "world/bounded_string.h"

namespace talvo {

class DescrFile {
public:
    // Opens the file; false (and error() says why) when it cannot be opened.
    bool open(const std::filesystem::path& path);
    // Serves the given lines instead of a file (for tests of the texts).
    void use_lines(std::vector<LineStr> lines);
    void close();

    [[nodiscard]] bool is_open() const { return file_ != nullptr || in_memory_; }
    // Whole records in the file; a partial record at its end does not count.
    [[nodiscard]] int32_t record_count() const { return count_; }

    // Reads record `number` (counted from 0) into `line`. False, with `line`
    // emptied and error() saying why, when the file is not open, the record
    // is not in the file or the read fails.
    bool read(int32_t number, LineStr& line);
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::shared_ptr<platform::InputFile> file_;
    std::shared_ptr<const std::vector<LineStr>> lines_;
    bool in_memory_ = false;
    std::string name_;
    int32_t count_ = 0;
    std::string error_;
};

}  // namespace talvo
