#include "world/descr_file.h"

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
    count_ = records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
    file_ = std::move(file);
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
    file_.reset();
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
    char record[LineRecordSize];
    if (!file_->read_at(static_cast<uint64_t>(number) * LineRecordSize, record, LineRecordSize)) {
        error_ = name_ + ": line " + std::to_string(number) + " cannot be read";
        return false;
    }
    line = decode_line(std::string_view(record, LineRecordSize));
    return true;
}

}  // namespace talvo
