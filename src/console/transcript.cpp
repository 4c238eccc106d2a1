/*
 * Replays the screen's bytes on a line buffer with a cursor, so that an overwritten line reaches
 * the sink as it was left. The bytes stay in the screen's character set, one per column, until the
 * line ends; end_line then converts them to UTF-8 and empties the buffer for the next line.
 */
#include "console/transcript.h"

#include "platform/ascii.h"
#include "platform/cp437.h"

namespace talvo {

namespace {

constexpr std::string_view Separator = "----------------------------------------------------------------";

}  // namespace

Transcript::Transcript(platform::TextSink& sink, std::string_view title, std::string_view date) : sink_(sink) {
    std::string header;
    // Earlier text that stops in mid-line needs two line feeds, one to end that line and one for
    // the blank line before the separator.
    if (sink_.holds_text()) header = (sink_.ends_line() ? "\n" : "\n\n") + std::string(Separator) + "\n";
    header += "Talvo transcript of " + std::string(title) + ", " + std::string(date) + "\n\n";
    sink_.append(header);
}

Transcript::~Transcript() { finish(); }

namespace {

bool printable_ascii(char c) { return c >= ' ' && c < 0x7f; }

}  // namespace

void Transcript::shown(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A run of printable ASCII at the line's end goes on it at once.
        if (column_ == line_.size() && printable_ascii(bytes[i])) {
            std::size_t end = i + 1;
            while (end < bytes.size() && printable_ascii(bytes[end])) ++end;
            line_.append(bytes.substr(i, end - i));
            column_ = line_.size();
            i = end - 1;
            continue;
        }
        const char c = bytes[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            column_ = 0;
        } else if (c == '\n') {
            end_line();
        } else if (c == '\b') {
            // Backspace moves the cursor and erases nothing: "ab", backspace, "c" leaves "ac", but
            // "ab", backspace, LF still writes "ab".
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
    // The destructor calls this again after an earlier finish; the line is empty by then, so
    // nothing is written twice.
    if (!line_.empty()) end_line();
    sink_.flush();
}

void Transcript::end_line() {
    text_.clear();
    for (char c : ascii::trim_end(line_)) {
        if (printable_ascii(c)) {
            text_.push_back(c);  // the same in code page 437 and UTF-8
        } else {
            platform::append_cp437_utf8(text_, static_cast<uint8_t>(c));
        }
    }
    text_.push_back('\n');
    sink_.append(text_);
    line_.clear();
    column_ = 0;
}

}  // namespace talvo
