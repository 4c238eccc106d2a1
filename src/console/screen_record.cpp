#include "console/screen_record.h"

#include "platform/terminal.h"

namespace talvo {

void ScreenRecord::new_line() {
    lines_.emplace_back();
    column_ = 1;
    if (lines_.size() > ReviewLines) {
        lines_.pop_front();
        if (window_start_ > 0) --window_start_;
    }
}

void ScreenRecord::write(std::string_view bytes) {
    for (char ch : bytes) {
        RecordedLine& line = lines_.back();
        switch (ch) {
        case '\r':
            column_ = 1;
            break;
        case '\n':
            new_line();
            break;
        case '\b':
            if (column_ > 1) --column_;
            break;
        case '\a':
            break;
        default: {
            const auto at = static_cast<std::size_t>(column_ - 1);
            if (line.size() <= at) line.resize(at + 1);
            line[at] = {ch, fg_, bg_};
            if (++column_ > platform::ScreenColumns) new_line();
        }
        }
    }
}

void ScreenRecord::set_colors(int foreground, int background) {
    fg_ = static_cast<uint8_t>(foreground);
    bg_ = static_cast<uint8_t>(background);
}

void ScreenRecord::clear() {
    if (!lines_.back().empty()) new_line();
    window_start_ = lines_.size() - 1;
    column_ = 1;
}

}  // namespace talvo
