/*
 * Serves description lines by record number from memory, filled either from a file in one read or
 * from a given list of lines. Both ways start with close(), so nothing of an earlier source
 * remains, and read() then picks the source by in_memory_. Failures leave their reason in error_.
 */
#include "world/descr_file.h"

#include <algorithm>

#include "world/record_codec.h"

namespace talvo {

bool DescrFile::open(const std::filesystem::path& path) {
    close();
    name_ = path.filename().string();
    std::unique_ptr<platform::InputFile> file = platform::InputFile::open(path);
    if (file == nullptr) {
        error_ = name_ + ": cannot be opened";
        return false;
    }
    uint64_t records = file->size() / LineRecordSize;
    // The division drops a partial last record: 200 bytes hold 2 records of 81. The full count is
    // kept for messages even when fewer records are loaded.
    count_ = records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
    const int32_t kept = std::min(count_, ReachableRecords);
    auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(kept) * LineRecordSize, '\0');
    // An empty file skips the read and still counts as open, with no records.
    if (!bytes->empty() && !file->read_at(0, bytes->data(), bytes->size())) {
        error_ = name_ + ": cannot be read";
        count_ = 0;
        return false;
    }
    records_ = std::move(bytes);
    return true;
}

void DescrFile::use_lines(std::vector<LineStr> lines) {
    close();
    name_ = "description lines";
    count_ = static_cast<int32_t>(lines.size());
    lines_ = std::make_shared<const std::vector<LineStr>>(std::move(lines));
    in_memory_ = true;
}

void DescrFile::close() {
    records_.reset();
    lines_.reset();
    in_memory_ = false;
    count_ = 0;
    error_.clear();
}

bool DescrFile::read(int32_t number, LineStr& line) {
    line.clear();
    if (!is_open()) {
        error_ = "the description file is not open";
        return false;
    }
    if (number < 0 || number >= count_) {
        error_ = name_ + ": no line " + std::to_string(number) + " (the file holds " + std::to_string(count_) +
                 " lines)";
        return false;
    }
    if (in_memory_) {
        line = (*lines_)[static_cast<std::size_t>(number)];
        return true;
    }
    // count_ may exceed what was loaded, so this second check keeps substr inside the loaded
    // bytes.
    if (static_cast<std::size_t>(number) >= records_->size() / LineRecordSize) {
        error_ = name_ + ": no line " + std::to_string(number) + " within the first " +
                 std::to_string(ReachableRecords) + " (no text reaches further)";
        return false;
    }
    line = line_text(std::string_view(*records_).substr(static_cast<std::size_t>(number) * LineRecordSize,
                                                        LineRecordSize));
    return true;
}

}  // namespace talvo
