#include "console/transcript.h"

#include "platform/ascii.h"
#include "platform/cp437.h"

namespace talvo {

namespace {

constexpr std::string_view Separator = "----------------------------------------------------------------";

}  // namespace

Transcript::Transcript(platform::TextSink& sink, std::string_view title, std::string_view date) : sink_(sink) {
    std::string header;
    if (sink_.holds_text()) header = (sink_.ends_line() ? "\n" : "\n\n") + std::string(Separator) + "\n";
    header += "Talvo transcript of " + std::string(title) + ", " + std::string(date) + "\n\n";
    sink_.append(header);
}

Transcript::~Transcript() { finish(); }

void Transcript::shown(std::string_view bytes) {
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            column_ = 0;
        } else if (c == '\n') {
            end_line();
        } else if (c == '\b') {
            if (column_ > 0) --column_;
        } else if (u >= ' ' && u != 0x7f) {
            if (column_ < line_.size()) {
                line_[column_] = c;
            } else {
                line_.resize(column_, ' ');
                line_.push_back(c);
            }
            ++column_;
        }
    }
}

void Transcript::finish() {
    if (!line_.empty()) end_line();
    sink_.flush();
}

void Transcript::end_line() {
    text_.clear();
    for (char c : ascii::trim_end(line_)) platform::append_cp437_utf8(text_, static_cast<uint8_t>(c));
    text_.push_back('\n');
    sink_.append(text_);
    line_.clear();
    column_ = 0;
}

}  // namespace talvo
