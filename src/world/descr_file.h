// The description file NAME.D$$: one 80-character line per 81-byte record,
// read when it is opened (at the end of loading), so that a text costs no
// call to the system; kept from then to the end of the game and read by
// record number. A copy shares the records. Only the records a text can
// reach are read (a text's first record and its count of lines are 16-bit
// numbers): a larger file costs no more memory.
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
    // Opens the file and reads its whole records; false (and error() says
    // why) when it cannot be opened or read.
    bool open(const std::filesystem::path& path);
    // Serves the given lines instead of a file (for tests of the texts).
    void use_lines(std::vector<LineStr> lines);
    void close();

    [[nodiscard]] bool is_open() const { return records_ != nullptr || in_memory_; }
    // Whole records in the file; a partial record at its end does not count.
    [[nodiscard]] int32_t record_count() const { return count_; }
    // The records a text can reach: 0 .. 32767 + 32766.
    static constexpr int32_t ReachableRecords = 32767 + 32767;

    // Reads record `number` (counted from 0) into `line`. False, with `line`
    // emptied and error() saying why, when the file is not open or the
    // record is not in the file.
    bool read(int32_t number, LineStr& line);
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::shared_ptr<const std::string> records_;  // count_ records of LineRecordSize bytes
    std::shared_ptr<const std::vector<LineStr>> lines_;
    bool in_memory_ = false;
    std::string name_;
    int32_t count_ = 0;
    std::string error_;
};

}  // namespace talvo
